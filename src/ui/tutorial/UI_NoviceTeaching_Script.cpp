#include "ui/tutorial/UI_NoviceTeaching_Script.h"

#include "app/FrameTaskManager.h"
#include "app/PhoneInfo.h"
#include "app/SceneObjectUtil.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/tasks/Wait.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/EPage.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/system/UI_CharacterCreate.h"

#include <fmt/format.h>

#include <any>
#include <array>
#include <memory>

namespace UI_NoviceTeaching_Script_cpp {

using T = UI_NoviceTeaching;
using ValueList = UI_NoviceTeaching::ValueList;

constexpr const char* kSender = "UI_NoviceTeaching";
constexpr std::uint16_t kOpeningStory = 100;
constexpr std::uint16_t kNamedStory = 101;
constexpr std::uint16_t kFirstBattle = 201;
constexpr std::uint16_t kExploration = 205;
constexpr std::uint8_t kNoBit = 255;
constexpr float kFirstTalkDelay = 1.3f;
constexpr float kFallShare = 0.3f;
constexpr float kAfterWaveSeconds = 3.0f;
constexpr float kAfterFatalSeconds = 4.0f;

// The guards: the running record and the script step, or the step alone.
bool At(std::uint16_t id, std::int32_t step) { return T::mCurrentData.id == id && T::mCurrentStep == step; }
bool AtStep(std::int32_t step) { return T::mCurrentStep == step; }

void Blocker(bool on) {
    if (T::IsExist()) SceneObjectUtil::SetGobjActive(T::Inst()->mMaskBlock, on);
}

void Hide() {
    if (T::IsExist()) T::Inst()->HideAll();
}

// The Guide record `id` becomes the running data; a record the table lacks is a data error that leaves the
// running one in place.
bool Load(std::uint16_t id) {
    const auto found = GData::mNoviceTeachData.find(id);
    if (found == GData::mNoviceTeachData.end()) {
        engine::log(engine::LogLevel::Error, kSender, fmt::format("no Guide record {}: the tutorial cannot go on", id));
        return false;
    }
    T::SetData(found->second);
    return true;
}

void Arrow(const engine::Ref<engine::SceneObject>& arrow, bool on) {
    if (!T::IsExist()) return;
    if (engine::SceneObject* o = arrow.get()) {
        if (on) o->transform().setLocalPosition({T::BATTLE_ARROW_X, T::BATTLE_ARROW_Y, 0.0f});
        SceneObjectUtil::SetGobjActive(arrow, on);
    }
}

FrameTask DataStepAfter(float seconds) {
    co_yield engine::seconds(seconds);
    T::StartDataStep();
}

void Then(T::StepFunction fn) { T::mNextStepFunction = fn; }

}  // namespace UI_NoviceTeaching_Script_cpp

// ---- the opening ----

// Until every road that names a new character plays the opening story first, a new player goes straight to the
// naming (the step the story's end would set).
void UI_NoviceTeaching::Step200_000(const ValueList&) {
    engine::log(engine::LogLevel::Info, UI_NoviceTeaching_Script_cpp::kSender, "Step200_000");
    mCurrentStep = 101;
    UI_CharacterCreate::Inst()->Show(true);
}

void UI_NoviceTeaching::Step200_001(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::AtStep(100)) return;
    QuickLoadingEff::LoadingEnd();
    mCurrentStep = 101;
    UI_CharacterCreate::Inst()->Show(true);
}

void UI_NoviceTeaching::Step200_002(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    mCurrentStep = 102;
    SendNoviceFlag(1, kNoBit);
    FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvg(kNamedStory, EAvgType::Normal, false));
}

void UI_NoviceTeaching::Step200_003(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(102)) return;
    mCurrentStep = 0;
    if (!Load(kFirstBattle)) return;
    Step201_000();
}

// ---- the first battle ----

