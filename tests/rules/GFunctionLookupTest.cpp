// Static look-ups by id, resource and picture names, rarity frames and kind sprites, page titles and effect texts.

#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "ui/frame/EPage.h"
#include "ui/shop/UI_Store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using rules_test::CommonMarkers;

// Each test fills just the GData tables it needs and asks the static GFunction look-ups for them.
// Both bodies below run while the member t is alive: members are built before the constructor body
// and destroyed after the destructor body, so the store is emptied inside the engine's lifetime at
// both ends. GFunctionServerTest does it the other way round, through a guard declared ahead of
// the engine.
class GFunctionLookupTest : public ::testing::Test {
protected:
    // The tables are static and outlive a test object, so a row left by one test would be found by
    // the next. Resetting on entry also covers rows left by tests outside this fixture.
    GFunctionLookupTest() { GData::ResetStore(); }
    ~GFunctionLookupTest() override { GData::ResetStore(); }

    // Puts a character row under its own id. insert_or_assign replaces a row that is already
    // there, and any field not named here keeps the default of TBattleCharData.
    static void Char(std::uint16_t id, std::uint16_t picID, std::uint8_t modelIdx, std::uint8_t rare = 0,
                     std::uint8_t occu = 0) {
        TBattleCharData c;
        c.charID = id;
        c.picID = picID;
        c.modelIdx = modelIdx;
        c.rareVal = rare;
        c.occuType = occu;
        GData::mBattleCharDic.insert_or_assign(id, c);
    }

    engine::testkit::TestEngine t;
};

// A look-up for an id without a row must give back a default record or an empty list, so callers
// can read fields without checking first. An id wider than the key is cut to 16 bits: 65536 + 5 is
// 65541, whose low 16 bits are 5, so the row stored under 5 answers.
TEST_F(GFunctionLookupTest, AbsentIdsGiveFreshRecordsAndKeysAreCutToTheirWidth) {
    TSkill skill;
    skill.skillID = 5;
    skill.skillEffID = 9;
    GData::mSkillDic.insert_or_assign(5, skill);
    TCharSkillData charSkill;
    charSkill.charId = 5;
    GData::mCharSkillDataDic.insert_or_assign(5, charSkill);

    EXPECT_EQ(GFunction::GetSkillData(65536 + 5).skillEffID, 9) << "65541 looks up key 5";
    EXPECT_EQ(GFunction::GetCharSkillDataById(65536 + 5).charId, 5);
    const TWeapon weapon = GFunction::GetWeaponData(0);
    EXPECT_EQ(weapon.weaponID, 0);
    // Compares with a default-built TWeapon and not with a literal, so the check still holds if
    // the length of the array changes.
    EXPECT_EQ(weapon.atkID.size(), TWeapon{}.atkID.size()) << "its fixed arrays are there";
    EXPECT_EQ(GFunction::GetDefenceData(7).id, 0);
    EXPECT_TRUE(GFunction::GetConnectDropData(3).empty());
    EXPECT_TRUE(GFunction::GetKizunaDataList(3).empty());

    // Levels 1 and 2 sit at list positions 0 and 1. Level 0 falls just before the first row and
    // level 3 just after the last, so the four calls below cover both ends; outside them the
    // record is a default one with vipID 0.
    GData::mVipDataList = {TVip{}, TVip{}};
    GData::mVipDataList[0].vipID = 1;
    GData::mVipDataList[1].vipID = 2;
    EXPECT_EQ(GFunction::GetVipData(0).vipID, 0) << "level 0 has no row";
    EXPECT_EQ(GFunction::GetVipData(1).vipID, 1);
    EXPECT_EQ(GFunction::GetVipData(2).vipID, 2);
    EXPECT_EQ(GFunction::GetVipData(3).vipID, 0) << "past the list";
    // The login data comes from a table of its own. It is empty here, so level 1 gives a default
    // record even though mVipDataList has a row for that level.
    EXPECT_EQ(GFunction::GetVipLoginData(1).vipID, 0);
}

