// The exhibition wheel on its layout, through its buttons: the slots placed round the wheel with one prize each and
// the first prize's mark, spins whose rolls name each end of the chances and stop inside the slot of the drawn
// prize, the prize frame and the new shuffle after it, the access code and the settings it guards; with captures.

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/ScriptedRandom.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/shop/UI_RotaryTableExhibition12.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace UI_RotaryTableExhibition12Test_cpp {

using Wheel = UI_RotaryTableExhibition12;
using engine::testkit::ScriptedRandom;

// The default prize pictures, by group, as the layout names them.
const std::vector<std::string> kPictures = {"UIr_022",   "UIr_001_0", "UIr_002_0", "UIr_011_1",
                                            "UIr_012_1", "UIr_013_1", "UIr_016_1", "UIr_017",
                                            "UIr_018",   "UIr_020_1", "UIr_021",   "UIr_024"};

class UI_RotaryTableExhibition12Test : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        GData::mRandomSeed.inject(&rolls);
    }
    void TearDown() override {
        Wheel::CloseAndDestroy();
        t.step(2);
        GData::mRandomSeed.inject(nullptr);
        GData::ResetStore();
    }

    // Queues a shuffle that lays the columns on the slots in this order.
    void QueueShuffle(const std::vector<int>& order) {
        for (int c : order) rolls.push(c);
    }
    // The wheel shown and idle after its opening, its slots in this order.
    Wheel& Open(const std::vector<int>& order) {
        QueueShuffle(order);
        Wheel::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Wheel::Inst()->IsLoaded(); }, 300));
        EXPECT_TRUE(t.stepUntil([] { return !Wheel::Inst()->IsLockBtn(); }, 300)) << "the opening unlocks";
        t.step(2);
        return *Wheel::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Wheel::Inst()->object()); }
    std::string Path(const std::string& p) { return "UI_RotaryTableExhibition12/" + p; }
    bool Active(const std::string& p) { return Ui().active(Path(p)); }
    bool Tap(const std::string& p) { return Ui().tap(Path(p)); }
    std::string SlotPicture(int slot) { return Ui().sprite(Path("Table/Wheel/Rewards/Reward" + std::to_string(slot))); }
    engine::InputField* Input(const std::string& p) { return Ui().find(Path(p))->getComponent<engine::InputField>(); }
    // Touches the field and types into it, as a person does.
    void TypeInto(const std::string& p, const std::u16string& text) {
        ASSERT_TRUE(Tap(p));
        t.input().type(text);
        t.step(2);
    }
    void Shot(const char* name) { EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, name)); }
    ScriptedRandom rolls;
};

const std::vector<int> kOrder = {3, 0, 11, 5, 1, 2, 4, 6, 7, 8, 9, 10};
const std::vector<int> kNextOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

TEST_F(UI_RotaryTableExhibition12Test, TheSlotsStandRoundTheWheelEachShowingItsColumnsPrizeAndTheMarkOnTheFirst) {
    Wheel& wheel = Open(kOrder);
    EXPECT_TRUE(Active("Table/B_Start"));
    EXPECT_FALSE(Active("Lock"));
    EXPECT_EQ(wheel.Prizes().ScatterList(), kOrder);
    for (int slot = 0; slot < 12; ++slot) {
        SCOPED_TRACE(slot);
        const engine::Transform& tr = Ui().find(Path("Table/Wheel/Rewards/Reward" + std::to_string(slot)))->transform();
        const float a = (345.0f - 30.0f * static_cast<float>(slot)) * 3.14159265f / 180.0f;
        EXPECT_NEAR(tr.localPosition().x, 260.0f * std::sin(a), 0.01f);
        EXPECT_NEAR(tr.localPosition().y, 260.0f * std::cos(a), 0.01f);
        EXPECT_NEAR(tr.localEulerAngles().z, 30.0f * static_cast<float>(slot) + 15.0f, 0.01f);
        EXPECT_EQ(SlotPicture(slot), kPictures[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(slot)])]);
    }
    // Column 0, the first prize, lies on slot 1.
    ASSERT_TRUE(Active("Table/Wheel/FirstPrizeMark"));
    const engine::Transform& mark = Ui().find(Path("Table/Wheel/FirstPrizeMark"))->transform();
    EXPECT_NEAR(mark.localPosition().x, 320.0f * std::sin(315.0f * 3.14159265f / 180.0f), 0.01f);
    EXPECT_NEAR(mark.localPosition().y, 320.0f * std::cos(315.0f * 3.14159265f / 180.0f), 0.01f);
    EXPECT_NEAR(mark.localEulerAngles().z, 90.0f, 0.01f);
    Shot("exhibition_idle");
}

