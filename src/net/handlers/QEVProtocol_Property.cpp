// Main 3 (and 4): single properties of the player, recovery timers, lucky-bag prizes.
//
// Every message is read whole before anything is stored: a message cut short changes nothing and is dropped with
// a log line.

#include "data/GData.h"
#include "data/GRoleStore.h"
#include "data/ReplyNotice.h"
#include "data/TSocialReplies.h"
#include "data/TTowerReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/frame/UI_MainBottom.h"

#include <functional>
#include <vector>

namespace QEVProtocol_Property_cpp {

using Store = std::function<void()>;

// The amount passed on is the full total or level the server sent, not the difference from the
// value held before. The middle argument stays 0, because these conditions are not tied to one map
// or material.
void Count(EMissionCond cond, std::uint32_t value) { GMissionMgr::UpdateMissionCond(cond, 0, value); }

// The old level decides which one-time flags change, so it is read before SetRoleLV replaces it.
// The missions for the new level are fetched after the store, followed by the level condition.
void StoreRoleLevel(std::uint16_t newLv) {
    const std::uint16_t oldLv = GData::mRoleData.roleLV;
    // Only a step from 1-9 to 10 or more clears the flag: 9 to 10 and 8 to 12 do, 10 to 11 does
    // not. An old level of 0 matches neither this test nor the next, so the first level stored
    // over 0 changes no flag.
    if (oldLv >= 1 && oldLv <= 9 && newLv >= 10) GData::mRotaryFirstOpen = false;
    // This marks the crossing of the guild level. With mGuildOpenLv at 15, a step from 14 to 15
    // sets the flag, while 15 to 16 leaves it as it was.
    if (oldLv != 0 && oldLv < GData::mGuildOpenLv && newLv >= GData::mGuildOpenLv) GData::mGuildFisrtOpen = true;
    GRoleStore::SetRoleLV(newLv);
    GMissionMgr::LvUpGetMission();
    Count(EMissionCond::RoleLV, newLv);
}

void StoreGuildId(std::uint32_t guildId) {
    // Membership is checked before and after the id is replaced, because the notice is meant for
    // one change only, from being in a guild to being in none. Joining, or staying a member,
    // returns without a notice.
    const bool wasInGuild = GFunction::ChkIsInGuild();
    GData::mRoleData.guildId = guildId;
    if (!wasInGuild || GFunction::ChkIsInGuild()) return;
    // The guild page or the store's guild exchange, whichever shows, says so.
    ReplyNotice<TGuildLeft>::Publish({GFunction::GetGuildMemberData(GData::mPlayerLoginInfo.playerID).guildRank == 1});
}

// A kind within a property that this client has no place for: the message changes nothing and says so.
Store Refuse(std::uint16_t index, std::uint32_t kind) {
    // The refusal is itself a store step, so it logs only when NetMsg_003_000 runs it, after the
    // cut-short check. Because it is not empty, the caller does not also report the property index
    // as unknown. Both numbers are captured by value, as the step outlives the call that made it.
    return [index, kind] {
        engine::logf(engine::LogLevel::Warning, "QEVProtocol",
                     "the property update (3,0) of property {} names kind {}, "
                     "which has no place here: dropped",
                     index, kind);
    };
}

// The value fields of one property index, read into a store step; an index that is not listed reads nothing and
// gives no step.
Store ReadProperty(std::uint16_t index, PacketData& pd) {
    // These readers hold references to locals and the packet, so they may run only inside this
    // call. A returned step must carry values already read. An init-capture such as [v = u16()]
    // fulfils that, since it reads while the lambda is being built and not when it later runs.
    auto u8 = [&] { return pd.Get<std::uint8_t>(); };
    auto u16 = [&] { return pd.Get<std::uint16_t>(); };
    auto u32 = [&] { return pd.Get<std::uint32_t>(); };
    // An accumulated counter with its mission.
    auto accu = [](auto& field, auto value, EMissionCond cond) -> Store {
        // The field is captured by reference and written after ReadProperty has returned, so it
        // must be an object that lives on, as the members of GData::mRoleAccuData do. A local
        // passed here would dangle.
        return [&field, value, cond] {
            field = value;
            Count(cond, value);
        };
    };
    TRoleAccuData& a = GData::mRoleAccuData;
    // Each case must read its fields in message order and leave the game data alone until its step
    // runs. A direct write here would happen before the caller knows whether the message was
    // complete.
    switch (index) {
        case 1: return [v = u16()] { GRoleStore::SetNowAct(v); };
        case 2: return [v = u16()] { GRoleStore::SetMaxAct(v); };
        case 3: return [v = u32()] { GRoleStore::SetRoleExp(v); };
        case 4: return [v = u16()] { StoreRoleLevel(v); };
        case 5: return [v = u32()] { GRoleStore::SetCoin(v); };
        // SetCrystals takes the free and the paid amount together, while indices 6 and 7 bring one
        // each. The other is taken from the current data when the step runs: index 6 with 50,
        // while payMoney is 20, stores 50 free and 20 paid.
        case 6: return [v = u32()] { GRoleStore::SetCrystals(v, GData::mRoleData.payMoney); };
        case 7: return [v = u32()] { GRoleStore::SetCrystals(GData::mRoleData.freeMoney, v); };
        case 8: return [v = u32()] { GRoleStore::SetFriendPoint(v); };
        case 9: {
            const auto kind = u8();
            const auto v = u32();
            // Kinds 1 to 5 are accepted. The value has been read by this point, so a refused
            // message is still checked for its full length.
            if (kind < 1 || kind > 5) return Refuse(index, kind);
            return [kind, v] { GRoleStore::SetHeraldic(kind, v); };
        }
        case 10: {
            const auto slot = u8();
            // Slots count from 1 and the array from 0, so slot 1 writes element 0 and the highest
            // valid slot equals the array's size. Slot 0 has to be refused here, or the
            // subtraction below would wrap to a huge index.
            if (slot < 1 || slot > GData::mRoleData.Equip_Enhance_Stone.size()) return Refuse(index, slot);
            return [slot, v = u32()] { GData::mRoleData.Equip_Enhance_Stone[slot - 1u] = v; };
        }
        case 11: return [v = u16()] { GRoleStore::SetPvpClassAP(v); };
        case 12: return [v = u16()] { GRoleStore::SetPvpClassAPMax(v); };
        case 14: return [v = u16()] { GRoleStore::SetPvpRobAP(v); };
        case 15: return [v = u16()] { GRoleStore::SetPvpRobAPMax(v); };
        case 16: return [v = u16()] { GRoleStore::SetCrusadeEnergy(v); };
        case 18: return [v = u32()] { GRoleStore::SetRebornWater(v); };
        case 19: return [v = u16()] { GRoleStore::SetDefenceAP(v); };
        case 21: return [v = u16()] { GData::mInteractCount = v; };
        case 22: return [v = u16()] { GData::mInteractCountPurchased = v; };
        // Four properties share one layout, a kind byte followed by a 32-bit value, and differ in
        // the setter they reach.
        case 24:
        case 25:
        case 27:
        case 28: {
            const auto kind = u8();
            const auto v = u32();
            // Index 24 passes any kind on to its setter, while 25, 27 and 28 accept only 1 and 2.
            if (index != 24 && kind != 1 && kind != 2) return Refuse(index, kind);
            if (index == 24) return [=] { GRoleStore::SetDefendWater(kind, v); };
            if (index == 25) return [=] { GRoleStore::SetRobWater(kind, v); };
            if (index == 27) return [=] { GRoleStore::SetRobStopItem(kind, v); };
            return [=] { GRoleStore::SetCrusadeEnergyDrink(kind, v); };
        }
        case 29: {
            // Same shape as the group above, but the value is 16 bits wide. Reading it as 32 bits
            // would run past the field.
            const auto kind = u8();
            const auto v = u16();
            if (kind != 1 && kind != 2) return Refuse(index, kind);
            return [kind, v] { GRoleStore::SetStageKey(kind, v); };
        }
        case 30: {
            const auto kind = u8();
            // The kind selects the ticket field, and the value is read only once the kind is
            // known.
            if (kind == 1) return [v = u32()] { GData::mRoleData.ticket_EqEnhanceBless = v; };
            if (kind == 2) return [v = u32()] { GData::mRoleData.ticket_WpReorder = v; };
            return Refuse(index, kind);
        }
        case 31: {
            // The points come before the rank in the message. Reading them into a local first
            // keeps that order visible.
            const auto points = u32();
            return [points, rank = u8()] { GRoleStore::SetVipRankPoint(points, rank); };
        }
        case 32: {
            const auto total = u8();
            const auto current = u8();
            return [total, current, secs = u32()] { GRoleStore::SetRotaryRoulette(total, current, secs); };
        }
        case 33:
            return [v = u8()] {
                // The count is stored before the notice goes out, so a listener that looks at
                // GData::mTowerAct sees the new value.
                GData::mTowerAct = v;
                ReplyNotice<TTowerAct>::Publish({v});
            };
        case 44: return [v = u8()] { GRoleStore::SetUnreadFriendInvite(v); };
        case 47: return [v = u32()] { GData::mRoleData.mTotalPrepaid = v; };
        // Indices 62 to 65 set the four recovery times to values from the server, whereas
        // NetMsg_003_001 restarts the same timers at fixed lengths.
        case 62: return [v = u16()] { GRoleStore::SetActRecTime(v); };
        case 63: return [v = u16()] { GRoleStore::SetPvpClassResTime(v); };
        case 64: return [v = u16()] { GRoleStore::SetPvpRobResTime(v); };
        case 65: return [v = u16()] { GRoleStore::SetCrusadeEnergyRecTime(v); };
        case 68: {
            const auto gacha = u16();
            return [gacha, v = u16()] { GRoleStore::SetGachaTicket(gacha, v); };
        }
        case 69: return [v = u16()] { GRoleStore::SetNormalRecruitTicket(v); };
        case 70: return [v = u16()] { GRoleStore::SetRareRecruitTicket(v); };
        case 71: {
            const auto gacha = u16();
            const auto normal = u16();
            const auto rare = u16();
            return [=, step = u8()] { GRoleStore::SetGachaSave(gacha, normal, rare, step); };
        }
        case 72: return [v = u16()] { GRoleStore::SetNormalRefineTicket(v); };
        case 73: return [v = u16()] { GRoleStore::SetRareRefineTicket(v); };
        // This goes through StoreGuildId and not straight to the field, so that leaving a guild is
        // noticed.
        case 84: return [v = u32()] { StoreGuildId(v); };
        // The indices in this pair are handled alike, an id followed by a one-byte count, as are
        // 90 and 91 below with the exchange counter.
        case 88:
        case 89: {
            const auto id = u16();
            return [id, v = u8()] { GFunction::UpdateProductBought(id, v); };
        }
        case 90:
        case 91: {
            const auto id = u16();
            return [id, v = u8()] { GFunction::UpdateExchangedNum(id, v); };
        }
        // For the counters that go through accu, the width read here must match the message, 16
        // bits for some and 32 for others. The total replaces the field and is then reported to
        // the mission condition named in the same line.
        case 100: return accu(a.exceedTimes, u16(), EMissionCond::AccuCharExceed);
        case 101: return accu(a.rankUpTime, u32(), EMissionCond::AccuCharRankUP);
        case 102: return accu(a.createOrgTimes, u16(), EMissionCond::MakeOrg);
        case 103: return accu(a.joinOrgTimes, u16(), EMissionCond::JoinOrg);
        case 105: return accu(a.totalFriendPt, u32(), EMissionCond::AccuFriendPt);
        case 106: return accu(a.totalStageClear, u32(), EMissionCond::AccuFinStage);
        // Indices 107 to 110 are stored without touching a mission condition.
        case 107: return [v = u16()] { GData::mMoneyEvtAccuData.refillDays = v; };
        case 108: return [v = u32()] { GData::mMoneyEvtAccuData.newRefillDays = v; };
        case 109: return [v = u32()] { GData::mMoneyEvtAccuData.totalRefill = v; };
        case 110: return [v = u32()] { GData::mMoneyEvtAccuData.totalUseGamePt = v; };
        case 111: return accu(a.RobWarTimes, u16(), EMissionCond::AccuRobWarNum);
        case 112: return accu(a.RankWarTimes, u16(), EMissionCond::AccuRankWarNum);
        case 113: return accu(a.RankWarNoDieTimes, u16(), EMissionCond::AccuRankWarNoDie);
        case 114: return accu(a.DefWarTimes, u16(), EMissionCond::AccuDefWarNum);
        case 115: return accu(a.FrontierTimes, u16(), EMissionCond::AccuFrontierNum);
        case 116: return accu(a.BossWarTimes, u16(), EMissionCond::AccuBossWarNum);
        case 117: return accu(a.GetBeadCount, u16(), EMissionCond::AccuGetBeadItemNum);
        case 118: return accu(a.EqEnhance6Count, u16(), EMissionCond::AccuEnhanceEq6Times);
        case 119: return accu(a.EqEnhance10Count, u16(), EMissionCond::AccuEnhanceEq10Times);
        case 120: return accu(a.WpReorderCount, u16(), EMissionCond::AccuWpReorderTimes);
        case 121: return accu(a.DecorationEqCount, u16(), EMissionCond::AccuDecorationTimes);
        // A null Store tests as false, which is how the caller tells an unknown index from a
        // refused kind.
        default: return nullptr;
    }
}

}  // namespace QEVProtocol_Property_cpp

