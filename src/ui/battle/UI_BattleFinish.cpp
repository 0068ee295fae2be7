/*
 * Leads the player through the result of a battle or a cleared stage: experience bars, level-up
 * page, rewards and the hand-over to the next screen. The entry methods store the numbers in
 * mScratchInt and the task in mDoTaskIndex, then call Show; OnShow starts Prepare, which loads
 * pictures and fills the first page. Taps go through ClickNextStep to NextPage, which moves on by
 * mBattleFinishState, and the path ends in CloseBattleFinish, which branches on mFinishPageKind.
 * Reward lists must be set before the screen opens. A quick stage with rewards passes through
 * twice, first for the battle, then for the rewards.
 */
#include "ui/battle/UI_BattleFinish.h"

#include "app/FrameTaskManager.h"
#include "battle/BattleScreenCalls.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/battle/Com_BattleFinish_ExpBox.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_Meet.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace UI_BattleFinish_cpp {

// The battle and the stages reach this screen through the calls set here.
[[maybe_unused]] const bool kBattleScreenCallsSet = (
    BattleScreenCalls::sFinishExist = [] { return UI_BattleFinish::IsExist(); },
    BattleScreenCalls::sFinishShown = [] { return UI_BattleFinish::ExistAndVisible(); },
    BattleScreenCalls::sFinishCloseAndDestroy = [] { UI_BattleFinish::CloseAndDestroy(); },
    BattleScreenCalls::sBattleTeamMemberDataUpdate = &UI_BattleFinish::BattleTeamMemberDataUpdate,
    BattleScreenCalls::sGetAllItemData = &UI_BattleFinish::GetAllItemData,
    BattleScreenCalls::sBattleKizunaOldListUpdate = &UI_BattleFinish::BattleKizunaOldListUpdate,
    BattleScreenCalls::sValue_SetBattleFinishData =
        [](std::int32_t team, std::int32_t charExp, std::int32_t playerExp, std::uint8_t win, std::uint8_t kind,
           std::int32_t kizuna) {
            UI_BattleFinish::Inst()->Value_SetBattleFinishData(team, charExp, playerExp, win, kind, kizuna);
        },
    BattleScreenCalls::sSetStageClearData =
        [](std::int32_t getExp) { UI_BattleFinish::Inst()->SetStageClearData(getExp); },
    BattleScreenCalls::sSetStageExploreGetItem =
        [](const std::vector<TStageGotReward>* items) { UI_BattleFinish::Inst()->SetStageExploreGetItem(items); },
    BattleScreenCalls::sOpenStageClearFinishUI = [] { UI_BattleFinish::Inst()->OpenStageClearFinishUI(); },
    BattleScreenCalls::sFinishSetStageRoundMask =
        [](bool isOpen) { UI_BattleFinish::Inst()->SetStageRoundMask(isOpen); },
    BattleScreenCalls::sFinishStopStageRound = [] { UI_BattleFinish::Inst()->StopStageRound(); },
    BattleScreenCalls::sFinishIsExpFinish = [] { return UI_BattleFinish::Inst()->IsExpFinish(); },
    BattleScreenCalls::sFinishClickNextStep = [] { UI_BattleFinish::Inst()->ClickNextStep(); },
    BattleScreenCalls::sFinishLoveValUpCount = [] { return UI_BattleFinish::Inst()->LoveValUpCount(); },
    BattleScreenCalls::sFinishIsPlayerLvUp = [] { return UI_BattleFinish::Inst()->IsPlayerLvUp(); }, true);

}  // namespace UI_BattleFinish_cpp

// The flag gets its value from the initializer above, whose comma chain assigns the calls and ends
// in true. A caller that reads it also ties this object file into the link, and with it that
// initializer.
bool UI_BattleFinish::BattleScreenCallsSet() { return UI_BattleFinish_cpp::kBattleScreenCallsSet; }

namespace UI_BattleFinish_cpp {

// Chest i is timed from s = 0.7 * (i + 1) seconds: it opens at s + 0.7 and its item appears at s +
// 1.0. The first chest opens at 1.4 and shows its item at 1.7, the second at 2.1 and 2.4. Prepare
// uses the first two constants for the automatic round's waiting time, so they must stay in step
// with OpenGetItemPage.
constexpr float kChestGap = 0.7f;
constexpr float kItemAfterChest = 1.0f;
constexpr float kChestOpenAfter = 0.7f;
constexpr float kTapAfterItems = 1.5f;
constexpr float kTapAfterOpenAll = 0.5f;
constexpr float kStageItemsAfter = 1.0f;
constexpr float kRewardScale = 0.8f;
// Rewards of this kind carry an amount in itemPraAy[1], which OpenStageClearPage passes through
// GetMoneyBonus before showing it.
constexpr std::uint8_t kCoinKind = 1;
constexpr std::int32_t kRewardDetailDepth = 200;

std::u16string Num(std::int64_t n) { return engine::text::fromAscii(std::to_string(n)); }

// Places slots four to a row, left to right and then downwards. Slot 5 is column 1 of row 1: x =
// -210 + 140 = -70, y = 250 - 170 = 80.
engine::Vec3 SlotPos(std::size_t i) {
    return {-210.0f + 140.0f * static_cast<float>(i % 4), 250.0f - 170.0f * static_cast<float>(i / 4), 0.0f};
}

void SetLocalPos(engine::SceneObject* obj, const engine::Vec3& pos) {
    if (obj) obj->transform().setLocalPosition(pos);
}

// The object is taken as a Ref by value, so the coroutine frame holds its own copy across the wait
// and can tell afterwards whether the object still exists.
FrameTask ObjectSetActiveAfterSec(engine::Ref<engine::SceneObject> obj, bool active, float secs) {
    co_yield engine::seconds(secs);
    engine::SceneObject* live = obj.get();
    // An object already in the wanted state is left alone. When OpenAllBoxes has opened the chests
    // early, the timers still running end here and do not play the chest sound again.
    if (!live || live->activeSelf() == active) co_return;
    live->setActive(active);
    if (active && live->name() == "OpenReward") AudioSys::Inst()->PlaySound(UI_BattleFinish::SOUND_CHEST);
}

// A null parent gives null, so the result of one lookup can be passed to the next without a check.
engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name) {
    engine::Transform* found = parent ? parent->transform().find(name) : nullptr;
    return found ? &found->object() : nullptr;
}

// A free function working on static and global state alone, because the screen may be gone by the
// time it resumes. The lists are cleared after the wait and before the explore screens are shown
// again.
FrameTask ReturnToExploreSetting(bool waitPoints) {
    if (waitPoints) co_yield GStageMgr::WaitPointFinish();
    UI_BattleFinish::mGetItemS.clear();
    UI_BattleFinish::mDic_BattleTeamMemberData.clear();
    UI_BattleFinish::mKizunaLvUpList.clear();
    GData::mIsNowStage = false;
    UI_ExploreSetting::mIsQuickStage = false;
    UI_ExploreSetting::Inst()->Show(true);
    UI_MainBottom::Inst()->Show(true);
    UI_MainTop::Inst()->Show(true);
}

}  // namespace UI_BattleFinish_cpp

// ---- entries ----

void UI_BattleFinish::BattleTeamMemberDataUpdate(const std::vector<TCharacterData>& MemberList) {
    TBattleFinishData::SetMembers(MemberList);
}

void UI_BattleFinish::GetAllItemData(const std::vector<TCommItemData>& AllGetItem) {
    TBattleFinishData::SetItems(AllGetItem);
}

