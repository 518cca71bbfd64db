/*
 * Puts a modal login dialog in front of ShiftLogin. The constructor builds the UI and wires the
 * buttons, the Return key in the password boxes and the two links. LoadLoginWindow then fills the
 * staff lists and the shelf total. When the newest shift is still open, it switches to the
 * continue page with that shift's number, start time and cashier. A login on either page passes
 * the chosen name and typed password to ShiftLogin, and Conclude turns the outcome into accepting
 * the dialog, an error box or nothing. ContinueShift reads the shift number back from the label
 * that LoadLoginWindow wrote, so that label carries the id between the two steps.
 */
#include "counter/shop/login/ShiftLoginWindow.h"

#include <QRegularExpressionValidator>
#include <QTabBar>

#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "counter/shop/login/LoginPictures.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ShowDbError.h"

#include "ui_ShiftLoginWindow.h"

ShiftLoginWindow::ShiftLoginWindow(Database& database, CounterState& state, const Clock& clock, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ShiftLoginWindow>())
    , m_database(database)
    , m_login(database, state, clock)
{
    m_ui->setupUi(this);
    setModal(true);
    // The pages have no tabs: the window chooses the page from the newest shift.
    m_ui->选择夹1->tabBar()->hide();
    m_ui->图片框2->setPixmap(LoginBanner(m_ui->图片框2->width(), m_ui->图片框2->height(), windowTitle()));
    for (QLabel* icon : {m_ui->用户图标1, m_ui->用户图标2})
        icon->setPixmap(UserIcon());
    for (QLabel* icon : {m_ui->密码图标1, m_ui->密码图标2})
        icon->setPixmap(PasswordIcon());
    // The validator allows digits with at most one decimal point. Empty and partial entries such
    // as "." are also allowed while typing.
    m_ui->编辑框2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), m_ui->编辑框2));

    connect(m_ui->开始上班, &QPushButton::clicked, this, &ShiftLoginWindow::StartShift);
    connect(m_ui->编辑框1, &QLineEdit::returnPressed, this, &ShiftLoginWindow::StartShift);
    connect(m_ui->开始上班1, &QPushButton::clicked, this, &ShiftLoginWindow::ContinueShift);
    connect(m_ui->编辑框13, &QLineEdit::returnPressed, this, &ShiftLoginWindow::ContinueShift);
    // Choosing a name moves the focus straight to that page's password box.
    connect(m_ui->组合框1, &QComboBox::activated, this, [this] { m_ui->编辑框1->setFocus(); });
    connect(m_ui->组合框2, &QComboBox::activated, this, [this] { m_ui->编辑框13->setFocus(); });
    connect(m_ui->标签4, &QLabel::linkActivated, this, &ShiftLoginWindow::StockReportRequested);
    connect(m_ui->标签5, &QLabel::linkActivated, this, &ShiftLoginWindow::ChangePasswordRequested);

    LoadLoginWindow();
}

ShiftLoginWindow::~ShiftLoginWindow() = default;

void ShiftLoginWindow::LoadLoginWindow()
{
    SkinIconButtons(m_ui->开始上班);
    m_ui->标签3->setText(QString::number(m_login.ShelfStock()));
    // Both lists get the same staff in the same order, and each entry carries the user's id as its
    // data.
    for (const CounterStaff& member : LoadCounterStaff(m_database)) {
        m_ui->组合框1->addItem(member.name, member.id);
        m_ui->组合框2->addItem(member.name, member.id);
    }
    // Nobody is chosen until the staff choose; the continue page proposes the shift's cashier.
    m_ui->组合框1->setCurrentIndex(-1);
    m_ui->组合框2->setCurrentIndex(-1);
    m_ui->编辑框1->setFocus();

    const std::optional<OpenShift> open = m_login.NewestOpenShift();
    if (!open)
        return;
    m_ui->选择夹1->setCurrentIndex(ContinuePage);
    m_ui->标签9->setText(QString::number(open->id));
    m_ui->标签6->setText(FormatDateTime(open->started));
    m_ui->标签23->setText(open->cashier);
    // findText gives -1 when no listed name starts with the cashier's name, which leaves the box
    // blank.
    m_ui->组合框2->setCurrentIndex(m_ui->组合框2->findText(open->cashier, Qt::MatchStartsWith));
    m_ui->编辑框13->setFocus();
}

void ShiftLoginWindow::StartShift()
{
    const double startCash = LeadingNumber(m_ui->编辑框2->text());
    Conclude(m_login.StartShift(m_ui->组合框1->currentText(), m_ui->编辑框1->text(), startCash), m_ui->编辑框1);
}

void ShiftLoginWindow::ContinueShift()
{
    // The open shift that LoadLoginWindow found; any admitted user may continue it.
    const int shiftId = LeadingInt(m_ui->标签9->text());
    Conclude(m_login.ContinueShift(m_ui->组合框2->currentText(), m_ui->编辑框13->text(), shiftId), m_ui->编辑框13);
}

void ShiftLoginWindow::Conclude(LoginOutcome outcome, QLineEdit* password)
{
    switch (outcome) {
    case LoginOutcome::LoggedIn:
        accept();
        return;
    case LoginOutcome::Refused:
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("登录错误!请填写正确的账号或密码!"));
        password->setFocus();
        return;
    case LoginOutcome::ShiftNotStarted:
        ShowDbError();
        return;
    // A failed lookup shows no message and leaves the window open, so the staff can simply try
    // again.
    case LoginOutcome::QueryFailed:
        return;
    }
}
