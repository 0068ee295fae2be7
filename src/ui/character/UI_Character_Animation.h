#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TCharacterData.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class L2DModel;
class L2DRender;
class ModelAnimController;
namespace engine {
class Camera;
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

// The growth presentation: the strengthen result or the star-up result, played over the page that asked for it
// (which hides meanwhile) and left by a tap once everything is shown. Both presentations run their steps on one
// timeline of delayed events with ids, walked once per frame.
class UI_Character_Animation : public UISingleton<UI_Character_Animation> {
    ENGINE_COMPONENT(UI_Character_Animation, engine::Component)

public:
    using Action = std::function<void()>;
    enum class UIKind : std::uint8_t { StrengthenAni = 0, StarUpAni = 1 };
    enum class CS_State : std::uint8_t { Ani = 0, Print = 1, Finish = 2, None = 3 };

    // One pending timeline event.
    struct WaitTimeDo {
        std::int32_t Id = 0;
        float RemainingTime = 0.0f;
        Action DoFunc;
    };
    // One stat row of the star-up panel.
    struct AbleText {
        engine::Ref<engine::Label> AbleOrigText;
        engine::Ref<engine::Label> AbleAddText;
    };

    static constexpr float TEXT_CHANGE_TIME = 1.0f;
    static constexpr float RANG_UP_TIME = 1.0f;

    // The strengthen result: the card before and after, the materials' card ids (the list is kept, not copied), the
    // server's success kind and what runs when the player leaves.
    void Value_StrengthenAni_Open(const TCharacterData& beforMember, const TCharacterData& afterMember,
                                  std::shared_ptr<std::vector<std::uint16_t>> CostCardId, std::uint8_t successKind,
                                  Action backFunction);
    // The star-up result of the card as it was before.
    void Value_StarUpAni_Open(const TCharacterData& member, Action backFunction);

    // ---- the timeline ----
    // Replaces a pending event of the same id: at most one per id, and a re-created one moves to the end.
    void CreatWaitEvent(std::int32_t id, float time, Action doFunc);
    void StopOneWaitEvent(std::int32_t id);
    void StopAllWaitEvent() { mWaitTimeDo.clear(); }
    // One frame of the timeline: the events are counted down from the first up to the first one due, which fires;
    // the events behind it wait for the next frame.
    void StepWaitEvents(float elapsed);
    const std::vector<WaitTimeDo>& WaitEvents() const { return mWaitTimeDo; }

    // A stat's change as the result rows show it: "(+n)", and "(-n)" for a stat that fell (never "(+-n)").
    static std::u16string GainText(std::int64_t gain);

    // The figure camera's normalised viewport (x, y, width, height) for a screen of height / width `ratio`.
    static std::array<float, 4> ViewportForRatio(float ratio);

    // The music and both bars back, as the player left them before the growth.
    void Close();
    void OnClick_TouchScreen(engine::SceneObject* obj);

    // ---- frame tasks both presentations use ----
    // Runs doFunc once `time` seconds of game time have passed.
    FrameTaskManager::FrameTaskExPtr WaitAndDo(float time, Action doFunc);
    // The character's battle model at StandPos: StartFunction runs before the load ends, finishFunction after the
    // model was made (or failed to be).
    void SetCharacter(std::uint16_t charId, std::uint16_t weaponId, engine::SceneObject* StandPos, Action StartFunction,
                      Action finishFunction);
    void SetModelAnimController(ModelAnimController* controller);
    void PreLoadClip(std::string aniName, Action startFunc, Action endFunc);
    // The card as a Live2D figure under the figure root, or as its picture in charTex; each figure loads once.
    void LoadL2D(engine::TextureWidget* charTex, std::uint16_t charID);

    // ---- read by tests ----
    ModelAnimController* MainModel() const;
    L2DModel* Figure() const;
    std::size_t CachedFigures() const { return mFigure.mL2DModelDic.size(); }
    std::int32_t RunExpNowLevel() const { return mStrengthen.mRunExpNowLevel; }
    std::uint8_t RunExpNowRank() const { return mStrengthen.mRunExpNowRank; }
    bool LevelPhaseDone() const { return mStrengthen.mCheck_RunFinish; }
    bool RankPhaseDone() const { return mStrengthen.mCheck_RunBonusFinish; }
    engine::Sprite* ExpBar() const;

