// The frontier event's map (map 1) with its points panel, and the arrival messages of every showing: the guild's
// opening once, and after a story stage where the next one lies.

#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "packet/PacketData.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "rules/texts/TowerTexts.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/tower/UI_InFinity.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace UI_Map_M_Frontier_cpp {

// The number goes in at the slot, while PT_STR is appended after an already formatted number: with
// 120 points and a next reward at 500 the panel reads "120pt" and "/ 500pt".
constexpr const char16_t* POINT_STR = u"/ {0}pt";
constexpr const char16_t* PT_STR = u"pt";

constexpr std::int32_t kFrontierTitle = 400;

}  // namespace UI_Map_M_Frontier_cpp

// A coroutine that tries the preloaded asset first and waits on RMS when that is missing.
// mFrontier.mFrontierMapObj is assigned in the last step, so a failed load or copy leaves it as it
// was.
FrameTask UI_Map_M::LoadFrontierMap() {
    engine::AssetRef<> res = RMSPreLoadMgr::GetResObj("FrontierMap");
    if (!res) {
        auto holder = std::make_shared<ResObj>();
        co_yield RMS::Inst()->LoadEx("FrontierMap", holder, nullptr, nullptr);
        // The reference is taken out of the holder before DelObj, since the rest of the method
        // works on res alone.
        res = holder->loadedObj;
        holder->DelObj();
    }
    const engine::AssetRef<engine::assets::Prefab> prefab = res.as<engine::assets::Prefab>();
    if (!prefab) {
        engine::log(engine::LogLevel::Error, "UI_Map_M", "the frontier map did not load");
        co_return;
    }
    engine::SceneObject* copy = engine::assets::instantiate(*prefab, &object());
    if (!copy) co_return;
    // The copy starts hidden; showing it is left to whoever uses mFrontierMapObj.
    copy->setActive(false);
    mFrontier.mFrontierMapObj = copy;
}

void UI_Map_M::SetFrontierInfo() {
    if (!ChkIsFrontierMap()) return;
    if (mFrontier.mNowActName)
        mFrontier.mNowActName->setText(GFunction::GetActStr(UI_Map_M_Frontier_cpp::kFrontierTitle));
    if (mFrontier.mNowPointL)
        mFrontier.mNowPointL->setText(engine::text::format(u"{0}", GData::mFrontierNowPoint) +
                                      UI_Map_M_Frontier_cpp::PT_STR);
    // An empty reward list counts as reached: there is no next reward to show. So do points standing exactly on
    // the last reward, which the final check (strictly above it) lets through: no reward lies above them.
    const TFrontierReward next = GFunction::GetFrontierNextPointReward(GData::mFrontierNowPoint);
    // Each of these three cases means there is nothing further to announce, so the next-reward
    // widgets are blanked together and the method ends. Points of 500 with a next reward at 500
    // stop here; with one at 800 they go on.
    if (GData::mFPointRewardList.empty() || GFunction::ChkFrontierFinalPointReward(GData::mFrontierNowPoint) ||
        next.rewardPoint <= GData::mFrontierNowPoint) {
        if (mFrontier.mNextPointL) mFrontier.mNextPointL->setText(u"");
        if (mFrontier.mFrontierReward) mFrontier.mFrontierReward->setActive(false);
        if (mFrontier.mFrontierNextLabel) mFrontier.mFrontierNextLabel->setActive(false);
        return;
    }
    if (mFrontier.mNextPointL)
        mFrontier.mNextPointL->setText(
            engine::text::format(UI_Map_M_Frontier_cpp::POINT_STR, GFunction::GetNextPoint()));
    // Switched on again explicitly, because an earlier call may have hidden it in the branch
    // above.
    if (mFrontier.mFrontierNextLabel) mFrontier.mFrontierNextLabel->setActive(true);
    if (mFrontier.mFrontierReward) {
        mFrontier.mFrontierReward->setActive(true);
        GFunction::SetReward(mFrontier.mFrontierReward.get(), GFunction::GetPackageData(next.itemId).item, false, false,
                             false, false, false);
    }
}

void UI_Map_M::B_FrontierInfo(engine::SceneObject*) { SendServerFrontier(); }

void UI_Map_M::SendServerFrontier() {
    PacketData msg;
    GFunction::SendAndWait(msg, 16, 20);
}

