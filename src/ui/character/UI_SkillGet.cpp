/*
 * Shows the skill a card has gained: the card's picture slides in, its battle model dashes on and
 * cheers, light effects and a sound play, then the texts appear and a touch leads on to the map.
 * OpenSkillGet stores the card and skill index before showing the screen, and OnShow turns them
 * into a skill id and starts StartSkillGet, the coroutine that runs the steps in order. The
 * picture and model steps are coroutines of their own, which it waits for in turn. Since the
 * screen can go away during a wait, the coroutines carry a Ref to it and test that before touching
 * members again.
 */
#include "ui/character/UI_SkillGet.h"

#include "app/SceneObjectUtil.h"
#include "app/StageCalls.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <utility>

namespace UI_SkillGet_cpp {

constexpr const char* kSender = "UI_SkillGet";
constexpr float kFigureSlide = 0.7f;
constexpr float kPictureSlide = 0.3f;
constexpr float kTextHold = 1.0f;
constexpr engine::Vec3 kDashFrom{700.0f, -140.0f, 0.0f};

// Gives null both for a missing object and for one without a particle system, so Play and Stop
// need no checks of their own.
engine::ParticleSystem* Particles(const engine::Ref<engine::SceneObject>& obj) {
    return obj ? obj->getComponent<engine::ParticleSystem>() : nullptr;
}

void Play(const engine::Ref<engine::SceneObject>& obj) {
    kit::SetShown(obj, true);
    if (engine::ParticleSystem* p = Particles(obj)) p->restart();
}

void Stop(const engine::Ref<engine::SceneObject>& obj) {
    if (engine::ParticleSystem* p = Particles(obj)) p->stop(true, true);
}

}  // namespace UI_SkillGet_cpp

// The card and index must be set before Show, because OnShow reads them. Only the low 16 bits of
// the first parameter and the low 8 of the second are kept, so an index of 258 would arrive as 2.
void UI_SkillGet::OpenSkillGet(const TCommItemData& skillData) {
    mLastSkill = skillData;
    ++mOpenCount;
    engine::logf(engine::LogLevel::Info, UI_SkillGet_cpp::kSender, "skill kind {}", skillData.itemKind);
    UI_SkillGet* self = Inst();
    self->mCharId = static_cast<std::uint16_t>(skillData.itemPraAy[0] & 0xFFFF);
    self->mSkillIdx = static_cast<std::uint8_t>(skillData.itemPraAy[1] & 0xFF);
    self->Show(true);
}

ModelAnimController* UI_SkillGet::Model() const { return mModelController.get(); }

// Index 0 keeps the held skill, 1 gives no skill (0), and from 2 on it counts into the card's
// list: with three skills, 2 to 4 pick entries 0 to 2, and 5 falls back to held. The two early
// returns also keep the unsigned subtraction from wrapping.
std::uint16_t UI_SkillGet::SkillFromIndex(std::uint16_t charId, std::uint8_t skillIdx, std::uint16_t held) {
    if (skillIdx == 0) return held;
    if (skillIdx == 1) return 0;
    const auto& skills = GFunction::GetBattleCharData(charId).charSkill;
    const std::size_t i = static_cast<std::size_t>(skillIdx) - 2;
    return i < skills.size() ? skills[i].skillID : held;
}

// A widget the layout lacks leaves its Ref empty, and the later steps test for that and skip it.
void UI_SkillGet::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    mTouchScreen = FindUnder(root, "B_TouchScreen");
    AddBtnEvent(mTouchScreen.get(), "B_TouchScreen", 0);
    mBattleChar = FindUnder(root, "BattleChar");
    if (engine::SceneObject* o = FindUnder(root, "CharacterTexture"))
        mCharPic = o->getComponent<engine::TextureWidget>();
    if (engine::SceneObject* o = FindUnder(root, "L_CharName")) mCharNameL = o->getComponent<engine::Label>();
    if (engine::SceneObject* o = FindUnder(root, "L_CharSkill")) mSkillTitleL = o->getComponent<engine::Label>();
    if (engine::SceneObject* o = FindUnder(root, "L_CharSkillInfo"))
        mSkillTitleInfoL = o->getComponent<engine::Label>();
    mLightBackEff = FindUnder(root, LIGHT_BACK_EFF);
    mLightEff = FindUnder(root, LIGHT_EFF);
    mSkillEff = FindUnder(root, SKILL_EFF);
    if (engine::SceneObject* cam = FindUnder(root, "Live2DCamera")) mLive2DRender = cam->getOrAddComponent<L2DRender>();
    mLive2DRoot = FindUnder(root, "Live2DRoot");
}

