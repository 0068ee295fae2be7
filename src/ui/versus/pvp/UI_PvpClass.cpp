/*
 * Runs the class ladder's challenge page and reward menu, both as groups of one layout of which
 * OnShow shows the one ClassPage asks for. An incoming offer is stored in TClassChallenge, whose
 * challengers this screen reads through references, and then the page is redrawn or opened through
 * the bottom bar. Tapping a challenger sends the battle id copied from that offer along with the
 * player's id and a difficulty. The challenge page locks the screen and changes the bars, and
 * giving up undoes both. The reward buttons open separate list screens, also through the bottom
 * bar.
 */
#include "ui/versus/pvp/UI_PvpClass.h"

#include "app/PhoneInfo.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/ClassTexts.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"
#include "ui/versus/pvp/UI_PvpClassReward.h"

#include <array>
#include <string>

namespace UI_PvpClass_cpp {

// The lambda keeps its own copy of page, so it stays valid if the bar runs it after this function
// has returned.
void OpenRewardList(UI_PvpClassReward::EClassRewardPage page) {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_CLASS_REWARD_LIST, [page] { UI_PvpClassReward::Inst()->openPvpClassReward(page); },
        [] { UI_PvpClassReward::CloseAndDestroy(); }, u"", true, 1, true, true);
}

}  // namespace UI_PvpClass_cpp

// Button handlers are bound by name, and the same names stand in ENGINE_METHODS at the end;
// renaming a handler means changing both places.
void UI_PvpClass::OnLoadComplete() {
    mRewardGrp = FindInLayout("Reward");
    mChallengeGrp = FindInLayout("Challenge");
    mBoardGrp = FindInLayout("Leaderboard");
    mEasyRow = FindInLayout("Challenge/PlayerEasy");
    mNormalRow = FindInLayout("Challenge/PlayerNormal");
    mHardRow = FindInLayout("Challenge/PlayerHard");
    // Added only when found, so the list doesn't start with an empty entry.
    if (engine::SceneObject* row = FindInLayout("Leaderboard/List/Grp")) mPlayerRankObj.emplace_back(row);
    AddBtnEvent(FindInLayout("Reward/B_RankingReward"), "clickRankingReward", 0);
    AddBtnEvent(FindInLayout("Reward/B_RankReward"), "clickRankReward", 0);
    AddBtnEvent(FindInLayout("Reward/B_PointReward"), "clickPointReward", 0);
    // This path and the next two have a space after "B_". The text is looked up as written, so
    // removing the space here alone would ask for a different object.
    AddBtnEvent(FindInLayout("Reward/B_ FrequencyReward"), "clickPlayTimeReward", 0);
    AddBtnEvent(FindInLayout("Reward/B_ WinReward"), "clickWinReward", 0);
    AddBtnEvent(FindInLayout("Reward/B_ LoseReward"), "clickLoseReward", 0);
    AddBtnEvent(FindInLayout("Challenge/B_GiveUp"), "clickGiveUp", 0);
    AddBtnEvent(FindUnder(mEasyRow.get(), "B_Right"), "clickEasy", 0);
    AddBtnEvent(FindUnder(mNormalRow.get(), "B_Right"), "clickNormal", 0);
    AddBtnEvent(FindUnder(mHardRow.get(), "B_Right"), "clickHard", 0);
}

// The row objects are destroyed before the list that refers to them is cleared, and the base
// class's own teardown comes last.
void UI_PvpClass::onDestroy() {
    for (engine::Ref<engine::SceneObject>& row : mPlayerRankObj)
        if (engine::SceneObject* obj = row.get()) engine::scene::destroy(obj);
    mPlayerRankObj.clear();
    UISingleton<UI_PvpClass>::onDestroy();
}

// ClassPage has to be set before Show, since OnShow chooses the group from it.
void UI_PvpClass::openPvpClass(EClassPage page) {
    ClassPage = page;
    Show(true);
}

void UI_PvpClass::HideGroups() {
    SceneObjectUtil::SetGobjActive(mRewardGrp, false);
    SceneObjectUtil::SetGobjActive(mChallengeGrp, false);
    SceneObjectUtil::SetGobjActive(mBoardGrp, false);
}

