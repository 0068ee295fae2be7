// Main 5, the bag and team side: teams, equipment changes, battle items, bag sizes, single cards and items,
// the main team, selling and the maker.
//
// Every place and slot number from the server is checked before anything is stored: a message with a bad one, or
// one cut short, is dropped whole with an error line, so that no card lands at the index -1 (which means "no
// card") and no team or battle item slot outside its array is written. A reply whose screen is not shown still
// updates the store; only the screen's presentation is skipped.

#include "data/GBagScroll.h"
#include "data/GData.h"
#include "data/ReplyNotice.h"
#include "data/TBagReplies.h"
#include "data/TEquipReplies.h"
#include "data/TTeamsSent.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "platform/EventAnalysis.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MsgBox.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace QEVProtocol_Bag_cpp {

// These values are compared with the kind byte in messages (5,4), (5,5), (5,6) and (5,8), so they
// are part of the message format and cannot be renumbered on this side alone.
constexpr std::uint8_t kKindCharacter = 1;
constexpr std::uint8_t kKindWeapon = 2;
constexpr std::uint8_t kKindArmor = 3;

// Only writes the log line; it cannot stop the handler. Callers use it in a return statement,
// which is allowed because both functions return void, and that return is what drops the message.
void DropBagMsg(std::string_view handler, std::string_view why) {
    engine::logf(engine::LogLevel::Error, "QEVProtocol", "{}: {}; message dropped", handler, why);
}

// Wraps a single number in the parameter list that SendServerEventLog takes. The callers below
// pass the id of the card that reached the level or rarity.
void SendOneEvent(EventAnalysis::EventType type, std::int32_t par) {
    const std::array<std::int32_t, 1> pars{par};
    EventAnalysis::SendServerEventLog(type, pars);
}

}  // namespace QEVProtocol_Bag_cpp

// Teams are read whole first and stored only when every number in them is in range.
void QEVProtocol::NetMsg_005_001(PacketData& aMsg) {
    // Holds a decoded team together with its place in GData::BattleTeam until the entire message
    // has been checked. Writing straight to the store would leave the earlier teams changed when a
    // later one is bad.
    struct TReadTeam {
        std::size_t at = 0;
        TBattleTeam team;
    };
    const auto count = aMsg.Get<std::uint8_t>();
    std::vector<TReadTeam> teams;
    for (std::uint8_t t = 0; t < count; ++t) {
        const auto number = aMsg.Get<std::uint8_t>();
        const auto friendSlot = aMsg.Get<std::uint8_t>();
        const auto leaderSlot = aMsg.Get<std::uint8_t>();
        // Team numbers start at 1. The test must come before number - 1u is used as an index,
        // since 0 would wrap to a huge value.
        if (number < 1 || number > GData::BattleTeam.size())
            return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_001", "team out of range");
        // 0 is accepted here and means that no slot is named. Slots 1 to 10 become the indexes 0
        // to 9 below.
        if (friendSlot > 10 || leaderSlot > 10)
            return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_001", "slot out of range");
        TReadTeam read;
        read.at = number - 1u;
        // The cast turns slot 3 into index 2, and slot 0 into 255, which lies beyond the largest
        // index a named slot can give. With 255 the loop below finds no friend slot to skip.
        read.team.friendIdx = static_cast<std::uint8_t>(friendSlot - 1);
        read.team.leaderIdx = static_cast<std::uint8_t>(leaderSlot - 1);
        for (std::size_t j = 0; j < read.team.charIdx.size(); ++j) {
            // The message has no bytes for the friend's slot, so it must be skipped without
            // reading. Reading there would shift the later members and teams by four bytes: one
            // for the order, one for the index and two for the card id.
            if (j == read.team.friendIdx) {
                read.team.charIdx[j] = 0;
                continue;
            }
            const auto order = aMsg.Get<std::uint8_t>();
            const auto index = aMsg.Get<std::uint8_t>();
            const auto cardID = aMsg.Get<std::uint16_t>();
            // The card id is used only to tell a filled slot from an empty one and is not kept. An
            // id of 0 gives -1, whatever order and index say.
            read.team.charIdx[j] = cardID != 0 ? GFunction::GetCardIndex(order, index) : -1;
        }
        teams.push_back(read);
    }
    if (MsgCutShort(aMsg, "the teams (5,1)")) return;
    // Teams that the message does not name keep their contents. If a number appears twice, the
    // later entry wins.
    for (const TReadTeam& read : teams) GData::BattleTeam[read.at] = read.team;

    // An empty room slot has player id 0, which no logged-in player has.
    const std::uint32_t me = GData::mPlayerLoginInfo.playerID;
    const std::int32_t member = me != 0 ? GFunction::GetConnMemIdx(me) : -1;
    // A negative index means that the player has no entry in the room, and then no room slot needs
    // changing.
    if (member >= 0) {
        // Must follow the loop that stores the teams, because the leader is looked up from the
        // team in use and would otherwise be the old one.
        const std::uint16_t leader = GFunction::GetLeaderCardID(GData::mRoleData.BattleTeamUse);
        TConnBattMemInfo& entry = GData::mConnMemAry[static_cast<std::size_t>(member)];
        // The notice is sent only when the leader's card really differs, so a resend of unchanged
        // teams does not redraw the room slot.
        if (leader != entry.cardID) {
            entry.cardID = leader;
            ReplyNotice<TRoomSlotChanged>::Publish({member});
        }
    }
    // Published even for a message with no teams. The flag tells the two apart: false for count 0,
    // true otherwise.
    ReplyNotice<TTeamsRead>::Publish({count != 0});
}

