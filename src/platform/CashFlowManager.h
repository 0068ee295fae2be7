#pragma once

#include "app/Singleton.h"

#include <cstdint>

// The purchase channels.
enum class ECashFlowChannel : std::uint8_t { None = 0, GooglePlay = 1 };

// Store purchases through the selected channel.
class CashFlowManager : public Singleton<CashFlowManager> {
    friend class Singleton<CashFlowManager>;

public:
    // Selects the Google Play channel and initialises its billing service.
    void InitPlugin();

    ECashFlowChannel Channel() const { return mChannel; }
    bool IsPluginInited() const { return mPluginInited; }

private:
    CashFlowManager() = default;

    ECashFlowChannel mChannel = ECashFlowChannel::None;
    bool mPluginInited = false;
};
