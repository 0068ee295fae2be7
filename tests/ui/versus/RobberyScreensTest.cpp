// The robbery page and its shield dialog on their layouts, pressed where a person presses: the pages, filters and
// captions, the material window's places and counts, the energy and shield texts, the targets with their cache and
// difficulty, the battle's start and return, the exchange with its loading bar; and captures to be looked at.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "support/tables/SampleData.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/system/LoginBench.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/pvp/UI_Fight.h"
#include "ui/versus/pvp/UI_FightStop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace RobberyScreensTest_cpp {

using F = UI_Fight;
// The prefix of every path on the robbery page. Tap and Text put it before a path that does not
// start with "UI Root", so a test can write "MatWindow/B_Close" alone; Find and Shown put it
// before whatever they are given.
const std::string kRoot = "UI Root (2D)/Camera/UI_Fight/UI_Fight/";
// The shield dialog is a screen of its own beside the page. Its paths are given whole, so Tap and
// Text take them as they are; Find and Shown would put the page's prefix before them and find
// nothing.
const std::string kStop = "UI Root (2D)/Camera/UI_FightStop/UI_FightStop/";

// The robbery world: entries of each kind, 1 to 6 materials, some held.
struct RobberyWorld {
    // Writes one robbery row and a rob item for each of its materials. An id already there is
    // replaced, so entries may share a material: 40001 belongs to entries 1 and 5 and is simply
    // written twice with the same values.
    static void Entry(std::uint16_t id, std::uint8_t kind, std::uint8_t rarity, std::int32_t item,
                      std::vector<std::uint16_t> mats) {
        TRobbery row;
        row.id = id;
        row.item = {kind, rarity, {item, 1}};
        // A row has six material slots, so the copy stops at six even if more are passed; the loop
        // below would still give the rest a rob item. Slots past the list keep their default
        // value.
        for (std::size_t i = 0; i < mats.size() && i < 6; ++i) row.material[i] = mats[i];
        GData::mRobberyDic.insert_or_assign(id, row);
        for (const std::uint16_t m : mats) {
            TRobItem r;
            r.itemID = m;
            r.rareVal = 3;
            GData::mRobItemDic.insert_or_assign(m, r);
        }
    }
    // Must run after GData::ResetStore, as it fills the store the page reads. The six entries
    // cover the listing rules: two listed weapons, one armour, one of the other kinds, entry 5 of
    // a kind without a page, and entry 6 whose material is not held.
    static void Install() {
        // One object serves for both weapons: the table takes a copy at each insert, so changing
        // it afterwards leaves weapon 500 as it was. The kinds 12 and 25 fall under different
        // filter keys, 12 / 10 = 1 and 25 / 10 = 2.
        TWeapon w;
        w.weaponID = 500;
        w.weaponKind = 12;
        GData::mWeaponDic.insert_or_assign(500, w);
        w.weaponID = 501;
        w.weaponKind = 25;
        GData::mWeaponDic.insert_or_assign(501, w);
        Entry(1, 14, 3, 500, {40001, 40002, 40003, 40004});
        Entry(2, 14, 5, 501, {40005, 40006, 40007, 40008, 40009, 40010});
        Entry(3, 15, 4, 600, {40011});
        Entry(4, 6, 2, 1, {40012, 40013});
        Entry(5, 7, 2, 1, {40001});
        Entry(6, 14, 4, 500, {40020});
        // Assigned whole, so nothing held before remains. Entries 3 and 4 are complete, entries 1
        // and 2 hold one material each, and 40020 of entry 6 is absent. The count 2 of 40001 lets
        // the material window show more held than needed.
        GData::mPlayerRobMatItem = {{40001, 2}, {40005, 1}, {40011, 1}, {40012, 1}, {40013, 1}};
        const std::pair<std::int32_t, std::u16string> texts[] = {
            {90011, u"Energy"},    {90001, u"Lv"},         {90002, u"Diff: "}, {90003, u"D3"},
            {90004, u"D4"},        {90005, u"D5"},         {90006, u"D6"},     {90007, u"D7"},
            {90008, u"D8"},        {90009, u"D9"},         {90010, u"NPC"},    {90014, u"Taken"},
            {90015, u"Nothing"},   {90016, u"Incomplete"}, {90019, u"Nobody"}, {90020, u"Lost"},
            {90021, u"Shielded?"}, {20031, u"Default"},    {20042, u"High"},   {20043, u"Low"},
            {140001, u"Shield up"}};
        for (const auto& [id, text] : texts)
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
    }
};

