#pragma once

#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TEquipment.h"
#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Another player's card with its equipment and potential table, as the full page shows it.
struct TOtherPlayerCard {
    std::uint16_t cardId = 0;
    std::uint8_t level = 0;
    std::uint8_t rank = 0;
    std::uint8_t charSkillState = 0;
    TWeaponData weapon;
    // Head, body, pants, hand and accessory.
    std::array<TArmorData, 5> armors{};
    bool hasPotentialData = false;
    TPotentialInfo potentialData;
    std::u16string name;
};

// The character information screen. For now only what its callers need.
class UI_CharacterInfomation : public UISingleton<UI_CharacterInfomation> {
    ENGINE_COMPONENT(UI_CharacterInfomation, engine::Component)

public:
    // The object under which the screen previews a skill animation; it carries the preview's camera control. None
    // until the screen builds its preview.
    engine::SceneObject* SkillPreviewRoot() const { return mSkillPreviewRoot.get(); }
    engine::Ref<engine::SceneObject> mSkillPreviewRoot;
    using TOtherCard = TOtherPlayerCard;

    // The equipment change was accepted: the screen shows the card's equipment again.
    void UpdateDataEquipmentIndex() { LogAction("UpdateDataEquipmentIndex"); }
    // After a replayed story ends: the next queued story of the character, or back to the screen.
    void OnAvgEnd() { LogAction("OnAvgEnd"); }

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

    // The page opens on its first tab the next time.
    static void ResetPageState() { mPage = 0; }
    static void SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank, std::uint8_t charSkillState,
                        TWeaponData weapon, TArmorData head, TArmorData body, TArmorData pants, TArmorData hand,
                        TArmorData acc, bool hasPotentialData, TPotentialInfo potentialData, std::u16string name) {
        mOtherCard = TOtherCard{cardId,
                                level,
                                rank,
                                charSkillState,
                                std::move(weapon),
                                {std::move(head), std::move(body), std::move(pants), std::move(hand), std::move(acc)},
                                hasPotentialData,
                                std::move(potentialData),
                                std::move(name)};
    }

    inline static std::int32_t mPage = 0;

    // ---- a list of own cards (ui/character/UI_CharacterInfomation_StubsFormation.cpp) ----
    // The screen shows copies of these cards, starting at entry index.
    static void SetData(std::vector<TCharacterData> cards, std::int32_t index);
    inline static std::vector<TCharacterData> mCardList;
    inline static std::int32_t mCardListIndex = 0;
    inline static TOtherCard mOtherCard{};
};
