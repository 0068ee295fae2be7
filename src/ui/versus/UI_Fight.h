#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <vector>

class PacketData;

// The robbery screen. For now only what its callers need.
class UI_Fight : public UISingleton<UI_Fight> {
    ENGINE_COMPONENT(UI_Fight, engine::Component)

public:
    void updateRobberyEnergy() { LogAction("updateRobberyEnergy"); }
    // Shows the item the exchange hint offers.
    void showExchangeItem(const TCommItemData& item) {
        mExchangeItem = item;
        LogAction("showExchangeItem");
    }
    TCommItemData mExchangeItem;

    // The opponents for a material: the material id, then the opponent list, which the screen reads when it
    // lands; until then the list's bytes are kept as they came.
    void getRobPlayer(PacketData& aMsg);
    // The list for that material without new opponents.
    void getRobPlayer(std::uint16_t matID) {
        mRobMatID = matID;
        LogAction("getRobPlayer");
    }
    // Asks for the held robbery materials (8,23) with one byte 0 and waits for the answer.
    static void sendToGetRobItem();
    void refreshPage() { LogAction("refreshPage"); }
    // Leaves the battle and reopens the robbery page with the outcome.
    void robBattleFinish(bool isWin, std::uint16_t matID) {
        mRobIsWin = isWin;
        mRobMatID = matID;
        LogAction("robBattleFinish");
    }

    std::uint16_t mRobMatID = 0;
    std::vector<std::uint8_t> mRobPlayerList;
    bool mRobIsWin = false;
};
