/*
 * Runs the feature tutorials as small step functions over shared static state: the current record,
 * the current step and the function that the next confirmed talk line runs. Each step function
 * first checks that the script stands at its own step, then moves the step on and draws the next
 * data step, clears the overlay to wait for another call, or ends the tutorial. Because the step
 * changes as a function runs, a repeated or late call falls out at the check. The table at the end
 * hands the functions out by name.
 */
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching_Script.h"

#include <array>

// The feature tutorials. Each explains one feature the first time its screen opens; the engine has already loaded
// the feature's record and set its first step when the first function here runs.

namespace UI_NoviceTeaching_Features_cpp {

using T = UI_NoviceTeaching;

// The record the robbery's functions check for. Their steps run from 1400 to 1420, with 141101 as
// an extra one between 1411 and 1412.
constexpr std::uint16_t kRobbery = 214;
constexpr std::uint8_t kRobberyBit = 10;
// Stands for no flag: EndFirstTimeTeach skips the marking when it gets this value, so 255 cannot
// serve as a real flag index there.
constexpr std::uint8_t kNoBit = 255;
constexpr std::uint16_t kFiveStep = 217;
constexpr std::uint8_t kFiveStepBit = 12;

// Reads only static state, so the answer does not depend on the window being there. After
// EndFirstTimeTeach the step is 0, which no function here asks for.
bool At(std::uint16_t id, std::int32_t step) { return T::mCurrentData.id == id && T::mCurrentStep == step; }

void Blocker(bool on) {
    if (T::IsExist()) SceneObjectUtil::SetGobjActive(T::Inst()->mMask.mMaskBlock, on);
}

void Hide() {
    if (T::IsExist()) T::Inst()->HideAll();
}

// What most script steps do: move the step on, clear the overlay, draw the next data step and name the function
// its last confirmed talk line runs (none: the next move is a screen's hook).
void Advance(std::int32_t next, T::StepFunction then) {
    // StartDataStep takes no arguments, so the step and the follow-up function are stored first.
    // Hide also has to come before it, or it would clear what was just drawn.
    T::mCurrentStep = next;
    Hide();
    // A null function does not clear the stored one. One left from an earlier step returns at its
    // own check, since the step has moved on: once Step217_001 has gone from 1701 to 1702, a
    // second run of it finds no match.
    if (then) T::mNextStepFunction = then;
    T::StartDataStep();
}

// The two-step features: the first function draws the record's only data step, the second ends the tutorial.
void TwoStepFirst(std::uint16_t id, std::int32_t first, T::StepFunction second) {
    // For record 204 with first 400, the step must be 400; it becomes 401, and Step204_001 is
    // stored to run after the talk.
    if (!At(id, first)) return;
    Advance(first + 1, second);
}

void TwoStepLast(std::uint16_t id, std::int32_t first, std::uint8_t bit) {
    // Asks for the step that TwoStepFirst has set, 401 for record 204. A call while the step is
    // still 400, or a second call after the end, does nothing.
    if (!At(id, first + 1)) return;
    T::EndFirstTimeTeach(bit);
}

}  // namespace UI_NoviceTeaching_Features_cpp

void UI_NoviceTeaching::EndFirstTimeTeach(std::uint8_t bit) {
    if (bit != UI_NoviceTeaching_Features_cpp::kNoBit) GFunction::SetNoviceFlagAtIdx(bit, true);
    // With the record and the step cleared, the checks of all the step functions here fail until
    // another tutorial is set up, so a screen's hook that still calls one changes nothing.
    mCurrentData = {};
    mCurrentStep = 0;
    GData::mIsInFirstTime = false;
    CloseAndDestroy();
}

// ---- the two-step features ----

void UI_NoviceTeaching::Step204_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(204, 400, &Step204_001);
}
void UI_NoviceTeaching::Step204_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(204, 400, 12); }

void UI_NoviceTeaching::Step207_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(207, 700, &Step207_001);
}
// The flag index does not follow the record's number: 207 marks 1, 212 marks 4 and 211 marks 8.
// Take it from the call itself and do not work it out from the record.
void UI_NoviceTeaching::Step207_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(207, 700, 1); }

void UI_NoviceTeaching::Step208_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(208, 800, &Step208_001);
}
void UI_NoviceTeaching::Step208_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(208, 800, 2); }

void UI_NoviceTeaching::Step209_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(209, 900, &Step209_001);
}
void UI_NoviceTeaching::Step209_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(209, 900, 3); }

