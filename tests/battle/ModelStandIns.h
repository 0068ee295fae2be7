#pragma once

#include "res/MMSTestSupport.h"

#include "content/build/ModelContent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/World.h"
#include "present/ModelAnimController.h"
#include "res/TModelInfo.h"

#include <string>

// The sample stand-in models served from their bundle: bodies CM1 .. CM12 for the characters 1 .. 12, weapon 1
// (model 1, a right-hand type) and weapon 2 (model 12, a type with a piece per hand).
class ModelStandIns : public MMSFixture {
protected:
    static constexpr int kModels = 12;

    void SetUp() override {
        MMSFixture::SetUp();
        content::ModelSet set;
        for (int i = 1; i <= kModels; ++i) set.picIDs.push_back(static_cast<std::uint16_t>(i));
        set.weaponModelIDs = {1, 12};
        std::string path(content::kModelBundle);
        Content& models = Bundle(path.substr(0, path.size() - 4));
        const engine::assets::BundleWriter writer = content::sampleModelBundle(set);
        for (const auto& item : writer.items()) {
            models.builder.addRaw(item.name, item.kind, item.bytes);
            models.names.push_back(item.name);
        }
        for (int i = 1; i <= kModels; ++i) AddChar(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i));
        AddWeapon(1, 1, 10, u"");
        AddWeapon(2, 12, 20, u"");
        GData::mWeaponSkeletonDic[1] = 1;
        GData::mWeaponSkeletonDic[2] = 2;
        std::string error;
        MMS::mRunTimeCtrl = engine::AssetRef<engine::anim::AnimatorController>::make(
            std::string(content::kRuntimeControllerName),
            engine::anim::AnimatorController::parse(content::kRuntimeControllerName, content::kRuntimeController,
                                                    error));
        ASSERT_TRUE(MMS::mRunTimeCtrl) << error;
        Publish();
        field = engine::scene::createObject("Field");
    }

    // The model of a character with a weapon on a stand, built through the model manager.
    ModelAnimController* Build(std::uint16_t charID, std::int32_t weaponID, std::uint8_t stand) {
        ModelAnimController* ctrl = nullptr;
        TModelInfo info(charID, weaponID, field, stand, nullptr);
        info.mSysAction = [&ctrl](ModelAnimController* c) { ctrl = c; };
        Run(MMS::Inst()->LoadModel(info, false));
        return ctrl;
    }

    engine::SceneObject* field = nullptr;
};
