// The enhance page against the game server: the price, stone and socket rules, the (5,22) request as sent, the
// outcome of each reply, and the automatic run.

#include "EquipPagesKit.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using En = UI_EqEnhance;

namespace UI_EqEnhanceTest_cpp {
// A second call with the same id replaces the text. The id goes in twice, as the key and inside
// the entry, so the two agree.
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}
}  // namespace UI_EqEnhanceTest_cpp

// Requests leave through the bench's game socket and answers come in through Deliver. A test owns
// a piece with Own, shows it with Open, reads what was sent with Steps and answers with Reply.
// Owning comes first, because Open picks a piece by its card index.
class UI_EqEnhanceTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        GData::mEqEnhancePriceAy.clear();
        // Entry i costs 100 + i, so a price tells which entry was read. 113 is entry 13, which is
        // rarity 2 at level 3: (2 - 1) * 10 + 3.
        for (std::uint32_t i = 0; i < 60; ++i) GData::mEqEnhancePriceAy.push_back(100 + i);
        GData::mRoleData.gameCoin = 100000;
        // Five of each stone is less than the 10 steps an automatic run is first set to, so the
        // tests that start a run with this stock lower the count first.
        GData::mRoleData.Equip_Enhance_Stone = {5, 5, 5};
        GData::mRoleData.ticket_EqEnhanceBless = 3;
        // The texts are short and differ from each other, so an expected string shows which id was
        // picked and how its placeholders were filled.
        UI_EqEnhanceTest_cpp::Text(10102, u"Forge it further");
        UI_EqEnhanceTest_cpp::Text(10103, u"At the top");
        UI_EqEnhanceTest_cpp::Text(10104, u"bless note");
        UI_EqEnhanceTest_cpp::Text(10115, u"Stone I");
        UI_EqEnhanceTest_cpp::Text(10116, u"Stone II");
        UI_EqEnhanceTest_cpp::Text(10117, u"Stone III");
        UI_EqEnhanceTest_cpp::Text(10120, u"level {0} reached");
        UI_EqEnhanceTest_cpp::Text(10121, u"coins short");
        UI_EqEnhanceTest_cpp::Text(10122, u"tickets short");
        UI_EqEnhanceTest_cpp::Text(10123, u"count done");
        UI_EqEnhanceTest_cpp::Text(10124, u"{0} sent: {1}");
        UI_EqEnhanceTest_cpp::Text(10125, u"no {0}");
        UI_EqEnhanceTest_cpp::Text(10126, u"Automatic enhance");
        UI_EqEnhanceTest_cpp::Text(10127, u"auto bless note");
        UI_EqEnhanceTest_cpp::Text(10128, u"{0} sent, target {1}, {2} left");
        UI_EqEnhanceTest_cpp::Text(10130, u"stopped");
        UI_EqEnhanceTest_cpp::Text(15044, u"too few coins");
        // The picks are static and outlive the page, so they are cleared here and again in
        // TearDown; otherwise one test's piece would still be picked in the next.
        En::mWeaponIdx = -1;
        En::mArmorIdx = -1;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // The connection must stand before Deliver can bring in a frame. A failed ASSERT returns
        // from SetUp at once, so the lines below can count on it.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // The windows are closed and two frames are run while the store and the bench still exist. The
    // store is reset after that, and the bench goes last, the reverse of SetUp.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_MsgBoxTitle::CloseAndDestroy();
        En::CloseAndDestroy();
        t.step(2);
        En::mWeaponIdx = -1;
        En::mArmorIdx = -1;
        GData::ResetStore();
        LoginBench::TearDown();
    }

    // An owned weapon (kind 2) or armour piece (kind 3) at bag order kind; returns its card index.
    std::int32_t Own(std::uint8_t kind, std::uint16_t id, std::uint8_t rare, std::uint8_t level,
                     std::array<std::uint16_t, 8> able = {}) {
        // Each piece takes the next place, counted across both kinds. The card index is order *
        // 1000 + place, so an armour piece owned first in a test is 3001 and a weapon owned second
        // is 2002.
        return bag_test::Own({.kind = kind,
                              .id = id,
                              .rare = rare,
                              .level = level,
                              .place = static_cast<std::uint8_t>(++next_),
                              .able = able,
                              .base = static_cast<std::uint16_t>(kind == 2 ? 120 : 80)});
    }
    // Pass -1 for the side that has no pick. A page that is already loaded is only refreshed, so a
    // reference kept from an earlier Open still names the same page.
    En& Open(std::int32_t wp, std::int32_t ar) {
        En::SetEquip(wp, ar);
        // Both tests are needed, since an instance can exist before its loading is done, and SetUI
        // is meant for a loaded page.
        if (En::IsExist() && En::Inst()->IsLoaded()) {
            En::Inst()->SetUI();
            return *En::Inst();
        }
        En::Inst()->Show(true);
        // ASSERT_TRUE cannot stand here, because it returns without a value and this method must
        // return a reference. A page that fails to load is reported and the test runs on.
        EXPECT_TRUE(t.stepUntil([] { return En::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *En::Inst();
    }
    // The driver is made anew on each call, so it works on the page instance of that moment.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &En::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_EqEnhance/" + path; }
    bool Enabled(const std::string& path) { return bag_test::Enabled(Ui(), P(path)); }
    // The sliding panels are moved and not switched off: x is 0 when one is in view and 800 when
    // it is parked, so tests read the position where activeSelf would tell nothing.
    float X(const std::string& path) { return Ui().find(P(path))->transform().localPosition().x; }
    // The list holds every step sent since the test began and is not emptied by reading. Tests
    // therefore compare its size before and after an action.
    std::vector<std::vector<std::uint8_t>> Steps() {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(5, 22)) out.push_back(f.payload);
        return out;
    }
    // A reply to the last step: the same piece at newLevel.
    void Reply(std::uint8_t kind, std::int32_t cardIndex, std::uint16_t id, std::uint8_t newLevel) {
        // The index is split back into order and place: 2003 goes out as 2 and 3. The leading 1
        // marks a result that carries a piece; a refusal is a single 0. No request has to be out,
        // so a test may deliver outcomes alone.
        Deliver(5, 22,
                wire::Writer()
                    .u8(1)
                    .u8(kind)
                    .u8(static_cast<std::uint8_t>(cardIndex / 1000))
                    .u8(static_cast<std::uint8_t>(cardIndex % 1000))
                    .u16(id)
                    .u8(newLevel));
    }
    // The 70 frames must outlast the pause between a reply and the page's refresh. In an automatic
    // run the next step also goes out within this time.
    void Second() { t.step(70); }

    // The count starts at 0 and is raised before use, so places begin at 1. GoogleTest builds a
    // new fixture for each test, so it starts over each time.
    int next_ = 0;
};

TEST_F(UI_EqEnhanceTest, PricesAndStonesFollowRarityAndLevel) {
    struct Case {
        std::int32_t rare, level;
        std::uint32_t price;
    };
    // The entry is (rarity - 1) * 10 + level. Rarity 6 at level 9 gives 59, the last entry, and
    // rarity 7 at level 0 gives 60, one past the end, so the price is 0. Rarity 0 at level 3 gives
    // -7, which must yield 0 too and not read before the table.
    for (const Case& c :
         {Case{2, 3, 113}, Case{1, 0, 100}, Case{0, 3, 0}, Case{-1, 5, 0}, Case{6, 9, 159}, Case{7, 0, 0}})
        EXPECT_EQ(En::GetNeedCoin(c.rare, c.level), c.price) << c.rare << " " << c.level;
    // Rarities 3, 4 and 5 have stones 0, 1 and 2, and 6 shares stone 2 with 5. Whatever lies
    // outside that range falls back to stone 0.
    const std::pair<std::int32_t, std::int32_t> stones[] = {{3, 0}, {4, 1}, {5, 2}, {6, 2}, {2, 0}, {7, 0}, {0, 0}};
    for (const auto& [rare, idx] : stones) EXPECT_EQ(En::GetEnStoneIdx(rare), idx) << rare;
}

TEST_F(UI_EqEnhanceTest, TheRefreshShowsSocketsBlessingAndTheTopLevel) {
    // The three counts differ, so the shown number tells the stone index. Index 1 is empty to
    // leave the rarity 4 weapon below without a stone.
    GData::mRoleData.Equip_Enhance_Stone = {4, 0, 9};
    const std::int32_t r2 = Own(2, 500, 2, 3);
    En& s = Open(r2, -1);
    // The level is written with a full-width plus sign, so a search for the ASCII one would find
    // nothing.
    EXPECT_NE(Ui().plainText(P("L_EqName")).find(u" ＋3"), std::u16string::npos);
    EXPECT_FALSE(Ui().activeSelf(P("G_Bead/G_Bead_0")));
    EXPECT_FALSE(Ui().activeSelf(P("G_Bead/G_Bead_1")));
    EXPECT_EQ(X("G_LockLiquid"), 800.0f) << "no blessing below level 7";
    EXPECT_EQ(Ui().text(P("G_MoneyInfo/G_Cost/L_Cost")), u"113");
    EXPECT_EQ(Ui().text(P("G_StoneInfo/G_Have/L_Have")), u"4") << "stone index 0";
    EXPECT_EQ(Ui().text(P("G_StoneInfo/G_Cost/L_Cost")), u"1");
    EXPECT_TRUE(Enabled("B_Ok"));

    // Rarity 4 at 9: both sockets shown, the first open with its bead, the second locked; no stone of index 1.
    const std::int32_t r4 = Own(2, 501, 4, 9, {37001, 1, 2, 0, 0, 0, 0, 0});
    Open(r4, -1);
    EXPECT_TRUE(Ui().activeSelf(P("G_Bead/G_Bead_0")));
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_0/S_Bead")), 1.0f);
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_0/S_Lock")), 0.0f);
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_1/S_Bead")), 0.0f);
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_1/S_Lock")), 1.0f);
    EXPECT_EQ(X("G_LockLiquid"), 0.0f);
    EXPECT_EQ(Ui().text(P("G_LockLiquid/G_Pos/L_Num")), u"3");
    EXPECT_FALSE(Enabled("B_Ok")) << "no stone";
    // The check must agree with the button's state, as a step can also be asked for without a tap.
    EXPECT_FALSE(s.ChkEnhance(false));

    // Rarity 3 at 5: only the first socket, locked.
    Open(Own(3, 600, 3, 5), -1);
    // next_ still holds the place of the piece just owned, 3, so this rebuilds its index 3003 and
    // opens it on the armour side.
    Open(-1, GFunction::GetCardIndex(3, static_cast<std::uint8_t>(next_)));
    EXPECT_TRUE(Ui().activeSelf(P("G_Bead/G_Bead_0")));
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_0/S_Lock")), 1.0f);
    EXPECT_FALSE(Ui().activeSelf(P("G_Bead/G_Bead_1")));
    EXPECT_EQ(s.EqData().bagType, 3);

    // Level 10: the forging text and button for a forgeable weapon, the plain text otherwise.
    const std::int32_t top = Own(2, 502, 5, 10);
    // The key alone makes weapon 502 forgeable; the list behind it is empty. Weapon 503 below has
    // no key and so gets the plain text.
    GData::mForgingBaseWpDic.insert_or_assign(502, engine::TableVec<std::uint16_t>{});
    Open(top, -1);
    EXPECT_EQ(Ui().text(P("G_EquipInfo/G_Info/L_EnMax")), u"Forge it further");
    EXPECT_TRUE(Ui().activeSelf(P("B_GoForg")));
    EXPECT_FALSE(Ui().activeSelf(P("B_Ok")));
    EXPECT_FALSE(Ui().activeSelf(P("B_Auto")));
    EXPECT_FALSE(Ui().activeSelf(P("G_MoneyInfo")));
    Open(Own(2, 503, 5, 10), -1);
    EXPECT_EQ(Ui().text(P("G_EquipInfo/G_Info/L_EnMax")), u"At the top");
    EXPECT_FALSE(Ui().activeSelf(P("B_GoForg")));

    // The piece gone from the bag: the pick is forgotten and the page shows the empty state.
    GData::PlayerWeaponBag.pop_back();
    // The last weapon in the bag is 503, the one being shown. SetUI finds no card for the pick and
    // must drop it, or the page would go on showing a piece that is gone.
    s.SetUI();
    EXPECT_TRUE(En::IsEmpty());
    EXPECT_TRUE(Ui().activeSelf(P("G_EquipInfo/S_AddIcon")));
    EXPECT_FALSE(Ui().activeSelf(P("G_EquipInfo/G_Info")));
    EXPECT_FALSE(Ui().activeSelf(P("B_Ok")));
    EXPECT_EQ(Ui().text(P("G_StoneInfo/G_Cost/L_Cost")), u"0");
}

TEST_F(UI_EqEnhanceTest, OkSendsOneStepWithTheBlessingFromLevelSeven) {
    const std::int32_t ar7 = Own(3, 700, 5, 7);
    En& s = Open(-1, ar7);
    s.SetBless(true);
    t.step(2);
    EXPECT_TRUE(s.BlessOn());
    // Any box that came up with the toggle is taken away, and two frames are run, so that nothing
    // covers the button at the tap.
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    ASSERT_TRUE(Ui().tap(P("B_Ok")));
    // The level byte is the one asked for, 7 + 1, while the price belongs to the present level: (5
    // - 1) * 10 + 7 = 47, so 147. The id 700 is 0x02BC, sent low byte first, and the price fills
    // four bytes.
    ASSERT_EQ(Steps().size(), 1u);
    // kind 3, order 3, index 1, id 700, level 8, price of entry 47, blessing 1.
    EXPECT_EQ(Steps()[0], (std::vector<std::uint8_t>{3, 3, 1, 0xBC, 0x02, 8, 147, 0, 0, 0, 1}));
    EXPECT_FALSE(Enabled("B_Ok")) << "locked while the step is out";
    // No reply is delivered here, so the wait is ended by hand; the Open that follows refreshes
    // the page for the next step.
    game->ForceStopWaitServer();

    // At level 6 the byte is 0 whatever the toggle shows.
    const std::int32_t ar6 = Own(3, 701, 5, 6);
    Open(-1, ar6);
    EXPECT_TRUE(s.BlessOn());
    s.BtnOkClick();
    ASSERT_EQ(Steps().size(), 2u);
    // The place is now 2, the level asked for is 7 and the price is entry 46. The blessing depends
    // on the level the piece has, 6, and not on the level it would reach.
    EXPECT_EQ(Steps()[1], (std::vector<std::uint8_t>{3, 3, 2, 0xBD, 0x02, 7, 146, 0, 0, 0, 0}));
    game->ForceStopWaitServer();

    // Refusals: the check stops before anything is sent.
    GData::mRoleData.gameCoin = 10;
    // The step would cost 146 and 10 coins are held, so the check answers with a box. The button
    // must come back on, or the player could not try again after earning coins.
    s.BtnOkClick();
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 15044);
    EXPECT_TRUE(Enabled("B_Ok")) << "the lock is released";
    GData::mRoleData.gameCoin = 100000;
    Open(Own(2, 510, 7, 2), -1);  // entry 62 lies outside the table
    EXPECT_EQ(Ui().text(P("G_MoneyInfo/G_Cost/L_Cost")), u"0");
    EXPECT_TRUE(Enabled("B_Ok")) << "the refresh does not test the price";
    s.BtnOkClick();
    // The count is still 2 after both refusals, the one for coins and the one for a price outside
    // the table.
    EXPECT_EQ(Steps().size(), 2u);
}