void UI_NoviceTeaching::Step201_000(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 0)) return;
    mCurrentStep = 1;
    QuickLoadingEff::LoadingStart(u"");
    UI_ExploreSetting::mGotoStage = FIRST_BATTLE_STAGE;
    GData::mRoleData.BattleTeamUse = 0;
    // The tutorial's stage start carries no round serial: it never runs a series.
    auto request = std::make_shared<PacketData>();
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(FIRST_BATTLE_STAGE);
    request->Push(std::uint32_t{0});
    request->Push(static_cast<std::uint8_t>(GData::mRoleData.BattleTeamUse + 1));
    GFunction::SendAndWait(request, 7, 6, true);
}

void UI_NoviceTeaching::Step201_001(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 1)) return;
    mCurrentStep = 2;
    Then(&Step201_002);
    FrameTaskManager::StartFrameTaskEx(DataStepAfter(kFirstTalkDelay));
}

void UI_NoviceTeaching::Step201_002(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 2)) return;
    mCurrentStep = 3;
    Then(&Step201_003);
    StartDataStep();
}

void UI_NoviceTeaching::Step201_003(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 3)) return;
    mCurrentStep = 4;
    Then(nullptr);
    StartDataStep();
}

void UI_NoviceTeaching::Step201_004(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 4)) return;
    mCurrentStep = 201005;
    Blocker(true);
    Hide();
}

void UI_NoviceTeaching::StepFirstBattle_005(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201005)) return;
    mCurrentStep = 201006;
    Blocker(false);
    BattleSys::pauseOn();
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_006(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201006)) return;
    mCurrentStep = 201007;
    Blocker(true);
    BattleSys::pauseOff();
    Hide();
}

void UI_NoviceTeaching::StepFirstBattle_007(const ValueList& list) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201007)) return;
    const float* fall = list.empty() ? nullptr : std::any_cast<float>(&list.front());
    // Without the fall time the attack in the air is offered at once rather than never.
    if (!fall)
        engine::log(engine::LogLevel::Error, kSender, "StepFirstBattle_007: the drop gave no fall time; no wait");
    mCurrentStep = 201008;
    FrameTaskManager::StartFrameTaskEx(StepFirstBattle_007Timer(fall ? *fall : 0.0f));
}

FrameTask UI_NoviceTeaching::StepFirstBattle_007Timer(float fallTime) {
    using namespace UI_NoviceTeaching_Script_cpp;
    co_yield engine::seconds(kFallShare * fallTime);
    Blocker(false);
    BattleSys::pauseOn();
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_008(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201008)) return;
    mCurrentStep = 201016;
    Blocker(true);
    BattleSys::pauseOff();
    Hide();
}

void UI_NoviceTeaching::StepFirstBattle_016(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201016)) return;
    mCurrentStep = 201017;
    Then(&StepFirstBattle_017);
    StartDataStep();
    Blocker(false);
}

void UI_NoviceTeaching::StepFirstBattle_017(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201017)) return;
    mCurrentStep = 201018;
    Then(nullptr);
    Hide();
    BattleSys::ManualEndWave();
    FrameTaskManager::StartFrameTaskEx(StepFirstBattle_017Timer());
}

FrameTask UI_NoviceTeaching::StepFirstBattle_017Timer() {
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kAfterWaveSeconds);
    Step201_005();
}

void UI_NoviceTeaching::Step201_005(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 201018)) return;
    mCurrentStep = 6;
    Then(&Step201_006);
    Blocker(false);
    StartDataStep();
}

void UI_NoviceTeaching::Step201_006(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 6)) return;
    mCurrentStep = 7;
    StartDataStep();
    if (IsExist()) Arrow(Inst()->mArrowDefRoot, true);
}

void UI_NoviceTeaching::Step201_007(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 7)) return;
    mCurrentStep = 8;
    Blocker(true);
    if (IsExist()) Arrow(Inst()->mArrowDefRoot, false);
    Hide();
}

void UI_NoviceTeaching::Step201_008(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 8)) return;
    mCurrentStep = 9;
}

void UI_NoviceTeaching::Step201_009(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 9)) return;
    Then(&Step201_011);
    Blocker(false);
    mCurrentStep = 11;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_011(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 11)) return;
    mCurrentStep = 12;
    StartDataStep();
}

