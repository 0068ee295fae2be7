// The draw animation stepped frame by frame: the envelope disguise, the alternating envelope and reveal steps and
// their click locks on real time, the star-up's timed steps on frame time, the skip and the end.

#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/ScriptedRandom.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/shop/UI_GashaponAnime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using A = UI_GashaponAnime;

// Each case registers characters, opens the screen with a list of cards and then drives it by
// stepping time and tapping TouchArea. Progress is read from mSteps, the names of the steps run so
// far, and from ends, which counts the calls of the end action. Rolls come from
// GData::mRandomSeed, either seeded or replaced by a scripted source.
class UI_GashaponAnimeTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        AudioSys::Inst();
        // A fixed seed makes every run roll the same numbers.
        GData::mRandomSeed.seed(7);
        // Ids 100 to 109 get npc numbers 10 to 19, all of rarity 3, which is never disguised.
        // Character 120, npc 30, is the rarity-5 card for the star-up cases.
        for (std::uint16_t id = 100; id < 110; ++id) Char(id, static_cast<std::uint16_t>(id - 90), 3);
        Char(120, 30, 5);
        TCharStrData name;
        name.charID = 100;
        name.charName = engine::text::PooledText(u"Arden");
        GData::mCharStrDic.insert_or_assign(100, name);
    }
    void TearDown() override {
        // The scripted source is a local of the test body and is already gone when TearDown runs,
        // so the pointer to it is dropped before the screen closes and more frames are stepped.
        GData::mRandomSeed.inject(nullptr);
        A::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }
    static void Char(std::uint16_t id, std::uint16_t npc, std::uint8_t rare) {
        TBattleCharData c;
        c.charID = id;
        c.npcID = npc;
        c.picID = npc;
        c.rareVal = rare;
        GData::mBattleCharDic.insert_or_assign(id, c);
    }
    // The rarity is looked up with at(), which throws for an unknown id, so Char has to register
    // the character first.
    static TCommItemData Card(std::uint16_t id) { return {5, GData::mBattleCharDic.at(id).rareVal, {id, 0}}; }
    A& Open(std::uint8_t kind, std::vector<TCommItemData> cards, std::vector<std::uint16_t> newNpcs = {},
            std::int32_t unStarUp = -1) {
        // newNpcs holds npc numbers and not character ids: character 100 is marked new by 10.
        // unStarUp is the index of the one card that keeps its own envelope, with -1 for none.
        A::Inst()->OpenUI(kind, std::move(cards), newNpcs, unStarUp, [this] { ++ends; });
        // IsExist is asked first because the other two conditions go through Inst().
        EXPECT_TRUE(t.stepUntil(
            [this] { return A::IsExist() && A::Inst()->IsLoadComplete() && Ui().active("UI_GashaponAnime/Parent"); },
            400));
        return *A::Inst();
    }
    // Built afresh for each use on the screen's own object, so it may be called only while the
    // screen exists. Cases check IsExist once the end has run and no longer use it.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &A::Inst()->object()); }
    bool Tap() { return Ui().tap("UI_GashaponAnime/TouchArea"); }
    // The assertion leaves only this helper; the calling case carries on after a failed capture.
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
    int ends = 0;
};

TEST_F(UI_GashaponAnimeTest, DisguiseSharesOverTenThousandSeededDraws) {
    GData::mRandomSeed.seed(20240613);
    // to3 and to4 are the shares of draws disguised as rarity 3 and 4. What remains shows its own
    // rarity: for 6 and 5 that is 0.70, for 4 it is 0.90.
    struct Case {
        std::int32_t rare;
        bool keeps;
        double to3, to4;
    };
    for (const Case& c : std::vector<Case>{{6, false, 0.10, 0.20},
                                           {5, false, 0.10, 0.20},
                                           {4, false, 0.10, 0.0},
                                           {3, false, 0.0, 0.0},
                                           {6, true, 0.0, 0.0}}) {
        SCOPED_TRACE(c.rare);
        std::map<std::int32_t, int> shown;
        for (int i = 0; i < 10000; ++i) ++shown[A::DisguisedRarity(c.rare, c.keeps)];
        // Rarity 3 shows itself every time, hence 1.0 in place of its to3 of 0. The tolerance is
        // wide enough for chance: at a share of 0.20 over 10000 draws the standard deviation is
        // 0.004, so 0.015 is almost four of them.
        EXPECT_NEAR(shown[3] / 10000.0, c.rare == 3 ? 1.0 : c.to3, 0.015);
        EXPECT_NEAR(shown[4] / 10000.0, c.rare == 4 ? 0.9 : c.to4, 0.015);
        // Reading shown[3] and shown[4] above adds them to the map with a count of 0 when they
        // never came up, so only counts above zero are taken as kinds.
        const auto kinds = std::count_if(shown.begin(), shown.end(), [](const auto& kv) { return kv.second > 0; });
        // One for the card's own rarity plus one for each possible disguise: 3 kinds for an
        // undisguised-by-rule 6 or 5, 2 for a 4, 1 for a 3 or a kept card.
        EXPECT_EQ(kinds, (c.to3 > 0) + (c.to4 > 0) + 1);
    }
}

