// The small character pop-up: its pages and tabs, the file page's level, marks and stars, the fixed skill rows, the
// name of another player's card, the close callback and the refused close while the preview loads.

#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Panel.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace UI_CharacterInfomationMiniTest_cpp {

using Mini = UI_CharacterInfomationMini;
using Page = UI_CharacterInfomationMini::EInfoPage;

// An id already in the store has its text replaced, since insert_or_assign overwrites. The id goes
// in twice, as the key and inside the entry, and the two must match.
void SetText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Writes one card into the battle and string dictionaries under the same id, with fixed stats. A
// nonzero after also links the card to its next form in mCharExceedDic, so Row(300, 3, u"Nessa",
// 301) records 300 -> 301.
void Row(std::uint16_t id, std::uint8_t rare, std::u16string name, std::uint16_t after = 0) {
    TBattleCharData c;
    c.charID = id;
    // Integer division gives the forms of one character a common npcID: 300, 301 and 302 all
    // become 30, while 600 becomes 60.
    c.npcID = static_cast<std::uint16_t>(id / 10);
    c.rareVal = rare;
    c.hp.baseNum = 500;
    c.atk.baseNum = 80;
    c.def.baseNum = 40;
    c.critical = 7;
    c.fireResist = 3;
    GData::mBattleCharDic.insert_or_assign(id, c);
    TCharStrData str;
    str.charID = id;
    str.charName = engine::text::PooledText(std::move(name));
    str.charInfo = engine::text::PooledText(u"Keeps the lighthouse lit through every storm of the long winter.");
    str.illustName = engine::text::PooledText(u"K. Aoki");
    str.vocalName = engine::text::PooledText(u"M. Sato");
    GData::mCharStrDic.insert_or_assign(id, str);
    // Zero means no next form and leaves no exceed entry, which is how the chain ends at 302 and
    // how 600 stands alone.
    if (after != 0) {
        TCharExceed e;
        e.beforeID = id;
        e.afterID = after;
        GData::mCharExceedDic.insert_or_assign(id, e);
    }
}

// Every card built here sits at bag place 1/0, so two of them differ just in id, level and rank.
// Index has to be computed from the same pair as BagOrder and BagIndex; change them together.
TCharacterData Card(std::uint16_t id, std::uint16_t level, std::uint8_t rank) {
    TCharacterData c;
    c.CardID = id;
    c.Level = level;
    c.Rank = rank;
    c.BagOrder = 1;
    c.BagIndex = 0;
    c.Index = GFunction::GetCardIndex(1, 0);
    return c;
}

// Fixture for the panel's tests. The panel keeps its card, last page and callback outside the
// instance, so they outlive a close; tests call ResetPageState and SetData before Open to choose
// their starting point.
class UI_CharacterInfomationMiniTest : public ui_test::ScreenCaptureTest {
protected:
    explicit UI_CharacterInfomationMiniTest(std::shared_ptr<engine::render::CaptureBackend> c = nullptr)
        : ScreenCaptureTest(std::move(c)) {}
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        // Rarity 3 rising to 5 through 301; a rarity-6 card that stays at 6.
        Row(300, 3, u"Nessa", 301);
        // The middle link: 300 -> 301 -> 302 carries rarity 3 -> 4 -> 5, so the star test expects
        // three stars of one picture, two of another and the sixth hidden for card 300.
        Row(301, 4, u"Nessa", 302);
        Row(302, 5, u"Nessa");
        Row(600, 6, u"Orla");
        // The skill page builds row labels from these texts: an active or passive row adds its
        // array position, as in "Active1" or "Passive2", while the fatal row shows its text
        // unnumbered.
        SetText(20061, u"Active");
        SetText(20062, u"Fatal");
        SetText(20065, u"Passive");
        SetText(20015, u"Art");
        SetText(20016, u"Voice");
        SetText(60193, u"+0;-0");
    }
    // Runs after tests that never showed the bars or have already closed the panel, too. The store
    // is reset last, so the two steps that finish the teardown still run with the cards in place.
    void TearDown() override {
        Mini::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        UI_MainTop::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }
    // Takes no card: the panel shows whatever the last SetData left. A load that misses the
    // 300-step limit is recorded as a failure but the test goes on, and the returned reference is
    // good until the panel is destroyed.
    Mini& Open() {
        Mini::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Mini::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *Mini::Inst();
    }
    // Goes past the close buttons, so it also takes down a panel whose preview is still loading.
    // The close callback runs on this path as well.
    void CloseNow() {
        Mini::CloseAndDestroy();
        t.step(2);
    }
    // The bars a person sees around the pages that open the panel.
    void ShowBars() {
        UI_MainBottom::Inst()->Show(true);
        UI_MainTop::Inst()->Show(true);
        EXPECT_TRUE(
            t.stepUntil([] { return UI_MainBottom::Inst()->IsLoaded() && UI_MainTop::Inst()->IsLoaded(); }, 300));
    }
    // Built anew on each call because closing and opening replaces the panel's object; a driver
    // kept across CloseNow would hold a pointer to the destroyed one.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Mini::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_CharacterInfomationMini/" + path; }
    // Reads the object's own active flag, so a true result does not say that its parents are
    // active.
    bool Shown(const char* path) { return Ui().activeSelf(P(path)); }
};

