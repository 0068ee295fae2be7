#pragma once

#include "app/ComponentSingleton.h"
#include "app/DesignPattern/Observable.h"
#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace engine {
class AudioSource;
}

// Plays one piece of music at a time on one audio source: the old piece fades out, the new file loads and loops,
// and the volume follows the music volume of AudioSys with a short tween. Music that ends, or was paused while
// the game runs, starts again the next frame; only StopMusic, which removes the clip, silences it.
class MusicBox : public ComponentSingleton<MusicBox> {
    ENGINE_COMPONENT(MusicBox, engine::Component)

public:
    static constexpr float VOLUME_TWEEN_SECS = 0.5f;

    MusicBox() = default;
    MusicBox(const MusicBox&) = delete;
    MusicBox& operator=(const MusicBox&) = delete;

    // The music already on the source (also one fading out) keeps playing; any other starts loading, from the
    // device when urlPath is empty.
    void PlayMusic(const std::string& urlPath, const std::string& fileName, engine::audio::AudioType encoding);
    bool IsMusicPlaying(const std::string& fileName) const;
    bool IsPlaying() const;
    void Mute(bool flag);
    void Loop(bool flag);
    void PauseMusic(bool isPause);
    void StopMusic();
    void StopLoadFrameTask();
    void FadeStopMusic();
    // Tweens the source's volume to v in half a second; nothing when it is there already.
    void ChangeVolume(float v);
    void ChangeVolumeEnd();
    void Subscribe();
    void Unsubscribe();
    void OnNext(float v);

    engine::AudioSource* Source() const { return mBGMusic.get(); }
    float Vol() const { return mVol; }

protected:
    void Init() override;
    void update() override;

private:
    FrameTask LocalLoad(std::string fileName, engine::audio::AudioType encoding);
    FrameTask DownloadLoad(std::string address, engine::audio::AudioType encoding);
    engine::Routine FadeOut(float floor);
    // One frame of a fade: keeps (1 - frame time) of the volume.
    void FadeStep();

    engine::Ref<engine::AudioSource> mBGMusic;
    float mVol = 1.0f;
    engine::tween::Tween mVolTween;
    FrameTaskManager::FrameTaskExPtr mPlayFrameTask;
    Quillmoss::DesignPattern::Observer<float> mObserver;
};
