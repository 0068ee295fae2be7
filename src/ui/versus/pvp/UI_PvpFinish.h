#pragma once

#include "data/TClassReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "ui/kit/UISingleton.h"

#include "data/TCommItemData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The class battle's result: won or lost, the new rank and points with their change, both leaders, and the points
// of the battle in four terms counted up one after another. Then each tap shows one newly reached point reward,
// play-count reward and the battle's lucky bag, and the last one returns to the ladder's entrance.
class UI_PvpFinish : public UISingleton<UI_PvpFinish> {
    ENGINE_COMPONENT(UI_PvpFinish, engine::Component)

public:
    static constexpr std::int32_t WIN_POINT = 60;
    static constexpr std::int32_t LOSE_POINT = 20;
    static constexpr std::int32_t WIN_EASY = 0;
    static constexpr std::int32_t LOSE_EASY = 20;
    static constexpr std::int32_t WIN_NORMAL = 30;
    static constexpr std::int32_t LOSE_NORMAL = 10;
    static constexpr std::int32_t WIN_HARD = 60;
    static constexpr std::int32_t LOSE_HARD = 0;
    static constexpr std::int32_t WIN_LIFE_ONE = 12;
    static constexpr std::int32_t LOSE_LIFE_ONE = 4;
    static constexpr std::int32_t WIN_TURN_BASE_POINT = 60;
    static constexpr std::int32_t LOSE_TURN_BASE_POINT = 20;
    static constexpr std::int32_t WIN_TURN_BASE_TURN = 2;
    static constexpr std::int32_t LOSE_TURN_BASE_TURN = 2;
    static constexpr std::int32_t WIN_TURN_RANGE = 2;
    static constexpr std::int32_t LOSE_TURN_RANGE = 2;
    static constexpr std::int32_t WIN_TURN_MINUS = 15;
    static constexpr std::int32_t LOSE_TURN_BONUS = 5;
    static constexpr float TWEEN_TIME = 0.25f;
    static constexpr float kPopSecs = 0.1f;

    // The outcome of the class battle just fought, set by the battle before it reports the end.
    inline static bool& mIsWin = TClassBattleOutcome::mIsWin;
    inline static std::int32_t& mTurn = TClassBattleOutcome::mTurn;
    inline static std::int32_t& mLife = TClassBattleOutcome::mLife;
    // The settled battle, from the end reply.
    inline static std::int32_t& mRank = TClassBattleOutcome::mRank;
    inline static std::int32_t& mPoint = TClassBattleOutcome::mPoint;
    inline static std::int32_t& mMode = TClassBattleOutcome::mMode;
    inline static std::u16string& mEnemyName = TClassBattleOutcome::mEnemyName;
    inline static std::uint16_t& mEnemyPic = TClassBattleOutcome::mEnemyPic;
    inline static std::uint16_t& mLuckyBagID = TClassBattleOutcome::mLuckyBagID;

    static void setPvpClassWin(bool isWin, std::int32_t life, std::int32_t turn) {
        TClassBattleOutcome::SetWin(isWin, life, turn);
    }
    // mode is the challenge's difficulty byte (3 easy, 1 hard); kept as 1 easy to 3 hard. The battle screen goes and
    // this one shows.
    static void setPvpClassFinish(std::int32_t rank, std::int32_t point, std::int32_t mode, std::u16string enemyName,
                                  std::uint16_t enemyPic, std::uint16_t luckyBagID) {
        TClassBattleOutcome::Settle(rank, point, mode, std::move(enemyName), enemyPic, luckyBagID);
        OpenClassFinish();
    }
    // The battle screen goes and this one shows the settled battle held in data.
    static void OpenClassFinish();
    // Back to the ladder's entrance (also a message-box action; the argument is not used).
    static void returnClassPage(const std::vector<std::int32_t>& unUsed);

    void clickScreen(engine::SceneObject* obj);

    // The four terms of a battle's points.
    struct TBreakdown {
        std::int32_t winLose = 0;
        std::int32_t mode = 0;
        std::int32_t bonus1 = 0;
        std::int32_t bonus2 = 0;
        std::int32_t Total() const { return winLose + mode + bonus1 + bonus2; }
    };
    static TBreakdown Breakdown(bool isWin, std::int32_t mode, std::int32_t life, std::int32_t turn);
    // The range of rewards newly reached, from the higher list position down: start -1 when none.
    static void RewardRange(std::size_t count, std::int32_t received, std::int32_t oldValue, std::int32_t newValue,
                            const std::vector<std::int32_t>& thresholds, std::int32_t& start, std::int32_t& end);

    // For tests.
    bool Counting() const { return mTweenPhase; }
    bool PopUpShown() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void checkReward();
    void SetHeader();
    void SetBreakdown();
    void StartCounting();
    void DoNextStep();
    void PopIn(const std::u16string& title, const TCommItemData& item);
    void PopOut(std::function<void()> then);

    std::int32_t mWinLosePoint = 0;
    std::int32_t mModePoint = 0;
    std::int32_t mBonus1Point = 0;
    std::int32_t mBonus2Point = 0;
    bool mTweenPhase = false;
    std::int32_t mPointStart = -1;
    std::int32_t mPointEnd = 0;
    std::int32_t mPlayTimeStart = -1;
    std::int32_t mPlayTimeEnd = 0;
    bool mLuckyBagShow = false;
    engine::tween::Tween mRewardTween;
    std::shared_ptr<std::function<void(std::size_t)>> mCountChain;

    engine::Ref<engine::Sprite> mBanner;
    std::array<engine::Ref<engine::Label>, 4> mHeader;
    engine::Ref<engine::SceneObject> mCard1;
    engine::Ref<engine::SceneObject> mCard2;
    engine::Ref<engine::Label> mName1;
    engine::Ref<engine::Label> mName2;
    std::array<engine::Ref<engine::Label>, 5> mTop;
    std::array<engine::Ref<engine::Label>, 4> mMid;
    std::array<engine::Ref<engine::Label>, 5> mNum;
    engine::Ref<engine::SceneObject> mGrpInfo;
    engine::Ref<engine::SceneObject> mInfoCard;
    engine::Ref<engine::Label> mInfoTitle;
};
