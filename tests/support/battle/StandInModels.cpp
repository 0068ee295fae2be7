#include "support/battle/StandInModels.h"

#include "content/build/ModelContent.h"
#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "res/MMS.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace battlerig {

namespace StandInModels_cpp {

void Hold(const std::string& name) {
    auto prefab = engine::assets::resources().load<engine::assets::Prefab>(name);
    ASSERT_TRUE(prefab) << name;
    auto entry = std::make_shared<SourceData>(engine::AssetRef<>(prefab));
    entry->mLoadState = ELoadState::Done;
    MMS::Inst()->mSourceDataDic[name] = entry;
}

}  // namespace StandInModels_cpp

void InstallStandInModels(const std::string& dataDir) {
    content::ModelSet set;
    for (int i = 1; i <= 12; ++i) set.picIDs.push_back(static_cast<std::uint16_t>(i));
    set.weaponModelIDs = {1, 12};
    std::string error;
    ASSERT_TRUE(content::sampleModelBundle(set).writeDirectory(dataDir + "/Resources", error)) << error;
    for (int i = 1; i <= 12; ++i) {
        TBattleCharData row;
        row.charID = static_cast<std::uint16_t>(i);
        row.picID = static_cast<std::uint16_t>(i);
        GData::mBattleCharDic[i] = row;
    }
    for (auto [id, model, kind] : {std::tuple{1, 1, 10}, std::tuple{2, 12, 20}}) {
        TWeapon w;
        w.weaponID = static_cast<std::uint16_t>(id);
        w.modelID = static_cast<std::uint16_t>(model);
        w.weaponKind = static_cast<std::uint8_t>(kind);
        GData::mWeaponDic[id] = w;
    }
    GData::mWeaponSkeletonDic[1] = 1;
    GData::mWeaponSkeletonDic[2] = 2;
    for (const char* name : {"WP1", "WP121", "WP122"}) StandInModels_cpp::Hold(name);
    for (int i = 1; i <= 12; ++i) StandInModels_cpp::Hold("CM" + std::to_string(i));
}

}  // namespace battlerig
