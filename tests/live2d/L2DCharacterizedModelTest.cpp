/*
 * Tests the component that turns touches, brushes, flicks and drags into a mood (satisfaction,
 * happiness, shyness) and into reactions of the figure. A fake body stands in for the figure and
 * records each request, while the global area table supplies the value of a touch. The fixture
 * joins the two and calls Init, after which the tests set a mood, touch an area and compare what
 * the body was asked to do. Cool-downs, running reactions, sweet points and the skirt depend on
 * time, so frames must be stepped between touches.
 */
#include "data/GData.h"
#include "data/THomeData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "live2d/L2DCharacterizedModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace l2d_characterized_test {

using CM = L2DCharacterizedModel;
using Queue = std::array<std::int32_t, 4>;

// A figure that only keeps what it was asked to do.
class FakeBody : public CM::Body {
public:
    std::vector<std::int32_t> sensors;
    std::map<std::int32_t, engine::Bounds> bounds;
    float blush = 0.0f;
    // One entry per PlayMotionQueue call, its four numbers in the order of the parameters. The
    // list grows until a test takes it with Played() or clears it.
    std::vector<Queue> queues;
    std::vector<std::int32_t> emos;
    std::vector<float> skirt;
    std::vector<CM::T2DExpression> expressions;
    int idles = 0;
    int trackOn = 0, trackOff = 0;
    // Keeps the point of the last Track(true); switching tracking off leaves it.
    engine::Vec2 focus;
    bool effectOn = false;
    engine::Vec3 effectAt;

    std::size_t SensorCount() const override { return sensors.size(); }
    std::int32_t SensorIdAt(std::size_t i) const override { return sensors.at(i); }
    bool HasSensor(std::int32_t id) const override {
        for (std::int32_t s : sensors)
            if (s == id) return true;
        return false;
    }
    // An area without bounds yields a default box instead of failing.
    engine::Bounds SensorBounds(std::int32_t id) const override {
        const auto it = bounds.find(id);
        return it == bounds.end() ? engine::Bounds{} : it->second;
    }
    engine::Vec3 SensorCenter(std::int32_t id) const override { return SensorBounds(id).center; }
    // Reports a hit on area 0 whatever the point, so when GetTouchIndex returns false the refusal
    // is the component's own.
    bool TouchIndex(const engine::Camera&, float, float, std::int32_t& id) const override {
        id = 0;
        return true;
    }
    float Blush() const override { return blush; }
    void Blush(float v) override { blush = v; }
    void PlayMotionQueue(std::int32_t a, std::int32_t e, std::int32_t i, std::int32_t ie) override {
        queues.push_back({a, e, i, ie});
    }
    void PlayRandomIdle() override { ++idles; }
    void PlayEmo(std::int32_t e) override { emos.push_back(e); }
    // The lift is recorded within 0 to 10, so an overshoot at the top reads as exactly 10.
    void SkirtUp(float v) override { skirt.push_back(std::clamp(v, 0.0f, 10.0f)); }
    void Track(bool on, engine::Vec2 f) override {
        ++(on ? trackOn : trackOff);
        if (on) focus = f;
    }
    void ShowExpression(CM::T2DExpression e) override { expressions.push_back(e); }
    void SweetPointEffect(bool on, const engine::Vec3& at) override {
        effectOn = on;
        effectAt = at;
    }
};

// One area of the table with the same point and base value in every quadrant.
void Area(std::int32_t id, float touchFactor, float brushFactor, engine::Vec2 point, float base) {
    TTouchAreaCoordInfo info;
    info.areaId = id;
    info.touchFactor = touchFactor;
    info.brushFactor = brushFactor;
    info.coord.fill(point);
    info.baseValue.fill(base);
    // The table is global: a second call for the same id replaces the record, and SetUp's
    // ResetStore keeps records from reaching the next test.
    GData::mTouchAreaCoordInfo[id] = info;
}

