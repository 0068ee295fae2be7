// The player data at login: the run of (2,3) sections that ends with section 0, and the login-done message (2,1).
//
// Every section is read whole before anything of it is stored: a section cut short changes nothing of the store,
// marks the connection's run as broken and drops the connection the way a broken stream is dropped, so the usual
// reconnect logs in again and the server sends the whole run anew. A section 0 that ends a broken run does not
// enter the game.

#include "app/FrameTaskManager.h"
#include "app/PhoneInfo.h"
#include "app/StartUp.h"
#include "data/GNovicePlace.h"
#include "data/GRoleStore.h"
#include "data/GTimes.h"
#include "data/ReplyNotice.h"
#include "data/THomeReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/SocialMsg.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/GNoviceLentTeam.h"
#include "stage/GStageRound.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/explore/UI_SearchTeam.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/system/UI_Login.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The connection serial (QEVSocket::SocketSN) of a run with a section that could not be read.
std::optional<std::uint32_t> sBrokenLoginRun;

// The after-login asks of the last run; a later run's asks replace those still waiting, so that logins that come
// before the home screen is up leave one task behind, not one each.
std::weak_ptr<FrameTaskManager::FrameTaskEx> sQuestStatusTask;

// What a section has read, stored only once the whole section has been read.
class TStagedSection {
public:
    // Queues a store step. It runs long after the reader that queued it has returned, so a step
    // must hold its values by copy or by move; a reference to a reader's local would dangle by
    // then.
    template <class F>
    void later(F&& step) {
        mSteps.emplace_back(std::forward<F>(step));
    }
    // Runs the steps in the order they were queued, so a step may rely on the earlier ones of the
    // same section having stored their values. When the section fails, this is not called and the
    // steps die with the stage.
    void apply() {
        for (auto& step : mSteps) step();
    }

private:
    // std::function needs a copyable callable, so a step cannot capture a move-only value such as
    // a unique_ptr.
    std::vector<std::function<void()>> mSteps;
};

// Byte arithmetic of the wire's one-based team numbers: 0 (none) becomes 255.
std::uint8_t MinusOne(std::uint8_t v) { return static_cast<std::uint8_t>(v - 1); }

// A line break becomes the two characters backslash and n, so the result can be longer than the
// input: three units "a", line break, "b" give four. The reserve covers the text without breaks,
// and the string grows for the rest.
std::u16string OneLine(std::u16string text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'\n')
            out += u"\\n";
        else
            out += c;
    }
    return out;
}

// The novice's first teams and items come from the tutorial, not from the server.
bool InNoviceTeamSteps() { return GNovicePlace::CheckStep(205, -1) > 0 || GNovicePlace::CheckStep(221, -1) > 0; }

// ---- section readers: read everything into the stage, store nothing ----

