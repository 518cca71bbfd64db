#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// The winners' marquee that every seat shows: an HTML fragment sent with each welcome.

// One win as the marquee lists it (a row of `gift`).
struct MarqueeWin
{
    QString hjz; // the winning seat's label
    QString jx;  // prize level
    QString jp;  // prize name
    QDateTime tim;
};

// "<br>恭喜:" seat "号机中" level "<br>奖品:" prize "<br>时间:" time "<br>" per win, in the given order; the
// empty text for no win. Every value is HTML-escaped: seat labels come from any PC's host name.
QString WinnersMarqueeHtml(const QList<MarqueeWin>& wins);

// The wins of the last seven days: every win whose day lies at most seven calendar days before today
// (later ones too), in the order they were stored. Empty when the query fails.
QList<MarqueeWin> RecentWins(Database& database, const QDateTime& now);