void UI_SkillGet::InitEff() {
    UI_SkillGet_cpp::Stop(mLightEff);
    UI_SkillGet_cpp::Stop(mLightBackEff);
    UI_SkillGet_cpp::Stop(mSkillEff);
    kit::SetShown(mSkillEff, false);
}

void UI_SkillGet::OnShow(bool isShow) {
    if (!isShow) return;
    InitEff();
    mCharNpcId = GFunction::GetBattleCharData(mCharId).npcID;
    // The previous mSkillId goes in as the held value, so it stays when the index names no entry.
    mSkillId = SkillFromIndex(mCharId, mSkillIdx, mSkillId);
    FrameTaskManager::StartFrameTaskEx(StartSkillGet(engine::Ref<UI_SkillGet>(this)), {}, this);
}

FrameTask UI_SkillGet::StartSkillGet(engine::Ref<UI_SkillGet> self) {
    mIsTouchOk = false;
    // Touch stays off until the last step, so the screen can't be closed by a tap halfway through.
    kit::SetShown(mTouchScreen, false);
    {
        FrameTask pic = SetCharacterPic(self);
        co_yield std::move(pic);
    }
    if (!self) co_return;
    {
        FrameTask model = SetBattleCharacter(self);
        co_yield std::move(model);
    }
    if (!self) co_return;
    // The model's dash and cheer are waited for; without a model (card 0, or no stand in the layout) there is
    // nothing to wait for.
    while (self && mModelController && mModelController->IsPlaying()) co_yield nullptr;
    if (!self) co_return;
    UI_SkillGet_cpp::Play(mLightBackEff);
    UI_SkillGet_cpp::Play(mLightEff);
    UI_SkillGet_cpp::Play(mSkillEff);
    AudioSys::Inst()->PlaySound(SE_GET_SKILL);
    // Holds the texts back until the skill effect has finished; with no particle system the loop
    // ends at once.
    while (self) {
        engine::ParticleSystem* p = UI_SkillGet_cpp::Particles(mSkillEff);
        if (!p || !p->isPlaying()) break;
        co_yield nullptr;
    }
    if (!self) co_return;
    AudioSys::Inst()->PlayCharSound(mCharNpcId, ECharSound::WinPowerLvUp);
    if (engine::Label* l = mCharNameL.get()) l->setText(GFunction::GetCharName(mCharId, false));
    if (engine::Label* l = mSkillTitleL.get())
        l->setText(GFunction::GetSkillIntroNameStr(mSkillId) + GFunction::GetCommStr(CharacterTexts::SkillGot));
    if (engine::Label* l = mSkillTitleInfoL.get()) l->setText(GFunction::GetSkillIntroTextStr(mSkillId));
    co_yield engine::Wait::seconds(UI_SkillGet_cpp::kTextHold);
    if (!self) co_return;
    mIsTouchOk = true;
    kit::SetShown(mTouchScreen, true);
}

