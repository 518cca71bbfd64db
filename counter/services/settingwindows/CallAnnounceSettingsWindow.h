#pragma once

#include <functional>

#include <QDialog>

class Database;
class QCheckBox;
class QLineEdit;
class SeatLink;
class SettingsStore;

// The call template with the preview's sample values filled in ("{fjxx}" stays).
QString CallTemplatePreview(const QString& callTemplate);

// The call buttons the seats offer: 4 waiter, 2 technician, 1 network administrator.
int CallButtonMask(bool administrator, bool technician, bool waiter);

// PushCallTypes: stores `callhjlx` and sends MsgCallButtons to every online seat, only when `mask`
// differs from `loadedMask`. False when the mask could not be stored (nothing is sent then).
bool PushCallTypes(Database& database, SeatLink& seats, const SettingsStore& settings, int mask, int loadedMask);

// 呼叫播报设置: the call announcement template `callmod` with its six placeholder labels and its preview,
// the interval `calljg` and the call buttons `callhjlx`. Closing it ends its own preview, never another
// announcement. Window thread only.
class CallAnnounceSettingsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CallAnnounceSettingsWindow)

public:
    // `previewCall` runs the call announcement sequence on a text; `stopPreview` ends a running one.
    CallAnnounceSettingsWindow(Database& database,
                               SeatLink& seats,
                               const SettingsStore& settings,
                               std::function<void(const QString&)> previewCall,
                               std::function<void()> stopPreview,
                               QWidget* parent = nullptr);
    ~CallAnnounceSettingsWindow() override;

    void PreviewCallTemplate();
    // 按钮1: false (the window stays open) when a setting could not be written.
    bool SaveCallAnnounceSettings();
    void done(int result) override;

private:
    // The call buttons' boxes from `callhjlx`, which is remembered as the loaded mask.
    void LoadCallTypes();

    Database& m_database;
    SeatLink& m_seats;
    const SettingsStore& m_settings;
    std::function<void(const QString&)> m_previewCall;
    std::function<void()> m_stopPreview;
    QLineEdit* m_template = nullptr;
    QLineEdit* m_interval = nullptr;
    QCheckBox* m_administrator = nullptr;
    QCheckBox* m_technician = nullptr;
    QCheckBox* m_waiter = nullptr;
    int m_loadedMask = 7;
    bool m_previewing = false;
};
