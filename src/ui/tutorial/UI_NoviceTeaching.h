#pragma once

#include "app/FrameTask.h"
#include "data/GNovicePlace.h"
#include "data/TFacilityData.h"
#include "engine/render/SortingGroup.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/GNoviceLentTeam.h"
#include "ui/kit/UISingleton.h"

#include <array>

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The tutorial: one screen over the other screens that walks a "Guide" record's data steps (talk box, arrow, mask,
// lifted widgets) and a script of named functions chosen by one number, the script step. Other screens call the
// hooks below at their own moments with the data id and script step at which they expect the tutorial; a hook that
// matches runs the current step's script function and the caller leaves the next move to it.
class UI_NoviceTeaching : public UISingleton<UI_NoviceTeaching> {
    ENGINE_COMPONENT(UI_NoviceTeaching, engine::Component)

public:
    // What a hook passes on from its caller to a script function: values of any type, often none.
    using ValueList = std::vector<std::any>;
    // Every script function. They are static and reach the screen through Inst().
    using StepFunction = void (*)(const ValueList&);

    // ---- engine state (one tutorial at a time; memory only, rebuilt by the resume after a restart) ----
    // The place is kept below the screens (data/GNovicePlace.h), for the handlers that ask it.
    inline static TNoviceTeachData& mCurrentData = GNovicePlace::mCurrentData;
    // The script step: what the hooks compare, and what selects the script function.
    inline static std::int32_t& mCurrentStep = GNovicePlace::mCurrentStep;
    // Index of the data step on screen in mCurrentData; -1 before the first.
    inline static std::int32_t& mCurrentSubStep = GNovicePlace::mCurrentSubStep;
    // Text id of the talk line on screen; 0: no talk box.
    inline static std::uint32_t mCurrentTalkIndex = 0;
    inline static std::int32_t mCurrentPictureIndex = 0;
    // Run once the current data step's talk lines are used up; set by the script before it starts a data step.
    inline static StepFunction mNextStepFunction = nullptr;

    // ---- data steps ----
    // A deep copy of `data` becomes the running record, before its first data step; nothing is drawn.
    static void SetData(const TNoviceTeachData& data);
    // Advances to the record's next data step and draws it; nothing at the last step.
    static void StartDataStep();
    // The player confirmed the talk line: the next line of the step's range, or, past its last line (or with no
    // talk), the script's next function.
    static void NextDataStep();

    // ---- hooks for the other screens (-1 stands for "any" id or step) ----
    // The first-run hook; true when the tutorial took the moment (it ran the current step's script function).
    static bool CheckNovice(std::int32_t id, std::int32_t step, const ValueList& list = {});
    // Where the first-run tutorial stands: -1 not running, 0 another record, 1 this record at another step, 2 both.
    static std::int32_t CheckStep(std::int32_t id, std::int32_t step) { return GNovicePlace::CheckStep(id, step); }
    // Sets the tutorial's calls of app/ScreenCalls.h (its own file does it when the program starts); true.
    static bool ScreenCallsSet();
    // A feature screen opened: false when this call started the feature's tutorial, true otherwise.
    static bool CheckFirstTimeTeachCompletion(std::int32_t id, const ValueList& list = {});
    // The feature-tutorial hook, as CheckNovice with its own table; the script function gets no values.
    static bool CheckFirstTimeTeach(std::int32_t id, std::int32_t step, const ValueList& list = {});
    // As CheckStep for the feature tutorials; -1 when none runs.
    static std::int32_t CheckFirstTimeTeachStep(std::int32_t id, std::int32_t step) {
        return GNovicePlace::CheckFirstTimeTeachStep(id, step);
    }

    // Shows the tutorial screen, waits until its layout is bound (never less than one frame), then runs fn. A
    // newbieState other than -1 first restores the tutorial's state for that point of the script.
    static FrameTask WaitForUiLoading(StepFunction fn, std::int32_t newbieState);
    // Stores the tutorial progress and reports it to the game server (7,1).
    static void SendNoviceFlag(std::uint8_t flag, std::uint8_t flag2);

    // Runs the script function registered under `name`; false when there is none (logged).
    static bool RunScript(std::string_view name, const ValueList& list);
    // The name data 221 dispatches by: "Step" + id (three digits at least) + "_" + step mod 1000 (likewise).
    static std::string ScriptNameByStep(std::int32_t id, std::int32_t step);

