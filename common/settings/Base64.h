#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Standard Base64 ("A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" padding) on one line, as the settings file
// stores its values.

// The Base64 text of `bytes`, without any line break; empty bytes give the empty text.
QString EncodeBase64(QByteArrayView bytes);

// The bytes of a Base64 text, or nothing when the text is not valid Base64: its length must be a multiple
// of four, every character from the alphabet, and "=" only as one or two padding characters at the end.
// Spaces and line breaks are not accepted. The empty text decodes to empty bytes.
std::optional<QByteArray> DecodeBase64(QStringView text);