void QEVProtocol::NetMsg_005_002(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    if (MsgCutShort(aMsg, "equipment change (5,2)")) return;
    // The handler changes no equipment itself and only passes the result on to the listeners.
    ReplyNotice<TEquipChangeAnswer>::Publish({result});
}

void QEVProtocol::NetMsg_005_003(PacketData& aMsg) {
    const auto count = aMsg.Get<std::uint8_t>();
    // Works on a copy that starts from the current bag. Slots the message leaves out keep their
    // items, and a bad slot later in the message can still drop everything without a trace in the
    // store.
    std::array<TBattleItemData, 6> items = GData::PlayerBattleItemBag;
    for (std::uint8_t i = 0; i < count; ++i) {
        const auto slot = aMsg.Get<std::uint8_t>();
        const auto order = aMsg.Get<std::uint8_t>();
        const auto index = aMsg.Get<std::uint8_t>();
        // This 16-bit field is not used, but it has to be read so that the item count after it is
        // taken from the right position.
        aMsg.Get<std::uint16_t>();
        const auto itemCount = aMsg.Get<std::uint8_t>();
        // Slots start at 1 and there are six, so 1 to 6 map to the indexes 0 to 5, while 0 and 7
        // drop the message. The test guards the write on the next line.
        if (slot < 1 || slot > items.size())
            return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_003", "battle item slot out of range");
        items[slot - 1u] = {GFunction::GetCardIndex(order, index), itemCount};
    }
    if (MsgCutShort(aMsg, "the battle items (5,3)")) return;
    // The only write to the stored bag, reached once all entries have passed. The notice comes
    // after it so that listeners see the new items.
    GData::PlayerBattleItemBag = items;
    ReplyNotice<TBattleItemsRead>::Publish({count != 0});
}

void QEVProtocol::NetMsg_005_004(PacketData& aMsg) {
    const auto unit = aMsg.Get<std::uint8_t>();
    const auto kind = aMsg.Get<std::uint8_t>();
    if (MsgCutShort(aMsg, "the bag size (5,4)")) return;
    // The size arrives in units of five places, so 12 means 60. The largest byte, 255, gives 1275,
    // which no longer fits in a byte; hence the wider type.
    const std::int32_t size = unit * 5;
    switch (kind) {
        case QEVProtocol_Bag_cpp::kKindCharacter: GData::PlayerCharacterBagCountMax = size; break;
        case QEVProtocol_Bag_cpp::kKindWeapon: GData::PlayerWeaponBagCountMax = size; break;
        case QEVProtocol_Bag_cpp::kKindArmor: GData::PlayerEquipmentBagCountMax = size; break;
        default: break;
    }
}