void UI_NoviceTeaching::Step210_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(210, 1000, &Step210_001);
}
void UI_NoviceTeaching::Step210_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(210, 1000, 7); }

void UI_NoviceTeaching::Step211_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(211, 1100, &Step211_001);
}
void UI_NoviceTeaching::Step211_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(211, 1100, 8); }

void UI_NoviceTeaching::Step212_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(212, 1200, &Step212_001);
}
void UI_NoviceTeaching::Step212_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(212, 1200, 4); }

void UI_NoviceTeaching::Step213_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(213, 1300, &Step213_001);
}
void UI_NoviceTeaching::Step213_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(213, 1300, 5); }

void UI_NoviceTeaching::Step215_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(215, 1500, &Step215_001);
}
void UI_NoviceTeaching::Step215_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(215, 1500, 11); }

void UI_NoviceTeaching::Step216_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(216, 1600, &Step216_001);
}
void UI_NoviceTeaching::Step216_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(216, 1600, 6); }

// The home's interaction menu asks only for its step: the record is not compared.
void UI_NoviceTeaching::Step218_000(const ValueList&) {
    if (mCurrentStep != 1800) return;
    UI_NoviceTeaching_Features_cpp::Advance(1801, &Step218_001);
}
// Here the record counts again: TwoStepLast asks for 218 as well as for step 1801 before it marks
// the flag.
void UI_NoviceTeaching::Step218_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(218, 1800, 13); }

// No screen starts this one yet. It has its talk and its end as the two-step features do, so that it is let out
// once its talk has been read.
void UI_NoviceTeaching::Step219_000(const ValueList&) {
    UI_NoviceTeaching_Features_cpp::TwoStepFirst(219, 1900, &Step219_001);
}
void UI_NoviceTeaching::Step219_001(const ValueList&) { UI_NoviceTeaching_Features_cpp::TwoStepLast(219, 1900, 14); }

// ---- the five-step feature ----
// Marked played at its start; its screen's hooks move it on between the talks, and it ends without a bit of its own.
// No screen starts it yet.

void UI_NoviceTeaching::Step217_000(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kFiveStep, 1700)) return;
    // Marked before the first talk, so the feature counts as played even if the player leaves it
    // halfway.
    GFunction::SetNoviceFlagAtIdx(UI_NoviceTeaching_Features_cpp::kFiveStepBit, true);
    UI_NoviceTeaching_Features_cpp::Advance(1701, &Step217_001);
}

void UI_NoviceTeaching::Step217_001(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kFiveStep, 1701)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1702, nullptr);
}

void UI_NoviceTeaching::Step217_002(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kFiveStep, 1702)) return;
    // No data step is drawn for 1703: the overlay is cleared and the block is on while the script
    // waits for Step217_003, which takes the block off again before it draws 1704.
    mCurrentStep = 1703;
    UI_NoviceTeaching_Features_cpp::Blocker(true);
    UI_NoviceTeaching_Features_cpp::Hide();
}

void UI_NoviceTeaching::Step217_003(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kFiveStep, 1703)) return;
    UI_NoviceTeaching_Features_cpp::Blocker(false);
    UI_NoviceTeaching_Features_cpp::Advance(1704, nullptr);
}

void UI_NoviceTeaching::Step217_004(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kFiveStep, 1704)) return;
    UI_NoviceTeaching_Features_cpp::Blocker(true);
    // Step217_000 has marked the flag already, so this end only clears the state and closes the
    // window.
    EndFirstTimeTeach(UI_NoviceTeaching_Features_cpp::kNoBit);
}

// ---- the robbery ----
// Its talks walk the player through the screen's pages; the screen's hooks move it on where the player must act.

void UI_NoviceTeaching::Step214_000(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1400)) return;
    // Goes from 1400 straight to 1403 and stores Step214_003, whose check expects that very
    // number. Change the step and the stored function together, or the end of the talk would run a
    // function that returns at once and the script would stand still.
    UI_NoviceTeaching_Features_cpp::Advance(1403, &Step214_003);
}

void UI_NoviceTeaching::Step214_001(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1401)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1402, nullptr);
}

void UI_NoviceTeaching::Step214_002(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1402)) return;
    mCurrentStep = 1403;
    UI_NoviceTeaching_Features_cpp::Blocker(true);
    UI_NoviceTeaching_Features_cpp::Hide();
}

