// The gacha page against the game server of the login bench: its tabs, banner strip, time bar, prices, draw
// buttons, cost checks and draw request; the card list and the rate list.

#include "app/FrameTaskManager.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_GashaponProb.h"
#include "ui/system/LoginBench.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using G = UI_GashaponNew;
using K = UI_GashaponNew::EBtnHireKind;
using R = UI_GashaponNew::ERecuritType;

namespace UI_GashaponNewTest_cpp {
// Stores a text under its id in the common dictionary and replaces any earlier one, so a test can
// call it after StubTexts to override a stub.
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}
}  // namespace UI_GashaponNewTest_cpp

// Every text the page composes, as its id and its placeholders, so that a test reads what was composed.
void StubTexts() {
    // The words are short and the placeholders keep the index of their argument, so an expected
    // string shows which value went where. For example, 15002 filled with "rare(Gold)" and 1 reads
    // "draw rare(Gold) x1?". In 15009 the third argument comes first, which would expose arguments
    // passed in the order of the text.
    const std::pair<std::int32_t, const char16_t*> texts[] = {
        {2, u"C"},
        {15002, u"draw {0} x{1}?"},
        {15003, u"FP"},
        {15004, u"T"},
        {15006, u"short {0}"},
        {15007, u"buy {0} at {1} x{2}"},
        {15008, u"clear {0}"},
        {15009, u"step {2}: {1} for {0}"},
        {15011, u"normal({0})"},
        {15012, u"rare({0})"},
        {15013, u"no order"},
        {15033, u"rare note"},
        {15050, u"ten {0} at {1}"},
        {15055, u"bag warning"},
        {15059, u"rookie {0} at {1}"},
        {15069, u"chance {0}/{1}"},
        {15070, u"chance full"},
        {15074, u"forge {0} x{1}?"},
        {15078, u"no refine"},
        {15086, u"{0}h{1}m"},
        {15087, u"cards"},
        {15088, u"weapons"},
        {15097, u"{0}d{1}h"},
        {15098, u"{0}m"},
        {15201, u"bal {0}={1}+{2}"},
    };
    for (const auto& [id, text] : texts) UI_GashaponNewTest_cpp::Text(id, text);
    // These three texts live in dictionaries of their own, not in the common one. Entry 90 is the
    // ticket name that Machine() gives to each machine, which is why "Gold" turns up in the
    // expected messages.
    GData::mUIStrDic.insert_or_assign(8034, TTextData{8034, u"char rates"});
    GData::mUIStrDic.insert_or_assign(8037, TTextData{8037, u"equip rates"});
    GData::mGachaStrDic.insert_or_assign(90, TTextData{90, u"Gold"});
}

// Builds a machine record without storing it. Dates are two-digit year, month, day and hour, so
// the default opening is the start of 1 January 2025. CloseDate keeps its default, which the page
// treats as no end and shows without a time bar. A test that sorts machines has to change OpenDate
// or GachaOrder itself.
TGachaMachine Machine(std::uint16_t id, std::uint8_t hire, std::uint16_t consume, std::uint8_t sale = 1) {
    TGachaMachine m;
    m.GachaID = id;
    m.HireKind = hire;
    m.ConsumeType = consume;
    m.SaleType = sale;
    m.OneGachaPrice = 25;
    m.TenGachaPrice = 250;
    m.TicketNameID = 90;
    m.OpenDate = {25, 1, 1, 0};
    return m;
}

// Stores the machine together with its save record. Both are needed for a machine to appear on the
// page: tests that erase only the save see its banner go. The save's GachaID is overwritten here,
// so callers can pass just the fields they care about, such as {.Step = 4}.
void Put(const TGachaMachine& m, TGachaSave save = {}) {
    GData::mGachaMachineDic.insert_or_assign(m.GachaID, m);
    save.GachaID = m.GachaID;
    GData::mGachaSaveDic.insert_or_assign(m.GachaID, save);
}

namespace UI_GashaponNewTest_cpp {
// Adds a character with only the fields that the lists sort and group by: its rarity and its
// occupation.
void Char(std::uint16_t id, std::uint8_t rare, std::uint8_t occu = 0) {
    TBattleCharData c;
    c.charID = id;
    c.rareVal = rare;
    c.occuType = occu;
    GData::mBattleCharDic.insert_or_assign(id, c);
}
}  // namespace UI_GashaponNewTest_cpp

// One machine of each kind the draw buttons tell apart: crystal characters with the chance bar, order tickets and
// two pick-ups; friend points; a step machine of three steps whose second step draws 5 for 150; weapons with
// three pick-ups that take refine tickets. Cards 1 to 6 each.
struct MachineKinds {
    TGachaMachine crystal, friendPts, step, weapon;
};
// Returns the four machines for the caller to adjust and then store with Put. The step record is
// the exception, since it goes into the store at once, so BeginPage must have run before this call
// and not after it.
MachineKinds Kinds(std::uint16_t crystal, std::uint16_t friendPts, std::uint16_t step, std::uint16_t weapon) {
    MachineKinds k{Machine(crystal, 0, 1), Machine(friendPts, 0, 2), Machine(step, 0, 1, 4), Machine(weapon, 1, 1)};
    k.crystal.Chance = 1;
    k.crystal.TargetNum = 2;
    k.crystal.OrderTicketUsable = 1;
    k.step.StepNum = 3;
    // A step record's key is the machine id times 100 plus the step number, so machine 12 has its
    // second step at 1202. The id is widened first because 10503 gives 1050302, which does not fit
    // in 16 bits.
    const std::uint32_t second = std::uint32_t{step} * 100 + 2;
    GData::mGachaStepDic.insert_or_assign(second, TGachaStep{second, 5, 150});
    k.weapon.TargetNum = 3;
    k.weapon.OrderTicketUsable = 1;
    for (TGachaMachine* m : {&k.crystal, &k.friendPts, &k.step, &k.weapon})
        for (std::uint16_t c = 1; c <= 6; ++c) m->CardAry.push_back(c);
    return k;
}

