#pragma once

#include "battle/AI.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "content/build/ModelContent.h"
#include "data/GData.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/testkit/TestEngine.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The stand-in models' bundle, open while the models are installed: their sheets are its textures, which read
// null once it closes.
inline std::shared_ptr<engine::assets::Bundle>& FieldModelBundle() {
    static std::shared_ptr<engine::assets::Bundle> bundle;
    return bundle;
}

// Cards 1 to 9 with the stand-in models CM1 .. CM9 held by the model manager, as after a battle's preload, read
// from a bundle folder of their own (the built-in resources may already have been read by then).
inline void InstallFieldModels(const std::string& dataDir) {
    content::ModelSet set;
    for (int i = 1; i <= 9; ++i) set.picIDs.push_back(static_cast<std::uint16_t>(i));
    std::string error;
    const std::string dir = dataDir + "/field_models";
    ASSERT_TRUE(content::sampleModelBundle(set).writeDirectory(dir, error)) << error;
    const auto models = engine::assets::Bundle::openDirectory(dir, error);
    ASSERT_TRUE(models) << error;
    FieldModelBundle() = models;
    for (int i = 1; i <= 9; ++i) {
        TBattleCharData row;
        row.charID = static_cast<std::uint16_t>(i);
        row.picID = static_cast<std::uint16_t>(i);
        GData::mBattleCharDic[i] = row;
        const std::string name = "CM" + std::to_string(i);
        auto prefab = models->load<engine::assets::Prefab>(name);
        ASSERT_TRUE(prefab) << name;
        auto entry = std::make_shared<SourceData>(engine::AssetRef<>(prefab));
        entry->mLoadState = ELoadState::Done;
        MMS::Inst()->mSourceDataDic[name] = entry;
    }
}

inline void RemoveFieldModels() {
    if (MMS* mms = MMS::Inst())
        for (int i = 1; i <= 9; ++i) mms->mSourceDataDic.erase("CM" + std::to_string(i));
    FieldModelBundle().reset();
}

// My side's round started as the battle starts it (its banner, then the members may act), with members 0-5 placed.
// Members that may still defend keep the round open, though none of these cards reaches an enemy.
inline void StartMyRound(engine::testkit::TestEngine& t) {
    for (std::uint8_t i = 0; i < 6; ++i) BattleSys::mMecaCtrlDic.at(i)->modAI->mAIMode = 2;
    BattleSys::mNowActPower = 10;
    UI_Battle::UIport_SetRoundStart(UI_Battle::WhoRound_We);
    EXPECT_TRUE(t.stepUntil(
        [] {
            return UI_Battle::BattleState == BattleControlState::Rire_Time &&
                   BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase;
        },
        200));
    BattleSys::mNowActPower = 10;
}
