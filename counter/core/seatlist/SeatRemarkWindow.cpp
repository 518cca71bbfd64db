/*
 * A non-modal dialog for one seat's remark. The constructor wires the three radio buttons so they
 * refill 编辑框1. It then calls LoadRemarkWindow, which takes the current seat from the
 * SeatRemarkSource callbacks into m_seat. SaveSeatRemark stores the edit for that m_seat;
 * ApplyRemarkScheme stores a scheme's remark for every listed seat. Both refresh the list through
 * the source and then reload. Status texts appear in 标签1 and hide again after StatusShownMs.
 */
#include "counter/core/seatlist/SeatRemarkWindow.h"

#include <utility>

#include <QTimer>

#include "counter/core/seatlist/SeatRemarkButtonIcons.h"
#include "counter/core/seatlist/SeatRemarks.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/MessageBox.h"

#include "ui_SeatRemarkWindow.h"

namespace {

// ShowStatus restarts the timer each time, so a second status within 3000 ms stays visible the
// full time again.
constexpr int StatusShownMs = 3000;
// The top of 应用到所有 beside 单选框1 and beside 单选框2.
constexpr int ApplyButtonTopScheme1 = 9;
constexpr int ApplyButtonTopScheme2 = 41;

} // namespace

SeatRemarkWindow::SeatRemarkWindow(Database& database, SeatRemarkSource source, QWidget* owner)
    : QDialog(owner), m_ui(std::make_unique<Ui::SeatRemarkWindow>()), m_database(database), m_source(std::move(source))
{
    m_ui->setupUi(this);
    // Fixing the size at the form's size keeps the window from being resized.
    setFixedSize(size());
    setModal(false);
    // 标签1 stays hidden until ShowStatus or ApplyRemarkScheme shows it.
    m_ui->标签1->hide();

    m_statusTimer = new QTimer(this);
    m_statusTimer->setObjectName(QStringLiteral("时钟1"));
    connect(m_statusTimer, &QTimer::timeout, this, [this] {
        m_ui->标签1->hide();
        m_statusTimer->stop();
    });

    // This is the default box; SetMessageBox replaces it, and only ApplyRemarkScheme calls it.
    m_showMessage = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        return ShowMessageBox(this, icon, text, buttons);
    };

    connect(m_ui->单选框1, &QRadioButton::clicked, this, &SeatRemarkWindow::OnLastIpSegmentClick);
    connect(m_ui->单选框2, &QRadioButton::clicked, this, &SeatRemarkWindow::OnHostNameDigitsClick);
    connect(m_ui->单选框3, &QRadioButton::clicked, this, &SeatRemarkWindow::OnCustomRemarkClick);
    connect(m_ui->按钮1, &QPushButton::clicked, this, &SeatRemarkWindow::ApplyRemarkScheme);
    connect(m_ui->按钮确定, &QPushButton::clicked, this, &SeatRemarkWindow::SaveSeatRemark);
    connect(m_ui->按钮取消, &QPushButton::clicked, this, &QDialog::close);

    m_ui->按钮确定->setIcon(ConfirmButtonIcon());
    m_ui->按钮取消->setIcon(QuitButtonIcon());
    SkinIconButtons(this);
    // m_seat is still empty here, so sameSeat is false and the edit is always filled on opening.
    LoadRemarkWindow();
}

SeatRemarkWindow::~SeatRemarkWindow() = default;

void SeatRemarkWindow::SetMessageBox(MessageBoxSeam showMessage)
{
    m_showMessage = std::move(showMessage);
}

void SeatRemarkWindow::LoadRemarkWindow()
{
    const std::optional<SeatListRow> previous = m_seat;
    m_seat = m_source.currentSeat ? m_source.currentSeat() : std::nullopt;
    // A seat counts as the same only when both id and ip match; a changed ip refills the edit.
    const bool sameSeat = previous && m_seat && previous->id == m_seat->id && previous->ip == m_seat->ip;
    // QLineEdit::setText clears the modified flag, so text filled in by a scheme never counts as
    // typing.
    const bool typing = m_ui->编辑框1->isModified();
    setWindowTitle((m_seat ? m_seat->name : QString()) + QStringLiteral("-设置备注"));
    const bool hasSeat = m_seat.has_value();
    // With no current row these controls are disabled. SaveSeatRemark reads 按钮1's disabled state
    // to mean that no seat is loaded.
    for (QWidget* control : {static_cast<QWidget*>(m_ui->单选框1),
                             static_cast<QWidget*>(m_ui->单选框2),
                             static_cast<QWidget*>(m_ui->单选框3),
                             static_cast<QWidget*>(m_ui->编辑框1),
                             static_cast<QWidget*>(m_ui->按钮1)})
        control->setEnabled(hasSeat);
    if (sameSeat && typing)
        return;
    // When no radio button is checked, the custom branch shows the stored note.
    if (m_ui->单选框1->isChecked())
        OnLastIpSegmentClick();
    else if (m_ui->单选框2->isChecked())
        OnHostNameDigitsClick();
    else
        OnCustomRemarkClick();
}