// Replaces one card that already has a place in a bag and reports when it reaches certain levels.
// The three branches share one order: decode the card, check it, note the old values, store, then
// compare. A kind without a branch is ignored without a log line.
void QEVProtocol::NetMsg_005_005(PacketData& aMsg) {
    const auto kind = aMsg.Get<std::uint8_t>();
    const auto order = aMsg.Get<std::uint8_t>();
    const auto index = aMsg.Get<std::uint8_t>();
    const std::int32_t cardIndex = GFunction::GetCardIndex(order, index);
    if (kind == QEVProtocol_Bag_cpp::kKindWeapon) {
        TWeaponData card = GFunction::SocketGet_WeaponCard(aMsg, order, index);
        // The index does not depend on the card's own data, but both tests are made together after
        // decoding, before anything is looked up or stored. An index of -1 means no card.
        if (aMsg.HasReadError() || cardIndex == -1)
            return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_005", "bad weapon card");
        // The old level has to be read before SetWeaponData replaces the card, or both sides of
        // the comparison would be the same.
        const std::uint8_t oldLevel = GFunction::FindWeaponByIndex(cardIndex).Level;
        const std::uint8_t newLevel = card.Level;
        // The level and id are copied out first because the card is moved into the store on the
        // next line and must not be read afterwards.
        const std::uint16_t id = card.EquipmentID;
        GFunction::SetWeaponData(std::move(card));
        // Fires when the level arrives at exactly 6 from below: 5 to 6 and 3 to 6 are reported, 6
        // to 6 is not. This keeps an update that leaves the level alone from reporting it again.
        // The test for 10 works in the same way.
        if (oldLevel <= 5 && newLevel == 6)
            QEVProtocol_Bag_cpp::SendOneEvent(EventAnalysis::EventType::EquipEnhanceTo6, id);
        if (oldLevel <= 9 && newLevel == 10)
            QEVProtocol_Bag_cpp::SendOneEvent(EventAnalysis::EventType::EquipEnhanceTo10, id);
    } else if (kind == QEVProtocol_Bag_cpp::kKindArmor) {
        TArmorData card = GFunction::SocketGet_ArmorCard(aMsg, order, index);
        if (aMsg.HasReadError() || cardIndex == -1)
            return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_005", "bad armour card");
        // Armour follows the weapon branch step by step and sends the same two event types, so the
        // id is what distinguishes the piece.
        const std::uint8_t oldLevel = GFunction::FindEquipmentByIndex(cardIndex).Level;
        const std::uint8_t newLevel = card.Level;
        const std::uint16_t id = card.EquipmentID;
        GFunction::SetEquipmentData(std::move(card));
        if (oldLevel <= 5 && newLevel == 6)
            QEVProtocol_Bag_cpp::SendOneEvent(EventAnalysis::EventType::EquipEnhanceTo6, id);
        if (oldLevel <= 9 && newLevel == 10)
            QEVProtocol_Bag_cpp::SendOneEvent(EventAnalysis::EventType::EquipEnhanceTo10, id);
    } else if (kind == QEVProtocol_Bag_cpp::kKindCharacter) {
        TCharacterData card = GFunction::SocketGet_CharacterCard(aMsg, order, index);
        if (aMsg.HasReadError() || cardIndex == -1)
            return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_005", "bad character card");
        // The whole old card is copied, since both its level and its rarity are needed after the
        // store has been overwritten.
        const TCharacterData old = GFunction::FindCharacterByIndex(cardIndex);
        const std::uint16_t oldLevel = old.Level;
        const std::uint8_t oldRare = old.BattleData().rareVal;
        // Rarity comes from the card's battle data, not from the card itself, and is read here
        // while the new card is still intact, before the move.
        const std::uint8_t newRare = card.BattleData().rareVal;
        const std::uint16_t newLevel = card.Level;
        const std::uint16_t id = card.CardID;
        GFunction::SetCharacterData(std::move(card));
        // The level and rarity tests are independent, so one message can send both events, for
        // example when a card goes from level 99 to 100 and from rarity 5 to 6.
        if (oldLevel <= 99 && newLevel == 100)
            QEVProtocol_Bag_cpp::SendOneEvent(EventAnalysis::EventType::CardLvTo100, id);
        if (oldRare <= 5 && newRare == 6)
            QEVProtocol_Bag_cpp::SendOneEvent(EventAnalysis::EventType::CardStarUpTo6, id);
    }
}

