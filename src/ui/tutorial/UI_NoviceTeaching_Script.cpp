/*
 * Plays the first run as a chain of steps, from the opening story through the drill battles, the
 * first gacha and the team set-up to the end window. The steps share mCurrentData (the running
 * Guide record), mCurrentStep, mCurrentSubStep and mNextStepFunction. Most of them check the
 * record and step they expect, move mCurrentStep on and draw the next talk with StartDataStep, so
 * a late or repeated call does nothing. The next step is called by a hook for the current step, a
 * talk's confirmation, a timer task or the step before it. The tables at the end tie step numbers
 * to names and names to functions.
 */
#include "ui/tutorial/UI_NoviceTeaching_Script.h"

#include "app/BattleCalls.h"
#include "app/FrameTaskManager.h"
#include "app/PhoneInfo.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TStageEntry.h"
#include "engine/tasks/Wait.h"
#include "packet/PacketData.h"
#include "present/EffectManager.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/EPage.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_FriendList.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"

#include <fmt/format.h>

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace UI_NoviceTeaching_Script_cpp {

// Step221_999 uses this id both to look up the stage's partner and to start the stage, so the
// partner it announces is the one of the stage it enters.
constexpr std::int32_t PARTNER_BATTLE_STAGE = 2;
constexpr std::int32_t FIRST_GACHA_EFFECT = 4012;
// Two battles start this stage: the first battle in Step201_000 and the guided one in Step205_021.
// The running record, 201 or 205, tells them apart, and that is why the HP locks test the record
// as well as the step.
constexpr std::int32_t FIRST_BATTLE_STAGE = 1;
// OpenAreaMap takes both the page's content and its title from this id.
constexpr std::uint8_t FIRST_BATTLE_MAP = 2;

using T = UI_NoviceTeaching;
using ValueList = UI_NoviceTeaching::ValueList;

constexpr const char* kSender = "UI_NoviceTeaching";
// Story ids, not script steps, though the numbers look alike: story 100 plays while mCurrentStep
// is 100, but story 101 plays while it is 102.
constexpr std::uint16_t kOpeningStory = 100;
constexpr std::uint16_t kNamedStory = 101;
// The Guide records that Load makes current. The play order is 201, 205, 221, 202, 203, not the
// order of the numbers. Steps may look like records too: step 202 belongs to record 202, while
// record 201 runs through steps such as 0 to 20 and 201005.
constexpr std::uint16_t kFirstBattle = 201;
constexpr std::uint16_t kExploration = 205;
constexpr std::uint16_t kPartnerBattle = 221;
constexpr std::uint16_t kFirstGacha = 202;
constexpr std::uint16_t kTeamSetUp = 203;
constexpr std::uint16_t kLentItem = 1;
constexpr float kDrillWaitSeconds = 1.0f;
constexpr float kAfterAttackSeconds = 0.8f;
// A share of the rise time that the launch reports, not seconds: the battle pauses with the target
// near the top of its flight. kFallShare does the same for the fall time of the drop.
constexpr float kRiseShare = 0.8f;
constexpr float kFatalWaitSeconds = 1.0f;
// Passed as the second argument of every SendNoviceFlag call in these steps; only the first
// argument, the progress, changes.
constexpr std::uint8_t kNoBit = 255;
constexpr float kFirstTalkDelay = 1.3f;
constexpr float kFallShare = 0.3f;
constexpr float kAfterWaveSeconds = 3.0f;
constexpr float kAfterFatalSeconds = 4.0f;

// The guards: the running record and the script step, or the step alone.
bool At(std::uint16_t id, std::int32_t step) { return T::mCurrentData.id == id && T::mCurrentStep == step; }
// For steps that run before a record is loaded (100 and 102) and for long numbers such as 201005,
// where the step alone is enough to tell the place in the script.
bool AtStep(std::int32_t step) { return T::mCurrentStep == step; }

// The blocker is the overlay's mMaskBlock. Steps put it up while they wait for a screen, an action
// or a timer, and take it down when the player is to act again. Without the overlay the call does
// nothing, so steps need not test for it first.
void Blocker(bool on) {
    if (T::IsExist()) SceneObjectUtil::SetGobjActive(T::Inst()->mMask.mMaskBlock, on);
}

void Hide() {
    if (T::IsExist()) T::Inst()->HideAll();
}

// The Guide record `id` becomes the running data; a record the table lacks is a data error that leaves the
// running one in place.
bool Load(std::uint16_t id) {
    // Only the record changes here: callers choose mCurrentStep themselves, and set
    // mCurrentSubStep after this call where the record is not to start at its first talk. On false
    // they return at once, since the guards of the next steps ask for the new record's id.
    const auto found = GData::mNoviceTeachData.find(id);
    if (found == GData::mNoviceTeachData.end()) {
        engine::log(engine::LogLevel::Error, kSender, fmt::format("no Guide record {}: the tutorial cannot go on", id));
        return false;
    }
    T::SetData(found->second);
    return true;
}

// The defend and fatal-skill arrows stand on the middle of the member's box, wherever the battle screen lays its
// boxes out; the fixed place is for a battle screen that is not there.
void OnMemberBox(engine::SceneObject& arrow, std::size_t member, engine::Vec2 fallback) {
    // The box name ends in one digit made from the index, so member 3 gives
    // UI_Battle/CharacterS/Box3. This form works for indexes 0 to 9; the drills use 0 to 5.
    const std::u16string box = u"UI_Battle/CharacterS/Box" + std::u16string(1, static_cast<char16_t>(u'0' + member));
    // A found box gives a world position, which holds whatever parent the arrow has. The fallback
    // is a local position, measured in the arrow's own parent, so the two must not be swapped.
    if (engine::SceneObject* found = T::FindTarget(box))
        arrow.transform().setPosition(found->transform().position());
    else
        arrow.transform().setLocalPosition({fallback.x, fallback.y, 0.0f});
}

void Arrow(const engine::Ref<engine::SceneObject>& arrow, bool on) {
    if (!T::IsExist()) return;
    if (engine::SceneObject* o = arrow.get()) {
        // The arrow is placed before it is switched on, so it does not show for a moment at its
        // old place. Index 0 is fixed: both the defence and the first fatal-skill drill of record
        // 201 point at the first member's box.
        if (on) OnMemberBox(*o, 0, {T::BATTLE_ARROW_X, T::BATTLE_ARROW_Y});
        SceneObjectUtil::SetGobjActive(arrow, on);
    }
}

// The arrow just right of the gacha's top line (its crystals), wherever that stands now.
void ArrowBeside(const engine::SceneObject& line) {
    if (!T::IsExist()) return;
    engine::SceneObject* arrow = T::Inst()->mArrows.mArrowRoot.get();
    if (!arrow) return;
    // The world position is taken over first and the shift is added to the local position read
    // back from it. GACHA_ARROW_SHIFT is thus measured in the arrow's parent, and calling this
    // twice does not add the shift twice, as each call starts again from the line.
    arrow->transform().setPosition(line.transform().position());
    engine::Vec3 local = arrow->transform().localPosition();
    local.x += T::GACHA_ARROW_SHIFT;
    arrow->transform().setLocalPosition(local);
}

// The gacha screen hands its top line over while it stands parked off screen, and moves in right after: placed
// there only, the arrow would stay off screen. A frame later it is placed again beside the line as shown.
FrameTask ArrowBesideOnceShown(engine::Ref<engine::SceneObject> line) {
    co_yield nullptr;
    // The task keeps a Ref and not a plain pointer because the gacha screen may be closed in the
    // frame between. The Ref is then empty and the arrow stays where it is.
    if (const engine::SceneObject* shown = line.get()) ArrowBeside(*shown);
}

// There is no guard after the wait, so the talk is drawn whatever the step is by then. Callers
// therefore move mCurrentStep before they start this task: a second call of the same step during
// the wait fails its guard and no second talk is queued.
FrameTask DataStepAfter(float seconds) {
    co_yield engine::seconds(seconds);
    T::StartDataStep();
}

// Sets what the confirmation of the next talk runs. Null means that the confirmation runs no step
// and the script waits for the hook of the current step. Set it before StartDataStep, so that the
// talk never stands on screen with the function of the one before.
void Then(T::StepFunction fn) { T::mNextStepFunction = fn; }

// The tutorial's stage starts carry no round serial: they never run a series.
void SendStageStart(std::int32_t stage, std::uint8_t team) {
    // Remembered before the request goes out, so the stage is already known when the answer comes.
    TStageEntry::mGotoStage = stage;
    auto request = std::make_shared<PacketData>();
    // The order and the types of the pushes make up the message: check string, stage, round
    // serial, team. The team counts from 1, so callers holding the index BattleTeamUse add one to
    // it: index 0 is sent as team 1.
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(stage);
    request->Push(std::uint32_t{0});
    request->Push(team);
    GFunction::SendAndWait(request, 7, 6, true);
}

// Used when a battle is left, by Step201_020 and FirstGacha_000. Both set their new step (201024
// or 202001) before they call this, because the hook that goes on from the map looks for that
// step.
void OpenAreaMap() {
    UI_MainBottom* bottom = UI_MainBottom::Inst();
    // The main bar is opened first, as the map page is then opened through that same bar.
    bottom->openMain();
    bottom->openLvAPage(
        EPage::LOCAL, [] { UI_Map_M::OpenMapById(UI_NoviceTeaching_Script_cpp::FIRST_BATTLE_MAP); },
        [] { UI_Map_M::CloseMap(); }, GFunction::GetMapName(UI_NoviceTeaching_Script_cpp::FIRST_BATTLE_MAP), true, 1,
        true, true);
}

// The common shapes of the later segments' steps. Away: the player left for another screen or action, so the
// talk hides and the blocker holds until that is done. Shown: the awaited screen or moment is here; its talk is
// drawn. Talk: a talk line was confirmed and the next is drawn (next, when given, runs at its confirmation).
bool Away(std::int32_t from, std::int32_t to, std::uint16_t id = kExploration) {
    // The guard comes before any change, so a tap at the wrong time leaves the blocker and the
    // talk as they are. Record 205 is the default; the team set-up passes its own id.
    if (!At(id, from)) return false;
    T::mCurrentStep = to;
    Blocker(true);
    Hide();
    return true;
}

bool Shown(std::int32_t from, std::int32_t to, std::uint16_t id = kExploration) {
    // The counterpart of Away: it takes the blocker down and draws a talk. Away(506, 507) followed
    // by Shown(507, 508) is one screen change: tap, wait, next talk. Several Shown in a row, such
    // as 507 to 508 to 509, have no hidden wait between them.
    if (!At(id, from)) return false;
    Blocker(false);
    T::mCurrentStep = to;
    T::StartDataStep();
    return true;
}

bool Talk(std::int32_t from, std::int32_t to, std::optional<T::StepFunction> next = std::nullopt,
          std::uint16_t id = kExploration) {
    // Unlike Shown, it leaves the blocker as it is, since the player stays on the same screen.
    if (!At(id, from)) return false;
    T::mCurrentStep = to;
    // An absent next and a null next differ. When absent, mNextStepFunction is not touched; should
    // it still name the step that has just run, that step's guard fails, as mCurrentStep has
    // moved. A null passed as next would clear it.
    if (next) Then(*next);
    T::StartDataStep();
    return true;
}

// The partner battle's steps, found by name: the hook compared the record and the step already.
void Drawn(std::int32_t to) {
    // No guard here, so each call moves the script whatever the step was. Only the hook's own
    // comparison keeps these steps in order; do not call them from anywhere that has not checked
    // the step.
    T::mCurrentStep = to;
    Then(nullptr);
    Blocker(false);
    T::StartDataStep();
}

// The fatal-skill arrow walks over the six member boxes in this order (the places for want of the battle screen).
constexpr std::array<engine::Vec2, 6> kFatalArrows{{{T::BATTLE_ARROW_X, -190.0f},
                                                    {T::BATTLE_ARROW_X, -315.0f},
                                                    {T::BATTLE_ARROW_X, -440.0f},
                                                    {-280.0f, -190.0f},
                                                    {-280.0f, -315.0f},
                                                    {-280.0f, -440.0f}}};

// The index goes into kFatalArrows unchecked and must be 0 to 5. Callers pass 0 from Step205_045,
// 1 to 4 from NextFatal and 5 from Step205_051.
void FatalArrow(std::size_t member) {
    if (!T::IsExist()) return;
    if (engine::SceneObject* o = T::Inst()->mArrows.mArrowFatalRoot.get()) {
        OnMemberBox(*o, member, kFatalArrows[member]);
        SceneObjectUtil::SetGobjActive(T::Inst()->mArrows.mArrowFatalRoot, true);
    }
}

// A member's fatal skill in the drill: the arrow and talk go, the battle runs again (resume: a pause of the
// script holds it) and nothing reaches it until the next member is offered.
bool FatalStarted(std::int32_t at, bool resume) {
    if (!At(kExploration, at)) return false;
    // Lifts the pause that NextFatal set when it offered this member, so each pauseOn is met by
    // one pauseOff. The first member, at step 546, is offered without a pause and passes false.
    if (resume) BattleCalls::pauseOff();
    if (T::IsExist()) SceneObjectUtil::SetGobjActive(T::Inst()->mArrows.mArrowFatalRoot, false);
    Hide();
    Blocker(true);
    // mCurrentStep still holds the old step here. NextFatal moves it when its wait is over; for
    // the last member Step205_052 moves it at once.
    return true;
}

// Offers the next member once the fatal skill just cast has had its second. Cast at step 546 by
// member 0, it leads after one second to step 547, a paused battle, a new talk and the arrow on
// box 1.
FrameTask NextFatal(std::int32_t step, int member, T::StepFunction next) {
    co_yield engine::seconds(kFatalWaitSeconds);
    T::mCurrentStep = step;
    BattleCalls::pauseOn();
    Blocker(false);
    Then(next);
    T::StartDataStep();
    // A negative member means a talk without an arrow. That happens after the fifth member, where
    // the confirmation of the talk brings the arrow through Step205_051.
    if (member >= 0) FatalArrow(static_cast<std::size_t>(member));
}

// The drill's defence closes the player's round, as it does for a member alone: the enemies' blows come at the
// defending member while the others wait for the next round, where the talk of the items is.
FrameTask RoundEndsAfterTheDefence() {
    // The defence starts once the hook that asked for it has let it through.
    co_yield nullptr;
    while (At(kFirstBattle, 8) && BattleCalls::isAnyMemberActioning(false)) co_yield nullptr;
    // The loop ends either because nobody is acting any more or because the script has left step
    // 8. In the second case Step201_008 has already taken over, and ending the turn now would
    // close a round the script no longer waits for; hence the second test.
    if (At(kFirstBattle, 8)) BattleCalls::uiEndTurn();
}

void MaskDepth(float z) {
    // Sets the whole local position, so the mask is taken to rest at x 0 and y 0.
    // StepFormationSet_011 moves it to depth 1 and StepFormationSet_012 back to 0; the two must
    // stay a pair.
    if (!T::IsExist()) return;
    if (engine::SceneObject* mask = T::Inst()->mMask.mMaskAll.get())
        mask->transform().setLocalPosition({0.0f, 0.0f, z});
}

}  // namespace UI_NoviceTeaching_Script_cpp