void UI_BattleFinish::OpenBattleFinish() {
    const TBattleFinishEnding& e = TBattleFinishData::mEnding;
    Inst()->Value_SetBattleFinishData(e.team, e.charExp, e.playerExp, e.winCheck, e.finishKind, e.kizuna);
}

void UI_BattleFinish::BattleKizunaOldListUpdate(std::int32_t teamIdx) {
    // The old values are dropped before the range check, so a bad team index leaves an empty map
    // and not the values of an earlier team.
    mKizunaOldTeamIdx = teamIdx;
    mTeamKizunaOldDic.clear();
    if (teamIdx < 0 || static_cast<std::size_t>(teamIdx) >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Error, "UI_BattleFinish", "no battle team {}", teamIdx);
        return;
    }
    const TBattleTeam& team = GData::BattleTeam[static_cast<std::size_t>(teamIdx)];
    for (std::size_t slot = 0; slot < team.charIdx.size(); ++slot) {
        // The friend's card and empty slots (-1) have no entry. Entries are keyed by npcID, so two
        // cards with the same npcID share one and the later slot's value stays.
        if (slot == team.friendIdx || team.charIdx[slot] == -1) continue;
        const TCharacterData card = GFunction::FindCharacterByIndex(team.charIdx[slot]);
        mTeamKizunaOldDic[card.BattleData().npcID] = card.KizunaVal();
    }
}

void UI_BattleFinish::Value_SetBattleFinishData(std::int32_t TeamIndex, std::int32_t CharacterExp,
                                                std::int32_t PlayerExp, std::uint8_t winCheck, std::uint8_t finishKind,
                                                std::int32_t CharKizuna) {
    mBattleTeamIdx = TeamIndex;
    if (UI_Battle::IsExist() && UI_Battle::Inst()->attached()) UI_Battle::Inst()->object().setActive(false);
    // A negative value means there is no change to show. It is brought to exactly -1, and the old
    // values go with it.
    if (CharKizuna < 0) {
        CharKizuna = -1;
        mTeamKizunaOldDic.clear();
    }
    // Prepare reads this by position: 0 team, 1 character experience, 2 player experience, 3
    // finish kind, 4 kizuna. Changing the order here means changing it there and in
    // SetQuickStageFinish.
    mScratchInt = {TeamIndex, CharacterExp, PlayerExp, finishKind, CharKizuna};
    mKizunaLvUpList.clear();
    // Set before Show, because LoadStep binds the reward widgets that belong to this task.
    mDoTaskIndex = 1;
    mWinCheck = winCheck == 1;
    mIsQuickFinish = false;
    mCharExp = CharacterExp;
    mPlayerExp = PlayerExp;
    mAffection = CharKizuna;
    Show(true);
}

// Three values are enough for the stage-clear task. The same gain is stored for the player (1) and
// the characters (2). OpenStageClearFinishUI tests both, so this call has to come first.
void UI_BattleFinish::SetStageClearData(std::int32_t getExp) {
    mScratchInt = {GData::mRoleData.BattleTeamUse, getExp, getExp};
}

void UI_BattleFinish::SetStageExploreGetItem(const std::vector<TStageGotReward>* allGetItem) {
    mGetItemS.clear();
    // A null list counts as no rewards: the list of an earlier stage is already cleared by now.
    if (!allGetItem) return;
    const bool isFrontier = GFunction::ChkIsFrontierStage(GStageMgr::StageID);
    for (const TStageGotReward& got : *allGetItem) {
        mGetItemS.push_back(got.itemReward);
        if (isFrontier) GFunction::AddSaveFrontierPoint(got.itemReward);
    }
}

void UI_BattleFinish::SetQuickStageExploreGetItem(const std::vector<TCommItemData>& allGetItem) {
    mGetItemS.assign(allGetItem.begin(), allGetItem.end());
}

// These rewards wait in their own list while the battle pages of a quick stage are shown;
// QuickStageCheck moves them to mGetItemS for the second pass.
void UI_BattleFinish::SetTempRewardListData(const std::vector<TCommItemData>& allGetItem) {
    mQuickRewardList.assign(allGetItem.begin(), allGetItem.end());
}

void UI_BattleFinish::OpenStageClearFinishUI() {
    mDoTaskIndex = 2;
    // The size test comes first because mScratchInt may still be empty when no experience was set.
    const bool hasExp = mScratchInt.size() > 2 && (mScratchInt[1] != 0 || mScratchInt[2] != 0);
    if (!mGetItemS.empty() || !GStageMgr::mStageStepData.stepRewardAy.empty() || hasExp) {
        Show(true);
        return;
    }
    // With no item, step reward or experience there is nothing to show, so the screen goes
    // straight to the hand-over. Kind 1 has to be set by hand here, since SetResult, which sets it
    // otherwise, does not run.
    mFinishPageKind = 1;
    CloseBattleFinish();
}

// Looks once a frame whether the top bar's AP action has ended, since SetQuickStageFinish hides
// that bar. If the bar does not exist there is no wait.
FrameTask UI_BattleFinish::WaitAPAndEnterStage(std::int32_t TeamIndex, std::int32_t CharacterExp,
                                               std::int32_t PlayerExp, std::int32_t stageID) {
    while (UI_MainTop::IsExist() && UI_MainTop::Inst()->isAPAction()) co_yield nullptr;
    AudioSys::Inst()->PlaySound(SOUND_ENTER);
    Inst()->SetQuickStageFinish(TeamIndex, CharacterExp, PlayerExp, stageID);
}

void UI_BattleFinish::SetQuickStageFinish(std::int32_t TeamIndex, std::int32_t CharacterExp, std::int32_t PlayerExp,
                                          std::int32_t stageId) {
    if (UI_ExploreSetting::IsExist()) UI_ExploreSetting::Inst()->Show(false);
    UI_Map_M::CloseAndDestroy();
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->Show(false);
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->Show(false);
    UI_CommonUI::CloseAndDestroy();
    UI_CharacterInfomation::CloseAndDestroy();
    UI_Home::CloseAndDestroy();
    mTeamKizunaOldDic.clear();
    mBattleTeamIdx = TeamIndex;
    // Same layout as in Value_SetBattleFinishData: finish kind 0 and no kizuna change. Kind 0
    // together with mIsQuickFinish sends CloseBattleFinish into QuickStageCheck.
    mScratchInt = {TeamIndex, CharacterExp, PlayerExp, 0, -1};
    mDoTaskIndex = 1;
    mWinCheck = true;
    mIsQuickFinish = true;
    mStageId = stageId;
    mCharExp = CharacterExp;
    mPlayerExp = PlayerExp;
    mAffection = -1;
    const TStageData& stage = GFunction::GetStageData(stageId);
    // A quick stage takes the rewards of the first step. A stage without steps gets an empty
    // record, so step rewards left from another stage are not shown.
    GStageMgr::mStageStepData = stage.stageStepDataAy.empty() ? TStageStepData{} : stage.stageStepDataAy[0];
    Show(true);
}

// ---- load, show and the preparation ----

void UI_BattleFinish::OnLoadComplete() {
    // The binding has to come first, as the two buttons below are found by it. The events are
    // added here and not in LoadStep, which QuickStageCheck runs again on the same layout.
    LoadStep();
    AddBtnEvent(mPages.mTouch.get(), "OnTouch", 0);
    AddBtnEvent(mPages.mStageRoundBtn.get(), "B_StageRound", 0);
}

