/*
 * Checks how rewards, shop cells and cards are shown: the texts, amounts, marks and pictures that
 * GFunction writes into a widget, the list texts it returns, and the detail screens a tap or a
 * long press leads to. A fixture fills the global data store with small tables and builds a widget
 * with the child names the fillers look up; the tests then call a filler and read labels, sprites
 * and active flags back. The last tests follow the picture requests, which finish over later
 * frames and so need the engine stepped until no request and no loader is left.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/shop/UI_GashaponProb.h"
#include "ui/shop/UI_LuckyBagContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Label;
using engine::SceneObject;
using engine::Sprite;
using engine::TextureWidget;

// Turns the short names built in the tests into the UTF-16 that labels hold.
std::u16string U(const std::string& s) { return engine::text::toUtf16(s); }
// Common text n reads "c" and n.
std::u16string C(std::int32_t id) { return U("c" + std::to_string(id)); }

// Gives each test a freshly filled store and an engine of its own. Nearly every table uses id 3,
// so one call with pra1 3 finds a record whichever kind is asked.
class RewardWidgetTest : public ::testing::Test {
protected:
    RewardWidgetTest() {
        // The store is global; without this, records from an earlier test would mix with the ones
        // below.
        GData::ResetStore();
        std::vector<std::int32_t> ids;
        // Most kinds take their name from a common text, and since text n reads "c" and n, an
        // expected "c31" for kind 29 shows exactly which text was used.
        for (std::int32_t i = 0; i <= 40; ++i) ids.push_back(i);
        for (std::int32_t id : {50298, 50299, 15004, 15074, 51003, 60100, 10078, 10079, 10080, 10081, 15082, 1313,
                                10117, 145009, 51403, 60113, 27998, 29002})
            ids.push_back(id);
        for (std::int32_t id : ids) PutText(id, C(id));
        // The order texts are formats.
        for (std::int32_t id : {15011, 15012, 15013}) PutText(id, C(id) + u"<{0}>");

        TBattleCharData ch;
        ch.charID = 3;
        ch.occuType = 2;
        // Character 4, weapon 5 and armor 3 have different rarities, so a rarity in a text or
        // frame shows which table it came from.
        ch.rareVal = 4;
        GData::mBattleCharDic.emplace(std::uint16_t{3}, ch);
        TCharStrData chName;
        chName.charID = 3;
        chName.charName = u"Char3";
        GData::mCharStrDic.emplace(std::uint16_t{3}, chName);
        GData::mItemStrDic.emplace(std::uint16_t{3}, TTwoTextData{3, u"Item3", u"Info3"});
        TWeapon wp;
        wp.weaponID = 3;
        wp.occuType = 1;
        // Deliberately unlike the profession, which is 1: the shop cell shows a mark by weapon
        // kind and the reward widget one by profession.
        wp.weaponKind = 23;
        wp.rareVal = 5;
        GData::mWeaponDic.emplace(3, wp);
        GData::mWeaponStrDic.emplace(std::uint16_t{3}, TTwoTextData{3, u"Weapon3", u""});
        TArmor ar;
        ar.armorID = 3;
        ar.armorKind = 2;
        ar.rareVal = 3;
        GData::mArmorDic.emplace(3, ar);
        GData::mArmorStrDic.emplace(std::uint16_t{3}, TTwoTextData{3, u"Armor3", u""});
        GData::mLuckyBagStrDic.emplace(std::uint16_t{3}, TTextUshortIdData{3, u"Bag3"});
        GData::mGachaStrDic.emplace(3, TTextData{3, u"Gacha3"});
        GData::mGachaStrDic.emplace(7, TTextData{7, u"Gacha7"});
        // Machine 3 points to name 7. "Gacha7" in a result therefore means that the name went
        // through the machine, and "Gacha3" that the id was used directly.
        GData::mGachaMachineDic[3].GachaNameID = 7;
        GData::mExchangeNameStrDic.emplace(std::uint16_t{3}, TTwoTextData{3, u"Exch3", u""});
    }
    // The body runs before the member engine is destroyed, so the store is emptied while the
    // engine still exists.
    ~RewardWidgetTest() override { GData::ResetStore(); }

    // Replaces a text that is already there, so a later call for the same id wins.
    static void PutText(std::int32_t id, std::u16string text) {
        GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
    }

    // A widget with every child the fillers know, the groups one level down as in the layouts.
    SceneObject* MakeWidget(bool withCollider) {
        // Only the root may get a collider, and the fillers attach their click handlers to the
        // root.
        SceneObject* root = engine::scene::createObject("Reward");
        if (withCollider) root->addComponent<engine::BoxCollider>();
        SceneObject* gReward = engine::scene::createObject("G_Reward", root);
        engine::scene::createObject("S_Reward", gReward)->addComponent<Sprite>();
        SceneObject* gCard = engine::scene::createObject("G_Card", root);
        engine::scene::createObject("T_Card", gCard)->addComponent<TextureWidget>();
        engine::scene::createObject("S_Class", gCard)->addComponent<Sprite>();
        engine::scene::createObject("S_Type", gCard)->addComponent<Sprite>();
        for (const char* name : {"S_Rarity", "S_Lock"}) engine::scene::createObject(name, root)->addComponent<Sprite>();
        for (const char* name : {"L_Num", "L_Name"}) engine::scene::createObject(name, root)->addComponent<Label>();
        return root;
    }
    // Searches at any depth, so the tests need not know which group a child is in. The helpers
    // below use the result unchecked: the name must exist and carry the component asked for.
    static SceneObject* Child(SceneObject* root, const char* name) { return root->findDescendant(name); }
    static std::u16string Text(SceneObject* root, const char* name) {
        return Child(root, name)->getComponent<Label>()->text();
    }
    static std::string SpriteOf(SceneObject* root, const char* name) {
        return Child(root, name)->getComponent<Sprite>()->spriteName();
    }
    // Reads the child's own flag, not whether it can be seen: S_Type may be active here while its
    // parent G_Card is off.
    static bool Active(SceneObject* root, const char* name) { return Child(root, name)->activeSelf(); }

    engine::testkit::TestEngine t;
};

// What a widget and the list texts show for each kind, with pra1 3 and pra2 1500: the name label with the amount
// joined, the amount label, whether the card look shows, and the list text by show kind 0, 1 and 2 (joined), and
// by show kind 0 without joining.
struct KindRow {
    std::uint8_t kind;
    std::u16string name, num;
    bool card;
    std::u16string list0, list1, list2, list0Alone;
};

// Builds the expected row of each kind. Three small builders cover the common patterns, and the
// kinds that follow none of them are written out in full.
std::vector<KindRow> KindTable() {
    // Amounts get a thousands separator, and the space belongs to the joined form; the amount
    // label alone shows "X1,500".
    const std::u16string X = u" X1,500";
    // For these kinds show kind 2 drops the X: kind 1 gives "c1 X1,500" in a list, "[c1] X1,500"
    // by show kind 1 and "c1 1,500" by show kind 2. The amount stays even when joining is off.
    auto spaced = [&](std::uint8_t k, std::u16string widgetName, std::u16string n) {
        return KindRow{k, widgetName, u"X1,500", false, n + X, u"[" + n + u"]" + X, n + u" 1,500", n + X};
    };
    // The amount stays in each of the four list texts. The widget's name equals the list name
    // unless one is passed: kind 4 reads c7 in the widget but c5 in the lists.
    auto plain = [&](std::uint8_t k, std::u16string n, bool card = false, std::u16string widgetName = {}) {
        if (widgetName.empty()) widgetName = n + X;
        return KindRow{k, widgetName, u"X1,500", card, n + X, u"[" + n + u"]" + X, n + X, n + X};
    };
    // Differs from plain in the last column: with joining off, the name stands without its amount.
    auto joined = [&](std::uint8_t k, std::u16string n) {
        return KindRow{k, n + X, u"X1,500", false, n + X, u"[" + n + u"]" + X, n + X, n};
    };
    const std::u16string r = C(60113);
    // The rows written out are the exceptions. Characters, weapons and armor show no amount, and
    // show kind 1 adds their rarity, as in "[Char3]", c60113 and "4". The lucky bag has its amount
    // in the lists but not in the widget, and kind 12 writes "+" instead of "X". Kinds 32 and 35
    // share text 35.
    return {
        joined(0, C(0)),
        spaced(1, C(1) + X, C(1)),
        spaced(2, C(2) + C(0) + X, C(2)),
        joined(3, C(3)),
        plain(4, C(5), false, C(7) + X),
        {5, u"Char3", u"", true, u"Char3", u"[Char3]" + r + u"4", r + u"4" + C(27998) + u"\u2014Char3", u"Char3"},
        plain(6, u"Item3", true),
        joined(7, C(7)),
        {8, u"Bag3", u"", false, u"Bag3" + X, u"[Bag3]" + X, u"Bag3" + X, u"Bag3" + X},
        joined(9, C(9)),
        joined(10, C(10)),
        plain(11, u"Gacha3" + C(15004)),
        {12, C(12) + u" +1,500", u" +1,500", false, C(12) + u" +1,500", u"[" + C(12) + u"] +1,500", C(12) + u" +1,500",
         C(12) + u" +1,500"},
        plain(13, C(15074)),
        {14, u"Weapon3", u"", true, u"Weapon3", u"[Weapon3]" + r + u"5", r + u"5" + C(29002) + u"\u2014Weapon3",
         u"Weapon3"},
        {15, u"Armor3", u"", true, u"Armor3", u"[Armor3]" + r + u"3", u"Armor3", u"Armor3"},
        plain(16, C(15013) + u"<>"),
        plain(17, C(15011) + u"<Gacha3>"),
        plain(18, C(15012) + u"<Gacha3>"),
        spaced(19, u"Gacha7" + X, C(19)),
        plain(20, C(51403), false, u"Exch3" + X),
        spaced(21, C(21) + X, C(21)),
        spaced(22, C(22) + X, C(22)),
        plain(23, u"Item3", true),
        spaced(24, C(24) + X, C(24)),
        plain(25, C(51003)),
        plain(26, C(60100)),
        plain(27, C(10080), false, X),
        plain(28, C(15082)),
        joined(29, C(31)),
        joined(30, C(33)),
        joined(31, C(1313)),
        spaced(32, C(35) + X, C(35)),
        joined(33, C(145009)),
        joined(34, C(10117)),
        spaced(35, C(35) + X, C(35)),
        joined(36, C(36)),
        joined(40, C(40)),
    };
}

// The same widget is refilled for each kind, so a label or group left over from the kind before
// would show up as a mismatch.
TEST_F(RewardWidgetTest, EveryKindFillsTheWidgetAndTheListTexts) {
    SceneObject* w = MakeWidget(false);
    for (const KindRow& row : KindTable()) {
        SCOPED_TRACE(testing::Message() << "kind " << int(row.kind));
        // The five flags are, in order: show the name, join the amount to it, attach a click,
        // attach a long press, and show "X1" for a single piece. The next test takes them one at a
        // time.
        GFunction::SetReward(w, row.kind, 3, 1500, 0, true, true, false, false, false);
        EXPECT_EQ(Text(w, "L_Name"), row.name);
        EXPECT_EQ(Text(w, "L_Num"), row.num);
        EXPECT_EQ(Active(w, "G_Card"), row.card);
        // The two looks exclude each other: one group is on exactly when the other is off.
        EXPECT_EQ(Active(w, "G_Reward"), !row.card);
        EXPECT_EQ(GFunction::GetRewardNameNum(row.kind, 3, 1500, 0, true), row.list0);
        EXPECT_EQ(GFunction::GetRewardNameNum(row.kind, 3, 1500, 1, true), row.list1);
        EXPECT_EQ(GFunction::GetRewardNameNum(row.kind, 3, 1500, 2, true), row.list2);
        EXPECT_EQ(GFunction::GetRewardNameNum(row.kind, 3, 1500, 0, false), row.list0Alone);
    }
}

// Refills a single widget step by step, so the steps depend on their order: the sprite reward
// after the weapon proves that the type mark is switched off again.
TEST_F(RewardWidgetTest, NamesAmountsAndMarksFollowTheFlags) {
    SceneObject* w = MakeWidget(false);
    // Not shown, the name stays empty; not joined, the name stands alone.
    GFunction::SetReward(w, 6, 3, 1500, 0, false, true, false, false, false);
    EXPECT_EQ(Text(w, "L_Name"), u"");
    EXPECT_EQ(Text(w, "L_Num"), u"X1,500");
    GFunction::SetReward(w, 6, 3, 1500, 0, true, false, false, false, false);
    EXPECT_EQ(Text(w, "L_Name"), u"Item3");
    // A character never shows its count; "X1" only when asked for.
    GFunction::SetReward(w, 5, 3, 99, 0, true, true, false, false, true);
    // The 99 passed as pra2 is not shown for a character; the text comes from the last flag alone.
    EXPECT_EQ(Text(w, "L_Num"), u"X1");
    EXPECT_EQ(SpriteOf(w, "S_Class"), GFunction::GetCharacterProfessionPic(3));
    EXPECT_EQ(SpriteOf(w, "S_Rarity"), GFunction::GetCharacterRarityPic(3));
    EXPECT_TRUE(Active(w, "S_Class"));
    // A weapon gets its profession mark and its frame with stars; the next sprite reward hides the type mark.
    GFunction::SetReward(w, 14, 3, 1, 0, true, true, false, false, false);
    EXPECT_EQ(SpriteOf(w, "S_Type"), GFunction::GetWeaponProfecionSpriteByID(3, 1));
    EXPECT_EQ(SpriteOf(w, "S_Rarity"), GFunction::GetRarityFrame(5, true));
    EXPECT_TRUE(Active(w, "S_Type"));
    GFunction::SetReward(w, 1, 0, 1234567, 0, true, false, false, false, false);
    EXPECT_FALSE(Active(w, "S_Type"));
    EXPECT_EQ(Text(w, "L_Num"), u"X1,234,567");
    EXPECT_EQ(SpriteOf(w, "S_Reward"), GFunction::GetRewardPicName(1, 0, false));
    // Kind 1 has no record with a rarity, so the frame is asked for by kind and id, not by a
    // rarity as for the weapon above.
    EXPECT_EQ(SpriteOf(w, "S_Rarity"), GFunction::GetRarityFrame(std::uint8_t{1}, std::uint8_t{0}, 0));
    // Money names its kind of money; negative amounts keep their sign.
    GFunction::SetReward(w, 2, 1, -2500, 0, true, true, false, false, false);
    // For kind 2, pra1 picks the second part of the name: 1 adds c50299, 2 adds c50298, and the 3
    // used in the table test ends up with c0.
    EXPECT_EQ(Text(w, "L_Name"), C(2) + C(50299) + u" X-2,500");
    GFunction::SetReward(w, 2, 2, 0, 0, true, true, false, false, false);
    // An amount of zero is still written out.
    EXPECT_EQ(Text(w, "L_Name"), C(2) + C(50298) + u" X0");
    // The consume item's two numbers.
    GFunction::SetReward(w, 27, 1, 5, 0, true, false, false, false, false);
    // For kind 27 pra1 chooses the text: 1 gives c10079 in widget and list alike, whereas 3 gave
    // the list c10080 and left the widget with the amount alone.
    EXPECT_EQ(Text(w, "L_Name"), C(10079));
    EXPECT_EQ(GFunction::GetRewardNameNum(27, 1, 5, 0, true), C(10079) + u" X5");
}

// Widgets in a list are reused, so each fill has to take away the click of the fill before;
// otherwise a tap would open the earlier reward or run twice.
TEST_F(RewardWidgetTest, HandlersNeedAColliderAndAlwaysReplaceTheEarlierClick) {
    SceneObject* plain = MakeWidget(false);
    GFunction::SetReward(plain, 6, 3, 1, 0, true, true, true, false, false);
    // The click was asked for, but a widget without a collider gets no touches and so no listener
    // is added.
    EXPECT_EQ(plain->getComponent<engine::EventListener>(), nullptr) << "no collider, no handler";

    SceneObject* w = MakeWidget(true);
    GFunction::SetReward(w, 6, 3, 1, 0, true, true, true, false, false);
    auto* listener = w->getComponent<engine::EventListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->onClick.size(), 1u);
    GFunction::SetReward(w, 6, 3, 1, 0, true, true, false, false, false);
    // The listener component stays on the object; just its click list is emptied, which is why the
    // pointer taken earlier can still be used.
    EXPECT_TRUE(listener->onClick.empty()) << "a refill without click removes the old one";

    GFunction::SetReward(w, 1, 0, 10, 0, true, true, false, true, false);
    EXPECT_TRUE(listener->onClick.empty());
    auto* hold = w->getComponent<Com_LongClick>();
    ASSERT_NE(hold, nullptr);
    ASSERT_TRUE(static_cast<bool>(hold->onLongClick));
    // Calls the handler directly instead of holding a touch for the needed time; the target is the
    // check that it opens the reward detail at depth 200.
    hold->onLongClick(w);
    ASSERT_TRUE(UI_CommonUI::IsExist());
    EXPECT_EQ(UI_CommonUI::Inst()->InfoKind(), UI_CommonUI::EInfoKind::Reward);
    EXPECT_EQ(UI_CommonUI::Inst()->UIDepth(), 200);
}

TEST_F(RewardWidgetTest, EachKindOpensItsOwnDetail) {
    // Names the one screen a kind should lead to. ById and Reward both use UI_CommonUI and are
    // told apart by its info kind.
    enum Opens { Nothing, Mini, ById, Bag, Rates, Reward };
    struct Case {
        std::uint8_t kind;
        Opens opens;
        EItemHintKind hint = EItemHintKind::Reward;
    };
    // The first six open nothing. Items of kinds 6 and 23 share one hint kind, while weapons and
    // armor have their own.
    std::vector<Case> cases = {{3, Nothing},
                               {4, Nothing},
                               {7, Nothing},
                               {9, Nothing},
                               {10, Nothing},
                               {22, Nothing},
                               {5, Mini},
                               {6, ById, EItemHintKind::Item},
                               {23, ById, EItemHintKind::Item},
                               {14, ById, EItemHintKind::Weapon},
                               {15, ById, EItemHintKind::Armor},
                               {8, Bag},
                               {19, Rates}};
    // The general reward view also serves kinds that have no row in KindTable, such as 37 and 200.
    for (std::uint8_t k : {0, 1, 2, 11, 12, 13, 16, 17, 18, 20, 21, 24, 25, 29, 33, 36, 37, 200})
        cases.push_back({k, Reward});
    // The bag screen takes its type from this record; the check below reads the 2 back.
    GData::mLuckyBagDic[3].luckyBagType = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        // The 3 is the id the opened screen must show, and 321 the depth that UI_CommonUI must
        // take over.
        GFunction::OpenRewardDetail(c.kind, 3, 40, 4, 321);
        // Each case checks the screens that must stay closed as well as the one that opens.
        EXPECT_EQ(UI_CharacterInfomationMini::ExistAndVisible(), c.opens == Mini);
        EXPECT_EQ(UI_LuckyBagContent::ExistAndVisible(), c.opens == Bag);
        EXPECT_EQ(UI_GashaponProb::ExistAndVisible(), c.opens == Rates);
        const bool detail = c.opens == ById || c.opens == Reward;
        EXPECT_EQ(UI_CommonUI::IsExist(), detail);
        if (detail) {
            UI_CommonUI* ui = UI_CommonUI::Inst();
            EXPECT_EQ(ui->InfoKind(),
                      c.opens == ById ? UI_CommonUI::EInfoKind::OpenByID : UI_CommonUI::EInfoKind::Reward);
            EXPECT_EQ(ui->DetailKind(), c.hint);
            EXPECT_EQ(ui->UIDepth(), 321);
        }
        if (c.opens == Mini) {
            EXPECT_EQ(UI_CharacterInfomationMini::Inst()->mCharData.CardID, 3);
        }
        if (c.opens == Bag) {
            EXPECT_EQ(UI_LuckyBagContent::Inst()->mBagType, 2);
        }
        if (c.opens == Rates) {
            EXPECT_EQ(UI_GashaponProb::Inst()->GachaID(), 3);
        }
        // Closing all four and stepping once gives the next case a start with no screen open.
        UI_CommonUI::CloseAndDestroy();
        UI_CharacterInfomationMini::CloseAndDestroy();
        UI_LuckyBagContent::CloseAndDestroy();
        UI_GashaponProb::CloseAndDestroy();
        t.step();
    }
}

// Cells use other names than the reward widget for some kinds: kind 30 reads c30 here and c33
// there, kind 19 reads c19 instead of "Gacha7", and kind 2 has no second part for the kind of
// money.
TEST_F(RewardWidgetTest, ShopAndExchangeCellsNameAndRouteByTheirOwnRules) {
    SceneObject* cell = MakeWidget(true);
    struct Case {
        std::uint8_t kind;
        std::u16string name;
        bool card;
        bool ownDetail;  // the shop cell's tap goes through the kind's own router
    };
    // The amount is joined with one space, except for kind 12, whose "+" follows two.
    const std::u16string X = u" X7";
    const std::vector<Case> cases = {
        {2, u"[c]" + C(2) + X, false, false},   {4, u"[c]" + C(7) + X, false, false},
        {5, u"[c]Char3" + X, true, true},       {12, u"[c]" + C(12) + u"  +7", false, false},
        {19, u"[c]" + C(19) + X, false, false}, {20, u"[c]Exch3" + X, false, false},
        {23, u"[c]Item3" + X, true, true},      {27, u"[c]" + C(10081) + X, false, false},
        {29, u"[c]" + C(31) + X, false, false}, {30, u"[c]" + C(30) + X, false, false},
        {8, u"[c]Bag3" + X, false, true},       {14, u"[c]Weapon3" + X, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        // The pair is the id 3 and the amount 7; the text given to SetExchangeItem is put in front
        // of the name.
        TCommItemData item{c.kind, 4, {3, 7}};
        GFunction::SetExchangeItem(cell, item, u"[c]");
        EXPECT_EQ(Text(cell, "L_Name"), c.name);
        // The amount is already part of the name, so the amount label is emptied, for cards too.
        EXPECT_EQ(Text(cell, "L_Num"), u"");
        EXPECT_EQ(Active(cell, "G_Card"), c.card);
        // The class mark belongs to characters; the weapon and item cards in this list must have
        // it off.
        EXPECT_EQ(Active(cell, "S_Class"), c.kind == 5);

        GFunction::SetStoreItem(cell, item, 77);
        auto* listener = cell->getComponent<engine::EventListener>();
        ASSERT_NE(listener, nullptr);
        // The cell is reused in each round, so a count of one also shows that the click of the
        // previous round is gone.
        ASSERT_EQ(listener->onClick.size(), 1u);
        listener->onClick(cell);
        // The cell always gets the detail unless the kind has a screen of its own.
        const bool ownScreen = c.kind == 5 || c.kind == 8;
        // Kind 4 opens nothing through OpenRewardDetail but does get the general reward detail
        // from a shop cell. Kind 14 goes through its router and is opened by id.
        EXPECT_EQ(UI_CommonUI::IsExist(), !ownScreen);
        if (!ownScreen) {
            EXPECT_EQ(UI_CommonUI::Inst()->InfoKind(),
                      c.ownDetail ? UI_CommonUI::EInfoKind::OpenByID : UI_CommonUI::EInfoKind::Reward);
        }
        UI_CommonUI::CloseAndDestroy();
        UI_CharacterInfomationMini::CloseAndDestroy();
        UI_LuckyBagContent::CloseAndDestroy();
        t.step();
    }
    // A weapon cell shows the weapon-kind mark, where the reward widget shows the profession.
    GFunction::SetExchangeItem(cell, TCommItemData{14, 0, {3, 1}}, u"");
    // Weapon 3 has weaponKind 23 and the expected mark is the one for 2, not the mark of its
    // profession, 1.
    EXPECT_EQ(SpriteOf(cell, "S_Type"), GFunction::GetWeaponSpriteNameByKind(2, true));
    // Separate name and amount.
    GFunction::SetRewardNameNum(cell, 1, 0, 2000, u"[c]", true, false);
    EXPECT_EQ(Text(cell, "L_Name"), u"[c]" + C(1));
    // When the amount is kept separate, the front text goes before both labels, and the amount has
    // no leading space.
    EXPECT_EQ(Text(cell, "L_Num"), u"[c]X2,000");
}

// Uses one card for successive fills. The order matters: several checks rely on what the fill
// before left behind.
TEST_F(RewardWidgetTest, CardsShowEquipmentItemsAndTheEmptyCard) {
    SceneObject* card = MakeWidget(false);
    // MakeWidget has no such label, so it is added for the card fills.
    engine::scene::createObject("L_Info", card)->addComponent<Label>();
    TEquipData eq;
    eq.bagType = static_cast<std::int32_t>(EBagType::Weapon);
    eq.eqID = 3;
    eq.rareVal = 5;
    // 0x103 is 259; its low byte is 3, hence the level sprite for 3 below.
    eq.enLevel = 0x103;  // the low byte is the level
    eq.isLock = true;
    GFunction::SetCard(card, eq);
    EXPECT_EQ(SpriteOf(card, "S_Rarity"), GFunction::GetRarityFrame(5, true));
    EXPECT_EQ(SpriteOf(card, "S_Type"), GFunction::GetWeaponProfecionSpriteByID(3, 1));
    EXPECT_EQ(SpriteOf(card, "S_Class"), GFunction::GetEquipmentLevelSp(3));
    EXPECT_EQ(SpriteOf(card, "S_Lock"), "UI_032");
    eq.enLevel = 0;
    eq.isLock = false;
    GFunction::SetCard(card, eq);
    // At level 0 the mark is made transparent, so the check reads the alpha and not the active
    // flag.
    EXPECT_EQ(Child(card, "S_Class")->getComponent<Sprite>()->alpha(), 0.0f);
    EXPECT_EQ(SpriteOf(card, "S_Lock"), "UI_031");

    // Item id 0 changes nothing; an item shows its name and a plain lower-case count.
    GFunction::SetCard(card, 0, 5);
    // Still the unlocked sprite of the previous fill: the call returned without touching the card.
    EXPECT_EQ(SpriteOf(card, "S_Lock"), "UI_031");
    GFunction::SetCard(card, 3, 12345);
    EXPECT_EQ(Text(card, "L_Name"), u"Item3");
    // Unlike the reward amounts, there is no separator and no capital X.
    EXPECT_EQ(Text(card, "L_Num"), u"x12345");

    // The empty equipment record and a weapon missing from its table both give the empty card.
    eq.eqID = 0;
    GFunction::SetCard(card, eq);
    // The empty card has its own frame, no type mark and a transparent picture.
    EXPECT_EQ(SpriteOf(card, "S_Rarity"), "00_Ns");
    EXPECT_FALSE(Active(card, "S_Type"));
    EXPECT_EQ(Child(card, "T_Card")->getComponent<TextureWidget>()->alpha(), 0.0f);
    // Fills the card with an item first, so that the empty frame checked below must come from the
    // missing weapon and not from the previous step.
    GFunction::SetCard(card, 3, 1);
    TWeaponData missing;
    // The store holds only weapon 3.
    missing.EquipmentID = 999;
    GFunction::SetCard(card, missing);
    EXPECT_EQ(SpriteOf(card, "S_Rarity"), "00_Ns");
}

// Requests wait in a queue shared by a few loaders, so a long list does not start one frame task
// per picture. The loop never steps the engine, which lets the requests pile up.
TEST_F(RewardWidgetTest, ALongListOfPicturesHoldsOnlyAFewFrameTasks) {
    std::vector<TextureWidget*> pictures;
    for (int i = 0; i < 400; ++i) {
        SceneObject* w = MakeWidget(false);
        // Odd indexes get an item and even ones a weapon: the first widget, 0, waits for the
        // weapon picture and the last, 399, for the item picture.
        GFunction::SetReward(w, i % 2 ? 6 : 14, 3, 1, 0, true, true, false, false, false);
        pictures.push_back(Child(w, "T_Card")->getComponent<TextureWidget>());
    }
    EXPECT_LE(FrameTaskManager::FrameTaskCount(), 4);
    EXPECT_TRUE(FrameTaskManager::Singleton()->queue().empty());
    // A refill of a waiting widget replaces its request rather than adding one.
    SceneObject* again = pictures.back()->object().parent()->parent();
    GFunction::SetReward(again, 6, 3, 1, 0, true, true, false, false, false);
    EXPECT_LE(GFunction::PendingRewardPics(), 400u);
    // Both counts must reach zero: a request that has left the queue may still be with a loader.
    ASSERT_TRUE(
        t.stepUntil([] { return GFunction::PendingRewardPics() == 0 && GFunction::RewardPicLoaders() == 0; }, 3000));
    for (TextureWidget* p : pictures) EXPECT_FALSE(p->wantedName.empty());
    EXPECT_EQ(pictures.back()->wantedName, GFunction::GetItemHeadPicName(3));
    EXPECT_EQ(pictures.front()->wantedName, GFunction::GetWeaponHeadPicName(3));
}

// A list refills its rows on every step of a drag: a row showing the picture it is asked for starts no load.
TEST_F(RewardWidgetTest, APictureAlreadyShownIsNotAskedAgain) {
    const std::string name = GFunction::GetItemHeadPicName(3);
    // Registers a small texture under the item's picture name, so the request can be met and
    // mainTexture gets set.
    RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::render::Texture2D>::make(
                                       name, engine::render::Texture2D::create(4, 4, 4, false)));
    SceneObject* w = MakeWidget(false);
    TextureWidget* pic = Child(w, "T_Card")->getComponent<TextureWidget>();
    const auto settled = [] { return GFunction::PendingRewardPics() == 0 && GFunction::RewardPicLoaders() == 0; };
    GFunction::SetReward(w, 6, 3, 1, 0, true, true, false, false, false);
    ASSERT_TRUE(t.stepUntil(settled, 60));
    ASSERT_TRUE(pic->mainTexture);
    EXPECT_EQ(pic->wantedName, name);

    // Just the amount changes, from 1 to 2; the picture name is the same.
    GFunction::SetReward(w, 6, 3, 2, 0, true, true, false, false, false);
    // Checked before any step, when a request made by the refill would still be waiting.
    EXPECT_EQ(GFunction::PendingRewardPics(), 0u);
    EXPECT_EQ(GFunction::RewardPicLoaders(), 0) << "no loader started for the picture on show";

    // Another picture asked, then the one on show again before it loads: the last asked-for picture stays.
    GFunction::SetReward(w, 14, 3, 1, 0, true, true, false, false, false);
    // No frame passes between the two fills, so the weapon's request is still open when the item
    // is asked for again. It must not replace the item picture when it is dealt with.
    GFunction::SetReward(w, 6, 3, 1, 0, true, true, false, false, false);
    ASSERT_TRUE(t.stepUntil(settled, 60));
    EXPECT_EQ(pic->wantedName, name);
    EXPECT_TRUE(pic->mainTexture);
}

}  // namespace
