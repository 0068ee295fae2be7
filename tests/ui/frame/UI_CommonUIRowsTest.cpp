// The detail pop-up's building blocks on the real layout: the row placer, the top block, the sources line, the
// contents of each kind of thing and the suit block.

#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_CommonUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using rules_test::Marker;

// The reset before the test gives the exact row lists below an empty store to start from; the one
// after it clears away what the test has added.
struct RowsStoreGuard {
    RowsStoreGuard() { GData::ResetStore(); }
    ~RowsStoreGuard() { GData::ResetStore(); }
};

class UI_CommonUIRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_test::InstallLayouts(t);
        // Each id gets a text that names it, such as "C15207". Source texts other than the first
        // two and the last are left out on purpose of the tests: a source bit without a text must
        // show nothing.
        for (std::int32_t id : {15207, 15208, 15238, 20001, 20002, 20003, 20011, 20012, 20014, 20137})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, Marker(u'C', id)});
        GData::mUIStrDic.insert_or_assign(130, TTextData{130, u"U130"});
        GData::mCommonStrDic.insert_or_assign(50237, TTextData{50237, u"{0} pieces"});
        UI_CommonUI::Inst()->Value_CloseAllInfoS();
        // The objects looked up below are parts of the loaded layout, so the load has to finish
        // first. A failed ASSERT here ends the set-up, and the test body is then not run.
        ASSERT_TRUE(t.stepUntil([] { return UI_CommonUI::Inst()->IsLoaded(); }, 60));
        t.step();
        root = UI_CommonUI::Inst()->DetailRoot();
        templ = Find("ObjectTemplates");
        content = Find("ContentS");
    }

    engine::SceneObject* Find(const std::string& name) const {
        return SceneObjectUtil::FindChildSceneObjectByName(root, name);
    }
    std::vector<engine::SceneObject*> Rows() const {
        std::vector<engine::SceneObject*> out;
        // A row that is marked for destruction stays among the children for a while. Without this
        // check the rows of an earlier detail would be counted with those of the new one.
        for (engine::SceneObject* row : content->children())
            if (!row->isMarkedForDestroy()) out.push_back(row);
        return out;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        for (engine::SceneObject* row : Rows()) out.push_back(row->name());
        return out;
    }
    static std::u16string FirstText(engine::SceneObject* row) {
        auto* l = row->getComponentInChildren<engine::Label>(true);
        // Rows without a label, such as a cut line, give an empty text here.
        return l ? l->text() : u"";
    }
    // Gives the first text of each live row with this name, from top to bottom as the rows were
    // added. No such row gives an empty list, which is how a weapon without slots is checked.
    std::vector<std::u16string> RowsNamed(const std::string& name) const {
        std::vector<std::u16string> out;
        for (engine::SceneObject* row : Rows())
            if (row->name() == name) out.push_back(FirstText(row));
        return out;
    }
    // False both for a hidden object and for a name that is not found. Only the object's own
    // switch counts, not those of its parents.
    bool Active(const std::string& name) const { return Find(name) && Find(name)->activeSelf(); }
    // The object must exist and carry a sprite; unlike Active, this does not check.
    std::string SpriteOf(const std::string& name) const {
        return Find(name)->getComponent<engine::Sprite>()->spriteName();
    }
    // Stores the record under its id in place of an earlier one, so a loop can use the same id
    // again with another rarity.
    void Weapon(std::uint16_t id, std::uint8_t rareVal) {
        TWeapon w;
        w.weaponID = id;
        w.occuType = 1;
        w.rareVal = rareVal;
        w.powerUpGrowKind = 1;
        w.baseAtk = 100;
        // Starts with 3 so that the order from the table can be told from that of an owned weapon,
        // whose first icon is 1 in these tests.
        w.atkID = {3, 1, 2};
        w.obtainSource1 = 1;
        GData::mWeaponDic.insert_or_assign(id, w);
        GData::mWeaponStrDic.insert_or_assign(id, TTwoTextData{id, u"Sword", u"A blade."});
    }
    // Returns the index of the owned weapon: place 1 in bag 2 is 2001. Armour is in bag 3, so its
    // indices start at 3001 and do not clash with weapons in the same places.
    std::int32_t OwnWeapon(std::uint16_t id, std::uint8_t bagIndex, std::uint8_t level) {
        TWeaponData owned;
        owned.EquipmentID = id;
        owned.BagOrder = 2;
        owned.BagIndex = bagIndex;
        owned.Level = level;
        EXPECT_TRUE(GFunction::Bag_AddWeaponData(owned));
        return GFunction::GetCardIndex(2, bagIndex);
    }
    std::int32_t OwnArmor(std::uint16_t id, std::uint8_t kind, std::uint8_t bagIndex) {
        TArmor a;
        a.armorKind = kind;
        a.rareVal = 1;
        a.baseDef = 30;
        GData::mArmorDic.insert_or_assign(id, a);
        GData::mArmorStrDic.insert_or_assign(
            id, TTwoTextData{id, engine::text::toUtf16("Armour " + std::to_string(id)), u""});
        TArmorData owned;
        owned.EquipmentID = id;
        owned.BagOrder = 3;
        owned.BagIndex = bagIndex;
        EXPECT_TRUE(GFunction::Bag_AddDefData(owned));
        return GFunction::GetCardIndex(3, bagIndex);
    }

    // The order of these members matters. The store is emptied before the engine is built and, as
    // members are destroyed in reverse, for the last time after the engine has gone. The pop-up's
    // instance is fetched only when the engine exists.
    RowsStoreGuard store;
    engine::testkit::TestEngine t;
    UI_CommonUI* ui = UI_CommonUI::Inst();
    engine::SceneObject* root = nullptr;
    engine::SceneObject* templ = nullptr;
    engine::SceneObject* content = nullptr;
};

