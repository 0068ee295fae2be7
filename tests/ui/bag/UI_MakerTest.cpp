// The crafting screen against the game server: the recipe filter and sorts, the list's markers and recycled rows,
// the row texts and masks, the confirmation panel's quantity rules, the bag-full paths, the (5,32) request as sent
// and what each reply does.

#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "support/ui/ItemStacks.h"
#include "ui/bag/UI_Maker.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mk = UI_Maker;
using Bytes = std::vector<std::uint8_t>;

namespace UI_MakerTest_cpp {
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}
}  // namespace UI_MakerTest_cpp

// At most six materials are taken and further ones are dropped. Slots that are not given keep the
// defaults of TMakerData, and a pair {0, 0} can be passed to leave a gap in the middle.
TMakerData Recipe(std::uint16_t id, std::uint8_t level, std::int32_t cost,
                  std::vector<std::pair<std::uint16_t, std::uint16_t>> materials, std::uint8_t itemKind = 0) {
    TMakerData r;
    r.MakerId = id;
    r.MakerLevel = level;
    r.ItemKind = itemKind;
    r.Cost = cost;
    for (std::size_t i = 0; i < materials.size() && i < 6; ++i) {
        r.MaterialId[i] = materials[i].first;
        r.MaterialCount[i] = materials[i].second;
    }
    return r;
}

// Copies only the first Size() bytes, since the span from Data() may reach past what was written.
Bytes Payload(const PacketData& request) {
    const std::span<const std::uint8_t> data = request.Data();
    return Bytes(data.begin(), data.begin() + request.Size());
}

// Names sit in a table of their own, so a test can name a recipe's product without giving it any
// stats.
void WeaponName(std::uint16_t id, std::u16string name) {
    TTwoTextData str;
    str.textID = id;
    str.textStr1 = engine::text::PooledText(name);
    GData::mWeaponStrDic.insert_or_assign(id, str);
}

