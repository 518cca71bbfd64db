#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "counter/core/settings/SettingsPromptRows.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SettingsPageServices;
class SettingsStore;
struct LoadedSettings;

namespace Ui {
class SettingsPage;
}

// The settings page, page 7 of the main window's 选择夹1: speech engine and voice, speed, speech cache,
// volumes, the seats' notice texts, and one row per kind of announcement. After LoadSettings every control
// writes its own key when the staff change it; the repeat counts, the prompt-sound paths and the café name
// are left to the exit sequence, which reads them from the controls. Controls carry their Chinese object
// names, by which the services and the other pages find them. Window thread only.
class SettingsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsPage)

public:
    // The dialogs the page opens; tests replace them. An empty answer means cancelled.
    struct Dialogs
    {
        std::function<QString(QWidget* owner, const QString& currentFile)> chooseSoundFile;
        std::function<QString(QWidget* owner)> chooseFolder;
        std::function<void(const QString& target)> openWithShell;
    };

    explicit SettingsPage(SettingsStore& store, QWidget* parent = nullptr);
    ~SettingsPage() override;

    // Until the services are set the page only changes its controls and keys. The services outlive the page.
    void SetServices(SettingsPageServices* services);
    void SetDialogs(Dialogs dialogs);

    // Once at start-up, after the database is open and the services have listed the local voices, while
    // the page sits in the main window: points the store at server.ini in the current (program) folder and
    // fills this page and the switches of the window's other pages (found by object name; those not built
    // yet are skipped). Stores `localengine`, the five prompt switches and, through the services,
    // `giftauto` again; nothing else is written.
    void LoadSettings();

    // The engine radios: enables the chosen engine's voice list and stores `localengine`.
    void ApplySpeechEngineChoice();

    // The caption of 设置单选网络引擎 while the network voices cannot speak in this run.
    static QString NetworkEngineUnavailableText();

    // A row's browse button: the chosen file goes into the row's edit and is stored at once.
    void BrowsePromptSound(PromptRow row);
    // A row's preview button: plays the row's prompt sound on the announcement player.
    void PreviewPromptSound(PromptRow row);
    // 选择购物小票 "收款打印小票" of the purchases page: stores `gwxp`. LoadSettings connects it.
    void SaveShopReceiptSwitch(bool ticked);

private:
    struct RowWidgets
    {
        QComboBox* count;
        QCheckBox* promptSwitch;
        QLineEdit* sound;
        QPushButton* browse;
        QPushButton* preview;
        QCheckBox* popupSwitch; // null for the rows without one
    };

    void ConnectHandlers();
    void ConnectServiceHandlers();
    void ApplyToPage(const LoadedSettings& loaded);
    void ApplyToOtherPages(const LoadedSettings& loaded);
    void ApplyVolumes(const LoadedSettings& loaded);

    void ShowSpeechEngineChoice();
    void ShowNetworkEngineAvailable(bool available);
    void ApplySpeechSpeed(int position);
    void ChooseSpeechCacheFolder();
    void OpenSpeechCacheFolder();
    void ApplyAnnouncementVolume(int position);
    void ApplySongVolume(int position);
    void SaveDuckingVolume(int position);
    void ApplyPromptSoundSwitch(PromptRow row);
    void SavePopupSwitch(PromptRow row);

    const RowWidgets& Row(PromptRow row) const { return m_rows[static_cast<std::size_t>(row)]; }

    std::unique_ptr<Ui::SettingsPage> m_ui;
    SettingsStore& m_store;
    SettingsPageServices* m_services = nullptr;
    Dialogs m_dialogs;
    std::array<RowWidgets, kPromptRowCount> m_rows{};
};
