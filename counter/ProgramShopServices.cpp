#include "counter/ProgramShopServices.h"

#include "counter/shop/goods/GoodsSearchBox.h"

void ProgramShopServices::SetGoodsSearch(GoodsSearchBox* goods)
{
    m_goods = goods;
}

void ProgramShopServices::SearchGoods()
{
    if (m_goods != nullptr)
        m_goods->SearchGoods();
}

void ProgramShopServices::FillGoodsClassCombo()
{
    if (m_goods != nullptr)
        m_goods->FillGoodsClassCombo();
}