TEST_F(UI_GashaponAnimeTest, TenCharactersTakeTwentyClicksAndTheEndRunsOnce) {
    std::vector<TCommItemData> cards;
    for (std::uint16_t id = 100; id < 110; ++id) cards.push_back(Card(id));
    A& a = Open(0, cards, {10});
    ASSERT_EQ(a.mSteps, (std::vector<std::string>{"Gasha"}));
    EXPECT_EQ(a.NowShowKind(), A::EShowKind::Envelope);
    EXPECT_TRUE(Ui().active("UI_GashaponAnime/Parent/Envelopes/OBJ (0)"));
    Shot("gacha_anime_envelope");
    // A click during the opening or inside the lock does nothing.
    ASSERT_TRUE(Tap());
    t.stepFor(0.5);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(a.Idx(), 0);
    // A card takes two clicks: the odd one reveals it, the even one brings the next envelope. Ten
    // cards make twenty, and the twentieth finds no further envelope and ends the screen.
    for (int click = 1; click <= 20; ++click) {
        SCOPED_TRACE(click);
        // Just longer than the click lock of an ordinary step, so each tap counts.
        t.stepFor(1.05);
        // Tap reaches the screen through Inst(), so a screen that ended too early has to stop the
        // case here.
        ASSERT_TRUE(A::IsExist());
        ASSERT_TRUE(Tap());
        t.step();
        if (click == 1) {
            EXPECT_TRUE(a.NewEffectShown()) << "npc 10 is new";
            EXPECT_EQ(Ui().text("UI_GashaponAnime/Parent/CharInfo/L_Name"), u"Arden");
            Shot("gacha_anime_reveal");
        }
        // Click 3 reveals the second card, npc 11, which is not in the list of new ones, so the
        // effect of the first card must be gone.
        if (click == 3) {
            EXPECT_FALSE(a.NewEffectShown());
        }
        if (click < 20) {
            EXPECT_EQ(ends, 0);
        }
    }
    EXPECT_EQ(ends, 1);
    t.step(3);
    EXPECT_FALSE(A::IsExist());
    EXPECT_EQ(ends, 1);
}

TEST_F(UI_GashaponAnimeTest, ADisguisedRevealLocksFiveSecondsAndStepsAtThreeFourAndFiveThree) {
    engine::testkit::ScriptedRandom rolls{5};  // r < 10: the rarity-5 card shows rarity 3
    GData::mRandomSeed.inject(&rolls);
    // Real time runs at twice the frame time: the lock reads the one, the steps the other.
    t.setRealDelta(2 * engine::testkit::TestEngine::kDefaultDelta);
    A& a = Open(0, {Card(120)});
    EXPECT_EQ(a.EnvelopeRare()[0], 3);
    EXPECT_EQ(
        Ui().find("UI_GashaponAnime/Parent/Envelopes/OBJ (0)/Texture")->getComponent<engine::Sprite>()->spriteName(),
        "EF_Gasha_1");
    t.stepFor(0.85);  // past the opening; 1.7 s of real time
    ASSERT_TRUE(Tap());
    t.step();
    EXPECT_EQ(a.mSteps.back(), "Tap_StarUp");
    // The lock runs on real time, here twice the frame time, so its 5 s pass in 2.5 s of frame
    // time, before the star-up's own steps are over.
    EXPECT_DOUBLE_EQ(a.ClickLockTime(), 5.0);
    t.stepFor(2.0);  // 4 s real: still locked
    ASSERT_TRUE(Tap());
    t.step();
    EXPECT_EQ(a.mSteps.back(), "Tap_StarUp");
    t.stepFor(0.96);
    EXPECT_EQ(a.mSteps.back(), "dress") << "the envelope turns at 3 s of frame time";
    EXPECT_EQ(
        Ui().find("UI_GashaponAnime/Parent/Envelopes/OBJ (0)/Texture")->getComponent<engine::Sprite>()->spriteName(),
        "EF_Gasha_5");
    Shot("gacha_anime_star_up");
    // Brings the frame time since the reveal to about 4 s, where the card itself is shown; the
    // next 1.3 s lead past the voice step at 5.3 s.
    t.stepFor(1.0);
    EXPECT_EQ(a.mSteps.back(), "Tap");
    t.stepFor(1.3);
    EXPECT_EQ(a.mSteps.back(), "voice");
    // The voice is the last timed step, so nothing may be left waiting that could fire after the
    // screen has closed.
    EXPECT_EQ(a.PendingActions(), 0u);
    ASSERT_TRUE(Tap());
    t.step(2);
    EXPECT_EQ(ends, 1) << "the envelope past the last card ends";
}

