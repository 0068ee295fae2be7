// The player information dialog: its rows and item list, the comment and the name change against the game server.

#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_PlayerInfomation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

void SetInfoText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// A player at level 20 of a 30-level table with a small bag and a main team led by card 301.
void SetInfoPlayer() {
    GData::mRoleData = TRoleData{};
    TRoleData& role = GData::mRoleData;
    role.roleName = u"Mira";
    role.roleLV = 20;
    role.roleExp = 150;
    role.freeMoney = 1200;
    role.payMoney = 80;
    role.gameCoin = 456789;
    role.vipRank = 2;
    role.vipPoint = 30;
    GData::mPlayerLvDic.clear();
    // At level 20 the next level takes 400 experience, so the 150 above leave 250 to go; the 12
    // and 95 return in the icon and Bp rows.
    GData::mPlayerLvDic.insert_or_assign(20, TPlayerLvData{20, 400, 60, 20, 12, 95});
    GData::mPlayerLvDic.insert_or_assign(30, TPlayerLvData{30, 900, 80, 30, 20, 150});
    GData::mVipDataList.assign(3, TVip{});
    // Rank r reads entry r - 1, so rank 2 has the limit 120; with three entries, rank 3 is the top
    // one.
    GData::mVipDataList[1].upVal = 120;  // rank 2
    GData::PlayerCharacterBag.assign(3, TCharacterData{});
    GData::PlayerCharacterBagCountMax = 50;
    GData::mGachaSaveDic.clear();
    GData::mStoreSaveDic.clear();
    GData::mChangeNameTime = 0;
}

// These are globals and a static member that outlive the fixture; a leftover store price or
// waiting time would change how the next rename test runs.
void ClearInfoPlayer() {
    GData::mRoleData = TRoleData{};
    GData::mPlayerLvDic.clear();
    GData::mVipDataList.clear();
    GData::PlayerCharacterBag.clear();
    GData::PlayerCharacterBagCountMax = 0;
    GData::mGachaSaveDic.clear();
    GData::mStoreSaveDic.clear();
    GData::mChangeNameTime = 0;
    UI_PlayerInfomation::mNewName.clear();
}

class UI_PlayerInfomationTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        SetInfoText(50028, u"(no comment)");
        SetInfoText(50248, u"EXP to go");
        SetInfoText(92004, u"[comment word]");
        SetInfoText(92005, u"wait {0}");
        SetInfoText(92006, u"rename for {0}: {1}?");
        SetInfoText(92007, u"renamed");
        // Short marks in brackets make a joined message readable: [name][long] shows that both
        // parts came, and in which order.
        SetInfoText(60066, u"[name]");
        SetInfoText(60065, u"[long]");
        SetInfoText(60027, u"[word]");
        SetInfoText(145013, u"MAX");
        GData::mDirtyStrDic.clear();
        // The one forbidden word; it is found inside a longer text too, as abcdefbad shows below.
        GData::mDirtyStrDic.insert_or_assign(7, TTextUshortIdData{7, u"bad"});
        SetInfoPlayer();
        // The comment and name requests go out on this connection, so it has to stand before a
        // test submits anything.
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        GData::mDirtyStrDic.clear();
        GData::mCommonStrDic.clear();
        ClearInfoPlayer();
        LoginBench::TearDown();
    }

    UI_PlayerInfomation& Open() {
        ShowLoaded<UI_PlayerInfomation>(t);
        t.step();
        return *UI_PlayerInfomation::Inst();
    }
    // Made anew for each call on the current instance, so the dialog has to be open first.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_PlayerInfomation::Inst()->object()); }
    std::u16string Row(const char* row) { return Ui().text(std::string("UI_PlayerInfomation/DataInfo/") + row); }
    // Types into the open input box and presses OK.
    void Submit(const std::u16string& text) {
        UI_PlayerInfomation::Inst()->InputField()->setValue(text);
        Ui().click("UI_PlayerInfomation/InputBox/B_OK");
        t.step(2);
    }
    bool InputOpen() { return Ui().activeSelf("UI_PlayerInfomation/InputBox"); }
};