// The row placer: where each kind of row leaves the next one, on the deterministic label heights. An effect row
// advances 36 per whole 25 pixels of its label's height; the template label is set to the font size of each case.
TEST_F(UI_CommonUIRowsTest, RowPlacerHeights) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::u16string text;
        int fontSize;  // of the effect template's label; 0 leaves it as the layout has it
        float nextY;   // from a start at y -100
    };
    // The heights follow from font size and line count, with 4 pixels between lines. Two lines of
    // 28 make 2 * 28 + 4 = 60, which holds 25 twice, so the next row is at -100 - 72 = -172. Three
    // lines of 26 make 3 * 26 + 8 = 86, or three times 25, which gives -208. A height of 24 holds
    // no whole 25 and does not advance at all.
    const Case cases[] = {
        {"1 numerical", 1, u"Atk", 0, -136},
        {"2 effect, one line, 24 px", 2, u"Heal", 24, -100},
        {"2 effect, one line, 25 px", 2, u"Heal", 25, -136},
        {"2 effect, one line, 49 px", 2, u"Heal", 49, -136},
        {"2 effect, two lines, 60 px", 2, u"Heal\nmore", 28, -172},
        {"2 effect, layout's one line (26 px)", 2, u"Heal", 0, -136},
        {"2 effect, layout's three lines (86 px)", 2, u"a\nb\nc", 0, -208},
        {"3 decoration", 3, u"Slot", 0, -136},
        {"4 explanation, however tall", 4, u"a\nb\nc\nd", 0, -136},
        {"5 cut line", 5, u"", 0, -136},
        {"6 suit line", 6, u"Suit", 0, -136},
        {"8 bead set", 8, u"", 0, -300},
    };
    auto* effectLabel =
        SceneObjectUtil::FindChildSceneObjectByName(templ, "SkillContent")->getComponentInChildren<engine::Label>(true);
    // The cases change the template itself, which they all share, so its own size is kept for the
    // cases with 0 and for putting it back at the end.
    const int layoutFont = effectLabel->fontSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effectLabel->setFontSize(c.fontSize ? c.fontSize : layoutFont);
        // Rows pile up over the cases, as nothing clears them, so each case compares with the
        // count before it.
        const std::size_t before = Rows().size();
        const engine::Vec3 next =
            UI_CommonUI::Info_Details_AddContent(root, {0.0f, -100.0f, 0.0f}, templ, c.kind, c.text, u"12", 0);
        EXPECT_FLOAT_EQ(next.y, c.nextY);
        EXPECT_FLOAT_EQ(next.x, 0.0f);
        EXPECT_FLOAT_EQ(next.z, 0.0f);
        ASSERT_EQ(Rows().size(), before + 1);
        // The new row stands at the position that was passed in; the returned one is for the row
        // after it.
        EXPECT_FLOAT_EQ(Rows().back()->transform().localPosition().y, -100.0f);
        // Only the numerical row is checked for the second text, the "12" that every case passes.
        if (c.kind == 1) {
            EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(Rows().back(), "Num")
                          ->getComponent<engine::Label>()
                          ->text(),
                      u"12");
        }
    }
    effectLabel->setFontSize(layoutFont);
    // Numbers without a row of their own. They return the zero vector and not the start position,
    // so the result is no place to go on from.
    for (const std::uint8_t kind : {0, 7, 9}) {
        const std::size_t before = Rows().size();
        const engine::Vec3 next =
            UI_CommonUI::Info_Details_AddContent(root, {0.0f, -100.0f, 0.0f}, templ, kind, u"x", u"", 0);
        EXPECT_EQ(next, engine::Vec3(0.0f, 0.0f, 0.0f)) << int(kind);
        EXPECT_EQ(Rows().size(), before) << "kind " << int(kind) << " places nothing";
    }
}

