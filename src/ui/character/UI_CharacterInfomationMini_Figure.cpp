#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "battle/ModelAnimController.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "live2d/T2DModel.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomationMini.h"

namespace UI_CharacterInfomationMini_Figure_cpp {

constexpr const char* kSender = "UI_CharacterInfomationMini";
inline const engine::Vec3 kFigurePos{0.0f, 0.1f, 0.0f};
constexpr float kPictureScale = 0.00025f;
inline const engine::Vec3 kPicturePos{0.0f, 0.055f, 0.0f};
// The finger's point is amplified so that the figure looks past it rather than just at it.
constexpr float kGazeGain = 1.5f;
constexpr float kGazeLift = 0.1f;
constexpr float kEggChance = 0.1f;
constexpr float kBlushTime = 10.5f;
constexpr float kBlushTimeWithLeadIn = 11.5f;
constexpr float kLeadInTime = 1.0f;
constexpr float kVoiceFade = 0.5f;
constexpr std::int32_t kEggTouches = 3;
constexpr std::int32_t kEgg1 = 17, kEgg2 = 18, kEgg3 = 19;
constexpr std::int32_t kGreetFirst = 256, kGreetEnd = 272;
constexpr std::uint8_t kTargetStand = 7;

bool Blushes(const TL2DActionSet& s) { return s.blush > 0.0f || s.eyeReflect < 0.0f || s.yandere > 0.0f; }

bool NoLine(const TTalkMessage& m) { return m.sensorArea == 0 && m.sensorGreet == 0; }

// A camera that draws into a texture the panel shows, sized as the widget that shows it.
std::shared_ptr<engine::render::RenderTexture> DrawInto(engine::Camera* camera, engine::TextureWidget* shown) {
    if (!camera || !shown) return nullptr;
    auto texture = std::make_shared<engine::render::RenderTexture>(shown->width(), shown->height());
    camera->targetTexture = texture;
    shown->mainTexture = texture->texture();
    return texture;
}

}  // namespace UI_CharacterInfomationMini_Figure_cpp

L2DModel* UI_CharacterInfomationMini::Live2DModel() const { return mLive2DModel.get(); }
T2DModel* UI_CharacterInfomationMini::Touch2DModel() const { return mTouch2DModel.get(); }
ModelAnimController* UI_CharacterInfomationMini::PreviewChar() const { return mSkillPreviewChar.get(); }
ModelAnimController* UI_CharacterInfomationMini::PreviewTarget() const { return mSkillPreviewTarget.get(); }

void UI_CharacterInfomationMini::BindFigure() {
    namespace F = UI_CharacterInfomationMini_Figure_cpp;
    mLive2DCamera = FindInLayout<engine::Camera>("Live2DCamera");
    if (engine::Camera* camera = mLive2DCamera.get()) mLive2DRender = camera->object().getOrAddComponent<L2DRender>();
    mLive2DCameraCalc = FindInLayout<engine::Camera>("Live2DCamera/Live2DCameraCalc");
    mTouch = object().getOrAddComponent<L2DTouch>();
    mBackground = FindInLayout<engine::TextureWidget>("Live2DCamera/Backscene");
    mLive2DRoot = FindInLayout("Live2DCamera/Live2DRoot");
    mL2DScene = FindInLayout<engine::TextureWidget>("L2DScene");
    mL2DTexture = F::DrawInto(mLive2DCamera.get(), mL2DScene.get());
    mSkillPreviewSceneTexture = FindInLayout<engine::TextureWidget>("BattleScene");
    mSkillPreviewSceneCamera = FindInLayout<engine::Camera>("PreviewSkillCamera");
    mPreviewTexture = F::DrawInto(mSkillPreviewSceneCamera.get(), mSkillPreviewSceneTexture.get());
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
    mTalkData = GFunction::GetHometownTalkDataById(row.live2DActionId);
    if (mTalkData.groupId == 0) return;
    // One figure load at a time: a card shown meanwhile is picked up when the running load ends.
    if (mIsLoading) return;
    engine::Ref<UI_CharacterInfomationMini> self(this);
    mLoadL2DHandle = FrameTaskManager::StartFrameTaskEx(LoadL2D(self, mTalkData), {}, this);
    mLoadBgHandle = FrameTaskManager::StartFrameTaskEx(LoadBg(self), {}, this);
}

