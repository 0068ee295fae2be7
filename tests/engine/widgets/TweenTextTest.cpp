/*
 * Checks the two tweens that write text into a label: a running number and a scramble that
 * replaces the old text with a new one. Both are started by a free function and then advanced by
 * frames of 20 ms, so the expected text follows from the number of frames.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::tween {
namespace {

class TweenTextTest : public ::testing::Test {
protected:
    void SetUp() override { label = scene::createObject("L_Num")->addComponent<Label>(); }

    testkit::TestEngine t;
    Label* label = nullptr;
};

TEST_F(TweenTextTest, NumberRunsRoundDownBetweenPrefixAndSuffix) {
    labelNumberRun(*label, 0.0f, 10.0f, 1.0f).ease(Ease::Linear);
    // 25 frames are 0.5 s, half of the run, so the number stands at 5.
    t.step(25);
    EXPECT_EQ(label->text(), u"5");
    t.step(25);
    EXPECT_EQ(label->text(), u"10");

    labelNumberRun(*label, 100.0f, 0.0f, 10.0f, u"X", u" pts").ease(Ease::Linear);
    t.step();
    EXPECT_EQ(label->text(), u"X99 pts") << "99.8, rounded down";
    t.step(499);
    EXPECT_EQ(label->text(), u"X0 pts");

    // With no duration the end value is there after one frame. Rounding down takes -0.5 to -1,
    // where cutting off the fraction would give 0.
    labelNumberRun(*label, -0.5f, -0.5f, 0.0f);
    t.step();
    EXPECT_EQ(label->text(), u"-1");
}

TEST_F(TweenTextTest, ScrambleWritesTheTargetInAndKeepsTagsWhole) {
    label->setText(u"[00FF00]old text[-]");
    scrambleText(*label, u"[FF0000]AB[-]CD", 0.1f).ease(Ease::Linear);
    // Two of five frames cover 0.4 of the four visible characters, 1.6, so one is written; three
    // frames cover 2.4, so two are. Tags don't count as characters.
    t.step(2);
    EXPECT_EQ(label->text(), u"[FF0000]Ald text") << "the old characters stand in, without their tags";
    t.step();
    EXPECT_EQ(label->text(), u"[FF0000]ABd text");
    t.step(2);
    EXPECT_EQ(label->text(), u"[FF0000]AB[-]CD");

    label->setText(u"");
    scrambleText(*label, u"[b]1234[/b]", 0.1f, ScrambleMode::Numerals).ease(Ease::Linear);
    t.step(3);
    const std::u16string s = label->text();
    // Three characters of opening tag and four of text: two already final, two random digits. The
    // closing tag comes in only with the end.
    ASSERT_EQ(s.size(), 3u + 4u);
    EXPECT_EQ(s.substr(0, 5), u"[b]12");
    for (char16_t c : s.substr(5)) EXPECT_TRUE(c >= u'0' && c <= u'9');
}

}  // namespace
}  // namespace engine::tween
