#pragma once

#include <QString>

// Profile-string access to GBK text files of sections and keys ("[section]" / "key=value").
// Section and key names match without regard to case; every other section and line is kept on write;
// a missing file reads as empty. Values come back decoded, at most 10,239 characters.
namespace IniFile {

// The value of `key` in `section`, or `defaultValue` when the file, section or key is missing.
QString ReadValue(const QString& path, const QString& section, const QString& key, const QString& defaultValue = {});

// Sets `key` in `section` (adding either when missing). The file is written to a temporary file and
// renamed into place, so a failure leaves the old file whole; returns false on any failure.
bool WriteValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace IniFile