class RobberyScreensTest : public login_test::LoginBench {
protected:
    // Starts each test with a connected game socket, an empty store filled by RobberyWorld, and
    // the page's static state cleared. The world goes in last, after the reset that would wipe it.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        F::ResetStatic();
        // The sort choices outlive the store: every test starts from the table order.
        for (const ESortPage page : {ESortPage::Rob_Weapon, ESortPage::Rob_Armor, ESortPage::Rob_Other})
            UI_FilterSortCommon::SetSortData(page, TSortFilterDataSave{});
        // The page's requests need a live connection, so the steps run until the socket reports
        // one, at most 20. The wait is then dropped, because a request made while a reply is
        // awaited may not go out, as the shield dialog's test shows.
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        RobberyWorld::Install();
    }
    // The screens are destroyed first and two steps let that finish while the store still holds
    // its rows. The static state and the store are cleared after that, and the base class ends
    // last.
    void TearDown() override {
        F::CloseAndDestroy();
        UI_FightStop::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        UI_LuckyBag::CloseAndDestroy();
        UI_LuckyBag::ResetData();
        t.step(2);
        F::ResetStatic();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // Shows the page and waits up to 300 steps for its layout, then two more for it to settle. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value. The
    // reference holds until F::CloseAndDestroy.
    F& Open() {
        F::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return F::IsExist() && F::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *F::Inst();
    }
    // Presses the object at a path and runs three steps so that the press takes effect before the
    // test looks. The tests drop the returned flag and check what the press changed instead.
    bool Tap(const std::string& path) {
        engine::testkit::UiDriver ui(t);
        const bool ok = ui.tap(path.starts_with("UI Root") ? path : kRoot + path);
        t.step(3);
        return ok;
    }
    std::u16string Text(const std::string& path) {
        engine::testkit::UiDriver ui(t);
        return ui.plainText(path.starts_with("UI Root") ? path : kRoot + path);
    }
    // Returns null when no object stands at the path, so a caller that uses the result must test
    // it first. The pointer is not owned and must not be kept past the screen's destruction.
    engine::SceneObject* Find(const std::string& path) {
        engine::testkit::UiDriver ui(t);
        return ui.find(kRoot + path);
    }
    // False both for an object that does not exist and for one switched off by itself or by a
    // parent. A child of a closed window therefore counts as not shown, even if its own switch is
    // on.
    bool Shown(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // Back on the robbery page with the result shown; the bars' own requests are not answered here.
    bool Returned() {
        // Used as the condition of stepUntil, so the wait is dropped at every poll and not just
        // once: a request made by the bars in one step cannot hold up the next.
        game->ForceStopWaitServer();
        return F::IsExist() && F::Inst()->IsLoaded() && UI_MsgBox::Inst()->IsShow();
    }
    // Gives an empty text when no box is shown, so comparing with a message checks both that the
    // box is up and what it says.
    std::u16string Box() { return UI_MsgBox::Inst()->IsShow() ? UI_MsgBox::Inst()->Shown().msgStr : u""; }
};

TEST_F(RobberyScreensTest, EveryNameTheScreensLookUpIsInTheirLayouts) {
    F& s = Open();
    // The handles have different types; !! turns each into a bool so that one list can hold them
    // all. The page must be loaded first, since loading is what fills them.
    for (const bool found :
         {!!s.mWeaponPageObj, !!s.mArmorPageObj,  !!s.mOtherPageObj, !!s.mSortSelectText,  !!s.mScrollView,
          !!s.mNoItemTextObj, !!s.mItemObj,       !!s.mMatWindowObj, !!s.mItemNameLabel,   !!s.mMatCardObj[0],
          !!s.mOkBtn,         !!s.mMatWindowMask, !!s.mLoadingObj,   !!s.mBattleWindowObj, !!s.mEnergyLabel,
          !!s.mPlayerObj[0],  !!s.mPlayerObj[1],  !!s.mPlayerObj[2], !!s.mPlayerObj[3],    !!s.mStopBtn,
          !!s.mStopTimeLabel, !!s.mAPTimeLabel,   !!s.mApSprite})
        EXPECT_TRUE(found);
    // These objects are reached by path and not through a field, so their names are checked
    // against the layout directly.
    for (const char* path :
         {"B_Help", "B_Setting", "B_Report", "Tabs/Tab_Weapon/Sprite", "B_Stop/L_Right", "MatWindow/B_Close",
          "BattleWindow/B_Close", "MatWindow/Loading/loadSprite", "MatWindow/Loading/loadLabel"})
        EXPECT_NE(Find(path), nullptr) << path;
    // Looked up under the row template by name alone. "0" and "5" are the first and last of the
    // six material slots, so a layout with fewer slots fails here.
    for (const char* child :
         {"CardObject", "L_Name", "MaterialS", "0", "5", "ItemObject1", "Rarity", "MainPicture", "CountText"})
        EXPECT_NE(FindUnder(s.mItemObj.get(), child), nullptr) << child;
    for (const char* child : {"ItemObject1", "Rarity", "MainPicture", "CountText"})
        EXPECT_NE(FindUnder(s.mMatCardObj[0].get(), child), nullptr) << child;
    EXPECT_NE(s.mMatCardObj[0]->getComponent<engine::BoxCollider>(), nullptr) << "card 0 is tapped";
    for (const char* child :
         {"RaritySprite", "ProfessionSprite", "HeadTexture", "NameLabel", "LvText", "InfoText", "B1"})
        EXPECT_NE(FindUnder(s.mPlayerObj[3].get(), child), nullptr) << child;

    UI_FightStop::openRobAdd(nullptr, nullptr);
    ASSERT_TRUE(t.stepUntil([] { return UI_FightStop::Inst()->IsLoaded(); }, 300));
    EXPECT_TRUE(UI_FightStop::Inst()->HasWidgets());
}

TEST_F(RobberyScreensTest, PagesListTheHeldEntriesOfTheirKindFilteredAndSorted) {
    F& s = Open();
    EXPECT_EQ(s.mPage, F::ERobPage::Weapon);
    // Entry 6 is of kind 14 too, but its one material 40020 is not held, so it is left out. One
    // held material is enough: entry 1 holds one of four and entry 2 one of six.
    EXPECT_EQ(s.mItemList, (std::vector<std::uint16_t>{1, 2})) << "kind 14 with a material held, table order";
    EXPECT_EQ(s.mObjList.size(), 2u);
    EXPECT_EQ(Text("B_Sort/Label"), u"Default");
    EXPECT_EQ(FindUnder<engine::Sprite>(s.mWeaponPageObj.get(), "Sprite")->spriteName(), F::PAGE_SPRITE_ON);
    EXPECT_EQ(FindUnder<engine::Sprite>(s.mArmorPageObj.get(), "Sprite")->spriteName(), F::PAGE_SPRITE_OFF);
    // The rows stand 210 apart; a zero slot shows no icon (a pooled row hides it for the entries it shows later).
    const float y0 = s.mObjList[0]->transform().localPosition().y;
    // The y axis points up, so the next row down has the smaller y.
    EXPECT_FLOAT_EQ(s.mObjList[1]->transform().localPosition().y, y0 - 210.0f);
    t.step(2);
    // Slots count from 0: the four materials of entry 1 fill slots 0 to 3 and leave slot 4 empty,
    // while the six of entry 2 reach slot 5.
    const engine::SceneObject* empty = FindUnder(FindUnder(s.mObjList[0].get(), "MaterialS"), "4");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->activeInHierarchy());
    const engine::SceneObject* sixth = FindUnder(FindUnder(s.mObjList[1].get(), "MaterialS"), "5");
    ASSERT_NE(sixth, nullptr);
    EXPECT_TRUE(sixth->activeInHierarchy());

    Tap("Tabs/Tab_Armor");
    EXPECT_EQ(s.mItemList, (std::vector<std::uint16_t>{3}));
    Tap("Tabs/Tab_Other");
    // Entry 5 asks for 40001, which is held, so it is its kind alone that keeps it off the page.
    EXPECT_EQ(s.mItemList, (std::vector<std::uint16_t>{4})) << "kind 7 shows on no page";

    // Sort by rarity, high first then low first; weapon kinds 10 to 19 share filter key 1.
    UI_FilterSortCommon::SetSortData(ESortPage::Rob_Weapon, TSortFilterDataSave{2, true, {}});
    // The list is ordered by the page's own mWeaponSortSelect, so the saved choice is read into it
    // before the tab is pressed. Entry 2 has rarity 5 and entry 1 rarity 3, which gives 2, 1 with
    // the high ones first.
    s.mWeaponSortSelect = UI_FilterSortCommon::GetSortData(ESortPage::Rob_Weapon, {});
    Tap("Tabs/Tab_Weapon");
    EXPECT_EQ(s.mItemList, (std::vector<std::uint16_t>{2, 1}));
    EXPECT_EQ(Text("B_Sort/Label"), u"High");
    // Low first without a filter would give 1, 2. Filter key 1 drops entry 2, as its weapon 501 is
    // of kind 25 and 25 / 10 = 2.
    s.mWeaponSortSelect = TSortFilterDataSave{2, false, {{1}}};
    // With no page open, openWeapon counts as a change of page and builds the list again from the
    // choice just set.
    s.mPage = F::ERobPage::None;
    s.openWeapon();
    EXPECT_EQ(s.mItemList, (std::vector<std::uint16_t>{1})) << "weapon kind 12 / 10 = 1";
    EXPECT_EQ(Text("B_Sort/Label"), u"Low");
}