void UI_PvpClass::OnShow(bool isShow) {
    if (!isShow) return;
    switch (ClassPage) {
        case EClassPage::Challenge:
            // The task runs over several frames, so it gets a Ref it can test instead of a bare
            // pointer to a screen that may be destroyed meanwhile.
            FrameTaskManager::StartFrameTaskEx(openChallenge(engine::Ref<UI_PvpClass>(this)));
            return;
        case EClassPage::RewardMenu:
            HideGroups();
            SceneObjectUtil::SetGobjActive(mRewardGrp, true);
            return;
        // None and RankBoard end here, with all three groups hidden.
        default: HideGroups(); return;
    }
}

// Fills the page and locks the screen at once, then waits for the bar's animation before calling
// OpenCloseTopDown. The lock isn't released here; clickGiveUp does that.
FrameTask UI_PvpClass::openChallenge(engine::Ref<UI_PvpClass> self) {
    if (!self) co_return;
    self->RefreshChallenge();
    UI_MainBottom::Inst()->ScreenLock(true);
    // At least one frame passes before the animation is first asked about. After each yield both
    // the screen and the bar are tested again, as either may have gone in between.
    co_yield nullptr;
    while (self && UI_MainBottom::IsExist() && !UI_MainBottom::Inst()->isEventAnimeDone()) co_yield nullptr;
    // The wait also ends when the screen or the bar is gone, hence the same test once more.
    if (self && UI_MainBottom::IsExist()) UI_MainBottom::Inst()->OpenCloseTopDown(false, false);
}

// The challenge group is shown last, after its three rows are filled, so a redraw of a visible
// page also starts from all groups hidden.
void UI_PvpClass::RefreshChallenge() {
    HideGroups();
    const auto fill = [](engine::SceneObject* row, const TChallenge& c) {
        UI_PvpClassEnterance::SetPlayerInfo(row, c.playerID, c.cardID, c.name, -1, c.rank, c.winVal, c.loseVal, c.lv,
                                            c.battleVal);
    };
    fill(mEasyRow.get(), mEasyPlayer);
    fill(mNormalRow.get(), mNormalPlayer);
    fill(mHardRow.get(), mHardPlayer);
    SceneObjectUtil::SetGobjActive(mChallengeGrp, true);
}

// Storing comes first because OpenChallenge takes the battle id and the rows' data from
// TClassChallenge.
void UI_PvpClass::getChallengeInfo(const TChallengeOffer& challenge) {
    TClassChallenge::Store(challenge);
    for (const TChallenge& c : challenge.challengers) GFunction::SetPlayerNameToCache(c.playerID, c.name);
    OpenChallenge();
}

// The battle id is copied before the branch, so a redraw and a fresh opening both leave
// sendPvpStart with the id of the offer on show.
void UI_PvpClass::OpenChallenge() {
    UI_PvpClass* screen = Inst();
    screen->mClassBattleID = TClassChallenge::mBattleID;
    if (ExistAndVisible() && screen->ClassPage == EClassPage::Challenge) {
        screen->RefreshChallenge();
        return;
    }
    // The bar's callback holds this Ref and does nothing if the screen has gone by the time it
    // runs.
    engine::Ref<UI_PvpClass> self(screen);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_CLASS_CHALLENGE,
        [self] {
            if (UI_PvpClass* s = self.get()) s->openPvpClass(EClassPage::Challenge);
        },
        [] { UI_PvpClass::CloseAndDestroy(); }, u"", true, 1, false, false);
}

// A tap during a pending request is dropped, so a double tap doesn't send two starts. The order
// and widths of the pushes are the message's format: check string, 32-bit battle id, 32-bit player
// id, then one byte of difficulty.
void UI_PvpClass::sendPvpStart(std::uint32_t enemyPlayerID, std::uint8_t hardMode) {
    if (GFunction::IsWaitServer()) return;
    PacketData msg(false);
    msg.Push(PhoneInfo::GetStageCheckStr());
    msg.Push<std::uint32_t>(mClassBattleID);
    msg.Push<std::uint32_t>(enemyPlayerID);
    msg.Push<std::uint8_t>(hardMode);
    GFunction::SendAndWait(msg, 8, 5);
}

// The difficulty counts down as the fight gets harder: 3 for easy, 2 for normal, 1 for hard.
void UI_PvpClass::clickEasy(engine::SceneObject*) { sendPvpStart(mEasyPlayer.playerID, 3); }
void UI_PvpClass::clickNormal(engine::SceneObject*) { sendPvpStart(mNormalPlayer.playerID, 2); }
void UI_PvpClass::clickHard(engine::SceneObject*) { sendPvpStart(mHardPlayer.playerID, 1); }

