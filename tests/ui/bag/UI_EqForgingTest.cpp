// The forging screen: its page states and backing out of each, the check before forging, the list with rows the
// laboratory has not reached, the request as sent, the answer, the details of the forged weapon and the animation
// by frame times; and captures of the pages, to be looked at.

#include "engine/assets/Prefab.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/ScrollView.h"
#include "net/handlers/GrowthReplies.h"
#include "packet/PacketData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

namespace {

using F = UI_EqForging;

// The forging world the tests share: base weapon 500 (at bag place 2/1) forges into 600 (level 1, materials 9001 ×
// 3 and 9002 × 1), 601 (level 3, locked at level 2) and 602 (no materials); weapon 700 (place 2/2) forges nowhere.
struct ForgingWorld {
    static void Weapon(std::uint16_t id, std::uint8_t rare, std::uint8_t kind = 10, std::uint16_t model = 0) {
        TWeapon row;
        row.weaponID = id;
        row.rareVal = rare;
        row.occuType = 1;
        row.weaponKind = kind;
        row.modelID = model;
        row.baseAtk = 300;
        GData::mWeaponDic.insert_or_assign(id, row);
        TTwoTextData str;
        str.textID = id;
        str.textStr1 = engine::text::PooledText(u"Weapon " + engine::text::format(u"{0}", id));
        GData::mWeaponStrDic.insert_or_assign(id, str);
    }
    static std::int32_t Own(std::uint16_t id, std::uint8_t place) {
        TWeaponData w;
        w.EquipmentID = id;
        w.BagOrder = 2;
        w.BagIndex = place;
        w.Index = GFunction::GetCardIndex(2, place);
        GData::PlayerWeaponBag.push_back(w);
        return w.Index;
    }
    static void Item(std::uint16_t id, std::uint16_t count, std::uint8_t place) {
        TItem row;
        row.itemID = id;
        GData::mItemDic.insert_or_assign(id, row);
        if (count == 0) return;
        TItemData item;
        item.ItemId = id;
        item.ItemCount = count;
        item.BagOrder = 4;
        item.BagIndex = place;
        item.Index = GFunction::GetCardIndex(4, place);
        GData::PlayerItemBag.push_back(item);
    }
    static void Recipe(std::uint16_t main, std::uint16_t base, std::uint8_t lab, std::uint32_t price,
                       std::array<TForgMatData, 6> mats) {
        TForgingData row;
        row.mainWpID = main;
        row.baseWpID = base;
        row.labLv = lab;
        row.forgPrice = price;
        row.materialAy = mats;
        GData::mForgingDataDic.insert_or_assign(main, row);
        GData::mForgingBaseWpDic[base].push_back(main);
    }
    static void Install() {
        Weapon(500, 3);
        Weapon(600, 4);
        Weapon(601, 5);
        Weapon(602, 2);
        Weapon(700, 3);
        Own(500, 1);
        Own(700, 2);
        Item(9001, 3, 1);
        Item(9002, 0, 0);
        Recipe(600, 500, 1, 1000, {TForgMatData{9001, 3}, TForgMatData{9002, 1}});
        Recipe(601, 500, 3, 5000, {TForgMatData{9001, 1}});
        Recipe(602, 500, 0, 10, {});
        GData::LaboratoryLevel = 2;
        GData::mRoleData.gameCoin = 20000;
        GData::mCommonStrDic.insert_or_assign(10036, TTextData{10036, u"Laboratory level {0}"});
        GData::mCommonStrDic.insert_or_assign(10027, TTextData{10027, u"Forge for {0} coins?"});
        GData::mCommonStrDic.insert_or_assign(20137, TTextData{20137, u"Empty socket"});
    }
    static constexpr std::int32_t kBase = 2001;
    static constexpr std::int32_t kOther = 2002;
};

// A weapon model stand-in: one empty object named after it.
void StandInModel(const std::string& name) {
    std::string error;
    const std::string json = R"({"format": "layout/1", "root": {"name": ")" + name + R"(", "layer": "UI"}})";
    auto prefab = engine::assets::Prefab::parse(name, json, error);
    ASSERT_TRUE(prefab) << error;
    RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::assets::Prefab>::make(name, prefab));
}

