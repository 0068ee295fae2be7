#pragma once

#include "data/TBattleModeData.h"
#include "data/TClassReplies.h"
#include "data/TVersusReplies.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include "packet/PacketData.h"

#include <cstdint>
#include <vector>

// The class ladder's screen of two pages: the challengers (an easy, a normal and a hard one, of whom the player
// fights one or gives up) and the reward menu, whose buttons open the ladder's reward lists.
class UI_PvpClass : public UISingleton<UI_PvpClass> {
    ENGINE_COMPONENT(UI_PvpClass, engine::Component)

public:
    enum class EClassPage : std::int32_t { None = 0, RewardMenu = 1, Challenge = 2, RankBoard = 3 };

    // The challengers of the last offer; they outlive the screen.
    inline static TChallenge& mEasyPlayer = TClassChallenge::mEasyPlayer;
    inline static TChallenge& mNormalPlayer = TClassChallenge::mNormalPlayer;
    inline static TChallenge& mHardPlayer = TClassChallenge::mHardPlayer;

    EClassPage ClassPage = EClassPage::None;
    // The battle of the offer the screen last opened on.
    std::uint32_t mClassBattleID = 0;

    void openPvpClass(EClassPage page);
    // The challenger offer: kept, the names into the name cache, and the challenge page shown.
    void getChallengeInfo(const TChallengeOffer& challenge);
    // The challenge page with the offer held in data: redrawn when it is up, else opened.
    static void OpenChallenge();
    void clickGiveUp(engine::SceneObject* obj);
    void clickEasy(engine::SceneObject* obj);
    void clickNormal(engine::SceneObject* obj);
    void clickHard(engine::SceneObject* obj);
    void clickRankingReward(engine::SceneObject* obj);
    void clickRankReward(engine::SceneObject* obj);
    void clickPointReward(engine::SceneObject* obj);
    void clickPlayTimeReward(engine::SceneObject* obj);
    void clickWinReward(engine::SceneObject* obj);
    void clickLoseReward(engine::SceneObject* obj);

    // The challenge start: the platform check, the offer, the challenger and the difficulty (3 easy, 1 hard).
    void sendPvpStart(std::uint32_t enemyPlayerID, std::uint8_t hardMode);
    // The common reward list's group of the point (true) or play-count rewards.
    static TCommRewardGrp RewardGroup(bool points);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void RefreshChallenge();
    void HideGroups();
    static FrameTask openChallenge(engine::Ref<UI_PvpClass> self);

    engine::Ref<engine::SceneObject> mRewardGrp;
    engine::Ref<engine::SceneObject> mChallengeGrp;
    engine::Ref<engine::SceneObject> mBoardGrp;
    engine::Ref<engine::SceneObject> mEasyRow;
    engine::Ref<engine::SceneObject> mNormalRow;
    engine::Ref<engine::SceneObject> mHardRow;
    std::vector<engine::Ref<engine::SceneObject>> mPlayerRankObj;
};
