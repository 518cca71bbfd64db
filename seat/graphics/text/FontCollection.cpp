/*
 * Exposes a font collection handle that it never deletes: moves only hand the pointer over, and
 * the destructor is the default one. Family lookups pass m_collection to GDI+ and give the
 * resulting handles to FontFamily objects.
 */
#include "seat/graphics/text/FontCollection.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/fonts/GpFont.h"

FontCollection::FontCollection(FontCollection&& other) noexcept
{
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

FontCollection& FontCollection::operator=(FontCollection&& other) noexcept
{
    if (this != &other) {
        SetNativeHandle(other.GetNativeHandle());
        other.SetNativeHandle(nullptr);
    }
    return *this;
}

void FontCollection::OnNativeHandleSet(GpObject* handle)
{
    m_collection = dynamic_cast<GpFontCollection*>(handle);
    // OnClassHandleSet is an empty hook, called after every handle change.
    OnClassHandleSet(handle);
}

void FontCollection::OnClassHandleSet(GpObject*) {}

int32_t FontCollection::GetFamilyCount()
{
    int32_t count = 0;
    return ValueOf(GdipGetFontCollectionFamilyCount(m_collection, &count), count);
}

int32_t FontCollection::GetFamilies(int32_t count, std::vector<FontFamily>& list)
{
    if (count < 1) {
        Refused();
        return 0;
    }
    // The handles start null. With count 5 and 3 found, list[3] and list[4] receive null handles
    // and stay empty. On failure, list already holds count empty families and 0 is returned.
    std::vector<GpFontFamily*> handles(static_cast<size_t>(count), nullptr);
    list.clear();
    list.resize(static_cast<size_t>(count));
    int32_t found = 0;
    if (!Stored(GdipGetFontCollectionFamilyList(m_collection, count, handles.data(), &found))) {
        return 0;
    }
    // Each family handed out is a new object of its own, so the FontFamily objects own and delete them.
    for (size_t i = 0; i < handles.size(); ++i) {
        list[i].SetNativeHandle(handles[i]);
    }
    return found;
}