// The item drill: the item button, an item of the bag, its use button, the member it goes to, the bag closed.
void UI_NoviceTeaching::Step201_012(const ValueList&) {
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
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 16)) return;
    BattleSys::SetMyTeamSkillMax(0);
    Then(&Step201_016_01);
    mCurrentStep = 20101601;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_016_01(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 20101601)) return;
    Then(&Step201_017);
    mCurrentStep = 17;
    StartDataStep();
}

void UI_NoviceTeaching::Step201_017(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 17)) return;
    mCurrentStep = 18;
    StartDataStep();
    if (IsExist()) Arrow(Inst()->mArrowFatalRoot, true);
}

void UI_NoviceTeaching::Step201_018(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 18)) return;
    mCurrentStep = 19;
    Blocker(true);
    Hide();
}

void UI_NoviceTeaching::Step201_019(const ValueList&) {
    if (!UI_NoviceTeaching_Script_cpp::At(UI_NoviceTeaching_Script_cpp::kFirstBattle, 19)) return;
    mCurrentStep = 191;
    FrameTaskManager::StartFrameTaskEx(Step201_019Timer());
}

FrameTask UI_NoviceTeaching::Step201_019Timer() {
    co_yield engine::seconds(UI_NoviceTeaching_Script_cpp::kAfterFatalSeconds);
    Step201_0191();
}

void UI_NoviceTeaching::Step201_0191(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 191)) return;
    mCurrentStep = 201040;
    Then(&StepFirstBattle_040);
    Blocker(false);
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_040(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201040)) return;
    mCurrentStep = 201054;
    Then(&StepFirstBattle_054);
    StartDataStep();
}

void UI_NoviceTeaching::StepFirstBattle_054(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 201054)) return;
    mCurrentStep = 20;
    Hide();
    Blocker(false);
}

void UI_NoviceTeaching::Step201_020(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!At(kFirstBattle, 20)) return;
    mCurrentStep = 201024;
    Blocker(true);
    Hide();
    UI_MainBottom* bottom = UI_MainBottom::Inst();
    bottom->openMain();
    bottom->openLvAPage(
        EPage::LOCAL, [] { UI_Map_M::OpenMapById(FIRST_BATTLE_MAP); }, [] { UI_Map_M::CloseMap(); },
        GFunction::GetMapName(FIRST_BATTLE_MAP), true, 1, true, true);
}

void UI_NoviceTeaching::StepFirstBattle_024(const ValueList&) {
    using namespace UI_NoviceTeaching_Script_cpp;
    if (!AtStep(201024)) return;
    Blocker(false);
    SendNoviceFlag(2, kNoBit);
    mCurrentStep = 505;
    if (!Load(kExploration)) return;
    mCurrentSubStep = 1;
    RunScript("Step205_005", {});
}

