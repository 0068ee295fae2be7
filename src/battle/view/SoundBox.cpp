/*
 * Plays one sound through an audio source and keeps its volume in step with the effect volume.
 * PlayLoaded starts the clip, volume notifications and fade writes adjust the source, and update()
 * watches for the end. Endings found there go through StopSound, which runs the callback, ends the
 * subscription and releases the clip.
 */
#include "battle/view/SoundBox.h"

#include "battle/view/AudioSys.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "ui/frame/TweenUtil.h"

#include <array>
#include <cmath>
#include <utility>

void SoundBox::awake() {
    engine::AudioSource* source = object().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    mSound = source;
    Subscribe(*AudioSys::Inst());
    // Takes the current volume, so a fade before the first notification does not scale by the
    // default 1.
    mVol = AudioSys::Inst()->SEVol();
}

void SoundBox::Subscribe(AudioSys& audioSys) {
    mObserver.Subscribe(&audioSys.SoundOB(), [this](float v) { OnNext(v); });
}

void SoundBox::Unsubscribe() { mObserver.Unsubscribe(); }

void SoundBox::OnNext(float v) {
    mVol = v;
    if (engine::AudioSource* s = mSound.get()) s->volume = mFadeFactor * v;
}

void SoundBox::FadeFactor(float value) {
    mFadeFactor = value;
    // While stopped the factor is just stored. While playing, an effect volume of 0.8 and a factor
    // of 0.5 give 0.4.
    if (!mIsPlaying) return;
    if (engine::AudioSource* s = mSound.get()) s->volume = mVol * value;
}

void SoundBox::PlayLoaded(engine::AssetRef<engine::audio::AudioClip> clip, std::int32_t soundID, float time, float vol,
                          float pitch, Action onStop) {
    mSoundID = soundID;
    // Stored before the clip check, so a missing clip runs the new callback through StopSound.
    mOnStop = std::move(onStop);
    if (!clip) {
        StopSound();
        return;
    }
    engine::AudioSource* s = mSound.get();
    // StopSound does not clear mIsPause, so a box stopped while paused needs Resume before it can
    // play again.
    if (mIsPause || !s) return;
    // A box played again after a stop follows the effect volume again (a stop ends the following).
    if (!mObserver.Unsubscriber()) {
        Subscribe(*AudioSys::Inst());
        mVol = AudioSys::Inst()->SEVol();
    }
    s->clip = std::move(clip);
    s->volume = AudioSys::Inst()->SEVol() * vol;
    s->pitch = pitch;
    if (s->enabled()) {
        s->setTime(time);
        s->play();
    }
    mIsPlaying = true;
}

void SoundBox::Fade(float endValue, float fTime) {
    TweenUtil::FadeVolume(*this, endValue, fTime, 0.0f, engine::tween::Ease::Linear, {});
}

void SoundBox::Mute(bool flag) {
    if (engine::AudioSource* s = mSound.get()) s->mute = flag;
}

void SoundBox::Loop(bool flag) {
    if (engine::AudioSource* s = mSound.get()) s->loop = flag;
}

void SoundBox::Pause() {
    mIsPause = true;
    if (engine::AudioSource* s = mSound.get()) s->pause();
}

void SoundBox::Resume() {
    mIsPause = false;
    if (engine::AudioSource* s = mSound.get()) s->unpause();
}

void SoundBox::StopSound() {
    mIsPlaying = false;
    // The exchange empties mOnStop before the call, so a callback that itself calls StopSound is
    // not run twice.
    if (Action stop = std::exchange(mOnStop, nullptr)) stop();
    Unsubscribe();
    if (engine::AudioSource* s = mSound.get()) {
        s->stop();
        s->clip = nullptr;
    }
}

// A sound that ran out, or whose volume fell to 0, ends its box; one paused by its user waits.
void SoundBox::update() {
    if (!mIsPlaying) return;
    const engine::AudioSource* s = mSound.get();
    // The pause flag excuses a silent source but not a volume of 0, which ends a paused box too.
    if (!s || (!s->isPlaying() && !mIsPause) || s->volume <= 0.0f) StopSound();
}

float SoundBox::GetCurrentVolume() const {
    const engine::AudioSource* s = mSound.get();
    if (!s || !s->isPlaying()) return 0.0f;
    std::array<float, 256> samples{};
    s->getOutputData(samples, 0);
    float sum = 0.0f;
    // Absolute values keep positive and negative samples from cancelling out: half at 0.5 and half
    // at -0.5 give 0.5.
    for (float v : samples) sum += std::fabs(v);
    return sum * (1.0f / 256.0f);
}