// What both fixtures start from: an empty store with the texts, room in the bags, no machine chosen.
void BeginPage() {
    // The reset comes first because it would wipe the texts and bag sizes set below it.
    GData::ResetStore();
    StubTexts();
    GData::PlayerCharacterBagCountMax = 100;
    GData::PlayerWeaponBagCountMax = 100;
    // The chosen machine and tab are static members of the page class and not part of the store,
    // so they outlive both the page and ResetStore. Without these two lines a test would start on
    // the tab the previous one left.
    G::mNowGachaID = 0;
    G::mGachaListKind = G::EGachaKind::Unused;
}

// Shared end of both fixtures. The windows are closed and given a frame before the store is
// emptied, so nothing still on screen has to draw from cleared records.
void EndPage(engine::testkit::TestEngine& t) {
    UI_MsgBox::CloseAndDestroy();
    UI_GashaponProb::CloseAndDestroy();
    UI_GashaponNew::CloseAndDestroy();
    t.step();
    GData::ResetStore();
}

// Runs the page against a connected game server. Tests usually fill the store, set the flags, call
// Open, and then read the widgets or the frames that were sent.
class UI_GashaponNewTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        BeginPage();
        GData::mQEVSocket = game;
        GData::mLURSocket = lobby;
        GData::mRoleData.freeMoney = 1000;
        GData::mGachaFlag = 0x01;  // today's free friend draw used
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // Requests from the page need a live connection, so the set-up stops here if none is made
        // within 20 steps.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
    }
    void TearDown() override {
        EndPage(t);
        LoginBench::TearDown();
    }
    // Opens the page and answers its server-time request.
    G& Open(std::uint32_t serverTime = 0, std::array<std::uint16_t, 3> rookie = {300, 400, 500}) {
        // The page has to be loaded and stepped before the reply is delivered, because the reply
        // answers the request made while it opens. The reference stays valid until EndPage
        // destroys the page.
        ShowLoaded<UI_GashaponNew>(t);
        t.step();
        TimeReply(serverTime, rookie);
        return *G::Inst();
    }
    void TimeReply(std::uint32_t serverTime = 0, std::array<std::uint16_t, 3> rookie = {300, 400, 500}) {
        // The reply carries the server time, the flag byte, the three rookie prices and a final
        // zero, in that order. The flag is echoed from the store, so a flag set before Open or
        // Redraw survives the reply; a constant here would undo what the test prepared.
        Deliver(
            14, 1,
            wire::Writer().u32(serverTime).u8(GData::mGachaFlag).u16(rookie[0]).u16(rookie[1]).u16(rookie[2]).u32(0));
        t.step(2);
    }
    // A refresh, answered when it asked the server's time.
    void Redraw() {
        G::Inst()->RefreshGacha();
        t.step(2);
        // Not each refresh sends a request, so the reply depends on the page waiting for one. A
        // refresh that did ask would otherwise leave the page waiting and block later clicks.
        if (GFunction::IsWaitServer()) TimeReply();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &G::Inst()->object()); }
    const UI_MsgBox::TShown& Box() { return UI_MsgBox::Inst()->Shown(); }
    // Collects the payload of each draw request sent so far, oldest first. A payload is the
    // machine id in two bytes, low byte first, then the number of draws: ten draws on machine 60
    // are {60, 0, 10}.
    std::vector<std::vector<std::uint8_t>> Draws() {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(14, 2)) out.push_back(f.payload);
        return out;
    }
};

TEST_F(UI_GashaponNewTest, TheKindOfAMachineFollowsSaleTypeThenCurrencyThenWhatItGives) {
    // The rows are built to clash, so they prove the precedence. The first has the friend currency
    // and gives weapons, yet its sale type 4 makes it a step machine. The second has the same
    // currency and hire kind without that sale type, and the currency wins.
    const struct {
        std::uint8_t sale, hire;
        std::uint16_t consume;
        G::EGachaKind kind;
    } cases[] = {{4, 1, 2, G::EGachaKind::Step},
                 {1, 1, 2, G::EGachaKind::Friend},
                 {1, 2, 1, G::EGachaKind::Equipment},
                 {1, 0, 1, G::EGachaKind::Character},
                 {5, 0, 10001, G::EGachaKind::Character}};
    std::uint16_t id = 1;
    for (const auto& c : cases) {
        GData::mGachaMachineDic.insert_or_assign(id, Machine(id, c.hire, c.consume, c.sale));
        EXPECT_EQ(G::GetGachaKind(id), c.kind) << id;
        ++id;
    }
    EXPECT_EQ(G::GetGachaKind(999), G::EGachaKind::Character) << "an unknown machine is an empty record";
    // Id 2 is the friend row of the table above, as ids were handed out from 1 in table order.
    // Choosing a machine also moves the static tab to that machine's kind.
    G::SetGachaID(2);
    EXPECT_EQ(G::mGachaListKind, G::EGachaKind::Friend);
}

