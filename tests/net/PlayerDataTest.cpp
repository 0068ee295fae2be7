// The player data at login (2,3) and the login-done message (2,1): a whole run from the game server read field by
// field into the store, the entry into the game once, the resend after a re-login, and runs cut short anywhere.

#include "app/PhoneInfo.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginScript.h"
#include "support/net/WireCodec.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/system/UI_Login.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace PlayerDataTest_cpp {

using peers::LoginData;

constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5172;

// The fields of the store that a login run fills, compared with the values the server sent; the names of those
// that differ.
class StoreCheck {
public:
    explicit StoreCheck(const LoginData& d) : d_(d) {}

    // The list starts empty on each call, so one StoreCheck can be asked again and again as the
    // store changes. A name can appear more than once, since array slots and bag cards share one
    // name for the same field; an empty result means that the compared fields hold their expected
    // values.
    std::vector<std::string> Mismatches() {
        out_.clear();
        Role();
        Teams();
        Bags();
        Progress();
        Missions();
        MailAndGifts();
        return out_;
    }

private:
    // Reading never adds an entry, so that a check changes nothing it looks at.
    template <class Map, class K>
    static typename Map::mapped_type ValueOr(const Map& dic, const K& key) {
        // A missing key gives a zero or default value, so an entry that was not stored compares
        // like one stored as 0. For a map point sent with state 0 it makes no difference whether
        // the store has the entry.
        const auto it = dic.find(key);
        return it != dic.end() ? it->second : typename Map::mapped_type{};
    }
    // The expected value is converted to the type of the stored field first, so a result such as
    // r.mainTeam - 1, which is an int, is compared in the field's own width and signedness. A
    // difference adds the name and the check goes on, which lets one run report several wrong
    // fields.
    template <class A, class B>
    void Eq(const char* name, const A& actual, const B& expected) {
        if (!(actual == static_cast<A>(expected))) out_.emplace_back(name);
    }
    // Clocks move on between the receipt and the check, so up to one second of difference passes:
    // 29.4 against 30 is accepted, 28.9 is not.
    void Near(const char* name, double actual, double expected) {
        if (std::fabs(actual - expected) > 1.0) out_.emplace_back(name);
    }
    // A time stored as real running seconds from the moment of receipt.
    void FromNow(const char* name, double stored, double seconds) {
        // Taking the present running time off the stored moment leaves the seconds still to go.
        // Stored as 130 and checked at 100.5, it gives 29.5, which matches a sent 30.
        Near(name, stored - GFunction::GetRealTimeTotalSecs(), seconds);
    }