void ReadRoleData(PacketData& pd, TStagedSection& s) {
    // Each of these helpers takes the next field off the packet and moves the read position on, so
    // the order of the calls below is the order of the fields on the wire.
    auto u8 = [&] { return pd.Get<std::uint8_t>(); };
    auto u16 = [&] { return pd.Get<std::uint16_t>(); };
    auto u32 = [&] { return pd.Get<std::uint32_t>(); };
    auto text = [&] { return pd.Get<std::u16string>(); };

    // The capture's initialiser runs here, while the section is being read; the body runs at
    // apply(). Moving, adding or removing a line therefore shifts the meaning of all fields after
    // it, even though the stores themselves happen later.
    s.later([v = OneLine(text())] { GData::mRoleData.roleName = v; });
    s.later([v = u16()] { GData::mRoleData.nowScene = v; });
    s.later([v = u32()] { GRoleStore::SetRoleExp(v); });
    s.later([v = u16()] { GRoleStore::SetRoleLV(v); });
    s.later([v = u16()] { GRoleStore::SetActRecTime(v); });
    s.later([v = u16()] { GRoleStore::SetNowAct(v); });
    s.later([v = u16()] { GRoleStore::SetMaxAct(v); });
    s.later([v = u32()] { GRoleStore::SetCoin(v); });
    {
        // Read in two statements and not inside the call: C++ leaves the order in which function
        // arguments are evaluated open, so the two amounts could change places.
        const auto freeGem = u32();
        const auto payGem = u32();
        s.later([=] { GRoleStore::SetCrystals(freeGem, payGem); });
    }
    // One-based on the wire, zero-based in the store: 1 becomes team 0, and 0 becomes 255, which
    // stands for no team.
    s.later([v = u8()] { GData::mRoleData.BattleMainTeam = MinusOne(v); });
    s.later([v = u8()] { GData::mRoleData.BattleTeamUse = MinusOne(v); });
    s.later([v = u8()] { GRoleStore::SetUnreadFriendInvite(v); });
    s.later([v = u8()] { GData::PlayerPackageCount = v; });
    s.later([v = u8()] { GData::PlayerMailCount = v; });
    s.later([v = u8()] { GData::PlayerUnreadMailCount = v; });
    s.later([v = u32()] { GRoleStore::SetFriendPoint(v); });
    s.later([v = u16()] { GData::mRoleData.NormalOrderTicket = v; });
    s.later([v = u16()] { GData::mRoleData.RareOrderTicket = v; });
    s.later([v = u16()] { GData::mRoleData.NormalRefineTicket = v; });
    s.later([v = u16()] { GData::mRoleData.RareRefineTicket = v; });
    s.later([v = u32()] { GData::mRoleData.Medal1 = v; });
    s.later([v = u32()] { GData::mRoleData.Medal2 = v; });
    s.later([v = u32()] { GData::mRoleData.Medal3 = v; });
    s.later([v = u32()] { GData::mRoleData.StarDust = v; });
    s.later([v = u32()] { GData::mRoleData.GuildPoint = v; });
    // Twelve bytes that are not stored. They still have to be read past, or the friend expand
    // count and all that follows would be taken from the wrong place.
    pd.GetBytes(12);
    s.later([v = u8()] { GData::mRoleData.mFriendExpandCount = v; });
    s.later([v = u32()] { GData::mRoleData.mTotalPrepaid = v; });
    s.later([v = u16()] { GRoleStore::SetPvpClassResTime(v); });
    s.later([v = u16()] { GRoleStore::SetPvpClassAP(v); });
    s.later([v = u16()] { GRoleStore::SetPvpClassAPMax(v); });
    s.later([v = u8()] { GData::mPvpData.atkTeamIdx = MinusOne(v); });
    s.later([v = u8()] { GData::mPvpData.defTeamIdx = MinusOne(v); });
    s.later([v = u8()] { GData::mNoviceStep = v; });
    {
        std::array<EAiType, 6> ai{};
        // Filled during reading through a loop of separate reads, so the six bytes land in the
        // array in wire order; the step then stores the array in one go.
        for (EAiType& a : ai) a = static_cast<EAiType>(u8());
        s.later([ai] { GData::mPvpData.defAiType = ai; });
    }
    // Just the value 1 counts as true; 0 and 2 to 255 are all stored as false.
    s.later([v = u8()] { GData::mPvpData.defIsRush = v == 1; });
    s.later([v = u16()] { GRoleStore::SetPvpRobResTime(v); });
    s.later([v = u16()] { GRoleStore::SetPvpRobAP(v); });
    s.later([v = u16()] { GRoleStore::SetPvpRobAPMax(v); });
    s.later([v = text()] { GData::mRoleData.roleIntroduction = v; });
    s.later([v = text()] { GData::mInviteCode = v; });
    s.later([v = u16()] { GData::mFirstTimeHintFlag = v; });
    s.later([v = u32()] { GRoleStore::SetRebornWater(v); });
    s.later([v = u32()] { GData::mRoleData.guildId = v; });
    s.later([v = u16()] { GRoleStore::SetDefenceAP(v); });
    s.later([v = u8()] { GData::mFirstWeekBonusStep = v; });
    s.later([v = u32()] { GData::mNextFirstWeekBonusTime = GFunction::UnixTimeToSystemDateTime(v); });
    s.later([v = u8()] { GData::mLoginRewardDayGet = v; });
    s.later([v = u8()] { GData::mLoginRewardResignCount = v; });
    s.later([v = u32()] { GFunction::SetServerClientTimeGap(v); });
    s.later([v = u8()] { GData::mDailyApCurrentIdx = v; });
    s.later([v = u8()] { GData::mPlayerCharBagBuyCount = v; });
    s.later([v = u8()] { GData::mPlayerWeaponBagBuyCount = v; });
    s.later([v = u8()] { GData::mPlayerArmorBagBuyCount = v; });
    s.later([v = u8()] { GData::mMoneyEvtOpenStat = v; });
    s.later([v = u8()] { GData::mRoleData.playerFlag2 = v; });
    s.later([v = u32()] { GData::mRoleData.guildPointAll = v; });
    s.later([v = u8()] { GData::mIsPvPClassOpen = v; });
    s.later([v = u16()] { GData::mCurrentAssistantID = v; });
    s.later([v = u32()] { GData::mRoleData.ticket_EqEnhanceBless = v; });
    s.later([v = u32()] { GData::mRoleData.ticket_WpReorder = v; });
    s.later([v = u8()] { GData::mFirstChargeRank = v; });
    s.later([v = u16()] { GRoleStore::SetCrusadeEnergy(v); });
    s.later([v = u16()] { GRoleStore::SetCrusadeEnergyRecTime(v); });
    s.later([v = u32()] { GRoleStore::SetRobWater(1, v); });
    s.later([v = u32()] { GRoleStore::SetRobWater(2, v); });
    s.later([v = u32()] { GRoleStore::SetRobStopItem(1, v); });
    s.later([v = u32()] { GRoleStore::SetRobStopItem(2, v); });
    s.later([v = u16()] { GData::mLoginDay = v; });
    s.later([v = u32()] { GRoleStore::SetCrusadeEnergyDrink(1, v); });
    s.later([v = u32()] { GRoleStore::SetCrusadeEnergyDrink(2, v); });
    // Not the MinusOne rule: 0 stays 0 here and does not wrap to 255. Thus 0 and 1 both give 0,
    // and 3 gives 2.
    s.later([v = u8()] { GData::mRoleData.refugeTeamNum = v >= 1 ? v - 1 : 0; });
    {
        std::array<TNowLvPresentData, 2> presents{};
        // The keys 1 and 2 are not on the wire; they follow from the position. Each entry is two
        // bytes, first the bought mark and then the present, and key 1 goes to array place 0.
        for (std::uint8_t key = 1; key <= 2; ++key) {
            const auto bought = u8();
            const auto present = u8();
            presents[key - 1u] = TNowLvPresentData{key, present, bought == 1};
        }
        s.later([presents] {
            // The map is emptied first, so that after a repeated login it holds just the two
            // entries of this section.
            GData::mNowLvPresentData.clear();
            for (const TNowLvPresentData& p : presents) GData::mNowLvPresentData.insert_or_assign(p.sn, p);
        });
    }
    {
        const auto vipPoint = u32();
        const auto vipRank = u8();
        s.later([=] { GRoleStore::SetVipRankPoint(vipPoint, vipRank); });
    }
    s.later([v = u16()] { GRoleStore::SetStageKey(1, v); });
    s.later([v = u16()] { GRoleStore::SetStageKey(2, v); });
    {
        std::array<std::uint32_t, 3> stones{};
        for (std::uint32_t& v : stones) v = u32();
        s.later([stones] { GData::mRoleData.Equip_Enhance_Stone = stones; });
    }
    s.later([v = u32()] { GRoleStore::SetDefendWater(1, v); });
    {
        const auto total = u8();
        const auto current = u8();
        const auto next = u32();
        s.later([=] { GRoleStore::SetRotaryRoulette(total, current, next); });
    }
    {
        // Moves a server timestamp onto the client's running clock: the result is the moment on
        // that clock when 24 hours have passed since the stamp. With a change one hour ago the
        // bracket is -3600 + 86400 = 82800, so the time lies 82800 seconds ahead of now; with a
        // change over 24 hours ago it lies in the past.
        const double now = GFunction::GetRealTimeTotalSecs();
        const auto changed = u32();
        s.later([=] {
            GData::mChangeNameTime =
                now + (static_cast<double>(changed) + 24.0 * 3600.0 - GFunction::GetUtcNowTimeUnix());
        });
    }
    s.later([v = u16()] { GData::mInteractCount = v; });
    s.later([v = u16()] { GData::mInteractCountPurchased = v; });
    s.later([v = u8()] { GData::mIsNewApply = v == 1; });
    s.later([v = pd.Get<std::int32_t>()] {
        GData::mNovicePayBagTime = v;
        // The local ticks are noted in the same step as the server's value, so that the two belong
        // to the same moment and the time gone by since then can be worked out.
        GData::mNovicePayBagTimeTicks = GTimes::GetRealTimeTicks();
    });
    {
        // Four pairs of mark and count, alternating on the wire, are split over two arrays that
        // share the index: pair 2 goes to place 2 of both.
        std::array<std::pair<std::uint8_t, std::uint8_t>, 4> events{};
        for (auto& [mark, count] : events) {
            mark = u8();
            count = u8();
        }
        s.later([events] {
            for (std::size_t i = 0; i < events.size(); ++i) {
                GData::mMoneyEvtDataAy[i].clearMark = events[i].first;
                GData::mMoneyEvtItemCntAy[i] = events[i].second;
            }
        });
    }
    s.later([v = u8()] { GData::mTowerAct = v; });
    // Queued as the last step, so the report goes out after all role data is stored, and not at
    // all when the section is cut short. Sending it straight from the reader would lose both.
    s.later([] {
        PacketData report;
        report.Push(PhoneInfo::GetPlatform());
        report.Push(PhoneInfo::GetPhoneUDID());
        // No device flag is known to this client yet.
        report.Push(std::uint8_t{0});
        report.SendMsg(2, 21, false);
    });
}