// Provides a figure whose areas all lie on the mood's own point with factor 1 and value 10. An
// undamped touch therefore changes the mood by exactly 10 unless a test rewrites the area, which
// lets the expected numbers be added up by hand.
class CharacterizedTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        // The order matters: sweet points are drawn from this list by index, and its last entry is
        // left out of the draw.
        body.sensors = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 25, 60, 120};
        for (std::int32_t id : body.sensors) {
            body.bounds[id] = engine::Bounds({static_cast<float>(id), 1.0f, 0.0f}, {0.5f, 0.25f, 0.0f});
            Area(id, 1.0f, 1.0f, {0.0f, 0.0f}, 10.0f);
        }
        Make(false);
    }

    // Replaces the figure with a fresh one on the same body. What the body has recorded stays, so
    // a test that compares whole lists calls Played() first. Changes to body.sensors need a new
    // Make to reach the component.
    void Make(bool picture) {
        // The former figure goes first, since two components would otherwise drive one body.
        if (cm) engine::scene::destroy(&cm->object());
        figure = engine::scene::createObject("Figure", nullptr);
        cm = figure->addComponent<CM>();
        cm->SetBodyForTest(&body);
        cm->mIsT2D = picture;
        cm->mIsSkirt = true;
        // Init reads the areas from the body and builds the sweet point by the kind of figure, so
        // the body and both flags are set before it.
        cm->Init({0.0f, 0.0f});
        t.step();
    }

    // The figure's queues since the last look.
    std::vector<Queue> Played() {
        std::vector<Queue> out;
        out.swap(body.queues);
        return out;
    }

    engine::testkit::TestEngine t;
    FakeBody body;
    engine::SceneObject* figure = nullptr;
    CM* cm = nullptr;
};

TEST_F(CharacterizedTest, QuadrantsFactorsAndAddValues) {
    // Zero counts as positive on both axes: the origin belongs to quadrant 0, and (-0.1, 0) to
    // quadrant 1.
    for (const auto& [point, quadrant] : std::vector<std::pair<engine::Vec2, int>>{
             {{0.0f, 0.0f}, 0}, {{0.0f, -1.0f}, 3}, {{-0.1f, 0.0f}, 1}, {{-1.0f, -1.0f}, 2}})
        EXPECT_EQ(CM::CalcQuadrant(point), quadrant) << point.x << "," << point.y;

    // Distance 20 halves, 30 turns a pleasant touch unpleasant.
    Area(40, 1.0f, 2.0f, {20.0f, 0.0f}, 10.0f);
    Area(41, 1.0f, 1.0f, {0.0f, 30.0f}, 10.0f);
    // These values fit 1 - d²/800 for a distance d from the mood's point: 20 gives 1 - 400/800 =
    // 0.5, and 30 gives 1 - 900/800 = -0.125.
    EXPECT_FLOAT_EQ(cm->CalcFactor(40), 0.5f);
    EXPECT_FLOAT_EQ(cm->CalcFactor(41), -0.125f);
    // Base 10 × brush factor 2 × distance factor 0.5 = 10. A tap has no value of its own.
    EXPECT_FLOAT_EQ(cm->GetAddValue(40, CM::TouchType::Brush), 10.0f);
    EXPECT_FLOAT_EQ(cm->GetAddValue(40, CM::TouchType::Tap), 0.0f);
    EXPECT_FLOAT_EQ(cm->GetAddValue(99, CM::TouchType::Touch), 0.0f) << "no record";
    Area(42, 1.5f, 1.0f, {0.0f, 0.0f}, 4.0f);
    EXPECT_FLOAT_EQ(cm->GetAddValue(42, CM::TouchType::Touch), 6.0f);
    Area(43, 1.2f, 1.0f, {5.0f, 4.0f}, 5.0f);
    cm->Init({3.0f, 4.0f});
    // The distance from (3, 4) to (5, 4) is 2, so the factor is 1 - 4/800 = 0.995, and 5 × 1.2 ×
    // 0.995 = 5.97.
    EXPECT_NEAR(cm->GetAddValue(43, CM::TouchType::Touch), 5.97f, 1e-5f);
    // Reacting: chest and groin always, others unless their point lies in the opposite quadrant.
    Area(3, 1.0f, 1.0f, {-5.0f, -5.0f}, 10.0f);
    Area(2, 1.0f, 1.0f, {-5.0f, -5.0f}, 10.0f);
    Area(4, 1.0f, 1.0f, {-5.0f, 5.0f}, 10.0f);
    // The mood's point (3, 4) is in quadrant 0. (-5, -5) is in the opposite quadrant 2, which
    // stops area 2 but not the chest; (-5, 5) is in the neighbouring quadrant 1.
    EXPECT_TRUE(cm->IsReact(3));
    EXPECT_FALSE(cm->IsReact(2));
    EXPECT_TRUE(cm->IsReact(4));
    EXPECT_FALSE(cm->IsReact(99));
}