TEST_F(UI_GashaponNewTest, TheGettersAnswerEmptyRecordsAndReadCardsByKind) {
    EXPECT_EQ(GFunction::GetGachaMachine(7).GachaID, 0);
    EXPECT_EQ(GFunction::GetGachaStep(701).StepID, 0u);
    EXPECT_TRUE(GFunction::GetGachaProb(7).ProbDic.empty());
    EXPECT_EQ(GFunction::GetGachaBtnSpriteName(3), "");
    GData::mGachaBtnDic.insert_or_assign(3, TTextUshortIdData{3, u"tab_equip"});
    EXPECT_EQ(GFunction::GetGachaBtnSpriteName(3), "tab_equip");
    // The character, the weapon and the armour share id 11 but differ in rarity and occupation, so
    // a lookup in the wrong dictionary gives a wrong number instead of passing by chance. For
    // armour the occupation is read from armorKind.
    UI_GashaponNewTest_cpp::Char(11, 5, 3);
    TWeapon w;
    w.weaponID = 11;
    w.rareVal = 4;
    w.occuType = 2;
    GData::mWeaponDic.insert_or_assign(11, w);
    TArmor a;
    a.armorID = 11;
    a.rareVal = 3;
    a.armorKind = 6;
    GData::mArmorDic.insert_or_assign(11, a);
    const struct {
        EHireKind kind;
        int rare, occu;
    } cases[] = {{EHireKind::Character, 5, 3},
                 {EHireKind::Weapon, 4, 2},
                 {EHireKind::Equip, 3, 6},
                 {static_cast<EHireKind>(9), 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GFunction::GetCardRare(11, c.kind), c.rare);
        EXPECT_EQ(GFunction::GetCardOccuType(11, c.kind), c.occu);
    }
    EXPECT_EQ(GFunction::GetCardOccuType(11, EHireKind::Item), 0);
}

TEST_F(UI_GashaponNewTest, RookieDrawsAndStepUpPricesFollowTheFlagsAndTheSavedStep) {
    // In these cases bits 0x04, 0x08 and 0x80 each take one of three rookie draws: 0x0C has two of
    // them set and leaves 1, 0x8C has all three and leaves 0. Bit 0x02 ends the offer whatever the
    // others say, so 0x02 alone already gives 0.
    const struct {
        std::uint8_t flag;
        int left;
    } flags[] = {{0x00, 3}, {0x04, 2}, {0x0C, 1}, {0x8C, 0}, {0x02, 0}, {0x86, 0}};
    for (const auto& f : flags) {
        GData::mGachaFlag = f.flag;
        EXPECT_EQ(G::GetRookieHireTime(), f.left) << int(f.flag);
    }
    TGachaMachine m = Machine(10, 0, 1);
    // One price for each saved step. The zero in the third place means no special price, so that
    // step falls back to the normal 250.
    m.TenTimesPrice = {150, 200, 0};
    Put(m);
    G& g = Open();
    // Set after Open, which has already delivered the rookie prices 300, 400 and 500. One used
    // draw selects the second of them, 400, ahead of the machine's own step price of 150.
    GData::mGachaFlag = 0x04;
    EXPECT_EQ(g.GetGachaRecuritPrice(10, R::TenGacha), 400) << "only bit 2: the second rookie price";
    GData::mIsNovice = true;
    EXPECT_EQ(g.GetGachaRecuritPrice(10, R::TenGacha), 150) << "no rookie offer in the tutorial";
    GData::mIsNovice = false;
    // Ends the rookie offer so that the step prices show through. Steps 0 and 1 take 150 and 200,
    // step 2 finds the zero entry, and step 3 lies past the array; both of the last two must give
    // 250.
    GData::mGachaFlag = 0x02;
    for (const auto& [step, price] : std::vector<std::pair<int, int>>{{0, 150}, {1, 200}, {2, 250}, {3, 250}}) {
        GData::mGachaSaveDic[10].Step = static_cast<std::uint8_t>(step);
        EXPECT_EQ(g.GetGachaRecuritPrice(10, R::TenGacha), price) << step;
    }
    EXPECT_EQ(g.GetGachaRecuritPrice(10, R::OneGacha), 25);
    // A draw paid with the machine's own order ticket has no price in currency.
    EXPECT_EQ(g.GetGachaRecuritPrice(10, R::PrivateRare), 0);
}

