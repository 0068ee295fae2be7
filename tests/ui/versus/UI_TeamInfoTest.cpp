// The two team pop-ups: their named children, the optional buttons and their one-shot actions, the slots with the
// friend's place and the marks, the card panel's name for the owner's avatar, the fades and slides and captures.

#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/UI_TeamInfoFull.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_TeamInfoTest_cpp {

// Drives the small and the full team pop-up through a test engine, as a player would: tapping
// nodes by their scene path and reading back sprites, texts, positions and existence. The fixture
// fills the shared GData tables with three characters before each test, since the pop-ups take
// names and rarity pictures from there. Open or a direct SetData and show call then hands over the
// team, and Loaded waits until the pop-up has finished building before anything is checked.
// Pop-ups are singletons reached through Inst, so a test that opens one twice closes it and steps
// the engine in between.
void CharRow(std::uint16_t id, std::uint16_t npc, std::uint8_t rare, std::u16string name) {
    TBattleCharData c;
    c.charID = id;
    c.npcID = npc;
    c.rareVal = rare;
    c.occuType = 1;
    GData::mBattleCharDic.insert_or_assign(id, c);
    TCharStrData str;
    str.charID = id;
    str.charName = engine::text::PooledText(std::move(name));
    GData::mCharStrDic.insert_or_assign(id, str);
}

// Slots count from 0 while the card nodes count from 1, so slot 4 is drawn on Card_5.
TTeamInfoData Member(std::uint8_t slot, std::uint16_t id, std::uint16_t level = 30) {
    TTeamInfoData m;
    m.cardIdx = slot;
    m.cardId = id;
    m.cardLv = level;
    m.breakcount = 2;
    return m;
}

class UI_TeamInfoTest : public ui_test::ScreenCaptureTest {
protected:
    // Row 301 is the special one: its npcID 10001 marks the owner's avatar, and the card tests
    // expect the player's name in place of the table's "Avatar". Rows 300 and 302 are ordinary
    // characters that keep their table names.
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        CharRow(300, 30, 3, u"Nessa");
        CharRow(301, 10001, 4, u"Avatar");
        CharRow(302, 32, 5, u"Orla");
    }
    // Closes the pop-ups and runs two frames before the tables are emptied, so nothing on screen
    // outlives the rows it was filled from. A test may already have closed some of them.
    void TearDown() override {
        UI_TeamInfo::CloseAndDestroy();
        UI_TeamInfoFull::CloseAndDestroy();
        UI_CharacterInfomationMini::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }
    template <class S>
    S& Loaded() {
        // Being loaded is not enough: the queue of frame tasks must be empty too, or children
        // could be checked while work on them is still pending. A timeout is recorded as a
        // failure, but the helper carries on and returns the instance.
        EXPECT_TRUE(t.stepUntil([] { return S::Inst()->IsLoaded() && FrameTaskManager::FrameTaskCount() == 0; }, 200));
        // Lets the opening motion finish. The full panel's test reads its x position right after
        // this and expects it to be exactly at rest.
        t.stepFor(0.3);
        return *S::Inst();
    }
    // Opens the small pop-up with members in slots 0, 1, 2 and 4. Slot 3 is left free for a friend
    // index of 3, and slot 5 is plainly empty. Character 300 appears twice, so Card_1 and Card_5
    // must look alike.
    UI_TeamInfo& Open(std::uint8_t friendIdx, std::uint8_t leaderIdx, UI_TeamInfo::mBtnClickEvent left = nullptr,
                      UI_TeamInfo::mBtnClickEvent right = nullptr, bool closeRight = true) {
        UI_TeamInfo* info = UI_TeamInfo::Inst();
        info->SetData(friendIdx, leaderIdx, {Member(0, 300), Member(1, 301), Member(2, 302), Member(4, 300)});
        info->ShowPlayerTeamInfo(u"Rival", true, u"Left", std::move(left), closeRight, u"Right", std::move(right));
        return Loaded<UI_TeamInfo>();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
};

