#include "common/settings/IniFile.h"

#include <optional>

#include <QFile>
#include <QList>

#include "common/GbkCodec.h"
#include "common/files/CheckedSaveFile.h"

namespace IniFile {
namespace {

// Lines without their CR LF or LF; a final line break does not start another line.
QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The name of a "[name]" line, or nothing when the line is no section header.
std::optional<QByteArray> SectionName(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

// The name of a "name=value" line, or nothing when the line has no "=".
std::optional<QByteArray> KeyName(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    return line.left(equals).trimmed();
}

// Compared as text, not as bytes: the second byte of a GBK character may look like an ASCII letter.
bool SameName(const QByteArray& gbkName, const QString& name)
{
    return Gbk::Decode(gbkName).compare(name, Qt::CaseInsensitive) == 0;
}

struct Location
{
    qsizetype section = -1;     // the header line of the section
    qsizetype key = -1;         // the line of the key inside it
    qsizetype lastContent = -1; // the last non-blank line of the section (its header when it has none)
};

Location Locate(const QList<QByteArray>& lines, const QString& section, const QString& key)
{
    Location at;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QByteArray> name = SectionName(lines[i])) {
            if (at.section >= 0)
                break;
            if (SameName(*name, section))
                at.section = at.lastContent = i;
            continue;
        }
        if (at.section < 0)
            continue;
        if (!lines[i].trimmed().isEmpty())
            at.lastContent = i;
        const std::optional<QByteArray> name = KeyName(lines[i]);
        if (name && SameName(*name, key)) {
            at.key = i;
            break;
        }
    }
    return at;
}

QByteArray UnquotedValue(const QByteArray& line)
{
    QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool IsOneLine(const QString& text)
{
    return !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0));
}

} // namespace

QString ReadValue(const QString& path, const QString& section, const QString& key, const QString& defaultValue)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return defaultValue;
    const QList<QByteArray> lines = SplitLines(file.readAll());
    const Location at = Locate(lines, section, key);
    if (at.key < 0)
        return defaultValue;
    return Gbk::Decode(UnquotedValue(lines[at.key])).left(kMaxValueLength);
}

QList<std::pair<QString, QString>> ReadSection(const QString& path, const QString& section)
{
    QList<std::pair<QString, QString>> keys;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return keys;
    bool inSection = false;
    for (const QByteArray& line : SplitLines(file.readAll())) {
        if (const std::optional<QByteArray> name = SectionName(line)) {
            if (inSection)
                break;
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const std::optional<QByteArray> name = KeyName(line))
            keys.append({Gbk::Decode(*name), Gbk::Decode(UnquotedValue(line)).left(kMaxValueLength)});
    }
    return keys;
}

bool WriteValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    if (path.isEmpty() || section.isEmpty() || key.isEmpty() || !IsOneLine(section) || !IsOneLine(key) ||
        !IsOneLine(value) || key.contains(u'=') || section.contains(u']'))
        return false;

    QByteArray existing;
    QFile file(path);
    if (file.exists()) {
        // A file we cannot read must not be replaced by one that holds only our key.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        existing = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        file.close();
    }

    QList<QByteArray> lines = SplitLines(existing);
    const Location at = Locate(lines, section, key);
    const QByteArray valueBytes = Gbk::Encode(value);
    if (at.key >= 0) {
        lines[at.key] = *KeyName(lines[at.key]) + '=' + valueBytes;
    } else {
        const QByteArray keyLine = Gbk::Encode(key) + '=' + valueBytes;
        if (at.section >= 0) {
            lines.insert(at.lastContent + 1, keyLine);
        } else {
            lines.append('[' + Gbk::Encode(section) + ']');
            lines.append(keyLine);
        }
    }

    QByteArray bytes;
    bytes.reserve(existing.size() + valueBytes.size() + 2 * lines.size() + 64);
    for (const QByteArray& line : lines)
        bytes.append(line).append("\r\n");

    return SaveWholeFile(path, bytes);
}

} // namespace IniFile
