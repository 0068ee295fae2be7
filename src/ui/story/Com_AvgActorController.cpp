/*
 * Runs one actor of a story scene, drawn either by a Live2D model or by a plain texture: it is
 * placed in a slot, faded or slid in and out, moved, shaken, and dimmed while silent. Init must
 * come first, since it finds the component that the other calls work on and hides it. Commands
 * hand control back to the story through GoNext, either at once, from the callback of a tween or
 * shake, or from the countdown in update. The slot index is shared state: it is -1 while the actor
 * is off stage or on its way out.
 */
#include "ui/story/Com_AvgActorController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "present/TweenUtil.h"
#include "present/VibrateEff.h"
#include "rules/GFunction.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"

namespace Com_AvgActorController_cpp {

// A texture actor takes only red, green and blue from these two; SetCharTalk replaces the alpha
// with the widget's own.
const engine::Color kTalkClr{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kSilentClr{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace Com_AvgActorController_cpp

L2DModel* Com_AvgActorController::Model() const { return mActorL2DModel.get(); }

// Tweens and timers can end after the story page has gone; there is then nothing to advance and
// the call does nothing.
void Com_AvgActorController::GoNext() {
    if (UI_AvgMode::IsExist()) UI_AvgMode::Inst()->CommGoNext();
}

void Com_AvgActorController::Init(std::uint16_t charID, std::int32_t actorDepth) {
    mActorL2DModel = object().getComponent<L2DModel>();
    if (mActorL2DModel) mActorL2DModel->Visible(false);
    mActorTexture = object().getComponent<engine::TextureWidget>();
    if (mActorTexture) {
        mActorTexture->setDepth(actorDepth);
        mActorTexture->setAlpha(0.0f);
    }
    mActorTrans = &transform();
    // The kind follows from the character id, not from the components found above, so PlayAni
    // tests both the kind and the model.
    mCharType = GFunction::ChkCharacterLive2D(charID) ? EAvgCharType::Live2D : EAvgCharType::Texture;
    mCharID = charID;
    mActorPos = -1;
    mTalkTime = 0.0f;
    mTalkTimeCount = 0.0f;
    mInited = true;
    RestPose();
}

// Enabling can happen before Init, when neither the model nor the kind is known yet, so the pose
// is left to Init in that case.
void Com_AvgActorController::onEnable() {
    if (mInited) RestPose();
}

void Com_AvgActorController::RestPose() { PlayAni({0, 0, 0, 0, 1, 1}); }

// An actor that is leaving already counts as not shown, although it is still drawn, because Show
// clears the slot when the exit starts.
bool Com_AvgActorController::IsShown() const {
    if (mActorPos < 0) return false;
    if (mActorL2DModel) return mActorL2DModel->Visible();
    return mActorTexture && mActorTexture->alpha() > 0.0f;
}

void Com_AvgActorController::SetVisible(bool visible) {
    if (mActorL2DModel) mActorL2DModel->Visible(visible);
    if (mActorTexture) mActorTexture->setAlpha(visible ? 1.0f : 0.0f);
}

void Com_AvgActorController::PlaceAt(engine::SceneObject* pos) {
    if (pos) transform().setLocalPosition(pos->transform().localPosition());
}

// Returns false only for a refused slot; nothing has changed then and GoNext is not called, so the
// caller has to carry the story on. The slot is checked for the hiding kinds too.
bool Com_AvgActorController::Show(ECharShowKind showKind, std::int32_t showPos) {
    if (!CheckShowPos(showPos)) return false;
    mActorPos = showPos;
    engine::SceneObject* at = mActorPosAy[static_cast<std::size_t>(showPos)].get();
    // The callbacks run after this call has returned, so they test this reference before touching
    // the actor.
    const engine::Ref<Com_AvgActorController> self(this);
    auto next = [self] {
        if (self) GoNext();
    };
    auto hideThenNext = [self] {
        if (!self) return;
        self->SetVisible(false);
        GoNext();
    };
    switch (showKind) {
        case ECharShowKind::Show:
        case ECharShowKind::FadeIn: {
            // FadeIn advances the story when the fade ends. Show also fades, over SHOW_SECS, but
            // advances at once and passes no callback, otherwise the story would step twice.
            const bool waits = showKind == ECharShowKind::FadeIn;
            const float secs = waits ? FADE_SECS : SHOW_SECS;
            if (mActorL2DModel) {
                mActorL2DModel->StartFadeIn(waits ? L2DModel::Action(next) : L2DModel::Action{}, secs);
                mActorL2DModel->Visible(true);
            } else if (mActorTexture) {
                mActorTexture->setAlpha(0.0f);
                TweenUtil::FadeAlpha(*mActorTexture, 0.0f, 1.0f, secs, 0.0f, engine::tween::Ease::Linear,
                                     waits ? TweenUtil::Action(next) : TweenUtil::Action{});
            } else if (waits) {
                // Nothing to fade: the story goes on rather than waiting for a fade that never ends.
                GoNext();
            }
            PlaceAt(at);
            if (!waits) GoNext();
            return true;
        }
        case ECharShowKind::RtoLShow:
        case ECharShowKind::LtoRShow: {
            engine::SceneObject* from = showKind == ECharShowKind::RtoLShow ? mPosROut.get() : mPosLOut.get();
            PlaceAt(from);
            SetVisible(true);
            // Read after the actor was put at the edge marker: without a slot object the target
            // equals the start, and the tween still ends in GoNext.
            const engine::Vec3 to = at ? at->transform().localPosition() : transform().localPosition();
            TweenUtil::LocalMove(transform(), to, MOVE_SECS, next);
            return true;
        }
        case ECharShowKind::HideToR:
        case ECharShowKind::HideToL: {
            engine::SceneObject* to = showKind == ECharShowKind::HideToR ? mPosROut.get() : mPosLOut.get();
            mActorPos = -1;
            const engine::Vec3 end = to ? to->transform().localPosition() : transform().localPosition();
            TweenUtil::LocalMove(transform(), end, MOVE_SECS, hideThenNext);
            return true;
        }
        case ECharShowKind::FadeOut:
            mActorPos = -1;
            if (mActorL2DModel) {
                mActorL2DModel->StartFadeOut(hideThenNext, FADE_SECS);
            } else if (mActorTexture) {
                mActorTexture->setAlpha(1.0f);
                TweenUtil::FadeAlpha(*mActorTexture, 1.0f, 0.0f, FADE_SECS, 0.0f, engine::tween::Ease::Linear,
                                     hideThenNext);
            } else {
                GoNext();
            }
            return true;
        case ECharShowKind::HideToD: {
            mActorPos = -1;
            engine::Vec3 end = transform().localPosition();
            end.y -= 1.0f;
            // InBack first pulls against the direction of travel, so the actor rises a little
            // before it drops.
            TweenUtil::LocalMove(transform(), end, DROP_SECS, engine::tween::Ease::InBack, hideThenNext);
            return true;
        }
        // An unknown kind hides the actor and still advances, so the story does not stall on it.
        default:
            SetVisible(false);
            mActorPos = -1;
            GoNext();
            return true;
    }
}

// Entry 0 is not read. A list shorter than six plays no motion, but the story page is unlocked in
// every case, also for texture actors.
void Com_AvgActorController::PlayAni(const std::vector<std::int32_t>& praAy) {
    if (mCharType == EAvgCharType::Live2D && mActorL2DModel && praAy.size() >= 6)
        mActorL2DModel->PlayMotionQueue(praAy[2], praAy[3], praAy[4], praAy[5], GFunction::GetBit0_15(praAy[1], 0));
    if (UI_AvgMode::IsExist()) UI_AvgMode::Inst()->UnLock();
}

// Times are in milliseconds and strength in hundredths: playTime 1500 gives 1.5 s and actPra 5
// gives 0.05, while 0 falls back to 1 s and 0.02. For the two moves actPra picks the curve
// instead. An id outside 1 to 4 returns false without advancing.
bool Com_AvgActorController::PlayMovement(std::int32_t actID, std::int32_t actPra, std::int32_t playTime,
                                          std::int32_t nextCmdTime) {
    if (actID < 1 || actID > 4) return false;
    mOriPos = transform().localPosition();
    const float d = playTime != 0 ? static_cast<float>(playTime) / 1000.0f : 1.0f;
    const float r = actPra != 0 ? static_cast<float>(actPra) / 100.0f : 0.02f;
    const engine::Ref<Com_AvgActorController> self(this);
    switch (static_cast<EAvgCharPicAct>(actID)) {
        case EAvgCharPicAct::UpAndDown:
        case EAvgCharPicAct::LeftAndRight: {
            const engine::AnimationCurve* curve =
                UI_AvgModeBg::IsExist() ? UI_AvgModeBg::Inst()->TweenCurve(actPra) : nullptr;
            if (!curve) {
                GoNext();
                return true;
            }
            engine::Vec3 to = mOriPos;
            if (actID == 1)
                to.y -= 0.5f;
            else
                to.x += 0.5f;
            TweenUtil::LocalMove(transform(), to, d, *curve, nullptr);
            // The wait is separate from the move: with playTime 2000 and nextCmdTime 500 the story
            // advances after 0.5 s while the actor moves on until 2 s.
            mNextCmdTime = nextCmdTime != 0 ? static_cast<float>(nextCmdTime) / 1000.0f : DEFAULT_NEXT_CMD_SECS;
            mNextCmdTimeCount = 0.0f;
            return true;
        }
        case EAvgCharPicAct::Shake: {
            VibrateEff& vib = *object().getOrAddComponent<VibrateEff>();
            vib.SetParamsForGObj();
            vib.SetShakeDuration(
                d, r, [](std::int32_t) { GoNext(); }, 0);
            return true;
        }
        case EAvgCharPicAct::Vibrate: {
            VibrateEff& vib = *object().getOrAddComponent<VibrateEff>();
            // The rest position is taken when the vibration starts, not again when it is switched off.
            if (!(vib.VibrateType() == VibrateEff::EVibrateType::TweenVibrate && vib.TimeDuration() > 0.0f))
                vib.SetParamsForGObj();
            vib.SetVibrateSwitch(r, nullptr, 0);
            GoNext();
            return true;
        }
        default: return false;
    }
}

// For a model, talkTime limits only the talking motion, which update stops; the bright colour
// stays until a call with isTalk false.
void Com_AvgActorController::SetCharTalk(bool isTalk, float talkTime) {
    if (mActorL2DModel) {
        if (isTalk) {
            mTalkTime = std::max(talkTime, MIN_TALK_SECS);
            mTalkTimeCount = 0.0f;
            mActorL2DModel->SetTextureColor(Com_AvgActorController_cpp::kTalkClr);
            mActorL2DModel->PlayTalk();
        } else {
            mActorL2DModel->SetTextureColor(Com_AvgActorController_cpp::kSilentClr);
            mActorL2DModel->StopTalk();
        }
    } else if (mActorTexture) {
        engine::Color c = isTalk ? Com_AvgActorController_cpp::kTalkClr : Com_AvgActorController_cpp::kSilentClr;
        // Keeps a hidden or half-faded picture as it is; the constant's alpha of 1 would make it
        // pop into view.
        c.a = mActorTexture->alpha();
        mActorTexture->setColor(c);
    }
}

// Values are hundredths: 50 gives 0.5, and -0.5 for the eye light, whose sign is turned. Other
// part numbers, and actors without a model, are ignored.
void Com_AvgActorController::SetSpParts(std::int32_t spParts, std::int32_t setVal) {
    if (!mActorL2DModel) return;
    const float v = static_cast<float>(setVal) / 100.0f;
    switch (spParts) {
        case 0: mActorL2DModel->EyeLightVal(-v); break;
        case 1: mActorL2DModel->BlushVal(v); break;
        case 3: mActorL2DModel->YandereVal(v); break;
        default: break;
    }
}

void Com_AvgActorController::update() {
    const float dt = engine::clock().delta();
    if (mTalkTime > 0.0f) {
        mTalkTimeCount += dt;
        if (mTalkTimeCount >= mTalkTime) {
            if (mActorL2DModel) mActorL2DModel->StopTalk();
            mTalkTime = 0.0f;
            mTalkTimeCount = 0.0f;
        }
    }
    if (mNextCmdTime > 0.0f) {
        mNextCmdTimeCount += dt;
        if (mNextCmdTimeCount >= mNextCmdTime) {
            // Cleared before GoNext, because the next command may start another movement on this
            // actor and set a new wait, which clearing afterwards would wipe out.
            mNextCmdTime = 0.0f;
            mNextCmdTimeCount = 0.0f;
            GoNext();
        }
    }
}

void Com_AvgActorController::onDestroy() {
    if (mActorL2DModel) mActorL2DModel->UnLoad();
    if (mActorTexture) mActorTexture->mainTexture = nullptr;
    mActorL2DModel = nullptr;
    mActorTexture = nullptr;
    mActorTrans = nullptr;
}
