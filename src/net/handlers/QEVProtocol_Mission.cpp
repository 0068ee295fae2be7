// Main 6: the mission lists and the money event.

#include "data/GMoneyEventAsked.h"
#include "data/GShowQueues.h"
#include "data/ReplyNotice.h"
#include "data/TOfferReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/EventTexts.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_MissionHint.h"
#include "ui/event/UI_MoneyEvent.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MsgBox.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

// Keeps the mission slots and the money event in GData up to date and tells the screens. New
// missions (6,1) reset a slot, progress (6,2) fills it and may raise a hint, and a claim (6,3)
// either clears the slot or asks for the list again, which (6,4) delivers. Slots count from 1 in
// these messages and from 0 in the arrays. The money event is read into a local reply and stored
// once it is known whole.
void QEVProtocol::NetMsg_006_001(PacketData& pd) {
    const auto n = pd.Get<std::uint8_t>();
    pd.ReadItems(n, [](PacketData& p) {
        // The index is an int so that a slot byte of 0 becomes -1, which the range check below
        // refuses.
        const int idx = p.Get<std::uint8_t>() - 1;
        const auto id = p.Get<std::uint16_t>();
        if (p.HasReadError() || !GFunction::ChkIdxInAyRange(idx, GData::mMissionAy)) return;
        TMission& m = GData::mMissionAy[static_cast<std::size_t>(idx)];
        m.mID = id;
        m.nowVal = 0;
        m.endTimeUNIX = 0;
        m.isNew = true;
        // Arms the one hint that (6,2) gives when the mission is done.
        m.isHint = true;
    });
    // An open mission screen leaves the mark as it is. The count is the announced one, so entries
    // refused above still count.
    if (!UI_Mission::ExistAndVisible()) GData::mIsNewMission = n != 0;
    GUIUpdate::UpdateMission();
}

void QEVProtocol::NetMsg_006_002(PacketData& pd) {
    // The message holds one counted list for each kind, in the order 1 to 4. Every list must be
    // read through, even when all its entries are skipped, or the next kind would start at the
    // wrong byte.
    for (int kind = 1; kind <= 4; ++kind) {
        const std::span<TMission> slots = GMissionMgr::MissionSlots(kind);
        pd.ReadList<std::uint8_t>([&](PacketData& p) {
            const int idx = p.Get<std::uint8_t>() - 1;
            const auto id = p.Get<std::uint16_t>();
            const auto value = p.Get<std::uint32_t>();
            if (p.HasReadError() || !GFunction::ChkIdxInAyRange(idx, slots)) return;
            TMission& m = slots[static_cast<std::size_t>(idx)];
            // The slot now holds another mission, so this progress does not belong to it.
            if (m.mID != id) return;
            // The value is stored before ChkMissionDone, which gets just the kind and the index
            // and so has to find the progress in the slot.
            m.nowVal = value;
            if (m.isHint && GMissionMgr::ChkMissionDone(kind, idx)) {
                if (GMissionHints::Add(id)) UI_MissionHint::Inst()->Show(true);
                // Cleared even when Add takes no new hint, so later progress on the same mission
                // does not ask again.
                m.isHint = false;
            }
        });
    }
    // Unlike the list messages, a cut progress message is not dropped as a whole: entries read
    // before the cut stay applied.
    if (pd.HasReadError()) engine::log(engine::LogLevel::Error, typeName(), "mission progress (6,2) is cut short");
    GUIUpdate::UpdateMission();
}

void QEVProtocol::NetMsg_006_003(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto kind = pd.Get<std::uint8_t>();
    const auto slot = pd.Get<std::uint8_t>();
    const auto id = pd.Get<std::uint16_t>();
    if (pd.CutShort(typeName(), "mission claim result (6,3)")) return;
    if (result == 1) {
        // Slot 1 in the message is index 0 here.
        GMissionMgr::ReceiveClearMission(kind, slot - 1, id);
    } else if (result == 0 || result == 2) {
        GMissionMgr::DropAllGetReward();
        // The client's list of that kind is stale: ask for it again.
        auto request = std::make_shared<PacketData>();
        request->Push(kind);
        request->SendMsg(6, 4, false);
        // The same request is handed to the wait for (6,4). The answer arrives in NetMsg_006_004,
        // which replaces the stale list.
        StartWaitServer(6, 4, request, nullptr);
    }
}