// ---- the opening ----

// A new player's first moment: the opening story; its end opens the naming.
void UI_NoviceTeaching::Step200_000(const ValueList&) {
    engine::log(engine::LogLevel::Info, UI_NoviceTeaching_Script_cpp::kSender, "Step200_000");
    // Set before the story starts, because the hook at the story's end looks for step 100 to reach
    // Step200_001. There is no guard, as this is where the script begins.
    mCurrentStep = 100;
    FrameTaskManager::StartFrameTaskEx(
        UI_AvgMode::PlayAvg(UI_NoviceTeaching_Script_cpp::kOpeningStory, EAvgType::Normal, false));
}

void UI_NoviceTeaching::Step200_001(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(100)) return;
    QuickLoadingEff::LoadingEnd();
    // Step 101 has no row in the hook table: Step200_002 is reached by name after the naming. A
    // novice who returns at resume point A is put on step 101 and starts with that same function.
    mCurrentStep = 101;
    UI_CharacterCreate::Inst()->Show(true);
}

void UI_NoviceTeaching::Step200_002(const ValueList&) {
    // No guard on the step: both the end of the naming and the resume come here. The hook at the
    // end of the second story finds 102 and goes on with Step200_003.
    mCurrentStep = 102;
    // The progress is sent before the story plays, so leaving during the story does not lose it.
    SendNoviceFlag(1, UI_NoviceTeaching_Script_cpp::kNoBit);
    FrameTaskManager::StartFrameTaskEx(
        UI_AvgMode::PlayAvg(UI_NoviceTeaching_Script_cpp::kNamedStory, EAvgType::Normal, false));
}

void UI_NoviceTeaching::Step200_003(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(102)) return;
    // Step201_000 demands record 201 together with step 0, so both must be in place before the
    // direct call below.
    mCurrentStep = 0;
    if (!UI_NoviceTeaching_Script_cpp::Load(UI_NoviceTeaching_Script_cpp::kFirstBattle)) return;
    Step201_000();
}

// ---- the first battle ----

void UI_NoviceTeaching::Step201_000(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 0)) return;
    // Leaving step 0 before the request goes out stops a second start. Step 1 is also what
    // DoNoviceNoApException looks for when the action points are missing: its task sets the step
    // back to 0 and calls this function again.
    mCurrentStep = 1;
    QuickLoadingEff::LoadingStart(u"");
    // The first team is used, and the request below carries it as 0 + 1 = 1.
    GData::mRoleData.BattleTeamUse = 0;
    UI_NoviceTeaching_Script_cpp::SendStageStart(UI_NoviceTeaching_Script_cpp::FIRST_BATTLE_STAGE,
                                                 static_cast<std::uint8_t>(GData::mRoleData.BattleTeamUse + 1));
}

void UI_NoviceTeaching::Step201_001(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 1)) return;
    // Steps 2 and 3 have no hook rows. The confirmations of their talks carry the script on
    // through mNextStepFunction, first to Step201_002 and then to Step201_003.
    mCurrentStep = 2;
    UI_NoviceTeaching_Script_cpp::Then(&Step201_002);
    FrameTaskManager::StartFrameTaskEx(
        UI_NoviceTeaching_Script_cpp::DataStepAfter(UI_NoviceTeaching_Script_cpp::kFirstTalkDelay));
}

void UI_NoviceTeaching::Step201_002(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 2)) return;
    mCurrentStep = 3;
    UI_NoviceTeaching_Script_cpp::Then(&Step201_003);
    StartDataStep();
}

void UI_NoviceTeaching::Step201_003(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 3)) return;
    mCurrentStep = 4;
    // From step 4 on an action in the battle is awaited and not a tap on the talk, so the
    // confirmation is left empty and the hook for step 4 calls Step201_004.
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    StartDataStep();
}

