// What follows the hits and the messages on the battle screen: number kinds and the ring of three, the combo tiers
// and its countdown, dropped item boxes, the continue prompt by kind, and the co-op partners' banner and marks.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/ModelAnimController.h"
#include "ui/battle/BattleFieldModels.h"
#include "ui/battle/BattleScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace UI_BattleDamageTest_cpp {

// Sends damage numbers, combo hits, item drops, prompts and partner messages through the screen's
// static ports and checks the widgets they leave behind. Ready loads the screen and places
// fighters on seats 0 and 7, which gives those seats the number rings the tests read. Time is then
// stepped past each effect's length to see it end by itself. Counters and the combo count live on
// between calls, so later steps in a test build on earlier ones.
class BattleDamage : public BattleScreen {
protected:
    BattleDamage() { InstallFieldModels(t.dataDir()); }
    ~BattleDamage() override { RemoveFieldModels(); }

    UI_Battle& Ready() {
        UI_Battle& s = Load();
        StopOpening();
        // The opening's banner, which a tap would otherwise meet first, has gone by.
        s.mOpeningBanners.mInfo_Start1_Object->setActive(false);
        place(0, 100, 1);
        place(7, 100, 8);
        t.step();
        return s;
    }
    // Looks the ring up with at(), which throws for a seat that has none; seats 0 and 7 have one
    // after Ready.
    static std::vector<UI_Battle::DamagePrint>& Ring(std::uint8_t seat) {
        return UI_Battle::Inst()->mDamagePanel.mDic_DamageNumber.at(seat);
    }
    static bool On(const UI_Battle::Obj& o) { return o && o->activeSelf(); }
};

TEST_F(BattleDamage, EachNumberKindHasItsLabelMarkAndSize) {
    Ready();
    struct Row {
        int kind;
        const char* label;
        const char* mark;  // null: none
        float size;
    };
    const Row rows[] = {
        {1, "NomalText", nullptr, 1.0f}, {2, "HealtText", nullptr, 1.0f},     {3, "NomalText", "Critical1", 1.5f},
        {4, "BurstText", nullptr, 1.0f}, {5, "BurstText", "Critical2", 2.0f}, {6, "HealtText", "Critical3", 1.5f},
    };
    // Six numbers go through a ring of three, so the last three kinds reuse the slots of the first
    // three and must switch off what those had shown.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        // The last argument picks the sign after the number: 2 gives "1234<", 1 gives "1234>", and
        // 0 adds nothing.
        UI_Battle::UIport_DamageNumber_Control(7, r.kind, 1234, r.kind == 1 ? 2 : r.kind == 4 ? 1 : 0);
        // The counter has already moved on, so the number just printed has the index one below it.
        // Index 3 lands in slot 0 again, because 3 % 3 is 0.
        const int n = UI_Battle::Inst()->mDamagePanel.mDamage_Count[7] - 1;
        UI_Battle::DamagePrint& e = Ring(7)[std::size_t(n % 3)];
        engine::SceneObject* root = e.rootObject.get();
        for (const char* name : {"NomalText", "HealtText", "BurstText", "Critical1", "Critical2", "Critical3"}) {
            const bool shown = std::string(name) == r.label || (r.mark && std::string(name) == r.mark);
            EXPECT_EQ(FindUnder(root, name)->activeSelf(), shown) << name;
        }
        auto* label = FindUnder(root, r.label)->getComponent<engine::Label>();
        EXPECT_EQ(label->text(), r.kind == 1 ? u"1234<" : r.kind == 4 ? u"1234>" : u"1234");
        // The index doubles as the label's depth, which puts a newer number over an older one that
        // is still fading.
        EXPECT_EQ(label->depth(), n);
        // By 0.3 s the number has settled at its kind's size; at 0.7 s in all it has been switched
        // off.
        t.stepFor(0.3f);
        EXPECT_NEAR(root->transform().localScale().x, r.size, 0.01f);
        t.stepFor(0.4f);
        EXPECT_FALSE(root->activeSelf()) << "gone after its fade";
    }
    // The counter runs on for a fighter without a ring, and a fourth number takes the first slot, on top.
    UI_Battle& s = *UI_Battle::Inst();
    // Seat 8 has no fighter in this test, so its count must go from 0 to 1 without a ring to print
    // into.
    s.mDamagePanel.mDamage_Count[8] = 0;
    UI_Battle::UIport_DamageNumber_Control(8, 1, 5, 0);
    EXPECT_EQ(s.mDamagePanel.mDamage_Count[8], 1);
    // Starting from 0, the values 10 to 13 get the indices 0 to 3. The last one overwrites slot 0
    // with 13 at depth 3.
    s.mDamagePanel.mDamage_Count[0] = 0;
    for (int k = 0; k < 4; ++k) UI_Battle::UIport_DamageNumber_Control(0, 1, 10 + k, 0);
    auto* first = FindUnder(Ring(0)[0].rootObject.get(), "NomalText")->getComponent<engine::Label>();
    EXPECT_EQ(first->text(), u"13");
    EXPECT_EQ(first->depth(), 3);
}

