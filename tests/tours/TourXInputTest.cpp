// A tour under X input: what the runner sends reaches the client only as the window's own input, some frames later.
// A check after a tap waits for the tap to have come back, as it would on a person's hand.

#include "../engine/widgets/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "tours/Flow.h"
#include "tours/InputSender.h"
#include "tours/TourRunner.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine::uitest {
namespace {

// The window's side of X input: each frame's events come back as its input `lag` frames after they went out.
class LaggingWindow : public tours::InputSender {
public:
    explicit LaggingWindow(std::size_t lag) : lag_(lag) {}
    void send(const InputQueue& queue) override {
        sent_.push_back(queue.events());
        if (sent_.size() <= lag_) return;
        for (const InputQueue::Event& e : sent_.front()) {
            if (e.kind == InputQueue::EventKind::TouchDown) inputQueue().touchDown(0, e.position.x, e.position.y);
            if (e.kind == InputQueue::EventKind::TouchMove) inputQueue().touchMove(0, e.position.x, e.position.y);
            if (e.kind == InputQueue::EventKind::TouchUp) inputQueue().touchUp(0);
            if (e.kind == InputQueue::EventKind::Wheel) inputQueue().wheel(e.position.x, e.position.y, e.steps);
        }
        sent_.pop_front();
    }

private:
    std::size_t lag_;
    std::deque<std::vector<InputQueue::Event>> sent_;
};

// Shows its mark once clicked.
class ShowOnClick : public Component, public PointerHandler {
    ENGINE_COMPONENT(ShowOnClick, Component)
public:
    SceneObject* mark = nullptr;
    void onPointerClick() override { mark->setActive(true); }
};

class TourXInputTest : public UiTest {
protected:
    ~TourXInputTest() override {
        client::TourRunner::mOpenSender = nullptr;
        client::TourRunner::mInput = client::TourRunner::InputKind::Queue;
        client::TourRunner::mFlow.reset();
    }
};

TEST_F(TourXInputTest, ACheckAfterATapReadsWhatTheTapDidThoughTheWindowPassesItOnLater) {
    Panel* p = panel("P", 0);
    SceneObject* button = box("Button", &p->object(), {0, 100, 0}, 200, 160);
    SceneObject* mark = object("Done", &p->object());
    mark->setActive(false);
    button->addComponent<ShowOnClick>()->mark = mark;
    // Wheeled, then tapped: the wheel's notches are waited for too before the tap goes out.
    const std::string text = "wheel P/Button -2\ntap P/Button\nexpect shown P/Done\n";
    tours::FlowError error;
    std::optional<tours::Flow> flow = tours::readFlow(
        "x.flow", [&](const std::string&) -> std::optional<std::string> { return text; }, error);
    ASSERT_TRUE(flow) << error.formatted();
    for (const std::size_t lag : {1u, 3u, 8u}) {
        mark->setActive(false);
        client::TourRunner::Reset();
        client::TourRunner::mFlow = std::make_shared<const tours::Flow>(*flow);
        client::TourRunner::mInput = client::TourRunner::InputKind::X11;
        client::TourRunner::mQuitAtEnd = false;
        client::TourRunner::mOpenSender = [lag] { return std::make_unique<LaggingWindow>(lag); };
        SceneObject* runner = scene::createObject("Tour");
        runner->addComponent<client::TourRunner>();
        for (int i = 0; i < 200 && !client::TourRunner::mPlayed && !client::TourRunner::mFailed; ++i) t.step();
        EXPECT_TRUE(client::TourRunner::mPlayed) << "lag " << lag << ": " << t.log().dump();
        EXPECT_TRUE(mark->activeSelf()) << "lag " << lag;
        scene::destroy(runner);
        t.step();
    }
}

}  // namespace
}  // namespace engine::uitest