void QEVProtocol::NetMsg_003_000(PacketData& pd) {
    const auto index = pd.Get<std::uint16_t>();
    // Reading and storing are split: this builds the step, and nothing is changed until it is run
    // at the end. The cut-short check has to come in between, since only then have all the fields
    // been read.
    const QEVProtocol_Property_cpp::Store store = QEVProtocol_Property_cpp::ReadProperty(index, pd);
    if (MsgCutShort(pd, "the property update (3,0)")) return;
    // An unknown index must be caught before the call, because calling an empty std::function
    // throws std::bad_function_call.
    if (!store) {
        engine::logf(engine::LogLevel::Warning, "QEVProtocol",
                     "the property update (3,0) names property {}, which this client does not know: dropped", index);
        return;
    }
    store();
}

void QEVProtocol::NetMsg_003_001(PacketData& pd) {
    const auto kind = pd.Get<std::uint8_t>();
    const auto value = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "the recovery timer (3,1)")) return;
    // A kind from 1 to 4 stores the new amount and restarts that resource's recovery time at a
    // fixed length, 180, 3600, 3600 or 1800. Another kind is ignored without a log line.
    switch (kind) {
        case 1:
            GRoleStore::SetNowAct(value);
            GRoleStore::SetActRecTime(180);
            break;
        case 2:
            GRoleStore::SetPvpClassAP(value);
            GRoleStore::SetPvpClassResTime(3600);
            break;
        case 3:
            GRoleStore::SetPvpRobAP(value);
            GRoleStore::SetPvpRobResTime(3600);
            break;
        case 4:
            GRoleStore::SetCrusadeEnergy(value);
            GRoleStore::SetCrusadeEnergyRecTime(1800);
            break;
        default: break;
    }
}

void QEVProtocol::NetMsg_003_005(PacketData& pd) {
    TLuckyBagOpenData bag;
    bag.kind = pd.Get<std::uint8_t>();
    // The kind decides the layout of what follows, so another kind ends the handler before more is
    // read.
    if (bag.kind != 1 && bag.kind != 2) return;
    // Only kind 1 carries a bag id. For kind 2 the prize list follows the kind directly, and
    // luckyBagId keeps its initial value.
    if (bag.kind == 1) bag.luckyBagId = pd.Get<std::uint16_t>();
    bag.luckyBagPrizeAy = pd.ReadList<std::uint8_t, TCommItemData>();
    if (MsgCutShort(pd, "the lucky-bag prizes (3,5)")) return;
    // Bags are appended, so several messages queue up in order of arrival and none replaces an
    // earlier one.
    GData::LuckyBagPrizeCache.push_back(std::move(bag));
}