// Loads either the Live2D figure or the still picture, then starts its slide without waiting for
// it, so the battle model begins loading while the picture is still moving.
FrameTask UI_SkillGet::SetCharacterPic(engine::Ref<UI_SkillGet> self) {
    if (GFunction::ChkCharacterLive2D(mCharId)) {
        if (engine::TextureWidget* t = mCharPic.get()) t->object().setActive(false);
        bool isFigure = false;
        // The loader is stepped by hand and each value it yields is passed on, so this coroutine
        // waits exactly as long as the loader does.
        for (FrameTask t =
                 FigureLoad::LoadFigureKeepingScale(self, mCharId, mLive2DRoot, mLive2DRender, isFigure, mLive2DModel);
             t.MoveNext();)
            co_yield t.TakeYielded();
        if (!self) co_return;
        if (engine::SceneObject* root = mLive2DRoot.get()) {
            engine::Vec3 to = root->transform().localPosition();
            to.x = L2D_POS_X;
            TweenUtil::LocalMove(root->transform(), to, UI_SkillGet_cpp::kFigureSlide, nullptr);
        }
        co_return;
    }
    if (engine::TextureWidget* t = mCharPic.get()) {
        t->object().setActive(true);
        FrameTask pic = GTextureSys::SetCharPic(t, engine::text::toUtf8(GFunction::GetBigAttackPicture(mCharId)));
        co_yield std::move(pic);
        if (!self) co_return;
        // The widget is fetched again because it may have gone while the picture loaded.
        if (engine::TextureWidget* live = mCharPic.get()) {
            engine::Vec3 to = live->transform().localPosition();
            to.x = CHAR_PIC_POS_X;
            TweenUtil::LocalMove(live->transform(), to, UI_SkillGet_cpp::kPictureSlide, nullptr);
        }
    }
}

FrameTask UI_SkillGet::SetBattleCharacter(engine::Ref<UI_SkillGet> self) {
    if (mCharId == 0 || !mBattleChar) co_return;
    const std::uint16_t weapon = GFunction::GetBattleCharData(mCharId).wpID;
    if (MMS::IsExist()) {
        FrameTask load = MMS::Inst()->LoadSimpleModel(mCharId, weapon, nullptr, true, true, nullptr);
        co_yield std::move(load);
    }
    if (!self) co_return;
    ShowBattleChar();
}

// A model already standing for the same card is kept as it is, with no new dash; one for another
// card is destroyed first.
void UI_SkillGet::ShowBattleChar() {
    if (ModelAnimController* c = mModelController.get()) {
        if (c->CharID() == mCharId) return;
        engine::scene::destroy(&c->object());
        mModelController = {};
    }
    if (!MMS::IsExist()) return;
    engine::Ref<UI_SkillGet> self(this);
    const TModelInfo request(
        mCharId, GFunction::GetBattleCharData(mCharId).wpID, mBattleChar.get(),
        [self](ModelAnimController* c) {
            // Goes through the Ref because the callback may run after the screen is gone.
            if (UI_SkillGet* me = self.get()) me->PlayIdle(c);
        },
        nullptr);
    ModelAnimController* made = MMS::Inst()->InitNewInGameModel(request);
    if (!made) {
        engine::logf(engine::LogLevel::Warning, UI_SkillGet_cpp::kSender, "no model for card {}", mCharId);
        return;
    }
    // Idle comes before the dash, since playing it afterwards would replace the dash. PlayIdle
    // also stores the controller that StartSkillGet polls.
    PlayIdle(made);
    made->transform().setLocalPosition(UI_SkillGet_cpp::kDashFrom);
    engine::Ref<ModelAnimController> model(made);
    // The target has the same height as kDashFrom, so the run is level. The cheer follows from the
    // dash's callback, through a Ref in case the model has been destroyed by then.
    made->Play(ESkillAnimation::Dash, {BATTLE_CHAR_POS_X, -140.0f, 0.0f}, 1, [model] {
        if (ModelAnimController* m = model.get()) m->Play(ESkillAnimation::Win);
    });
}

void UI_SkillGet::PlayIdle(ModelAnimController* controller) {
    if (!controller) return;
    mModelController = controller;
    controller->Play(ESkillAnimation::Idle);
}

void UI_SkillGet::B_TouchScreen() {
    if (!mIsTouchOk) return;
    // Cleared first so a second tap can't open the map twice.
    mIsTouchOk = false;
    FrameTaskManager::StartFrameTaskEx(StageCalls::OpenMapM(true));
    CloseAndDestroy();
}

ENGINE_METHODS(UI_SkillGet, B_TouchScreen)