TEST_F(UI_CharacterInfomationMiniTest, TabsSwitchPagesAndTheLastPageIsKeptUnlessReset) {
    Mini::ResetPageState();
    Mini::SetData(Card(300, 12, 0), nullptr);
    Open();
    EXPECT_TRUE(Shown("Info_File"));
    EXPECT_TRUE(Shown("L2DScene"));
    EXPECT_FALSE(Shown("BattleScene"));
    struct Step {
        const char* press;
        const char* shown;
        bool figure;
    };
    // The order matters: a page's own B01 button is pressed while that page is showing, so
    // Tabs/B01 comes before Info_File/B01. The last step must end on the resistances, which the
    // checks after the loop rely on.
    for (const Step& s : {Step{"Tabs/B02", "Info_Skill", false}, Step{"Tabs/B03", "Info_Introduction", true},
                          Step{"Tabs/B01", "Info_File", true}, Step{"Info_File/B01", "Info_Patience", true},
                          Step{"Info_Patience/B01", "Info_File", true}, Step{"Info_File/B01", "Info_Patience", true}}) {
        Ui().click(P(s.press));
        // All four roots are checked after every press, so a page left on beside the new one fails
        // too. After Tabs/B02, Info_Skill must be on and the other three off.
        for (const char* root : {"Info_File", "Info_Skill", "Info_Introduction", "Info_Patience"})
            EXPECT_EQ(Shown(root), std::string(root) == s.shown) << s.press << " " << root;
        EXPECT_EQ(Shown("L2DScene"), s.figure) << s.press;
        EXPECT_EQ(Shown("BattleScene"), !s.figure) << s.press;
        EXPECT_EQ(Shown("PreviewSkillRoot"), !s.figure) << s.press;
    }
    EXPECT_EQ(Mini::mLastPage, Page::Resistance);
    CloseNow();

    // Shown again without a reset: back on the resistances, with the file tab lit.
    Mini::SetData(Card(300, 12, 0), nullptr);
    Open();
    EXPECT_TRUE(Shown("Info_Patience"));
    CloseNow();
    // Resets the page alone, with no new SetData: the card from before is shown again, now on the
    // file page.
    Mini::ResetPageState();
    Open();
    EXPECT_TRUE(Shown("Info_File"));
}

TEST_F(UI_CharacterInfomationMiniTest, LevelCapMarksAndStars) {
    // One card and what the file page must show for it: level is the start of the label, lit the
    // number of marks lit out of five.
    struct Case {
        TCharacterData card;
        const char16_t* level;
        int lit;
        std::vector<std::string> stars;  // the six stars; "" for hidden
    };
    const std::vector<Case> cases = {
        {Card(300, 12, 0), u"[D2FEFE]12 / [-]", 0, {"UIp_048", "UIp_048", "UIp_048", "UIp_048b", "UIp_048b", ""}},
        {Card(300, 12, 2),
         u"[D2FEFE]12 / [-][FFF799]",
         2,
         {"UIp_048", "UIp_048", "UIp_048", "UIp_048b", "UIp_048b", ""}},
        {Card(600, 50, 0),
         u"[D2FEFE]50 / [-]",
         0,
         {"UIp_048a", "UIp_048a", "UIp_048a", "UIp_048a", "UIp_048a", "UIp_048a"}},
        // A rank past the five marks lights all five and no more.
        {Card(600, 50, 9),
         u"[D2FEFE]50 / [-][FFF799]",
         5,
         {"UIp_048a", "UIp_048a", "UIp_048a", "UIp_048a", "UIp_048a", "UIp_048a"}},
    };
    for (const Case& c : cases) {
        Mini::ResetPageState();
        Mini::SetData(c.card, nullptr);
        Open();
        const std::u16string level = Ui().text(P("Info_File/L_LvNum"));
        // Compares just the start of the label, as long as the expected text, so the level cap
        // that follows the expected part is not pinned down.
        EXPECT_EQ(level.substr(0, std::u16string(c.level).size()), c.level) << c.card.CardID << "/" << int(c.card.Rank);
        // The prefix check alone would pass a rank-0 label that went on with the colour tag, so
        // its absence is checked here.
        EXPECT_EQ(level.find(u"[FFF799]") != std::u16string::npos, c.card.Rank != 0);
        // Marks are named from S1, so i is one less than the name's number. With rank 2, S1 and S2
        // show UIp_094b and S3 to S5 show UIp_094a.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Ui().sprite(P("Info_File/LvUp/S" + std::to_string(i + 1))), i < c.lit ? "UIp_094b" : "UIp_094a")
                << c.card.CardID << " mark " << i;
        // Stars are named from 0, unlike the marks. The picture of a hidden star is not compared.
        for (std::size_t k = 0; k < 6; ++k) {
            const std::string star = P("L_Name/" + std::to_string(k));
            EXPECT_EQ(Ui().activeSelf(star), !c.stars[k].empty()) << c.card.CardID << " star " << k;
            if (!c.stars[k].empty()) {
                EXPECT_EQ(Ui().sprite(star), c.stars[k]) << c.card.CardID << " star " << k;
            }
        }
        EXPECT_FALSE(Ui().activeSelf(P("Info_File/L_HpNumPlus"))) << "a bonus of 0 is hidden";
        CloseNow();
    }
}

