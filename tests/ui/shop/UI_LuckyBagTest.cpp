// The lucky bags: the queue's packages, the package opening frame by frame, the clicks through the bags, the title,
// the callback and a show with nothing ever queued.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_Meet.h"
#include "ui/shop/UI_LuckyBag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using LB = UI_LuckyBag;
using State = UI_LuckyBag::EUILuckyBagState;

// The number comes back as Param(0) and tells one item from another in the checks below. The
// non-zero kind marks a filled slot, since padding items have kind 0.
TCommItemData Coins(std::int32_t n) { return {1, 0, {n, 0}}; }

std::vector<TCommItemData> CoinList(int n) {
    std::vector<TCommItemData> out;
    for (int i = 1; i <= n; ++i) out.push_back(Coins(i));
    return out;
}

// The queue, open state, title flag and callback are statics of the screen's class and outlive the
// screen and the test. SetUp and TearDown therefore both reset them, and a test can queue bags
// before the screen exists.
class UI_LuckyBagTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        AudioSys::Inst();
        Reset();
    }
    void TearDown() override {
        LB::CloseAndDestroy();
        UI_Meet::CloseAndDestroy();
        t.step(2);
        Reset();
        GData::ResetStore();
    }
    // ResetData leaves the title as it was, so the flag is cleared here by hand; otherwise a bonus
    // title would carry over into the next test.
    static void Reset() {
        LB::ResetData();
        LB::mOpenState = State::None;
        LB::mIsBonus = false;
        LB::mCallback = nullptr;
        UI_Meet::mMeetCount = 0;
    }
    // Returns once the screen has loaded, and the timeline tests take that moment as their second
    // 0. A bag has to be queued first, or the show closes itself at once.
    LB& Open() {
        LB::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return LB::IsExist() && LB::Inst()->IsLoaded(); }, 300));
        return *LB::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &LB::Inst()->object()); }
    bool Click() { return Ui().tap("UI_LuckyBag/ClickPanel"); }
    // Counting in the screen's own list of played sounds shows that a sound came exactly once.
    // Here 7 is the opening sound and 8 the reveal.
    int Count(std::int32_t sound) {
        const auto& s = LB::Inst()->mPlayedSounds;
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
};

TEST_F(UI_LuckyBagTest, PackagesOfTenArePaddedWithEmptyItemsAndSingleBagsHoldOneCopy) {
    struct Case {
        int items;
        std::vector<int> filled;  // non-empty items of each package
    };
    // 25 items split into 10, 10 and 5, the last package filled up with 5 empty items. Exactly 10
    // make one full package with no empty one after it, and 0 items queue nothing, so the inner
    // loop does not run.
    for (const Case& c : std::vector<Case>{{25, {10, 10, 5}}, {10, {10}}, {1, {1}}, {0, {}}}) {
        SCOPED_TRACE(c.items);
        LB::ResetData();
        LB::AddData(CoinList(c.items), 4);
        ASSERT_EQ(LB::mBagContentList.size(), c.filled.size());
        for (std::size_t p = 0; p < c.filled.size(); ++p) {
            const auto& bag = LB::mBagContentList[p];
            ASSERT_EQ(bag.size(), 10u);
            EXPECT_EQ(std::count_if(bag.begin(), bag.end(), [](const TCommItemData& i) { return i.itemKind != 0; }),
                      c.filled[p]);
            EXPECT_EQ(bag.front().Param(0), static_cast<std::int32_t>(p * 10 + 1)) << "in the order given";
            EXPECT_EQ(LB::mOpenStateList[p], State::LuckyPackageBag);
            EXPECT_EQ(LB::mPicIdList[p], 4);
        }
    }
    LB::ResetData();
    // The overload for one item neither pads nor takes a picture: the bag holds just that item, is
    // queued in the LuckyBag state and gets picture 0.
    LB::AddData(Coins(7));
    ASSERT_EQ(LB::mBagContentList.size(), 1u);
    EXPECT_EQ(LB::mBagContentList[0], (std::vector<TCommItemData>{Coins(7)}));
    EXPECT_EQ(LB::mOpenStateList[0], State::LuckyBag);
    EXPECT_EQ(LB::mPicIdList[0], 0);
}

