/*
 * Plays music and sound effects and applies the player's volume settings. Music goes to the single
 * MusicBox, while each sound takes a box from SoundBoxPool and hangs it under the "VoiceBox" or
 * "SoundBox" node below this object. That tree is the register of running sounds: stopping,
 * pausing and searching walk it, and ResumeVolume counts the voices in it. Init has to run first,
 * since it creates both nodes. GetVolume and ResumeVolume work as a pair that lowers the music
 * under a voice and brings it back.
 */
#include "present/AudioSys.h"

#include "app/BattleLog.h"
#include "app/GDefine.h"
#include "app/PresentCalls.h"
#include "data/GPlayerPrefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "present/MusicBox.h"
#include "present/SoundBox.h"
#include "present/SoundBoxPool.h"
#include "res/RMS.h"
#include "res/RMSDownLoad.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <utility>

namespace AudioSys_cpp {

constexpr std::uint16_t kNpcMin = 1;
constexpr std::uint16_t kNpcMax = 40000;

bool IsVoice(std::int32_t soundID) { return soundID > AudioSys::VOICE_ID_FLOOR; }

// Each character owns a block of a hundred sound ids: character 12 with kind 3 gives 12 * 100 + 3
// = 1203. A kind of 100 or more would run into the next character's block. The largest character
// id gives 4000000 and more, which needs the 32-bit result.
std::int32_t CharSoundID(std::uint16_t npcID, ECharSound kind) {
    return static_cast<std::int32_t>(npcID) * 100 + static_cast<std::int32_t>(kind);
}

// The upper bound matters although the type is unsigned 16-bit: ids from 40001 to 65535 fit the
// type but are refused.
bool NpcInRange(std::uint16_t npcID) { return npcID >= kNpcMin && npcID <= kNpcMax; }

// The rules play their sounds (a box opening, a text's link) through here.
[[maybe_unused]] const bool kPresentCallsSet = (
    PresentCalls::sPlaySound = [](std::int32_t soundID) { AudioSys::Inst()->PlaySound(soundID); }, true);

// The sound is on the device: its bundle, as the resource index names it, was downloaded.
bool SoundOnDevice(const std::string& fileName) {
    const std::string bundle = RMS::IsExist() ? RMS::Inst()->FindBundlePath(fileName) : std::string();
    // Sounds are optional content, as music is: one the resource index lacks is not played, and said so once the
    // index is there to ask.
    if (bundle.empty() && RMS::IsExist() && !RMS::Inst()->RD.ResDataAy().empty())
        engine::logf(engine::LogLevel::Info, "AudioSys", "{}: no sound", fileName);
    return RMSDownLoad::ChkSoundDownloaded(bundle);
}

}  // namespace AudioSys_cpp

void AudioSys::Init() {
    // The object survives scene changes, and with it the two nodes and the sounds that hang below
    // them.
    engine::scene::dontDestroyOnLoad(&object());
    ChangeBGMVol(GPlayerPrefs::BGMVol());
    ChangeSEVol(GPlayerPrefs::SEVol());
    // Added only when missing, so the object does not end up with a second listener.
    if (!object().getComponent<engine::AudioListener>()) object().addComponent<engine::AudioListener>();
    mVoiceBox = engine::scene::createObject("VoiceBox", &object());
    mSoundBox = engine::scene::createObject("SoundBox", &object());
}

// ---- music ----

void AudioSys::PlayMusic(std::int32_t bgmID) {
    engine::logf(engine::LogLevel::Info, "AudioSys", "PlayMusic {}", bgmID);
    BattleLog::add(BattleLogKind::Music, {}, {double(bgmID)});
    // Id 0 means silence: the music fades out, and mCurrentBGMID keeps the last real id.
    if (bgmID == 0) {
        FadeStopMusic();
        return;
    }
    mCurrentBGMID = bgmID;
    // Calls PlayMusicFile rather than the overload that takes a name, which would write a second
    // entry to the battle log.
    PlayMusicFile(GFunction::GetBGMFileName(bgmID));
}

