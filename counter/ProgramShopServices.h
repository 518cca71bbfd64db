#pragma once

#include "counter/core/contracts/ShopServices.h"

class GoodsSearchBox;

// The one ShopServices the core is given: the goods search of the counter-sales page. The other shop
// operations keep the contract's defaults (they do nothing) until those services exist. Window thread only.
class ProgramShopServices final : public ShopServices
{
public:
    // The goods list, once the sales page has its database; until then the search does nothing.
    void SetGoodsSearch(GoodsSearchBox* goods);

    void SearchGoods() override;
    void FillGoodsClassCombo() override;

private:
    GoodsSearchBox* m_goods = nullptr;
};