TEST_F(UI_CommonUIRowsTest, ABeadRowLightsTheSetKindsOfItsBits) {
    // The last argument is a set of bits, one for each set kind: 5 is binary 101, which lights the
    // sprites under "0" and "2" and leaves the other eight dark.
    UI_CommonUI::Info_Details_AddContent(root, {0.0f, 0.0f, 0.0f}, templ, 8, u"", u"", 5);
    engine::SceneObject* row = Rows().back();
    for (int i = 0; i < 10; ++i) {
        auto* s = SceneObjectUtil::FindChildSceneObjectByName(row, std::to_string(i))
                      ->getComponentInChildren<engine::Sprite>(true);
        const bool lit = i == 0 || i == 2;
        EXPECT_EQ(s->color(), lit ? engine::Color(1, 1, 1, 1) : GConst::CLR_DARK) << i;
    }
}

TEST_F(UI_CommonUIRowsTest, SourcesLineJoinsTheTextsOfItsBits) {
    // No bits at all hide the whole line, not just its text.
    UI_CommonUI::Info_SetObtainSource(root, 0, 0);
    EXPECT_FALSE(Active("Source"));
    // The two words form one row of 32 bits, the first word being the lower half. Bit 0 gives
    // 15207 + 0; bit 15 of the second word is bit 31, which gives 15207 + 31 = 15238.
    UI_CommonUI::Info_SetObtainSource(root, 0x0001, 0x8000);
    EXPECT_TRUE(Active("Source"));
    EXPECT_EQ(Find("L_Text")->getComponent<engine::Label>()->text(), u"C15207；C15238");
    UI_CommonUI::Info_SetObtainSource(root, 0x0003, 0);
    EXPECT_EQ(Find("L_Text")->getComponent<engine::Label>()->text(), u"C15207；C15208");
    // Bits whose texts are all missing leave nothing to show.
    UI_CommonUI::Info_SetObtainSource(root, 0x0100, 0);
    EXPECT_FALSE(Active("Source"));
}