TEST_F(UI_RotaryTableExhibition12Test, EachRollStopsInsideTheFirstSlotOfItsPrizeAndTheAcknowledgeShufflesAnew) {
    Open(kOrder);
    struct Case {
        int roll, group, slot;
        std::int32_t sound;
    };
    // kOrder puts group g on slot: 0→1, 1→4, 2→5, 11→2.
    const Case cases[] = {
        {1, 0, 1, Wheel::SOUND_FIRST_PRIZE}, {51, 1, 4, Wheel::SOUND_PRIZE},     {52, 2, 5, Wheel::SOUND_PRIZE},
        {9999, 11, 2, Wheel::SOUND_PRIZE},   {10000, 11, 2, Wheel::SOUND_PRIZE},
    };
    bool shotStopped = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        Wheel& wheel = *Wheel::Inst();
        wheel.mPlayedSounds.clear();
        rolls.push(c.roll);
        ASSERT_TRUE(Tap("Table/B_Start"));
        EXPECT_EQ(wheel.GetItemIndex(), c.group);
        EXPECT_EQ(wheel.GetRolletIndex(), c.slot);
        EXPECT_TRUE(wheel.IsLockBtn());
        EXPECT_FALSE(Active("Table/B_Start"));
        ASSERT_TRUE(wheel.Motion().IsMoving());
        ASSERT_TRUE(t.stepUntil([&] { return !wheel.Motion().IsMoving(); }, 1000));

        // The pointer lands between 1.5 and 28.5 degrees inside the slot, give or take the last step's half degree.
        const float angle = wheel.Motion().mCurrentRotation_Z;
        const float inTurn = -(angle - 360.0f * std::floor(angle / 360.0f) - 360.0f);  // in (0, 360]
        EXPECT_GE(inTurn, 30.0f * static_cast<float>(c.slot) + 1.0f) << angle;
        EXPECT_LE(inTurn, 30.0f * static_cast<float>(c.slot) + 29.0f) << angle;
        EXPECT_EQ(Ui().find(Path("Table/Wheel"))->transform().localEulerAngles().z,
                  angle - 360.0f * std::floor(angle / 360.0f));
        t.step();
        EXPECT_TRUE(Active(c.group == 0 ? "Table/Wheel/EffFirst" : "Table/Wheel/EffNormal"));
        ASSERT_TRUE(t.stepUntil([] { return Wheel::Inst()->IsExist() && !Wheel::Inst()->IsTaskRunning(); }, 100));
        EXPECT_EQ(wheel.mPlayedSounds, (std::vector<std::int32_t>{c.sound, Wheel::SOUND_REVEAL}));
        EXPECT_FALSE(Active("Table/Wheel/EffFirst"));
        EXPECT_FALSE(Active("Table/Wheel/EffNormal"));
        ASSERT_TRUE(Active("PrizeFrame"));
        EXPECT_EQ(Ui().sprite(Path("PrizeFrame/Picture")), kPictures[static_cast<std::size_t>(c.group)]);
        EXPECT_TRUE(wheel.IsInRotaryProcess());
        if (!shotStopped) {
            Shot("exhibition_prize");
            shotStopped = true;
        }

        QueueShuffle(kNextOrder);
        ASSERT_TRUE(Tap("PrizeFrame/ClickArea"));
        EXPECT_FALSE(wheel.IsInRotaryProcess());
        EXPECT_FALSE(Active("PrizeFrame"));
        EXPECT_EQ(wheel.Prizes().ScatterList(), kNextOrder) << "a new shuffle after every spin";
        EXPECT_EQ(wheel.Motion().mCurrentRotation_Z, 0.0f);
        ASSERT_TRUE(t.stepUntil([&] { return !wheel.IsLockBtn(); }, 100));
        EXPECT_TRUE(Active("Table/B_Start"));
        // The next case expects kOrder again.
        QueueShuffle(kOrder);
        wheel.UpdateState();
    }
    EXPECT_EQ(rolls.remaining(), 0u);
}

