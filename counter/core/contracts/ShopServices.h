#pragma once

// What the counter core asks of the shop, cashier and shift services. The core owns this contract; the
// shop implements it and main wires the implementation in. Every operation does nothing until the shop
// takes it over.
class ShopServices
{
public:
    virtual ~ShopServices() = default;

    virtual void SearchGoods() {}
    virtual void FillGoodsClassCombo() {}
    virtual void RefreshPurchaseOrders() {}
    virtual void ShowShiftHandover() {}
    virtual void ShowShiftSalesReport() {}

    // RefreshPurchaseOrders after a seat's order: a burst of them may cost one refill, shortly after. A staff
    // member's own action calls RefreshPurchaseOrders, which runs at once.
    virtual void PurchaseOrdersChanged() { RefreshPurchaseOrders(); }
};