TEST_F(UI_PlayerInfomationTest, TheRowsShowThePlayer) {
    Open();
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/TopLabel"), u"Mira");
    EXPECT_EQ(Row("Grp_Lv/LvText"), u"20");
    EXPECT_EQ(Row("Grp_Lv/Text"), u"250 EXP to go");
    EXPECT_EQ(Row("Grp_Bag/Text"), u"3 / 50");
    EXPECT_EQ(Row("Grp_Bp/Text"), u"95");
    EXPECT_EQ(Row("Grp_Icon1/Text"), u"12%");
    EXPECT_EQ(Row("Grp_Icon2/Text"), u"12%");
    // Free and paid money together: 1200 + 80; the breakdown below shows them apart.
    EXPECT_EQ(Row("Grp_Crs/Text"), u"1280");
    EXPECT_EQ(Row("Grp_Coin/Text"), u"456789");
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/CrsInfo/L2_Num"), u"1200");
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/CrsInfo/L1_Num"), u"80");
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/PrestigeExp/Text"), u"30/120");
    // 30 / 120 = 0.25, the limit coming from the row of rank 2.
    EXPECT_FLOAT_EQ(Ui().fill("UI_PlayerInfomation/PrestigeExp/ExpBar"), 0.25f);
    EXPECT_EQ(Ui().sprite("UI_PlayerInfomation/B_Prestige/Background"), "UI_072");
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/MsgBox/InfoText"), u"(no comment)");
    EXPECT_FALSE(Ui().activeSelf("UI_PlayerInfomation/CrsInfo"));
    Ui().click("UI_PlayerInfomation/DataInfo/B_Crs");
    EXPECT_TRUE(Ui().activeSelf("UI_PlayerInfomation/CrsInfo")) << "the crystal button toggles the breakdown";
}

// The edges of the level and prestige tables give plain numbers: nothing wraps below zero, nothing divides by 0.
TEST_F(UI_PlayerInfomationTest, TopLevelAndPrestigeEdgesStaySound) {
    struct Case {
        std::uint32_t levelUpExp, exp, needed;
    };
    // The third case is the wrap: 400 - 900 in unsigned 32-bit arithmetic would be 4294966796
    // instead of 0.
    for (const Case& c : std::vector<Case>{{400, 150, 250}, {400, 400, 0}, {400, 900, 0}, {1, 0, 1}}) {
        EXPECT_EQ(UI_PlayerInfomation::ExpToNextLevel(c.levelUpExp, c.exp), c.needed) << c.levelUpExp << " " << c.exp;
    }
    struct Vip {
        std::uint8_t rank;
        std::uint32_t points;
        float fill;
        std::u16string text;
    };
    // Needs the three rows from SetInfoPlayer. Points beyond the limit stop the bar at 1 but stay
    // in the text (500/120); rank 3 and a rank above the table read as full, with MAX for the
    // limit.
    const std::vector<Vip> vips = {
        {0, 0, 0.0f, u"0/0"},                                  // rank 0 has no row
        {0, 15, 0.0f, u"15/0"},                                //
        {2, 30, 0.25f, u"30/120"},                             //
        {2, 500, 1.0f, u"500/120"}, {3, 77, 1.0f, u"77/MAX"},  // the top rank
        {9, 77, 1.0f, u"77/MAX"},
    };
    for (const Vip& v : vips) {
        SCOPED_TRACE(static_cast<int>(v.rank));
        const float fill = UI_PlayerInfomation::VipFill(v.rank, v.points);
        // For rank 0 a plain division would give NaN for 0 / 0 and infinity for 15 / 0, so
        // finiteness is checked apart from the value.
        EXPECT_TRUE(std::isfinite(fill));
        EXPECT_FLOAT_EQ(fill, v.fill);
        EXPECT_EQ(UI_PlayerInfomation::VipText(v.rank, v.points), v.text);
    }
    // The same edges through the dialog: level 30 is the last row and 1000 exceeds its 900, and
    // rank 0 has no limit. Set before Open, which fills the rows.
    GData::mRoleData.roleLV = 30;
    GData::mRoleData.roleExp = 1000;
    GData::mRoleData.vipRank = 0;
    GData::mRoleData.vipPoint = 10;
    Open();
    EXPECT_EQ(Row("Grp_Lv/Text"), u"0 EXP to go");
    EXPECT_FLOAT_EQ(Ui().fill("UI_PlayerInfomation/PrestigeExp/ExpBar"), 0.0f);
}

