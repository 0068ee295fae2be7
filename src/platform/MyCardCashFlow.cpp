#include "platform/MyCardCashFlow.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <string_view>
#include <utility>

namespace MyCardCashFlow_cpp {

void NotOffered(std::string_view what) {
    engine::logf(engine::LogLevel::Warning, "MyCardCashFlow", "{}: this store is not offered on this platform", what);
}

}  // namespace MyCardCashFlow_cpp

void MyCardCashFlow::BuyProduct(std::u16string_view productID) {
    MyCardCashFlow_cpp::NotOffered("BuyProduct " + engine::text::toUtf8(productID));
}
void MyCardCashFlow::InitData(const CashFlowDataBase&) { MyCardCashFlow_cpp::NotOffered("InitData"); }
void MyCardCashFlow::PayCompleted(std::u16string_view) { MyCardCashFlow_cpp::NotOffered("PayCompleted"); }
void MyCardCashFlow::PayCancel(std::u16string_view) { MyCardCashFlow_cpp::NotOffered("PayCancel"); }
