/*
 * A modal dialog for the automatic-remark settings. The constructor reads `autonote` into checkbox
 * 选择框2 and `autonotes` into the pair 单选框1 and 单选框2, and OnAutoRemarkClick enables the pair only
 * while the checkbox is checked. SaveSeatSettings writes both keys back as "1" or "0".
 */
#include "counter/core/seatlist/SeatSettingsWindow.h"

#include <QPushButton>

#include "common/settings/SettingsStore.h"
#include "counter/core/seatlist/SeatRemarkButtonIcons.h"
#include "platform/iconbutton/IconButtons.h"

#include "ui_SeatSettingsWindow.h"

SeatSettingsWindow::SeatSettingsWindow(SettingsStore& settings, QWidget* owner)
    : QDialog(owner), m_ui(std::make_unique<Ui::SeatSettingsWindow>()), m_settings(settings)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setModal(true);
    m_ui->按钮确定->setIcon(ConfirmButtonIcon());
    m_ui->按钮取消->setIcon(QuitButtonIcon());
    SkinIconButtons(this);

    // Only the text "1" turns the box on; any other value, including an unread one, leaves it off.
    m_ui->选择框2->setChecked(m_settings.ReadSetting(Setting::Autonote) == QStringLiteral("1"));
    const bool lastIpSegment = m_settings.ReadSetting(Setting::Autonotes) == QStringLiteral("1");
    m_ui->单选框1->setChecked(lastIpSegment);
    // Exactly one radio button ends up checked: 单选框2 whenever `autonotes` is not "1".
    m_ui->单选框2->setChecked(!lastIpSegment);
    // This sets the radio buttons' enabled state before any click happens.
    OnAutoRemarkClick();

    connect(m_ui->选择框2, &QCheckBox::clicked, this, &SeatSettingsWindow::OnAutoRemarkClick);
    connect(m_ui->按钮确定, &QPushButton::clicked, this, &SeatSettingsWindow::SaveSeatSettings);
    // Cancel rejects without writing anything.
    connect(m_ui->按钮取消, &QPushButton::clicked, this, &QDialog::reject);
}

SeatSettingsWindow::~SeatSettingsWindow() = default;

void SeatSettingsWindow::OnAutoRemarkClick()
{
    const bool on = m_ui->选择框2->isChecked();
    m_ui->单选框1->setEnabled(on);
    m_ui->单选框2->setEnabled(on);
}

void SeatSettingsWindow::SaveSeatSettings()
{
    // The flags are written in the same "1"/"0" form that the constructor compares against.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The second write runs only when the first succeeded.
    const bool stored = m_settings.WriteSetting(Setting::Autonote, flag(m_ui->选择框2->isChecked())) &&
                        m_settings.WriteSetting(Setting::Autonotes, flag(m_ui->单选框1->isChecked()));
    // A failed write has been reported by the store; the window stays open, as nothing was saved.
    if (stored)
        accept();
}
