#pragma once

#include <QWidget>

class QLabel;

// The prize notice: a small window in the lower right corner of the screen with the prize, the café name
// and the time of the notice, always on top, closed by the customer. Drawn by Qt for now; its skin and
// slide-in come with the seat's window frame.
class NoticePopup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticePopup)

public:
    NoticePopup(const QString& prizeText, const QString& cafeName, const QString& time, QWidget* parent = nullptr);
    ~NoticePopup() override;

    static QString Caption();
};
