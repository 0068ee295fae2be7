/*
 * Holds the story's stage: background, figures, stage camera and the effects over them. The player
 * preloads the figures in cast order, then calls in with one command at a time, naming a figure by
 * its list index plus 10. Commands that take time report back through GoNext, often after two
 * halves: a cover, then a reveal started from the first half's callback. The colour and times both
 * halves need are kept in members between them. Close cancels what is still scheduled and empties
 * the stage for the next story.
 */
#include "ui/home/UI_AvgModeBg.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "present/CameraEff.h"
#include "present/EffectPos.h"
#include "present/VibrateEff.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/common/Com_HotTweenCurve.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/story/Com_AvgActorController.h"

#include <memory>
#include <string>

namespace UI_AvgModeBg_cpp {

constexpr std::string_view kSender = "UI_AvgModeBg";

// Maps 0 to 255 onto 0 to 1 with full alpha, so 255, 128, 0 becomes about 1, 0.5, 0. Values
// outside the range are not clamped.
engine::Color Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace UI_AvgModeBg_cpp

void UI_AvgModeBg::OnLoadComplete() {
    // These positions are statics of the actor class, shared by all figures, and must be in place
    // before PreLoadActor makes the first one.
    Com_AvgActorController::mPosLOut = FindInLayout("AvgBackground/posLout");
    Com_AvgActorController::mPosROut = FindInLayout("AvgBackground/posRout");
    // Ordered right, middle, left: index 1 is the middle, and the stage's own particle position is
    // attached there.
    Com_AvgActorController::mActorPosAy = {FindInLayout("AvgBackground/posR"), FindInLayout("AvgBackground/posM"),
                                           FindInLayout("AvgBackground/posL")};
    if (engine::SceneObject* middle = Com_AvgActorController::mActorPosAy[1].get())
        mEffPos = middle->getOrAddComponent<EffectPos>();
    mAvgCamera = FindInLayout<engine::Camera>("AvgCamera");
    if (mAvgCamera) mAvgL2DRender = mAvgCamera->object().getOrAddComponent<L2DRender>();
    // Serves as a template: it stays hidden, picture figures are cloned from it, and its parent
    // becomes the parent of every figure.
    mTempImgChar = FindInLayout("AvgBackground/imgChar");
    if (mTempImgChar) mTempImgChar->setActive(false);
    mAvgBg = FindInLayout("AvgBackground/bgPic");
    if (engine::MeshRenderer* mesh = mAvgBg ? mAvgBg->getComponent<engine::MeshRenderer>() : nullptr) {
        // The quad draws its own material: one made here when the layout brings none.
        if (!mesh->sharedMaterial)
            mesh->sharedMaterial =
                std::make_shared<engine::render::Material>(engine::render::Shader::find("Unlit/Texture"));
        // Kept so that SetBgPic can exchange the texture directly. Without a mesh it stays null,
        // and background changes go on with the story but draw nothing.
        mAvgBgMaterial = mesh->sharedMaterial;
    }
    if (engine::SceneObject* root = LayoutRoot())
        if (auto* curves = root->getComponent<Com_HotTweenCurve>()) mTweenCurveAy = curves->mTweenEaseCurveAy;
    SetUpScale();
}

// Places the stage camera inside the rectangle of the UI camera. The result is written back to the
// rectangle it is computed from, so a second call would start from the already mapped value.
void UI_AvgModeBg::SetUpScale() {
    object().transform().setLocalScale({STAGE_SCALE, STAGE_SCALE, STAGE_SCALE});
    engine::Camera* ui = WidgetUtil::CameraFor2DUI();
    if (!ui || !mAvgCamera) return;
    const engine::Rect u = ui->rect();
    const engine::Rect s = mAvgCamera->rect();
    // Layouts carry no camera rectangle: a stage camera laid out over the whole view stands at its top, above the
    // chat area.
    const float top = s.y > 0.0f ? s.y : 1.0f - VIEWPORT_HEIGHT;
    // Suppose a VIEWPORT_HEIGHT of 0.6 and a UI rectangle at y 0.1 with height 0.8: top is 0.4, so
    // y becomes 0.42 and the height 0.48. The upper edge is then 0.9, the same as the UI's.
    mAvgCamera->setRect({u.x, u.y + top * u.height, u.width, u.height * VIEWPORT_HEIGHT});
}

VibrateEff* UI_AvgModeBg::CameraVibrate() const { return mAvgViEff.get(); }
L2DRender* UI_AvgModeBg::AvgL2DRender() const { return mAvgL2DRender.get(); }

// The way back to the player for commands that end here. If the player is gone, the completion is
// dropped.
void UI_AvgModeBg::GoNext() {
    if (UI_AvgMode::IsExist()) UI_AvgMode::Inst()->CommGoNext();
}

// Made at first use and put on the stage camera, so that a shake moves the stage's view; without a
// camera the stage object itself carries it.
VibrateEff& UI_AvgModeBg::CameraVibrateEff() {
    if (!mAvgViEff) {
        engine::SceneObject& owner = mAvgCamera ? mAvgCamera->object() : object();
        mAvgViEff = owner.getOrAddComponent<VibrateEff>();
    }
    return *mAvgViEff;
}

// Makes one figure and parks it outside the stage. The load can take several frames, so `self` is
// tested after each yield before a member is touched.
FrameTask UI_AvgModeBg::PreLoadActor(std::uint16_t charID, std::int32_t actorDepth) {
    const engine::Ref<UI_AvgModeBg> self(this);
    if (VibrateEff* vib = mAvgViEff.get()) {
        // A continuous vibration left on by the last story is switched off, not only paused, so that the next
        // switch turns it on again.
        if (vib->VibrateType() == VibrateEff::EVibrateType::TweenVibrate && vib->TimeDuration() > 0.0f)
            vib->SetVibrateSwitch(0.0f, nullptr, 0);
        vib->StopAll();
    }
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charID));
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    engine::SceneObject* made = nullptr;
    // Characters with a Live2D model come from a prefab of their own; the others are a clone of
    // the template with their picture set on it.
    if (GFunction::ChkCharacterLive2D(charID)) {
        const ResObjPtr holder = std::make_shared<ResObj>();
        co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        if (!self) co_return;
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        made = prefab ? engine::assets::instantiate(*prefab) : nullptr;
        holder->DelObj();
        if (made) {
            // Read before the model loads and the figure is moved under its parent; the same scale
            // is put back further down.
            scale = made->transform().localScale();
            if (L2DModel* model = made->getComponent<L2DModel>()) {
                const engine::Ref<engine::SceneObject> keep(made);
                co_yield model->Load(mAvgL2DRender.get(), false);
                if (!self) co_return;
                if (!keep) made = nullptr;
            }
        }
        // An empty object takes the place of a figure that could not be loaded. Without an entry
        // in mActorList, the figures after it would move down one index and answer to the wrong
        // actor numbers.
        if (!made) {
            engine::logf(engine::LogLevel::Error, UI_AvgModeBg_cpp::kSender, "figure {} of character {} not loaded",
                         name, charID);
            made = engine::scene::createObject("Actor" + std::to_string(charID));
        }
    } else {
        if (!mTempImgChar) co_return;
        engine::Transform* holder = mTempImgChar->transform().parent();
        made = engine::scene::instantiate(*mTempImgChar, holder ? &holder->object() : nullptr);
        made->setActive(true);
        scale = made->transform().localScale();
        const engine::Ref<engine::SceneObject> keep(made);
        co_yield GTextureSys::SetCharPic(made->getComponent<engine::TextureWidget>(), name);
        if (!self || !keep) co_return;
    }
    engine::Transform* parent = mTempImgChar ? mTempImgChar->transform().parent() : nullptr;
    if (parent) made->transform().setParent(parent, false);
    made->transform().setLocalScale(scale);
    // Figures start at the left outside position, so none is seen before a ShowActor event brings
    // it in.
    if (engine::SceneObject* out = Com_AvgActorController::mPosLOut.get())
        made->transform().setLocalPosition(out->transform().localPosition());
    made->transform().setLocalRotation(engine::Quat::identity);
    Com_AvgActorController* actor = made->addComponent<Com_AvgActorController>();
    actor->Init(charID, actorDepth);
    // The position in this list is the figure's address for the whole story: the first is actor
    // 10, the second 11.
    mActorList.emplace_back(actor);
}

