// The data side of the board's events: the server's block events of a stage entry, the gathered items and the
// supplies they change, a carried item's use, and the board's end in a clear or a failure.

#include "app/GConst.h"
#include "battle/BattleScreenCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/UI_MsgBox.h"

#include <memory>
#include <optional>

namespace GStageAdvMgr_EvtData_cpp {

constexpr const char* kSender = "GStageAdvMgr";
// The refusal of an item's use is a fixed text of the game, not a text id.
constexpr const char16_t* kItemRefused = u"My precious !";

// Tests IsExist before calling Inst, so callers get either the open screen or null and need only
// one pointer test.
UI_Explore* Explore() { return UI_Explore::IsExist() ? UI_Explore::Inst() : nullptr; }

// One event of the list; false when its bytes ran out.
bool ReadEvt(PacketData& aMsg, TClientBlockEvt& evt) {
    // An event carries no length of its own, only a kind byte followed by the fields of that kind.
    // Each case must therefore read the exact widths in the exact order: one byte too many or too
    // few would shift each later event in the list.
    evt.evtType = aMsg.Get<std::uint8_t>();
    switch (static_cast<EStageEvtKind>(evt.evtType)) {
        case EStageEvtKind::RewardBox:
            evt.praVal1 = aMsg.Get<std::uint8_t>();
            // The entry is set up before it is indexed on the next line; a box holds a single
            // reward.
            evt.SetItemDataAy(1);
            evt.itemDataAy[0].rewardItem = aMsg.Get<TCommItemData>();
            break;
        case EStageEvtKind::Monster:
            evt.battleData.charID = aMsg.Get<std::uint16_t>();
            evt.battleData.npcType = aMsg.Get<std::uint8_t>();
            evt.battleData.battleID = aMsg.Get<std::uint16_t>();
            evt.battleData.moveRange = aMsg.Get<std::uint8_t>();
            break;
        case EStageEvtKind::Chance:
            evt.praVal1 = aMsg.Get<std::uint16_t>();
            evt.praVal2 = aMsg.Get<std::uint8_t>();
            evt.SetItemDataAy(1);
            evt.itemDataAy[0].rewardItem = aMsg.Get<TCommItemData>();
            break;
        case EStageEvtKind::SelChance:
            evt.praVal1 = aMsg.Get<std::uint16_t>();
            // Two options are set up first, and the loop then reads one id, flag and item for each
            // entry of the array.
            evt.SetItemDataAy(2);
            for (TEvtItemData& option : evt.itemDataAy) {
                option.praID = aMsg.Get<std::uint16_t>();
                option.isAdd = aMsg.Get<std::uint8_t>();
                option.rewardItem = aMsg.Get<TCommItemData>();
            }
            break;
        // A kind not listed here takes nothing beyond its kind byte, so the next event is read
        // from the byte right after it.
        default: break;
    }
    // The reads above are not checked one by one; this single test at the end covers the whole
    // event.
    return !aMsg.HasReadError();
}

// A plain range test, so it relies on the kept kinds lying side by side in the enum. A new kind
// placed between RewardBox and SelChance would be kept too and would need its own case in ReadEvt.
bool IsKept(std::uint8_t evtType) {
    return evtType >= static_cast<std::uint8_t>(EStageEvtKind::RewardBox) &&
           evtType <= static_cast<std::uint8_t>(EStageEvtKind::SelChance);
}

// Shared by both endings: the player's model is attached to the map's camera object, 170 units
// down, before the animation starts. Without a player, map or controller the ending goes on
// without it.
void PlayModelEnd(GStageAdvMgr& mgr, ESkillAnimation ani) {
    if (!mgr.mPlayer || !mgr.mStageMap) return;
    if (ModelAnimController* ctrl = mgr.mPlayer->CharCtrl()) {
        ctrl->AttachTo(mgr.mStageMap->MapCamObj(), {0.0f, -170.0f, 0.0f});
        ctrl->Play(ani);
    }
}

}  // namespace GStageAdvMgr_EvtData_cpp

// ---- the server's block events ----