    // The tutorial's first step, for a new player: the opening story, before the character is named.
    static void Step200_000(const ValueList& list = {});
    // ---- the opening and the first battle (story stage 1) ----
    // Each runs only where its guard finds the tutorial (record and script step), does its few actions and sets
    // the step the next hook or talk expects; none of them waits itself.
    static void Step200_001(const ValueList& list = {});
    static void Step200_002(const ValueList& list = {});
    static void Step200_003(const ValueList& list = {});
    static void Step201_000(const ValueList& list = {});
    static void Step201_001(const ValueList& list = {});
    static void Step201_002(const ValueList& list = {});
    static void Step201_003(const ValueList& list = {});
    static void Step201_004(const ValueList& list = {});
    static void Step201_005(const ValueList& list = {});
    static void Step201_006(const ValueList& list = {});
    static void Step201_007(const ValueList& list = {});
    static void Step201_008(const ValueList& list = {});
    static void Step201_009(const ValueList& list = {});
    static void Step201_011(const ValueList& list = {});
    static void Step201_012(const ValueList& list = {});
    static void Step201_013(const ValueList& list = {});
    static void Step201_014(const ValueList& list = {});
    static void Step201_015(const ValueList& list = {});
    static void Step201_016(const ValueList& list = {});
    static void Step201_016_01(const ValueList& list = {});
    static void Step201_017(const ValueList& list = {});
    static void Step201_018(const ValueList& list = {});
    static void Step201_019(const ValueList& list = {});
    static void Step201_0191(const ValueList& list = {});
    static void Step201_020(const ValueList& list = {});
    static void StepFirstBattle_005(const ValueList& list = {});
    static void StepFirstBattle_006(const ValueList& list = {});
    // The list holds the falling fighter's fall time in seconds (a float).
    static void StepFirstBattle_007(const ValueList& list = {});
    static void StepFirstBattle_008(const ValueList& list = {});
    static void StepFirstBattle_016(const ValueList& list = {});
    static void StepFirstBattle_017(const ValueList& list = {});
    static void StepFirstBattle_024(const ValueList& list = {});
    static void StepFirstBattle_040(const ValueList& list = {});
    static void StepFirstBattle_054(const ValueList& list = {});
    // The first battle's waits: the attack in the air at 0.3 of the fall, the next talk 3 s after the cleared
    // wave's, the talk 4 s after the fatal skill's return.
    static FrameTask StepFirstBattle_007Timer(float fallTime);
    static FrameTask StepFirstBattle_017Timer();
    static FrameTask Step201_019Timer();
    // ---- the exploration and the guided battle (record 205) ----
    static void Step205_000(const ValueList& list = {});
    static void Step205_001(const ValueList& list = {});
    static void Step205_002(const ValueList& list = {});
    static void Step205_005(const ValueList& list = {});
    static void Step205_006(const ValueList& list = {});
    static void Step205_007(const ValueList& list = {});
    static void Step205_008(const ValueList& list = {});
    static void Step205_009(const ValueList& list = {});
    static void Step205_011(const ValueList& list = {});
    static void Step205_012(const ValueList& list = {});
    static void Step205_013(const ValueList& list = {});
    static void Step205_014(const ValueList& list = {});
    static void Step205_015(const ValueList& list = {});
    static void Step205_016(const ValueList& list = {});
    static void Step205_020(const ValueList& list = {});
    static void Step205_021(const ValueList& list = {});
    static void Step205_021_01(const ValueList& list = {});
    static void Step205_022(const ValueList& list = {});
    static void Step205_023(const ValueList& list = {});
    static void Step205_024(const ValueList& list = {});
    static void Step205_025(const ValueList& list = {});
    static void Step205_026(const ValueList& list = {});
    static void Step205_027(const ValueList& list = {});
    static void Step205_028(const ValueList& list = {});
    static void Step205_029(const ValueList& list = {});
    static void Step205_030(const ValueList& list = {});
    static void Step205_031(const ValueList& list = {});
    static void Step205_032(const ValueList& list = {});
    static void Step205_033(const ValueList& list = {});
    static void Step205_034(const ValueList& list = {});
    static void Step205_035(const ValueList& list = {});
    static void Step205_036(const ValueList& list = {});
    static void Step205_037(const ValueList& list = {});
    // The list holds the launched fighter's rise time in seconds (a float).
    static void Step205_038(const ValueList& list = {});
    static void Step205_039(const ValueList& list = {});
    static void Step205_040(const ValueList& list = {});
    static void Step205_041(const ValueList& list = {});
    static void Step205_042(const ValueList& list = {});
    static void Step205_043(const ValueList& list = {});
    static void Step205_044(const ValueList& list = {});
    static void Step205_045(const ValueList& list = {});
    static void Step205_046(const ValueList& list = {});
    static void Step205_047(const ValueList& list = {});
    static void Step205_048(const ValueList& list = {});
    static void Step205_049(const ValueList& list = {});
    static void Step205_050(const ValueList& list = {});
    static void Step205_051(const ValueList& list = {});
    static void Step205_052(const ValueList& list = {});
    static void Step205_053(const ValueList& list = {});
    static void Step205_054(const ValueList& list = {});
    static void Step205_055(const ValueList& list = {});
    static void Step205_056(const ValueList& list = {});
    static void Step205_057(const ValueList& list = {});
    // The auto-battle question's answers, and the talk after each.
    static void Step205_057Y1(const std::vector<std::int32_t>& list);
    static void Step205_057N1(const std::vector<std::int32_t>& list);
    static void Step205_057Y2(const ValueList& list = {});
    static void Step205_057N2(const ValueList& list = {});
    static void Step205_058(const ValueList& list = {});
    static FrameTask Step205_022Timer();
    static FrameTask Step205_038Timer(float riseTime);
    static FrameTask Step205_043Timer();
    // The fatal-skill drill's waits after members 0 to 4: each pauses and offers the next member's box.
    static FrameTask Step205_046Timer();
    static FrameTask Step205_047Timer();
    static FrameTask Step205_048Timer();
    static FrameTask Step205_049Timer();
    static FrameTask Step205_050Timer();
    // ---- the partner battle (record 221; found by name, so no guards of their own) ----
    static void Step221_000(const ValueList& list = {});
    static void Step221_001(const ValueList& list = {});
    static void Step221_002(const ValueList& list = {});
    static void Step221_003(const ValueList& list = {});
    static void Step221_004(const ValueList& list = {});
    static void Step221_005(const ValueList& list = {});
    static void Step221_006(const ValueList& list = {});
    static void Step221_007(const ValueList& list = {});
    static void Step221_008(const ValueList& list = {});
    static void Step221_009(const ValueList& list = {});
    static void Step221_010(const ValueList& list = {});
    static void Step221_999(const ValueList& list = {});
    // ---- the first gacha (record 202) and the team set-up (record 203) ----
    static void FirstGacha_000(const ValueList& list = {});
    static void FirstGacha_001(const ValueList& list = {});
    static void Step202_001(const ValueList& list = {});
    static void Step202_002(const ValueList& list = {});
    // The list's first value is the gacha screen's "TopInfo" object.
    static void Step202_003(const ValueList& list = {});
    static void Step202_004(const ValueList& list = {});
    static void Step202_005(const ValueList& list = {});
    static void Step202_008_1(const ValueList& list = {});
    static void Step202_008(const ValueList& list = {});
    static void Step202_009(const ValueList& list = {});
    static void Step202_010(const ValueList& list = {});
    static void Step203_000(const ValueList& list = {});
    static void Step203_002(const ValueList& list = {});
    static void Step203_003(const ValueList& list = {});
    static void Step203_005(const ValueList& list = {});
    static void Step203_006(const ValueList& list = {});
    static void Step203_007(const ValueList& list = {});
    static void Step203_008(const ValueList& list = {});
    static void Step203_009(const ValueList& list = {});
    static void Step203_010(const ValueList& list = {});
    static void StepFormationSet_011(const ValueList& list = {});
    static void StepFormationSet_012(const ValueList& list = {});
    static void Step203_011(const ValueList& list = {});
    static void Step203_012(const ValueList& list = {});
    static void Step203_013(const ValueList& list = {});
    static void Step203_014(const ValueList& list = {});
    static void Step203_015(const ValueList& list = {});
    static void Step203_016(const ValueList& list = {});
    static void Step203_017(const ValueList& list = {});
    static void Step203_018(const ValueList& list = {});
    // The partner battle's stage, the gacha's effect and the arrow's shift off its "TopInfo".
    static constexpr float GACHA_ARROW_SHIFT = 65.0f;
    // The stage the first battle is fought on, the map shown after it, and the defend and fatal-skill arrows' place.
    static constexpr float BATTLE_ARROW_X = 68.0078125f;
    static constexpr float BATTLE_ARROW_Y = -190.0f;

