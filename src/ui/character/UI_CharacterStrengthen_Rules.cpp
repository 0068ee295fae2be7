/*
 * Works out what a set of material cards would give the main card: the experience, the level it
 * reaches and the ranks it gains. ExpCom prices one material, TotalExp sums those prices, and
 * GetAddExpFinish walks the level table with an amount of experience to build the resulting card.
 * RankWorth and RankGain split the rank side in the same way, and CompareMaterial supplies the
 * order for SortMaterials. Cards are passed by index and looked up again on each call, so no state
 * is kept here; only SortMaterials changes its argument.
 */
#include "app/GConst.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterStrengthen.h"

#include <algorithm>

// The strengthen preview's arithmetic. It follows the server's own: 32-bit signed sums and single-precision
// factors truncated toward zero, so that what the screen promises is what the server gives.

std::int32_t UI_CharacterStrengthen::ExpCom(std::int32_t mainCardIndex, std::int32_t eatCardIndex) {
    const TCharacterData mainCard = GFunction::FindCharacterByIndex(mainCardIndex);
    const TCharacterData eatCard = GFunction::FindCharacterByIndex(eatCardIndex);
    const TBattleCharData mainRow = mainCard.BattleData();
    const TBattleCharData eatRow = eatCard.BattleData();
    // A material whose giveExpID has no row is worth 0, whatever experience it carries.
    const auto expRow = GData::mCharExpDic.find(eatRow.giveExpID);
    if (expRow == GData::mCharExpDic.end()) return 0;
    const auto base = static_cast<std::int32_t>(expRow->second.giveExp);
    const std::int32_t carried = GetLevelExp(eatCard.Level) + static_cast<std::int32_t>(eatCard.Exp);
    // Both factors truncate separately, so their order matters. With a base of 100 and 39 carried,
    // 3.9 becomes 3 and the sum is 103; a matching occuType then gives 123.6, which becomes 123.
    std::int32_t result = base + static_cast<std::int32_t>(static_cast<float>(carried) * 0.1f);
    if (mainRow.occuType == eatRow.occuType) result = static_cast<std::int32_t>(static_cast<float>(result) * 1.2f);
    return result;
}

std::int32_t UI_CharacterStrengthen::GetLevelExp(std::uint16_t level) {
    std::int32_t sum = 0;
    // Sums the levels already completed, so the card's own level is excluded: level 4 adds rows 1
    // to 3, and levels 0 and 1 give 0. A missing row adds nothing.
    for (std::uint16_t lv = 1; lv < level; ++lv) {
        const auto row = GData::mCharLvDic.find(lv);
        if (row != GData::mCharLvDic.end()) sum += static_cast<std::int32_t>(row->second.exp);
    }
    return sum;
}

TCharacterData UI_CharacterStrengthen::GetAddExpFinish(const TCharacterData& mainData, std::int32_t exp,
                                                       std::int32_t maxLevel) {
    if (mainData.Level == maxLevel) return mainData.Copy();
    std::int32_t level = mainData.Level;
    std::int32_t current = static_cast<std::int32_t>(mainData.Exp) + exp;
    // A level without a row would fill with no experience at all, and a card above its cap never meets the cap's
    // row: either would climb without end. The walk stops at a missing row and takes at most one pass per level
    // below the cap.
    for (std::int32_t pass = 0; pass < maxLevel - mainData.Level; ++pass) {
        const auto row = GData::mCharLvDic.find(static_cast<std::uint16_t>(level));
        if (row == GData::mCharLvDic.end()) {
            engine::logf(engine::LogLevel::Warning, "UI_CharacterStrengthen",
                         "no level row {}: the preview stops there", level);
            break;
        }
        const auto need = static_cast<std::int32_t>(row->second.exp);
        if (current < 0 || current < need) break;
        // Reaching the cap discards the leftover experience, so a capped card shows 0.
        if (level + 1 == maxLevel) {
            current = 0;
            level = maxLevel;
            break;
        }
        // With needs of 100 at level 3 and 120 at level 4, a level 3 card holding 50 that gains
        // 200 goes from 250 to 150, then to 30 at level 5. With a cap of 5 it would end at level 5
        // with 0.
        current -= need;
        level += 1;
    }
    TCharacterData after = mainData.Copy();
    after.Level = static_cast<std::uint16_t>(level);
    after.Exp = static_cast<std::uint32_t>(current);
    return after;
}

std::int32_t UI_CharacterStrengthen::TotalExp(std::int32_t mainCardIndex, const std::vector<std::int32_t>& materials) {
    std::int32_t total = 0;
    // Truncation happens per material, so pooling the cards before applying the factors could give
    // a different total.
    for (const std::int32_t eat : materials) total += ExpCom(mainCardIndex, eat);
    return total;
}

std::int32_t UI_CharacterStrengthen::RankWorth(std::int32_t mainCardIndex, std::int32_t eatCardIndex) {
    const TCharacterData eatCard = GFunction::FindCharacterByIndex(eatCardIndex);
    // A copy brings its own ranks plus one for itself: a copy at rank 2 is worth 3.
    if (GFunction::IsSameChar(mainCardIndex, eatCard.BattleData())) return eatCard.Rank + 1;
    const std::uint16_t npc = GFunction::FindCharacterByIndex(mainCardIndex).BattleData().npcID;
    const std::uint8_t originRare = GFunction::GetCardCollectInfo(npc).originRare;
    // A common rank-up card counts only for a main card of the matching original rarity; any other
    // card is worth 0.
    if (originRare == 4 && eatCard.CardID == GConst::COMM_RANK_UP_4) return 1;
    if (originRare == 5 && eatCard.CardID == GConst::COMM_RANK_UP_5) return 1;
    return 0;
}

std::int32_t UI_CharacterStrengthen::RankGain(std::int32_t mainCardIndex, const std::vector<std::int32_t>& materials) {
    std::int32_t gain = 0;
    for (const std::int32_t eat : materials) gain += RankWorth(mainCardIndex, eat);
    const std::int32_t rank = GFunction::FindCharacterByIndex(mainCardIndex).Rank;
    // Ranks beyond the top are cut off: one rank below MAX_RANK, a gain of 3 becomes 1.
    if (rank + gain >= GConst::MAX_RANK + 1) gain = GConst::MAX_RANK - rank;
    // A rank above the top (a damaged record) gains nothing rather than a negative count.
    return std::max(gain, 0);
}

// A negative result puts a first. Experience cards go last, then higher rareVal comes first (5
// against 3 gives -2), then lower CardID, then lower SN.
int UI_CharacterStrengthen::CompareMaterial(std::int32_t a, std::int32_t b) {
    const TCharacterData ca = GFunction::FindCharacterByIndex(a);
    const TCharacterData cb = GFunction::FindCharacterByIndex(b);
    const bool expA = GFunction::ChkExpCard(ca.CardID);
    const bool expB = GFunction::ChkExpCard(cb.CardID);
    if (expA && !expB) return 1;
    if (!expA && expB) return -1;
    const int rareA = ca.BattleData().rareVal;
    const int rareB = cb.BattleData().rareVal;
    if (rareA != rareB) return rareB - rareA;
    if (ca.CardID != cb.CardID) return ca.CardID < cb.CardID ? -1 : 1;
    if (ca.SN != cb.SN) return ca.SN < cb.SN ? -1 : 1;
    return 0;
}

void UI_CharacterStrengthen::SortMaterials(std::vector<std::int32_t>& materials) {
    std::stable_sort(materials.begin(), materials.end(),
                     [](std::int32_t a, std::int32_t b) { return CompareMaterial(a, b) < 0; });
}
