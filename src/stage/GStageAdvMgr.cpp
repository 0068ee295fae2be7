/*
 * Packs the board's buffs and gathered items into outgoing messages, guards the two resource
 * arrays, and fills the StageCalls table. The table is filled during static initialisation, when
 * no board need exist, so its lambdas look the instance up at call time and do nothing or return a
 * default without one. The two message writers sort entries into groups first, since PushGroup
 * writes a count ahead of the entries.
 */
#include "stage/GStageAdvMgr.h"

#include "app/StageCalls.h"
#include "packet/PacketData.h"
#include "stage/GStageMgr.h"

#include <cstddef>
#include <limits>

namespace GStageAdvMgr_cpp {

// The count travels in one byte; 256 cast to it would read as 0 while 256 entries followed.
constexpr std::size_t kMaxGroup = std::numeric_limits<std::uint8_t>::max();

// Must pass before resKind is used as an index: the arrays hold two elements, and -1 cast to
// size_t would land far outside them.
bool IsResKind(std::int32_t resKind, const char* what) {
    if (resKind == 0 || resKind == 1) return true;
    engine::logf(engine::LogLevel::Error, "GStageAdvMgr", "{}: no resource kind {}", what, resKind);
    return false;
}

// A buff with 3 turns left and effect 999 is sent; 0 turns or effect 1000 keeps it out.
bool IsSentBuff(const TStageBuff& buff) { return buff.mNowTurn != 0 && buff.mSkillEffID < 1000; }

// Writes a counted group; a group past what its count byte holds is cut, and the cut is logged.
template <class T, class F>
void PushGroup(PacketData& aMsg, const std::vector<T>& group, const char* what, F&& push) {
    const std::size_t n = group.size() < kMaxGroup ? group.size() : kMaxGroup;
    if (group.size() > n)
        engine::logf(engine::LogLevel::Error, "GStageAdvMgr", "{}: {} of {} left out", what, group.size() - n,
                     group.size());
    // The count comes first and uses the cut size n: for 300 entries, 255 is written and the last
    // 45 are dropped, so a reader stays aligned with what follows.
    aMsg.Push<std::uint8_t>(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) push(group[i]);
}

// The board's screens reach the board through here.
[[maybe_unused]] const bool kStageCallsSet = (
    StageCalls::sAdvBoardUp = [] { return GStageAdvMgr::Inst() != nullptr; },
    StageCalls::sAdvBoardObject = []() -> engine::SceneObject* {
        GStageAdvMgr* mgr = GStageAdvMgr::Inst();
        return mgr ? &mgr->object() : nullptr;
    },
    StageCalls::sAdvDoProc = &GStageAdvMgr::DoProc,
    StageCalls::sAdvInvokeAfter =
        [](float delaySecs, StageCalls::Action action) {
            // With no board the action is dropped, not kept for a later one.
            if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->invokeAfter(delaySecs, std::move(action));
        },
    StageCalls::sAdvResNow = &GStageAdvMgr::GetResNow, StageCalls::sAdvResMax = &GStageAdvMgr::GetResMax,
    StageCalls::sAdvAddResMsgStr = &GStageAdvMgr::GetAddResMsgStr,
    StageCalls::sAdvSendUseItem = &GStageAdvMgr::SendUseItem,
    StageCalls::sAdvRefreshBuff =
        [] {
            if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->RefreshBuff();
        },
    StageCalls::sAdvAddBuff =
        [](std::uint16_t buffID, bool isGood) {
            if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->AddBuff(buffID, isGood);
        },
    StageCalls::sAdvRemoveBuff =
        [](std::int32_t buffIdx, bool isGood) {
            if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->RemoveBuff(buffIdx, isGood);
        },
    StageCalls::sAdvSetTempBuff =
        [](std::int32_t buffID, std::int32_t selIdx) {
            if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->SetTempBuff(buffID, selIdx);
        },
    StageCalls::sAdvAddGotItemFromSel =
        [](const TEvtItemData& itemData, std::int32_t selIdx) {
            if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->AddGotItemFromSel(itemData, selIdx);
        },
    StageCalls::sAdvChkSameEffBuff =
        [](std::uint16_t buffID, bool isGood) {
            const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
            return mgr ? mgr->ChkSameEffBuff(buffID, isGood) : -1;
        },
    StageCalls::sAdvBuffIDByIdx = [](std::int32_t buffIdx, bool isGood) -> std::uint16_t {
        const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
        return mgr ? mgr->GetBuffIDByIdx(buffIdx, isGood) : 0;
    },
    StageCalls::sAdvBuffNowTurnByIdx =
        [](std::int32_t buffIdx, bool isGood) {
            const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
            return mgr ? mgr->GetBuffNowTurnByIdx(buffIdx, isGood) : 0;
        },
    true);

}  // namespace GStageAdvMgr_cpp

