#pragma once

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/winapi/GpTypes.h"

// How the wrappers report a GDI+ call: the status goes to LastGdiPlusStatus, the result is "status Ok".
inline bool Stored(GpStatus status)
{
    LastGdiPlusStatus = static_cast<int32_t>(status);
    return status == GpStatus::Ok;
}

// A value getter's result: what the call delivered into value, or zero when it failed. value is taken by
// reference, so that it is read after the call has written it, whatever order the arguments run in.
template <typename T> T ValueOf(GpStatus status, const T& value)
{
    return Stored(status) ? value : T{};
}

// A refusal of the wrapper itself, before any buffer is read (a size or count that does not fit).
inline bool Refused()
{
    return Stored(GpStatus::InvalidParameter);
}

// Hands a native object made by an "into a target" call to its target. The target's previous object is
// released first, so nothing leaks; the status stays that of the call. created is read by reference,
// after the call has written it.
template <typename Target, typename Handle>
bool HandOver(GpStatus status, Handle* const& created, Target& target, bool (Target::*release)())
{
    const bool ok = Stored(status);
    (target.*release)();
    LastGdiPlusStatus = static_cast<int32_t>(status);
    target.SetNativeHandle(created);
    return ok;
}

// A zero-filled scratch block from GDI+'s allocator, freed when it goes out of scope.
class ScratchBlock final
{
public:
    explicit ScratchBlock(size_t size);
    ~ScratchBlock();
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;

    template <typename T> T* As() const { return static_cast<T*>(m_data); }
    size_t Size() const { return m_size; }

private:
    void* m_data;
    size_t m_size;
};
