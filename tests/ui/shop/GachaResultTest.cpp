// A draw's results on the gacha page: the shuffle into the order shown and the card kept from the disguise, the
// new characters, the hand-over to the animation, the result grid and the extra rewards as lucky bags.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/TEquipment.h"
#include "data/TShopData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "rules/GMissionMgr.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_Meet.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_LuckyBag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

using G = UI_GashaponNew;

namespace GachaResultTest_cpp {
// Drives the gacha page through a draw's reply without a server: tests register characters in the
// static tables, show the page, hand the reply straight to ReceiveHireResult and check what the
// page then holds. The result grid is read only after the animation has ended, by its skip button
// or by closing it. The page, the animation, the meeting screen, the bags and the tables are
// singletons or statics that outlive a test, so both set-up and tear-down clear them.
void Char(std::uint16_t id, std::uint16_t npc, std::uint8_t rare) {
    TBattleCharData c;
    c.charID = id;
    c.npcID = npc;
    c.picID = npc;
    c.rareVal = rare;
    GData::mBattleCharDic.insert_or_assign(id, c);
}
}  // namespace GachaResultTest_cpp

class GachaResultTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        // Emptying the store has to come first, or it would wipe the characters registered below.
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        AudioSys::Inst();
        // Ids 1 to 12 get npc ids 101 to 112. Rarity 3 is below the 5 that the kept card and the
        // grid's EF_R5 need, so they are plain cards until a test registers one again, as Char(7,
        // 107, 5) does.
        for (std::uint16_t id = 1; id <= 12; ++id)
            GachaResultTest_cpp::Char(id, static_cast<std::uint16_t>(100 + id), 3);
        // These lists are static: a new character left over from another test would upset a size
        // check such as the one on mGetCharDic.
        UI_Meet::mNewMeetList.clear();
        UI_Meet::mGetCharDic.clear();
        UI_LuckyBag::ResetData();
        UI_LuckyBag::mOpenState = UI_LuckyBag::EUILuckyBagState::None;
        UI_LuckyBag::mIsBonus = false;
    }
    void TearDown() override {
        // The machine id lives in GMissionMgr and set-up does not touch it, so a test that sets it
        // relies on this line to keep it from the next one.
        GMissionMgr::mHireGachaID = 0;
        UI_CharacterInfomationMini::CloseAndDestroy();
        UI_LuckyBag::CloseAndDestroy();
        UI_GashaponAnime::CloseAndDestroy();
        UI_Meet::CloseAndDestroy();
        G::CloseAndDestroy();
        // The frames run before the lists and tables are emptied, so whatever the closing screens
        // still do in them finds their data in place.
        t.step(2);
        UI_Meet::mNewMeetList.clear();
        UI_Meet::mGetCharDic.clear();
        UI_LuckyBag::ResetData();
        GData::ResetStore();
    }
    // Gives the loaded page, creating it when a test has closed the previous one. The wait is an
    // EXPECT because ASSERT needs a void function; a page that fails to load is reported, but the
    // test goes on.
    G& Shown() {
        G::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return G::Inst()->IsLoaded(); }, 200));
        t.step(3);
        return *G::Inst();
    }
    // IsExist is asked first, so Inst is reached only once the page itself has made the animation.
    bool AnimeRunning() {
        return t.stepUntil([] { return UI_GashaponAnime::IsExist() && UI_GashaponAnime::Inst()->IsLoadComplete(); },
                           300);
    }
    // Waits for the animation to load and then for its skip button, which may become active later,
    // before tapping it. An ASSERT failing here ends this helper and not the calling test, so
    // callers check the page again afterwards.
    void Skip() {
        ASSERT_TRUE(AnimeRunning());
        auto anime = [this] { return engine::testkit::UiDriver(t, &UI_GashaponAnime::Inst()->object()); };
        ASSERT_TRUE(t.stepUntil([&] { return anime().active("UI_GashaponAnime/B_Skip"); }, 300));
        t.step();
        ASSERT_TRUE(anime().tap("UI_GashaponAnime/B_Skip"));
        t.step(3);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &G::Inst()->object()); }
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
};

