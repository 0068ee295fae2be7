// The machining rules the bag and the results share: which beads fit, the grade of a roll, the choices kept per
// page, and the error box that gives the page back.

#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

namespace {

using M = UI_EqMachining;

class UI_EqMachiningTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        M::ResetStatics();
        M::mBeadSetKindCheck = nullptr;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        M::CloseAndDestroy();
        t.step(2);
        M::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    std::int32_t Weapon(std::uint16_t id, std::uint8_t occu, std::uint8_t place) {
        TWeapon row;
        row.weaponID = id;
        row.occuType = occu;
        row.rareVal = 4;
        GData::mWeaponDic.insert_or_assign(id, row);
        TWeaponData w;
        w.EquipmentID = id;
        w.BagOrder = 2;
        w.BagIndex = place;
        w.Index = GFunction::GetCardIndex(2, place);
        GData::PlayerWeaponBag.push_back(w);
        return w.Index;
    }
    std::int32_t Armor(std::uint16_t id, std::uint8_t kind, std::uint8_t place) {
        TArmor row;
        row.armorID = id;
        row.armorKind = kind;
        GData::mArmorDic.insert_or_assign(id, row);
        TArmorData a;
        a.EquipmentID = id;
        a.BagOrder = 3;
        a.BagIndex = place;
        a.Index = GFunction::GetCardIndex(3, place);
        GData::PlayerEquipmentBag.push_back(a);
        return a.Index;
    }
    std::int32_t Bead(std::uint16_t id, std::uint16_t mask, std::array<std::uint16_t, 4> g0,
                      std::array<std::uint16_t, 4> g1, std::uint8_t place) {
        TBeadItem row;
        row.itemID = id;
        row.setKind = mask;
        row.effGrp0 = g0;
        row.effGrp1 = g1;
        GData::mBeadItemDic.insert_or_assign(id, row);
        TItemData item;
        item.ItemId = id;
        item.ItemCount = 2;
        item.BagOrder = 4;
        item.BagIndex = place;
        item.Index = GFunction::GetCardIndex(4, place);
        GData::PlayerItemBag.push_back(item);
        return item.Index;
    }
};

TEST_F(UI_EqMachiningTest, BeadsFitByTheBitOfTheProfessionOrTheArmourKind) {
    const std::int32_t sword = Weapon(500, 1, 1);
    const std::int32_t plain = Weapon(501, 0, 2);
    const std::int32_t helm = Armor(600, 1, 1);
    EXPECT_TRUE(M::CheckBeadSetKind(0)) << "no piece: the bag masks nothing";
    M::SetEquip(sword, -1);
    EXPECT_TRUE(M::CheckBeadSetKind(0b1));
    EXPECT_FALSE(M::CheckBeadSetKind(0b10));
    M::SetEquip(-1, helm);
    EXPECT_EQ(M::mDecorationWpIdx, -1) << "the armour replaces the weapon";
    EXPECT_TRUE(M::CheckBeadSetKind(1 << 5));
    EXPECT_FALSE(M::CheckBeadSetKind(0b1));
    M::SetEquip(plain, -1);
    EXPECT_EQ(M::mDecorationArIdx, -1);
    EXPECT_FALSE(M::CheckBeadSetKind(0xFFFF)) << "profession 0 has no bit";

    // A chosen bead that does not fit the next piece is dropped; one that fits stays; the socket goes back to 0.
    const std::int32_t swordBead = Bead(37001, 0b1, {1, 10, 100, 0}, {}, 1);
    M::SetEquip(sword, -1);
    M::SetBead(swordBead);
    M::mNowDecorationIdx = 1;
    M::SetEquip(sword, -1);
    EXPECT_EQ(M::mBeadIdx, swordBead);
    EXPECT_EQ(M::mNowDecorationIdx, 0);
    M::SetEquip(-1, helm);
    EXPECT_EQ(M::mBeadIdx, -1);

    // The reorder page keeps its own weapon; beads are not taken there.
    M::mUiKind = M::UIKIND_WPREORDER;
    M::SetEquip(plain, -1);
    M::SetBead(swordBead);
    EXPECT_EQ(M::mReOrderWpIdx, plain);
    EXPECT_EQ(M::mDecorationArIdx, helm);
    EXPECT_EQ(M::mBeadIdx, -1);
    EXPECT_EQ(M::GetNowSelEquipData().eqID, 501);
    // A choice whose place no longer holds that kind gives the empty view.
    GData::PlayerWeaponBag.clear();
    EXPECT_EQ(M::GetNowSelEquipData().eqID, 0);
}

TEST_F(UI_EqMachiningTest, TheGradeOfARoll) {
    Bead(37010, 1, {1, 10, 100, 0}, {}, 1);
    Bead(37011, 1, {1, 10, 100, 0}, {2, 10, 50, 0}, 2);
    Bead(37012, 1, {1, 10, 0, 0}, {}, 3);
    struct Case {
        std::uint16_t bead, v1, v2;
        std::int32_t grade;
    };
    for (const Case& c :
         {Case{37010, 100, 0, 2}, Case{37010, 95, 0, 1}, Case{37010, 94, 0, 0},
          Case{37011, 100, 48, 1},  // a big success of group 1 replaces a perfect group 0
          Case{37011, 94, 50, 2}, Case{37011, 100, 10, 2}, Case{37012, 0, 0, 0}, Case{40000, 100, 100, 0}})
        EXPECT_EQ(M::DecorationGrade(c.bead, c.v1, c.v2), c.grade) << c.bead << " " << c.v1 << " " << c.v2;
}

TEST_F(UI_EqMachiningTest, TheAttackOrderSplitsIntoThreeSteps) {
    using Steps = std::array<std::uint8_t, 3>;
    EXPECT_EQ(GFunction::GetWeaponAtkOrderAry(0), (Steps{1, 1, 1}));
    EXPECT_EQ(GFunction::GetWeaponAtkOrderAry(26), (Steps{3, 3, 3}));
    EXPECT_EQ(GFunction::GetWeaponAtkOrderAry(14), (Steps{2, 2, 3}));
}

TEST_F(UI_EqMachiningTest, TheErrorBoxGivesThePageBack) {
    M::Inst()->Show(true);
    t.step(3);
    Deliver(5, 24, wire::Writer().u8(0));
    ASSERT_TRUE(t.stepUntil(
        [] {
            return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded() &&
                   UI_MsgBox::Inst()->Shown().msgStr == u"Error!";
        },
        60));
    t.step(12);
    t.log().clear();
    engine::testkit::UiDriver box(t, &UI_MsgBox::Inst()->object());
    ASSERT_TRUE(box.tap("UI_MsgBox/TweenParent/B_Right"));
    t.step(12);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "page buttons free"));
}

}  // namespace
