/*
 * Shows a card's figure with its touch talk, and a pair of battle models that act out skills.
 * SetCharL2D swaps the figure and starts frame tasks for it and its background; update() then
 * passes touch, expression and talk through the shared mFigureTalk. The skill preview has its own
 * load, LoadPreviewChar. Figure and preview loads each run one at a time and, at their end,
 * compare what they loaded with the current card and start again if it has changed.
 */
#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "live2d/T2DModel.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "ui/character/CharacterInfoParts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/kit/FigureLoad.h"

namespace UI_CharacterInfomationMini_Figure_cpp {

constexpr const char* kSender = "UI_CharacterInfomationMini";
inline const FigureLoad::FigureStand kStand{kSender, {0.0f, 0.1f, 0.0f}, {0.0f, 0.055f, 0.0f}, 0.00025f, true};
constexpr float kVoiceFade = 0.5f;

}  // namespace UI_CharacterInfomationMini_Figure_cpp

// These accessors return null while nothing is loaded. Fetch the pointer anew where it is needed,
// since RemoveFigure and ReleasePreview can take the model away.
L2DModel* UI_CharacterInfomationMini::Live2DModel() const { return mFigure.mLive2DModel.get(); }
T2DModel* UI_CharacterInfomationMini::Touch2DModel() const { return mFigure.mTouch2DModel.get(); }
ModelAnimController* UI_CharacterInfomationMini::PreviewChar() const { return mSkill.mPreview.mSkillPreviewChar.get(); }
ModelAnimController* UI_CharacterInfomationMini::PreviewTarget() const {
    return mSkill.mPreview.mSkillPreviewTarget.get();
}

// Each DrawInto call needs the camera and the widget looked up before it, so keep that order.
// L2DRender goes on the camera's own object and is skipped if the camera is not found.
void UI_CharacterInfomationMini::FigurePanel::bind(UI_CharacterInfomationMini& screen) {
    mLive2DCamera = screen.FindInLayout<engine::Camera>("Live2DCamera");
    if (engine::Camera* camera = mLive2DCamera.get()) mLive2DRender = camera->object().getOrAddComponent<L2DRender>();
    mLive2DCameraCalc = screen.FindInLayout<engine::Camera>("Live2DCamera/Live2DCameraCalc");
    mTouch = screen.object().getOrAddComponent<L2DTouch>();
    mBackground = screen.FindInLayout<engine::TextureWidget>("Live2DCamera/Backscene");
    mLive2DRoot = screen.FindInLayout("Live2DCamera/Live2DRoot");
    mL2DScene = screen.FindInLayout<engine::TextureWidget>("L2DScene");
    mL2DTexture = FigureLoad::DrawInto(mLive2DCamera.get(), mL2DScene.get());
    mSkillPreviewSceneTexture = screen.FindInLayout<engine::TextureWidget>("BattleScene");
    mSkillPreviewSceneCamera = screen.FindInLayout<engine::Camera>("PreviewSkillCamera");
    mPreviewTexture = FigureLoad::DrawInto(mSkillPreviewSceneCamera.get(), mSkillPreviewSceneTexture.get());
}

// ---- figure ----

void UI_CharacterInfomationMini::RemoveFigure() {
    // The voice is ended while the model is still held; the unload then runs as its own frame
    // task. The field is cleared at once, so the panel treats the figure as gone even while it
    // unloads.
    if (L2DModel* model = mFigure.mLive2DModel.get()) {
        model->StopVoice();
        model->FadeVoice(0.0f, UI_CharacterInfomationMini_Figure_cpp::kVoiceFade);
        FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
    }
    mFigure.mLive2DModel = nullptr;
    if (T2DModel* picture = mFigure.mTouch2DModel.get())
        FrameTaskManager::StartFrameTaskEx(picture->SafeUnLoadAndDestroy());
    mFigure.mTouch2DModel = nullptr;
}