void UI_BattleFinish::LoadStep() {
    mPlayerExpSwitch = false;
    // True means there are no closed chests to open. OpenGetItemPage sets it to false; the
    // stage-clear page has no chests and leaves it, so a tap there goes on to PresentList at once.
    mCheckOpenBoxFinish = true;
    mPages.bind(*this);
    mMain.bind(*this);
    mRewardsPanel.bind(*this, mDoTaskIndex);
    for (engine::SceneObject* page : {mPages.mMainPage.get(), mPages.mPlayerLevelUpPage.get(),
                                      mPages.mGetItemPage.get(), mPages.mStageClearPage.get()})
        kit::SetShown(page, false);
    kit::SetShown(mMain.mInfoTip.get(), false);
    kit::SetShown(mMain.mUserLevelUp.get(), false);
    kit::SetShown(mRewardsPanel.mRewardTemplate.get(), false);
    kit::SetShown(mRewardsPanel.mEfClone.get(), false);
    kit::SetShown(mPages.mMainPage.get(), true);
    // Stays hidden until Prepare has filled the page, so the layout's placeholder contents are not
    // seen.
    kit::SetShown(mPages.mContent.get(), false);
    kit::SetShown(mPages.mStageRoundBtn.get(), GStageRound::IsNowStageRound());
}

void UI_BattleFinish::PagesPanel::bind(UI_BattleFinish& screen) {
    mContent = screen.FindInLayout("Content");
    mMainPage = screen.FindInLayout("Content/PageS/MainPage");
    mPlayerLevelUpPage = screen.FindInLayout("Content/PageS/PlayerLevelUpPage");
    mGetItemPage = screen.FindInLayout("Content/PageS/GetItemPage");
    mStageClearPage = screen.FindInLayout("Content/PageS/StageClearPage");
    mTouch = screen.FindInLayout("Content/TouchArea/TouchObject");
    mStageRoundBtn = screen.FindInLayout("Content/Button_AutoLoop");
}

// The boxes of the members who fought take part, in team order without the friend, placed three a row; the others
// are hidden.
void UI_BattleFinish::MainPanel::bind(UI_BattleFinish& screen) {
    engine::SceneObject* boxRoot = screen.FindInLayout("Content/PageS/MainPage/CharacterBoxS");
    for (int i = 0; i < BOX_COUNT; ++i) {
        engine::Transform* box =
            boxRoot && i < boxRoot->transform().childCount() ? boxRoot->transform().child(i) : nullptr;
        CharacterBox[static_cast<std::size_t>(i)] = box ? &box->object() : nullptr;
    }

    mBoxes.clear();
    const TBattleTeam team = screen.BattleTeam();
    std::size_t k = 0;
    // k moves on for a slot without a card too, so a box belongs to a position in the team and not
    // to the number of cards found.
    for (std::size_t slot = 0; slot < team.charIdx.size() && k < CharacterBox.size(); ++slot) {
        if (slot == team.friendIdx) continue;
        engine::SceneObject* box = CharacterBox[k++].get();
        if (!box) continue;
        if (team.charIdx[slot] < 1) {
            box->setActive(false);
            continue;
        }
        box->setActive(true);
        auto* expBox = box->getComponent<Com_BattleFinish_ExpBox>();
        // The component from an earlier bind is used again, because LoadStep can run twice on one
        // layout.
        if (!expBox) expBox = box->addComponent<Com_BattleFinish_ExpBox>();
        expBox->SetStart();
        mBoxes.push_back(expBox);
    }
    // The place follows the index in mBoxes, not the team slot, so a hidden box leaves no gap.
    // With three a row, the fifth box (i = 4) goes to column 1 of row 1.
    for (std::size_t i = 0; i < mBoxes.size(); ++i)
        UI_BattleFinish_cpp::SetLocalPos(&mBoxes[i]->object(),
                                         {BOX_X0 + BOX_DX * static_cast<float>(i % BOX_ROW),
                                          BOX_Y0 - BOX_DY * static_cast<float>(i / BOX_ROW), 0.0f});

    mUserExpCount = screen.FindInLayout<engine::Label>("Content/PageS/MainPage/UserExp/ExpCound");
    mCharExpCount = screen.FindInLayout<engine::Label>("Content/PageS/MainPage/CharacterExp/ExpCound");
    mUserBar = screen.FindInLayout<engine::Sprite>("Content/PageS/MainPage/UserExp/Bar");
    mUserLevelUp = screen.FindInLayout("Content/PageS/MainPage/UserExp/LevelUp");
    mInfoTip = screen.FindInLayout("Content/PageS/MainPage/Info_Tip");
    mQuickMark = screen.FindInLayout("Content/PageS/MainPage/Quickstage");
    mPlayerName = screen.FindInLayout<engine::Label>("Content/PageS/MainPage/PlayerName");
    // The order must match the values array in OpenPlayerLevelUpPage, which pairs the two by
    // index.
    static constexpr std::array<const char*, 8> kLevelLabels = {"L_Lv_Old",     "L_Lv_New",     "L_Ap_Old", "L_Ap_New",
                                                                "L_Friend_Old", "L_Friend_New", "L_Bp_Old", "L_Bp_New"};
    for (std::size_t i = 0; i < kLevelLabels.size(); ++i)
        mLevelLabels[i] =
            screen.FindInLayout<engine::Label>(std::string("Content/PageS/PlayerLevelUpPage/") + kLevelLabels[i]);
}

// Binds the widgets of one task: the chest slots for task 1, the stage-clear boxes for task 2.
// AllBoxS is emptied in both cases, so a second bind does not add the slots twice.
void UI_BattleFinish::RewardsPanel::bind(UI_BattleFinish& screen, std::int32_t doTaskIndex) {
    AllBoxS.clear();
    if (doTaskIndex == 1) {
        if (engine::SceneObject* clone = screen.FindInLayout("Content/PageS/GetItemPage/CloneBox"))
            for (int i = 0; i < clone->transform().childCount(); ++i) {
                engine::SceneObject* slot = &clone->transform().child(i)->object();
                slot->setActive(false);
                AllBoxS.emplace_back(slot);
            }
    }
    if (doTaskIndex == 2) {
        for (std::size_t i = 0; i < mStageRewardBoxsAy.size(); ++i)
            mStageRewardBoxsAy[i] =
                screen.FindInLayout("Content/PageS/StageClearPage/G_RewardBox/S_RBox" + std::to_string(i + 1));
        mRewardBox = screen.FindInLayout("Content/PageS/StageClearPage/G_RewardBox");
        mItemBox = screen.FindInLayout("Content/PageS/StageClearPage/G_ItemBox");
        mItemTemplate = screen.FindInLayout("Content/PageS/StageClearPage/G_ItemBox/G_IBox1");
        engine::SceneObject* b2 = screen.FindInLayout("Content/PageS/StageClearPage/G_ItemBox/G_IBox2");
        engine::SceneObject* b3 = screen.FindInLayout("Content/PageS/StageClearPage/G_ItemBox/G_IBox3");
        if (mItemTemplate && b2 && b3) {
            // The spacing is measured from the layout: the second box gives the column step, the
            // third the row step. With the first box at (0, 0), the second at x = 100 and the
            // third at y = -120, the gap is (100, -120) and rows run downwards. The three boxes
            // then serve as patterns and are hidden.
            cStageItemStartPos = mItemTemplate->transform().localPosition();
            cStageItemGap = {b2->transform().localPosition().x - cStageItemStartPos.x,
                             b3->transform().localPosition().y - cStageItemStartPos.y};
            kit::SetShown(b2, false);
            kit::SetShown(b3, false);
            kit::SetShown(mItemTemplate.get(), false);
        }
        // OpenStageClearPage moves the item box here when there are no step rewards, to fill the
        // space the hidden reward box leaves.
        if (mRewardBox) cStageRewardBoxPos = mRewardBox->transform().localPosition();
    }
    mEfClone = screen.FindInLayout("EFClone");
    for (int r = 1; r <= 6; ++r)
        mEffBoxAy[static_cast<std::size_t>(r)] = UI_BattleFinish_cpp::Child(mEfClone.get(), std::to_string(r));
    // Rarity 0 shares the effect of rarity 1, so Effect can use the rarity directly as an index
    // from 0 to 6.
    mEffBoxAy[0] = mEffBoxAy[1];
    mRewardTemplate = screen.FindInLayout("RewardTemplate");
}

