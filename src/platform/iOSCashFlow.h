#pragma once

#include "engine/device/Services.h"
#include "platform/CashFlowBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Apple's store, through the device's store kit: the product list, the purchase, and each payment's Base64
// receipt posted to the iOS billing endpoint as the order's code. No receipt file is kept: a payment stays in the
// store's queue, unfinished, until the billing server has it, and the store delivers it again at the next start
// or restore, so a lost answer is sent again.
class iOSCashFlow : public CashFlowBase {
public:
    bool IsInit() const override { return mIsInit; }
    // Binds the store's events, watches its payment queue and asks for the product list.
    void PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) override;
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override { mBuyingID.reset(); }
    // Asks the store to deliver its unfinished payments again; each is posted once.
    void Retransmit() override;
    void CheckRetransmit() override { Retransmit(); }
    // The store's queue stands in for the receipt file: nothing to load here.
    void LoginCheck() override {}
    void SetEvent();
    void ClearEvent();

    bool mIsInit = false;

private:
    void Receive(const engine::device::StoreTransaction& transaction);
    void Post(const engine::device::StoreTransaction& transaction);
    void EndPurchase();

    // The store product the player is paying for, while the indicator is up.
    std::optional<std::string> mBuyingID;
};