// Reads five teams and six battle items and replaces both arrays in a single step.
void ReadTeams(PacketData& pd, TStagedSection& s) {
    // Leaves the rest of the section unread on purpose. That is no read error, so the caller
    // applies an empty stage and the teams and items already in the store stay as they are.
    if (GData::mIsNovice && !UI_CharacterCreate::IsExist() && InNoviceTeamSteps()) return;
    std::array<TBattleTeam, 5> teams{};
    for (TBattleTeam& team : teams) {
        const auto friendSlot = pd.Get<std::uint8_t>();
        const auto leaderSlot = pd.Get<std::uint8_t>();
        team.friendIdx = MinusOne(friendSlot);
        team.leaderIdx = MinusOne(leaderSlot);
        // The friend's slot number is one-based and the loop is zero-based: friendSlot 3 skips
        // slot 2, so nine slots of four bytes are read. With friendSlot 0 there is no friend and
        // all ten are read. Skipping too few or too many would misplace the rest of the section.
        for (int slot = 0; slot < 10; ++slot) {
            // The friend's slot is not on the wire; it keeps 0.
            if (friendSlot != 0 && slot == friendSlot - 1) continue;
            const auto order = pd.Get<std::uint8_t>();
            const auto index = pd.Get<std::uint8_t>();
            const auto cardId = pd.Get<std::uint16_t>();
            // The card id serves just to tell an occupied slot from an empty one; what is stored
            // is the card's index worked out from its bag position, or -1 for an empty slot.
            team.charIdx[static_cast<std::size_t>(slot)] = cardId != 0 ? GFunction::GetCardIndex(order, index) : -1;
        }
    }
    std::array<TBattleItemData, 6> items{};
    for (TBattleItemData& item : items) {
        const auto order = pd.Get<std::uint8_t>();
        const auto index = pd.Get<std::uint8_t>();
        // The ushort between position and count is not stored, but must be read to reach the
        // count.
        pd.Get<std::uint16_t>();
        item.bagIndex = GFunction::GetCardIndex(order, index);
        item.itemCount = pd.Get<std::uint8_t>();
    }
    s.later([teams, items] {
        GData::BattleTeam = teams;
        GData::PlayerBattleItemBag = items;
    });
}