void UI_NoviceTeaching::Step214_003(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1403)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1404, &Step214_004);
}

void UI_NoviceTeaching::Step214_004(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1404)) return;
    // From here the script waits three times in a row: 1405, 1406 and 1407 store no new function,
    // so Step214_005, Step214_006 and Step214_007 must be called from outside in that order. A
    // call out of turn, such as Step214_006 at 1405, changes nothing.
    UI_NoviceTeaching_Features_cpp::Advance(1405, nullptr);
}

void UI_NoviceTeaching::Step214_005(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1405)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1406, nullptr);
}

void UI_NoviceTeaching::Step214_006(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1406)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1407, nullptr);
}

void UI_NoviceTeaching::Step214_007(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1407)) return;
    // The talks chain again from here: 1408, 1409 and 1410 each store the function that follows,
    // so no hook is needed until Step214_010 leaves 1411 waiting.
    UI_NoviceTeaching_Features_cpp::Advance(1408, &Step214_008);
}

void UI_NoviceTeaching::Step214_008(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1408)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1409, &Step214_009);
}

void UI_NoviceTeaching::Step214_009(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1409)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1410, &Step214_010);
}

void UI_NoviceTeaching::Step214_010(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1410)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1411, nullptr);
}

void UI_NoviceTeaching::Step214_011(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1411)) return;
    // A wait of its own between 1411 and 1412, with nothing drawn. Two more calls are needed
    // before the next talk: Step214_011_1 takes 141101 to 1412, and Step214_012 draws 1413. The
    // number does not fit in 16 bits, so the step needs a wider type than the record's id.
    mCurrentStep = 141101;
    UI_NoviceTeaching_Features_cpp::Hide();
}

void UI_NoviceTeaching::Step214_011_1(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 141101)) return;
    mCurrentStep = 1412;
    UI_NoviceTeaching_Features_cpp::Hide();
}

// Asked by the result page once its message is up, so that the tutorial does not stop at the result.
void UI_NoviceTeaching::Step214_012(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1412)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1413, nullptr);
}

void UI_NoviceTeaching::Step214_013(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1413)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1414, nullptr);
}

// The exchange is the robbery's point: the feature counts as played once the player reaches it. The server's
// answer to the report moves the script on.
void UI_NoviceTeaching::Step214_014(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1414)) return;
    // From here on the tutorial counts as played, even if the player never gets through steps 1415
    // to 1420.
    GFunction::SetNoviceFlagAtIdx(UI_NoviceTeaching_Features_cpp::kRobberyBit, true);
    mCurrentStep = 1415;
    // The block stays on while the script waits at 1415; Step214_015 takes it off.
    UI_NoviceTeaching_Features_cpp::Blocker(true);
    UI_NoviceTeaching_Features_cpp::Hide();
}

void UI_NoviceTeaching::Step214_015(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1415)) return;
    // Goes from 1415 straight to 1418, the step Step214_018 asks for. No data step is drawn on the
    // way, and the block and the overlay are both off while the reward is presented.
    mCurrentStep = 1418;
    UI_NoviceTeaching_Features_cpp::Blocker(false);
    UI_NoviceTeaching_Features_cpp::Hide();
}

void UI_NoviceTeaching::Step214_016(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1416)) return;
    UI_NoviceTeaching_Features_cpp::Advance(1417, nullptr);
}

void UI_NoviceTeaching::Step214_017(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1417)) return;
    mCurrentStep = 1418;
    UI_NoviceTeaching_Features_cpp::Blocker(true);
    UI_NoviceTeaching_Features_cpp::Hide();
}

// Asked when the exchanged reward's presentation closes.
void UI_NoviceTeaching::Step214_018(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1418)) return;
    UI_NoviceTeaching_Features_cpp::Blocker(false);
    UI_NoviceTeaching_Features_cpp::Advance(1419, &Step214_019);
}

void UI_NoviceTeaching::Step214_019(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1419)) return;
    // Stores the ending function with the last talk, so the tutorial closes once that talk is
    // confirmed, with no hook in between.
    UI_NoviceTeaching_Features_cpp::Advance(1420, &Step214_020);
}

// The bit was marked at the exchange already.
void UI_NoviceTeaching::Step214_020(const ValueList&) {
    if (!UI_NoviceTeaching_Features_cpp::At(UI_NoviceTeaching_Features_cpp::kRobbery, 1420)) return;
    UI_NoviceTeaching_Features_cpp::Blocker(true);
    EndFirstTimeTeach(UI_NoviceTeaching_Features_cpp::kNoBit);
}