    UIKind Kind() const { return mUIKind; }
    CS_State State() const { return mCS_State; }
    const TCharacterData& Before() const { return mBeforeMember; }
    const TCharacterData& After() const { return mAfterMember; }
    std::uint8_t SuccessKind() const { return mAnimationKind; }
    const std::vector<std::uint16_t>& CostIds() const;
    bool CanLeave() const { return mCheck_SkipFinish; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    FrameTask WaitAndDoRoutine(engine::Ref<UI_Character_Animation> self, float time, Action doFunc);
    FrameTask SetCharacterRoutine(engine::Ref<UI_Character_Animation> self, std::uint16_t charId,
                                  std::uint16_t weaponId, engine::Ref<engine::SceneObject> StandPos,
                                  Action StartFunction, Action finishFunction);
    FrameTask PreLoadClipRoutine(engine::Ref<UI_Character_Animation> self, std::string aniName, Action startFunc,
                                 Action endFunc);
    FrameTask LoadL2DRoutine(engine::Ref<UI_Character_Animation> self, engine::Ref<engine::TextureWidget> charTex,
                             std::uint16_t charID);
    void Leave();
    void Pop(engine::SceneObject* obj, engine::tween::Tween* keep);

    // ---- the strengthen presentation (UI_Character_Animation_Strengthen.cpp) ----
    void Do_StrengthenAni();
    void Strengthen_Prepare();
    void Info_StrengthenAni_Open();
    void Info_RunExp_Open(bool skipSwi);
    void RunExpStart();
    void SoundLoop(std::int32_t x);
    void RunExpBar(float startPos, float endPos);
    void RunExpFinish();
    void MainAbleP(std::int32_t level, std::uint8_t breakCount, bool eff);
    void SetBonusLabels(std::int32_t level, std::uint8_t rank, std::uint8_t rankOld, bool eff);
    void SkipStrengthenToRunExp();
    void SkipStrengthenToFinish();
    void StrengthenFrame();
    void ShowPercent();
    void CancelRunEvents();
    void OnClick_StrengthenTouch();
    float BeforeFill() const;
    float AfterFill() const;
    std::int32_t StatValue(std::size_t row, std::int32_t level, std::uint8_t rank) const;

    // ---- the star-up presentation (UI_Character_Animation_StarUp.cpp) ----
    void Do_StarUpAni();
    void StarUp_Prepare();
    void StarUp_PreLoadClip();
    void Info_StarUpAni_Open();
    void SetStartUpAbleInfo(std::int32_t kindIndex, const std::array<std::int32_t, 3>& ableData);
    void StarUpSkip();
    void Info_StarUpPrint_Open();
    void StarUpPrint_StarEffShow();
    void StrUpPrint_LevelMaxAni();
    void OnClick_StarUpTouch();
    std::array<std::int32_t, 3> StarUpValues(std::uint16_t cardId) const;

    UIKind mUIKind = UIKind::StrengthenAni;
    CS_State mCS_State = CS_State::None;
    std::vector<WaitTimeDo> mWaitTimeDo;
    std::int32_t mTaskIndex = 0;
    TCharacterData mBeforeMember;
    TCharacterData mAfterMember;
    std::shared_ptr<std::vector<std::uint16_t>> mCostMemberCardId;
    Action mBackFunction;
    std::uint8_t mAnimationKind = 0;
    engine::Ref<ModelAnimController> mMainAniC;
    bool mCheck_SkipFinish = false;
    engine::Ref<engine::SceneObject> mTouch_Screen;
    engine::Ref<engine::SceneObject> mInfo_CS;
    engine::Ref<engine::SceneObject> TouchScreenObject_P;
    engine::Ref<engine::SceneObject> mInfo_StarUpUI;
    FrameTaskManager::FrameTaskExPtr mWaitAndDoTask;

    // The card's figure: the Live2D camera drawing it, its root, the figure shown and the figures loaded by card,
    // and the card last asked for. bind() finds the camera (left off until a figure shows) and the root.
    struct FigurePanel {
        std::uint16_t mNowCharID = 0;
        engine::Ref<engine::Camera> mL2DCamera;
        engine::Ref<L2DRender> mL2DRender;
        engine::Ref<engine::SceneObject> mL2DRoot;
        engine::Ref<L2DModel> mL2DModel;
        std::unordered_map<std::int32_t, engine::Ref<L2DModel>> mL2DModelDic;
        void bind(UI_Character_Animation& screen);
    };

    // The strengthen intro and result (UI_Character_Animation_Strengthen.cpp): the materials' pictures and talk, the
    // start lines and the stand, the experience run's picture, success mark, level bar, labels, stat rows and
    // effects, their tweens, the level and rank the run shows and whether its two phases ended. bind() finds them
    // under the strengthen root and hides the effects and the touch hint.
    struct StrengthenPanel {
        engine::Ref<engine::SceneObject> mCS_Info_Strengthen;
        std::vector<engine::Ref<engine::TextureWidget>> mStrengthenAni_CostMember;
        std::vector<engine::Ref<engine::Label>> mStrengthenAni_CostMember_Talk;
        std::vector<engine::Ref<engine::SceneObject>> mStrengthenAni_StartLineS;
        engine::Ref<engine::SceneObject> MainStandPos;
        engine::Ref<engine::SceneObject> mCS_Info_ExpRun;
        engine::Ref<engine::SceneObject> mExpRun_CharacterInfo;
        engine::Ref<engine::TextureWidget> mExpRun_MainTexture;
        engine::Ref<engine::Sprite> mExpRun_CS_Success;
        engine::Ref<engine::SceneObject> mExpRun_LevelBar;
        engine::Ref<engine::Sprite> mExpRun_ExpBar;
        engine::Ref<engine::Label> mExpRun_LevelNow;
        engine::Ref<engine::Label> mExpRun_LevelMax_1;
        engine::Ref<engine::Label> mExpRun_LevelMax_2;
        engine::Ref<engine::Label> mExpRun_ExpPercent;
        std::vector<engine::Ref<engine::Label>> mExpRun_CharacterInfo_NowAble;
        std::vector<engine::Ref<engine::Label>> mExpRun_CharacterInfo_ChangeAble;
        std::vector<engine::Ref<engine::Label>> mExpRun_CharacterInfo_BonusLable;
        engine::Ref<engine::SceneObject> mExpRun_LvUpEff;
        engine::Ref<engine::SceneObject> mExpRun_BreakUpEff;
        engine::Ref<engine::SceneObject> mExpRun_LightEff;
        engine::tween::Tween mRunExp_ExpRun_Tweener;
        std::vector<engine::tween::Tween> mRunExp_Able_Tweener;
        std::vector<engine::tween::Tween> mRunExp_Change_Tweener;
        std::vector<engine::tween::Tween> mRunExp_Bonus_Tweener;
        std::int32_t mRunExpNowLevel = 0;
        std::uint8_t mRunExpNowRank = 0;
        bool mCheck_RunFinish = false;
        bool mCheck_RunBonusFinish = false;
        // The percent label's text, rewritten in place every frame.
        std::u16string mPercentText;
        void bind(UI_Character_Animation& screen);
    };

    // The star-up intro and result (UI_Character_Animation_StarUp.cpp): the intro and its stand, the result's
    // picture, level labels, stars, effect and stat rows. bind() finds them under the star-up root and hides the
    // stars and the added values.
    struct StarUpPanel {
        engine::Ref<engine::SceneObject> mInfo_StarUpAni;
        engine::Ref<engine::SceneObject> mStarUpStandPos;
        engine::Ref<engine::SceneObject> mInfo_StarUpPrint;
        engine::Ref<engine::TextureWidget> mStartUpPrint_MainTexture;
        engine::Ref<engine::Label> mStartUpPrint_NowLevel;
        engine::Ref<engine::Label> mStartUpPrint_MaxLevel_1;
        engine::Ref<engine::Label> mStartUpPrint_MaxLevel_2;
        std::array<engine::Ref<engine::SceneObject>, 6> StarEffObject{};
        engine::Ref<engine::SceneObject> StarUpEff;
        std::vector<AbleText> mStartUpAbleText;
        void bind(UI_Character_Animation& screen);
    };

    FigurePanel mFigure;
    StrengthenPanel mStrengthen;
    StarUpPanel mStarUp;
};
