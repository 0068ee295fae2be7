// The auto-battle settings dialog in its three modes: where each mode reads and keeps its choices, the defence
// team's request and reply, and fast automatic battle in co-op battles.

#include "battle/BattleSys.h"
#include "data/GPlayerPrefs.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_BattleAutoTest_cpp {

using AiTypes = UI_BattleAuto::AiTypes;

constexpr const char* kDialog = "UI_BattleAuto/";

// The tests run against a connected game because the defence mode sends a request. Open counts the
// end actions, and Pve and Pvp read the stored types back for comparison with whole arrays.
class UI_BattleAutoTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
    }
    // These statics outlive a test. A battle mode of 5 or 6 left behind could hold fast automatic
    // battle off in the next one, and leftover team numbers would go into its defence request.
    void TearDown() override {
        UI_BattleAuto::CloseAndDestroy();
        UI_Battle::CloseAndDestroy();
        BattleSys::mBattleMode = 0;
        UI_BattleSetting::mstaticChallengeNumber = 0;
        UI_BattleSetting::mstaticDefendNumber = 0;
        GData::ResetStore();
        LoginBench::TearDown();
    }

    // Opens the dialog in a mode through its opener and steps until it shows.
    UI_BattleAuto* Open(void (*opener)(std::int32_t, UI_BattleAuto::Action)) {
        opener(151, [this] { ++endActions; });
        UI_BattleAuto* dialog = UI_BattleAuto::Inst();
        EXPECT_TRUE(t.stepUntil([dialog] { return dialog->IsLoaded(); }, 60));
        t.step();
        return dialog;
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_BattleAuto::Inst()->object()); }
    std::string Sprite(int pos) { return Ui().sprite(kDialog + std::string("Member/") + std::to_string(pos)); }
    // S1 is the mark inside a button. activeSelf reads the mark's own flag, so a hidden button
    // around it does not change the answer.
    bool On(const char* button) { return Ui().activeSelf(kDialog + std::string(button) + "/S1"); }
    void Click(const std::string& path) { Ui().click(kDialog + path); }
    static AiTypes Pve() {
        AiTypes out{};
        for (std::uint8_t i = 0; i < 6; ++i) out[i] = GPlayerPrefs::GetPveAiType(i);
        return out;
    }
    static AiTypes Pvp() {
        AiTypes out{};
        for (std::uint8_t i = 0; i < 6; ++i) out[i] = GPlayerPrefs::GetPvpAiType(i);
        return out;
    }
    static constexpr EAiType A = EAiType::Attack, C = EAiType::Critical, D = EAiType::Defend, F = EAiType::FatalDef;

    int endActions = 0;
};

TEST_F(UI_BattleAutoTest, PveAndPvpAttackKeepTheirOwnChoices) {
    UI_BattleAuto* dialog = Open(UI_BattleAuto::OpenForPve);
    // UI_067, UI_068, UI_069 and UI_070 stand for Attack, Critical, Defend and FatalDef, which is
    // also the order in which clicks go through them.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Sprite(i), "UI_067") << "nothing stored: Attack at " << i;
    for (const char* b : {"B_C2", "B_C3", "B_C4"}) EXPECT_TRUE(Ui().activeSelf(kDialog + std::string(b)));
    EXPECT_FALSE(On("B_Choice"));
    EXPECT_FALSE(On("B_C2"));
    EXPECT_TRUE(On("B_C3")) << "fatal attacks are on until switched off";
    EXPECT_EQ(dialog->mDepth, 151);
    ASSERT_TRUE(Ui().tap(kDialog + std::string("Member/1")));
    EXPECT_EQ(Sprite(1), "UI_068");
    Click("Member/4");
    Click("Member/4");
    EXPECT_EQ(Sprite(4), "UI_069");
    // B_Choice is the rush switch, B_C2 sets IsAiOn and B_C3 sets IsAiFatal. The last one starts
    // on, so a single click turns it off while the other two go on.
    Click("B_Choice");
    Click("B_C2");
    Click("B_C3");
    EXPECT_TRUE(On("B_Choice"));
    EXPECT_TRUE(On("B_C2"));
    EXPECT_FALSE(On("B_C3"));
    ASSERT_TRUE(Ui().tap(kDialog + std::string("B_Ok")));
    EXPECT_FALSE(UI_BattleAuto::ExistAndVisible());
    EXPECT_EQ(endActions, 1);
    EXPECT_EQ(Pve(), (AiTypes{A, C, A, A, D, A}));
    EXPECT_TRUE(GPlayerPrefs::IsPveRush());
    EXPECT_TRUE(GPlayerPrefs::IsAiOn());
    EXPECT_FALSE(GPlayerPrefs::IsAiFatal());
    EXPECT_EQ(Pvp(), (AiTypes{A, A, A, A, A, A})) << "the attack settings are apart";
    EXPECT_FALSE(GPlayerPrefs::IsPvpRush());

    // PvP attack: its own types and rush, the shared switches; cancel keeps nothing but runs the end action.
    t.step();
    Open(UI_BattleAuto::OpenForPvpAtk);
    EXPECT_EQ(Sprite(1), "UI_067");
    EXPECT_FALSE(On("B_Choice"));
    EXPECT_TRUE(On("B_C2"));
    // Three choices change here, among them B_C2, which is already stored as on. After the cancel
    // all of them must read as before, so clicks may touch the dialog's own copy but not the
    // preferences.
    Click("Member/5");
    Click("B_Choice");
    Click("B_C2");
    ASSERT_TRUE(Ui().tap(kDialog + std::string("B_Cancel")));
    EXPECT_EQ(endActions, 2);
    EXPECT_EQ(Pvp(), (AiTypes{A, A, A, A, A, A}));
    EXPECT_FALSE(GPlayerPrefs::IsPvpRush());
    EXPECT_TRUE(GPlayerPrefs::IsAiOn());
    t.step();
    Open(UI_BattleAuto::OpenForPvpAtk);
    Click("Member/5");
    // Passing true keeps the choices, as B_Ok does; false, used by the capture test, drops them.
    UI_BattleAuto::Inst()->CloseUI(true);
    EXPECT_EQ(Pvp(), (AiTypes{A, A, A, A, A, C}));
    EXPECT_EQ(Pve(), (AiTypes{A, C, A, A, D, A}));
}

