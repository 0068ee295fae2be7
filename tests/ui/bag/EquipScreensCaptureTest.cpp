// The enhance page and the battle items pop-up drawn by the capture backend, to be looked at.

#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "net/handlers/GrowthReplies.h"
#include "packet/PacketData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/bag/UI_ItemSetting.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Draws the enhance page, the battle items pop-up and the decoration and reorder page from made-up
// data and takes a named capture at each Shot. SetUp fills the shared client store with prices,
// texts and two owned weapons, and each test adds the rows its own pages need. The choice of
// weapon is set through static calls, so a test makes it first and then shows the page, or calls
// SetUI on an open one. TearDown closes the pages and resets statics and store, which would
// otherwise carry over to the next test.
class EquipScreensCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreensOnAnEmptyStore();
        // Entry i costs 1000 + 250 x i: entry 9 is 3250 and the last, 59, is 15750.
        for (std::uint32_t i = 0; i < 60; ++i) GData::mEqEnhancePriceAy.push_back(1000 + 250 * i);
        GData::mRoleData.gameCoin = 250000;
        GData::mRoleData.Equip_Enhance_Stone = {12, 8, 3};
        GData::mRoleData.ticket_EqEnhanceBless = 2;
        GData::mUIStrDic.insert_or_assign(9001, TTextData{9001, u"ATK"});
        GData::mCommonStrDic.insert_or_assign(10102, TTextData{10102, u"The highest level: forge it further"});
        GData::mCommonStrDic.insert_or_assign(10128, TTextData{10128, u"{0} sent, target +{1}, {2} left"});
        // Place 1 gives card index 2001 and place 2 gives 2002, the numbers the first test passes
        // to SetEquip. Levels 9 and 10 are chosen for different pictures: one weapon still being
        // enhanced, the other ready for the forge.
        Weapon(500, 4, 9, {37001, 30, 12, 0, 0, 0, 0, 0}, u"Moonlit Saber", 1);
        Weapon(501, 5, 10, {37001, 40, 12, 0, 37002, 20, 8, 0}, u"Dawn Spear", 2);
        GData::mForgingBaseWpDic.insert_or_assign(501, engine::TableVec<std::uint16_t>{});
    }
    void TearDown() override {
        UI_EqEnhance::CloseAndDestroy();
        UI_ItemSetting::CloseAndDestroy();
        UI_EqMachining::CloseAndDestroy();
        // Two frames pass after the pages are closed and before the statics, textures and store
        // behind them are reset.
        t.step(2);
        UI_EqMachining::ResetStatics();
        UI_EqEnhance::mWeaponIdx = -1;
        UI_ItemSetting::ResetStatics();
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
    }
    // Adds what a weapon needs to be drawn: its table row, its name and the owned card that refers
    // to both by id.
    void Weapon(std::uint16_t id, std::uint8_t rare, std::uint8_t level, std::array<std::uint16_t, 8> able,
                std::u16string name, std::uint8_t place) {
        TWeapon row;
        row.weaponID = id;
        row.rareVal = rare;
        row.baseAtk = 320;
        row.occuType = 1;
        GData::mWeaponDic.insert_or_assign(id, row);
        TTwoTextData str;
        str.textID = id;
        str.textStr1 = engine::text::PooledText(name);
        GData::mWeaponStrDic.insert_or_assign(id, str);
        TWeaponData w;
        w.EquipmentID = id;
        w.Level = level;
        w.BagOrder = 2;
        w.BagIndex = place;
        w.Index = GFunction::GetCardIndex(2, place);
        w.AddAble = able;
        GData::PlayerWeaponBag.push_back(w);
    }
};

