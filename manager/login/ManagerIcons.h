#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The back office's pictures, compiled into the program (drawn by tools/draw-manager-icons; the goods tag
// icons are the seat's). `name` is the file name under data/icons/manager, such as "save.png" or
// "toolbar/00-goods.png".
QPixmap ManagerPixmap(const QString& name);
QIcon ManagerIcon(const QString& name);

// The 16 x 16 icon of a goods tag (`sx` 1 热销, 2 推荐, 3 新品); a null icon for any other value.
QIcon GoodsTagIcon(int tag);
