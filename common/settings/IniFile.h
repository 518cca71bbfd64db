#pragma once

#include <utility>

#include <QList>
#include <QString>

// Profile-string access to GBK text files of sections and keys ("[section]" / "key=value").
// Section and key names match without regard to case; every other section and line is kept on write;
// a missing file reads as empty. Lines end in CR LF or LF when read and in CR LF when written.
// Not thread-safe against other writers of the same file: each program is the only writer of its files.
namespace IniFile {

// A read gives at most this many characters of a value; the rest of a longer value is cut off.
inline constexpr qsizetype kMaxValueLength = 10239;

// The value of `key` in `section`, or `defaultValue` when the file, section or key is missing (an unreadable
// file counts as missing). The value is taken without the blanks around it and without one pair of
// matching quotes ('...' or "...") around it, decoded from GBK, then cut to kMaxValueLength characters.
// Where a section or key occurs twice, the first one counts.
QString ReadValue(const QString& path, const QString& section, const QString& key, const QString& defaultValue = {});

// Every key of the first `section` with its value, in file order, each name and value taken as ReadValue
// takes them (a key that occurs twice is listed twice; the first counts); empty when the file or section is
// missing.
QList<std::pair<QString, QString>> ReadSection(const QString& path, const QString& section);

// Sets `key` in `section` (adding either when missing; a missing file is created, its folder is not). The
// file is written to a temporary file in the same folder and renamed into place, so a failure leaves the old
// file whole; returns false on any failure. Also refused: an empty path, section or key, a line break or zero
// character in any of them or in the value, "=" in the key and "]" in the section (each would change which
// lines the file holds), and an existing file that cannot be read.
bool WriteValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace IniFile