TEST_F(BattleDamage, TheComboSwitchesTiersAndEndsByItself) {
    UI_Battle& s = Ready();
    const UI_Battle::ComboUI& c = s.mDamagePanel.Info_Combo;
    struct Row {
        // The total to reach, not the hits to add. The loop sends the difference, so the rows add
        // 25, 1, 25, 25 and 27 hits and have to stay in rising order.
        int upTo;
        // Entering a tier shows its On object and the Off object of the tier just left, whose own
        // On object goes out.
        std::vector<const UI_Battle::Obj*> on, off;
        const engine::Ref<engine::Label>* label;
    };
    const Row rows[] = {
        {25, {}, {&c.BustOn, &c.FeverOn}, &c.HitLabel_1},
        {26, {&c.BustOn}, {&c.BustOff, &c.FeverOn}, &c.HitLabel_2},
        {51, {&c.BustOff, &c.FeverOn}, {&c.BustOn}, &c.HitLabel_3},
        {76, {&c.FeverOff, &c.AmazingOn}, {&c.FeverOn}, &c.HitLabel_3},
        {103, {&c.AmazingOff, &c.FantasticOn}, {&c.AmazingOn}, &c.HitLabel_3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.upTo);
        // Several hits at once still switch the tier within its first three counts.
        UI_Battle::UIport_ComboControl(r.upTo - UI_Battle::UIport_ComboCountGet(), r.upTo > 100 ? 150 : 100);
        for (const UI_Battle::Obj* o : r.on) EXPECT_TRUE(On(*o));
        for (const UI_Battle::Obj* o : r.off) EXPECT_FALSE(On(*o));
        EXPECT_EQ((*r.label)->text(), std::u16string(engine::text::toUtf16(std::to_string(r.upTo))));
        // The label's own switch is not enough: it can be on under a parent that is off, and then
        // nobody sees it.
        EXPECT_TRUE((*r.label)->object().activeInHierarchy());
        // True in the last row alone, which has a count of 103 and is also the one sent with 150.
        EXPECT_EQ(c.DamageLabel->object().activeSelf(), r.upTo > 100);
    }
    // Left alone it closes after 1.8 s (the tier goes off), and goes out a second later; a pause holds both.
    UI_Battle::UIport_TimeStopControl(false);
    // Longer than the whole 1.8 s countdown, so a count still at 103 shows that the pause held it.
    t.stepFor(3.0f);
    EXPECT_EQ(UI_Battle::UIport_ComboCountGet(), 103);
    UI_Battle::UIport_TimeStopControl(true);
    // Just past 1.8 s the count is back to 0 and the tier's closing object shows, while the root
    // stays on until that has played out.
    t.stepFor(1.9f);
    EXPECT_EQ(UI_Battle::UIport_ComboCountGet(), 0);
    EXPECT_TRUE(On(c.FantasticOff));
    EXPECT_FALSE(On(c.FantasticOn));
    EXPECT_TRUE(On(c.rootObject));
    t.stepFor(1.0f);
    EXPECT_FALSE(On(c.rootObject));
}

TEST_F(BattleDamage, ItemBoxesDropTheTopThreeByRarity) {
    UI_Battle& s = Ready();
    // Lists the boxes still alive in child order, each with its x offset from stand 7.
    const auto dropped = [&s]() {
        std::vector<std::pair<std::string, float>> out;
        for (int k = 0; k < s.mDamagePanel.mInfo_ItemBox->transform().childCount(); ++k) {
            engine::SceneObject& box = s.mDamagePanel.mInfo_ItemBox->transform().child(k)->object();
            // A box marked for destruction can still hang under its parent until the frame ends,
            // so it is not counted as shown.
            if (box.activeSelf() && !box.isMarkedForDestroy())
                out.emplace_back(box.name(), box.transform().localPosition().x - BattleSys::mOriginPos[7].x);
        }
        return out;
    };
    // The five rarities are ranked 5, 4, 3, 2, 1 and the first three get a box: the best in the
    // middle, the next 100 to the left, the third 100 to the right.
    UI_Battle::UIport_DropItemBox(7, {1, 3, 5, 2, 4});
    EXPECT_EQ(dropped(),
              (std::vector<std::pair<std::string, float>>{{"5(Clone)", 0}, {"4(Clone)", -100}, {"3(Clone)", 100}}));
    // All five items count, including the two that got no box.
    EXPECT_EQ(s.mDamagePanel.GetItemCountS, 5);
    t.stepFor(2.1f);
    EXPECT_TRUE(dropped().empty()) << "each goes after 2 s";
    // Rarities outside 1 to 5 are pulled to the nearest box: 9 shows as box 5 and 0 as box 1. The
    // ranking still puts the higher one in the middle.
    UI_Battle::UIport_DropItemBox(7, {0, 9});
    EXPECT_EQ(dropped(), (std::vector<std::pair<std::string, float>>{{"5(Clone)", 0}, {"1(Clone)", -100}}));
}

