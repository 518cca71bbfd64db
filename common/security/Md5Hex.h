#pragma once

#include <QByteArray>
#include <QString>

// The MD5 digest of the data as hexadecimal text: 32 lower-case digits by default, upper case with
// `upperCase`, and only the middle 16 digits (the 9th to the 24th) with `middle16`. The empty text when
// hashing failed. Callers pass the GBK bytes of a text. Safe to call from any thread.
QString Md5Hex(const QByteArray& data, bool upperCase = false, bool middle16 = false);
