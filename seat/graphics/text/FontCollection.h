#pragma once

#include <vector>

#include "seat/graphics/base/GdiPlusObject.h"
#include "seat/graphics/text/FontFamily.h"

struct GpFontCollection;

// A GDI+ font collection. The seat only ever passes an empty one, which stands for the installed fonts;
// a collection handle given through SetNativeHandle (the installed or a private collection of the
// winapi layer) is listed by GetFamilyCount and GetFamilies. Destroying it releases nothing: the
// collections belong to the layer.
class FontCollection final : public GdiPlusObject
{
public:
    FontCollection() = default;
    ~FontCollection() override = default;
    FontCollection(FontCollection&& other) noexcept;
    FontCollection& operator=(FontCollection&& other) noexcept;

    void OnNativeHandleSet(GpObject* handle) override;
    void OnClassHandleSet(GpObject* handle);
    GpFontCollection* CollectionHandle() const { return m_collection; }

    int32_t GetFamilyCount();
    // Replaces list with count new families, the first ones holding the collection's families; returns
    // how many were found. A count below 1 is refused (status 2).
    int32_t GetFamilies(int32_t count, std::vector<FontFamily>& list);

private:
    GpFontCollection* m_collection = nullptr;
};
