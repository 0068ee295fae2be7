// The machining screen: the rules the bag and the results share (which beads fit, the grade of a roll, the choices
// kept per page), the two pages as a player taps them, their requests as sent, and what each answer shows.

#include "EquipPagesKit.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/net/BagRoad_Equip.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

namespace {

using M = UI_EqMachining;

// Whether the server's side takes a request as the client sent it, with the bags and rules given.
bool PeerTakes(const wire::ClientFrame& frame, peers::LoginData data, peers::equip::State state) {
    // The frame passes only if it is counted once under true and not at all under false, so a
    // request the road does not recognise fails as surely as one it turns down. Both data and
    // state are taken by value, so the caller's copies stay as they were.
    peers::BagRoad road;
    peers::equip::AddEquipment(road, std::make_shared<peers::equip::State>(std::move(state)));
    road.Apply(u"p", data);
    road.On(u"p", frame);
    return road.Count(frame.main, frame.sub, true) == 1 && road.Count(frame.main, frame.sub, false) == 0;
}

// An id that already has a text gets the new one, so a test can choose its own wording. The pages
// fill {0} and {1} themselves, which lets the tests compare whole sentences.
void CommonText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Every test starts on a connected game socket with empty tables and no piece chosen. Tests put
// rows and owned pieces into GData, choose through the static SetEquip and SetBead, open the page,
// then compare what SentAs recorded and what Deliver changed.
class UI_EqMachiningTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        // The chosen pieces, bead, socket and page kind are statics that outlive the screen, so
        // they are reset on both sides of each test; otherwise one test's choice would show up in
        // the next.
        M::ResetStatics();
        M::mBeadSetKindCheck = nullptr;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        // A running reply wait covers the page and would swallow the taps, so none may be left
        // over from connecting.
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        // The box and the screen go first and get two steps to disappear, while the statics and
        // tables they may still read are in place. Only then is the rest cleared.
        UI_MsgBox::CloseAndDestroy();
        M::CloseAndDestroy();
        t.step(2);
        M::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // The profession goes in as setKind, the value the bead masks are tested against. The result
    // is the card index that SetEquip and FindWeaponByIndex take, built from bag and place, so two
    // weapons in one test need different places.
    std::int32_t Weapon(std::uint16_t id, std::uint8_t occu, std::uint8_t place) {
        return bag_test::Own({.kind = 2, .id = id, .rare = 4, .place = place, .setKind = occu});
    }
    std::int32_t Armor(std::uint16_t id, std::uint8_t kind, std::uint8_t place) {
        return bag_test::Own({.kind = 3, .id = id, .place = place, .setKind = kind});
    }
    // An owned weapon of profession 1 (kind 2) or armour of kind 1 (kind 3) with its rarity, level and sockets.
    std::int32_t Piece(std::uint8_t kind, std::uint16_t id, std::uint8_t rare, std::uint8_t level, std::uint8_t place,
                       std::array<std::uint16_t, 8> able = {}, std::uint8_t order = 0) {
        // The eight values of able are two sockets of four: bead id, first roll, second roll, and
        // a fourth value that an answer clears. Thus {0, 0, 0, 0, 37001, 40, 0, 0} is an empty
        // first socket and a bead in the second. With setKind fixed at 1, a weapon takes beads
        // with bit 0 and an armour those with bit 5.
        return bag_test::Own({.kind = kind,
                              .id = id,
                              .rare = rare,
                              .level = level,
                              .place = place,
                              .able = able,
                              .order = order,
                              .setKind = 1});
    }
    M& Open() {
        // Loading takes a number of steps, so the page is touched only once IsLoaded holds.
        // Choices made before this call are already shown when it returns; later ones need SetUI.
        M::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return M::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *M::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &M::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_EqMachining/" + path; }
    bool Enabled(const std::string& path) { return bag_test::Enabled(Ui(), P(path)); }
    // Taps the message box's right (yes) or left (no) button once it shows.
    void Answer(bool yes) {
        // A failed assertion in here ends only this helper, and the calling test goes on. The
        // twelve steps before the tap keep it from landing while the box is still opening; those
        // after it let the button's action run before the caller checks.
        ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
        t.step(12);
        engine::testkit::UiDriver box(t, &UI_MsgBox::Inst()->object());
        ASSERT_TRUE(box.tap(yes ? "UI_MsgBox/TweenParent/B_Right" : "UI_MsgBox/TweenParent/B_Left"));
        t.step(12);
    }
    // The played list grows until ClearPlayed is called, so a test that expects the effects of one
    // answer alone has to clear it beforehand. The order is the order of playing, and Anchors
    // matches it entry by entry.
    std::vector<std::int32_t> Effects() const {
        std::vector<std::int32_t> ids;
        for (const auto& e : M::Inst()->PlayedEffects()) ids.push_back(e.id);
        return ids;
    }
    std::vector<std::string> Anchors() const {
        std::vector<std::string> at;
        for (const auto& e : M::Inst()->PlayedEffects()) at.push_back(e.anchor);
        return at;
    }
    // Adds both the table row and an owned stack of two. The third value of an effect group is the
    // top of its roll: with {1, 10, 100, 0} a roll of 100 is perfect. The mask holds one bit for
    // each profession or armour kind the bead fits.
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
    // The first argument is a weapon, the second an armour, and -1 stands for none. Profession 1
    // owns bit 0, so mask 0b1 fits and 0b10 does not.
    M::SetEquip(sword, -1);
    EXPECT_TRUE(M::CheckBeadSetKind(0b1));
    EXPECT_FALSE(M::CheckBeadSetKind(0b10));
    M::SetEquip(-1, helm);
    EXPECT_EQ(M::mDecorationWpIdx, -1) << "the armour replaces the weapon";
    // Armour kind 1 owns bit 5, apart from the weapon's bit 0, so the mask that fitted the sword a
    // moment ago is refused here.
    EXPECT_TRUE(M::CheckBeadSetKind(1 << 5));
    EXPECT_FALSE(M::CheckBeadSetKind(0b1));
    M::SetEquip(plain, -1);
    EXPECT_EQ(M::mDecorationArIdx, -1);
    EXPECT_FALSE(M::CheckBeadSetKind(0xFFFF)) << "profession 0 has no bit";

    // A chosen bead that does not fit the next piece is dropped; one that fits stays; the socket goes back to 0.
    const std::int32_t swordBead = Bead(37001, 0b1, {1, 10, 100, 0}, {}, 1);
    M::SetEquip(sword, -1);
    M::SetBead(swordBead);
    // Moved off 0 by hand, since the reset by the next SetEquip could not be seen otherwise.
    // Choosing even the same piece again counts as a new choice for the socket, though not for the
    // bead.
    M::mNowDecorationIdx = 1;
    M::SetEquip(sword, -1);
    EXPECT_EQ(M::mBeadIdx, swordBead);
    EXPECT_EQ(M::mNowDecorationIdx, 0);
    M::SetEquip(-1, helm);
    EXPECT_EQ(M::mBeadIdx, -1);

    // The reorder page keeps its own weapon; beads are not taken there.
    M::mUiKind = M::UIKIND_WPREORDER;
    // SetEquip stores into the choice of the page named by mUiKind, so the helmet chosen for
    // decoration is untouched, and GetNowSelEquipData reads back through the same page kind.
    M::SetEquip(plain, -1);
    M::SetBead(swordBead);
    EXPECT_EQ(M::mReOrderWpIdx, plain);
    EXPECT_EQ(M::mDecorationArIdx, helm);
    EXPECT_EQ(M::mBeadIdx, -1);
    EXPECT_EQ(M::GetNowSelEquipData().eqID, 501);
    // A choice whose place no longer holds that kind gives the empty view.
    GData::PlayerWeaponBag.clear();
    // The stored index is still set; the piece is looked up in the bag at the time of the call, so
    // a weapon that has gone gives id 0 and no stale data.
    EXPECT_EQ(M::GetNowSelEquipData().eqID, 0);
}

TEST_F(UI_EqMachiningTest, TheGradeOfARoll) {
    // One bead with a single group, one with two groups, and one whose top is 0. Id 40000 in the
    // cases has no row at all.
    Bead(37010, 1, {1, 10, 100, 0}, {}, 1);
    Bead(37011, 1, {1, 10, 100, 0}, {2, 10, 50, 0}, 2);
    Bead(37012, 1, {1, 10, 0, 0}, {}, 3);
    struct Case {
        std::uint16_t bead, v1, v2;
        std::int32_t grade;
    };
    // Grade 2 is a roll at the top, 1 starts at 95 of 100, and 94 gives 0. With two groups, the
    // second decides as soon as it reaches grade 1: 48 of 50 turns a perfect 100 into 1, while 10
    // of 50 leaves the 2 standing. A top of 0 and an unknown bead both give 0, so a roll of 0 out
    // of 0 is not perfect.
    for (const Case& c :
         {Case{37010, 100, 0, 2}, Case{37010, 95, 0, 1}, Case{37010, 94, 0, 0},
          Case{37011, 100, 48, 1},  // a big success of group 1 replaces a perfect group 0
          Case{37011, 94, 50, 2}, Case{37011, 100, 10, 2}, Case{37012, 0, 0, 0}, Case{40000, 100, 100, 0}})
        EXPECT_EQ(M::DecorationGrade(c.bead, c.v1, c.v2), c.grade) << c.bead << " " << c.v1 << " " << c.v2;
}

TEST_F(UI_EqMachiningTest, TheAttackOrderSplitsIntoThreeSteps) {
    using Steps = std::array<std::uint8_t, 3>;
    // The order is a three-digit number in base 3, highest digit first, with 1 added to each
    // digit. So 14 = 1×9 + 1×3 + 2 gives 2, 2, 3, and the range runs from 0 to 26.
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
    // Emptied just before the tap, so the line found below must come from closing the box and not
    // from opening the page.
    t.log().clear();
    engine::testkit::UiDriver box(t, &UI_MsgBox::Inst()->object());
    ASSERT_TRUE(box.tap("UI_MsgBox/TweenParent/B_Right"));
    t.step(12);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "page buttons free"));
}

