/*
 * Turns requests for taps, drags, wheel turns and keys into input queue events. A gesture's first
 * events are queued at once; those of later frames stand in future_, one entry per frame, and
 * onFrame() feeds them in. After the last one settle_ keeps busy() true for a while. A request
 * whose target cannot be pressed returns false and is meant to be repeated each frame, while
 * waiting() times the unchanged reason and finally fills stuck_.
 */
#include "engine/widgets/UiPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/UiReach.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine::widgets {

namespace {
// The frames after a gesture's last event in which its press, release and click are handled and the screen
// answers, before the next gesture may start.
constexpr int kSettleFrames = 2;

// The rest of a drag once the finger is down at `at`: an even move by delta over frames frames (at least one), then
// the release where it ends.
template <class Future>
void queueDragSteps(Future& future, Vec2 at, Vec2 delta, int frames) {
    frames = std::max(1, frames);
    // Each entry is one frame: 30 pixels over 3 frames gives moves to 10, 20 and 30, and the
    // release follows in a fourth frame at the same point.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        future.push_back({{InputQueue::EventKind::TouchMove, at + delta * t}});
    }
    future.push_back({{InputQueue::EventKind::TouchUp, at + delta}});
}
}  // namespace

// The queue is held by reference and must outlive the player. A negative time-out counts as 0.
UiPlayer::UiPlayer(InputQueue& queue, double timeoutSeconds, int fingerId)
    : queue_(queue),
      timeoutMicros_(static_cast<std::int64_t>(std::llround(std::max(0.0, timeoutSeconds) * 1e6))),
      finger_(fingerId) {}

void UiPlayer::onFrame() {
    // Has to run before the frame's requests: it turns the wait noted in the previous frame into
    // waitedLastFrame_, by which waiting() recognises an unbroken run.
    waitedLastFrame_ = waitedThisFrame_;
    waitedThisFrame_ = false;
    overdue_ = false;
    if (!future_.empty()) {
        // An empty entry queues nothing but still uses up its frame, which is how a hold lasts.
        for (const Step& s : future_.front()) {
            switch (s.kind) {
                case InputQueue::EventKind::TouchMove: queue_.touchMove(finger_, s.at.x, s.at.y); break;
                case InputQueue::EventKind::TouchUp: queue_.touchUp(finger_, s.at.x, s.at.y); break;
                default: break;
            }
        }
        future_.pop_front();
        // Set to 2 in this frame, it falls to 1 in the next and to 0 in the one after, the first
        // that may start another gesture.
        if (future_.empty()) settle_ = kSettleFrames;
        return;
    }
    if (settle_ > 0) --settle_;
}

void UiPlayer::setWallClockFloor(double seconds) {
    wallFloorMicros_ = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * 1e6));
}