TEST_F(RobberyScreensTest, ALongPageIsDrawnByEightPooledRowsThatShowWhatTheScrollBringsIntoView) {
    // Entries 100 to 119 ask for a held material and a missing one, after entry 1 (four) and 2 (six materials).
    for (std::uint16_t id = 100; id < 120; ++id) RobberyWorld::Entry(id, 14, 3, 500, {40001, 40002});
    // The 20 added entries join 1 and 2, so the list has 22 places numbered 0 to 21. Place and
    // entry id differ from here on: place 2 is entry 100 and place 21 is entry 119.
    F& s = Open();
    ASSERT_EQ(s.mItemList.size(), 22u);
    ASSERT_EQ(s.mObjList.size(), 8u) << "eight rows whatever the length";
    const float y0 = s.mItemObj->transform().localPosition().y;
    // Each row shows one entry, named after it and standing where that entry stands; no entry twice.
    const auto shownEntries = [&] {
        // Checks each pooled row against the place in its name and returns the places sorted. For
        // place 21 the row must stand 21 * 210 = 4410 below the first. Sorting is needed since a
        // reused row keeps its slot in mObjList, and it puts a place shown twice side by side for
        // adjacent_find.
        std::vector<int> out;
        for (const engine::Ref<engine::SceneObject>& row : s.mObjList) {
            const int entry = std::stoi(row->name());
            EXPECT_FLOAT_EQ(row->transform().localPosition().y, y0 - 210.0f * static_cast<float>(entry)) << entry;
            out.push_back(entry);
        }
        std::sort(out.begin(), out.end());
        EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end());
        return out;
    };
    EXPECT_EQ(shownEntries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // A vertical amount of 1 is the end of the list and 0 its top. The last eight of 22 places are
    // 14 to 21; the steps let the rows move and refill before they are read.
    s.mScrollView->setDragAmount(0.0f, 1.0f, false);
    t.step(2);
    EXPECT_EQ(shownEntries(), (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 21})) << "the end of the list";
    // A refilled row's tap names the entry it shows now: its material window, and its missing material's targets.
    Tap("ScrollView/21");
    ASSERT_TRUE(Shown("MatWindow"));
    // Row names are places, while the request carries the entry's id. Place 21 holds id 119, so
    // the payload starts with 0x77, 0; material 40002 is 0x9C42 and follows low byte first.
    const std::uint16_t robID = s.mItemList[21];
    EXPECT_EQ(F::mLastRobID, robID);
    Tap("MatWindow/Cards/Card1");
    ASSERT_EQ(SentAs(8, 20).size(), 1u);
    EXPECT_EQ(SentAs(8, 20)[0].payload, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(robID & 0xFF),
                                                                   static_cast<std::uint8_t>(robID >> 8), 0x42, 0x9C}));
    // Result 5 is the answer for a material nobody holds. It names the material and carries no
    // list of targets.
    Deliver(8, 20, wire::Writer().u8(5).u16(40002));
    game->ForceStopWaitServer();
    EXPECT_EQ(Box(), u"Nobody");
    UI_MsgBox::Inst()->Close();
    t.step(2);
    Tap("MatWindow/B_Close");
    EXPECT_FALSE(Shown("MatWindow"));
    // Row slot 1 showed entry 1 (six materials) before entry 17 (two): the empty slots are hidden again.
    const engine::SceneObject* sixth = FindUnder(FindUnder(Find("ScrollView/17"), "MaterialS"), "5");
    ASSERT_NE(sixth, nullptr);
    EXPECT_FALSE(sixth->activeInHierarchy());

    s.mScrollView->setDragAmount(0.0f, 0.0f, false);
    t.step(2);
    EXPECT_EQ(shownEntries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "back at the top";
    // Place 1 is entry 2, so the remembered id is 2: a row that still answered for the place it
    // showed at the end of the list would give another id.
    Tap("ScrollView/1");
    EXPECT_EQ(F::mLastRobID, 2);
}