TEST_F(UI_GashaponNewTest, TheButtonsTakeTheFirstMatchingCase) {
    const MachineKinds k = Kinds(10, 11, 12, 13);
    // A saved step of 7 fills the chance bar completely, as the fill of 1.0 below confirms. The
    // rookie offer must still win the ten-draw button while both apply.
    Put(k.crystal, {.Step = 7});
    Put(k.friendPts);
    Put(k.step, {.Step = 4});
    Put(k.weapon);
    GData::mRoleData.RareRefineTicket = 1;
    GData::mGachaFlag = 0x00;
    G& g = Open();
    // Chooses the machine, redraws, and checks that the refresh kept the choice. ASSERT returns
    // from the lambda only, so after a failure the test goes on and later expectations may fail
    // too.
    const auto select = [&](std::uint16_t id) {
        G::SetGachaID(id);
        Redraw();
        ASSERT_EQ(g.NowGachaID(), id);
    };
    select(10);
    EXPECT_EQ(g.ButtonKind(1), K::Rookie);
    EXPECT_EQ(Ui().text("UI_GashaponNew/Hire/B_HireTen/CostNum"), u"300");
    EXPECT_TRUE(Ui().activeSelf("UI_GashaponNew/Chance"));
    EXPECT_FLOAT_EQ(Ui().find("UI_GashaponNew/Chance/Fill")->getComponent<engine::Sprite>()->fillAmount(), 1.0f);
    // A friend machine uses the single middle button. With flag 0x00 today's free draw is unused,
    // so the button shows no cost.
    select(11);
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/Hire/B_HireOne"));
    EXPECT_EQ(g.ButtonKind(2), K::FriendFree);
    EXPECT_EQ(Ui().text("UI_GashaponNew/Hire/B_HireStep/CostNum"), u"");
    // The saved step 4 lies beyond the machine's three steps and wraps round to the second, whose
    // record gives both the price of 150 and the 5 draws on the mark.
    select(12);
    EXPECT_EQ(g.ButtonKind(2), K::Step);
    EXPECT_EQ(Ui().text("UI_GashaponNew/Hire/B_HireStep/CostNum"), u"150") << "step 4 of 3 uses record 1202";
    EXPECT_EQ(Ui().text("UI_GashaponNew/Hire/B_HireStep/StepMark/Num"), u"5");
    // Holding one rare refine ticket turns the weapon machine's single draw into a ticket draw, so
    // the cost reads 1 ticket and not 25 crystals.
    select(13);
    EXPECT_EQ(g.ButtonKind(0), K::RareRefine);
    EXPECT_EQ(Ui().text("UI_GashaponNew/Hire/B_HireOne/CostNum"), u"1");
    EXPECT_EQ(Ui().find("UI_GashaponNew/Hire/B_HireOne/CostIcon")->getComponent<engine::Sprite>()->spriteName(),
              "UIr_013_2");
    // With 0x02 set the rookie case no longer matches, and machine 10, unchanged otherwise, falls
    // through to the ordinary crystal ten-draw.
    GData::mRoleData.RareRefineTicket = 0;
    GData::mGachaFlag = 0x03;
    select(10);
    EXPECT_EQ(g.ButtonKind(1), K::CrystalCharTen);
    EXPECT_EQ(Ui().find("UI_GashaponNew/Hire/B_HireTen/Title")->getComponent<engine::Sprite>()->spriteName(), "UIw_42");
    EXPECT_EQ(Ui().find("UI_GashaponNew/Hire/B_HireTen/Background")->getComponent<engine::Sprite>()->spriteName(),
              "UIp_120");
}

// StepNum keeps its default here and there is no step record either.
TEST_F(UI_GashaponNewTest, AStepMachineWithoutStepsHidesItsButtonAndDrawsNothing) {
    Put(Machine(12, 0, 1, 4));
    G& g = Open();
    G::SetGachaID(12);
    Redraw();
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/Hire/B_HireStep"));
    // The handler is called directly because the hidden button cannot be clicked. It has to refuse
    // by itself: no request goes out and a warning is logged.
    g.ClickedBtnHire(12, R::Step);
    EXPECT_TRUE(Draws().empty());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "has no steps"));
}

TEST_F(UI_GashaponNewTest, TabsSitByHowManyKindsArePresentAndTheListSortsNewestFirst) {
    TGachaMachine equip = Machine(20, 1, 1);
    TGachaMachine stepA = Machine(21, 0, 1, 4);
    stepA.StepNum = 1;
    stepA.OpenDate = {25, 3, 1, 0};
    // B and A open on the same day, so the order of 5 puts B first. C opens a month later and
    // leads the list although its order is not raised, which shows that the date is compared
    // before the order. The expected list is therefore 23, 22, 21.
    TGachaMachine stepB = stepA;
    stepB.GachaID = 22;
    stepB.GachaOrder = 5;
    TGachaMachine stepC = stepA;
    stepC.GachaID = 23;
    stepC.OpenDate = {25, 4, 1, 0};
    for (const auto& m : {equip, stepA, stepB, stepC}) Put(m);
    Open();
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/TopBtn/B_Friend"));
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/TopBtn/B_Char"));
    // Only two kinds are present, so their tabs sit evenly at 174 on either side of the centre and
    // the two unused tabs are hidden.
    EXPECT_FLOAT_EQ(Ui().find("UI_GashaponNew/TopBtn/B_Equip")->transform().localPosition().x, -174.0f);
    EXPECT_FLOAT_EQ(Ui().find("UI_GashaponNew/TopBtn/B_Step")->transform().localPosition().x, 174.0f);
    Ui().click("UI_GashaponNew/TopBtn/B_Step");
    t.step(2);
    EXPECT_EQ(G::Inst()->ShowList(), (std::vector<std::uint16_t>{23, 22, 21}));
}

