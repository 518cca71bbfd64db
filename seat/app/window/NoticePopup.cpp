/*
 * Builds the prize notice: a 200 by 150 tool window that stays on top, with three red labels at
 * fixed positions, placed at the lower right of the primary screen's work area.
 */
#include "seat/app/window/NoticePopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

NoticePopup::NoticePopup(const QString& prizeText, const QString& cafeName, const QString& time, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NoticePopup"));
    // The popup deletes itself when closed, so whoever holds it must not use a plain pointer to it
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption());
    resize(200, 150);

    auto* prize = new QLabel(prizeText, this);
    prize->setObjectName(QStringLiteral("NoticePrizeText"));
    // The y values are written as a position less 30, giving 18 here and 85 and 100 below.
    prize->setGeometry(10, 48 - 30, 180, 67);
    prize->setWordWrap(true);
    prize->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prize->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    auto* cafe = new QLabel(cafeName, this);
    cafe->setObjectName(QStringLiteral("NoticeCafeName"));
    cafe->setGeometry(10, 115 - 30, 185, 15);
    cafe->setAlignment(Qt::AlignRight | Qt::AlignTop);
    cafe->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    auto* when = new QLabel(time, this);
    when->setObjectName(QStringLiteral("NoticeTime"));
    when->setGeometry(10, 130 - 30, 185, 15);
    when->setAlignment(Qt::AlignRight | Qt::AlignTop);
    when->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    // The lower right corner of the work area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For a work area of 1920 by 1040 at the origin, right is 1919 and bottom is 1039, so the
        // popup moves to 1714, 889. Without a primary screen it keeps its default place.
        move(area.right() - width() - 5, area.bottom() - height());
    }
}

NoticePopup::~NoticePopup() = default;

QString NoticePopup::Caption()
{
    return QStringLiteral("恭喜您中奖啦!");
}
