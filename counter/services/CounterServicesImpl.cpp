/*
 * Builds the speech chain from the parts (network engine, speech output, announcement sequence),
 * then the scheduler and the tray notice; the call announcer exists only while a database is set.
 * Each piece takes references to those built before it, so the order in the constructor must stay
 * as it is. The scheduler calls back into this object through SchedulerSteps. Those calls go on to
 * the song, minute and draw steps set from outside, and any step left unset does nothing.
 */
#include "counter/services/CounterServicesImpl.h"

#include <utility>

#include <QDir>
#include <QPointer>
#include <QWidget>

#include "common/settings/SettingsStore.h"
#include "counter/services/calls/CallAnnouncer.h"
#include "counter/services/calls/CallListRows.h"
#include "counter/services/calls/CallsPage.h"
#include "counter/services/speech/AnnouncementControls.h"
#include "counter/services/speech/AnnouncementSequence.h"
#include "counter/services/speech/LibraryNetworkSpeechService.h"
#include "counter/services/speech/NetworkSpeechEngine.h"
#include "counter/services/speech/SpeechCache.h"
#include "counter/services/speech/SpeechOutput.h"
#include "counter/services/tray/TrayNotice.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/widgets/MessageBox.h"

namespace {

// The speech engines start before the start-up points the store at server.ini; until then the keys are
// read from the server.ini of the current folder, which is the program folder.
SettingsStore StoreOf(const SettingsStore& settings)
{
    // Returns a copy of the store when it already has a file path; otherwise it returns a store on
    // server.ini in the current folder.
    return settings.HasFilePath() ? settings : SettingsStore(SettingsStore::FilePathIn(QDir::currentPath()));
}

} // namespace

CounterServicesImpl::CounterServicesImpl(CounterServicesParts parts, QObject* parent) : QObject(parent), m_parts(parts)
{
    NetworkSpeechService* service = m_parts.networkService;
    // With no service passed in, this object owns one, made from the library that `msclib` names.
    if (service == nullptr) {
        m_ownedNetworkService =
            std::make_unique<LibraryNetworkSpeechService>(StoreOf(m_parts.settings).ReadSetting(Setting::Msclib));
        service = m_ownedNetworkService.get();
    }
    m_network = std::make_unique<NetworkSpeechEngine>(*service, m_parts.events);
    m_speech = std::make_unique<SpeechOutput>(
        m_parts.controls, m_parts.localEngine, *m_network, m_parts.announcements, m_parts.clock, m_parts.events);
    m_sequence = std::make_unique<AnnouncementSequence>(
        m_parts.controls, *m_speech, m_parts.songs, m_parts.announcements, m_parts.events);
    // The scheduler gets this object as its steps, so every tick comes back to SongStep,
    // MinuteStep and CallStep below.
    m_scheduler = std::make_unique<Scheduler>(m_parts.clock, m_parts.state, static_cast<SchedulerSteps&>(*this));
    m_trayNotice = std::make_unique<TrayNotice>(m_parts.tray, m_parts.events);
    // The default message box has no owner; SetShowMessage replaces it.
    m_showMessage = [](QMessageBox::Icon icon, const QString& text) { ShowMessageBox(nullptr, icon, text); };
}

CounterServicesImpl::~CounterServicesImpl() = default;

void CounterServicesImpl::SetDatabase(Database* database)
{
    m_database = database;
    // The old announcer is dropped before the null check. Passing null therefore leaves no
    // announcer, and AnnounceNextCall returns false. A new database gets a new announcer bound to
    // it.
    m_announcer.reset();
    if (database == nullptr)
        return;
    m_announcer = std::make_unique<CallAnnouncer>(*database,
                                                  m_parts.settings,
                                                  m_parts.clock,
                                                  m_parts.state,
                                                  m_parts.controls,
                                                  *m_sequence,
                                                  m_parts.announcements,
                                                  m_parts.songs,
                                                  m_parts.events);
    // The lambda reads m_playNextSong when it runs, so a SetPlayNextSong made after SetDatabase
    // still takes effect.
    m_announcer->SetPlayNextSong([this] {
        if (m_playNextSong)
            m_playNextSong();
    });
}

