/*
 * Steps fatal-skill timelines by hand on a small field and checks what their events do to models,
 * effects, sounds and the camera. The record tests come first and need no field: they cover
 * conversion, copying and labels. The timeline tests share one fixture: a play is bound to the
 * model of a placed stand, moved on in frames of 0.1 s, and judged by the battle log or by what
 * stands in the scene. Fighters must be placed before a play is started, and the values a play
 * reads must be set before the frame that runs the event. The last test hands its timelines to the
 * manager, which moves them with the rig's own steps.
 */
#include "app/BattleConst.h"
#include "battle/BattleSys.h"
#include "battle/FatalSkillSys.h"
#include "battle/view/CameraControl.h"
#include "data/TFatalSkillData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "present/AudioSys.h"
#include "present/EffectInfo.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"
#include "support/battle/BattleFixture.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace TFatalSkillObjectTest {

using A = ESkillAnimation;
// Seconds per hand-made frame. The expected stop frames and sound lists below are worked out for
// this value and change with it.
constexpr float kDt = 0.1f;

// Fills only the id, type, start and span; every other field keeps its default, so a test sets
// just the fields its event kind reads.
TFatalSkillEvent event(std::int32_t id, std::int32_t type, float start, float span = 0.0f) {
    TFatalSkillEvent e;
    e.eventId = id;
    e.eventType = type;
    e.startTime = start;
    e.timeSpan = span;
    return e;
}

// A timeline player bound to the fighters placed on the field, stepped by hand.
struct Timeline : battlerig::BattleFixture {
    // The battle screen, the sound system and the effect EF_T are made ready before a test body
    // runs, so events can use them from the first frame.
    Timeline() {
        UI_Battle::Inst();
        AudioSys::Inst();
        battlerig::PreloadEffects({u"EF_T"});
    }
    // Effects are looked up across the whole scene, so one left behind here could be counted by a
    // later test.
    ~Timeline() override {
        for (EffectInfo* e : engine::scene::findObjectsOfType<EffectInfo>())
            engine::scene::destroyImmediate(&e->object());
    }

    // A started play of the events owned by the model on stand owner.
    std::unique_ptr<TFatalSkillObject> start(std::vector<TFatalSkillEvent> events, std::uint8_t owner = 0,
                                             std::vector<TSkillEffInfo> infos = {}, A type = A::Attack_1) {
        // All plays of a test share this record. A later call overwrites the events, and whatever
        // is asked of data afterwards speaks of the latest play.
        data.eventAy.assign(events.begin(), events.end());
        auto play = std::make_unique<TFatalSkillObject>();
        play->Initialize(data, type, {}, infos.empty() ? nullptr : &infos);
        // The model is dereferenced here, so the owner's stand must have been filled with place()
        // first. The play is marked as running and reset only after this binding.
        FatalSkillSys::SetupFatalObjControllerReference(*play, *BattleSys::model(owner));
        play->isStopped = false;
        play->Reset();
        return play;
    }
    // One frame of the owner's late step.
    static void frame(TFatalSkillObject& t) {
        t.Update(kDt);
        t.LateUpdate();
    }
    // Event ids in the order the sound events among them ran (a sound event logs its id).
    std::vector<double> sounds() const {
        // The number read back is the event's effectID, not its eventId: in the jump test the
        // sound at 1.5 s has eventId 16 and effectID 15, and 15 is what is expected.
        std::vector<double> out;
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::Sound)) out.push_back(e.numbers.at(0));
        return out;
    }
    // Returns the effects of every play still in the scene, so a test that starts several plays
    // has to destroy the earlier ones before it counts.
    static std::vector<EffectInfo*> hitObjects() { return engine::scene::findObjectsOfType<EffectInfo>(); }

    TFatalSkillData data;
};