TEST_F(UI_EqMachiningTest, TheHeaderAndSocketsFollowThePieceAndEachPageKeepsItsOwn) {
    // The four pieces cross rarity 3 and 4 with levels around 10. The second socket's icon appears
    // from rarity 4, but its slot opens only at level 10: the rarity 4 piece at level 9 shows the
    // icon locked, and rarity 3 at level 10 shows neither.
    const std::int32_t r3 = Piece(2, 510, 3, 6, 1, {37001, 30, 0, 0, 0, 0, 0, 0});
    const std::int32_t r4 = Piece(2, 511, 4, 9, 2);
    const std::int32_t r4top = Piece(3, 610, 4, 10, 3, {0, 0, 0, 0, 37001, 40, 0, 0});
    const std::int32_t r3top = Piece(2, 512, 3, 10, 4);
    CommonText(10023, u"Empty socket");
    M& s = Open();
    EXPECT_TRUE(Ui().activeSelf(P("G_EqSelect/L_Hint"))) << "nothing chosen";
    EXPECT_FALSE(Ui().activeSelf(P("G_EqSelect/L_EqName")));
    EXPECT_FALSE(Ui().activeSelf(P("G_Page/G_PageDecoration/G_Info")));
    EXPECT_FALSE(Ui().activeSelf(P("G_Page/G_PageDecoration/G_BeadSelect")));
    EXPECT_FALSE(Enabled("G_Page/G_PageDecoration/B_Ok"));

    struct Case {
        std::int32_t piece;
        bool icon1, slot1;
        float bead0, lock0, lock1;
    };
    // The last case stays chosen for the taps below.
    for (const Case& c : {Case{r3, false, false, 1.0f, 0.0f, 0.0f}, Case{r3top, false, false, 0.0f, 0.0f, 0.0f},
                          Case{r4, true, false, 0.0f, 0.0f, 1.0f}, Case{r4top, true, true, 0.0f, 0.0f, 0.0f}}) {
        if (c.piece == r4top)
            M::SetEquip(-1, c.piece);
        else
            M::SetEquip(c.piece, -1);
        // The page is already open and SetEquip only changes the choice, so the header and sockets
        // have to be redrawn before they are read.
        s.SetUI();
        SCOPED_TRACE(c.piece);
        EXPECT_FALSE(Ui().activeSelf(P("G_EqSelect/L_Hint")));
        EXPECT_TRUE(Ui().activeSelf(P("G_EqSelect/G_Bead/G_Bead_0")));
        EXPECT_EQ(Ui().alpha(P("G_EqSelect/G_Bead/G_Bead_0/S_Bead")), c.bead0);
        EXPECT_EQ(Ui().alpha(P("G_EqSelect/G_Bead/G_Bead_0/S_Lock")), c.lock0);
        EXPECT_EQ(Ui().activeSelf(P("G_EqSelect/G_Bead/G_Bead_1")), c.icon1);
        // A hidden icon's lock says nothing, so the lock1 value of the rarity 3 cases is not
        // compared.
        if (c.icon1) {
            EXPECT_EQ(Ui().alpha(P("G_EqSelect/G_Bead/G_Bead_1/S_Lock")), c.lock1);
        }
        EXPECT_EQ(Ui().activeSelf(P("G_Page/G_PageDecoration/G_Info/G_Deco_1")), c.slot1);
    }
    EXPECT_EQ(Ui().text(P("G_Page/G_PageDecoration/G_Info/G_Deco_0/G_Text/L_EffText")), u"Empty socket");
    // No row for bead 37001 is installed in this test, so the check is only that a filled socket
    // does not read as an empty one.
    EXPECT_NE(Ui().text(P("G_Page/G_PageDecoration/G_Info/G_Deco_1/G_Text/L_EffText")), u"Empty socket");

    // The slot tapped takes the chosen background; the reorder tab shows its own (empty) choice, and back again
    // the decoration page still has its piece and slot.
    ASSERT_TRUE(Ui().tap(P("G_Page/G_PageDecoration/G_Info/G_Deco_1")));
    EXPECT_EQ(M::mNowDecorationIdx, 1);
    EXPECT_EQ(Ui().sprite(P("G_Page/G_PageDecoration/G_Info/G_Deco_1/S_Bg")), "UI_059");
    EXPECT_EQ(Ui().sprite(P("G_Page/G_PageDecoration/G_Info/G_Deco_0/S_Bg")), "bak_008");
    ASSERT_TRUE(Ui().tap(P("G_PageTab/G_TabOrder")));
    EXPECT_EQ(M::mUiKind, M::UIKIND_WPREORDER);
    EXPECT_FALSE(Ui().activeSelf(P("G_Page/G_PageDecoration")));
    EXPECT_TRUE(Ui().activeSelf(P("G_EqSelect/L_Hint")));
    EXPECT_FALSE(Ui().activeSelf(P("G_Page/G_PageOrder/G_CostMoney2")));
    EXPECT_FALSE(Enabled("G_Page/G_PageOrder/B_CostMoney2"));
    // Switching tabs does not go through SetEquip, which would put the socket back to 0; that is
    // why slot 1 is still the chosen one afterwards.
    ASSERT_TRUE(Ui().tap(P("G_PageTab/G_TabDecoration")));
    EXPECT_EQ(M::mUiKind, M::UIKIND_DECORATION);
    EXPECT_EQ(M::GetNowSelEquipData().eqID, 610);
    EXPECT_EQ(M::mNowDecorationIdx, 1);
}

