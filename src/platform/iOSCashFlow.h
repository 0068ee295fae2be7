#pragma once

#include "engine/device/Services.h"
#include "platform/CashFlowBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Apple's store, through the device's store service: the product list, the purchase, and the Base64 receipt it
// hands over posted to the iOS billing endpoint as the order's code. No receipt file is kept; a paid purchase
// whose post got no answer stays unfinished at the store.
class iOSCashFlow : public CashFlowBase {
public:
    bool IsInit() const override { return mIsInit; }
    // Binds the store's events and starts it; the product list follows.
    void PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) override;
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override { mPurchase.reset(); }
    void Retransmit() override {}
    void CheckRetransmit() override {}
    void LoginCheck() override {}
    void SetEvent();
    void ClearEvent();

    bool mIsInit = false;

private:
    void Verify(const engine::device::BillingPurchase& purchase);

    std::optional<engine::device::BillingPurchase> mPurchase;
};
