/*
 * Drives one video stream for a scene component and turns its events into listener calls. Loading
 * opens the stream and starts a pump, which polls it, adds the injected events and delivers them
 * one by one. Delivery updates the state before it calls listeners, since they may play, load,
 * unload or destroy the player from inside the call. A serial number raised by each unload tells a
 * running delivery that its video is gone.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/AsyncOp.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

// Polls the player once per routine phase, from the frame after the load, until the player lets it go.
class VideoPlayer::Pump final : public AsyncOpBase {
public:
    explicit Pump(VideoPlayer& player) : player_(&player) {}
    void start() { begin(); }
    void detach() { detached_ = true; }

protected:
    bool poll() override {
        if (detached_) return true;
        VideoPlayer* p = player_.get();
        if (!p) return true;
        p->pump();
        // pump() may have run a listener that unloaded, so the flag is read again to finish in
        // this same phase.
        return detached_;
    }

private:
    Ref<VideoPlayer> player_;
    bool detached_ = false;
};

// Only the base and the volume carry over; listeners and targetTexture start empty.
VideoPlayer::VideoPlayer(const VideoPlayer& other) : Component(other), volume_(other.volume_) {}

VideoPlayer::~VideoPlayer() {
    if (pump_) pump_->detach();
}

void VideoPlayer::onDestroy() { unload(); }

void VideoPlayer::load(std::string pathOrUrl) {
    unload();
    source_ = std::move(pathOrUrl);
    // Made only when no texture is set, so the picture of an earlier video stays until Ready
    // replaces it.
    if (!targetTexture) {
        if (auto black = render::Texture2D::create(1, 1, 4, false)) {
            black->rawData()[3] = 255;
            black->setName("VideoTarget");
            targetTexture = AssetRef<render::Texture2D>::make("VideoTarget", black);
        }
    }
    // The stream first: a download it starts is then polled ahead of the pump in each routine phase.
    stream_ = video::backend().open(source_);
    // A replacement backend may return null; play() and pump() then do nothing.
    if (stream_) stream_->setVolume(volume_);
    pump_ = std::make_shared<Pump>(*this);
    pump_->start();
}

// Before Ready only the wish is kept, and deliver() acts on it. A call while playing starts
// picture and sound over.
void VideoPlayer::play() {
    if (!stream_) return;
    if (!ready_) {
        playWanted_ = true;
        return;
    }
    playing_ = true;
    stream_->play();
    playSound(true);
}

// The video's own sound plays on an audio source of the player's object, through the mixer like any other.
void VideoPlayer::playSound(bool on) {
    AudioSource* source = sound_.get();
    if (!on) {
        if (source) source->stop();
        return;
    }
    AssetRef<audio::AudioClip> clip = stream_ ? stream_->sound() : AssetRef<audio::AudioClip>();
    if (!clip || !attached()) return;
    // The source is reused from play to play, and added again if it has been destroyed meanwhile.
    if (!source) {
        source = object().addComponent<AudioSource>();
        source->playOnAwake = false;
        sound_ = source;
    }
    source->clip = clip;
    source->volume = volume_;
    // The stream restarts at its first frame, so the sound must go back to its start too.
    source->setTime(0.0f);
    source->play();
}

void VideoPlayer::stop() {
    // Cleared even when nothing plays, so a stop() before Ready cancels the waiting play().
    playWanted_ = false;
    if (!playing_) return;
    playing_ = false;
    if (stream_) stream_->stop();
    playSound(false);
}

void VideoPlayer::unload() {
    // Makes a pump() that is in the middle of its events drop the rest. source_, volume_ and
    // targetTexture are kept.
    ++loadSerial_;
    if (pump_) pump_->detach();
    pump_.reset();
    if (stream_) stream_->stop();
    playSound(false);
    stream_.reset();
    injected_.clear();
    ready_ = playing_ = playWanted_ = false;
}

void VideoPlayer::setVolume(float v) {
    // 1.7 becomes 1 and -0.2 becomes 0; NaN and both infinities become 0.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (stream_) stream_->setVolume(volume_);
    if (AudioSource* source = sound_.get()) source->volume = volume_;
}

void VideoPlayer::injectEvent(const video::VideoEvent& event) {
    if (!stream_) return;
    injected_.push_back(event);
}

void VideoPlayer::pump() {
    if (!stream_) return;
    std::vector<video::VideoEvent> events;
    stream_->poll(events);
    events.insert(events.end(), injected_.begin(), injected_.end());
    // Emptied before delivery, so an event injected by a listener waits for the next phase.
    injected_.clear();
    // A listener may load, unload or destroy; the events of the load that gave them stop there.
    const std::uint64_t serial = loadSerial_;
    Ref<VideoPlayer> self(this);
    for (const video::VideoEvent& e : events) {
        // `self` is tested first, because the other members can't be read once the player is
        // destroyed. If a listener calls load() at serial 5, the serial becomes 6 and the
        // remaining events are dropped.
        if (!self || !stream_ || loadSerial_ != serial) return;
        deliver(e);
    }
}

void VideoPlayer::deliver(const video::VideoEvent& e) {
    // An exception skips the later listeners of the same event, but goes no further than the log.
    auto guarded = [this](const char* what, auto&& call) {
        try {
            call();
        } catch (const std::exception& ex) {
            logf(LogLevel::Error, typeName(), "{} listener failed: {}", what, ex.what());
        } catch (...) {
            logf(LogLevel::Error, typeName(), "{} listener failed", what);
        }
    };
    switch (e.kind) {
        case video::VideoEvent::Kind::Ready:
            if (ready_) return;
            ready_ = true;
            // Set before the listeners run, so onReady already sees the video's picture.
            if (std::shared_ptr<render::Texture2D> picture = stream_ ? stream_->picture() : nullptr)
                targetTexture = AssetRef<render::Texture2D>::make("VideoTarget", std::move(picture));
            guarded("ready", [&] { onReady.call(); });
            // A listener that called play() itself has set playing_, so the video isn't started
            // twice.
            if (playWanted_ && stream_ && !playing_) {
                playWanted_ = false;
                play();
            }
            return;
        case video::VideoEvent::Kind::End:
            // ready_ stays true and the state is settled first, so an onEnd listener can call
            // play() to loop the video.
            playing_ = false;
            playWanted_ = false;
            if (stream_) stream_->stop();
            playSound(false);
            guarded("end", [&] { onEnd.call(); });
            return;
        case video::VideoEvent::Kind::Error:
            // Everything is stopped before the call, so an onError listener can load another video
            // straight away.
            ready_ = playing_ = playWanted_ = false;
            if (stream_) stream_->stop();
            playSound(false);
            guarded("error", [&] { onError.call(e.code, e.extra); });
            return;
    }
}

}  // namespace engine
