#pragma once

#include "app/FrameTask.h"
#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// The presentation of a skill won by fully clearing a stage: the character's figure (or picture), its battle model
// dashing in and cheering, the light and skill effects, then the skill's name and text; a touch then returns to
// the map.
class UI_SkillGet : public UISingleton<UI_SkillGet> {
    ENGINE_COMPONENT(UI_SkillGet, engine::Component)

public:
    static constexpr const char* SKILL_EFF = "EF01024";
    static constexpr const char* LIGHT_EFF = "EF00000";
    static constexpr const char* LIGHT_BACK_EFF = "EF00000_back";
    static constexpr std::int32_t SE_GET_SKILL = 422;
    static constexpr float L2D_POS_X = -100.0f;
    static constexpr float BATTLE_CHAR_POS_X = 230.0f;
    static constexpr float CHAR_PIC_POS_X = -100.0f;

    static void OpenSkillGet(const TCommItemData& skillData);
    void B_TouchScreen();

    // ---- read by tests ----
    inline static TCommItemData mLastSkill;
    inline static int mOpenCount = 0;
    bool IsTouchOk() const { return mIsTouchOk; }
    std::uint16_t SkillId() const { return mSkillId; }
    std::uint16_t CharId() const { return mCharId; }
    ModelAnimController* Model() const;
    // The skill held from the index of a reward (0 keeps `held`; 1 is skill 0; n is the character's n - 2nd).
    static std::uint16_t SkillFromIndex(std::uint16_t charId, std::uint8_t skillIdx, std::uint16_t held);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void InitEff();
    FrameTask StartSkillGet(engine::Ref<UI_SkillGet> self);
    FrameTask SetCharacterPic(engine::Ref<UI_SkillGet> self);
    FrameTask SetBattleCharacter(engine::Ref<UI_SkillGet> self);
    void ShowBattleChar();
    void PlayIdle(ModelAnimController* controller);

    engine::Ref<engine::SceneObject> mTouchScreen;
    engine::Ref<engine::SceneObject> mBattleChar;
    engine::Ref<engine::Label> mSkillTitleInfoL;
    engine::Ref<engine::Label> mSkillTitleL;
    engine::Ref<engine::Label> mCharNameL;
    engine::Ref<engine::TextureWidget> mCharPic;
    engine::Ref<L2DRender> mLive2DRender;
    engine::Ref<engine::SceneObject> mLive2DRoot;
    engine::Ref<L2DModel> mLive2DModel;
    engine::Ref<ModelAnimController> mModelController;
    engine::Ref<engine::SceneObject> mSkillEff;
    engine::Ref<engine::SceneObject> mLightEff;
    engine::Ref<engine::SceneObject> mLightBackEff;
    bool mIsTouchOk = false;
    std::uint16_t mCharId = 0;
    std::uint16_t mCharNpcId = 0;
    std::uint16_t mSkillId = 0;
    std::uint8_t mSkillIdx = 0;
};