void QEVProtocol::NetMsg_005_006(PacketData& aMsg) {
    const auto kind = aMsg.Get<std::uint8_t>();
    const auto order = aMsg.Get<std::uint8_t>();
    const auto index = aMsg.Get<std::uint8_t>();
    const auto cardID = aMsg.Get<std::uint16_t>();
    if (MsgCutShort(aMsg, "the card removal (5,6)")) return;
    const std::int32_t cardIndex = GFunction::GetCardIndex(order, index);
    // Ends quietly, without an error line, as do the id mismatches below. A removal that does not
    // fit the bag changes nothing.
    if (cardIndex == -1) return;
    if (kind == QEVProtocol_Bag_cpp::kKindCharacter) {
        // The place alone does not decide the removal: the card held there must also have the id
        // the server named. If the place now holds another card, that card stays. Weapons and
        // armour are tested in the same way by EquipmentID.
        if (GFunction::FindCharacterByIndex(cardIndex).CardID != cardID) return;
        GFunction::Bag_RemoveCharacterData(cardIndex);
        // The list is scrolled to the top only after a real removal, and only for the bag that
        // lost the card.
        GBagScroll::ToTop(E_BagKind::CharacterBag);
    } else if (kind == QEVProtocol_Bag_cpp::kKindWeapon) {
        if (GFunction::FindWeaponByIndex(cardIndex).EquipmentID != cardID) return;
        GFunction::Bag_RemoveWeaponData(cardIndex);
        GBagScroll::ToTop(E_BagKind::EquipmentBag_Atk);
    } else if (kind == QEVProtocol_Bag_cpp::kKindArmor) {
        if (GFunction::FindEquipmentByIndex(cardIndex).EquipmentID != cardID) return;
        GFunction::Bag_RemoveEquipmentData(cardIndex);
        GBagScroll::ToTop(E_BagKind::EquipmentBag_Def);
    }
}

void QEVProtocol::NetMsg_005_008(PacketData& aMsg) {
    const auto kind = aMsg.Get<std::uint8_t>();
    // An unused byte between the kind and the place. Dropping this read would make order and index
    // each come from the byte before their own.
    aMsg.Get<std::uint8_t>();
    const auto order = aMsg.Get<std::uint8_t>();
    const auto index = aMsg.Get<std::uint8_t>();
    // Worked out before the kind is known but tested only after decoding, so that one check in
    // each branch covers both a bad place and a short message.
    const bool placed = GFunction::GetCardIndex(order, index) != -1;
    if (kind == QEVProtocol_Bag_cpp::kKindCharacter) {
        TCharacterData card = GFunction::SocketGet_CharacterCard(aMsg, order, index);
        if (aMsg.HasReadError() || !placed)
            return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_008", "bad character card");
        // No mission is updated for a character here. The collection mission is counted in
        // NetMsg_002_015, when the character's collection entry is first added.
        GFunction::Bag_AddCharacterData(std::move(card));
    } else if (kind == QEVProtocol_Bag_cpp::kKindWeapon) {
        TWeaponData card = GFunction::SocketGet_WeaponCard(aMsg, order, index);
        if (aMsg.HasReadError() || !placed) return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_008", "bad weapon card");
        // The id is taken before the move, because the mission update after it still needs it. The
        // armour branch does the same.
        const std::uint16_t id = card.EquipmentID;
        GFunction::Bag_AddWeaponData(std::move(card));
        GMissionMgr::UpdateMissionCond(EMissionCond::GetWeapon, id, 1);
    } else if (kind == QEVProtocol_Bag_cpp::kKindArmor) {
        TArmorData card = GFunction::SocketGet_ArmorCard(aMsg, order, index);
        if (aMsg.HasReadError() || !placed) return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_008", "bad armour card");
        const std::uint16_t id = card.EquipmentID;
        GFunction::Bag_AddDefData(std::move(card));
        GMissionMgr::UpdateMissionCond(EMissionCond::GetArmor, id, 1);
    } else {
        // An unknown kind cannot be decoded, since the card's layout depends on it. Returning here
        // also keeps the success line below from being logged.
        return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_008", "unknown card kind");
    }
    // A drawn or made card is otherwise silent until its bag is opened.
    engine::logf(engine::LogLevel::Info, "QEVProtocol", "NetMsg_005_008: card of kind {} added at {}/{}", kind, order,
                 index);
}

void QEVProtocol::NetMsg_005_012(PacketData& aMsg) {
    const auto order = aMsg.Get<std::uint8_t>();
    const auto index = aMsg.Get<std::uint8_t>();
    TItemData item = GFunction::SocketGet_ItemCard(aMsg, order, index);
    if (aMsg.HasReadError() || GFunction::GetCardIndex(order, index) == -1)
        return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_012", "bad item card");
    // The id, count and kind are copied while the item is intact; it is moved into the bag before
    // the screen and the missions are told.
    const std::int32_t id = item.ItemId;
    const std::int32_t count = item.ItemCount;
    const std::int32_t kind = item.KindItem();
    GFunction::Bag_AddItemData(std::move(item));
    GUIUpdate::ResetItem(id);
    // The whole count is passed as the gain because the item is new to the bag. NetMsg_005_014,
    // which updates an item already held, passes only the increase.
    GMissionMgr::UpdateMissionCondItem(id, count, kind);
}