bool GStageAdvMgr::StageCallsSet() { return GStageAdvMgr_cpp::kStageCallsSet; }

// Only the kind is checked; value is stored as given, with no clamp to what GetResMax returns.
void GStageAdvMgr::CheckedSetResNow(std::int32_t resKind, std::int32_t value) {
    if (GStageAdvMgr_cpp::IsResKind(resKind, "resource")) mResNow[static_cast<std::size_t>(resKind)] = value;
}

void GStageAdvMgr::CheckedSetMoveCost(std::int32_t resKind, std::int32_t value) {
    if (GStageAdvMgr_cpp::IsResKind(resKind, "move cost")) mMoveCost[static_cast<std::size_t>(resKind)] = value;
}

// One untargeted buff at (3, 4) and one for member index 0 at (5, 6) give the bytes 1, 3, 4, 1, 5,
// 6, 1. An empty group still writes its count of 0.
void GStageAdvMgr::PushBuffMsg(PacketData& aMsg) {
    std::vector<TStageBuff> untargeted;
    std::vector<TStageBuff> targeted;
    // mBuffList goes first, so within a group a cut at 255 drops debuffs before buffs.
    for (const std::vector<TStageBuff>* list : {&mBuffList, &mDebuffList})
        for (const TStageBuff& buff : *list)
            if (GStageAdvMgr_cpp::IsSentBuff(buff)) (buff.mSelIdx < 0 ? untargeted : targeted).push_back(buff);
    GStageAdvMgr_cpp::PushGroup(aMsg, untargeted, "untargeted buffs", [&](const TStageBuff& b) {
        aMsg.Push<std::uint8_t>(b.posX);
        aMsg.Push<std::uint8_t>(b.posY);
    });
    GStageAdvMgr_cpp::PushGroup(aMsg, targeted, "member buffs", [&](const TStageBuff& b) {
        aMsg.Push<std::uint8_t>(b.posX);
        aMsg.Push<std::uint8_t>(b.posY);
        aMsg.Push<std::uint8_t>(static_cast<std::uint8_t>(b.mSelIdx + 1));
    });
}

void GStageAdvMgr::PushItemGotMsg(PacketData& aMsg) {
    std::vector<TStageGotReward> picked;
    std::vector<TStageGotReward> events;
    std::vector<TStageGotReward> members;
    for (const TStageGotReward& got : mItemGotList) {
        // evtIdx is tested before selIdx, so an entry with both set counts as an event item and
        // lands in one group only.
        if (got.evtIdx >= 0)
            events.push_back(got);
        else if (got.selIdx >= 0)
            members.push_back(got);
        else
            picked.push_back(got);
        // Runs for each entry before anything is written, so entries later cut from a group have
        // passed through it too.
        GStageMgr::ChkRewardBagFull(got.itemReward);
    }
    GStageAdvMgr_cpp::PushGroup(aMsg, picked, "gathered items", [&](const TStageGotReward& g) {
        aMsg.Push<std::uint8_t>(g.posX);
        aMsg.Push<std::uint8_t>(g.posY);
    });
    GStageAdvMgr_cpp::PushGroup(aMsg, events, "event items", [&](const TStageGotReward& g) {
        // Event entries carry no cell, only evtIdx + 1 in two bytes: index 0 goes out as 1 and 299
        // as 300, which one byte could not hold.
        aMsg.Push<std::uint16_t>(static_cast<std::uint16_t>(g.evtIdx + 1));
    });
    GStageAdvMgr_cpp::PushGroup(aMsg, members, "member items", [&](const TStageGotReward& g) {
        aMsg.Push<std::uint8_t>(g.posX);
        aMsg.Push<std::uint8_t>(g.posY);
        aMsg.Push<std::uint8_t>(static_cast<std::uint8_t>(g.selIdx + 1));
    });
}