TEST_F(UI_GashaponNewTest, TheStripWrapsFiveBannersAroundTheSelectedMachine) {
    Put(Machine(30, 0, 1));
    TGachaMachine second = Machine(31, 0, 1);
    // Opening a year earlier places machine 31 second, so index 0 is machine 30 and index 1 is
    // machine 31.
    second.OpenDate = {24, 1, 1, 0};
    Put(second);
    G::SetGachaID(31);
    G& g = Open();
    // The third of the five banners is the selected machine and the others count away from it,
    // wrapping round the list. With two machines and index 1 in the middle this gives 1, 0, 1, 0,
    // 1.
    EXPECT_EQ(g.BannerIndexes(), (std::vector<std::int32_t>{1, 0, 1, 0, 1}));
    EXPECT_TRUE(Ui().activeSelf("UI_GashaponNew/Banner/B_Left"));
    g.BannerCenter(g.BannerAt(0));
    EXPECT_EQ(g.BannerIndexes(), (std::vector<std::int32_t>{1, 0, 1, 0, 1}));
    EXPECT_EQ(g.NowGachaID(), 31) << "two banners left: the middle one names index 1 again";
    // Banner 3 is one to the right of the middle and carries index 0, so centring it selects
    // machine 30.
    g.BannerCenter(g.BannerAt(3));
    EXPECT_EQ(g.NowGachaID(), 30);
    // Recycling banners must keep the strip evenly spaced: five banners have four gaps of 706
    // between the first and the last, wherever the strip has moved to.
    EXPECT_FLOAT_EQ(g.BannerAt(4)->transform().localPosition().x - g.BannerAt(0)->transform().localPosition().x,
                    4 * 706.0f);

    // Without its save, machine 31 leaves the list though its record remains. One machine fills
    // all five places with index 0, and as there is nothing to move to, the arrow and the drag
    // area go away.
    GData::mGachaSaveDic.erase(31);
    Redraw();
    EXPECT_EQ(g.BannerIndexes(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/Banner/B_Left"));
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/Banner/DragArea"));
}

TEST_F(UI_GashaponNewTest, AnEmptyTabShowsNoBannerAndNoDrawButtons) {
    Put(Machine(30, 0, 1));
    G& g = Open();
    // Clearing the saves while the page is open empties the tab although machine 30 is still in
    // the dictionary. The page must drop its selection to 0 instead of keeping the machine it
    // showed before.
    GData::mGachaSaveDic.clear();
    Redraw();
    EXPECT_TRUE(g.BannerIndexes().empty());
    EXPECT_EQ(g.NowGachaID(), 0);
    for (const char* b : {"B_HireOne", "B_HireTen", "B_HireStep"})
        EXPECT_FALSE(Ui().activeSelf(std::string("UI_GashaponNew/Hire/") + b)) << b;
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/B_Prop"));
}

TEST_F(UI_GashaponNewTest, TheTimeBarCountsDownToTheCloseDate) {
    TGachaMachine m = Machine(40, 0, 1);
    m.CloseDate = {30, 1, 2, 12};
    Put(m);
    G& g = Open();
    const engine::DateTime close = *engine::DateTime::tryMake(2030, 1, 2, 12);
    // Each row hits one of the three formats: 1620 minutes are 1 day and 3 hours, 125 minutes are
    // 2 hours and 5 minutes, and 40 minutes have no hour part.
    const struct {
        int minutesBefore;
        const char16_t* text;
    } cases[] = {{27 * 60, u"1d3h"}, {2 * 60 + 5, u"2h5m"}, {40, u"40m"}};
    for (const auto& c : cases) {
        g.SetTimeBar(40, close.addMinutes(-c.minutesBefore));
        EXPECT_EQ(Ui().text("UI_GashaponNew/TimeBar/Label"), c.text);
    }
    // This machine has no close date. The bar was visible for machine 40 just before, so the call
    // must actively hide it.
    TGachaMachine open = Machine(41, 0, 1);
    Put(open);
    g.SetTimeBar(41, close);
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/TimeBar"));
}

TEST_F(UI_GashaponNewTest, AFreeFriendDrawIsSentAtOnceAndASecondTapSendsNothing) {
    Put(Machine(50, 0, 2));
    // Set before Open so that the server-time reply repeats it and the page offers the free draw.
    GData::mGachaFlag = 0x00;
    G::SetGachaID(50);
    Open();
    Ui().click("UI_GashaponNew/Hire/B_HireStep");
    t.step(2);
    // The first request has not been answered at this point, so the second tap falls into the wait
    // and must not send another draw.
    Ui().click("UI_GashaponNew/Hire/B_HireStep");
    t.step(2);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0], (std::vector<std::uint8_t>{50, 0, 1}));
    // Sending a draw also records its machine for the mission code. No message box appears, since
    // a free draw has nothing to confirm.
    EXPECT_EQ(GMissionMgr::mHireGachaID, 50);
    EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
}

TEST_F(UI_GashaponNewTest, AMissingOwnTicketIsOfferedForCrystalsAndYesSendsTheDraw) {
    // This machine is paid with its own tickets. Ten draws need 10, the save holds 4, so 6 are
    // missing, and at 3 crystals each they cost 18. The name in the message joins text 90, "Gold",
    // and text 15004, "T".
    TGachaMachine m = Machine(60, 0, 10001);
    m.OneGachaPrice = 3;
    m.TenGachaPrice = 10;
    Put(m, {.Ticket = 4});
    G::SetGachaID(60);
    G& g = Open();
    g.ClickedBtnHire(60, R::TenGacha);
    t.step(2);
    EXPECT_EQ(Box().msgStr, u"buy GoldT at 3 x6");
    // Lowered after the box has opened, so it is the check made on pressing Yes that has to notice
    // the missing crystal.
    GData::mRoleData.freeMoney = 17;
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    t.step(2);
    EXPECT_TRUE(Draws().empty()) << "17 crystals do not buy 6 tickets at 3";
    // Exactly the 18 crystals needed, which must be enough. The box is closed and the draw clicked
    // again, so that the second attempt starts from a new message.
    GData::mRoleData.freeMoney = 18;
    UI_MsgBox::Inst()->Close();
    g.ClickedBtnHire(60, R::TenGacha);
    t.step(2);
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    t.step(2);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0], (std::vector<std::uint8_t>{60, 0, 10}));
}