void UI_NoviceTeaching::Step201_004(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 4)) return;
    // This number has a meaning outside the script. GetNoviceAddSpAtk gives 15 SP for steps 201005
    // to 201016, and CheckLockHp keeps the enemy with index 6 standing at 201005 and 201007.
    // Renumbering these steps means changing those tests too.
    mCurrentStep = 201005;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
}

// Stops the battle under the talk. StepFirstBattle_006 lifts the pause when the player acts, and
// the battle runs on until the drop reports its fall time.
void UI_NoviceTeaching::StepFirstBattle_005(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201005)) return;
    mCurrentStep = 201006;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    BattleCalls::pauseOn();
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_006(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201006)) return;
    mCurrentStep = 201007;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    // Meets the pauseOn of StepFirstBattle_005. The blocker goes up first, so that no tap reaches
    // the battle as it starts to move again.
    BattleCalls::pauseOff();
    UI_NoviceTeaching_Script_cpp::Hide();
}

void UI_NoviceTeaching::StepFirstBattle_007(const ValueList& list) {
    // The list is filled by the hook: the row for 201007 is one of three marked true, for the
    // functions that read their arguments. The pointer form of any_cast gives null for another
    // type, so a double in place of the float counts as no fall time and does not throw.
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201007)) return;
    const float* fall = list.empty() ? nullptr : std::any_cast<float>(&list.front());
    // Without the fall time the attack in the air is offered at once rather than never.
    if (!fall)
        engine::log(engine::LogLevel::Error, UI_NoviceTeaching_Script_cpp::kSender,
                    "StepFirstBattle_007: the drop gave no fall time; no wait");
    // Moved on before the wait, so a second report of the drop finds the guard closed and only one
    // timer runs. It also ends the HP lock on the enemy with index 6, which does not cover 201008.
    mCurrentStep = 201008;
    FrameTaskManager::StartFrameTaskEx(StepFirstBattle_007Timer(fall ? *fall : 0.0f));
}

FrameTask UI_NoviceTeaching::StepFirstBattle_007Timer(float fallTime) {
    // With a fall time of 1.2 seconds the wait is 0.3 * 1.2 = 0.36 seconds, so the battle stops
    // while the target is still well up in the air. A later stop could leave nothing to attack
    // there. The blocker has been up since StepFirstBattle_006 and comes down only now.
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kFallShare * fallTime);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    BattleCalls::pauseOn();
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_008(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201008)) return;
    // The numbers between 201008 and 201016 are not used. 201016 is the last step of the range for
    // which GetNoviceAddSpAtk gives 15 SP, so the attack in the air still earns it.
    mCurrentStep = 201016;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    BattleCalls::pauseOff();
    UI_NoviceTeaching_Script_cpp::Hide();
}

void UI_NoviceTeaching::StepFirstBattle_016(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201016)) return;
    // 201017 has no hook row, so only the confirmation of this talk leads to StepFirstBattle_017.
    mCurrentStep = 201017;
    UI_NoviceTeaching_Script_cpp::Then(&StepFirstBattle_017);
    StartDataStep();
    UI_NoviceTeaching_Script_cpp::Blocker(false);
}

void UI_NoviceTeaching::StepFirstBattle_017(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201017)) return;
    // Two ways lead on from 201018, both to Step201_005: the hook row of that number and the timer
    // started below. The first to arrive moves the step to 6 and the other then fails the guard,
    // so the talk is drawn once.
    mCurrentStep = 201018;
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    UI_NoviceTeaching_Script_cpp::Hide();
    BattleCalls::ManualEndWave();
    FrameTaskManager::StartFrameTaskEx(StepFirstBattle_017Timer());
}

FrameTask UI_NoviceTeaching::StepFirstBattle_017Timer() {
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kAfterWaveSeconds);
    // The wait gives the next wave time to come up after ManualEndWave, before a talk covers the
    // battle.
    Step201_005();
}

void UI_NoviceTeaching::Step201_005(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 201018)) return;
    mCurrentStep = 6;
    UI_NoviceTeaching_Script_cpp::Then(&Step201_006);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    StartDataStep();
}

void UI_NoviceTeaching::Step201_006(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 6)) return;
    // mNextStepFunction still holds this function after the move. If the talk is confirmed, the
    // guard for step 6 fails and nothing happens; the script goes on only when the hook for step 7
    // reports the defence.
    mCurrentStep = 7;
    StartDataStep();
    if (IsExist()) UI_NoviceTeaching_Script_cpp::Arrow(Inst()->mArrows.mArrowDefRoot, true);
}

void UI_NoviceTeaching::Step201_007(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 7)) return;
    // RoundEndsAfterTheDefence runs only as long as the step is 8, so the step must be set before
    // that task starts below.
    mCurrentStep = 8;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    if (IsExist()) UI_NoviceTeaching_Script_cpp::Arrow(Inst()->mArrows.mArrowDefRoot, false);
    UI_NoviceTeaching_Script_cpp::Hide();
    FrameTaskManager::StartFrameTaskEx(UI_NoviceTeaching_Script_cpp::RoundEndsAfterTheDefence());
}

void UI_NoviceTeaching::Step201_008(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 8)) return;
    // Draws nothing, but the step itself has effects. At step 9 of record 201 GetNoviceAddSpHit
    // gives 20 SP for a hit taken, and RoundEndsAfterTheDefence, which asks for step 8, no longer
    // ends the turn.
    mCurrentStep = 9;
}

void UI_NoviceTeaching::Step201_009(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 9)) return;
    UI_NoviceTeaching_Script_cpp::Then(&Step201_011);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // Leaving step 9 also ends the 20 SP for each hit taken. Step 11 has no hook row: the
    // confirmation of the talk brings Step201_011.
    mCurrentStep = 11;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_011(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 11)) return;
    mCurrentStep = 12;
    StartDataStep();
}

// The item drill: the item button, an item of the bag, its use button, the member it goes to, the bag closed.
void UI_NoviceTeaching::Step201_012(const ValueList&) {
    // The five steps from 12 to 16 are each called by the hook of their own number. A tap out of
    // order therefore finds another step and is ignored, and the drill cannot skip a part.
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 12)) return;
    mCurrentStep = 13;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_013(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 13)) return;
    mCurrentStep = 14;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_014(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 14)) return;
    mCurrentStep = 15;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_015(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 15)) return;
    mCurrentStep = 16;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_016(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 16)) return;
    // Fills the skill of member 0, the one whose box Step201_017 points at. Without it the drill
    // would ask for a fatal skill the member may not have ready.
    BattleCalls::SetMyTeamSkillMax(0);
    UI_NoviceTeaching_Script_cpp::Then(&Step201_016_01);
    // An extra talk between steps 16 and 17. Its number has no hook row, so the confirmation alone
    // leads on.
    mCurrentStep = 20101601;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_016_01(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 20101601)) return;
    UI_NoviceTeaching_Script_cpp::Then(&Step201_017);
    mCurrentStep = 17;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_017(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 17)) return;
    // Step 18 waits for the fatal skill itself; its hook then calls Step201_018, which clears the
    // talk away so that the skill can be seen.
    mCurrentStep = 18;
    StartDataStep();
    if (IsExist()) UI_NoviceTeaching_Script_cpp::Arrow(Inst()->mArrows.mArrowFatalRoot, true);
}

void UI_NoviceTeaching::Step201_018(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 18)) return;
    mCurrentStep = 19;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
}

void UI_NoviceTeaching::Step201_019(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 19)) return;
    // As with 201018, step 191 can be left by its hook row or by the timer. Both call Step201_0191
    // and only the first passes the guard.
    mCurrentStep = 191;
    FrameTaskManager::StartFrameTaskEx(Step201_019Timer());
}

FrameTask UI_NoviceTeaching::Step201_019Timer() {
    // Four seconds for the fatal skill to play out before the next talk. The blocker set by
    // Step201_018 stays up during that time.
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kAfterFatalSeconds);
    Step201_0191();
}

void UI_NoviceTeaching::Step201_0191(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 191)) return;
    mCurrentStep = 201040;
    UI_NoviceTeaching_Script_cpp::Then(&StepFirstBattle_040);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_040(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201040)) return;
    mCurrentStep = 201054;
    // Step 201054 has a hook row and a confirmation function, both leading to StepFirstBattle_054.
    // Whichever comes first moves the step to 20, so the second does nothing.
    UI_NoviceTeaching_Script_cpp::Then(&StepFirstBattle_054);
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_054(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 201054)) return;
    // From here the player fights on alone, without talk or blocker, until the hook for step 20
    // takes the script out of the battle. During step 20 both SP functions, for attacks and for
    // hits taken, give 17.
    mCurrentStep = 20;
    UI_NoviceTeaching_Script_cpp::Hide();
    UI_NoviceTeaching_Script_cpp::Blocker(false);
}

void UI_NoviceTeaching::Step201_020(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 20)) return;
    // The step is set before the map opens, because the hook that fires on the map asks for
    // 201024.
    mCurrentStep = 201024;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
    UI_NoviceTeaching_Script_cpp::OpenAreaMap();
}

