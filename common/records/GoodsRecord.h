#pragma once

#include <QString>

// `sx` of `goods`: the tag shown with an item.
enum class GoodsTag : int {
    None = 0,
    Hot = 1,         // 热销
    Recommended = 2, // 推荐
    NewArrival = 3,  // 新品
};

// `sxe` of `goods`: sold (0, 2) and offered as a prize (1, 2).
enum class GoodsUsage : int {
    SaleOnly = 0,
    PrizeOnly = 1,
    SaleAndPrize = 2,
};

// A row of `goods`: one goods item or prize. Name and barcode are unique.
struct GoodsRecord
{
    int ID = 0;
    QString nam;
    double price = 0; // sale price in yuan
    QString dw;       // unit
    QString tm;       // barcode
    int number = 0;   // quantity on the shelf
    int ckkc = 0;     // quantity in the warehouse
    int px = 0;       // display order, higher first
    QString img;      // GoodsImageName, empty without a picture
    int class_ = 0;   // `goodsclass.ID` (column `class`)
    GoodsTag sx = GoodsTag::None;
    GoodsUsage sxe = GoodsUsage::SaleOnly;
    double jj = 0; // reference purchase price in yuan
};
