#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Readers and builders of the bare values that make up most message bodies: int32 LE numbers and
// GBK texts without a terminator. The readers are lenient on purpose, as both programs expect:
// a body that ends early never fails a read.

// The int32 (little-endian) at `offset`; bytes missing at the end of the body read as zero.
qint32 BodyInt32At(QByteArrayView body, qsizetype offset);

// The bytes from `offset` up to the first zero byte, or to the end of the body when there is none;
// empty when `offset` lies at or past the end.
QByteArrayView BodyTextBytesAt(QByteArrayView body, qsizetype offset);

// The same bytes decoded from GBK.
QString BodyTextAt(QByteArrayView body, qsizetype offset = 0);

// Four bytes: `value` as int32 LE. Bodies of several fields are built by joining these.
QByteArray Int32Body(qint32 value);

// The GBK bytes of `text`, without a terminator.
QByteArray TextBody(const QString& text);