// The edit form does not carry the effect's target record: skillID 3 and target 6 go in, 0 and an
// empty list come back, while the other fields set here survive.
TEST(TFatalSkillRecords, ConversionsKeepThePlayFieldsAndTheFormsOwnFields) {
    TFatalSkillEvent e = event(4, 2, 0.5f, 1.5f);
    e.effectName = u"EF1";
    e.layerOffset = 7;
    e.freezeTime = 0.25f;
    e.effectTargetInfo.skillID = 3;
    e.effectTargetInfo.target = {6};
    const TFatalSkillEventEdit edit = TFatalSkillEventEdit::ConvertToEdit(e);
    EXPECT_TRUE(edit.execute);
    EXPECT_TRUE(edit.comment.empty());
    const TFatalSkillEvent back = TFatalSkillEvent::ConvertFromEdit(edit);
    EXPECT_EQ(back.eventId, 4);
    EXPECT_EQ(back.effectName, u"EF1");
    EXPECT_EQ(back.layerOffset, 7);
    EXPECT_EQ(back.freezeTime, 0.25f);
    EXPECT_EQ(back.effectTargetInfo.skillID, 0);
    EXPECT_TRUE(back.effectTargetInfo.target.empty());

    // The other direction loses the form's own fields. A note and a cleared execute flag have no
    // place in the play record, so the form built from it has an empty comment and execute set
    // again.
    TFatalSkillEventEdit noted = edit;
    noted.comment = u"note";
    noted.execute = false;
    const TFatalSkillEventEdit again = TFatalSkillEventEdit::ConvertToEdit(TFatalSkillEvent::ConvertFromEdit(noted));
    EXPECT_TRUE(again.comment.empty());
    EXPECT_TRUE(again.execute);

    EXPECT_EQ(TFatalSkillActorEdit{}.DisplayStr(), u"0. ");
    EXPECT_EQ((TFatalSkillActorEdit{12, {}}.DisplayStr()), u"12. ");
}

// The edit form holds ids in 32 bits, the play data in 16 unsigned ones. 65535 is the largest that
// fits; 70000 and -1 must throw instead of wrapping, since a wrapped id would silently name
// another actor. Sub ids are held to the same range.
TEST(TFatalSkillRecords, AnActorIdOutsideSixteenBitsFailsTheConversion) {
    struct Row {
        std::int32_t charId;
        std::int32_t subId;
        bool converts;
    };
    for (const Row& r : {Row{65535, 0, true}, Row{70000, 0, false}, Row{1, -1, false}, Row{-1, 0, false}}) {
        TFatalSkillDataEdit edit;
        edit.charAy.push_back({r.charId, {r.subId}});
        if (r.converts) {
            const TFatalSkillData data = TFatalSkillData::ConvertFromEdit(edit);
            EXPECT_EQ(data.charAy.at(0).charId, 65535);
        } else {
            EXPECT_THROW(TFatalSkillData::ConvertFromEdit(edit), std::overflow_error) << r.charId << " " << r.subId;
        }
    }
}

TEST(TFatalSkillRecords, ACopyTakesTheSourcesLengthsKeepingItsFirstElements) {
    TFatalSkillData from{5, true, {}, {}};
    from.charAy.push_back({3, {1, 2}});
    from.eventAy.push_back(event(1, 1, 0.0f));
    // The target starts out longer than the source, with 3 actors and 4 events against 1 and 1, so
    // the copy has to shrink both lists as well as overwrite them.
    TFatalSkillData to{0, false, {}, {}};
    to.charAy.resize(3);
    to.eventAy.resize(4);
    TFatalSkillData::Copy(from, to);
    EXPECT_EQ(to.fatalSkillId, 5);
    EXPECT_TRUE(to.loop);
    ASSERT_EQ(to.charAy.size(), 1u);
    EXPECT_EQ(to.charAy[0].subIdAy, from.charAy[0].subIdAy);
    EXPECT_NE(to.charAy[0].subIdAy.data(), from.charAy[0].subIdAy.data()) << "a sub-id array of its own";
    EXPECT_EQ(to.eventAy.size(), 1u);
}

// Trailing spaces count in the comparison. With two columns for a full-width character, 無 takes
// six spaces and 特效 four to fill eight columns; 圖層 has no padding. Numbers on both sides of the
// known types, -1 and 22, give the error label.
TEST(TFatalSkillRecords, EveryEventTypeHasItsFixedWidthLabel) {
    struct Row {
        std::int32_t type;
        std::u16string_view label;
    };
    for (const Row& r : {Row{0, u"無      "}, Row{1, u"必殺動作"}, Row{2, u"特效    "}, Row{16, u"圖層"},
                         Row{17, u"去去武器走"}, Row{21, u"武器透明度"}, Row{22, u"錯誤    "}, Row{-1, u"錯誤    "}})
        EXPECT_EQ(FatalSkillSys::EventTypeStr(r.type), r.label) << r.type;
}