TEST_F(UI_EqEnhanceTest, EachOutcomePlaysItsEffectAndTheLevelShowsASecondLater) {
    // The mission row and the entry in slot 0 share the id 1. With both in place, a counted rise
    // shows up as a (6,2) request.
    GData::mMissionDataDic.insert_or_assign(1, [] {
        TMissionData row;
        row.ID = 1;
        row.Condition.kind = static_cast<std::uint8_t>(EMissionCond::EnhanceEqTimes);
        row.Condition.Pras = {0, 99};
        return row;
    }());
    GData::mMissionAy[0] = {1, 0, 0, false, true, 0};
    // This counts all mission requests since the test began, so the expected numbers below only
    // grow.
    const auto missions = [this] { return SentAs(6, 2).size(); };

    const std::int32_t wp = Own(2, 800, 3, 5);
    En& s = Open(wp, -1);
    s.BtnOkClick();
    Reply(2, wp, 800, 6);
    // The bag takes the new level as soon as the reply is read, while the page's title keeps the
    // old one until its refresh.
    EXPECT_EQ(GFunction::FindWeaponByIndex(wp).Level, 6);
    EXPECT_TRUE(Ui().activeSelf(P("G_EffPos/EF_Success")));
    EXPECT_FALSE(Ui().activeSelf(P("G_EffPos/EF_Fail")));
    EXPECT_TRUE(Ui().activeSelf(P("G_Bead/G_Bead_0/EF_G_Bead"))) << "socket 1 opens at 6 from rarity 3";
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_0/S_Lock")), 0.0f);
    EXPECT_EQ(missions(), 1u);
    EXPECT_NE(Ui().plainText(P("L_EqName")).find(u"＋5"), std::u16string::npos) << "the old level until the refresh";
    Second();
    EXPECT_NE(Ui().plainText(P("L_EqName")).find(u"＋6"), std::u16string::npos);
    EXPECT_FALSE(Ui().activeSelf(P("G_EffPos/EF_Success")));

    // 10 at rarity 3 opens nothing for socket 2 (hidden at that rarity).
    GData::PlayerWeaponBag[0].Level = 9;
    // The level was written straight into the bag, so the page is refreshed to start from 9.
    // Without this it would still stand at the 6 of the last outcome.
    s.SetUI();
    // The effect is switched off by hand, so if it is on afterwards, the reply has turned it on.
    Ui().find(P("G_Bead/G_Bead_1/EF_G_Bead"))->setActive(false);
    Reply(2, wp, 800, 10);
    EXPECT_FALSE(Ui().activeSelf(P("G_Bead/G_Bead_1/EF_G_Bead")));
    EXPECT_EQ(missions(), 2u);
    Second();

    // A fall: the fall effect, no mission; no change: the no-change effect, no mission.
    GData::PlayerWeaponBag[0].Level = 8;
    s.SetUI();
    Reply(2, wp, 800, 7);
    EXPECT_TRUE(Ui().activeSelf(P("G_EffPos/EF_Hopeless")));
    EXPECT_FALSE(Ui().activeSelf(P("G_EffPos/EF_Fail")));
    EXPECT_EQ(s.LastShownOutcome(), -1);
    // This reply comes before the pause of the last one is over. The stored level is already 7, so
    // 7 again counts as no change, and the fall effect must give way to the new one.
    Reply(2, wp, 800, 7);
    EXPECT_TRUE(Ui().activeSelf(P("G_EffPos/EF_Fail")));
    EXPECT_FALSE(Ui().activeSelf(P("G_EffPos/EF_Hopeless")));
    EXPECT_EQ(s.LastShownOutcome(), 0);
    EXPECT_EQ(missions(), 2u) << "only a rise counts";
    // Another id at that place: nothing stored, the no-change effect.
    Reply(2, wp, 801, 9);
    // The place held 800 and the reply named 801. The level 9 it carried is dropped and the piece
    // stays at 7.
    EXPECT_EQ(GFunction::FindWeaponByIndex(wp).Level, 7);
    EXPECT_EQ(s.LastShownOutcome(), 0);
    // The pending refresh is let through before the page turns to another piece.
    Second();

    // From rarity 4 the second socket opens at 10, and not on the way there.
    const std::int32_t r4 = Own(2, 802, 4, 8);
    Open(r4, -1);
    // The socket must be in view, or the check that its effect stays off would hold for a hidden
    // socket as well and prove nothing.
    ASSERT_TRUE(Ui().activeSelf(P("G_Bead/G_Bead_1")));
    Ui().find(P("G_Bead/G_Bead_1/EF_G_Bead"))->setActive(false);
    Reply(2, r4, 802, 9);
    EXPECT_FALSE(Ui().activeSelf(P("G_Bead/G_Bead_1/EF_G_Bead")));
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_1/S_Lock")), 1.0f);
    Second();
    Reply(2, r4, 802, 10);
    EXPECT_TRUE(Ui().activeSelf(P("G_Bead/G_Bead_1/EF_G_Bead")));
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_1/S_Lock")), 0.0f);
    Second();
    // The reply opened the lock at once; the refresh then works it out again from the stored level
    // 10 and must come to the same state.
    EXPECT_EQ(Ui().alpha(P("G_Bead/G_Bead_1/S_Lock")), 0.0f) << "the refresh keeps it open";

    // A refusal: the box, whose button refreshes the page.
    Deliver(5, 22, wire::Writer().u8(0));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"May the light embrace you.");
}

