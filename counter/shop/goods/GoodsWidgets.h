#pragma once

#include <QList>
#include <QString>

#include "counter/shop/goods/GoodsQuery.h"

class Database;
class QComboBox;
class QIcon;
class QTreeWidgetItem;

// FillGoodsClassCombo: "不限" with item data 0, then every goods class with its id, the first item
// selected. When the query fails the combo keeps its items.
void FillGoodsClassCombo(QComboBox& combo, Database& database);

// The class id the combo's current item carries (0 for "不限" or no item).
int SelectedGoodsClass(const QComboBox& combo);

// The icon of a goods tag (1 热销, 2 推荐, 3 新品); a null icon for any other tag.
QIcon GoodsTagIcon(int tag);
// The search button's 16 x 16 picture.
QIcon GoodsSearchIcon();
