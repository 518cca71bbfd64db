#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading back the members of a zip file as our workbook writer makes them (stored or deflated, no zip64):
// enough to check a written workbook and, in tests, to look inside it.
namespace ZipMembers {

// The names in the central directory; empty when the file has none or is no zip.
QStringList Names(const QByteArray& zip);
// The member called `name`, inflated; empty when it is missing or does not inflate to its recorded size.
QByteArray Member(const QByteArray& zip, const QString& name);

} // namespace ZipMembers
