/*
 * Chooses what the figure plays and holds the state its update applies. Motions and expressions
 * are looked up by name in the dictionaries the load filled and started on their queues.
 * PlayMotionQueue starts the first motion and face and leaves a follow-up in mPlayMtn; PlayMotion
 * sets the time at which UpdateModel calls PlayNextMtn to start it. Face values and the lip-sync
 * mode are stored here and read at the next update. Changes that have to blend in call Wake, which
 * keeps the figure from resting meanwhile.
 */
#include "data/THomeData.h"
#include "engine/core/Random.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Runtime.h"
#include "live2d/L2DModel.h"
#include "present/AudioSys.h"
#include "present/SoundBox.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

// ---- motions ----

namespace L2DModel_Play_cpp {

// An idle motion's file name, "I" and its two-digit id (GConst::IDLE_ANI_NAME).
bool IsIdleMtnName(std::string_view name) {
    // "I01.mtn" passes, "I1.mtn" fails on its length. The casts are needed because isdigit is
    // undefined for negative char values.
    return name.size() == 7 && name[0] == 'I' && std::isdigit(static_cast<unsigned char>(name[1])) &&
           std::isdigit(static_cast<unsigned char>(name[2])) && name.substr(3) == ".mtn";
}

}  // namespace L2DModel_Play_cpp

// Returns the queue entry that IsActEnd takes, or -1 when the name is unknown or the queue is
// released. chkMSec is how long before the motion's end the follow-up falls due: a motion of 5000
// ms with 2000 is followed after about 3000 ms.
std::int32_t L2DModel::PlayMotion(const std::string& mtnName, std::int32_t chkMSec) {
    const auto found = mMotionDic.find(mtnName);
    if (found == mMotionDic.end() || !mMainMtnManager) return -1;
    // One idle blending into the next moves as slowly as either; anything else blends in at the full rate.
    const bool idle = L2DModel_Play_cpp::IsIdleMtnName(mtnName);
    // mIdleMotion still describes the outgoing motion here, so it must be tested before it is
    // overwritten; going from an action back to an idle wakes the figure too.
    if (!idle || !mIdleMotion) Wake();
    mIdleMotion = idle;
    // In 64 bits: the user clock runs past what 32 bits hold after 24 days.
    mPlayNextMtnTime = engine::l2d::userTimeMSec() + static_cast<std::int64_t>(found->second->durationMs()) -
                       static_cast<std::int64_t>(chkMSec);
    return static_cast<std::int32_t>(mMainMtnManager->start(found->second));
}

namespace L2DModel_Play_cpp {

// The random idles switch all the time, so their names are made once rather than formatted at every switch; a copy
// of one is short enough to need no heap.
std::string IdleMtnName(std::int32_t idleID) {
    static const auto kRandomIdles = [] {
        std::array<std::string, L2DModel::MAX_RNDIDLE_NUM> names;
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = GFunction::GetL2DIdleMtnName(static_cast<std::int32_t>(i) + 1);
        return names;
    }();
    // Ids 1 to 3 sit in slots 0 to 2; an id outside that range, 0 included, is formatted on each
    // call.
    if (idleID >= 1 && idleID <= L2DModel::MAX_RNDIDLE_NUM) return kRandomIdles[static_cast<std::size_t>(idleID) - 1];
    return GFunction::GetL2DIdleMtnName(idleID);
}

}  // namespace L2DModel_Play_cpp

void L2DModel::PlayIdle(std::int32_t idleID) {
    const std::string name = L2DModel_Play_cpp::IdleMtnName(idleID);
    if (!name.empty()) PlayMotion(name, 2000);
}

// The follow-up of an action falls due one second before its end, against two seconds for an idle.
std::int32_t L2DModel::PlayAct(std::int32_t actID) {
    const std::string name = GFunction::GetL2DActMtnName(actID);
    return name.empty() ? -1 : PlayMotion(name, 1000);
}

// Cosmetic: drawn from the engine's generator, never from the game's, so a figure's idles do not shift the
// rules' rolls.
void L2DModel::PlayRandomIdle() {
    if (mIdleMtnFilesAy.empty()) return;
    // The remainder picks one of three ids: a roll of 7 gives 7 % 3 + 1 = 2.
    const int r = engine::random().next(65535);
    PlayIdle(r % MAX_RNDIDLE_NUM + 1);
}

void L2DModel::PlayExpression(const std::string& expName) {
    // Asking for the face already shown does not restart its blend. An unknown name returns before
    // mLastEmoName changes, so the current face stays on record.
    if (expName == mLastEmoName || !mExpressionManager) return;
    const auto found = mExpressionDic.find(expName);
    if (found == mExpressionDic.end()) return;
    mLastEmoName = expName;
    Wake();
    mExpressionManager->start(found->second);
}

void L2DModel::PlayEmo(std::int32_t emoID) {
    const std::string name = GFunction::GetL2DFaceExpName(emoID);
    if (!name.empty()) PlayExpression(name);
}