TEST_F(EquipScreensCaptureTest, CapturesOfTheEnhancePageAndTheItemsPopUp) {
    UI_EqEnhance::SetEquip(2001, -1);
    Shown<UI_EqEnhance>();
    UI_EqEnhance& s = *UI_EqEnhance::Inst();
    s.SetBless(true);
    // Closes the message box so that it does not cover the page in the picture.
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    Shot("ui_equip_enhance_level9_blessing");
    s.BtnOpenAuto();
    Shot("ui_equip_enhance_auto_setup");
    s.BtnAutoCancel();
    UI_EqEnhance::SetEquip(2002, -1);
    // The page is already open, so SetUI is called to draw the new choice.
    s.SetUI();
    Shot("ui_equip_enhance_level10_forge");
    UI_EqEnhance::CloseAndDestroy();
    t.step(2);

    for (std::uint16_t id : {301, 302}) {
        TItem row;
        row.itemID = id;
        row.picID = id;
        row.takeMax = 5;
        GData::mItemDic.insert_or_assign(id, row);
        const std::string pic = GFunction::GetItemHeadPicName(id);
        RMSPreLoadMgr::AddResObj(pic, engine::AssetRef<engine::render::Texture2D>::make(
                                          pic, engine::render::Texture2D::create(4, 4, 4, false)));
        TItemData item;
        item.ItemId = id;
        item.ItemCount = 9;
        item.BagOrder = 4;
        // 301 becomes place 1 and 302 place 2, so the cards are 4001 and 4002, the indexes that
        // the battle bag entries below name.
        item.BagIndex = static_cast<std::uint8_t>(id - 300);
        item.Index = GFunction::GetCardIndex(4, item.BagIndex);
        GData::PlayerItemBag.push_back(item);
    }
    GData::PlayerBattleItemBag[0] = TBattleItemData{4001, 3};
    GData::PlayerBattleItemBag[3] = TBattleItemData{4002, 5};
    Shown<UI_ItemSetting>();
    engine::testkit::UiDriver ui(t, &UI_ItemSetting::Inst()->object());
    engine::Vec2 from;
    ASSERT_TRUE(ui.screenPoint("UI_ItemSetting/ItemSetting/Item_4", from));
    t.input().press(from);
    t.input().moveTo({from.x + 60.0f, from.y + 300.0f}, 6);
    t.step(8);
    Shot("ui_equip_items_mid_drag");
    // The drag is on screen only while the press is held, so the release comes after the picture.
    // Three more frames let it end before the page is closed.
    t.input().release();
    t.step(3);
}

TEST_F(EquipScreensCaptureTest, CapturesOfDecorationWithKeepOrRejectAndOfReorder) {
    using M = UI_EqMachining;
    GData::mEqDecorationPriceAy = {0, 1000, 2000, 3000, 4000, 5000, 6000};
    GData::mRoleData.freeMoney = 120;
    GData::mRoleData.ticket_WpReorder = 1;
    GData::mCommonStrDic.insert_or_assign(10023, TTextData{10023, u"Empty socket"});
    TBeadItem row;
    row.itemID = 37003;
    row.setKind = 0b1;
    row.effGrp0 = {1, 10, 100, 0};
    GData::mBeadItemDic.insert_or_assign(37003, row);
    // The same row object is used again: insert_or_assign stored a copy, and only the id and the
    // effect group change, so setKind carries over.
    row.itemID = 37001;
    row.effGrp0 = {2, 5, 40, 0};
    GData::mBeadItemDic.insert_or_assign(37001, row);
    GData::mEffectStrDic.insert_or_assign(1, TTextUshortIdData{1, engine::text::PooledText(u"ATK +{0}~{1}")});
    GData::mEffectStrDic.insert_or_assign(2, TTextUshortIdData{2, engine::text::PooledText(u"Crit +{0}~{1}")});
    TTwoTextData beadName;
    beadName.textID = 37003;
    beadName.textStr1 = engine::text::PooledText(u"Ruby of Might");
    GData::mItemStrDic.insert_or_assign(37003, beadName);
    TItemData bead;
    bead.ItemId = 37003;
    bead.ItemCount = 3;
    bead.BagOrder = 4;
    bead.BagIndex = 1;
    bead.Index = GFunction::GetCardIndex(4, 1);
    GData::PlayerItemBag.push_back(bead);
    M::SetEquip(GFunction::GetCardIndex(2, 2), -1);
    M::SetBead(bead.Index);
    Shown<M>();
    Shot("ui_equip_decoration");
    // The Dawn Spear's first socket holds a bead: a new roll waits for keep or reject.
    PacketData answer;
    const auto bytes = wire::Writer().u8(1).u8(2).u8(2).u8(2).u16(501).u8(1).u16(37003).u16(97).u16(0).bytes();
    answer.PushBytes(bytes);
    // The reply is read, then applied, and the page receives the result, the same path the
    // confirmation takes below.
    M::Inst()->ReceiveDecoration(GrowthReplies::ApplyDecoration(GrowthReplies::ReadDecoration(answer)));
    t.step(20);
    Shot("ui_equip_decoration_keep_or_reject");
    PacketData reject;
    const auto rejected = wire::Writer().u8(1).bytes();
    reject.PushBytes(rejected);
    M::Inst()->ReceiveDecorationConfirm(
        GrowthReplies::ApplyDecorationConfirm(GrowthReplies::ReadDecorationConfirm(reject)));

    M::Inst()->SetBead(-1);
    // mUiKind belongs to the class, not to the open page, so SetUI follows once the bead is
    // cleared and the view and weapon are chosen.
    M::mUiKind = M::UIKIND_WPREORDER;
    M::SetEquip(GFunction::GetCardIndex(2, 1), -1);
    M::Inst()->SetUI();
    t.step(20);
    Shot("ui_equip_reorder");
}

}  // namespace
