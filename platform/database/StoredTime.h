#pragma once

#include <QDateTime>
#include <QString>

// How the database stores dates and times: local time as text that sorts in time order.
namespace StoredTime {

inline constexpr char DateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
inline constexpr char DateFormat[] = "yyyy-MM-dd";
inline constexpr char TimeFormat[] = "HH:mm:ss";

QString FromDateTime(const QDateTime& value);
// Any of the three forms; invalid for anything else. A bare time lies on the zero date 1899-12-30.
QDateTime ToDateTime(const QString& text);

} // namespace StoredTime
