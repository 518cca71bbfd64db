#pragma once

#include <QIcon>

// The 16 x 16 icons of the 确定(&D) and 退出(&Q) buttons of the remark and seat settings windows: a green
// round tick and a red round minus sign, drawn by the program.
QIcon ConfirmButtonIcon();
QIcon QuitButtonIcon();