// Fixture for the crafting screen with a connected game server. Tests put recipes and holdings
// into the store, open the screen, then tap through the pointer or call the handlers directly;
// they compare the shown list and texts, the bytes sent and the effect of delivered replies. The
// screen does not watch the store: after changing recipes, filters or sorts by hand, a test has to
// rebuild the list with Open_MakerList or let a reply do it.
class UI_MakerTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        UI_FilterSortCommon::ResetStore();
        GData::mQEVSocket = game;
        GData::LaboratoryLevel = 3;
        GData::mRoleData.gameCoin = 100000;
        // Room for 50 keeps the full-bag box out of the way; the test about a full bag lowers the
        // limit itself.
        GData::PlayerWeaponBagCountMax = 50;
        GData::PlayerEquipmentBagCountMax = 50;
        UI_MakerTest_cpp::Text(81000, u"Held");
        UI_MakerTest_cpp::Text(81001, u"bag full");
        UI_MakerTest_cpp::Text(20011, u"ATK ");
        UI_MakerTest_cpp::Text(15044, u"too few coins");
        // The lucky bag keeps its queue and state in statics, so a product shown in one test would
        // otherwise be found by the next.
        UI_LuckyBag::ResetData();
        UI_LuckyBag::mOpenState = UI_LuckyBag::EUILuckyBagState::None;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_LuckyBag::CloseAndDestroy();
        Mk::CloseAndDestroy();
        // The three windows are closed first and get two frames before the data behind them is
        // cleared.
        t.step(2);
        UI_LuckyBag::ResetData();
        UI_FilterSortCommon::ResetStore();
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    static void Own(std::uint16_t id, std::uint16_t count) { ui_test::OwnItem(id, count); }
    static void Weapon(std::uint16_t id, std::uint8_t kind, std::uint8_t rare, std::uint16_t atk) {
        TWeapon row;
        row.weaponID = id;
        // The table holds ten times the kind passed in: kind 1 is stored as 10.
        row.weaponKind = static_cast<std::uint8_t>(kind * 10);
        row.rareVal = rare;
        row.baseAtk = atk;
        GData::mWeaponDic.insert_or_assign(id, row);
    }
    Mk& Open() {
        Mk::Inst()->Value_OpenMaker();
        EXPECT_TRUE(t.stepUntil([] { return Mk::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *Mk::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Mk::Inst()->object()); }
    // Rows are named by their place in the list, and a recycled row is renamed. The path therefore
    // finds whichever object shows that place now, and finds nothing once the place has scrolled
    // away.
    static std::string Row(int name) { return "UI_Maker/ListFrame/CardAllObjectSeat/" + std::to_string(name); }
    static std::string Info(const std::string& path) { return "UI_Maker/InfoS/MakerInfo/" + path; }
    static std::vector<std::uint16_t> Ids(const std::vector<TMakerData>& list) {
        std::vector<std::uint16_t> ids;
        for (const TMakerData& r : list) ids.push_back(r.MakerId);
        return ids;
    }
    std::vector<Bytes> Requests() {
        std::vector<Bytes> out;
        for (const wire::ClientFrame& f : SentAs(5, 32)) out.push_back(f.payload);
        return out;
    }
    // Gives the click handlers the button object they expect as sender, for tests that call them
    // directly.
    engine::SceneObject* Button(const char* name) { return Ui().find(Info(name)); }
    // Taps the item tab and its first row, through the pointer.
    void OpenFirstItem() {
        // Row 0 is the first recipe under the current sort and filter, not the first in the table.
        // The ASSERT below leaves only this helper, so the calling test goes on after a failure.
        Ui().tap("UI_Maker/TopPageS/3");
        Ui().tap(Row(0));
        ASSERT_TRUE(Ui().active("UI_Maker/InfoS/MakerInfo"));
    }
};

// Runs several filters over one table. Kinds and levels share a list: 3 is a kind, 52 is level 2.
// The laboratory is at level 3, which is what keeps recipe 304 out in each case.
TEST_F(UI_MakerTest, FilterKeepsLevelsKindsAndTheCanMakeRule) {
    Own(901, 5);
    // Ten coins are fewer than the 900 of recipe 305, so it can show that the can-make switch
    // looks at materials and not at the price.
    GData::mRoleData.gameCoin = 10;
    GData::mMaker_Other = {Recipe(301, 2, 0, {{901, 1}}, 3),   Recipe(302, 1, 0, {{901, 1}}, 3),
                           Recipe(303, 2, 0, {{901, 1}}, 4),   Recipe(304, 4, 0, {{901, 1}}, 3),
                           Recipe(305, 2, 900, {{901, 1}}, 3), Recipe(306, 2, 0, {{902, 1}}, 3)};
    struct Case {
        std::vector<std::uint16_t> filter;
        bool canMakeOnly;
        std::vector<std::uint16_t> shown;
    };
    const std::vector<Case> cases{
        {{}, false, {302, 301, 303, 305, 306}},  // 304 needs level 4: never listed
        {{3, 52}, false, {301, 305, 306}},       // kind 3 at level 2
        {{99}, false, {}},                       // the constant "all" list matches no kind
        {{54}, false, {}},                       // level 4 is above the laboratory, whatever the filter
        {{3, 52}, true, {301, 305}},             // short of coins is still listed; 306's material is missing
    };
    Mk& m = Open();
    // Low to high puts 302, the one listed recipe of level 1, first; those of level 2 follow in
    // table order.
    m.mSort_Other_HS = false;
    for (const Case& c : cases) {
        m.mFilter_Other = {c.filter};
        m.Check_SelectCanMake = c.canMakeOnly;
        // The fields above take effect when the list is built, so this call has to come after
        // them.
        m.Open_MakerList(E_BagKind::OtherItemBag);
        EXPECT_EQ(Ids(m.ShownList()), c.shown) << "filter of " << c.filter.size() << " values";
        EXPECT_EQ(Ui().activeSelf("UI_Maker/InfoS/NoMakerObjectTip"), c.shown.empty());
    }
}

// Level and attack both rise in the order 502, 501, 503, while rareVal rises the other way round:
// 503, 501, 502. Kind 2 asked low to high thus gives rareVal 1, 3, 5. Kinds 3 and 5, also asked
// low to high, still list level 3, 2, 1.
TEST_F(UI_MakerTest, SortsByOneKeyAndOtherKindsByLevelDescending) {
    Weapon(501, 1, 3, 50);
    Weapon(502, 1, 5, 10);
    Weapon(503, 1, 1, 90);
    GData::mMaker_Weapon = {Recipe(501, 2, 0, {}), Recipe(502, 1, 0, {}), Recipe(503, 3, 0, {})};
    for (std::uint16_t id : {501, 502, 503}) WeaponName(id, u"W" + engine::text::toUtf16(std::to_string(id)));
    struct Case {
        std::uint8_t kind;
        bool highToLow;
        std::vector<std::uint16_t> order;
    };
    const std::vector<Case> cases{{1, false, {502, 501, 503}}, {1, true, {503, 501, 502}},
                                  {2, false, {503, 501, 502}}, {4, true, {503, 501, 502}},
                                  {3, false, {503, 501, 502}}, {5, false, {503, 501, 502}}};
    Mk& m = Open();
    for (const Case& c : cases) {
        m.mSort_Weapon = c.kind;
        m.mSort_Weapon_HS = c.highToLow;
        m.Open_MakerList(E_BagKind::EquipmentBag_Atk);
        EXPECT_EQ(Ids(m.ShownList()), c.order) << "sort kind " << int(c.kind) << " high to low " << c.highToLow;
        // Reads the text of the first row as well, so a sorted list with rows left unfilled would
        // be noticed.
        EXPECT_EQ(Ui().text(Row(0) + "/Content/Name"), u"W" + engine::text::toUtf16(std::to_string(c.order[0])))
            << "names follow the order";
    }
}

TEST_F(UI_MakerTest, SavedSettingsOfEachTabPageAreReadWhenTheLayoutLoads) {
    // Has to be stored before the screen opens, because the settings are read once the layout
    // loads.
    UI_FilterSortCommon::SetSortData(ESortPage::Bag_Other_Maker, TSortFilterDataSave{2, false, {{3, 52}}});
    GData::mMaker_Other = {Recipe(301, 2, 0, {}, 3), Recipe(302, 1, 0, {}, 3)};
    Mk& m = Open();
    EXPECT_EQ(m.mSort_Other, 2);
    EXPECT_FALSE(m.mSort_Other_HS);
    EXPECT_EQ(m.mFilter_Other, (Mk::FilterList{{3, 52}}));
    EXPECT_EQ(m.mSort_Weapon, 1) << "a page never saved gets the default";
    EXPECT_TRUE(m.mSort_Weapon_HS);
    Ui().tap("UI_Maker/TopPageS/3");
    EXPECT_EQ(m.mBagKind, E_BagKind::OtherItemBag);
    // Recipe 302 has the right kind but is level 1, so the saved 52 filters it out.
    EXPECT_EQ(Ids(m.ShownList()), (std::vector<std::uint16_t>{301}));
    EXPECT_EQ(Ui().color("UI_Maker/TopPageS/1/Label"), GConst::CLR_GRAY);
    EXPECT_EQ(Ui().color("UI_Maker/TopPageS/3/Label"), GConst::ENABLE_COLOR);
}

TEST_F(UI_MakerTest, MarkersAndRecycledRowsFollowTheList) {
    for (std::uint16_t i = 0; i < 12; ++i) {
        GData::mMaker_Weapon.push_back(Recipe(600 + i, 1, 0, {}));
        WeaponName(600 + i, u"Blade " + engine::text::toUtf16(std::to_string(i)));
    }
    Mk& m = Open();
    // Finds the object anew at each call, since scrolling renames the rows and a kept pointer
    // could stand for another place.
    const auto y = [this](const std::string& path) { return Ui().find(path)->transform().localPosition().y; };
    const std::string seat = "UI_Maker/ListFrame/CardAllObjectSeat";
    // Rows are 220 high: twelve of them end at -12 * 220 = -2640, and Start lies half a row above
    // the first.
    EXPECT_EQ(y(seat + "/End"), -2640.0f);
    EXPECT_EQ(y(seat + "/Start"), 110.0f);
    EXPECT_EQ(y(seat), -110.0f);
    // A row wholly outside the list's view is hidden, already filled for when it comes into view.
    const auto shown = [this](std::int32_t row) { return Ui().activeSelf(Row(row) + "/Content"); };
    EXPECT_TRUE(shown(3)) << "partly in view";
    EXPECT_FALSE(shown(4));
    EXPECT_EQ(Ui().text(Row(4) + "/Content/Name"), u"Blade 4");

    engine::ScrollView* view = Ui().find(seat)->getComponent<engine::ScrollView>();
    // Moves by one and a half rows, so row 0 (0 to 220) lies wholly above the view while row 1
    // (220 to 440) is still partly in it. Moving the view from code is no drag, so the drag
    // handler is called by hand to recycle the rows.
    view->moveRelative({0.0f, 330.0f, 0.0f});
    m.Box_DragEvent_BosSeatUpdate(nullptr, {0.0f, 1.0f});
    // Place 5 lies at -5 * 220. Its object came from the top of the list, which is why no row
    // named 0 is left.
    EXPECT_EQ(y(Row(5)), -1100.0f);
    EXPECT_EQ(Ui().text(Row(5) + "/Content/Name"), u"Blade 5");
    EXPECT_EQ(Ui().text(Row(1) + "/Content/Name"), u"Blade 1");
    EXPECT_FALSE(Ui().find(seat)->transform().find("0"));
    EXPECT_TRUE(shown(1) && shown(4));
    EXPECT_FALSE(shown(5));
    view->moveRelative({0.0f, -330.0f, 0.0f});
    m.Box_DragEvent_BosSeatUpdate(nullptr, {0.0f, -1.0f});
    EXPECT_EQ(y(Row(0)), 0.0f);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(-1)) << "before the list";
    Ui().tap(Row(2));
    EXPECT_EQ(Ui().text(Info("Name")), u"Blade 2") << "the panel names the row's recipe";
    m.OnClick_CheckInfo_No();

    // Cuts the list below the number of row objects. The spare rows stay in the scene and have to
    // be hidden, or they would show recipes that are gone.
    GData::mMaker_Weapon.resize(3);
    m.Open_MakerList(E_BagKind::EquipmentBag_Atk);
    // A short list takes -640 as its end and not 3 * 220 = 660, so the row rule above does not
    // hold here.
    EXPECT_EQ(y(seat + "/End"), -640.0f);
    EXPECT_TRUE(Ui().activeSelf(Row(2) + "/Content"));
    EXPECT_FALSE(Ui().activeSelf(Row(3) + "/Content")) << "a row past the list is hidden";
    EXPECT_FALSE(Ui().activeSelf(Row(4) + "/Content"));
}

