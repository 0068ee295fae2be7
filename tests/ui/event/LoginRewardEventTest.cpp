// The event login window: the day layout chosen by the number of days, the collected marks and the animated day,
// the dates line, a package's or a lucky bag's contents at the package positions, one queued entry per show, and
// the OK that goes on along the chain.

#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/GFunction.h"
#include "ui/event/UI_LoginRewardEvent.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LoginRewardEventTest_cpp {

// Two sibling branches hang below this path, Event and Normal, and each test checks which of them
// is active.
const std::string kRoot = "UI Root (2D)/Camera/UI_LoginRewardEvent/UI_LoginRewardEvent/";

class LoginRewardEventTest : public login_test::LoginBench {
protected:
    // No game connection is made here: the window draws from the store and the queue alone. Text
    // 70008 takes six values, year, month and day for the start and then for the end. Twelve
    // packages cover the longest event used below.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mCommonStrDic.insert_or_assign(70008, TTextData{70008, u"{0}.{1}.{2}-{3}.{4}.{5}"});
        for (std::uint16_t id = 1; id <= 12; ++id) Package(id, 1, 100 * id);
    }
    // The window is destroyed and stepped twice before the store is reset, so it is gone by the
    // time its data is.
    void TearDown() override {
        UI_LoginRewardEvent::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // Writes straight into the shared store and replaces a package with the same id. For kind 1
    // the tests use ordinary items; for kind 8 the first parameter is the id of a lucky bag.
    static void Package(std::uint16_t id, std::uint8_t kind, std::int32_t pra0) {
        TPackage p;
        p.packageID = id;
        p.item.itemKind = kind;
        p.item.itemPraAy = {pra0, 1};
        GData::mPackageDic.insert_or_assign(id, p);
    }
    // An event of `days` packages 1..days.
    static void Event(std::uint16_t id, std::uint8_t kind, int days) {
        TLoginEventData e;
        e.eventID = id;
        e.getKind = kind;
        e.titleName = u"Spring login";
        // Years are held as two digits and shown as four: {26, 3, 1, 0} appears as 2026.3.1. The
        // fourth value does not reach the dates line.
        e.startDate = {26, 3, 1, 0};
        e.endDate = {26, 3, 31, 23};
        for (int d = 1; d <= days; ++d) e.packList.push_back(static_cast<std::uint16_t>(d));
        GData::mEventRewardDic.insert_or_assign(id, e);
    }
    // The event must be stored and queued before this call, since showing the window takes its
    // entry from the queue. A timeout is reported with EXPECT because googletest's ASSERT macros
    // need a function that returns void. The reference is meant for use only until the window is
    // destroyed.
    UI_LoginRewardEvent& Shown() {
        UI_LoginRewardEvent::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_LoginRewardEvent::Inst()->IsLoaded(); }, 300));
        t.step(1);
        return *UI_LoginRewardEvent::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
};

