#pragma once

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "net/handlers/QEVProtocol.h"
#include "support/net/GameClockDriver.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace rules_test {

// A text that names its own id ("C15044", "U8030"), so that a test sees which text was shown.
inline std::u16string Marker(char16_t table, std::int32_t id) {
    return std::u16string(1, table) + engine::text::format(u"{0}", id);
}

inline void CommonMarkers(std::initializer_list<std::int32_t> ids) {
    for (const std::int32_t id : ids) GData::mCommonStrDic.insert_or_assign(id, TTextData{id, Marker(u'C', id)});
}
inline void SetCommon(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

inline constexpr const char* kHost = "game.test";
inline constexpr std::uint16_t kPort = 5172;

// A game connection over the fake network that is connected and greeted, so that nothing waits; the game clock
// steps before it as the app frame would.
inline QEVProtocol* GreetedGameSocket(engine::testkit::TestEngine& t) {
    t.net().endpoint(kHost, kPort).accept();
    engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
    QEVProtocol* socket = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
    GData::mQEVSocket = socket;
    socket->SocketConnect(kHost, kPort);
    EXPECT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
    std::vector<std::uint8_t> greeting = wire::serverFrame(1, 1, {});
    wire::scramble(greeting, Secrets::Get().COMMAND_XOR_BYTE);
    t.net().endpoint(kHost, kPort).peer().deliver(greeting);
    EXPECT_TRUE(t.stepUntil([&] { return !socket->IsWaitServer(); }, 5));
    return socket;
}

// Every frame the client has written to the game endpoint so far.
inline std::vector<wire::ClientFrame> Sent(engine::testkit::TestEngine& t) {
    const Secrets& s = Secrets::Get();
    return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
        .feed(t.net().endpoint(kHost, kPort).peer().written());
}

}  // namespace rules_test
