#pragma once

#include <memory>

#include <QDialog>

class SettingsStore;

namespace Ui {
class SeatSettingsWindow;
}

// 设置: whether seats that report in get the automatic remark (`autonote`) and by which scheme
// (`autonotes`: "1" the IP's last segment, anything else the host name's digits). Modal, owned by the main
// window; opened by the seat menu's 设置(&T) and the main menu's 机器设置. Window thread only.
class SeatSettingsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeatSettingsWindow)

public:
    explicit SeatSettingsWindow(SettingsStore& settings, QWidget* owner = nullptr);
    ~SeatSettingsWindow() override;

    // 选择框2: the scheme can be chosen only while automatic remarks are on.
    void OnAutoRemarkClick();
    // 确定(&D): stores both keys from the boxes and closes; stays open when they could not be stored.
    void SaveSeatSettings();

private:
    std::unique_ptr<Ui::SeatSettingsWindow> m_ui;
    SettingsStore& m_settings;
};
