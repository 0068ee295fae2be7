// The potential table against the game server: where the nodes and lines go, the node states, the unlock with its
// request and its refusal, the costs of reset and expansion, the name, the switch sent at close, the zoom limits.

#include "app/GConst.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_PotentialTable.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Table = UI_PotentialTable;
// These prefixes end in a slash, so the tests append the child path straight to them. Group
// objects are named by group id and nodes by node id: kTree + "1_Grp/node_31/line_21" is the line
// from node 31 to its prerequisite 21.
const std::string kBox = "UI_MsgBox/TweenParent/";
const std::string kRoot = "UI_PotentialTable/";
const std::string kTree = "UI_PotentialTable/ClipPanel/Table/";

// In a node id the tens digit is the layer and the last digit the place on it: 22 is the second
// node of layer 2. A zero in the need pair stands for no prerequisite, and the skill id is 900 +
// id, so node 11 gets 911.
TPotentialNodeData NodeRow(std::uint8_t id, std::uint8_t condPoint, std::array<std::uint8_t, 2> need,
                           std::uint8_t cost) {
    TPotentialNodeData n;
    n.nodeID = id;
    n.openCondPoint = condPoint;
    n.openCondNode = need;
    n.costPoint = cost;
    n.skillID = static_cast<std::uint16_t>(900 + id);
    n.iconName = u"icon_hint";
    return n;
}

// Appends to the global table list, so the groups stay there until TearDown clears them.
void Group(std::uint8_t id, std::vector<TPotentialNodeData> nodes) {
    TPotentialTableData t;
    t.groupID = id;
    for (auto& n : nodes) t.potentialDatas.push_back(n);
    GData::mPotentialTableList.push_back(t);
}

// The card's potential record as the server sends it: place, SN, card and its place, open tables, table in use,
// then per table a name of nine code units and three node words.
wire::Writer Record(std::uint8_t unlockBits, std::uint8_t useTable, std::array<std::uint16_t, 3> words0) {
    // The size is fixed: 12 bytes of head, three tables of 9 * 2 + 3 * 2 = 24 bytes, and 8 bytes
    // at the end, 92 in total. A field added or dropped here shifts everything behind it. The
    // place (5, 1) and the SN 7 come back at the front of the client's requests.
    wire::Writer rec;
    rec.u8(5).u8(1).i32(7).u16(700).u8(1).u8(0).u8(unlockBits).u8(useTable);
    for (int tb = 0; tb < 3; ++tb) {
        for (int c = 0; c < 9; ++c) rec.u16(0);
        // The caller sets node words for the first table alone; the other two go out as zeros,
        // with no node unlocked. Names are zeros in all three tables, so the screen falls back to
        // its numbered default name.
        const std::array<std::uint16_t, 3> w = tb == 0 ? words0 : std::array<std::uint16_t, 3>{};
        rec.u16(w[0]).u16(w[1]).u16(w[2]);
    }
    rec.i32(0).i32(0);
    return rec;
}