TEST_F(UI_CharacterInfomationMiniTest, SkillRowsCountArrayPlacesAndFollowTheLabels) {
    // A reference into the store's own row, so the skills are in place before SetData and Open use
    // the card.
    TBattleCharData& row = GData::mBattleCharDic[300];
    row.skillConsumeAy[0].skillID = 1001;
    row.skillConsumeAy[2].skillID = 1003;  // the middle entry is empty
    row.fatalSkillID.skillID = 1004;
    row.charSkill[1].skillID = 1005;
    row.charSkill[3].skillID = 1006;
    Mini::ResetPageState();
    Mini::SetData(Card(300, 12, 0), nullptr);
    Mini& mini = Open();
    mini.SetPage(Page::Skill);
    const auto& rows = mini.SkillRows();
    // These labels are dereferenced below, so a missing one must end the test here. Row 2 is left
    // out because it stays hidden and its label is not read.
    ASSERT_TRUE(rows[0].typeLabel && rows[1].typeLabel && rows[3].typeLabel);
    EXPECT_EQ(rows[0].typeLabel->text(), u"Active1");
    EXPECT_EQ(rows[1].typeLabel->text(), u"Active3") << "the array position, empty entries counted";
    EXPECT_FALSE(rows[2].name->object().activeSelf()) << "a row left over is hidden";
    EXPECT_FALSE(rows[2].typeBtn->activeSelf());
    EXPECT_EQ(rows[3].typeLabel->text(), u"Fatal");
    EXPECT_TRUE(rows[3].typeBtn->activeSelf());
    EXPECT_FALSE(rows[3].typeSprite->object().activeSelf()) << "the fatal row has no type picture";
    // Each row starts below the one before: the text under the name by the name's height, the next name 34 below
    // the text.
    for (std::size_t r : {std::size_t{1}, std::size_t{3}}) {
        // Row 2 is hidden and takes no space, so the fatal row 3 is measured from row 1.
        const std::size_t prev = r == 1 ? 0 : 1;
        // Positions fall as y goes down, hence the subtractions. With the previous text at -100
        // and 40 high, the next name is at -174; if that name is 20 high, its text is at -201.
        const float textY = rows[prev].text->transform().localPosition().y;
        EXPECT_FLOAT_EQ(rows[r].name->transform().localPosition().y,
                        textY - static_cast<float>(rows[prev].text->height()) - 34.0f)
            << r;
        EXPECT_FLOAT_EQ(
            rows[r].text->transform().localPosition().y,
            rows[r].name->transform().localPosition().y - static_cast<float>(rows[r].name->height()) - 7.0f);
    }
    // Filled skills move up to the first rows but keep their array position in the label:
    // charSkill[1] and charSkill[3] give "Passive2" and "Passive4" in rows 0 and 1.
    const auto& passive = mini.PassiveRows();
    EXPECT_EQ(passive[0].typeLabel->text(), u"Passive2");
    EXPECT_EQ(passive[1].typeLabel->text(), u"Passive4");
    for (std::size_t p = 2; p < passive.size(); ++p) EXPECT_FALSE(passive[p].name->object().activeSelf()) << p;
}

