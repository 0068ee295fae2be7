#pragma once

#include "app/DesignPattern/Observable.h"
#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>

class AudioSys;

// One sound player on its own object with its own audio source. It follows the effect volume of AudioSys from the
// moment it is created: the source plays at that volume times the box's fade factor. When the sound runs out, or
// its volume falls to 0, the box stops itself and runs its stop callback.
//
// The loading by sound id, the pool and the music's ducking for voices come with the rest of the sound system;
// what is here is the player those build on.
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
    engine::AudioSource* Source() const { return mSound.get(); }

    void Subscribe(AudioSys& audioSys);
    void Unsubscribe();
    void OnNext(float v);

protected:
    void awake() override;
    void update() override;

private:
    engine::Ref<engine::AudioSource> mSound;
    bool mIsPlaying = false;
    bool mIsPause = false;
    float mVol = 1.0f;
    float mFadeFactor = 1.0f;
    std::int32_t mSoundID = 0;
    Action mOnStop;
    Quillmoss::DesignPattern::Observer<float> mObserver;
};
