/*
 * Wraps End and Error events for the player's injectEvent; finish() sends two zeros, fail() passes
 * code and extra.
 */
#include "engine/testkit/FakeVideo.h"

#include "engine/video/VideoPlayer.h"

namespace engine::testkit {

void FakeVideo::finish(VideoPlayer& player) { player.injectEvent({video::VideoEvent::Kind::End, 0, 0}); }

void FakeVideo::fail(VideoPlayer& player, int code, int extra) {
    player.injectEvent({video::VideoEvent::Kind::Error, code, extra});
}

}  // namespace engine::testkit
