#pragma once

namespace engine {
class VideoPlayer;
}

namespace engine::testkit {

// Forces a video player's events, delivered in the next routine phase like the backend's own.
class FakeVideo {
public:
    FakeVideo() = delete;

    static void finish(VideoPlayer& player);
    static void fail(VideoPlayer& player, int code, int extra);
};

}  // namespace engine::testkit