    // The first-run tutorial's last step, as far as its screens exist: the tutorial no longer runs and the home
    // lets go of what it held back (its menus, the room's character).
    static void FinishNovice();

    // ---- resume, lent team, battle support ----
    // Called by the login's way home before anything else: true when there is no tutorial to continue and the game
    // opens as usual. Otherwise the tutorial counts as running and, with toContinue, starts again at the point the
    // server's state tells (false); without it nothing starts (true).
    static bool CheckNoviceCompletion(bool toContinue);
    // Where a returning novice picks up, by what the server kept; first match of the table wins.
    enum class ResumePoint { A, B, C, D, E, F };
    static ResumePoint GetResumePoint();
    // The home through the page stack, with the home town's name as its title; where the resume and the script
    // send the player home themselves.
    static void OpenHomePage();
    // The purse lent for the first gacha, and what is left of it afterwards. The purse is shown, and pays the
    // tutorial's draw, but the store keeps the server's crystals: the bars show these free crystals from
    // SetFreeMoney until the server's next crystal count outside the draw's steps.
    static constexpr std::uint32_t NOVICE_FREE_MONEY = 2600;
    static constexpr std::uint32_t NOVICE_FREE_MONEY_AFTER = 100;
    static void SetFreeMoney();
    static void ResetFreeMoney();
    static std::optional<std::uint32_t> ShownFreeMoney();
    static void ForgetFreeMoney();
    // The lent team (rules/GNoviceLentTeam.h).
    static void PresetTeamMemberData(std::uint8_t slot, std::uint16_t charId) {
        GNoviceLentTeam::PresetMember(slot, charId);
    }
    static void PresetNoviceTeamMemberData() { GNoviceLentTeam::Preset(); }
    static void RemoveTeamMemberData(std::uint8_t slot) { GNoviceLentTeam::RemoveMember(slot); }
    static void RemoveNoviceTeamMemberData() { GNoviceLentTeam::Remove(); }
    // The SP gains of the scripted battles; -1: the battle's own rule applies.
    static std::int32_t GetNoviceAddSpAtk();
    static std::int32_t GetNoviceAddSpHit();
    // The scripted tutorial battles keep the fighters they guard from falling: an HP below 1 goes back to 1.
    // CheckLockHp guards the fighters that the running tutorial position names; CheckLockHpFirstTime guards my
    // members (0-5) while the feature tutorial of data 214 runs.
    static void CheckLockHp(std::uint8_t idx);
    static void CheckLockHpFirstTime(std::uint8_t idx);
    // A stage the novice lacks the action points for: the message the stage-cost check shows, and its button.
    static std::u16string GetNoviceNoApExceptionStr();
    void DoNoviceNoApException();
    static FrameTask DoNoviceNoApExceptionTask();