// Sections 3 to 6 after their capacity byte, and section 19: byte order count, then for each bag order from 1 a byte
// card count and that many cards, each its byte bag index and the card record.
template <class Card>
std::vector<Card> ReadBagCards(PacketData& pd, Card (*read)(PacketData&, std::uint8_t, std::uint8_t)) {
    // One flat list for all bag orders; each card gets its order and index passed to its reader.
    // If the packet ends midway the list is incomplete, which does no harm because the caller's
    // stage is then never applied.
    std::vector<Card> cards;
    pd.ReadList<std::uint8_t>([&](PacketData& p, int i) {
        // The list index starts at 0 and bag orders at 1, so the first group gets order 1. The
        // order is not on the wire; it follows from the position of the group, so an empty group
        // still counts.
        const auto order = static_cast<std::uint8_t>(i + 1);
        p.ReadList<std::uint8_t>([&](PacketData& q) {
            const auto index = q.Get<std::uint8_t>();
            cards.push_back(read(q, order, index));
        });
    });
    return cards;
}

// The function add puts the card into the store itself and is not given the bag, so a caller must
// pass the bag that its add function fills; with a mismatched pair the wrong bag would be emptied.
template <class Card>
void StageBag(TStagedSection& s, std::vector<Card> cards, std::vector<Card>& bag, bool (*add)(Card)) {
    // The cards move into the step, but the bag is captured by reference: it has to be one of the
    // store's own bags, which outlives the stage.
    s.later([cards = std::move(cards), &bag, add] {
        // Without this, the cards left from an earlier login would hold their positions and the
        // fresh ones would be refused as duplicates.
        bag.clear();
        for (const Card& card : cards) {
            // The first card at a position stays. A refusal is logged and the loop goes on, so one
            // duplicate does not cost the remaining cards.
            if (!add(card))
                engine::logf(engine::LogLevel::Error, "QEVProtocol",
                             "bag position {}-{} is sent twice in the player data; the later card is dropped",
                             card.BagOrder, card.BagIndex);
        }
    });
}

// The wire counts capacity in steps of five places: 20 gives 100. The product is computed as int,
// so even 255 gives 1275 without wrapping.
void StageBagMax(TStagedSection& s, std::int32_t& countMax, std::uint8_t capacity) {
    s.later([&countMax, capacity] { countMax = capacity * 5; });
}

void ReadCharacterBag(PacketData& pd, TStagedSection& s) {
    // Read and queued before the novice check below, so the capacity is stored even when the cards
    // are left alone.
    StageBagMax(s, GData::PlayerCharacterBagCountMax, pd.Get<std::uint8_t>());
    // The novice's first characters come from the tutorial.
    if (GData::mIsNovice && !UI_CharacterCreate::IsExist()) return;
    StageBag(s, ReadBagCards(pd, &GFunction::SocketGet_CharacterCard), GData::PlayerCharacterBag,
             &GFunction::Bag_AddCharacterData);
}

