// The mode menu on its layout and over the game connection: the entries' states from the store (co-op stages,
// crusade, infinity tower, frontier), the state requests it asks one after the other, and what a tap on an entry
// does when its mode is closed.

#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/GreetedBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuestEntranceTest_cpp {

using Menu = UI_QuestEntrance;
const std::string kList = "UI_QuestEntrance/QuestList/";

using login_test::Text;

class QuestEntranceTest : public login_test::GreetedBench {
protected:
    void SetUp() override {
        GreetedBench::SetUp();
        Text(15064, u"Join a guild first.");
        Text(50192, u"The frontier is not open.");
        Text(110052, u"No co-op battle is open now.");
        Text(60067, u"The information centre is not open yet.");
        Greet();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        Menu::CloseAndDestroy();
        GreetedBench::TearDown();
    }
    Menu& Shown() {
        Menu::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Menu::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *Menu::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Menu::Inst()->object()); }
    std::string Entry(int n, const std::string& rest = "") {
        return kList + "B" + std::to_string(n) + (rest.empty() ? "" : "/" + rest);
    }
    std::string Title(int n) {
        const engine::Sprite* s = Ui().find(Entry(n, "TitleSprite"))->getComponent<engine::Sprite>();
        return Ui().active(Entry(n, "TitleSprite")) ? s->spriteName() : "hidden";
    }
    // Lets the opening's requests go by unanswered, up to the last one.
    void Settle() {
        for (int i = 0; i < 20 && SentAs(20, 0).empty(); ++i) {
            game->ForceStopWaitServer();
            lobby->ForceStopWaitServer();
            t.step(2);
        }
        // The last one answered, so that its wait ends as a reply ends it.
        Deliver(20, 0, wire::Writer().u8(0).u16(0));
        t.step(10);
    }
    std::u16string BoxText() {
        if (!t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60)) return u"";
        return engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).plainText("UI_MsgBox/TweenParent/L_Msg");
    }
};

TEST_F(QuestEntranceTest, TheCoopAndCrusadeEntriesFollowTheStore) {
    struct Case {
        const char* at;
        bool fightStages;
        std::uint8_t crusadeState;
        bool fightShown;
        bool crusadeShown;
        engine::Vec3 crusadeAt;
        std::string crusadeTitle;
    };
    const Case cases[] = {
        {"no co-op, crusade running", false, 1, false, true, Menu::EIGHTH_POSITION, "UIw_28d"},
        {"co-op, crusade over", true, 2, true, true, Menu::NINETH_POSITION, "UIw_28e"},
        {"co-op, no crusade", true, 0, true, false, Menu::EIGHTH_POSITION, "hidden"},
    };
    for (const Case& c : cases) {
        GData::mConnBattStageList = c.fightStages ? std::vector<std::uint16_t>{101} : std::vector<std::uint16_t>{};
        GData::mPlayerCrusadeData.crusadeState = c.crusadeState;
        GData::mPlayerCrusadeData.crusadeEnergy(3);
        Menu& m = Shown();
        m.UpdateFightInfo();
        m.UpdateCrusadeInfo();
        EXPECT_EQ(Ui().activeSelf(Entry(7)), c.fightShown) << c.at;
        EXPECT_EQ(Ui().activeSelf(Entry(8)), c.crusadeShown) << c.at;
        if (c.crusadeShown) {
            EXPECT_EQ(Ui().find(Entry(8))->transform().localPosition(), c.crusadeAt) << c.at;
            EXPECT_EQ(Title(8), c.crusadeTitle) << c.at;
            EXPECT_EQ(Ui().find(Entry(8, "EnergySprite"))->getComponent<engine::Sprite>()->spriteName(), "UI_129");
            EXPECT_EQ(Ui().activeSelf("UI_QuestEntrance/DownButton"), c.fightShown) << c.at;
            // An energy change while the menu shows redraws only the picture.
            GUIUpdate::UpdateCrusadeEnergy(5);
            EXPECT_EQ(Ui().find(Entry(8, "EnergySprite"))->getComponent<engine::Sprite>()->spriteName(), "UI_131");
            EXPECT_EQ(Ui().find(Entry(8))->transform().localPosition(), c.crusadeAt) << c.at;
        }
        if (c.fightShown) {
            EXPECT_EQ(Title(7), "UIw_28a") << c.at;
        }
        Menu::CloseAndDestroy();
        t.step(2);
        game->ForceStopWaitServer();
    }
}

TEST_F(QuestEntranceTest, TheStatesAreAskedOneAfterTheOtherAndTheInfinityEntryWaitsForItsOwn) {
    GData::mInFinityActID = 0;
    Shown();
    const engine::TextureWidget* picture = Ui().find(Entry(4, "MainTexture"))->getComponent<engine::TextureWidget>();
    EXPECT_EQ(picture->color(), Menu::SPRITE_DISABLE_COLOR);
    EXPECT_EQ(Title(4), "hidden");
    // The information centre is locked here, so the class state is not asked: the infinity state comes first.
    EXPECT_TRUE(SentAs(8, 1).empty());
    ASSERT_EQ(SentAs(16, 24).size(), 1u);
    EXPECT_TRUE(SentAs(16, 20).empty()) << "one request at a time";
    Deliver(16, 24, wire::Writer().u8(1).u16(4).u16(0));
    t.step(2);
    EXPECT_EQ(picture->color(), Menu::SPRITE_ENABLE_COLOR);
    EXPECT_EQ(Title(4), "UIw_28e") << "over but known";
    ASSERT_EQ(SentAs(16, 20).size(), 1u);
    // The frontier is open: its period is asked next and shown under its entry.
    Text(50191, u"{0}/{1} to {4}/{5}");
    Deliver(16, 20, wire::Writer().u8(1).i32(9).i32(0).i32(0));
    t.step(2);
    EXPECT_EQ(Title(5), "UIw_28d");
    ASSERT_EQ(SentAs(16, 23).size(), 1u);
    Deliver(16, 23, wire::Writer().u8(0).u8(12).u8(31).u8(10).u8(0).u8(0).u8(1).u8(1).u8(10).u8(0));
    EXPECT_EQ(Ui().plainText(Entry(5, "TitleLabel")), u"12/31 to 1/1");
}

TEST_F(QuestEntranceTest, ClosedModesSayWhyAndTheRankedEntryAsksAllTheSame) {
    Menu& m = Shown();
    Settle();
    ASSERT_EQ(SentAs(20, 0).size(), 1u);
    if (UI_MsgBox::IsExist()) ADD_FAILURE() << "a box: " << engine::text::toUtf8(BoxText());
    const struct {
        int entry;
        std::u16string text;
    } cases[] = {
        {3, u"Join a guild first."},
        {5, u"The frontier is not open."},
        {2, u"The information centre is not open yet."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Ui().tap(Entry(c.entry))) << c.entry;
        EXPECT_EQ(BoxText(), c.text) << c.entry;
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
    }
    EXPECT_EQ(SentAs(8, 2).size(), 1u) << "the ranked mode is always unlocked";
    // The co-op entry is hidden while no co-op stage is on offer; asked all the same, it says so.
    EXPECT_FALSE(Ui().activeSelf(Entry(7)));
    m.B7();
    EXPECT_EQ(BoxText(), u"No co-op battle is open now.");
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    game->ForceStopWaitServer();
    m.B1();
    EXPECT_EQ(SentAs(16, 0).size(), 1u);
}

}  // namespace QuestEntranceTest_cpp