// Needs no engine or page: ShuffleHireList is called as a static function and draws its randomness
// from GData::mRandomSeed. Twelve ids leave two beyond the shuffled ten, so 11 and 12 must stay at
// indexes 10 and 11.
TEST(GachaShuffleTest, TheFirstTenShuffleByTheGamesGeneratorAndTheRestKeepTheirPlaces) {
    const std::vector<std::uint16_t> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::set<std::vector<std::uint16_t>> orders;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        GData::mRandomSeed.seed(seed);
        // -2 is neither an index nor the -1 given for an empty list, so a call that leaves the
        // value untouched is caught.
        std::int32_t first = -2;
        const std::vector<std::uint16_t> shown = G::ShuffleHireList(ids, first);
        ASSERT_EQ(shown.size(), 12u);
        // Comparing as sets ignores order but not content: a lost or doubled id would leave fewer
        // than ten members.
        EXPECT_EQ(std::set<std::uint16_t>(shown.begin(), shown.begin() + 10),
                  std::set<std::uint16_t>(ids.begin(), ids.begin() + 10));
        EXPECT_EQ(shown[10], 11);
        EXPECT_EQ(shown[11], 12);
        ASSERT_GE(first, 0);
        // The index follows ids[0] through the shuffle: if id 1 moves to place 6, first must be 6.
        EXPECT_EQ(shown[static_cast<std::size_t>(first)], 1) << "the server's first id is where it landed";
        orders.insert(shown);
    }
    // Twenty seeds may repeat an order now and then, but a shuffle that ignored the seed would
    // give a single one.
    EXPECT_GT(orders.size(), 15u);
    GData::mRandomSeed.seed(3);
    std::int32_t first = -2;
    EXPECT_EQ(G::ShuffleHireList({9}, first), (std::vector<std::uint16_t>{9}));
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(G::ShuffleHireList({}, first).empty());
    EXPECT_EQ(first, -1);
}

// Card 20 comes first in the reply, which makes it the candidate for the kept card; the loop runs
// it at the rarities on both sides of the limit. The second half counts new characters by npc id.
TEST_F(GachaResultTest, TheKeptCardNeedsRarityFiveAndNewCharactersCountOnce) {
    for (const auto& [rare, kept] : std::vector<std::pair<std::uint8_t, bool>>{{4, false}, {5, true}, {6, true}}) {
        SCOPED_TRACE(int(rare));
        GachaResultTest_cpp::Char(20, 120, rare);
        G& g = Shown();
        GData::mRandomSeed.seed(11);
        g.ReceiveHireResult(0, {20, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {});
        ASSERT_EQ(g.mResultHireList.size(), 10u);
        if (kept) {
            // Asserted before the index is used, because -1 cast to size_t would reach far outside
            // the list.
            ASSERT_GE(g.mResult.mUnStarUpIdx, 0);
            EXPECT_EQ(g.mResultHireList[static_cast<std::size_t>(g.mResult.mUnStarUpIdx)].Param(0), 20);
        } else {
            EXPECT_EQ(g.mResult.mUnStarUpIdx, -1);
        }
        // Closing both screens gives the next rarity a new page, with no result carried over from
        // this round.
        UI_GashaponAnime::CloseAndDestroy();
        G::CloseAndDestroy();
        t.step(2);
    }
    // Npc 101 new (a collection record the player lacks), drawn twice; npc 102 already collected; id 99 unknown.
    GData::mCardCollectInfoDic.insert_or_assign(101, TCardCollectInfo{});
    GData::mCardCollectInfoDic.insert_or_assign(102, TCardCollectInfo{});
    GData::mPlayerCollectData.insert_or_assign(102, TCardCollectData{});
    G& g = Shown();
    // The ids map to npcs 101, 102 and 101 again, and 99 maps to none. Dropping the collected 102
    // and the repeat leaves just 101.
    g.ReceiveHireResult(0, {1, 2, 1, 99}, {});
    EXPECT_EQ(g.mResult.mResultNewNpcList, (std::vector<std::uint16_t>{101}));
    EXPECT_EQ(UI_Meet::mGetCharDic.size(), 1u) << "one SetChar for the new character";
    // Searched for and not indexed, since the shuffle may have put the unknown card in any of the
    // four places.
    const auto unknown = std::find_if(g.mResultHireList.begin(), g.mResultHireList.end(),
                                      [](const TCommItemData& i) { return i.itemKind == 0; });
    ASSERT_NE(unknown, g.mResultHireList.end()) << "the unknown id shows an empty item";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "drawn card 99"));
}