void ReadWeaponBag(PacketData& pd, TStagedSection& s) {
    StageBagMax(s, GData::PlayerWeaponBagCountMax, pd.Get<std::uint8_t>());
    StageBag(s, ReadBagCards(pd, &GFunction::SocketGet_WeaponCard), GData::PlayerWeaponBag,
             &GFunction::Bag_AddWeaponData);
}

void ReadItemBag(PacketData& pd, TStagedSection& s) {
    // Unlike the character bag, this holds for a novice whether or not the character creation
    // screen exists. The unread rest is no error, and the item bag keeps its content.
    if (GData::mIsNovice) return;
    StageBag(s, ReadBagCards(pd, &GFunction::SocketGet_ItemCard), GData::PlayerItemBag, &GFunction::Bag_AddItemData);
}

void ReadArmorBag(PacketData& pd, TStagedSection& s) {
    StageBagMax(s, GData::PlayerEquipmentBagCountMax, pd.Get<std::uint8_t>());
    StageBag(s, ReadBagCards(pd, &GFunction::SocketGet_ArmorCard), GData::PlayerEquipmentBag,
             &GFunction::Bag_AddDefData);
}

// The section is a list of maps, each with its own list of points. The points are gathered into
// one flat list; the ushort that heads each map is read past and not kept.
void ReadMapPoints(PacketData& pd, TStagedSection& s) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> points;
    pd.ReadList<std::uint8_t>([&](PacketData& p) {
        p.Get<std::uint16_t>();
        const auto mapPoints = p.ReadList<std::uint8_t, std::pair<std::uint16_t, std::uint8_t>>();
        points.insert(points.end(), mapPoints.begin(), mapPoints.end());
    });
    s.later([points = std::move(points)] {
        // The states are updated one by one without clearing the others first, so a point that is
        // not in the section keeps its state. The current point is set after the loop, when all
        // new states are in.
        for (const auto& [id, state] : points) GData::ReNewMapStat(id, state);
        GFunction::SetMapNowPoint();
    });
}

void ReadStoryStages(PacketData& pd, TStagedSection& s) {
    std::vector<std::pair<std::int32_t, std::uint8_t>> stages;
    pd.ReadList<std::uint16_t>([&](PacketData& p) {
        const std::int32_t chapter = p.Get<std::uint16_t>();
        // Each chapter brings 30 state bytes without stage numbers; the id comes from the
        // position. Chapter 3, seventh byte, gives 307. The ids are kept in 32 bits because a
        // chapter number times 100 can exceed a ushort.
        for (int i = 1; i <= 30; ++i) stages.emplace_back(chapter * 100 + i, p.Get<std::uint8_t>());
    });
    const auto nowStage = pd.Get<std::uint16_t>();
    const auto nowStat = pd.Get<std::uint8_t>();
    s.later([stages = std::move(stages), nowStage, nowStat] {
        for (const auto& [id, state] : stages) GData::ReNewStageStat(id, state);
        GData::mNowStoryStageID = nowStage;
        GData::mNowStoryStageStat = nowStat;
    });
}

// Sections 9 and 12: byte n, then n pairs of ushort id and byte count.
template <class Update>
void ReadCounts(PacketData& pd, TStagedSection& s, void (*clear)(), Update update) {
    // The clear function is a plain function pointer, so callers can pass a lambda for it only if
    // that lambda captures nothing.
    auto counts = pd.ReadList<std::uint8_t, std::pair<std::uint16_t, std::uint8_t>>();
    s.later([counts = std::move(counts), clear, update] {
        // Clearing comes first, so an id that the new list no longer names disappears and does not
        // keep its old count. An empty list leaves the store empty.
        clear();
        for (const auto& [id, count] : counts) update(id, count);
    });
}

void ReadCollection(PacketData& pd, TStagedSection& s) {
    std::vector<TCardCollectData> cards = pd.ReadList<std::uint8_t>([](PacketData& p) {
        TCardCollectData card;
        card.npcId = p.Get<std::uint16_t>();
        card.kizuna = p.Get<std::uint16_t>();
        return card;
    });
    s.later([cards = std::move(cards)] {
        // Rebuilt from nothing and keyed by npcId. If an id is sent twice the later entry wins,
        // the opposite of the bags, where the first card stays.
        GData::mPlayerCollectData.clear();
        for (const TCardCollectData& card : cards) GData::mPlayerCollectData.insert_or_assign(card.npcId, card);
    });
}