TEST_F(UI_CommonUIRowsTest, TopBlockBadgeLockAndName) {
    Weapon(1001, 3);
    // The same weapon twice, at level 0 and at level 3: the level badge must be missing for the
    // first and show 03 for the second.
    const std::int32_t plain = OwnWeapon(1001, 1, 0);
    const std::int32_t enhanced = OwnWeapon(1001, 2, 3);
    // The last argument is the lock state. The lock is shown either way and only its sprite
    // changes, UI_031 for false and UI_032 for true.
    UI_CommonUI::Info_Details_TopDetailsUpdate(root, plain, EItemHintKind::Weapon, false);
    EXPECT_FALSE(Active("LevelSprite"));
    EXPECT_TRUE(Active("Lock"));
    EXPECT_EQ(SpriteOf("Lock"), "UI_031");
    EXPECT_EQ(SpriteOf("RaritySprite"), GFunction::GetRarityFrame(3, true));
    EXPECT_FALSE(Active("MainSprite"));
    EXPECT_TRUE(Active("MainTexture"));
    // All updates here work on the same block, so each must also switch off what an earlier one
    // has switched on. This one turns on the level badge, which has to be gone again for the item.
    UI_CommonUI::Info_Details_TopDetailsUpdate(root, enhanced, EItemHintKind::Weapon, true);
    EXPECT_TRUE(Active("LevelSprite"));
    EXPECT_FLOAT_EQ(Find("LevelSprite")->transform().localPosition().y, 18.0f);
    EXPECT_EQ(SpriteOf("LevelSprite"), "wpclass_03");
    EXPECT_EQ(SpriteOf("Lock"), "UI_032");

    const std::int32_t armor = OwnArmor(2001, 2, 1);
    UI_CommonUI::Info_Details_TopDetailsUpdate(root, armor, EItemHintKind::Armor, false);
    // Debug builds add the id to the name, so the expected text depends on the same switch.
    EXPECT_EQ(Find("ObjectName")->getComponent<engine::Label>()->text(),
              GDefine::_Debug ? u"Armour 2001(2001)" : u"Armour 2001");

    TItemData item;
    item.ItemId = 101;
    item.BagOrder = 4;
    item.BagIndex = 1;
    ASSERT_TRUE(GFunction::Bag_AddItemData(item));
    // Index 4001 is the item just added, bag 4 and place 1. The lock state is passed as true to
    // show that an item ignores it.
    UI_CommonUI::Info_Details_TopDetailsUpdate(root, 4001, EItemHintKind::Item, true);
    EXPECT_FALSE(Active("Lock")) << "an item never shows the lock";
    EXPECT_FALSE(Active("LevelSprite"));

    // Opened by table id there is no owned piece, and so no lock state or level to show.
    UI_CommonUI::Info_Details_TopDetailsUpdate_ID(root, 1001, EItemHintKind::Weapon);
    EXPECT_FALSE(Active("Lock"));
    EXPECT_FALSE(Active("LevelSprite"));

    // A reward is drawn with the sprite, where the weapon used the texture, so the two swap their
    // visibility.
    UI_CommonUI::Info_Details_TopDetailsUpdate_Reward(root, 1, 500, 2);
    EXPECT_TRUE(Active("MainSprite"));
    EXPECT_EQ(SpriteOf("MainSprite"), GFunction::GetRewardPicName(1, 500, false));
    for (const char* hidden : {"Lock", "S_Type", "MainTexture", "LevelSprite"}) EXPECT_FALSE(Active(hidden)) << hidden;
}