TEST_F(UI_EqEnhanceTest, TheAutomaticSetUpFollowsTheStonesAndTheLevels) {
    GData::mRoleData.Equip_Enhance_Stone = {4, 0, 0};
    const std::int32_t lv3 = Own(2, 900, 3, 3);
    En& s = Open(lv3, -1);
    s.BtnOpenAuto();
    // The first target is 6, or the present level + 1 where that is higher: level 3 gives 6, while
    // level 8 at the end of this test gives 9.
    EXPECT_EQ(s.AutoEnTargetLv(), 6);
    // The count starts at 10 whatever the stock is. Too few stones only disable the start button
    // and colour the cost.
    EXPECT_EQ(s.AutoEnTargetCount(), 10);
    EXPECT_EQ(X("Grp_Auto"), 0.0f);
    EXPECT_FALSE(Enabled("Grp_Auto/Board/B_Start")) << "4 stones for 10 steps";
    // The colour code stands in the text itself: FF151E when the stones fall short, FFFFFF when
    // they suffice.
    EXPECT_EQ(Ui().text(P("Grp_Auto/Board/G_Cost/L_Cost")), u"[FF151E]10");
    for (int i = 0; i < 6; ++i) s.ClickCountDec();
    EXPECT_EQ(s.AutoEnTargetCount(), 4);
    EXPECT_TRUE(Enabled("Grp_Auto/Board/B_Start"));
    EXPECT_EQ(Ui().text(P("Grp_Auto/Board/G_Cost/L_Cost")), u"[FFFFFF]4");
    s.ClickCountAdd();
    EXPECT_EQ(s.AutoEnTargetCount(), 4) << "never past the stones";
    GData::mRoleData.Equip_Enhance_Stone = {50, 0, 0};
    for (int n = 1; n <= 25; ++n) s.LongClickCountAdd(nullptr, n);
    EXPECT_EQ(s.AutoEnTargetCount(), 50) << "a hold adds up to 20 a repeat, never past the stones";
    // The change is clamped and not refused: from 50, a change of -100 ends at 1, since a run has
    // at least one step.
    s.AddEnTargetCount(-100, true);
    EXPECT_EQ(s.AutoEnTargetCount(), 1);
    s.ClickCountDec();
    EXPECT_EQ(s.AutoEnTargetCount(), 1);

    // Levels: never below the opening level + 1, never above 10.
    for (int i = 0; i < 3; ++i) s.ClickLvDec();
    // Three clicks down from 6 would reach 3, the level the weapon has already. The target stops
    // at 4, so a run always has a level to gain.
    EXPECT_EQ(s.AutoEnTargetLv(), 4);
    for (int i = 0; i < 9; ++i) s.ClickLvAdd();
    EXPECT_EQ(s.AutoEnTargetLv(), 10);
    EXPECT_EQ(Ui().text(P("Grp_Auto/Board/L_LvTarget")), u"10");
    s.BtnAutoCancel();
    EXPECT_EQ(X("Grp_Auto"), 800.0f);

    Open(Own(2, 901, 3, 8), -1);
    s.BtnOpenAuto();
    EXPECT_EQ(s.AutoEnTargetLv(), 9);
}