void ReadSearchTeams(PacketData& pd, TStagedSection& s) {
    // Holds a team as it came, its number still one-based and unchecked; the check and the
    // conversion happen when the step runs.
    struct TTeamWire {
        std::uint8_t number = 0;
        std::int32_t startStamp = 0;
        std::uint32_t searchSecs = 0;
        std::array<std::int32_t, 5> charIdx{};
        bool hasMember = false;
    };
    std::vector<TTeamWire> teams = pd.ReadList<std::uint8_t>([](PacketData& p) {
        TTeamWire team;
        team.number = p.Get<std::uint8_t>();
        team.startStamp = p.Get<std::int32_t>();
        team.searchSecs = p.Get<std::uint32_t>();
        std::uint16_t cardId = 0;
        for (std::int32_t& idx : team.charIdx) {
            const auto order = p.Get<std::uint8_t>();
            const auto index = p.Get<std::uint8_t>();
            cardId = p.Get<std::uint16_t>();
            idx = cardId != 0 ? GFunction::GetCardIndex(order, index) : -1;
        }
        team.hasMember = cardId != 0;
        return team;
    });
    s.later([teams = std::move(teams)] {
        // While the search screen is visible the reset is left out: teams that the section does
        // not name then keep their state, and those it names are overwritten below. Otherwise a
        // team not named ends up empty, with -1 in all slots and as its time.
        if (!UI_SearchTeam::ExistAndVisible()) {
            for (TSearchTeam& team : GData::mSearchTeam) {
                team = TSearchTeam{};
                team.charIdx.fill(-1);
            }
            GData::mNowSearchTime.fill(-1);
        }
        for (const TTeamWire& wire : teams) {
            // Number 1 is place 0. Number 0 gives -1, which the range check turns away just like a
            // number beyond the last team. Only that team is dropped; the loop goes on with the
            // next.
            const int t = wire.number - 1;
            if (!GFunction::ChkIdxInAyRange(t, GData::mSearchTeam)) {
                engine::logf(engine::LogLevel::Error, "QEVProtocol", "search team {} is out of range; dropped",
                             wire.number);
                continue;
            }
            const auto at = static_cast<std::size_t>(t);
            // A start stamp below 1 means that no search is running, which the store marks with
            // -1; the seconds from the wire are then ignored.
            GData::mNowSearchTime[at] = wire.startStamp >= 1 ? static_cast<double>(wire.searchSecs) : -1.0;
            TSearchTeam& team = GData::mSearchTeam[at];
            team.hasMember = wire.hasMember;
            team.charIdx = wire.charIdx;
            team.startTimeStamp = wire.startStamp;
        }
        // Published after the loop, so that listeners find all teams stored. It is sent even when
        // the list was empty, because the reset above may have changed the teams.
        ReplyNotice<TSearchTeamsStored>::Publish({});
    });
}

void ReadCollectDisplay(PacketData& pd, TStagedSection& s) {
    std::array<std::uint8_t, 50> flags{};
    // A fixed run of 50 bytes with no count in front; fewer bytes make the section count as cut
    // short.
    for (std::uint8_t& f : flags) f = pd.Get<std::uint8_t>();
    s.later([flags] { GData::mPlayerCollectDisplayData = flags; });
}

// The mission lists are read by the mission manager, which stores them as it reads; the slots are put back as
// they were when the section turns out to be cut short.
void ReadMissions(PacketData& pd, TStagedSection& s) {
    std::array<std::uint8_t, 100> marks{};
    for (std::uint8_t& m : marks) m = pd.Get<std::uint8_t>();
    const auto dailyEnd = pd.Get<std::uint32_t>();
    const auto timeDailyEnd = pd.Get<std::uint32_t>();
    const auto dailyClear = pd.Get<std::uint8_t>();
    const auto weeklyEnd = pd.Get<std::uint32_t>();
    const auto weeklyClear = pd.Get<std::uint8_t>();
    const auto dailyClearWeek = pd.Get<std::uint8_t>();

    // Full copies, taken before the first change to the store. Anything more that the four mission
    // readers come to change has to be copied here and put back below as well.
    const auto normal = GData::mMissionAy;
    const auto timed = GData::mTimeMissionAy;
    const auto daily = GData::mDailyMissionAy;
    const auto weekly = GData::mWeeklyMissionAy;
    const auto done = GData::mHasMissionDone;
    const auto oldDailyEnd = GData::mDailyEndTimeUNIX;
    const auto oldWeeklyEnd = GData::mWeeklyEndTimeUNIX;
    // The daily and weekly readers take their end times from the store.
    GData::mDailyEndTimeUNIX = dailyEnd;
    GData::mWeeklyEndTimeUNIX = weeklyEnd;
    // The four lists follow one another on the wire, so these calls cannot be reordered.
    GMissionMgr::ReceiveMissionData(pd);
    GMissionMgr::ReceiveTimeMissionData(pd);
    GMissionMgr::ReceiveDailyMissionData(pd);
    GMissionMgr::ReceiveWeeklyMissionData(pd);
    // The error may also stem from the marks or times read at the top, in which case the mission
    // readers ran on a packet that was already used up; putting the copies back covers that too.
    if (pd.HasReadError()) {
        GData::mMissionAy = normal;
        GData::mTimeMissionAy = timed;
        GData::mDailyMissionAy = daily;
        GData::mWeeklyMissionAy = weekly;
        GData::mHasMissionDone = done;
        GData::mDailyEndTimeUNIX = oldDailyEnd;
        GData::mWeeklyEndTimeUNIX = oldWeeklyEnd;
        // Nothing is queued here. The caller sees the same read error and breaks the login run.
        return;
    }
    // The daily and weekly end times are missing here because they were already stored before the
    // mission readers ran.
    s.later([=] {
        GData::mMissionMark = marks;
        GData::mTimeDailyEndTimeUNIX = timeDailyEnd;
        GData::mDailyClearNum = dailyClear;
        GData::mWeeklyClearNum = weeklyClear;
        GData::mDailyClearNumWeek = dailyClearWeek;
    });
}

