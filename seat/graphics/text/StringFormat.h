#pragma once

#include <vector>

#include "seat/graphics/base/GdiPlusObject.h"
#include "seat/graphics/base/GdiPlusRecords.h"

struct GpStringFormat;

// A GDI+ string format: the layout rules with which the drawing surface draws and measures text. An
// empty StringFormat passed to a drawing call means GDI+'s default layout.
class StringFormat final : public GdiPlusObject
{
public:
    StringFormat() = default;
    ~StringFormat() override;
    StringFormat(StringFormat&& other) noexcept;
    StringFormat& operator=(StringFormat&& other) noexcept;

    void OnNativeHandleSet(GpObject* handle) override;
    GpStringFormat* FormatHandle() const { return m_format; }

    bool DeleteStringFormat();
    bool CreateStringFormat(int32_t flags = 0, int32_t language = 0);
    bool GetGenericDefault();
    bool GetGenericTypographic();
    bool CloneStringFormat(StringFormat& target);
    bool SetFormatFlags(int32_t flags);
    int32_t GetFormatFlags();
    // 0 near, 1 centre, 2 far.
    bool SetAlignment(int32_t alignment);
    int32_t GetAlignment();
    bool SetLineAlignment(int32_t alignment);
    int32_t GetLineAlignment();
    // 0 none ... 5 ellipsis path.
    bool SetTrimming(int32_t trimming);
    int32_t GetTrimming();
    // 0 none, 1 show, 2 hide.
    bool SetHotkeyPrefix(int32_t prefix);
    int32_t GetHotkeyPrefix();
    bool SetTabStops(float firstTabOffset, const std::vector<float>& tabStops);
    // The number of tab stops; the outputs are untouched when it cannot be had.
    int32_t GetTabStops(float& firstTabOffset, std::vector<float>& tabStops);
    // 0 user, 1 none, 2 national, 3 traditional; language is a 16-bit language identifier.
    bool SetDigitSubstitution(int32_t substitution, int32_t language = 0);
    bool GetDigitSubstitution(int32_t& substitution, int32_t* language = nullptr);
    bool SetMeasurableCharacterRanges(std::vector<CharacterRange>& ranges);
    int32_t GetMeasurableCharacterRangeCount();

private:
    GpStringFormat* m_format = nullptr;
};
