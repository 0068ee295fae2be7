// The tutorial across sessions and inside its battles: where a returning novice picks up, the purse and the team
// it lends, the HP locks and SP gains that keep the scripted battles on their script, and the stage the novice
// lacks the action points for.
#include "app/BattleCalls.h"
#include "app/BattleConst.h"
#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/GRoleStore.h"
#include "engine/runtime/Engine.h"
#include "rules/BattleCounts.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace UI_NoviceTeaching_Resume_cpp {

// The free crystals the bars show in place of the server's while the tutorial lends them.
std::optional<std::uint32_t>& ShownFree() {
    static std::optional<std::uint32_t> shown;
    return shown;
}

// The steps of the first draw, which show the lent crystals.
bool ShowsLentCrystals() {
    return GData::mIsNovice &&
           (UI_NoviceTeaching::CheckStep(202, 204) > 1 || UI_NoviceTeaching::CheckStep(202, 205) > 1);
}

// A crystal count of the server's during the first draw's steps is followed by the lent crystals again, and any
// other count ends the lending. Followed from the start, so before any screen that shows the crystals: those
// redraw them from the same notice.
void FollowCrystals(const TRoleChange& change) {
    if (change.field != ERoleField::Crystals || change.retold) return;
    if (ShowsLentCrystals())
        ShownFree() = UI_NoviceTeaching::NOVICE_FREE_MONEY;
    else
        ShownFree().reset();
}
Quillmoss::DesignPattern::Observer<TRoleChange>& CrystalFollower() {
    static Quillmoss::DesignPattern::Observer<TRoleChange> follower;
    return follower;
}
[[maybe_unused]] const bool kFollowingCrystals =
    (CrystalFollower().Subscribe(&GRoleStore::Published(), [](TRoleChange change) { FollowCrystals(change); }), true);
// A lending ends with the session it was made in: a later one starts from the server's count.
[[maybe_unused]] const bool kLendingReset = (engine::addResetHook([] { ShownFree().reset(); }), true);

using T = UI_NoviceTeaching;
using Point = UI_NoviceTeaching::ResumePoint;

constexpr const char* kSender = "UI_NoviceTeaching";
constexpr std::int32_t kKeep = -2;

// What each resume point starts: the running record (0 keeps it), the script step and data-step index (kKeep keeps
// them) and the script function run once the overlay has loaded; case F opens the home instead, whose hook for
// (203, 316) goes on.
struct ResumeRow {
    Point point;
    std::uint16_t guide;
    std::int32_t step;
    std::int32_t subStep;
    std::string_view function;
};

constexpr std::array<ResumeRow, 6> kResumeRows{{
    {Point::A, 0, 101, kKeep, "Step200_002"},
    {Point::B, 205, 500, -1, "Step205_000"},
    {Point::C, 221, 221000, -1, "Step221_000"},
    {Point::D, 202, kKeep, -1, "FirstGacha_000"},
    {Point::E, 202, 209, -1, "Step202_010"},
    {Point::F, 203, 316, 10, ""},
}};

FrameTask ResumeTask(ResumeRow row) {
    co_yield UI_NoviceTeaching::WaitForUiLoading(nullptr, -1);
    if (row.function.empty())
        UI_NoviceTeaching::OpenHomePage();
    else
        UI_NoviceTeaching::RunScript(row.function, {});
}

bool AtData(std::uint16_t id) { return T::mCurrentData.id == id; }

// The guided battle's drill waits for what its talks say: a fall from the second attack, the first wave's end from
// the hit in the air, and the second wave's from auto play once the six fatal skills are cast. The attacks' targets
// and damage are rolled, so the enemies stand (at 1 HP at least) but at the steps of their falls; without the locks
// a roll that fells an enemy too soon, or none, leaves the drill waiting for a state the battle has passed.
struct GuidedLock {
    std::int32_t from;
    std::int32_t to;
};
constexpr std::array<GuidedLock, 3> kGuidedLocks{{
    {522, 526},  // the first attack: nobody falls
    {528, 539},  // after the second attack's fall, the rest stand until the hit in the air
    {541, 554},  // the second wave stands through the fatal skills, until auto play
}};

bool GuidedLocked(std::int32_t step) {
    return std::any_of(kGuidedLocks.begin(), kGuidedLocks.end(),
                       [step](const GuidedLock& row) { return step >= row.from && step <= row.to; });
}

}  // namespace UI_NoviceTeaching_Resume_cpp

// ---- resume ----

void UI_NoviceTeaching::OpenHomePage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), true, 1, true, true);
}

UI_NoviceTeaching::ResumePoint UI_NoviceTeaching::GetResumePoint() {
    if (GData::mNowStoryStageID == 1) return GData::mNowStoryStageStat == 0 ? ResumePoint::A : ResumePoint::B;
    if (GData::mNowStoryStageID == 2) return ResumePoint::C;
    if (GData::PlayerCharacterBag.size() == 1) return ResumePoint::D;
    if (!GData::BattleTeam.empty() && GData::BattleTeam[0].charIdx[1] < 1) return ResumePoint::E;
    return ResumePoint::F;
}

