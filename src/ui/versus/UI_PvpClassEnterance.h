#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class PacketData;

// The class ladder entrance. For now only what its callers need.
class UI_PvpClassEnterance : public UISingleton<UI_PvpClassEnterance> {
    ENGINE_COMPONENT(UI_PvpClassEnterance, engine::Component)

public:
    void UpdateClassAPLabel() { LogAction("UpdateClassAPLabel"); }
    void UpdateClassTimeLabel() { LogAction("UpdateClassTimeLabel"); }
    // Refreshes the labels from the class state.
    void SetPvPClassInfo() { LogAction("SetPvPClassInfo"); }
    // Opens the ranking page: 1 the top ranking, any other the ranking around the player.
    void OpenPvpRank(std::uint8_t kind) {
        mRankKind = kind;
        LogAction("OpenPvpRank");
    }
    std::uint8_t mRankKind = 0;
    // An attacker's team view (five members), shown with the name from the class board.
    void getAtkTeamInfo(PacketData& pd);
};
