#pragma once

#include "app/ComponentSingleton.h"
#include "app/DesignPattern/Observable.h"
#include "battle/BattleLog.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <functional>
#include <string>

// The sound system: background music and sound effects. Players subscribe to the two volume observables.
class AudioSys : public ComponentSingleton<AudioSys> {
    ENGINE_COMPONENT(AudioSys, engine::Component)

public:
    using VolumeObservable = Quillmoss::DesignPattern::Observable<float>;

    AudioSys() = default;
    AudioSys(const AudioSys&) = delete;
    AudioSys& operator=(const AudioSys&) = delete;

    void PauseMusic(bool isPause);
    // Plays a sound effect by id; ids below 1 play nothing. Until the sound clips are played here it only tells
    // which effect was asked for.
    void PlaySound(std::int32_t soundID) {
        if (soundID < 1) return;
        engine::logf(engine::LogLevel::Info, "AudioSys", "PlaySound {}", soundID);
        BattleLog::add(BattleLogKind::Sound, {}, {double(soundID)});
    }
    // Plays soundID once through a pooled player and runs onStop at its end; like PlaySound it only tells which
    // sound was asked for, and runs onStop at once.
    void CreateSoundBox(std::int32_t soundID, const std::function<void()>& onStop = nullptr) {
        PlaySound(soundID);
        if (onStop) onStop();
    }
    // The background music by id (0 fades it out) or by resource name; the id is kept as the one playing.
    void PlayMusic(std::int32_t bgmID) {
        mCurrentBGMID = bgmID;
        engine::logf(engine::LogLevel::Info, "AudioSys", "PlayMusic {}", bgmID);
        BattleLog::add(BattleLogKind::Music, {}, {double(bgmID)});
    }
    void PlayMusic(const std::string& fileName) {
        engine::logf(engine::LogLevel::Info, "AudioSys", "PlayMusic {}", fileName);
        BattleLog::add(BattleLogKind::Music, fileName);
    }
    std::int32_t mCurrentBGMID = 0;
    // Plays a voice clip by id; like PlaySound it only tells which voice was asked for until clips are played,
    // and then runs onStop as if the voice had ended.
    void PlayL2DVoice(std::int32_t soundID, const std::function<void()>& onStop = nullptr) {
        if (soundID < 1) return;
        engine::logf(engine::LogLevel::Info, "AudioSys", "PlayL2DVoice {}", soundID);
        if (onStop) onStop();
    }
    bool IsMusicPaused() const { return mMusicPaused; }

    VolumeObservable& SoundOB() { return mSoundOB; }
    VolumeObservable& BGMusicOB() { return mBGMusicOB; }

    // The saved volumes. Setting a negative value, or the value already saved, does nothing; otherwise the value
    // is saved and notified on the matching observable.
    float SEVol() const;
    void SEVol(float value);
    float BGMVol() const;
    void BGMVol(float value);

protected:
    void Init() override;

private:
    bool mMusicPaused = false;
    VolumeObservable mSoundOB;
    VolumeObservable mBGMusicOB;
};
