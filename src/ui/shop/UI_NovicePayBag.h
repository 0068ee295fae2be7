#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

class PacketData;

// The novice pay-bag screen. For now only what its callers need; the screen fills it in later.
class UI_NovicePayBag : public UISingleton<UI_NovicePayBag> {
    ENGINE_COMPONENT(UI_NovicePayBag, engine::Component)

public:
    void UpdateListData() { LogAction("UpdateListData"); }
    // Whether a bag may be bought: byte pay-bag id, byte result; 1 opens the bag's explanation, anything else
    // tells the player the bag is not available.
    void RecivePayBag(PacketData& aMsg);
    std::uint8_t mExplainedPayBag = 0;
    void OpenNovicePayBag() {
        LogAction("OpenNovicePayBag");
        Show(true);
    }
};