    // ---- the overlay: talk box, arrows, dark mask, lifted widgets, picture pages ----
    // Lifted widgets draw above the mask, the arrows above them and the talk box on top.

    // One raised renderer or panel of a lifted particle object, with its order before the lift.
    struct TPartEditSave {
        engine::Ref<engine::Component> obj;
        int order = 0;
    };
    // One lifted widget and what its reset gives back.
    struct TDepthEditSave {
        bool mIsNewPanel = false;
        bool mIsNewObj = false;
        bool mIsParticle = false;
        engine::Ref<engine::SortingGroup> mSortingGroup;
        int mOriginalOrder = 0;
        int mOriginalDepth = 0;
        int mOriginalSGOrder = 0;
        engine::Ref<engine::Panel> mPanelSave;
        engine::Ref<engine::SceneObject> mObjSave;
        std::vector<TPartEditSave> mPartList;
    };

    void OnShow(bool isShow) override;
    void OnLoadComplete() override;
    void OnLoadError() override;
    // Puts every lifted widget back and hides the overlay ("Alpha_Block" keeps its state).
    void HideAll();
    // Draws the current data step.
    void UpdateStepUiDisplay();
    void SetArrowDisplay(bool show, float direction, float x, float y);
    void SetArrowSlideDisplay(bool show, float direction, float x, float y);
    void SetArrow3Display(bool show, float direction, float x, float y);
    void SetTalkboxDisplay(bool show, engine::Vec3 position, std::uint8_t speaker, const std::u16string& text);
    // Lifts one object above the mask; a second lift of the same object does nothing.
    void SetMaskRect(engine::SceneObject* obj);
    // Puts every lifted object back, last first, and empties the restore list.
    void ResetMaskRect();
    // The object a data step's target path names: under the UI camera, else under the adventure map.
    static engine::SceneObject* FindTarget(std::u16string_view path);
    // Where a shown arrow of the current data step stands on the step's first target: its tip (its object's place:
    // the art stands behind it) and the rectangle a touch or a look finds the target by, both in the overlay's
    // units (those of the arrow's parent).
    struct TArrowOnTarget {
        const char* arrow;
        engine::Vec2 tip;
        float left = 0, bottom = 0, right = 0, top = 0;
        bool found = false;
        bool On() const { return found && tip.x >= left && tip.x <= right && tip.y >= bottom && tip.y <= top; }
    };
    // Every arrow shown on a data step with a target; none while no tutorial screen is up.
    static std::vector<TArrowOnTarget> ArrowsOnTarget();
    void OnMaskClickEvent(engine::SceneObject* obj);
    void OnLeftBtnClickEvent(engine::SceneObject* obj);
    void OnRightBtnClickEvent(engine::SceneObject* obj);
    void OnCenter(engine::SceneObject* page);
    void OnMoveEnd();
    void OnDragStart() {}
    // The back key while the tutorial screen shows: true when it closed the picture pages.
    bool EscBack();
    // A test of the app frame's back key scripts the tutorial taking it.
    bool mEscBackResult = false;