TEST_F(GachaResultTest, SevenResultsFillTheGridAndTheExtrasOpenAsBonusBagsWhenItCloses) {
    G& g = Shown();
    GachaResultTest_cpp::Char(7, 107, 5);
    // Two extras are the least that show both sides of the queue: one bag open, one waiting.
    const std::vector<TCommItemData> extras = {{1, 0, {500, 0}}, {6, 2, {401, 2}}};
    g.ReceiveHireResult(0, {1, 2, 3, 4, 5, 6, 7}, extras);
    EXPECT_EQ(g.object().transform().localPosition(), G::OBJ_POS_OUT) << "parked while the animation plays";
    Skip();
    EXPECT_FALSE(UI_GashaponAnime::IsExist());
    EXPECT_EQ(g.object().transform().localPosition(), G::OBJ_POS_IN);
    ASSERT_TRUE(Ui().active("UI_GashaponNew/ResultPanel"));
    ASSERT_EQ(g.mResult.mResultObjList.size(), 7u);
    const engine::Vec3 at =
        Ui().find("UI_GashaponNew/ResultPanel/ResultView/ResultTemplate")->transform().localPosition();
    // Offsets from the template's own position, three cells to a row: x is 190 times i % 3 and y
    // is -210 times i / 3. Cell 4 is column 1 of row 1, so (190, -210).
    const float grid[7][2] = {{0, 0}, {190, 0}, {380, 0}, {0, -210}, {190, -210}, {380, -210}, {0, -420}};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const engine::SceneObject* obj = g.mResult.mResultObjList[i].get();
        EXPECT_EQ(obj->transform().localPosition(), (engine::Vec3{at.x + grid[i][0], at.y + grid[i][1], at.z}));
        // Card 7, the one with rarity 5, lands in a shuffled cell, so the expected effect is read
        // from the item with the same index as the object.
        const bool rare = g.mResultHireList[i].itemRarity >= 5;
        EXPECT_EQ(Ui().activeSelf("UI_GashaponNew/ResultPanel/ResultView/Result" + std::to_string(i) + "/EF_R5"), rare);
    }
    t.step(3);
    Shot("gacha_result_grid");
    EXPECT_FALSE(UI_LuckyBag::ExistAndVisible());
    ASSERT_TRUE(Ui().tap("UI_GashaponNew/ResultPanel/B_Close"));
    t.step();
    ASSERT_TRUE(UI_LuckyBag::ExistAndVisible());
    EXPECT_TRUE(UI_LuckyBag::mIsBonus);
    ASSERT_TRUE(t.stepUntil([] { return UI_LuckyBag::Inst()->IsLoaded(); }, 200));
    // The opened bag has already left mBagContentList, so two extras show as one displayed and one
    // still in the list.
    EXPECT_EQ(UI_LuckyBag::Inst()->CurDisplayItemList(), (std::vector<TCommItemData>{extras[0]}));
    ASSERT_EQ(UI_LuckyBag::mBagContentList.size(), 1u) << "each extra a bag of its own";
    EXPECT_EQ(UI_LuckyBag::mBagContentList[0], (std::vector<TCommItemData>{extras[1]}));
}

// The reply's kind byte is the draw kind on some servers: a single draw (1) on a character machine is still a
// grid of characters, named as characters, because the machine says what its cards are.
TEST_F(GachaResultTest, ACharacterMachinesDrawShowsCharactersWhateverTheRepliesKindByte) {
    TGachaMachine machine;
    machine.GachaID = 30;
    machine.HireKind = static_cast<std::uint8_t>(EHireKind::Character);
    GData::mGachaMachineDic.insert_or_assign(machine.GachaID, machine);
    // A weapon shares id 2 with a character, so a page that read the cards as weapons would find a
    // name, but the wrong one.
    TWeapon weapon;
    weapon.weaponID = 2;
    weapon.rareVal = 3;
    GData::mWeaponDic.insert_or_assign(weapon.weaponID, weapon);
    GData::mWeaponStrDic.insert_or_assign(2, TTwoTextData{2, engine::text::PooledText(u"Weapon 2"), {}});
    for (std::uint16_t id : {2, 3}) {
        TCharStrData name;
        name.charID = id;
        name.charName = engine::text::PooledText(id == 2 ? u"Aria" : u"Bram");
        GData::mCharStrDic.insert_or_assign(id, name);
    }
    // ReceiveHireResult is not given a machine, so this id is what ties the reply to the row
    // registered above.
    GMissionMgr::mHireGachaID = machine.GachaID;
    for (std::uint8_t replyKind : {0, 1, 2, 3, 10}) {
        SCOPED_TRACE(int(replyKind));
        G& g = Shown();
        g.ReceiveHireResult(replyKind, {2, 3}, {});
        EXPECT_EQ(g.mResultKind, 0);
        ASSERT_EQ(g.mResultHireList.size(), 2u);
        for (const TCommItemData& item : g.mResultHireList) EXPECT_EQ(item.itemKind, 5) << "a character";
        Skip();
        ASSERT_TRUE(Ui().active("UI_GashaponNew/ResultPanel"));
        // A set, because either of the two characters may be shuffled into the first cell.
        std::set<std::u16string> names;
        for (int i = 0; i < 2; ++i)
            names.insert(
                Ui().plainText("UI_GashaponNew/ResultPanel/ResultView/Result" + std::to_string(i) + "/L_Name"));
        EXPECT_EQ(names, (std::set<std::u16string>{u"Aria", u"Bram"}));
        if (replyKind == 1) {
            t.step(3);
            Shot("gacha_result_characters_of_a_single_draw");
        }
        UI_GashaponAnime::CloseAndDestroy();
        G::CloseAndDestroy();
        t.step(2);
    }
    // A machine the tables do not hold: the byte is all there is.
    GMissionMgr::mHireGachaID = 31;
    G& g = Shown();
    g.ReceiveHireResult(1, {2}, {});
    EXPECT_EQ(g.mResultKind, 1);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "machine 31 is not in the tables"));
}