TEST_F(BattleDamage, ThePromptTakesItsKindsLayoutAndItsCountdownEndsOnce) {
    UI_Battle& s = Ready();
    const UI_Battle::TipItemBoxMsg& w = s.mInfo_ItemBoxMsg;
    struct Row {
        std::uint8_t kind;
        std::int32_t text;
        float y;
        bool timed;
    };
    // Kinds 21 and 22 use the texts of 1 and 2 but sit lower, at 90 instead of 210, and are the
    // ones here with a countdown.
    const Row rows[] = {{1, 111001, 210, false},  {2, 111008, 210, false}, {11, 111012, 210, false},
                        {12, 111013, 210, false}, {21, 111001, 90, true},  {22, 111008, 90, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.kind));
        // All three callbacks are null, so the refusal below must close the window without having
        // anything to run.
        UI_Battle::UIport_TipUseItemMsg_Open(r.kind, 12345, 1, nullptr, nullptr, nullptr);
        EXPECT_TRUE(w.rootObject->activeSelf());
        EXPECT_EQ(UI_Battle::mItemMsg.textId, r.text);
        EXPECT_EQ(w.itemCountLabel->text(), u"X12,345");
        EXPECT_FLOAT_EQ(w.contentMsg->transform().localPosition().y, r.y);
        EXPECT_EQ(w.secCount->object().activeSelf(), r.timed);
        UI_Battle::OnItemMsgAnswer(false);
        EXPECT_FALSE(w.rootObject->activeSelf());
    }
    // Nobody answers: it closes after 10 s of real time and runs its time-out once; a yes stops the countdown.
    int timeouts = 0, yeses = 0;
    UI_Battle::UIport_TipUseItemMsg_Open(
        21, 1, 1, [&yeses] { ++yeses; }, nullptr, [&timeouts] { ++timeouts; });
    t.step();
    // One frame has already taken the rest below 10 s, so the text starts with 9.
    EXPECT_EQ(w.secCount->text().substr(0, 1), u"9");
    t.stepFor(10.1f);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(w.rootObject->activeSelf());
    // A further second shows that the closed prompt does not run its time-out again.
    t.stepFor(1.0f);
    EXPECT_EQ(timeouts, 1);
    UI_Battle::UIport_TipUseItemMsg_Open(
        22, 1, 1, [&yeses] { ++yeses; }, nullptr, [&timeouts] { ++timeouts; });
    engine::EventListener::get(*w.yesButton).onClick(w.yesButton.get());
    // Longer than the full countdown. The time-out count stays at the 1 left by the first prompt,
    // so the answered prompt added none.
    t.stepFor(11.0f);
    EXPECT_EQ(yeses, 1);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(BattleDamage, APartnersNameShowsAsTypedAndABadLockShowsNothing) {
    UI_Battle& s = Ready();
    UI_Battle::UIport_ConnectAttackSup(2, 1, u"a[-]b[FF0000]", u"support");
    EXPECT_TRUE(s.mMessagePanel.ConnectAttackSup.rootObject->activeSelf());
    EXPECT_EQ(s.mMessagePanel.ConnectAttackSup.backSprite->spriteName(), "teamfight2");
    // The escape keeps the brackets from reading as mark-up with a character of no width.
    std::u16string shown = s.mMessagePanel.ConnectAttackSup.name->strippedText();
    // Takes out the zero-width spaces that the escape put in, which leaves the name as the partner
    // typed it.
    std::erase(shown, u'\u200B');
    EXPECT_EQ(shown, u"a[-]b[FF0000]");
    EXPECT_TRUE(UI_Battle::ConnectAttackSup_Active());
    t.stepFor(1.1f);
    EXPECT_FALSE(s.mMessagePanel.ConnectAttackSup.rootObject->activeSelf());

    // Target 7 is accepted further down, so this call is refused for its first number, 5. In the
    // next call nobody has been placed on 9.
    UI_Battle::UIport_ConnectLock(5, 7);
    UI_Battle::UIport_ConnectLock(1, 9);
    for (const UI_Battle::Obj& marker : s.mInputPanel.mDottedline_Target) EXPECT_FALSE(marker->activeSelf());
    // Refused locks are logged as well, so the log tells that a call came in, not that a marker
    // was shown.
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_ConnectLock"), 2u);
    UI_Battle::UIport_ConnectLock(3, 7);
    // The first number picks the marker that lights.
    EXPECT_TRUE(s.mInputPanel.mDottedline_Target[3]->activeSelf());
}

}  // namespace UI_BattleDamageTest_cpp