// Follows mCharExceedDic from beforeID to afterID until an id has no further entry, then gives the
// character row of the last id. From 10 the path is 10, 11, 12, and 12 has no entry, so its row is
// the answer. The limit on steps is what ends a chain that loops.
TEST_F(GFunctionLookupTest, TheExceedChainEndsAtItsLastFormOrAfterSixSteps) {
    // Every id on a chain needs a character row of its own, because the result is that row and not
    // the bare id. Id 99 gets none, which is why the last check sees charID 0.
    for (std::uint16_t id : {10, 11, 12, 20}) Char(id, static_cast<std::uint16_t>(id * 100), 0);
    auto exceed = [](std::uint16_t from, std::uint16_t to) {
        TCharExceed e;
        e.beforeID = from;
        e.afterID = to;
        GData::mCharExceedDic.insert_or_assign(from, e);
    };
    // Entries are keyed by the form they start from, so a form has at most one successor and a
    // second call with the same from would replace the first.
    exceed(10, 11);
    exceed(11, 12);
    // Without the step limit this entry would keep the look-up running for ever; with it the
    // result is still row 20, as each step lands on the same id.
    exceed(20, 20);  // points back to itself
    EXPECT_EQ(GFunction::GetMaxExceedBattleCharData(10).charID, 12);
    EXPECT_EQ(GFunction::GetMaxExceedBattleCharData(12).charID, 12);
    EXPECT_EQ(GFunction::GetMaxExceedBattleCharData(20).charID, 20) << "stops after six steps";
    EXPECT_EQ(GFunction::GetMaxExceedBattleCharData(99).charID, 0);
}

// Pins the exact spelling of the names, since a resource is found by its name and a lost zero or a
// changed prefix would point to a different one.
TEST_F(GFunctionLookupTest, ResourceAndPictureNamesFollowTheirFormats) {
    // The three rows cover the branches of GetCharModelID: picture 1201 with model index 2 gives
    // 1201_2, index 0 drops the suffix and gives 1201, and picture 0 falls back to 10003.
    Char(7, 1201, 2);
    Char(8, 1201, 0);
    Char(9, 0, 0);
    // Used by the last row of the table: GetCommonItemPicName with kind 14 takes 30 as a weapon id
    // and builds WS4 from the modelID of that weapon, not from the id itself.
    TWeapon w;
    w.weaponID = 30;
    w.modelID = 4;
    GData::mWeaponDic.insert_or_assign(30, w);
    struct Case {
        std::string shown;
        std::string expected;
    };
    // Some of the functions return UTF-16 and others byte strings. Converting the former lets one
    // table of std::string hold them all.
    const auto u8 = [](const std::u16string& s) { return engine::text::toUtf8(s); };
    // Padding is a minimum width and does not cut: effect 7 becomes EF00007 while 65535 fills all
    // five digits, and condition 100 needs no zero. Item ids are cut to 16 bits first, so 65536 +
    // 50000 = 115536 is named IS50000. In GetCommonItemPicName the first argument decides how the
    // second is read: for 5 it is a character id (8 leads to picture 1201), for 32 it is a plain
    // suffix. Every call here runs while the list is built, before the first comparison.
    const std::vector<Case> cases = {
        {GFunction::GetBgPicFileName(0), "BG0001"},
        {GFunction::GetBgPicFileName(-4), "BG0001"},
        {GFunction::GetBgPicFileName(12), "BG0012"},
        {GFunction::GetBGMFileName(7), "BGM007"},
        {GFunction::GetSoundFileName(7), "SE7"},
        {GFunction::GetParticleEffName(u"12_01"), "EF12_01"},
        {GFunction::GetAvgItemName(3), "AITEM003"},
        {GFunction::GetL2DIdleMtnName(0), ""},
        {GFunction::GetL2DIdleMtnName(3), "I03.mtn"},
        {GFunction::GetL2DActMtnName(12), "A12.mtn"},
        {GFunction::GetL2DFaceExpName(-1), ""},
        {GFunction::GetL2DFaceExpName(1), "F01.exp"},
        {GFunction::GetMapBlockGrpName(5), "BLK005"},
        {GFunction::GetMapBlockPic(5), "p00005"},
        {GFunction::GetMapCompFileName(5), "CMP00005"},
        {GFunction::GetBattleBackgroundStr(3), "battle0003"},
        {GFunction::GetCharHeadPicNameByNpcId(12), "CS12"},
        {u8(GFunction::GetCharModelID(7)), "1201_2"},
        {u8(GFunction::GetCharModelID(8)), "1201"},
        {u8(GFunction::GetCharModelID(9)), "10003"},
        {u8(GFunction::GetCharHeadPicName(0)), "CS00000"},
        {u8(GFunction::GetBigAttackPicture(7)), "CBPNG7"},
        {u8(GFunction::GetBigAttackText(99)), "skill_0"},
        {u8(GFunction::GetEftName(7)), "EF00007"},
        {u8(GFunction::GetEftName(65535)), "EF65535"},
        {u8(GFunction::GetBuffPicName(7)), "condition007"},
        {u8(GFunction::GetBuffPicName(99)), "condition099"},
        {u8(GFunction::GetBuffPicName(100)), "condition100"},
        {GFunction::GetSkillTypePic1(0), ""},
        {GFunction::GetSkillTypePic1(5), "UIp_096b1"},
        {GFunction::GetSkillTypePic1(6), ""},
        {GFunction::GetItemHeadPicName(36000), ""},
        {GFunction::GetItemHeadPicName(60000), "IS60000"},
        {GFunction::GetItemHeadPicName(65536 + 50000), "IS50000"},
        {GFunction::GetCommonItemPicName(1, 0, 0), "UIr_001"},
        {GFunction::GetCommonItemPicName(12, 0, 0), "UIr_012"},
        {GFunction::GetCommonItemPicName(32, 4, 9), "UIr_032_4"},
        {GFunction::GetCommonItemPicName(3, 4, 0), ""},
        {GFunction::GetCommonItemPicName(5, 8, 0), "CS1201"},
        {GFunction::GetCommonItemPicName(14, 30, 0), "WS4"},
    };
    // The rows have no label, so the trace gives the position in the list, counted from 0.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].shown, cases[i].expected);
    }
}

