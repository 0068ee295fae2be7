#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TCharacterData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The presentation after a gene unlock: the upgraded character as a figure (or its picture) and as its battle
// model dropping in twice and then floating, the rank effect of its new rarity, the item spent, and the level cap
// counting from the old level up to the new cap. A tap while it animates skips to the count; a tap after the
// count ends calls the caller's end action.
class UI_GeneAnimation : public UISingleton<UI_GeneAnimation> {
    ENGINE_COMPONENT(UI_GeneAnimation, engine::Component)

public:
    using Action = std::function<void()>;
    static constexpr const char* GENE_ANIMATION_1 = "GeneAnimation";
    static constexpr const char* GENE_ANIMATION_2 = "GeneAnimation2";
    static constexpr const char* M_CHAR_ANIMATION_DROP = "s_drop_001_m";
    static constexpr const char* M_CHAR_ANIMATION_FLOAT = "s_float_002_m";
    static constexpr const char* G_CHAR_ANIMATION_DROP = "s_drop_001_g";
    static constexpr const char* G_CHAR_ANIMATION_FLOAT = "s_float_002_g";
    static constexpr const char* RANKUP_EFF_STR = "EF_Gene";
    // The layout animation's first step: the rank effect lights, the item and the figure come in.
    static constexpr float GENE_ANIMATION_1_LENGTH = 2.0f;
    static constexpr float LEVEL_COUNT_SECS = 0.5f;
    static constexpr float END_DELAY_SECS = 1.0f;

    void PlayGeneAnimation(const TCharacterData& cData, std::uint16_t beforeLv, std::uint16_t itemID, Action backFunc);
    void SetModelAnimController(ModelAnimController* controller);
    void B_SkipAndEnd(engine::SceneObject* obj);

    // The rank effect index of a rarity: 0 to 4 for rarities 7 to 11, -1 for any other (no effect exists).
    static int RankEffectIndex(std::int32_t rarity);
    // "EF_Gene" followed by the digits k and k + 1.
    static std::string RankEffectName(int k);

    // For tests.
    bool IsSkip() const { return mIsSkip; }
    bool IsEnd() const { return mIsEnd; }
    // The layout animation's step now: "", "GeneAnimation" or "GeneAnimation2".
    const std::string& AnimationStep() const { return mAnimStep; }
    const std::string& DropClip() const { return mAniStr1; }
    const std::string& FloatClip() const { return mAniStr2; }
    ModelAnimController* Model() const;
    // The index of the lit rank effect, -1 for none.
    int LitRankEffect() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    FrameTask SetUI(engine::Ref<UI_GeneAnimation> self);
    FrameTask LoadCharacter(engine::Ref<UI_GeneAnimation> self);
    FrameTask SetCharacterPic(engine::Ref<UI_GeneAnimation> self);
    FrameTask LoadCharAnimation(engine::Ref<UI_GeneAnimation> self);
    FrameTask PlayAnimation(engine::Ref<UI_GeneAnimation> self);
    FrameTask PlayCharLv(engine::Ref<UI_GeneAnimation> self);
    float ClipLength(const std::string& clip) const;

    TCharacterData mCharacterData;
    std::uint16_t mBeforeLv = 0;
    std::uint16_t mItemID = 0;
    Action mBackFunc;
    std::string mAniStr1;
    std::string mAniStr2;
    std::string mAnimStep;
    bool mIsSkip = false;
    bool mIsEnd = false;
    FrameTaskManager::FrameTaskExPtr mTimeline;
    engine::Ref<ModelAnimController> mModelController;

    engine::Ref<engine::SceneObject> mGeneAnimation;
    engine::Ref<engine::Label> mNowLvL;
    engine::Ref<engine::Label> mMaxLvL;
    engine::Ref<engine::TextureWidget> mCharTex;
    engine::Ref<engine::Sprite> mItemFrame;
    engine::Ref<engine::TextureWidget> mItemTex;
    std::array<engine::Ref<engine::SceneObject>, 5> mRankUpEff;
    engine::Ref<engine::SceneObject> mCharObj;
    engine::Ref<engine::SceneObject> mClickObject;
    engine::Ref<L2DRender> mL2DRender;
    engine::Ref<engine::SceneObject> mLive2DRoot;
    engine::Ref<L2DModel> mL2DModel;
};