TEST_F(CharacterizedTest, InitStartsAFreshMoodAndTheSettersClampAndBlush) {
    EXPECT_EQ(cm->Quadrant(), 0);
    EXPECT_FLOAT_EQ(cm->Happy(), -30.0f);
    EXPECT_FLOAT_EQ(cm->SatisfyValue(), 0.0f);
    // Init makes an entry for each area of the figure, touched or not.
    EXPECT_EQ(cm->SensorHistory().size(), body.sensors.size());
    ASSERT_TRUE(cm->SweetPoint());
    EXPECT_EQ(cm->SweetPoint()->object().name(), "SweetPoint");
    EXPECT_FLOAT_EQ(cm->SweetPoint()->radius, 0.1f);
    EXPECT_FALSE(cm->SweetPoint()->object().activeSelf());

    body.blush = 0.3f;
    // The arguments are satisfaction, happiness and shyness, in that order.
    cm->SetMoodForTest(0.0f, 0.0f, -40.0f);
    EXPECT_FLOAT_EQ(body.blush, 0.3f) << "a negative shyness leaves the blush";
    cm->SetMoodForTest(0.0f, 0.0f, 55.0f);
    // Shyness 55 of 100 becomes a blush of 0.55.
    EXPECT_FLOAT_EQ(body.blush, 0.55f);
    cm->SetMoodForTest(250.0f, -300.0f, 300.0f);
    EXPECT_FLOAT_EQ(cm->SatisfyValue(), 100.0f);
    EXPECT_FLOAT_EQ(cm->Happy(), -100.0f);
    EXPECT_FLOAT_EQ(cm->Shy(), 100.0f);

    // The action queue survives Init; the mood, the history and the cool-downs do not.
    cm->OnTouch(3);
    // The chest touch has started an action, so its remaining time can be compared across the
    // second Init.
    const float actionLeft = cm->ActionTimer();
    cm->Init({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(cm->ActionTimer(), actionLeft);
    EXPECT_FALSE(cm->Interruptible());
    EXPECT_TRUE(cm->TouchHistory().empty());
    EXPECT_TRUE(cm->Cooldowns().empty());
    // The clamped mood above had left the blush at 1, so this 0 comes from Init.
    EXPECT_FLOAT_EQ(body.blush, 0.0f);
}

TEST_F(CharacterizedTest, RepeatedTouchesOfOneGroupCoolDownFromTheCrossingForEightSeconds) {
    Area(0, 1.0f, 1.0f, {0.0f, 0.0f}, 7.0f);
    std::vector<float> added;
    for (int i = 0; i < 6; ++i) {
        cm->OnTouch(0);
        added.push_back(cm->LastAdd());
        t.step();
    }
    // The totals run 7, 14, 21, 28, 35, and the factor drops only after the fifth touch has been
    // added.
    EXPECT_FLOAT_EQ(added[4], 7.0f) << "the touch that crosses 30 counts in full";
    // The sixth touch adds 2.31 and multiplies the factor by 0.33 once more, to about 0.109.
    EXPECT_NEAR(added[5], 7.0f * 0.33f, 1e-5f);
    EXPECT_NEAR(cm->Cooldowns().at(0).factor, 0.33f * 0.33f, 1e-5f);
    // Eight seconds after the fifth touch the group starts afresh.
    t.stepFor(8.0);
    cm->OnTouch(0);
    EXPECT_FLOAT_EQ(cm->LastAdd(), 7.0f);
    // The total starts again with this touch alone, with nothing left of the earlier 37.31.
    EXPECT_FLOAT_EQ(cm->Cooldowns().at(0).currentTotal, 7.0f);

    // Hand and upper arm share a group (key 16); an object has its own; legs share 6; the neck has none.
    EXPECT_EQ(CM::CooldownGroup(16), 16);
    EXPECT_EQ(CM::CooldownGroup(11), 16);
    EXPECT_EQ(CM::CooldownGroup(7), 6);
    EXPECT_EQ(CM::CooldownGroup(60), 60);
    EXPECT_EQ(CM::CooldownGroup(20), -1);
    Area(16, 1.0f, 1.0f, {0.0f, 0.0f}, 20.0f);
    Area(11, 1.0f, 1.0f, {0.0f, 0.0f}, 20.0f);
    Area(60, 1.0f, 1.0f, {0.0f, 0.0f}, 20.0f);
    cm->OnTouch(16);
    cm->OnTouch(11);
    // 20 from the hand and 20 from the arm make 40 in the shared group, past 30, though neither
    // area gets there by itself.
    EXPECT_NEAR(cm->GetSensorGroupCooldownFactor(16, false), 0.33f, 1e-6f);
    EXPECT_FLOAT_EQ(cm->GetSensorGroupCooldownFactor(60, false), 1.0f);
    EXPECT_FLOAT_EQ(cm->GetSensorGroupCooldownFactor(16, true), 1.0f);
    // Any member of a group can be asked for; area 11 answers for the touch on 16 as well.
    EXPECT_EQ(cm->GetSensorGroupInteractCount(11, CM::TouchType::Touch), 2);
    EXPECT_FLOAT_EQ(cm->GetSensorGroupInteractValue(16, CM::TouchType::Total), 40.0f);
    cm->OnTouch(60);
    // The groups with a record are now 0, 16 and 60.
    EXPECT_EQ(cm->Cooldowns().size(), 3u);
    // Unpleasant touches never advance a cool-down.
    cm->OnTouch(3);
    cm->OnTouch(3);
    cm->OnTouch(3);
    cm->OnTouch(3);
    // Four touches of 10 would have crossed 30 had they counted. The group gets its record all the
    // same, with a total of 0.
    EXPECT_FLOAT_EQ(cm->Cooldowns().at(3).currentTotal, 0.0f);
    EXPECT_FLOAT_EQ(cm->Cooldowns().at(3).factor, 1.0f);
}

TEST_F(CharacterizedTest, AFirstChestTouchStartsThenTheMoodShowsAndASecondIsRefusedButCounts) {
    cm->SetMoodForTest(20.0f, -50.0f, 0.0f);
    Played();
    cm->OnTouch(3);
    EXPECT_FLOAT_EQ(cm->LastAdd(), -10.0f);
    // The signed value goes to happiness (-50 to -60) and to satisfaction (20 to 10), while
    // shyness takes its absolute value.
    EXPECT_FLOAT_EQ(cm->Happy(), -60.0f);
    EXPECT_FLOAT_EQ(cm->SatisfyValue(), 10.0f);
    EXPECT_FLOAT_EQ(cm->Shy(), 10.0f) << "raised by its size";
    EXPECT_EQ(Played(), (std::vector<Queue>{{4, 7, 0, 0}})) << "F";
    EXPECT_FALSE(cm->Interruptible());
    t.stepFor(0.5);
    cm->OnTouch(3);
    EXPECT_LT(cm->LastAdd(), 0.0f);
    // The refusal concerns the animation: the mood takes the second -10 and the history a second
    // entry.
    EXPECT_FLOAT_EQ(cm->Happy(), -70.0f);
    EXPECT_TRUE(Played().empty()) << "refused while F runs";
    EXPECT_EQ(cm->SensorHistory().at(3).typeList.size(), 2u);
    // 1.02 s after the first touch. Each wait in this test goes 20 ms, one frame, beyond the
    // moment it checks, so rounding in the timers cannot decide the result.
    t.stepFor(0.52);
    EXPECT_EQ(Played(), (std::vector<Queue>{{0, 0, 0, 6}})) << "the mood expression after 1 s";
    EXPECT_TRUE(cm->Interruptible());
    // The mood expression lasts another 1.5 s, so a whole reaction takes about 2.5 s.
    t.stepFor(1.52);
    EXPECT_EQ(Played(), (std::vector<Queue>{{0, 0, 0, 0}})) << "the empty queue ends the reaction";
}

TEST_F(CharacterizedTest, TheReactionsOfEachAreaByBandCountAndSign) {
    struct Case {
        const char* what;
        std::int32_t area;
        bool brush;
        float satisfy, happy;
        // The first queue the touch causes; later ones are not compared.
        Queue expected;
    };
    // Each from a fresh, interruptible state; the happiness given is before the touch (values of 10).
    const std::vector<Case> cases = {
        {"head, calm: head-down first, its own action refused", 0, false, 0, 15, {5, 0, 0, 0}},
        {"mouth touch below 80: minus, X(9)", 1, false, 79, 0, {0, 0, 0, 9}},
        {"mouth touch at 80: plus, X(8)", 1, false, 80, 0, {0, 0, 0, 8}},
        {"mouth brush at B2: refusal", 1, true, 0, -30, {2, 14, 0, 0}},
        {"face: X(9)", 2, false, 0, 0, {0, 0, 0, 9}},
        {"belly plus at B4: X(5)", 4, false, 90, 20, {0, 0, 0, 5}},
        {"belly minus at B3: X(9)", 4, true, 0, 20, {0, 0, 0, 9}},
        {"first hand touch: liking", 16, false, 0, 0, {4, 8, 0, 0}},
        {"first object touch: object", 60, false, 0, 0, {1, 13, 0, 0}},
        {"first negative object: object", 120, true, 0, 0, {1, 13, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new figure for each case, because several reactions belong to the first touch of an
        // area and a running action would refuse the next.
        Make(false);
        cm->SetMoodForTest(c.satisfy, c.happy, 0.0f);
        Played();
        c.brush ? cm->OnBrush(c.area) : cm->OnTouch(c.area);
        const std::vector<Queue> played = Played();
        ASSERT_FALSE(played.empty()) << c.what;
        EXPECT_EQ(played.front(), c.expected) << c.what;
    }

    // The mouth's sign follows satisfaction before the touch; plus is damped by the mouth's cool-down.
    Make(false);
    cm->SetMoodForTest(79.0f, 0.0f, 0.0f);
    cm->OnTouch(1);
    EXPECT_FLOAT_EQ(cm->LastAdd(), -10.0f);
    Make(false);
    cm->SetMoodForTest(80.0f, 0.0f, 0.0f);
    cm->OnTouch(1);
    EXPECT_FLOAT_EQ(cm->LastAdd(), 10.0f);

    // The head's shyness moves only when the happiness before was calm (>= -20).
    Area(0, 1.0f, 1.0f, {0.0f, 0.0f}, 15.0f);
    // -25 + 15 = -10 would count as calm after the touch, so the unchanged shyness shows that the
    // earlier value decides.
    for (const auto& [happy, shy] : {std::pair{-10.0f, 15.0f}, std::pair{-25.0f, 0.0f}}) {
        Make(false);
        cm->SetMoodForTest(0.0f, happy, 0.0f);
        cm->OnTouch(0);
        EXPECT_FLOAT_EQ(cm->Shy(), shy) << happy;
    }
    // J at B5: the expression 5 alone, even while the head-down runs.
    Make(false);
    cm->SetMoodForTest(0.0f, 70.0f, 0.0f);
    cm->OnTouch(0);
    // Make does not clear this list, so none of the cases before it asked for an expression in
    // this way either.
    EXPECT_EQ(body.emos, (std::vector<std::int32_t>{5}));
}

TEST_F(CharacterizedTest, TheLegStartsAgainOnItsTenthTouchAndRefusesOnTheEleventh) {
    for (int i = 1; i <= 11; ++i) {
        // With the mood at zero the eleventh touch ends at 0 + 10 = 10, whatever the first ten
        // have added up to.
        if (i == 11) cm->SetMoodForTest(0.0f, 0.0f, 0.0f);
        t.stepFor(2.6);  // every reaction has run out
        Played();
        cm->OnTouch(6);
        const std::vector<Queue> played = Played();
        ASSERT_EQ(played.size(), 1u) << i;
        // Touches 2 to 9 are only required to cause a single queue; which one is left open.
        if (i == 1 || i == 10) {
            EXPECT_EQ(played[0], (Queue{4, 7, 0, 0})) << i;
        } else if (i == 11) {
            EXPECT_EQ(played[0], (Queue{2, 14, 0, 0})) << "happiness 10 at B3: refusal";
        }
    }
}

TEST_F(CharacterizedTest, NoReactionAreasAndUnknownAreas) {
    // The neck reacts by its point but has no reaction of its own: no record, the no-reaction response.
    cm->OnTouch(8);
    EXPECT_EQ(cm->SensorHistory().at(8).typeList.size(), 0u);
    EXPECT_FLOAT_EQ(cm->Happy(), -30.0f);
    std::vector<Queue> played = Played();
    ASSERT_FALSE(played.empty());
    // Either of two responses is accepted, so the test does not depend on which one is picked.
    EXPECT_TRUE(played.back() == (Queue{0, 0, 0, 12}) || played.back() == (Queue{0, 0, 0, 9}));

    // A face whose point lies opposite: one zero-value record, no change of mood.
    Area(2, 1.0f, 1.0f, {-5.0f, -5.0f}, 10.0f);
    // Lets the neck's response run out before the next touch.
    t.stepFor(2.5);
    cm->OnTouch(2);
    // The count of 1 also confirms that the neck touch left nothing in the history.
    ASSERT_EQ(cm->TouchHistory().size(), 1u);
    EXPECT_FLOAT_EQ(cm->TouchHistory().back().addValue, 0.0f);
    EXPECT_FLOAT_EQ(cm->Happy(), -30.0f);
    EXPECT_FLOAT_EQ(cm->SatisfyValue(), 0.0f);

    // Not one of the figure's areas, or no table record: only LastAdd 0 (and the log line).
    cm->SetMoodForTest(0.0f, 0.0f, 0.0f);
    cm->OnTouch(3);
    // Makes sure LastAdd is not 0 beforehand, or the check after area 9 would pass without a
    // reset.
    ASSERT_NE(cm->LastAdd(), 0.0f);
    cm->OnTouch(9);
    EXPECT_FLOAT_EQ(cm->LastAdd(), 0.0f);
    // Area 5 is still among the figure's areas, so the touch gets past that test and stops at the
    // missing record.
    GData::mTouchAreaCoordInfo.erase(5);
    const std::size_t records = cm->TouchHistory().size();
    cm->OnTouch(5);
    EXPECT_EQ(cm->TouchHistory().size(), records);
    EXPECT_NE(t.log().dump().find("Coord Info Not Found."), std::string::npos);
}

TEST_F(CharacterizedTest, APictureShowsOneEffectEveryTwoSecondsWhileTheValuesStillChange) {
    Make(true);
    Played();
    // A picture's sweet point has a radius of 400, against 0.1 on a model.
    EXPECT_FLOAT_EQ(cm->SweetPoint()->radius, 400.0f);
    cm->OnBrush(0);
    t.stepFor(1.0);
    cm->OnBrush(0);
    // The second brush came 1 s after the first effect and showed nothing, yet it raised happiness
    // from -20 to -10.
    EXPECT_EQ(body.expressions, (std::vector<CM::T2DExpression>{CM::T2DExpression::Happy})) << "h -20";
    EXPECT_FLOAT_EQ(cm->Happy(), -10.0f);
    t.stepFor(1.1);
    // 2.1 s after the first effect, so the next one may appear.
    cm->OnTouch(3);
    EXPECT_EQ(body.expressions.back(), CM::T2DExpression::Scared);
    EXPECT_TRUE(body.queues.empty()) << "a picture has no actions";
}

TEST_F(CharacterizedTest, SweetPointsComeEverySevenToTenSecondsForThreeAndPleaseWhenTouched) {
    cm->OnStartSkinship();
    std::vector<double> shownAt;
    double now = 0.0;
    bool wasShown = false;
    // 2000 frames of 20 ms, 40 s in all.
    for (int frame = 0; frame < 50 * 40; ++frame) {
        t.step();
        now += 0.02;
        // The timer is above 0 exactly while a point is on show, so its change of sign marks the
        // frame of appearing and of hiding.
        const bool shown = cm->SweetPointTimer() > 0.0f;
        if (shown && !wasShown) shownAt.push_back(now);
        if (shown && !wasShown) {
            EXPECT_TRUE(body.effectOn);
            EXPECT_TRUE(cm->SweetPoint()->object().activeSelf());
            const engine::Bounds b = body.SensorBounds(cm->SweetPointArea());
            EXPECT_LE(std::abs(cm->SweetPointOffset().x), b.extents.x + 1e-5f);
            EXPECT_NE(cm->SweetPointArea(), body.sensors.back()) << "the list's last area is never drawn";
        }
        if (!shown && wasShown) {
            // 0.03 s allows for one frame of 20 ms and its rounding.
            EXPECT_NEAR(now - shownAt.back(), 3.0, 0.03);
        }
        wasShown = shown;
    }
    ASSERT_GE(shownAt.size(), 4u);
    EXPECT_GE(shownAt[0], 7.0);
    EXPECT_LE(shownAt[0], 10.04);
    for (std::size_t i = 1; i < shownAt.size(); ++i) {
        // Measured from one appearance to the next: the 3 s on show are part of the 7 to 10 s, not
        // added to them.
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 7.0 - 0.03);
        EXPECT_LE(shownAt[i] - shownAt[i - 1], 10.0 + 0.03);
    }

    // Touched: +5 to all three, cool-downs cleared, hidden.
    ASSERT_TRUE(t.stepUntil([&] { return cm->SweetPointTimer() > 0.0f; }, 600));
    // Gives the sweet point a cool-down to clear.
    cm->OnTouch(0);
    ASSERT_FALSE(cm->Cooldowns().empty());
    const float happy = cm->Happy(), shy = cm->Shy(), satisfy = cm->SatisfyValue();
    // Well short of the 3 s a point stays, so it is still there to be touched.
    t.stepFor(1.6);
    cm->OnSweetPont();
    EXPECT_FLOAT_EQ(cm->LastAdd(), 5.0f);
    EXPECT_FLOAT_EQ(cm->Happy(), happy + 5.0f);
    EXPECT_FLOAT_EQ(cm->Shy(), shy + 5.0f);
    EXPECT_FLOAT_EQ(cm->SatisfyValue(), satisfy + 5.0f);
    EXPECT_TRUE(cm->Cooldowns().empty());
    EXPECT_LT(cm->SweetPointTimer(), 0.0f);
    EXPECT_FALSE(body.effectOn);
    EXPECT_GT(cm->SweetPointGenerateTimer(), 0.0f) << "the next still comes at its time";

    cm->OnEndSkinship();
    // -1 marks a stopped cycle, as opposed to a wait still running down.
    EXPECT_FLOAT_EQ(cm->SweetPointGenerateTimer(), -1.0f);
}

TEST_F(CharacterizedTest, TheSweetPointSkipsTheAreaLastTouchedAndFewAreasStayInTheList) {
    // With the list's first entry last touched, every draw of index 0 goes to the next.
    body.sensors = {3, 4, 5};
    Make(false);
    cm->OnTouch(3);
    cm->OnStartSkinship();
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(t.stepUntil([&] { return cm->SweetPointTimer() > 0.0f; }, 600));
        // Of {3, 4, 5} the last is not drawn and 3 was touched last, which leaves 4 in each round.
        EXPECT_EQ(cm->SweetPointArea(), 4);
        // Outlasts the 3 s on show; otherwise the next wait would end at once on the same point.
        t.stepFor(3.1);
    }
    // Fewer areas than the draw needs: the only area; none at all without areas.
    body.sensors = {5};
    Make(false);
    cm->OnTouch(5);
    cm->OnStartSkinship();
    // A lone area is chosen although it is both the last in the list and the one last touched.
    EXPECT_TRUE(t.stepUntil([&] { return cm->SweetPointArea() == 5; }, 520));
    body.sensors = {};
    Make(false);
    cm->OnStartSkinship();
    // Longer than the longest wait, so a draw has come due and found no area.
    t.stepFor(10.1);
    EXPECT_EQ(cm->SweetPointArea(), -1);
    EXPECT_GT(cm->SweetPointGenerateTimer(), 0.0f) << "the cycle goes on";
}

TEST_F(CharacterizedTest, TheSkirtFlickedAt45FramesASecondRisesRestsAndFalls) {
    // The delta is in microseconds: 1,000,000 / 45 = 22,222.
    t.setDelta(22'222);
    t.step();
    EXPECT_FALSE(cm->OnFlick(0)) << "only the skirt";
    cm->mIsSkirt = false;
    EXPECT_FALSE(cm->OnFlick(25)) << "a model without a skirt";
    EXPECT_TRUE(cm->TouchHistory().empty());
    cm->mIsSkirt = true;
    ASSERT_TRUE(cm->OnFlick(25));
    EXPECT_FLOAT_EQ(cm->Shy(), 100.0f);
    EXPECT_EQ(cm->SensorHistory().at(25).brushCount, 1) << "a flick counts as a brush";
    EXPECT_EQ(body.queues.back(), (Queue{4, 7, 0, 0}));
    // Drops what Init and the flick recorded, so that s[0] is the lift of the first frame after
    // it.
    body.skirt.clear();
    int frames = 0;
    // The frame limit keeps the test from hanging if the skirt does not come down.
    while (cm->IsUpskirt() && frames < 300) {
        t.step();
        ++frames;
    }
    const std::vector<float>& s = body.skirt;
    ASSERT_GE(s.size(), 12u);
    // The rise fits a speed of 90 that loses 0.1 a frame: 89.9 / 45 = 1.99778, then + 89.8 / 45 =
    // 3.99333. The sixth frame would reach 11.95 and is held at 10.
    const float expected[] = {1.99778f, 3.99333f, 5.98667f, 7.97778f, 9.96667f, 10.0f,
                              10.0f,    10.0f,    10.0f,    10.0f,    10.0f};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(s[i], expected[i], 1e-3f) << i;
    EXPECT_LT(s[11], 10.0f) << "the damped speed turns and it falls";
    EXPECT_FLOAT_EQ(s.back(), 0.0f);
    // Between 90 and 120 frames at 45 a second: the whole movement takes over 2 s and under 2.7 s.
    EXPECT_GT(frames, 90);
    EXPECT_LT(frames, 120);
}

TEST_F(CharacterizedTest, TheSkirtDraggedReactsOnceAtTheTopOrWhenReleasedEarly) {
    // Released at a lift of 4: the reaction, then the fall from 4.
    cm->OnDragStart(25);
    ASSERT_TRUE(cm->IsDragSkirt());
    std::int32_t id = -1;
    auto* camera = engine::scene::createObject("Camera", nullptr)->addComponent<engine::Camera>();
    // The fake body would report a hit here, so the refusal comes from the drag. The camera is
    // needed just for the call.
    EXPECT_FALSE(cm->GetTouchIndex(*camera, 0, 0, id)) << "no hits while dragged";
    cm->UpdateDragDelta({0.0f, 4.0f});
    EXPECT_FLOAT_EQ(cm->SkirtVal(), 4.0f);
    EXPECT_TRUE(cm->TouchHistory().empty());
    cm->OnDragEnd();
    // The reaction was held back during the drag and is recorded on release.
    EXPECT_EQ(cm->TouchHistory().size(), 1u);
    EXPECT_TRUE(cm->IsUpskirt());
    t.step();
    EXPECT_LT(cm->SkirtVal(), 4.0f);
    // The fall begins slowly, with less than 0.01 in the first frame, so the skirt does not jump
    // when let go.
    EXPECT_GT(cm->SkirtVal(), 3.99f);
    // While it falls a drag does not start.
    cm->OnDragStart(25);
    EXPECT_FALSE(cm->IsDragSkirt());
    // Up to 40 s of frames; the skirt has to be at rest before another drag can start.
    ASSERT_TRUE(t.stepUntil([&] { return !cm->IsUpskirt(); }, 2000));

    // Reaching 10 ends the drag with its reaction before the finger lifts; the release adds nothing.
    cm->OnDragStart(25);
    cm->UpdateDragDelta({0.0f, 6.0f});
    cm->UpdateDragDelta({0.0f, 10.0f});
    EXPECT_FALSE(cm->IsDragSkirt());
    EXPECT_EQ(cm->TouchHistory().size(), 2u);
    cm->OnDragEnd();
    // Still 2, one record for each drag: the drag had ended at the top, so this release found
    // nothing to finish.
    EXPECT_EQ(cm->TouchHistory().size(), 2u);
    EXPECT_EQ(cm->TouchHistory().back().type, CM::TouchType::Brush);
}

TEST_F(CharacterizedTest, AFigureLeftAloneChangesItsIdleAndLooksOncePerPress) {
    cm->LookTo({10.0f, 4.0f, 0.0f});
    cm->LookTo({50.0f, 50.0f, 0.0f});
    // The second LookTo belongs to the same press and is ignored, hence a single Track call and a
    // focus from the first point.
    EXPECT_EQ(body.trackOn, 1);
    // The look point is scaled: x by 1.5 (10 to 15), y by 2 when positive (4 to 8) and by 1.5 when
    // negative (-4 to -6, below).
    EXPECT_FLOAT_EQ(body.focus.x, 15.0f);
    EXPECT_FLOAT_EQ(body.focus.y, 8.0f);
    t.stepFor(0.25);
    // The look ends by itself within 0.25 s, before the release; the release is what permits the
    // next one.
    EXPECT_EQ(body.trackOff, 1);
    cm->OnRelease();
    cm->LookTo({10.0f, -4.0f, 0.0f});
    EXPECT_FLOAT_EQ(body.focus.y, -6.0f);

    // Without touches the idle changes every 7 to 10 s.
    const int before = body.idles;
    t.stepFor(30.0);
    // 30 s hold three waits of 10 s or four of 7 s; the fifth allows for a wait already under way
    // when counting starts.
    EXPECT_GE(body.idles - before, 3);
    EXPECT_LE(body.idles - before, 5);
}

}  // namespace l2d_characterized_test