void UI_BattleFinish::OnShow(bool isShow) {
    if (!isShow) return;
    // At this tutorial step the result is not shown at all. mTouchClose is set because
    // CloseBattleFinish does nothing while it is false.
    if (UI_NoviceTeaching::CheckStep(221, 221010) == 2) {
        mTouchClose = true;
        GStageMgr::ChkSendStageClear();
        // Opened again as the stage-clear page, it is skipped as the battle's result was, but the stage still goes
        // on to its clear window as the page's close takes it: closed alone, it left the tutorial waiting for good.
        if (mDoTaskIndex == 2) {
            mFinishPageKind = 1;
            CloseBattleFinish();
            return;
        }
        CloseAndDestroy();
        return;
    }
    if (GStageRound::IsNowStageRound()) GStageRound::SetUIPhase();
    FrameTaskManager::StartFrameTaskEx(Prepare(), nullptr, this, 0.0f, false);
    if (mWinCheck) GStageMgr::ChkSendStageClear();
}

// Returns a copy, or an empty team when the stored index is out of range, so callers need no check
// of their own.
TBattleTeam UI_BattleFinish::BattleTeam() const {
    if (mBattleTeamIdx < 0 || static_cast<std::size_t>(mBattleTeamIdx) >= GData::BattleTeam.size()) return {};
    return GData::BattleTeam[static_cast<std::size_t>(mBattleTeamIdx)];
}

FrameTask UI_BattleFinish::Prepare() {
    // Waits a frame before touching any widget. In the second pass of a quick stage,
    // QuickStageCheck calls LoadStep after Show, and the panels must be bound for the new task
    // before they are filled.
    co_yield nullptr;
    // The members' head pictures, friend included, so that the boxes show them as soon as they are filled.
    const TBattleTeam team = BattleTeam();
    for (const std::int32_t index : team.charIdx) {
        const std::uint16_t cardId = GFunction::FindCharacterByIndex(index).CardID;
        const std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(cardId));
        // Skips slots without a card, cards without a picture name and cards already in the map,
        // so a card that appears twice is loaded once.
        if (cardId == 0 || name.empty() || mDic_CharTexSave.contains(cardId)) continue;
        // A picture the resources do not hold is not waited for: its box asks for it as every head picture is
        // asked for, and falls back as those do.
        const RMS* rms = RMS::Inst();
        if (!RMSPreLoadMgr::ChkResObj(name) && rms && rms->ChkResExists(name)) co_yield RMSPreLoadMgr::PreLoadObj(name);
        if (engine::AssetRef<> texture = RMSPreLoadMgr::GetResObj(name)) mDic_CharTexSave.emplace(cardId, texture);
    }
    // The size tests match what the entries store: five values for a battle, three for a stage
    // clear. The arguments are not in stored order: kizuna is value 4 and comes second. With too
    // few values no page is filled.
    if (mDoTaskIndex == 1 && mScratchInt.size() >= 5)
        DoBattleResult(mScratchInt[0], mScratchInt[4], mScratchInt[1], mScratchInt[2],
                       static_cast<std::uint8_t>(mScratchInt[3]));
    else if (mDoTaskIndex == 2 && mScratchInt.size() >= 3)
        DoStageClear(mScratchInt[0], mScratchInt[1], mScratchInt[2]);
    kit::SetShown(mPages.mContent.get(), true);
    QuickLoadingEff::LoadingEnd();
    // The automatic round is told how long the rewards take. Three items need 0.7 * 3 + 1.0 = 3.1
    // seconds, the moment OpenGetItemPage shows the third one; no items need no time.
    if (GStageRound::IsNowStageRound())
        GStageRound::BattleFinish(
            mWinCheck, mGetItemS.empty() ? 0.0f
                                         : UI_BattleFinish_cpp::kChestGap * static_cast<float>(mGetItemS.size()) +
                                               UI_BattleFinish_cpp::kItemAfterChest);
}

void UI_BattleFinish::Texture2D_CharSet(std::uint16_t charId, engine::TextureWidget* uiTex) {
    if (!uiTex) return;
    const auto it = mDic_CharTexSave.find(charId);
    // A picture that was not preloaded, or is no 2D texture, is left to the usual loading of head
    // pictures.
    const auto texture = it != mDic_CharTexSave.end() ? it->second.as<engine::render::Texture2D>() : nullptr;
    if (!texture) {
        GTextureSys::SetCharHeadTexEX(uiTex, charId);
        return;
    }
    // Named as a load would name it, so that a load still running for the widget is dropped when it ends.
    uiTex->wantedName = engine::text::toUtf8(GFunction::GetCharHeadPicName(charId));
    uiTex->mainTexture = texture;
    uiTex->setAlpha(1.0f);
}

void UI_BattleFinish::DoBattleResult(std::int32_t team, std::int32_t kizuna, std::int32_t charExp,
                                     std::int32_t playerExp, std::uint8_t finishKind) {
    SetResult(team, kizuna, charExp, playerExp, finishKind);
    OpenMainPage();
}

void UI_BattleFinish::DoStageClear(std::int32_t team, std::int32_t playerExp, std::int32_t charExp) {
    // The stage-clear task has no kizuna change (-1) and finish kind 1, which leads
    // CheckRewardPage to the stage-clear page.
    SetResult(team, -1, charExp, playerExp, 1);
    if (playerExp != 0 || charExp != 0) {
        OpenMainPage();
        return;
    }
    // Without experience the main page is passed over. The flag is cleared so that NextPage,
    // called in the MainPage state, does not open a level-up page left from the battle's result.
    Check_PlayerLevelUp = false;
    NextPage();
}

void UI_BattleFinish::SetResult(std::int32_t team, std::int32_t kizuna, std::int32_t charExp, std::int32_t playerExp,
                                std::uint8_t finishKind) {
    mCharacterExp = charExp;
    kit::SetText(mMain.mUserExpCount.get(), UI_BattleFinish_cpp::Num(playerExp));
    kit::SetText(mMain.mCharExpCount.get(), UI_BattleFinish_cpp::Num(charExp));
    mFinishPageKind = finishKind;
    // The boxes read the cards before the records after the battle are written into the bag.
    for (Com_BattleFinish_ExpBox* box : mMain.mBoxes) box->SetData(team, charExp, kizuna);
    for (const auto& entry : mDic_BattleTeamMemberData) GFunction::SetCharacterData(entry.second);
    // The role data already include the gain, so level and experience start at the final values
    // and OpenMainPage winds them back to where the bar should begin.
    mPlayerLevel = mOrig_PlayerLevel = GData::mRoleData.roleLV;
    mPlayerExpNow = static_cast<float>(GData::mRoleData.roleExp);
    // The small extra keeps the whole number intact under floor: a gain of 120 becomes 120.01 and
    // floors to 120. A gain of 0 becomes 0.01, which the tests against 0.9 treat as nothing to
    // run.
    mPlayerExp_AddExp = static_cast<float>(playerExp) + 0.01f;
    mPlayerExp_Add = 0.0f;
    mPlayerExp_Max = static_cast<float>(GFunction::GetRoleLvUpExp(static_cast<std::uint16_t>(mPlayerLevel)));
    kit::SetText(mMain.mPlayerName.get(), GData::mRoleData.roleName);
}