void L2DModel::PlayMotionQueue(std::int32_t actID, std::int32_t emoID, std::int32_t idleID, std::int32_t idleEmo,
                               std::int32_t playType) {
    // An actID of 0 means no action: the idle starts at once, and idleEmo replaces the emoID
    // passed in.
    if (actID != 0) {
        PlayAct(actID);
    } else {
        PlayIdle(idleID);
        emoID = idleEmo;
    }
    PlayEmo(emoID);
    mPlayMtn.mainMtnName = L2DModel_Play_cpp::IdleMtnName(idleID);
    mPlayMtn.expMtnName = GFunction::GetL2DFaceExpName(idleEmo);
    // Without a motion name type 1 would have nothing to play, so it drops to 0 and random idles
    // follow.
    mPlayMtn.playType = mPlayMtn.mainMtnName.empty() ? 0 : playType;
    mPlayMtn.chkTime = 2000;
    // Clearing this lets PlayNextMtn start the new follow-up's expression even if it has the same
    // name as the previous one.
    mNowPlayExtName.clear();
}

void L2DModel::PlayMotionQueue(const TL2DActionSet& iDataSet) {
    PlayMotionQueue(iDataSet.act, iDataSet.emotion, iDataSet.actAfter, iDataSet.emotionAfter, iDataSet.blush,
                    iDataSet.eyeReflect, iDataSet.yandere);
}

void L2DModel::PlayMotionQueue(std::int32_t act, std::int32_t emotion, std::int32_t actAfter, std::int32_t emotionAfter,
                               float blush, float eyeReflect, float yandere) {
    // Both follow-up ids must be positive for a fixed follow-up: actAfter 2 with emotionAfter 0
    // gives type 0, so random idles come instead of idle 2.
    PlayMotionQueue(act, emotion, actAfter, emotionAfter, actAfter >= 1 && emotionAfter > 0 ? 1 : 0);
    BlushVal(blush);
    EyeLightVal(eyeReflect);
    YandereVal(yandere);
}

bool L2DModel::IsActEnd(std::int32_t queueID) const {
    // A released queue counts as ended, so a caller polling for the end does not wait on it for
    // ever.
    return !mMainMtnManager || mMainMtnManager->isFinished(static_cast<engine::l2d::MotionQueue::Entry>(queueID));
}

// The follow-up is never cleared: a queued idle keeps restarting before its own end until the next queue, and
// without one random idles keep coming.
void L2DModel::PlayNextMtn() {
    if (mPlayMtn.playType == 1 && !mPlayMtn.mainMtnName.empty()) {
        PlayMotion(mPlayMtn.mainMtnName, mPlayMtn.chkTime);
        // Forgetting the last face lets the PlayExpression below start the follow-up's face even
        // when the action already showed it.
        mLastEmoName.clear();
    } else if (mPlayMtn.playType != 1) {
        PlayRandomIdle();
    }
    // The face is started once per queue: the name is recorded on the first pass, and later
    // restarts of the idle skip it.
    if (!mPlayMtn.expMtnName.empty() && mPlayMtn.expMtnName != mNowPlayExtName) {
        PlayExpression(mPlayMtn.expMtnName);
        mNowPlayExtName = mPlayMtn.expMtnName;
    }
}

const std::string& L2DModel::FirstExpressionName() const {
    // Static, because the function returns a reference to it.
    static const std::string kNone;
    return mExpFilesAy.empty() || !mExpFilesAy.front() ? kNone : mExpFilesAy.front().name();
}

// ---- face values ----

void L2DModel::BlushVal(float v) {
    // A value out of range is ignored, not clamped: 1.2 leaves the former value in place. NaN
    // fails both comparisons and is ignored too.
    if (v >= 0.0f && v <= 1.0f) {
        if (v != mBlushVal) Wake();
        mBlushVal = v;
    }
}

void L2DModel::EyeLightVal(float v) {
    // This range runs downwards, from -1 to 0, unlike the other face values.
    if (v >= -1.0f && v <= 0.0f) {
        if (v != mEyeLightVal) Wake();
        mEyeLightVal = v;
    }
}

void L2DModel::YandereVal(float v) {
    if (v >= 0.0f && v <= 1.0f) {
        if (v != mYandereVal) Wake();
        mYandereVal = v;
    }
}

void L2DModel::SkirtUpVal(float v) {
    // NaN would pass through std::clamp unchanged and reach the model's parameter. Other values
    // are clamped, so 12 becomes 10.
    if (std::isnan(v)) return;
    const float value = std::clamp(v, 0.0f, 10.0f);
    if (value != mSkirtUpVal) Wake();
    mSkirtUpVal = value;
}

// ---- voice and lip sync ----

SoundBox* L2DModel::PlayingVoice() const { return mPlayingVoice.get(); }

void L2DModel::PlayVoice(std::int32_t vcID) {
    StartVoice(
        [vcID](std::function<void()> onStop) { return AudioSys::Inst()->PlayL2DVoice(vcID, std::move(onStop)); });
}