void UI_NoviceTeaching::StepFirstBattle_024(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(201024)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // Sent as soon as the map is back after the battle, before the next record is looked up, so
    // the progress stands even if the record is not found.
    SendNoviceFlag(2, UI_NoviceTeaching_Script_cpp::kNoBit);
    mCurrentStep = 505;
    if (!UI_NoviceTeaching_Script_cpp::Load(UI_NoviceTeaching_Script_cpp::kExploration)) return;
    // StartDataStep moves the index on before it draws, so the first talk from here is the one
    // with index 2. The resume gets to the same place: it starts at -1, Step205_001 draws talk 0,
    // Step205_002 talk 1, and Step205_005 again talk 2. Set after Load, so that the value is not
    // lost to the change of record.
    mCurrentSubStep = 1;
    RunScript("Step205_005", {});
}

// ---- the exploration and the guided battle (record 205) ----

void UI_NoviceTeaching::Step205_000(const ValueList&) {
    // Step 500 is set only by the resume at point B. A player who comes straight from the first
    // battle enters the record at step 505.
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 500)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
    mCurrentStep = 501;
    // Auto play has to be off, as the drill waits for the player's own taps. These are the same
    // three settings that CheckNoviceCompletion makes for resume points A and B.
    GPlayerPrefs::IsAiOn(false);
    GPlayerPrefs::IsAiFatal(true);
    GPlayerPrefs::IsAiTwice(false);
    OpenHomePage();
}

void UI_NoviceTeaching::Step205_001(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 501)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // Steps 501 and 502 only bring a returning player from the home to the map; from 505 on both
    // routes are the same.
    mCurrentStep = 502;
    StartDataStep();
}

void UI_NoviceTeaching::Step205_002(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 502)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    mCurrentStep = 505;
    StartDataStep();
}

void UI_NoviceTeaching::Step205_005(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 505)) return;
    // Lends the team before any of the team and battle screens open, so they show it. The loan
    // ends in Step221_010, after the partner battle; a change to one of the two needs a look at
    // the other.
    PresetNoviceTeamMemberData();
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    mCurrentStep = 506;
    StartDataStep();
}

// The screens on the way into the exploration: each tap hides the talk until the next screen shows, which draws
// the next one.
void UI_NoviceTeaching::Step205_006(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(506, 507); }
// Steps 507 to 511 follow each other with Shown alone, so each new moment replaces the talk
// directly and the player is not blocked in between.
void UI_NoviceTeaching::Step205_007(const ValueList&) { UI_NoviceTeaching_Script_cpp::Shown(507, 508); }
void UI_NoviceTeaching::Step205_008(const ValueList&) { UI_NoviceTeaching_Script_cpp::Shown(508, 509); }
void UI_NoviceTeaching::Step205_009(const ValueList&) { UI_NoviceTeaching_Script_cpp::Shown(509, 511); }
void UI_NoviceTeaching::Step205_011(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(511, 512); }
void UI_NoviceTeaching::Step205_012(const ValueList&) { UI_NoviceTeaching_Script_cpp::Shown(512, 513); }
void UI_NoviceTeaching::Step205_013(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(513, 514); }
void UI_NoviceTeaching::Step205_014(const ValueList&) { UI_NoviceTeaching_Script_cpp::Shown(514, 515); }
void UI_NoviceTeaching::Step205_015(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(515, 516); }
// Goes from 516 straight to 520, the step whose function fills the item slot.
void UI_NoviceTeaching::Step205_016(const ValueList&) { UI_NoviceTeaching_Script_cpp::Shown(516, 520); }

// The item set-up's OK: the lent item goes into the battle's first item slot. Without it in the bag the slot
// keeps what it holds and the script goes on.
void UI_NoviceTeaching::Step205_020(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 520)) return;
    const TItemData item = GFunction::SearchItemInBagByItemID(UI_NoviceTeaching_Script_cpp::kLentItem);
    // The search gives back an item by value, so a miss has to be recognised by its id: only an
    // item that really carries the id asked for is put into the slot.
    if (item.ItemId == UI_NoviceTeaching_Script_cpp::kLentItem) {
        GData::PlayerBattleItemBag[0].bagIndex = item.Index;
        GData::PlayerBattleItemBag[0].itemCount = static_cast<std::uint8_t>(item.ItemCount);
    } else {
        engine::log(engine::LogLevel::Warning, UI_NoviceTeaching_Script_cpp::kSender,
                    "the lent item is not in the bag: no battle item set");
    }
    // This step can run twice. When the action points are missing at step 522,
    // DoNoviceNoApExceptionTask sets the step to 520 and takes one off the index. If the index was
    // 9 it becomes 8, and StartDataStep brings it back to 9: the same talk is drawn and step 521
    // can send the start again.
    mCurrentStep = 521;
    StartDataStep();
}

void UI_NoviceTeaching::Step205_021(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 521)) return;
    // A step for the time between the request and the battle. It has its own hook row, which calls
    // Step205_021_01 when the battle is there.
    mCurrentStep = 20502101;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
    // Always team 1; the team the player fights with otherwise is left as it is.
    UI_NoviceTeaching_Script_cpp::SendStageStart(UI_NoviceTeaching_Script_cpp::FIRST_BATTLE_STAGE, 1);
}

void UI_NoviceTeaching::Step205_021_01(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 20502101)) return;
    // Step 522 opens the first range of kGuidedLocks, 522 to 526, so from here the enemies cannot
    // fall to the first attack.
    mCurrentStep = 522;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Hide();
}

void UI_NoviceTeaching::Step205_022(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 522)) return;
    // Moved before the timer starts, so a repeated hook for 522 cannot start a second one.
    mCurrentStep = 523;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
    FrameTaskManager::StartFrameTaskEx(Step205_022Timer());
}

FrameTask UI_NoviceTeaching::Step205_022Timer() {
    // The blocker stays up for this second and comes down together with the talk.
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kDrillWaitSeconds);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Then(&Step205_023);
    StartDataStep();
}

// The attack drill: a talk, a tap on the lifted member, the attack's end (or the fighter's fall), the next talk.
void UI_NoviceTeaching::Step205_023(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(523, 524); }
void UI_NoviceTeaching::Step205_024(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(524, 525); }

void UI_NoviceTeaching::Step205_025(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 525)) return;
    // Still inside the first lock range, which ends at 526. Step205_026 then moves to 527, outside
    // every range, where the second attack may fell an enemy.
    mCurrentStep = 526;
    FrameTaskManager::StartFrameTaskEx(
        UI_NoviceTeaching_Script_cpp::DataStepAfter(UI_NoviceTeaching_Script_cpp::kAfterAttackSeconds));
}

void UI_NoviceTeaching::Step205_026(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(526, 527); }

void UI_NoviceTeaching::Step205_027(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 527)) return;
    // 528 begins the second lock range, up to 539: after the one fall the others have to stand
    // until they are launched. The talk waits 0.8 seconds so that it does not cover the end of the
    // attack.
    mCurrentStep = 528;
    UI_NoviceTeaching_Script_cpp::Then(&Step205_028);
    FrameTaskManager::StartFrameTaskEx(
        UI_NoviceTeaching_Script_cpp::DataStepAfter(UI_NoviceTeaching_Script_cpp::kAfterAttackSeconds));
}

void UI_NoviceTeaching::Step205_028(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(528, 529, &Step205_029); }
// The talk's confirmation and an event of the adventure map both come here; the first moves on.
void UI_NoviceTeaching::Step205_029(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(529, 530); }
// Steps 530 and 533 each wait for a tap of the player and then for the battle's report, at 531 and
// 534. The steps between them are talks that follow one another by confirmation.
void UI_NoviceTeaching::Step205_030(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(530, 531); }
void UI_NoviceTeaching::Step205_031(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(531, 532, &Step205_032); }
void UI_NoviceTeaching::Step205_032(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(532, 533); }
void UI_NoviceTeaching::Step205_033(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(533, 534); }

void UI_NoviceTeaching::Step205_034(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 534)) return;
    UI_NoviceTeaching_Script_cpp::Then(&Step205_035);
    // 535 has a hook row besides the confirmation function set here. Both lead to Step205_035, and
    // the second to arrive finds the step at 536.
    mCurrentStep = 535;
    FrameTaskManager::StartFrameTaskEx(
        UI_NoviceTeaching_Script_cpp::DataStepAfter(UI_NoviceTeaching_Script_cpp::kAfterAttackSeconds));
}

void UI_NoviceTeaching::Step205_035(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(535, 536, &Step205_036); }
void UI_NoviceTeaching::Step205_036(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(536, 537); }
void UI_NoviceTeaching::Step205_037(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(537, 538); }

void UI_NoviceTeaching::Step205_038(const ValueList& list) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 538)) return;
    // Read like the fall time in StepFirstBattle_007: a missing value or another type gives null.
    // The row for 538 is marked true so that the hook hands the value over.
    const float* rise = list.empty() ? nullptr : std::any_cast<float>(&list.front());
    // Without the rise time the attack in the air is offered at once rather than never.
    if (!rise)
        engine::log(engine::LogLevel::Error, UI_NoviceTeaching_Script_cpp::kSender,
                    "Step205_038: the launch gave no rise time; no wait");
    // Still locked, as 539 is the last step of the second range: the launched enemies must be
    // alive when the attack in the air is offered.
    mCurrentStep = 539;
    FrameTaskManager::StartFrameTaskEx(Step205_038Timer(rise ? *rise : 0.0f));
}

FrameTask UI_NoviceTeaching::Step205_038Timer(float riseTime) {
    // A rise of 0.5 seconds gives a wait of 0.8 * 0.5 = 0.4 seconds, so the battle stops just
    // before the top. Step205_039 lifts this pause when the player attacks.
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kRiseShare * riseTime);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    BattleCalls::pauseOn();
    StartDataStep();
}