TEST_F(UI_GashaponAnimeTest, TheKeptCardNeverDisguisesAndTheEleventhUsesTheExtraEnvelope) {
    Char(121, 31, 6);
    std::vector<TCommItemData> cards;
    for (std::uint16_t id = 100; id < 109; ++id) cards.push_back(Card(id));
    // Put in at index 4, which moves characters 104 to 108 to indexes 5 to 9. With character 120
    // added at the end, index 10, the draw has eleven cards.
    cards.insert(cards.begin() + 4, Card(121));
    cards.push_back(Card(120));
    engine::testkit::ScriptedRandom rolls{};  // no roll at all: index 4 keeps its band, the rest are rarity 3
    GData::mRandomSeed.inject(&rolls);
    A& a = Open(0, cards, {}, 4);
    // The rarity-5 card at index 10 is in this draw too, so a count of 0 shows that it takes no
    // roll either.
    EXPECT_EQ(rolls.calls().size(), 0u);
    EXPECT_EQ(a.EnvelopeRare()[4], 6);
    // Twenty clicks go through the first ten cards and stop on the eleventh envelope, the extra
    // one, with the rarity-5 effect already showing.
    for (int click = 0; click < 20; ++click) {
        t.stepFor(1.05);
        ASSERT_TRUE(Tap());
        t.step();
    }
    EXPECT_TRUE(Ui().active("UI_GashaponAnime/Parent/Envelopes/OBJ_Ex"));
    EXPECT_TRUE(Ui().active("UI_GashaponAnime/Parent/Ef_S5"));
    t.stepFor(1.05);
    ASSERT_TRUE(Tap());
    t.step();
    EXPECT_EQ(a.mSteps.back(), "Tap") << "no star-up from the eleventh card on";
}

TEST_F(UI_GashaponAnimeTest, AWeaponDrawOnlyShowsItsEnvelopeAndOnlyTheSkipLeaves) {
    // The cards are written out because Card looks ids up among the characters, and 7 and 8 are
    // not registered there.
    A& a = Open(1, {{14, 4, {7, 0}}, {14, 2, {8, 0}}}, {}, -1);
    // Two seconds are well past the lock that held back clicks in the character draw, so the tap
    // is ignored because of the kind of draw and not because it came too early.
    t.stepFor(2.0);
    ASSERT_TRUE(Tap());
    t.stepFor(2.0);
    EXPECT_EQ(a.Idx(), 0);
    EXPECT_EQ(a.CharObjectCount(), 0u);
    ASSERT_TRUE(Ui().tap("UI_GashaponAnime/B_Skip"));
    t.step(2);
    // The skip runs the same end action as playing to the last card, and also only once.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(A::IsExist());
}

TEST_F(UI_GashaponAnimeTest, EveryNameTheScreenLooksUpIsInItsLayout) {
    std::vector<TCommItemData> cards;
    for (std::uint16_t id = 100; id < 110; ++id) cards.push_back(Card(id));
    Open(0, cards);
    std::vector<std::string> paths = {"Parent",
                                      "B_Skip",
                                      "Parent/Ef_S4",
                                      "Parent/Ef_S5",
                                      "Parent/Envelopes/OBJ_Ex",
                                      "Parent/Ef_New",
                                      "Parent/StarUp",
                                      "Parent/StarUp/Texture",
                                      "Parent/StarUp/T_Wax",
                                      "Parent/CharInfo",
                                      "Parent/CharInfo/L_Name",
                                      "Parent/CharInfo/S_Prof",
                                      "Parent/CharInfo/L_Prof",
                                      "Parent/StarEffect",
                                      "Live2DCamera",
                                      "Live2DCamera/Live2DRoot",
                                      "Live2DCamera/Backscene",
                                      "Parent/CharRoot",
                                      "Parent/CharRoot/CharTexture",
                                      "Background",
                                      "TouchArea"};
    // The numbered envelopes run from 0 to 9; an eleventh card uses OBJ_Ex, which is listed above.
    for (int i = 0; i < 10; ++i) paths.push_back("Parent/Envelopes/OBJ (" + std::to_string(i) + ")");
    // EXPECT lets the loop go on, so one run reports every name missing from the layout.
    for (const std::string& p : paths) EXPECT_NE(Ui().find("UI_GashaponAnime/" + p), nullptr) << p;
    for (const char* part : {"Texture", "Texture_O", "T_Wax", "EF_Wax/EF_Wax_5", "EF_Wax/EF_Wax_4", "EF_Wax/EF_Wax_1"})
        EXPECT_NE(Ui().find(std::string("UI_GashaponAnime/Parent/Envelopes/OBJ_Ex/") + part), nullptr) << part;
}

}  // namespace