// The order decides: being in the event wins over a known activity id, which opens the top 100
// instead. The message is left for an id of 0.
void UI_Map_M::BtnInFinityClick() {
    if (GData::mIsInFinity)
        UI_InFinity::Inst()->OpenUI();
    else if (GData::mInFinityActID != 0)
        UI_InFinityRank::OpenTop100();
    else
        UI_MsgBox::ShowOk(TowerTexts::NoInfinity);
}

void UI_Map_M::OnFacilityLevelMsgChecked() { mIsWaitingForClick = false; }

// Runs as a coroutine that holds up to two message boxes one after the other, each keeping it
// suspended until mIsWaitingForClick is cleared. The story part depends on mIsShowNextStoryMsg,
// which SetStoryHint sets, so that method has to run first.
FrameTask UI_Map_M::CheckFacilityLevel() {
    // The callbacks hold this reference instead of a bare pointer and test it, because the map may
    // be gone by the time the box is clicked.
    engine::Ref<UI_Map_M> self(this);
    if (GData::mGuildFisrtOpen) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(GFunction::GetCommStr(StageTexts::GuildOpened),
                                         [self](const std::vector<std::int32_t>&) {
                                             if (UI_Map_M* s = self.get()) s->OnFacilityLevelMsgChecked();
                                         },
                                         {});
        // Cleared once the box is up, so the next showing skips the opening message.
        GData::mGuildFisrtOpen = false;
        mIsWaitingForClick = true;
        while (mIsWaitingForClick) co_yield nullptr;
    }
    if (!mIsShowNextStoryMsg) co_return;
    const std::uint16_t target = GFunction::GetCityIdForStageId(GData::mNowStoryStageID);
    const std::uint16_t before = GFunction::GetCityIdForStageId(mBeforeStoryStageId);
    const std::uint8_t targetMap = GFunction::GetMapID(target);
    // Stages are compared by city: moving on to another stage in the same city brings no message,
    // and the remembered stage is kept for a later run.
    if (target == before) co_return;
    // The highest stage listed with a city. With 40 as the highest and 41 as the current stage,
    // the text below says that all stories are played, unless the target already lies on this map.
    std::int32_t greatest = 0;
    for (const auto& [stage, city] : GData::mStoryCityDic) greatest = std::max<std::int32_t>(greatest, stage);
    // The city before has already been read, so the stage can be forgotten here; SetStoryHint then
    // finds 0 and does not raise the message again.
    mBeforeStoryStageId = 0;
    std::u16string text;
    if (targetMap == mCurMapId)
        text = engine::text::format(GFunction::GetCommStr(StageTexts::NextStoryHere), GFunction::GetMapName(targetMap),
                                    GFunction::GetCityNameStr(target));
    else if (greatest < GData::mNowStoryStageID)
        text = GFunction::GetCommStr(StageTexts::AllStoriesPlayed);
    else
        text = engine::text::format(GFunction::GetCommStr(StageTexts::NextStoryElsewhere),
                                    GFunction::GetMapName(targetMap), GFunction::GetCityNameStr(target),
                                    GFunction::GetMapName(targetMap));
    UI_MsgBox::Inst()->ShowOneBtnMsg(text,
                                     [self, target, targetMap](const std::vector<std::int32_t>&) {
                                         UI_Map_M* s = self.get();
                                         if (!s) return;
                                         if (UI_ExploreList::ExistAndVisible() && UI_MainBottom::IsExist())
                                             UI_MainBottom::Inst()->closeLvBPage();
                                         // The map is compared again at click time. When the
                                         // target is here the panel springs to its city and the
                                         // arrow is refreshed from the callback; otherwise just
                                         // the flags change.
                                         if (targetMap == s->mCurMapId) {
                                             const engine::Vec2 pos = s->GetBackPointPos(target);
                                             engine::Ref<UI_Map_M> again(s);
                                             s->SpringCurrentPanel(
                                                 {pos.x, pos.y, 0.0f},
                                                 [again] {
                                                     if (UI_Map_M* m = again.get()) m->mBattleReturnLock = false;
                                                 },
                                                 [again] {
                                                     if (UI_Map_M* m = again.get()) m->SetStoryHintArrow();
                                                 });
                                         }
                                         // Used without s and without a captured this, so it has
                                         // to be a static member, shared by every instance of the
                                         // map.
                                         mIsShowNextStoryMsg = false;
                                         s->mIsWaitingForClick = false;
                                     },
                                     {});
    mIsWaitingForClick = true;
    while (mIsWaitingForClick) co_yield nullptr;
}