TEST_F(UI_LuckyBagTest, APackageOpensByItsTimelineAndAClickAtOneSecondShowsItAllWithOneRevealSound) {
    LB::AddData(CoinList(5), 4);
    LB& bag = Open();
    // At 0: the picture's effect (4: the second), nothing else yet.
    EXPECT_TRUE(Ui().active("UI_LuckyBag/PackageEffect2"));
    EXPECT_FALSE(Ui().active("UI_LuckyBag/PackageEffect"));
    EXPECT_FALSE(Ui().active("UI_LuckyBag/SettlementRoot"));
    // The two steps lie on either side of the 0.5 s mark, at 0.46 s and 0.54 s, which leaves room
    // for the length of a frame.
    t.stepFor(0.46);
    EXPECT_EQ(Count(7), 0);
    t.stepFor(0.08);
    EXPECT_EQ(Count(7), 1) << "the opening sound at 0.5 s";
    EXPECT_FALSE(Ui().active("UI_LuckyBag/SettlementRoot"));
    t.stepFor(0.44);  // about 1.0 s
    Shot("lucky_bag_package_opening");
    // The click comes at about 0.98 s, before the 1.3 s at which an untouched package reveals
    // itself, so what shows one frame later is the click's doing.
    ASSERT_TRUE(Click());
    t.step();
    EXPECT_EQ(UI_Meet::mMeetCount, 1) << "the bag went to the new-character presentation first";
    EXPECT_TRUE(bag.IsProcessFinished());
    EXPECT_TRUE(Ui().active("UI_LuckyBag/SettlementRoot"));
    EXPECT_FALSE(Ui().active("UI_LuckyBag/PackageEffect2"));
    EXPECT_EQ(Count(8), 1);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bag.PackageIcon(i)->activeSelf(), i < 5);
        if (i < 5) {
            // IconPosition takes the number of filled items and a place counted from 1, so icon 0
            // of 5 stands at IconPosition(5, 1).
            EXPECT_EQ(bag.PackageIcon(i)->transform().localPosition(), bag.IconPosition(5, i + 1));
        }
    }
    // Runs on to about 2.5 s. A task that had missed the click would reveal again at 1.3 s and add
    // a second sound 8.
    t.stepFor(1.5);
    EXPECT_EQ(Count(7), 1);
    EXPECT_EQ(Count(8), 1) << "the task ends at its next check without a second reveal sound";
    Shot("lucky_bag_package_open");
    ASSERT_TRUE(Click());
    t.step(2);
    EXPECT_FALSE(LB::IsExist() && LB::Inst()->Visible()) << "the queue is empty: the click closes";
}

TEST_F(UI_LuckyBagTest, AnOpeningLeftAloneRevealsAt1_3SecondsAndPromptsAt1_8) {
    LB::AddData(CoinList(3), 0);
    LB& bag = Open();
    t.stepFor(1.26);
    EXPECT_FALSE(Ui().active("UI_LuckyBag/SettlementRoot"));
    t.stepFor(0.08);
    EXPECT_TRUE(Ui().active("UI_LuckyBag/SettlementRoot"));
    EXPECT_EQ(Count(8), 1);
    EXPECT_FALSE(Ui().active("UI_LuckyBag/PackageEffect") || Ui().active("UI_LuckyBag/PackageEffect2") ||
                 Ui().active("UI_LuckyBag/PackageEffect3"))
        << "picture 0 has no effect";
    // About 3.34 s have gone and the opening is over, yet IsProcessFinished stays false because it
    // records a click that cut the opening short. The next click closes all the same.
    t.stepFor(2.0);
    EXPECT_FALSE(bag.IsProcessFinished()) << "finished by its tweens, not by a click";
    EXPECT_EQ(Count(8), 1);
    ASSERT_TRUE(Click());
    t.step(2);
    EXPECT_FALSE(LB::IsExist() && LB::Inst()->Visible());
}

TEST_F(UI_LuckyBagTest, ClicksStepThroughTwentyFiveItemsInThreePackagesThenClose) {
    LB::AddData(CoinList(25), 3);
    int callbacks = 0;
    LB::SetCallback([&callbacks] { ++callbacks; });
    LB& bag = Open();
    for (int package = 0; package < 3; ++package) {
        SCOPED_TRACE(package);
        EXPECT_EQ(bag.CurDisplayItemList().front().Param(0), package * 10 + 1);
        // Three seconds outlast the opening, so a single click moves on to the next package; an
        // earlier one would merely reveal the current package.
        t.stepFor(3.0);
        // The last package holds 5 items and 5 empty slots: 5 icons.
        if (package == 2) {
            EXPECT_TRUE(bag.PackageIcon(4)->activeSelf());
            EXPECT_FALSE(bag.PackageIcon(5)->activeSelf());
        }
        ASSERT_TRUE(Click());
        t.step(2);
    }
    EXPECT_EQ(callbacks, 1) << "once, at the close";
    EXPECT_FALSE(LB::IsExist() && LB::Inst()->Visible());
    EXPECT_FALSE(LB::mCallback) << "cleared before it ran";
}

