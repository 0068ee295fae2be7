#pragma once

#include "app/DesignPattern/Observable.h"
#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

class AudioSys;

// One pooled sound player on its own object with its own audio source. It follows the effect volume of AudioSys
// while it plays: the source plays at that volume times the box's fade factor. When the sound runs out, or its
// volume falls to 0, the box stops itself, runs its stop callback and goes back to the pool.
class SoundBox : public engine::Component {
    ENGINE_COMPONENT(SoundBox, engine::Component)

public:
    using Action = std::function<void()>;

    SoundBox() = default;
    SoundBox(const SoundBox&) = delete;
    SoundBox& operator=(const SoundBox&) = delete;

    std::int32_t SoundID() const { return mSoundID; }
    // The factor on the volume that fades use; while the sound plays, writing it sets the source's volume.
    float FadeFactor() const { return mFadeFactor; }
    void FadeFactor(float value);

    // Loads sound soundID ("SE" + id) and plays it once: from the preload cache, else through the resource loader
    // (a failed load stops the box), or, with a base address, streamed from base address + file name.
    void PlaySound(const std::string& url, std::int32_t soundID, engine::audio::AudioType encoding, Action onStop);
    void PlaySound(const std::string& url, std::int32_t soundID, engine::audio::AudioType encoding, float time,
                   float vol, float pitch, Action onStop);
    // Plays a loaded clip as sound soundID from `time` seconds, at the effect volume × vol, at `pitch`. No clip
    // stops the box (its callback runs); a box paused by its user, or without a source, does nothing more.
    void PlayLoaded(engine::AssetRef<engine::audio::AudioClip> clip, std::int32_t soundID, float time, float vol,
                    float pitch, Action onStop);
    // Fades the factor linearly from where it is to endValue in fTime seconds; a fade to 0 ends the sound.
    void Fade(float endValue, float fTime);
    void Mute(bool flag);
    void Loop(bool flag);
    void Pause();
    void Resume();
    void StopSound();
    // The mean absolute value of the last 256 output samples of channel 0 (the loudness that moves a figure's
    // lips); 0 while nothing plays.
    float GetCurrentVolume() const;
    bool IsPlaying() const { return mIsPlaying; }
    bool IsPause() const { return mIsPause; }
    engine::AudioSource* Source() const { return mSound.get(); }

    void Subscribe(AudioSys& audioSys);
    void Unsubscribe();
    void OnNext(float v);

protected:
    void awake() override;
    void update() override;

private:
    void PlayClip(const engine::AssetRef<engine::audio::AudioClip>& clip, float time, float vol, float pitch);
    engine::Routine StreamSound(std::string address, engine::audio::AudioType encoding, float time, float vol,
                                float pitch, std::uint64_t use);

    // Counts the box's uses, so that a load finishing after its use has ended plays nothing into the next one.
    std::uint64_t mUse = 0;
    engine::Ref<engine::AudioSource> mSound;
    bool mIsPlaying = false;
    bool mIsPause = false;
    float mVol = 1.0f;
    float mFadeFactor = 1.0f;
    std::int32_t mSoundID = 0;
    // Whether the effect volume reaches the box: from its start until it stops.
    bool mFollowing = false;
    Action mOnStop;
    Quillmoss::DesignPattern::Observer<float> mObserver;
};
