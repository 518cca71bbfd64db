#pragma once

#include <span>

#include "common/settings/SettingsStore.h"

// The five kinds of announcement that have a row of their own on the settings page: repeat count, prompt
// sound file, prompt switch and, for three of them, the pop-up switch. In the order of the rows' prompt
// switches 选择框1 to 选择框5.
enum class PromptRow {
    Call,     // seat calls
    Timed,    // timed broadcasts
    Common,   // common broadcasts
    Shopping, // seat orders
    Song,     // song requests
};

inline constexpr int kPromptRowCount = 5;

// The keys of one row. `popupSwitch` is null for the rows without a pop-up switch.
struct PromptRowKeys
{
    PromptRow row;
    const SettingKey& count;
    const SettingKey& sound;
    const SettingKey& promptSwitch;
    const SettingKey* popupSwitch;
};

// All rows, in PromptRow order.
std::span<const PromptRowKeys> PromptRows();
const PromptRowKeys& PromptRowKeysOf(PromptRow row);
