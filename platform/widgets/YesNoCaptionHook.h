#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A Yes/No question whose two buttons carry texts of the caller's own, such as "收钱了" and "没收钱".
// The texts belong to one question only; the next question names its own.
class YesNoCaptionHook final
{
  public:
    YesNoCaptionHook(QString yesText, QString noText);

    // Puts the two texts on the box's Yes and No buttons; a box without one of them keeps the other as is.
    void Apply(QMessageBox& box) const;

    // Shows a task-modal question with Yes and No buttons bearing the two texts (caption "信息：" when
    // `caption` is empty) and returns the button pressed. Closing the box counts as No. Window thread only.
    QMessageBox::StandardButton
    Ask(QWidget* owner, QMessageBox::Icon icon, const QString& text, const QString& caption = {}) const;

  private:
    QString m_yesText;
    QString m_noText;
};