// A draw's only new character ends its presentation in the information panel, which tells its opener when it
// goes, closed or torn down with the scene. Torn down, the page dies in the same flush: it must not build its grid
// into itself nor leave its extras queued as bags for the next screen.
TEST_F(GachaResultTest, APageTornDownUnderTheNewCharactersPanelBuildsNoGridAndQueuesNoBags) {
    // Npc 107 gets a collection record and no player record, which makes card 7 the new one; cards
    // 1 and 2 have no collection record and do not count.
    GachaResultTest_cpp::Char(7, 107, 5);
    TCardCollectInfo info;
    info.charId = 7;
    info.npcId = 107;
    GData::mCardCollectInfoDic.insert_or_assign(107, info);
    G& g = Shown();
    g.ReceiveHireResult(0, {7, 1, 2}, {{1, 0, {500, 0}}});
    Skip();
    ASSERT_TRUE(UI_Meet::IsExist());
    auto meet = [this] { return engine::testkit::UiDriver(t, &UI_Meet::Inst()->object()); };
    ASSERT_TRUE(t.stepUntil([&] { return UI_Meet::Inst()->IsLoaded() && meet().active("UI_Meet/B_Skip"); }, 300));
    t.step();
    ASSERT_TRUE(meet().tap("UI_Meet/B_Skip"));
    ASSERT_TRUE(t.stepUntil([] { return UI_CharacterInfomationMini::ExistAndVisible(); }, 300));
    // The grid is held back while the information panel is still open, so the teardown below
    // happens with the draw's end pending.
    EXPECT_FALSE(Ui().active("UI_GashaponNew/ResultPanel"));

    engine::scene::world().destroyAll();
    // The engine's warning would betray a grid being built under the dying page.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Warning, "cannot instantiate while being destroyed"));
    EXPECT_TRUE(UI_LuckyBag::mBagContentList.empty());
    EXPECT_TRUE(UI_LuckyBag::mOpenStateList.empty());
}

// The new-character presentation hides every screen and gives its end before showing them again: the grid opened on
// the hidden page starts at its top once the page is shown.
TEST_F(GachaResultTest, AGridOpenedOnTheHiddenPageStartsAtItsTopWhenShown) {
    G& g = Shown();
    g.ReceiveHireResult(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {});
    ASSERT_TRUE(AnimeRunning());
    // Hidden by hand to stand for the presentation; the animation is then closed while the page is
    // inactive, so the grid opens on a page that is not shown.
    g.object().setActive(false);
    UI_GashaponAnime::Inst()->CloseUI();
    t.step();
    g.object().setActive(true);
    t.step(2);
    ASSERT_TRUE(Ui().active("UI_GashaponNew/ResultPanel/ResultView/Result0"));
    const engine::ScrollView* view =
        Ui().find("UI_GashaponNew/ResultPanel/ResultView")->getComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->dragAmount().y, 0.0f) << "the first row at the view's top";
    EXPECT_FALSE(g.mResult.mResetResultView);
}

}  // namespace