    void Role() {
        const LoginData::Role& r = d_.role;
        const TRoleData& role = GData::mRoleData;
        const TPvpData& pvp = GData::mPvpData;
        // The literal holds a backslash and the letter n, not a line break, so the name must be
        // stored with these two characters in it.
        Eq("roleName", role.roleName, std::u16string(u"Ada\\nLovelace"));
        Eq("nowScene", role.nowScene, r.nowScene);
        Eq("roleExp", role.roleExp, r.exp);
        Eq("roleLV", role.roleLV, r.lv);
        FromNow("actRecTime", role.actRecTime, r.recTime);
        Eq("nowAct", role.nowAct, r.nowAct);
        Eq("maxAct", role.maxAct, r.maxAct);
        Eq("gameCoin", role.gameCoin, r.coin);
        Eq("freeMoney", role.freeMoney, r.freeGem);
        Eq("payMoney", role.payMoney, r.payGem);
        // The server counts teams from 1 and the store from 0, so a sent 1 has to be stored as 0.
        Eq("BattleMainTeam", role.BattleMainTeam, r.mainTeam - 1);
        Eq("BattleTeamUse", role.BattleTeamUse, 255);
        Eq("mUnreadFriendInviteCount", GData::mUnreadFriendInviteCount, r.unreadInvites);
        Eq("PlayerPackageCount", GData::PlayerPackageCount, d_.gifts.size());  // section 17 counts the box again
        Eq("PlayerMailCount", GData::PlayerMailCount, r.mailCount);
        Eq("PlayerUnreadMailCount", GData::PlayerUnreadMailCount, r.unreadMail);
        Eq("FriendPoint", role.FriendPoint, r.friendPoint);
        Eq("NormalOrderTicket", role.NormalOrderTicket, r.tickets[0]);
        Eq("RareOrderTicket", role.RareOrderTicket, r.tickets[1]);
        Eq("NormalRefineTicket", role.NormalRefineTicket, r.tickets[2]);
        Eq("RareRefineTicket", role.RareRefineTicket, r.tickets[3]);
        Eq("Medal1", role.Medal1, r.medals[0]);
        Eq("Medal2", role.Medal2, r.medals[1]);
        Eq("Medal3", role.Medal3, r.medals[2]);
        Eq("StarDust", role.StarDust, r.medals[3]);
        Eq("GuildPoint", role.GuildPoint, r.medals[4]);
        Eq("mFriendExpandCount", role.mFriendExpandCount, r.friendExpand);
        Eq("mTotalPrepaid", role.mTotalPrepaid, r.totalPrepaid);
        FromNow("classAPRecTime", pvp.classAPRecTime, r.classResTime);
        Eq("classAP", pvp.classAP, r.classAP);
        Eq("classMaxAP", pvp.classMaxAP, r.classAPMax);
        Eq("atkTeamIdx", pvp.atkTeamIdx, r.atkTeam - 1);
        Eq("defTeamIdx", pvp.defTeamIdx, 255);
        Eq("mNoviceStep", GData::mNoviceStep, r.noviceStep);
        for (std::size_t i = 0; i < 6; ++i) Eq("defAiType", static_cast<int>(pvp.defAiType[i]), r.defAi[i]);
        Eq("defIsRush", pvp.defIsRush, r.defRush == 1);
        FromNow("robAPRecTime", pvp.robAPRecTime, r.robResTime);
        Eq("robAP", pvp.robAP, r.robAP);
        Eq("robMaxAP", pvp.robMaxAP, r.robAPMax);
        Eq("roleIntroduction", role.roleIntroduction, r.intro);
        Eq("mInviteCode", GData::mInviteCode, r.invite);
        Eq("mFirstTimeHintFlag", GData::mFirstTimeHintFlag, r.hintFlag);
        Eq("rebornWater", role.rebornWater, r.rebornWater);
        Eq("guildId", role.guildId, r.guildId);
        Eq("defenceAP", GData::mGuildBattleData.defenceAP, r.defenceAP);
        Eq("mFirstWeekBonusStep", GData::mFirstWeekBonusStep, r.firstWeekStep);
        Eq("mNextFirstWeekBonusTime", GData::mNextFirstWeekBonusTime,
           GFunction::UnixTimeToSystemDateTime(r.firstWeekNext));
        Eq("mLoginRewardDayGet", GData::mLoginRewardDayGet, r.loginRewardDayGet);
        Eq("mLoginRewardResignCount", GData::mLoginRewardResignCount, r.resignCount);
        // Checked by its effect instead of its value: the client clock corrected for the server
        // must read the sent server time, give or take the second that Near allows.
        Near("mServerClientTimeGap", GFunction::GetUtcNowFixedServerUnix() - r.serverTime, 0.0);
        Eq("mDailyApCurrentIdx", GData::mDailyApCurrentIdx, r.dailyApIdx);
        Eq("mPlayerCharBagBuyCount", GData::mPlayerCharBagBuyCount, r.bagBuys[0]);
        Eq("mPlayerWeaponBagBuyCount", GData::mPlayerWeaponBagBuyCount, r.bagBuys[1]);
        Eq("mPlayerArmorBagBuyCount", GData::mPlayerArmorBagBuyCount, r.bagBuys[2]);
        Eq("mMoneyEvtOpenStat", GData::mMoneyEvtOpenStat, r.moneyEvtOpen);
        Eq("playerFlag2", role.playerFlag2, r.flag2);
        Eq("guildPointAll", role.guildPointAll, r.guildPointAll);
        Eq("mIsPvPClassOpen", GData::mIsPvPClassOpen, r.pvpClassOpen);
        Eq("mCurrentAssistantID", GData::mCurrentAssistantID, r.assistant);
        Eq("ticket_EqEnhanceBless", role.ticket_EqEnhanceBless, r.blessTickets);
        Eq("ticket_WpReorder", role.ticket_WpReorder, r.reorderTickets);
        Eq("mFirstChargeRank", GData::mFirstChargeRank, r.firstChargeRank);
        Eq("crusadeEnergy", GData::mPlayerCrusadeData.crusadeEnergy(), r.crusadeEnergy);
        FromNow("crusadeEnergyRecTime", GData::mPlayerCrusadeData.crusadeEnergyRecTime(), r.crusadeRecTime);
        Eq("robWater1", pvp.robWater1, r.robWater[0]);
        Eq("robWaterMax", pvp.robWaterMax, r.robWater[1]);
        Eq("robStop8hr", pvp.robStop8hr, r.robStop[0]);
        Eq("robStop24hr", pvp.robStop24hr, r.robStop[1]);
        Eq("mLoginDay", GData::mLoginDay, r.loginDay);
        Eq("crusadeEnergyDrink1", GData::mPlayerCrusadeData.crusadeEnergyDrink1, r.drinks[0]);
        Eq("crusadeEnergyDrink2", GData::mPlayerCrusadeData.crusadeEnergyDrink2, r.drinks[1]);
        Eq("refugeTeamNum", role.refugeTeamNum, 0);
        Eq("mNowLvPresentData size", GData::mNowLvPresentData.size(), 2u);
        for (std::uint8_t key = 1; key <= 2; ++key) {
            // With find, a missing key is reported and skipped; operator[] would add it and leave
            // a changed store for the next check. The sent list counts from 0, so key 1 belongs to
            // lvPresents[0].
            const auto it = GData::mNowLvPresentData.find(key);
            if (it == GData::mNowLvPresentData.end()) {
                out_.emplace_back("mNowLvPresentData key");
                continue;
            }
            Eq("lvPresent sn", it->second.sn, key);
            Eq("lvPresent now", it->second.nowLvPresent, r.lvPresents[key - 1u].second);
            Eq("lvPresent bought", it->second.isBuyLvPresent, r.lvPresents[key - 1u].first == 1);
        }
        Eq("vipPoint", role.vipPoint, r.vipPoint);
        Eq("vipRank", role.vipRank, r.vipRank);
        Eq("stageKey1", role.stageKey1, r.stageKeys[0]);
        Eq("stageKey2", role.stageKey2, r.stageKeys[1]);
        Eq("Equip_Enhance_Stone", role.Equip_Enhance_Stone, r.stones);
        Eq("DefendWater", role.DefendWater, r.defendWater);
        Eq("RotaryCountTotal", role.RotaryCountTotal, r.rotaryTotal);
        Eq("RotaryCountCurrent", role.RotaryCountCurrent, r.rotaryCurrent);
        Eq("RotaryNextSeconds", role.RotaryNextSeconds, r.rotaryNext);
        // The store holds the moment when a day has passed since the last name change. For a
        // change one hour ago the sum is 86400 - 3600, so 82800 seconds are left from now.
        FromNow("mChangeNameTime", GData::mChangeNameTime,
                r.nameChanged + 24.0 * 3600.0 - GFunction::GetUtcNowTimeUnix());
        Eq("mInteractCount", GData::mInteractCount, r.interact);
        Eq("mInteractCountPurchased", GData::mInteractCountPurchased, r.interactBought);
        Eq("mIsNewApply", GData::mIsNewApply, r.newApply == 1);
        Eq("mNovicePayBagTime", GData::mNovicePayBagTime, r.novicePayBagTime);
        // Stamped on the running clock, which starts at 0; -1 is none.
        Eq("mNovicePayBagTimeTicks set", GData::mNovicePayBagTimeTicks >= 0, true);
        for (std::size_t i = 0; i < 4; ++i) {
            Eq("money event clearMark", GData::mMoneyEvtDataAy[i].clearMark, r.moneyEvts[i].first);
            Eq("money event item count", GData::mMoneyEvtItemCntAy[i], r.moneyEvts[i].second);
        }
        Eq("mTowerAct", GData::mTowerAct, r.towerAct);
    }

