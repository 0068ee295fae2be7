#pragma once

#include "platform/CashFlowBase.h"
#include "platform/CashFlowDataManager.h"

#include <string_view>

// The Huawei store. Only the manager's entry points exist so far; each logs that the store is not offered.
class HuaweiCashFlow : public CashFlowBase {
public:
    bool IsInit() const override { return false; }
    void PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) override;
    void PluginInit(std::u16string_view applicationID, std::u16string_view cpID);
    void InitData(const CashFlowDataBase& data);
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override {}
    void Retransmit() override;
    void CheckRetransmit() override;
    void LoginCheck() override;
    void RecieveVerificationPurchas(std::u16string_view result);
    void PurchaseFaild(std::u16string_view result);
    void TestLost();

    // The game server credited the last purchase.
    bool mIsAddPoint = false;
};