namespace UI_NoviceTeaching_Script_cpp {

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

const std::array<NoviceHookRow, 19> kFirstTimeRows{{
    {1101, "Step211_001", false}, {1402, "Step214_002", false}, {1403, "Step214_003", false},
    {1405, "Step214_005", false}, {1406, "Step214_006", false}, {1407, "Step214_007", false},
    {1411, "Step214_011", false}, {1412, "Step214_012", false}, {1413, "Step214_013", false},
    {1414, "Step214_014", false}, {1415, "Step214_015", false}, {1416, "Step214_016", false},
    {1417, "Step214_017", false}, {1418, "Step214_018", false}, {141101, "Step214_011_1", false},
    {1702, "Step217_002", false}, {1703, "Step217_003", false}, {1704, "Step217_004", false},
    {1901, "Step219_001", false},
}};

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

const std::array<NoviceScriptEntry, 152> kEntries{{
    {"FirstGacha_000", nullptr},
    {"FirstGacha_001", nullptr},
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
    {"Step202_002", nullptr},
    {"Step202_003", nullptr},
    {"Step202_004", nullptr},
    {"Step202_005", nullptr},
    {"Step202_008", nullptr},
    {"Step202_008_1", nullptr},
    {"Step202_009", nullptr},
    {"Step202_010", nullptr},
    {"Step203_000", nullptr},
    {"Step203_002", nullptr},
    {"Step203_003", nullptr},
    {"Step203_005", nullptr},
    {"Step203_006", nullptr},
    {"Step203_008", nullptr},
    {"Step203_009", nullptr},
    {"Step203_010", nullptr},
    {"Step203_011", nullptr},
    {"Step203_012", nullptr},
    {"Step203_013", nullptr},
    {"Step203_016", nullptr},
    {"Step204_000", nullptr},
    {"Step204_001", nullptr},
    {"Step205_000", nullptr},
    {"Step205_001", nullptr},
    {"Step205_002", nullptr},
    {"Step205_005", nullptr},
    {"Step205_006", nullptr},
    {"Step205_007", nullptr},
    {"Step205_008", nullptr},
    {"Step205_009", nullptr},
    {"Step205_011", nullptr},
    {"Step205_012", nullptr},
    {"Step205_013", nullptr},
    {"Step205_014", nullptr},
    {"Step205_015", nullptr},
    {"Step205_016", nullptr},
    {"Step205_017", nullptr},
    {"Step205_020", nullptr},
    {"Step205_021", nullptr},
    {"Step205_021_01", nullptr},
    {"Step205_022", nullptr},
    {"Step205_024", nullptr},
    {"Step205_025", nullptr},
    {"Step205_026", nullptr},
    {"Step205_027", nullptr},
    {"Step205_028", nullptr},
    {"Step205_029", nullptr},
    {"Step205_030", nullptr},
    {"Step205_031", nullptr},
    {"Step205_032", nullptr},
    {"Step205_033", nullptr},
    {"Step205_034", nullptr},
    {"Step205_035", nullptr},
    {"Step205_037", nullptr},
    {"Step205_038", nullptr},
    {"Step205_039", nullptr},
    {"Step205_040", nullptr},
    {"Step205_046", nullptr},
    {"Step205_047", nullptr},
    {"Step205_048", nullptr},
    {"Step205_049", nullptr},
    {"Step205_050", nullptr},
    {"Step205_052", nullptr},
    {"Step205_053", nullptr},
    {"Step205_054", nullptr},
    {"Step205_055", nullptr},
    {"Step205_058", nullptr},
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
    {"Step221_000", nullptr},
    {"Step221_001", nullptr},
    {"Step221_002", nullptr},
    {"Step221_003", nullptr},
    {"Step221_004", nullptr},
    {"Step221_005", nullptr},
    {"Step221_006", nullptr},
    {"Step221_007", nullptr},
    {"Step221_008", nullptr},
    {"Step221_009", nullptr},
    {"Step221_010", nullptr},
    {"Step221_999", nullptr},
    {"StepFirstBattle_005", &UI_NoviceTeaching::StepFirstBattle_005},
    {"StepFirstBattle_006", &UI_NoviceTeaching::StepFirstBattle_006},
    {"StepFirstBattle_007", &UI_NoviceTeaching::StepFirstBattle_007},
    {"StepFirstBattle_008", &UI_NoviceTeaching::StepFirstBattle_008},
    {"StepFirstBattle_016", &UI_NoviceTeaching::StepFirstBattle_016},
    {"StepFirstBattle_024", &UI_NoviceTeaching::StepFirstBattle_024},
    {"StepFirstBattle_054", &UI_NoviceTeaching::StepFirstBattle_054},
    {"StepFormationSet_011", nullptr},
    {"StepFormationSet_012", nullptr},
}};

}  // namespace UI_NoviceTeaching_Script_cpp

std::span<const NoviceHookRow> NoviceHookTable() { return UI_NoviceTeaching_Script_cpp::kNoviceRows; }
std::span<const NoviceHookRow> NoviceFirstTimeTable() { return UI_NoviceTeaching_Script_cpp::kFirstTimeRows; }
std::span<const NoviceFeatureRow> NoviceFeatureTable() { return UI_NoviceTeaching_Script_cpp::kFeatureRows; }
std::span<const NoviceScriptEntry> NoviceScriptEntries() { return UI_NoviceTeaching_Script_cpp::kEntries; }
