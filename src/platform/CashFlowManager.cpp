#include "platform/CashFlowManager.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/text/Utf.h"

CashFlowManager::CashFlowManager() : mFormalPlatform(GData::StoreCashFlowType()) {}

// The store's licence key is not among the game's secrets yet: the billing service gets an empty one.
void CashFlowManager::InitPlugin() {
    mChannel = ECashFlowChannel::GooglePlay;
    engine::device::device().billing().init("");
    mPluginInited = true;
}

void CashFlowManager::BuyProduct(const std::u16string& productID, ECashFlowType customVersionKind) {
    mLastProductID = productID;
    engine::logf(engine::LogLevel::Info, "CashFlowManager", "BuyProduct {} {}", engine::text::toUtf8(productID),
                 static_cast<int>(customVersionKind));
}

void CashFlowManager::CheckAddPoint(bool isAddPoint) {
    engine::logf(engine::LogLevel::Info, "CashFlowManager", "CheckAddPoint {}", isAddPoint);
}