    void Teams() {
        for (std::size_t t = 0; t < 5; ++t) {
            const LoginData::Team& wire = d_.teams[t];
            const TBattleTeam& team = GData::BattleTeam[t];
            // Slots are sent counting from 1; less one and cast to a byte, slot 3 becomes 2 and a
            // sent 0 becomes 255.
            Eq("friendIdx", team.friendIdx, static_cast<std::uint8_t>(wire.friendSlot - 1));
            Eq("leaderIdx", team.leaderIdx, static_cast<std::uint8_t>(wire.leaderSlot - 1));
            for (std::size_t s = 0; s < 10; ++s) {
                const LoginData::Member& m = wire.members[s];
                std::int32_t expected = m.cardId != 0 ? GFunction::GetCardIndex(m.order, m.index) : -1;
                // The friend's place overrides whatever member was sent for it: with friendSlot 3
                // the entry at s == 2 must be 0, which differs from the -1 of an empty place. The
                // test for 0 keeps a team without a friend out of this case.
                if (wire.friendSlot != 0 && s == wire.friendSlot - 1u) expected = 0;
                Eq("team member", team.charIdx[s], expected);
            }
        }
        for (std::size_t i = 0; i < 6; ++i) {
            const LoginData::BattleItem& wire = d_.battleItems[i];
            Eq("battle item index", GData::PlayerBattleItemBag[i].bagIndex,
               GFunction::GetCardIndex(wire.order, wire.index));
            Eq("battle item count", GData::PlayerBattleItemBag[i].itemCount, wire.count);
        }
    }

    // Bag order x 1000 + bag index, 0 for none; worked out here rather than by the client's helper.
    static std::int32_t CardIndex(const LoginData::BagPos& p) {
        // Order 2 with index 5 gives 2005. The first card of the first order gives 1000, so it
        // cannot be mistaken for the pair 0, 0, which is none and becomes -1.
        const std::int32_t v = p.first * 1000 + p.second;
        return v == 0 ? -1 : v;
    }
    template <class Record, class Card>
    const Record* Find(const std::vector<Record>& bag, std::uint8_t order, const Card& c) {
        // A card is found by its position, not by its place in the vector, so the store may keep
        // its bag in another order than the server sent it. A miss is written down here, and
        // callers only have to skip a null result. The pointer leads into the bag and holds only
        // while the bag is unchanged.
        for (const Record& r : bag)
            if (r.BagOrder == order && r.BagIndex == c.index) return &r;
        out_.emplace_back("bag card missing");
        return nullptr;
    }
    template <class Card>
    static std::size_t CardCount(const LoginData::Bag<Card>& bag) {
        std::size_t n = 0;
        for (const auto& order : bag.orders) n += order.size();
        return n;
    }
    template <class Record>
    void Equip(const char* bagName, const std::vector<Record>& bag, const LoginData::Bag<LoginData::EquipCard>& wire) {
        // The size is compared on its own because the loops below start from the sent cards: a
        // card the store has beyond those would go unnoticed there.
        Eq(bagName, bag.size(), CardCount(wire));
        for (std::size_t o = 0; o < wire.orders.size(); ++o) {
            // Orders are numbered from 1 by their place in the sent list, so orders[0] holds the
            // cards of order 1.
            const auto order = static_cast<std::uint8_t>(o + 1);
            for (const LoginData::EquipCard& c : wire.orders[o]) {
                const Record* r = Find(bag, order, c);
                if (!r) continue;
                Eq("equip Index", r->Index, CardIndex({order, c.index}));
                Eq("equip EquipmentID", r->EquipmentID, c.id);
                Eq("equip SN", r->SN, c.sn);
                Eq("equip Level", r->Level, c.level);
                Eq("equip User_Index", r->User_Index, CardIndex(c.wearer));
                Eq("equip Lock", r->Lock, (c.flags & 1) != 0);
                // Six abilities are sent but the record has eight places, in two groups of four.
                // The last place of each group, 3 and 7, must stay 0, and the fourth sent ability
                // goes to place 4.
                const std::array<std::uint16_t, 8> able{c.abilities[0], c.abilities[1], c.abilities[2], 0,
                                                        c.abilities[3], c.abilities[4], c.abilities[5], 0};
                Eq("equip AddAble", r->AddAble, able);
                // For other records the branch is dropped at compile time, so a record type
                // without AtkOrderVal can use this template too.
                if constexpr (std::is_same_v<Record, TWeaponData>) Eq("weapon AtkOrderVal", r->AtkOrderVal, c.atkOrder);
            }
        }
    }

    void Bags() {
        // Capacity is sent in steps of five places: a sent 8 makes room for 40 cards, the number
        // the novice test below expects.
        Eq("PlayerCharacterBagCountMax", GData::PlayerCharacterBagCountMax, d_.charBag.capacity * 5);
        Eq("PlayerWeaponBagCountMax", GData::PlayerWeaponBagCountMax, d_.weaponBag.capacity * 5);
        Eq("PlayerEquipmentBagCountMax", GData::PlayerEquipmentBagCountMax, d_.armorBag.capacity * 5);
        Eq("PlayerCharacterBag", GData::PlayerCharacterBag.size(), CardCount(d_.charBag));
        for (std::size_t o = 0; o < d_.charBag.orders.size(); ++o) {
            const auto order = static_cast<std::uint8_t>(o + 1);
            for (const LoginData::CharCard& c : d_.charBag.orders[o]) {
                const TCharacterData* r = Find(GData::PlayerCharacterBag, order, c);
                if (!r) continue;
                Eq("char Index", r->Index, CardIndex({order, c.index}));
                Eq("char CardID", r->CardID, c.cardId);
                Eq("char SN", r->SN, c.sn);
                Eq("char Level", r->Level, c.level);
                Eq("char Exp", r->Exp, c.exp);
                Eq("char Rank", r->Rank, c.rank);
                Eq("char Lock", r->Lock, (c.flags & 1) != 0);
                for (std::size_t e = 0; e < 6; ++e)
                    Eq("char EquipmentIndex", r->EquipmentIndex[e], CardIndex(c.equips[e]));
                Eq("char potentialTableIndex", r->potentialTableIndex, CardIndex(c.potential));
                Eq("char Morale", r->Morale, 0);
            }
        }
        Equip("PlayerWeaponBag", GData::PlayerWeaponBag, d_.weaponBag);
        Equip("PlayerEquipmentBag", GData::PlayerEquipmentBag, d_.armorBag);
        Eq("PlayerItemBag", GData::PlayerItemBag.size(), CardCount(d_.itemBag));
        for (std::size_t o = 0; o < d_.itemBag.orders.size(); ++o) {
            const auto order = static_cast<std::uint8_t>(o + 1);
            for (const LoginData::ItemCard& c : d_.itemBag.orders[o]) {
                const TItemData* r = Find(GData::PlayerItemBag, order, c);
                if (!r) continue;
                Eq("item Index", r->Index, CardIndex({order, c.index}));
                Eq("item ItemId", r->ItemId, c.id);
                Eq("item SN", r->SN, c.sn);
                Eq("item ItemCount", r->ItemCount, c.count);
                Eq("item Level", r->Level, 0);
            }
        }
    }