TEST_F(RobberyScreensTest, AHeldMaterialsReplyWhileThePageLoadsIsListedAndKeepsItOpen) {
    // The home's way in asks for the held materials and opens the page; the reply lands before the layout is up.
    UI_MainBottom::ResetPageState();
    // Held materials and page loading run side by side from here. The steps below must keep the
    // order of flag answer, page visible, reply, layout loaded, or the case of an early reply is
    // not tested.
    F::OpenRobberyPage();
    // The bottom bar asks for the gacha's flag when it first shows; the page change waits for the answer.
    ASSERT_TRUE(t.stepUntil([this] { return !SentAs(14, 1).empty(); }, 60));
    Deliver(14, 1, wire::Writer().u32(0).u8(0).u16(0).u16(0).u16(0).u32(0));
    ASSERT_TRUE(t.stepUntil([] { return F::ExistAndVisible(); }, 60));
    // Guards the point of the test: had the layout already loaded, the next reply would take the
    // ordinary path of a page that is up.
    ASSERT_FALSE(F::Inst()->IsLoaded());
    Deliver(8, 23, wire::Writer().u16(1).u16(40011).u8(1));
    ASSERT_TRUE(t.stepUntil([] { return F::IsExist() && F::Inst()->IsLoaded(); }, 300));
    t.step(2);
    EXPECT_TRUE(F::ExistAndVisible());
    // The reply replaces the held materials and does not add to them: the five of RobberyWorld are
    // gone and 40011 alone remains.
    EXPECT_EQ(GData::mPlayerRobMatItem.size(), 1u);
    F& s = *F::Inst();
    EXPECT_TRUE(s.mItemList.empty()) << "no weapon entry holds 40011";
    // The bar's page lock covers the tabs a while longer: the rule is called.
    s.openArmor();
    EXPECT_EQ(s.mItemList, (std::vector<std::uint16_t>{3}));
    // Once up, a reply rebuilds the page shown.
    Deliver(8, 23, wire::Writer().u16(2).u16(40011).u8(1).u16(40001).u8(1));
    // The rebuild stays on the armour page and does not fall back to the weapon page the screen
    // opens with.
    EXPECT_EQ(s.mPage, F::ERobPage::Armor);
    s.openWeapon();
    // Entry 1 is back because the reply names 40001. Entry 2 is not, since 40005 went with the
    // materials held before.
    EXPECT_EQ(s.mItemList, (std::vector<std::uint16_t>{1}));
    // The common TearDown does not close the bottom bar, so this test, which opened it, does so
    // and then clears its page state, which is static and would reach the next test.
    UI_MainBottom::CloseAndDestroy();
    t.step(2);
    UI_MainBottom::ResetPageState();
}

TEST_F(RobberyScreensTest, TheMaterialWindowPlacesItsCardsAndCountsWhatIsHeld) {
    F& s = Open();
    Tap("ScrollView/1");
    ASSERT_TRUE(Shown("MatWindow"));
    EXPECT_EQ(F::mLastRobID, 2);
    for (std::size_t j = 0; j < 6; ++j) {
        ASSERT_TRUE(s.mMatCardObj[j]) << j;
        const engine::Vec3 p = s.mMatCardObj[j]->transform().localPosition();
        // The positions are chosen by the number of cards less one: six cards use row 5, and j
        // runs over the cards within it.
        EXPECT_FLOAT_EQ(p.x, F::MAT_POS[5][j].x);
        EXPECT_FLOAT_EQ(p.y, F::MAT_POS[5][j].y);
    }
    EXPECT_EQ(Text("MatWindow/Cards/Card0/CountText"), u"1/1");
    // Read from the label itself because Text gives the plain text without the colour marks. Entry
    // 2 holds 40005 but not 40006, so its second card shows a red 0 against the 1 needed.
    EXPECT_EQ(FindUnder<engine::Label>(s.mMatCardObj[1].get(), "CountText")->text(), u"[FF0000]0[-]/1");

    Tap("MatWindow/B_Close");
    Tap("ScrollView/0");
    EXPECT_EQ(Text("MatWindow/Cards/Card0/CountText"), u"2/1");
    // Destroyed cards leave their references empty only after the steps have run, so the checks on
    // cards 4 and 5 wait for them.
    t.step(2);
    EXPECT_FALSE(s.mMatCardObj[4]) << "4 after 6 destroys cards 4 and 5";
    EXPECT_FALSE(s.mMatCardObj[5]);
    const engine::Vec2 want[] = {{-110, 100}, {110, 100}, {-110, -75}, {110, -75}};
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(s.mMatCardObj[j]->transform().localPosition().x, want[j].x);
        EXPECT_FLOAT_EQ(s.mMatCardObj[j]->transform().localPosition().y, want[j].y);
    }
    // Exchange without every material: the message, nothing sent.
    Tap("MatWindow/B_Exchange");
    // Entry 1 holds 40001 but none of its other three materials, and two pieces of one do not make
    // up for a missing one.
    EXPECT_EQ(Box(), u"Incomplete");
    EXPECT_TRUE(SentAs(8, 26).empty());
}

