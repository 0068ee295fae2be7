#include "start/SteppedFrames.h"

#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/net/Http.h"
#include "engine/net/Socket.h"
#include "engine/runtime/Engine.h"
#include "net/QEVSocket.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace SteppedFrames_cpp {

// Only a hung server waits this long: a local one answers in milliseconds even on a loaded machine.
constexpr std::chrono::seconds kHangBound{10};

// What a frame would wait on: each kind is given up once its wait passed the bound, until it ends.
struct Awaited {
    bool transfers = false;
    bool answer = false;
};

bool CoopWaitRuns() {
    return ConnectBattle::mWaitBattleStartTime != 0 || ConnectBattle::mWaitAtkBuffTime != 0 ||
           ConnectBattle::mWaitTurnEndTime != 0 || ConnectBattle::mWaitBattleEndTime != 0;
}

// The answer awaited on a connection has not begun to come in; or a connection is still being made.
bool AnswerOutstanding() {
    const bool coop = CoopWaitRuns();
    for (const QEVSocket* s : {GData::mQEVSocket.get(), GData::mLURSocket.get()}) {
        if (!s) continue;
        if (s->ConnectInFlight()) return true;
        const bool waits = s->IsWaitServer() || (coop && s == GData::mLURSocket.get());
        if (waits && s->Connected() && s->ConnSocket()->available() == 0) return true;
    }
    return false;
}

}  // namespace SteppedFrames_cpp

int RunSteppedFrames(engine::Engine& engine, int maxFrames) {
    using Clock = std::chrono::steady_clock;
    const std::int64_t step = 1'000'000 / std::max(1, engine.device().targetFrameRate());
    auto* curl = dynamic_cast<engine::net::CurlTransport*>(&engine.http());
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
            const bool answer = SteppedFrames_cpp::AnswerOutstanding();
            if (!transfers) givenUp.transfers = false;
            if (!answer) givenUp.answer = false;
            if ((!transfers || givenUp.transfers) && (!answer || givenUp.answer)) break;
            if (Clock::now() >= deadline) {
                givenUp.transfers = givenUp.transfers || transfers;
                givenUp.answer = givenUp.answer || answer;
                break;
            }
            std::this_thread::yield();
        }
        engine.step(step, step);
        ++run;
    }
    return run;
}
