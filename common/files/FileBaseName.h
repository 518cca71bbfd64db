#pragma once

#include <QString>

// The characters between the last folder separator ("\" or "/") and the last "." of a path:
// "C:\music\song.mp3" and "/music/song.mp3" give "song". The empty text when the path has no "." or no
// separator, or when nothing lies between them ("a.b", "C:\data.old\readme", "/exports/.xls").
QString FileBaseName(const QString& path);