TEST_F(Timeline, EventsRunInStartThenIdOrderAndTheStopFollowsTheirRunTimes) {
    place(0);
    struct Row {
        const char* name;
        std::vector<TFatalSkillEvent> events;
        float predicted;
        // The frame (1-based) in which the timeline stops.
        int stopFrame;
    };
    // The sound row lists these out of order. Sorted by start and then by eventId they run as s2
    // at 0.0, s1 and s3 at 0.2, and late at 0.5, which gives the sound ids 2, 1, 3, 4.
    TFatalSkillEvent s3 = event(3, 6, 0.2f), s1 = event(1, 6, 0.2f), s2 = event(2, 6, 0.0f), late = event(4, 6, 0.5f);
    s3.effectID = 3;
    s1.effectID = 1;
    s2.effectID = 2;
    late.effectID = 4;
    // clang-format off
    const Row rows[] = {
        // An effect at 0.5 s counts by its start: it runs in frame 5 and the stop test passes in frame 6.
        {"effect", {event(1, 2, 0.5f, 2.0f)}, 0.5f, 6},
        // A clip counts its span from the frame it ran in (0.1 s): the timer must pass 1.35 s.
        {"clip", {event(1, 1, 0.0f, 1.25f)}, 1.25f, 14},
        {"empty", {}, 0.0f, 1},
        // 12 and 16 do nothing but extend the stop time by their span.
        {"time axis", {event(1, 12, 0.0f, 0.45f)}, 0.45f, 6},
        {"layer", {event(1, 16, 0.0f, 0.45f)}, 0.45f, 6},
        {"unknown", {event(1, 40, 0.0f, 0.45f)}, 0.45f, 6},
        {"sounds", {s3, late, s1, s2}, 0.5f, 6},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared for each row, so after the loop the log holds the sounds of the last row alone.
        // The final check therefore needs the "sounds" row to stay last.
        log.clear();
        auto play = start(r.events);
        EXPECT_FLOAT_EQ(play->PredictTime, r.predicted);
        // The prediction adds a span to the event's own start, while a running play adds it to the
        // time of the frame that ran the event. A span of 0.45 s is predicted as 0.45, yet the
        // event runs at 0.1 s, so the timer has to pass 0.55 s and the play stops in frame 6, not
        // 5.
        EXPECT_FLOAT_EQ(TFatalSkillObject::PredictTotalTimeSpan(data), r.predicted);
        bool ended = false;
        play->endAction2 = [&] { ended = true; };
        int frames = 0;
        // The limit of 100 frames keeps a timeline that does not stop from hanging the test; the
        // longest row needs 14.
        while (!play->isStopped && frames < 100) {
            frame(*play);
            ++frames;
        }
        EXPECT_EQ(frames, r.stopFrame);
        EXPECT_TRUE(ended);
    }
    EXPECT_EQ(sounds(), (std::vector<double>{2, 1, 3, 4}));
}

TEST_F(Timeline, ALateFrameRunsEverythingDueAndTheCapWaitsForTheEvents) {
    place(0);
    auto play = start({event(1, 6, 0.1f), event(2, 6, 0.3f), event(3, 1, 0.5f, 1.5f)});
    // One step of 0.35 s passes both 0.1 and 0.3, so two events run in a single update and the
    // position comes to rest on the third.
    play->Update(0.35f);
    EXPECT_EQ(play->currentEvnetPos, 2);
    // The next step brings the timer to 0.75 s, where the clip due at 0.5 s runs and its span of
    // 1.5 s sets the stop time to 2.25 s. The step after that reaches 0.85 s, so the cap alone can
    // end the play there.
    play->maximumPlayTime = 0.8f;
    play->Update(0.4f);
    play->LateUpdate();
    EXPECT_FALSE(play->isStopped) << "0.75 s is within the cap";
    play->Update(0.1f);
    play->LateUpdate();
    EXPECT_TRUE(play->isStopped) << "past the cap of 0.8 s while the stop time is 2.25 s";
}

TEST_F(Timeline, ALostOwnerEndsTheTimelineSilently) {
    place(0);
    bool ended = false;
    // The sound is due at 5 s, so the play has no reason of its own to end in the first frame: the
    // stop comes from the missing model. Unlike a normal end, it must not call endAction2.
    auto orphan = start({event(1, 6, 5.0f)});
    orphan->endAction2 = [&] { ended = true; };
    engine::scene::destroyImmediate(&BattleSys::model(0)->object());
    frame(*orphan);
    EXPECT_TRUE(orphan->isStopped);
    EXPECT_FALSE(ended);
}