TEST_F(UI_CharacterInfomationMiniTest, AnotherPlayersCardIsNamedByTheReplyUnlessEmpty) {
    // The first pair fixes the type as two char16_t pointers, which lets the second be written in
    // bare braces. An empty name falls back to the card's own name from the string dictionary.
    for (const auto& [name, shown] : {std::pair{u"Rival", u"Rival"}, {u"", u"Nessa"}}) {
        Mini::ResetPageState();
        Mini::SetData(300, 20, 1, 0, std::u16string(name));
        EXPECT_TRUE(Mini::isVirtualData);
        EXPECT_EQ(Mini::mCard.level, 20);
        Open();
        const std::u16string label = Ui().text(P("L_Name"));
        EXPECT_EQ(label.substr(0, std::u16string(shown).size()), shown);
        EXPECT_EQ(Mini::mData.Level, 20);
        EXPECT_EQ(Mini::mData.Rank, 1);
        CloseNow();
    }
    // An own card after a virtual one is the player's again.
    Mini::SetData(Card(600, 3, 0), nullptr);
    EXPECT_FALSE(Mini::isVirtualData);
}

TEST_F(UI_CharacterInfomationMiniTest, TheCallbackRunsOncePerCloseOrDestruction) {
    int calls = 0;
    // Holds calls by reference, so every callback set here has to be used up by a close before the
    // test returns; one left over would run in TearDown on a variable that is gone.
    auto count = [&calls] { ++calls; };
    for (const char* closer : {"CloseButton", "MaskT", "MaskL"}) {
        calls = 0;
        Mini::ResetPageState();
        Mini::SetData(Card(300, 12, 0), count);
        Open();
        // A close is refused while the preview loads, so the click has to wait for the load to end
        // or the panel would stay open.
        ASSERT_TRUE(t.stepUntil([] { return !Mini::Inst()->IsLoadingPreview(); }, 300));
        Ui().click(P(closer));
        t.step(2);
        EXPECT_EQ(calls, 1) << closer;
        EXPECT_FALSE(Mini::IsExist()) << closer;
    }
    // Destroyed from outside (a scene change): once as well.
    calls = 0;
    Mini::SetData(Card(300, 12, 0), count);
    Open();
    CloseNow();
    EXPECT_EQ(calls, 1);
    // A callback set without a show waits for the next end of a panel.
    calls = 0;
    Mini::SetData(Card(300, 12, 0), count);
    EXPECT_EQ(calls, 0);
    Open();
    CloseNow();
    EXPECT_EQ(calls, 1);
}

TEST_F(UI_CharacterInfomationMiniTest, CloseIsRefusedWhileThePreviewLoads) {
    // The model manager of this rig has no models to load: its wait holds until the manager goes.
    MMS::Inst();
    Mini::ResetPageState();
    Mini::SetData(Card(300, 12, 0), nullptr);
    Mini& mini = Open();
    // The refusals below mean something only if the load is still running, so the test stops here
    // if it is not.
    ASSERT_TRUE(mini.IsLoadingPreview());
    for (const char* closer : {"CloseButton", "MaskB"}) {
        Ui().click(P(closer));
        t.step(2);
        EXPECT_TRUE(Mini::ExistAndVisible()) << closer << ": no close while the preview loads";
    }
    // Another card shown meanwhile fills the pages at once; its preview waits for the running load.
    Mini::SetData(Card(600, 5, 0), nullptr);
    Mini::Inst()->Show(true);
    // Read with no step after Show, which proves the pages are filled within the call itself.
    EXPECT_EQ(Ui().text(P("L_Name")).substr(0, 4), u"Orla");
    EXPECT_TRUE(mini.IsLoadingPreview());
    // Still 0, neither 300 nor 600: the new card has not taken over the running load.
    EXPECT_EQ(mini.PreviewCardId(), 0);
    // Taken down from outside (a scene change) it goes, loading or not.
    CloseNow();
    EXPECT_FALSE(Mini::IsExist());
    // The manager goes after the panel that waits on it, and before the test ends, so that later
    // tests do not find it and have their previews held.
    MMS::DestroyInst();
    t.step(2);
}

