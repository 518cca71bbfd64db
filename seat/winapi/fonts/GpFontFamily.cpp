/*
 * Implements font collections and families. The installed collection is one static object whose
 * family list is fetched from fontconfig on each call. A private collection is a heap object
 * holding the families of files added through Qt's font database, plus the ids needed to remove
 * them. Families are plain name pairs, resolved through FontResolver for installed fonts or by
 * case-insensitive match against a private collection's names. The metric queries recompute the
 * family's metrics through MetricsOf each time.
 */
#include <algorithm>
#include <cstring>

#include <QFileInfo>
#include <QFontDatabase>

#include "seat/winapi/fonts/FontResolver.h"
#include "seat/winapi/fonts/FontSupport.h"
#include "seat/winapi/fonts/GpFont.h"

namespace {

// Lives for the whole program. GdipDeletePrivateFontCollection refuses it through its installed
// flag, which defaults to true.
GpFontCollection& InstalledCollection()
{
    static GpFontCollection installed;
    return installed;
}

QStringList FamiliesOf(const GpFontCollection& collection)
{
    // The installed list is fetched from fontconfig on every call, so the count and the list are
    // taken separately.
    return collection.installed ? FontResolver::InstalledFamilies() : collection.families;
}

// Holds the checks and the metric read shared by the four metric calls. member picks the field,
// and out is left untouched when MetricsOf fails.
GpStatus MetricOf(const GpFontFamily* family, int32_t style, uint16_t* out, uint16_t FamilyMetrics::*member)
{
    if (!family || !out) {
        return GpStatus::InvalidParameter;
    }
    FamilyMetrics metrics;
    const GpStatus status = MetricsOf(family->qtFamily, style, &metrics);
    if (status == GpStatus::Ok) {
        *out = metrics.*member;
    }
    return status;
}

} // namespace

GpStatus GdipNewInstalledFontCollection(GpFontCollection** collection)
{
    if (!collection) {
        return GpStatus::InvalidParameter;
    }
    // Loads the aliases up front; every resolver call would otherwise load them on its first use.
    FontResolver::EnsureAliases();
    *collection = &InstalledCollection();
    return GpStatus::Ok;
}

GpStatus GdipNewPrivateFontCollection(GpFontCollection** collection)
{
    if (!collection) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpFontCollection;
    created->installed = false;
    *collection = created;
    return GpStatus::Ok;
}

GpStatus GdipDeletePrivateFontCollection(GpFontCollection** collection)
{
    if (!collection || !*collection || (*collection)->installed) {
        return GpStatus::InvalidParameter;
    }
    // Without a QGuiApplication, GdipPrivateAddFontFile adds no fonts, so the id list is empty and
    // there is nothing to remove.
    if (HasGuiApplication()) {
        for (const int id : (*collection)->applicationFontIds) {
            QFontDatabase::removeApplicationFont(id);
        }
    }
    delete *collection;
    *collection = nullptr;
    return GpStatus::Ok;
}

GpStatus GdipPrivateAddFontFile(GpFontCollection* collection, const char16_t* fileName)
{
    if (!collection || collection->installed || !fileName) {
        return GpStatus::InvalidParameter;
    }
    if (!HasGuiApplication()) {
        return GpStatus::GdiplusNotInitialized;
    }
    const QString path = QString::fromUtf16(fileName);
    if (!QFileInfo(path).isFile()) {
        return GpStatus::FileNotFound;
    }
    // A negative id means Qt could not load the file as a font.
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        return GpStatus::GenericError;
    }
    collection->applicationFontIds.append(id);
    // A file can hold several families. Names already present under another case are skipped, so
    // adding the same file twice leaves the list unchanged.
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        if (!collection->families.contains(family, Qt::CaseInsensitive)) {
            collection->families.append(family);
        }
    }
    return GpStatus::Ok;
}

GpStatus GdipGetFontCollectionFamilyCount(GpFontCollection* collection, int32_t* count)
{
    if (!collection || !count) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<int32_t>(FamiliesOf(*collection).size());
    return GpStatus::Ok;
}

