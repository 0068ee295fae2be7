// The editing operations of the stage records.

#include "data/TStageData.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace {

// Editing operations on stage steps, components, states and events, built on a few shared list
// helpers. Additions stop silently at a list's limit, and removals ignore an index outside the
// list. Some lists close the gap and keep their order, while others move the last entry into it,
// so indices held elsewhere can go stale. Component states refer to events by index, which is why
// removing an event also rewrites those references, and removing a static component goes through
// the events first.
bool ValidIdx(std::int32_t idx, std::size_t length) { return idx >= 0 && static_cast<std::size_t>(idx) < length; }

// The last entry into the removed slot: the order of the others changes.
template <class List>
void RemoveByMovingLast(List& ay, std::int32_t idx) {
    if (!ValidIdx(idx, ay.size())) return;
    const auto at = static_cast<std::size_t>(idx);
    // Removing index 1 from a, b, c, d gives a, d, c. When the last entry itself is removed there
    // is nothing to move, and the test avoids moving it onto itself.
    if (at + 1 != ay.size()) ay[at] = std::move(ay.back());
    ay.pop_back();
}

// Keeps the order: removing index 1 from a, b, c, d gives a, c, d, and the entries behind the gap
// drop by one index.
template <class List>
void RemoveByShifting(List& ay, std::int32_t idx) {
    if (ValidIdx(idx, ay.size())) ay.erase(ay.begin() + idx);
}

template <class List, class T = typename List::value_type>
void AddUpTo(List& ay, std::size_t limit, T fresh) {
    if (ay.size() < limit) ay.push_back(std::move(fresh));
}

// A negative size changes nothing. Growing appends copies of fresh, and shrinking cuts entries off
// the end.
template <class List, class T = typename List::value_type>
void Resize(List& ay, std::int32_t newSize, const T& fresh) {
    if (newSize >= 0 && static_cast<std::size_t>(newSize) != ay.size())
        ay.resize(static_cast<std::size_t>(newSize), fresh);
}

// The result depends on the order of the values: 1, 2, 3 give (1 * 31 + 2) * 31 + 3 = 1026, while
// 3, 2, 1 give 2946. Overflow wraps, as the type is unsigned.
std::size_t Mix(std::size_t h, std::size_t v) { return h * 31 + v; }

}  // namespace

// ---- TStageEvtState ----

void TStageEvtState::SetPraValAy(std::int32_t newSize) {
    // Resize ignores negative sizes, so this line is what makes a negative size empty the list.
    if (newSize < 0) newSize = 0;
    Resize(praValAy, newSize, std::uint16_t{0});
}
void TStageEvtState::AddEvtIdx() { AddUpTo(blockEvtIdxAy, kMaxEvtIdx, TBlockEvtIdxItem{}); }
void TStageEvtState::DelEvtIdx(std::int32_t aIdx) { RemoveByShifting(blockEvtIdxAy, aIdx); }
void TStageEvtState::Copy(const TStageEvtState& sData) {
    if (&sData == this) return;
    stateType = sData.stateType;
    stateFlag = sData.stateFlag;
    praValAy = sData.praValAy;
    blockEvtIdxAy = sData.blockEvtIdxAy;
}
// Changes bit 0 only: a flag of 6 becomes 7 when enabled and 6 again when disabled.
void TStageEvtState::Enable(bool value) {
    stateFlag = static_cast<std::uint8_t>(value ? (stateFlag | 1u) : (stateFlag & ~1u));
}

// ---- TStageEvtComp and TBasicMapEvt ----

void TStageEvtComp::SetPraValAy(std::int32_t newSize) { Resize(praValAy, newSize, std::uint16_t{0}); }
void TStageEvtComp::AddState() { AddUpTo(compStateAy, kMaxState, TStageEvtState{}); }
void TStageEvtComp::DelState(std::int32_t aIdx) { RemoveByShifting(compStateAy, aIdx); }
// States count only by their number, so components that differ just inside their states share a
// hash. Editing a hashed field changes the result.
std::size_t TStageEvtComp::GetHashCode() const {
    std::size_t h = Mix(Mix(Mix(posX, posY), compType), blockFlag);
    for (std::uint16_t v : praValAy) h = Mix(h, v);
    return Mix(h, compStateAy.size());
}

void TBasicMapEvt::SetPraValAy(std::int32_t newSize) {
    if (newSize < 0) newSize = 0;
    Resize(praValAy, newSize, std::int32_t{0});
}
std::size_t TBasicMapEvt::GetHashCode() const {
    std::size_t h = evtType;
    for (std::int32_t v : praValAy) h = Mix(h, std::hash<std::int32_t>{}(v));
    return h;
}

// ---- TStageStepData ----