std::optional<GStageAdvMgr::TAdvEvtList> GStageAdvMgr::ParseAdvEvtList(PacketData& aMsg) {
    // Taken before the count is read, so the stored index points at the count byte. It reaches
    // mAdvEvtListIndex only once the whole list has been read; a list cut short leaves the earlier
    // index in place.
    const std::int32_t at = aMsg.Index();
    const auto n = aMsg.Get<std::uint8_t>();
    // A missing count is an error, while a count of 0 is a valid, empty list that still replaces
    // the board's events.
    if (aMsg.HasReadError()) {
        engine::log(engine::LogLevel::Error, GStageAdvMgr_EvtData_cpp::kSender,
                    "event list cut short: the board is left as it was");
        return std::nullopt;
    }
    TAdvEvtList read;
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto x = aMsg.Get<std::uint8_t>();
        const auto y = aMsg.Get<std::uint8_t>();
        TClientBlockEvt evt;
        if (!GStageAdvMgr_EvtData_cpp::ReadEvt(aMsg, evt)) {
            engine::logf(engine::LogLevel::Error, GStageAdvMgr_EvtData_cpp::kSender,
                         "event list cut short at event {} of {}: the board is left as it was", i, n);
            return std::nullopt;
        }
        // The filter comes after the read because the bytes of a dropped event must be consumed as
        // well.
        if (!GStageAdvMgr_EvtData_cpp::IsKept(evt.evtType)) continue;
        // The key is built from the cell, so a cell holds one event and the first one read wins.
        // Three events at (2,5), (2,5) and (3,1) give two entries.
        const std::u16string key = GFunction::GetKeyStr(x, y, 0);
        if (!read.contains(key)) read.emplace(key, std::move(evt));
    }
    mAdvEvtListIndex = at;
    return read;
}

void GStageAdvMgr::ReceiveAdvEvtList(TAdvEvtList list) {
    if (GStageAdvMgr* mgr = Inst()) {
        mgr->PutAdvEvtList(std::move(list));
        return;
    }
    engine::log(engine::LogLevel::Warning, GStageAdvMgr_EvtData_cpp::kSender, "event list without a board: dropped");
}

// Parsing finishes before anything is put on the board, so a false result means the board's events
// were not touched.
bool GStageAdvMgr::ReadAdvEvtList(PacketData& aMsg) {
    std::optional<TAdvEvtList> read = ParseAdvEvtList(aMsg);
    if (read) PutAdvEvtList(std::move(*read));
    return read.has_value();
}

void GStageAdvMgr::PutAdvEvtList(TAdvEvtList list) {
    // Must come before the loop: emplace does not overwrite, so an old event still stored under
    // the same key would win over the new one.
    Clear();
    for (auto& [key, evt] : list) mAdvBlockEvtDic.emplace(key, std::move(evt));
}

// ---- gathered items and supplies ----

void GStageAdvMgr::AddGotItem(std::uint8_t posX, std::uint8_t posY, const TCommItemData& itemData, std::int32_t evtIdx,
                              std::int32_t selIdx, bool isAdd) {
    // A parameter the item does not have counts as 0, so a short list is never indexed past its
    // end.
    const auto param = [&](std::size_t i) -> std::int32_t {
        return i < itemData.itemPraAy.size() ? itemData.itemPraAy[i] : 0;
    };
    // Kind 4 is a supply: it changes the stock at once, without the exploration bonus, and never
    // enters the gathered list. Parameter 0 picks food (0) or water (1), and parameter 1 is the
    // amount. With {1, 30} and isAdd false, 30 water is taken away; another first parameter
    // changes nothing.
    if (itemData.itemKind == 4) {
        const std::int32_t amount = isAdd ? param(1) : -param(1);
        if (param(0) == 0)
            CheckedAddRes(amount, 0, false);
        else if (param(0) == 1)
            CheckedAddRes(0, amount, false);
        return;
    }
    TStageGotReward got;
    got.posX = posX;
    got.posY = posY;
    got.evtIdx = evtIdx;
    got.selIdx = selIdx;
    got.itemReward = itemData;
    // Replaces the copied parameters with exactly two, the second multiplied by the bonus: an
    // amount of 5 with a bonus of 2 is stored as 10. param reads the untouched source item, so the
    // copy made just before does not affect it.
    got.itemReward.itemPraAy = {param(0), param(1) * mExploreBonus};
    mItemGotList.push_back(std::move(got));
}