// Covers sprite names that depend on rarity, kind and profession, first by plain value and then
// through the rows of a weapon or bead, so that both ways must agree on the name.
TEST_F(GFunctionLookupTest, RarityFramesKindSpritesAndItemKinds) {
    TBeadItem bead;
    bead.itemID = 37600;
    bead.setKind = 4;
    bead.rareVal = 3;
    GData::mBeadItemDic.insert_or_assign(37600, bead);
    // The by-id functions read these fields: rareVal 7 gives 06_SSSSRs as GetRarityFrame(7, true)
    // does, occuType 2 gives class_02 or UIpjb_02 depending on the second argument, and weaponKind
    // 34 ends at UIpw_03a, the same sprite as kind 3.
    TWeapon w;
    w.weaponID = 30;
    w.weaponKind = 34;
    w.occuType = 2;
    w.rareVal = 7;
    GData::mWeaponDic.insert_or_assign(30, w);
    struct Case {
        std::string shown;
        std::string expected;
    };
    // With stars the number in the frame name is one below the rarity, so 7 gives 06, and 0 stays
    // at 00. Without stars 6 is the highest rarity here with a numbered frame, and 7 drops back to
    // the plain 00_Ns. Values outside a range give an empty name, as equipment levels 0 and 11 do
    // on either side of 10.
    const std::vector<Case> cases = {
        {GFunction::GetRarityFrame(7, true), "06_SSSSRs"},
        {GFunction::GetRarityFrame(0, true), "00_Ns"},
        {GFunction::GetRarityFrame(6, false), "00_Ns_05"},
        {GFunction::GetRarityFrame(7, false), "00_Ns"},
        {GFunction::GetItemRarityPic(37600, true), "03_SRs"},
        {GFunction::GetItemRarityPic(36000, true), ""},
        {GFunction::GetWeaponRarityPic(30), "06_SSSSRs"},
        {GFunction::GetEquipmentLevelSp(0), ""},
        {GFunction::GetEquipmentLevelSp(10), "wpclass_10"},
        {GFunction::GetEquipmentLevelSp(11), ""},
        {GFunction::GetWeaponSpriteNameByKind(3, true), "UIpw_03a"},
        {GFunction::GetWeaponSpriteNameByKind(3, false), "UIpw_03"},
        {GFunction::GetWeaponSpriteNameByID(30), "UIpw_03a"},
        {GFunction::GetOtherSpriteNameByID(37600), "UIpo_08a"},
        {GFunction::GetOtherSpriteNameByKind(0, false), "UIpo_00"},
        {GFunction::GetOtherSpriteNameByKind(42, true), "UIpo_42a"},
        {GFunction::GetOtherSpriteNameByKind(255, true), "UIpo_255a"},
        {GFunction::GetProfessionPic2(0), ""},
        {GFunction::GetProfessionPic2(3), "UIpjb_03"},
        {GFunction::GetWeaponProfecionSpriteByID(30, 1), "class_02"},
        {GFunction::GetWeaponProfecionSpriteByID(30, 2), "UIpjb_02"},
        {GFunction::GetWeaponAtkOrder(3), "UIw_11c"},
        {GFunction::GetWeaponAtkOrder(4), ""},
        {GFunction::GetRankSpriteName(2), "UIp_072b"},
        {GFunction::GetRankSpriteName(0), "UIp_072d"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].shown, cases[i].expected);
    }
    // 37499 and 37500 are neighbours with different kinds, so the pair fixes where one id range
    // ends and the next begins. Ids outside the ranges, negative ones included, give 0.
    EXPECT_EQ(GFunction::GetKindItem(37499), 6);
    EXPECT_EQ(GFunction::GetKindItem(37500), 8);
    EXPECT_EQ(GFunction::GetKindItem(-1), 0);
    EXPECT_EQ(GFunction::GetKindItem(50000), 0);
    EXPECT_EQ(GFunction::GetBeadSetKind(37600), 4);
    // A bead without a row answers -1, which cannot be confused with a set kind stored in an
    // unsigned field.
    EXPECT_EQ(GFunction::GetBeadSetKind(20000), -1);
    EXPECT_EQ(GFunction::GetItemDatabyCardID(12).ItemId, 12);
}