// With three figures, 10 to 12 find one and 13 gives null. Numbers below 10 are no cast entries;
// that test comes first, because a negative index would turn into a huge unsigned one. Null can
// also mean a figure that has since been destroyed.
Com_AvgActorController* UI_AvgModeBg::Actor(std::int32_t actorID) const {
    const std::int32_t i = actorID - 10;
    if (actorID < 10 || static_cast<std::size_t>(i) >= mActorList.size()) return nullptr;
    return mActorList[static_cast<std::size_t>(i)].get();
}

// The return value tells RunEvent who moves the story on: on false it does so itself, on true it
// waits for a completion.
bool UI_AvgModeBg::SetPeopleShow(std::int32_t actorID, std::int32_t showKind, std::int32_t showPos) {
    Com_AvgActorController* actor = Com_AvgActorController::CheckShowPos(showPos) ? Actor(actorID) : nullptr;
    if (!actor) {
        engine::logf(engine::LogLevel::Warning, UI_AvgModeBg_cpp::kSender, "show of actor {} at {} skipped", actorID,
                     showPos);
        return false;
    }
    return actor->Show(static_cast<ECharShowKind>(showKind), showPos);
}

void UI_AvgModeBg::SetPeopleEmotion(const std::vector<std::int32_t>& praAy) {
    if (praAy.empty()) return;
    // An unknown actor is passed over silently: RunEvent does not wait for an emotion, so nothing
    // hangs on the result.
    if (Com_AvgActorController* actor = Actor(praAy[0])) actor->PlayAni(praAy);
}