// Handles may be empty or already finished, because a load resets its own handle at its normal
// end; hence the tests before Stop.
void UI_CharacterInfomationMini::StopFigureTasks() {
    for (FrameTaskManager::FrameTaskExPtr* task : {&mFigure.mLoadL2DHandle, &mFigure.mLoadBgHandle}) {
        if (*task && (*task)->IsRunning()) (*task)->Stop();
        task->reset();
    }
    // A stopped load never reaches its end: the next show starts afresh.
    mFigure.mIsLoading = false;
}

// The talk record is stored before the loading test because a running LoadL2D compares it with its
// own copy. Example: group 7 is loading when a card of group 9 is shown. This call stores 9 and
// returns; LoadL2D later finds 9 != 7 and calls back here for the current card.
void UI_CharacterInfomationMini::SetCharL2D(std::uint16_t iCharId) {
    RemoveFigure();
    const TBattleCharData row = GFunction::GetBattleCharData(iCharId);
    mFigure.mFigureTalk.mTalkData = GFunction::GetHometownTalkDataById(row.live2DActionId);
    // Group 0 means there is no figure to load; the old one has already been removed above.
    if (mFigure.mFigureTalk.mTalkData.groupId == 0) return;
    // One figure load at a time: a card shown meanwhile is picked up when the running load ends.
    if (mFigure.mIsLoading) return;
    engine::Ref<UI_CharacterInfomationMini> self(this);
    mFigure.mLoadL2DHandle = FrameTaskManager::StartFrameTaskEx(LoadL2D(self, mFigure.mFigureTalk.mTalkData), {}, this);
    mFigure.mLoadBgHandle = FrameTaskManager::StartFrameTaskEx(LoadBg(self), {}, this);
}

// talkData comes by value because the coroutine outlives the call that started it. The loop hands
// each yield of the inner task on to the frame manager.
FrameTask UI_CharacterInfomationMini::LoadL2D(engine::Ref<UI_CharacterInfomationMini> self,
                                              THometownTalkData talkData) {
    mFigure.mIsLoading = true;
    const THometownTalkData talk = talkData.Clone();
    for (FrameTask t = FigureLoad::LoadFigure(self, talk.charId, mFigure.mLive2DRoot, mFigure.mLive2DRender,
                                              UI_CharacterInfomationMini_Figure_cpp::kStand, mFigure.mLive2DModel,
                                              mFigure.mTouch2DModel);
         t.MoveNext();)
        co_yield t.TakeYielded();
    // The panel may have gone during the wait, and everything below reaches its members.
    if (!self) co_return;
    // The page is read now, not at the start, since the player may have turned to the Skill page
    // during the load.
    SetLive2DDisplay(mLastPage != EInfoPage::Skill);
    // Cleared before the comparison: SetCharL2D returns early while mIsLoading is set, and it
    // stores a new handle that a later reset would drop.
    mFigure.mIsLoading = false;
    mFigure.mLoadL2DHandle.reset();
    // A new group of 0 also counts as a change: the figure just loaded is hidden, then SetCharL2D
    // removes it and loads nothing.
    if (mFigure.mFigureTalk.mTalkData.groupId != talk.groupId) {
        SetLive2DDisplay(false);
        SetCharL2D(mData.CardID);
    }
}

FrameTask UI_CharacterInfomationMini::LoadBg(engine::Ref<UI_CharacterInfomationMini> self) {
    for (FrameTask t =
             CharacterInfoParts::LoadBackground(self, GFunction::GetBgPicFileName(mData.BattleData().bornCity),
                                                mFigure.mBackground, UI_CharacterInfomationMini_Figure_cpp::kSender);
         t.MoveNext();)
        co_yield t.TakeYielded();
    if (!self) co_return;
    mFigure.mLoadBgHandle.reset();
}