// A page title is taken from the common texts, the UI texts, the activity texts or the crusade
// texts, depending on the page. A page without such a text shows its enumerator's name, and a
// value without an enumerator, such as 120, shows its number.
TEST_F(GFunctionLookupTest, PageTitlesComeFromTheirTablesOrTheirNames) {
    CommonMarkers({30000, 30001, 50262, 10091, 15092});
    GData::mUIStrDic.insert_or_assign(8030, TTextData{8030, u"U8030"});
    // Row 0 exists but is empty. With no event stage remembered the group is 0, so this row is
    // reached, and its empty text must give way to common text 50262.
    GData::mActStrDic.insert_or_assign(0, TTextData{0, u""});
    GData::mActStrDic.insert_or_assign(3, TTextData{3, u"A3"});
    TActStageData stage;
    stage.stageId = 1000005;
    stage.groupId = 3;
    GData::mActStageDic.insert_or_assign(1000005, stage);
    TCrusadeTextData crusade;
    crusade.id = 0;
    crusade.actName = u"Act";
    GData::mCrusadeTextDataDic.insert_or_assign(0, crusade);

    EXPECT_EQ(GFunction::getPageTitle(EPage::GLOBAL), u"C30000");
    EXPECT_EQ(GFunction::getPageTitle(EPage::INFINITY_), u"C10091");
    EXPECT_EQ(GFunction::getPageTitle(EPage::MEMORY), u"U8030");
    EXPECT_EQ(GFunction::getPageTitle(EPage::HOME), u"HOME");
    EXPECT_EQ(GFunction::getPageTitle(EPage::MONEY_EVENT), u"MONEY_EVENT");
    EXPECT_EQ(GFunction::getPageTitle(static_cast<EPage>(120)), u"120");
    EXPECT_EQ(GFunction::getPageTitle(EPage::CRUSADE), u"Act");
    EXPECT_EQ(GFunction::getPageTitle(EPage::EVENT_SQUARE), u"C50262") << "no event stage remembered: group 0";
    // The remembered stage leads to its row, the row to group 3, and the group to activity text
    // A3. It is set after the check above, which depends on no stage being remembered.
    GData::mBattleReturnEventStageID = 1000005;
    EXPECT_EQ(GFunction::getPageTitle(EPage::EVENT_SQUARE), u"A3");

    // The shop title is asked for in three states in this order: no store touched yet, a store
    // that is hidden, and a store that is shown. Inst() in the next line ends the first state, so
    // the order matters.
    EXPECT_EQ(GFunction::getPageTitle(EPage::SHOP), u"C30001");
    UI_Store::Inst()->mStorePage = UI_Store::EStorePage::Shop;
    EXPECT_EQ(GFunction::getPageTitle(EPage::SHOP), u"C30001") << "the store exists but is not shown";
    UI_Store::Inst()->Show(true);
    EXPECT_EQ(GFunction::getPageTitle(EPage::SHOP), u"C15092") << "the title of the page the store shows";
}

