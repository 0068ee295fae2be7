/*
 * Turns a path or web address into a stream that reports its own progress, with real time as its
 * only clock. Opening decides where the bytes come from, and the outcome waits in flags until
 * polling reports it as one Ready or Error. After play, each poll compares the time since play
 * with the video's length, decodes the frames that have come due and finally reports End. One
 * process-wide backend, made on demand and replaceable, hands out these streams.
 */
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/time/FrameClock.h"
#include "engine/video/TheoraClip.h"
#include "engine/video/VideoBackend.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace engine::video {

namespace {

constexpr std::string_view kHeadlessVideoBackendSender = "VideoPlayer";

bool isOgg(codec::ByteView b) { return b.size() >= 4 && b[0] == 'O' && b[1] == 'g' && b[2] == 'g' && b[3] == 'S'; }

bool isAddress(std::string_view s) { return s.starts_with("http://") || s.starts_with("https://"); }

// Choice: a local video stays inside the data folder; absolute paths and ".." segments are refused.
bool staysInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The sidecar's duration in microseconds; 0 without a usable one.
std::int64_t sidecarDuration(const std::string& file) {
    const std::optional<std::string> text = io::readText(file + ".json");
    if (!text) return 0;
    codec::Json doc = codec::Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("duration") || !doc["duration"].is_number()) {
        logf(LogLevel::Warning, kHeadlessVideoBackendSender, "{}.json: no \"duration\" number; the video ends at once",
             file);
        return 0;
    }
    const double seconds = doc["duration"].get<double>();
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    // Capped at 1e7 seconds before scaling, so the product stays far inside 64 bits: 2.5 becomes
    // 2,500,000 and 1e9 becomes 10,000,000,000,000.
    return static_cast<std::int64_t>(std::llround(std::min(seconds, 1e7) * 1e6));
}

class HeadlessStream final : public VideoStream {
public:
    // Nothing is reported from here: a failure only sets a flag, which the first poll turns into
    // an event. A local file is read and decoded before the constructor returns, while an address
    // only starts its fetch.
    explicit HeadlessStream(const std::string& source) {
        if (isAddress(source)) {
            fetch_ = net::WebRequest::get(source);
            return;
        }
        if (!staysInside(source)) {
            logf(LogLevel::Error, kHeadlessVideoBackendSender, "refused the path {}: it leaves the data folder",
                 source);
            missing_ = true;
            return;
        }
        const std::string file = io::paths().data() + "/" + source;
        missing_ = !io::exists(file);
        if (missing_) return;
        if (std::optional<std::vector<std::uint8_t>> bytes = io::readAll(file); bytes && isOgg(*bytes)) {
            decode(*bytes, source);
        } else {
            duration_ = sidecarDuration(file);
        }
    }

    std::shared_ptr<render::Texture2D> picture() const override { return picture_; }
    AssetRef<audio::AudioClip> sound() const override { return clip_ ? clip_->sound() : AssetRef<audio::AudioClip>(); }

    // The first part runs until the stream has given its one answer, the second on each poll while
    // playing. A pending fetch returns early, so no End can come ahead of Ready.
    void poll(std::vector<VideoEvent>& out) override {
        if (!answered_) {
            if (fetch_) {
                if (!fetch_->isDone()) return;
                const int status = fetch_->responseCode();
                if (status >= 200 && status < 300) {
                    // A download that is not Ogg still answers Ready, with duration_ left at 0.
                    if (isOgg(fetch_->bytes())) decode(fetch_->bytes(), fetch_->url());
                    out.push_back(damaged_ ? VideoEvent{VideoEvent::Kind::Error, 3, 0} : VideoEvent{});
                } else {
                    out.push_back({VideoEvent::Kind::Error, 2, status});
                }
                // The clip keeps its own copies of the packets, so the downloaded bytes can go
                // once decode() has returned.
                fetch_.reset();
            } else if (missing_) {
                out.push_back({VideoEvent::Kind::Error, 1, 0});
            } else {
                out.push_back(damaged_ ? VideoEvent{VideoEvent::Kind::Error, 3, 0} : VideoEvent{});
            }
            answered_ = true;
            // The branches above have each just appended one event, so back() is this stream's own
            // answer even if `out` already held others.
            ready_ = out.back().kind == VideoEvent::Kind::Ready;
            if (!ready_) playing_ = false;
        }
        if (!playing_) return;
        const std::int64_t elapsed = clock().realTimeMicros() - playStart_;
        // Frames come before the End test, so a late poll still shows the last picture. When a
        // frame fails, showFrames() has already reported Error, and returning here keeps End from
        // following it.
        if (clip_ && !showFrames(elapsed, out)) return;
        if (elapsed >= duration_) {
            playing_ = false;
            out.push_back({VideoEvent::Kind::End, 0, 0});
        }
    }

