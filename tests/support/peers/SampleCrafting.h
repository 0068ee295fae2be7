#pragma once
// The local game peer's crafting for a new player, after the sample bag: the laboratory at level 2 (sent after the
// login), ten of the material the sample recipes make from, and the crafting page's server side ruled by the same
// recipes as the sample table.

#include "support/net/BagRoad.h"
#include "support/net/BagRoad_Maker.h"
#include "support/net/LoginScript.h"
#include "support/tables/SampleData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace peers {

inline constexpr std::uint8_t kSampleLaboratoryLevel = 2;
// Material 2 of the small set's material family; the potential content holds a few for its gene unlock too.
inline constexpr std::uint16_t kCraftMaterial = 10002;
inline constexpr std::uint16_t kCraftMaterialCount = 10;

inline maker::Recipe SampleRecipe(const TMakerData& row) {
    maker::Recipe r;
    r.level = row.MakerLevel;
    r.cost = static_cast<std::uint32_t>(std::max(row.Cost, 0));
    for (std::size_t i = 0; i < r.materials.size(); ++i) r.materials[i] = {row.MaterialId[i], row.MaterialCount[i]};
    return r;
}

// The server's recipes and laboratory level of a sample set.
inline std::shared_ptr<maker::State> SampleCraftingState(const support::sample::Scale& scale) {
    auto state = std::make_shared<maker::State>();
    state->labLevel = kSampleLaboratoryLevel;
    for (const TMakerData& row : support::sample::SampleEquipmentRecipes(scale))
        state->recipes[{row.MakerId <= 49999 ? bagwire::kWeapon : bagwire::kArmor, row.MakerId}] = SampleRecipe(row);
    for (const TMakerData& row : support::sample::SampleItemRecipes(scale))
        state->recipes[{bagwire::kItem, row.MakerId}] = SampleRecipe(row);
    return state;
}

inline void AddSampleCrafting(LoginData& d) {
    d.laboratoryLevel = kSampleLaboratoryLevel;
    std::vector<LoginData::ItemCard>& items =
        d.itemBag.orders.empty() ? d.itemBag.orders.emplace_back() : d.itemBag.orders.front();
    // One stack per item, as the server keeps them: other sample content may hold the material already.
    std::uint8_t slot = 0;
    for (LoginData::ItemCard& c : items) {
        if (c.id == kCraftMaterial) {
            c.count = static_cast<std::uint16_t>(c.count + kCraftMaterialCount);
            return;
        }
        slot = std::max<std::uint8_t>(slot, static_cast<std::uint8_t>(c.index + 1));
    }
    items.push_back({slot, kCraftMaterial, 9521, kCraftMaterialCount});
}

}  // namespace peers
