#pragma once

#include <optional>

#include "common/records/AnnouncementRecord.h"

// The items of the broadcast lists' menus 定时播报 and 常用播报 that depend on the list; 添加(&T) and 刷新(&F)
// are always enabled.
struct BroadcastMenuState
{
    bool play = false;       // 播放(&B)
    bool edit = false;       // 修改(&X)
    bool remove = false;     // 删除(&S)
    bool removeAll = false;  // 全部删除(&Q)
    bool openFolder = false; // 打开声音所在目录(&D), shown rather than enabled
};

// The rules: nothing to play, change or delete without a selection; play and change only one row; delete
// all only a list with rows; the folder only of a sound row (`currentContent` is the current row's, when
// one is selected).
BroadcastMenuState
BroadcastMenuStates(int rowCount, int selectedCount, std::optional<AnnouncementContent> currentContent);