TEST_F(UI_MakerTest, RowTextsShowShortfallsInRedAndMaskWhatCannotBeMade) {
    Own(901, 2);
    Own(902, 8);
    GData::mRoleData.gameCoin = 400;
    GData::mMaker_Weapon = {Recipe(501, 1, 500, {{901, 3}, {902, 1}}), Recipe(502, 1, 300, {{902, 2}})};
    Open();
    // The whole price is coloured by whether the coins suffice: 400 held against 500 is short. For
    // materials only the held number before the slash is coloured, and [-] ends the colour there.
    EXPECT_EQ(Ui().text(Row(0) + "/Content/Money"), u"[FF5858]500");
    EXPECT_EQ(Ui().text(Row(0) + "/Content/MaterialS/0/CountText"), u"[FF5858]2[-]/3");
    EXPECT_EQ(Ui().text(Row(0) + "/Content/MaterialS/1/CountText"), u"[D2FEFE]8[-]/1");
    EXPECT_FALSE(Ui().activeSelf(Row(0) + "/Content/MaterialS/2"));
    // One short material is enough for the mask: 2 of the 3 needed are held of 901, although 902
    // is plentiful.
    EXPECT_TRUE(Ui().activeSelf(Row(0) + "/Content/Maskbak"));
    EXPECT_EQ(Ui().text(Row(1) + "/Content/Money"), u"[D2FEFE]300");
    EXPECT_FALSE(Ui().activeSelf(Row(1) + "/Content/Maskbak")) << "the price is not part of the mask";
}

