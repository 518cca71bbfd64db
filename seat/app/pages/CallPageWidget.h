#pragma once

#include <array>

#include <QWidget>

#include "seat/app/pages/SeatWindowOptions.h"

class CallPage;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Page 1 of the seat window: the conversation log, the input, the three call buttons, the send button and
// the café notice. The controls carry their names (编辑框3, 编辑框2, 按钮2 ...); the rules are CallPage's.
class CallPageWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CallPageWidget)

public:
    CallPageWidget(CallPage& page, SeatMessageSink messages, QWidget* parent = nullptr);
    ~CallPageWidget() override;

    void SetCafeNotice(const QString& text);
    void FocusInput();
    // The separator above the input follows the input box.
    void LayoutSeparator();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The click events of 按钮2, 按钮3 and 按钮4.
    void CallNetworkAdmin();
    void CallTechnician();
    void CallWaiter();
    void Call(int kind);
    void SendText();
    void AppendLog(const QString& text);
    void SyncButtons();
    // The quick phrases as a menu at the lower left corner of the button; the chosen one, or empty.
    QString ShowQuickPhraseMenu(const QStringList& phrases, int button);

    CallPage& m_page;
    SeatMessageSink m_messages;
    QPlainTextEdit* m_log = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QWidget* m_separator = nullptr;
    std::array<QPushButton*, 3> m_callButtons{};
    QPushButton* m_sendButton = nullptr;
    QPlainTextEdit* m_notice = nullptr;
};
