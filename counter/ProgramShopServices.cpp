/*
 * Forwards the core's shop calls to the goods search box and the seat-orders page once they are
 * set, and does nothing while either pointer is null. Purchase-order refills go through a
 * CoalescedRefresh whose lambda checks m_orders when it runs.
 */
#include "counter/ProgramShopServices.h"

#include "counter/shop/goods/GoodsSearchBox.h"
#include "counter/shop/orders/SeatOrdersPage.h"

ProgramShopServices::ProgramShopServices()
    : m_purchaseOrders([this] {
        if (m_orders != nullptr)
            m_orders->RefreshPurchaseOrders();
    })
{
}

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

void ProgramShopServices::SetSeatOrders(SeatOrdersPage* orders)
{
    m_orders = orders;
}

void ProgramShopServices::RefreshPurchaseOrders()
{
    m_purchaseOrders.Now();
}

void ProgramShopServices::PurchaseOrdersChanged()
{
    m_purchaseOrders.Request();
}
