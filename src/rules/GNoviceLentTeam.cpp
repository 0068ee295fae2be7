/*
 * Puts a fixed team of five cards and one item into the player's local data and takes them out
 * again. Preset and Remove walk the same table, so whatever slots one fills the other empties.
 * Each card goes both into the card bag and, by its index, into the current battle team.
 * BattleCounts::teamIdx must therefore name the same team for both calls, or the indexes stay
 * behind in the first team.
 */
#include "rules/GNoviceLentTeam.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/BattleCounts.h"
#include "rules/GFunction.h"

#include <array>

namespace GNoviceLentTeam_cpp {

constexpr const char* kSender = "UI_NoviceTeaching";
constexpr std::uint16_t NOVICE_TEAM_LEVEL = 10;

// The lent team: characters by team slot, and its one item.
struct LentMember {
    std::uint8_t slot;
    std::uint16_t charId;
};
constexpr std::array<LentMember, 5> kLentTeam{{{2, 45008}, {3, 45006}, {4, 45007}, {5, 45004}, {6, 45009}}};
constexpr std::int32_t kLentItemId = 1;

// The pointer leads into GData::BattleTeam itself, so what a caller writes through it changes the
// stored team at once.
std::array<std::int32_t, 10>* CurrentTeamSlots() {
    const auto at = static_cast<std::size_t>(BattleCounts::teamIdx);
    if (BattleCounts::teamIdx < 0 || at >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Error, kSender, "the current team {} does not exist", BattleCounts::teamIdx);
        return nullptr;
    }
    return &GData::BattleTeam[at].charIdx;
}

}  // namespace GNoviceLentTeam_cpp

void GNoviceLentTeam::PresetMember(std::uint8_t slot, std::uint16_t charId) {
    std::array<std::int32_t, 10>* team = GNoviceLentTeam_cpp::CurrentTeamSlots();
    // Checked before the bag is touched: without a team, or with a slot past its ten places, no
    // card is added either.
    if (!team || slot >= team->size()) return;
    TCharacterData card;
    card.CardID = charId;
    card.Level = GNoviceLentTeam_cpp::NOVICE_TEAM_LEVEL;
    card.Exp = 0;
    card.BagOrder = 0;
    card.BagIndex = static_cast<std::uint8_t>(slot + 1);
    card.Index = GFunction::GetCardIndex(card.BagOrder, card.BagIndex);
    GFunction::Bag_AddCharacterData(card);
    (*team)[slot] = card.Index;
}

void GNoviceLentTeam::Preset() {
    for (const auto& m : GNoviceLentTeam_cpp::kLentTeam) PresetMember(m.slot, m.charId);
    // This runs even when the current team does not exist and no card was placed.
    GData::PlayerItemBag.clear();
    TItemData item;
    item.ItemId = GNoviceLentTeam_cpp::kLentItemId;
    item.ItemCount = 1;
    item.BagOrder = 0;
    item.BagIndex = 1;
    item.Index = GFunction::GetCardIndex(item.BagOrder, item.BagIndex);
    GFunction::Bag_AddItemData(item);
}

void GNoviceLentTeam::RemoveMember(std::uint8_t slot) {
    std::array<std::int32_t, 10>* team = GNoviceLentTeam_cpp::CurrentTeamSlots();
    if (!team || slot >= team->size()) return;
    GFunction::Bag_RemoveCharacterData(slot + 1);
    (*team)[slot] = -1;
}

void GNoviceLentTeam::Remove() {
    for (const auto& m : GNoviceLentTeam_cpp::kLentTeam) RemoveMember(m.slot);
    GData::PlayerItemBag.clear();
}