FrameTask UI_CharacterInfomationMini::LoadL2D(engine::Ref<UI_CharacterInfomationMini> self,
                                              THometownTalkData talkData) {
    namespace F = UI_CharacterInfomationMini_Figure_cpp;
    mIsLoading = true;
    const THometownTalkData talk = talkData.Clone();
    const std::string name = engine::text::toUtf8(GFunction::GetT2DCharPicName(talk.charId));
    const ResObjPtr holder = std::make_shared<ResObj>();
    if (RMS::IsExist()) {
        FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        co_yield std::move(load);
    }
    if (!self) co_return;
    engine::SceneObject* root = mLive2DRoot.get();
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    if (prefab && root && GFunction::ChkCharacterLive2D(talk.charId)) {
        engine::SceneObject* made = engine::assets::instantiate(*prefab, root);
        L2DModel* model = made ? made->getComponent<L2DModel>() : nullptr;
        if (model) {
            // Made under the root at once (hidden): a panel destroyed while it loads takes it along.
            model->Visible(false);
            const engine::Ref<L2DModel> figure(model);
            const engine::Vec3 scale = figure->transform().localScale();
            FrameTask load = model->Load(mLive2DRender.get(), true);
            co_yield std::move(load);
            if (!self) co_return;
            if (figure) {
                engine::Transform& t = figure->transform();
                t.setLocalScale(scale);
                t.setLocalPosition(F::kFigurePos);
                t.setLocalRotation(engine::Quat::identity);
                figure->object().setActive(true);
                mLive2DModel = figure;
            }
        } else {
            // A template without a figure component is no figure.
            engine::logf(engine::LogLevel::Error, F::kSender, "{} is not a figure template", name);
            if (made) engine::scene::destroy(made);
        }
    } else if (prefab && root) {
        engine::SceneObject* made = engine::assets::instantiate(*prefab, root);
        T2DModel* picture = made ? made->getOrAddComponent<T2DModel>() : nullptr;
        if (picture) {
            made->setLayer(engine::scene::layerFromName("Default"));
            const engine::Ref<T2DModel> ref(picture);
            FrameTask load = picture->Load(talk.charId);
            co_yield std::move(load);
            if (!self) co_return;
            if (ref) {
                engine::Transform& t = ref->transform();
                ref->object().setLayer(engine::scene::layerFromName("UI"));
                t.setLocalScale({F::kPictureScale, F::kPictureScale, F::kPictureScale});
                t.setLocalPosition(F::kPicturePos);
                t.setLocalRotation(engine::Quat::identity);
                ref->object().setActive(true);
                mTouch2DModel = ref;
            }
        }
    } else {
        engine::logf(engine::LogLevel::Warning, F::kSender, "figure {} did not load", name);
    }
    holder->DelObj();
    SetLive2DDisplay(mLastPage != EInfoPage::Skill);
    mIsLoading = false;
    mLoadL2DHandle.reset();
    if (mTalkData.groupId != talk.groupId) {
        SetLive2DDisplay(false);
        SetCharL2D(mData.CardID);
    }
}

FrameTask UI_CharacterInfomationMini::LoadBg(engine::Ref<UI_CharacterInfomationMini> self) {
    const std::string name = GFunction::GetBgPicFileName(mData.BattleData().bornCity);
    const ResObjPtr holder = std::make_shared<ResObj>();
    if (RMS::IsExist()) {
        FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        co_yield std::move(load);
    }
    if (!self) co_return;
    if (auto texture = holder->loadedObj.as<engine::render::Texture2D>()) {
        if (engine::TextureWidget* bg = mBackground.get()) bg->mainTexture = texture;
    } else {
        engine::logf(engine::LogLevel::Warning, UI_CharacterInfomationMini_Figure_cpp::kSender,
                     "background {} did not load", name);
    }
    holder->DelObj();
    mLoadBgHandle.reset();
}

