#pragma once

#include "common/CoalescedRefresh.h"
#include "counter/core/contracts/ShopServices.h"

class GoodsSearchBox;
class SeatOrdersPage;

// The one ShopServices the core is given: the goods search of the counter-sales page and the seat orders. The other shop
// operations keep the contract's defaults (they do nothing) until those services exist. Window thread only.
class ProgramShopServices final : public ShopServices
{
public:
    ProgramShopServices();

    // The goods list, once the sales page has its database; until then the search does nothing.
    void SetGoodsSearch(GoodsSearchBox* goods);
    // The seat-orders page, once it has its database.
    void SetSeatOrders(SeatOrdersPage* orders);

    void SearchGoods() override;
    void FillGoodsClassCombo() override;
    void RefreshPurchaseOrders() override;
    // After seats' orders: one refill per burst (CoalescedRefresh); RefreshPurchaseOrders runs at once.
    void PurchaseOrdersChanged() override;

private:
    GoodsSearchBox* m_goods = nullptr;
    SeatOrdersPage* m_orders = nullptr;
    CoalescedRefresh m_purchaseOrders;
};
