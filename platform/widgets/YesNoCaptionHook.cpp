/*
 * Relabels a message box's Yes and No buttons with the two stored texts. Ask builds the box with
 * NewMessageBox, relabels it with Apply and then hands it to RunMessageBox for the answer.
 */
#include "platform/widgets/YesNoCaptionHook.h"

#include <QAbstractButton>

#include "platform/widgets/MessageBox.h"

YesNoCaptionHook::YesNoCaptionHook(QString yesText, QString noText)
    : m_yesText(std::move(yesText)), m_noText(std::move(noText))
{
}

void YesNoCaptionHook::Apply(QMessageBox& box) const
{
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->setText(m_yesText);
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(m_noText);
}

QMessageBox::StandardButton
YesNoCaptionHook::Ask(QWidget* owner, QMessageBox::Icon icon, const QString& text, const QString& caption) const
{
    QMessageBox* box = NewMessageBox(owner, icon, text, QMessageBox::Yes | QMessageBox::No, caption);
    // The buttons must be relabelled before RunMessageBox shows the box, or the standard captions
    // would appear.
    Apply(*box);
    return RunMessageBox(box);
}