    // There is no resume: a play after stop(), or during playback, restarts both the time and the
    // clip from the beginning.
    void play() override {
        if (!ready_ && answered_) return;  // nothing to play after an error
        playing_ = true;
        playStart_ = clock().realTimeMicros();
        if (clip_) clip_->rewind();
    }
    void stop() override { playing_ = false; }
    void setVolume(float) override {}

private:
    // Leaves either clip_ and picture_ both set, or damaged_ set and clip_ null. showFrames()
    // relies on this, as it uses picture_ without a check.
    void decode(codec::ByteView bytes, const std::string& name) {
        std::string error;
        clip_ = TheoraClip::open(bytes, error);
        if (!clip_) {
            logf(LogLevel::Error, kHeadlessVideoBackendSender, "{}: the video does not decode: {}", name, error);
            damaged_ = true;
            return;
        }
        picture_ = render::Texture2D::create(clip_->width(), clip_->height(),
                                             static_cast<int>(render::TextureFormat::RGBA32), false);
        if (!picture_) {
            damaged_ = true;
            clip_.reset();
            return;
        }
        picture_->setName("VideoFrame");
        // Frame count over frame rate, in microseconds: 250 frames at 25 a second give 10,000,000.
        duration_ = static_cast<std::int64_t>(std::llround(clip_->duration() * 1e6));
    }

    // Decodes up to the frame due at `elapsed` and shows it; false (with the error given) when a frame fails.
    bool showFrames(std::int64_t elapsed, std::vector<VideoEvent>& out) {
        // Frames count from 0, so frame 0 is due at once. At 25 frames a second, 1,020,000
        // microseconds give 25.5, cut to frame 25; in a clip of 10 frames the limit is 9, which
        // keeps next() from being asked past the end.
        const auto due =
            std::min<std::int64_t>(static_cast<std::int64_t>(static_cast<double>(elapsed) * 1e-6 * clip_->fps()),
                                   static_cast<std::int64_t>(clip_->frameCount()) - 1);
        bool moved = false;
        // Theora frames build on earlier ones, so a late poll must decode those it skips. Only the
        // last one reached is converted and uploaded below.
        while (clip_->frame() < due) {
            std::string error;
            if (!clip_->next(error)) {
                logf(LogLevel::Error, kHeadlessVideoBackendSender, "the video stops: {}", error);
                playing_ = false;
                // frame() is still the last good one, so the failed frame is one further: after
                // frame 41 the event carries 42.
                out.push_back({VideoEvent::Kind::Error, 3, static_cast<int>(clip_->frame() + 1)});
                return false;
            }
            moved = true;
        }
        if (moved) {
            clip_->toRgba(picture_->rawData());
            picture_->apply();
        }
        return true;
    }

    std::unique_ptr<TheoraClip> clip_;
    std::shared_ptr<render::Texture2D> picture_;
    bool damaged_ = false;
    std::shared_ptr<net::WebRequest> fetch_;
    std::int64_t duration_ = 0;
    std::int64_t playStart_ = 0;
    bool missing_ = false;
    bool answered_ = false;
    bool ready_ = false;
    bool playing_ = false;
};

}  // namespace

// Never null: a bad source still gives a stream, and its Error comes through poll().
std::unique_ptr<VideoStream> HeadlessVideoBackend::open(const std::string& source) {
    return std::make_unique<HeadlessStream>(source);
}

namespace {
std::shared_ptr<VideoBackend> g_backend;
}

void startBackend() { g_backend = std::make_shared<HeadlessVideoBackend>(); }
void stopBackend() { g_backend.reset(); }
// Null brings back the headless backend instead of leaving none.
void setBackend(std::shared_ptr<VideoBackend> backend) {
    g_backend = backend ? std::move(backend) : std::make_shared<HeadlessVideoBackend>();
}

// The reference holds only while something owns the backend, so don't keep it across setBackend()
// or stopBackend(). A call after stopBackend() makes a new headless one.
VideoBackend& backend() {
    if (!g_backend) g_backend = std::make_shared<HeadlessVideoBackend>();
    return *g_backend;
}

}  // namespace engine::video
