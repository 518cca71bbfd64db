#pragma once

#include <QByteArray>

#include "seat/graphics/base/GdiPlusObject.h"

struct GpFontFamily;

// A GDI+ font family: a typeface named by its face name (GBK). 宋体 and 微软雅黑 are found through the
// winapi layer's font aliases.
class FontFamily final : public GdiPlusObject
{
public:
    FontFamily() = default;
    ~FontFamily() override;
    FontFamily(FontFamily&& other) noexcept;
    FontFamily& operator=(FontFamily&& other) noexcept;

    void OnNativeHandleSet(GpObject* handle) override;
    GpFontFamily* FamilyHandle() const { return m_family; }

    bool DeleteFontFamily();
    // collection: omitted or empty means the installed fonts. A face that is not installed gives false
    // with status 14 (FontFamilyNotFound) and an empty family.
    bool CreateFontFamilyFromName(const QByteArray& faceName, const GdiPlusObject* collection = nullptr);
    bool GetGenericSansSerif();
    bool GetGenericSerif();
    bool GetGenericMonospace();
    bool CloneFontFamily(FontFamily& target);
    QByteArray GetFamilyName();
    bool IsStyleAvailable(int32_t style);
    // Metrics in design units.
    int32_t GetEmHeight(int32_t style);
    int32_t GetCellAscent(int32_t style);
    int32_t GetCellDescent(int32_t style);
    int32_t GetLineSpacing(int32_t style);

private:
    GpFontFamily* m_family = nullptr;
};