bool UI_AvgModeBg::SetPeopleMovement(std::int32_t actorID, std::int32_t actID, std::int32_t actPra,
                                     std::int32_t playTime, std::int32_t nextCmdTime) {
    Com_AvgActorController* actor = Actor(actorID);
    if (!actor) {
        engine::logf(engine::LogLevel::Warning, UI_AvgModeBg_cpp::kSender, "movement of actor {} skipped", actorID);
        return false;
    }
    return actor->PlayMovement(actID, actPra, playTime, nextCmdTime);
}

void UI_AvgModeBg::SetL2DPeopleSpParts(std::int32_t actorID, std::int32_t spParts, std::int32_t setVal) {
    if (Com_AvgActorController* actor = Actor(actorID)) actor->SetSpParts(spParts, setVal);
}

// Tells each figure on stage whether it is the speaker, so the previous one is switched off in the
// same pass. For 11 the figure at index 1 talks; for a number below 10 none matches and all of
// them fall silent.
void UI_AvgModeBg::SetPeopleTalk(std::int32_t actorID, float talkTime) {
    for (std::size_t i = 0; i < mActorList.size(); ++i) {
        Com_AvgActorController* actor = mActorList[i].get();
        if (!actor || actor->ActorPos() == -1) continue;
        actor->SetCharTalk(static_cast<std::int32_t>(i) == actorID - 10, talkTime);
    }
}

// -1 is given both for a number without a figure and for a figure that is off stage.
std::int32_t UI_AvgModeBg::GetActorPos(std::int32_t actorID) const {
    const Com_AvgActorController* actor = Actor(actorID);
    return actor ? actor->ActorPos() : -1;
}

void UI_AvgModeBg::SetBgPic(std::int32_t picID) {
    const std::string name = GFunction::GetBgPicFileName(picID);
    // A picture that is not preloaded leaves the present background in place.
    if (!mAvgBgMaterial || !RMSPreLoadMgr::ChkResObj(name)) return;
    mAvgBgMaterial->setTexture("_MainTex", RMSPreLoadMgr::GetResObj(name).as<engine::render::Texture2D>());
}

void UI_AvgModeBg::ChangeBgPic(std::int32_t picID, std::int32_t cameraEffID, bool continueStory) {
    const bool noPicture =
        !mAvgBgMaterial || !mAvgBgMaterial->hasTexture(engine::render::Shader::propertyId("_MainTex"));
    // The picture is exchanged at once in two cases: another effect is running, which a new one
    // would replace along with its continuation, or nothing is shown yet that would need covering.
    if (CameraEff::Inst()->IsEffing() || noPicture) {
        SetBgPic(picID);
        // Waiting here would hold the story with the lock set for good.
        if (continueStory) GoNext();
        return;
    }
    const engine::Ref<UI_AvgModeBg> self(this);
    auto done = [self](std::int32_t pic, std::int32_t eff) {
        if (self) self->DoChangeBgPic(pic, eff);
    };
    // 2 closes the blinds and 1 fades out before the exchange; any other value is a plain cut. The
    // picture and the effect id go along as arguments, so the second half knows which way to open
    // again.
    if (cameraEffID == 2)
        CameraEff::Inst()->StartEff(ENewCamEffect::VenetianBlindOut, BLIND_SECS, done, picID, 2);
    else if (cameraEffID == 1)
        CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 0.0f, done, picID, 1);
    else
        DoChangeBgPic(picID, cameraEffID);
}