TEST_F(UI_CommonUIRowsTest, WeaponContentsByRarityAndLevel) {
    struct Case {
        const char* name;
        std::uint8_t rareVal;
        std::uint8_t level;
        bool owned;
        std::vector<std::u16string> slots;
        std::u16string attack;
    };
    const std::u16string empty = Marker(u'C', 20137);
    // Slots by rarity: none for 2, one for 3 and two for both 4 and 5. At level 2 the second
    // growth entry, 120, is the total, shown with its parts 100 + 20; at level 0 there is no
    // bracket.
    const Case cases[] = {
        {"owned, rarity 2, level 0", 2, 0, true, {}, u"100"},
        {"owned, rarity 3, level 0", 3, 0, true, {empty}, u"100"},
        {"owned, rarity 5, level 2", 5, 2, true, {empty, empty}, u"[D2FEFEFF]120[c][F7EF66FF] ( 100 + 20 )"},
        {"table, rarity 4", 4, 0, false, {empty, empty}, u"100"},
    };
    std::uint8_t bagIndex = 1;
    TAbleGrow grow;
    // Must equal the weapon's powerUpGrowKind, through which the growth record is found.
    grow.kindId = 1;
    grow.growable = {110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
    GData::mEquipmentAbleGrow.insert_or_assign(1, grow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon(1001, c.rareVal);
        if (c.owned) {
            // The place goes up with each owned weapon, so every one of them gets an index of its
            // own and the earlier ones keep theirs.
            const std::int32_t idx = OwnWeapon(1001, bagIndex++, c.level);
            ui->UI_SetUpItemHint_Item(root, EItemHintKind::Weapon, idx, TCharacterData{}, nullptr);
            EXPECT_TRUE(Active("Lock"));
        } else {
            ui->UI_SetUpItemHint_Item_byID(root, EItemHintKind::Weapon, 1001, nullptr);
            EXPECT_FALSE(Active("Lock"));
            EXPECT_FALSE(Active("LevelSprite"));
        }
        EXPECT_EQ(RowsNamed("SkillContent2"), c.slots);
        const std::vector<engine::SceneObject*> rows = Rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front()->name(), "Base_Numerical");
        EXPECT_EQ(
            SceneObjectUtil::FindChildSceneObjectByName(rows.front(), "Num")->getComponent<engine::Label>()->text(),
            c.attack);
        EXPECT_EQ(rows.back()->name(), "ObjectCaption");
        EXPECT_EQ(FirstText(rows.back()), u"A blade.");
        // Armour, which has no such icons, puts its content at -50, so the icons take 45.
        EXPECT_FLOAT_EQ(content->transform().localPosition().y, -95.0f) << "room for the attack-order icons";
        EXPECT_TRUE(Active("SkillNumber"));
        // The table weapon shows the order of its record, which begins with 3. The owned one
        // begins with 1, so its order does not come from the record's list.
        EXPECT_EQ(Find("SkillNumber")->child(0)->getComponentInChildren<engine::Sprite>(true)->spriteName(),
                  c.owned ? GFunction::GetWeaponAtkOrder(1) : GFunction::GetWeaponAtkOrder(3));
        EXPECT_EQ(Find("TopName")->getComponent<engine::Label>()->text(), Marker(u'C', 20001));
        EXPECT_TRUE(Active("Source"));
        t.step();
    }
}

TEST_F(UI_CommonUIRowsTest, ArmourShowsItsWearerOnlyForACharacter) {
    const std::int32_t idx = OwnArmor(2001, 3, 1);
    TCharacterData wearer;
    // Any index that belongs to a character will do. The empty character further down has none,
    // and that alone decides whether the wearer's labels show.
    wearer.Index = 5;
    ui->UI_SetUpItemHint_Item(root, EItemHintKind::Armor, idx, wearer, nullptr);
    EXPECT_TRUE(Active("EquipmentMaker"));
    EXPECT_TRUE(Active("EquipmentMakerL1"));
    EXPECT_EQ(Find("EquipmentMaker")->getComponent<engine::Label>()->text(), wearer.Name());
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, -50.0f);
    EXPECT_FALSE(Active("SkillNumber"));
    EXPECT_EQ(Find("TopName")->getComponent<engine::Label>()->text(), Marker(u'C', 20002));
    // Neither a slot row nor a suit block appears, as the piece has rarity 1 and belongs to no
    // suit.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Base_Numerical", "CutLine", "ObjectCaption"}));
    t.step();
    TCharacterData nobody;
    // Opens the same piece on the same block again, so the wearer's labels from the first opening
    // must be switched off and not just left alone.
    ui->UI_SetUpItemHint_Item(root, EItemHintKind::Armor, idx, nobody, nullptr);
    EXPECT_FALSE(Active("EquipmentMaker"));
    EXPECT_FALSE(Active("EquipmentMakerL1"));
}