void AudioSys::PlayMusic(const std::string& fileName) {
    engine::logf(engine::LogLevel::Info, "AudioSys", "PlayMusic {}", fileName);
    BattleLog::add(BattleLogKind::Music, fileName);
    PlayMusicFile(fileName);
}

void AudioSys::PlayMusicFile(const std::string& fileName) {
    // Only the Asset load type needs the file extension; the other types look the music up by its
    // bare name.
    const std::string name = GDefine::_LoadType == EDataLoadType::Asset ? fileName + mFileExt : fileName;
    MusicBox::Inst()->PlayMusic(AUDIO_URL, name, mAudiotype);
}

void AudioSys::FadeStopMusic() { MusicBox::Inst()->FadeStopMusic(); }
void AudioSys::MuteMusic(bool flag) { MusicBox::Inst()->Mute(flag); }
void AudioSys::StopMusic() { MusicBox::Inst()->StopMusic(); }

void AudioSys::PauseMusic(bool isPause) {
    mMusicPaused = isPause;
    engine::logf(engine::LogLevel::Info, "AudioSys", "PauseMusic {}", isPause);
    MusicBox::Inst()->PauseMusic(isPause);
}

void AudioSys::StopMusicLoad() {
    MusicBox* music = MusicBox::Inst();
    music->StopLoadFrameTask();
    music->StopMusic();
}

// ---- sounds ----

SoundBox* AudioSys::CreateSoundBox(std::int32_t soundID, Action onStop) {
    return CreateSoundBox(soundID, 0.0f, 1.0f, 1.0f, std::move(onStop));
}

// The common path of the sound methods. It returns null when nothing is played (an id below 1,
// effects at volume 0, or a sound that is not on the device), and onStop is then dropped without
// being called.
SoundBox* AudioSys::CreateSoundBox(std::int32_t soundID, float time, float vol, float pitch, Action onStop) {
    if (soundID < 1) return nullptr;
    engine::logf(engine::LogLevel::Info, "AudioSys", "PlaySound {}", soundID);
    // Recorded before the volume and download checks, so the battle log lists the sounds that were
    // asked for, whatever the player's settings or downloads are.
    BattleLog::add(BattleLogKind::Sound, {}, {double(soundID)});
    if (SEVol() <= 0.0f) return nullptr;
    if (!AudioSys_cpp::SoundOnDevice(GFunction::GetSoundFileName(soundID))) return nullptr;
    SoundBox* box = SoundBoxPool::Inst()->GetFreeSoundBox();
    // The node decides more than order in the tree: ResumeVolume counts the children of the voice
    // node, so a voice hung elsewhere would be missed there.
    engine::SceneObject* node = AudioSys_cpp::IsVoice(soundID) ? mVoiceBox.get() : mSoundBox.get();
    box->object().setParent(node, false);
    box->PlaySound(AUDIO_URL, soundID, mAudiotype, time, vol, pitch, std::move(onStop));
    return box;
}

bool AudioSys::PresentCallsSet() { return AudioSys_cpp::kPresentCallsSet; }

SoundBox* AudioSys::PlaySound(std::int32_t soundID) {
    if (soundID < 1) return nullptr;
    return CreateSoundBox(soundID, nullptr);
}

// The returned id says that the request was valid, not that a sound is playing: a muted or missing
// sound still gives its id back. An id below 1 gives -1.
std::int32_t AudioSys::PlaySound(std::int32_t soundID, Action onStop) {
    if (soundID < 1) return -1;
    CreateSoundBox(soundID, std::move(onStop));
    return soundID;
}

SoundBox* AudioSys::PlayCharSound(std::uint16_t npcID, ECharSound soundType) {
    if (!AudioSys_cpp::NpcInRange(npcID)) return nullptr;
    const std::int32_t id = AudioSys_cpp::CharSoundID(npcID, soundType);
    if (id < 1) return nullptr;
    return CreateSoundBox(id, nullptr);
}

std::int32_t AudioSys::PlayCharSound(std::uint16_t npcID, ECharSound soundType, Action onStop) {
    if (!AudioSys_cpp::NpcInRange(npcID)) return -1;
    const std::int32_t id = AudioSys_cpp::CharSoundID(npcID, soundType);
    if (id < 1) return -1;
    CreateSoundBox(id, std::move(onStop));
    return id;
}