void UI_NoviceTeaching::Step205_039(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 539)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    BattleCalls::pauseOff();
    // 540 lies between the lock ranges 528 to 539 and 541 to 554. It is the step at which the hit
    // in the air may end the wave.
    mCurrentStep = 540;
    UI_NoviceTeaching_Script_cpp::Hide();
}

// Moving to 541 starts the third lock range, which protects the second wave through the talks and
// all six fatal skills.
void UI_NoviceTeaching::Step205_040(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(540, 541, &Step205_041); }
void UI_NoviceTeaching::Step205_041(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(541, 542, &Step205_042); }
void UI_NoviceTeaching::Step205_042(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(542, 543, &Step205_043); }

void UI_NoviceTeaching::Step205_043(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 543)) return;
    // The step stays at 543 until the timer ends, so the guard alone would let a second
    // confirmation through and end another wave. Clearing the function prevents that.
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    UI_NoviceTeaching_Script_cpp::Hide();
    BattleCalls::ManualEndWave();
    FrameTaskManager::StartFrameTaskEx(Step205_043Timer());
}

FrameTask UI_NoviceTeaching::Step205_043Timer() {
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kAfterWaveSeconds);
    // Set without a guard after three seconds; no step but Step205_043 starts this timer.
    mCurrentStep = 544;
    UI_NoviceTeaching_Script_cpp::Then(&Step205_044);
    StartDataStep();
    // Fills the skills of all six members at once, one for each place in kFatalArrows. The drill
    // then goes through them in that order, and each must be ready when its arrow appears.
    for (std::uint8_t member = 0; member < UI_NoviceTeaching_Script_cpp::kFatalArrows.size(); ++member)
        BattleCalls::SetMyTeamSkillMax(member);
}

void UI_NoviceTeaching::Step205_044(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(544, 545, &Step205_045); }

void UI_NoviceTeaching::Step205_045(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 545)) return;
    // From 546 on a cast fatal skill moves the script and not a confirmed talk, so the
    // confirmation is cleared.
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    mCurrentStep = 546;
    StartDataStep();
    UI_NoviceTeaching_Script_cpp::FatalArrow(0);
}

// The fatal-skill drill: each member's fatal skill hides the arrow and, a second later, the battle pauses on the
// next member's box. No pause of the script is active before the first one.
void UI_NoviceTeaching::Step205_046(const ValueList&) {
    if (UI_NoviceTeaching_Script_cpp::FatalStarted(546, false)) FrameTaskManager::StartFrameTaskEx(Step205_046Timer());
}
void UI_NoviceTeaching::Step205_047(const ValueList&) {
    if (UI_NoviceTeaching_Script_cpp::FatalStarted(547, true)) FrameTaskManager::StartFrameTaskEx(Step205_047Timer());
}
void UI_NoviceTeaching::Step205_048(const ValueList&) {
    if (UI_NoviceTeaching_Script_cpp::FatalStarted(548, true)) FrameTaskManager::StartFrameTaskEx(Step205_048Timer());
}
void UI_NoviceTeaching::Step205_049(const ValueList&) {
    if (UI_NoviceTeaching_Script_cpp::FatalStarted(549, true)) FrameTaskManager::StartFrameTaskEx(Step205_049Timer());
}
void UI_NoviceTeaching::Step205_050(const ValueList&) {
    if (UI_NoviceTeaching_Script_cpp::FatalStarted(550, true)) FrameTaskManager::StartFrameTaskEx(Step205_050Timer());
}

// Steps and members run side by side: step 546 + n offers member n, for n from 0 to 4. So the cast
// at 547 by member 1 leads to step 548 with the arrow on box 2. Only member 5 breaks the row, at
// step 552.
FrameTask UI_NoviceTeaching::Step205_046Timer() { return UI_NoviceTeaching_Script_cpp::NextFatal(547, 1, nullptr); }
FrameTask UI_NoviceTeaching::Step205_047Timer() { return UI_NoviceTeaching_Script_cpp::NextFatal(548, 2, nullptr); }
FrameTask UI_NoviceTeaching::Step205_048Timer() { return UI_NoviceTeaching_Script_cpp::NextFatal(549, 3, nullptr); }
FrameTask UI_NoviceTeaching::Step205_049Timer() { return UI_NoviceTeaching_Script_cpp::NextFatal(550, 4, nullptr); }
// After the fifth member a talk leads to the last one.
FrameTask UI_NoviceTeaching::Step205_050Timer() {
    return UI_NoviceTeaching_Script_cpp::NextFatal(551, -1, &Step205_051);
}

void UI_NoviceTeaching::Step205_051(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 551)) return;
    // The battle is still paused by NextFatal at 551. That pause lasts through this step and is
    // lifted by FatalStarted when the last member casts.
    UI_NoviceTeaching_Script_cpp::FatalArrow(5);
    mCurrentStep = 552;
    StartDataStep();
}

void UI_NoviceTeaching::Step205_052(const ValueList&) {
    // No timer and no new pause after the last member: the battle runs on, and the hook for 553
    // draws the next talk.
    if (UI_NoviceTeaching_Script_cpp::FatalStarted(552, true)) mCurrentStep = 553;
}

void UI_NoviceTeaching::Step205_053(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(553, 554); }
// 554 is the last locked step. With 555 the enemies lose their protection and the wave can be
// finished.
void UI_NoviceTeaching::Step205_054(const ValueList&) { UI_NoviceTeaching_Script_cpp::Away(554, 555); }

void UI_NoviceTeaching::Step205_055(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 555)) return;
    // 556 and 557 have no hook rows; two confirmations lead to the question in Step205_057.
    mCurrentStep = 556;
    UI_NoviceTeaching_Script_cpp::Then(&Step205_056);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    StartDataStep();
}

void UI_NoviceTeaching::Step205_056(const ValueList&) { UI_NoviceTeaching_Script_cpp::Talk(556, 557, &Step205_057); }

void UI_NoviceTeaching::Step205_057(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 557)) return;
    // Moved before the box opens, so the question cannot be asked twice. The step stays at 558
    // through the answer and its talks until Step205_058 checks for it.
    mCurrentStep = 558;
    UI_MsgBox::Inst()->ShowTwoBtnMsg(SystemTexts::TutorialAutoBattleAsk, &Step205_057Y1, &Step205_057N1, true, {});
}

// The record holds a talk for each answer, yes after no: each answer draws its own and skips the other's.
void UI_NoviceTeaching::Step205_057Y1(const std::vector<std::int32_t>&) {
    GPlayerPrefs::IsAiOn(true);
    // Skips the talk for no, which stands first. If the talk before the question has index n, this
    // makes it n + 1 and StartDataStep draws n + 2, the talk for yes.
    ++mCurrentSubStep;
    UI_NoviceTeaching_Script_cpp::Then(&Step205_057Y2);
    StartDataStep();
}

void UI_NoviceTeaching::Step205_057N1(const std::vector<std::int32_t>&) {
    GPlayerPrefs::IsAiOn(false);
    UI_NoviceTeaching_Script_cpp::Then(&Step205_057N2);
    StartDataStep();
}

void UI_NoviceTeaching::Step205_057Y2(const ValueList&) {
    // Index n + 3, the talk common to both answers, comes next without a skip, as the talk for yes
    // was the later of the two.
    UI_NoviceTeaching_Script_cpp::Then(&Step205_058);
    StartDataStep();
}

void UI_NoviceTeaching::Step205_057N2(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Then(&Step205_058);
    // Skips the talk for yes. Step205_057N1 drew index n + 1, this makes it n + 2 and
    // StartDataStep draws n + 3, the same talk the other answer comes to. Both ways must use one
    // skip, or the rest of the record is out of step.
    ++mCurrentSubStep;
    StartDataStep();
}

void UI_NoviceTeaching::Step205_058(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kExploration, 558)) return;
    BattleCalls::ManualEndWave();
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Hide();
    SendNoviceFlag(4, UI_NoviceTeaching_Script_cpp::kNoBit);
    // 221999 is the step at which the partner battle starts; despite its high number it comes
    // before 221005.
    mCurrentStep = 221999;
    if (!UI_NoviceTeaching_Script_cpp::Load(UI_NoviceTeaching_Script_cpp::kPartnerBattle)) return;
    // The same place as the resume reaches: it starts at -1 and draws talks 0, 1, 2 and 3 in
    // Step221_001 to Step221_004, ending at step 221999 with index 3. From here the next talk for
    // both is index 4.
    mCurrentSubStep = 3;
}

// ---- the partner battle (record 221) ----

void UI_NoviceTeaching::Step221_000(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
    // The way in for resume point C. It has no guard of its own; the home's hook goes on from
    // 221001.
    mCurrentStep = 221001;
    OpenHomePage();
}

// The resume's way back to the stage list: each screen draws the talk that points at the next.
void UI_NoviceTeaching::Step221_001(const ValueList&) { UI_NoviceTeaching_Script_cpp::Drawn(221002); }
void UI_NoviceTeaching::Step221_002(const ValueList&) { UI_NoviceTeaching_Script_cpp::Drawn(221003); }
void UI_NoviceTeaching::Step221_003(const ValueList&) { UI_NoviceTeaching_Script_cpp::Drawn(221004); }
void UI_NoviceTeaching::Step221_004(const ValueList&) { UI_NoviceTeaching_Script_cpp::Drawn(221999); }