TEST_F(UI_TeamInfoTest, EveryNamedChildOfBothLayoutsIsThere) {
    Open(3, 0);
    std::vector<std::string> paths = {"Mask",
                                      "TeamInfo",
                                      "TeamInfo/Label_PlayerName",
                                      "TeamInfo/CloseButton",
                                      "TeamInfo/Leader",
                                      "TeamInfo/Friend",
                                      "TeamInfo/B_Left/Background",
                                      "TeamInfo/B_Left/Label",
                                      "TeamInfo/B_Right/Background",
                                      "TeamInfo/B_Right/Label"};
    // The empty part stands for the card node itself, giving 10 + 6 * 5 = 40 paths.
    for (int i = 1; i <= 6; ++i)
        for (const char* part : {"", "/RaritySprite", "/Profession", "/L_CardLv", "/MainPicture"})
            paths.push_back("TeamInfo/Card_" + std::to_string(i) + part);
    // The lookup must also find nodes under hidden parents: no actions were given, so both buttons
    // are inactive here, yet their children are expected.
    for (const std::string& p : paths)
        EXPECT_NE(Ui().find("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/" + p), nullptr) << p;

    UI_TeamInfoFull::Inst()->SetData(u"Rival", 3, 0, {Member(0, 300)});
    UI_TeamInfoFull::Inst()->Show(true);
    Loaded<UI_TeamInfoFull>();
    std::vector<std::string> full = {
        "Mask", "MoveObj", "MoveObj/B_Close", "MoveObj/S_Leader", "MoveObj/S_Friend", "MoveObj/L_PlayerName"};
    for (int i = 1; i <= 10; ++i)
        for (const char* part : {"", "/T_Card", "/S_Class", "/S_Rarity", "/L_CardLv"})
            full.push_back("MoveObj/Card_" + std::to_string(i) + part);
    for (const std::string& p : full)
        EXPECT_NE(Ui().find("UI Root (2D)/Camera/UI_TeamInfoFull/UI_TeamInfoFull/" + p), nullptr) << p;
}

