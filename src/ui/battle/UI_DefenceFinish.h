#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The defence battle result screen. For now only what its callers need.
class UI_DefenceFinish : public UISingleton<UI_DefenceFinish> {
    ENGINE_COMPONENT(UI_DefenceFinish, engine::Component)

public:
    struct TDefenceResult {
        std::int32_t battlePoint = 0;
        std::int32_t totalPoint = 0;
        std::int32_t selfPoint = 0;
        std::int32_t rewardPoint = 0;
        TCommItemData reward;
    };
    TDefenceResult mResult;
    // The guild's and the player's points before the battle, which the result compares with.
    inline static std::int32_t mTotalPointBefore = 0;
    inline static std::int32_t mSelfPointBefore = 0;
    static void setDefenceFinishBeforeBattle(std::int32_t totalPoint, std::int32_t selfPoint) {
        mTotalPointBefore = totalPoint;
        mSelfPointBefore = selfPoint;
    }

    void openDefenceFinishAfterBattle(std::int32_t battlePoint, std::int32_t totalPoint, std::int32_t selfPoint,
                                      std::int32_t rewardPoint, const TCommItemData& reward) {
        mResult = {battlePoint, totalPoint, selfPoint, rewardPoint, reward};
        Show(true);
    }
    // Leaves the battle and goes back to the defence page.
    static void returnDefencePage() { engine::log(engine::LogLevel::Info, "UI_DefenceFinish", "returnDefencePage"); }
};