TEST_F(UI_RotaryTableExhibition12Test, TheAccessCodeOpensTheSettingsWhichApplyOnlyWhenTheTotalsAreRight) {
    Wheel& wheel = Open(kOrder);
    ASSERT_TRUE(Tap("B_Config"));
    ASSERT_TRUE(Active("Password"));
    TypeInto("Password/Input", u"123456789");
    ASSERT_TRUE(Tap("Password/B_OK"));
    EXPECT_TRUE(Active("Password")) << "a wrong code changes nothing";
    EXPECT_FALSE(Active("Setting"));
    Input("Password/Input")->setValue(u"");
    TypeInto("Password/Input", Secrets::Get().EXHIBITION_ACCESS_CODE);
    EXPECT_EQ(Ui().plainText(Path("Password/Input/InputLabel")), u"*********") << "the code is never shown";
    ASSERT_TRUE(Tap("Password/B_OK"));
    EXPECT_FALSE(Active("Password"));
    ASSERT_TRUE(Active("Setting"));
    EXPECT_EQ(Input("Password/Input")->value(), u"");
    EXPECT_EQ(Input("Setting/Row0/Rate0")->value(), u"1");
    EXPECT_EQ(Input("Setting/Row11/Rate11")->value(), u"1899");
    EXPECT_EQ(Input("Setting/Row5/Num5")->value(), u"1");

    // Eleven slots: the count total turns red and nothing is applied.
    Input("Setting/Row3/Num3")->setValue(u"0");
    ASSERT_TRUE(Tap("Setting/B_OK"));
    EXPECT_TRUE(Active("Setting"));
    EXPECT_EQ(Ui().plainText(Path("Setting/L_NumTotal")), u"11");
    EXPECT_EQ(Ui().color(Path("Setting/L_NumTotal")), engine::Color::red);
    EXPECT_EQ(Ui().color(Path("Setting/L_RateTotal")), engine::Color::red) << "group 3's chance no longer counts";
    EXPECT_EQ(wheel.Prizes().NumList(), RotaryExhibitionPrizes::DEFAULT_NUMS);
    Shot("exhibition_settings");

    // Two slots of the first prize, none of the last: both right, applied, shuffled anew.
    Input("Setting/Row3/Num3")->setValue(u"1");
    Input("Setting/Row0/Num0")->setValue(u"2");
    Input("Setting/Row11/Num11")->setValue(u"0");
    Input("Setting/Row10/Rate10")->setValue(u"3599");
    QueueShuffle(kNextOrder);
    ASSERT_TRUE(Tap("Setting/B_OK"));
    EXPECT_FALSE(Active("Setting"));
    EXPECT_EQ(Ui().color(Path("Setting/L_NumTotal")), engine::Color::white);
    EXPECT_EQ(Ui().plainText(Path("Setting/L_RateTotal")), u"10000");
    EXPECT_EQ(wheel.Prizes().RateList()[11], 0) << "a group without slots keeps no chance";
    EXPECT_EQ(wheel.Prizes().ScatterList(), kNextOrder);
    EXPECT_EQ(SlotPicture(0), kPictures[0]);
    EXPECT_EQ(SlotPicture(1), kPictures[0]);
    EXPECT_EQ(SlotPicture(11), kPictures[10]);
    // The mark ends on the last first-prize slot.
    EXPECT_NEAR(Ui().find(Path("Table/Wheel/FirstPrizeMark"))->transform().localEulerAngles().z, 90.0f, 0.01f);
    ASSERT_TRUE(t.stepUntil([&] { return !wheel.IsLockBtn(); }, 100));

    // A drawn first prize stops on the lower of its two slots.
    rolls.push(1);
    ASSERT_TRUE(Tap("Table/B_Start"));
    EXPECT_EQ(wheel.GetRolletIndex(), 0);
    // While it turns the lock covers the settings' button as well.
    engine::Vec2 config;
    ASSERT_TRUE(Ui().screenPoint(Path("B_Config"), config));
    EXPECT_EQ(Ui().receiverAt(config.x, config.y), Ui().find(Path("Lock")));

    const std::u16string& code = Secrets::Get().EXHIBITION_ACCESS_CODE;
    for (const auto& line : t.log().lines())
        EXPECT_EQ(line.formatted().find(std::string(code.begin(), code.end())), std::string::npos) << line.text;
}

}  // namespace UI_RotaryTableExhibition12Test_cpp