void GStageAdvMgr::AddGotItemFromSel(const TEvtItemData& itemData, std::int32_t selIdx) {
    // A chosen option has no event index, so -1 is passed and the player's present cell stands in
    // for the event's. The option's flag runs opposite to AddGotItem's parameter: 0 gives the
    // item, any other value passes false.
    const TPoint at = mPlayer ? mPlayer->NowPos() : TPoint{};
    AddGotItem(static_cast<std::uint8_t>(at.pX), static_cast<std::uint8_t>(at.pY), itemData.rewardItem, -1, selIdx,
               itemData.isAdd == 0);
}

void GStageAdvMgr::CheckedAddRes(std::int32_t resFood, std::int32_t resWater, bool isUpdate) {
    // Saved before the change, so mOldResAy holds the stock as it was before the latest call only.
    // Neither supply drops below 0: 10 food with a change of -25 ends at 0, not -15.
    mOldResAy = mResNow;
    mResNow[0] = std::max(mResNow[0] + resFood, 0);
    mResNow[1] = std::max(mResNow[1] + resWater, 0);
    if (isUpdate)
        if (UI_Explore* explore = GStageAdvMgr_EvtData_cpp::Explore()) explore->UpdateUI();
}

// ---- a carried item ----

void GStageAdvMgr::SendUseItem(std::int32_t useIdx) {
    const std::vector<TItemData>& bag = GData::PlayerItemBag;
    // useIdx is a position in the bag, not an item id, and is checked for both ends before the bag
    // is indexed.
    if (useIdx < 0 || static_cast<std::size_t>(useIdx) >= bag.size()) {
        engine::logf(engine::LogLevel::Warning, GStageAdvMgr_EvtData_cpp::kSender, "no item {} in the bag", useIdx);
        return;
    }
    const TItemData& item = bag[static_cast<std::size_t>(useIdx)];
    if (item.Index == -1) return;
    auto request = std::make_shared<PacketData>();
    // The bag order and bag index are both derived from the item's Index, which is why an entry
    // with Index -1 was turned away above. The order and widths of the four fields form the
    // request's layout.
    request->Push<std::uint8_t>(GFunction::GetCardBagOrder(item.Index));
    request->Push<std::uint8_t>(GFunction::GetCardBagIndex(item.Index));
    request->Push<std::uint16_t>(static_cast<std::uint16_t>(item.ItemId));
    request->Push<std::uint32_t>(0);
    GFunction::SendAndWait(request, 7, 7, true);
    // The answer reaches ReceiveUseItem as a bare yes or no, so the item's id is remembered here
    // for UseItem to look up the effect.
    if (GStageAdvMgr* mgr = Inst()) mgr->mUseItemID = item.ItemId;
}

void GStageAdvMgr::ReceiveUseItem(bool aRes) {
    // Both fields are updated before the outcome is tested, so refused uses are counted too.
    ++mUseItemCount;
    mLastUseItem = aRes;
    if (!aRes) {
        // The item panel left the view locked for the item's effect, which a refused use never plays: the box's
        // button gives the board back.
        UI_MsgBox::Inst()->ShowOneBtnMsg(std::u16string(GStageAdvMgr_EvtData_cpp::kItemRefused),
                                         [](const std::vector<std::int32_t>&) {
                                             if (UI_Explore::IsExist()) UI_Explore::Inst()->UnLock();
                                         },
                                         {});
        return;
    }
    if (GStageAdvMgr* mgr = Inst()) mgr->UseItem();
}

void GStageAdvMgr::UseItem() {
    // An id of 0 means no item was remembered; an itemID of 0 in the data fetched below means
    // there is no effect to run.
    if (mUseItemID == 0) return;
    const TSpItem item = GFunction::GetSpItemData(mUseItemID);
    if (item.itemID == 0) return;
    ProcSpecialEff(item.skillEffID, std::vector<std::uint16_t>(item.skillPar.begin(), item.skillPar.end()));
}

void GStageAdvMgr::ProcSpecialEff(std::uint16_t effID, const std::vector<std::uint16_t>& effPraAy) {
    // Missing parameters read as 0, and each effect gets only the first two; an effect id without
    // a case does nothing.
    const auto param = [&](std::size_t i) -> std::int32_t { return i < effPraAy.size() ? effPraAy[i] : 0; };
    switch (effID) {
        case kEffPreview: PreviewBlock(param(0), param(1)); break;
        case kEffTeleport: PlayerRndTransmission(param(0), param(1)); break;
        case kEffAddRes: PlayAddresEff(param(0), param(1)); break;
        default: break;
    }
}