// Runs the potential screen on a connected LoginBench: server messages are handed in with Deliver,
// and the requests the client sent are read back with Payloads. Each test starts with one card of
// level 10, its three node groups and no potential record; Open delivers the record.
class UI_PotentialTableTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        // Group 1: 11 (free), 21 (needs 11), 31 (needs 21 and a node 41 that does not exist, 3 points spent).
        Group(1, {NodeRow(11, 0, {0, 0}, 2), NodeRow(21, 0, {11, 0}, 1), NodeRow(31, 3, {21, 41}, 3)});
        // Group 2: three nodes on layer 2.
        Group(2, {NodeRow(11, 0, {0, 0}, 1), NodeRow(21, 0, {11, 0}, 1), NodeRow(22, 0, {11, 0}, 1),
                  NodeRow(23, 0, {11, 0}, 1)});
        // With this one the groups hold 3 + 4 + 1 = 8 nodes, the number the drawing-order test
        // counts.
        Group(3, {NodeRow(11, 0, {0, 0}, 1)});
        TBattleCharData c;
        c.charID = 700;
        c.npcID = 70;
        c.rareVal = 7;
        // Ties the character to the three groups above, one sector of the tree for each.
        c.potentialGroupID = {1, 2, 3};
        GData::mBattleCharDic.insert_or_assign(700, c);
        TCharLvData lv;
        lv.lv = 10;
        // The points a level 10 card may spend: NowPoint starts at 7 and falls to 5 once node 11
        // is bought for 2.
        lv.potentialPoint = 7;
        GData::mCharLvDic.insert_or_assign(10, lv);
        card.CardID = 700;
        card.Level = 10;
        card.BagOrder = 1;
        card.BagIndex = 0;
        card.Index = GFunction::GetCardIndex(1, 0);
        // Must name the same place as the first two bytes of Record, 5 and 1, because the card
        // finds its potential record through this index. The card's own place (1, 0) is repeated
        // in the record as well.
        card.potentialTableIndex = GFunction::GetCardIndex(5, 1);
        GData::PlayerCharacterBag.push_back(card);
        GData::mCommonStrDic.insert_or_assign(50313, TTextData{50313, u"Table "});
        // The {0} in this text and the next is filled with the price, so the tests can read the
        // cost from the box's message.
        GData::mCommonStrDic.insert_or_assign(50317, TTextData{50317, u"Unlock for {0}?"});
        GData::mCommonStrDic.insert_or_assign(50318, TTextData{50318, u"Open for {0} crystals?"});
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // The connection takes some frames to come up; the messages delivered after it and the
        // requests the tests count need it in place.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        // The screens go first and get two frames to disappear, and the tables are emptied after
        // that, so no open screen is stepped over cleared data. The base class comes last, in the
        // reverse order of SetUp.
        UI_MsgBox::CloseAndDestroy();
        Table::CloseAndDestroy();
        t.step(2);
        GData::mPotentialTableList.clear();
        GData::mPlayerPotentialBag.clear();
        GData::PlayerCharacterBag.clear();
        GData::mBattleCharDic.clear();
        GData::mCharLvDic.clear();
        GData::mCommonStrDic.clear();
        LoginBench::TearDown();
    }
    // Delivers the record before opening, since the screen looks it up by the card. unlockBits 0
    // leaves just the first table open and 1 opens the second too; useTable counts from 1. The
    // load is checked with EXPECT because gtest's ASSERT macros need a function that returns void.
    Table& Open(std::uint8_t unlockBits = 0, std::uint8_t useTable = 1) {
        Deliver(5, 39, Record(unlockBits, useTable, {}));
        Table::Inst()->OpenPotential(card);
        EXPECT_TRUE(t.stepUntil([] { return Table::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *Table::Inst();
    }
    // Built anew at each call, so the driver belongs to the present screen even after a test has
    // closed one and opened another.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Table::Inst()->object()); }
    engine::testkit::UiDriver Box() { return engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()); }
    // Confirms the message box. The box must be loaded and its right button's collider enabled
    // before the click can count; the wait then ends when the box is hidden, and two more frames
    // let the answer take effect. A failed ASSERT here leaves this helper, not the calling test.
    void Yes() {
        ASSERT_TRUE(t.stepUntil(
            [this] {
                return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded() &&
                       Box().find(kBox + "B_Right")->getComponent<engine::BoxCollider>()->enabled();
            },
            60));
        Box().click(kBox + "B_Right");
        ASSERT_TRUE(t.stepUntil([] { return !UI_MsgBox::Inst()->Visible(); }, 60));
        t.step(2);
    }
    // Collects the payloads of the frames sent so far as (5, sub), oldest first. Reading does not
    // use them up: the tests call it twice in a row and find the same frame.
    std::vector<std::vector<std::uint8_t>> Payloads(std::uint8_t sub) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(5, sub)) out.push_back(f.payload);
        return out;
    }
    // The node's background sprite tells its state: UI_181 is locked, UI_183 can be unlocked,
    // UI_182 is unlocked.
    std::string Bg(const std::string& node) { return Ui().sprite(kTree + node + "/S1"); }

    // Tests may change this copy before opening the screen, as the one for a card without
    // potential does.
    TCharacterData card;
};

