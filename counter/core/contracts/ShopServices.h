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
};