TEST_F(Timeline, SelectorsNameStandsByThePrimaryTargetAndActorsBySlot) {
    // With all twelve stands filled, an empty answer comes from the selector or the target and not
    // from a missing fighter. Stands 0 to 5 are one side and 6 to 11 the other, each in two groups
    // of three.
    for (std::uint8_t s = 0; s < 12; ++s) place(s);
    struct Row {
        std::int32_t selector;
        std::uint8_t target;
        std::vector<std::uint8_t> stands;
    };
    // clang-format off
    const Row rows[] = {
        {5, 0, {5}}, {12, 0, {6, 7, 8, 9, 10, 11}}, {13, 0, {0, 1, 2, 3, 4, 5}}, {14, 7, {7}},
        {15, 4, {1, 4}}, {15, 9, {6, 9}}, {16, 4, {3, 4, 5}}, {16, 8, {6, 7, 8}},
        {17, 9, {6}}, {17, 1, {4}}, {18, 2, {1}}, {18, 9, {10}},
        {14, 12, {}}, {15, 143, {}}, {100, 0, {3}}, {101, 0, {}}, {19, 0, {}}, {-1, 0, {}},
    };
    // clang-format on
    auto play = start({}, 3);
    // Selector 15 gives the stands three apart on the target's side (4 gives 1 and 4), 16 the
    // target's group of three, 17 the other stand of such a pair (9 gives 6) and 18 a neighbour.
    // 100 is the owner, here stand 3. Targets 12 and 143 are no stands and yield an empty list, as
    // do unknown selectors. The order of the models is compared too.
    for (const Row& r : rows) {
        play->primaryTarget = r.target;
        std::vector<std::uint8_t> got;
        for (ModelAnimController* m : play->Controllers(r.selector)) got.push_back(m->StandPosIdx());
        EXPECT_EQ(got, r.stands) << r.selector << " at " << int(r.target);
    }
}

TEST_F(Timeline, AJumpSkipsTheEventsBeforeItsTimeOnlyWithoutADash) {
    place(0);
    struct Row {
        bool needDash;
        std::int32_t action;
        std::vector<double> afterFirst;
    };
    for (const Row& r : {Row{false, 0, {15}}, Row{true, 0, {}}, Row{false, 1, {}}}) {
        log.clear();
        // The jump is due in the first frame, at 0.1 s, and clipStart holds the time to go to.
        // With action 0 and no dash the timer moves to 1.5 s at once, and the sound due there runs
        // in the same frame.
        TFatalSkillEvent jump = event(1, 14, 0.1f);
        jump.action = r.action;
        jump.clipStart = 1.5f;
        std::vector<TFatalSkillEvent> events{jump};
        for (float at : {0.3f, 1.0f, 1.5f, 2.0f}) {
            TFatalSkillEvent s = event(static_cast<std::int32_t>(at * 10) + 1, 6, at);
            s.effectID = static_cast<std::int32_t>(at * 10);
            events.push_back(s);
        }
        auto play = start(events);
        play->needDash = r.needDash;
        frame(*play);
        EXPECT_EQ(sounds(), r.afterFirst) << r.needDash << r.action;
        if (!r.needDash && r.action == 0) {
            EXPECT_FLOAT_EQ(play->currentTimer, 1.5f);
            // Six frames carry the timer from 1.5 to about 2.1 s, past the last sound at 2.0 s.
            for (int i = 0; i < 6; ++i) frame(*play);
            EXPECT_EQ(sounds(), (std::vector<double>{15, 20})) << "0.3 and 1.0 never run";
        }
    }
}