    void Progress() {
        for (const LoginData::Map& map : d_.maps)
            for (const auto& [id, state] : map.points) Eq("map point", ValueOr(GData::mMapPointState, id), state);
        // Stage ids are the chapter times 100 plus the stage counted from 1: in chapter 2 the
        // fifth state, i == 4, belongs to key 205.
        for (const LoginData::Chapter& c : d_.chapters)
            for (std::size_t i = 0; i < 30; ++i)
                Eq("story stage", ValueOr(GData::mStageStatDic, c.chapter * 100 + static_cast<int>(i) + 1),
                   c.states[i]);
        Eq("mNowStoryStageID", GData::mNowStoryStageID, d_.nowStoryStage);
        Eq("mNowStoryStageStat", GData::mNowStoryStageStat, d_.nowStoryStat);
        Eq("products", GData::mProductSaveDic.size(), d_.products.size());
        for (const auto& [id, bought] : d_.products) Eq("product bought", GFunction::GetProductSave(id).Bought, bought);
        Eq("exchanges", GData::mExchangeSaveDic.size(), d_.exchanges.size());
        for (const auto& [id, count] : d_.exchanges)
            Eq("exchange count", GFunction::GetExchangeSave(id).ExchangeNum, count);
        Eq("collected", GData::mPlayerCollectData.size(), d_.collected.size());
        for (const auto& [id, love] : d_.collected) {
            const TCardCollectData card = ValueOr(GData::mPlayerCollectData, id);
            Eq("collected id", card.npcId, id);
            Eq("collected affection", card.kizuna, love);
        }
        // Marks which of the five teams the server sent, because the ones left out are not left
        // alone: the last loop over the teams expects them in their reset state.
        std::array<bool, 5> sent{};
        for (const LoginData::SearchTeam& wire : d_.searchTeams) {
            const std::size_t t = wire.number - 1u;
            sent[t] = true;
            const TSearchTeam& team = GData::mSearchTeam[t];
            Eq("search start", team.startTimeStamp, wire.startStamp);
            // A running time counts only with a start stamp of at least 1; without one the store
            // must show -1, not the seconds that were sent.
            Eq("search time", GData::mNowSearchTime[t], wire.startStamp >= 1 ? double(wire.searchSecs) : -1.0);
            // Having the fifth place filled is what sets this flag; the other four places have no
            // say in it.
            Eq("search hasMember", team.hasMember, wire.members[4].cardId != 0);
            for (std::size_t m = 0; m < 5; ++m) {
                const LoginData::Member& w = wire.members[m];
                Eq("search member", team.charIdx[m], w.cardId != 0 ? GFunction::GetCardIndex(w.order, w.index) : -1);
            }
        }
        for (std::size_t t = 0; t < 5; ++t) {
            if (sent[t]) continue;
            // A team the server leaves out must have no members, map 1 and no search time, so old
            // values from before the run cannot stay behind.
            Eq("search team reset", GData::mSearchTeam[t].charIdx, std::array<std::int32_t, 5>{-1, -1, -1, -1, -1});
            Eq("search team reset map", GData::mSearchTeam[t].mapId, 1);
            Eq("search time reset", GData::mNowSearchTime[t], -1.0);
        }
        Eq("mPlayerCollectDisplayData", GData::mPlayerCollectDisplayData, d_.collectDisplay);
        // Lines the named counters up with their places in the sent list, so the array's order is
        // the wire order and must not be sorted. Places 1, 5 and 6 hold a 0 as filler: those
        // counters are not forced into 16 bits here but compared one by one below, in their own
        // type.
        const std::uint16_t accu[18] = {GData::mRoleAccuData.exceedTimes,
                                        0,
                                        GData::mRoleAccuData.createOrgTimes,
                                        GData::mRoleAccuData.joinOrgTimes,
                                        GData::mRoleAccuData.loginDays,
                                        0,
                                        0,
                                        GData::mRoleAccuData.RobWarTimes,
                                        GData::mRoleAccuData.RankWarTimes,
                                        GData::mRoleAccuData.RankWarNoDieTimes,
                                        GData::mRoleAccuData.DefWarTimes,
                                        GData::mRoleAccuData.FrontierTimes,
                                        GData::mRoleAccuData.BossWarTimes,
                                        GData::mRoleAccuData.GetBeadCount,
                                        GData::mRoleAccuData.EqEnhance6Count,
                                        GData::mRoleAccuData.EqEnhance10Count,
                                        GData::mRoleAccuData.WpReorderCount,
                                        GData::mRoleAccuData.DecorationEqCount};
        for (std::size_t i = 0; i < 18; ++i)
            if (i != 1 && i != 5 && i != 6) Eq("role accu", accu[i], d_.roleAccu[i]);
        Eq("rankUpTime", GData::mRoleAccuData.rankUpTime, d_.roleAccu[1]);
        Eq("totalFriendPt", GData::mRoleAccuData.totalFriendPt, d_.roleAccu[5]);
        Eq("totalStageClear", GData::mRoleAccuData.totalStageClear, d_.roleAccu[6]);
        Eq("totalRefill", GData::mMoneyEvtAccuData.totalRefill, d_.moneyAccu[0]);
        Eq("refillDays", GData::mMoneyEvtAccuData.refillDays, d_.moneyAccu[1]);
        Eq("totalUseGamePt", GData::mMoneyEvtAccuData.totalUseGamePt, d_.moneyAccu[2]);
        Eq("newRefillDays", GData::mMoneyEvtAccuData.newRefillDays, d_.moneyAccu[3]);
        Eq("potentials", GData::mPlayerPotentialBag.size(), d_.potentials.size());
        // Both sizes bound the loop, so a wrong count, already reported above, does not lead to a
        // read past either list. Unlike the bag cards, potentials are compared place by place and
        // must keep the sent order.
        for (std::size_t i = 0; i < d_.potentials.size() && i < GData::mPlayerPotentialBag.size(); ++i) {
            Eq("potential order", GData::mPlayerPotentialBag[i].bagIdx, d_.potentials[i].order);
            Eq("potential index", GData::mPlayerPotentialBag[i].itemIdx, d_.potentials[i].index);
            Eq("potential serial", GData::mPlayerPotentialBag[i].playerSN, d_.potentials[i].playerSN);
            Eq("potential card", GData::mPlayerPotentialBag[i].cardID, d_.potentials[i].cardId);
        }
    }