void ReadAccuData(PacketData& pd, TStagedSection& s) {
    TRoleAccuData role = pd.Get<TRoleAccuData>();
    // Twenty bytes lie between the two records and are not stored; skipping them brings the read
    // position to the second record.
    pd.GetBytes(20);
    TMoneyEvtAccuData money = pd.Get<TMoneyEvtAccuData>();
    s.later([role, money] {
        GData::mRoleAccuData = role;
        GData::mMoneyEvtAccuData = money;
    });
}

// Gets no stage, unlike the other readers: whatever ReceivePackageWhole stores is stored during
// the call, before the caller checks for a read error.
void ReadGiftBox(PacketData& pd) { socialmsg::ReceivePackageWhole(pd); }

void ReadMail(PacketData& pd, TStagedSection& s) {
    std::vector<TTextMail> mails = pd.ReadList<std::uint8_t>(GFunction::ReadTextMail);
    s.later([mails = std::move(mails)] {
        GData::PlayerMailBox = mails;
        // The mails are stored in wire order first and then sorted in place, so the sort has to
        // follow the assignment.
        GData::SortMailByTime();
        GData::PlayerMailNeedUpdate = false;
    });
}

void ReadPotentials(PacketData& pd, TStagedSection& s) {
    // Same layout as the bags, so the same reader serves. The result replaces the whole potential
    // bag at once and no position is checked for duplicates.
    std::vector<TCharPotentialData> potentials = ReadBagCards(pd, &GFunction::ReceivePotentialData);
    s.later([potentials = std::move(potentials)] { GData::mPlayerPotentialBag = potentials; });
}

}  // namespace

void QEVProtocol::NetMsg_002_003(PacketData& pd) {
    const auto section = pd.Get<std::uint8_t>();
    // An empty frame is no section: above all not the end of the login data.
    if (MsgCutShort(pd, "player data section")) return;
    GData::mStaticChkPantnerTicks = -1;
    QuickLoadingEff::LoadingEnd();
    // Unknown sections are passed over without marking the run as broken, so the login can still
    // complete.
    if (section > 19 || section == 14) return;
    // The end of the run has no body to stage. It is handled before the switch and decides there
    // whether the game is entered.
    if (section == 0) {
        LoginDataEnd();
        return;
    }

    // A fresh stage for each message, so no step of one section can leak into the next.
    TStagedSection staged;
    switch (section) {
        case 1: ReadRoleData(pd, staged); break;
        case 2: ReadTeams(pd, staged); break;
        case 3: ReadCharacterBag(pd, staged); break;
        case 4: ReadWeaponBag(pd, staged); break;
        case 5: ReadItemBag(pd, staged); break;
        case 6: ReadArmorBag(pd, staged); break;
        case 7: ReadMapPoints(pd, staged); break;
        case 8: ReadStoryStages(pd, staged); break;
        case 9:
            ReadCounts(
                pd, staged, [] { GData::mProductSaveDic.clear(); }, GFunction::UpdateProductBought);
            break;
        case 10: ReadCollection(pd, staged); break;
        case 11: ReadSearchTeams(pd, staged); break;
        case 12:
            ReadCounts(
                pd, staged, [] { GData::mExchangeSaveDic.clear(); }, GFunction::UpdateExchangedNum);
            break;
        case 13: ReadCollectDisplay(pd, staged); break;
        case 15: ReadMissions(pd, staged); break;
        case 16: ReadAccuData(pd, staged); break;
        case 17: ReadGiftBox(pd); break;
        case 18: ReadMail(pd, staged); break;
        case 19: ReadPotentials(pd, staged); break;
        default: return;
    }
    // The readers do not check each single read, so this one test stands for all of them and has
    // to come before apply().
    if (pd.HasReadError()) {
        LoginDataBroken(section);
        return;
    }
    staged.apply();
}

