/*
 * Runs one sound from request to return. PlaySound numbers the use, looks for the clip in the
 * caches and otherwise loads or streams it; PlayClip, or StreamSound itself after its wait, then
 * starts the source. From there update polls the source each frame and calls StopSound when the
 * sound is over. StopSound is the common exit for finished, failed and cancelled sounds: it ends
 * the use, runs the callback and gives the box back to the pool.
 */
#include "present/SoundBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "present/AudioSys.h"
#include "present/SoundBoxPool.h"
#include "present/TweenUtil.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"

#include <array>
#include <cmath>
#include <utility>

// Subscribe comes with the first read of the effect volume, so mVol holds a real value before a
// change is ever announced.
void SoundBox::awake() {
    engine::AudioSource* source = object().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    mSound = source;
    Subscribe(*AudioSys::Inst());
    mVol = AudioSys::Inst()->SEVol();
}

void SoundBox::Subscribe(AudioSys& audioSys) {
    mFollowing = true;
    mObserver.Subscribe(&audioSys.SoundOB(), [this](float v) { OnNext(v); });
}

void SoundBox::Unsubscribe() {
    mFollowing = false;
    mObserver.Unsubscribe();
}

void SoundBox::OnNext(float v) {
    // The subscription outlives a stop, so values still arrive at an idle box. They are dropped
    // here, and PlayClip reads the volume afresh at the next start.
    if (!mFollowing) return;
    mVol = v;
    if (engine::AudioSource* s = mSound.get()) s->volume = mFadeFactor * v;
}

void SoundBox::FadeFactor(float value) {
    mFadeFactor = value;
    // An idle box only remembers the factor. While playing, an effect volume of 0.8 and a factor
    // of 0.5 put the source at 0.4.
    if (!mIsPlaying) return;
    if (engine::AudioSource* s = mSound.get()) s->volume = mVol * value;
}

void SoundBox::PlaySound(const std::string& url, std::int32_t soundID, engine::audio::AudioType encoding,
                         Action onStop) {
    PlaySound(url, soundID, encoding, 0.0f, 1.0f, 1.0f, std::move(onStop));
}

void SoundBox::PlaySound(const std::string& url, std::int32_t soundID, engine::audio::AudioType encoding, float time,
                         float vol, float pitch, Action onStop) {
    mSoundID = soundID;
    mOnStop = std::move(onStop);
    // A box that faded out before would be silenced again by the next change of the effect volume.
    mFadeFactor = 1.0f;
    // The load callbacks and the streaming routine carry this number. A later play or stop raises
    // mUse, so their comparison fails and the late result is ignored.
    const std::uint64_t use = ++mUse;
    const std::string name = GFunction::GetSoundFileName(soundID);
    if (!url.empty()) {
        startRoutine(StreamSound(url + name, encoding, time, vol, pitch, use));
        return;
    }
    // The three lookups run from the preload cache to what RMS still keeps; a hit plays within
    // this call, without a load.
    engine::AssetRef<> cached = RMSPreLoadMgr::GetResObj(name);
    if (!cached && MMS::IsExist()) cached = MMS::Inst()->GetResObj(name);
    if (!cached && RMS::IsExist()) cached = RMS::Inst()->FindKept(name);
    if (cached) {
        PlayClip(cached.as<engine::audio::AudioClip>(), time, vol, pitch);
        return;
    }
    // A name the resource index does not hold cannot load: the box stops now, as a failed load would stop it.
    if (!RMS::IsExist() || RMS::Inst()->FindBundlePath(name).empty()) {
        StopSound();
        return;
    }
    // The callbacks hold a Ref instead of this, because the box may be destroyed before the load
    // answers; get() then gives null.
    const engine::Ref<SoundBox> self(this);
    RMS::Inst()->LoadEx(
        name,
        [self, use, time, vol, pitch](const engine::AssetRef<>& loaded) {
            if (SoundBox* box = self.get(); box && box->mUse == use)
                box->PlayClip(loaded.as<engine::audio::AudioClip>(), time, vol, pitch);
        },
        [self, use](const std::string& failed) {
            engine::logf(engine::LogLevel::Warning, "SoundBox", "{}: the sound does not load", failed);
            if (SoundBox* box = self.get(); box && box->mUse == use) box->StopSound();
        });
}