void TStageStepData::AddMainEvtComp(std::int32_t chkIdx) {
    if (chkIdx < 0 || static_cast<std::size_t>(chkIdx) < mainEvtCompAy.size()) return;
    AddUpTo(mainEvtCompAy, kMaxMainEvtComp, FreshMainComp());
}
void TStageStepData::DelMainEvtComp(std::int32_t aIdx) { RemoveByShifting(mainEvtCompAy, aIdx); }
// Leaves two fresh main components, the second moved to posX 1, and resets the static components
// and events too.
void TStageStepData::ResetMapEvtComp() {
    TStageEvtComp second = FreshMainComp();
    second.posX = 1;
    mainEvtCompAy = {FreshMainComp(), std::move(second)};
    ClearStaticEvtComp();
}
void TStageStepData::AddStaticEvtComp() { AddUpTo(stageEvtCompAy, kMaxStaticEvtComp, MakeComp(1, 0, 2, 0)); }
void TStageStepData::DelStaticEvtComp(std::int32_t aIdx) {
    // Checked here as well as in RemoveByMovingLast, because the component is indexed before that
    // call.
    if (!ValidIdx(aIdx, stageEvtCompAy.size())) return;
    // DelEvent renames the indices of these very states as events move, so each index is read when its turn
    // comes: it still names the event it named at the start.
    const auto& states = stageEvtCompAy[static_cast<std::size_t>(aIdx)].compStateAy;
    // With four events and states naming 1 and 3, deleting 1 moves event 3 into slot 1 and renames
    // the second index to 1, which is then deleted in turn. DelEvent changes index values but not
    // the length of these lists, so the loops and the reference stay valid.
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::size_t i = 0; i < states[s].blockEvtIdxAy.size(); ++i) DelEvent(states[s].blockEvtIdxAy[i].evtIdx);
    // Must come last, since states refers into the component removed here.
    RemoveByMovingLast(stageEvtCompAy, aIdx);
}
// The list is left with one component, not empty. The events go as well, since the states that
// named them are gone.
void TStageStepData::ClearStaticEvtComp() {
    stageEvtCompAy = {MakeComp(5, 255, 0, 0)};
    ClearEvent();
}
void TStageStepData::AddEvent() { AddUpTo(stageEventAy, kMaxEvent, TBasicMapEvt{}); }
void TStageStepData::DelEvent(std::int32_t evtIdx) {
    if (!ValidIdx(evtIdx, stageEventAy.size())) return;
    // Taken before the removal, while the size still tells the last index. The check above rules
    // out an empty list, so the subtraction cannot wrap.
    const auto oldLast = static_cast<std::uint16_t>(stageEventAy.size() - 1);
    RemoveByMovingLast(stageEventAy, evtIdx);
    // With five events, deleting 1 moves event 4 into slot 1, so each item naming 4 now has to
    // name 1.
    for (TStageEvtComp& comp : stageEvtCompAy)
        for (TStageEvtState& state : comp.compStateAy)
            for (TBlockEvtIdxItem& item : state.blockEvtIdxAy)
                if (item.evtIdx == oldLast) item.evtIdx = static_cast<std::uint16_t>(evtIdx);
}
// One number covers both lists: main component 2 returns 2, static component 2 returns 102, and no
// match returns -1. Main components are searched first and win when both lists have one at that
// position.
std::int32_t TStageStepData::GetEvtCompIdx(std::uint8_t posX, std::uint8_t posY) const {
    for (std::size_t i = 0; i < mainEvtCompAy.size(); ++i)
        if (mainEvtCompAy[i].posX == posX && mainEvtCompAy[i].posY == posY) return static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < stageEvtCompAy.size(); ++i)
        if (stageEvtCompAy[i].posX == posX && stageEvtCompAy[i].posY == posY) return 100 + static_cast<std::int32_t>(i);
    return -1;
}
void TStageStepData::AddStepReward() { AddUpTo(stepRewardAy, kMaxStepReward, TCommItemData{}); }
void TStageStepData::DelStepReward(std::int32_t itemIdx) { RemoveByMovingLast(stepRewardAy, itemIdx); }
void TStageStepData::AddPartner() { AddUpTo(partnerAy, kMaxPartner, TStagePartner{}); }
void TStageStepData::DelPartner(std::int32_t partnerIdx) { RemoveByMovingLast(partnerAy, partnerIdx); }
// A number above the limit is ignored, not cut down to it, and Resize ignores a negative one.
// Added battles start with all values 0.
void TStageStepData::SetRndBattle(std::int32_t battleNum) {
    if (battleNum <= static_cast<std::int32_t>(kMaxRndBattle)) Resize(rndBattleAy, battleNum, TStageBattle{0, 0, 0, 0});
}
void TStageStepData::DelRndBattle(std::int32_t aIdx) { RemoveByMovingLast(rndBattleAy, aIdx); }
void TStageStepData::SetRndRewardBox(std::int32_t boxNum) {
    if (boxNum <= static_cast<std::int32_t>(kMaxRndRewardBox)) Resize(rndRewardBoxAy, boxNum, TCommItemData{});
}
void TStageStepData::DelRndRewardBox(std::int32_t aIdx) { RemoveByMovingLast(rndRewardBoxAy, aIdx); }

// ---- TStageData ----

void TStageData::AddOpenCond() { AddUpTo(openCondAy, kMaxOpenCond, TStageCondData{}); }
// The last condition takes the removed one's place, so an index held for it is no longer right.
void TStageData::DelOpenCond(std::int32_t itemIdx) { RemoveByMovingLast(openCondAy, itemIdx); }
void TStageData::AddClearCollItem() { AddUpTo(clearCollectItemAy, kMaxClearCollItem, TCommItemData{}); }
void TStageData::DelClearCollItem(std::int32_t itemIdx) { RemoveByMovingLast(clearCollectItemAy, itemIdx); }
void TStageData::AddRewardList() { AddUpTo(rewardListAy, kMaxRewardList, TCommItemData{}); }
void TStageData::DelRewardRewardList(std::int32_t itemIdx) { RemoveByMovingLast(rewardListAy, itemIdx); }
// ReadStage sizes the steps with this before filling them. A negative size is ignored, and a
// smaller one drops steps from the end.
void TStageData::SetStageStepAy(std::int32_t newSize) {
    // New steps are built in place: a fresh step copied in would allocate its main component twice more.
    if (newSize >= 0 && static_cast<std::size_t>(newSize) != stageStepDataAy.size())
        stageStepDataAy.resize(static_cast<std::size_t>(newSize));
}
