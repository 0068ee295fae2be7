#pragma once

#include "engine/device/Services.h"
#include "platform/CashFlowBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Google Play store's purchases: product list, purchase, receipt, billing exchange, consume.
class GoogleCashFlow : public CashFlowBase {
public:
    using StorePurchase = engine::device::BillingPurchase;
    using StoreProduct = engine::device::BillingProduct;

    static constexpr std::string_view RECEIPT_FILE_NAME = "GoogleReceiptInfo.text";

    // The receipt file of one owner. Each player, server group and game server keeps its own, so that a receipt
    // of another account on this device neither blocks this one's purchases nor is overwritten by them.
    static std::string ReceiptFileName(std::uint32_t playerID, std::int32_t dbID, std::int32_t gsID);
    // The current login's.
    static std::string ReceiptFileName();

    bool IsInit() const override { return mIsInit; }
    void PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) override;
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override;
    void Retransmit() override;
    void CheckRetransmit() override;
    void LoginCheck() override;

    virtual void BillingSupportedEvent();
    virtual void BillingNotSupportedEvent(const std::string& error);
    virtual void QueryInventorySucceededEvent(const std::vector<StorePurchase>& purchases,
                                              const std::vector<StoreProduct>& products);
    virtual void QueryInventoryFailedEvent(const std::string& error);
    virtual void PurchaseCompleteAwaitingVerificationEvent(const std::string& purchaseData,
                                                           const std::string& signature);
    virtual void PurchaseSucceededEvent(const StorePurchase& purchase);
    virtual void PurchaseFailedEvent(const std::string& error, int response);
    virtual void ConsumePurchaseSucceededEvent(const StorePurchase& purchase);
    virtual void ConsumePurchaseFailedEvent(const std::string& error);
    virtual void VerificationPurchase(const StorePurchase& purchase);
    // The billing server's answer about one receipt and the file it came from.
    virtual void CallbackBuySuccess(const TReceiptInfo& receipt, const std::string& fileName);
    virtual void CallbackWebServiceResult(ECashFlowResult result, const TReceiptInfo& receipt,
                                          const std::string& fileName);

    void SetEvent();
    void ClearEvent();
    void ConsumeProduct();
    void UpdateCallBack();
    // The game server's answer to the crediting request: a receipt the billing server accepted is deleted once
    // the game server has credited it.
    void CreditAnswered(bool credited);

    // The price the store's micro-units stand for, as the product list shows it.
    static std::int32_t PriceOf(std::int64_t priceMicros);

    bool mIsInit = false;
    std::optional<StorePurchase> Purchase;
    std::vector<StorePurchase> mPurchaseList;
    // The receipt file the billing server has accepted, kept until the game server's credit.
    std::optional<std::string> mAwaitingCredit;

private:
    void QueryProducts();
    // Consumes the held purchase when it is the receipt's order; false when it is not, or none is held.
    bool ConsumeProductOf(const TReceiptInfo& receipt);
    // Posts a receipt; the answer's handling deletes or keeps the file it came from.
    void Post(const TReceiptInfo& receipt, std::string fileName);
    // Moves an unreadable receipt file out of the way, keeping its bytes.
    void SetAside(const std::string& fileName);
};