void QEVProtocol::NetMsg_005_013(PacketData& aMsg) {
    const auto order = aMsg.Get<std::uint8_t>();
    const auto index = aMsg.Get<std::uint8_t>();
    const auto itemID = aMsg.Get<std::uint16_t>();
    if (MsgCutShort(aMsg, "the item removal (5,13)")) return;
    const std::int32_t cardIndex = GFunction::GetCardIndex(order, index);
    // The held item is copied before the removal, because its kind is still needed afterwards to
    // choose which bag list to scroll.
    const TItemData held = GFunction::FindItemByIndex(cardIndex);
    // As with cards, the item goes only if the place is valid and holds the id the server named.
    if (cardIndex != -1 && held.ItemId == itemID) {
        GFunction::Bag_RemoveItemData(cardIndex);
        GBagScroll::ToTop(held.KindItem() == 8 ? E_BagKind::BeadIteamBag : E_BagKind::OtherItemBag);
    }
    // Runs even when nothing was removed, so the screen is brought in line with the store in both
    // cases.
    GUIUpdate::ResetItem(itemID);
}

void QEVProtocol::NetMsg_005_014(PacketData& aMsg) {
    const auto order = aMsg.Get<std::uint8_t>();
    const auto index = aMsg.Get<std::uint8_t>();
    TItemData item = GFunction::SocketGet_ItemCard(aMsg, order, index);
    const std::int32_t cardIndex = GFunction::GetCardIndex(order, index);
    if (aMsg.HasReadError() || cardIndex == -1)
        return QEVProtocol_Bag_cpp::DropBagMsg("NetMsg_005_014", "bad item card");
    // Must be read before SetItemData overwrites the item, or the increase below would always come
    // out as 0.
    const std::int32_t oldCount = GFunction::FindItemByIndex(cardIndex).ItemCount;
    const std::int32_t id = item.ItemId;
    const std::int32_t newCount = item.ItemCount;
    const std::int32_t kind = item.KindItem();
    GFunction::SetItemData(std::move(item));
    GUIUpdate::RefreshItem(id);
    // Only growth counts for missions. Going from 3 to 10 reports 7, while going from 10 to 4, as
    // after a use, reports nothing.
    if (newCount > oldCount) GMissionMgr::UpdateMissionCondItem(id, newCount - oldCount, kind);
}

void QEVProtocol::NetMsg_005_015(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    // The team that this request asked for, whatever a later opening of the team screen left in its numbers.
    const std::optional<std::int32_t> asked = TTeamsSent::TakeMainTeam();
    // The main team changes only if the server accepted, the result byte could be read, and a
    // requested team was on record. That record is taken above, before this test, so a refused
    // answer goes through the same step.
    if (result != 0 || aMsg.HasReadError() || !asked) return;
    GData::mRoleData.BattleMainTeam = static_cast<std::uint8_t>(*asked);
}

// Each path ends by publishing TBagSold exactly once, including refusals, unknown results and a
// message cut short, so a listener waiting for the answer is not left waiting.
void QEVProtocol::NetMsg_005_031(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    if (result == 2) {
        UI_MsgBox::ShowOk(CommonTexts::DataError);
    } else if (result == 1) {
        UI_MsgBox::ShowOk(CommonTexts::ServerRefused);
    } else if (result == 0) {
        const auto a = aMsg.Get<std::uint32_t>();
        const auto b = aMsg.Get<std::uint32_t>();
        // The third of the four numbers is not shown. It is read only so that c is taken from the
        // fourth.
        aMsg.Get<std::uint32_t>();
        const auto c = aMsg.Get<std::uint32_t>();
        if (MsgCutShort(aMsg, "sale (5,31)")) {
            // This path returns early and so misses the common notice at the end; it has to
            // publish its own. No sale text is shown, since the amounts are incomplete.
            ReplyNotice<TBagSold>::Publish({});
            return;
        }
        UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(BagTexts::SaleDone, a, b, c));
    }
    ReplyNotice<TBagSold>::Publish({});
}

// The result byte is passed on without interpretation; showing it is left to the listeners of the
// notice.
void QEVProtocol::NetMsg_005_032(PacketData& aMsg) { ReplyNotice<TMakerAnswer>::Publish({aMsg.Get<std::uint8_t>()}); }