TEST_F(Timeline, MoveKindsFindTheirEndAndTheMendedOnesMoveNobody) {
    // Stands 4 and 10 get a position but no fighter: kinds 16 and 18 aim at the place of a stand,
    // so they work with an empty one.
    BattleSys::mOriginPos[0] = {-300.0f, 0.0f, 0.0f};
    BattleSys::mOriginPos[4] = {-450.0f, 90.0f, 0.0f};
    BattleSys::mOriginPos[7] = {300.0f, 90.0f, 0.0f};
    BattleSys::mOriginPos[10] = {450.0f, 90.0f, 0.0f};
    BattleSys::mCenterPos = {0.0f, 80.0f, 0.0f};
    place(0);
    place(7);
    // Taken from the table so that the kind 16 rows follow it. Entry 1 matches the sub index 1 of
    // those rows; its x is added for the mover on stand 7 and subtracted for the one on stand 0.
    const engine::Vec3 d1 = BattleConst::DIST_BETWEEN_ENEMY[1];
    struct Row {
        std::int32_t kind;
        std::uint8_t mover;
        std::uint8_t target;
        std::int32_t sub;
        engine::Vec3 offset;
        engine::Vec3 end;
    };
    // One offset serves both sides, with x mirrored for a mover on stand 0. Kind 0 shows it: stand
    // 7 ends at 300 - 60 = 240 and stand 0 at -300 + 60 = -240, while y gains 10 and z 5 on both
    // sides.
    const engine::Vec3 o{-60.0f, 10.0f, 5.0f};
    // clang-format off
    const Row rows[] = {
        {0, 7, 0, 0, o, {240.0f, 100.0f, 5.0f}},
        {0, 0, 0, 0, o, {-240.0f, 10.0f, 5.0f}},
        {1, 0, 7, 0, o, {360.0f, 100.0f, 5.0f}},
        {2, 0, 0, 0, o, {60.0f, 10.0f, 5.0f}},
        {3, 7, 0, 0, o, {-60.0f, 90.0f, 5.0f}},
        {8, 0, 0, 0, {}, {-450.0f, 90.0f, 0.0f}},
        {16, 7, 4, 1, {}, {-450.0f + d1.x, 90.0f + d1.y, 0.0f}},
        {16, 0, 7, 1, {}, {300.0f - d1.x, 90.0f + d1.y, 0.0f}},
        {18, 0, 4, 0, o, {-280.0f, 100.0f, 5.0f}},
        {18, 7, 10, 0, o, {280.0f, 100.0f, 5.0f}},
        {19, 0, 7, 0, {}, {170.0f, 80.0f, 0.0f}},
        {19, 0, 20, 0, o, {60.0f, 10.0f, 5.0f}},
        // Mended: no fighter, no dash place, no such kind: nobody moves.
        {1, 0, 255, 0, {}, {-300.0f, 0.0f, 0.0f}},
        {16, 0, 143, 0, {}, {-300.0f, 0.0f, 0.0f}},
        {16, 0, 7, 5, {}, {-300.0f, 0.0f, 0.0f}},
        {20, 0, 7, 0, o, {-300.0f, 0.0f, 0.0f}},
        {-1, 0, 7, 0, o, {-300.0f, 0.0f, 0.0f}},
    };
    // clang-format on
    for (const Row& r : rows) {
        ModelAnimController* mover = BattleSys::model(r.mover);
        // Earlier rows have moved the model, so it goes back to its stand first. The mended rows
        // depend on this: x still at -300 is their proof that nothing moved.
        mover->PositionLocal(BattleSys::mOriginPos[r.mover]);
        TFatalSkillEvent move = event(1, 3, 0.0f);
        move.mainChar = r.mover;
        move.targetType = r.kind;
        // Any motion kind, even one outside the table, places at once for a duration of 0.
        move.targetTypeParam = 9;
        move.xPos = r.offset.x;
        move.yPos = r.offset.y;
        move.zPos = r.offset.z;
        auto play = start({move});
        // Target and sub index have to be in place before the first frame, because the move at 0.0
        // s runs in it.
        play->primaryTarget = r.target;
        play->targetStandIdx = r.sub;
        frame(*play);
        const engine::Vec3 p = mover->PositionLocal();
        EXPECT_FLOAT_EQ(p.x, r.end.x) << r.kind << " by " << int(r.mover) << " at " << int(r.target);
        EXPECT_FLOAT_EQ(p.y, r.end.y) << r.kind << " by " << int(r.mover) << " at " << int(r.target);
        EXPECT_FLOAT_EQ(p.z, r.end.z) << r.kind << " by " << int(r.mover) << " at " << int(r.target);
    }
}

TEST_F(Timeline, PathMovesStartPartWayAndASpeedLengthensTheTimeline) {
    place(0);
    ModelAnimController* m = BattleSys::model(0);
    TFatalSkillEvent half = event(1, 3, 0.0f, 0.4f);
    half.mainChar = 0;
    half.targetType = 217;
    half.targetTypeParam = 2;
    // For kind 217 these are shares of the path. Starting at 0.5 of the way to (300, 400) puts the
    // model at x 150 in the very frame the event runs, and the span of 0.4 s covers the rest.
    half.clipStart = 0.5f;
    half.clipEnd = 1.0f;
    auto play = start({half});
    play->startPos = {0.0f, 0.0f, 0.0f};
    play->movePos = {300.0f, 400.0f, 0.0f};
    frame(*play);
    EXPECT_FLOAT_EQ(m->PositionLocal().x, 150.0f) << "placed at the middle of the path at once";
    // The rest of the way is a tween moved by the rig's clock, not by the play, so no further
    // frame() is needed; 0.6 s is more than the 0.4 s it takes.
    t.stepFor(0.6);
    EXPECT_NEAR(m->PositionLocal().x, 300.0f, 0.01f);
    EXPECT_NEAR(m->PositionLocal().y, 400.0f, 0.01f);

    TFatalSkillEvent bySpeed = half;
    // Kind 218 reads clipStart as a speed, so the length of the path and not the copied span of
    // 0.4 s decides the duration. (300, 400) is 500 units away, which takes 5 s at 100 a second.
    bySpeed.targetType = 218;
    bySpeed.startTime = 1.0f;
    bySpeed.clipStart = 100.0f;
    auto u = start({bySpeed});
    u->movePos = {300.0f, 400.0f, 0.0f};
    u->Update(1.0f);
    EXPECT_GE(u->stopTime, 6.0f) << "500 units at 100 a second from 1.0 s";

    // The model's own moves are tagged with its root object.
    engine::tween::killAll(m->RootTransform()->object());
    m->PositionLocal({-5.0f, 0.0f, 0.0f});
    bySpeed.clipStart = 0.0f;
    auto still = start({bySpeed});
    still->movePos = {300.0f, 400.0f, 0.0f};
    still->Update(1.0f);
    t.stepFor(0.5);
    EXPECT_FLOAT_EQ(m->PositionLocal().x, -5.0f) << "a speed of 0 moves nobody";
}