// The forging answer: result, place, then the weapon card (id, serial, level, wielder place, lock, sockets, order).
wire::Writer Answer(std::uint8_t result, std::uint8_t order, std::uint8_t index, std::uint16_t id,
                    std::array<std::uint16_t, 6> sockets = {}, std::uint8_t userOrder = 0, std::uint8_t userIndex = 0) {
    wire::Writer w;
    w.u8(result);
    if (result != 1) return w;
    w.u8(order).u8(index).u16(id).u32(77).u8(1).u8(userOrder).u8(userIndex).u8(0);
    for (std::uint16_t v : sockets) w.u16(v);
    w.u8(0);
    for (int i = 0; i < 7; ++i) w.u8(0);
    return w;
}

PacketData Packet(const wire::Writer& w) {
    PacketData pd;
    pd.PushBytes(w.bytes());
    return pd;
}

class UI_EqForgingTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        F::ResetStatics();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        ForgingWorld::Install();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        F::CloseAndDestroy();
        UI_Bag2::CloseAndDestroy();
        UI_EqMachining::CloseAndDestroy();
        t.step(2);
        F::ResetStatics();
        UI_EqMachining::ResetStatics();
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    F& Open() {
        F::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return F::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *F::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &F::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_EqForging/" + path; }
    bool Enabled(const std::string& path) {
        const auto* box = Ui().find(P(path))->getComponent<engine::BoxCollider>();
        return box && box->enabled();
    }
    float X(const std::string& path) { return Ui().find(P(path))->transform().localPosition().x; }
    // The list takes drags only once the sliding has ended (the input lock is held as long).
    bool Locked() { return !Ui().find(P("G_ForgList/P_ScrollView"))->getComponent<engine::ScrollView>()->enabled(); }
    // The bar's input lock, held from the first slide to the end of the last.
    static bool BarLocked() {
        const engine::SceneObject* lock = UI_MainBottom::Inst()->object().findDescendant("screenLock");
        return lock && lock->activeSelf();
    }
    // Opens the screen in state 3 on the base weapon and lets the list slide in.
    F& OpenOnTheList() {
        F::SetEquip(ForgingWorld::kBase);
        F& s = Open();
        t.stepFor(1.0);
        return s;
    }
};

TEST_F(UI_EqForgingTest, TheCheckGoesThroughEveryMaterialRowWithAnId) {
    F& s = Open();
    struct Case {
        const char* what;
        std::int32_t base, main;
        std::uint8_t lab;
        std::array<TForgMatData, 6> mats;
        bool passes;
    };
    ForgingWorld::Item(9003, 5, 3);
    const std::array<TForgMatData, 6> middleEmpty{TForgMatData{9001, 3}, TForgMatData{}, TForgMatData{9002, 1}};
    for (const Case& c : {
             Case{"no base", -1, 600, 2, {TForgMatData{9001, 3}}, false},
             Case{"no main", ForgingWorld::kBase, 0, 2, {TForgMatData{9001, 3}}, false},
             Case{"exactly the count", ForgingWorld::kBase, 600, 2, {TForgMatData{9001, 3}}, true},
             Case{"one short", ForgingWorld::kBase, 600, 2, {TForgMatData{9001, 4}}, false},
             Case{"laboratory one above", ForgingWorld::kBase, 600, 3, {TForgMatData{9001, 3}}, false},
             Case{"laboratory equal", ForgingWorld::kBase, 600, 2, {TForgMatData{9001, 3}}, true},
             Case{"another base", ForgingWorld::kOther, 600, 2, {TForgMatData{9001, 3}}, false},
             Case{"no materials at all", ForgingWorld::kBase, 600, 2, {}, true},
             // An empty row in the middle does not let a later, unowned material through.
             Case{"empty row in the middle", ForgingWorld::kBase, 600, 2, middleEmpty, false},
             Case{"empty middle, later owned",
                  ForgingWorld::kBase,
                  600,
                  2,
                  {TForgMatData{9001, 3}, TForgMatData{}, TForgMatData{9003, 5}},
                  true},
         }) {
        SCOPED_TRACE(c.what);
        GData::mForgingDataDic[600].materialAy = c.mats;
        GData::mForgingDataDic[600].labLv = c.lab;
        F::mBaseWpIdx = c.base;
        F::mMainWpID = c.main;
        EXPECT_EQ(s.ChkForging(true), c.passes);
    }
    // The price part: short coins fail only the full check.
    GData::mForgingDataDic[600].materialAy = {TForgMatData{9001, 3}};
    GData::mRoleData.gameCoin = 999;
    EXPECT_TRUE(s.ChkForging(true));
    EXPECT_FALSE(s.ChkForging(false));
}