namespace UI_NoviceTeaching_Features_cpp {

// The size is written out, so one entry too many does not compile, while a larger count without a
// new entry leaves a blank one at the end. A new step function needs its line here and the count
// raised with it. The robbery takes 22 of the 51, because Step214_011_1 stands beside the numbers
// 000 to 020.
const std::array<NoviceScriptEntry, 51> kEntries{{
    {"Step204_000", &UI_NoviceTeaching::Step204_000},     {"Step204_001", &UI_NoviceTeaching::Step204_001},
    {"Step207_000", &UI_NoviceTeaching::Step207_000},     {"Step207_001", &UI_NoviceTeaching::Step207_001},
    {"Step208_000", &UI_NoviceTeaching::Step208_000},     {"Step208_001", &UI_NoviceTeaching::Step208_001},
    {"Step209_000", &UI_NoviceTeaching::Step209_000},     {"Step209_001", &UI_NoviceTeaching::Step209_001},
    {"Step210_000", &UI_NoviceTeaching::Step210_000},     {"Step210_001", &UI_NoviceTeaching::Step210_001},
    {"Step211_000", &UI_NoviceTeaching::Step211_000},     {"Step211_001", &UI_NoviceTeaching::Step211_001},
    {"Step212_000", &UI_NoviceTeaching::Step212_000},     {"Step212_001", &UI_NoviceTeaching::Step212_001},
    {"Step213_000", &UI_NoviceTeaching::Step213_000},     {"Step213_001", &UI_NoviceTeaching::Step213_001},
    {"Step214_000", &UI_NoviceTeaching::Step214_000},     {"Step214_001", &UI_NoviceTeaching::Step214_001},
    {"Step214_002", &UI_NoviceTeaching::Step214_002},     {"Step214_003", &UI_NoviceTeaching::Step214_003},
    {"Step214_004", &UI_NoviceTeaching::Step214_004},     {"Step214_005", &UI_NoviceTeaching::Step214_005},
    {"Step214_006", &UI_NoviceTeaching::Step214_006},     {"Step214_007", &UI_NoviceTeaching::Step214_007},
    {"Step214_008", &UI_NoviceTeaching::Step214_008},     {"Step214_009", &UI_NoviceTeaching::Step214_009},
    {"Step214_010", &UI_NoviceTeaching::Step214_010},     {"Step214_011", &UI_NoviceTeaching::Step214_011},
    {"Step214_011_1", &UI_NoviceTeaching::Step214_011_1}, {"Step214_012", &UI_NoviceTeaching::Step214_012},
    {"Step214_013", &UI_NoviceTeaching::Step214_013},     {"Step214_014", &UI_NoviceTeaching::Step214_014},
    {"Step214_015", &UI_NoviceTeaching::Step214_015},     {"Step214_016", &UI_NoviceTeaching::Step214_016},
    {"Step214_017", &UI_NoviceTeaching::Step214_017},     {"Step214_018", &UI_NoviceTeaching::Step214_018},
    {"Step214_019", &UI_NoviceTeaching::Step214_019},     {"Step214_020", &UI_NoviceTeaching::Step214_020},
    {"Step215_000", &UI_NoviceTeaching::Step215_000},     {"Step215_001", &UI_NoviceTeaching::Step215_001},
    {"Step216_000", &UI_NoviceTeaching::Step216_000},     {"Step216_001", &UI_NoviceTeaching::Step216_001},
    {"Step218_000", &UI_NoviceTeaching::Step218_000},     {"Step218_001", &UI_NoviceTeaching::Step218_001},
    {"Step217_000", &UI_NoviceTeaching::Step217_000},     {"Step217_001", &UI_NoviceTeaching::Step217_001},
    {"Step217_002", &UI_NoviceTeaching::Step217_002},     {"Step217_003", &UI_NoviceTeaching::Step217_003},
    {"Step217_004", &UI_NoviceTeaching::Step217_004},     {"Step219_000", &UI_NoviceTeaching::Step219_000},
    {"Step219_001", &UI_NoviceTeaching::Step219_001},
}};

}  // namespace UI_NoviceTeaching_Features_cpp

// The span only points into kEntries. That array has static storage, so the span stays valid after
// the return.
std::span<const NoviceScriptEntry> NoviceFeatureScriptEntries() { return UI_NoviceTeaching_Features_cpp::kEntries; }
