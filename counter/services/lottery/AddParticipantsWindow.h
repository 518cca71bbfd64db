#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// "添加抽奖参与者": names typed or pasted one per line into 编辑框1; 确定 accepts, 取消 closes. Window thread only.
class AddParticipantsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddParticipantsWindow)

public:
    explicit AddParticipantsWindow(QWidget* parent = nullptr);
    ~AddParticipantsWindow() override;

    // The typed text with CR LF between its lines.
    QString TypedText() const;

private:
    QPlainTextEdit* m_text = nullptr;
};
