#pragma once

#include <cstdint>

#include "seat/winapi/GpTypes.h"

// The base of every GDI+ wrapper: the native handle and the operations shared by all of them. Its
// table of operations is the C++ virtual table, destroy (operation 0) is the destructor. A wrapper owns
// the native object it holds, so wrappers are moved, never copied: a copy would release the same object
// twice. A moved-from wrapper is empty.
class GdiPlusObject
{
public:
    virtual ~GdiPlusObject();
    GdiPlusObject(const GdiPlusObject&) = delete;
    GdiPlusObject& operator=(const GdiPlusObject&) = delete;

    virtual GpObject* GetNativeHandle() const;
    // Stores the handle, then lets the class keep its typed handle of the same object.
    virtual void SetNativeHandle(GpObject* handle);
    virtual void OnNativeHandleSet(GpObject* handle) = 0;
    virtual void* GdiAlloc(int32_t size);
    virtual void GdiFree(void* address);

protected:
    GdiPlusObject() = default;

private:
    GpObject* m_nativeHandle = nullptr;
};

// The typed native object behind any wrapper, or null for none (an omitted or empty object, or a wrapper
// that holds another kind of object).
template <typename Handle> Handle* HandleOf(const GdiPlusObject* object)
{
    return object ? dynamic_cast<Handle*>(object->GetNativeHandle()) : nullptr;
}
