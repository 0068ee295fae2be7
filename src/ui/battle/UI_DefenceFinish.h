#pragma once

#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// The result of a defence battle: the battle's points, the guild's and the player's totals before it, the reward.
// The first touch counts the battle's points into the two totals, the next jumps to the end, the one after goes
// back to the defence page. The totals before the battle are kept in statics: they are stored when the battle
// ends, before this screen exists.
class UI_DefenceFinish : public UISingleton<UI_DefenceFinish> {
    ENGINE_COMPONENT(UI_DefenceFinish, engine::Component)

public:
    // True once this file has set its calls in battle/BattleScreenCalls.h.
    static bool BattleScreenCallsSet();
    static constexpr float TWEEN_TIME = 1.0f;
    static constexpr float DELAY_TIME = 0.0f;

    inline static std::int32_t mTotalStartPoint = 0;
    inline static std::int32_t mSelfStartPoint = 0;
    static void ResetStatics();
    static void setDefenceFinishBeforeBattle(std::int32_t totalPoint, std::int32_t selfPoint) {
        mTotalStartPoint = totalPoint;
        mSelfStartPoint = selfPoint;
    }
    // The reply (19,2): the end values, then the battle screen goes and this one shows.
    void openDefenceFinishAfterBattle(std::int32_t battlePoint, std::int32_t totalPoint, std::int32_t selfPoint,
                                      std::int32_t rewardPoint, const TCommItemData& rewardData);
    // Leaves the result (and a battle screen still up) and asks for the defence page again (19,4).
    static void returnDefencePage();

    void openDefenceFinish();
    void touchScreen(engine::SceneObject* obj);

    bool mIsNotTouch = true;
    std::int32_t mBattlePoint = 0;
    std::int32_t mTotalEndPoint = 0;
    std::int32_t mSelfEndPoint = 0;
    std::int32_t mRewardPoint = 0;
    TCommItemData mReward{};

    bool Counting() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    engine::Ref<engine::Label> mBattlePointLabel, mTotalPointLabel, mSelfPointLabel, mRewardPointLabel;
    engine::Ref<engine::SceneObject> mRewardObj;
    engine::tween::Tween mBattleTween, mTotalTween, mSelfTween;
};

// Whoever includes this screen links the file that sets the battle's calls on it.
inline const bool kUI_DefenceFinishBattleScreenCallsLinked = UI_DefenceFinish::BattleScreenCallsSet();