TEST_F(UI_EqMachiningTest, DecoratingAnEmptySocketSendsTheRequestAndPlaysTheGrade) {
    // The price is picked by rarity: the rarity 4 sword below costs entry 4, which is 400.
    GData::mEqDecorationPriceAy = {0, 100, 200, 300, 400, 500};
    GData::mRoleData.gameCoin = 1000;
    CommonText(10024, u"Decorate for {0} coins?");
    const std::int32_t sword = Piece(2, 700, 4, 6, 5);
    const std::int32_t bead = Bead(37001, 0b1, {1, 10, 100, 0}, {}, 7);
    M::SetEquip(sword, -1);
    M::SetBead(bead);
    M& s = Open();
    EXPECT_EQ(Ui().text(P("G_Page/G_PageDecoration/G_MoneyInfo/G_Cost/L_Cost")), u"400");
    EXPECT_EQ(Ui().text(P("G_Page/G_PageDecoration/G_BeadSelect/L_BeNum")), u"X 2");
    ASSERT_TRUE(Enabled("G_Page/G_PageDecoration/B_Ok"));
    ASSERT_TRUE(Ui().tap(P("G_Page/G_PageDecoration/B_Ok")));
    EXPECT_FALSE(Enabled("G_Page/G_PageDecoration/B_Ok")) << "disabled while the box asks";
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Decorate for 400 coins?");
    Answer(true);
    // Numbers go out low byte first: 700 is BC 02, 37001 is 89 90, and 400 fills four bytes as 90
    // 01 00 00. Sockets are counted from 1 on the wire, so mNowDecorationIdx 0 is sent as 1.
    const auto sent = SentAs(5, 24);
    ASSERT_EQ(sent.size(), 1u);
    // kind, bag place, id, bead place, bead id, socket 1, price 400
    EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{2, 2, 5, 0xBC, 0x02, 4, 7, 0x89, 0x90, 1, 0x90, 0x01, 0, 0}));

    // The answer is result, kind, place 2/5, id, socket from 1, bead and two rolls. As the socket
    // was empty, the roll is written at once and no choice panel opens.
    Deliver(5, 24, wire::Writer().u8(1).u8(2).u8(2).u8(5).u16(700).u8(1).u16(37001).u16(100).u16(0));
    t.step(2);
    EXPECT_EQ(GFunction::FindWeaponByIndex(sword).AddAble,
              (std::array<std::uint16_t, 8>{37001, 100, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Effects(), (std::vector<std::int32_t>{4003, 4008})) << "perfect: grade effect, then the socket's";
    EXPECT_EQ(Anchors(), (std::vector<std::string>{"G_EffPos", "G_Text"}));
    EXPECT_EQ(s.PlayedSounds(), (std::vector<std::int32_t>{17}));
    EXPECT_FALSE(Ui().activeSelf(P("G_Hint")));

    // A roll far from the maximum: the plain effects and the other sound.
    s.ClearPlayed();
    // 50 of 100 is under the 95 needed, so this is grade 0 with 4001, 4007 and sound 121. Grades 1
    // and 2 differ only in the grade effect, 4002 or 4003; they share sound 17 and the socket
    // effect 4008.
    s.ShowDecoEff(2, 37001, 50, 0, 0);
    EXPECT_EQ(Effects(), (std::vector<std::int32_t>{4001, 4007}));
    EXPECT_EQ(s.PlayedSounds(), (std::vector<std::int32_t>{121}));
}

TEST_F(UI_EqMachiningTest, AnOccupiedSocketWaitsForKeepOrReject) {
    GData::mEqDecorationPriceAy = {0, 100, 200, 300, 400, 500};
    GData::mRoleData.gameCoin = 1000;
    // The 9 in the fourth value is there to be seen cleared when the roll arrives, while the bead
    // and its rolls beside it must survive until the player chooses.
    const std::int32_t helm = Piece(3, 800, 3, 6, 4, {37001, 30, 0, 9, 0, 0, 0, 0});
    const std::int32_t bead = Bead(37002, 1 << 5, {1, 10, 100, 0}, {}, 8);
    Bead(37001, 1 << 5, {1, 10, 100, 0}, {}, 9);
    M::SetEquip(-1, helm);
    M::SetBead(bead);
    M& s = Open();
    // Delivered without a request, since the screen works from the answer alone. Bead id 37001
    // already in the socket makes the roll wait, and 96 of 100 is grade 1.
    Deliver(5, 24, wire::Writer().u8(1).u8(3).u8(3).u8(4).u16(800).u8(1).u16(37002).u16(96).u16(0));
    t.step(2);
    EXPECT_EQ(GFunction::FindEquipmentByIndex(helm).AddAble,
              (std::array<std::uint16_t, 8>{37001, 30, 0, 0, 0, 0, 0, 0}))
        << "the old bead stays until the choice; only the fourth value is cleared";
    EXPECT_TRUE(Ui().activeSelf(P("G_Hint")));
    EXPECT_EQ(Effects(), (std::vector<std::int32_t>{4012, 4002})) << "the panel's and the grade's, no socket's";
    EXPECT_EQ(Anchors()[0], "G_Hint");
    EXPECT_EQ(s.PlayedSounds(), (std::vector<std::int32_t>{17}));

    // Taking the new one: (5,27) with 0, then the answer writes it and closes the panel.
    ASSERT_TRUE(Ui().tap(P("G_Hint/B_Right")));
    ASSERT_EQ(SentAs(5, 27).size(), 1u);
    EXPECT_EQ(SentAs(5, 27)[0].payload, (std::vector<std::uint8_t>{0}));
    s.ClearPlayed();
    // The first byte repeats the choice: 0 takes the new roll and is followed by the piece and its
    // values, 1 keeps the old bead and carries nothing more, and another value such as 2 is an
    // error.
    Deliver(5, 27, wire::Writer().u8(0).u8(3).u8(3).u8(4).u16(800).u8(1).u16(37002).u16(96).u16(0));
    t.step(2);
    EXPECT_EQ(GFunction::FindEquipmentByIndex(helm).AddAble,
              (std::array<std::uint16_t, 8>{37002, 96, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Ui().activeSelf(P("G_Hint")));
    EXPECT_EQ(Effects(), (std::vector<std::int32_t>{4008})) << "only the socket's effect for a kept roll";

    // Rejecting a second roll keeps the values; an error answer closes the panel all the same.
    Deliver(5, 24, wire::Writer().u8(1).u8(3).u8(3).u8(4).u16(800).u8(1).u16(37001).u16(20).u16(0));
    t.step(2);
    ASSERT_TRUE(Ui().activeSelf(P("G_Hint")));
    ASSERT_TRUE(Ui().tap(P("G_Hint/B_Left")));
    EXPECT_EQ(SentAs(5, 27).back().payload, (std::vector<std::uint8_t>{1}));
    Deliver(5, 27, wire::Writer().u8(1));
    t.step(2);
    EXPECT_EQ(GFunction::FindEquipmentByIndex(helm).AddAble[0], 37002);
    EXPECT_FALSE(Ui().activeSelf(P("G_Hint")));
    // One more roll brings the panel up again, so that the error answer has something to close;
    // this time no button of the panel is tapped.
    Deliver(5, 24, wire::Writer().u8(1).u8(3).u8(3).u8(4).u16(800).u8(1).u16(37001).u16(20).u16(0));
    t.step(2);
    Deliver(5, 27, wire::Writer().u8(2));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->Shown().msgStr == u"Error!"; }, 60));
    EXPECT_FALSE(Ui().activeSelf(P("G_Hint")));
}