TEST_F(UI_EqForgingTest, TheRequestCarriesEverySlotWithAnItem) {
    ForgingWorld::Item(9003, 9, 7);
    ForgingWorld::Item(9004, 9, 8);
    ForgingWorld::Item(9005, 9, 9);
    ForgingWorld::Item(9006, 9, 10);
    F& s = Open();
    F::mBaseWpIdx = ForgingWorld::kBase;
    const TEquipData base = F::GetBaseWpData();
    struct Case {
        std::int32_t main;
        std::array<TForgMatData, 6> mats;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<std::uint8_t> head{2, 1, 0xF4, 0x01, 0x5A, 0x02};  // place 2/1, base 500, main 602
    auto with = [&](std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> b = head;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    for (const Case& c : {
             Case{602, {}, with({0})},
             Case{602,
                  {TForgMatData{9001, 1}, TForgMatData{}, TForgMatData{9002, 1}},
                  // the unowned 9002 goes at place 0/0
                  with({2, 4, 1, 0x29, 0x23, 0, 0, 0x2A, 0x23})},
             Case{602,
                  {TForgMatData{9001, 1}, TForgMatData{9003, 1}, TForgMatData{9004, 1}, TForgMatData{9005, 1},
                   TForgMatData{9006, 1}, TForgMatData{9002, 1}},
                  with({6, 4, 1,    0x29, 0x23, 4,  7,    0x2B, 0x23, 4, 8,    0x2C, 0x23,
                        4, 9, 0x2D, 0x23, 4,    10, 0x2E, 0x23, 0,    0, 0x2A, 0x23})},
         }) {
        GData::mForgingDataDic[602].materialAy = c.mats;
        F::mMainWpID = c.main;
        s.SetMaterial();
        const auto request = s.BuildForgingRequest(base);
        EXPECT_EQ(request->GetBytes(static_cast<std::int32_t>(c.bytes.size())), c.bytes);
    }

    // Through the page: confirm, yes, (5,25) once; the page stays locked until the next refresh.
    GData::mForgingDataDic[602].materialAy = {};
    F::mMainWpID = 602;
    s.SetUI();
    ASSERT_TRUE(Enabled("G_MainPage/B_Ok"));
    ASSERT_TRUE(Ui().tap(P("G_MainPage/B_Ok")));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Forge for 10 coins?");
    t.step(12);
    engine::testkit::UiDriver box(t, &UI_MsgBox::Inst()->object());
    ASSERT_TRUE(box.tap("UI_MsgBox/TweenParent/B_Right"));
    t.step(12);
    ASSERT_EQ(SentAs(5, 25).size(), 1u);
    EXPECT_EQ(SentAs(5, 25)[0].payload, with({0}));
    EXPECT_TRUE(s.IsLock());
    EXPECT_FALSE(Enabled("G_MainPage/B_Ok"));
    const auto before = F::UIState;
    s.BtnBaseWpClick();  // the reply wait covers the page; the handler itself must refuse
    EXPECT_EQ(F::UIState, before) << "the weapon cards take no taps while the request is out";

    // A refused answer: "Error!", nothing changes, still locked.
    Deliver(5, 25, Answer(0, 0, 0, 0));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->Shown().msgStr == u"Error!"; }, 60));
    EXPECT_EQ(F::mBaseWpIdx, ForgingWorld::kBase);
    EXPECT_TRUE(s.IsLock());
}