TEST_F(UI_EqEnhanceTest, ARunSendsItsCountThenNamesWhyItEnded) {
    const std::int32_t wp = Own(2, 950, 3, 2);
    En& s = Open(wp, -1);
    ASSERT_TRUE(Ui().tap(P("B_Auto")));
    // The count starts at 10, so -8 leaves two steps, within the five stones held.
    s.AddEnTargetCount(-8, true);  // 2 steps
    ASSERT_TRUE(Ui().tap(P("Grp_Auto/Board/B_Start")));
    EXPECT_TRUE(s.IsAutoEn());
    EXPECT_EQ(X("G_AutoInfo"), 0.0f);
    // The first step goes out with the start itself, so the panel already reads 1 sent and 1 left.
    EXPECT_EQ(Ui().text(P("G_AutoInfo/Board/L_Info1")), u"1 sent, target 6, 1 left");
    ASSERT_EQ(Steps().size(), 1u);
    // Byte 5 of the request is the level asked for, here 2 + 1.
    EXPECT_EQ(Steps()[0][5], 3);
    Reply(2, wp, 950, 3);
    Second();
    // The second step follows the refresh and not the reply itself, so the time has to pass before
    // it is counted.
    ASSERT_EQ(Steps().size(), 2u);
    // A fall goes on from the lower level.
    Reply(2, wp, 950, 2);
    Second();
    EXPECT_EQ(Steps().size(), 2u) << "exactly the count";
    EXPECT_FALSE(s.IsAutoEn());
    EXPECT_EQ(X("G_AutoInfo"), 800.0f);
    // The box loads over several frames. IsExist is asked first, so Inst() is reached only once
    // there is a box.
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBoxTitle::IsExist() && UI_MsgBoxTitle::Inst()->IsLoaded(); }, 60));
    t.step(2);
    EXPECT_EQ(engine::testkit::UiDriver(t, &UI_MsgBoxTitle::Inst()->object()).plainText("UI_MsgBoxTitle/L_Msg"),
              u"2 sent: count done");
    EXPECT_TRUE(Enabled("B_Ok"));

    // Stopping while a step is out: the step still lands, and nothing more is sent.
    UI_MsgBoxTitle::CloseAndDestroy();
    s.BtnOpenAuto();
    s.BtnAutoStart();
    ASSERT_EQ(Steps().size(), 3u);
    // The step is already with the server, so stopping ends the run but cannot take it back. Its
    // reply must still be stored, hence level 3 below.
    s.BtnStopAutoEnhance();
    Reply(2, wp, 950, 3);
    Second();
    EXPECT_EQ(GFunction::FindWeaponByIndex(wp).Level, 3);
    EXPECT_EQ(Steps().size(), 3u);
    EXPECT_TRUE(Enabled("B_Ok"));

    // Reasons join in their order.
    GData::mRoleData.gameCoin = 0;
    GData::mRoleData.Equip_Enhance_Stone = {0, 0, 0};
    // The start is called directly, past the button. It does its own check, sends nothing and
    // still reports the run, with 0 steps. Coins come before the stone, whose name follows from
    // rarity 3, index 0.
    s.BtnAutoStart();
    EXPECT_EQ(Steps().size(), 3u);
    t.step(3);
    EXPECT_EQ(engine::testkit::UiDriver(t, &UI_MsgBoxTitle::Inst()->object()).plainText("UI_MsgBoxTitle/L_Msg"),
              u"0 sent: coins short、no Stone I");
}