TEST_F(UI_CommonUIRowsTest, ItemContentsAndSourcesByKind) {
    // Each of the three records goes into a table of its own, yet all are opened through the same
    // call with only an id, so the id must lead to the right table.
    TItem potion;
    potion.itemID = 101;
    potion.consumeVal = 3;
    potion.takeMax = 9;
    potion.obtainSource1 = 2;
    GData::mItemDic.insert_or_assign(101, potion);
    TMatItem ore;
    ore.itemID = 15000;
    ore.obtainSource1 = 1;
    GData::mMatItemDic.insert_or_assign(15000, ore);
    TBeadItem bead;
    bead.itemID = 38000;
    bead.setKind = 3;
    GData::mBeadItemDic.insert_or_assign(38000, bead);

    ui->UI_SetUpItemHint_Item_byID(root, EItemHintKind::Item, 101, nullptr);
    const std::vector<std::string> potionRows = RowNames();
    // Stops here if rows are missing, since the lines below index into the list. The four are two
    // numbers, the cut line and the caption.
    ASSERT_GE(potionRows.size(), 4u);
    EXPECT_EQ(potionRows[0], "Base_Numerical");
    EXPECT_EQ(potionRows[1], "Base_Numerical");
    EXPECT_EQ(FirstText(Rows()[0]), Marker(u'C', 20014));
    EXPECT_EQ(FirstText(Rows()[1]), u"U130");
    EXPECT_EQ(Find("L_Text")->getComponent<engine::Label>()->text(), Marker(u'C', 15208));
    t.step();

    ui->UI_SetUpItemHint_Item_byID(root, EItemHintKind::Item, 15000, nullptr);
    EXPECT_TRUE(Active("Source"));
    EXPECT_EQ(Find("L_Text")->getComponent<engine::Label>()->text(), Marker(u'C', 15207));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"CutLine", "ObjectCaption"}));
    t.step();

    // No record is stored for 36000. The material before it has left the sources line visible, so
    // this also checks that the line is switched off.
    ui->UI_SetUpItemHint_Item_byID(root, EItemHintKind::Item, 36000, nullptr);
    EXPECT_FALSE(Active("Source")) << "kind 6 has no sources";
    t.step();

    ui->UI_SetUpItemHint_Item_byID(root, EItemHintKind::Item, 38000, nullptr);
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows()[0]->name(), "BeadSetKind");
    // The bead row is 200 high and stands at 0, so the row after it starts at -200, as in the
    // placer's own case.
    EXPECT_EQ(Rows()[1]->transform().localPosition().y, -200.0f);
}

TEST_F(UI_CommonUIRowsTest, RewardReadsItsSourceKey) {
    // The key is built from the reward: kind 14 with value 7 reads 50000 + 14 * 100 + 7 = 51407.
    // For kind 1 the value is an amount and stays out of the key, so 500 coins read 50100. The
    // last two numbers of the record are the two words of source bits.
    GData::mCommItemSourceDic.insert_or_assign(50100, TCommItemSource{1, 1, 0});
    GData::mCommItemSourceDic.insert_or_assign(51407, TCommItemSource{14, 0, 0x8000});
    GData::mItemStrDic.insert_or_assign(50100, TTwoTextData{50100, u"", u"Coins buy things."});
    GData::mItemStrDic.insert_or_assign(51407, TTwoTextData{51407, u"", u"A weapon."});
    ui->UI_SetUpItemHint_Item_byReward(root, EItemHintKind::Reward, 1, 500, 0, 1, nullptr);
    EXPECT_EQ(FirstText(Rows().back()), u"Coins buy things.");
    EXPECT_EQ(Find("L_Text")->getComponent<engine::Label>()->text(), Marker(u'C', 15207));
    EXPECT_FALSE(Active("Sprite"));
    EXPECT_FALSE(Active("WeponStyle"));
    EXPECT_EQ(Find("TopName")->getComponent<engine::Label>()->text(), Marker(u'C', 20003));
    t.step();
    ui->UI_SetUpItemHint_Item_byReward(root, EItemHintKind::Reward, 14, 7, 0, 1, nullptr);
    EXPECT_EQ(FirstText(Rows().back()), u"A weapon.");
    EXPECT_EQ(Find("L_Text")->getComponent<engine::Label>()->text(), Marker(u'C', 15238));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"CutLine", "ObjectCaption"}));
}

// ---- suit block ----