GpStatus GdipGetFontCollectionFamilyList(GpFontCollection* collection,
                                         int32_t numSought,
                                         GpFontFamily** families,
                                         int32_t* numFound)
{
    // numSought 0 with a null array is accepted and reports 0 found.
    if (!collection || numSought < 0 || (numSought > 0 && !families) || !numFound) {
        return GpStatus::InvalidParameter;
    }
    const QStringList names = FamiliesOf(*collection);
    // Gives at most numSought families in the collection's order: asking for 5 of 3 gives 3.
    const int32_t found = std::min<int32_t>(numSought, static_cast<int32_t>(names.size()));
    for (int32_t i = 0; i < found; ++i) {
        auto* family = new GpFontFamily;
        family->name = names[i];
        // Listed names are real family names, so the reported name and the drawing family are the
        // same.
        family->qtFamily = names[i];
        families[i] = family;
    }
    *numFound = found;
    return GpStatus::Ok;
}

GpStatus GdipCreateFontFamilyFromName(const char16_t* name, GpFontCollection* collection, GpFontFamily** family)
{
    if (!family) {
        return GpStatus::InvalidParameter;
    }
    *family = nullptr;
    if (!name) {
        return GpStatus::InvalidParameter;
    }
    const QString faceName = QString::fromUtf16(name);
    // A private collection is searched by name alone, without aliases. A null collection or the
    // installed one goes through FontResolver.
    if (collection && !collection->installed) {
        for (const QString& candidate : collection->families) {
            if (candidate.compare(faceName, Qt::CaseInsensitive) == 0) {
                return NewFontFamily(FontResolver::Family{candidate, candidate}, family);
            }
        }
        return GpStatus::FontFamilyNotFound;
    }
    return NewFontFamily(FontResolver::Resolve(faceName), family);
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family)
{
    if (!family) {
        return GpStatus::InvalidParameter;
    }
    delete family;
    return GpStatus::Ok;
}

GpStatus GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone)
{
    if (!clone) {
        return GpStatus::InvalidParameter;
    }
    *clone = nullptr;
    if (!family) {
        return GpStatus::InvalidParameter;
    }
    *clone = new GpFontFamily(*family);
    return GpStatus::Ok;
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family)
{
    return family ? NewFontFamily(FontResolver::Generic("sans-serif"), family) : GpStatus::InvalidParameter;
}

GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** family)
{
    return family ? NewFontFamily(FontResolver::Generic("serif"), family) : GpStatus::InvalidParameter;
}

GpStatus GdipGetGenericFontFamilyMonospace(GpFontFamily** family)
{
    return family ? NewFontFamily(FontResolver::Generic("monospace"), family) : GpStatus::InvalidParameter;
}

// The language is ignored, since every family carries one name.
GpStatus GdipGetFamilyName(const GpFontFamily* family, char16_t* name, uint16_t)
{
    if (!family || !name) {
        return GpStatus::InvalidParameter;
    }
    // Cut to 31 UTF-16 units so the terminating zero fits in the 32-unit buffer; longer names are
    // truncated.
    const qsizetype length = std::min<qsizetype>(family->name.size(), GpFaceNameLimit - 1);
    std::memcpy(name, family->name.utf16(), static_cast<size_t>(length) * sizeof(char16_t));
    name[length] = 0;
    return GpStatus::Ok;
}

GpStatus GdipIsStyleAvailable(const GpFontFamily* family, int32_t, int32_t* available)
{
    if (!family || !available) {
        return GpStatus::InvalidParameter;
    }
    // Bold and italic that a family lacks are synthesised when drawing, so every style is available.
    *available = 1;
    return GpStatus::Ok;
}

GpStatus GdipGetEmHeight(const GpFontFamily* family, int32_t style, uint16_t* emHeight)
{
    return MetricOf(family, style, emHeight, &FamilyMetrics::emHeight);
}

GpStatus GdipGetCellAscent(const GpFontFamily* family, int32_t style, uint16_t* ascent)
{
    return MetricOf(family, style, ascent, &FamilyMetrics::cellAscent);
}

GpStatus GdipGetCellDescent(const GpFontFamily* family, int32_t style, uint16_t* descent)
{
    return MetricOf(family, style, descent, &FamilyMetrics::cellDescent);
}

GpStatus GdipGetLineSpacing(const GpFontFamily* family, int32_t style, uint16_t* lineSpacing)
{
    return MetricOf(family, style, lineSpacing, &FamilyMetrics::lineSpacing);
}