TEST_F(UI_EqMachiningTest, TheReorderPageCostsFiftyCrystalsOrATicket) {
    CommonText(10038, u"Reorder for {0} crystals?");
    CommonText(10076, u"Reorder for a ticket?");
    CommonText(15005, u"Too few {0}; buy {1}?");
    CommonText(2, u"crystals");
    const std::int32_t blade = Piece(2, 900, 4, 0, 6, {}, 14);
    // Has to come before SetEquip, which files the weapon under the page that is current; the
    // other way round it would become the decoration choice and this page would open empty.
    M::mUiKind = M::UIKIND_WPREORDER;
    M::SetEquip(blade, -1);
    GData::mRoleData.freeMoney = 49;
    GData::mRoleData.ticket_WpReorder = 0;
    M& s = Open();
    const std::string order = "G_Page/G_PageOrder/";
    // Order 14 splits into 2, 2, 3, so the first step shows the picture for 2 and the third the
    // one for 3.
    EXPECT_EQ(Ui().sprite(P(order + "G_Info2/S1")), "UIw_11b");
    EXPECT_EQ(Ui().sprite(P(order + "G_Info2/S3")), "UIw_11c");
    EXPECT_EQ(Ui().text(P(order + "G_CostMoney2/L_CostMoney")), u"50");
    EXPECT_NE(Ui().color(P(order + "G_CostMoney2/L_CostMoney")), engine::Color::white) << "49 held: red";
    // Too few crystals do not switch this button off, because tapping it leads to the store offer.
    // The ticket button has no such offer and stays off without a ticket.
    EXPECT_TRUE(Enabled(order + "B_CostMoney2"));
    EXPECT_FALSE(Enabled(order + "B_CostTicket")) << "no ticket";

    // 49 crystals: the store offer, no request.
    ASSERT_TRUE(Ui().tap(P(order + "B_CostMoney2")));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Too few crystals; buy crystals?");
    Answer(false);
    EXPECT_TRUE(SentAs(5, 26).empty());
    EXPECT_TRUE(Enabled(order + "B_CostMoney2")) << "the offer's no gives the buttons back";

    // 50 crystals pass: confirm, (5,26) with cost type 1.
    GData::mRoleData.freeMoney = 50;
    s.SetUI();
    EXPECT_EQ(Ui().color(P(order + "G_CostMoney2/L_CostMoney")), engine::Color::white);
    ASSERT_TRUE(Ui().tap(P(order + "B_CostMoney2")));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Reorder for 50 crystals?");
    Answer(true);
    ASSERT_EQ(SentAs(5, 26).size(), 1u);
    // Place 2/6, then 900 as 84 03, then the cost type. No kind byte is sent, unlike in a
    // decoration request, as only weapons are reordered.
    EXPECT_EQ(SentAs(5, 26)[0].payload, (std::vector<std::uint8_t>{2, 6, 0x84, 0x03, 1}));
    {
        // The bytes are also put to the server's side, with weapon 900 at place 6 of the second
        // bag and exactly 50 crystals, so the test does not rest on the client's idea of the
        // layout alone.
        peers::LoginData bags;
        bags.weaponBag.orders = {{}, {{6, 900, 0, 0, {}, 0, {}, 14}}};
        peers::equip::State server;
        server.rules.weapons[900] = {4, 1};
        server.wallet.crystals = 50;
        EXPECT_TRUE(PeerTakes(SentAs(5, 26)[0], bags, server));
    }
    Deliver(5, 26, wire::Writer().u8(1).u8(2).u8(6).u16(900).u8(26));
    t.step(2);
    EXPECT_EQ(GFunction::FindWeaponByIndex(blade).AtkOrderVal, 26);
    EXPECT_EQ(Effects(), (std::vector<std::int32_t>{4001, 4005}));
    EXPECT_EQ(Anchors(), (std::vector<std::string>{"G_EffPos", "S1"}));
    EXPECT_EQ(s.PlayedSounds(), (std::vector<std::int32_t>{119}));
    // The weapon's data changes with the answer, but the pictures follow later, so more steps are
    // needed before the first one turns from 2 to 3.
    t.step(10);
    EXPECT_EQ(Ui().sprite(P(order + "G_Info2/S1")), "UIw_11c") << "the page shows the new order after the effect";

    // A ticket: its own box and cost type 2; an answer naming another weapon changes nothing but still plays.
    GData::mRoleData.ticket_WpReorder = 1;
    s.SetUI();
    s.ClearPlayed();
    ASSERT_TRUE(Ui().tap(P(order + "B_CostTicket")));
    Answer(true);
    EXPECT_EQ(SentAs(5, 26).back().payload, (std::vector<std::uint8_t>{2, 6, 0x84, 0x03, 2}));
    // The id 901 is not the weapon held at 2/6, so the order stays at 26 from the answer before.
    // The effects depend only on the result byte, which is 1.
    Deliver(5, 26, wire::Writer().u8(1).u8(2).u8(6).u16(901));
    t.step(2);
    EXPECT_EQ(GFunction::FindWeaponByIndex(blade).AtkOrderVal, 26);
    EXPECT_EQ(Effects(), (std::vector<std::int32_t>{4001, 4005}));
}

}  // namespace