TEST_F(Timeline, EffectsArePlacedByAnchorPositionKindAndMirror) {
    BattleSys::mOriginPos[0] = {-300.0f, 0.0f, 0.0f};
    BattleSys::mOriginPos[5] = {-450.0f, -70.0f, 0.0f};
    BattleSys::mOriginPos[6] = {300.0f, 240.0f, 0.0f};
    BattleSys::mOriginPos[7] = {300.0f, 90.0f, 0.0f};
    BattleSys::mOriginPos[8] = {300.0f, -70.0f, 0.0f};
    // Stands 9 and 11 stay empty, so the target lists {6, 7, 9} and {6, 8, 11} make two effects
    // each: a target without a fighter is left out. Stand 5 shows the mirror: from x -450 the
    // effect starts 220 units to the left for a caster on side 1 and 220 to the right for one on
    // side 2.
    for (std::uint8_t s : {0, 5, 6, 7, 8}) place(s);
    struct Row {
        const char* name;
        std::uint8_t owner;
        std::int32_t mainChar;
        std::int32_t anchor;
        std::int32_t posKind;
        std::int32_t endChar;
        std::vector<std::uint8_t> targets;
        // The start of every object, in play order.
        std::vector<engine::Vec3> starts;
    };
    // clang-format off
    const Row rows[] = {
        {"stand 5 from side 1", 0, 0, 5, 2, 0, {6}, {{-670.0f, -70.0f, 0.0f}}},
        {"stand 5 from side 2", 6, 6, 5, 2, 0, {0}, {{-230.0f, -70.0f, 0.0f}}},
        {"on stand 5, unmirrored", 0, 0, 5, 3, 0, {6}, {{220.0f, 0.0f, 0.0f}}},
        {"first actor on side 1", 0, 6, 12, 0, 0, {0}, {{-220.0f, 80.0f, 0.0f}}},
        {"first actor on side 2", 6, 0, 12, 0, 0, {6}, {{220.0f, 80.0f, 0.0f}}},
        {"one per live target", 0, 0, 100, 1, 1, {6, 7, 9}, {{-300.0f, 0.0f, 0.0f}, {-300.0f, 0.0f, 0.0f}}},
        {"at each target", 0, 0, 14, 2, 1, {6, 8, 11}, {{300.0f, 240.0f, 0.0f}, {300.0f, -70.0f, 0.0f}}},
        {"row of the first target", 0, 0, 17, 1, 0, {7, 6}, {{-80.0f, 90.0f, 0.0f}}},
        {"column of an enemy", 6, 6, 18, 1, 0, {10}, {{30.0f, 240.0f, 0.0f}}},
        {"multi-cell first target", 0, 0, 17, 1, 0, {15}, {}},
        {"no anchor kind", 0, 0, 15, 1, 0, {6}, {}},
        {"empty anchor stand", 0, 0, 3, 1, 0, {6}, {}},
        {"no such actor", 0, 0, 101, 1, 0, {6}, {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The fixture clears effects only when the test is over, so each row removes those of the
        // row before, or the count below would include them.
        for (EffectInfo* e : hitObjects()) engine::scene::destroyImmediate(&e->object());
        TFatalSkillEvent fx = event(1, 2, 0.0f, 1.0f);
        fx.skillID = 9;
        fx.mainChar = r.mainChar;
        fx.targetChar = r.anchor;
        fx.targetType = r.posKind;
        fx.posEndChar = r.endChar;
        fx.effectName = u"EF_T";
        // The targets reach the event through a record with the event's own skillID, 9 in both
        // places.
        std::vector<TSkillEffInfo> infos(1);
        infos[0].skillID = 9;
        infos[0].target.assign(r.targets.begin(), r.targets.end());
        auto play = start({fx}, r.owner, infos);
        frame(*play);
        std::vector<EffectInfo*> made = hitObjects();
        // This has to abort on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(made.size(), r.starts.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            const engine::Vec3 p = made[i]->transform().localPosition();
            EXPECT_NEAR(p.x, r.starts[i].x, 0.01f) << i;
            EXPECT_NEAR(p.y, r.starts[i].y, 0.01f) << i;
            // The source is the event's mainChar and not the owner of the play: in "first actor on
            // side 1" the play belongs to stand 0 and the effect names 6.
            EXPECT_EQ(made[i]->SourceIdx(), r.mainChar);
            EXPECT_EQ(made[i]->SkillID(), 9);
        }
    }
}

TEST_F(Timeline, AnEffectFliesToItsTargetAndItsRecordFollowsTheEvent) {
    BattleSys::mOriginPos[0] = {-300.0f, 0.0f, 0.0f};
    BattleSys::mOriginPos[6] = {300.0f, 90.0f, 0.0f};
    place(0);
    place(6);
    TFatalSkillEvent fx = event(1, 2, 0.0f, 1.0f);
    fx.skillID = 9;
    fx.targetChar = 100;
    fx.targetType = 1;
    fx.posEndChar = 1;
    fx.xPosEnd = 20.0f;
    fx.moveType = 1;
    fx.moveEaseType = 9;
    // The flight is over before the 0.3 s stepped further down have passed, so the position read
    // there is the end point; the span of 1 s outlasts both.
    fx.moveTime = 0.2f;
    fx.freezeTime = 0.3f;
    fx.onHitSoundID = 117;
    fx.effectName = u"EF_T";
    std::vector<TSkillEffInfo> infos(1);
    infos[0].skillID = 9;
    infos[0].target = {6};
    auto play = start({fx}, 0, infos);
    // The effect takes this flag over from its play, so it is set before the frame that spawns the
    // effect.
    play->isFatal = true;
    frame(*play);
    ASSERT_EQ(hitObjects().size(), 1u);
    EffectInfo* hit = hitObjects()[0];
    EXPECT_TRUE(hit->IsFatalSkill());
    EXPECT_EQ(hit->HitSound(), 117);
    EXPECT_FLOAT_EQ(hit->FreezeTime(), 0.3f);
    // The end offset of 20 belongs to the flight and must not leak into the hit position, which
    // the event leaves unset.
    EXPECT_EQ(hit->HitEffPos().x, 0.0f);
    EXPECT_EQ(hit->HitEffPos().y, 0.0f);
    EXPECT_EQ(hit->HitEffPos().z, 0.0f);
    // The end offset mirrors the other way from the start: the caster on side 1 ends 20 units beyond the target.
    t.stepFor(0.3);
    EXPECT_NEAR(hit->transform().localPosition().x, 320.0f, 0.01f);

    // A skill of 0 is decoration: no hit data.
    for (EffectInfo* e : hitObjects()) engine::scene::destroyImmediate(&e->object());
    // The search goes by EffectInfo, so an empty result speaks of the hit data and not of the
    // picture itself.
    fx.skillID = 0;
    auto plain = start({fx}, 0, infos);
    frame(*plain);
    EXPECT_TRUE(hitObjects().empty());
}

TEST_F(Timeline, CharacterEventsActOnTheirSelectionAndCameraEventsOnTheScreensCamera) {
    for (std::uint8_t s : {0, 1, 6, 8}) place(s);
    // The enemies get faces of five eyes and five mouths; a new face shows the first of each.
    for (std::uint8_t s : {6, 8}) {
        ModelAnimController* m = BattleSys::model(s);
        engine::SceneObject* body = engine::scene::createObject("body", &m->object());
        for (const char* part : {"S_eyes", "S_mouth"}) {
            engine::SceneObject* pictures = engine::scene::createObject(part, body);
            for (int i = 0; i < 5; ++i) engine::scene::createObject("picture", pictures);
        }
        // Called once the body holds its eyes and mouth, because the model takes its face pictures
        // from the body it is given here.
        m->InitModel(TModelInfo(m->CharID(), 0, nullptr, nullptr, nullptr), body, false);
    }
    // The face pictures shown (1-based), 0 for none.
    const auto shown = [](const std::vector<engine::Ref<engine::Transform>>& pictures) {
        // A picture counts as shown when it sits at local position zero. Two or more there give
        // -1, so a face that forgets to move the old picture away fails as well.
        int id = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i]->localPosition() == engine::Vec3{}) id = id == 0 ? static_cast<int>(i) + 1 : -1;
        return id;
    };
    TFatalSkillEvent hide = event(1, 7, 0.0f);
    // Selector 13 covers stands 0 to 5, of which 0 and 1 are filled.
    hide.mainChar = 13;
    TFatalSkillEvent face = event(2, 8, 0.0f);
    face.mainChar = 12;
    // In a face event this is the eyes picture and targetType the mouth picture, both counted from
    // 1.
    face.targetChar = 4;
    face.targetType = 5;
    TFatalSkillEvent turn = event(3, 13, 0.0f);
    turn.mainChar = 6;
    turn.action = 2;
    TFatalSkillEvent shake = event(4, 9, 0.0f, 0.5f);
    shake.xPos = 3.0f;
    shake.yPos = 4.0f;
    shake.clipSpeed = 0.9f;
    TFatalSkillEvent move = event(5, 11, 0.0f, 0.5f);
    auto play = start({hide, face, turn, shake, move});
    // Noted before the frame, because the turn is checked as a change of direction and not as a
    // fixed one.
    const bool front = BattleSys::model(6)->isFaceFront();
    frame(*play);
    EXPECT_FALSE(BattleSys::model(0)->Visible());
    EXPECT_FALSE(BattleSys::model(1)->Visible());
    EXPECT_TRUE(BattleSys::model(6)->Visible());
    EXPECT_EQ(shown(BattleSys::model(6)->EyesTransAy()), 4);
    EXPECT_EQ(shown(BattleSys::model(6)->MouthTransAy()), 5);
    EXPECT_EQ(shown(BattleSys::model(8)->EyesTransAy()), 1) << "the first enemy stand only";
    EXPECT_EQ(shown(BattleSys::model(8)->MouthTransAy()), 1) << "the first enemy stand only";
    EXPECT_NE(BattleSys::model(6)->isFaceFront(), front);
    CameraControl* camera = UI_Battle::Inst()->object().getComponent<CameraControl>();
    ASSERT_NE(camera, nullptr) << "added to the battle screen";
    EXPECT_TRUE(camera->IsShaking());

    // In a preview only the previewed model is shown or hidden.
    BattleSys::model(0)->Visible(true);
    BattleSys::model(1)->Visible(true);
    // The same event still selects both members, but the play belongs to stand 0, so stand 1 keeps
    // the visibility set just above.
    auto preview = start({hide});
    preview->isPreview = true;
    frame(*preview);
    EXPECT_FALSE(BattleSys::model(0)->Visible());
    EXPECT_TRUE(BattleSys::model(1)->Visible());
}