TEST_F(UI_EqForgingTest, StatesAndBackingOutOfEach) {
    // Picking in the bag: state 3; the same weapon again keeps the main weapon, another clears it.
    F::mBaseWpIdx = ForgingWorld::kBase;
    F::mMainWpID = 600;
    F::SetEquip(ForgingWorld::kBase);
    EXPECT_EQ(F::UIState, F::UISTATE_BAGSHOWLIST);
    EXPECT_EQ(F::mMainWpID, 600);
    F::SetEquip(ForgingWorld::kOther);
    EXPECT_EQ(F::mMainWpID, 0);
    F::SetEquip(-1);
    EXPECT_EQ(F::mBaseWpIdx, -1);
    EXPECT_EQ(F::UIState, F::UISTATE_BAGSHOWLIST) << "no index changes nothing else";

    // State 3 on show: the main page slides out, then the list in; the input is locked until it arrives.
    F::SetEquip(ForgingWorld::kBase);
    F& s = Open();
    t.stepFor(0.35);
    EXPECT_FALSE(Ui().activeSelf(P("G_MainPage")));
    EXPECT_TRUE(Locked()) << "held until the list arrives";
    EXPECT_TRUE(BarLocked());
    t.stepFor(0.35);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(BarLocked());
    EXPECT_EQ(X("G_ForgList/P_ScrollView"), 0.0f);
    EXPECT_EQ(s.ListRows(), 3u);
    // The bar, loaded with the list's page, asks for the gacha state; its page changes wait for the server's answer.
    ASSERT_EQ(SentAs(14, 1).size(), 1u);
    Deliver(14, 1, wire::Writer().raw(peers::LoginRoad::GachaState().payload));

    // Backing out of state 3 (the bar's back closes the list's page, whose close action this is) without a main
    // weapon drops the base and opens the bag again (state 1).
    UI_MainBottom::Inst()->closeLvBPage();
    t.stepFor(1.0);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BAG_SELECT_WEAPONSEL);
    EXPECT_EQ(F::mBaseWpIdx, -1);
    EXPECT_EQ(F::UIState, F::UISTATE_OPENBAG);
    EXPECT_EQ(X("G_MainPage"), 0.0f);
    // State 1: hidden, back to 0, the main page visible again.
    s.CloseUI();
    EXPECT_EQ(F::UIState, F::UISTATE_NORMAL);
    EXPECT_FALSE(s.Visible());

    // A row tapped from the list (state 2): main weapon set, list out, main page in, state 0, input free.
    UI_Bag2::CloseAndDestroy();
    F::SetEquip(ForgingWorld::kBase);
    s.Show(true);
    t.stepFor(1.0);
    s.BtnListClick(Ui().find(P("G_ForgList/P_ScrollView/G_Obj_2")));
    t.step(2);
    EXPECT_EQ(F::mMainWpID, 602);
    t.stepFor(1.0);
    EXPECT_EQ(F::UIState, F::UISTATE_NORMAL);
    EXPECT_TRUE(Ui().activeSelf(P("G_MainPage")));
    EXPECT_EQ(X("G_MainPage"), 0.0f);
    EXPECT_FALSE(Ui().activeSelf(P("G_ForgList")));
    EXPECT_FALSE(s.IsSliding());
    EXPECT_FALSE(BarLocked());

    // The main card opens the list (state 2); backing out slides it away and leaves the choice.
    s.BtnMainWpClick();
    EXPECT_EQ(F::UIState, F::UISTATE_SHOWLIST);
    t.stepFor(1.0);
    UI_MainBottom::Inst()->closeLvBPage();
    t.stepFor(1.0);
    EXPECT_EQ(F::UIState, F::UISTATE_NORMAL);
    EXPECT_EQ(F::mMainWpID, 602);
    EXPECT_EQ(X("G_MainPage"), 0.0f);
    // State 0: closed and destroyed.
    s.CloseUI();
    t.step(2);
    EXPECT_FALSE(F::IsExist());
}

