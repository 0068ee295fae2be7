/*
 * Keeps a source's playhead and state, and answers what it would be sounding now. The audio system
 * calls advance() once a frame for playing sources, and time_ is the reference that decides
 * looping and stopping. The mixer has its own position, mixFrame_ or the stream decoder's, which
 * play(), stop() and setTime() realign with time_. The listener's functions forward to the audio
 * system, so they need a running engine.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_FIELDS(AudioSource, loop, mute, volume, pitch, playOnAwake)

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      volume(other.volume),
      pitch(other.pitch),
      playOnAwake(other.playOnAwake) {}

// Defined here rather than in the header because decoder_ points to a type that is only
// forward-declared there; destroying it needs the full definition.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::awake() { audio::system().add(*this); }

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

// A switched-off source goes quiet, as a real one would.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    stop();
    // A source that never joined must not call system(), which throws when no engine runs.
    if (registered_) audio::system().remove(*this);
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // A paused source keeps its place. Otherwise a playhead at or past the end rewinds, since the
    // next advance() would stop the source at once.
    if (state_ != State::Paused) {
        const float len = clip->length();
        if (len > 0.0f && time_ >= len) time_ = 0.0;
    }
    state_ = State::Playing;
    mixFrame_ = time_ * clip->frequency();
    // Without a decoder the mixer opens a new one and decodes up to time_, so the stream resumes
    // at the playhead.
    decoder_.reset();
    streamEnded_ = false;
    streamUnreadable_ = false;
}

void AudioSource::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unpause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::stop() {
    state_ = State::Stopped;
    time_ = 0.0;
    mixFrame_ = 0.0;
    decoder_.reset();
    streamEnded_ = false;
    streamUnreadable_ = false;
}

// Moves the playhead without changing the state. On a 5 s clip 7 becomes 5; NaN, infinity and
// negative values become 0. A stream already marked unreadable stays so, because a seek does not
// make it readable.
void AudioSource::setTime(float seconds) {
    double t = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    if (const audio::AudioClip* c = clip.get(); c && c->length() > 0.0f)
        t = std::min(t, static_cast<double>(c->length()));
    time_ = t;
    if (const audio::AudioClip* c = clip.get()) mixFrame_ = time_ * c->frequency();
    decoder_.reset();
    streamEnded_ = false;
}

void AudioSource::advance(double seconds) {
    const audio::AudioClip* c = clip.get();
    if (!c) {
        stop();
        return;
    }
    // The sign is dropped, so a pitch of -1 plays forward at normal speed. A pitch that is not
    // finite holds the playhead still.
    const double p = std::isfinite(pitch) ? std::fabs(pitch) : 0.0;
    time_ += seconds * p;
    const double len = c->length();
    // The mixer sets this flag when the decoder runs dry. It has to be tested before the length
    // check, which returns early for a stream of unknown length and would leave it playing.
    if (streamEnded_ && !loop) {
        stop();
        return;
    }
    // Compared in the clip's own precision: five 20 ms frames reach a 0.1 s clip's end.
    if (len <= 0.0 || static_cast<float>(time_) < c->length()) return;
    if (loop) {
        // Keeps the overshoot: 1.3 s into a 1 s clip continues at 0.3 s. The next line catches a
        // remainder that rounds up to the full length as a float.
        time_ = std::max(0.0, std::fmod(time_, len));
        if (static_cast<float>(time_) >= c->length()) time_ = 0.0;
    } else {
        stop();
    }
}

float AudioSource::scriptedLevel() const {
    if (levels_.empty()) return 0.0f;
    // Levels set in frame 10 start at frame 11, which reads entry 0. With three entries, frame 13
    // and later frames read entry 2.
    const std::int64_t i = engine::clock().frameCount() - levelsFrom_;
    if (i < 0) return 0.0f;
    return levels_[static_cast<std::size_t>(std::min<std::int64_t>(i, static_cast<std::int64_t>(levels_.size()) - 1))];
}

void AudioSource::scriptLevels(std::vector<float> levels) {
    levels_ = std::move(levels);
    levelsFrom_ = engine::clock().frameCount() + 1;
}

void AudioSource::getOutputData(std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    const audio::AudioClip* c = clip.get();
    if (!c || state_ != State::Playing || mute || audio::system().listenerPaused()) return;
    if (!c->hasSamples()) {
        const float level = scriptedLevel();
        // The source's volume is not applied to scripted levels.
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = k % 2 == 0 ? level : -level;
        return;
    }
    const float gain = std::clamp(volume, 0.0f, 1.0f);
    const auto frames = static_cast<std::int64_t>(c->frameCount());
    const auto head = static_cast<std::int64_t>(std::floor(time_ * c->frequency()));
    const auto n = static_cast<std::int64_t>(out.size());
    for (std::int64_t k = 0; k < n; ++k) {
        // The window ends just before the playhead: with head 100 and 4 values it covers frames 96
        // to 99.
        std::int64_t i = head - n + k;
        // C++ keeps the sign of a negative remainder, hence the second step: in a 100-frame loop,
        // frame -2 becomes 98. Without looping, such frames stay silent.
        if (loop && frames > 0) i = ((i % frames) + frames) % frames;
        if (i < 0 || i >= frames) continue;
        out[static_cast<std::size_t>(k)] = c->sample(static_cast<std::size_t>(i), channel) * gain;
    }
}

float AudioListener::volume() { return audio::system().listenerVolume(); }
void AudioListener::setVolume(float v) { audio::system().setListenerVolume(v); }
bool AudioListener::pause() { return audio::system().listenerPaused(); }
void AudioListener::setPause(bool paused) { audio::system().setListenerPaused(paused); }

}  // namespace engine