void UI_NoviceTeaching::Step221_999(const ValueList&) {
    QuickLoadingEff::LoadingStart(u"");
    // Set before the requests, so that the start of the battle finds 221005.
    mCurrentStep = 221005;
    std::uint16_t partner = 0, partnerAi = 0;
    std::uint8_t partnerLevel = 0;
    // Fills the three variables above, which are 0 until then. The partner is announced to the
    // server before the start request below, as the battle is to open with that partner in it.
    GFunction::GetStagePartner(UI_NoviceTeaching_Script_cpp::PARTNER_BATTLE_STAGE, partner, partnerLevel, partnerAi);
    UI_FriendList::SendBattleSysNpcData(partner, partnerAi, partnerLevel);
    // Carries the player's answer from the question in Step205_057 into this battle.
    BattleCalls::clickAIBtn(GPlayerPrefs::IsAiOn() ? 1 : 0);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Hide();
    // The list is open when the resume came through the screens and may not be there when the
    // script comes straight from the guided battle, so both its existence and its visibility are
    // tested.
    if (UI_ExploreList::IsExist() && UI_ExploreList::Inst()->Visible()) UI_ExploreList::CloseExploreList();
    GData::mRoleData.BattleTeamUse = 0;
    UI_NoviceTeaching_Script_cpp::SendStageStart(UI_NoviceTeaching_Script_cpp::PARTNER_BATTLE_STAGE,
                                                 static_cast<std::uint8_t>(GData::mRoleData.BattleTeamUse + 1));
}

void UI_NoviceTeaching::Step221_005(const ValueList&) {
    mCurrentStep = 221006;
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    // The battle has begun and is left to run: no talk and no blocker until the hook for 221006.
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Hide();
}

void UI_NoviceTeaching::Step221_006(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Drawn(221007);
    // Switches auto play off, whatever Step221_999 set, so that the battle does not act for the
    // player during the member change.
    BattleCalls::clickAIBtn(0);
}

// The member-change drill: the change button, a member's box, the confirmation.
void UI_NoviceTeaching::Step221_007(const ValueList&) { UI_NoviceTeaching_Script_cpp::Drawn(221008); }
void UI_NoviceTeaching::Step221_008(const ValueList&) { UI_NoviceTeaching_Script_cpp::Drawn(221009); }
void UI_NoviceTeaching::Step221_009(const ValueList&) {
    // At 221010 CheckLockHp keeps every member of the player's team standing except the one with
    // index 1. The number is tested there, so the two have to change together.
    mCurrentStep = 221010;
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Hide();
}

void UI_NoviceTeaching::Step221_010(const ValueList&) {
    // Takes back what PresetNoviceTeamMemberData lent in Step205_005, before the first gacha gives
    // the player a partner of their own.
    RemoveNoviceTeamMemberData();
    SendNoviceFlag(5, UI_NoviceTeaching_Script_cpp::kNoBit);
    // The direct call after this relies on the record: FirstGacha_000 has no guard, but
    // Step202_001 asks for record 202.
    if (!UI_NoviceTeaching_Script_cpp::Load(UI_NoviceTeaching_Script_cpp::kFirstGacha)) return;
    FirstGacha_000();
}

// ---- the first gacha (record 202) ----

void UI_NoviceTeaching::FirstGacha_000(const ValueList&) {
    // Also the start for resume point D, which loads record 202 and leaves the step as it is; that
    // is why the step is set here without a check.
    mCurrentStep = 202001;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
    UI_NoviceTeaching_Script_cpp::OpenAreaMap();
}

void UI_NoviceTeaching::FirstGacha_001(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // Step 201 has no hook row and is left by the confirmation. From 202 on the hooks lead again.
    UI_NoviceTeaching_Script_cpp::Then(&Step202_001);
    mCurrentStep = 201;
    StartDataStep();
}

void UI_NoviceTeaching::Step202_001(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 201)) return;
    mCurrentStep = 202;
    StartDataStep();
}

void UI_NoviceTeaching::Step202_002(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 202)) return;
    // Waits for the gacha screen, whose hook hands its top line to Step202_003.
    mCurrentStep = 203;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
}

void UI_NoviceTeaching::Step202_003(const ValueList& list) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 203)) return;
    UI_NoviceTeaching_Script_cpp::Then(&Step202_004);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // 204 and 205 are the steps that ShowsLentCrystals asks for. A crystal count from the server
    // during them brings the lent amount back instead of ending the loan, so the step is set
    // before SetFreeMoney redraws the bars.
    mCurrentStep = 204;
    StartDataStep();
    SetFreeMoney();
    // The list holds a pointer, so any_cast gives a pointer to that pointer. Two tests are needed:
    // the outer one for a missing or differently typed value, the inner one for a null object.
    engine::SceneObject* const* topInfo = list.empty() ? nullptr : std::any_cast<engine::SceneObject*>(&list.front());
    if (!topInfo || !*topInfo) {
        engine::log(engine::LogLevel::Error, UI_NoviceTeaching_Script_cpp::kSender,
                    "Step202_003: the gacha screen gave no TopInfo");
        // By now the step, the talk and the lent crystals are in place. Without the top line only
        // the effect and the arrow are left out, and the script goes on.
        return;
    }
    EffectManager::PlayEft(UI_NoviceTeaching_Script_cpp::FIRST_GACHA_EFFECT, *topInfo, 0.0f, 0.0f, nullptr, false);
    if (!IsExist()) return;
    // The arrow points just right of the crystals, wherever the data step put it.
    UI_NoviceTeaching_Script_cpp::ArrowBeside(**topInfo);
    // The first placing may happen while the line is still off screen; this task repeats it a
    // frame later.
    FrameTaskManager::StartFrameTaskEx(
        UI_NoviceTeaching_Script_cpp::ArrowBesideOnceShown(engine::Ref<engine::SceneObject>(*topInfo)));
}

void UI_NoviceTeaching::Step202_004(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 204)) return;
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    mCurrentStep = 205;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    StartDataStep();
}

void UI_NoviceTeaching::Step202_005(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 205)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Hide();
    // Shows the amount left after the draw. With 2081 the script then leaves the two steps of the
    // loan, so the next fresh crystal count from the server ends it and the real number shows
    // again.
    ResetFreeMoney();
    mCurrentStep = 2081;
}

void UI_NoviceTeaching::Step202_008_1(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 2081)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // 2081 comes before 208, in spite of its number: it is the wait between the draw and the talk
    // after it.
    mCurrentStep = 208;
    StartDataStep();
}

void UI_NoviceTeaching::Step202_008(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 208)) return;
    mCurrentStep = 209;
    StartDataStep();
}

void UI_NoviceTeaching::Step202_009(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstGacha, 209)) return;
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    UI_NoviceTeaching_Script_cpp::Hide();
    // 300 is the first step of record 203. Nothing follows the load here, so its result is not
    // needed; the hook for 300 asks for the new record itself.
    mCurrentStep = 300;
    UI_NoviceTeaching_Script_cpp::Load(UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}

void UI_NoviceTeaching::Step202_010(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Hide();
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    // The way in for resume point E. It ends at the same record and step as Step202_009 but opens
    // the home, since a returning player has no screen open yet.
    mCurrentStep = 300;
    if (!UI_NoviceTeaching_Script_cpp::Load(UI_NoviceTeaching_Script_cpp::kTeamSetUp)) return;
    OpenHomePage();
}

// ---- the team set-up (record 203) ----

