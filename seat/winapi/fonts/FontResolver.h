#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// Face names to installed families through fontconfig, with our alias file loaded first (the program
// folder's data/fonts/cafe-fonts.conf when present, else the copy built into the program). Needs no
// QGuiApplication.
namespace FontResolver {

struct Family
{
    QString name;     // what GDI+ reports as the family name
    QString qtFamily; // the installed family that draws it
};

// Loads the aliases into the current fontconfig configuration once per configuration.
void EnsureAliases();

// The installed family for a face name, following our aliases; nothing when no such face is installed.
// A name that is installed itself keeps its installed spelling; an alias keeps the name asked for.
std::optional<Family> Resolve(const QString& faceName);

// The family fontconfig picks for a generic name ("sans-serif", "serif", "monospace").
std::optional<Family> Generic(const char* genericName);

// The distinct installed family names, sorted.
QStringList InstalledFamilies();

} // namespace FontResolver
