/*
 * Writes a generated model bundle under the data folder, points card and weapon rows at its models
 * and enters every piece in the model cache as already loaded. The bundle has to be written first,
 * since the pieces are then loaded from it by name.
 */
#include "support/battle/StandInModels.h"

#include "content/build/ModelContent.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "res/MMS.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace battlerig {

namespace StandInModels_cpp {

// Marking the entry Done makes the cache show the piece as loaded. A name that gives no prefab
// returns false and adds no entry.
bool Hold(const std::string& name) {
    auto prefab = engine::assets::resources().load<engine::assets::Prefab>(name);
    if (!prefab) return false;
    auto entry = std::make_shared<SourceData>(engine::AssetRef<>(prefab));
    entry->mLoadState = ELoadState::Done;
    MMS::Inst()->mSourceDataDic[name] = entry;
    return true;
}

}  // namespace StandInModels_cpp

bool LoadStandInModels(const std::string& dataDir, std::string& error) {
    content::ModelSet set;
    for (int i = 1; i <= 12; ++i) set.picIDs.push_back(static_cast<std::uint16_t>(i));
    set.weaponModelIDs = {1, 12};
    if (!content::sampleModelBundle(set).writeDirectory(dataDir + "/Resources", error)) return false;
    for (int i = 1; i <= 12; ++i) {
        TBattleCharData row;
        row.charID = static_cast<std::uint16_t>(i);
        row.picID = static_cast<std::uint16_t>(i);
        GData::mBattleCharDic[i] = row;
    }
    // Each tuple is weapon id, model id and kind: weapon 2 uses model 12 and is of kind 20.
    for (auto [id, model, kind] : {std::tuple{1, 1, 10}, std::tuple{2, 12, 20}}) {
        TWeapon w;
        w.weaponID = static_cast<std::uint16_t>(id);
        w.modelID = static_cast<std::uint16_t>(model);
        w.weaponKind = static_cast<std::uint8_t>(kind);
        GData::mWeaponDic[id] = w;
    }
    GData::mWeaponSkeletonDic[1] = 1;
    GData::mWeaponSkeletonDic[2] = 2;
    // Weapon model 1 is one piece, while model 12 has two, named by a 1 or 2 after its id.
    std::vector<std::string> pieces{"WP1", "WP121", "WP122"};
    for (int i = 1; i <= 12; ++i) pieces.push_back("CM" + std::to_string(i));
    for (const std::string& name : pieces) {
        if (!StandInModels_cpp::Hold(name)) {
            error = "no stand-in piece " + name;
            return false;
        }
    }
    return true;
}

void InstallStandInModels(const std::string& dataDir) {
    std::string error;
    EXPECT_TRUE(LoadStandInModels(dataDir, error)) << error;
}

}  // namespace battlerig