void SeatRemarkWindow::OnLastIpSegmentClick()
{
    // 按钮1 keeps its x and moves to the row of the scheme that is checked.
    m_ui->按钮1->move(m_ui->按钮1->x(), ApplyButtonTopScheme1);
    m_ui->按钮1->show();
    m_ui->编辑框1->setText(m_seat ? SchemeRemark(RemarkScheme::LastIpSegment, m_seat->ip, m_seat->name) : QString());
    FocusEditEnd();
}

void SeatRemarkWindow::OnHostNameDigitsClick()
{
    m_ui->按钮1->move(m_ui->按钮1->x(), ApplyButtonTopScheme2);
    m_ui->按钮1->show();
    m_ui->编辑框1->setText(m_seat ? SchemeRemark(RemarkScheme::HostNameDigits, m_seat->ip, m_seat->name) : QString());
    FocusEditEnd();
}

void SeatRemarkWindow::OnCustomRemarkClick()
{
    m_ui->按钮1->hide();
    m_ui->编辑框1->setText(m_seat ? m_seat->note : QString());
    FocusEditEnd();
}

void SeatRemarkWindow::FocusEditEnd()
{
    // The cursor goes to the end so that typing continues the filled-in text.
    m_ui->编辑框1->setCursorPosition(int(m_ui->编辑框1->text().size()));
    m_ui->编辑框1->setFocus();
}

void SeatRemarkWindow::SaveSeatRemark()
{
    // Hiding 按钮1 for a hand-typed remark leaves it enabled, so only a missing seat reaches this
    // close.
    if (!m_ui->按钮1->isEnabled() || !m_seat) {
        close();
        return;
    }
    // The write targets the loaded seat's ip, not whatever row is current now.
    if (UpdateSeatNote(m_database, m_ui->编辑框1->text(), m_seat->ip)) {
        // Stored: the edit shows the stored remark from now on.
        m_ui->编辑框1->setModified(false);
        m_ui->标签1->setText(QStringLiteral("修改成功"));
        // The list is refreshed before the reload so that LoadRemarkWindow reads the row carrying
        // the new note. Because modified is false, the edit is filled again.
        if (m_source.refreshList)
            m_source.refreshList();
        LoadRemarkWindow();
    } else {
        // On failure the edit keeps its modified flag, so a later reload for the same seat keeps
        // the typed text.
        m_ui->标签1->setText(QStringLiteral("修改失败"));
    }
    ShowStatus(m_ui->标签1->text());
}

void SeatRemarkWindow::ApplyRemarkScheme()
{
    // 应用到所有 is hidden with the hand-typed remark, so one of the two schemes is checked here.
    const RemarkScheme scheme = m_ui->单选框1->isChecked() ? RemarkScheme::LastIpSegment : RemarkScheme::HostNameDigits;
    // With no listedSeats callback the question asks about 0 seats, and confirming changes
    // nothing.
    const QList<SeatListRow> seats = m_source.listedSeats ? m_source.listedSeats() : QList<SeatListRow>{};
    const QMessageBox::StandardButton answer = m_showMessage(
        QMessageBox::Question, RemarkSchemeQuestion(int(seats.size())), QMessageBox::Ok | QMessageBox::Cancel);
    // Cancel, or closing the box, returns without touching the database.
    if (answer != QMessageBox::Ok)
        return;
    m_ui->标签1->setText(QStringLiteral("正在修改中..."));
    m_ui->标签1->show();
    const RemarkSchemeOutcome outcome = ApplyRemarkSchemeTo(m_database, seats, scheme);
    // Clearing modified makes the final LoadRemarkWindow refill the edit with the new remark.
    m_ui->编辑框1->setModified(false);
    if (m_source.refreshList)
        m_source.refreshList();
    // The summary box appears only when some seats failed, for example 10 listed and 8 stored
    // gives 2 failed. A full success shows only the status line.
    if (outcome.Failed() > 0)
        m_showMessage(QMessageBox::Information, RemarkSchemeSummary(outcome), QMessageBox::Ok);
    ShowStatus(QStringLiteral("修改完毕!"));
    LoadRemarkWindow();
}

void SeatRemarkWindow::ShowStatus(const QString& text)
{
    m_ui->标签1->setText(text);
    m_ui->标签1->show();
    m_statusTimer->start(StatusShownMs);
}