bool UI_NoviceTeaching::CheckNoviceCompletion(bool toContinue) {
    constexpr std::uint8_t kLastNoviceStep = 7;
    if (GData::mNoviceStep > kLastNoviceStep) {
        // The server has the player past the tutorial's last step while this run still plays it (a new player the
        // server let past the tutorial, on its way home from the character's creation): the tutorial ends here, so
        // the home opens as any player's home.
        if (GData::mIsNovice) FinishNovice();
        return true;
    }
    GData::mIsNovice = true;
    const ResumePoint point = GetResumePoint();
    if (point == ResumePoint::A || point == ResumePoint::B) {
        GPlayerPrefs::IsAiOn(false);
        GPlayerPrefs::IsAiFatal(true);
        GPlayerPrefs::IsAiTwice(false);
    }
    if (!toContinue) return true;
    const UI_NoviceTeaching_Resume_cpp::ResumeRow& row =
        UI_NoviceTeaching_Resume_cpp::kResumeRows[static_cast<std::size_t>(point)];
    if (row.guide != 0) {
        const auto found = GData::mNoviceTeachData.find(row.guide);
        if (found == GData::mNoviceTeachData.end()) {
            // Nothing to resume with: the game opens as usual rather than leaving the player before an empty screen.
            engine::logf(engine::LogLevel::Error, UI_NoviceTeaching_Resume_cpp::kSender,
                         "no Guide record {}: the tutorial cannot resume", row.guide);
            return true;
        }
        SetData(found->second);
    }
    if (row.step != UI_NoviceTeaching_Resume_cpp::kKeep) mCurrentStep = row.step;
    if (row.subStep != UI_NoviceTeaching_Resume_cpp::kKeep) mCurrentSubStep = row.subStep;
    engine::logf(engine::LogLevel::Info, UI_NoviceTeaching_Resume_cpp::kSender,
                 "resume the tutorial at {} (record {}, step {})", "ABCDEF"[static_cast<std::size_t>(point)],
                 mCurrentData.id, mCurrentStep);
    FrameTaskManager::StartFrameTaskEx(UI_NoviceTeaching_Resume_cpp::ResumeTask(row));
    return false;
}

// ---- the lent purse and team ----

// The lent crystals come and go without a reply of the server's: the bars that show them are redrawn here.
void UI_NoviceTeaching::SetFreeMoney() {
    UI_NoviceTeaching_Resume_cpp::ShownFree() = NOVICE_FREE_MONEY;
    GUIUpdate::RefreshCrystals();
}

void UI_NoviceTeaching::ResetFreeMoney() {
    UI_NoviceTeaching_Resume_cpp::ShownFree() = NOVICE_FREE_MONEY_AFTER;
    GUIUpdate::RefreshCrystals();
}

std::optional<std::uint32_t> UI_NoviceTeaching::ShownFreeMoney() { return UI_NoviceTeaching_Resume_cpp::ShownFree(); }

void UI_NoviceTeaching::ForgetFreeMoney() { UI_NoviceTeaching_Resume_cpp::ShownFree().reset(); }

// ---- the scripted battles ----

std::int32_t UI_NoviceTeaching::GetNoviceAddSpAtk() {
    if (mCurrentStep >= 201005 && mCurrentStep <= 201016) return 15;
    if (mCurrentStep == 20) return 17;
    return -1;
}

std::int32_t UI_NoviceTeaching::GetNoviceAddSpHit() {
    if (!GData::mIsNovice || !UI_NoviceTeaching_Resume_cpp::AtData(201)) return -1;
    if (mCurrentStep == 9) return 20;
    if (mCurrentStep == 20) return 17;
    return -1;
}

void UI_NoviceTeaching::CheckLockHp(std::uint8_t idx) {
    if (!GData::mIsNovice) return;
    if (idx < BattleConst::MAX_PEOPLE_NUM) {
        if (UI_NoviceTeaching_Resume_cpp::AtData(201) || (mCurrentStep == 221010 && idx != 1))
            BattleCalls::KeepStanding(false, idx);
        return;
    }
    const bool firstBattle =
        UI_NoviceTeaching_Resume_cpp::AtData(201) && (mCurrentStep == 201005 || mCurrentStep == 201007) && idx == 6;
    const bool guidedBattle =
        UI_NoviceTeaching_Resume_cpp::AtData(205) && UI_NoviceTeaching_Resume_cpp::GuidedLocked(mCurrentStep);
    if (!firstBattle && !guidedBattle) return;
    BattleCalls::KeepStanding(true, idx);
}

void UI_NoviceTeaching::CheckLockHpFirstTime(std::uint8_t idx) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM || CheckFirstTimeTeachStep(214, -1) <= 0) return;
    BattleCalls::KeepStanding(false, idx);
}

// ---- no action points ----

std::u16string UI_NoviceTeaching::GetNoviceNoApExceptionStr() {
    return GFunction::GetCommStr(SystemTexts::TutorialNoAp);
}

void UI_NoviceTeaching::DoNoviceNoApException() {
    if (mCurrentStep != 522 && mCurrentStep != 1) return;
    FrameTaskManager::StartFrameTaskEx(DoNoviceNoApExceptionTask());
}

FrameTask UI_NoviceTeaching::DoNoviceNoApExceptionTask() {
    GFunction::AskProperty(1);
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (mCurrentStep == 522) {
        mCurrentStep = 520;
        // The same data step is drawn again by the retry.
        --mCurrentSubStep;
        if (IsExist()) SceneObjectUtil::SetGobjActive(Inst()->mMask.mMaskBlock, false);
        RunScript("Step205_020", {});
    } else if (mCurrentStep == 1) {
        mCurrentStep = 0;
        Step201_000();
    }
}