    template <std::size_t N>
    void Slots(const char* name, const std::array<TMission, N>& slots, const std::vector<LoginData::MissionEntry>& list,
               bool (*accept)(std::uint16_t), double endTime, bool timed) {
        // Works out what the slots should hold from the sent list. Every slot starts cleared, so
        // one that no entry fills must be cleared in the store too. Entries with a slot outside 1
        // to N or an id that accept refuses are passed over, and a later entry for the same slot
        // replaces an earlier one.
        std::array<TMission, N> expected{};
        for (TMission& m : expected) m.Clear();
        for (const auto& e : list) {
            if (e.slot < 1 || e.slot > N || !accept(e.id)) continue;
            TMission& m = expected[e.slot - 1u];
            m.mID = e.id;
            m.nowVal = e.value;
            m.endTimeUNIX = timed ? e.endTime : endTime;
        }
        for (std::size_t i = 0; i < N; ++i) {
            Eq(name, slots[i].mID, expected[i].mID);
            Eq(name, slots[i].nowVal, expected[i].nowVal);
            Eq(name, slots[i].endTimeUNIX, expected[i].endTimeUNIX);
        }
    }

    void Missions() {
        Eq("mMissionMark", GData::mMissionMark, d_.missionMark);
        Eq("mDailyEndTimeUNIX", GData::mDailyEndTimeUNIX, d_.dailyEnd);
        Eq("mTimeDailyEndTimeUNIX", GData::mTimeDailyEndTimeUNIX, d_.timeDailyEnd);
        Eq("mDailyClearNum", GData::mDailyClearNum, d_.dailyClear);
        Eq("mWeeklyEndTimeUNIX", GData::mWeeklyEndTimeUNIX, d_.weeklyEnd);
        Eq("mWeeklyClearNum", GData::mWeeklyClearNum, d_.weeklyClear);
        Eq("mDailyClearNumWeek", GData::mDailyClearNumWeek, d_.dailyClearWeek);
        // Ids 1 to 800 are taken; 0 and 801 are passed over. Without captures the lambda converts
        // to the plain function pointer that Slots takes.
        auto upTo800 = [](std::uint16_t id) { return id >= 1 && id <= 800; };
        auto notZero = [](std::uint16_t id) { return id != 0; };
        Slots("normal mission", GData::mMissionAy, d_.normalMissions, upTo800, 0, false);
        Slots("timed mission", GData::mTimeMissionAy, d_.timedMissions, upTo800, 0, true);
        Slots("daily mission", GData::mDailyMissionAy, d_.dailyMissions, notZero, d_.dailyEnd, false);
        Slots("weekly mission", GData::mWeeklyMissionAy, d_.weeklyMissions, notZero, d_.weeklyEnd, false);
    }

    void MailAndGifts() {
        Eq("gifts", GData::PlayerPackageBox.size(), d_.gifts.size());
        // Gifts are searched from the store's side and may lie in any order; with the counts
        // equal, each stored gift must match a sent one in all five values.
        for (const TPackageMail& gift : GData::PlayerPackageBox) {
            bool found = false;
            for (const LoginData::Gift& g : d_.gifts)
                found |= gift.serialNum == g.serial && gift.descText == g.text && gift.commonData.itemKind == g.kind &&
                         gift.commonData.Param(0) == g.p0 && gift.commonData.Param(1) == g.p1;
            Eq("gift", found, true);
        }
        Eq("mails", GData::PlayerMailBox.size(), d_.mails.size());
        Eq("PlayerMailNeedUpdate", GData::PlayerMailNeedUpdate, false);
        for (const LoginData::Mail& wire : d_.mails) {
            // Mails are matched by serial number, so their order in the box does not matter. A
            // missing one is named and skipped, since the lines below go through the pointer.
            const TTextMail* mail = nullptr;
            for (const TTextMail& m : GData::PlayerMailBox)
                if (m.serialNum == wire.serial) mail = &m;
            if (!mail) {
                out_.emplace_back("mail missing");
                continue;
            }
            Eq("mail idx", mail->idx, wire.idx);
            Eq("mail time", mail->time, GFunction::UnixTimeToSystemDateTime(wire.time));
            // Bit 0 of the flags means read, the reverse of isUnread: flags 2 is an unread mail,
            // flags 3 a read one.
            Eq("mail unread", mail->isUnread, (wire.flags & 1) == 0);
            // Three kinds of mail are told apart. Bit 1 marks one that brings its own title and
            // source. Without it, a text id from 40001 up still uses the sent title but has no
            // source, and falls back to character 10003 when none is sent. Lower ids take title
            // and character from what GFunction returns for the text id.
            if (wire.flags & 2) {
                Eq("mail title", mail->titleText, wire.title);
                Eq("mail source", mail->sourceId, wire.sourceId);
                Eq("mail source name", mail->sourceName, wire.sourceName);
                Eq("mail char", mail->sourceCharId, wire.sourceCharId);
                Eq("mail char lv", mail->sourceCharLv, wire.sourceCharLv);
            } else if (wire.textId >= 40001) {
                Eq("mail title", mail->titleText, wire.title);
                Eq("mail source", mail->sourceId, 0);
                Eq("mail char", mail->sourceCharId, wire.charId != 0 ? wire.charId : 10003);
            } else {
                Eq("mail title", mail->titleText, GFunction::GetMailTitleStr(wire.textId));
                Eq("mail char", mail->sourceCharId, GFunction::GetMailSourceCharId(wire.textId));
            }
        }
    }

    const LoginData& d_;
    std::vector<std::string> out_;
};

// Wraps a message the way the client expects it from the network, scrambled with the same
// COMMAND_XOR_BYTE that Requests uses for the opposite direction, so the tests go through the
// socket's own receiving path.
std::vector<std::uint8_t> Scrambled(const peers::ServerPeer::Reply& reply) {
    std::vector<std::uint8_t> frame = wire::serverFrame(reply.main, reply.sub, reply.payload);
    wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
    return frame;
}

