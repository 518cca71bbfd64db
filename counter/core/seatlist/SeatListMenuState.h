#pragma once

// What the seat list looks like when its menu 机器 opens.
struct SeatMenuContext
{
    bool hasCurrent = false;
    bool currentOnline = false; // the current row shows image 1
    int selectedCount = 0;
    bool anySelectedOffline = false;
};

// The states of the items of 机器 that depend on the list. 显示离线(&X), 刷新(&S) and 设置(&T) are always
// enabled.
struct SeatMenuState
{
    bool sendMessage = false; // 发消息(&F)
    bool setRemark = false;   // 设置备注(&B)
    bool wake = false;        // 远程开机(&A)
    bool shutdown = false;    // 关机(&G)
    bool restart = false;     // 重启(&C)
    bool copy = false;        // 复制机器名, 复制备注名, 复制机器IP, 复制MAC
    bool deleteShown = false; // 删除(&D) and the separator above it
};

// The enabling rules of 机器: nothing that acts on a seat without a current row; waking only an offline
// seat, restart and shutdown only an online one; delete only shown for an offline current row; with several
// rows selected no copy and no remark, and waking as soon as one of them is offline.
SeatMenuState SeatMenuStates(const SeatMenuContext& context);
