#pragma once

#include <QString>

// The spaces staff type in Chinese texts are ASCII spaces and full-width spaces (U+3000); these helpers
// treat both alike and leave every other character alone.

// The text without the spaces at its start and end.
QString TrimSpaces(const QString& text);

// The text without any space, wherever it stands (" 张 三" gives "张三").
QString RemoveSpaces(const QString& text);