// Checks the static helpers by themselves, with no screen open and no record delivered.
TEST_F(UI_PotentialTableTest, RingsLinesAndCosts) {
    // Sector t = 1, layer 2, three nodes: 150, 180 and 210 degrees on the ring of radius 400.
    for (int j = 1; j <= 3; ++j) {
        const engine::Vec3 p = Table::NodePosition(1, j, 3, 2);
        // The angle is measured clockwise from straight up, hence the sine for x and the cosine
        // for y. The middle node, j = 2, lies at 180 degrees and so at (0, -400).
        const float theta = (120.0f + 30.0f * static_cast<float>(j)) * 3.14159265f / 180.0f;
        EXPECT_NEAR(p.x, 400.0f * std::sin(theta), 0.01f) << j;
        EXPECT_NEAR(p.y, 400.0f * std::cos(theta), 0.01f) << j;
    }
    // Sector 0 is centred on 60 degrees and a lone node sits on the centre line: on the first
    // ring, of radius 250, y is 250 * 0.5 = 125.
    EXPECT_NEAR(Table::NodePosition(0, 1, 1, 1).y, 250.0f * std::cos(60.0f * 3.14159265f / 180.0f), 0.01f);
    // A line towards a target straight left keeps 0 degrees; towards the right 180; upwards 270.
    EXPECT_FLOAT_EQ(Table::LineAngle({0, 0, 0}, {-100, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Table::LineAngle({0, 0, 0}, {100, 0, 0}), 180.0f);
    EXPECT_FLOAT_EQ(Table::LineAngle({0, 0, 0}, {0, 100, 0}), 270.0f);
    // Shortened by the diamonds' edges: 53 along an axis, 37 along a diagonal.
    EXPECT_EQ(Table::LineWidth(200.0f, 0.0f), 200 - 2 * 53);
    // A diagonal line of length 200 keeps 126 and one along an axis 94. The reverse direction, 225
    // degrees, counts as the same diagonal.
    EXPECT_EQ(Table::LineWidth(200.0f, 45.0f), 200 - 2 * 37);
    EXPECT_EQ(Table::LineWidth(200.0f, 225.0f), 200 - 2 * 37);
    EXPECT_EQ(Table::ResetCost(7), 350000);
    // The argument is the table's index from 0, so 2 is the third table. The same prices appear in
    // the message boxes further down.
    EXPECT_EQ(Table::ExpandCost(2), 1000);
    EXPECT_EQ(Table::ExpandCost(1), 500);
    EXPECT_EQ(Table::CutName(u"ABCDEFGHIJ"), u"ABCDEFGH");
    // Line breaks are taken out, at the front as well as at the end.
    EXPECT_EQ(Table::CutName(u"\nab\n"), u"ab");
}

// Follows one node through a refused and then an accepted unlock. The client marks the node as
// unlocked when it sends the request, so the refusal has to undo that in the player's data, in the
// points and on the screen.
TEST_F(UI_PotentialTableTest, TreeStatesAndTheUnlockWithItsRefusal) {
    Table& pt = Open();
    ASSERT_FALSE(pt.IsDataError());
    EXPECT_EQ(pt.NowPoint(), 7);
    // The tree: one group object per group, lines only to existing prerequisites.
    ASSERT_NE(Ui().find(kTree + "2_Grp/node_22"), nullptr);
    ASSERT_NE(Ui().find(kTree + "1_Grp/node_31/line_21"), nullptr);
    // Node 31 also names 41 as a prerequisite, but group 1 has no such row and so no line may be
    // drawn for it.
    for (const engine::SceneObject* c : Ui().find(kTree + "1_Grp/node_31")->children()) EXPECT_NE(c->name(), "line_41");
    // Group 2 fills the sector around 180 degrees and node 22 is the middle one of three on layer
    // 2, which puts it straight below the centre.
    const engine::Vec3 p22 = Ui().find(kTree + "2_Grp/node_22")->transform().localPosition();
    EXPECT_NEAR(p22.x, 0.0f, 0.01f);
    EXPECT_NEAR(p22.y, -400.0f, 0.01f);
    // States: the free nodes can be unlocked, the others are locked.
    EXPECT_EQ(Bg("1_Grp/node_11"), "UI_183");
    EXPECT_EQ(Bg("1_Grp/node_21"), "UI_181");
    EXPECT_EQ(Ui().text(kRoot + "TopBar/TableName/L_Name"), u"Table 1");

    // Select and unlock node 11 of group 1.
    ASSERT_TRUE(Ui().tap(kTree + "1_Grp/node_11"));
    EXPECT_TRUE(Ui().active(kRoot + "SkillPanel"));
    EXPECT_TRUE(Ui().active(kRoot + "SkillPanel/B_Unlock"));
    ASSERT_TRUE(Ui().tap(kRoot + "SkillPanel/B_Unlock"));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Unlock for 2?");
    Yes();
    ASSERT_EQ(Payloads(40).size(), 1u);
    // The place (5, 1), the SN 7 in four bytes with the low byte first, table 1, then the three
    // node words with node 11 already set in the first: 2 + 4 + 1 + 6 = 13 bytes.
    EXPECT_EQ(Payloads(40)[0], (std::vector<std::uint8_t>{5, 1, 7, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(pt.IsUnlocking());
    EXPECT_EQ(GFunction::GetNodeState(GData::mPlayerPotentialBag[0].potentialInfos[0], 1, 11), 1)
        << "set before the answer";

    // Refused: the node is locked again, in the player's data as on the screen.
    Deliver(5, 40, wire::Writer().u8(1));
    // The delivered answer held a single byte, 1, a refusal. An acceptance starts with 0 and
    // carries the whole record behind it.
    EXPECT_FALSE(pt.IsUnlocking());
    EXPECT_EQ(GFunction::GetNodeState(GData::mPlayerPotentialBag[0].potentialInfos[0], 1, 11), 0);
    EXPECT_EQ(Bg("1_Grp/node_11"), "UI_183");
    EXPECT_EQ(pt.UsePoint(), 0);

    // Accepted: node 11 is unlocked, node 21 can now be unlocked, 2 of 7 points spent.
    ASSERT_TRUE(Ui().tap(kRoot + "SkillPanel/B_Unlock"));
    Yes();
    wire::Writer ok;
    ok.u8(0);
    // The server's record now has node 11 in its first word, the same words the request carried.
    const wire::Writer rec = Record(0, 1, {1, 0, 0});
    for (std::uint8_t b : rec.bytes()) ok.u8(b);
    Deliver(5, 40, ok);
    EXPECT_FALSE(pt.IsUnlocking());
    EXPECT_EQ(pt.UsePoint(), 2);
    EXPECT_EQ(pt.NowPoint(), 5);
    EXPECT_EQ(Bg("1_Grp/node_11"), "UI_182");
    // Node 21 asks for node 11 and for no spent points, so this one unlock is enough to free it.
    EXPECT_EQ(Bg("1_Grp/node_21"), "UI_183");
    EXPECT_EQ(Ui().sprite(kTree + "1_Grp/node_21/line_11"), "UI_179");
    EXPECT_FALSE(Ui().active(kRoot + "SkillPanel/B_Unlock")) << "an unlocked node offers no unlock";
}

// Starts with the second table open, which makes table 3 the next to buy and lets the test switch
// to table 2.
TEST_F(UI_PotentialTableTest, NameSwitchExpandCloseAndZoom) {
    Table& pt = Open(/*unlockBits=*/1);
    // The name: cut to eight, sent as (5,41).
    ASSERT_TRUE(Ui().tap(kRoot + "TopBar/TableName"));
    ASSERT_TRUE(Ui().active(kRoot + "InputBox"));
    engine::InputField* in = Ui().find(kRoot + "InputBox/I_TableNameInput")->getComponent<engine::InputField>();
    in->setValue(u"ABCDEFGHIJ");
    // Setting the value from code is followed by a direct call of the input handler, which writes
    // the cut name back into the field.
    pt.I_TableNameInput();
    EXPECT_EQ(in->value(), u"ABCDEFGH");
    ASSERT_TRUE(Ui().tap(kRoot + "InputBox/B_InputOK"));
    ASSERT_EQ(Payloads(41).size(), 1u);
    const std::vector<std::uint8_t> named = Payloads(41)[0];
    // Compares just the head: the place, the SN and the table, counted from 1. The name follows
    // it.
    EXPECT_EQ(std::vector<std::uint8_t>(named.begin(), named.begin() + 7),
              (std::vector<std::uint8_t>{5, 1, 7, 0, 0, 0, 1}));
    {
        wire::Writer reply;
        reply.u8(0);
        // The answer replaces the record, so it must keep the second table open (unlock bits 1),
        // or the taps below would ask to buy table 2 instead of showing it. Its name is still
        // zeros, hence the default "Table 2" later on.
        const wire::Writer rec = Record(1, 1, {});
        for (std::uint8_t b : rec.bytes()) reply.u8(b);
        Deliver(5, 41, reply);
    }
    EXPECT_EQ(pt.LastAnswer(), "ReceiveSetTableName");

    // Table 2 is open, so table 3 may be expanded, for 1,000 crystals; table 2 is shown at a tap.
    ASSERT_TRUE(Ui().tap(kRoot + "Tabs/B_Table_2"));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->Visible(); }, 30));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Open for 1000 crystals?");
    // The box is removed without an answer, so nothing is bought and table 3 stays closed.
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    ASSERT_TRUE(Ui().tap(kRoot + "Tabs/B_Table_1"));
    // The index counts from 0 while names and messages count from 1: index 1 is "Table 2" and goes
    // out as 2 at close.
    EXPECT_EQ(pt.NowTableIdx(), 1);
    EXPECT_EQ(Ui().sprite(kRoot + "Tabs/B_Table_1"), "UI_177");
    EXPECT_EQ(Ui().sprite(kRoot + "Tabs/B_Table_0"), "UI_173");
    EXPECT_EQ(Ui().text(kRoot + "TopBar/TableName/L_Name"), u"Table 2");

    // The zoom stays within 0.65 and 1.3.
    pt.UpdateTableSize(1.0f);
    EXPECT_FLOAT_EQ(pt.Scale(), 1.3f);
    pt.UpdateTableSize(-5.0f);
    EXPECT_GE(pt.Scale(), 0.65f);

    // Closing after the switch sends the table in use.
    EXPECT_TRUE(Payloads(42).empty());
    pt.ClosePotential();
    ASSERT_EQ(Payloads(42).size(), 1u);
    EXPECT_EQ(Payloads(42)[0], (std::vector<std::uint8_t>{5, 1, 7, 0, 0, 0, 2}));
}

// With just the first table open, the second can be bought for 500, while the third is answered
// with a notice instead of a price.
TEST_F(UI_PotentialTableTest, ExpansionAsksItsCostAndClosingWithoutASwitchSendsNothing) {
    Table& pt = Open();
    ASSERT_TRUE(Ui().tap(kRoot + "Tabs/B_Table_1"));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->Visible(); }, 30));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Open for 500 crystals?");
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    // Table 3 needs table 2 open first.
    ASSERT_TRUE(Ui().tap(kRoot + "Tabs/B_Table_2"));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->Visible(); }, 30));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50323);
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    EXPECT_FALSE(Ui().active(kRoot + "SkillPanel"));
    pt.ClosePotential();
    t.step(2);
    // The table on show is still the one the record had in use, so closing has no change to
    // report.
    EXPECT_TRUE(Payloads(42).empty());
}

