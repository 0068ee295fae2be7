#include "data/GData.h"
#include "data/GNovicePlace.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace ui_novice_engine_test {

using Values = UI_NoviceTeaching::ValueList;

TNoviceTeachStep Talk(std::uint32_t first, std::uint32_t last) {
    TNoviceTeachStep s;
    s.talkStartIdx = first;
    s.talkEndIdx = last;
    return s;
}

TNoviceTeachData Record(std::uint16_t id, std::vector<TNoviceTeachStep> steps) {
    TNoviceTeachData d;
    d.id = id;
    for (TNoviceTeachStep& s : steps) d.stepData.push_back(std::move(s));
    return d;
}

int gNextRuns = 0;
void CountNext(const Values&) { ++gNextRuns; }

class NoviceEngineTest : public ::testing::Test {
protected:
    NoviceEngineTest() {
        GData::ResetStore();
        UI_NoviceTeaching::ResetState();
        gNextRuns = 0;
    }
    ~NoviceEngineTest() override {
        UI_NoviceTeaching::ResetState();
        GData::ResetStore();
    }

    // How often the log names `text` (a script function that is not written yet logs its name and value count).
    int Lines(const std::string& text) {
        int n = 0;
        for (const auto& line : t.log().lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    engine::testkit::TestEngine t;
};

// Each hook against the running record and script step: -1 matches anything, a mismatch of either runs nothing,
// and the function run is the one the table names for the current step, with the caller's values only where the
// table passes them on.
TEST_F(NoviceEngineTest, HooksRunTheCurrentStepsFunctionOnlyWhenRecordAndStepMatch) {
    struct Case {
        bool novice;
        std::uint16_t data;
        std::int32_t current;
        std::int32_t id, step;
        bool taken;
        std::int32_t where;  // CheckStep(id, step)
        std::int32_t after;  // the script step the hook leaves
        const char* ran;     // a log line of the function run, or "" for none
    };
    const Case cases[] = {
        {false, 201, 1, -1, -1, false, -1, 1, ""},
        {false, 201, 1, 201, 1, false, -1, 1, ""},
        {true, 203, 300, -1, -1, true, 0, 302, ""},
        {true, 203, 300, 203, 300, true, 2, 302, ""},
        {true, 203, 300, 203, -1, true, 1, 302, ""},
        {true, 203, 300, 202, 300, false, 0, 300, ""},
        {true, 203, 300, 203, 302, false, 1, 300, ""},
        {true, 201, 201018, 201, 201018, true, 2, 6, ""},  // Step201_005
        {true, 201, 999, -1, -1, false, 0, 999, ""},       // a step with no function
        // Rows whose function is not written: the screen goes on as outside the tutorial.
        {true, 205, 517, 205, 517, false, 2, 517, "Step205_017, not written"},
        {true, 206, 601, -1, -1, false, 0, 601, "Step206_001, not written"},
        // The gacha's and the launch's functions get the caller's values (here neither what they read).
        {true, 202, 203, 202, 203, true, 2, 204, "Step202_003: the gacha screen gave no TopInfo"},
        {true, 202, 202, 202, 202, true, 2, 203, ""},
        {true, 205, 538, 205, 538, true, 2, 539, "Step205_038: the launch gave no rise time"},
        {true, 205, 521, 205, 521, true, 2, 20502101, ""},
        {true, 221, 221004, 221, 221004, true, 2, 221999, ""},
        {true, 221, 221005, 221, 221004, false, 1, 221005, ""},
        {true, 221, 221004, 221, -1, true, 1, 221004, "no script function Step221_-001"},
    };
    const Values two{std::any(1), std::any(std::string("x"))};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.data << "@" << c.current << " asked " << c.id << "," << c.step);
        t.log().clear();
        GData::mIsNovice = c.novice;
        UI_NoviceTeaching::SetData(Record(c.data, {}));
        UI_NoviceTeaching::mCurrentStep = c.current;
        EXPECT_EQ(UI_NoviceTeaching::CheckStep(c.id, c.step), c.where);
        EXPECT_EQ(UI_NoviceTeaching::CheckNovice(c.id, c.step, two), c.taken);
        EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, c.after);
        if (*c.ran) {
            EXPECT_EQ(Lines(c.ran), 1) << t.log().dump();
        }
    }
}