TEST_F(LoginRewardEventTest, TheDayLayoutFollowsTheNumberOfDays) {
    struct Case {
        int days;
        std::uint8_t collected;
        int layout;
        std::size_t icons;
    };
    // Up to seven days share layout 0, eight use 1, nine use 2, and ten or more use 3. The last
    // case pins the upper limit: an event of twelve days still draws only ten icons.
    const Case cases[] = {{5, 2, 0, 5}, {7, 7, 0, 7}, {8, 3, 1, 8}, {9, 1, 2, 9}, {10, 10, 3, 10}, {12, 4, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // Kind 3 selects the Event branch. Each pass overwrites event 50 with a new number of
        // days.
        Event(50, 3, c.days);
        GData::mLoginRewardEvent.push(TLoginEventInfo{50, c.collected});
        UI_LoginRewardEvent& screen = Shown();
        EXPECT_EQ(UI_LoginRewardEvent::EventLayoutOf(static_cast<std::size_t>(c.days)), c.layout);
        EXPECT_TRUE(Ui().activeSelf(kRoot + "Event"));
        EXPECT_FALSE(Ui().activeSelf(kRoot + "Normal"));
        EXPECT_EQ(Ui().plainText(kRoot + "Event/Top_Label"), u"Spring login");
        EXPECT_EQ(Ui().plainText(kRoot + "Event/L_Msg"), u"2026.3.1-2026.3.31");
        // An assertion rather than an expectation, because the loop below indexes the list up to
        // this count.
        ASSERT_EQ(screen.RewardObjList().size(), c.icons);
        const std::vector<engine::Vec2>& at = UI_LoginRewardEvent::EVENT_OBJ_POS()[static_cast<std::size_t>(c.layout)];
        for (std::size_t k = 0; k < c.icons; ++k) {
            const engine::SceneObject* icon = screen.RewardObjList()[k].get();
            // Icons and positions are indexed from zero, while object names, day labels and the
            // collected count start at one.
            const int day = static_cast<int>(k) + 1;
            EXPECT_FLOAT_EQ(icon->transform().localPosition().x, at[k].x) << day;
            EXPECT_FLOAT_EQ(icon->transform().localPosition().y, at[k].y) << day;
            const std::string path = kRoot + "Event/SettlementReward/CardObject_" + std::to_string(day);
            EXPECT_EQ(Ui().plainText(path + "/L_Day"), engine::text::format(u"{0}", day));
            // Every collected day keeps its mark, but only the latest one moves and has particles.
            // With 8 days and 3 collected, days 1 to 3 are marked and day 3 alone is animated.
            EXPECT_EQ(Ui().activeSelf(path + "/Get"), day <= c.collected) << day;
            EXPECT_EQ(icon->getComponent<engine::TweenScale>()->enabled(), day == c.collected) << day;
            EXPECT_EQ(Ui().activeSelf(path + "/Get/Particle System"), day == c.collected) << day;
        }
        // Destroying the window makes the next pass build its layout from nothing instead of
        // reusing these icons.
        UI_LoginRewardEvent::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(LoginRewardEventTest, APackageOrALuckyBagShowsItsContents) {
    // Package 20 holds lucky bag 7: four non-empty entries among its ten.
    Package(20, 8, 7);
    TLuckyBagData bag;
    bag.luckyBagId = 7;
    // Slots 0, 2, 3 and 9 get second parameters of 10, 30, 40 and 100. The untouched slots keep
    // their defaults and count as empty.
    for (std::size_t i : {0u, 2u, 3u, 9u}) {
        bag.luckyBagContentAy[i].itemKind = 1;
        bag.luckyBagContentAy[i].itemPraAy = {0, static_cast<std::int32_t>(10 * (i + 1))};
    }
    GData::mLuckyBagDic.insert_or_assign(7, bag);
    Event(60, 1, 1);
    // Starts from a copy of event 60, so the two events share title, dates and kind and differ
    // only in id and package.
    TLoginEventData withBag = GFunction::GetEventRewardData(60);
    withBag.eventID = 61;
    withBag.packList = {20};
    GData::mEventRewardDic.insert_or_assign(61, withBag);
    struct Case {
        std::uint16_t event;
        std::size_t icons;
    };
    // An ordinary package gives one icon, and the bag gives one for each filled slot.
    for (const Case c : {Case{60, 1}, Case{61, 4}}) {
        GData::mLoginRewardEvent.push(TLoginEventInfo{c.event, 0});
        UI_LoginRewardEvent& screen = Shown();
        EXPECT_TRUE(Ui().activeSelf(kRoot + "Normal"));
        EXPECT_FALSE(Ui().activeSelf(kRoot + "Event"));
        EXPECT_EQ(Ui().plainText(kRoot + "Normal/TopLabel"), u"Spring login");
        ASSERT_EQ(screen.RewardObjList().size(), c.icons) << c.event;
        for (std::size_t k = 0; k < c.icons; ++k) {
            const engine::Vec3 p = screen.RewardObjList()[k]->transform().localPosition();
            // Positions follow the order of the icons drawn, not the slot in the bag: the entry
            // from slot 9 stands at position 3, with no gaps left for empty slots.
            EXPECT_FLOAT_EQ(p.x, UI_LoginRewardEvent::NORMAL_OBJ_POS[k].x);
            EXPECT_FLOAT_EQ(p.y, UI_LoginRewardEvent::NORMAL_OBJ_POS[k].y);
        }
        UI_LoginRewardEvent::CloseAndDestroy();
        t.step(2);
    }
}

// The same window object serves both entries, which is why the reference stays in use after the
// first OK. The two events have different kinds, so the change also crosses from the Event branch
// to the Normal one, each with its own button.
TEST_F(LoginRewardEventTest, OkShowsTheNextQueuedEntryThenTheChainMovesOn) {
    Event(70, 3, 5);
    Event(71, 1, 1);
    GData::mLoginRewardEvent.push(TLoginEventInfo{70, 3});
    GData::mLoginRewardEvent.push(TLoginEventInfo{71, 0});
    UI_LoginRewardEvent& screen = Shown();
    EXPECT_EQ(screen.Event().eventID, 70);
    ASSERT_TRUE(Ui().tap(kRoot + "Event/B_Ok"));
    t.step(2);
    EXPECT_EQ(screen.Event().eventID, 71);
    // Five icons shrink to one, so the list is rebuilt for each entry rather than added to.
    EXPECT_EQ(screen.RewardObjList().size(), 1u) << "the previous icons are gone";
    // Nothing is queued after event 71, so this tap closes the window.
    ASSERT_TRUE(Ui().tap(kRoot + "Normal/B_Close"));
    t.step(2);
    EXPECT_FALSE(UI_LoginRewardEvent::ExistAndVisible());
    // Shown with nothing queued: it has nothing to draw and closes.
    t.step(2);
    UI_LoginRewardEvent::Inst()->Show(true);
    // Thirty steps leave room for loading, after which the window must have closed without a tap.
    t.step(30);
    EXPECT_FALSE(UI_LoginRewardEvent::ExistAndVisible());
}

}  // namespace LoginRewardEventTest_cpp