// Does not go through Open, because that would deliver a record; an index of -1 leads to none. The
// screen still loads, but with its error flag and a message.
TEST_F(UI_PotentialTableTest, ACardWithoutPotentialShowsTheErrorAndSendsNothingAtClose) {
    card.potentialTableIndex = -1;
    Table::Inst()->OpenPotential(card);
    ASSERT_TRUE(t.stepUntil([] { return Table::Inst()->IsLoaded(); }, 300));
    t.step(2);
    EXPECT_TRUE(Table::Inst()->IsDataError());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 20140);
    Table::Inst()->ClosePotential();
    t.step(2);
    EXPECT_TRUE(Payloads(42).empty());
}

TEST_F(UI_PotentialTableTest, TheInformationScreensOpenActionPicksTheViewOfItsCard) {
    using Info = UI_CharacterInfomation;
    using View = Table::ETableViewType;
    // One delivery serves the three cases, as the record stays in the player's data while the
    // screens come and go.
    Deliver(5, 39, Record(0, 1, {}));
    struct Case {
        const char* name;
        bool collection;
        bool isVirtual;
        View view;
    };
    for (const Case& c : {Case{"own card", false, false, View::SELF_VIEW_TYPE},
                          Case{"another player's card", false, true, View::FRIEND_VIEW_TYPE},
                          Case{"collection", true, false, View::COLLECT_TYPE}}) {
        // The view is picked from these two static flags, so they must be set before the open
        // action runs.
        Info::mHasRarityChange = c.collection;
        Info::isVirtualData = c.isVirtual;
        Info::OpenPotentialTableOf(card);
        ASSERT_TRUE(t.stepUntil([] { return Table::IsExist() && Table::Inst()->IsLoaded(); }, 300)) << c.name;
        t.step(2);
        EXPECT_EQ(Table::Inst()->ViewType(), c.view) << c.name;
        Table::CloseAndDestroy();
        t.step(2);
    }
    // The flags are static and would carry over into later tests.
    Info::mHasRarityChange = false;
    Info::isVirtualData = false;
}

}  // namespace

