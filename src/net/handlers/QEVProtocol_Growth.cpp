// Main 5, the growth side: strengthening, star-up, equipment enhancing, machining and forging, gene unlock and
// potential tables.
//
// The results update the bags whether or not the screen that asked is still shown; the screen is told (and plays
// its presentation) only while it is shown, so a late reply neither creates a closed screen nor loses its data.
// A card or potential record without a place (the pair 0, 0), or one cut short, drops the message with an error
// line.

#include "data/GData.h"
#include "data/ReplyNotice.h"
#include "data/TEquipGrowth.h"
#include "data/TEquipReplies.h"
#include "data/TGrowthReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/GrowthReplies.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/frame/UI_MsgBox.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace {

// Only logs; each caller still has to return by itself.
void DropGrowthMsg(std::string_view handler, std::string_view why) {
    engine::logf(engine::LogLevel::Error, "QEVProtocol", "{}: {}; message dropped", handler, why);
}

// The bag position and the character card behind it; none (logged) when cut short or without a place.
std::optional<TCharacterData> ReadGrowthCard(PacketData& aMsg, std::string_view handler) {
    // Order and index are read in separate statements because C++ leaves the evaluation order of
    // call arguments open; inside the call the two bytes could swap.
    const auto order = aMsg.Get<std::uint8_t>();
    const auto index = aMsg.Get<std::uint8_t>();
    TCharacterData card = GFunction::SocketGet_CharacterCard(aMsg, order, index);
    // One test after the last read covers the two place bytes and the card body; Index -1 marks a
    // card without a place.
    if (aMsg.HasReadError() || card.Index == -1) {
        DropGrowthMsg(handler, "bad character card");
        return std::nullopt;
    }
    return card;
}

// Same pattern as ReadGrowthCard: the place is read first, then the record, and callers get either
// a whole record or nothing.
std::optional<TCharPotentialData> ReadPotential(PacketData& aMsg, std::string_view handler) {
    const auto bagIdx = aMsg.Get<std::uint8_t>();
    const auto itemIdx = aMsg.Get<std::uint8_t>();
    TCharPotentialData data = GFunction::ReceivePotentialData(aMsg, bagIdx, itemIdx);
    if (aMsg.HasReadError() || data.Index() == -1) {
        DropGrowthMsg(handler, "bad potential record");
        return std::nullopt;
    }
    return data;
}

// (5,40) to (5,44): result 0, then the record replaces the stored one and the shown table screen is told.
void PotentialEdit(PacketData& aMsg, std::string_view handler, EPotentialEdit edit) {
    // A nonzero result or an empty message ends here without a log line; only a bad record behind
    // a result of 0 is logged.
    if (aMsg.Get<std::uint8_t>() != 0 || aMsg.HasReadError()) return;
    const std::optional<TCharPotentialData> data = ReadPotential(aMsg, handler);
    if (!data) return;
    // Stored before the notice goes out, so a screen that looks into the bag while handling it
    // finds the new record.
    GFunction::SetPlayerPotentialBag(*data);
    ReplyNotice<TPotentialEdited>::Publish({edit, *data});
}

}  // namespace

namespace QEVProtocol_Growth_cpp {

// kind, bag position, id, socket 1 or 2, bead and its two values; false (logged) when cut short or the socket is
// not one of the two.
bool ReadDecorationFields(PacketData& pd, TPendingDecoration& out) {
    // The reads follow the order of the bytes in the message and must stay in this sequence.
    out.kind = pd.Get<std::uint8_t>();
    const auto order = pd.Get<std::uint8_t>();
    const auto index = pd.Get<std::uint8_t>();
    out.cardIndex = GFunction::GetCardIndex(order, index);
    out.equipID = pd.Get<std::uint16_t>();
    out.slot = pd.Get<std::uint8_t>();
    out.beadID = pd.Get<std::uint16_t>();
    out.value1 = pd.Get<std::uint16_t>();
    out.value2 = pd.Get<std::uint16_t>();
    // Tested before the socket, so a short message is reported as cut short and not as a bad
    // socket number.
    if (pd.CutShort("UI_EqMachining", "decoration result")) return false;
    // The callers turn the socket into an array offset with (slot - 1) * 4, so this check keeps
    // them inside the 8 entries: 1 gives 0, 2 gives 4 and the last entry used is 7. Socket 0 would
    // wrap round to a huge unsigned offset.
    if (out.slot != 1 && out.slot != 2) {
        engine::logf(engine::LogLevel::Error, "UI_EqMachining", "decoration socket {} out of range; dropped", out.slot);
        return false;
    }
    return true;
}

// Runs change on the level and sockets of the weapon (kind 2) or armour piece (kind 3) at cardIndex when it has
// equipID, then stores the card. False, with nothing changed, for another id, a missing card or another kind.
bool UpdateOwnedEquip(std::uint8_t kind, std::int32_t cardIndex, std::uint16_t equipID,
                      const std::function<void(std::uint8_t& level, std::array<std::uint16_t, 8>& addAble)>& change) {
    // The lookup gives a copy, so what change writes reaches the bag only through the Set call
    // after it. change runs at most once, and only after the id has matched; callers may therefore
    // capture old values in it.
    if (kind == 2) {
        TWeaponData wp = GFunction::FindWeaponByIndex(cardIndex);
        // The id is compared as well as the place, because the place alone does not tell whether
        // it still holds the piece the reply is about.
        if (wp.Index == -1 || wp.EquipmentID != equipID) return false;
        change(wp.Level, wp.AddAble);
        GFunction::SetWeaponData(std::move(wp));
        return true;
    }
    if (kind == 3) {
        TArmorData ar = GFunction::FindEquipmentByIndex(cardIndex);
        if (ar.Index == -1 || ar.EquipmentID != equipID) return false;
        change(ar.Level, ar.AddAble);
        GFunction::SetEquipmentData(std::move(ar));
        return true;
    }
    return false;
}

}  // namespace QEVProtocol_Growth_cpp