TEST_F(UI_GashaponNewTest, ConfirmationsAreComposedFromTheirTexts) {
    TGachaMachine order = Machine(70, 0, 1);
    // A machine that accepts order tickets and has 2 of its own rare ones saved makes its single
    // draw with such a ticket. Machines 71 and 72 accept none.
    order.OrderTicketUsable = 1;
    Put(order, {.RareOrderTicket = 2});
    Put(Machine(71, 0, 1));
    TGachaMachine noOrder = Machine(72, 0, 1);
    Put(noOrder);
    GData::mGachaFlag = 0x04;
    G& g = Open();
    EXPECT_EQ(G::SingleDrawKind(70), R::PrivateRare);
    EXPECT_EQ(g.GetRecuritMsg(70, R::PrivateRare), u"draw rare(Gold) x1?\nrare note");
    // Flag 0x04 marks one rookie draw as used, so the message offers the second at 400 in place of
    // the normal 250. In the balance line the last term is the free money from SetUp: 1000 = 0 +
    // 1000.
    EXPECT_EQ(g.GetRecuritMsg(71, R::TenGacha), u"draw 400 C x10?\n[FEA042]\nrookie 2 at 400[-]\n\nbal 1000=0+1000");
    // Asking whether a draw can be paid has a side effect: a refusal opens the message box with
    // the reason, here that the machine takes no order tickets.
    EXPECT_FALSE(g.IsConsumeEnough(72, R::PublicRare));
    EXPECT_EQ(Box().strID, 15013);
    GData::PlayerCharacterBagCountMax = 10;
    GData::PlayerCharacterBag.assign(1, TCharacterData{});  // 9 below the maximum: ten do not fit, one does
    EXPECT_NE(g.GetRecuritMsg(71, R::TenGacha).find(u"\n\nbag warning"), std::u16string::npos);
    EXPECT_EQ(g.GetRecuritMsg(71, R::OneGacha).find(u"bag warning"), std::u16string::npos);
}

// The tutorial's lent crystals are shown and pay its own draw; the store keeps the server's count, so they pay
// neither another machine's draw nor anything in the store.
TEST_F(UI_GashaponNewTest, LentCrystalsPayTheTutorialsDrawAndNothingElse) {
    Put(Machine(G::TUTORIAL_GACHA_ID, 0, 1));
    Put(Machine(71, 0, 1));
    G& g = Open();
    // The server's count of 10 is below the price of 25, so a draw that passes can only have been
    // paid with lent crystals.
    GData::mRoleData.freeMoney = 10;
    UI_NoviceTeaching::SetFreeMoney();
    EXPECT_EQ(GFunction::CrystalsHeld(), 10u);
    EXPECT_TRUE(g.IsConsumeEnough(G::TUTORIAL_GACHA_ID, R::OneGacha));
    EXPECT_FALSE(g.IsConsumeEnough(71, R::OneGacha)) << "another machine's draw";
    EXPECT_FALSE(GFunction::IsCrystalEnough(25, nullptr, nullptr, nullptr, EProductType::All, {})) << "the store's";
    // Lent crystals are kept apart from the role data, so they have to be taken back explicitly,
    // which also keeps them from reaching later tests.
    UI_NoviceTeaching::ForgetFreeMoney();
    EXPECT_FALSE(g.IsConsumeEnough(G::TUTORIAL_GACHA_ID, R::OneGacha)) << "nothing lent";
}

TEST_F(UI_GashaponNewTest, TheCardListPlacesRowsUnderRarityHeaders) {
    TGachaMachine m = Machine(80, 0, 1);
    m.TargetNum = 0;
    for (std::uint16_t id : {101, 102, 103, 104}) m.CardAry.push_back(id);
    // The rarities cover both ends: 6 is listed under the header for 5 and 0 under the header for
    // 1. Two headers and four cards make the six rows expected below.
    UI_GashaponNewTest_cpp::Char(101, 6);
    UI_GashaponNewTest_cpp::Char(102, 5, 2);
    UI_GashaponNewTest_cpp::Char(103, 5, 1);
    UI_GashaponNewTest_cpp::Char(104, 0);
    Put(m);
    G::SetGachaID(80);
    G& g = Open();
    Ui().click("UI_GashaponNew/B_CharShow");
    t.step(2);
    const auto& rows = g.CardRows();
    ASSERT_EQ(rows.size(), 6u);
    const float top = Ui().find("UI_GashaponNew/CharPanel/ShowArea/CharPickUp")->transform().localPosition().y;
    EXPECT_TRUE(rows[0].header);
    EXPECT_EQ(rows[0].rarity, 5);
    EXPECT_FLOAT_EQ(rows[0].y, top) << "no pick-ups, no gap";
    EXPECT_EQ(rows[1].cardID, 101);
    EXPECT_EQ(rows[2].cardID, 103) << "occupation 1 before 2";
    EXPECT_EQ(rows[3].cardID, 102);
    EXPECT_TRUE(rows[4].header);
    EXPECT_EQ(rows[4].rarity, 1) << "rarity 0 falls under rarity 1";
    // The second header comes after one header and three cards of 48 each, plus a gap of 18
    // between the two groups.
    EXPECT_FLOAT_EQ(rows[4].y, top - 48 * 4 - 18);
    EXPECT_EQ(rows[5].cardID, 104);
    Ui().click("UI_GashaponNew/CharPanel/B_Close");
    t.step(2);
    EXPECT_FALSE(Ui().activeSelf("UI_GashaponNew/CharPanel"));
}