namespace {

// The highest world y among the sprite's corners. An object without a sprite gives -1e9.
float WorldTop(const engine::SceneObject& o) {
    const engine::Sprite* sprite = o.getComponent<engine::Sprite>();
    float top = -1e9f;
    if (sprite)
        for (const engine::Vec3& c : sprite->worldCorners()) top = std::max(top, c.y);
    return top;
}
// Counterpart of WorldTop, with 1e9 for an object without a sprite.
float WorldBottom(const engine::SceneObject& o) {
    const engine::Sprite* sprite = o.getComponent<engine::Sprite>();
    float bottom = 1e9f;
    if (sprite)
        for (const engine::Vec3& c : sprite->worldCorners()) bottom = std::min(bottom, c.y);
    return bottom;
}

}  // namespace

// What lies over the tree: the top bar below the main bar's title strip, and the skill panel drawn over every node
// and line (the same order decides which one a touch reaches), so that its unlock is never hidden by a node.
TEST_F(UI_PotentialTableTest, TheTopBarClearsTheTitleStripAndTheSkillPanelLiesOverTheTree) {
    Open();
    // The skill panel shows once a node is selected.
    ASSERT_TRUE(Ui().tap(kTree + "1_Grp/node_11"));
    ASSERT_TRUE(Ui().active(kRoot + "SkillPanel"));

    const std::optional<engine::widgets::UIKey> panel = engine::widgets::uiKey(*Ui().find(kRoot + "SkillPanel"));
    ASSERT_TRUE(panel);
    int drawn = 0;
    for (const char* group : {"1_Grp", "2_Grp", "3_Grp"}) {
        for (const engine::SceneObject* node : Ui().find(kTree + group)->children()) {
            const std::optional<engine::widgets::UIKey> key = engine::widgets::uiKey(*node);
            ASSERT_TRUE(key) << node->name();
            // A smaller key is drawn earlier and so lies underneath; the panel's key must be
            // greater than that of each node.
            EXPECT_TRUE(*key < *panel) << group << "/" << node->name();
            ++drawn;
        }
    }
    // Guards the loops above: with empty groups they would compare nothing and still pass.
    EXPECT_EQ(drawn, 8);
    // A node under the panel does not take its touch.
    engine::Vec2 at;
    // The button's screen point is taken first, then the node is moved onto the button, so that
    // both lie under the same touch. One frame lets the move take effect.
    ASSERT_TRUE(Ui().screenPoint(kRoot + "SkillPanel/B_Unlock", at));
    engine::SceneObject* node = Ui().find(kTree + "2_Grp/node_22");
    node->transform().setPosition(Ui().find(kRoot + "SkillPanel/B_Unlock")->transform().position());
    t.step(1);
    const engine::SceneObject* receiver = Ui().receiverAt(at.x, at.y);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->name(), "B_Unlock");
    // The bars of every page.
    ShowLoaded<UI_MainBottom>(t);
    engine::testkit::UiDriver bar(t, &UI_MainBottom::Inst()->object());
    const engine::SceneObject* strip = bar.find("UI_MainBottom/P_NameBack/S_bar");
    const engine::SceneObject* topBar = Ui().find(kRoot + "TopBar");
    ASSERT_TRUE(strip && topBar);
    // World y grows upwards, so the bar's top edge must stay below the strip's bottom edge. The
    // view further down may touch the top bar, hence the LE there.
    EXPECT_LT(WorldTop(*topBar), WorldBottom(*strip));
    // The tree's view ends below the top bar.
    const engine::SceneObject* view = Ui().find(kRoot + "DragBox");
    ASSERT_NE(view, nullptr);
    EXPECT_LE(WorldTop(*view), WorldBottom(*topBar));

    // TearDown does not close this bar, so the test that opened it does.
    UI_MainBottom::CloseAndDestroy();
    t.step(2);
}