// A first byte other than 1 returns the reply as constructed, with nothing further read.
TEqEnhanceReply GrowthReplies::ReadEqEnhance(PacketData& pd) {
    TEqEnhanceReply reply;
    if (pd.Get<std::uint8_t>() != 1) return reply;
    reply.kind = pd.Get<std::uint8_t>();
    reply.order = pd.Get<std::uint8_t>();
    reply.index = pd.Get<std::uint8_t>();
    reply.equipID = pd.Get<std::uint16_t>();
    reply.newLevel = pd.Get<std::uint8_t>();
    // Set last: after a short message the other fields may be partly filled, so a user of the
    // reply has to test done before any of them.
    reply.done = !pd.CutShort("UI_EqEnhance", "enhance result");
    return reply;
}

TEqForgeReply GrowthReplies::ReadEqForge(PacketData& pd) {
    TEqForgeReply reply;
    if (pd.Get<std::uint8_t>() != 1) return reply;
    reply.order = pd.Get<std::uint8_t>();
    reply.index = pd.Get<std::uint8_t>();
    // The place is kept in the reply next to the card, since ApplyEqForg looks up the weapon being
    // replaced by it.
    reply.forged = GFunction::SocketGet_WeaponCard(pd, reply.order, reply.index);
    reply.done = !pd.CutShort("UI_EqForging", "forging result");
    return reply;
}

TDecorationReply GrowthReplies::ReadDecoration(PacketData& pd) {
    TDecorationReply reply;
    if (pd.Get<std::uint8_t>() != 1) return reply;
    reply.done = QEVProtocol_Growth_cpp::ReadDecorationFields(pd, reply.decoration);
    return reply;
}

// Here 0 is the answer that carries a decoration, unlike the other readers of this group, where 1
// does.
TDecorationConfirm GrowthReplies::ReadDecorationConfirm(PacketData& pd) {
    TDecorationConfirm reply;
    const auto answer = pd.Get<std::uint8_t>();
    // Returning before result is assigned keeps an unreadable answer from being taken for a real
    // 0.
    if (pd.HasReadError()) return reply;
    reply.result = answer;
    // Answer 0 with done false is possible, when the fields are short or the socket is bad;
    // ApplyDecorationConfirm tests both.
    if (answer == 0) reply.done = QEVProtocol_Growth_cpp::ReadDecorationFields(pd, reply.decoration);
    return reply;
}

TReorderReply GrowthReplies::ReadReorder(PacketData& pd) {
    TReorderReply reply;
    if (pd.Get<std::uint8_t>() != 1) return reply;
    reply.order = pd.Get<std::uint8_t>();
    reply.index = pd.Get<std::uint8_t>();
    reply.weaponID = pd.Get<std::uint16_t>();
    if (pd.HasReadError()) return reply;
    // The order byte is optional: it is read only if bytes remain, so a reply that ends after the
    // weapon id is still done, with newOrder empty.
    if (pd.Index() < pd.Size()) reply.newOrder = pd.Get<std::uint8_t>();
    reply.done = true;
    return reply;
}

