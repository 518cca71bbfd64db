/*
 * Serves the settings page's requests by acting on the program's players, the local speech engine,
 * the settings store and the counter services. Widgets are looked up on the page by object name at
 * each call rather than kept, so a missing widget makes the request return with no effect. The
 * constructor ties the local voice combo's index changes to SelectShownVoice, and the destructor
 * drops that tie so the lambda cannot run on a destroyed object. ApplyAutoLottery runs whatever
 * callback SetApplyAutoLottery last stored.
 */
#include "counter/ProgramSettingsServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/settings/SettingsStore.h"
#include "counter/core/settings/SettingsPage.h"
#include "counter/services/CounterServicesImpl.h"
#include "counter/services/speech/NetworkSpeechEngine.h"
#include "counter/services/speech/SpeechOutput.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SongPlayer.h"
#include "platform/media/SoundPlayer.h"
#include "platform/speech/LocalSpeechEngine.h"

namespace {

constexpr char16_t PreviewWelcomeText[] = u"欢迎使用Morlet网吧语音Ostrel!";

// findChild searches all descendants by default and returns null when no child has both that name
// and that type.
template <typename Widget> Widget* Find(const SettingsPage& page, const char16_t* name)
{
    return page.findChild<Widget*>(QString::fromUtf16(name));
}

} // namespace

ProgramSettingsServices::ProgramSettingsServices(SettingsPage& page,
                                                 SettingsStore& settings,
                                                 LocalSpeechEngine& localEngine,
                                                 SongPlayer& songs,
                                                 SoundPlayer& announcements,
                                                 CounterServicesImpl& services,
                                                 WindowEvents& events)
    : m_page(page)
    , m_settings(settings)
    , m_localEngine(localEngine)
    , m_songs(songs)
    , m_announcements(announcements)
    , m_services(services)
    , m_events(events)
{
    // The connection is made only if the combo exists. Without it the engine's voice never follows
    // the page, and m_voiceFollower stays an empty connection for the destructor.
    if (auto* voices = Find<QComboBox>(m_page, u"设置本地引擎组合框"))
        m_voiceFollower =
            QObject::connect(voices, &QComboBox::currentIndexChanged, voices, [this] { SelectShownVoice(); });
}

ProgramSettingsServices::~ProgramSettingsServices()
{
    QObject::disconnect(m_voiceFollower);
}

void ProgramSettingsServices::SetLocalSpeechRate(int rate)
{
    m_localEngine.SetRate(rate);
}

void ProgramSettingsServices::SetAnnouncementVolume(int volume)
{
    m_announcements.SetVolume(volume);
}

void ProgramSettingsServices::SetSongVolume(int volume)
{
    m_songs.SetVolume(volume);
}

bool ProgramSettingsServices::IsAnnouncementPlaying()
{
    return m_announcements.State() == PlayerState::Playing;
}

// Returns false without playing when Open fails, so the caller can tell a file that would not open
// from one that started.
bool ProgramSettingsServices::PlayAnnouncementFile(const QString& path)
{
    if (!m_announcements.Open(path))
        return false;
    m_announcements.Play();
    return true;
}

void ProgramSettingsServices::SelectShownVoice()
{
    const auto* voices = Find<QComboBox>(m_page, u"设置本地引擎组合框");
    // A negative index means the combo has no current item, for example right after it is cleared,
    // so no voice is selected.
    if (voices != nullptr && voices->currentIndex() >= 0)
        m_localEngine.SelectVoice(voices->currentText());
}

bool ProgramSettingsServices::NetworkSpeechAvailable()
{
    return m_services.NetworkSpeech().LoggedIn();
}

void ProgramSettingsServices::ChooseLocalVoice()
{
    const auto* voices = Find<QComboBox>(m_page, u"设置本地引擎组合框");
    // The engine already follows the shown voice; a staff choice only stores it.
    if (voices == nullptr)
        return;
    // The index is stored as decimal text; for example, the third voice in the combo stores "2".
    m_settings.WriteSetting(Setting::Locspeecher, QString::number(voices->currentIndex()));
}

void ProgramSettingsServices::ChooseNetworkVoice()
{
    // The index is stored as decimal text, the same as in ChooseLocalVoice; nothing else happens
    // if 设置网络引擎组合框 is missing.
    if (const auto* voices = Find<QComboBox>(m_page, u"设置网络引擎组合框"))
        m_settings.WriteSetting(Setting::Netspeecher, QString::number(voices->currentIndex()));
}

void ProgramSettingsServices::BrowsePromptSound(PromptRow row)
{
    m_page.BrowsePromptSound(row);
}

void ProgramSettingsServices::PreviewPromptSound(PromptRow row)
{
    m_page.PreviewPromptSound(row);
}

void ProgramSettingsServices::PreviewVoice()
{
    auto* text = Find<QLineEdit>(m_page, u"设置预听文本");
    if (text == nullptr)
        return;
    // An empty edit is filled with the welcome text, so the staff see what is spoken and the next
    // preview speaks it again.
    if (text->text().isEmpty())
        text->setText(QString::fromUtf16(PreviewWelcomeText));
    m_events.ProcessPending();
    m_services.Speech().Speak(text->text(), 1);
}

void ProgramSettingsServices::ClearSpeechCache()
{
    // The button named 按钮20 is passed as found, and it is null if the page has no such button.
    m_services.ClearSpeechCache(Find<QPushButton>(m_page, u"按钮20"));
}

void ProgramSettingsServices::ApplyAutoLottery()
{
    // Without a stored callback this does nothing.
    if (m_applyAutoLottery)
        m_applyAutoLottery();
}

void ProgramSettingsServices::SetApplyAutoLottery(std::function<void()> apply)
{
    m_applyAutoLottery = std::move(apply);
}