// ---- the board's end ----

void GStageAdvMgr::StageClear() {
    if (GStageAdvMgr* mgr = Inst()) mgr->DoStageClear();
}

void GStageAdvMgr::StageFail() {
    // Counts each call, even when there is no board or adventure map and DoStageFail is not run.
    ++mStageFailCount;
    if (GStageAdvMgr* mgr = Inst(); mgr && HasAdvMap()) mgr->DoStageFail();
}

void GStageAdvMgr::DoStageClear() {
    // Set before PlayEndEff, which calls StageExit at once when there is no exploration screen.
    mIsFail = false;
    HideAllChar();
    // The finish screen is given the address of the board's own list, and only on a clear;
    // DoStageFail hands over no items.
    if (BattleScreenCalls::FinishExist()) BattleScreenCalls::SetStageExploreGetItem(&mItemGotList);
    if (mStageMap) mStageMap->MapMask(true);
    PlayerShowPathRange(false);
    UI_Explore* explore = GStageAdvMgr_EvtData_cpp::Explore();
    if (explore) explore->Lock();
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(22);
    PlayEndEff(14);
    GStageAdvMgr_EvtData_cpp::PlayModelEnd(*this, ESkillAnimation::Win);
}

void GStageAdvMgr::DoStageFail() {
    // Unlike a clear, a failure also marks the stage as over in GStageMgr, before any of the
    // ending plays.
    GStageMgr::mIsStageOver = true;
    mIsFail = true;
    HideAllChar();
    if (mStageMap) mStageMap->MapMask(true);
    PlayerShowPathRange(false);
    if (UI_Explore* explore = GStageAdvMgr_EvtData_cpp::Explore()) explore->Lock();
    if (AudioSys* audio = AudioSys::Inst()) {
        // The music is stopped first, so the failure sound is started after the stop and not
        // caught by it.
        audio->StopMusic();
        audio->PlaySound(23);
    }
    PlayEndEff(22);
    GStageAdvMgr_EvtData_cpp::PlayModelEnd(*this, ESkillAnimation::Down);
}

void GStageAdvMgr::PlayEndEff(std::int32_t effID) {
    UI_Explore* explore = GStageAdvMgr_EvtData_cpp::Explore();
    if (!explore) {
        // Without the screen there is nothing to play on; the board still leaves.
        engine::log(engine::LogLevel::Warning, GStageAdvMgr_EvtData_cpp::kSender, "no exploration screen: leaving");
        StageExit(0.0f);
        return;
    }
    // The callback holds a Ref and tests it, so StageExit is skipped if the Ref no longer leads to
    // a board. The time the effect reports is passed on as the exit's delay argument.
    const engine::Ref<GStageAdvMgr> self(this);
    EffectManager::PlayEft(
        effID, &explore->object(), 0.0f, 0.0f,
        [self](float effTime) {
            if (self) self->StageExit(effTime);
        },
        true);
}

void GStageAdvMgr::ChkSendStageClear() {
    GStageAdvMgr* mgr = Inst();
    // The step index can be negative or past the end of the list, so both ends are checked before
    // the current step is read.
    if (!mgr || mgr->mNowProcEvtIdx < 0 || static_cast<std::size_t>(mgr->mNowProcEvtIdx) >= mgr->mProcEvtList.size())
        return;
    const TProcEvt& evt = mgr->mProcEvtList[static_cast<std::size_t>(mgr->mNowProcEvtIdx)];
    // Only an AfterBattle step whose first parameter is 1 reports a clear. ProcNpcAutoMove queues
    // its own with zeros, so winning against a chasing monster does not end the stage this way.
    if (evt.procType == static_cast<std::int32_t>(EProcType::AfterBattle) && evt.procPra1 == 1)
        GStageMgr::SendStageClear();
}

void GStageAdvMgr::PlayBattleEff() {
    if (GStageAdvMgr* mgr = Inst()) mgr->DoPlayBattleEff();
}

void GStageAdvMgr::ReceiveBattle() { PlayBattleEff(); }
