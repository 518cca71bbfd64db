/*
 * Maps each announcement row to its store keys. The table's order must match PromptRow's values,
 * because PromptRowKeysOf indexes it by the enum's value.
 */
#include "counter/core/settings/SettingsPromptRows.h"

#include <array>

namespace {

// Only Call, Shopping and Song carry a pop-up key, the same rows whose settings-page widgets have
// a pop-up box.
const std::array<PromptRowKeys, kPromptRowCount> kRows{{
    {PromptRow::Call, Setting::Sercall, Setting::Sercalls, Setting::Sercallb, &Setting::Sercallc},
    {PromptRow::Timed, Setting::Timcall, Setting::Timcalls, Setting::Timcallb, nullptr},
    {PromptRow::Common, Setting::Comcall, Setting::Comcalls, Setting::Comcallb, nullptr},
    {PromptRow::Shopping, Setting::Sopcall, Setting::Sopcalls, Setting::Sopcallb, &Setting::Sopcallc},
    {PromptRow::Song, Setting::Muscall, Setting::Muscalls, Setting::Muscallb, &Setting::Muscallc},
}};

} // namespace

std::span<const PromptRowKeys> PromptRows()
{
    return kRows;
}

const PromptRowKeys& PromptRowKeysOf(PromptRow row)
{
    return kRows[static_cast<std::size_t>(row)];
}
