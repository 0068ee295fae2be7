#pragma once

#include "engine/testkit/TestEngine.h"
#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/BattleRoad.h"

#include <cstdint>
#include <utility>
#include <vector>

// The client on its game connection over the test engine's network, with the battle road answering what it
// sends (and what the client sends besides: the device report, the event log and the gacha state), one
// exchange at a time: what the client wrote is cut into frames and handed to the road's handler of its
// numbers, and the answers are delivered back and read by the client's handlers. Every frame either way is kept,
// so that two runs can be compared byte for byte.
namespace peers {

class BattleRoadClient {
public:
    struct Frame {
        bool fromClient = false;
        std::uint8_t main = 0, sub = 0;
        std::vector<std::uint8_t> payload;
        bool operator==(const Frame&) const = default;
    };

    // Connects the client's game socket and has its login answered with `login` (the login reply, then every
    // section of the player data).
    BattleRoadClient(engine::testkit::TestEngine& t, BattleRoad& road);

    // The login reply and the player data; the client has read them when this returns.
    void LogIn(const LoginData& login);
    void Deliver(const std::vector<ServerPeer::Reply>& frames);
    // Answers what the client sent since the last exchange and steps three frames; the answers of this exchange
    // (nothing is delivered or stepped when the client sent nothing).
    std::vector<ServerPeer::Reply> Exchange();

    // The stage battle start as the stage sends it: battle id, kind 2, the stage, no buffs; with its reply wait.
    static void SendBattleStart(std::uint16_t battleID, std::uint32_t stageID);

    const std::vector<Frame>& Frames() const { return frames_; }
    // The numbers of the frames the road had no answer for since the last call.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> TakeUnanswered() { return std::exchange(unanswered_, {}); }

private:
    engine::testkit::TestEngine& t_;
    BattleRoad& road_;
    std::vector<Frame> frames_;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> unanswered_;
};

}  // namespace peers