TEqEnhanceOutcome GrowthReplies::ApplyEqEnhance(const TEqEnhanceReply& reply) {
    TEqEnhanceOutcome out;
    if (!reply.done) return out;
    const std::uint8_t kind = reply.kind;
    const std::uint16_t equipID = reply.equipID;
    const std::uint8_t newLevel = reply.newLevel;
    // A starting value only; the callback overwrites it with the stored level before change is
    // worked out.
    std::int32_t oldLevel = newLevel;
    const bool applied =
        QEVProtocol_Growth_cpp::UpdateOwnedEquip(kind, GFunction::GetCardIndex(reply.order, reply.index), equipID,
                                                 [&](std::uint8_t& level, std::array<std::uint16_t, 8>&) {
                                                     oldLevel = level;
                                                     level = newLevel;
                                                 });
    // Filled in before the mismatch return, so both outcomes carry the level the server named.
    out.newLevel = newLevel;
    if (!applied) {
        out.result = EEqGrowthResult::Mismatch;
        return out;
    }
    out.result = EEqGrowthResult::Applied;
    // Signed on purpose of the result: level 7 to 8 gives 1, level 8 to 6 gives -2.
    out.change = static_cast<std::int32_t>(newLevel) - oldLevel;
    // Kind can only be 2 or 3 here, as UpdateOwnedEquip returns false for others, so anything but
    // 2 means armour.
    out.rareVal = kind == 2 ? GFunction::GetWeaponData(equipID).rareVal : GFunction::GetArmorData(equipID).rareVal;
    // Only a level gained counts as an enhancement done; an unchanged or lost level is not progress.
    if (out.change >= 1) GMissionMgr::UpdateMissionCond(EMissionCond::EnhanceEqTimes, newLevel, 1);
    return out;
}

TEqForgeOutcome GrowthReplies::ApplyEqForg(const TEqForgeReply& reply) {
    TEqForgeOutcome out;
    if (!reply.done) return out;
    const std::int32_t at = GFunction::GetCardIndex(reply.order, reply.index);
    if (at == -1) {
        engine::log(engine::LogLevel::Error, "UI_EqForging", "forging result without a place; dropped");
        return out;
    }
    // The base weapon is shared state set outside this function; -1 means none is chosen.
    const std::int32_t baseIdx = GEquipGrowthChoices::mBaseWpIdx;
    const TWeaponData base = baseIdx == -1 ? TWeaponData{} : GFunction::FindWeaponByIndex(baseIdx);
    // The chosen index counts only if a weapon is still found under it; otherwise the id becomes 0
    // and the next step falls back.
    const std::int32_t baseID = baseIdx != -1 && base.Index == baseIdx ? base.EquipmentID : 0;
    // Has to be looked up before SetWeaponData below, which puts the forged weapon in the bag.
    const TWeaponData old = GFunction::FindWeaponByIndex(at);
    // The base weapon's id wins over the one at the reply's place: with base 120 and 95 at the
    // place the outcome says 120, without a base it says 95.
    out.oldWeaponID = static_cast<std::uint16_t>(baseID != 0 ? baseID : old.EquipmentID);
    out.forged = reply.forged;
    // With no weapon at the place the forged card is not stored, though the outcome still carries
    // it.
    if (old.Index == -1) {
        out.result = EEqGrowthResult::Mismatch;
        return out;
    }
    // The reply is const, so a copy is made to be moved into the bag.
    TWeaponData forged = reply.forged;
    GFunction::SetWeaponData(std::move(forged));
    out.result = EEqGrowthResult::Applied;
    return out;
}

TDecorationOutcome GrowthReplies::ApplyDecoration(const TDecorationReply& reply) {
    TDecorationOutcome out;
    if (!reply.done) return out;
    const TPendingDecoration& d = reply.decoration;
    out.decoration = d;
    // Each socket owns four consecutive entries: bead id, two values and a fourth that is cleared
    // below. Socket 1 starts at 0, socket 2 at 4.
    const std::size_t at = (d.slot - 1u) * 4u;
    const bool applied = QEVProtocol_Growth_cpp::UpdateOwnedEquip(
        d.kind, d.cardIndex, d.equipID, [&](std::uint8_t&, std::array<std::uint16_t, 8>& able) {
            // A bead id of 0 means the socket is empty and the new bead goes straight in.
            if (able[at] == 0) {
                able[at] = d.beadID;
                able[at + 1] = d.value1;
                able[at + 2] = d.value2;
            } else {
                // An occupied socket keeps its bead for now. The new one waits in mPending, and
                // both sets of values are laid out for the choice, until ApplyDecorationConfirm
                // settles it.
                GEquipGrowthChoices::mPending = d;
                GEquipGrowthChoices::mNewDecoAy = {d.beadID, d.value1, d.value2};
                GEquipGrowthChoices::mOldDecoAy = {able[at], able[at + 1], able[at + 2]};
                out.choice = true;
            }
            // Cleared in both branches, so the card is stored with this change even while the
            // choice is open.
            able[at + 3] = 0;
        });
    // Counted for every completed reply, a mismatch included; replies that are not done returned
    // earlier.
    GMissionMgr::UpdateMissionCond(EMissionCond::DecorationTimes, 0, 1);
    out.result = applied ? EEqGrowthResult::Applied : EEqGrowthResult::Mismatch;
    return out;
}

