#include "battle/view/AudioSys.h"

#include "app/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

void AudioSys::Init() { engine::scene::dontDestroyOnLoad(&object()); }

// No music player exists yet: the pause state is kept for the player that will read it.
void AudioSys::PauseMusic(bool isPause) {
    mMusicPaused = isPause;
    engine::logf(engine::LogLevel::Info, "AudioSys", "PauseMusic {}", isPause);
}

float AudioSys::SEVol() const { return GPlayerPrefs::SEVol(); }

void AudioSys::SEVol(float value) {
    if (value < 0.0f || value == GPlayerPrefs::SEVol()) return;
    GPlayerPrefs::SEVol(value);
    mSoundOB.Notify(GPlayerPrefs::SEVol());
}

float AudioSys::BGMVol() const { return GPlayerPrefs::BGMVol(); }

void AudioSys::BGMVol(float value) {
    if (value < 0.0f || value == GPlayerPrefs::BGMVol()) return;
    GPlayerPrefs::BGMVol(value);
    mBGMusicOB.Notify(GPlayerPrefs::BGMVol());
}