TEST_F(UI_MakerTest, QuantityCapWrapsOnTapsAndClampsOnHolds) {
    Own(901, 10);
    Own(902, 3);
    GData::mRoleData.gameCoin = 250;
    GData::mMaker_Other = {Recipe(301, 1, 100, {{901, 2}, {902, 1}}, 3)};
    Mk& m = Open();
    OpenFirstItem();
    // The smallest quotient wins: 10 / 2 = 5 and 3 / 1 = 3 give 3. Coins do not lower it, so the
    // panel can reach a price of 300 with 250 held and shows it in red.
    EXPECT_EQ(Mk::Check_CanMakeMinCount(m.ItemQuantity_SelectItem), 3);
    EXPECT_TRUE(Ui().active(Info("AddButton")));
    m.OnClick_ItemQuantity_Add_Reduce(Button("ReduceButton"));
    EXPECT_EQ(m.itemQuantity_Count, 3) << "1 wraps to the cap";
    EXPECT_EQ(Ui().text(Info("Money")), u"[FF5858]300");
    m.OnClick_ItemQuantity_Add_Reduce(Button("AddButton"));
    EXPECT_EQ(m.itemQuantity_Count, 1) << "the cap wraps to 1";
    EXPECT_EQ(Ui().text(Info("ItemCount")), u"1");
    EXPECT_EQ(Ui().text(Info("Money")), u"[D2FEFE]100");

    // The last argument is the repeat number of the hold. Unlike a tap, a hold stops at the cap
    // and at 1 instead of wrapping; repeat 49 still counts, repeat 50 does not.
    m.LongOnClick_ItemQuantity_Add_Reduce(Button("AddButton"), 5);
    EXPECT_EQ(m.itemQuantity_Count, 3);
    EXPECT_EQ(Ui().text(Info("Money")), u"[FF5858]300") << "the price follows a hold too";
    m.LongOnClick_ItemQuantity_Add_Reduce(Button("ReduceButton"), 50);
    EXPECT_EQ(m.itemQuantity_Count, 3) << "the 50th repeat changes nothing";
    m.LongOnClick_ItemQuantity_Add_Reduce(Button("ReduceButton"), 49);
    EXPECT_EQ(m.itemQuantity_Count, 1);

    // The product's own stack limits the quantity too: 9998 held plus 1 reaches the full 9999, so
    // the hold cannot go to 2 even though the materials allow 3.
    Own(301, 9998);
    m.LongOnClick_ItemQuantity_Add_Reduce(Button("AddButton"), 2);
    EXPECT_EQ(m.itemQuantity_Count, 1) << "one more makes a full stack";
}

