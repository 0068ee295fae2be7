// The growth presentation's timeline of delayed events, and the figure camera's viewport by screen shape.

#include "engine/testkit/TestEngine.h"
#include "ui/character/UI_Character_Animation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Ani = UI_Character_Animation;

class GrowthAnimationTest : public ::testing::Test {
protected:
    ~GrowthAnimationTest() override { Ani::CloseAndDestroy(); }
    // Records "id@frame" for every firing.
    Ani::Action Rec(int id) {
        return [this, id] { fired.push_back(std::to_string(id) + "@" + std::to_string(frame)); };
    }
    // Frames of 0.02 s, stepped by hand so that nothing else runs the timeline.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            ani->StepWaitEvents(0.02f);
        }
    }
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (const Ani::WaitTimeDo& e : ani->WaitEvents()) ids.push_back(e.Id);
        return ids;
    }

    engine::testkit::TestEngine t;
    Ani* ani = Ani::Inst();
    std::vector<std::string> fired;
    int frame = 0;
};

TEST_F(GrowthAnimationTest, OneEventFiresPerFrameInListOrder) {
    ani->CreatWaitEvent(2, 0.03f, Rec(2));
    ani->CreatWaitEvent(1, 0.03f, Rec(1));
    ani->CreatWaitEvent(3, 0.09f, Rec(3));
    Frames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"2@2"}));
    // Event 1 was due too, but the walk stopped at 2: it fires next frame; 3 was not counted down at frame 2.
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"2@2", "1@3"}));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{3}));
    EXPECT_NEAR(ani->WaitEvents()[0].RemainingTime, 0.07f, 1e-6f) << "counted down in frame 1 only";
    Frames(4);
    EXPECT_EQ(fired.back(), "3@7");
    EXPECT_TRUE(ani->WaitEvents().empty());
}

TEST_F(GrowthAnimationTest, ARecreatedEventStartsAgainAtTheEnd) {
    ani->CreatWaitEvent(1, 0.05f, Rec(1));
    ani->CreatWaitEvent(2, 0.05f, Rec(2));
    Frames(2);
    ani->CreatWaitEvent(1, 0.05f, Rec(1));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{2, 1}));
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"2@3"}));
    Frames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"2@3", "1@6"}));

    ani->CreatWaitEvent(7, 0.01f, Rec(7));
    ani->StopOneWaitEvent(7);
    ani->CreatWaitEvent(8, 0.01f, [this] { ani->StopAllWaitEvent(); });
    ani->CreatWaitEvent(9, 0.01f, Rec(9));
    Frames(3);
    EXPECT_EQ(fired.size(), 2u) << "7 stopped, and 8 stopped 9";
}

TEST_F(GrowthAnimationTest, AnEventThatSchedulesItselfLastIsLost) {
    // Alone in the list, the new event takes the fired one's place and goes with it.
    ani->CreatWaitEvent(5, 0.01f, [this] {
        Rec(5)();
        ani->CreatWaitEvent(5, 0.01f, Rec(5));
    });
    Frames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"5@1"}));
    EXPECT_TRUE(ani->WaitEvents().empty());

    // With another event behind it, the new one lands at the end and stays.
    fired.clear();
    ani->CreatWaitEvent(5, 0.01f, [this] {
        Rec(5)();
        ani->CreatWaitEvent(5, 0.01f, Rec(5));
    });
    ani->CreatWaitEvent(6, 1.0f, Rec(6));
    Frames(1);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{6, 5}));
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"5@4", "5@5"}));
}

TEST_F(GrowthAnimationTest, ViewportBandsByScreenShape) {
    struct Case {
        float ratio;
        std::array<float, 4> viewport;
    };
    const Case cases[] = {
        {1280.0f / 720.0f, {0.0f, 0.28f, 1.0f, 1.0f}},  // the client's own portrait canvas, 1.78
        {4.0f / 3.0f, {0.127f, 0.28f, 0.745f, 1.0f}},   // 1.333
        {1.5f, {0.08f, 0.28f, 0.84f, 1.0f}},            // 3:2
        {1.545f, {0.0f, 0.28f, 1.0f, 1.0f}},            // between two bands
        {1.6f, {0.05f, 0.28f, 0.9f, 1.0f}},             // 16:10
        {2.0f, {0.0f, 0.28f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ani::ViewportForRatio(c.ratio), c.viewport) << c.ratio;
}

}  // namespace
