/*
 * Builds the call page's fixed-position widgets and mirrors CallPage into them. Button clicks and
 * Ctrl+Enter pass the input box's text to CallPage and write back whatever it changed.
 * LogAppended, ButtonsChanged and MessageRequested come back as log text, button state and a call
 * to the message sink. The widget also serves as CallPage's phrase chooser, showing a menu at the
 * pressed button. It withdraws that chooser when destroyed, so CallPage does not call into a dead
 * widget.
 */
#include "seat/app/pages/CallPageWidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "seat/app/pages/CallPage.h"

CallPageWidget::CallPageWidget(CallPage& page, SeatMessageSink messages, QWidget* parent)
    : QWidget(parent), m_page(page), m_messages(std::move(messages))
{
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("编辑框3"));
    m_log->setGeometry(4, 1, 459, 262);
    m_log->setReadOnly(true);

    m_input = new QPlainTextEdit(this);
    m_input->setObjectName(QStringLiteral("编辑框2"));
    m_input->setGeometry(4, 266, 459, 85);
    // The filter catches Ctrl+Enter before the edit turns it into a line break.
    m_input->installEventFilter(this);

    m_separator = new QWidget(this);
    m_separator->setObjectName(QStringLiteral("外形框3"));
    m_separator->setAutoFillBackground(true);
    m_separator->setStyleSheet(QStringLiteral("background-color: #808080;"));
    // The separator is placed from the input's geometry, so the input must be positioned before
    // this call.
    LayoutSeparator();

    static constexpr const char16_t* buttonNames[3] = {u"按钮2", u"按钮3", u"按钮4"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(CallPage::ButtonCaption(CallKind(i)), this);
        button->setObjectName(QString::fromUtf16(buttonNames[i]));
        // The starting positions 4, 120 and 236 equal CallButtonsState's initial left values;
        // SyncButtons later moves the buttons only horizontally.
        button->setGeometry(4 + 116 * i, 354, 112, 32);
        m_callButtons[i] = button;
    }
    connect(m_callButtons[0], &QPushButton::clicked, this, &CallPageWidget::CallNetworkAdmin);
    connect(m_callButtons[1], &QPushButton::clicked, this, &CallPageWidget::CallTechnician);
    connect(m_callButtons[2], &QPushButton::clicked, this, &CallPageWidget::CallWaiter);
    m_sendButton = new QPushButton(QStringLiteral("发送消息(&S)"), this);
    m_sendButton->setObjectName(QStringLiteral("按钮5"));
    m_sendButton->setGeometry(352, 354, 112, 32);
    connect(m_sendButton, &QPushButton::clicked, this, &CallPageWidget::SendText);

    // The receiver of the counter's messages in the original layout; here only the notice's heading.
    auto* heading = new QLabel(QStringLiteral("网吧通知"), this);
    heading->setObjectName(QStringLiteral("数据到达处理"));
    heading->setGeometry(463, 1, 156, 24);
    m_notice = new QPlainTextEdit(this);
    m_notice->setObjectName(QStringLiteral("编辑框4"));
    m_notice->setGeometry(467, 28, 148, 139);
    // Disabled so the customer can only read the notice; SetCafeNotice fills it.
    m_notice->setEnabled(false);
    auto* marqueeHeading = new QLabel(QStringLiteral("抽奖活动"), this);
    marqueeHeading->setObjectName(QStringLiteral("标签8"));
    marqueeHeading->setGeometry(463, 170, 156, 24);

    m_page.SetPhraseChooser(
        [this](const QStringList& phrases, int button) { return ShowQuickPhraseMenu(phrases, button); });
    connect(&m_page, &CallPage::LogAppended, this, &CallPageWidget::AppendLog);
    connect(&m_page, &CallPage::ButtonsChanged, this, &CallPageWidget::SyncButtons);
    connect(&m_page, &CallPage::MessageRequested, this, [this](SeatMessageIcon icon, const QString& text) {
        if (m_messages)
            m_messages(icon, text);
    });
    // Copies the page's current state, which may already differ from the defaults built above.
    SyncButtons();
}

CallPageWidget::~CallPageWidget()
{
    m_page.SetPhraseChooser({});
}

void CallPageWidget::SetCafeNotice(const QString& text)
{
    m_notice->setPlainText(text);
}

void CallPageWidget::FocusInput()
{
    m_input->setFocus();
}

void CallPageWidget::LayoutSeparator()
{
    // Draws a 1-pixel line two pixels above the input, from the left edge to the input's right
    // edge. With the input at (4, 266) and width 459, it lies at y 264 and is 463 pixels long.
    m_separator->setGeometry(0, m_input->y() - 2, m_input->x() + m_input->width(), 1);
}

bool CallPageWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (CallPage::IsSendShortcut(key->key(), key->modifiers())) {
            SendText();
            // The key is consumed, so the edit never sees it and inserts no line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CallPageWidget::CallNetworkAdmin()
{
    Call(static_cast<int>(CallKind::NetAdmin));
}

void CallPageWidget::CallTechnician()
{
    Call(static_cast<int>(CallKind::Technician));
}

void CallPageWidget::CallWaiter()
{
    Call(static_cast<int>(CallKind::Waiter));
}

void CallPageWidget::Call(int kind)
{
    QString input = m_input->toPlainText();
    const QString before = input;
    m_page.Call(CallKind(kind), input);
    // The text is written back only when it changed, because setPlainText resets the edit's cursor
    // and undo history.
    if (input != before)
        m_input->setPlainText(input);
}

void CallPageWidget::SendText()
{
    QString input = m_input->toPlainText();
    const QString before = input;
    const bool sent = m_page.SendTextMessage(input);
    if (input != before)
        m_input->setPlainText(input);
    // When nothing went out and the box is empty, focus returns to it so the customer can type.
    if (!sent && input.isEmpty())
        m_input->setFocus();
}

void CallPageWidget::AppendLog(const QString& text)
{
    // The log is kept with CR LF line ends; the edit shows plain line breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Moving to the end first makes the text append after the last line, wherever the customer
    // clicked in the log.
    m_log->moveCursor(QTextCursor::End);
    m_log->insertPlainText(shown);
    // Scrolls to the newest entry.
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void CallPageWidget::SyncButtons()
{
    const CallButtonsState& state = m_page.Buttons();
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = m_callButtons[i];
        button->setEnabled(state.enabled);
        button->setText(state.captions[i]);
        button->setVisible(state.visible[i]);
        // Only x changes; the row stays at the y set in the constructor.
        button->move(state.left[i], button->y());
    }
}

QString CallPageWidget::ShowQuickPhraseMenu(const QStringList& phrases, int button)
{
    // Indexes 0 to 2 are the call buttons; any other index is the send button, which CallPage
    // passes as 3.
    QWidget* anchor = button < 3 ? static_cast<QWidget*>(m_callButtons[button]) : m_sendButton;
    // The menu's exec runs its own event loop, so timer ticks and counter frames can be handled
    // before the choice returns.
    QMenu menu(this);
    for (const QString& phrase : phrases)
        menu.addAction(phrase);
    // At the lower left corner of the button.
    const QAction* chosen = menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
    // A dismissed menu gives an empty string, which CallPage treats as no choice.
    return chosen ? chosen->text() : QString();
}
