#pragma once

// The items of the library list's menu that depend on the list; 刷新, 添加歌曲 and 添加歌曲文件夹 are always
// enabled.
struct SongMenuState
{
    bool play = false;       // 播放(&B)
    bool openFolder = false; // 打开所在位置(&D)
    bool remove = false;     // 删除(&S)
    bool removeAll = false;  // 全部删除(&Q)
};

// Playing and the folder need one current row and no other selected; deleting a current row; deleting
// all a list with rows.
SongMenuState SongMenuStates(int rowCount, int selectedCount, bool hasCurrentRow);