TEST_F(Timeline, TheManagerStopsByModelAndLevelAndStartsFreshAfterRelease) {
    place(0);
    const auto make = [&](std::int32_t level) {
        auto timeline = std::make_shared<TFatalSkillObject>();
        // The clip of 5 s outlasts the few steps of this test, so a timeline that stops was
        // stopped by the manager and did not run out.
        data.eventAy.assign({event(1, 1, 0.0f, 5.0f)});
        timeline->Initialize(data, A::Skill_1, {}, nullptr);
        FatalSkillSys::SetupFatalObjControllerReference(*timeline, *BattleSys::model(0));
        timeline->embedLevel = level;
        return timeline;
    };
    FatalSkillSys* sys = FatalSkillSys::Inst();
    auto first = make(0);
    sys->PlayFatalSkill(first);
    // A new timeline waits in a queue until the next step. This count includes it at once; the
    // other is read after the step, when it has joined.
    EXPECT_EQ(sys->GetObjectCount2(), 1);
    t.step();
    EXPECT_EQ(sys->GetObjectCount(), 1);
    auto embedded = make(1);
    sys->PlayFatalSkill(embedded);
    EXPECT_FALSE(first->isStopped) << "a deeper level leaves the model's own timeline playing";
    // Starting a timeline stops those of the same model at its own level and deeper. Level 1 left
    // the one at level 0 alone, whereas level 0 now stops both.
    auto second = make(0);
    sys->PlayFatalSkill(second);
    EXPECT_TRUE(first->isStopped);
    EXPECT_TRUE(embedded->isStopped);
    t.step();
    EXPECT_EQ(sys->GetObjectCount(), 1);

    // Queued and stopped before the next frame: it joins and leaves in that frame without running.
    auto stopped = make(2);
    sys->PlayFatalSkill(stopped);
    // Level 2 reaches the queued timeline but not the one at level 0, which is the one still
    // counted below. The position of 0 shows that even the event at 0.0 s did not run.
    FatalSkillSys::StopAllByModelAnim(*BattleSys::model(0), 2);
    t.step();
    EXPECT_EQ(stopped->currentEvnetPos, 0);
    EXPECT_EQ(sys->GetObjectCount(), 1);

    // One timeline is still playing here, so two counts of zero show that nothing is carried over.
    // They are asked through Inst() again because sys was fetched before the release.
    FatalSkillSys::Release();
    t.step();
    EXPECT_EQ(FatalSkillSys::Inst()->GetObjectCount(), 0);
    EXPECT_EQ(FatalSkillSys::Inst()->GetObjectCount2(), 0);
}

}  // namespace TFatalSkillObjectTest