SoundBox* AudioSys::PlayL2DVoice(std::int32_t soundID, Action onStop) {
    return PlayL2DVoice(soundID, 0.0f, 1.0f, 1.0f, std::move(onStop));
}

SoundBox* AudioSys::PlayL2DVoice(std::int32_t soundID, float time, float vol, float pitch, Action onStop) {
    if (soundID < 1) return nullptr;
    engine::logf(engine::LogLevel::Info, "AudioSys", "PlayL2DVoice {}", soundID);
    return CreateSoundBox(soundID, time, vol, pitch, std::move(onStop));
}

// Returns a separate list, so the loops below stay valid even if a box leaves the tree while it is
// being stopped.
std::vector<SoundBox*> AudioSys::BoxesInUse() const { return object().getComponentsInChildren<SoundBox>(true); }

// Stops the first box with this id and leaves further copies playing; StopAllSoundByID stops them
// too.
void AudioSys::StopSound(std::int32_t soundID) {
    for (SoundBox* box : BoxesInUse()) {
        if (box->SoundID() == soundID) {
            box->StopSound();
            return;
        }
    }
}

void AudioSys::StopSound(SoundBox* box) {
    if (box) box->StopSound();
}

void AudioSys::StopAllSound() {
    for (SoundBox* box : BoxesInUse()) box->StopSound();
}

void AudioSys::StopAllSoundByID(std::int32_t soundID) {
    for (SoundBox* box : BoxesInUse())
        if (box->SoundID() == soundID) box->StopSound();
}

void AudioSys::PauseAllSound() {
    for (SoundBox* box : BoxesInUse()) box->Pause();
}

void AudioSys::ResumeAllSound() {
    for (SoundBox* box : BoxesInUse()) box->Resume();
}

bool AudioSys::HasSound(std::int32_t soundID) const {
    const std::vector<SoundBox*> boxes = BoxesInUse();
    return std::any_of(boxes.begin(), boxes.end(), [soundID](const SoundBox* b) { return b->SoundID() == soundID; });
}

float AudioSys::GetVolume(std::int32_t soundID) {
    const float effects = SEVol();
    const float music = BGMVol();
    if (MusicBox::IsExist() && MusicBox::Inst()->IsPlaying() && music > 0.0f && AudioSys_cpp::IsVoice(soundID) &&
        effects > 0.0f) {
        // The half is taken from the saved setting, not from the current loudness, so a second
        // voice does not lower the music again. The setting itself is left alone, which lets
        // ResumeVolume restore it.
        MusicBox::Inst()->ChangeVolume(music * 0.5f);
        return std::min(2.0f * effects, 1.0f);
    }
    return effects;
}

// The stopping voice still hangs under "VoiceBox": with no other voice there the music comes back.
void AudioSys::ResumeVolume() {
    const engine::SceneObject* voices = mVoiceBox.get();
    // A count of 1 is the stopping voice itself, so the music returns; a count of 2 means another
    // voice is still there and the music stays low.
    if (voices && voices->childCount() > 1) return;
    if (MusicBox::IsExist()) MusicBox::Inst()->ChangeVolume(BGMVol());
}

// ---- volumes ----

float AudioSys::SEVol() const { return GPlayerPrefs::SEVol(); }
float AudioSys::BGMVol() const { return GPlayerPrefs::BGMVol(); }

void AudioSys::ChangeSEVol(float v) {
    // A negative value is ignored, and so is an unchanged one, so observers are notified only when
    // the setting really moves.
    if (v < 0.0f || v == GPlayerPrefs::SEVol()) return;
    GPlayerPrefs::SEVol(v);
    mSoundOB.Notify(GPlayerPrefs::SEVol());
}

void AudioSys::ChangeBGMVol(float v) {
    if (v < 0.0f || v == GPlayerPrefs::BGMVol()) return;
    GPlayerPrefs::BGMVol(v);
    // The new value is stored before the notice goes out, so an observer that reads BGMVol()
    // already sees it.
    mBGMusicOB.Notify(GPlayerPrefs::BGMVol());
}
