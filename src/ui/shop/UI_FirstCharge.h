#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class PacketData;

// The first-purchase offer. For now what its callers need: the answers it reads itself.
class UI_FirstCharge : public UISingleton<UI_FirstCharge> {
    ENGINE_COMPONENT(UI_FirstCharge, engine::Component)

public:
    // The claim's answer: byte result; 0 marks the reward taken and refreshes home, anything else is refused.
    void ReceiveGetReward(PacketData& aMsg);
    // The reward tiers, the number of buyers and the latest buyers; shows the screen.
    void ReceiveRewardList(PacketData& aMsg);
    void Refresh() { LogAction("Refresh"); }
    // Opens the first-purchase window.
    static void OpenUI() { engine::log(engine::LogLevel::Info, "UI_FirstCharge", "OpenUI"); }

    std::vector<std::vector<TCommItemData>> mRewardTiers;
    std::int32_t mBuyerCount = 0;
    std::u16string mBroadcastStr;
};