TEST_F(NoviceEngineTest, FeatureHookHasItsOwnTableAndPassesNoValues) {
    UI_NoviceTeaching::SetData(Record(214, {}));
    UI_NoviceTeaching::mCurrentStep = 1402;
    EXPECT_FALSE(UI_NoviceTeaching::CheckFirstTimeTeach(214, 1402, {std::any(1)}));
    EXPECT_EQ(UI_NoviceTeaching::CheckFirstTimeTeachStep(214, 1402), -1);

    GData::mIsInFirstTime = true;
    EXPECT_EQ(UI_NoviceTeaching::CheckFirstTimeTeachStep(214, 1402), 2);
    EXPECT_EQ(UI_NoviceTeaching::CheckFirstTimeTeachStep(214, 1403), 1);
    EXPECT_EQ(UI_NoviceTeaching::CheckFirstTimeTeachStep(210, 1402), 0);
    EXPECT_FALSE(UI_NoviceTeaching::CheckFirstTimeTeach(210, 1402));
    EXPECT_TRUE(UI_NoviceTeaching::CheckFirstTimeTeach(214, 1402, {std::any(1)}));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 1403);
    // The first-run hook answers nothing during a feature tutorial.
    EXPECT_FALSE(UI_NoviceTeaching::CheckNovice(-1, -1));
    UI_NoviceTeaching::mCurrentStep = 1404;
    EXPECT_FALSE(UI_NoviceTeaching::CheckFirstTimeTeach(-1, -1));
}

// The handlers ask the place below the screen: one place whichever side writes it, the tests' scripted answers
// taken by both, and no tutorial screen made by asking.
TEST_F(NoviceEngineTest, ThePlaceIsAskedWithoutTheScreen) {
    GData::mIsNovice = true;
    GData::mIsInFirstTime = true;
    UI_NoviceTeaching::SetData(Record(205, {Talk(1, 1)}));
    UI_NoviceTeaching::mCurrentStep = 521;
    EXPECT_EQ(GNovicePlace::CheckStep(205, 521), 2);
    EXPECT_EQ(GNovicePlace::CheckStep(205, -1), 1);
    EXPECT_EQ(GNovicePlace::CheckFirstTimeTeachStep(214, -1), 0);
    GNovicePlace::mCurrentStep = 522;
    EXPECT_EQ(UI_NoviceTeaching::CheckStep(205, 522), 2);
    UI_NoviceTeaching::mScriptedCheckStep = [](std::int32_t, std::int32_t) { return 7; };
    UI_NoviceTeaching::mFirstTimeTeachStep = 3;
    EXPECT_EQ(GNovicePlace::CheckStep(205, 522), 7);
    EXPECT_EQ(GNovicePlace::CheckFirstTimeTeachStep(214, -1), 3);
    UI_NoviceTeaching::mScriptedCheckStep = nullptr;
    UI_NoviceTeaching::mFirstTimeTeachStep = 0;
    UI_NoviceTeaching::ResetState();
    EXPECT_EQ(GNovicePlace::mCurrentData.id, 0);
    EXPECT_EQ(GNovicePlace::mCurrentSubStep, -1);
    EXPECT_EQ(GNovicePlace::CheckStep(205, -1), 0);
    EXPECT_FALSE(UI_NoviceTeaching::IsExist());
}

TEST_F(NoviceEngineTest, SetDataCopiesTheRecordAndStartsBeforeItsFirstStep) {
    TNoviceTeachData source = Record(201, {Talk(5001, 5003)});
    source.stepData[0].targetName[0] = u"Main/Button";
    UI_NoviceTeaching::mCurrentSubStep = 4;
    UI_NoviceTeaching::SetData(source);
    source.stepData[0].targetName[0] = u"changed";
    source.stepData[0].talkStartIdx = 1;
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, -1);
    ASSERT_EQ(UI_NoviceTeaching::mCurrentData.stepData.size(), 1u);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentData.stepData[0].targetName[0], u"Main/Button");
    EXPECT_EQ(UI_NoviceTeaching::mCurrentData.stepData[0].talkStartIdx, 5001u);
}