// The item list: the owned-only codes first, then the sixteen fixed codes (owned or not), then public orders,
// the private orders of each gacha (normal ones first), then refine tickets; rows past the layout's eight are
// made from the first one, and a later fill with fewer items hides the rows it no longer uses.
TEST_F(UI_PlayerInfomationTest, TheItemListKeepsItsOrderAndGrowsItsRows) {
    TRoleData& role = GData::mRoleData;
    role.Medal2 = 3;
    role.FriendPoint = 10;
    role.NormalOrderTicket = 2;
    role.RareRefineTicket = 5;
    // Gacha 7 has two amounts, 4 and 1, and so gives two rows, kinds 17 and 18; gacha 9 has 0 and
    // 2 and gives only the kind 18 row.
    GData::mGachaSaveDic.insert_or_assign(7, TGachaSave{7, 0, 4, 1, 0, 0});
    GData::mGachaSaveDic.insert_or_assign(9, TGachaSave{9, 0, 0, 2, 0, 0});
    using Entry = std::tuple<std::uint8_t, std::int32_t, std::uint32_t>;
    std::vector<Entry> expected = {{20, 2, 3}};
    for (const std::int32_t code : UI_PlayerInfomation::mResourceKindAy) {
        // A code below 100 is the kind itself with parameter 0; a longer one holds the parameter
        // in its last digit, so 132 would mean kind 13, parameter 2. Just kind 21, the friend
        // points, has an amount here; the other fixed rows show 0.
        const auto kind = static_cast<std::uint8_t>(code < 100 ? code : code / 10);
        expected.emplace_back(kind, code < 100 ? 0 : code % 10, kind == 21 ? 10u : 0u);
    }
    expected.insert(expected.end(), {{16, 1, 2}, {17, 7, 4}, {18, 7, 1}, {18, 9, 2}, {13, 2, 5}});

    UI_PlayerInfomation& info = Open();
    ASSERT_EQ(info.UsedResourceRows(), static_cast<int>(expected.size()));
    // The row list may be longer than the used count: rows are kept and hidden, not removed.
    ASSERT_GE(info.ResourceRows().size(), expected.size());
    const float top = info.ResourceRows()[0].rootObj->transform().localPosition().y;
    // The spacing is taken from the first two rows, so row i, copied or from the layout, must lie
    // at top + i * gap.
    const float gap = info.ResourceRows()[1].rootObj->transform().localPosition().y - top;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [kind, parameter, amount] = expected[i];
        const UI_PlayerInfomation::mPlayerDataText& row = info.ResourceRows()[i];
        EXPECT_EQ(row.rootObj->name(), "Grp_Icon_" + std::to_string(i));
        EXPECT_FLOAT_EQ(row.rootObj->transform().localPosition().y, top + static_cast<float>(i) * gap);
        EXPECT_EQ(row.imgObj->spriteName(), GFunction::GetRewardPicName(kind, parameter, false));
        EXPECT_EQ(row.content->text(), engine::text::format(u"{0}", amount));
        EXPECT_TRUE(row.rootObj->activeSelf());
    }

    // Without the medals and the gacha orders four rows fall away: kind 20, gacha 7's two and
    // gacha 9's one. Showing the open dialog again is what refills the list.
    role.Medal2 = 0;
    GData::mGachaSaveDic.clear();
    info.Show(true);
    t.step();
    EXPECT_EQ(info.UsedResourceRows(), static_cast<int>(expected.size()) - 4);
    // The last row of the first fill still exists at its index, only switched off.
    EXPECT_FALSE(info.ResourceRows()[expected.size() - 1].rootObj->activeSelf());
    EXPECT_EQ(info.ResourceRows()[0].content->text(), u"10") << "the friend points lead now";
}

