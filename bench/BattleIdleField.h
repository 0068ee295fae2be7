#pragma once

// A full field resting on the sample timelines, for the battle benchmarks: the six sample cards on my stands 0-5
// and again on the enemy stands 6-11, every one looping its rest, headless on the battle rig. The card on stand 0
// can cast its fatal skill (the sample's full cut-in) on stand 6, without dashing, and rests again after it. The
// battle's rules do not run: the frames hold the timelines, their effects and the hits those effects carry.
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/text/Utf.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "support/battle/BattleRig.h"
#include "support/tables/SampleData.h"
#include "support/tables/TimelineSample.h"
#include "ui/battle/UI_Battle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class BattleIdleField {
public:
    static constexpr std::uint8_t kStands = 12;
    static constexpr std::uint8_t kCaster = 0;
    static constexpr std::uint8_t kTarget = 6;

    explicit BattleIdleField(battlerig::BattleRig& rig) : rig_(rig) {
        const support::sample::Scale& s = support::sample::kSmall;
        loaded_ = support::sample::loadIntoStore(support::sample::sampleTables(s)).missing.empty();
        battlerig::PreloadEffects(support::sample::SampleTimelineEffectNames());
        HoldClips();
        // The battle screen binds the field's models to every timeline.
        UI_Battle::Inst();
        for (std::uint8_t stand = 0; stand < kStands; ++stand)
            BattleSys::mOriginPos[stand] = TModelInfo::POS_FIELD_AY[stand];
        for (std::uint8_t stand = 0; stand < kStands; ++stand) {
            const auto card = static_cast<std::uint16_t>(1 + stand % s.characters);
            // Monsters strong enough to outlast any number of fatal skills.
            ModelAnimController* m = rig_.Place(stand, card, stand < 6 ? 1 : 60);
            if (!m) {
                loaded_ = false;
                continue;
            }
            m->mIsAutoIdle = true;
            m->Play(ESkillAnimation::Idle);
            models_[stand] = m;
        }
    }

    // Every card loaded and placed.
    bool Ready() const { return loaded_; }

    // The caster's fatal skill on the target; false while it still plays the last one.
    bool CastFatalSkill() {
        ModelAnimController* caster = models_[kCaster];
        if (!caster || FatalSkillPlaying()) return false;
        const TCharacter_BattleData* d = BattleSys::charData(kCaster);
        const std::int32_t skill = d ? GData::mBattleCharDic[d->CardId].fatalSkillID.skillID : 0;
        caster->Play(ESkillAnimation::Skill_1, kTarget, -1, {TSkillEffInfo{skill, {kTarget}}}, nullptr, kCaster, true,
                     false);
        return true;
    }
    bool FatalSkillPlaying() const {
        return models_[kCaster] && models_[kCaster]->CurrentPlaySkill() == ESkillAnimation::Skill_1;
    }
    // Every model plays nothing but its rest.
    bool OnlyResting() const {
        for (ModelAnimController* m : models_)
            if (m && m->CurrentPlaySkill() != ESkillAnimation::Idle) return false;
        return true;
    }

private:
    // Every clip the timelines name, held by the model manager as the battle's preload leaves them (the rig's
    // models have no body to play them on).
    static void HoldClips() {
        for (const auto& [id, timelines] : GData::mCharSkillDataDic)
            for (const TFatalSkillData& t : timelines.skillAy)
                for (const TFatalSkillEvent& e : t.eventAy) {
                    if (e.eventType != 1 || e.clipName.view().empty()) continue;
                    const std::string name = engine::text::toUtf8(e.clipName.view());
                    if (MMS::Inst()->GetClip(name)) continue;
                    auto clip = std::make_shared<engine::anim::AnimationClip>(name, e.timeSpan);
                    MMS::Inst()->SetClip(name, engine::AssetRef<engine::anim::AnimationClip>::make(name, clip));
                }
    }

    battlerig::BattleRig& rig_;
    bool loaded_ = false;
    std::array<ModelAnimController*, kStands> models_{};
};

}  // namespace bench
