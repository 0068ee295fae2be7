#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoBackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::video {

// A list of listeners of one event, called in the order they were added.
template <class... Args>
class Listeners {
public:
    using Id = std::uint64_t;

    Id add(std::function<void(Args...)> f) {
        const Id id = nextId_++;
        entries_.push_back({id, std::move(f)});
        return id;
    }
    Listeners& operator+=(std::function<void(Args...)> f) {
        add(std::move(f));
        return *this;
    }
    bool remove(Id id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    // Over a copy, so that a listener may change the list.
    void call(Args... args) const {
        const std::vector<Entry> run = entries_;
        for (const Entry& e : run) {
            if (e.f) e.f(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> f;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine::video

namespace engine {

// Plays a video through the engine's video backend. load() takes a path relative to the data folder
// ("video/intro.mp4") or an http(s) address. The events come in the routine phase, never inside the call that
// caused them: onReady once per load, onError(code, extra) instead of it, onEnd once per play that runs to its
// end. stop() ends a play without onEnd; unload() and a new load() drop every event still due.
class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer, Component)

public:
    VideoPlayer() = default;
    // A copy has the settings, not the loaded video.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    void load(std::string pathOrUrl);
    // Plays once ready; asked for before that, it starts as soon as the video is ready.
    void play();
    void stop();
    void unload();
    void setVolume(float v);
    float volume() const { return volume_; }
    bool isPlaying() const { return playing_; }
    bool isReady() const { return ready_; }
    const std::string& source() const { return source_; }

    // What shows the video: a 1x1 black texture made at the first load, then from Ready on the picture of a video
    // that decodes, renewed frame by frame.
    AssetRef<render::Texture2D> targetTexture;

    video::Listeners<> onReady;
    video::Listeners<> onEnd;
    video::Listeners<int, int> onError;

    // Queues an event as if the backend had reported it, for the next routine phase (testkit::FakeVideo).
    void injectEvent(const video::VideoEvent& event);

protected:
    void onDestroy() override;

private:
    class Pump;
    friend class Pump;

    // One routine phase: the backend's events and the injected ones, in order.
    void pump();
    void deliver(const video::VideoEvent& e);
    void playSound(bool on);

    std::unique_ptr<video::VideoStream> stream_;
    Ref<AudioSource> sound_;
    std::shared_ptr<Pump> pump_;
    std::vector<video::VideoEvent> injected_;
    std::string source_;
    float volume_ = 1.0f;
    bool ready_ = false;
    bool playing_ = false;
    bool playWanted_ = false;
    std::uint64_t loadSerial_ = 0;
};

}  // namespace engine