// The target raised on the panel ends the run on the level reached, whatever count is left; so it does when the
// reason's text is missing from the tables.
TEST_F(UI_EqEnhanceTest, ARunEndsAtTheTargetLevelItWasGiven) {
    struct Case {
        bool text;
        std::u16string box;
    };
    // In the second case the reason comes out empty. The run must still stop, so its end may not
    // be judged by whether there is a text to show.
    const Case cases[] = {{true, u"3 sent: level 9 reached"}, {false, u"3 sent: "}};
    std::uint16_t id = 960;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.text) GData::mCommonStrDic.erase(10120);
        // The id is raised first, so the two weapons are 961 and 962, and the replies below use
        // the same id.
        const std::int32_t wp = Own(2, ++id, 3, 6);
        En& s = Open(wp, -1);
        // The steps of the first case are still in the list, so the second counts from here.
        const std::size_t before = Steps().size();
        ASSERT_TRUE(Ui().tap(P("B_Auto")));
        EXPECT_EQ(s.AutoEnTargetLv(), 7);
        ASSERT_TRUE(Ui().tap(P("Grp_Auto/Board/B_LvAdd")));
        ASSERT_TRUE(Ui().tap(P("Grp_Auto/Board/B_LvAdd")));
        ASSERT_EQ(s.AutoEnTargetLv(), 9);
        // Ten less five leaves 5 steps, more than the three needed to go from 6 to 9. The target
        // is thus what ends the run, not the count.
        s.AddEnTargetCount(-5, true);  // 5 steps, as many as the stones
        ASSERT_TRUE(Ui().tap(P("Grp_Auto/Board/B_Start")));
        for (std::uint8_t level = 7; level <= 9; ++level) {
            // One step is out ahead of each reply: one before the reply to 7, two before 8 and
            // three before 9.
            ASSERT_EQ(Steps().size() - before, level - 6u) << "before " << int(level);
            EXPECT_EQ(Steps().back()[5], level);
            Reply(2, wp, id, level);
            Second();
        }
        EXPECT_EQ(Steps().size() - before, 3u) << "nothing past the target";
        EXPECT_FALSE(s.IsAutoEn());
        ASSERT_TRUE(t.stepUntil([] { return UI_MsgBoxTitle::IsExist() && UI_MsgBoxTitle::Inst()->IsLoaded(); }, 60));
        t.step(2);
        EXPECT_EQ(engine::testkit::UiDriver(t, &UI_MsgBoxTitle::Inst()->object()).plainText("UI_MsgBoxTitle/L_Msg"),
                  c.box);
        // The box must be gone before the next case, or the wait above would be met at once by the
        // old one.
        UI_MsgBoxTitle::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(UI_EqEnhanceTest, TheTwoBlessingTogglesMirrorWithoutLooping) {
    En& s = Open(Own(2, 990, 5, 8), -1);
    s.SetBless(true);
    EXPECT_TRUE(s.BlessOn());
    // Each toggle sets the other to match. If a setter passed on a value that had not changed, the
    // two would call each other without end.
    s.SetAutoBless(false);
    EXPECT_FALSE(s.BlessOn());
    s.SetAutoBless(true);
    EXPECT_TRUE(s.BlessOn());
}

}  // namespace
