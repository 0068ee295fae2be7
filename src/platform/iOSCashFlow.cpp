#include "platform/iOSCashFlow.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <string_view>
#include <utility>

namespace iOSCashFlow_cpp {

void NotOffered(std::string_view what) {
    engine::logf(engine::LogLevel::Warning, "iOSCashFlow", "{}: this store is not offered on this platform", what);
}

}  // namespace iOSCashFlow_cpp

void iOSCashFlow::PluginInit(std::vector<std::u16string> productIDs, std::u16string_view) {
    PluginInitData(std::move(productIDs));
    iOSCashFlow_cpp::NotOffered("PluginInit");
}
void iOSCashFlow::BuyProduct(std::u16string_view productID) {
    iOSCashFlow_cpp::NotOffered("BuyProduct " + engine::text::toUtf8(productID));
}
void iOSCashFlow::Retransmit() { iOSCashFlow_cpp::NotOffered("Retransmit"); }
void iOSCashFlow::CheckRetransmit() { iOSCashFlow_cpp::NotOffered("CheckRetransmit"); }
void iOSCashFlow::LoginCheck() { iOSCashFlow_cpp::NotOffered("LoginCheck"); }
