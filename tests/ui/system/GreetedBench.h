#pragma once

// The bench of a screen that talks to the game server: the login bench's connections, the store emptied, and the
// game connection opened and greeted once the test has set what its screen reads.

#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/text/PooledText.h"
#include "support/net/WireCodec.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace login_test {

// A common text the screens read by id.
inline void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

class GreetedBench : public LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
    }
    void TearDown() override {
        t.step(2);
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // Connects and greets; the greeting leaves the login's reply wait running, which would hold every page change.
    void Greet() {
        game->SocketConnect(kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // A server reply to a request of those numbers handed to its handler, with any reply wait let go first.
    void Reply(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& bytes) {
        game->ForceStopWaitServer();
        game->NoteAsked(main, sub);
        Deliver(main, sub, wire::Writer().raw(bytes));
    }
};

}  // namespace login_test
