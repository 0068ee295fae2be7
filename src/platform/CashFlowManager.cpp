#include "platform/CashFlowManager.h"

#include "engine/device/Device.h"

// The store's licence key is not among the game's secrets yet: the billing service gets an empty one.
void CashFlowManager::InitPlugin() {
    mChannel = ECashFlowChannel::GooglePlay;
    engine::device::device().billing().init("");
    mPluginInited = true;
}
