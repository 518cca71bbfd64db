/*
 * Builds the participants dialog: a hint label above a plain-text box, an OK button that accepts
 * and a Cancel button that rejects. TypedText gives back what was typed, with Windows line breaks.
 */
#include "counter/services/lottery/AddParticipantsWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "counter/services/lottery/DrawPictures.h"
#include "platform/iconbutton/IconButtons.h"

AddParticipantsWindow::AddParticipantsWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("添加抽奖参与者"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("编辑框1"));
    auto* label = new QLabel(QStringLiteral("一行一个"), this);
    label->setObjectName(QStringLiteral("标签1"));
    auto* ok = new QPushButton(OkIcon(), QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("按钮1"));
    auto* cancel = new QPushButton(CancelIcon(), QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("按钮2"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(m_text, 1, 0, 1, 2);
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 1);
    // Both buttons only close the dialog with its result; the caller reads TypedText afterwards.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SkinIconButtons(this);
}

AddParticipantsWindow::~AddParticipantsWindow() = default;

QString AddParticipantsWindow::TypedText() const
{
    QString text = m_text->toPlainText();
    // toPlainText separates lines with "\n", and each one becomes "\r\n", so "a\nb" is returned as
    // "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