void UI_BattleFinish::OpenMainPage() {
    // PLAYER_LAST_LEVEL is the level at the previous result. If that was already the highest, the
    // gain is dropped and the bar does not run.
    if (PLAYER_LAST_LEVEL < GFunction::GetRoleLvMax()) {
        const float g = std::floor(mPlayerExp_AddExp);
        if (g > 0.0f) {
            // Undoes the gain level by level. With 30 experience at level 10, a gain of 100 and
            // 200 needed at level 9: 30 - 100 is below zero, so the level becomes 9 and the
            // experience 30 + 200 = 230; taking off 100 leaves 130 as the starting point.
            while (mPlayerExpNow - g < 0.0f) {
                // The wind-back never goes below level 1, whatever the tables say.
                if (mPlayerLevel <= 1) {
                    engine::logf(engine::LogLevel::Error, "UI_BattleFinish", "gain {} is more than the levels hold", g);
                    // Taking off g after the loop then gives exactly 0, so the bar starts empty at
                    // level 1.
                    mPlayerExpNow = g;
                    break;
                }
                mPlayerLevel = mOrig_PlayerLevel = mPlayerLevel - 1;
                mPlayerExp_Max =
                    static_cast<float>(GFunction::GetRoleLvUpExp(static_cast<std::uint16_t>(mPlayerLevel)));
                mPlayerExpNow += mPlayerExp_Max;
            }
            mPlayerExpNow -= g;
        }
    } else {
        mPlayerExp_AddExp = 0.0f;
        mPlayerLevel = mOrig_PlayerLevel = PLAYER_LAST_LEVEL;
    }
    // Updated after the comparison above, which needs the old value.
    PLAYER_LAST_LEVEL = GData::mRoleData.roleLV;
    ShowOnly(mPages.mMainPage.get());
    mPlayerExpSwitch = true;
    kit::SetShown(mMain.mQuickMark.get(), mIsQuickFinish);
    kit::SetShown(mMain.mInfoTip.get(), mDoTaskIndex == 1 && !mWinCheck);
    if (mCharacterExp != 0 || mPlayerExp_AddExp >= 0.9f) AudioSys::Inst()->PlaySound(SOUND_RUN);
}

// ---- the player bar ----

void UI_BattleFinish::update() {
    // The step is half the gain per second, so the bar runs for about two seconds whatever the
    // size of the gain.
    if (mPlayerExpSwitch) PlayerBarStep(mPlayerExp_AddExp * 0.5f * engine::clock().delta());
    // The run sound is stopped once, on the frame the bars come to rest on the main page.
    // mRunSoundStopped remembers the last frame's answer and falls back to false when the bars run
    // again.
    const bool finished = IsExpFinish() && mBattleFinishState == BattleFinishState::MainPage;
    if (finished && !mRunSoundStopped) AudioSys::Inst()->StopSound(SOUND_RUN);
    mRunSoundStopped = finished;
}

// Moves the bar by e experience and carries what is left over into the next level. It clears
// mPlayerExpSwitch when it is done, which update and IsExpFinish take as the end of the run.
void UI_BattleFinish::PlayerBarStep(float e) {
    const auto maxLv = static_cast<std::int32_t>(GFunction::GetRoleLvMax());
    if (mPlayerLevel >= maxLv) {
        mPlayerLevel = maxLv;
        mPlayerExpNow = mPlayerExp_Max;
        if (mMain.mUserBar) mMain.mUserBar->setFillAmount(0.0f);
        mPlayerExpSwitch = false;
        return;
    }
    // The last step, or a gain of nothing, takes level and experience from the role data instead
    // of adding up, so rounding in the steps before does not show in the end. If several levels
    // remain, they are passed in one jump.
    if (mPlayerExp_Add + e > mPlayerExp_AddExp || mPlayerExp_AddExp < 0.9f) {
        const std::int32_t now = GData::mRoleData.roleLV;
        if (mPlayerLevel < now) PlayerLevelUpSteps(now);
        mPlayerLevel = now;
        mPlayerExpNow = static_cast<float>(GData::mRoleData.roleExp);
        if (mMain.mUserBar)
            mMain.mUserBar->setFillAmount(mPlayerExp_Max > 0.0f ? mPlayerExpNow / mPlayerExp_Max : 1.0f);
        mPlayerExpSwitch = false;
        return;
    }
    mPlayerExp_Add += e;
    // A step can cross several levels. With 190 of 200 and e = 30, 10 fill the level, the next one
    // starts at 0 and the other 20 are added to it after the loop, unless they fill that level
    // too.
    while (mPlayerExpNow + e >= mPlayerExp_Max) {
        // A level that needs nothing would never end: the bar ends as at the highest level.
        if (mPlayerExp_Max <= 0.0f) {
            engine::logf(engine::LogLevel::Error, "UI_BattleFinish", "player level {} needs no experience",
                         mPlayerLevel);
            if (mMain.mUserBar) mMain.mUserBar->setFillAmount(1.0f);
            mPlayerExpSwitch = false;
            return;
        }
        mPlayerLevel += 1;
        e -= mPlayerExp_Max - mPlayerExpNow;
        mPlayerExpNow = 0.0f;
        PlayerLevelUpSteps(mPlayerLevel);
    }
    mPlayerExpNow += e;
    // The loop ends with the experience below mPlayerExp_Max, so the divisor is above zero here.
    if (mMain.mUserBar) mMain.mUserBar->setFillAmount(mPlayerExpNow / mPlayerExp_Max);
}

// Loads the need of the new level and notes that a level-up page is due. The mark doubles as a
// memory: once it is visible, further levels in the same run bring no second sound.
void UI_BattleFinish::PlayerLevelUpSteps(std::int32_t level) {
    mPlayerExp_Max = static_cast<float>(GFunction::GetRoleLvUpExp(static_cast<std::uint16_t>(level)));
    Check_PlayerLevelUp = true;
    if (mMain.mUserLevelUp && !mMain.mUserLevelUp->activeSelf()) {
        PlaySoundLevelUp();
        mMain.mUserLevelUp->setActive(true);
    }
}

void UI_BattleFinish::PlaySoundLevelUp() {
    const auto now = static_cast<float>(engine::clock().time());
    // Calls within 0.1 seconds of the last played sound are dropped; a later one restarts the
    // sound from its beginning.
    if (now < mLevelUpSoundTime) return;
    AudioSys::Inst()->StopSound(SOUND_LEVEL_UP);
    AudioSys::Inst()->PlaySound(SOUND_LEVEL_UP);
    mLevelUpSoundTime = now + 0.1f;
}

// A box answers true from mCheckRunFinish while it is still running, so one such answer means not
// finished. The player bar must have stopped as well.
bool UI_BattleFinish::IsExpFinish() const {
    for (const Com_BattleFinish_ExpBox* box : mMain.mBoxes)
        if (box->mCheckRunFinish()) return false;
    return !mPlayerExpSwitch;
}

std::vector<Com_BattleFinish_ExpBox*> UI_BattleFinish::ActiveBoxes() const { return mMain.mBoxes; }

// ---- taps and pages ----

void UI_BattleFinish::OnTouch() {
    // While an automatic round runs, taps are ignored. Outside code moves the screen on by calling
    // ClickNextStep through BattleScreenCalls, which does not pass this check.
    if (GStageRound::IsNowStageRound()) return;
    ClickNextStep();
}

