#pragma once

#include "app/FrameTask.h"
#include "data/TSkill.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Panel;
class SceneObject;
}  // namespace engine

// The fatal-skill editor's screen: twelve stands laid out like a battle field, which become the battle's stand
// positions, two measuring rulers (the minus and zero keys show and hide them; the second follows the pointer), and
// the preview of one skill timeline between the scene's caster and target, played as a battle plays it.
class UI_FatalSkillEdit : public UISingleton<UI_FatalSkillEdit> {
    ENGINE_COMPONENT(UI_FatalSkillEdit, engine::Component)

public:
    inline static engine::Ref<engine::Camera> MainCamera;

    // The skill ids a timeline's effects aim by: those of its events of type 2 and 17, each once in order, then 0.
    static std::vector<std::int32_t> PreviewSkillIds(const TFatalSkillData& skill);

    void OnLoadComplete() override;
    // Places a character's battle model on a stand; the same character already there is kept. isBoss has no effect.
    void DeployModel(std::uint8_t stand, std::uint16_t charId, bool isBoss);
    // Plays timeline `index` of the skill data from the scene's caster towards its target.
    void PlayReview(TCharSkillData skillData, std::int32_t index, ESkillAnimation animType, bool skipDash);
    void ToggleRuler1();
    void ToggleRuler2();

    engine::Ref<engine::SceneObject> mStandParent;
    std::array<engine::Ref<engine::SceneObject>, 12> mStand{};
    std::array<engine::Ref<engine::Panel>, 12> mStandPanel{};
    engine::Ref<engine::SceneObject> mRuler1;
    engine::Ref<engine::SceneObject> mRuler2;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    FrameTask Review(TCharSkillData skillData, std::int32_t index, ESkillAnimation animType, bool skipDash);
};