// Effect texts are templates with numbered places. Skills, items and beads each bring an effect id
// and its numbers, and the same template 200 is used by all three to show how each fills it.
TEST_F(GFunctionLookupTest, EffectTextsOfSkillsItemsBeadsAndDecorations) {
    CommonMarkers({40001, 40002, 11000, 11005});
    auto effect = [](std::uint16_t id, std::u16string text) {
        GData::mEffectStrDic.insert_or_assign(id, TTextUshortIdData{id, std::move(text)});
    };
    effect(200, u"e200 {0}~{1} {2}");
    effect(201, u"e201 {0}");
    // The parameter array has ten places, and those not listed are zero. Skill 501 thus fills {0},
    // {1} and {2} with 1, 2 and 3 and gives e200 1~2 3.
    auto skill = [](std::uint16_t id, std::uint16_t eff, std::array<std::uint16_t, 10> par) {
        TSkill s;
        s.skillID = id;
        s.skillEffID = eff;
        s.skillPar = par;
        GData::mSkillDic.insert_or_assign(id, s);
    };
    skill(501, 200, {1, 2, 3});
    skill(502, 201, {4});
    // Effect 254 has no text of its own here: its parameters are the ids of other skills, whose
    // texts are joined by line breaks. The 0 and the 501 after it add no further line, so four
    // entries give two lines.
    skill(600, 254, {501, 502, 0, 501});
    EXPECT_EQ(GFunction::GetSkillEffectStr(600), u"e200 1~2 3\ne201 4");
    EXPECT_EQ(GFunction::GetSkillEffectStr(501), u"e200 1~2 3");
    EXPECT_EQ(GFunction::GetSkillEffectStr(999), u"");

    auto item = [](std::uint16_t id, std::uint16_t eff, std::array<std::uint16_t, 10> par, std::uint8_t subject) {
        TItem it;
        it.itemID = id;
        it.skillEffID = eff;
        it.skillPar = par;
        it.effSubject = subject;
        GData::mItemDic.insert_or_assign(id, it);
    };
    item(11, 201, {7}, 1);
    // Both ends of the range are 1, so 1~1 is shown as a single 1 and the text becomes e200 1 2.
    item(12, 200, {1, 1, 2}, 2);
    // The item form of effect 254 lists item ids and returns one string per item. Each string
    // starts with the subject text of the listed item, 40000 plus its effSubject, and not with
    // that of item 13.
    item(13, 254, {11, 12}, 0);
    EXPECT_EQ(GFunction::GetItemEffectStr(13), (std::vector<std::u16string>{u"C40001e201 7", u"C40002e200 1 2"}));

    const std::array<std::uint16_t, 0> noParams{};
    EXPECT_EQ(GFunction::GetEffectParseStr(200, noParams), u"") << "no parameters, no look-up";
    // Places beyond the given parameters are filled with 0, so {2} becomes 0 when just two numbers
    // are passed.
    EXPECT_EQ(GFunction::GetEffectParseStr(200, std::array<std::uint16_t, 2>{5, 6}), u"e200 5~6 0");

    TBeadItem bead;
    bead.itemID = 37600;
    // A group holds the effect id, both ends of its range and a third number. A group of zeros is
    // unused, so bead 37600 has one text.
    bead.effGrp0 = {0, 0, 0, 0};
    bead.effGrp1 = {200, 10, 20, 3};
    GData::mBeadItemDic.insert_or_assign(37600, bead);
    // The same local is changed and stored again under 37601. The table keeps its own copy, so
    // 37600 is unaffected, and effGrp1 carries over, which gives the second bead two texts.
    bead.itemID = 37601;
    bead.effGrp0 = {201, 5, 0, 0};
    GData::mBeadItemDic.insert_or_assign(37601, bead);
    EXPECT_EQ(GFunction::GetBeadEffectStr(37600), std::vector<std::u16string>{u"e200 10~20 3"});
    EXPECT_EQ(GFunction::GetBeadEffectStr(37601).size(), 2u);
    EXPECT_EQ(GFunction::GetDecorationEffectStr(37600, u", ", {}), u", e200 10~20 3") << "starts with the separator";
    // The bead has two groups, so two values make a full roll, one per group in order. 8 replaces
    // the 5 of the first. 15 replaces both 10 and 20 of the second, and 15~15 is shortened to 15,
    // while the third number 3 stays.
    EXPECT_EQ(GFunction::GetDecorationEffectStr(37601, u"\n", std::array<std::uint16_t, 2>{8, 15}),
              u"e201 8\ne200 15 3")
        << "rolled values replace both ends of each range";
    EXPECT_EQ(GFunction::GetDecorationEffectStr(37601, u"|", std::array<std::uint16_t, 1>{8}), u"e201 5|e200 10~20 3")
        << "one value is not a roll";
    EXPECT_EQ(GFunction::GetDecorationEffectStr(37602, u"|", {}), u"");

    // The ids do not map by a fixed distance: 30 reads text 11000, and the same offset would take
    // 79 to 11049, not to 11005.
    EXPECT_EQ(GFunction::GetSixDeBuffStr(30), u"C11000");
    EXPECT_EQ(GFunction::GetSixDeBuffStr(79), u"C11005");
    EXPECT_EQ(GFunction::GetSixDeBuffStr(31), u"");
}

