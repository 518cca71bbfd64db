#pragma once

#include <QByteArray>

#include "seat/winapi/GpTypes.h"

// Texts of the class library are GBK bytes; GDI+ takes UTF-16. GUIDs travel as registry-form texts.

// The text as UTF-16LE with a terminating zero character (an empty text gives two zero bytes). The text
// ends at its first zero byte, if it has one.
QByteArray TextToWide(const QByteArray& text);
// The zero-terminated UTF-16 text as GBK; a null pointer gives an empty text.
QByteArray WideToText(const char16_t* wide);
// The UTF-16 characters of a TextToWide result, for a GDI+ call.
inline const char16_t* WidePointer(const QByteArray& wide)
{
    return reinterpret_cast<const char16_t*>(wide.constData());
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits.
QByteArray GuidToText(const Guid& guid);
// The GUID of a registry-form text; 16 zero bytes for a text that is not one.
Guid GuidFromText(const QByteArray& text);