// The comment input starts from the stored comment, never the placeholder; the comment changes only once the
// server has answered (15,1).
TEST_F(UI_PlayerInfomationTest, TheCommentIsKeptOnlyWhenTheServerAnswers) {
    Open();
    Ui().click("UI_PlayerInfomation/B_content");
    ASSERT_TRUE(InputOpen());
    EXPECT_EQ(UI_PlayerInfomation::Inst()->InputField()->value(), u"") << "not the placeholder";
    EXPECT_EQ(UI_PlayerInfomation::Inst()->InputField()->characterLimit, 29);

    Submit(u"(no comment)");
    EXPECT_TRUE(SentAs(15, 1).empty()) << "the placeholder is never sent";
    EXPECT_FALSE(InputOpen());

    Ui().click("UI_PlayerInfomation/B_content");
    // A refused text leaves the box open, so the next Submit goes on without a click on B_content.
    Submit(u"a bad day");
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"[comment word]");
    EXPECT_TRUE(InputOpen());
    EXPECT_TRUE(SentAs(15, 1).empty());
    UI_MsgBox::CloseAndDestroy();

    // The line break is removed before sending, so the payload and the stored comment are one
    // line.
    Submit(u"hello\nworld");
    const std::vector<wire::ClientFrame> sent = SentAs(15, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(wire::Reader(sent[0].payload).text(), u"helloworld");
    EXPECT_TRUE(GFunction::IsWaitServer());
    EXPECT_EQ(GData::mRoleData.roleIntroduction, u"") << "not yet: the server has not answered";
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/MsgBox/InfoText"), u"(no comment)");

    // The answer carries only a result byte, 0 for accepted, so the text shown afterwards is the
    // one the client sent.
    Deliver(15, 1, wire::Writer().u8(0));
    t.step(2);
    EXPECT_EQ(GData::mRoleData.roleIntroduction, u"helloworld");
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/MsgBox/InfoText"), u"helloworld");
    EXPECT_FALSE(InputOpen());

    // A wait the player gives up on leaves the comment as it was.
    Ui().click("UI_PlayerInfomation/B_content");
    EXPECT_EQ(UI_PlayerInfomation::Inst()->InputField()->value(), u"helloworld");
    Submit(u"second");
    // SentAs keeps counting over the whole test: the first comment and this one make two.
    ASSERT_EQ(SentAs(15, 1).size(), 2u);
    game->LeaveWait({});
    t.step(3);
    EXPECT_EQ(GData::mRoleData.roleIntroduction, u"helloworld");
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/MsgBox/InfoText"), u"helloworld");
    EXPECT_TRUE(InputOpen()) << "the text stays for another try";
}

TEST_F(UI_PlayerInfomationTest, NamesAreCheckedBeforeAnythingIsAsked) {
    struct Case {
        std::u16string name;
        std::u16string box;  // empty: accepted
    };
    // The messages of failed checks are joined behind [name]: abcdefbad has nine characters and
    // holds the word, so it gets both. The accepted name stands last, because its (14,13) request
    // stays in SentAs and would fail the emptiness check of a refused name after it.
    const std::vector<Case> cases = {
        {u"abcdefghi", u"[name][long]"},  // 9 characters, whatever the field allows
        {u"abcdefbad", u"[name][long][word]"},
        {u"a bad", u"[name][word]"},
        {u"   ", u"[name][word]"},  // empty once trimmed
        {u"  Nova \n", u""},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.name));
        UI_MsgBox::CloseAndDestroy();
        t.step();
        Ui().click("UI_PlayerInfomation/B_name");
        ASSERT_TRUE(InputOpen());
        // Back to 8 although an earlier case set it to 0: opening the box sets the limit afresh.
        EXPECT_EQ(UI_PlayerInfomation::Inst()->InputField()->characterLimit, 8);
        // Typed past the field's limit, as a paste would arrive.
        UI_PlayerInfomation::Inst()->InputField()->characterLimit = 0;
        Submit(c.name);
        if (c.box.empty()) {
            EXPECT_EQ(UI_PlayerInfomation::mNewName, u"Nova");
            EXPECT_EQ(SentAs(14, 13).size(), 1u) << "the price is asked for";
        } else {
            EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, c.box);
            EXPECT_TRUE(InputOpen());
            EXPECT_TRUE(SentAs(14, 13).empty());
        }
    }
}

TEST_F(UI_PlayerInfomationTest, TheSameNameAndTheWaitingTimeAskNothing) {
    Open();
    Ui().click("UI_PlayerInfomation/B_name");
    EXPECT_EQ(UI_PlayerInfomation::Inst()->InputField()->value(), u"Mira");
    Submit(u"Mira");
    EXPECT_FALSE(InputOpen());
    EXPECT_TRUE(SentAs(14, 13).empty());
    EXPECT_TRUE(SentAs(14, 14).empty());

    // The extra half second keeps the whole seconds left at 3600 while the click is handled; with
    // 3600 exactly, 3599 could be shown.
    GData::mChangeNameTime = GFunction::GetRealTimeTotalSecs() + 3600.5;
    Ui().click("UI_PlayerInfomation/B_name");
    EXPECT_FALSE(InputOpen());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"wait " + GFunction::GetExtraTime(3600));
}