// A requirement of 0 has to be passed over, as dividing the held number by it is not possible.
// Four of 901 at 2 each give 2, and 4 / 5 rounds down to 0. A recipe without any material gives 0,
// but one whose only material is needed 0 times gives the full 9999.
TEST_F(UI_MakerTest, AMaterialNeededNoTimesSetsNoCap) {
    Own(901, 4);
    Own(902, 1);
    struct Case {
        TMakerData recipe;
        std::int32_t cap;
    };
    const std::vector<Case> cases{{Recipe(301, 1, 0, {{901, 2}, {902, 0}}), 2},
                                  {Recipe(302, 1, 0, {{901, 5}}), 0},
                                  {Recipe(303, 1, 0, {}), 0},
                                  {Recipe(304, 1, 0, {{902, 0}}), 9999}};
    for (const Case& c : cases) EXPECT_EQ(Mk::Check_CanMakeMinCount(c.recipe), c.cap) << c.recipe.MakerId;
}

TEST_F(UI_MakerTest, AFullBagOpensTheSaleBoxBeforeThePanel) {
    for (int i = 0; i < 2; ++i) {
        TArmorData a;
        a.EquipmentID = 700;
        GData::PlayerEquipmentBag.push_back(a);
    }
    // Equals the two pieces already in the bag, so there is no room for the armour a recipe would
    // add.
    GData::PlayerEquipmentBagCountMax = 2;
    GData::mMaker_Armor = {Recipe(50001, 1, 0, {})};
    GData::mMaker_Other = {Recipe(301, 1, 0, {}, 3)};
    Open();
    Ui().tap("UI_Maker/TopPageS/2");
    Ui().tap(Row(0));
    EXPECT_FALSE(Ui().active("UI_Maker/InfoS/MakerInfo"));
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    // The box has to be gone before the item tab is tried, since the last check expects none on
    // screen.
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    Ui().tap("UI_Maker/TopPageS/3");
    Ui().tap(Row(0));
    EXPECT_TRUE(Ui().active("UI_Maker/InfoS/MakerInfo")) << "the item tab has no check at the tap";
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

// Packing stops at the first empty material slot. Item 103 comes after the gap and is left out,
// although it is held.
TEST_F(UI_MakerTest, RequestListsTheMaterialsBeforeTheFirstEmptyOne) {
    Own(101, 5);
    Own(102, 5);
    Own(103, 5);
    const TMakerData recipe = Recipe(301, 1, 10, {{101, 1}, {102, 2}, {0, 0}, {103, 1}});
    const std::shared_ptr<PacketData> request = Mk::BuildMakerRequest(recipe, E_BagKind::OtherItemBag, 7);
    // Kind 4, id 301 as 0x2D 0x01, quantity 7 in two bytes, then 2 materials, each as kind, stack
    // and id. The number needed per piece is not sent: nothing in the bytes tells that 102 is
    // needed twice.
    const Bytes expected{4, 0x2D, 0x01, 7, 0, 2, 4, 1, 101, 0, 4, 2, 102, 0};
    EXPECT_EQ(Payload(*request), expected);
    const std::shared_ptr<PacketData> weapon =
        Mk::BuildMakerRequest(Recipe(501, 1, 0, {}), E_BagKind::EquipmentBag_Atk, 1);
    EXPECT_EQ(Payload(*weapon), (Bytes{2, 0xF5, 0x01, 1, 0, 0}));
}

TEST_F(UI_MakerTest, ConfirmLoadsHalfASecondSendsOnceAndTheReplyShowsTheProduct) {
    Own(901, 20);
    GData::mRoleData.gameCoin = 1000;
    GData::mMaker_Other = {Recipe(301, 1, 100, {{901, 2}}, 3)};
    TMissionData mission;
    mission.ID = 7;
    // The condition names item 301, the product made below, so that a successful reply also has a
    // mission report to send.
    mission.Condition.kind = static_cast<std::uint8_t>(EMissionCond::MakeItemID);
    mission.Condition.Pras = {301, 100};
    GData::mMissionDataDic.insert_or_assign(7, mission);
    GData::mMissionAy[0] = {7, 0, 0, false, true, 0};
    Mk& m = Open();
    OpenFirstItem();
    // The quantity starts at 1, so six taps give 7, below the cap of 20 / 2 = 10.
    for (int i = 0; i < 6; ++i) Ui().tap(Info("AddButton"));
    ASSERT_EQ(m.itemQuantity_Count, 7);
    Ui().tap(Info("B_Ok"));
    EXPECT_TRUE(Ui().active("UI_Maker/InfoS/LoddingObject"));
    engine::Vec2 ok;
    ASSERT_TRUE(Ui().screenPoint(Info("B_Ok"), ok));
    EXPECT_EQ(Ui().receiverAt(ok.x, ok.y)->name(), "Mask") << "the loading effect takes the taps";
    // A second tap on the same spot while the effect runs. It lands on the mask, so only one
    // request may be found afterwards.
    t.input().tap(ok);
    t.step(2);
    // The two waits lie on either side of the half second: nothing is sent at about 0.3 s, one
    // request at about 0.6 s.
    t.stepFor(0.3f);
    EXPECT_TRUE(Requests().empty()) << "nothing before the loading effect ends";
    t.stepFor(0.3f);
    ASSERT_EQ(Requests().size(), 1u);
    // 0x85 0x03 is material 901, low byte first, taken from stack 1.
    EXPECT_EQ(Requests()[0], (Bytes{4, 0x2D, 0x01, 7, 0, 1, 4, 1, 0x85, 0x03}));
    EXPECT_FALSE(Ui().active("UI_Maker/InfoS/LoddingObject"));
    EXPECT_TRUE(game->IsWaitServer());

    // Plays the server's part: seven pieces at 2 each use 14 of the 20. The reply itself carries
    // only a result byte, so the new number has to be in the store before the reply rebuilds the
    // list.
    GData::PlayerItemBag[0].ItemCount = 6;
    Deliver(5, 32, wire::Writer().u8(1));
    t.step(2);
    // Queued, or on display once the lucky bag has loaded.
    const bool queued = !UI_LuckyBag::mBagContentList.empty();
    ASSERT_TRUE(queued || UI_LuckyBag::mOpenState == UI_LuckyBag::EUILuckyBagState::LuckyBag);
    // The reply names no product, so item 301 and the quantity 7 have to come from what the screen
    // remembered when the request was made.
    const TCommItemData made = queued ? UI_LuckyBag::mBagContentList[0].at(0) : UI_LuckyBag::mBagContent[0];
    EXPECT_EQ(made.itemKind, 6);
    EXPECT_EQ(made.itemPraAy, (std::array<std::int32_t, 2>{301, 7}));
    const std::vector<wire::ClientFrame> reports = SentAs(6, 2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].payload, (Bytes{1, 1, 7, 0, 7, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Ui().active("UI_Maker/InfoS/MakerInfo"));
    EXPECT_EQ(Ui().text(Row(0) + "/Content/MaterialS/0/CountText"), u"[D2FEFE]6[-]/2") << "the list was rebuilt";
}

TEST_F(UI_MakerTest, RepliesOtherThanSuccessAndAnEmptyQuantity) {
    Own(901, 20);
    GData::mMaker_Other = {Recipe(301, 1, 0, {{901, 2}}, 3)};
    Mk& m = Open();
    OpenFirstItem();
    // Results other than 0 and 1 must leave the panel open; 2 stands in for them here.
    Deliver(5, 32, wire::Writer().u8(2));
    t.step(2);
    EXPECT_TRUE(Ui().active("UI_Maker/InfoS/MakerInfo")) << "an unknown result changes nothing";
    // One piece is fewer than the 2 needed, so the mask checked below can only appear if the
    // failure reply rebuilt the rows.
    GData::PlayerItemBag[0].ItemCount = 1;
    Deliver(5, 32, wire::Writer().u8(0));
    t.step(2);
    EXPECT_FALSE(Ui().active("UI_Maker/InfoS/MakerInfo"));
    EXPECT_TRUE(Ui().activeSelf(Row(0) + "/Content/Maskbak")) << "rebuilt on a failure";
    EXPECT_TRUE(UI_LuckyBag::mBagContentList.empty());
    EXPECT_EQ(UI_LuckyBag::mOpenState, UI_LuckyBag::EUILuckyBagState::None);

    GData::PlayerItemBag[0].ItemCount = 20;
    // The failure closed the panel, so it is opened again for the last part.
    OpenFirstItem();
    // Set directly, because the buttons do not go below 1.
    m.itemQuantity_Count = 0;
    m.OnClick_CheckInfo_Yes();
    // Waits past the half second of the loading effect, as an earlier look would find no request
    // in any case.
    t.stepFor(0.6f);
    EXPECT_TRUE(Requests().empty()) << "no request for no items";
}

}  // namespace
