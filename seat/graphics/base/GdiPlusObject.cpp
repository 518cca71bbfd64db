/*
 * Implements the base wrapper's shared operations: keeping the native handle, and allocating and
 * freeing through GDI+'s own allocator.
 */
#include "seat/graphics/base/GdiPlusObject.h"

#include "seat/winapi/fonts/GpStartup.h"

GdiPlusObject::~GdiPlusObject() = default;

GpObject* GdiPlusObject::GetNativeHandle() const
{
    return m_nativeHandle;
}

void GdiPlusObject::SetNativeHandle(GpObject* handle)
{
    m_nativeHandle = handle;
    // The hook runs after the base field is set, so the derived class already sees the new handle
    // through GetNativeHandle.
    OnNativeHandleSet(handle);
}

void* GdiPlusObject::GdiAlloc(int32_t size)
{
    // A negative size gives null without calling the allocator.
    return size < 0 ? nullptr : GdipAlloc(static_cast<size_t>(size));
}

void GdiPlusObject::GdiFree(void* address)
{
    GdipFree(address);
}
