#pragma once

// Plays a flow of steps through the client as a person would: every press goes through the input at the widget's
// screen point, and every wait is on what the screens show. A step that cannot happen in the flow's time-out stops
// the run naming the flow's file, its line, the step and why (not shown, covered, no collider ...).

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/widgets/UiPlayer.h"
#include "tours/Flow.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace tours {

class InputSender;

// Sees every line of the log (and passes it on), for the flow's waits and checks on it.
class LogRecord : public engine::LogSink {
public:
    void write(const engine::LogLine& line) override;
    bool shows(engine::LogLevel level) const override;
    const std::vector<std::string>& lines() const { return lines_; }

    engine::LogSink* next = nullptr;

private:
    std::vector<std::string> lines_;
};

// Why a path names no shown object now, as a stopped step tells it ("" when it does): a first part found nowhere,
// "not shown", or the deepest part of the path found and the first one missing under it.
std::string missOf(std::string_view path);

// What the layout check finds on the shown screens, with the frame's bars and the known findings left out; "" when
// nothing. Every capture step runs it and stops the flow on a finding; with GAME_TOUR_LAYOUT_LOG naming a file, the
// findings of every capture are added to that file instead and the flow plays on (a survey of every screen).
std::string layoutFaults();

}  // namespace tours

namespace client {

class TourRunner : public engine::Component {
    ENGINE_COMPONENT(TourRunner, engine::Component)
public:
    enum class InputKind { Queue, X11 };

    // Set before the component is added.
    inline static std::shared_ptr<const tours::Flow> mFlow;
    inline static std::string mCapturesDir;
    inline static InputKind mInput = InputKind::Queue;
    // Where X input goes out; unset, through the display's test extension to the client's window.
    inline static std::function<std::unique_ptr<tours::InputSender>()> mOpenSender;
    // Whether it quits the client at the flow's end (a flow played after another player's road leaves it going).
    inline static bool mQuitAtEnd = true;
    // With frames stepped faster than the wall clock: how long on the wall clock a wait lasts at least before the
    // flow stops on it (UiPlayer::setWallClockFloor).
    inline static double mWallClockFloorSeconds = 0.0;
    // The flow's wait in the last frame outlasted its time-out on the frames' clock, not yet the floor.
    static bool WaitOverdue();

    // How the run ended.
    inline static bool mPlayed = false;
    inline static bool mFailed = false;

    TourRunner();
    ~TourRunner() override;

    static void Reset() {
        mPlayed = false;
        mFailed = false;
    }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    inline static const TourRunner* sLive_ = nullptr;
    enum class Result { Done, Wait, Failed };

    struct Frame {
        const std::vector<tours::Step>* steps;
        std::size_t index = 0;
        int left = 1;                             // passes of a repeat still to play, this one included
        const tours::Step* whileShown = nullptr;  // a while's head: its body plays again while its path shows
    };

    Result run(const tours::Step& step);
    Result waitShown(const tours::Step& step, bool shown);
    Result waitLog(const tours::Step& step, bool wait);
    Result gesture(const tours::Step& step);
    Result fail(const tours::Step& step, std::string_view why);
    // Holds for a few frames in a row before the wait is over: a slide or a load may pause a frame.
    bool held(bool now);
    void advance();
    void capture(const std::string& name);
    // X input reaches the client only through its window, some frames after it goes out: the releases and wheel
    // notches sent and not yet reported by the window's input. The flow's next step waits for them, as it would on
    // a person's hand, so that a check after a tap reads what the tap did.
    void countSent(const engine::InputQueue& sent);
    void countReported();
    bool inFlight() const { return releasesInFlight_ > 0 || notchesInFlight_ > 0; }

    std::unique_ptr<engine::InputQueue> ownQueue_;  // the X input's: what the player queues goes out as X events
    std::unique_ptr<tours::InputSender> sender_;
    std::unique_ptr<engine::widgets::UiPlayer> player_;
    tours::LogRecord record_;
    bool recording_ = false;
    std::vector<Frame> stack_;
    const tours::Step* logged_ = nullptr;  // the step last written to the log
    std::size_t logCursor_ = 0;            // log lines before it were matched already
    int heldFrames_ = 0;
    int pinchFrame_ = -1;
    int releasesInFlight_ = 0;
    int notchesInFlight_ = 0;
};

}  // namespace client