// The whole purchase: the price is asked with (14,13), the player confirms it, (14,14) carries type, price and
// name, and the accepted answer renames the player.
TEST_F(UI_PlayerInfomationTest, ANewNameIsBoughtThroughTheStore) {
    Open();
    Ui().click("UI_PlayerInfomation/B_name");
    Submit(u"Nova");
    const std::vector<wire::ClientFrame> asked = SentAs(14, 13);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(wire::Reader(asked[0].payload).u16(), 15);
    // The price answer names the same type, 15, and the price, 500, which then goes into the
    // question of the message box.
    Deliver(14, 13, wire::Writer().u8(1).u16(15).u32(500).u32(0).u8(0).u8(1));
    t.step(3);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"rename for 500: Nova?");
    EXPECT_FALSE(InputOpen());
    // PressButton is tried again as the engine steps until the box accepts it, up to the limit of
    // 60.
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right); }, 60));
    t.step(2);
    const std::vector<wire::ClientFrame> bought = SentAs(14, 14);
    ASSERT_EQ(bought.size(), 1u);
    // The fields are read in the order they were written, and remaining() at 0 shows that nothing
    // follows the name.
    wire::Reader r(bought[0].payload);
    EXPECT_EQ(r.u16(), 15);
    EXPECT_EQ(r.i32(), 500);
    EXPECT_EQ(r.text(), u"Nova");
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(GData::mRoleData.roleName, u"Mira") << "not before the answer";

    Deliver(14, 14, wire::Writer().u8(0).u16(15).u32(0));
    t.step(2);
    EXPECT_EQ(GData::mRoleData.roleName, u"Nova");
    EXPECT_EQ(Ui().text("UI_PlayerInfomation/TopLabel"), u"Nova");
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"renamed");
}

TEST_F(UI_PlayerInfomationTest, TooFewCrystalsBuyNoName) {
    // 100 in all against a price of 500; the default 1280 would be enough.
    GData::mRoleData.freeMoney = 100;
    GData::mRoleData.payMoney = 0;
    // A price already stored spares the (14,13) question, so the box comes up without a delivery.
    GData::mStoreSaveDic.insert_or_assign(15, TStoreSave{15, 500, 0, 0, 1});
    Open();
    Ui().click("UI_PlayerInfomation/B_name");
    Submit(u"Nova");
    EXPECT_TRUE(SentAs(14, 13).empty()) << "the price is known";
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right); }, 60));
    t.step(2);
    EXPECT_TRUE(SentAs(14, 14).empty());
    EXPECT_EQ(GData::mRoleData.roleName, u"Mira");
}

// The dialog drawn by the capture backend.
class UI_PlayerInfomationCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    UI_PlayerInfomationCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}
    void SetUp() override {
        SetInfoText(50248, u"EXP to go");
        SetInfoPlayer();
        // A stored comment, so the placeholder text need not be set for this fixture; the amounts
        // give the item list some non-zero rows.
        GData::mRoleData.roleIntroduction = u"Hunting crystals in the northern caves. Say hi!";
        GData::mRoleData.FriendPoint = 340;
        GData::mRoleData.Medal2 = 12;
        GData::mRoleData.stageKey1 = 3;
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        GData::mCommonStrDic.clear();
        ClearInfoPlayer();
    }
};

TEST_F(UI_PlayerInfomationCaptureTest, CaptureOfTheDialogAndItsItemList) {
    UI_PlayerInfomation::Inst()->Show(true);
    // The layout being in is not enough: the queued frame tasks have to be done as well before a
    // picture is taken.
    ASSERT_TRUE(t.stepUntil(
        [] { return FrameTaskManager::FrameTaskCount() == 0 && UI_PlayerInfomation::Inst()->IsLoaded(); }, 200));
    t.step(3);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_player_information").empty());
    // Calls the handler directly instead of clicking; the list's picture is taken after the
    // dialog's, since opening it changes what is shown.
    UI_PlayerInfomation::Inst()->OnClickSelfResourceOpen(nullptr);
    t.step(3);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_player_information_items").empty());
}

}  // namespace
