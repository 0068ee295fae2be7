#include "platform/iOSCashFlow.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/text/Utf.h"
#include "platform/GoogleCashFlow.h"
#include "ui/frame/UI_MsgBox.h"

#include <utility>

namespace iOSCashFlow_cpp {

constexpr std::string_view kLogName = "iOSCashFlow";
constexpr std::int32_t kPurchaseFailedText = 15025;

engine::device::BillingService& Store() { return engine::device::device().billing(); }

}  // namespace iOSCashFlow_cpp

void iOSCashFlow::PluginInit(std::vector<std::u16string> productIDs, std::u16string_view) {
    PluginInitData(std::move(productIDs));
    SetEvent();
    iOSCashFlow_cpp::Store().init("");
}

void iOSCashFlow::SetEvent() {
    using engine::device::BillingProduct;
    using engine::device::BillingPurchase;
    engine::device::BillingEvents events;
    events.billingSupported = [this] {
        std::vector<std::string> ids;
        for (const std::u16string& id : mProductIDAy) ids.push_back(engine::text::toUtf8(id));
        if (!ids.empty()) iOSCashFlow_cpp::Store().queryProducts(ids);
    };
    events.billingNotSupported = [this](const std::string&) { mIsInit = false; };
    events.queryInventorySucceeded = [this](const std::vector<BillingPurchase>&,
                                            const std::vector<BillingProduct>& products) {
        mIsInit = !products.empty();
        ClearProductList();
        for (const BillingProduct& p : products)
            Add(engine::text::toUtf16(p.id), engine::text::toUtf16(p.title),
                engine::text::toUtf16(std::to_string(GoogleCashFlow::PriceOf(p.priceMicros))),
                engine::text::toUtf16(p.currency));
        SortData();
    };
    events.queryInventoryFailed = [this](const std::string&) { mIsInit = false; };
    events.purchaseSucceeded = [this](const BillingPurchase& purchase) { Verify(purchase); };
    events.purchaseFailed = [this](const std::string& error, int response) {
        engine::logf(engine::LogLevel::Warning, iOSCashFlow_cpp::kLogName, "purchase failed ({}): {}", response, error);
        CloseLoadingUI();
        UI_MsgBox::Inst()->ShowOneBtnMsg(iOSCashFlow_cpp::kPurchaseFailedText, nullptr, {});
    };
    iOSCashFlow_cpp::Store().setEvents(std::move(events));
}

void iOSCashFlow::ClearEvent() {
    iOSCashFlow_cpp::Store().clearEvents();
    iOSCashFlow_cpp::Store().unbind();
}

void iOSCashFlow::BuyProduct(std::u16string_view productID) {
    TCashFlowData row;
    TCashFlowInfo info;
    if (!mIsInit || !GData::GetCashFlowData(productID, row) || !GetCashFlowInfo(row.ProductID, info)) {
        engine::logf(engine::LogLevel::Warning, iOSCashFlow_cpp::kLogName, "{} is not on sale; nothing bought",
                     engine::text::toUtf8(productID));
        return;
    }
    OpenLoadingUI();
    iOSCashFlow_cpp::Store().purchase(engine::text::toUtf8(info.ProductID));
}

void iOSCashFlow::Verify(const engine::device::BillingPurchase& purchase) {
    // The store's purchase data is the Base64 receipt.
    const std::u16string parameter = CreateAppleOrder(engine::text::toUtf16(purchase.originalJson));
    const TReceiptInfo receipt = CreateReceiptInfo(parameter, engine::text::toUtf16(purchase.orderId),
                                                   engine::text::toUtf16(purchase.productId), false);
    mPurchase = purchase;
    OpenLoadingUI();
    const bool started = StartCashFlowWebService(
        receipt,
        [this] {
            // Finished at the store only once the billing server has it.
            if (mPurchase) iOSCashFlow_cpp::Store().consume(*mPurchase);
            mPurchase.reset();
        },
        [this](ECashFlowResult) { CloseLoadingUI(); }, [] { SendCreditingRequest(); });
    if (!started) CloseLoadingUI();
}
