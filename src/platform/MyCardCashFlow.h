#pragma once

#include "platform/CashFlowBase.h"
#include "platform/CashFlowDataManager.h"

#include <string>
#include <string_view>

// The MyCard payment service. Only the manager's entry points exist so far; each logs that the store is not
// offered.
class MyCardCashFlow : public ICashFlowBase {
public:
    bool IsInit() const override { return false; }
    std::u16string Account() const override { return mAccount; }
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override {}
    void InitData(const CashFlowDataBase& data);
    void PayCompleted(std::u16string_view result);
    void PayCancel(std::u16string_view result);

    std::u16string mAccount;
};
