#pragma once

#include <QString>

// The escape character of every LIKE the programs build: write "LIKE ? ESCAPE '\'" and bind the pattern.
inline constexpr char16_t LikeEscape = u'\\';

// A LIKE pattern that finds `part` anywhere in a text, its "%", "_" and "\" matching themselves (quotes need
// nothing: the pattern is a parameter).
QString ContainsPattern(const QString& part);