// Nothing happens until the player confirms. The callback then restores the bars and lifts the
// lock that openChallenge set before it closes the page; without that the next page would be left
// with both. No message is sent from here.
void UI_PvpClass::clickGiveUp(engine::SceneObject*) {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(ClassTexts::GiveUp,
                                     [](const std::vector<std::int32_t>&) {
                                         UI_MainBottom* bar = UI_MainBottom::Inst();
                                         bar->OpenCloseTopDown(true, true);
                                         bar->ScreenLock(false);
                                         bar->closeLvAPage(1);
                                     },
                                     {}, true, {});
}

// Builds the list afresh from the reward table and the player's progress; an empty table gives a
// group with its texts but no rewards.
TCommRewardGrp UI_PvpClass::RewardGroup(bool points) {
    const std::vector<TClassReward>& list = points ? GData::mClassRewardPoint : GData::mClassRewardPlayTime;
    const std::int32_t got = points ? GData::mPvpData.pointReward : GData::mPvpData.playTimeReward;
    TCommRewardGrp grp;
    const std::int32_t n = static_cast<std::int32_t>(list.size());
    // The received count marks entries from the end of the list. With n = 5 and got = 2, i = 4
    // gives 0 < 2 and i = 3 gives 1 < 2, both received, while i = 2 gives 2 < 2, not received. A
    // count of 0 marks none, and a count of n or more marks all. The result therefore depends on
    // the table's order.
    for (std::int32_t i = 0; i < n; ++i) {
        TCommReward r;
        r.commonItem = list[static_cast<std::size_t>(i)].commItem;
        r.getValue = list[static_cast<std::size_t>(i)].parms;
        r.getValue2 = 0;
        // The last ones received count as received.
        r.isGet = (n - 1 - i) < got;
        grp.rewardList.push_back(r);
    }
    grp.btnName = GFunction::GetCommStr(points ? ClassTexts::PointRewardButton : ClassTexts::PlayRewardButton);
    // The number put into the text is the progress so far (points or plays), not the count of
    // rewards received.
    grp.infoText =
        points ? engine::text::format(GFunction::GetCommStr(ClassTexts::PointRewardInfo), GData::mPvpData.point)
               : engine::text::format(GFunction::GetCommStr(ClassTexts::PlayRewardInfo), GData::mPvpData.playVal);
    grp.rewardTitleFormat = GFunction::GetCommStr(points ? ClassTexts::PointRewardTitle : ClassTexts::PlayRewardTitle);
    grp.isTower = false;
    return grp;
}

// RewardGroup is called inside the opening callback, so the received marks are those at the time
// the list opens, not those at the tap.
void UI_PvpClass::clickPointReward(engine::SceneObject*) {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_CLASS_REWARD_LIST, [] { UI_CommonRewardList::Inst()->OpenCommonRewardList(0, {RewardGroup(true)}); },
        [] { UI_CommonRewardList::Inst()->CloseUI(); }, u"", true, 1, true, true);
}

// Shares its page id with the point list and the four ladder lists; the callbacks decide which
// screen opens, so each opener must be paired with the closing call of the same screen.
void UI_PvpClass::clickPlayTimeReward(engine::SceneObject*) {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_CLASS_REWARD_LIST,
        [] { UI_CommonRewardList::Inst()->OpenCommonRewardList(0, {RewardGroup(false)}); },
        [] { UI_CommonRewardList::Inst()->CloseUI(); }, u"", true, 1, true, true);
}

void UI_PvpClass::clickRankReward(engine::SceneObject*) {
    UI_PvpClass_cpp::OpenRewardList(UI_PvpClassReward::EClassRewardPage::Rank);
}
void UI_PvpClass::clickWinReward(engine::SceneObject*) {
    UI_PvpClass_cpp::OpenRewardList(UI_PvpClassReward::EClassRewardPage::Win);
}
void UI_PvpClass::clickLoseReward(engine::SceneObject*) {
    UI_PvpClass_cpp::OpenRewardList(UI_PvpClassReward::EClassRewardPage::Lose);
}
void UI_PvpClass::clickRankingReward(engine::SceneObject*) {
    UI_PvpClass_cpp::OpenRewardList(UI_PvpClassReward::EClassRewardPage::Ranking);
}

ENGINE_METHODS(UI_PvpClass, clickGiveUp, clickEasy, clickNormal, clickHard, clickRankingReward, clickRankReward,
               clickPointReward, clickPlayTimeReward, clickWinReward, clickLoseReward)
