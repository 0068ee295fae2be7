#pragma once

#include "app/Singleton.h"
#include "data/TCashFlowData.h"

#include <cstdint>
#include <string>

// The purchase channels.
enum class ECashFlowChannel : std::uint8_t { None = 0, GooglePlay = 1 };

// Store purchases through the selected channel.
class CashFlowManager : public Singleton<CashFlowManager> {
    friend class Singleton<CashFlowManager>;

public:
    // Selects the Google Play channel and initialises its billing service.
    void InitPlugin();

    ECashFlowChannel Channel() const { return mChannel; }

    // The store platform of this build's store switch.
    static ECashFlowType FormalPlatform() { return Inst()->mFormalPlatform; }
    ECashFlowType mFormalPlatform;
    // Starts a real-money purchase of the product. The store flows are not on this platform yet: the request is
    // noted and logged.
    void BuyProduct(const std::u16string& productID, ECashFlowType customVersionKind);
    std::u16string mLastProductID;
    // The Huawei store's follow-up once the game server has credited (or refused) a purchase.
    void CheckAddPoint(bool isAddPoint);
    bool IsPluginInited() const { return mPluginInited; }

private:
    CashFlowManager();

    ECashFlowChannel mChannel = ECashFlowChannel::None;
    bool mPluginInited = false;
};