// Cuts what the client has written to the current connection into messages. After a reconnect the
// endpoint's peer is the new one, so frames of the old connection are not among them. The cutter
// is new on each call and carries nothing over.
std::vector<wire::ClientFrame> Requests(engine::testkit::TestEngine& t) {
    const Secrets& s = Secrets::Get();
    return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
        .feed(t.net().endpoint(kHost, kPort).peer().written());
}

int CountOf(const std::vector<wire::ClientFrame>& frames, int main, int sub) {
    int n = 0;
    for (const auto& f : frames) n += f.main == main && f.sub == sub;
    return n;
}

int LinesWith(engine::testkit::TestEngine& t, std::string_view sender, std::string_view text) {
    int n = 0;
    for (const engine::LogLine& line : t.log().lines()) n += line.sender == sender && line.text == text;
    return n;
}

// The mail texts of the system mails below 40001 come from the table.
void MailTexts() {
    TMailTextData text;
    text.mailID = 12;
    text.textStr1 = engine::text::PooledText(u"table title");
    text.charId = 10012;
    GData::mMailStrDic.insert_or_assign(12, text);
}

// The whole client up to its login screen, then a login run from the game server on the fake network.
TEST(PlayerDataTest, ALoginRunFillsTheStoreFieldByFieldEntersOnceAndResendsAfterARelogin) {
    support::app::StartupRig rig;
    ASSERT_TRUE(rig.StartToLogin());
    engine::testkit::TestEngine& t = rig.Engine();
    MailTexts();
    PhoneInfo::SetPhoneUDIDSource([] { return std::string("device-7"); });
    QEVSocket* socket = GData::mQEVSocket.get();
    ASSERT_NE(socket, nullptr);
    t.net().endpoint(kHost, kPort).accept();
    socket->SocketConnect(kHost, kPort);
    ASSERT_TRUE(rig.StepUntil([&] { return socket->Connected(); }, 50));
    socket->NowIsLogin(true);  // as the login result marks it

    const LoginData d = LoginData::Sample();
    // The greeting ends the connect's wait, as on every connection.
    t.net().endpoint(kHost, kPort).peer().deliver(Scrambled({1, 1, {}}));
    ASSERT_TRUE(rig.StepUntil([&] { return !socket->IsWaitServer(); }, 20));
    for (const auto& section : peers::LoginSections(d))
        t.net().endpoint(kHost, kPort).peer().deliver(Scrambled(section));
    ASSERT_TRUE(rig.StepUntil([] { return GData::mIsLoginServer; }, 50));
    t.step();

    EXPECT_THAT(StoreCheck(d).Mismatches(), ::testing::IsEmpty());
    EXPECT_FALSE(UI_Login::ExistAndVisible()) << "the game was entered";
    EXPECT_EQ(LinesWith(t, "UI_Login", "openHome"), 1);
    EXPECT_TRUE(GData::NeedShowBulletin);
    EXPECT_FALSE(GData::mIsWaitLogin);

    std::vector<wire::ClientFrame> sent = Requests(t);
    // An assertion, because the loop below would pass without checking this message if it had not
    // been sent.
    ASSERT_EQ(CountOf(sent, 2, 21), 1);
    for (const auto& f : sent) {
        if (f.main == 2 && f.sub == 21) {
            wire::Reader r(f.payload);
            EXPECT_EQ(r.u8(), PhoneInfo::GetPlatform());
            EXPECT_EQ(r.text(), u"device-7");
            EXPECT_EQ(r.u8(), 0);
            EXPECT_EQ(r.remaining(), 0u);
        }
        if (f.main == 14 && f.sub == 1) {
            EXPECT_TRUE(f.payload.empty());
        }
        if (f.main == 14 && f.sub == 13) {
            EXPECT_EQ(f.payload, (std::vector<std::uint8_t>{0, 0}));
        }
    }
    EXPECT_EQ(CountOf(sent, 14, 1), 1);
    EXPECT_EQ(CountOf(sent, 14, 13), 1);
    EXPECT_EQ(socket->WaitMainKind(), 14) << "the gacha state is awaited";

    // A request kept for a resend, then the connection drops: the reconnect logs in again, the server sends the
    // run anew, and its section 0 sends the kept request again without entering the game a second time.
    t.net().endpoint(kHost, kPort).peer().deliver(Scrambled({14, 1, {}}));
    // The answer to (14,1) has to end this wait first; only then does the socket start to wait for
    // the kept request (9,4).
    ASSERT_TRUE(rig.StepUntil([&] { return !socket->IsWaitServer(); }, 20));
    auto kept = std::make_shared<PacketData>();
    kept->Push(std::uint32_t{777});
    kept->SendMsg(9, 4, false);
    // The packet is handed over together with the message numbers it was sent under, which gives
    // the socket something to send again after the login.
    socket->StartWaitServer(9, 4, kept, nullptr);
    t.net().endpoint(kHost, kPort).peer().close();
    // One accept was the first connection, so a count of 2 is the reconnect; Connected alone could
    // still be true from the old one.
    ASSERT_TRUE(
        rig.StepUntil([&] { return t.net().endpoint(kHost, kPort).acceptedCount() == 2 && socket->Connected(); }, 200));
    t.net().endpoint(kHost, kPort).peer().deliver(Scrambled({1, 1, {}}));
    t.step(2);
    socket->NowIsLogin(true);
    // The client must know of the re-login before the sections arrive, as the section 0 among them
    // is then expected to resend instead of entering the game.
    EXPECT_TRUE(GData::IsGSReLogin());
    for (const auto& section : peers::LoginSections(d))
        t.net().endpoint(kHost, kPort).peer().deliver(Scrambled(section));
    t.step(3);

    sent = Requests(t);  // the new connection's frames
    EXPECT_EQ(CountOf(sent, 9, 4), 1) << "the kept request went out again on the new connection";
    EXPECT_EQ(CountOf(sent, 14, 1), 0) << "the gacha state is asked once per run of the client";
    EXPECT_EQ(LinesWith(t, "UI_Login", "openHome"), 1) << "the game is entered once";
    EXPECT_THAT(StoreCheck(d).Mismatches(), ::testing::IsEmpty());
}