void UI_NoviceTeaching::Step203_000(const ValueList&) {
    // The talk at 300 is drawn by the screen the player has reached, whether through Step202_009
    // or through the resume.
    UI_NoviceTeaching_Script_cpp::Shown(300, 302, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_002(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Away(302, 303, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_003(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Shown(303, 305, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_005(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Away(305, 306, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}

void UI_NoviceTeaching::Step203_006(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kTeamSetUp, 306)) return;
    UI_NoviceTeaching_Script_cpp::Then(&Step203_007);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // 307 has no hook row, so the confirmation function set above is the only way to Step203_007.
    mCurrentStep = 307;
    StartDataStep();
}

void UI_NoviceTeaching::Step203_007(const ValueList&) {
    // Passes no next function: the tap that step 308 waits for comes through its hook.
    UI_NoviceTeaching_Script_cpp::Talk(307, 308, std::nullopt, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_008(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Away(308, 309, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_009(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Shown(309, 310, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_010(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Away(310, 203011, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}

// While the player drags a member, the dark mask stands in front of the set-up's slots.
void UI_NoviceTeaching::StepFormationSet_011(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    // No guard in this step or the next; the rows for 203011 and 203012 bring them in order.
    mCurrentStep = 203012;
    StartDataStep();
    UI_NoviceTeaching_Script_cpp::MaskDepth(1.0f);
}

void UI_NoviceTeaching::StepFormationSet_012(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Blocker(true);
    // Joins the numbers of record 203 again: Step203_011 asks for 311.
    mCurrentStep = 311;
    UI_NoviceTeaching_Script_cpp::MaskDepth(0.0f);
}

void UI_NoviceTeaching::Step203_011(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kTeamSetUp, 311)) return;
    mCurrentStep = 312;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    UI_NoviceTeaching_Script_cpp::Then(&Step203_012);
    StartDataStep();
}

void UI_NoviceTeaching::Step203_012(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kTeamSetUp, 312)) return;
    mCurrentStep = 313;
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    StartDataStep();
}

void UI_NoviceTeaching::Step203_013(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kTeamSetUp, 313)) return;
    // CheckNoviceCompletion counts the tutorial as finished only for a progress above 7. A player
    // who leaves now is therefore still brought back, to resume point F if the team is set.
    SendNoviceFlag(7, UI_NoviceTeaching_Script_cpp::kNoBit);
    UI_NoviceTeaching_Script_cpp::Then(&Step203_014);
    UI_NoviceTeaching_Script_cpp::Blocker(false);
    mCurrentStep = 314;
    StartDataStep();
}

void UI_NoviceTeaching::Step203_014(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Talk(314, 315, &Step203_015, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_015(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kTeamSetUp, 315)) return;
    UI_NoviceTeaching_Script_cpp::Then(nullptr);
    // With this step the index reaches 10: Step203_000 drew talk 0, and ten more talks follow up
    // to the one drawn here. The row for resume point F holds the same pair, step 316 and index
    // 10. A talk added earlier in the record moves the index and so needs a change to that row.
    mCurrentStep = 316;
    StartDataStep();
}
// The home's left menu and its home button both come here; the first moves on.
void UI_NoviceTeaching::Step203_016(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Talk(316, 317, &Step203_017, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}
void UI_NoviceTeaching::Step203_017(const ValueList&) {
    UI_NoviceTeaching_Script_cpp::Talk(317, 318, &Step203_018, UI_NoviceTeaching_Script_cpp::kTeamSetUp);
}

// The end of the first run: the home lets go of its menus, the end window opens and the server hears the last
// progress; the overlay has nothing left to show.
void UI_NoviceTeaching::Step203_018(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kTeamSetUp, 318)) return;
    // The shared state is cleared before anything else is called, so a hook that fires while the
    // home or the end window opens finds no running record or step.
    mCurrentData = {};
    mCurrentStep = 0;
    mCurrentSubStep = -1;
    mNextStepFunction = nullptr;
    // Ends the novice's special rules as well: CheckLockHp, GetNoviceAddSpHit and the lent
    // crystals all ask for this flag. It is cleared before the home is told, so that the home acts
    // as for any other player.
    GData::mIsNovice = false;
    if (UI_Home::IsExist()) UI_Home::Inst()->SetOnNoviceFinish();
    UI_NoviceTeachingFinish::OpenNoviceTeachingFinish();
    // 8 is the first progress that CheckNoviceCompletion takes as finished.
    SendNoviceFlag(8, UI_NoviceTeaching_Script_cpp::kNoBit);
    // Last, because the overlay is destroyed here; the steps before it touch only static state and
    // other windows.
    CloseAndDestroy();
}

namespace UI_NoviceTeaching_Script_cpp {

// Which function runs when a hook fires at a step. Only the rows for 203, 538 and 201007 hold
// true; theirs are the functions that read their argument list. Steps such as 2, 3, 11 or 17 have
// no row, as confirmations carry them. The rows are not sorted by number, so a search has to go
// through them all. The size is fixed: a row more or less means changing the 101.
const std::array<NoviceHookRow, 101> kNoviceRows{{
    {1, "Step201_001", false},
    {4, "Step201_004", false},
    {7, "Step201_007", false},
    {8, "Step201_008", false},
    {9, "Step201_009", false},
    {12, "Step201_012", false},
    {13, "Step201_013", false},
    {14, "Step201_014", false},
    {15, "Step201_015", false},
    {16, "Step201_016", false},
    {18, "Step201_018", false},
    {19, "Step201_019", false},
    {20, "Step201_020", false},
    {100, "Step200_001", false},
    {102, "Step200_003", false},
    {161, "Step201_0161", false},
    {162, "Step201_0162", false},
    {191, "Step201_0191", false},
    {202, "Step202_002", false},
    {203, "Step202_003", true},
    {204, "Step202_004", false},
    {205, "Step202_005", false},
    {208, "Step202_008", false},
    {209, "Step202_009", false},
    {2081, "Step202_008_1", false},
    {300, "Step203_000", false},
    {302, "Step203_002", false},
    {303, "Step203_003", false},
    {305, "Step203_005", false},
    {306, "Step203_006", false},
    {308, "Step203_008", false},
    {309, "Step203_009", false},
    {310, "Step203_010", false},
    {311, "Step203_011", false},
    {312, "Step203_012", false},
    {313, "Step203_013", false},
    {316, "Step203_016", false},
    {401, "Step204_001", false},
    {501, "Step205_001", false},
    {502, "Step205_002", false},
    {505, "Step205_005", false},
    {506, "Step205_006", false},
    {507, "Step205_007", false},
    {508, "Step205_008", false},
    {509, "Step205_009", false},
    {511, "Step205_011", false},
    {512, "Step205_012", false},
    {513, "Step205_013", false},
    {514, "Step205_014", false},
    {515, "Step205_015", false},
    {516, "Step205_016", false},
    {517, "Step205_017", false},
    {520, "Step205_020", false},
    {521, "Step205_021", false},
    {522, "Step205_022", false},
    {524, "Step205_024", false},
    {525, "Step205_025", false},
    {526, "Step205_026", false},
    {527, "Step205_027", false},
    {528, "Step205_028", false},
    {529, "Step205_029", false},
    {530, "Step205_030", false},
    {531, "Step205_031", false},
    {532, "Step205_032", false},
    {533, "Step205_033", false},
    {534, "Step205_034", false},
    {535, "Step205_035", false},
    {537, "Step205_037", false},
    {538, "Step205_038", true},
    {539, "Step205_039", false},
    {540, "Step205_040", false},
    {546, "Step205_046", false},
    {547, "Step205_047", false},
    {548, "Step205_048", false},
    {549, "Step205_049", false},
    {550, "Step205_050", false},
    {552, "Step205_052", false},
    {553, "Step205_053", false},
    {554, "Step205_054", false},
    {555, "Step205_055", false},
    {20502101, "Step205_021_01", false},
    {601, "Step206_001", false},
    {602, "Step206_002", false},
    {603, "Step206_003", false},
    {604, "Step206_004", false},
    {605, "Step206_005", false},
    {606, "Step206_006", false},
    {607, "Step206_007", false},
    {608, "Step206_008", false},
    {20600601, "Step206_006_01", false},
    {201005, "StepFirstBattle_005", false},
    {201006, "StepFirstBattle_006", false},
    {201007, "StepFirstBattle_007", true},
    {201008, "StepFirstBattle_008", false},
    {201016, "StepFirstBattle_016", false},
    {201018, "Step201_005", false},
    {201024, "StepFirstBattle_024", false},
    {201054, "StepFirstBattle_054", false},
    {202001, "FirstGacha_001", false},
    {203011, "StepFormationSet_011", false},
    {203012, "StepFormationSet_012", false},
}};

// Rows of the same shape for steps outside the first run. The step is built from the name:
// Step214_002 stands at (214 - 200) * 100 + 2 = 1402, and the sub-step Step214_011_1 at 141101.
const std::array<NoviceHookRow, 19> kFirstTimeRows{{
    {1101, "Step211_001", false}, {1402, "Step214_002", false}, {1403, "Step214_003", false},
    {1405, "Step214_005", false}, {1406, "Step214_006", false}, {1407, "Step214_007", false},
    {1411, "Step214_011", false}, {1412, "Step214_012", false}, {1413, "Step214_013", false},
    {1414, "Step214_014", false}, {1415, "Step214_015", false}, {1416, "Step214_016", false},
    {1417, "Step214_017", false}, {1418, "Step214_018", false}, {141101, "Step214_011_1", false},
    {1702, "Step217_002", false}, {1703, "Step217_003", false}, {1704, "Step217_004", false},
    {1901, "Step219_001", false},
}};

// The first number of each row returns in its function's name, and the third follows from it:
// record 204 has (204 - 200) * 100 = 400, record 219 has 1900. Keep both in line when adding a
// row. The second number does not follow that order, but occurs only once in the table.
const std::array<NoviceFeatureRow, 13> kFeatureRows{{
    {204, 12, 400, "Step204_000"},
    {207, 1, 700, "Step207_000"},
    {208, 2, 800, "Step208_000"},
    {209, 3, 900, "Step209_000"},
    {210, 7, 1000, "Step210_000"},
    {211, 8, 1100, "Step211_000"},
    {212, 4, 1200, "Step212_000"},
    {213, 5, 1300, "Step213_000"},
    {214, 10, 1400, "Step214_000"},
    {215, 11, 1500, "Step215_000"},
    {216, 6, 1600, "Step216_000"},
    {218, 13, 1800, "Step218_000"},
    {219, 14, 1900, "Step219_000"},
}};

// Gives the functions their names for RunScript, the resume rows and the hook rows, so a renamed
// step must be changed in all of them. Names stand in ascending order, a shorter one before its
// longer forms: Step201_016, then Step201_0161. Functions reached by pointer alone, such as
// Step201_002, are not listed. Some pointers are null, so test one before calling it.
const std::array<NoviceScriptEntry, 152> kEntries{{
    {"FirstGacha_000", &UI_NoviceTeaching::FirstGacha_000},
    {"FirstGacha_001", &UI_NoviceTeaching::FirstGacha_001},
    {"Step200_000", &UI_NoviceTeaching::Step200_000},
    {"Step200_001", &UI_NoviceTeaching::Step200_001},
    {"Step200_002", &UI_NoviceTeaching::Step200_002},
    {"Step200_003", &UI_NoviceTeaching::Step200_003},
    {"Step201_000", &UI_NoviceTeaching::Step201_000},
    {"Step201_001", &UI_NoviceTeaching::Step201_001},
    {"Step201_004", &UI_NoviceTeaching::Step201_004},
    {"Step201_005", &UI_NoviceTeaching::Step201_005},
    {"Step201_007", &UI_NoviceTeaching::Step201_007},
    {"Step201_008", &UI_NoviceTeaching::Step201_008},
    {"Step201_009", &UI_NoviceTeaching::Step201_009},
    {"Step201_012", &UI_NoviceTeaching::Step201_012},
    {"Step201_013", &UI_NoviceTeaching::Step201_013},
    {"Step201_014", &UI_NoviceTeaching::Step201_014},
    {"Step201_015", &UI_NoviceTeaching::Step201_015},
    {"Step201_016", &UI_NoviceTeaching::Step201_016},
    {"Step201_0161", nullptr},
    {"Step201_0162", nullptr},
    {"Step201_018", &UI_NoviceTeaching::Step201_018},
    {"Step201_019", &UI_NoviceTeaching::Step201_019},
    {"Step201_0191", &UI_NoviceTeaching::Step201_0191},
    {"Step201_020", &UI_NoviceTeaching::Step201_020},
    {"Step202_002", &UI_NoviceTeaching::Step202_002},
    {"Step202_003", &UI_NoviceTeaching::Step202_003},
    {"Step202_004", &UI_NoviceTeaching::Step202_004},
    {"Step202_005", &UI_NoviceTeaching::Step202_005},
    {"Step202_008", &UI_NoviceTeaching::Step202_008},
    {"Step202_008_1", &UI_NoviceTeaching::Step202_008_1},
    {"Step202_009", &UI_NoviceTeaching::Step202_009},
    {"Step202_010", &UI_NoviceTeaching::Step202_010},
    {"Step203_000", &UI_NoviceTeaching::Step203_000},
    {"Step203_002", &UI_NoviceTeaching::Step203_002},
    {"Step203_003", &UI_NoviceTeaching::Step203_003},
    {"Step203_005", &UI_NoviceTeaching::Step203_005},
    {"Step203_006", &UI_NoviceTeaching::Step203_006},
    {"Step203_008", &UI_NoviceTeaching::Step203_008},
    {"Step203_009", &UI_NoviceTeaching::Step203_009},
    {"Step203_010", &UI_NoviceTeaching::Step203_010},
    {"Step203_011", &UI_NoviceTeaching::Step203_011},
    {"Step203_012", &UI_NoviceTeaching::Step203_012},
    {"Step203_013", &UI_NoviceTeaching::Step203_013},
    {"Step203_016", &UI_NoviceTeaching::Step203_016},
    {"Step204_000", nullptr},
    {"Step204_001", nullptr},
    {"Step205_000", &UI_NoviceTeaching::Step205_000},
    {"Step205_001", &UI_NoviceTeaching::Step205_001},
    {"Step205_002", &UI_NoviceTeaching::Step205_002},
    {"Step205_005", &UI_NoviceTeaching::Step205_005},
    {"Step205_006", &UI_NoviceTeaching::Step205_006},
    {"Step205_007", &UI_NoviceTeaching::Step205_007},
    {"Step205_008", &UI_NoviceTeaching::Step205_008},
    {"Step205_009", &UI_NoviceTeaching::Step205_009},
    {"Step205_011", &UI_NoviceTeaching::Step205_011},
    {"Step205_012", &UI_NoviceTeaching::Step205_012},
    {"Step205_013", &UI_NoviceTeaching::Step205_013},
    {"Step205_014", &UI_NoviceTeaching::Step205_014},
    {"Step205_015", &UI_NoviceTeaching::Step205_015},
    {"Step205_016", &UI_NoviceTeaching::Step205_016},
    {"Step205_017", nullptr},
    {"Step205_020", &UI_NoviceTeaching::Step205_020},
    {"Step205_021", &UI_NoviceTeaching::Step205_021},
    {"Step205_021_01", &UI_NoviceTeaching::Step205_021_01},
    {"Step205_022", &UI_NoviceTeaching::Step205_022},
    {"Step205_024", &UI_NoviceTeaching::Step205_024},
    {"Step205_025", &UI_NoviceTeaching::Step205_025},
    {"Step205_026", &UI_NoviceTeaching::Step205_026},
    {"Step205_027", &UI_NoviceTeaching::Step205_027},
    {"Step205_028", &UI_NoviceTeaching::Step205_028},
    {"Step205_029", &UI_NoviceTeaching::Step205_029},
    {"Step205_030", &UI_NoviceTeaching::Step205_030},
    {"Step205_031", &UI_NoviceTeaching::Step205_031},
    {"Step205_032", &UI_NoviceTeaching::Step205_032},
    {"Step205_033", &UI_NoviceTeaching::Step205_033},
    {"Step205_034", &UI_NoviceTeaching::Step205_034},
    {"Step205_035", &UI_NoviceTeaching::Step205_035},
    {"Step205_037", &UI_NoviceTeaching::Step205_037},
    {"Step205_038", &UI_NoviceTeaching::Step205_038},
    {"Step205_039", &UI_NoviceTeaching::Step205_039},
    {"Step205_040", &UI_NoviceTeaching::Step205_040},
    {"Step205_046", &UI_NoviceTeaching::Step205_046},
    {"Step205_047", &UI_NoviceTeaching::Step205_047},
    {"Step205_048", &UI_NoviceTeaching::Step205_048},
    {"Step205_049", &UI_NoviceTeaching::Step205_049},
    {"Step205_050", &UI_NoviceTeaching::Step205_050},
    {"Step205_052", &UI_NoviceTeaching::Step205_052},
    {"Step205_053", &UI_NoviceTeaching::Step205_053},
    {"Step205_054", &UI_NoviceTeaching::Step205_054},
    {"Step205_055", &UI_NoviceTeaching::Step205_055},
    {"Step205_058", &UI_NoviceTeaching::Step205_058},
    {"Step206_001", nullptr},
    {"Step206_002", nullptr},
    {"Step206_003", nullptr},
    {"Step206_004", nullptr},
    {"Step206_005", nullptr},
    {"Step206_006", nullptr},
    {"Step206_006_01", nullptr},
    {"Step206_007", nullptr},
    {"Step206_008", nullptr},
    {"Step207_000", nullptr},
    {"Step208_000", nullptr},
    {"Step209_000", nullptr},
    {"Step210_000", nullptr},
    {"Step211_000", nullptr},
    {"Step211_001", nullptr},
    {"Step212_000", nullptr},
    {"Step213_000", nullptr},
    {"Step214_000", nullptr},
    {"Step214_002", nullptr},
    {"Step214_003", nullptr},
    {"Step214_005", nullptr},
    {"Step214_006", nullptr},
    {"Step214_007", nullptr},
    {"Step214_011", nullptr},
    {"Step214_011_1", nullptr},
    {"Step214_012", nullptr},
    {"Step214_013", nullptr},
    {"Step214_014", nullptr},
    {"Step214_015", nullptr},
    {"Step214_016", nullptr},
    {"Step214_017", nullptr},
    {"Step214_018", nullptr},
    {"Step215_000", nullptr},
    {"Step216_000", nullptr},
    {"Step217_002", nullptr},
    {"Step217_003", nullptr},
    {"Step217_004", nullptr},
    {"Step218_000", nullptr},
    {"Step219_000", nullptr},
    {"Step219_001", nullptr},
    {"Step221_000", &UI_NoviceTeaching::Step221_000},
    {"Step221_001", &UI_NoviceTeaching::Step221_001},
    {"Step221_002", &UI_NoviceTeaching::Step221_002},
    {"Step221_003", &UI_NoviceTeaching::Step221_003},
    {"Step221_004", &UI_NoviceTeaching::Step221_004},
    {"Step221_005", &UI_NoviceTeaching::Step221_005},
    {"Step221_006", &UI_NoviceTeaching::Step221_006},
    {"Step221_007", &UI_NoviceTeaching::Step221_007},
    {"Step221_008", &UI_NoviceTeaching::Step221_008},
    {"Step221_009", &UI_NoviceTeaching::Step221_009},
    {"Step221_010", &UI_NoviceTeaching::Step221_010},
    {"Step221_999", &UI_NoviceTeaching::Step221_999},
    {"StepFirstBattle_005", &UI_NoviceTeaching::StepFirstBattle_005},
    {"StepFirstBattle_006", &UI_NoviceTeaching::StepFirstBattle_006},
    {"StepFirstBattle_007", &UI_NoviceTeaching::StepFirstBattle_007},
    {"StepFirstBattle_008", &UI_NoviceTeaching::StepFirstBattle_008},
    {"StepFirstBattle_016", &UI_NoviceTeaching::StepFirstBattle_016},
    {"StepFirstBattle_024", &UI_NoviceTeaching::StepFirstBattle_024},
    {"StepFirstBattle_054", &UI_NoviceTeaching::StepFirstBattle_054},
    {"StepFormationSet_011", &UI_NoviceTeaching::StepFormationSet_011},
    {"StepFormationSet_012", &UI_NoviceTeaching::StepFormationSet_012},
}};

}  // namespace UI_NoviceTeaching_Script_cpp

// The four functions give views of arrays with static storage, so the spans stay valid after the
// call and nothing is copied.
std::span<const NoviceHookRow> NoviceHookTable() { return UI_NoviceTeaching_Script_cpp::kNoviceRows; }
std::span<const NoviceHookRow> NoviceFirstTimeTable() { return UI_NoviceTeaching_Script_cpp::kFirstTimeRows; }
std::span<const NoviceFeatureRow> NoviceFeatureTable() { return UI_NoviceTeaching_Script_cpp::kFeatureRows; }
std::span<const NoviceScriptEntry> NoviceScriptEntries() { return UI_NoviceTeaching_Script_cpp::kEntries; }