void UI_BattleFinish::ClickNextStep() {
    if (mBattleFinishState != BattleFinishState::MainPage) {
        NextPage();
        return;
    }
    // On the main page the first tap ends a running bar, and a later one, when the bars rest,
    // turns the page.
    if (!IsExpFinish()) {
        Skip();
        AudioSys::Inst()->StopSound(SOUND_RUN);
        return;
    }
    if (!mKizunaLvUpList.empty()) {
        // The callback holds a Ref and not this, because the screen may be destroyed while the
        // other window is open.
        engine::Ref<UI_BattleFinish> self(this);
        UI_LoveValUp::OpenUI(mKizunaLvUpList, [self] {
            if (UI_BattleFinish* live = self.get()) live->NextPage();
        });
        return;
    }
    NextPage();
}

void UI_BattleFinish::Skip() {
    if (!mPlayerExpSwitch) return;
    // Past what is left, so that the bar ends on the player's data now.
    PlayerBarStep(mPlayerExp_AddExp - mPlayerExp_Add + 1.0f);
    mPlayerExpSwitch = false;
    for (Com_BattleFinish_ExpBox* box : mMain.mBoxes) box->TouchSkip();
}

// Chooses the next page from the current one. The pages it opens set mBattleFinishState
// themselves; a branch that returns without opening a page leaves the state, so the next call
// comes to the same case.
void UI_BattleFinish::NextPage() {
    switch (mBattleFinishState) {
        case BattleFinishState::MainPage:
            // Unlock hints go first. The main page is not left while the list holds entries, so
            // each call opens the hint window until it is empty.
            if (!GData::mStageUnlockHintList.empty()) {
                UI_StoryHint::Value_OpenMsg({});
                return;
            }
            if (Check_PlayerLevelUp) {
                OpenPlayerLevelUpPage();
                return;
            }
            CheckRewardPage();
            return;
        case BattleFinishState::PlayerLevelUpPage: CheckRewardPage(); return;
        case BattleFinishState::GetItemPage:
            // The first tap on the item page opens the chests still closed; the list is presented
            // by a tap after that.
            if (!mCheckOpenBoxFinish) {
                OpenAllBoxes();
                return;
            }
            PresentList();
            return;
    }
}

// The page has to be one of the four listed here: for any other pointer all four are hidden.
void UI_BattleFinish::ShowOnly(engine::SceneObject* page) {
    for (engine::SceneObject* p : {mPages.mMainPage.get(), mPages.mPlayerLevelUpPage.get(), mPages.mGetItemPage.get(),
                                   mPages.mStageClearPage.get()})
        kit::SetShown(p, p == page);
}

void UI_BattleFinish::OpenPlayerLevelUpPage() {
    PlaySoundLevelUp();
    mBattleFinishState = BattleFinishState::PlayerLevelUpPage;
    ShowOnly(mPages.mPlayerLevelUpPage.get());
    const TPlayerLvData before = GFunction::GetPlayerUpperLimitData(mOrig_PlayerLevel);
    const TPlayerLvData now = GFunction::GetPlayerUpperLimitData(GData::mRoleData.roleLV);
    // Old and new value alternate, in the order of kLevelLabels. The old level is the one
    // OpenMainPage wound back to, so a gain of several levels is shown as one step.
    const std::array<std::int64_t, 8> values = {mOrig_PlayerLevel,
                                                GData::mRoleData.roleLV,
                                                before.apMax,
                                                now.apMax,
                                                GFunction::GetFriendMaxCountForLevel(mOrig_PlayerLevel),
                                                GFunction::GetFriendMaxCount(GData::mRoleData.roleLV),
                                                before.bp,
                                                now.bp};
    for (std::size_t i = 0; i < values.size(); ++i)
        kit::SetText(mMain.mLevelLabels[i].get(), UI_BattleFinish_cpp::Num(values[i]));
}

// Kinds 0 and 3 show items in chests, kind 1 the stage-clear page with step rewards or items.
// Other kinds, and those without rewards, go directly to the hand-over.
void UI_BattleFinish::CheckRewardPage() {
    const bool items = !mGetItemS.empty();
    if ((mFinishPageKind == 0 || mFinishPageKind == 3) && items) {
        OpenGetItemPage();
        return;
    }
    if (mFinishPageKind == 1 && (items || !GStageMgr::mStageStepData.stepRewardAy.empty())) {
        OpenStageClearPage();
        return;
    }
    CloseBattleFinish();
}

// The parent of the touch object is what gets hidden, which takes the touch object with it and
// blocks taps for a while.
engine::SceneObject* UI_BattleFinish::TapArea() const {
    engine::Transform* parent = mPages.mTouch ? mPages.mTouch->transform().parent() : nullptr;
    return parent ? &parent->object() : nullptr;
}

engine::SceneObject* UI_BattleFinish::Effect(std::int32_t rarity) {
    if (rarity < 0 || static_cast<std::size_t>(rarity) >= mRewardsPanel.mEffBoxAy.size()) return nullptr;
    return mRewardsPanel.mEffBoxAy[static_cast<std::size_t>(rarity)].get();
}

// Returns the widget hidden; the caller makes it appear through Delay. Without a parent or
// template it returns null, which Delay ignores.
engine::SceneObject* UI_BattleFinish::PutReward(engine::SceneObject* parent, const TCommItemData& item,
                                                const std::string& name) {
    if (!parent || !mRewardsPanel.mRewardTemplate) return nullptr;
    engine::SceneObject* widget = engine::scene::instantiate(*mRewardsPanel.mRewardTemplate, parent);
    widget->setName(name);
    widget->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    widget->transform().setLocalScale({UI_BattleFinish_cpp::kRewardScale, UI_BattleFinish_cpp::kRewardScale, 1.0f});
    GFunction::SetReward(widget, item, true, false, true, true, false);
    widget->setActive(false);
    return widget;
}

void UI_BattleFinish::Delay(engine::SceneObject* obj, bool active, float secs) {
    if (!obj) return;
    FrameTaskManager::StartFrameTaskEx(
        UI_BattleFinish_cpp::ObjectSetActiveAfterSec(engine::Ref<engine::SceneObject>(obj), active, secs), nullptr,
        this, 0.0f, false);
}

