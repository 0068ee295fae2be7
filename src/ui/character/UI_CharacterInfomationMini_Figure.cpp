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

L2DModel* UI_CharacterInfomationMini::Live2DModel() const { return mLive2DModel.get(); }
T2DModel* UI_CharacterInfomationMini::Touch2DModel() const { return mTouch2DModel.get(); }
ModelAnimController* UI_CharacterInfomationMini::PreviewChar() const { return mSkillPreviewChar.get(); }
ModelAnimController* UI_CharacterInfomationMini::PreviewTarget() const { return mSkillPreviewTarget.get(); }

void UI_CharacterInfomationMini::BindFigure() {
    mLive2DCamera = FindInLayout<engine::Camera>("Live2DCamera");
    if (engine::Camera* camera = mLive2DCamera.get()) mLive2DRender = camera->object().getOrAddComponent<L2DRender>();
    mLive2DCameraCalc = FindInLayout<engine::Camera>("Live2DCamera/Live2DCameraCalc");
    mTouch = object().getOrAddComponent<L2DTouch>();
    mBackground = FindInLayout<engine::TextureWidget>("Live2DCamera/Backscene");
    mLive2DRoot = FindInLayout("Live2DCamera/Live2DRoot");
    mL2DScene = FindInLayout<engine::TextureWidget>("L2DScene");
    mL2DTexture = FigureLoad::DrawInto(mLive2DCamera.get(), mL2DScene.get());
    mSkillPreviewSceneTexture = FindInLayout<engine::TextureWidget>("BattleScene");
    mSkillPreviewSceneCamera = FindInLayout<engine::Camera>("PreviewSkillCamera");
    mPreviewTexture = FigureLoad::DrawInto(mSkillPreviewSceneCamera.get(), mSkillPreviewSceneTexture.get());
}

// ---- figure ----

void UI_CharacterInfomationMini::RemoveFigure() {
    if (L2DModel* model = mLive2DModel.get()) {
        model->StopVoice();
        model->FadeVoice(0.0f, UI_CharacterInfomationMini_Figure_cpp::kVoiceFade);
        FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
    }
    mLive2DModel = nullptr;
    if (T2DModel* picture = mTouch2DModel.get()) FrameTaskManager::StartFrameTaskEx(picture->SafeUnLoadAndDestroy());
    mTouch2DModel = nullptr;
}

void UI_CharacterInfomationMini::StopFigureTasks() {
    for (FrameTaskManager::FrameTaskExPtr* task : {&mLoadL2DHandle, &mLoadBgHandle}) {
        if (*task && (*task)->IsRunning()) (*task)->Stop();
        task->reset();
    }
    // A stopped load never reaches its end: the next show starts afresh.
    mIsLoading = false;
}

void UI_CharacterInfomationMini::SetCharL2D(std::uint16_t iCharId) {
    RemoveFigure();
    const TBattleCharData row = GFunction::GetBattleCharData(iCharId);
    mFigureTalk.mTalkData = GFunction::GetHometownTalkDataById(row.live2DActionId);
    if (mFigureTalk.mTalkData.groupId == 0) return;
    // One figure load at a time: a card shown meanwhile is picked up when the running load ends.
    if (mIsLoading) return;
    engine::Ref<UI_CharacterInfomationMini> self(this);
    mLoadL2DHandle = FrameTaskManager::StartFrameTaskEx(LoadL2D(self, mFigureTalk.mTalkData), {}, this);
    mLoadBgHandle = FrameTaskManager::StartFrameTaskEx(LoadBg(self), {}, this);
}

FrameTask UI_CharacterInfomationMini::LoadL2D(engine::Ref<UI_CharacterInfomationMini> self,
                                              THometownTalkData talkData) {
    mIsLoading = true;
    const THometownTalkData talk = talkData.Clone();
    for (FrameTask t =
             FigureLoad::LoadFigure(self, talk.charId, mLive2DRoot, mLive2DRender,
                                    UI_CharacterInfomationMini_Figure_cpp::kStand, mLive2DModel, mTouch2DModel);
         t.MoveNext();)
        co_yield t.TakeYielded();
    if (!self) co_return;
    SetLive2DDisplay(mLastPage != EInfoPage::Skill);
    mIsLoading = false;
    mLoadL2DHandle.reset();
    if (mFigureTalk.mTalkData.groupId != talk.groupId) {
        SetLive2DDisplay(false);
        SetCharL2D(mData.CardID);
    }
}

FrameTask UI_CharacterInfomationMini::LoadBg(engine::Ref<UI_CharacterInfomationMini> self) {
    for (FrameTask t =
             CharacterInfoParts::LoadBackground(self, GFunction::GetBgPicFileName(mData.BattleData().bornCity),
                                                mBackground, UI_CharacterInfomationMini_Figure_cpp::kSender);
         t.MoveNext();)
        co_yield t.TakeYielded();
    if (!self) co_return;
    mLoadBgHandle.reset();
}

void UI_CharacterInfomationMini::SetLive2DDisplay(bool show) {
    if (L2DModel* model = mLive2DModel.get()) {
        if (model->Visible() == show) return;
        mFigureTalk.mVoice2Timer = -1.0f;
        if (!show) model->FadeVoice(0.0f, UI_CharacterInfomationMini_Figure_cpp::kVoiceFade);
        model->Visible(show);
        return;
    }
    if (T2DModel* picture = mTouch2DModel.get()) picture->object().setActive(show);
}

// ---- per frame ----