TEST_F(UI_EqForgingTest, TheMainPageAndTheListShowShortfallsAndLockedRows) {
    OpenOnTheList();
    const std::string row = "G_ForgList/P_ScrollView/G_Obj_";
    // Row 1 needs laboratory level 3 (one above): locked, nameless, no taps, no long press.
    EXPECT_EQ(Ui().text(P(row + "1/G_ScaleObj/L_WpName")), u"？？？");
    EXPECT_EQ(Ui().text(P(row + "1/G_ScaleObj/L_Hint")), u"Laboratory level 3");
    EXPECT_FALSE(Ui().activeSelf(P(row + "1/G_ScaleObj/G_Material")));
    EXPECT_FALSE(Ui().activeSelf(P(row + "1/G_ScaleObj/G_Cost")));
    EXPECT_FALSE(Ui().find(P(row + "1/G_ScaleObj/G_CardObj_1"))->getComponent<engine::EventTrigger>()->enabled());
    ASSERT_FALSE(Enabled(row + "1"));
    F::Inst()->BtnListClick(Ui().find(P(row + "1")));
    EXPECT_EQ(F::mMainWpID, 0) << "a locked row takes no taps";
    // Row 0: its name, price and counts, the short one marked.
    EXPECT_EQ(Ui().text(P(row + "0/G_ScaleObj/L_WpName")), u"Weapon 600");
    EXPECT_EQ(Ui().text(P(row + "0/G_ScaleObj/G_Cost/L_Coin")), u"1000");
    EXPECT_EQ(Ui().text(P(row + "0/G_ScaleObj/G_Material/G_Mat0/L_Num")), u"3/3");
    EXPECT_EQ(Ui().text(P(row + "0/G_ScaleObj/G_Material/G_Mat1/L_Num")),
              u"[c]" + std::u16string(GConst::COLOR_AY[1]) + u"0[-]/1");
    EXPECT_EQ(Ui().text(P(row + "0/G_ScaleObj/G_Material/G_Mat2/L_Num")), u"");
    // The copy made for row 2 is named after its place and is tapped as such; bad names do nothing.
    EXPECT_TRUE(Ui().find(P(row + "2/G_ScaleObj/G_CardObj_2")));
    for (const char* bad : {"G_Obj", "G_Obj_x", "G_Obj_9"}) {
        engine::SceneObject* fake = engine::scene::createObject(bad);
        F::Inst()->BtnListClick(fake);
        engine::scene::destroy(fake);
    }
    EXPECT_EQ(F::mMainWpID, 0);
    F::Inst()->BtnListClick(Ui().find(P(row + "0")));
    t.stepFor(1.0);
    // The main page: red for the short material, plain for the one held in full; the button off.
    EXPECT_EQ(Ui().text(P("G_MainPage/G_Material/G_Mat_0/L_Num")), u"[D2FEFE]3 / 3[-]");
    EXPECT_EQ(Ui().text(P("G_MainPage/G_Material/G_Mat_1/L_Num")), u"[FF151E]0[D2FEFE] / 1[-]");
    EXPECT_EQ(Ui().text(P("G_MainPage/G_CostCoin/G_Cost/L_Coin")), u"1000");
    EXPECT_FALSE(Enabled("G_MainPage/B_Ok"));
    // A base without forging rows: an empty list.
    F::SetEquip(ForgingWorld::kOther);
    F::Inst()->SetForgList();
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(Ui().activeSelf(P(row + std::to_string(n))));
}