// The talk range walks one line per confirmation, both ends included; past its last line (or with no talk at
// all) a confirmation runs the script's next function and leaves the talk and the data step where they are.
TEST_F(NoviceEngineTest, ConfirmationsWalkTheTalkRangeThenRunTheNextFunction) {
    UI_NoviceTeaching::SetData(Record(201, {Talk(5001, 5003), Talk(0, 0)}));
    UI_NoviceTeaching::mNextStepFunction = &CountNext;
    UI_NoviceTeaching::StartDataStep();
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, 0);
    const std::uint32_t shown[] = {5001, 5002, 5003, 5003};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UI_NoviceTeaching::mCurrentTalkIndex, shown[i]);
        EXPECT_EQ(gNextRuns, i < 3 ? 0 : 1);
        UI_NoviceTeaching::NextDataStep();
    }
    EXPECT_EQ(gNextRuns, 2);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, 0);

    UI_NoviceTeaching::StartDataStep();
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, 1);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentTalkIndex, 0u);
    UI_NoviceTeaching::NextDataStep();
    EXPECT_EQ(gNextRuns, 3);

    // At the last step nothing moves; without a next function a confirmation is logged and changes nothing.
    UI_NoviceTeaching::StartDataStep();
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, 1);
    UI_NoviceTeaching::mNextStepFunction = nullptr;
    UI_NoviceTeaching::NextDataStep();
    EXPECT_EQ(gNextRuns, 3);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "no next function"));
}

// A feature screen starts its tutorial once: not with the feature's bit set, not while its record runs, not
// without its Guide record, and never for an id outside the table.
TEST_F(NoviceEngineTest, FeatureScreenStartsItsTutorialOnceAfterTheLayoutLoads) {
    GData::mNoviceTeachData[214] = Record(214, {Talk(0, 0)});
    GData::mFirstTimeHintFlag = 1u << 10;
    EXPECT_TRUE(UI_NoviceTeaching::CheckFirstTimeTeachCompletion(214));
    EXPECT_FALSE(GData::mIsInFirstTime);

    GData::mFirstTimeHintFlag = 0;
    EXPECT_FALSE(UI_NoviceTeaching::CheckFirstTimeTeachCompletion(214));
    EXPECT_TRUE(GData::mIsInFirstTime);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 1400);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentData.id, 214);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, -1) << "never in the frame the feature opened";
    EXPECT_TRUE(UI_NoviceTeaching::CheckFirstTimeTeachCompletion(214)) << "already running";
    // Its first function draws the record's first step and moves past the two steps nothing sets.
    EXPECT_TRUE(t.stepUntil([] { return UI_NoviceTeaching::mCurrentStep == 1403; }, 300)) << t.log().dump();
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, 0);

    GData::mIsInFirstTime = false;
    EXPECT_TRUE(UI_NoviceTeaching::CheckFirstTimeTeachCompletion(207));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "no Guide record 207"));
    EXPECT_FALSE(GData::mIsInFirstTime);
    EXPECT_TRUE(UI_NoviceTeaching::CheckFirstTimeTeachCompletion(217));
    EXPECT_TRUE(UI_NoviceTeaching::CheckFirstTimeTeachCompletion(300));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentData.id, 214);
}

TEST_F(NoviceEngineTest, ProgressIsStoredAndSentAsStepAndSecondFlag) {
    rules_test::GreetedGameSocket(t);
    UI_NoviceTeaching::SendNoviceFlag(4, 255);
    EXPECT_EQ(GData::mNoviceStep, 4);
    t.step();
    const auto sent = rules_test::Sent(t);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 7);
    EXPECT_EQ(sent[0].sub, 1);
    EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{4, 255}));
}

}  // namespace ui_novice_engine_test