// SetCharHead receives just the parent object and fills the children it finds by name, so the
// three names below must match those it looks for.
TEST_F(GFunctionLookupTest, ACharacterHeadShowsItsFrameIconAndPicture) {
    Char(7, 1201, 0, 7, 3);
    Char(8, 1202, 0, 4, 2);
    engine::SceneObject* head = engine::scene::createObject("Head");
    auto* frame = engine::scene::createObject("RaritySprite", head)->addComponent<engine::Sprite>();
    engine::SceneObject* icon = engine::scene::createObject("Profession", head);
    auto* iconSprite = icon->addComponent<engine::Sprite>();
    engine::scene::createObject("MainPicture", head)->addComponent<engine::TextureWidget>();
    struct Case {
        std::uint16_t charID;
        bool showStar;
        bool ignoreRarity;
        std::string frame;
        bool iconShown;
    };
    // One head is filled again for each row, so a row must overwrite what the previous one left.
    // Ignoring the rarity gives character 8, of rarity 4, the frame that GetRarityFrame has for 7
    // with stars and for 6 without. Id 0 has no character, so its frame is the plain one despite
    // both flags, and its icon is hidden.
    const std::vector<Case> cases = {
        {7, false, false, "00_Ns", true},  // rarity 7 has no frame without stars
        {7, true, false, "06_SSSSRs", true}, {8, false, false, "00_Ns_04", true}, {8, true, true, "06_SSSSRs", true},
        {8, false, true, "00_Ns_05", true},  {0, true, true, "00_Ns", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charID << " stars " << c.showStar << " ignore " << c.ignoreRarity);
        GFunction::SetCharHead(head, c.charID, c.showStar, c.ignoreRarity);
        EXPECT_EQ(frame->spriteName(), c.frame);
        EXPECT_EQ(icon->activeSelf(), c.iconShown);
        // The sprite is compared just for a visible icon; what a hidden one still holds is not
        // part of the contract.
        if (c.iconShown) {
            EXPECT_EQ(iconSprite->spriteName(), c.charID == 7 ? "class_03" : "class_02");
        }
    }
    // A head without its children is filled as far as it goes.
    GFunction::SetCharHead(engine::scene::createObject("Bare"), 7, true, false);
    // These last two calls have no result to compare. They pass when they return without touching
    // a missing child or the null parent.
    GFunction::SetCharHead(nullptr, 7, true, false);
}

// The flag picks the direction text that follows the sort name: 120101 for true and 120102 for
// false. Sort kinds 1 and 13 carry no direction, so they end after the name.
TEST_F(GFunctionLookupTest, SortNamesAndWebAddresses) {
    CommonMarkers({120001, 120002, 120012, 120013, 120101, 120102});
    EXPECT_EQ(GFunction::GetSortName(1, true), u"C120001");
    EXPECT_EQ(GFunction::GetSortName(2, false), u"C120002C120102");
    EXPECT_EQ(GFunction::GetSortName(12, true), u"C120012C120101");
    EXPECT_EQ(GFunction::GetSortName(13, true), u"C120013");
    // The address is normalised on the way out: scheme and host become lower case, the space
    // becomes %20, and the query is left as it is.
    GData::mWebUrlDic["NEWS"] = "HTTP://Example.COM/news page?id=1";
    EXPECT_EQ(GFunction::GetWebUrl("NEWS"), "http://example.com/news%20page?id=1");
    EXPECT_EQ(GFunction::GetWebUrl("MISSING"), "");
    GFunction::PlayBoxOpenSound();
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "PlaySound 8"));
}

}  // namespace
