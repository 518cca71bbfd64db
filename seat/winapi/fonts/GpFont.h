#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include "seat/winapi/GpTypes.h"
#include "seat/winapi/fonts/GdiFont.h"

// Font collections, families and fonts of our GDI+ layer. Family names resolve through fontconfig with
// our aliases (see FontResolver), so they work without a QGuiApplication; the metrics come from the font
// tables through QRawFont and need one (GdiplusNotInitialized otherwise), as do private collections.

struct GpFontCollection : GpObject
{
    bool installed = true;
    QStringList families; // private collections only
    QList<int> applicationFontIds;
};

struct GpFontFamily : GpObject
{
    QString name;     // what GdipGetFamilyName reports
    QString qtFamily; // the installed family that draws it
};

struct GpFont : GpObject
{
    QString familyName;
    QString qtFamily;
    float size = 0;
    int32_t style = 0;
    int32_t unit = 0;
};

// Collections. The installed collection is one shared object: deleting it is refused.
GpStatus GdipNewInstalledFontCollection(GpFontCollection** collection);
GpStatus GdipNewPrivateFontCollection(GpFontCollection** collection);
GpStatus GdipDeletePrivateFontCollection(GpFontCollection** collection);
GpStatus GdipPrivateAddFontFile(GpFontCollection* collection, const char16_t* fileName);
GpStatus GdipGetFontCollectionFamilyCount(GpFontCollection* collection, int32_t* count);
// Each family handed out is a new object that the caller owns and deletes.
GpStatus GdipGetFontCollectionFamilyList(GpFontCollection* collection,
                                         int32_t numSought,
                                         GpFontFamily** families,
                                         int32_t* numFound);

// Families. A null collection means the installed fonts.
GpStatus GdipCreateFontFamilyFromName(const char16_t* name, GpFontCollection* collection, GpFontFamily** family);
GpStatus GdipDeleteFontFamily(GpFontFamily* family);
GpStatus GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone);
GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** family);
GpStatus GdipGetGenericFontFamilyMonospace(GpFontFamily** family);
// Face names hold at most 32 characters, the terminating zero included.
constexpr int GpFaceNameLimit = 32;
// name receives at most 31 characters and a terminating zero.
GpStatus GdipGetFamilyName(const GpFontFamily* family, char16_t* name, uint16_t language);
GpStatus GdipIsStyleAvailable(const GpFontFamily* family, int32_t style, int32_t* available);
GpStatus GdipGetEmHeight(const GpFontFamily* family, int32_t style, uint16_t* emHeight);
GpStatus GdipGetCellAscent(const GpFontFamily* family, int32_t style, uint16_t* ascent);
GpStatus GdipGetCellDescent(const GpFontFamily* family, int32_t style, uint16_t* descent);
GpStatus GdipGetLineSpacing(const GpFontFamily* family, int32_t style, uint16_t* lineSpacing);

// Fonts. A null device context stands for the screen (96 dots per inch).
GpStatus GdipCreateFont(const GpFontFamily* family, float emSize, int32_t style, int32_t unit, GpFont** font);
// The font selected into the device context (defined with the graphics, which sees device contexts).
GpStatus GdipCreateFontFromDC(GdiDc* dc, GpFont** font);
GpStatus GdipCreateFontFromLogfontA(GdiDc* dc, const LogFontA* logFont, GpFont** font);
GpStatus GdipCloneFont(GpFont* font, GpFont** clone);
GpStatus GdipDeleteFont(GpFont* font);
GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family);
GpStatus GdipGetFontStyle(GpFont* font, int32_t* style);
GpStatus GdipGetFontSize(GpFont* font, float* size);
GpStatus GdipGetFontUnit(GpFont* font, int32_t* unit);
GpStatus GdipGetFontHeightGivenDPI(const GpFont* font, float dpi, float* height);

// For drawing: the font's em height in pixels at a resolution, and a QFont of that size.
double GpFontEmPixels(const GpFont& font, double dpi);
QFont GpFontToQFont(const GpFont& font, double dpi);