TDecorationConfirmOutcome GrowthReplies::ApplyDecorationConfirm(const TDecorationConfirm& reply) {
    TDecorationConfirmOutcome out;
    out.answer = reply.result;
    // Answer 1 ends the choice without touching the card, so the old bead stays.
    if (reply.result == 1) GEquipGrowthChoices::mPending = {};
    // Any other nonzero answer, or a 0 with bad fields, leaves mPending as it was.
    if (reply.result != 0 || !reply.done) return out;
    const TPendingDecoration& d = reply.decoration;
    out.decoration = d;
    const std::size_t at = (d.slot - 1u) * 4u;
    const bool applied = QEVProtocol_Growth_cpp::UpdateOwnedEquip(
        d.kind, d.cardIndex, d.equipID, [&](std::uint8_t&, std::array<std::uint16_t, 8>& able) {
            // Written over whatever the socket holds, from the fields in this reply and not from
            // mPending. The fourth entry is left alone.
            able[at] = d.beadID;
            able[at + 1] = d.value1;
            able[at + 2] = d.value2;
        });
    // Cleared on a mismatch too, so no choice stays open after a complete answer 0.
    GEquipGrowthChoices::mPending = {};
    out.result = applied ? EEqGrowthResult::Applied : EEqGrowthResult::Mismatch;
    return out;
}

TReorderOutcome GrowthReplies::ApplyReorder(const TReorderReply& reply) {
    TReorderOutcome out;
    if (!reply.done) return out;
    // Preset, so an empty place or another weapon id needs no branch of its own.
    out.result = EEqGrowthResult::Mismatch;
    TWeaponData wp = GFunction::FindWeaponByIndex(GFunction::GetCardIndex(reply.order, reply.index));
    if (wp.Index != -1 && wp.EquipmentID == reply.weaponID) {
        // The order follows the id only in a reply for the weapon held there.
        if (!reply.newOrder) return TReorderOutcome{};
        // newOrder has a value here: the empty case has just returned a fresh outcome, without a
        // mission count.
        wp.AtkOrderVal = *reply.newOrder;
        GFunction::SetWeaponData(std::move(wp));
        out.result = EEqGrowthResult::Applied;
    }
    // Reached by applied and mismatched replies alike.
    GMissionMgr::UpdateMissionCond(EMissionCond::WpReorderTimes, 0, 1);
    return out;
}

// Only the flag is stored, any nonzero byte counting as true; no notice is published.
void QEVProtocol::NetMsg_005_019(PacketData& aMsg) { TStrengthenStore::SetSuccessUp(aMsg.Get<std::uint8_t>() != 0); }

void QEVProtocol::NetMsg_005_020(PacketData& aMsg) {
    const auto successKind = aMsg.Get<std::uint8_t>();
    const std::optional<TCharacterData> card = ReadGrowthCard(aMsg, "NetMsg_005_020");
    if (!card) return;
    // The rank must be taken before SetCharacterData replaces the card, or the comparison below
    // would always find no gain.
    const std::uint8_t oldRank = GFunction::FindCharacterByIndex(card->Index).Rank;
    // Comes after the card is read, so a bad card is logged even for a failed attempt, which
    // otherwise changes nothing.
    if (successKind == 0) return;
    // Both stores are filled before the notice, which itself carries only successKind.
    TStrengthenStore::SetAfterMember(*card);
    GFunction::SetCharacterData(*card);
    ReplyNotice<TStrengthenDone>::Publish({successKind});
    // Progress is the number of ranks gained: rank 3 to 5 adds 2. The count for EnhanceCharacter
    // below is 1 whatever the gain.
    if (card->Rank > oldRank) GMissionMgr::UpdateMissionCond(EMissionCond::CharRankUP, 0, card->Rank - oldRank);
    GMissionMgr::UpdateMissionCond(EMissionCond::EnhanceCharacter, 0, 1);
}

