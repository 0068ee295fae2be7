/*
 * Plays the background music through one audio source and keeps its volume in step with the volume
 * AudioSys publishes. A new piece is loaded by a frame task that first fades the old one down,
 * cuts it with StopMusic, then fetches and starts the next clip, either locally or from an
 * address. The source can disappear during any wait, so it is looked up again afterwards. The
 * per-frame update restarts a clip that is not playing, which makes clearing the clip part of
 * stopping.
 */
#include "present/MusicBox.h"

#include "app/GDefine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Tween.h"
#include "present/AudioSys.h"
#include "res/RMS.h"
#include "res/RMSGlobal.h"

#include <algorithm>
#include <utility>

namespace MusicBox_cpp {

// The fade-out floors: a new piece waits until the old one is this quiet, a stop until it is nearly silent.
constexpr float kSwitchFloor = 0.3f;
// A downloaded piece lets the old one sink to 0.1, a local one only to 0.3.
constexpr float kDownloadFloor = 0.1f;
constexpr float kStopFloor = 0.1f;

// Clamping t means a frame with a delta above 1 ends at b instead of overshooting, so a fade can't
// produce a negative volume.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace MusicBox_cpp

void MusicBox::Init() {
    engine::AudioSource* source = object().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // Set before subscribing, so that a volume change finds its source.
    mBGMusic = source;
    AudioSys* audio = AudioSys::Inst();
    Subscribe();
    object().setParent(&audio->object(), false);
    mVol = audio->BGMVol();
}

void MusicBox::Subscribe() {
    mObserver.Subscribe(&AudioSys::Inst()->BGMusicOB(), [this](float v) { OnNext(v); });
}

void MusicBox::Unsubscribe() { mObserver.Unsubscribe(); }

void MusicBox::OnNext(float v) {
    // Kept for pieces that start later; the call below moves the volume of the current one.
    mVol = v;
    ChangeVolume(v);
}

// Returns before the music changes, as the fade and the load run in the task. An empty urlPath
// selects the local file, otherwise urlPath and fileName are joined without a separator, so
// urlPath has to bring its own.
void MusicBox::PlayMusic(const std::string& urlPath, const std::string& fileName, engine::audio::AudioType encoding) {
    if (IsMusicPlaying(fileName)) return;
    FrameTask load = urlPath.empty() ? LocalLoad(fileName, encoding) : DownloadLoad(urlPath + fileName, encoding);
    mPlayFrameTask = FrameTaskManager::StartFrameTaskEx(std::move(load), FrameTaskManager::FrameTaskResNotify(), this);
}

// Compares the name of the current clip and ignores whether it sounds, so a paused piece still
// counts.
bool MusicBox::IsMusicPlaying(const std::string& fileName) const {
    const engine::AudioSource* s = mBGMusic.get();
    return s && s->clip && s->clip->name() == fileName;
}

bool MusicBox::IsPlaying() const {
    const engine::AudioSource* s = mBGMusic.get();
    return s && s->isPlaying();
}

void MusicBox::Mute(bool flag) {
    if (engine::AudioSource* s = mBGMusic.get()) s->mute = flag;
}

void MusicBox::Loop(bool flag) {
    if (engine::AudioSource* s = mBGMusic.get()) s->loop = flag;
}

void MusicBox::PauseMusic(bool isPause) {
    engine::AudioSource* s = mBGMusic.get();
    if (!s || !s->clip || s->volume <= 0.0f) return;
    if (!isPause) {
        s->unpause();
    } else if (s->isPlaying()) {
        s->pause();
    }
}

void MusicBox::StopMusic() {
    engine::AudioSource* s = mBGMusic.get();
    if (!s) return;
    // Leaves the source silent, so ChangeVolume can bring the next piece up from zero and a
    // following fade loop ends at once.
    s->volume = 0.0f;
    s->stop();
    // Without this, update would start the stopped clip again.
    s->clip = nullptr;
}

// Ends the task but not the music: if the old piece was being faded by that task, it stays at the
// volume it had reached.
void MusicBox::StopLoadFrameTask() {
    FrameTaskManager::StopCustomFrameTaskEx(mPlayFrameTask);
    mPlayFrameTask.reset();
}

void MusicBox::FadeStep() {
    if (engine::AudioSource* s = mBGMusic.get())
        s->volume = MusicBox_cpp::Lerp(s->volume, 0.0f, engine::clock().delta());
}

// An engine routine of the music's own object, so that stopping the load task leaves a fade to its end.
void MusicBox::FadeStopMusic() { startRoutine(FadeOut(MusicBox_cpp::kStopFloor)); }

engine::Routine MusicBox::FadeOut(float floor) {
    while (mBGMusic && mBGMusic->volume > floor) {
        FadeStep();
        co_await engine::nextFrame();
    }
    StopMusic();
}

// The name is taken by value because the task outlives PlayMusic's arguments.
FrameTask MusicBox::LocalLoad(std::string fileName, engine::audio::AudioType encoding) {
    while (mBGMusic && mBGMusic->volume > MusicBox_cpp::kSwitchFloor) {
        FadeStep();
        co_yield nullptr;
    }
    StopMusic();
    if constexpr (GDefine::_LoadType == EDataLoadType::Resource) {
        // The callback may come after the task has finished, so it holds a reference it can test
        // instead of this.
        const engine::Ref<MusicBox> self(this);
        RMS::Inst()->LoadEx(fileName, [self](const engine::AssetRef<>& loaded) {
            MusicBox* box = self.get();
            engine::AudioSource* s = box ? box->mBGMusic.get() : nullptr;
            if (!s) return;
            s->clip = loaded.as<engine::audio::AudioClip>();
            s->play();
            box->ChangeVolume(box->mVol);
        });
    } else {
        auto request = engine::audio::loadClip(RMSGlobal::GetDataUrl("Music/" + fileName), encoding, true);
        co_yield request;
        const auto& clip = request->result();
        engine::AudioSource* s = mBGMusic.get();
        if (!clip || !*clip || !s) {
            // Music is optional content: without its file the game goes on silent.
            engine::logf(engine::LogLevel::Info, "MusicBox", "{}: no music", fileName);
            co_return;
        }
        (*clip)->setName(fileName);
        // The clip now bears fileName, which IsMusicPlaying compares, so asking for the same piece
        // again does nothing.
        s->clip = *clip;
        s->loop = true;
        s->play();
        ChangeVolume(mVol);
    }
}

FrameTask MusicBox::DownloadLoad(std::string address, engine::audio::AudioType encoding) {
    while (mBGMusic && mBGMusic->volume > MusicBox_cpp::kDownloadFloor) {
        FadeStep();
        co_yield nullptr;
    }
    StopMusic();
    auto request = engine::audio::loadClip(std::move(address), encoding, true);
    // Set directly while there is no clip to hear, so a downloaded piece starts at the set volume
    // instead of rising from zero.
    if (engine::AudioSource* s = mBGMusic.get()) s->volume = mVol;
    co_yield request;
    const auto& clip = request->result();
    engine::AudioSource* s = mBGMusic.get();
    if (!clip || !*clip || !s) co_return;
    s->clip = *clip;
    s->loop = true;
    s->play();
}

// Glides from the present volume to v over VOLUME_TWEEN_SECS. A running tween is killed first,
// otherwise two would write the same volume. The lambdas test their references because the tween
// may outlast the source or this object.
void MusicBox::ChangeVolume(float v) {
    engine::AudioSource* s = mBGMusic.get();
    if (!s || s->volume == v) return;
    mVolTween.kill();
    const engine::Ref<engine::AudioSource> source(s);
    const engine::Ref<MusicBox> self(this);
    mVolTween = engine::tween::to<float>([source] { return source ? source->volume : 0.0f; },
                                         [source](float x) {
                                             if (source) source->volume = x;
                                         },
                                         v, VOLUME_TWEEN_SECS)
                    .target(self)
                    .onComplete([self] {
                        if (self) self->ChangeVolumeEnd();
                    });
}

void MusicBox::ChangeVolumeEnd() { mVolTween = {}; }

// Starts a clip over when it has run out without looping.
void MusicBox::update() {
    engine::AudioSource* s = mBGMusic.get();
    if (s && s->clip && !s->isPlaying()) s->play();
}