void CounterServicesImpl::SetSongStep(std::function<void()> songStep)
{
    m_songStep = std::move(songStep);
}

void CounterServicesImpl::SetMinuteStep(std::function<void(const QDateTime&)> minuteStep)
{
    m_minuteStep = std::move(minuteStep);
}

void CounterServicesImpl::SetDrawMinuteStep(std::function<void(const QDateTime&)> drawMinuteStep)
{
    m_drawMinuteStep = std::move(drawMinuteStep);
}

void CounterServicesImpl::SetPlayNextSong(std::function<void()> playNextSong)
{
    m_playNextSong = std::move(playNextSong);
}

void CounterServicesImpl::SetShowMessage(ShowMessage showMessage)
{
    m_showMessage = std::move(showMessage);
}

void CounterServicesImpl::InitSpeechEngines()
{
    const QString appId = StoreOf(m_parts.settings).ReadSetting(Setting::Mscappid);
    // The app id is handed over as Latin-1 bytes.
    m_speech->InitSpeechEngines(appId.toLatin1());
}

void CounterServicesImpl::LogoutSpeechService()
{
    m_network->LogOut();
}

void CounterServicesImpl::SchedulerTick()
{
    m_scheduler->Tick();
}

void CounterServicesImpl::TrayIconTick()
{
    // Each tick tells the tray whether the calls page holds a text message.
    m_trayNotice->Update(m_parts.callsPage.HasTextMessage());
}

void CounterServicesImpl::RefreshCallList()
{
    if (m_database == nullptr)
        return;
    // A failed query leaves the list empty.
    m_parts.callsPage.ShowCalls(LoadCallList(*m_database).value_or(QList<CallListRow>()));
}

void CounterServicesImpl::ClearSpeechCache(QWidget* button)
{
    // While the cache is being cleared, pending events run, and they may delete the button; the
    // QPointer then turns null and the button is not touched again.
    const QPointer<QWidget> guarded(button);
    if (guarded)
        guarded->setEnabled(false);
    // Between files the callback lets pending window events run. It answers false as soon as the
    // program is ending.
    const int deleted = SpeechCache::Clear(m_parts.controls.CacheFolder(), [this] {
        m_parts.events.ProcessPending();
        return !m_parts.events.Ending();
    });
    if (guarded)
        guarded->setEnabled(true);
    // The program is ending: no message holds its exit up.
    if (m_parts.events.Ending())
        return;
    m_showMessage(QMessageBox::Information,
                  QStringLiteral("成功清理了") + QString::number(deleted) + QStringLiteral("个缓存文件!"));
}

SpeechOutput& CounterServicesImpl::Speech()
{
    return *m_speech;
}

AnnouncementSequence& CounterServicesImpl::Announcements()
{
    return *m_sequence;
}

NetworkSpeechEngine& CounterServicesImpl::NetworkSpeech()
{
    return *m_network;
}

bool CounterServicesImpl::AnnounceNextCall()
{
    // Gives false both when no database is set and when the announcer found nothing to announce.
    return m_announcer != nullptr && m_announcer->AnnounceNextCall();
}

void CounterServicesImpl::SongStep()
{
    if (m_songStep)
        m_songStep();
}

void CounterServicesImpl::MinuteStep(const QDateTime& minute)
{
    // The timed broadcasts' step runs before the prize draws' step for the same minute.
    if (m_minuteStep)
        m_minuteStep(minute);
    if (m_drawMinuteStep)
        m_drawMinuteStep(minute);
}

void CounterServicesImpl::CallStep()
{
    // The scheduler does not need the result.
    AnnounceNextCall();
}
