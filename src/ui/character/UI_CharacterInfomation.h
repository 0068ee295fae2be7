#pragma once

#include "data/GData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

// The character information screen. For now only what its callers need.
class UI_CharacterInfomation : public UISingleton<UI_CharacterInfomation> {
    ENGINE_COMPONENT(UI_CharacterInfomation, engine::Component)

public:
    // The equipment change was accepted: the screen shows the card's equipment again.
    void UpdateDataEquipmentIndex() { LogAction("UpdateDataEquipmentIndex"); }

    // The coins it costs to unbind a piece of that table rarity at that enhance level; 0 for rarity 0 or a
    // price the table does not hold.
    static std::uint32_t GetCancelBindCost(std::int32_t rareVal, std::int32_t enLv) {
        if (rareVal < 1) return 0;
        const std::int64_t i = static_cast<std::int64_t>(rareVal - 1) * 11 + enLv;
        if (i < 0 || i >= static_cast<std::int64_t>(GData::mEqRemovePriceAy.size())) return 0;
        return GData::mEqRemovePriceAy[static_cast<std::size_t>(i)];
    }
    // Puts the bag piece eqIndex into slot eqPos of the shown character after the player's last confirmation
    // (wearKind 1: the unbinding against its cost, 2: the other way).
    void CheckChangeEquipment(std::int32_t eqPos, std::int32_t eqIndex, std::int32_t wearKind) {
        LogAction("CheckChangeEquipment " + std::to_string(eqPos) + " " + std::to_string(eqIndex) + " " +
                  std::to_string(wearKind));
    }
};
