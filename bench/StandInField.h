#pragma once

// Twelve stand-in fighters on the field stands 0-11, built from the sample model bundle as the battle builds them,
// each looping its rest (character 1's sample timelines over a bobbing "Idle" clip) with its lasting effects from
// the sample effect bundle: a status effect on every fighter, the full-gauge effect on four and the flight effect
// on four others, twenty effects in all. For the benchmarks of a steady battle field.
#include "content/build/EffectContent.h"
#include "content/build/ModelContent.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "present/EffectItem.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "support/battle/StandInModels.h"
#include "support/tables/TimelineSample.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class StandInField {
public:
    static constexpr std::uint8_t kModels = 12;
    static constexpr int kEffects = 20;

    explicit StandInField(engine::testkit::TestEngine& t) {
        GData::ResetStore();
        ready_ = LoadModels(t) && LoadEffects(bundle_);
        if (!ready_) return;
        engine::SceneObject* field = engine::scene::createObject("Field");
        for (std::uint8_t stand = 0; stand < kModels; ++stand) {
            TModelInfo info(static_cast<std::uint16_t>(stand + 1), stand % 2 == 0 ? 1 : 2, field, stand, nullptr);
            info.mSyncSortOrder = true;
            ModelAnimController* m = MMS::Inst()->InitNewInGameModel(info);
            if (!m) {
                ready_ = false;
                return;
            }
            m->mStandIdx = stand;
            m->mIsAutoIdle = true;
            m->Play(ESkillAnimation::Idle);
            models_.push_back(m);
        }
        statuses_ = GiveLastingEffects(models_);
    }

    // The lasting effects of the field on these twelve models (from the sample effect bundle, which LoadEffects
    // holds open): a status on every one, the full gauge on the first four and the flight on the last four. The
    // statuses given, in the models' order.
    static std::vector<std::uint16_t> GiveLastingEffects(const std::vector<ModelAnimController*>& models) {
        // One status of each kind the model shows, in turn; partners never meet on one fighter.
        constexpr std::array<std::uint16_t, 7> kStatuses{30, 138, 59, 67, 68, 79, 178};
        std::vector<std::uint16_t> given;
        for (std::size_t i = 0; i < models.size(); ++i) {
            given.push_back(kStatuses[i % kStatuses.size()]);
            models[i]->ShowStatusEffect(given.back(), true);
            if (i < 4) models[i]->ShowSpFullEffect(true);
            if (i >= 8) models[i]->ShowFlyEffect(true);
        }
        return given;
    }

    // The sample effect bundle opened and registered, and the lasting effects' templates held by the model manager.
    // The bundle stays open while `holder` holds it.
    static bool LoadEffects(std::shared_ptr<engine::assets::Bundle>& holder) {
        std::string error;
        holder = engine::assets::Bundle::openBytes("effects", content::sampleEffectBundle().binary(), error);
        // Registered, so that the effects' glow materials find their texture by name.
        if (!holder || !engine::assets::bundles().add(holder)) return false;
        for (const std::string_view name :
             {"10_01_03_001", "10_02_02_002", "10_07_01_000", "10_06_01_000", "10_03_03_000", "10_05_08_000",
              "10_09_06_000", "05_05_01_000", "09_07_02_000"}) {
            const std::string res = "EF" + std::string(name);
            const auto tmpl = holder->load<engine::assets::Prefab>(res);
            if (!tmpl) return false;
            MMS::Inst()->SetParticle(res, tmpl);
        }
        return true;
    }

    // The lasting effects given to these models that show.
    static int Effects(const std::vector<ModelAnimController*>& models, const std::vector<std::uint16_t>& statuses) {
        int n = 0;
        const auto shows = [&n](const EffectItem* item) { n += item && item->object().activeInHierarchy() ? 1 : 0; };
        for (std::size_t i = 0; i < models.size() && i < statuses.size(); ++i) {
            shows(models[i]->StatusEffect(statuses[i]));
            shows(models[i]->SpFullEffect());
            shows(models[i]->FlyEffect());
        }
        return n;
    }

    bool Ready() const { return ready_; }
    const std::vector<ModelAnimController*>& Models() const { return models_; }
    // The lasting effects the fighters were given that show.
    int Effects() const { return Effects(models_, statuses_); }
    // Every effect that shows, the glows of the fighters' weapons included.
    static int AllEffects() {
        int n = 0;
        for (EffectItem* item : engine::scene::findObjectsOfType<EffectItem>()) n += item->object().activeInHierarchy();
        return n;
    }
    // The fighters whose rest plays its clip.
    int PlayingClips() const {
        int n = 0;
        for (const ModelAnimController* m : models_) n += m->CurrentAnimationData().mAniClip ? 1 : 0;
        return n;
    }

    // The sample models installed in the engine's data folder for cards 1 to 12, with the battle timelines and the
    // runtime controller they play by and a bobbing "Idle" rest: what a screen loading a card's model finds.
    static bool LoadModels(engine::testkit::TestEngine& t) {
        std::string error;
        if (!battlerig::LoadStandInModels(t.dataDir(), error)) return false;
        constexpr std::uint16_t kTimelines = 1;
        GData::mCharSkillDataDic[kTimelines] = support::sample::SampleTimelines(kTimelines, {}, false);
        for (int i = 1; i <= kModels; ++i) GData::mBattleCharDic[i].actionID = kTimelines;
        MMS::mRunTimeCtrl = engine::AssetRef<engine::anim::AnimatorController>::make(
            std::string(content::kRuntimeControllerName),
            engine::anim::AnimatorController::parse(content::kRuntimeControllerName, content::kRuntimeController,
                                                    error));
        if (!MMS::mRunTimeCtrl) return false;
        // The rest's clip: the body bobs once a second.
        auto idle = std::make_shared<engine::anim::AnimationClip>("Idle", 1.0f, engine::anim::WrapMode::Loop);
        engine::anim::ClipCurve bob;
        bob.property = "transform.localPosition.y";
        bob.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 4.0f}, {1.0f, 0.0f}});
        idle->addCurve(bob);
        MMS::Inst()->SetClip("Idle", engine::AssetRef<engine::anim::AnimationClip>::make("Idle", idle));
        return true;
    }

private:
    bool ready_ = false;
    std::shared_ptr<engine::assets::Bundle> bundle_;
    std::vector<ModelAnimController*> models_;
    std::vector<std::uint16_t> statuses_;
};

}  // namespace bench
