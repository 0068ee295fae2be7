#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

namespace audio {
class AudioSystem;
class StreamDecoder;
}  // namespace audio

// Plays one clip. Playback is simulated at the start of each frame (time += unscaled delta × pitch), so headless
// runs and tests see the same playhead as a run with sound; a mixing backend reads the same sources. A
// non-looping source with a known length stops in the frame in which its time reaches the end; a looping one
// wraps; a streamed clip of unknown length plays until stopped. Layout fields: "volume", "pitch", "loop",
// "mute", "playOnAwake".
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)

public:
    AudioSource();
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    AssetRef<audio::AudioClip> clip;
    bool loop = false;
    bool mute = false;
    // 0..1 (clamped where used).
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playOnAwake = true;

    // From the current time when paused, else from the start (or the time set before). Needs a clip and an
    // enabled source on an active object.
    void play();
    void pause();
    void unpause();
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    // Seconds into the clip; a seek is clamped to the clip's length when that is known.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);

    // The `out.size()` samples of `channel` that end at the playhead, × volume; all 0 when muted, paused, stopped
    // or past the end. A clip without samples gives the scripted loudness (scriptLevels), else 0.
    void getOutputData(std::span<float> out, int channel) const;

    // Headless loudness in place of samples: from the next frame on, entry i is the level i frames later (the
    // last one holds); the output then alternates +level and -level, so its mean absolute value is the level.
    void scriptLevels(std::vector<float> levels);

private:
    friend class audio::AudioSystem;
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void advance(double seconds);
    float scriptedLevel() const;

    State state_ = State::Stopped;
    double time_ = 0.0;
    // Where the mixer reads, in clip frames; follows time_ and is set again on play and seek.
    double mixFrame_ = 0.0;
    std::unique_ptr<audio::StreamDecoder> decoder_;
    std::vector<float> streamBuf_;
    std::size_t streamFrames_ = 0;
    double streamPos_ = 0.0;
    bool streamEnded_ = false;
    // No decoder read the stream: it is not tried again until the source plays anew.
    bool streamUnreadable_ = false;
    std::vector<float> levels_;
    std::int64_t levelsFrom_ = 0;
    std::size_t registryIndex_ = 0;
    bool registered_ = false;
};

// The one active listener: the master volume and pause of all sound.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener, Component)

public:
    // 0..1, applied to everything mixed.
    static float volume();
    static void setVolume(float v);
    // While paused, sources neither advance nor sound.
    static bool pause();
    static void setPause(bool paused);
};

}  // namespace engine