TEST_F(UI_LuckyBagTest, ASingleBagOpensAtOnceAndTheBonusTitleSticksUntilSetAgain) {
    LB::SetTitle(true);
    LB::AddData(Coins(50));
    LB& bag = Open();
    EXPECT_TRUE(Ui().active("UI_LuckyBag/OpenRoot/Item"));
    EXPECT_EQ(Count(8), 1);
    EXPECT_EQ(Ui().find("UI_LuckyBag/Title")->getComponent<engine::Sprite>()->spriteName(), LB::BONUS_SPRITE_NAME);
    t.stepFor(0.2);
    Shot("lucky_bag_single");
    ASSERT_TRUE(Click());  // skips the tweens
    t.step();
    EXPECT_TRUE(bag.IsProcessFinished());
    LB::ResetData();
    LB::AddData(Coins(60));
    ASSERT_TRUE(Click());  // the next bag
    t.step();
    EXPECT_EQ(bag.CurDisplayItemList().front().Param(0), 60);
    EXPECT_EQ(Ui().find("UI_LuckyBag/Title")->getComponent<engine::Sprite>()->spriteName(), LB::BONUS_SPRITE_NAME)
        << "ResetData keeps the title";
    LB::SetTitle(false);
    // The bag of 60 has used up the queue, so this second show has a new title to draw but no new
    // bag.
    LB::Inst()->Show(true);
    EXPECT_EQ(Ui().find("UI_LuckyBag/Title")->getComponent<engine::Sprite>()->spriteName(), LB::REWARD_SPRITE_NAME);
    EXPECT_EQ(bag.CurDisplayItemList().front().Param(0), 60) << "an empty queue presents the last bag again";
}

TEST_F(UI_LuckyBagTest, AShowWithNothingEverQueuedClosesAtOnceAndRunsTheCallback) {
    int callbacks = 0;
    LB::SetCallback([&callbacks] { ++callbacks; });
    // Open() would not do here, because it waits for a loaded screen and this one closes by
    // itself. Unlike the second show in the test above, there is no earlier bag to fall back on.
    LB::Inst()->Show(true);
    t.step(20);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(LB::ExistAndVisible());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "no bag ever queued"));
}

TEST_F(UI_LuckyBagTest, EveryNameTheScreenLooksUpIsInItsLayout) {
    LB::AddData(Coins(1));
    Open();
    std::vector<std::string> paths = {"SettlementRoot", "OpenRoot",       "Mask",           "PackageEffect",
                                      "PackageEffect2", "PackageEffect3", "ClickPanel",     "Title",
                                      "OpenRoot/Glow",  "TouchPrompt",    "OpenRoot/Light", "OpenRoot/Item"};
    // Group n holds n cards, so the groups add 1 + 2 + ... + 10 = 55 paths to the ten cards
    // directly under SettlementRoot.
    for (int n = 1; n <= 10; ++n) {
        paths.push_back("SettlementRoot/CardObject" + std::to_string(n));
        for (int k = 1; k <= n; ++k)
            paths.push_back("SettlementRoot/Grp" + std::to_string(n) + "/CardObject" + std::to_string(k));
    }
    for (const std::string& p : paths) EXPECT_NE(Ui().find("UI_LuckyBag/" + p), nullptr) << p;
    // T_Card and S_Class lie one level deeper, inside G_Card; the other parts hang directly under
    // the card. The parts are looked up on card 1 alone.
    for (const char* part : {"S_Rarity", "G_Card", "T_Card", "S_Class", "G_Reward", "L_Name", "L_Num"})
        EXPECT_NE(Ui().find(std::string("UI_LuckyBag/SettlementRoot/CardObject1/") +
                            (std::string(part) == "T_Card" || std::string(part) == "S_Class" ? "G_Card/" : "") + part),
                  nullptr)
            << part;
}

}  // namespace
