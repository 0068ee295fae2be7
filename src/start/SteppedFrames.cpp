#include "start/SteppedFrames.h"

#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/net/Socket.h"
#include "engine/runtime/Engine.h"
#include "net/QEVSocket.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace SteppedFrames_cpp {

constexpr auto kHangBound = std::chrono::duration<double>(kSteppedHangBoundSeconds);

// What a frame would wait on: each kind is given up once its wait passed the bound, until it ends.
struct Awaited {
    bool transfers = false;
    bool answer = false;
    bool outside = false;  // input on a connection, for an overdue wait of the caller's
};

bool CoopWaitRuns() {
    return ConnectBattle::mWaitBattleStartTime != 0 || ConnectBattle::mWaitAtkBuffTime != 0 ||
           ConnectBattle::mWaitTurnEndTime != 0 || ConnectBattle::mWaitBattleEndTime != 0;
}

// What the connections hold for the next frame. `answerOutstanding`: the answer awaited on one has not begun to
// come in, or a connection is still being made. `input`: one has bytes to read. Their descriptors are noted, so
// that a wait can block on them.
struct Connections {
    bool answerOutstanding = false;
    bool input = false;
    std::array<int, 2> descriptors{-1, -1};
};

Connections LookAtConnections() {
    Connections c;
    const bool coop = CoopWaitRuns();
    std::size_t n = 0;
    for (const QEVSocket* s : {GData::mQEVSocket.get(), GData::mLURSocket.get()}) {
        if (!s) continue;
        if (s->ConnectInFlight()) c.answerOutstanding = true;
        if (!s->Connected()) continue;
        const bool hasInput = s->ConnSocket()->available() > 0;
        c.input = c.input || hasInput;
        const bool waits = s->IsWaitServer() || (coop && s == GData::mLURSocket.get());
        if (waits && !hasInput) c.answerOutstanding = true;
        if (const auto* posix = dynamic_cast<const engine::net::PosixTcpSocket*>(s->ConnSocket().get()))
            c.descriptors[n++] = posix->descriptor();
    }
    return c;
}

}  // namespace SteppedFrames_cpp

int RunSteppedFrames(engine::Engine& engine, int maxFrames, const std::function<bool()>& awaitsOutside) {
    using Clock = std::chrono::steady_clock;
    const std::int64_t step = 1'000'000 / std::max(1, engine.device().targetFrameRate());
    auto* curl = dynamic_cast<engine::net::CurlTransport*>(&engine.http());
    // Transfers move only in the wait before a frame: one a frame's poll moved would end in that frame or the next
    // as the server's thread happened to answer.
    if (curl) curl->setPerformOnPoll(false);
    SteppedFrames_cpp::Awaited givenUp;
    int run = 0;
    while (!engine.stopped() && (maxFrames <= 0 || run < maxFrames)) {
        const auto deadline = Clock::now() + SteppedFrames_cpp::kHangBound;
        for (;;) {
            // Transfers read what has come in at once: a download takes the frames of its polls, not of its bytes.
            bool transfers = curl && curl->runningCount() > 0;
            if (transfers) {
                curl->performNow();
                transfers = curl->runningCount() > 0;
            }
            const SteppedFrames_cpp::Connections connections = SteppedFrames_cpp::LookAtConnections();
            const bool answer = connections.answerOutstanding;
            const bool outside = !connections.input && awaitsOutside && awaitsOutside();
            if (!transfers) givenUp.transfers = false;
            if (!answer) givenUp.answer = false;
            if (!outside) givenUp.outside = false;
            if ((!transfers || givenUp.transfers) && (!answer || givenUp.answer) && (!outside || givenUp.outside))
                break;
            if (Clock::now() >= deadline) {
                givenUp.transfers = givenUp.transfers || transfers;
                givenUp.answer = givenUp.answer || answer;
                givenUp.outside = givenUp.outside || outside;
                break;
            }
            // Blocks until something comes rather than spinning: a spinning wait takes a core from the very server
            // it waits on. A connection being made has nothing to wait on, so that wait is polled each millisecond.
            if (curl)
                curl->waitNow(connections.descriptors, 1);
            else
                std::this_thread::yield();
        }
        engine.step(step, step);
        ++run;
    }
    if (curl) curl->setPerformOnPoll(true);
    return run;
}