// (2,1) for a new player marks the login and starts the tutorial instead of the home screen.
TEST(PlayerDataTest, LoginDoneForANewPlayerStartsTheTutorial) {
    support::app::StartupRig rig;
    ASSERT_TRUE(rig.StartToLogin());
    engine::testkit::TestEngine& t = rig.Engine();
    QEVSocket* socket = GData::mQEVSocket.get();
    ASSERT_NE(socket, nullptr);
    t.net().endpoint(kHost, kPort).accept();
    socket->SocketConnect(kHost, kPort);
    ASSERT_TRUE(rig.StepUntil([&] { return socket->Connected(); }, 50));
    t.net().endpoint(kHost, kPort).peer().deliver(Scrambled({2, 1, {}}));
    ASSERT_TRUE(rig.StepUntil([] { return GData::mIsLoginServer; }, 20));
    t.step(3);
    EXPECT_TRUE(GData::mIsNovice);
    EXPECT_EQ(GData::mNoviceStep, 0);
    // The tutorial's first step runs once its screen has loaded.
    EXPECT_TRUE(rig.StepUntil([&] { return LinesWith(t, "UI_NoviceTeaching", "Step200_000") > 0; }, 300));
    EXPECT_EQ(LinesWith(t, "UI_NoviceTeaching", "Step200_000"), 1);
    EXPECT_EQ(LinesWith(t, "UI_Login", "openHome"), 0);
}

// The login result loads the player's sort settings; a reconnection keeps them, another player has the first
// one's saved before loading their own.
TEST(PlayerDataTest, TheLoginResultSwitchesTheSortSettingsToThePlayer) {
    engine::testkit::TestEngine t;
    // These stores are static and outlive a test, so what an earlier test left is cleared before
    // the socket is made.
    net_test::ResetNetState();
    GData::ResetStore();
    UI_FilterSortCommon::ResetStore();
    QEVProtocol* socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
    // Builds a login result for the given player and passes it straight to its handler without a
    // connection. The pushes must follow the order in which the handler reads; only the player id
    // differs between calls.
    const auto login = [&](std::uint32_t playerID) {
        PacketData pd;
        pd.Push(std::uint8_t{1});
        pd.Push(playerID);
        pd.Push(std::uint16_t{1});
        pd.Push(std::uint16_t{2});
        pd.Push(std::uint16_t{3});
        pd.Push(std::u16string(u"acc"));
        pd.Push(std::u16string(u"pw"));
        pd.Push(std::uint8_t{0});
        socket->NetMsg_001_000(pd);
    };
    login(41);
    ASSERT_TRUE(UI_FilterSortCommon::mIsDataLoaded);
    // Changes the settings in memory, which gives the second login of player 41 something to lose
    // if it loaded afresh.
    UI_FilterSortCommon::SetSortData(ESortPage::Friend, TSortFilterDataSave{3, true, {{2}}});
    login(41);
    EXPECT_EQ(UI_FilterSortCommon::mDic_FilterSortData.size(), 1u) << "the same player keeps the store";
    EXPECT_FALSE(engine::io::exists(UI_FilterSortCommon::GetSortdataSavePath()));
    login(42);
    EXPECT_TRUE(UI_FilterSortCommon::mDic_FilterSortData.empty());
    // The path is asked for by id because player 42 is the current one by now. The text shows the
    // settings of 41 as set above: 3, true and a list with 2.
    EXPECT_EQ(engine::io::readText(UI_FilterSortCommon::GetSortdataSavePath(41)),
              std::optional<std::string>(R"({"23":{"SortKind":3,"SortHTOL":true,"FilterData":[[2]]}})"));
    UI_FilterSortCommon::ResetStore();
    GData::ResetStore();
    net_test::ResetNetState();
}

// Feeds sections directly to the handler, with stores that are reset around each test. Members are
// built before the constructor's body runs, so the engine exists when the socket is made, and it
// is still there while the destructor's body resets the stores.
class PlayerDataCutTest : public ::testing::Test {
protected:
    PlayerDataCutTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
        MailTexts();
    }
    ~PlayerDataCutTest() override {
        GData::ResetStore();
        net_test::ResetNetState();
    }

    // Each payload gets a packet of its own, so neither the index nor a read error carries over
    // from one section to the next; what lasts between calls is the state of the socket and the
    // store.
    void Handle(std::span<const std::uint8_t> payload) {
        PacketData pd;
        pd.PushBytes(payload);
        socket->NetMsg_002_003(pd);
    }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
};

// Every section of the sample, cut after each of its bytes, changes nothing of the store, and the section 0 that
// ends such a run does not enter the game; the whole section afterwards is read as usual.
TEST_F(PlayerDataCutTest, ASectionCutAnywhereChangesNothingAndTheRunDoesNotEnterTheGame) {
    const LoginData d = LoginData::Sample();
    StoreCheck check(d);
    // The names that differ in an untouched store are the measure: if one of them stops differing
    // after a cut section, a sent value has got into the store. With no such names at all the
    // comparison below would prove nothing, hence the assertion.
    const std::vector<std::string> fresh = check.Mismatches();
    ASSERT_FALSE(fresh.empty());
    const std::vector<std::uint8_t> end = peers::LoginSection(d, 0);

    for (const auto& section : peers::LoginSections(d)) {
        const std::uint8_t number = section.payload[0];
        if (number == 0) continue;
        // Starts at 1 to keep the section number and stops one short of the whole: a section of 10
        // bytes is tried with its first 1 to 9.
        for (std::size_t cut = 1; cut < section.payload.size(); ++cut) {
            Handle(std::span(section.payload).first(cut));
            const std::vector<std::string> now = check.Mismatches();
            std::vector<std::string> changed;
            for (const std::string& name : fresh)
                if (std::find(now.begin(), now.end(), name) == now.end()) changed.push_back(name);
            ASSERT_THAT(changed, ::testing::IsEmpty()) << "section " << int(number) << " cut at " << cut;
            // Ends the broken run, which must not count as a login, and gives the next cut a run
            // of its own to break.
            Handle(end);
            ASSERT_FALSE(GData::mIsLoginServer) << "section " << int(number) << " cut at " << cut;
        }
    }
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "the game is not entered"));

    // The same socket now gets all sections complete, so a run marked as broken must not spoil the
    // one after it.
    for (const auto& section : peers::LoginSections(d)) Handle(section.payload);
    EXPECT_TRUE(GData::mIsLoginServer) << "a whole run after a broken one enters the game";
    EXPECT_THAT(check.Mismatches(), ::testing::IsEmpty());
}