class UI_CommonUISuitTest : public UI_CommonUIRowsTest {
protected:
    void SetUp() override {
        // Has to run first: it loads the layout and stores the texts that the suit tests rely on.
        UI_CommonUIRowsTest::SetUp();
        Weapon(1001, 3);
        suit.suitID = 7;
        // The place in the list is the slot, here 0, 2 and 5, and 0 means no piece. The armour
        // kinds 2 and 5 given below are those same slot numbers.
        suit.equipID = {1001, 0, 2002, 0, 0, 2005};
        suit.suitEff[0] = {1, 901};
        suit.suitEff[1] = {2, 902};
        // Leaves entry 2 empty on purpose of the check that a gap takes no room: the step needing
        // three pieces must still be listed third, right after the one needing two.
        suit.suitEff[3] = {3, 903};
        GData::mSuitDic.insert_or_assign(7, suit);
        GData::mSuitStrDic.insert_or_assign(7, TTextUshortIdData{7, u"Knight's Set"});
        for (std::uint16_t id : {901, 902, 903})
            GData::mSuitEffStrDic.insert_or_assign(
                id, TTextUshortIdData{id, engine::text::toUtf16("Effect " + std::to_string(id))});
        weaponIdx = OwnWeapon(1001, 1, 0);
        bodyIdx = OwnArmor(2002, 2, 1);
        otherIdx = OwnArmor(2005, 5, 2);
        // Makes the record count as a character. No piece is worn yet; each test fills the slots
        // it needs.
        wearer.Index = 11;
    }
    engine::Label* LineOf(engine::SceneObject* block, const std::string& name) const {
        return SceneObjectUtil::FindChildSceneObjectByName(block, name)->getComponent<engine::Label>();
    }

    TSuit suit;
    TCharacterData wearer;
    std::int32_t weaponIdx = 0, bodyIdx = 0, otherIdx = 0;
};

TEST_F(UI_CommonUISuitTest, PiecesBlockListsOneLinePerSlot) {
    wearer.EquipmentIndex[0] = weaponIdx;
    const engine::Vec3 next = UI_CommonUI::Info_Details_AddSuitContent(root, {0, -100, 0}, templ, 0, suit, wearer);
    // The block takes four lines of 36, the suit's name and three pieces, so the next row starts
    // 144 lower. The three empty slots take no line.
    EXPECT_FLOAT_EQ(next.y, -100.0f - 144.0f);
    engine::SceneObject* block = Rows().back();
    EXPECT_EQ(LineOf(block, "Content")->text(), u"Knight's Set");
    // The suit's name has the lit colour, so it serves as the measure for the other lines and no
    // colour value has to be written down here.
    const engine::Color on = LineOf(block, "Content")->color();
    const float ys[] = {-36, -72, -108};
    const std::u16string names[] = {u"Sword", u"Armour 2002", u"Armour 2005"};
    for (int n = 0; n < 3; ++n) {
        engine::Label* line = LineOf(block, "equipContent_" + std::to_string(n));
        EXPECT_FLOAT_EQ(line->transform().localPosition().y, ys[n]);
        EXPECT_FLOAT_EQ(line->transform().localPosition().x, 65.0f);
        EXPECT_EQ(line->text(), names[n]);
        EXPECT_EQ(line->color() == on, n == 0) << "only the worn weapon is lit";
    }
}