void QEVProtocol::NetMsg_006_004(PacketData& pd) {
    const auto part = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "mission lists (6,4)")) return;
    switch (part) {
        case 0:
            // One flag stands for each list that follows, in the order of the Receive calls below;
            // true marks the time missions, as in part 2. The check must come before those calls,
            // so that a cut message changes none of the lists.
            if (!GMissionMgr::ChkMissionListsWhole(pd, {false, true, false, false})) return;
            GMissionMgr::ReceiveMissionData(pd);
            GMissionMgr::ReceiveTimeMissionData(pd);
            GMissionMgr::ReceiveDailyMissionData(pd);
            GMissionMgr::ReceiveWeeklyMissionData(pd);
            // Runs after all four lists are stored, because a finished mission may be in any of
            // them.
            GMissionMgr::ChkHasMissionDoneAndSet();
            if (!UI_Mission::ExistAndVisible()) UI_Mission::ShowUI();
            // Returns without the shared update at the end, as this part opens the screen itself
            // if it is not shown.
            return;
        case 1:
            if (!GMissionMgr::ChkMissionListsWhole(pd, {false})) return;
            GMissionMgr::ReceiveMissionData(pd);
            break;
        case 2:
            if (!GMissionMgr::ChkMissionListsWhole(pd, {true})) return;
            GMissionMgr::ReceiveTimeMissionData(pd);
            break;
        case 3: {
            const auto clear = pd.Get<std::uint8_t>();
            const auto dailyEnd = pd.Get<std::uint32_t>();
            const auto timeDailyEnd = pd.Get<std::uint32_t>();
            // The three values and the list behind them are checked together, so the clear count
            // and end times never change without their missions.
            if (MsgCutShort(pd, "daily missions (6,4)") || !GMissionMgr::ChkMissionListsWhole(pd, {false})) return;
            GData::mDailyClearNum = clear;
            GData::mDailyEndTimeUNIX = dailyEnd;
            GData::mTimeDailyEndTimeUNIX = timeDailyEnd;
            GMissionMgr::ReceiveDailyMissionData(pd);
            break;
        }
        case 4: {
            const auto clear = pd.Get<std::uint8_t>();
            const auto weeklyEnd = pd.Get<std::uint32_t>();
            const auto clearWeek = pd.Get<std::uint8_t>();
            // As with the daily part, nothing is stored until both the head and the list are known
            // whole.
            if (MsgCutShort(pd, "weekly missions (6,4)") || !GMissionMgr::ChkMissionListsWhole(pd, {false})) return;
            GData::mWeeklyClearNum = clear;
            GData::mWeeklyEndTimeUNIX = weeklyEnd;
            GData::mDailyClearNumWeek = clearWeek;
            GMissionMgr::ReceiveWeeklyMissionData(pd);
            break;
        }
        default: break;
    }
    GUIUpdate::UpdateMission();
}

void QEVProtocol::NetMsg_006_010(PacketData& pd) {
    const auto stat = pd.Get<std::uint8_t>();
    // An unreadable message keeps both the status and the held event.
    if (pd.HasReadError()) return;
    GData::mMoneyEvtOpenStat = stat;
    // The held event data is dropped with every status received, also when the status is the same
    // as before.
    GData::ClearMoneyEvt();
}

// Byte result; result 1: byte kind and, for a kind held, byte video, ushort figure, ushort serial, byte flag, byte
// claimed mark, uint start and end, then the counted tiers (uint need, two prizes of byte kind, byte rarity and two
// ints).
void QEVProtocol::NetMsg_006_011(PacketData& pd) {
    TMoneyEventReply reply;
    reply.result = pd.Get<std::uint8_t>();
    if (reply.result == 1) {
        reply.kind = pd.Get<std::uint8_t>();
        // For a kind that is not held, reading stops after the kind byte, and the event in the
        // reply keeps its defaults.
        if (TMoneyEventReply::KindHeld(reply.kind)) {
            TMoneyEvent& data = reply.event;
            data.VideoID = pd.Get<std::uint8_t>();
            data.ShowCharID = pd.Get<std::uint16_t>();
            data.evtSN = pd.Get<std::uint16_t>();
            data.flagVal = pd.Get<std::uint8_t>();
            data.clearMark = pd.Get<std::uint8_t>();
            data.startTimeUnix = pd.Get<std::uint32_t>();
            data.endTimeUnix = pd.Get<std::uint32_t>();
            // A count the bytes cannot hold stops at the first tier read past the end; the check below drops it.
            data.mItemList = pd.ReadList<std::uint8_t>([](PacketData& p) {
                TMoneyEvtItemData tier;
                tier.needVal = p.Get<std::uint32_t>();
                for (TCommItemData& prize : tier.PrizeAy) {
                    prize.itemKind = p.Get<std::uint8_t>();
                    prize.itemRarity = p.Get<std::uint8_t>();
                    prize.itemPraAy[0] = p.Get<std::int32_t>();
                    prize.itemPraAy[1] = p.Get<std::int32_t>();
                }
                return tier;
            });
            // The largest need of all tiers is kept, whatever order they arrive in: needs of 100,
            // 500 and 300 give 500.
            for (const TMoneyEvtItemData& tier : data.mItemList)
                data.needValMax = std::max(data.needValMax, tier.needVal);
        }
    }
    // Read whole first: a reply cut short leaves the held event as it was.
    if (pd.CutShort("UI_MoneyEvent", "the money event data (6,11)")) return;
    engine::logf(engine::LogLevel::Info, "UI_MoneyEvent", "ReceiveData result {} kind {}", reply.result, reply.kind);
    // Result 2 says that the event is not open; every other result except 1 is shown as a failed
    // request. The stored event stays untouched in both cases.
    if (reply.result != 1) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(
            GFunction::GetCommStr(reply.result == 2 ? EventTexts::NotOpen : CommonTexts::RequestFailed), nullptr, {});
        return;
    }
    // The reply is moved into the store, so it must not be used after this line. The page opens
    // when Store accepts it.
    if (GMoneyEventAsked::Store(std::move(reply))) UI_MoneyEvent::OpenReceived();
}

// Byte result, byte kind, byte claimed mark.
void QEVProtocol::NetMsg_006_012(PacketData& pd) {
    // With the screen closed the answer is dropped unread, as nothing here stores it.
    if (!UI_MoneyEvent::ExistAndVisible()) return;
    TMoneyEventClaim claim;
    claim.result = pd.Get<std::uint8_t>();
    claim.kind = pd.Get<std::uint8_t>();
    claim.mark = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_MoneyEvent", "the money event claim (6,12)")) return;
    ReplyNotice<TMoneyEventClaim>::Publish(claim);
}

void QEVProtocol::NetMsg_006_013(PacketData& pd) {
    const auto hint = pd.Get<std::uint8_t>();
    // A message without its byte leaves the hint as it was.
    if (!pd.HasReadError()) GData::mIsMoneyEvtHint = hint;
}