void UI_CharacterInfomationMini::update() {
    if (!mInitailized || !Visible()) return;
    UpdateTouch();
    UpdateTouch2D();
    UpdateLive2DExpression();
    UpdateLive2DTalk();
}

void UI_CharacterInfomationMini::UpdateTouch() {
    L2DModel* figure = mLive2DModel.get();
    L2DTouch* touch = mTouch.get();
    engine::Camera* calc = mLive2DCameraCalc.get();
    engine::SceneObject* root = mLive2DRoot.get();
    if (!figure || !figure->Visible() || mIsLoading || !touch || !calc || !root) return;
    const auto mask = static_cast<int>(calc->cullingMask);
    mFigureTalk.UpdateTouch(*figure, *touch, *calc, *root, mask, mask, mTouch2DModel.get());
}

void UI_CharacterInfomationMini::UpdateTouch2D() {
    T2DModel* picture = mTouch2DModel.get();
    L2DTouch* touch = mTouch.get();
    engine::Camera* calc = mLive2DCameraCalc.get();
    if (!picture || !picture->object().activeSelf() || !touch || !calc) return;
    mFigureTalk.UpdateTouch2D(*picture, *touch, *calc, static_cast<int>(calc->cullingMask), mLive2DModel.get());
}

void UI_CharacterInfomationMini::UpdateLive2DExpression() { mFigureTalk.UpdateExpression(mLive2DModel.get()); }

void UI_CharacterInfomationMini::UpdateLive2DTalk() { mFigureTalk.UpdateTalk(mLive2DModel.get(), mTouch2DModel.get()); }

// ---- touch talk ----

void UI_CharacterInfomationMini::OnTouchEvent(std::int32_t iSensorIdx) {
    mFigureTalk.OnTouchEvent(iSensorIdx, mLive2DModel.get(), mTouch2DModel.get());
}

TTalkMessage UI_CharacterInfomationMini::GetRandomTalkMessage(std::int32_t iSensorIdx) const {
    return mFigureTalk.GetRandomTalkMessage(iSensorIdx);
}

bool UI_CharacterInfomationMini::IsHaveEasterEgg(std::int32_t iIndex) const {
    return mFigureTalk.IsHaveEasterEgg(iIndex);
}

void UI_CharacterInfomationMini::PlayCurrentLive2DVoice(std::int32_t SoundID) {
    CharacterFigureTalk::PlayVoice(mLive2DModel.get(), mTouch2DModel.get(), SoundID);
}

// ---- battle-model preview ----

void UI_CharacterInfomationMini::SetCharPreview() {
    if (mIsLoadingChar) return;
    FrameTaskManager::StartFrameTaskEx(LoadPreviewChar(engine::Ref<UI_CharacterInfomationMini>(this)), {}, this);
}

FrameTask UI_CharacterInfomationMini::LoadPreviewChar(engine::Ref<UI_CharacterInfomationMini> self) {
    mIsLoadingChar = true;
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
    mms = MMS::IsExist() ? MMS::Inst() : nullptr;
    engine::SceneObject* root = mSkillPreviewRoot.get();
    if (ModelAnimController* model = CharacterInfoParts::MakePreviewChar(
            mms, cardId, weaponId, mSkillPreviewCharStand.get(), mSkillPreviewCharOriginalPos, root,
            UI_CharacterInfomationMini_Figure_cpp::kSender))
        mSkillPreviewChar = model;
    if (ModelAnimController* target = CharacterInfoParts::MakePreviewTarget(
            mms, cardId, weaponId, mSkillPreviewTargetStand.get(), mSkillPreviewTargetOriginalPos, root))
        mSkillPreviewTarget = target;
    mPreviewCardId = cardId;
    mIsLoadingChar = false;
    if (Visible() && mData.CardID != cardId) SetCharPreview();
}

void UI_CharacterInfomationMini::ReleasePreview() {
    CharacterInfoParts::ReleasePreview(mSkillPreviewChar, mSkillPreviewTarget);
}

void UI_CharacterInfomationMini::SetPreviewCharDisplay(bool show) {
    CharacterInfoParts::SetPreviewCharDisplay(mSkillPreviewRoot, mSkillPreviewChar.get(), mSkillPreviewCharOriginalPos,
                                              show);
}

void UI_CharacterInfomationMini::OnClickSkillPreviewBtn(engine::SceneObject* obj) {
    ModelAnimController* model = mSkillPreviewChar.get();
    if (!model || !obj) return;
    // By the row of the button, not by the skill's place in the record.
    static constexpr std::array<ESkillAnimation, kSkillRowCount> kByRow = {
        ESkillAnimation::Attack_1, ESkillAnimation::Attack_2, ESkillAnimation::Attack_3, ESkillAnimation::Skill_1};
    for (std::size_t r = 0; r < mSkillRows.size(); ++r) {
        if (mSkillRows[r].typeBtn.get() != obj) continue;
        model->StopAllTween();
        model->transform().setLocalPosition(mSkillPreviewCharOriginalPos);
        model->Rotation({0.0f, 180.0f, 0.0f});
        model->ShowModel(true);
        engine::Ref<UI_CharacterInfomationMini> self(this);
        model->PlayPreview(kByRow[r], mSkillPreviewTargetOriginalPos, mSkillPreviewTarget.get(), [self] {
            if (UI_CharacterInfomationMini* panel = self.get()) panel->OnSkillPreviewEnd();
        });
        return;
    }
}

void UI_CharacterInfomationMini::OnSkillPreviewEnd() {
    if (ModelAnimController* model = mSkillPreviewChar.get()) model->Play(ESkillAnimation::BattleIdle);
}