void QEVProtocol::NetMsg_005_021(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    const std::optional<TCharacterData> card = ReadGrowthCard(aMsg, "NetMsg_005_021");
    // Result 0 stops here with the old card kept and no notice sent.
    if (!card || result == 0) return;
    GFunction::SetCharacterData(*card);
    ReplyNotice<TStarUpDone>::Publish({});
    GMissionMgr::UpdateMissionCond(EMissionCond::CharExceed, 0, 1);
}

// The growth replies update the bag whether or not their page shows; a shown page plays what they did.
void QEVProtocol::NetMsg_005_022(PacketData& aMsg) {
    // The outcome is published even when nothing was applied, so a follower must look at its
    // result first; the same holds for messages 24 to 27.
    ReplyNotice<TEqEnhanceOutcome>::Publish(GrowthReplies::ApplyEqEnhance(GrowthReplies::ReadEqEnhance(aMsg)));
}

// The payload is not read; the arrival of the message is the whole signal.
void QEVProtocol::NetMsg_005_023(PacketData&) { ReplyNotice<TRecastDone>::Publish({}); }

void QEVProtocol::NetMsg_005_024(PacketData& aMsg) {
    ReplyNotice<TDecorationOutcome>::Publish(GrowthReplies::ApplyDecoration(GrowthReplies::ReadDecoration(aMsg)));
}

void QEVProtocol::NetMsg_005_025(PacketData& aMsg) {
    ReplyNotice<TEqForgeOutcome>::Publish(GrowthReplies::ApplyEqForg(GrowthReplies::ReadEqForge(aMsg)));
}

void QEVProtocol::NetMsg_005_026(PacketData& aMsg) {
    ReplyNotice<TReorderOutcome>::Publish(GrowthReplies::ApplyReorder(GrowthReplies::ReadReorder(aMsg)));
}

void QEVProtocol::NetMsg_005_027(PacketData& aMsg) {
    ReplyNotice<TDecorationConfirmOutcome>::Publish(
        GrowthReplies::ApplyDecorationConfirm(GrowthReplies::ReadDecorationConfirm(aMsg)));
}

void QEVProtocol::NetMsg_005_038(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    const std::optional<TCharacterData> card = ReadGrowthCard(aMsg, "NetMsg_005_038");
    if (!card) return;
    // The refusal box appears only once the card has been read; a bad card ends in the log line
    // alone.
    if (result == 0) {
        UI_MsgBox::ShowOk(CharacterTexts::GeneUnlockRefused);
        return;
    }
    // Taken before the card is replaced, because the notice hands over the new card together with
    // the old level.
    const std::int32_t oldLevel = GFunction::FindCharacterByIndex(card->Index).Level;
    GFunction::SetCharacterData(*card);
    ReplyNotice<TGeneUnlocked>::Publish({*card, oldLevel});
}

// Adds a record, where message 45 replaces one; neither has a result byte in front or tells a
// screen.
void QEVProtocol::NetMsg_005_039(PacketData& aMsg) {
    if (const std::optional<TCharPotentialData> data = ReadPotential(aMsg, "NetMsg_005_039"))
        GFunction::AddPlayerPotentialBag(*data);
}

// The result byte is only peeked at, not consumed, because PotentialEdit reads it again. An empty
// message fails the size test and PotentialEdit then drops it silently.
void QEVProtocol::NetMsg_005_040(PacketData& aMsg) {
    // A refused unlock: the screen set the node before sending and takes it back.
    if (aMsg.Size() > aMsg.Index() && aMsg.Data()[static_cast<std::size_t>(aMsg.Index())] != 0) {
        ReplyNotice<TPotentialUnlockRefused>::Publish({});
        return;
    }
    PotentialEdit(aMsg, "NetMsg_005_040", EPotentialEdit::Unlock);
}

void QEVProtocol::NetMsg_005_041(PacketData& aMsg) { PotentialEdit(aMsg, "NetMsg_005_041", EPotentialEdit::Name); }

void QEVProtocol::NetMsg_005_042(PacketData& aMsg) { PotentialEdit(aMsg, "NetMsg_005_042", EPotentialEdit::Set); }

void QEVProtocol::NetMsg_005_043(PacketData& aMsg) { PotentialEdit(aMsg, "NetMsg_005_043", EPotentialEdit::Reset); }

void QEVProtocol::NetMsg_005_044(PacketData& aMsg) { PotentialEdit(aMsg, "NetMsg_005_044", EPotentialEdit::Expand); }

void QEVProtocol::NetMsg_005_045(PacketData& aMsg) {
    if (const std::optional<TCharPotentialData> data = ReadPotential(aMsg, "NetMsg_005_045"))
        GFunction::SetPlayerPotentialBag(*data);
}