TEST_F(UI_CommonUISuitTest, StepsLightByThePiecesWornInTheirOwnSlots) {
    struct Case {
        const char* name;
        // One entry for each slot, holding the index of the owned piece, not its table id; -1 is
        // an empty slot.
        std::array<std::int32_t, 6> equipment;
        std::int32_t index;
        std::vector<bool> lit;  // steps needing 1, 2 and 3 pieces
    };
    // A piece counts only in the slot that the suit gives it: the third case wears the slot 5
    // piece in slot 3 and lights nothing. The last case wears all three pieces, but without a
    // character nothing is lit either.
    const Case cases[] = {
        {"two pieces worn", {weaponIdx, -1, bodyIdx, -1, -1, -1}, 11, {true, true, false}},
        {"all three", {weaponIdx, -1, bodyIdx, -1, -1, otherIdx}, 11, {true, true, true}},
        {"a piece in a slot not its own", {-1, -1, -1, otherIdx, -1, -1}, 11, {false, false, false}},
        {"no character", {weaponIdx, -1, bodyIdx, -1, -1, otherIdx}, -1, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCharacterData who;
        who.Index = c.index;
        who.EquipmentIndex = c.equipment;
        const engine::Vec3 extent = UI_CommonUI::Info_Details_AddSuitContent(root, {0, -300, 0}, templ, 1, suit, who);
        // With the steps block the result is the room taken, not the next position as with the
        // pieces block: the start at -300 is not part of it. Each step takes 36 for its header and
        // 36 for one line of effect, so three take 216.
        EXPECT_FLOAT_EQ(extent.y, -72.0f * 3) << "one-line steps take 72 each";
        engine::SceneObject* block = Rows().back();
        // The heading is hidden in this block but still carries the lit colour, so it can be read
        // for the comparison.
        const engine::Color on = LineOf(block, "Content")->color();
        EXPECT_FALSE(SceneObjectUtil::FindChildSceneObjectByName(block, "Content")->activeSelf());
        for (int n = 0; n < 3; ++n) {
            engine::Label* header = LineOf(block, "numContent_" + std::to_string(n));
            engine::Label* line = LineOf(block, "effContent_" + std::to_string(n));
            EXPECT_EQ(header->color() == on, c.lit[n]) << n;
            EXPECT_EQ(line->color() == on, c.lit[n]) << n;
            EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(&header->object(), "S2")
                          ->getComponent<engine::Sprite>()
                          ->spriteName(),
                      c.lit[n] ? "UIp_014b" : "UIp_014c");
            EXPECT_FLOAT_EQ(header->transform().localPosition().y, -72.0f * n);
            EXPECT_FLOAT_EQ(line->transform().localPosition().y, -72.0f * n - 36.0f);
        }
        // The number is the count of pieces needed, put into the {0} of text 50237. It comes from
        // entry 3 of the steps, although the line is number 2.
        EXPECT_EQ(LineOf(block, "numContent_2")->text(), u"3 pieces");
    }
}

TEST_F(UI_CommonUISuitTest, StepsWithoutEffectsAndStepsNeedingNothing) {
    TSuit bare = suit;
    bare.suitEff = {};
    // Without steps the room taken is 0, whatever the start position.
    EXPECT_FLOAT_EQ(UI_CommonUI::Info_Details_AddSuitContent(root, {0, -50, 0}, templ, 1, bare, wearer).y, 0.0f);
    TSuit free = suit;
    free.suitEff = {};
    // Needs 0 pieces, which is met even by a character who wears nothing. The check for a
    // character still comes into play, so the empty record does not open it.
    free.suitEff[0] = {0, 901};
    EXPECT_TRUE(UI_CommonUI::ChkSuitEffOpen(0, free, wearer)) << "needs nothing, for a character";
    EXPECT_FALSE(UI_CommonUI::ChkSuitEffOpen(0, free, TCharacterData{}));
    EXPECT_FALSE(UI_CommonUI::ChkSuitEquipOpen(0, suit, TCharacterData{}));
}

// The weapon's detail stacks the suit blocks right under the attack row, and the next row 36 below them.
TEST_F(UI_CommonUISuitTest, TheSuitBlocksSitBetweenTheAttackAndTheEffects) {
    ui->UI_SetUpItemHint_Item(root, EItemHintKind::Weapon, weaponIdx, wearer, nullptr);
    const std::vector<engine::SceneObject*> rows = Rows();
    // The lines below read up to the fourth row, so a shorter list must stop the test here.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1]->name(), "SkillContent3");
    EXPECT_EQ(rows[2]->name(), "SkillContent4");
    EXPECT_FLOAT_EQ(rows[1]->transform().localPosition().y, -36.0f);
    EXPECT_FLOAT_EQ(rows[2]->transform().localPosition().y, -36.0f - 144.0f);
    // pieces block ends at -180, the steps take 216, and the decoration row follows 36 below.
    EXPECT_EQ(rows[3]->name(), "SkillContent2");
    // The steps block returns only its height, so it is added to where that block starts: -180 -
    // 216, and 36 more for the gap, makes -432. Taking the result as a position would put this row
    // on top of the suit blocks.
    EXPECT_FLOAT_EQ(rows[3]->transform().localPosition().y, -180.0f - 36.0f - 216.0f);
}

}  // namespace