void QEVProtocol::LoginDataBroken(std::uint8_t section) {
    engine::logf(engine::LogLevel::Error, typeName(),
                 "the player data section {} is cut short; nothing of it is kept and the login starts again", section);
    // Noted by connection, so that a section 0 still arriving on this connection is refused, while
    // the run on a new connection, with another serial, is judged on its own. Set before the drop,
    // so the mark is in place whatever ConnectError sets off.
    sBrokenLoginRun = SocketSN();
    // Dropped as a broken stream is: the usual reconnect logs in again and gets the whole run anew.
    if (Connected()) ConnectError(ERR_RECEIVE);
}

void QEVProtocol::LoginDataEnd() {
    // An empty optional never equals a serial, so without a broken run this test is false.
    if (sBrokenLoginRun == SocketSN()) {
        sBrokenLoginRun.reset();
        engine::log(engine::LogLevel::Error, typeName(), "the player data came incomplete; the game is not entered");
        if (Connected()) ConnectError(ERR_RECEIVE);
        return;
    }
    // Clears a mark left by an earlier connection; the run that ends here was complete.
    sBrokenLoginRun.reset();

    // Three cases: the first login of this client enters the game; a later one with the character
    // creation screen up opens the home screen; a reconnect to the game server sends the waiting
    // messages again and refreshes screens and missions. In any other case just the common steps
    // below run.
    if (!GData::mIsLoginServer) {
        GData::mIsLoginServer = true;
        StartUp::EnterGame(1);
        // The flag is set before the request goes out, so the time is asked for once and later
        // logins do not repeat it.
        if (!GData::mIsGetServerTime) {
            GData::mIsGetServerTime = true;
            auto request = std::make_shared<PacketData>();
            request->SendMsg(14, 1, false);
            StartWaitServer(14, 1, request, nullptr);
        }
    } else if (UI_CharacterCreate::IsExist()) {
        UI_Login::openHome();
    } else if (GData::IsGSReLogin()) {
        ReSendMsg();
        GUIUpdate::ReLoginUpdate();
        GMissionMgr::LvUpGetMission();
        GData::ClearMoneyEvt();
        GUIUpdate::UpdateMission();
        if (QEVSocket* lur = GData::mLURSocket.get()) lur->SocketReConnect({});
    }

    if (!GData::IsGSReLogin()) GData::NeedShowBulletin = true;
    GData::SetCashFlowPlatformData();
    if (GStageRound::IsNowStageRound()) GStageRound::ErrorConnect(true, 499, true, nullptr, nullptr, false, u"", u"");
    if (GData::mIsNovice && UI_ExploreSetting::ExistAndVisible() && InNoviceTeamSteps()) GNoviceLentTeam::Preset();
    // Asked for only while the store list is empty, so a reconnect that still has the list does
    // not fetch it again.
    if (GData::mStoreSaveDic.empty()) {
        PacketData storeAsk;
        storeAsk.Push(std::uint16_t{0});
        storeAsk.SendMsg(14, 13, false);
    }
    GData::mIsWaitLogin = false;
    // The weak pointer does not keep the task alive: lock() gives null when it has ended or none
    // was started, and there is nothing to stop. Stopping has to come before the next line, which
    // overwrites the pointer.
    if (const auto previous = sQuestStatusTask.lock()) previous->Stop();
    sQuestStatusTask = FrameTaskManager::StartFrameTaskEx(GFunction::GetQuestStatusAfterLogin());
}

// The message's content is not read; its arrival is the signal. As it sets mIsLoginServer, a
// section 0 that comes afterwards does not take the first-login branch of LoginDataEnd.
void QEVProtocol::NetMsg_002_001(PacketData&) {
    QuickLoadingEff::LoadingEnd();
    GData::mIsLoginServer = true;
    // A player counts as new when neither the creation screen is visible nor the novice flag is
    // set. Since the flag is set here, a second such message does not start the tutorial over.
    if (!UI_CharacterCreate::ExistAndVisible() && !GData::mIsNovice) {
        // A new player: the tutorial starts.
        GData::mIsNovice = true;
        // Set before EnterGame, so that the game starts with the tutorial at its first step and
        // not at a leftover one.
        GData::mNoviceStep = 0;
        StartUp::EnterGame(0);
        return;
    }
    // Reached by a player already in the tutorial or on the creation screen: after a reconnect the
    // waiting messages are sent again, and the login screen is closed in either case.
    if (GData::IsGSReLogin()) ReSendMsg();
    UI_Login::DestroyInst();
}
