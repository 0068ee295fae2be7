#pragma once

#include "support/battle/BattleRig.h"
#include "support/net/ServerPeer.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A mode's battle played the whole way through the battle road from one seed of the game's rolls, and the check that
// one seed plays the same battle again. The rig carries the small sample tables and the sample content; the mode's
// test installs its own peer on the road, logs in, starts its battle, and reads what its peer was sent.
namespace battlerig {

// What one battle of a seed left: whether it loaded and ended, the end requests the mode's peer read (in order),
// the peer's faults, and the digest of the battle log.
struct SeededOutcome {
    bool loaded = false;
    bool ended = false;
    std::uint64_t digest = 0;
    std::vector<std::vector<std::uint8_t>> ends;
    std::vector<std::string> faults;
};

class SeededRoadBattle {
public:
    using Replies = std::vector<peers::ServerPeer::Reply>;
    static constexpr int kLoadFrames = 600;
    static constexpr int kBattleFrames = 60000;

    // The sample tables in the store and the sample content installed, with the screens when asked.
    explicit SeededRoadBattle(bool withScreens);

    // Whether the sample content installed (a test failure says what did not).
    bool Ready() const { return ready_; }

    // After the mode's peer is installed on the road: the client on it, logged in as the six-card player "Ann"; then
    // the game's rolls seeded with `seed`, the engine's with 0, and every frame 22,222 µs of game and real time.
    peers::BattleRoadClient& LogIn(std::uint64_t seed);

    // One frame: the rig stepped, then the road's exchange; what it answered.
    Replies Frame();
    // Frames until the battle screen has loaded (at most kLoadFrames); whether it did.
    bool Load();
    // Frames until `ended` holds (at most kBattleFrames), `act` after each frame's step, then `settle` frames more;
    // every exchange's answers go to `read`.
    void Fight(const std::function<bool()>& ended, int settle, const std::function<void()>& act = {},
               const std::function<void(const Replies&)>& read = {});
    std::uint64_t Digest() { return rig.Log().digest(); }

    BattleRig rig;
    peers::BattleRoad road;
    peers::ServerPeer game;

private:
    bool ready_ = false;
    std::optional<peers::BattleRoadClient> client_;
};

// Both plays of one seed.
template <class Outcome>
struct PlayedTwice {
    Outcome first;
    Outcome again;
};

// Plays the mode's battle twice with `seed` (`play` returns a SeededOutcome or one that extends it) and checks that
// the second ended with the same end bytes and the same battle log; the mode's test checks the first's own report.
template <class Play>
auto PlayTwice(std::uint64_t seed, Play play) -> PlayedTwice<decltype(play(seed))> {
    PlayedTwice<decltype(play(seed))> runs{play(seed), {}};
    if (!runs.first.ended) return runs;
    runs.again = play(seed);
    EXPECT_TRUE(runs.again.ended);
    EXPECT_EQ(runs.again.ends, runs.first.ends) << "the same end bytes";
    EXPECT_EQ(runs.again.digest, runs.first.digest) << "the same battle log";
    return runs;
}

}  // namespace battlerig