// The panel is a pop-up over the bars: its tabs, buttons and masks take the touches where they show, and the bars
// under it do not.
TEST_F(UI_CharacterInfomationMiniTest, OverTheBarsEveryTabIsTappedWhereItShows) {
    // The bars are up before the panel opens, so the taps below are tried with both on screen.
    ShowBars();
    Mini::ResetPageState();
    Mini::SetData(Card(300, 12, 0), nullptr);
    Open();
    struct Step {
        const char* press;
        const char* shown;
    };
    for (const Step& s :
         {Step{"Tabs/B02", "Info_Skill"}, Step{"Tabs/B03", "Info_Introduction"}, Step{"Tabs/B01", "Info_File"},
          Step{"Info_File/B01", "Info_Patience"}, Step{"Info_Patience/B01", "Info_File"}}) {
        // The result of tap is checked, so a widget that cannot be reached on screen fails here
        // and the driver's dump is printed with it.
        ASSERT_TRUE(Ui().tap(P(s.press))) << s.press << "\n" << Ui().dump();
        EXPECT_TRUE(Shown(s.shown)) << s.press;
    }
    // The pages' scroll panels draw above the panel's own board, not under it.
    const engine::SceneObject* root = Ui().find("UI_CharacterInfomationMini");
    const engine::Panel* own = root ? root->getComponent<engine::Panel>() : nullptr;
    ASSERT_NE(own, nullptr);
    for (const char* page : {"Info_Skill/SlidePanel", "Info_Introduction/SlidePanel"}) {
        const engine::SceneObject* o = Ui().find(P(page));
        const engine::Panel* scroll = o ? o->getComponent<engine::Panel>() : nullptr;
        ASSERT_NE(scroll, nullptr) << page;
        // Strictly greater: a scroll panel at the same depth as the board fails.
        EXPECT_GT(scroll->depth(), own->depth()) << page;
    }
    // Where the bars show, the touch does not reach them.
    engine::testkit::UiDriver bottom(t, &UI_MainBottom::Inst()->object());
    engine::testkit::UiDriver top(t, &UI_MainTop::Inst()->object());
    // Walks from o up through its parents, o itself included. A null o gives false, so a point
    // where nothing takes the touch counts as not under the bar.
    const auto under = [](const engine::SceneObject* o, const engine::SceneObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    };
    // The bar's driver gives the screen point of its button, and the panel's driver tells who
    // receives a touch there.
    for (const char* path : {"UI_MainBottom/DownBtnGrp/B_Main", "UI_MainBottom/DownBtnGrp/B_Shop"}) {
        engine::Vec2 at;
        ASSERT_TRUE(bottom.screenPoint(path, at)) << path;
        EXPECT_FALSE(under(Ui().receiverAt(at.x, at.y), &UI_MainBottom::Inst()->object())) << path;
    }
    engine::Vec2 at;
    ASSERT_TRUE(top.screenPoint("UI_MainTop/S_TopBg", at));
    const engine::SceneObject* hit = Ui().receiverAt(at.x, at.y);
    EXPECT_FALSE(under(hit, &UI_MainTop::Inst()->object()));
    // Stronger than the check on the bottom bar: the touch must land in the panel, so a point that
    // nothing receives fails.
    EXPECT_TRUE(under(hit, &Mini::Inst()->object()));
}

// The pages drawn by the capture backend, to be looked at.
class UI_CharacterInfomationMiniCaptureTest : public UI_CharacterInfomationMiniTest {
protected:
    UI_CharacterInfomationMiniCaptureTest()
        : UI_CharacterInfomationMiniTest(std::make_shared<engine::render::CaptureBackend>()) {}
    // The two steps let a page change be drawn before the picture is saved. A failed ASSERT leaves
    // this helper but not the calling test, so the remaining pictures are still taken.
    void Shot(const char* name) {
        t.step(2);
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
};

// Compares no pixels: it fails when a panel does not load or a picture is not saved. Both active
// skills are adjacent here, and rank 2 puts lit marks on the file page.
TEST_F(UI_CharacterInfomationMiniCaptureTest, CapturesOfThePages) {
    TBattleCharData& row = GData::mBattleCharDic[300];
    row.skillConsumeAy[0].skillID = 1001;
    row.skillConsumeAy[1].skillID = 1002;
    row.fatalSkillID.skillID = 1004;
    row.charSkill[0].skillID = 1005;
    Mini::ResetPageState();
    Mini::SetData(Card(300, 12, 2), nullptr);
    ShowBars();
    Mini& mini = Open();
    Shot("ui_character_mini_file");
    // Pages are changed on the one open panel, so these pictures also show what a switch leaves
    // behind from the page before.
    mini.SetPage(Page::Resistance);
    Shot("ui_character_mini_resistance");
    mini.SetPage(Page::Skill);
    Shot("ui_character_mini_skill");
    mini.SetPage(Page::Intro);
    Shot("ui_character_mini_intro");
}

}  // namespace UI_CharacterInfomationMiniTest_cpp
