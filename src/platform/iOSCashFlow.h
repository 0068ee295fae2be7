#pragma once

#include "platform/CashFlowBase.h"

// Apple's store. Only the manager's entry points exist so far; each logs that the store is not offered.
class iOSCashFlow : public CashFlowBase {
public:
    bool IsInit() const override { return false; }
    void PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) override;
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override {}
    void Retransmit() override;
    void CheckRetransmit() override;
    void LoginCheck() override;
};