    // The talk box: its root and panel, the two speakers (the second with her picture's slide and scale), the text,
    // the picture and the skill type sprites. bind() finds them and hides the picture and the skill types.
    struct TalkBoxPanel {
        engine::Ref<engine::SceneObject> mTalkBoxRoot, mTalkBoxTifa, mTalkBoxBella;
        engine::Ref<engine::TweenPosition> mTalkBoxBellaTweenPos;
        engine::Ref<engine::TweenScale> mTalkBoxBellaTweenScale;
        engine::Ref<engine::Label> mTalkBoxContentLabel;
        engine::Ref<engine::SceneObject> mTalkBoxContentTexture, mSkillTypeRoot;
        engine::Ref<engine::Panel> mTalkBoxPanel;
        void bind(UI_NoviceTeaching& screen);
    };

    // The arrows' panel and the six arrows. bind() finds them.
    struct ArrowsPanel {
        engine::Ref<engine::Panel> mAllArrowRoot;
        engine::Ref<engine::SceneObject> mArrowRoot, mArrowRoot2, mArrowRoot3, mArrowSlideRoot, mArrowFatalRoot,
            mArrowDefRoot;
        void bind(UI_NoviceTeaching& screen);
    };

    // The dark masks (the screen's and the adventure map's, each with its touch block), the clear mask's touch and
    // the widgets lifted above the mask with what they were before. bind() finds them, moves the map's mask to its
    // place, binds the clear mask's touch and hides the block.
    struct MaskPanel {
        engine::Ref<engine::SceneObject> mMaskAll, mMaskClear, mMaskBlock, mMaskAllAdv, mMaskBlockAdv;
        std::vector<TDepthEditSave> mRestoreList;
        void bind(UI_NoviceTeaching& screen);
    };

    // The picture pages: their root, the close and page buttons, the strip with its pictures, the page centred and
    // the pages shown. bind() finds them and binds the strip's centring, movement and buttons to the screen.
    struct InfoPagesPanel {
        engine::Ref<engine::SceneObject> mInfoRoot, mInfoCloseBtn, mInfoLeftBtn, mInfoRightBtn;
        engine::Ref<engine::SceneObject> mInfoScrollView;
        std::array<engine::Ref<engine::TextureWidget>, 5> mInfoTextureAy{};
        engine::Ref<engine::SceneObject> mInfoScrollViewCurrentTarget;
        int mCount = 0;
        void bind(UI_NoviceTeaching& screen);
    };