TEST_F(RobberyScreensTest, EnergyAndShieldTextsFollowTheRealClock) {
    GData::mPvpData.robAP = 3;
    GData::mPvpData.robMaxAP = 5;
    // The half second gives the opening steps room: the texts cut the time down to whole seconds,
    // so anything from 125.0 up to 126 still reads as 125.
    GData::mPvpData.robAPRecTime = GFunction::GetRealTimeTotalSecs() + 125.5;
    F& s = Open();
    EXPECT_EQ(Text("BattleWindow/EnergyLabel"), u"Energy 3/5 (" + GFunction::GetSimpleTime(125) + u")");
    EXPECT_EQ(Text("Energy/APTimeLabel"), u"Energy " + GFunction::GetSimpleTime(125));
    // The bar shows energy over maximum, 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(s.mApSprite->fillAmount(), 0.6f);
    t.stepFor(2.0f);
    EXPECT_EQ(Text("Energy/APTimeLabel"), u"Energy " + GFunction::GetSimpleTime(123)) << "the countdown runs";
    // Within the same whole second the texts are left as they are (a mark set on them stays); the next one writes them.
    s.mAPTimeLabel->setText(u"mark");
    s.mEnergyLabel->setText(u"mark");
    t.stepFor(0.3f);
    EXPECT_EQ(Text("Energy/APTimeLabel"), u"mark") << "123.2 s left: not formatted again";
    EXPECT_EQ(Text("BattleWindow/EnergyLabel"), u"mark");
    // Goes from about 123.2 s left to 122.8 s, past a whole second, so both marks must be
    // overwritten with 122.
    t.stepFor(0.4f);
    EXPECT_EQ(Text("Energy/APTimeLabel"), u"Energy " + GFunction::GetSimpleTime(122));
    EXPECT_EQ(Text("BattleWindow/EnergyLabel"), u"Energy 3/5 (" + GFunction::GetSimpleTime(122) + u")");
    // The energy itself changing within a second is shown at once.
    GData::mPvpData.robAP = 4;
    // One step is far too short to reach the next whole second, so the new text can come only from
    // the changed energy; the countdown beside it still reads 122.
    t.step(1);
    EXPECT_EQ(Text("BattleWindow/EnergyLabel"), u"Energy 4/5 (" + GFunction::GetSimpleTime(122) + u")");
    GData::mPvpData.robAP = 5;
    s.updateRobberyEnergy();
    EXPECT_EQ(Text("Energy/APTimeLabel"), u"Energy      MAX");
    // A maximum of 0, as before the server has told one, must give an empty bar and not the result
    // of 0 / 0.
    GData::mPvpData.robMaxAP = 0;
    GData::mPvpData.robAP = 0;
    s.updateRobberyEnergy();
    EXPECT_FLOAT_EQ(s.mApSprite->fillAmount(), 0.0f);

    // A shield running out while shown: the label hides, the button enables, the deadline becomes 0.
    GData::mPvpData.robStopRecTime = GFunction::GetRealTimeTotalSecs() + 1.5;
    s.updateRobStopTime();
    EXPECT_TRUE(Shown("StopTimeLabel"));
    // With its collider off the button cannot be tapped. The handler is therefore called directly
    // further down, to check that it refuses by itself as well.
    EXPECT_FALSE(s.mStopBtn->getComponent<engine::BoxCollider>()->enabled());
    s.mStopTimeLabel->setText(u"mark");
    t.stepFor(0.3f);
    EXPECT_EQ(Text("StopTimeLabel"), u"mark") << "the shield's text too is formatted once a whole second";
    s.clickStopBtn();
    EXPECT_FALSE(UI_FightStop::IsExist()) << "no dialog while a shield is active";
    // The shield had 1.5 s and 0.3 s have passed; two more seconds take it over its end. The last
    // checks show that a tap reaches the button again and opens the dialog.
    t.stepFor(2.0f);
    EXPECT_FALSE(Shown("StopTimeLabel"));
    EXPECT_TRUE(s.mStopBtn->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(GData::mPvpData.robStopRecTime, 0.0);
    Tap("B_Stop");
    EXPECT_TRUE(UI_FightStop::ExistAndVisible());
}

TEST_F(RobberyScreensTest, TargetsComeFromTheServerOrAFreshCacheAndShowTheirDifficulty) {
    // d is the target's level less the player's own. Both sides of each limit are tried: 16 gives
    // D3, 15 to 10 D4, 9 to 4 D5, 3 to -3 D6, -4 to -10 D7, -11 to -16 D8 and -17 D9.
    struct Band {
        std::int32_t d;
        std::int32_t text;
    };
    for (const Band b :
         {Band{16, 90003}, Band{15, 90004}, Band{10, 90004}, Band{9, 90005}, Band{4, 90005}, Band{3, 90006},
          Band{-3, 90006}, Band{-4, 90007}, Band{-10, 90007}, Band{-11, 90008}, Band{-16, 90008}, Band{-17, 90009}})
        EXPECT_EQ(F::DifficultyText(b.d), b.text) << b.d;

    // The difficulties below are counted from level 20: level 36 is +16 and gives D3, level 20 is
    // 0 and gives D6, level 5 is -15 and gives D8.
    GData::mRoleData.roleLV = 20;
    Open();
    Tap("ScrollView/0");
    // A held material does nothing; a missing one asks the server.
    Tap("MatWindow/Cards/Card0");
    EXPECT_TRUE(SentAs(8, 20).empty());
    engine::SceneObject* card1 = F::Inst()->mMatCardObj[1].get();
    ASSERT_NE(card1, nullptr);
    Tap(kRoot + "MatWindow/Cards/Card1");
    ASSERT_EQ(SentAs(8, 20).size(), 1u);
    EXPECT_EQ(SentAs(8, 20)[0].payload, (std::vector<std::uint8_t>{1, 0, 0x42, 0x9C}));
    // Six targets: the first four drawn; 9999 is an NPC with no name on the wire, 10000 a player.
    wire::Writer six;
    // The layout is result, material, number of targets, then the targets. A player has id, name,
    // level and card; an NPC, id 9999 or less, has id and card alone. Reading a name for 9999
    // would shift every target after it.
    six.u8(0).u16(40002).u8(6).u32(9999).u16(7).u32(10000).text(u"Ann").u16(36).u16(8);
    for (std::uint32_t i = 0; i < 4; ++i) six.u32(20000 + i).text(u"P").u16(20).u16(9);
    Deliver(8, 20, six);
    game->ForceStopWaitServer();
    ASSERT_TRUE(Shown("BattleWindow"));
    EXPECT_FALSE(Shown("MatWindow"));
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(Shown("BattleWindow/CharObj" + std::to_string(r))) << r;
    EXPECT_EQ(Text("BattleWindow/CharObj1/InfoText"), u"Diff: NPC");
    EXPECT_EQ(Text("BattleWindow/CharObj2/NameLabel"), u"Ann");
    EXPECT_EQ(Text("BattleWindow/CharObj2/LvText"), u"Lv 36");
    EXPECT_EQ(Text("BattleWindow/CharObj2/InfoText"), u"Diff: D3") << "16 levels above";
    EXPECT_EQ(Text("BattleWindow/CharObj3/InfoText"), u"Diff: D6");

    // 299 s later the cache answers; 301 s later the server is asked again.
    Tap("BattleWindow/B_Close");
    // The list's own time is moved back instead of running the clock for five minutes. The two
    // ages, 299 and 301, stand on either side of the 300 s a list stays fresh.
    F::mRobPlayerList.at(40002).getTime = GFunction::GetRealTimeTotalSecs() - 299;
    Tap(kRoot + "MatWindow/Cards/Card1");
    // Still the one request from before, so the window was filled from the cached list.
    EXPECT_EQ(SentAs(8, 20).size(), 1u);
    EXPECT_TRUE(Shown("BattleWindow"));
    Tap("BattleWindow/B_Close");
    F::mRobPlayerList.at(40002).getTime = GFunction::GetRealTimeTotalSecs() - 301;
    Tap(kRoot + "MatWindow/Cards/Card1");
    EXPECT_EQ(SentAs(8, 20).size(), 2u);
    // Two targets hide rows 3 and 4.
    Deliver(
        8, 20,
        wire::Writer().u8(0).u16(40002).u8(2).u32(30000).text(u"A").u16(20).u16(1).u32(30001).text(u"B").u16(5).u16(1));
    game->ForceStopWaitServer();
    EXPECT_TRUE(Shown("BattleWindow/CharObj2"));
    EXPECT_FALSE(Shown("BattleWindow/CharObj3"));
    EXPECT_FALSE(Shown("BattleWindow/CharObj4"));
    EXPECT_EQ(Text("BattleWindow/CharObj2/InfoText"), u"Diff: D8") << "15 below";

    // Nobody holds it: the message, the windows stay.
    Tap("BattleWindow/B_Close");
    // Makes sure no list for 40003 is kept, so that the tap has to ask the server and its answer
    // of nobody can be tried.
    F::mRobPlayerList.erase(40003);
    Tap(kRoot + "MatWindow/Cards/Card2");
    Deliver(8, 20, wire::Writer().u8(5).u16(40003));
    EXPECT_EQ(Box(), u"Nobody");
    EXPECT_TRUE(Shown("MatWindow"));
}

TEST_F(RobberyScreensTest, AShieldedPlayerIsAskedBeforeTheTargetsAreFetched) {
    // The shield has ten minutes left, far more than the test runs, so it cannot end before the
    // card is tapped.
    GData::mPvpData.robStopRecTime = GFunction::GetRealTimeTotalSecs() + 600;
    Open();
    Tap("ScrollView/0");
    Tap(kRoot + "MatWindow/Cards/Card1");
    EXPECT_EQ(Box(), u"Shielded?");
    EXPECT_TRUE(SentAs(8, 20).empty());
    UI_MsgBox::Inst()->Close();
    t.step(2);
    EXPECT_TRUE(SentAs(8, 20).empty()) << "no does nothing";
}

TEST_F(RobberyScreensTest, ARobberyStartTakesOneEnergyPointAndStartsTheClockOnlyFromFull) {
    struct Case {
        std::uint16_t ap;
        bool clockStarts;
    };
    for (const Case c : {Case{5, true}, Case{3, false}}) {
        SCOPED_TRACE(c.ap);
        game->ForceStopWaitServer();
        GData::mPvpData.robAP = c.ap;
        GData::mPvpData.robMaxAP = 5;
        GData::mPvpData.robAPRecTime = 0;
        // A list dated now is fresh, so the tap on the card opens the targets without a request
        // and the test can go straight to the start of the battle.
        F::mRobPlayerList.insert_or_assign(
            40002, TRobPlayerList{GFunction::GetRealTimeTotalSecs(), {TRobPlayer{10005, u"Ann", 20, 3}}});
        F& s = Open();
        Tap("ScrollView/0");
        Tap(kRoot + "MatWindow/Cards/Card1");
        ASSERT_TRUE(Shown("BattleWindow"));
        // The record of sent requests runs on over both cases, so each compares with the number it
        // began with.
        const std::size_t before = SentAs(8, 21).size();
        Tap("BattleWindow/CharObj1/B1");
        ASSERT_EQ(SentAs(8, 21).size(), before + 1);
        EXPECT_EQ(SentAs(8, 21).back().payload, wire::Writer().text(u"").u32(10005).u16(40002).bytes());
        EXPECT_EQ(GData::mPvpData.robAP, c.ap - 1);
        // The clock was set to 0 above. From 5 of 5 the first point spent starts it; from 3 of 5 a
        // real game would have it running already, so the start leaves the value alone, here 0.
        EXPECT_EQ(GData::mPvpData.robAPRecTime > 0, c.clockStarts);
        EXPECT_FALSE(F::mRobPlayerList.contains(40002)) << "the cache of the material is dropped";
        // Refused: the point stays taken.
        Deliver(8, 21, wire::Writer().u8(1));
        EXPECT_EQ(GData::mPvpData.robAP, c.ap - 1);
        UI_MsgBox::CloseAndDestroy();
        (void)s;
        // Each case needs a page of its own. After this the reference s is no longer valid, and
        // the steps let the old page go before Open makes the next.
        F::CloseAndDestroy();
        t.step(3);
    }
    // No energy: the robbery refill opens.
    game->ForceStopWaitServer();
    GData::mPvpData.robAP = 0;
    F::mRobPlayerList.insert_or_assign(
        40002, TRobPlayerList{GFunction::GetRealTimeTotalSecs(), {TRobPlayer{10005, u"Ann", 20, 3}}});
    Open();
    Tap("ScrollView/0");
    Tap(kRoot + "MatWindow/Cards/Card1");
    // The target is tapped with no energy left. The cached list matters here too: it brings the
    // target window up without an answer from the server.
    Tap("BattleWindow/CharObj1/B1");
    EXPECT_TRUE(UI_ApAdd::ExistAndVisible());
    EXPECT_EQ(UI_ApAdd::Inst()->mOpenKind, UI_ApAdd::EOpenKind::ROB);
}

TEST_F(RobberyScreensTest, TheBattleReturnsToThePageOfTheLastEntryWithItsResult) {
    struct Case {
        std::uint8_t result;
        std::u16string text;
        bool reopens;
    };
    for (const Case& c : {Case{0, u"Taken", true}, Case{1, u"Nothing", true}, Case{2, u"Lost", true}}) {
        SCOPED_TRACE(int(c.result));
        // What the page remembers from before the battle. Entry 3 is of kind 15, so a return to
        // the armour page proves that the entry was looked up and not the default page kept.
        F::mLastRobID = 3;
        F::mLastItemName = u"Armour piece";
        wire::Writer w;
        w.u8(c.result);
        // A material follows the result only when something was taken; results 1 and 2 are a
        // single byte.
        if (c.result == 0) w.u16(40011);
        // The end report is put down as sent before its answer is delivered, the order in which a
        // battle has them.
        net_test::EndReportSent(EBattle::Robbery, 8, 22);
        Deliver(8, 22, w);
        ASSERT_TRUE(t.stepUntil([this] { return Returned(); }, 300));
        t.step(2);
        EXPECT_EQ(F::Inst()->mPage, F::ERobPage::Armor) << "the last entry's page replaces the weapon page";
        EXPECT_EQ(Box(), c.text);
        t.step(10);
        // The material window is looked for after the result box has been closed, since closing it
        // is what brings the window back.
        UI_MsgBox::Inst()->EscBack();
        t.step(3);
        EXPECT_EQ(Shown("MatWindow"), c.reopens);
        EXPECT_EQ(Text("MatWindow/ItemName"), u"Armour piece");
        F::CloseAndDestroy();
        t.step(3);
    }
    // Without a material of the entry held, the window stays shut.
    GData::mPlayerRobMatItem.erase(40011);
    net_test::EndReportSent(EBattle::Robbery, 8, 22);
    Deliver(8, 22, wire::Writer().u8(2));
    ASSERT_TRUE(t.stepUntil([this] { return Returned(); }, 300));
    t.step(10);
    UI_MsgBox::Inst()->EscBack();
    t.step(3);
    // 40011 was the one material of entry 3, so the entry is no longer listed and there is no
    // window to return to.
    EXPECT_FALSE(Shown("MatWindow"));
}

TEST_F(RobberyScreensTest, TheExchangeSendsTheEntryAndRunsTheLoadingBarBeforeTheBag) {
    // With 40001 from RobberyWorld these three complete entry 1, which lets the exchange button
    // send its request.
    GData::mPlayerRobMatItem.insert_or_assign(40002, 1);
    GData::mPlayerRobMatItem.insert_or_assign(40003, 1);
    GData::mPlayerRobMatItem.insert_or_assign(40004, 1);
    F& s = Open();
    Tap("ScrollView/0");
    Tap("MatWindow/B_Exchange");
    ASSERT_EQ(SentAs(8, 26).size(), 1u);
    EXPECT_EQ(SentAs(8, 26)[0].payload, (std::vector<std::uint8_t>{1, 0}));
    // Result 0 is followed by the item gained: kind 14, rarity 3, id 500 and count 1.
    Deliver(8, 26, wire::Writer().u8(0).u8(14).u8(3).i32(500).i32(1));
    EXPECT_TRUE(Shown("MatWindow/Loading"));
    EXPECT_NE(Text("MatWindow/Loading/loadLabel"), u"100%");
    EXPECT_FALSE(Shown("MatWindow/Mask"));
    t.stepFor(0.25f);
    // About 0.55 after 0.25 s means the bar needs a little under half a second. The tolerance
    // covers the steps around it, and the next 0.4 s take it surely past its end.
    EXPECT_NEAR(FindUnder<engine::Sprite>(s.mLoadingObj.get(), "loadSprite")->fillAmount(), 0.55f, 0.1f);
    t.stepFor(0.4f);
    EXPECT_FALSE(Shown("MatWindow/Loading"));
    EXPECT_TRUE(UI_LuckyBag::ExistAndVisible()) << "the bag shows the reward";
    EXPECT_FALSE(Shown("MatWindow")) << "the page is rebuilt";
}

// The tutorial's robbery plays its own battle against one NPC without asking the server: its start, written
// locally, is read whole.
TEST_F(RobberyScreensTest, TheTutorialsRobberyStartsItsOwnBattleWithoutTheServer) {
    // The flag, the feature 214 and the step together put the page in the tutorial. They are
    // static and outlive the page, so the test puts them back at its end.
    GData::mIsInFirstTime = true;
    UI_NoviceTeaching::SetData({214, {}});
    UI_NoviceTeaching::mCurrentStep = 1411;
    F& s = Open();
    // Cleared first, so that the mode read below can only come from this start.
    BattleSys::mBattleMode = 0;
    s.clickRobBtn(1, 40068);
    EXPECT_TRUE(SentAs(8, 21).empty());
    // The reader logs this error when a start ends before all its fields are read, so its absence
    // shows that the locally written start has the full layout.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Error, "cut short")) << t.log().dump();
    EXPECT_EQ(BattleSys::battleMode(), EBattle::Robbery);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 141101);
    UI_NoviceTeaching::ResetState();
    GData::mIsInFirstTime = false;
}

