/*
 * Maps face names to installed fontconfig families. Every entry point first goes through Config,
 * which loads the alias rules into the current fontconfig configuration the first time it sees
 * that configuration, so the substitution below already applies the aliases. Resolve expands a
 * name through substitution and accepts the first candidate, up to and including the name itself,
 * that InstalledSpelling finds installed. Generic takes fontconfig's best match for a generic
 * name, and InstalledFamilies lists each family once. Each call frees the patterns, object sets
 * and font sets it creates.
 */
#include "seat/winapi/fonts/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFileInfo>

// Alias rules compiled into the program. They are parsed from memory whenever the alias file is
// absent or fails to load.
extern const char* const CafeFontAliasConfig;

namespace {

// Relative to the current working directory, because QFileInfo resolves a relative path against
// it.
const char* const ProgramFolderAliasFile = "data/fonts/cafe-fonts.conf";

FcConfig* Config()
{
    // Remembers the configuration already loaded, so the aliases are parsed once per
    // configuration. A different current configuration gets them loaded again.
    static FcConfig* loadedInto = nullptr;
    FcConfig* config = FcConfigGetCurrent();
    if (config && config != loadedInto) {
        loadedInto = config;
        // Named whole: fontconfig looks for a relative name in its own folders, not in ours. A file that is
        // missing or unreadable leaves the aliases built into the program.
        const QByteArray file = QFile::encodeName(QFileInfo(QString::fromLatin1(ProgramFolderAliasFile)).absoluteFilePath());
        const bool loaded =
            QFile::exists(QFile::decodeName(file)) &&
            FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.constData()), FcTrue) == FcTrue;
        if (!loaded) {
            FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(CafeFontAliasConfig), FcTrue);
        }
    }
    return config;
}

// Reads the index-th family value of a pattern. Callers treat an empty result as the end of the
// list, since fontconfig reports no match past the last value.
QString FamilyAt(FcPattern* pattern, int index)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, index, &value) != FcResultMatch || !value) {
        return QString();
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// The installed spelling of a family, or nothing when no installed font has it.
std::optional<QString> InstalledSpelling(FcConfig* config, const QString& family)
{
    const QByteArray utf8 = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Lists installed fonts whose family matches the name, keeping only their family values. A
    // font may carry several family names, so every value is checked.
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    std::optional<QString> result;
    if (fonts) {
        for (int i = 0; i < fonts->nfont && !result; ++i) {
            for (int k = 0;; ++k) {
                const QString name = FamilyAt(fonts->fonts[i], k);
                if (name.isEmpty()) {
                    break;
                }
                if (name.compare(family, Qt::CaseInsensitive) == 0) {
                    result = name;
                    break;
                }
            }
        }
        // When no value compares equal ignoring case, the first family of the first listed font is
        // used, because fontconfig listed that font as matching the name.
        if (!result && fonts->nfont > 0) {
            result = FamilyAt(fonts->fonts[0], 0);
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return result;
}

} // namespace

namespace FontResolver {

void EnsureAliases()
{
    Config();
}

std::optional<Family> Resolve(const QString& faceName)
{
    if (faceName.isEmpty()) {
        return std::nullopt;
    }
    FcConfig* config = Config();
    const QByteArray utf8 = faceName.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    // Aliases put their families in front of the name; what follows the name are fallbacks, which do
    // not count: a face that is not installed must be reported as not found.
    std::optional<Family> result;
    // Example: asking for alias A whose rules put B in front gives the list B, A, fallbacks. If B
    // is installed the result is {A, B}. Asking for "arial" when "Arial" is installed gives
    // {Arial, Arial}.
    for (int i = 0;; ++i) {
        const QString family = FamilyAt(pattern, i);
        if (family.isEmpty()) {
            break;
        }
        const bool isAskedName = family.compare(faceName, Qt::CaseInsensitive) == 0;
        if (const auto installed = InstalledSpelling(config, family)) {
            result = Family{isAskedName ? *installed : faceName, *installed};
            break;
        }
        // Stops at the asked name itself, so the fallbacks after it are never tried.
        if (isAskedName) {
            break;
        }
    }
    FcPatternDestroy(pattern);
    return result;
}

std::optional<Family> Generic(const char* genericName)
{
    FcConfig* config = Config();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(genericName));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    // Adds the default properties before matching, so the pattern is complete when fontconfig
    // matches it.
    FcDefaultSubstitute(pattern);
    FcResult matchResult = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &matchResult);
    std::optional<Family> result;
    // The best match's first family becomes both the reported name and the drawing family.
    if (match) {
        const QString family = FamilyAt(match, 0);
        if (!family.isEmpty()) {
            result = Family{family, family};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

QStringList InstalledFamilies()
{
    FcConfig* config = Config();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    QStringList families;
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            const QString family = FamilyAt(fonts->fonts[i], 0);
            // Only the first family of each font is listed, and a name already present under
            // another case is skipped.
            if (!family.isEmpty() && !families.contains(family, Qt::CaseInsensitive)) {
                families.append(family);
            }
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Sorted ignoring case, in line with the duplicate test above.
    families.sort(Qt::CaseInsensitive);
    return families;
}

} // namespace FontResolver