TEST_F(UI_BattleAutoTest, TheTypeCycleTurnsAnyOtherValueIntoAttack) {
    // clang-format off
    const std::vector<std::pair<int, EAiType>> cycle = {{1, C}, {2, D}, {3, F}, {4, A}, {0, A}, {5, A}, {-7, A}};
    // clang-format on
    for (const auto& [from, to] : cycle) EXPECT_EQ(UI_BattleAuto::NextAiType(static_cast<EAiType>(from)), to) << from;

    // A stored value outside the four leaves the button as it was; a click makes it Attack.
    GPlayerPrefs::SetPveAiType(2, static_cast<EAiType>(9));
    GPlayerPrefs::SetPveAiType(3, F);
    Open(UI_BattleAuto::OpenForPve);
    EXPECT_EQ(Sprite(3), "UI_070");
    // The sprite cannot tell the 9 from Attack, because the layout starts out with Attack's
    // picture. The stored array at the end shows that the click did replace the 9.
    EXPECT_EQ(Sprite(2), "UI_067") << "the layout's own sprite";
    Click("Member/3");
    Click("Member/2");
    EXPECT_EQ(Sprite(3), "UI_067");
    UI_BattleAuto::Inst()->CloseUI(true);
    EXPECT_EQ(Pve(), (AiTypes{A, A, A, A, A, A}));
}

TEST_F(UI_BattleAutoTest, DefenceChoicesAreKeptWhenTheServerStoredThem) {
    // The defence types come from the PvP data in GData, not from the preferences. Nothing is
    // stored there, so Defend and FatalDef on the outer slots can have no other source.
    GData::mPvpData.defAiType = {D, A, C, A, A, F};
    GPlayerPrefs::IsAiOn(true);
    UI_BattleSetting::mstaticChallengeNumber = 1;
    UI_BattleSetting::mstaticDefendNumber = 3;
    Open(UI_BattleAuto::OpenForPvpDef);
    EXPECT_EQ(Sprite(0), "UI_069");
    EXPECT_EQ(Sprite(5), "UI_070");
    for (const char* b : {"B_C2", "B_C3", "B_C4"}) EXPECT_FALSE(Ui().activeSelf(kDialog + std::string(b))) << b;
    Click("Member/0");
    Click("B_Choice");
    ASSERT_TRUE(Ui().tap(kDialog + std::string("B_Ok")));
    // Team numbers 1 and 3 go out as 2 and 4. The types follow as 4, 1, 2, 1, 1, 4, where slot 0
    // went from Defend to FatalDef by its click, and the last 1 is the rush switch.
    const std::vector<std::uint8_t> asked = {2, 4, 4, 1, 2, 1, 1, 4, 1};
    ASSERT_EQ(SentAs(8, 7).size(), 1u);
    EXPECT_EQ(SentAs(8, 7)[0].payload, asked) << "teams + 1, six types, rush";
    EXPECT_TRUE(game->IsWaitServer());
    EXPECT_TRUE(UI_BattleAuto::ExistAndVisible()) << "the dialog waits for the server";

    // Refused: nothing changes and the player may try again.
    Deliver(8, 7, wire::Writer().u8(3));
    EXPECT_TRUE(UI_BattleAuto::ExistAndVisible());
    // The choices reach GData when the server accepts them, not when the request goes out, so a
    // refusal leaves nothing to undo.
    EXPECT_EQ(GData::mPvpData.defAiType, (AiTypes{D, A, C, A, A, F}));
    EXPECT_FALSE(GData::mPvpData.defIsRush);
    EXPECT_EQ(endActions, 0);

    // No choice is made again before this click. The same bytes show that the dialog kept its
    // choices and that the refusal ended the wait.
    Click("B_Ok");
    ASSERT_EQ(SentAs(8, 7).size(), 2u);
    EXPECT_EQ(SentAs(8, 7)[1].payload, asked);
    // The team screen's numbers are cleared before the reply comes.
    UI_BattleSetting::mstaticChallengeNumber = 0;
    UI_BattleSetting::mstaticDefendNumber = 0;
    Deliver(8, 7, wire::Writer().u8(0));
    EXPECT_FALSE(UI_BattleAuto::ExistAndVisible());
    EXPECT_EQ(endActions, 1);
    // The statics are 0 by now, so 1 and 3 have to come from what was kept with the request.
    // Reading the statics at the reply would store 0 twice.
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 1);
    EXPECT_EQ(GData::mPvpData.defTeamIdx, 3);
    EXPECT_EQ(GData::mPvpData.defAiType, (AiTypes{F, A, C, A, A, F}));
    EXPECT_TRUE(GData::mPvpData.defIsRush);
    EXPECT_TRUE(GPlayerPrefs::IsAiOn()) << "the hidden switches keep their values";
    EXPECT_EQ(Pve(), (AiTypes{A, A, A, A, A, A}));
}

