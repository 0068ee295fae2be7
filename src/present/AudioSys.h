#pragma once

#include "app/ComponentSingleton.h"
#include "app/DesignPattern/Observable.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SoundBox;

// The kinds of a character's sounds: its sound id is the character's id × 100 + the kind.
enum class ECharSound : std::int32_t {
    Attack = 1,
    Hit = 2,
    Die = 3,
    BattleStart = 4,
    WinPowerLvUp = 5,
    FatalSkill = 6,
    CombineSkill1 = 7,
    CombineSkill2 = 8,
    AddTeam = 9,
};

// The sound system: background music (on MusicBox) and sound effects, character sounds and voices (each on a
// pooled SoundBox). Sound ids above 1,000,000 are voices: they hang under "VoiceBox" and lower the music while
// they play; all other sounds hang under "SoundBox". The two volumes live in the local settings and are announced
// through the two observables when they change.
class AudioSys : public ComponentSingleton<AudioSys> {
    ENGINE_COMPONENT(AudioSys, engine::Component)

public:
    using VolumeObservable = Quillmoss::DesignPattern::Observable<float>;
    using Action = std::function<void()>;

    static constexpr std::string_view MP3_EXT = ".mp3";
    static constexpr std::string_view OGG_EXT = ".ogg";
    static constexpr std::int32_t VOICE_ID_FLOOR = 1000000;

    AudioSys() = default;
    AudioSys(const AudioSys&) = delete;
    AudioSys& operator=(const AudioSys&) = delete;

    // ---- music ----
    // 0 fades the music out (the id last started stays the current one); any other id becomes the current one
    // and its file plays.
    void PlayMusic(std::int32_t bgmID);
    // By file name; in the downloaded-asset build the ".mp3" extension is added.
    void PlayMusic(const std::string& fileName);
    void FadeStopMusic();
    void MuteMusic(bool flag);
    void StopMusic();
    void PauseMusic(bool isPause);
    void StopMusicLoad();
    std::int32_t CurrentBGMID() const { return mCurrentBGMID; }
    // The pause last asked for through PauseMusic.
    bool IsMusicPaused() const { return mMusicPaused; }

    // ---- sounds ----
    // A pooled box playing soundID once; none when the id is below 1, the effect volume is 0 or the sound is not
    // on the device. onStop runs when the box stops (also when its sound fails to load).
    SoundBox* CreateSoundBox(std::int32_t soundID, Action onStop);
    SoundBox* CreateSoundBox(std::int32_t soundID, float time, float vol, float pitch, Action onStop);
    SoundBox* CreateSoundBox(std::int32_t soundID) { return CreateSoundBox(soundID, nullptr); }
    SoundBox* PlaySound(std::int32_t soundID);
    // Sets the sound's call of app/PresentCalls.h (its own file does it when the program starts); true.
    static bool PresentCallsSet();
    // -1 for an id below 1, else the id (also when no box was made).
    std::int32_t PlaySound(std::int32_t soundID, Action onStop);
    // npcID from 1 to 40000; the sound is npcID × 100 + the kind.
    SoundBox* PlayCharSound(std::uint16_t npcID, ECharSound soundType);
    // -1 when refused, else the id.
    std::int32_t PlayCharSound(std::uint16_t npcID, ECharSound soundType, Action onStop);
    SoundBox* PlayL2DVoice(std::int32_t soundID, Action onStop = nullptr);
    SoundBox* PlayL2DVoice(std::int32_t soundID, float time, float vol, float pitch, Action onStop);
    // The first box in use, in node order, with that id.
    void StopSound(std::int32_t soundID);
    void StopSound(SoundBox* box);
    void StopAllSound();
    void StopAllSoundByID(std::int32_t soundID);
    void PauseAllSound();
    void ResumeAllSound();
    bool HasSound(std::int32_t soundID) const;
    // The volume a sound starts at: a voice over audible music ducks the music to half and plays at twice the
    // effect volume (at most 1); everything else plays at the effect volume.
    float GetVolume(std::int32_t soundID);
    // The last voice's stop brings the music back to its volume.
    void ResumeVolume();
    // The boxes in use: those hung under "VoiceBox" or "SoundBox", in node order.
    std::vector<SoundBox*> BoxesInUse() const;
    engine::SceneObject* VoiceNode() const { return mVoiceBox.get(); }
    engine::SceneObject* SoundNode() const { return mSoundBox.get(); }

    // ---- volumes ----
    // A value of 0 or more that differs from the stored one is stored and announced; anything else does nothing.
    void ChangeBGMVol(float v);
    void ChangeSEVol(float v);
    float SEVol() const;
    void SEVol(float value) { ChangeSEVol(value); }
    float BGMVol() const;
    void BGMVol(float value) { ChangeBGMVol(value); }
    VolumeObservable& SoundOB() { return mSoundOB; }
    VolumeObservable& BGMusicOB() { return mBGMusicOB; }

    // Empty: sounds and music load from the device.
    std::string AUDIO_URL;
    engine::audio::AudioType mAudiotype = engine::audio::AudioType::Mpeg;
    std::string mFileExt = std::string(MP3_EXT);
    // The music id last started by id; a battle sets it directly when it plays music by file name.
    std::int32_t mCurrentBGMID = 0;

protected:
    void Init() override;

private:
    void PlayMusicFile(const std::string& fileName);

    engine::Ref<engine::SceneObject> mVoiceBox;
    engine::Ref<engine::SceneObject> mSoundBox;
    bool mMusicPaused = false;
    VolumeObservable mSoundOB;
    VolumeObservable mBGMusicOB;
};

// Whatever includes the sound service links the file that sets its calls.
inline const bool kAudioSysPresentCallsLinked = AudioSys::PresentCallsSet();