TEST_F(UI_GashaponNewTest, AnEquipmentPickUpShowsItsCardAndTheInfoOfItsKind) {
    TWeapon w;
    w.weaponID = 7;
    w.rareVal = 4;
    // Attack orders are read up to the zero, so 2 and 1 fill the first two slots with their own
    // pictures and the third slot is hidden.
    w.atkID = {2, 1, 0};
    w.baseAtk = 120;
    GData::mWeaponDic.insert_or_assign(7, w);
    TArmor a;
    a.armorID = 8;
    a.rareVal = 3;
    a.baseDef = 45;
    GData::mArmorDic.insert_or_assign(8, a);
    G& g = Open();
    const std::string at = "UI_GashaponNew/CharPanel/ShowArea/EquipPickUp/";
    engine::SceneObject* entry = Ui().find("UI_GashaponNew/CharPanel/ShowArea/EquipPickUp");
    ASSERT_NE(entry, nullptr);
    const auto sprite = [&](const std::string& path) {
        return Ui().find(at + path)->getComponent<engine::Sprite>()->spriteName();
    };
    // The setter fills the entry although the panel around it was never opened; activeSelf is then
    // checked on the info blocks themselves.
    g.SetWeaponPickUpObj(entry, 7);
    EXPECT_NE(sprite("Card/S_Rarity"), "00_Ns") << "the card widget takes the piece's rarity frame";
    EXPECT_TRUE(Ui().activeSelf(at + "WeaponInfo"));
    EXPECT_FALSE(Ui().activeSelf(at + "ArmorInfo"));
    EXPECT_FALSE(Ui().activeSelf(at + "ItemInfo"));
    EXPECT_EQ(sprite("WeaponInfo/Skill/AtkOrder1"), "UIw_11b");
    EXPECT_EQ(sprite("WeaponInfo/Skill/AtkOrder2"), "UIw_11a");
    EXPECT_FALSE(Ui().activeSelf(at + "WeaponInfo/Skill/AtkOrder3")) << "two attack orders, two slots";
    EXPECT_EQ(Ui().text(at + "WeaponInfo/L_Atk"), u"120");
    EXPECT_EQ(Ui().text(at + "WeaponInfo/L_Range"), u"");
    // The same entry is used again for an armour, so the weapon block shown a moment ago has to be
    // switched off.
    g.SetArmorPickUpObj(entry, 8);
    EXPECT_FALSE(Ui().activeSelf(at + "WeaponInfo"));
    EXPECT_TRUE(Ui().activeSelf(at + "ArmorInfo"));
    EXPECT_EQ(Ui().text(at + "ArmorInfo/L_Def"), u"45");
}

TEST_F(UI_GashaponNewTest, TheRateListSharesEachRaritysRemainingWeight) {
    TGachaMachine m = Machine(90, 0, 1);
    for (std::uint16_t id : {1001, 1002, 1003, 1004, 1005}) m.CardAry.push_back(id);
    for (std::uint16_t id : {1001, 1002, 1003}) UI_GashaponNewTest_cpp::Char(id, 5);
    UI_GashaponNewTest_cpp::Char(1004, 6);
    UI_GashaponNewTest_cpp::Char(1005, 9);
    Put(m);
    TGachaProb p;
    p.GachaID = 90;
    // Weights are parts of a million, keyed by rarity or by card id. Card 1001 has 10000 of its
    // own, 1.000%. The 30000 of rarity 5 are shared by its other two cards, 1.500% each, and the
    // rarity line adds both to 4.000%. Card 1004 alone gets the 5000 of rarity 6. Card 1005 has
    // rarity 9, for which there is no weight, so it shows zero and a warning is logged.
    p.ProbDic = {{5, 30000}, {4, 100000}, {6, 5000}, {1001, 10000}};
    GData::mGachaPropDic.insert_or_assign(90, p);
    UI_GashaponProb::Inst()->OpenUI(90);
    ASSERT_TRUE(t.stepUntil([] { return UI_GashaponProb::Inst()->IsLoaded(); }, 60));
    t.step();
    std::vector<std::pair<int, std::u16string>> shown;
    // Rows are reduced to their text and one number, the card id or, for rows without a card, the
    // rarity. Notes and the pick-up title are skipped.
    for (const auto& r : UI_GashaponProb::Inst()->Rows())
        if (r.kind != UI_GashaponProb::Row::Info && r.kind != UI_GashaponProb::Row::PickUpTitle)
            shown.emplace_back(r.cardID ? r.cardID : r.rarity, r.text);
    const std::vector<std::pair<int, std::u16string>> expected = {
        {5, u"4.000%"},    {4, u"10.000%"},   {1001, u"1.000%"}, {5, u""},         {1005, u"0.000%"},
        {1004, u"0.500%"}, {1001, u"1.000%"}, {1002, u"1.500%"}, {1003, u"1.500%"}};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "has rarity 9"));

    // Opening the same window for a machine without rates must also remove the rows of the
    // previous one.
    UI_GashaponProb::Inst()->OpenUI(999);
    t.step();
    ASSERT_EQ(UI_GashaponProb::Inst()->Rows().size(), 1u) << "only the note";
    EXPECT_EQ(UI_GashaponProb::Inst()->Rows()[0].kind, UI_GashaponProb::Row::Info);
}