TEST_F(UI_BattleAutoTest, FastAutoBattleStaysOffInCoopBattles) {
    GPlayerPrefs::IsAiTwice(true);
    UI_BattleAuto* dialog = Open(UI_BattleAuto::OpenForPve);
    EXPECT_TRUE(On("B_C4"));
    for (const int mode : {5, 6}) {
        // The battle screen is asked up without a frame: its own load never starts here.
        BattleSys::mBattleMode = mode;
        UI_Battle::Inst()->Show(true);
        // Showing the dialog again makes it work out the switch under the new battle mode,
        // although the stored value is still on.
        dialog->Show(true);
        EXPECT_FALSE(On("B_C4")) << mode;
        // Clearing the log ties the sound to this one click, which is answered even though it
        // switches nothing.
        t.log().clear();
        Click("B_C4");
        EXPECT_FALSE(On("B_C4"));
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "PlaySound 4"));
        UI_Battle::CloseAndDestroy();
    }
    // Closing with true stores the switch as it is shown, so the forced off replaces the true
    // saved at the start.
    dialog->CloseUI(true);
    EXPECT_FALSE(GPlayerPrefs::IsAiTwice());

    // Another battle mode on the battle screen allows it.
    t.step();
    dialog = Open(UI_BattleAuto::OpenForPvpAtk);
    // Mode and battle screen are set after the dialog has opened, so the click has to look at them
    // at that moment.
    BattleSys::mBattleMode = 2;
    UI_Battle::Inst()->Show(true);
    Click("B_C4");
    EXPECT_TRUE(On("B_C4"));
    dialog->CloseUI(true);
    UI_Battle::CloseAndDestroy();
    EXPECT_TRUE(GPlayerPrefs::IsAiTwice());
}

// The dialog as a person sees it, in the PvE and the defence mode.
class UI_BattleAutoCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    UI_BattleAutoCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}
    void SetUp() override {
        ui_test::InstallLayouts(t);
        GData::ResetStore();
    }
    void TearDown() override {
        UI_BattleAuto::CloseAndDestroy();
        GData::ResetStore();
    }
    // The opener gets an empty action, so closing must cope with having nothing to run.
    // CloseUI(false) keeps a shot from changing the preferences, and the last frame lets the
    // dialog go before the next opening.
    std::string Shot(void (*opener)(std::int32_t, UI_BattleAuto::Action), const char* name) {
        opener(151, {});
        EXPECT_TRUE(t.stepUntil([] { return UI_BattleAuto::Inst()->IsLoaded(); }, 60));
        t.step(5);
        const std::string path = engine::testkit::saveCapture(*capture, name);
        UI_BattleAuto::Inst()->CloseUI(false);
        t.step();
        return path;
    }
};

TEST_F(UI_BattleAutoCaptureTest, PveAndDefenceModes) {
    // Slots 0, 2 and 4 stay on Attack, so one picture shows all four types.
    GPlayerPrefs::SetPveAiType(1, EAiType::Critical);
    GPlayerPrefs::SetPveAiType(3, EAiType::Defend);
    GPlayerPrefs::SetPveAiType(5, EAiType::FatalDef);
    GPlayerPrefs::IsPveRush(true);
    GPlayerPrefs::IsAiOn(true);
    EXPECT_TRUE(engine::io::exists(Shot(UI_BattleAuto::OpenForPve, "ui_battle_auto_pve")));
    GData::mPvpData.defAiType = {EAiType::Defend,   EAiType::Defend, EAiType::Attack,
                                 EAiType::Critical, EAiType::Attack, EAiType::Attack};
    EXPECT_TRUE(engine::io::exists(Shot(UI_BattleAuto::OpenForPvpDef, "ui_battle_auto_defence")));
}

}  // namespace UI_BattleAutoTest_cpp
