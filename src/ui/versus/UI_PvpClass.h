#pragma once

#include "ui/frame/UISingleton.h"

#include "packet/PacketData.h"

#include <cstdint>
#include <vector>

// The ranked versus screen. For now only what its callers need.
class UI_PvpClass : public UISingleton<UI_PvpClass> {
    ENGINE_COMPONENT(UI_PvpClass, engine::Component)

public:
    enum class EClassPage : std::int32_t { Main = 0, Rank = 1, Challenge = 2 };

    EClassPage ClassPage = EClassPage::Main;

    // The give-up button of a challenge.
    void clickGiveUp(engine::SceneObject*) { LogAction("clickGiveUp"); }
    // The challenge information (the opponents with their ids, names and values), which the screen reads when it
    // lands; until then its bytes are kept as they came.
    void getChallengeInfo(PacketData& aMsg) {
        mChallengeInfo = aMsg.GetBytes(aMsg.Size() - aMsg.Index());
        LogAction("getChallengeInfo");
    }
    std::vector<std::uint8_t> mChallengeInfo;
};
