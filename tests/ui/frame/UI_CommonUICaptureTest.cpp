// The item detail pop-up drawn by the capture backend: an owned weapon of a suit, worn by a character.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_CommonUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The store's tables are static and outlive a test, so they are emptied before the records go in
// and again when the fixture goes; otherwise the records of one test would still be there in the
// next.
struct DetailCaptureStoreGuard {
    DetailCaptureStoreGuard() { GData::ResetStore(); }
    ~DetailCaptureStoreGuard() { GData::ResetStore(); }
};

void DetailCaptureText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

class UI_CommonUICaptureTest : public ui_test::ScreenCaptureTest {
protected:
    UI_CommonUICaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        DetailCaptureText(20001, u"Weapon");
        DetailCaptureText(20011, u"Attack");
        DetailCaptureText(20137, u"Empty decoration slot");
        DetailCaptureText(50237, u"{0} pieces worn");
        DetailCaptureText(15207, u"Story stages");
        DetailCaptureText(15209, u"Forging");
        TWeapon w;
        w.weaponID = 1001;
        w.occuType = 1;
        w.rareVal = 4;
        w.powerUpGrowKind = 1;
        w.baseAtk = 100;
        // Bits 0 and 2, which bring up texts 15207 and 15209 from above: the text id is 15207 plus
        // the number of the bit.
        w.obtainSource1 = 0x5;
        GData::mWeaponDic.insert_or_assign(1001, w);
        GData::mWeaponStrDic.insert_or_assign(
            1001, TTwoTextData{1001, u"Long Sword", u"A plain blade, balanced for a steady hand and a long march."});
        TAbleGrow grow;
        grow.kindId = 1;
        // The owned weapon below is at level 2 and takes the second entry, 120, against its base
        // attack of 100, so the attack row has a gain of 20 to show.
        grow.growable = {110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
        GData::mEquipmentAbleGrow.insert_or_assign(1, grow);
        TArmor a;
        a.armorKind = 2;
        GData::mArmorDic.insert_or_assign(2002, a);
        GData::mArmorStrDic.insert_or_assign(2002, TTwoTextData{2002, u"Knight's Mail", u""});
        TSuit suit;
        suit.suitID = 7;
        // The place in this list is the equipment slot, and 0 means the suit has no piece there.
        // This suit has two pieces: weapon 1001 in slot 0 and armour 2002 in slot 2.
        suit.equipID = {1001, 0, 2002, 0, 0, 0};
        suit.suitEff[0] = {1, 901};
        suit.suitEff[1] = {2, 902};
        GData::mSuitDic.insert_or_assign(7, suit);
        GData::mSuitStrDic.insert_or_assign(7, TTextUshortIdData{7, u"Knight's Set"});
        GData::mSuitEffStrDic.insert_or_assign(901, TTextUshortIdData{901, u"Attack +5%"});
        GData::mSuitEffStrDic.insert_or_assign(902,
                                               TTextUshortIdData{902, u"Defence +10% and a longer line that wraps"});
        TWeaponData owned;
        owned.EquipmentID = 1001;
        // Bag 2 and place 5 give the index 2005 (2 * 1000 + 5), by which the test opens the
        // pop-up.
        owned.BagOrder = 2;
        owned.BagIndex = 5;
        owned.Level = 2;
        owned.AtkOrderVal = 5;
        ASSERT_TRUE(GFunction::Bag_AddWeaponData(owned));
    }
    void Settle() { ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400, 5)); }
    void Save(const char* name) { ASSERT_TRUE(shots.Shot(*capture, name)); }

    DetailCaptureStoreGuard store;
};

TEST_F(UI_CommonUICaptureTest, AnOwnedWeaponOfASuit) {
    TCharacterData wearer;
    wearer.Index = 11;
    wearer.CardID = 31;
    TCharStrData name;
    name.charID = 31;
    name.charName = u"Aria";
    GData::mCharStrDic.insert_or_assign(31, name);
    // The weapon sits in the suit's own slot for it, so one piece counts as worn: the step needing
    // 1 is lit and the step needing 2 is not, which puts both looks into one picture.
    wearer.EquipmentIndex[0] = 2005;
    UI_CommonUI::Inst()->Value_OpenDetail_Index(EItemHintKind::Weapon, 2005, wearer, nullptr, 200);
    Settle();
    Save("ui_common_detail_weapon");
}

}  // namespace
