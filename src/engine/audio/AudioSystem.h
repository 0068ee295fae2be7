#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/tasks/AsyncOp.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

namespace net {
class WebRequest;
}

namespace audio {

class AudioSystem;

// Decodes a streamed clip into float frames, start to end.
class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;
    virtual int channels() const = 0;
    virtual int frequency() const = 0;
    // Up to `frames` frames of channels() floats each into `out`; the number written, 0 at the end or on damage.
    virtual std::size_t read(float* out, std::size_t frames) = 0;
};

// A decoder D (with `bool open(codec::ByteView)`) over bytes; null when they are empty or D cannot read them.
template <class D>
std::unique_ptr<StreamDecoder> openDecoder(codec::ByteView bytes) {
    auto stream = std::make_unique<D>();
    if (bytes.empty() || !stream->open(bytes)) return nullptr;
    return stream;
}

// Null when the clip's encoding is not one the factory reads.
using DecoderFactory = std::function<std::unique_ptr<StreamDecoder>(const AudioClip&)>;

// The factory an engine uses for streamed clips: a clip that starts with an Ogg page header is Ogg Vorbis whatever
// its type says (MPEG or unknown); otherwise MPEG audio and Ogg Vorbis by their type, unknown as MPEG.
std::unique_ptr<StreamDecoder> openStreamDecoder(const AudioClip& clip);

// What turns the mixed sources into sound. update() runs once per frame, after playback has advanced; a device
// backend mixes (AudioSystem::mix) as much as its output needs. Headless there is none.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void update(AudioSystem& system) = 0;
};

// The sources of one engine, their simulated playback and their mix.
class AudioSystem {
public:
    void add(AudioSource& source);
    void remove(AudioSource& source);
    std::span<AudioSource* const> sources() const { return sources_; }

    // The begin-frame step: every playing source's time moves by `unscaledSeconds` × its pitch; then the backend
    // takes its share.
    void advance(double unscaledSeconds);

    // Fills `out` (frames of `channels` interleaved floats at `rate` per second) with the playing sources, each
    // × its volume, × the listener's volume, clamped to -1..1, and moves their mix positions on. A clip's channel
    // past its last reads its last (a mono clip sounds on every channel). Silence while muted or paused, though
    // the positions still move.
    void mix(std::span<float> out, int channels, int rate);

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool p) { listenerPaused_ = p; }
    // All sound off (the client's --mute), whatever the volumes say.
    bool muted() const { return muted_; }
    void setMuted(bool m) { muted_ = m; }

    void setBackend(std::shared_ptr<Backend> backend) { backend_ = std::move(backend); }
    Backend* backend() const { return backend_.get(); }
    void setDecoderFactory(DecoderFactory factory) { decoders_ = std::move(factory); }
    std::unique_ptr<StreamDecoder> makeDecoder(const AudioClip& clip) const;

private:
    void mixSource(AudioSource& s, std::span<float> out, int channels, int rate, float gain);
    // A new decoder for the source's stream; false, said once and remembered until the source plays again, when
    // no decoder reads it.
    bool openStream(AudioSource& s, const AudioClip& clip);

    std::vector<AudioSource*> sources_;
    std::shared_ptr<Backend> backend_;
    DecoderFactory decoders_;
    std::vector<float> scratch_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    bool muted_ = false;
    bool mixedThisFrame_ = false;
};

// The running engine's; throws engine::Error when no engine runs.
AudioSystem& system();
// Called by the engine around the life of its world.
void startAudio();
void stopAudio();

// A clip read through the web request (http(s)://, file:// or a path). WAV becomes samples unless `stream`; any
// other type, or a stream, keeps the bytes as a streamed clip. The clip is named after the address's file name.
class ClipRequest final : public AsyncOp<AssetRef<AudioClip>> {
public:
    static std::shared_ptr<ClipRequest> start(std::string url, AudioType type, bool stream);
    ClipRequest(std::string url, AudioType type, bool stream);
    // Empty on success.
    const std::string& error() const { return error_; }

protected:
    bool poll() override;

private:
    std::shared_ptr<net::WebRequest> request_;
    std::string url_;
    AudioType type_;
    bool stream_;
    std::string error_;
};

std::shared_ptr<ClipRequest> loadClip(std::string url, AudioType type, bool stream);

}  // namespace audio
}  // namespace engine