// At the robbery tutorial's exchange step the exchange button is the tutorial's: no exchange goes out and the
// feature is reported played instead.
TEST_F(RobberyScreensTest, TheTutorialsExchangeStepTakesTheExchangeButton) {
    GData::mIsInFirstTime = true;
    UI_NoviceTeaching::SetData({214, {}});
    // At this step the exchange button moves the tutorial on: one (7,1) report goes out, the step
    // becomes 1415 and flag 10 is set, with no (8,26) request.
    UI_NoviceTeaching::mCurrentStep = 1414;
    // Entry 1's set is complete: outside the tutorial this exchange would go out.
    GData::mPlayerRobMatItem.insert_or_assign(40000, 1);
    F& s = Open();
    s.clickExchangeBtn(1);
    EXPECT_TRUE(SentAs(8, 26).empty());
    EXPECT_EQ(SentAs(7, 1).size(), 1u);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 1415);
    EXPECT_TRUE(GFunction::GetNoviceFlagAtIdx(10));
    UI_NoviceTeaching::ResetState();
    GData::mIsInFirstTime = false;
}

TEST_F(RobberyScreensTest, TheShieldDialogShowsItsCountsAndSendsTheKindAfterTheUseAction) {
    GData::mPvpData.robStop8hr = 0;
    GData::mPvpData.robStop24hr = 3;
    // The dialog's actions count through references to these locals, so they must live until the
    // dialog is gone. The two counters tell apart the use and the cancel action.
    int used = 0, cancelled = 0;
    UI_FightStop::openRobAdd([&] { ++used; }, [&] { ++cancelled; });
    ASSERT_TRUE(t.stepUntil([] { return UI_FightStop::Inst()->IsLoaded(); }, 300));
    t.step(2);
    // Valid while this dialog lives. The answer with result 0 destroys it, so box is not used
    // after that point.
    UI_FightStop& box = *UI_FightStop::Inst();
    EXPECT_EQ(Text(kStop + "ItemWindow/Item1/Label"), u"X0");
    EXPECT_EQ(Text(kStop + "ItemWindow/Item2/Label"), u"X3");
    engine::testkit::UiDriver ui(t);
    EXPECT_TRUE(ui.find(kStop + "ItemWindow/Item1/Mask")->activeSelf());
    Tap(kStop + "ItemWindow/Item1");
    EXPECT_TRUE(box.WindowShown()) << "count 0 ignores taps";
    Tap(kStop + "ItemWindow/Item2");
    ASSERT_TRUE(box.InfoShown());
    // A count change while the panel shows changes nothing until back.
    GData::mPvpData.robStop24hr = 2;
    // The count is now 2, but the information panel is up and the window behind it is not redrawn;
    // going back shows X2.
    box.updateWindow();
    Tap(kStop + "InfoWindow/B_Left");
    EXPECT_EQ(Text(kStop + "ItemWindow/Item2/Label"), u"X2");
    Tap(kStop + "ItemWindow/Item2");
    // Use while a reply is awaited: nothing, and no use action.
    GFunction::SendAndWait(std::make_shared<PacketData>(), 3, 0, false);
    Tap(kStop + "InfoWindow/B_Right");
    EXPECT_TRUE(SentAs(2, 38).empty());
    EXPECT_EQ(used, 0);
    game->ForceStopWaitServer();
    Tap(kStop + "InfoWindow/B_Right");
    ASSERT_EQ(SentAs(2, 38).size(), 1u);
    // The one byte is the kind of shield: 2 for the second item, whose count is robStop24hr.
    EXPECT_EQ(SentAs(2, 38)[0].payload, (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(used, 1);
    // A refusal keeps the panel; a cut-short reply changes nothing; result 0 shows 140001 and destroys it.
    Deliver(2, 38, wire::Writer().u8(1));
    EXPECT_TRUE(box.InfoShown());
    // An answer without even its result byte. A missing byte must not be read as 0, which would
    // count as success and close the dialog.
    Deliver(2, 38, wire::Writer());
    EXPECT_TRUE(UI_FightStop::ExistAndVisible());
    Deliver(2, 38, wire::Writer().u8(0));
    EXPECT_FALSE(UI_FightStop::ExistAndVisible());
    EXPECT_EQ(Box(), u"Shield up");
    EXPECT_EQ(cancelled, 0) << "the cancel action runs only on a close";
    UI_MsgBox::Inst()->Close();
    UI_FightStop::openRobAdd(nullptr, [&] { ++cancelled; });
    ASSERT_TRUE(t.stepUntil([] { return UI_FightStop::Inst()->IsLoaded(); }, 300));
    t.step(2);
    Tap(kStop + "ItemWindow/B_Close");
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(UI_FightStop::ExistAndVisible());
}

// ---- captures ----

class RobberyCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    // No socket is connected here, unlike in the other fixture, so the pictures are made from the
    // store and from direct calls. RobberyWorld comes after the sample tables so that its rows
    // replace those with the same ids.
    void SetUp() override {
        GData::ResetStore();
        F::ResetStatic();
        ui_test::InstallLayouts(t);
        // The sample texts name the tabs and buttons.
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        RobberyWorld::Install();
    }
    void TearDown() override {
        F::CloseAndDestroy();
        UI_FightStop::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
        F::ResetStatic();
        GData::ResetStore();
    }
    // Two steps bring the last change onto the screen before the picture is saved; an empty path
    // back means that saving failed. ASSERT leaves this helper alone, so the test goes on to the
    // next picture.
    void Shot(const char* name) {
        t.step(2);
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
    template <class S>
    void Loaded() {
        // Works for any screen with IsExist, Inst and IsLoaded. As in Shot, a failed ASSERT ends
        // the helper and not the test that called it.
        ASSERT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(3);
    }
};

TEST_F(RobberyCaptureTest, CapturesOfThePageTargetsExchangeShieldAndRefills) {
    GData::mPvpData.robAP = 3;
    GData::mPvpData.robMaxAP = 5;
    GData::mPvpData.robAPRecTime = GFunction::GetRealTimeTotalSecs() + 1800;
    GData::mPvpData.robStop8hr = 1;
    GData::mPvpData.robStop24hr = 0;
    F::Inst()->Show(true);
    Loaded<F>();
    F& s = *F::Inst();
    Shot("ui_robbery_page");
    // The three openings show the card layouts for four, six and one material, the counts of
    // entries 1, 2 and 3.
    s.openMaterial(u"Weapon 1", 1);
    Shot("ui_robbery_window_4");
    s.openMaterial(u"Weapon 2", 2);
    Shot("ui_robbery_window_6");
    s.openMaterial(u"Armour", 3);
    Shot("ui_robbery_window_1");
    // A fresh list lets openBattleList draw without a server. Id 9001 is an NPC and 10005 a
    // player, so both kinds of row are in the picture.
    F::mRobPlayerList.insert_or_assign(
        40002, TRobPlayerList{GFunction::GetRealTimeTotalSecs(),
                              {TRobPlayer{9001, u"Guard team", 10, 1}, TRobPlayer{10005, u"Ann", 30, 2}}});
    s.openBattleList(40002);
    Shot("ui_robbery_targets");
    s.openMaterial(u"Weapon 1", 1);
    s.showExchangeItem({14, 3, {500, 1}});
    // Stops with the bar part filled. The further 0.5 s after the picture lets it finish and open
    // the bag, which is then removed so that it does not cover the shield dialog.
    t.stepFor(0.2f);
    Shot("ui_robbery_exchange_loading");
    t.stepFor(0.5f);
    UI_LuckyBag::CloseAndDestroy();
    UI_LuckyBag::ResetData();
    UI_FightStop::openRobAdd(nullptr, nullptr);
    Loaded<UI_FightStop>();
    Shot("ui_robbery_shield");
    // Opens the information panel for the 8 hour shield, which needs the count of 1 set at the
    // start; a count of 0 ignores the press.
    UI_FightStop::Inst()->clickRob8hr();
    Shot("ui_robbery_shield_info");
    UI_FightStop::CloseAndDestroy();

    // The refill dialog in each of its kinds, each with a drink of its kind held.
    GData::mPvpData.robWater1 = 2;
    GData::mPvpData.robWaterMax = 0;
    GData::mPlayerCrusadeData.crusadeEnergyDrink1 = 1;
    GData::mRoleData.DefendWater = 3;
    GData::mStoreSaveDic.insert_or_assign(7, TStoreSave{7, 60, 0, 0, 0});
    // The four kinds share one dialog class and differ in the function that opens it, so the table
    // pairs each picture's name with that function.
    const struct {
        const char* shot;
        void (*open)(UI_ApAdd::Action, UI_ApAdd::Action);
    } refills[] = {{"ui_refill_robbery", &UI_ApAdd::openRobAdd},
                   {"ui_refill_crusade", &UI_ApAdd::openCrusadeAdd},
                   {"ui_refill_defence", &UI_ApAdd::openDefendAdd},
                   {"ui_refill_ap", &UI_ApAdd::openApAdd}};
    for (const auto& r : refills) {
        r.open(nullptr, nullptr);
        Loaded<UI_ApAdd>();
        Shot(r.shot);
        UI_ApAdd::CloseAndDestroy();
        // The steps let the old dialog go before the next kind is opened; otherwise Loaded could
        // find the one being removed.
        t.step(2);
    }
}

}  // namespace RobberyScreensTest_cpp