void UI_AvgModeBg::DoChangeBgPic(int picId, int cameraEffId) {
    SetBgPic(picId);
    // The way back in starts before the next events run (they run while the screen is still covered): a camera
    // effect among them then replaces it instead of being replaced, and its continuation is not lost.
    if (cameraEffId == 2)
        CameraEff::Inst()->StartEff(ENewCamEffect::VenetianBlindIn, BLIND_SECS, std::function<void()>{});
    else if (cameraEffId == 1)
        CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, 0.0f, std::function<void()>{});
    // Called without waiting for the reveal. After a plain cut this runs inside the player's own
    // loop, which then just notes the completion.
    GoNext();
}

// The three values after the kind change their meaning with it: a colour for Fade, VenetianBlind
// and Flash, a strength and a time for the shakes, and a packed colour with two times for FlashEX.
void UI_AvgModeBg::PlayCameraEff(const std::vector<std::int32_t>& praAy) {
    const std::int32_t kind = praAy.empty() ? 0 : praAy[0];
    // All three or none: an event with fewer than four parameters runs with zeros, even if one or
    // two were given.
    const bool full = praAy.size() >= 4;
    const std::int32_t a = full ? praAy[1] : 0;
    const std::int32_t b = full ? praAy[2] : 0;
    const std::int32_t c = full ? praAy[3] : 0;
    // b is in milliseconds and a in hundredths: 1500 gives 1.5 seconds, 50 gives 0.5.
    const float t = static_cast<float>(b) / 1000.0f;
    const float r = static_cast<float>(a) / 100.0f;
    const engine::Ref<UI_AvgModeBg> self(this);
    auto end = [self](std::int32_t k) {
        if (self) self->DoPlayCameraEffEnd(k);
    };
    CameraEff* eff = CameraEff::Inst();
    if (kind >= 1 && kind <= 7 && UI_AvgMode::IsExist()) UI_AvgMode::Inst()->Lock();
    switch (static_cast<EAvgCameraEff>(kind)) {
        case EAvgCameraEff::Fade:
            // Kept in a member because the reveal starts later, from DoPlayCameraEffEnd, and has
            // to use the colour of the cover.
            mTempClr = UI_AvgModeBg_cpp::Rgb(a, b, c);
            eff->StartEffWithColor(ENewCamEffect::FadeOut, 0.0f, mTempClr, end, kind);
            break;
        case EAvgCameraEff::VenetianBlind:
            mTempClr = UI_AvgModeBg_cpp::Rgb(a, b, c);
            eff->StartEffWithColor(ENewCamEffect::VenetianBlindOut, BLIND_SECS, mTempClr, end, kind);
            break;
        case EAvgCameraEff::ScreenShake: {
            VibrateEff& vib = CameraVibrateEff();
            vib.SetParamsForCamera();
            // The shake has no second half: its end reaches the default branch of
            // DoPlayCameraEffEnd, which moves the story on.
            vib.SetShakeDuration(t, r, end, kind);
            break;
        }
        case EAvgCameraEff::ScreenVibrate: {
            VibrateEff& vib = CameraVibrateEff();
            vib.SetParamsForCamera();
            vib.SetVibrateSwitch(r, nullptr, 0);
            // The vibration would not end by itself, so its end is scheduled here. A time of 0 or
            // less falls back to the default length.
            invoke("DoScreenVibrateSlowEnd", b > 0 ? t : VIBRATE_DEFAULT_SECS);
            break;
        }
        // Stays on while the following events run, so the story moves on at once. If it is still
        // on when another story loads, PreLoadActor switches it off.
        case EAvgCameraEff::ScreenVibrateContinue: {
            VibrateEff& vib = CameraVibrateEff();
            vib.SetParamsForCamera();
            vib.SetVibrateSwitch(r, nullptr, 0);
            GoNext();
            break;
        }
        case EAvgCameraEff::Flash:
            mTempClr = UI_AvgModeBg_cpp::Rgb(a, b, c);
            eff->StartEffWithColor(ENewCamEffect::FadeOut, FLASH_OUT_SECS, mTempClr, end, kind);
            break;
        case EAvgCameraEff::FlashEX:
            mTempClr = GFunction::GetColorFromRGB(a);
            // b is the time of each fade and c the hold between them. With 200 and 500 the colour
            // comes in over 0.2 seconds, stays 0.5 and goes in 0.2, so the story moves on after
            // about 0.9.
            mFlashEXFadeTime = t;
            mFlashEXContinueTime = static_cast<float>(c) / 1000.0f;
            eff->StartEffWithColor(ENewCamEffect::FadeOut, mFlashEXFadeTime, mTempClr, end, kind);
            break;
        // An unknown kind starts nothing that could report back, so the story is moved on here.
        default: GoNext(); break;
    }
}

