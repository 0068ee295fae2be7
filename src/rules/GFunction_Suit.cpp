// Equipment suits and their active tiers, and the weapon look-ups by owned card.

#include "data/GData.h"
#include "rules/GFunction.h"

#include <array>
#include <cstdint>
#include <vector>

namespace GFunction_Suit_cpp {

using Slots = std::array<std::uint16_t, 6>;

// Pieces that sit in their own slot of the suit; an empty given slot never counts.
std::int32_t MatchCount(const TSuit& suit, const Slots& ids) {
    std::int32_t count = 0;
    // Both arrays use the slot order weapon, head, body, pants, hand, other, so a suit's piece
    // passed in the wrong slot is not counted.
    for (std::size_t s = 0; s < ids.size(); ++s)
        if (ids[s] != 0 && ids[s] == suit.equipID[s]) ++count;
    return count;
}

// Empty slots put no condition on the suit, so six zeros agree with every suit. One given piece
// that differs from the suit's piece in that slot rules the suit out.
bool AgreesWithAll(const TSuit& suit, const Slots& ids) {
    for (std::size_t s = 0; s < ids.size(); ++s)
        if (ids[s] != 0 && ids[s] != suit.equipID[s]) return false;
    return true;
}

// The ids of the suits that `keep(suit, ids)` takes, in the table's order.
template <class Keep>
std::vector<std::uint16_t> SuitsWhere(const Slots& ids, Keep keep) {
    std::vector<std::uint16_t> result;
    for (const auto& [suitID, suit] : GData::mSuitDic)
        if (keep(suit, ids)) result.push_back(suitID);
    return result;
}

}  // namespace GFunction_Suit_cpp

// Tiers add up rather than replace each other: with four matching pieces, a suit with tiers at 2
// and 4 yields both. Pieces of different suits are counted separately, so several suits can
// contribute to one result.
std::vector<TSuitUnit> GFunction::getSuitEffByEquip(std::uint16_t weaponID, std::uint16_t headID, std::uint16_t bodyID,
                                                    std::uint16_t pantsID, std::uint16_t handID,
                                                    std::uint16_t otherID) {
    const GFunction_Suit_cpp::Slots ids{weaponID, headID, bodyID, pantsID, handID, otherID};
    std::vector<TSuitUnit> result;
    for (const auto& [suitID, suit] : GData::mSuitDic) {
        const std::int32_t count = GFunction_Suit_cpp::MatchCount(suit, ids);
        if (count == 0) continue;
        for (const TSuitCoef& tier : suit.suitEff) {
            // A tier needing 0 pieces would pass the count test for any suit with a match, so it
            // is dropped explicitly, as is a tier without an effect id.
            if (tier.equipNum == 0 || count < tier.equipNum || tier.suitEffID == 0) continue;
            result.push_back({suitID, tier});
        }
    }
    return result;
}

// An index of -1 means an empty slot and becomes id 0, which MatchCount ignores. The weapon has
// its own look-up; the other five slots share the equipment one.
std::vector<TSuitUnit> GFunction::getSuitEffByEquipIdx(std::int32_t weaponIdx, std::int32_t headIdx,
                                                       std::int32_t bodyIdx, std::int32_t pantsIdx,
                                                       std::int32_t handIdx, std::int32_t otherIdx) {
    auto armourId = [](std::int32_t idx) -> std::uint16_t {
        return idx == -1 ? 0 : FindEquipmentByIndex(idx).EquipmentID;
    };
    const std::uint16_t weaponID = weaponIdx == -1 ? 0 : FindWeaponByIndex(weaponIdx).EquipmentID;
    return getSuitEffByEquip(weaponID, armourId(headIdx), armourId(bodyIdx), armourId(pantsIdx), armourId(handIdx),
                             armourId(otherIdx));
}

// Finds the suits that can still be completed with the given pieces, since zeros act as wildcards.
// Compare getSuitByOneEquip, where a single match is enough and conflicting pieces do no harm.
std::vector<std::uint16_t> GFunction::getSuitByAllEquip(std::uint16_t weaponID, std::uint16_t headID,
                                                        std::uint16_t bodyID, std::uint16_t pantsID,
                                                        std::uint16_t handID, std::uint16_t otherID) {
    return GFunction_Suit_cpp::SuitsWhere({weaponID, headID, bodyID, pantsID, handID, otherID},
                                          GFunction_Suit_cpp::AgreesWithAll);
}

// Here six zeros give an empty list, because at least one real match is needed.
std::vector<std::uint16_t> GFunction::getSuitByOneEquip(std::uint16_t weaponID, std::uint16_t headID,
                                                        std::uint16_t bodyID, std::uint16_t pantsID,
                                                        std::uint16_t handID, std::uint16_t otherID) {
    return GFunction_Suit_cpp::SuitsWhere({weaponID, headID, bodyID, pantsID, handID, otherID},
                                          [](const TSuit& suit, const GFunction_Suit_cpp::Slots& ids) {
                                              return GFunction_Suit_cpp::MatchCount(suit, ids) > 0;
                                          });
}

// equipKind is used directly as the slot number, 0 for the weapon up to 5 for the last slot, and
// larger values give an empty list. An equipId of 0 leaves all slots empty and therefore returns
// every suit.
std::vector<std::uint16_t> GFunction::getSuitIdByEquipID(std::uint8_t equipKind, std::uint16_t equipId) {
    if (equipKind > 5) return {};
    GFunction_Suit_cpp::Slots ids{};
    ids[equipKind] = equipId;
    return getSuitByAllEquip(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
}

// A non-negative index takes the weapon from the owned weapons; a negative one falls back to the
// weapon in the card's battle row.
std::uint16_t GFunction::GetCharWeaponID(std::uint16_t charID, std::int32_t wpIndex) {
    if (wpIndex >= 0) return FindWeaponByIndex(wpIndex).WeaponData().weaponID;
    return GetBattleCharData(charID).wpID;
}

std::u16string GFunction::getSuitName(std::uint16_t suitID) {
    return TextOf(GData::mSuitStrDic, suitID, &TTextUshortIdData::textStr);
}

std::u16string GFunction::getSuitEffName(std::uint16_t suitEffID) {
    return TextOf(GData::mSuitEffStrDic, suitEffID, &TTextUshortIdData::textStr);
}