void UI_CharacterInfomationMini::SetLive2DDisplay(bool show) {
    namespace F = UI_CharacterInfomationMini_Figure_cpp;
    if (L2DModel* model = mLive2DModel.get()) {
        if (model->Visible() == show) return;
        mVoice2Timer = -1.0f;
        if (!show) model->FadeVoice(0.0f, F::kVoiceFade);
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

bool UI_CharacterInfomationMini::TouchBlocked(const engine::Vec3& world, int layerMask) {
    engine::physics2d::overlapPointAll({world.x, world.y}, mBlockHits, layerMask);
    for (const engine::Collider2D* hit : mBlockHits)
        if (hit && hit->object().name().find("Block") != std::string::npos) return true;
    return false;
}

void UI_CharacterInfomationMini::UpdateTouch() {
    namespace F = UI_CharacterInfomationMini_Figure_cpp;
    L2DModel* figure = mLive2DModel.get();
    L2DTouch* touch = mTouch.get();
    engine::Camera* calc = mLive2DCameraCalc.get();
    engine::SceneObject* root = mLive2DRoot.get();
    if (!figure || !figure->Visible() || mIsLoading || !touch || !calc || !root) return;
    touch->ProcessTouches();
    const TouchDetail& t = touch->mCurrentTouch;
    if (!t.touchBegan && !t.draging && !t.touchEnded) return;
    const engine::Vec3 w = calc->screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    const engine::Vec3 local = root->transform().inverseTransformPoint(w);
    const auto mask = static_cast<int>(calc->cullingMask);
    if (t.touchBegan) {
        if (TouchBlocked(w, mask)) return;
        std::int32_t sensor = 0;
        if (figure->GetTouchIndex(*calc, t.pos.x, t.pos.y, sensor)) {
            OnTouchEvent(sensor);
            return;
        }
        figure->FocusOn(local.x * F::kGazeGain, local.y * F::kGazeGain);
        if (engine::random().nextDouble() < F::kEggChance) OnTouchEvent(F::kEgg2);
    } else if (t.draging) {
        if (TouchBlocked(w, mask)) {
            figure->SetTrakcing(false, false, false);
            return;
        }
        figure->SetTrakcing(true, false, false);
        figure->FocusOn(local.x * F::kGazeGain, local.y * F::kGazeGain + F::kGazeLift);
    } else {
        figure->SetTrakcing(false, false, false);
    }
}

void UI_CharacterInfomationMini::UpdateTouch2D() {
    T2DModel* picture = mTouch2DModel.get();
    L2DTouch* touch = mTouch.get();
    engine::Camera* calc = mLive2DCameraCalc.get();
    if (!picture || !picture->object().activeSelf() || !touch || !calc) return;
    touch->ProcessTouches();
    const TouchDetail& t = touch->mCurrentTouch;
    if (!t.touchBegan) return;
    const engine::Vec3 w = calc->screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    if (TouchBlocked(w, static_cast<int>(calc->cullingMask))) return;
    std::int32_t sensor = 0;
    if (picture->GetTouchIndex(*calc, t.pos.x, t.pos.y, sensor)) OnTouchEvent(sensor);
}

void UI_CharacterInfomationMini::UpdateLive2DExpression() {
    L2DModel* figure = mLive2DModel.get();
    if (!figure) return;
    const float dt = engine::clock().delta();
    if (mL2DBlushTimer >= 0.0f) {
        mL2DBlushTimer -= dt;
        if (mL2DBlushTimer < 0.0f) {
            OppaiContinueTouchCount = 0;
            figure->PlayExpression(figure->FirstExpressionName());
            figure->BlushVal(0.0f);
            figure->EyeLightVal(0.0f);
            figure->YandereVal(0.0f);
        }
    }
    if (mL2DForcePlayTime > 0.0f) mL2DForcePlayTime -= dt;
}

void UI_CharacterInfomationMini::UpdateLive2DTalk() {
    if (!mLive2DModel && !mTouch2DModel) return;
    if (mVoice2Timer < 0.0f) return;
    mVoice2Timer -= engine::clock().delta();
    if (mVoice2Timer < 0.0f) PlayCurrentLive2DVoice(static_cast<std::int32_t>(mCurrentTalkMessage.voiceId));
}

// ---- touch talk ----

void UI_CharacterInfomationMini::OnTouchEvent(std::int32_t iSensorIdx) {
    namespace F = UI_CharacterInfomationMini_Figure_cpp;
    if (mL2DForcePlayTime > 0.0f) return;
    std::int32_t sensor = iSensorIdx;
    if (sensor == 0 && mL2DBlushTimer >= 0.0f) ++OppaiContinueTouchCount;
    if (OppaiContinueTouchCount >= F::kEggTouches) {
        OppaiContinueTouchCount = 0;
        if (IsHaveEasterEgg(1)) sensor = F::kEgg1;
    }
    if (sensor == F::kEgg3 && !IsHaveEasterEgg(3)) return;
    if (sensor == F::kEgg2 && !IsHaveEasterEgg(2)) return;
    const TTalkMessage line = GetRandomTalkMessage(sensor);
    mCurrentTalkMessage = line;
    if (F::NoLine(line)) return;
    const TL2DActionSet set = GFunction::GetL2DActionSetById(line.actionSetId);
    if (L2DModel* model = mLive2DModel.get()) {
        model->PlayMotionQueue(set);
        model->BlushVal(set.blush);
        model->EyeLightVal(set.eyeReflect);
        model->YandereVal(set.yandere);
    }
    const bool blush = F::Blushes(set);
    if (blush) mL2DBlushTimer = F::kBlushTime;
    mL2DForcePlayTime = line.forcePlayTime;
    if (line.voiceId2 != 0) {
        mVoice2Timer = F::kLeadInTime;
        PlayCurrentLive2DVoice(static_cast<std::int32_t>(line.voiceId2));
        if (blush) mL2DBlushTimer = F::kBlushTimeWithLeadIn;
    } else if (line.voiceId != 0) {
        mVoice2Timer = -1.0f;
        PlayCurrentLive2DVoice(static_cast<std::int32_t>(line.voiceId));
    }
}

TTalkMessage UI_CharacterInfomationMini::GetRandomTalkMessage(std::int32_t iSensorIdx) const {
    namespace F = UI_CharacterInfomationMini_Figure_cpp;
    if (mTalkData.charId == 0 || mTalkData.groupId == 0 || mTalkData.messageList.empty()) return {};
    if (iSensorIdx < 0 || iSensorIdx >= F::kGreetEnd) return {};
    if (iSensorIdx >= F::kGreetFirst)
        return mTalkData.GetSensorRndMsg(2, GConst::WORD_CHECK[static_cast<std::size_t>(iSensorIdx - F::kGreetFirst)]);
    for (std::size_t i = 0; i < mTalkData.sensorAreaIdAy.size(); ++i) {
        if (mTalkData.sensorAreaIdAy[i] != iSensorIdx) continue;
        if (i >= GConst::DWORD_CHECK.size()) return {};
        return mTalkData.GetSensorRndMsg(0, GConst::DWORD_CHECK[i]);
    }
    return {};
}

bool UI_CharacterInfomationMini::IsHaveEasterEgg(std::int32_t iIndex) const {
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= GConst::WORD_CHECK.size()) return false;
    const std::uint16_t bit = GConst::WORD_CHECK[static_cast<std::size_t>(iIndex)];
    for (const TTalkMessage& m : mTalkData.messageList)
        if ((m.sensorGreet & bit) != 0) return true;
    return false;
}

void UI_CharacterInfomationMini::PlayCurrentLive2DVoice(std::int32_t SoundID) {
    if (L2DModel* model = mLive2DModel.get()) {
        model->StopVoice();
        model->PlayVoice(SoundID);
        return;
    }
    if (T2DModel* picture = mTouch2DModel.get()) {
        picture->StopVoice();
        picture->PlayVoice(SoundID);
    }
}

// ---- battle-model preview ----

void UI_CharacterInfomationMini::SetCharPreview() {
    if (mIsLoadingChar) return;
    FrameTaskManager::StartFrameTaskEx(LoadPreviewChar(engine::Ref<UI_CharacterInfomationMini>(this)), {}, this);
}

FrameTask UI_CharacterInfomationMini::LoadPreviewChar(engine::Ref<UI_CharacterInfomationMini> self) {
    namespace F = UI_CharacterInfomationMini_Figure_cpp;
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
    const engine::Ref<engine::SceneObject> root = mSkillPreviewRoot;
    auto build = [&](engine::SceneObject* stand, const engine::Vec3& at) -> ModelAnimController* {
        if (!mms || !stand) return nullptr;
        TModelInfo request(cardId, weaponId, stand, at, {}, {1.0f, 1.0f, 1.0f}, nullptr, nullptr);
        if (engine::SceneObject* r = root.get()) request.mWorldTransform = &r->transform();
        request.mSyncSortOrder = true;
        return mms->InitNewInGameModel(request);
    };
    if (ModelAnimController* model = build(mSkillPreviewCharStand.get(), mSkillPreviewCharOriginalPos)) {
        mSkillPreviewChar = model;
        if (engine::Transform* point = model->RootTransform()) point->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        model->Play(ESkillAnimation::Ready);
    } else {
        engine::logf(engine::LogLevel::Warning, F::kSender, "no preview model for card {}", cardId);
    }
    if (ModelAnimController* target = build(mSkillPreviewTargetStand.get(), mSkillPreviewTargetOriginalPos)) {
        mSkillPreviewTarget = target;
        target->mStandIdx = F::kTargetStand;
        target->ShowModel(false);
    }
    mPreviewCardId = cardId;
    mIsLoadingChar = false;
    if (Visible() && mData.CardID != cardId) SetCharPreview();
}

void UI_CharacterInfomationMini::ReleasePreview() {
    for (auto* model : {&mSkillPreviewChar, &mSkillPreviewTarget}) {
        if (ModelAnimController* m = model->get()) engine::scene::destroy(&m->object());
        *model = nullptr;
    }
}

void UI_CharacterInfomationMini::SetPreviewCharDisplay(bool show) {
    engine::SceneObject* root = mSkillPreviewRoot.get();
    if (!root || root->activeSelf() == show) return;
    root->setActive(show);
    ModelAnimController* model = mSkillPreviewChar.get();
    if (!model) return;
    model->StopAllTween();
    if (!show) {
        model->StopAnimation();
        return;
    }
    model->transform().setLocalPosition(mSkillPreviewCharOriginalPos);
    model->Rotation({0.0f, 180.0f, 0.0f});
    model->Play(ESkillAnimation::Ready);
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