// The page drawn by the capture backend, without a server: the server time is handed over as its reply would.
class UI_GashaponNewCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    UI_GashaponNewCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}
    void SetUp() override {
        BeginPage();
        GData::mRoleData.freeMoney = 1200;
        GData::mRoleData.FriendPoint = 340;
        GData::mRoleData.Medal2 = 12;
        GData::mRoleData.NormalOrderTicket = 2;
        for (std::uint16_t id = 1; id <= 6; ++id) {
            // Two cards each of rarity 5, 4 and 3, so that the lists show three groups.
            const auto rare = static_cast<std::uint8_t>(id <= 2 ? 5 : id <= 4 ? 4 : 3);
            UI_GashaponNewTest_cpp::Char(id, rare, id % 3);
            GData::mCharStrDic.insert_or_assign(
                id, TCharStrData{id, engine::text::PooledText(u"Card " + engine::text::toString(id)), {}, {}, {}});
            // The weapon machine's cards, with the kind, attack orders and attack its pick-ups show.
            TWeapon w;
            w.weaponID = id;
            w.rareVal = rare;
            w.weaponKind = static_cast<std::uint8_t>(1 + id % 3);
            // Cards 1 to 3 have two attack orders and cards 4 to 6 have one, so the captures show
            // both lengths.
            w.atkID = {static_cast<std::uint8_t>(1 + id % 3), static_cast<std::uint8_t>(id <= 3 ? 2 : 0), 0};
            w.baseAtk = static_cast<std::uint16_t>(100 + 20 * id);
            GData::mWeaponDic.insert_or_assign(id, w);
            GData::mWeaponStrDic.insert_or_assign(
                id, TTwoTextData{id, engine::text::PooledText(u"Blade " + engine::text::toString(id)), {}});
        }
        // Names for weapon kinds 1 to 3, the range that 1 + id % 3 produces above.
        for (std::int32_t kind = 1; kind <= 3; ++kind)
            UI_GashaponNewTest_cpp::Text(29000 + kind, u"Kind " + engine::text::toString(kind));
        MachineKinds k = Kinds(10501, 10502, 10503, 10504);
        k.crystal.CloseDate = {30, 12, 31, 23};
        TGachaMachine ticket = Machine(10505, 0, 10001);
        // The earlier opening date sorts this machine behind the crystal one on the character tab,
        // which then has two banners to show.
        ticket.OpenDate = {24, 1, 1, 0};
        for (std::uint16_t c = 1; c <= 6; ++c) ticket.CardAry.push_back(c);
        Put(k.crystal, {.Step = 3});
        Put(ticket, {.Ticket = 4});
        Put(k.friendPts);
        Put(k.step, {.Step = 4});
        Put(k.weapon);
        TGachaProb p;
        p.GachaID = 10501;
        // The three weights add up to 1000000, so the captured rates make a full 100%.
        p.ProbDic = {{5, 30000}, {4, 100000}, {3, 870000}};
        GData::mGachaPropDic.insert_or_assign(10501, p);
        GData::mGachaFlag = 0x00;
        ui_test::InstallLayouts(t);
    }
    void TearDown() override { EndPage(t); }
    G& Shown() {
        G::Inst()->Show(true);
        // EXPECT is used because ASSERT needs a function that returns void, and this one returns
        // the page.
        EXPECT_TRUE(t.stepUntil([] { return G::Inst()->IsLoaded(); }, 200));
        Redraw();
        return *G::Inst();
    }
    // What the server-time reply does.
    void Redraw() {
        // The time is the start of 2030 in UTC, before the crystal machine's close date of 31
        // December 2030, so its time bar is shown. The call goes straight to the page, as no
        // connection exists to carry a reply.
        G::Inst()->ReceiveServerTime(1893456000u, 300, 400, 500);
        Settle();
    }
    void Settle() { ui_test::SettleFrameTasks(t, 200, 3); }
    // saveCapture gives back an empty result when nothing was written, which counts as a failure.
    void Capture(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()) << name; }
};

TEST_F(UI_GashaponNewCaptureTest, CapturesOfTheTabsButtonsBoxAndLists) {
    G& g = Shown();
    Capture("ui_gacha_rookie_ten");
    EXPECT_EQ(g.ButtonKind(1), K::Rookie);
    GData::mGachaFlag = 0x03;
    Redraw();
    Capture("ui_gacha_full_chance");
    EXPECT_EQ(g.ButtonKind(1), K::CrystalCharTen);
    for (const auto& [kind, name] :
         std::vector<std::pair<G::EGachaKind, const char*>>{{G::EGachaKind::Friend, "ui_gacha_tab_friend"},
                                                            {G::EGachaKind::Equipment, "ui_gacha_tab_equipment"},
                                                            {G::EGachaKind::Step, "ui_gacha_step_machine"}}) {
        // Only the tab is set, not a machine, so the redraw has to pick one of that kind itself.
        G::mGachaListKind = kind;
        Redraw();
        Capture(name);
    }
    g.OpenCharPanel(10504);
    Settle();
    Capture("ui_gacha_card_list_weapons");
    g.CloseCharPanel();
    g.OpenCharPanel(10501);
    Settle();
    Capture("ui_gacha_card_list_characters");
    g.CloseCharPanel();
    // The loop above left the page on the step tab; choosing the machine brings back the character
    // tab before its capture.
    G::SetGachaID(10501);
    Redraw();
    Capture("ui_gacha_tab_character");
    g.ClickedBtnHire(10501, R::TenGacha);
    t.stepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }, 200);
    Settle();
    Capture("ui_gacha_confirmation");
    // Closed first so that the box does not cover the rate list in the next picture.
    UI_MsgBox::Inst()->Close();
    UI_GashaponProb::Inst()->OpenUI(10501);
    t.stepUntil([] { return UI_GashaponProb::Inst()->IsLoaded(); }, 200);
    Settle();
    Capture("ui_gacha_rate_list");
    UI_GashaponProb::CloseAndDestroy();
    GData::mGachaSaveDic.clear();
    Redraw();
    Capture("ui_gacha_empty_tab");
}

}  // namespace
