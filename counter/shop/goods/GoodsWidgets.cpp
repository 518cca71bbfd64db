/*
 * Helpers that the goods panels share for the class combo and the goods pictures. The combo
 * carries each class id as item data, which SelectedGoodsClass reads back. Every icon function
 * registers the library's resources before it builds a resource-path icon.
 */
#include "counter/shop/goods/GoodsWidgets.h"

#include <optional>

#include <QComboBox>
#include <QIcon>

// Outside any namespace, as Q_INIT_RESOURCE requires: the pictures live in this static library.
static void InitGoodsIcons()
{
    // Runs before every icon lookup, so the :/counter/goods paths resolve whichever icon is asked
    // for first.
    Q_INIT_RESOURCE(GoodsIcons);
}

void FillGoodsClassCombo(QComboBox& combo, Database& database)
{
    const std::optional<QList<GoodsClassItem>> classes = LoadGoodsClasses(database);
    // Returning before clear keeps the combo's old items when the query fails.
    if (!classes)
        return;
    combo.clear();
    // Data 0 means no class filter, since searches filter only on class ids of 1 or more.
    combo.addItem(QStringLiteral("不限"), 0);
    for (const GoodsClassItem& item : *classes)
        combo.addItem(item.name, item.id);
    combo.setCurrentIndex(0);
}

int SelectedGoodsClass(const QComboBox& combo)
{
    // An empty combo has index -1, which gives 0, the same as "不限".
    return combo.currentIndex() < 0 ? 0 : combo.currentData().toInt();
}

QIcon GoodsTagIcon(int tag)
{
    InitGoodsIcons();
    switch (tag) {
    case 1:
        return QIcon(QStringLiteral(":/counter/goods/hot.png"));
    case 2:
        return QIcon(QStringLiteral(":/counter/goods/recommended.png"));
    case 3:
        return QIcon(QStringLiteral(":/counter/goods/new.png"));
    default:
        return {};
    }
}

QIcon GoodsSearchIcon()
{
    InitGoodsIcons();
    return QIcon(QStringLiteral(":/counter/goods/search.png"));
}