// On a live connection the broken section drops the connection as a broken stream: the reconnect logs in again,
// and the section 0 that was already on its way is never handled.
TEST_F(PlayerDataCutTest, ACutSectionOnTheConnectionReconnects) {
    t.net().endpoint(kHost, kPort).accept();
    socket->SocketConnect(kHost, kPort);
    ASSERT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
    const LoginData d = LoginData::Sample();
    std::vector<std::uint8_t> role = peers::LoginSection(d, 1);
    // Half keeps the section number at the front but loses the fields at the end, so the handler
    // begins and then runs out of data.
    role.resize(role.size() / 2);
    t.net().endpoint(kHost, kPort).peer().deliver(Scrambled({2, 3, role}));
    // Both frames are delivered before the next step, so the end of the run is already waiting
    // when the broken section is handled.
    t.net().endpoint(kHost, kPort).peer().deliver(Scrambled({2, 3, peers::LoginSection(d, 0)}));
    ASSERT_TRUE(t.stepUntil([&] { return t.net().endpoint(kHost, kPort).acceptedCount() == 2; }, 20));
    EXPECT_FALSE(GData::mIsLoginServer);
    EXPECT_EQ(GData::mRoleData.roleName, u"");
}

// The novice's bags come from the tutorial: the character bag takes its new size but keeps its cards, the item
// bag keeps everything; the weapon and armour bags are read as usual.
TEST_F(PlayerDataCutTest, TheNoviceKeepsItsCharacterAndItemBags) {
    const LoginData d = LoginData::Sample();
    TCharacterData tutorialChar;
    tutorialChar.CardID = 10003;
    tutorialChar.BagOrder = 1;
    tutorialChar.BagIndex = 0;
    ASSERT_TRUE(GFunction::Bag_AddCharacterData(tutorialChar));
    TItemData tutorialItem;
    tutorialItem.ItemId = 5;
    tutorialItem.BagOrder = 1;
    tutorialItem.BagIndex = 0;
    ASSERT_TRUE(GFunction::Bag_AddItemData(tutorialItem));
    // Set before the sections are handled, as the character and item bags are read differently for
    // a novice.
    GData::mIsNovice = true;
    for (std::uint8_t section = 3; section <= 6; ++section) Handle(peers::LoginSection(d, section));

    EXPECT_EQ(GData::PlayerCharacterBagCountMax, 40);
    ASSERT_EQ(GData::PlayerCharacterBag.size(), 1u);
    EXPECT_EQ(GData::PlayerCharacterBag[0].CardID, 10003);
    ASSERT_EQ(GData::PlayerItemBag.size(), 1u);
    EXPECT_EQ(GData::PlayerItemBag[0].ItemId, 5);
    EXPECT_EQ(GData::PlayerWeaponBag.size(), 2u);
    EXPECT_EQ(GData::PlayerEquipmentBag.size(), 2u);
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Error, "cut short")) << "the guarded rest is not a cut";
}

// A bag reads as many orders as its count says, up to 255, and a bag position sent twice keeps its first card.
TEST_F(PlayerDataCutTest, ABagReadsEveryOrderOfItsCountAndKeepsTheFirstCardOfAPosition) {
    LoginData d;
    // All 255 orders are in the count, but only the first and the last have cards; the empty ones
    // between must be read through to reach order 255.
    d.itemBag.orders.resize(255);
    // Both cards sit at index 3 of order 1, so both come to position 1003 and the second, 402,
    // must be refused.
    d.itemBag.orders[0] = {{3, 401, 1, 10}, {3, 402, 2, 20}};
    d.itemBag.orders[254] = {{9, 403, 3, 30}};
    Handle(peers::LoginSection(d, 5));

    // Three cards were sent and one was refused. Order 255 with index 9 is found as 255 * 1000 + 9
    // = 255009, beyond what 16 bits can hold.
    ASSERT_EQ(GData::PlayerItemBag.size(), 2u);
    EXPECT_EQ(GFunction::FindItemByIndex(1003).ItemId, 401);
    EXPECT_EQ(GFunction::FindItemByIndex(255009).ItemId, 403);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "sent twice"));
}

// An empty frame carries no section number, so it is no end of the login data either: it is refused as cut short
// before anything of a section runs, and the run's own end still enters the game.
TEST_F(PlayerDataCutTest, AnEmptySectionIsRefusedAsCutShortAndEndsNothing) {
    const LoginData d = LoginData::Sample();
    std::vector<std::uint8_t> end;
    for (const auto& section : peers::LoginSections(d)) {
        // The end section is held back, so the run is whole but still open when the empty frame
        // comes.
        if (section.payload[0] == 0)
            end = section.payload;
        else
            Handle(section.payload);
    }
    ASSERT_FALSE(end.empty());
    ASSERT_FALSE(GData::mIsLoginServer);
    // Any value other than -1 would do: a section that is handled sets the ticks to -1, so a 99
    // that stays shows that none was started.
    GData::mStaticChkPantnerTicks = 99;
    t.log().clear();

    Handle({});
    EXPECT_FALSE(GData::mIsLoginServer) << "the empty frame entered the game";
    EXPECT_EQ(GData::mStaticChkPantnerTicks, 99) << "a section's common start ran";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));

    // Sent after the refused frame, the end must still close the run, which shows that the refusal
    // did not mark it as broken.
    Handle(end);
    EXPECT_TRUE(GData::mIsLoginServer) << "the run's own end enters the game";
}

// Section 14 and sections above 19 only clear the partner stamp and end the loading effect.
TEST_F(PlayerDataCutTest, UnknownSectionsChangeNothingElse) {
    for (const std::uint8_t section : {std::uint8_t{14}, std::uint8_t{20}, std::uint8_t{255}}) {
        // Set anew in each round, or the -1 from the first section would satisfy the check for the
        // others.
        GData::mStaticChkPantnerTicks = 99;
        const std::vector<std::uint8_t> payload{section, 1, 2, 3};
        Handle(payload);
        EXPECT_EQ(GData::mStaticChkPantnerTicks, -1);
    }
    EXPECT_FALSE(GData::mIsLoginServer);
}

}  // namespace PlayerDataTest_cpp