void UI_CharacterInfomationMini::SetLive2DDisplay(bool show) {
    if (L2DModel* model = mFigure.mLive2DModel.get()) {
        // A repeated call with the same state must not reset the voice timer or fade a voice that
        // is playing.
        if (model->Visible() == show) return;
        mFigure.mFigureTalk.mVoice2Timer = -1.0f;
        if (!show) model->FadeVoice(0.0f, UI_CharacterInfomationMini_Figure_cpp::kVoiceFade);
        model->Visible(show);
        return;
    }
    if (T2DModel* picture = mFigure.mTouch2DModel.get()) picture->object().setActive(show);
}

// ---- per frame ----

void UI_CharacterInfomationMini::update() {
    // Both touch methods are called for a visible panel; each returns early unless its own kind of
    // figure is present and showing.
    if (!mInitailized || !Visible()) return;
    UpdateTouch();
    UpdateTouch2D();
    UpdateLive2DExpression();
    UpdateLive2DTalk();
}

void UI_CharacterInfomationMini::UpdateTouch() {
    L2DModel* figure = mFigure.mLive2DModel.get();
    L2DTouch* touch = mFigure.mTouch.get();
    engine::Camera* calc = mFigure.mLive2DCameraCalc.get();
    engine::SceneObject* root = mFigure.mLive2DRoot.get();
    if (!figure || !figure->Visible() || mFigure.mIsLoading || !touch || !calc || !root) return;
    const auto mask = static_cast<int>(calc->cullingMask);
    mFigure.mFigureTalk.UpdateTouch(*figure, *touch, *calc, *root, mask, mask, mFigure.mTouch2DModel.get());
}

void UI_CharacterInfomationMini::UpdateTouch2D() {
    T2DModel* picture = mFigure.mTouch2DModel.get();
    L2DTouch* touch = mFigure.mTouch.get();
    engine::Camera* calc = mFigure.mLive2DCameraCalc.get();
    if (!picture || !picture->object().activeSelf() || !touch || !calc) return;
    mFigure.mFigureTalk.UpdateTouch2D(*picture, *touch, *calc, static_cast<int>(calc->cullingMask),
                                      mFigure.mLive2DModel.get());
}

void UI_CharacterInfomationMini::UpdateLive2DExpression() {
    mFigure.mFigureTalk.UpdateExpression(mFigure.mLive2DModel.get());
}

void UI_CharacterInfomationMini::UpdateLive2DTalk() {
    mFigure.mFigureTalk.UpdateTalk(mFigure.mLive2DModel.get(), mFigure.mTouch2DModel.get());
}

// ---- touch talk ----

void UI_CharacterInfomationMini::OnTouchEvent(std::int32_t iSensorIdx) {
    mFigure.mFigureTalk.OnTouchEvent(iSensorIdx, mFigure.mLive2DModel.get(), mFigure.mTouch2DModel.get());
}

TTalkMessage UI_CharacterInfomationMini::GetRandomTalkMessage(std::int32_t iSensorIdx) const {
    return mFigure.mFigureTalk.GetRandomTalkMessage(iSensorIdx);
}

bool UI_CharacterInfomationMini::IsHaveEasterEgg(std::int32_t iIndex) const {
    return mFigure.mFigureTalk.IsHaveEasterEgg(iIndex);
}

void UI_CharacterInfomationMini::PlayCurrentLive2DVoice(std::int32_t SoundID) {
    CharacterFigureTalk::PlayVoice(mFigure.mLive2DModel.get(), mFigure.mTouch2DModel.get(), SoundID);
}

// ---- battle-model preview ----

void UI_CharacterInfomationMini::SetCharPreview() {
    // A request made during a load is dropped here but not lost: LoadPreviewChar checks the card
    // at its end and calls this again.
    if (mSkill.mIsLoadingChar) return;
    FrameTaskManager::StartFrameTaskEx(LoadPreviewChar(engine::Ref<UI_CharacterInfomationMini>(this)), {}, this);
}