TEST_F(UI_EqForgingTest, TheDetailsRowsFollowTheRarity) {
    F& s = Open();
    TWeapon& w = GData::mWeaponDic[600];
    struct Case {
        std::uint8_t rare;
        std::size_t effects;
        std::array<std::uint16_t, 8> able;
        std::vector<std::u16string> decoRows;  // texts of the rows after the effects
        bool reform;
    };
    const std::u16string empty = u"Empty socket";
    for (const Case& c :
         {Case{2, 0, {}, {}, false}, Case{3, 1, {}, {empty}, true}, Case{5, 2, {}, {empty, empty}, true},
          Case{5, 3, {37001, 4, 0, 0, 0, 0, 0, 0}, {u"*", empty}, true}}) {
        SCOPED_TRACE(static_cast<int>(c.rare));
        w.rareVal = c.rare;
        w.equipEft = {};
        for (std::size_t i = 0; i < c.effects; ++i) w.equipEft[i].skillEftID = static_cast<std::uint16_t>(10 + i);
        TWeaponData wp;
        wp.EquipmentID = 600;
        wp.AddAble = c.able;
        wp.User_Index = -1;
        s.SetDetail(wp);
        const std::size_t rows = c.effects + c.decoRows.size();
        for (std::size_t i = 0; i < 5; ++i) {
            const std::string at = "G_Details/G_Info/G_SkillContent" + std::to_string(i);
            EXPECT_EQ(Ui().activeSelf(P(at)), i < rows) << i;
            if (i < c.effects) {
                EXPECT_EQ(Ui().sprite(P(at + "/L_Content/S_Content")), "UIp_014");
            } else if (i < rows) {
                EXPECT_EQ(Ui().sprite(P(at + "/L_Content/S_Content")), "UIp_014a");
                const std::u16string& want = c.decoRows[i - c.effects];
                if (want == u"*") {
                    EXPECT_NE(Ui().text(P(at + "/L_Content")), empty);
                } else {
                    EXPECT_EQ(Ui().text(P(at + "/L_Content")), want);
                }
            }
        }
        EXPECT_EQ(Enabled("G_Details/B_Reform"), c.reform);
        EXPECT_FALSE(Ui().activeSelf(P("G_Details/G_Info/TopDetails/G_WhoWield")));
    }
}