void UI_BattleFinish::OpenGetItemPage() {
    mBattleFinishState = BattleFinishState::GetItemPage;
    ShowOnly(mPages.mGetItemPage.get());
    // Tells NextPage that chests are still closed, so that the next tap opens them instead of
    // leaving the page.
    mCheckOpenBoxFinish = false;
    // The page shows one item per reward slot; every item is still handed on when the list is presented.
    mRewardsPanel.mShownItems = std::min(mGetItemS.size(), mRewardsPanel.AllBoxS.size());
    if (mRewardsPanel.mShownItems < mGetItemS.size())
        engine::logf(engine::LogLevel::Error, "UI_BattleFinish", "{} items, {} reward slots: {} not shown",
                     mGetItemS.size(), mRewardsPanel.AllBoxS.size(), mGetItemS.size() - mRewardsPanel.mShownItems);
    for (std::size_t i = 0; i < mRewardsPanel.mShownItems; ++i) {
        engine::SceneObject* slot = mRewardsPanel.AllBoxS[i].get();
        if (!slot) continue;
        const TCommItemData& item = mGetItemS[i];
        // The name carries the index into mGetItemS, which OnClick_DetailOpen reads back.
        slot->setName(std::to_string(i));
        UI_BattleFinish_cpp::SetLocalPos(slot, UI_BattleFinish_cpp::SlotPos(i));
        slot->setActive(true);
        AddBtnEvent(slot, "OnClick_DetailOpen", 0);
        engine::SceneObject* widget = PutReward(slot, item, "GetItemData");
        const float s = UI_BattleFinish_cpp::kChestGap * static_cast<float>(i + 1);
        // Chests are made for rarities 1 to 6 when both the closed and the open model exist. An
        // item outside that has no chest and appears at its time in an otherwise bare slot.
        if (item.itemRarity >= 1 && item.itemRarity <= 6 && mRewardsPanel.mEfClone) {
            const std::string r = std::to_string(item.itemRarity);
            engine::SceneObject* closed = UI_BattleFinish_cpp::Child(mRewardsPanel.mEfClone.get(), "C" + r);
            engine::SceneObject* open = UI_BattleFinish_cpp::Child(mRewardsPanel.mEfClone.get(), "O" + r);
            if (closed && open) {
                engine::SceneObject* c = engine::scene::instantiate(*closed, slot);
                c->setName("CloseReward");
                c->setActive(true);
                engine::SceneObject* o = engine::scene::instantiate(*open, slot);
                o->setName("OpenReward");
                o->setActive(false);
                // Both timers get the same delay, so the open chest takes the place of the closed
                // one in the same moment. The item follows 0.3 seconds later.
                Delay(c, false, s + UI_BattleFinish_cpp::kChestOpenAfter);
                Delay(o, true, s + UI_BattleFinish_cpp::kChestOpenAfter);
            }
        }
        Delay(widget, true, s + UI_BattleFinish_cpp::kItemAfterChest);
    }
    AudioSys::Inst()->PlaySound(SOUND_ITEM_PAGE);
    kit::SetShown(FindInLayout("Content/PageS/GetItemPage/RewardS/Explore_Reward"), mFinishPageKind == 1);
    kit::SetShown(FindInLayout("Content/PageS/GetItemPage/RewardS/Battle_Reward"), mFinishPageKind != 1);
    engine::SceneObject* tapArea = TapArea();
    kit::SetShown(tapArea, false);
    // Taps come back after 1.5 seconds, before the first item appears at 1.7, so the player can
    // skip the whole sequence through OpenAllBoxes.
    Delay(tapArea, true, UI_BattleFinish_cpp::kTapAfterItems);
    GFunction::CheckLuckyBagHint(mGetItemS);
}

void UI_BattleFinish::OpenAllBoxes() {
    // Set before the call to NextPage below, which would otherwise come straight back here.
    mCheckOpenBoxFinish = true;
    engine::SceneObject* last =
        mRewardsPanel.mShownItems > 0 ? mRewardsPanel.AllBoxS[mRewardsPanel.mShownItems - 1].get() : nullptr;
    engine::SceneObject* lastItem = UI_BattleFinish_cpp::Child(last, "GetItemData");
    // Items appear in slot order, so when the last one is visible the others are too. Then nothing
    // is left to open and the tap counts as one to go on.
    if (!lastItem || lastItem->activeSelf()) {
        NextPage();
        return;
    }
    AudioSys::Inst()->PlaySound(SOUND_CHEST);
    engine::SceneObject* tapArea = TapArea();
    kit::SetShown(tapArea, false);
    Delay(tapArea, true, UI_BattleFinish_cpp::kTapAfterOpenAll);
    for (std::size_t i = 0; i < mRewardsPanel.mShownItems; ++i) {
        engine::SceneObject* slot = mRewardsPanel.AllBoxS[i].get();
        kit::SetShown(UI_BattleFinish_cpp::Child(slot, "OpenReward"), true);
        kit::SetShown(UI_BattleFinish_cpp::Child(slot, "GetItemData"), true);
        kit::SetShown(UI_BattleFinish_cpp::Child(slot, "CloseReward"), false);
    }
}

