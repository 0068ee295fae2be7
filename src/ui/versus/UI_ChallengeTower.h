#pragma once

#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>

class PacketData;

// The challenge tower screen. For now only what its callers need; the screen fills it in later.
class UI_ChallengeTower : public UISingleton<UI_ChallengeTower> {
    ENGINE_COMPONENT(UI_ChallengeTower, engine::Component)

public:
    void UpdateTowerAct() { LogAction("UpdateTowerAct"); }

    // The tower progress: byte floor, then the 75 bytes of star bits; then the tower page opens.
    static void ReceiveTowerData(PacketData& aMsg);
    // A tower battle's result after its result byte: byte cleared (1 won), byte floor, and, when the message goes
    // on, one byte per condition (1 met). New stars are kept; the battle screen closes and the tower page opens.
    static void ReceiveTowerResult(PacketData& aMsg);
    // The tower page with the screen's own open and close actions.
    static void OpenTowerPage();

    // The floor just fought, which of its stars this battle won, and whether any did.
    inline static std::int32_t mFloor = 0;
    inline static std::array<std::uint8_t, 3> mGetStarStatAy{};
    inline static bool mNeedShowGetStar = false;
};