// Button visibility follows from whether an action was passed, not from the label, which Open
// always supplies. The right button is tapped before the left because the left one closes the
// pop-up.
TEST_F(UI_TeamInfoTest, ButtonsShowOnlyWithAnActionAndEachActionRunsOnce) {
    struct Case {
        const char* name;
        bool left;
        bool right;
    };
    for (const Case c : {Case{"none", false, false}, Case{"right only", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        int lefts = 0;
        int rights = 0;
        UI_TeamInfo::mBtnClickEvent l = nullptr;
        UI_TeamInfo::mBtnClickEvent r = nullptr;
        // Counts each call as 1 plus its number of arguments, so a total of 1 proves both a single
        // call and an empty list. Two calls would give 2, and one call with two arguments would
        // give 3.
        if (c.left) l = [&](const std::vector<std::int32_t>& a) { lefts += 1 + static_cast<int>(a.size()); };
        if (c.right) r = [&](const std::vector<std::int32_t>& a) { rights += 1 + static_cast<int>(a.size()); };
        Open(3, 0, l, r, false);
        EXPECT_EQ(Ui().activeSelf("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/B_Left"), c.left);
        EXPECT_EQ(Ui().activeSelf("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/B_Right"), c.right);
        if (c.right) {
            EXPECT_EQ(Ui().text("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/B_Right/Label"), u"Right");
            // The right side keeps the pop-up open: a second tap finds its action gone.
            ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/B_Right"));
            ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/B_Right"));
            EXPECT_EQ(rights, 1) << "once, with an empty argument list";
            EXPECT_TRUE(UI_TeamInfo::ExistAndVisible());
        }
        if (c.left) {
            ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/B_Left"));
            EXPECT_EQ(lefts, 1);
            t.stepFor(0.2);
            EXPECT_FALSE(UI_TeamInfo::IsExist()) << "the left side closes";
        }
        // The actions hold references to this round's counters, so the pop-up must go before the
        // next round. After the "both" case the left button has already closed it.
        UI_TeamInfo::CloseAndDestroy();
        t.step(2);
    }
}

// With friend index 3 and leader index 1, the marks belong on Card_4 and Card_2.
TEST_F(UI_TeamInfoTest, TheFriendsSlotShowsTheEmptyCardAndTheMarksSitOnTheirCards) {
    UI_TeamInfo& info = Open(3, 1);
    const std::string card = "UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/Card_";
    EXPECT_EQ(Ui().text("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/Label_PlayerName"), u"Rival");
    EXPECT_EQ(Ui().sprite(card + "1/RaritySprite"), GFunction::GetCharacterRarityPic(300));
    EXPECT_EQ(Ui().sprite(card + "4/RaritySprite"), "00_Ns");
    EXPECT_EQ(Ui().find(card + "4/MainPicture")->getComponent<engine::TextureWidget>()->wantedName, "CS10000");
    // The member of slot 4 stays on Card_5; it does not move up into the gap the friend leaves.
    EXPECT_EQ(Ui().sprite(card + "5/RaritySprite"), GFunction::GetCharacterRarityPic(300));
    EXPECT_EQ(Ui().sprite(card + "6/RaritySprite"), "00_Ns") << "an empty slot";
    // Local positions can be compared directly because marks and cards share the parent TeamInfo.
    // A smaller y is lower on screen.
    const auto markAt = [&](const char* mark, const char* cardName) {
        const engine::Vec3 m = Ui().find(std::string("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/") + mark)
                                   ->transform()
                                   .localPosition();
        const engine::Vec3 c = Ui().find(card + cardName)->transform().localPosition();
        EXPECT_FLOAT_EQ(m.x, c.x) << mark;
        EXPECT_LT(m.y, c.y) << mark << " sits at the card's lower edge";
    };
    markAt("Leader", "2");
    markAt("Friend", "4");
    EXPECT_EQ(info.EntryOfSlot(3), nullptr) << "the friend's slot has no member";
    ASSERT_NE(info.EntryOfSlot(4), nullptr);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_team_info").empty());

    // 255 is no friend: no mark, and every slot keeps its member.
    UI_TeamInfo::CloseAndDestroy();
    t.step(2);
    // This builds a new pop-up, so info, bound to the closed one, must not be used from here on.
    Open(255, 0);
    EXPECT_FALSE(Ui().activeSelf("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/Friend"));
    EXPECT_TRUE(Ui().activeSelf("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/Leader"));
    EXPECT_NE(Ui().texture(card + "1/MainPicture"), "CS10000");
}

TEST_F(UI_TeamInfoTest, ACardOpensThePanelWithTheOwnersNameForTheAvatar) {
    Open(3, 0);
    ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/Card_2"));
    EXPECT_TRUE(UI_CharacterInfomationMini::ExistAndVisible());
    EXPECT_EQ(UI_CharacterInfomationMini::mVirtualCard.mVirtualDataName, u"Rival");
    // The panel is closed after each card so that the visibility check at the end can only be
    // answered by the last tap.
    UI_CharacterInfomationMini::CloseAndDestroy();
    t.step(2);
    ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/Card_3"));
    EXPECT_EQ(UI_CharacterInfomationMini::mVirtualCard.mVirtualDataName, u"Orla");
    UI_CharacterInfomationMini::CloseAndDestroy();
    t.step(2);
    ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/Card_4"));
    // Visibility is checked instead of the name, because mVirtualCard is static and can still hold
    // "Orla" from the previous card.
    EXPECT_FALSE(UI_CharacterInfomationMini::ExistAndVisible()) << "the friend's slot opens nothing";
}

TEST_F(UI_TeamInfoTest, TheCloseButtonShrinksThePopUpAwayInATenthOfASecond) {
    Open(3, 0);
    ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfo/UI_TeamInfo/TeamInfo/CloseButton"));
    EXPECT_TRUE(UI_TeamInfo::IsExist()) << "still shrinking";
    // A little over the tenth of a second the shrinking takes, so the check does not hang on the
    // exact last frame.
    t.stepFor(0.15);
    EXPECT_FALSE(UI_TeamInfo::IsExist());
}

// Feeds the full panel from a packet instead of a ready list. Nine records serve ten cards, since
// the friend's slot has none: records 0 to 2 go to slots 0 to 2, record 3 skips to slot 4, and
// record 8 would land in slot 9 but has card id 0 and is dropped.
TEST_F(UI_TeamInfoTest, TheFullPanelFillsAroundTheFriendsSlotAndSlidesInAndOut) {
    PacketData pd(false);
    pd.Push<std::uint32_t>(700);
    pd.Push<std::uint8_t>(1);  // leader 0
    pd.Push<std::uint8_t>(4);  // friend 3
    for (std::uint16_t i = 0; i < 9; ++i) {
        // Ids cycle through 300, 301 and 302 while levels rise from 10. The level therefore tells
        // which record reached a card: Card_5 shows LV.13, from record 3. The order and width of
        // these pushes must match what GetTeamInfoList reads.
        pd.Push<std::uint16_t>(i == 8 ? 0 : static_cast<std::uint16_t>(300 + i % 3));
        pd.Push<std::uint16_t>(static_cast<std::uint16_t>(10 + i));
        pd.Push<std::uint32_t>(1000);
        for (int k = 0; k < 2; ++k) pd.Push<std::uint16_t>(50);
        pd.Push<std::uint8_t>(0);
        pd.Push<std::uint16_t>(0);
        pd.Push<std::uint8_t>(1);
        pd.Push<std::uint8_t>(0);
        pd.Push<std::uint16_t>(0);
        pd.Push<std::uint16_t>(0);
    }
    // The packet carries only the player id, so the name has to be in the cache under 700 before
    // the panel can show "Full".
    GData::mPlayerNameCacheDic.insert_or_assign(700u, u"Full");
    GFunction::TTeamViewHeader header;
    // Must run before GetTeamInfoList, which goes on reading the same packet where the header
    // ends. It also turns the sent 1 and 4 into the zero-based indices 0 and 3.
    ASSERT_TRUE(GFunction::ReadTeamViewHeader(pd, 9, header));
    UI_TeamInfoFull* full = UI_TeamInfoFull::Inst();
    full->SetData(TTeamView{header.playerId, header.leaderIdx, header.friendIdx,
                            GFunction::GetTeamInfoList(header.friendIdx, pd, 9)});
    std::vector<int> slots;
    for (const TTeamInfoData& m : full->Members()) slots.push_back(m.cardIdx);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8})) << "the friend's slot 3 is skipped, card 0 dropped";
    full->Show(true);
    Loaded<UI_TeamInfoFull>();
    const std::string card = "UI Root (2D)/Camera/UI_TeamInfoFull/UI_TeamInfoFull/MoveObj/Card_";
    EXPECT_EQ(Ui().text(card + "1/L_CardLv"), u"LV.10");
    EXPECT_EQ(Ui().text(card + "5/L_CardLv"), u"LV.13");
    EXPECT_EQ(Ui().text(card + "4/L_CardLv"), u"");
    EXPECT_EQ(Ui().find(card + "4/T_Card")->getComponent<engine::TextureWidget>()->wantedName, "CS10000");
    EXPECT_EQ(Ui().text("UI Root (2D)/Camera/UI_TeamInfoFull/UI_TeamInfoFull/MoveObj/L_PlayerName"), u"Full");
    EXPECT_FLOAT_EQ(
        Ui().find("UI Root (2D)/Camera/UI_TeamInfoFull/UI_TeamInfoFull/MoveObj")->transform().localPosition().x, 0.0f);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_team_info_full").empty());

    ASSERT_TRUE(Ui().tap(card + "2"));
    EXPECT_EQ(UI_CharacterInfomationMini::mVirtualCard.mVirtualDataName, u"Full") << "card 301 is the owner's avatar";
    UI_CharacterInfomationMini::CloseAndDestroy();
    t.step(2);

    ASSERT_TRUE(Ui().tap("UI Root (2D)/Camera/UI_TeamInfoFull/UI_TeamInfoFull/MoveObj/B_Close"));
    // Caught in mid-slide: the panel has moved more than 100 to the right but still exists. After
    // 0.25 seconds in all it must be gone.
    t.stepFor(0.1);
    EXPECT_GT(Ui().find("UI Root (2D)/Camera/UI_TeamInfoFull/UI_TeamInfoFull/MoveObj")->transform().localPosition().x,
              100.0f);
    t.stepFor(0.15);
    EXPECT_FALSE(UI_TeamInfoFull::IsExist());
}

}  // namespace UI_TeamInfoTest_cpp