void UI_BattleFinish::OpenStageClearPage() {
    // The stage-clear page shares the state of the item page, as both lead to PresentList on the
    // next tap.
    mBattleFinishState = BattleFinishState::GetItemPage;
    ShowOnly(mPages.mStageClearPage.get());
    const auto& steps = GStageMgr::mStageStepData.stepRewardAy;
    const std::int32_t stageId = mIsQuickFinish ? mStageId : GStageMgr::StageID;
    const bool isFrontier = GFunction::ChkIsFrontierStage(stageId);
    // Without step rewards their box is hidden and the item box moves up into its place.
    if (steps.empty()) {
        kit::SetShown(mRewardsPanel.mRewardBox.get(), false);
        UI_BattleFinish_cpp::SetLocalPos(mRewardsPanel.mItemBox.get(), mRewardsPanel.cStageRewardBoxPos);
    } else {
        if (steps.size() > mRewardsPanel.mStageRewardBoxsAy.size())
            engine::logf(engine::LogLevel::Error, "UI_BattleFinish", "{} step rewards, {} reward slots", steps.size(),
                         mRewardsPanel.mStageRewardBoxsAy.size());
        for (std::size_t i = 0; i < mRewardsPanel.mStageRewardBoxsAy.size(); ++i) {
            engine::SceneObject* slot = mRewardsPanel.mStageRewardBoxsAy[i].get();
            if (!slot) continue;
            if (i >= steps.size()) {
                slot->setActive(false);
                continue;
            }
            slot->setActive(true);
            UI_BattleFinish_cpp::SetLocalPos(slot, UI_BattleFinish_cpp::SlotPos(i));
            AddBtnEvent(slot, "StageRewardBoxClick", 0);
            // A copy, because the amount is changed for display below and the stage's own record
            // must keep the plain value.
            TCommItemData shown = steps[i];
            if (isFrontier) GFunction::AddSaveFrontierPoint(shown);
            if (shown.itemKind == UI_BattleFinish_cpp::kCoinKind && shown.itemPraAy.size() > 1)
                shown.itemPraAy[1] = GFunction::GetMoneyBonus(shown.itemPraAy[1]);
            Delay(PutReward(slot, shown, "StepReward"), true, UI_BattleFinish_cpp::kStageItemsAfter);
            if (engine::SceneObject* eff = Effect(shown.itemRarity)) engine::scene::instantiate(*eff, slot);
        }
    }
    // Boxes are made from the template for the items found, one per entry. A layout without
    // template or item box ends the loop at once, and the page shows the step rewards alone.
    for (std::size_t i = 0; i < mGetItemS.size() && mRewardsPanel.mItemTemplate && mRewardsPanel.mItemBox; ++i) {
        engine::SceneObject* box =
            engine::scene::instantiate(*mRewardsPanel.mItemTemplate, mRewardsPanel.mItemBox.get());
        box->setName(std::to_string(i));
        // Column i % cStageItemLineMax and row i / cStageItemLineMax, in steps measured by
        // RewardsPanel::bind.
        UI_BattleFinish_cpp::SetLocalPos(box,
                                         {mRewardsPanel.cStageItemStartPos.x +
                                              mRewardsPanel.cStageItemGap.x * static_cast<float>(i % cStageItemLineMax),
                                          mRewardsPanel.cStageItemStartPos.y +
                                              mRewardsPanel.cStageItemGap.y * static_cast<float>(i / cStageItemLineMax),
                                          0.0f});
        box->setActive(true);
        Delay(PutReward(box, mGetItemS[i], "ItemReward"), true, UI_BattleFinish_cpp::kStageItemsAfter);
        if (engine::SceneObject* eff = Effect(mGetItemS[i].itemRarity)) engine::scene::instantiate(*eff, box);
    }
    engine::SceneObject* tapArea = TapArea();
    kit::SetShown(tapArea, false);
    Delay(tapArea, true, UI_BattleFinish_cpp::kStageItemsAfter);
    AudioSys::Inst()->PlaySound(SOUND_CHEST);
    // Step rewards come first, then the items that do not equal an entry already in the list, so
    // equal rewards are given to the hint once.
    std::vector<TCommItemData> all(steps.begin(), steps.end());
    for (const TCommItemData& item : mGetItemS)
        if (std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
    GFunction::CheckLuckyBagHint(all);
}

void UI_BattleFinish::PresentList() {
    std::vector<TCommItemData> list;
    // Kinds 0 and 3 hand on all items, including those that found no slot on the page. Kind 1
    // joins step rewards and items as OpenStageClearPage does for the hint.
    if (mFinishPageKind == 0 || mFinishPageKind == 3) {
        list = mGetItemS;
    } else if (mFinishPageKind == 1) {
        const auto& steps = GStageMgr::mStageStepData.stepRewardAy;
        list.assign(steps.begin(), steps.end());
        for (const TCommItemData& item : mGetItemS)
            if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    // An automatic round must not wait for a player's tap in another window, so it skips UI_Meet
    // and closes at once.
    if (GStageRound::IsNowStageRound()) {
        CloseBattleFinish();
        return;
    }
    engine::Ref<UI_BattleFinish> self(this);
    UI_Meet::Meet(
        UI_Meet::EMeetType::BattleFin,
        [self] {
            if (UI_BattleFinish* live = self.get()) live->CloseBattleFinish();
        },
        std::move(list));
}

void UI_BattleFinish::OnClick_DetailOpen(engine::SceneObject* clicked) {
    if (GStageRound::IsNowStageRound() || !clicked) return;
    const std::string& name = clicked->name();
    // The name must consist of digits, because std::stoul throws on text that does not start with
    // a number.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    const std::size_t i = std::stoul(name);
    if (i < mGetItemS.size()) GFunction::OpenRewardDetail(mGetItemS[i], UI_BattleFinish_cpp::kRewardDetailDepth);
}

void UI_BattleFinish::StageRewardBoxClick(engine::SceneObject* clicked) {
    if (GStageRound::IsNowStageRound() || !clicked) return;
    const std::string& name = clicked->name();
    constexpr std::string_view kPrefix = "S_RBox";
    // These slots keep their layout names, which count from 1: a click on "S_RBox3" gives k = 3
    // and opens steps[2]. The length test allows for a single digit.
    if (name.size() != kPrefix.size() + 1 || name.compare(0, kPrefix.size(), kPrefix) != 0) return;
    const int k = name.back() - '0';
    const auto& steps = GStageMgr::mStageStepData.stepRewardAy;
    if (k >= 1 && static_cast<std::size_t>(k - 1) < steps.size() &&
        steps[static_cast<std::size_t>(k - 1)].itemKind != 0)
        GFunction::OpenRewardDetail(steps[static_cast<std::size_t>(k - 1)], UI_BattleFinish_cpp::kRewardDetailDepth);
}

// ---- the hand-over ----

bool UI_BattleFinish::QuickStageCheck() {
    // A stage with a map goes on when rewards were put aside by SetTempRewardListData. One without
    // a map goes on for its step rewards alone, so the item list is emptied.
    if (GFunction::ChkStageHasMap(mStageId)) {
        if (mQuickRewardList.empty()) {
            FrameTaskManager::StartFrameTaskEx(OpenExploreSettingUI());
            return true;
        }
        mGetItemS = mQuickRewardList;
    } else {
        if (GStageMgr::mStageStepData.stepRewardAy.empty()) {
            FrameTaskManager::StartFrameTaskEx(OpenExploreSettingUI());
            return true;
        }
        mGetItemS.clear();
    }
    // The experience was shown in the first pass. With zeros here DoStageClear finds none and
    // turns directly to the rewards.
    for (std::size_t i = 0; i < 4 && i < mScratchInt.size(); ++i) mScratchInt[i] = 0;
    // NextPage has to start from the main page again; from the GetItemPage state it would present
    // the list before the stage-clear page was opened.
    mBattleFinishState = BattleFinishState::MainPage;
    OpenStageClearFinishUI();
    // Binds again because mDoTaskIndex is now 2 and the stage-clear boxes were not bound for the
    // battle.
    LoadStep();
    // CloseBattleFinish cleared the flag before calling here; without it the second pass could not
    // be closed.
    mTouchClose = true;
    return false;
}

void UI_BattleFinish::CloseBattleFinish() {
    // Lets the hand-over run once: a second tap or callback finds the flag cleared and does
    // nothing, so the next screen is not started twice.
    if (!mTouchClose) return;
    mTouchClose = false;
    switch (mFinishPageKind) {
        case 0:
            if (mIsQuickFinish) {
                // The screen must survive here, so the return skips the CloseAndDestroy at the
                // end. The second pass arrives with kind 1 and takes that case.
                if (!QuickStageCheck()) return;
                break;
            }
            UI_Battle::CloseAndDestroy();
            // The result is recorded before DoProc, which moves the stage on.
            GStageMgr::SetBattleWin(mWinCheck);
            GStageMgr::DoProc();
            if (!mWinCheck && !GStageRound::IsNowStageRound()) UI_MsgBox::ShowOk(BattleTexts::Defeat);
            break;
        case 1:
            if (mIsQuickFinish)
                FrameTaskManager::StartFrameTaskEx(OpenExploreSettingUI());
            else if (!GStageMgr::OpenAllClearUI() && !GStageRound::IsNowStageRound())
                FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(true));
            break;
        case 3:
            UI_Battle::CloseAndDestroy();
            GStageMgr::SetBattleWin(mWinCheck);
            ConnectBattle::returnHome(GData::mConnRoomID == 0);
            break;
        case 4: {
            const TSanctuaryData floor =
                GFunction::GetSanctuaryData(static_cast<std::uint16_t>(GData::mNowInFinityFloor & 0xFFFF));
            UI_Battle::CloseAndDestroy();
            UI_ExploreFinish::mOnCloseMode = 1;
            // The rewards of the current floor are shown by the explore window, not by this
            // screen; its close mode is set before it opens.
            UI_ExploreFinish::OpenExploreFinish(floor.rewardData);
            break;
        }
        default: break;
    }
    if (UI_AutoLoop::ExistAndVisible()) UI_AutoLoop::Inst()->CloseUI();
    if (UI_CommonUI::ExistAndVisible()) UI_CommonUI::Inst()->Value_CloseAllInfoS();
    CloseAndDestroy();
}

// The condition is worked out at the call, while the screen still exists, and goes into the
// coroutine as a plain bool.
FrameTask UI_BattleFinish::OpenExploreSettingUI() {
    // The screen is destroyed while the return runs, so the return keeps nothing of it.
    return UI_BattleFinish_cpp::ReturnToExploreSetting(mWinCheck && GFunction::ChkIsFrontierStage(mStageId));
}

void UI_BattleFinish::B_StageRound() {
    if (GStageRound::IsNowStageRound()) UI_AutoLoop::OpenInfoUI();
}

// Hides the button and does nothing else; the state of the round itself is not changed here.
void UI_BattleFinish::StopStageRound() { kit::SetShown(mPages.mStageRoundBtn.get(), false); }

void UI_BattleFinish::onDestroy() {
    mQuickRewardList.clear();
    mRewardsPanel.AllBoxS.clear();
    // The boxes are plain pointers to components of this layout, so they are dropped before the
    // base class finishes the teardown.
    mMain.mBoxes.clear();
    UISingleton<UI_BattleFinish>::onDestroy();
}

// Holds the handlers that AddBtnEvent is given by name. OnClick_DetailOpen and StageRewardBoxClick
// are attached when their pages open, so a wrong name would show up there and not at loading.
ENGINE_METHODS(UI_BattleFinish, OnTouch, B_StageRound, OnClick_DetailOpen, StageRewardBoxClick)