// The address is taken by value: a coroutine keeps its parameters in its frame, while a reference
// could dangle once PlaySound has returned.
engine::Routine SoundBox::StreamSound(std::string address, engine::audio::AudioType encoding, float time, float vol,
                                      float pitch, std::uint64_t use) {
    auto request = engine::audio::loadClip(std::move(address), encoding, true);
    if (engine::AudioSource* s = mSound.get()) s->volume = AudioSys::Inst()->GetVolume(mSoundID) * vol;
    co_await *request;
    // The box may have been stopped or given another sound during the wait, and must then be left
    // untouched.
    if (mUse != use) co_return;
    const std::optional<engine::AssetRef<engine::audio::AudioClip>>& clip = request->result();
    // A missing result and an empty clip both end in StopSound, so the caller's callback still
    // runs when streaming fails.
    if (!clip || !*clip) {
        StopSound();
        co_return;
    }
    engine::AudioSource* s = mSound.get();
    if (!s) co_return;
    s->clip = *clip;
    s->pitch = pitch;
    if (!mIsPause && s->enabled()) {
        s->setTime(time);
        s->play();
    }
    mIsPlaying = true;
}

void SoundBox::PlayLoaded(engine::AssetRef<engine::audio::AudioClip> clip, std::int32_t soundID, float time, float vol,
                          float pitch, Action onStop) {
    mSoundID = soundID;
    mOnStop = std::move(onStop);
    // Cancels a load still pending from an earlier PlaySound, which would otherwise replace this
    // clip when it finishes.
    ++mUse;
    PlayClip(clip, time, vol, pitch);
}

void SoundBox::PlayClip(const engine::AssetRef<engine::audio::AudioClip>& clip, float time, float vol, float pitch) {
    if (!clip) {
        StopSound();
        return;
    }
    engine::AudioSource* s = mSound.get();
    if (mIsPause || !s) return;
    // A stop ends the following of the effect volume; a box handed out again follows it again. The subscription
    // itself is kept for the box's life, so that a sound started in a battle frame allocates nothing for it.
    if (!mFollowing || !mObserver.Unsubscriber()) {
        // Subscribe sets mFollowing itself, but a box that kept its subscription skips it, so the
        // flag is set again below.
        if (!mObserver.Unsubscriber()) Subscribe(*AudioSys::Inst());
        mFollowing = true;
        mVol = AudioSys::Inst()->SEVol();
    }
    s->clip = clip;
    s->volume = AudioSys::Inst()->GetVolume(mSoundID) * vol;
    s->pitch = pitch;
    if (s->enabled()) {
        s->setTime(time);
        s->play();
    }
    // From here on update watches the source and FadeFactor writes to it.
    mIsPlaying = true;
}

// Each step writes through FadeFactor. At effect volume 0.6, a fade from 1 to 0 in 2 seconds
// leaves the source at 0.3 after one second; at 0 the next update stops the box.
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

// Also called for a box that never started, after a failed load for example, so each step must
// work without a clip or a source.
void SoundBox::StopSound() {
    mIsPlaying = false;
    // A box stopped while paused would otherwise never start its next sound.
    mIsPause = false;
    ++mUse;
    // The callback is taken out of mOnStop before it runs, so one that calls StopSound again does
    // not run twice.
    if (Action stop = std::exchange(mOnStop, nullptr)) stop();
    mFollowing = false;
    if (engine::AudioSource* s = mSound.get()) {
        s->stop();
        s->clip = nullptr;
    }
    if (mSoundID > AudioSys::VOICE_ID_FLOOR && AudioSys::IsExist()) AudioSys::Inst()->ResumeVolume();
    // A box being destroyed is not handed back, or the pool could give it out again.
    if (SoundBoxPool::IsExist() && !isMarkedForDestroy()) SoundBoxPool::Inst()->ReturnSoundBox(this);
}

// A sound that ran out, or whose volume fell to 0, ends its box; one paused by its user waits.
void SoundBox::update() {
    // A box started from idle has this flag unset while its clip loads, so its silent source is
    // not taken for a finished sound.
    if (!mIsPlaying) return;
    const engine::AudioSource* s = mSound.get();
    // The volume test applies to a paused box too, and an effect volume of 0 ends the sound just
    // as a fade does.
    if (!s || (!s->isPlaying() && !mIsPause) || s->volume <= 0.0f) StopSound();
}

float SoundBox::GetCurrentVolume() const {
    const engine::AudioSource* s = mSound.get();
    if (!s || !s->isPlaying()) return 0.0f;
    std::array<float, 256> samples{};
    s->getOutputData(samples, 0);
    float sum = 0.0f;
    // Absolute values keep the positive and negative halves of the wave from cancelling: samples
    // alternating between 0.5 and -0.5 sum to 128 and give 0.5.
    for (float v : samples) sum += std::fabs(v);
    return sum * (1.0f / 256.0f);
}