void L2DModel::StartVoice(const std::function<SoundBox*(std::function<void()>)>& play) {
    StopVoice();
    // The callback holds a Ref because the voice may stop after the figure is gone. play runs only
    // while AudioSys exists, which is why the callers use Inst() without a check.
    SoundBox* box = AudioSys::IsExist() ? play([self = engine::Ref<L2DModel>(this)] {
        if (L2DModel* m = self.get()) m->OnVoiceStop();
    })
                                        : nullptr;
    mPlayingVoice = box;
    if (box) mLipSyncType = ELipSyncType::RealTime;
}

// Talking is set only when a voice came back: a voice that did not play would otherwise read as talking until
// StopTalk, and the talk box of the home screen would never close early.
void L2DModel::PlayVoice(std::int32_t vcID, float time, float vol, float pitch) {
    StartVoice([=](std::function<void()> onStop) {
        return AudioSys::Inst()->PlayL2DVoice(vcID, time, vol, pitch, std::move(onStop));
    });
}

void L2DModel::StopVoice() {
    if (SoundBox* box = mPlayingVoice.get()) box->StopSound();
}

void L2DModel::FadeVoice(float endValue, float time) {
    if (SoundBox* box = mPlayingVoice.get()) box->Fade(endValue, time);
}

void L2DModel::OnVoiceStop() {
    mPlayingVoice = nullptr;
    mLipSyncType = ELipSyncType::NoSync;
}

// Advances the smoothing by one step per call and keeps the unscaled result for the next one; with
// no voice the mouth is closed.
float L2DModel::GetLipSyncValue(float scaleVol) {
    const SoundBox* box = mPlayingVoice.get();
    if (!box) return 0.0f;
    mLastLipSyncVal = LipSyncStep(mLastLipSyncVal, box->GetCurrentVolume());
    return mLastLipSyncVal * scaleVol;
}

// With last 0.5, a loudness of 0.9 gives 0.72 + 0.1 = 0.82 and one of 0.6 gives 0.12 + 0.4 = 0.52.
// Falling from 0.9 to 0.1 gives 0.03 + 0.63 = 0.66.
float L2DModel::LipSyncStep(float last, float loudness) {
    if (std::fabs(last - loudness) < 0.2f) return 0.2f * loudness + 0.8f * last;
    if (last - loudness > 0.2f) return 0.3f * loudness + 0.7f * last;
    return 0.8f * loudness + 0.2f * last;
}

// ---- tint and fades ----

void L2DModel::SetTextureColor(engine::Color showClr) {
    // During a fade, setting the base colour here would put the alpha back to 1, so the running
    // fade gets the new colour through SetClr instead. Before the load ends the colour is only
    // stored, and Load applies it.
    if (mLive2DModel && mIsLoaded && !(mAlphaFade && mAlphaFade->IsStart()))
        mLive2DModel->setBaseColor(1.0f, showClr.r, showClr.g, showClr.b);
    mTextureClr = showClr;
    if (mAlphaFade) mAlphaFade->SetClr(showClr);
}

void L2DModel::StartFadeIn(Action endFunc, float fadeTime) {
    // Without a model endFunc is dropped and not called, so a caller must not depend on it; the
    // same holds for StartFadeOut.
    if (!mLive2DModel) return;
    Wake();
    // Alpha starts at 0 so that the figure is not drawn opaque before the fade's first step.
    mLive2DModel->setBaseColor(0.0f, mTextureClr.r, mTextureClr.g, mTextureClr.b);
    if (mAlphaFade) mAlphaFade->StartFadeIn(std::move(endFunc), mTextureClr, fadeTime);
}

void L2DModel::StartFadeOut(Action endFunc, float fadeTime) {
    if (!mLive2DModel) return;
    Wake();
    mLive2DModel->setBaseColor(1.0f, mTextureClr.r, mTextureClr.g, mTextureClr.b);
    if (mAlphaFade) mAlphaFade->StartFadeOut(std::move(endFunc), mTextureClr, fadeTime);
}

// ---- gaze ----

void L2DModel::FocusOn(float iX, float iY) {
    Wake();
    if (mEyeFocusTrack && mLive2DModel) mEyeFocusTrack->setEyeTrackTarget(iX, iY, *mLive2DModel);
}

void L2DModel::SetTrakcing(bool isTracking, bool isSkipBody, bool isSkipHead) {
    // The eye track is gone after a release, and the call then does nothing.
    if (!mEyeFocusTrack) return;
    Wake();
    mEyeFocusTrack->setEyeTrack(isTracking);
    mEyeFocusTrack->setSkipBody(isSkipBody);
    mEyeFocusTrack->setSkipHead(isSkipHead);
}

void L2DModel::SetTrackingTime(std::int32_t moveTime, std::int32_t stayTime) {
    if (mEyeFocusTrack) mEyeFocusTrack->setEyeTrackTime(moveTime, stayTime);
}