TEST_F(UI_EqForgingTest, TheAnswerPlaysTheAnimationByFrameTimes) {
    // The old weapon 500 is dual (kind 2: two models), the new one 600 a kind-1 weapon.
    ForgingWorld::Weapon(500, 3, 20, 5);
    ForgingWorld::Weapon(600, 4, 10, 6);
    for (const char* m : {"WP51", "WP52", "WP6"}) StandInModel(m);
    F& s = Open();
    F::mBaseWpIdx = ForgingWorld::kBase;
    F::mMainWpID = 600;
    // The reply names another place than the base's: the card goes there, and the old id (its models) is still
    // the base weapon's, not that of the weapon the place held.
    ForgingWorld::Own(700, 5);
    Deliver(5, 25, Answer(1, 2, 5, 600, {37001, 3, 0, 0, 0, 0}));
    EXPECT_EQ(GFunction::FindWeaponByIndex(2005).EquipmentID, 600);
    EXPECT_EQ(F::mForgedWpIdx, ForgingWorld::kBase);
    EXPECT_EQ(F::mBaseWpIdx, -1);
    EXPECT_EQ(F::mMainWpID, 0);
    ASSERT_TRUE(t.stepUntil([&] { return s.TempObjects().size() == 3; }, 60));
    t.step(1);
    EXPECT_EQ(s.OldCnt(), 2);
    EXPECT_EQ(s.TempObjects()[0]->name().substr(0, 4), "WP51");
    EXPECT_EQ(s.TempObjects()[0]->transform().parent()->object().name(), "G_Wp2_1");
    EXPECT_EQ(s.TempObjects()[1]->transform().parent()->object().name(), "G_Wp2_2");
    EXPECT_EQ(s.TempObjects()[2]->transform().parent()->object().name(), "G_Wp01");
    const auto shown = [&] {
        std::vector<bool> on;
        for (const auto& o : s.TempObjects()) on.push_back(o->activeSelf());
        return on;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(Ui().activeSelf(P("P_EQAnimation")));
    EXPECT_FALSE(Ui().activeSelf(P("G_MainPage")));
    EXPECT_EQ(s.PlayedAudio(), (std::vector<std::int32_t>{415, 1000025}));
    ASSERT_GT(s.AnimationTime(), F::FORGANI_CHANGE_TIME);

    // Taps before 1 s do nothing; after it they may close. The switch is at 3.25 s.
    t.stepFor(0.9);
    s.BtnCloseAniClick();
    EXPECT_TRUE(Ui().activeSelf(P("P_EQAnimation")));
    t.stepFor(0.2);
    EXPECT_TRUE(s.IsCanCloseAni());
    t.stepFor(2.0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    t.stepFor(0.2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Closing before the clip's end: fade, models gone, details, music 2, and the loop never starts.
    s.BtnCloseAniClick();
    t.stepFor(0.5);
    EXPECT_FALSE(Ui().activeSelf(P("P_EQAnimation")));
    EXPECT_TRUE(s.TempObjects().empty());
    EXPECT_TRUE(Ui().activeSelf(P("G_Details")));
    EXPECT_TRUE(Ui().activeSelf(P("G_MainPage")));
    t.stepFor(s.AnimationTime());
    EXPECT_EQ(s.PlayedAudio(), (std::vector<std::int32_t>{415, 1000025, -415, 1000002}));

    // A second forging left to run past the clip's length starts the loop.
    s.BtnCloseDetailClick();
    F::mBaseWpIdx = ForgingWorld::kBase;
    Deliver(5, 25, Answer(1, 2, 1, 600));
    t.stepFor(s.AnimationTime() + 0.1);
    EXPECT_EQ(s.PlayedAudio().back(), F::SOUND_FORGE_LOOP);

    // Reform goes on to machining's decoration page on the forged weapon and closes this screen.
    s.BtnCloseAniClick();
    t.stepFor(0.5);
    UI_EqMachining::mUiKind = UI_EqMachining::UIKIND_WPREORDER;
    s.BtnReformClick();
    t.step(2);
    EXPECT_FALSE(F::IsExist());
    EXPECT_EQ(UI_EqMachining::mUiKind, UI_EqMachining::UIKIND_DECORATION);
    EXPECT_EQ(UI_EqMachining::mDecorationWpIdx, ForgingWorld::kBase);
}

// ---- captures ----

class UI_EqForgingCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        F::ResetStatics();
        ui_test::InstallLayouts(t);
        ForgingWorld::Install();
    }
    void TearDown() override {
        F::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
        F::ResetStatics();
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
    }
    void Shot(const char* name) {
        t.step(2);
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
};

TEST_F(UI_EqForgingCaptureTest, CapturesOfThePagesAndTheAnimation) {
    F::SetEquip(ForgingWorld::kBase);
    F::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return F::Inst()->IsLoaded(); }, 300));
    F& s = *F::Inst();
    t.stepFor(1.0);
    Shot("ui_forging_list_locked_row");
    s.BtnListClick(&s.object().transform().find("UI_EqForging/G_ForgList/P_ScrollView/G_Obj_0")->object());
    t.stepFor(1.0);
    Shot("ui_forging_short_of_a_material");

    ForgingWorld::Weapon(500, 3, 20, 5);
    ForgingWorld::Weapon(600, 4, 10, 6);
    for (const char* m : {"WP51", "WP52", "WP6"}) StandInModel(m);
    PacketData answer = Packet(Answer(1, 2, 1, 600, {37001, 3, 0, 0, 0, 0}));
    s.ReceiveEqForg(GrowthReplies::ApplyEqForg(GrowthReplies::ReadEqForge(answer)));
    t.stepFor(2.0);
    Shot("ui_forging_animation_before_switch");
    t.stepFor(1.5);
    Shot("ui_forging_animation_after_switch");
    s.BtnCloseAniClick();
    t.stepFor(0.6);
    Shot("ui_forging_details");
}

}  // namespace