// The two ids are copied before the wait because mData can change meanwhile; reading it later
// could mix the models of two cards.
FrameTask UI_CharacterInfomationMini::LoadPreviewChar(engine::Ref<UI_CharacterInfomationMini> self) {
    mSkill.mIsLoadingChar = true;
    const std::uint16_t cardId = mData.CardID;
    const std::uint16_t weaponId = mData.BattleData().wpID;
    ReleasePreview();
    MMS* mms = MMS::IsExist() ? MMS::Inst() : nullptr;
    if (mms) {
        mms->PreLoadAsync(cardId, weaponId);
        FrameTask wait = mms->WaitPreLoadAsync();
        co_yield std::move(wait);
    }
    if (!self) co_return;
    // Asked for again, since the singleton may have gone during the wait.
    mms = MMS::IsExist() ? MMS::Inst() : nullptr;
    engine::SceneObject* root = mSkill.mPreview.mSkillPreviewRoot.get();
    if (ModelAnimController* model = CharacterInfoParts::MakePreviewChar(
            mms, cardId, weaponId, mSkill.mPreview.mSkillPreviewCharStand.get(),
            mSkill.mPreview.mSkillPreviewCharOriginalPos, root, UI_CharacterInfomationMini_Figure_cpp::kSender))
        mSkill.mPreview.mSkillPreviewChar = model;
    if (ModelAnimController* target =
            CharacterInfoParts::MakePreviewTarget(mms, cardId, weaponId, mSkill.mPreview.mSkillPreviewTargetStand.get(),
                                                  mSkill.mPreview.mSkillPreviewTargetOriginalPos, root))
        mSkill.mPreview.mSkillPreviewTarget = target;
    mSkill.mPreviewCardId = cardId;
    // Cleared first, or SetCharPreview would return at once. Example: card 12 was loading when
    // card 30 came up; 30 != 12, so a second load starts, provided the panel is still visible.
    mSkill.mIsLoadingChar = false;
    if (Visible() && mData.CardID != cardId) SetCharPreview();
}

void UI_CharacterInfomationMini::ReleasePreview() { mSkill.mPreview.Release(); }

void UI_CharacterInfomationMini::SetPreviewCharDisplay(bool show) { mSkill.mPreview.SetCharDisplay(show); }

// Looks for the row that owns the tapped button: row 0 plays Attack_1, row 3 plays Skill_1. A
// button of no row does nothing.
void UI_CharacterInfomationMini::OnClickSkillPreviewBtn(engine::SceneObject* obj) {
    ModelAnimController* model = mSkill.mPreview.mSkillPreviewChar.get();
    if (!model || !obj) return;
    // By the row of the button, not by the skill's place in the record.
    static constexpr std::array<ESkillAnimation, kSkillRowCount> kByRow = {
        ESkillAnimation::Attack_1, ESkillAnimation::Attack_2, ESkillAnimation::Attack_3, ESkillAnimation::Skill_1};
    for (std::size_t r = 0; r < mSkill.mSkillRows.size(); ++r) {
        if (mSkill.mSkillRows[r].typeBtn.get() != obj) continue;
        // An earlier preview may still be moving the model; a tween left running would carry it
        // away from the position set next.
        model->StopAllTween();
        model->transform().setLocalPosition(mSkill.mPreview.mSkillPreviewCharOriginalPos);
        model->Rotation({0.0f, 180.0f, 0.0f});
        model->ShowModel(true);
        // The callback can come after the panel has gone, so it holds a Ref instead of this.
        engine::Ref<UI_CharacterInfomationMini> self(this);
        model->PlayPreview(kByRow[r], mSkill.mPreview.mSkillPreviewTargetOriginalPos,
                           mSkill.mPreview.mSkillPreviewTarget.get(), [self] {
                               if (UI_CharacterInfomationMini* panel = self.get()) panel->OnSkillPreviewEnd();
                           });
        return;
    }
}

// The model is looked up afresh because it may have been released or replaced while the animation
// ran.
void UI_CharacterInfomationMini::OnSkillPreviewEnd() {
    if (ModelAnimController* model = mSkill.mPreview.mSkillPreviewChar.get()) model->Play(ESkillAnimation::BattleIdle);
}
