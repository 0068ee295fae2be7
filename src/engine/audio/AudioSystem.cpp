/*
 * Owns the list of sources, moves their playheads once a frame and sums them into an output buffer
 * when a backend asks. Two clocks run side by side: advance() moves time_, while mix() moves
 * mixFrame_ or the stream position by what was really output. mixedThisFrame_ tells advance()
 * whether a mix has happened since its last call, and so which clock leads. Streams are opened
 * lazily during mixing through the decoder factory that startAudio() installs. Clip requests load
 * bytes over the web request and hand them to the AudioClip factories.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mpg123Decoder.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

// registryIndex_ must equal the source's place in sources_, because remove() erases by it. The
// list holds plain pointers, so a source has to leave before it is destroyed.
void AudioSystem::add(AudioSource& source) {
    if (source.registered_) return;
    source.registered_ = true;
    source.registryIndex_ = sources_.size();
    sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    if (!source.registered_) return;
    // Kept in the order the sources joined: the mix adds them in that order, so its sums are repeatable.
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(source.registryIndex_));
    // Everything behind the gap has moved down by one, so those indices are written again.
    for (std::size_t i = source.registryIndex_; i < sources_.size(); ++i) sources_[i]->registryIndex_ = i;
    source.registered_ = false;
}

void AudioSystem::setListenerVolume(float v) { listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void AudioSystem::advance(double unscaledSeconds) {
    // Taken before the flag is cleared: it says whether mix() ran since the previous advance().
    const bool followMix = mixedThisFrame_;
    mixedThisFrame_ = false;
    if (!listenerPaused_) {
        for (AudioSource* s : sources_) {
            if (!s->isPlaying()) continue;
            s->advance(unscaledSeconds);
            // Without a device nothing reads ahead: the mix position is the playhead.
            const AudioClip* clip = s->clip.get();
            // After a mix, mixFrame_ is already where the output stopped reading. Setting it back
            // to the playhead would repeat or skip samples.
            if (!followMix && clip && clip->frequency() > 0) s->mixFrame_ = s->time_ * clip->frequency();
        }
    }
    // Runs while paused too, so a device still gets its buffers. A mix done in here counts for the
    // next advance().
    if (backend_) backend_->update(*this);
}

std::unique_ptr<StreamDecoder> AudioSystem::makeDecoder(const AudioClip& clip) const {
    return decoders_ ? decoders_(clip) : nullptr;
}

void AudioSystem::mix(std::span<float> out, int channels, int rate) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels < 1 || rate < 1) return;
    mixedThisFrame_ = true;
    // Muting sets the gain to 0 instead of skipping the sources, so their positions move on and
    // sound returns at the right place.
    const float gain = muted_ || listenerPaused_ ? 0.0f : listenerVolume_;
    for (AudioSource* s : sources_) {
        if (s->isPlaying()) mixSource(*s, out, channels, rate, gain);
    }
    // Clamped after the sum, not per source: two sources at 0.75 give 1, while 0.75 and -0.5 give
    // 0.25 untouched.
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
}

void AudioSystem::mixSource(AudioSource& s, std::span<float> out, int channels, int rate, float gain) {
    const AudioClip* clip = s.clip.get();
    if (!clip) return;
    const float g = s.mute ? 0.0f : gain * std::clamp(s.volume, 0.0f, 1.0f);
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    const double pitch = std::isfinite(s.pitch) ? std::fabs(s.pitch) : 0.0;
    if (clip->hasSamples()) {
        const auto length = static_cast<double>(clip->frameCount());
        // Clip frames per output frame. A 22050 Hz clip at pitch 1 in a 44100 Hz mix steps by 0.5,
        // so each clip frame is heard twice; there is no interpolation.
        const double step = pitch * clip->frequency() / rate;
        double at = s.mixFrame_;
        for (std::size_t f = 0; f < frames; ++f) {
            if (at >= length) {
                if (!s.loop || length <= 0.0) break;
                // Keeps the fraction across the seam: 100.5 in a 100-frame clip goes on at 0.5, so
                // loops do not drift.
                at = std::fmod(at, length);
            }
            const auto i = static_cast<std::size_t>(at);
            for (int c = 0; c < channels; ++c)
                out[f * channels + static_cast<std::size_t>(c)] += clip->sample(i, c) * g;
            at += step;
        }
        s.mixFrame_ = at;
        return;
    }
    if (clip->streamBytes().empty() || s.streamEnded_ || s.streamUnreadable_) return;
    // A stream is decoded as it is mixed, a piece at a time, and read at the source's pitch. A new decoder starts
    // at the beginning: the frames before the playhead (after a seek) are decoded and passed over.
    if (!s.decoder_) {
        if (!openStream(s, *clip)) return;
        s.streamFrames_ = 0;
        // streamPos_ counts from the start of the buffered piece. With streamFrames_ at 0 the loop
        // below reads at once and discards pieces until it reaches the playhead: 2 s at 44100 Hz
        // is 88200, which passes over 21 full pieces and lands on frame 2184 of the next.
        s.streamPos_ = s.time_ * s.decoder_->frequency();
    }
    constexpr std::size_t kPiece = 4096;
    for (std::size_t f = 0; f < frames; ++f) {
        while (s.streamPos_ >= static_cast<double>(s.streamFrames_)) {
            s.streamPos_ -= static_cast<double>(s.streamFrames_);
            const int dc = std::max(s.decoder_->channels(), 1);
            s.streamBuf_.resize(kPiece * static_cast<std::size_t>(dc));
            s.streamFrames_ = s.decoder_->read(s.streamBuf_.data(), kPiece);
            if (s.streamFrames_ > 0) continue;
            if (!s.loop) {
                // Stopping is left to the source's own advance(), which sees this flag in the next
                // frame. Until then the early return above keeps it silent.
                s.streamEnded_ = true;
                return;
            }
            // streamFrames_ is 0 here, so the loop condition holds again and the first piece is
            // read from the new decoder.
            s.streamPos_ = 0.0;
            if (!openStream(s, *clip)) return;
        }
        const int dc = std::max(s.decoder_->channels(), 1);
        const std::size_t i = static_cast<std::size_t>(s.streamPos_) * static_cast<std::size_t>(dc);
        // Output channels beyond the stream's last repeat its last, as sample() does for decoded
        // clips.
        for (int c = 0; c < channels; ++c) {
            out[f * channels + static_cast<std::size_t>(c)] +=
                s.streamBuf_[i + static_cast<std::size_t>(std::min(c, dc - 1))] * g;
        }
        s.streamPos_ += pitch * s.decoder_->frequency() / rate;
    }
}

bool AudioSystem::openStream(AudioSource& s, const AudioClip& clip) {
    s.decoder_ = makeDecoder(clip);
    if (s.decoder_) return true;
    // The bytes stay what they are: trying again at every mix would only reopen them and say so again.
    s.streamUnreadable_ = true;
    logf(LogLevel::Warning, "Audio", "{}: no decoder reads this stream; it plays silent", clip.name());
    return false;
}

std::unique_ptr<StreamDecoder> openStreamDecoder(const AudioClip& clip) {
    const codec::ByteView bytes = clip.streamBytes();
    // The bytes are believed over the type a loader was told: the game asks for every piece of music as MPEG,
    // while a build may ship Ogg Vorbis under the same names, and an Ogg page never starts an MPEG stream.
    const bool ogg = codec::asText(bytes.first(std::min<std::size_t>(bytes.size(), 4))) == "OggS";
    switch (clip.type()) {
        case AudioType::Mpeg:
        case AudioType::Unknown: return ogg ? openVorbisDecoder(bytes) : openMpegDecoder(bytes);
        case AudioType::OggVorbis: return openVorbisDecoder(bytes);
        // WAV has no stream decoder. A WAV kept as a stream therefore gets null here, and
        // openStream() marks its source unreadable.
        case AudioType::Wav: break;
    }
    return nullptr;
}

namespace {
std::unique_ptr<AudioSystem> g_audio;

// "music/theme.ogg?v=2" gives "theme". The query goes first, since it may itself contain slashes
// or dots. A name whose sole dot comes first, such as ".ogg", is kept whole.
std::string fileNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) path = path.substr(slash + 1);
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && dot > 0) path = path.substr(0, dot);
    return path;
}
}  // namespace

AudioSystem& system() {
    if (!g_audio) throw Error("no engine is running");
    return *g_audio;
}

void startAudio() {
    g_audio = std::make_unique<AudioSystem>();
    g_audio->setDecoderFactory(openStreamDecoder);
}
void stopAudio() { g_audio.reset(); }

ClipRequest::ClipRequest(std::string url, AudioType type, bool stream)
    : url_(std::move(url)), type_(type), stream_(stream) {}

std::shared_ptr<ClipRequest> ClipRequest::start(std::string url, AudioType type, bool stream) {
    auto op = std::make_shared<ClipRequest>(url, type, stream);
    // The request must be set before begin(), because poll() uses it unchecked. The constructor
    // got a copy of the address, which poll() needs for the clip's name.
    op->request_ = net::WebRequest::get(std::move(url));
    op->begin();
    return op;
}

// Sets a result exactly once, on the call that returns true. A failure gives an empty reference
// with the reason in error_. The request is released afterwards, so poll() must not run again.
bool ClipRequest::poll() {
    if (!request_->isDone()) return false;
    const std::string name = fileNameOf(url_);
    if (!request_->error().empty()) {
        error_ = request_->error();
        setResult(AssetRef<AudioClip>());
    } else if (type_ == AudioType::Wav && !stream_) {
        std::shared_ptr<AudioClip> clip = AudioClip::fromWav(name, request_->bytes(), error_);
        setResult(clip ? AssetRef<AudioClip>::make(name, std::move(clip)) : AssetRef<AudioClip>());
    } else {
        setResult(AssetRef<AudioClip>::make(name, AudioClip::fromStream(name, type_, request_->bytes())));
    }
    request_.reset();
    return true;
}

std::shared_ptr<ClipRequest> loadClip(std::string url, AudioType type, bool stream) {
    return ClipRequest::start(std::move(url), type, stream);
}

}  // namespace engine::audio
