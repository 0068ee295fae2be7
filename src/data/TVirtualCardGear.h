#pragma once

#include "data/TBattleCharData.h"
#include "data/TEquipment.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a virtual card (another player's, a preview, the collection's) is shown with beside its card record: the
// name its owner gave it, its skill state, its weapon and five armour pieces and, when it came with one, its
// potential table. Both character pages hold one for the card they show.
struct TVirtualCardGear {
    // Empty: the character's own name is shown.
    std::u16string mVirtualDataName;
    // The skill unlock bits (255: all).
    std::uint8_t mCharSkillState = 0;
    TWeaponData mWeaponData;
    TArmorData mHeadData, mBodyData, mPantsData, mHandData, mAccData;
    TPotentialInfo mPotentialData;
    // mPotentialData is valid.
    bool mHasPotentialData = false;

    // The gear as it was handed over; the weapon and armour are copied deep.
    static TVirtualCardGear Of(std::uint8_t charSkillState, const TWeaponData& weapon, const TArmorData& head,
                               const TArmorData& body, const TArmorData& pants, const TArmorData& hand,
                               const TArmorData& acc, bool hasPotentialData, TPotentialInfo potentialData,
                               std::u16string name) {
        return TVirtualCardGear{.mVirtualDataName = std::move(name),
                                .mCharSkillState = charSkillState,
                                .mWeaponData = weapon.Clone(),
                                .mHeadData = head.Clone(),
                                .mBodyData = body.Clone(),
                                .mPantsData = pants.Clone(),
                                .mHandData = hand.Clone(),
                                .mAccData = acc.Clone(),
                                .mPotentialData = std::move(potentialData),
                                .mHasPotentialData = hasPotentialData};
    }
    // Head, body, pants, hand and accessory, in this order.
    std::vector<TArmorData> Armors() const { return {mHeadData, mBodyData, mPantsData, mHandData, mAccData}; }
};