    TalkBoxPanel mTalkBox;
    ArrowsPanel mArrows;
    MaskPanel mMask;
    InfoPagesPanel mInfo;
    // True once the layout is bound.
    bool mIsInitialized = false;

    // ---- scripted answers for the tests of other screens, taken before the engine's own ----
    // Unset (or 0 for the step) leaves the answer to the engine.
    inline static std::function<bool(std::int32_t, std::int32_t)> mScriptedCheckNovice;
    inline static std::function<std::int32_t(std::int32_t, std::int32_t)>& mScriptedCheckStep =
        GNovicePlace::mScriptedCheckStep;
    inline static std::int32_t& mFirstTimeTeachStep = GNovicePlace::mFirstTimeTeachStep;
    // The last feature hook and feature opening asked, whatever they answered.
    inline static std::pair<std::int32_t, std::int32_t> mLastFirstTimeTeach{0, 0};
    inline static std::int32_t mLastFirstTimeTeachCompletion = 0;

    // The tutorial battle's item has been used (its item slot then shows none left).
    bool mIsItemUsed = false;
    // Forgets the running tutorial (the engine state above); the test engine's reset and the way to the title.
    static void ResetState();

    // ---- the feature tutorials: each explains a feature the first time its screen opens ----
    // The two-step ones: the first draws the record's one data step, the second (its last talk confirmed) ends
    // the tutorial and marks the feature played.
    static void Step204_000(const ValueList& list = {});
    static void Step204_001(const ValueList& list = {});
    static void Step207_000(const ValueList& list = {});
    static void Step207_001(const ValueList& list = {});
    static void Step208_000(const ValueList& list = {});
    static void Step208_001(const ValueList& list = {});
    static void Step209_000(const ValueList& list = {});
    static void Step209_001(const ValueList& list = {});
    static void Step210_000(const ValueList& list = {});
    static void Step210_001(const ValueList& list = {});
    static void Step211_000(const ValueList& list = {});
    static void Step211_001(const ValueList& list = {});
    static void Step212_000(const ValueList& list = {});
    static void Step212_001(const ValueList& list = {});
    static void Step213_000(const ValueList& list = {});
    static void Step213_001(const ValueList& list = {});
    static void Step215_000(const ValueList& list = {});
    static void Step215_001(const ValueList& list = {});
    static void Step216_000(const ValueList& list = {});
    static void Step216_001(const ValueList& list = {});
    static void Step218_000(const ValueList& list = {});
    static void Step218_001(const ValueList& list = {});
    static void Step217_000(const ValueList& list = {});
    static void Step217_001(const ValueList& list = {});
    static void Step217_002(const ValueList& list = {});
    static void Step217_003(const ValueList& list = {});
    static void Step217_004(const ValueList& list = {});
    static void Step219_000(const ValueList& list = {});
    static void Step219_001(const ValueList& list = {});
    // The robbery's, moved on by the robbery screen's hooks and the talks between them.
    static void Step214_000(const ValueList& list = {});
    static void Step214_001(const ValueList& list = {});
    static void Step214_002(const ValueList& list = {});
    static void Step214_003(const ValueList& list = {});
    static void Step214_004(const ValueList& list = {});
    static void Step214_005(const ValueList& list = {});
    static void Step214_006(const ValueList& list = {});
    static void Step214_007(const ValueList& list = {});
    static void Step214_008(const ValueList& list = {});
    static void Step214_009(const ValueList& list = {});
    static void Step214_010(const ValueList& list = {});
    static void Step214_011(const ValueList& list = {});
    static void Step214_011_1(const ValueList& list = {});
    static void Step214_012(const ValueList& list = {});
    static void Step214_013(const ValueList& list = {});
    static void Step214_014(const ValueList& list = {});
    static void Step214_015(const ValueList& list = {});
    static void Step214_016(const ValueList& list = {});
    static void Step214_017(const ValueList& list = {});
    static void Step214_018(const ValueList& list = {});
    static void Step214_019(const ValueList& list = {});
    static void Step214_020(const ValueList& list = {});
    // The end of every feature tutorial: the feature's bit (255: none) is marked, the tutorial forgotten and its
    // screen destroyed.
    static void EndFirstTimeTeach(std::uint8_t bit);
};

// Whatever includes the tutorial links the file that sets its calls.
inline const bool kUI_NoviceTeachingScreenCallsLinked = UI_NoviceTeaching::ScreenCallsSet();
