#include "platform/HuaweiCashFlow.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <string_view>
#include <utility>

namespace HuaweiCashFlow_cpp {

void NotOffered(std::string_view what) {
    engine::logf(engine::LogLevel::Warning, "HuaweiCashFlow", "{}: this store is not offered on this platform", what);
}

}  // namespace HuaweiCashFlow_cpp

void HuaweiCashFlow::PluginInit(std::vector<std::u16string> productIDs, std::u16string_view) {
    PluginInitData(std::move(productIDs));
    HuaweiCashFlow_cpp::NotOffered("PluginInit");
}
void HuaweiCashFlow::PluginInit(std::u16string_view, std::u16string_view) {
    HuaweiCashFlow_cpp::NotOffered("PluginInit");
}
void HuaweiCashFlow::InitData(const CashFlowDataBase&) { HuaweiCashFlow_cpp::NotOffered("InitData"); }
void HuaweiCashFlow::BuyProduct(std::u16string_view productID) {
    HuaweiCashFlow_cpp::NotOffered("BuyProduct " + engine::text::toUtf8(productID));
}
void HuaweiCashFlow::Retransmit() { HuaweiCashFlow_cpp::NotOffered("Retransmit"); }
void HuaweiCashFlow::CheckRetransmit() { HuaweiCashFlow_cpp::NotOffered("CheckRetransmit"); }
void HuaweiCashFlow::LoginCheck() { HuaweiCashFlow_cpp::NotOffered("LoginCheck"); }
void HuaweiCashFlow::RecieveVerificationPurchas(std::u16string_view) {
    HuaweiCashFlow_cpp::NotOffered("RecieveVerificationPurchas");
}
void HuaweiCashFlow::PurchaseFaild(std::u16string_view) { HuaweiCashFlow_cpp::NotOffered("PurchaseFaild"); }
void HuaweiCashFlow::TestLost() { HuaweiCashFlow_cpp::NotOffered("TestLost"); }