namespace {
std::int64_t wallMicros() {
    // The steady clock, so changes to the system time do not disturb a wait.
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void UiPlayer::waiting(const std::string& what) {
    const std::int64_t now = clock().realTimeMicros();
    const std::int64_t wall = wallFloorMicros_ > 0 ? wallMicros() : 0;
    // The text identifies the wait, reason included: going from "covered by A" to "covered by B"
    // starts the count again, and so does a frame without a wait.
    if (what != wait_ || !waitedLastFrame_) {
        wait_ = what;
        waitSince_ = now;
        waitSinceWall_ = wall;
    }
    waitedThisFrame_ = true;
    // The first wait to run out is kept; later ones do not replace it.
    if (stuck_.empty() && now - waitSince_ > timeoutMicros_) {
        // Without a floor both sides are 0 and the frames' clock decides alone. With a 20 s
        // time-out and a 60 s floor, a wait at 25 s of frame time and 10 s of wall time is only
        // overdue.
        if (wall - waitSinceWall_ >= wallFloorMicros_)
            stuck_ = what;
        else
            overdue_ = true;
    }
}

void UiPlayer::waitFor(std::string_view what) { waiting(std::string(what)); }

void UiPlayer::done() {
    wait_.clear();
    waitedThisFrame_ = false;
}

SceneObject* UiPlayer::ready(std::string_view path, SceneObject* root, Vec2& at) {
    // A busy player notes no wait, so its own gestures do not count towards the time-out.
    if (busy()) return nullptr;
    std::string miss;
    SceneObject* o = findPath(path, root, &miss);
    if (!o) {
        waiting(std::string(path) + ": " + miss);
        return nullptr;
    }
    const PressPoint p = pressPoint(*o);
    if (p.reach != Reach::Pressable) {
        std::string why(reachName(p.reach));
        // A covered object has no receiver when the hit test found nothing or a developer control
        // lies over it.
        if (p.reach == Reach::Covered) why += " by " + (p.receiver ? p.receiver->name() : std::string("nothing"));
        waiting(std::string(path) + ": " + why);
        return nullptr;
    }
    at = p.screen;
    // The object is reachable, so the wait ends here and a later one counts from its own start.
    done();
    return o;
}

bool UiPlayer::tap(std::string_view path, SceneObject* root) {
    Vec2 at;
    if (!ready(path, root, at)) return false;
    logf(LogLevel::Info, "UiPlayer", "tap {} at ({:.0f}, {:.0f})", path, at.x, at.y);
    // Down and up in one frame's queue: reported pressed in that frame and lifted in the next.
    queue_.touchDown(finger_, at.x, at.y);
    queue_.touchUp(finger_, at.x, at.y);
    settle_ = kSettleFrames;
    return true;
}

// Tests no reach: the point is used as given, and any wait under way ends.
bool UiPlayer::tapAt(std::string_view what, Vec2 at) {
    if (busy()) return false;
    done();
    logf(LogLevel::Info, "UiPlayer", "tap {} at ({:.0f}, {:.0f})", what, at.x, at.y);
    queue_.touchDown(finger_, at.x, at.y);
    queue_.touchUp(finger_, at.x, at.y);
    settle_ = kSettleFrames;
    return true;
}

bool UiPlayer::drag(std::string_view path, Vec2 screenDelta, int frames, SceneObject* root) {
    Vec2 at;
    if (!ready(path, root, at)) return false;
    logf(LogLevel::Info, "UiPlayer", "drag {} from ({:.0f}, {:.0f}) by ({:.0f}, {:.0f})", path, at.x, at.y,
         screenDelta.x, screenDelta.y);
    // Only the press is queued now. The moves start at the next onFrame(), which also sets settle_
    // after the release.
    queue_.touchDown(finger_, at.x, at.y);
    queueDragSteps(future_, at, screenDelta, frames);
    return true;
}

bool UiPlayer::holdThenDrag(std::string_view path, int holdFrames, Vec2 screenDelta, int frames, SceneObject* root) {
    Vec2 at;
    if (!ready(path, root, at)) return false;
    logf(LogLevel::Info, "UiPlayer", "hold {} at ({:.0f}, {:.0f}) for {} frames, then drag by ({:.0f}, {:.0f})", path,
         at.x, at.y, holdFrames, screenDelta.x, screenDelta.y);
    queue_.touchDown(finger_, at.x, at.y);
    // A holdFrames of 0 or less adds no entries, which leaves a plain drag.
    for (int i = 0; i < holdFrames; ++i) future_.push_back({});
    queueDragSteps(future_, at, screenDelta, frames);
    return true;
}

bool UiPlayer::wheel(std::string_view path, float steps, SceneObject* root) {
    Vec2 at;
    if (!ready(path, root, at)) return false;
    logf(LogLevel::Info, "UiPlayer", "wheel {} by {} over ({:.0f}, {:.0f})", path, steps, at.x, at.y);
    queue_.wheel(at.x, at.y, steps);
    settle_ = kSettleFrames;
    return true;
}

// Like key(), this does not check busy() and queues at once, even in the middle of a drag; callers
// that need order must ask busy() first.
void UiPlayer::type(std::u16string_view text) {
    queue_.typeText(text);
    settle_ = kSettleFrames;
}

void UiPlayer::key(Key key) {
    logf(LogLevel::Info, "UiPlayer", "key {}", keyName(key));
    queue_.keyPress(key);
    settle_ = kSettleFrames;
}

}  // namespace engine::widgets