// The second half of an effect, run when the first has ended. The story moves on after the reveal
// and not after the cover.
void UI_AvgModeBg::DoPlayCameraEffEnd(int cameraEffId) {
    const engine::Ref<UI_AvgModeBg> self(this);
    auto next = [](std::int32_t) { GoNext(); };
    CameraEff* eff = CameraEff::Inst();
    switch (static_cast<EAvgCameraEff>(cameraEffId)) {
        case EAvgCameraEff::Fade: eff->StartEffWithColor(ENewCamEffect::FadeIn, 0.0f, mTempClr, next, 0); break;
        case EAvgCameraEff::VenetianBlind:
            eff->StartEffWithColor(ENewCamEffect::VenetianBlindIn, BLIND_SECS, mTempClr, next, 0);
            break;
        case EAvgCameraEff::Flash:
            eff->StartEffWithColor(ENewCamEffect::FadeIn, FLASH_IN_SECS, mTempClr, next, 0);
            break;
        // Holds the full colour for the set time; DoFlashEXEnd then begins the reveal.
        case EAvgCameraEff::FlashEX: invoke("DoFlashEXEnd", mFlashEXContinueTime); break;
        default: GoNext(); break;
    }
}

void UI_AvgModeBg::DoScreenVibrateSlowEnd() {
    // The story waits for the callback given to this switch, not just for the scheduled time to
    // run out.
    CameraVibrateEff().SetVibrateSwitch(
        0.5f, [](std::int32_t) { GoNext(); }, 0);
}

void UI_AvgModeBg::DoFlashEXEnd() {
    CameraEff::Inst()->StartEffWithColor(
        ENewCamEffect::FadeIn, mFlashEXFadeTime, mTempClr, [](std::int32_t) { GoNext(); }, 0);
}

// An id of 0 ends the running effect. Nothing is reported back, as RunEvent moves on by itself.
void UI_AvgModeBg::PlayParticleEff(std::int32_t effID) {
    if (!mEffPos) return;
    if (effID != 0)
        mEffPos->PlayEff(effID);
    else
        mEffPos->EndEff();
}

// The pointer leads into mTweenCurveAy, so it is good only as long as that list is not replaced.
// An index outside the list gives null, which callers have to expect.
const engine::AnimationCurve* UI_AvgModeBg::TweenCurve(std::int32_t idx) const {
    if (idx < 0 || static_cast<std::size_t>(idx) >= mTweenCurveAy.size()) return nullptr;
    return &mTweenCurveAy[static_cast<std::size_t>(idx)];
}

void UI_AvgModeBg::ClearAvgObjects() {
    // With the texture taken off, the next story's first background is set directly instead of
    // covering an old picture.
    if (mAvgBgMaterial) mAvgBgMaterial->setTexture("_MainTex", nullptr);
    // The whole object of each figure is destroyed, not just its controller. The list is emptied
    // afterwards, so that the next cast starts at index 0 again.
    for (const engine::Ref<Com_AvgActorController>& actor : mActorList)
        if (actor) engine::scene::destroy(&actor->object());
    mActorList.clear();
}

void UI_AvgModeBg::Close() {
    // A pending DoScreenVibrateSlowEnd or DoFlashEXEnd would otherwise fire after the close and
    // could push the next story on by a step.
    cancelInvoke();
    ClearAvgObjects();
    Show(false);
}

// invoke finds these two by name, so the strings used above have to match the names listed here.
ENGINE_METHODS(UI_AvgModeBg, DoScreenVibrateSlowEnd, DoFlashEXEnd)
