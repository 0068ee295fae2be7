#pragma once

#include "ui/bag/UI_EqEnhance.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

class PacketData;

// The forging screen. For now: the bag update of the forging result, which also runs when the screen is not shown,
// and a log line where the screen plays its animation.
class UI_EqForging : public UISingleton<UI_EqForging> {
    ENGINE_COMPONENT(UI_EqForging, engine::Component)

public:
    // The (5,25) payload: byte result; with result 1 the bag position and one weapon card.
    static EEqGrowthResult ApplyEqForg(PacketData& msg, std::uint16_t* oldWeaponID = nullptr);
    void ReceiveEqForg(PacketData& msg);

    // Which page of the screen shows: 0 its first page, 3 a base weapon chosen.
    inline static std::int32_t UIState = 0;
    // The base weapon the bag chose to forge.
    void SetEquip(std::int32_t wpIdx) {
        mEquipWpIdx = wpIdx;
        LogAction("SetEquip " + std::to_string(wpIdx));
    }
    std::int32_t mEquipWpIdx = -1;
};
