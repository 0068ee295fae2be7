// The character page: its pages and tabs per view, stepping and the lock request, the equipment slots with their
// refresh, the equipment change against the game server, one-key equip and unequip, and the file page's labels.

#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/EventTrigger.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "support/ui/FigureScreens.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/system/GreetedBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Info = UI_CharacterInfomation;
using Page = UI_CharacterInfomation::EInfoPage;

// Each id here is below 256, so its high byte is 0 in the expected requests: the sword reads 101,
// 0 there, while the card id 5001, which is 0x1389, reads 0x89, 0x13.
constexpr std::uint16_t kSword = 101;  // weapon group 1
constexpr std::uint16_t kAxe = 102;    // weapon group 2
// The two helmets share their kind and defence and differ in rarity, which gives one-key equip a
// tie that has to be settled by something other than defence.
constexpr std::uint16_t kHelmA = 201;
constexpr std::uint16_t kHelmB = 202;
constexpr std::uint16_t kRing = 205;

namespace UI_CharacterInfomationTest_cpp {
// A second call with the same id replaces the text, so a test can call this again freely.
// ClearPlayer() empties the dictionary afterwards.
void SetText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}
}  // namespace UI_CharacterInfomationTest_cpp

TCharacterData Card(std::uint8_t bagIndex, std::uint16_t cardId, bool lock = false) {
    TCharacterData c;
    c.CardID = cardId;
    c.Level = 10;
    c.Lock = lock;
    c.BagOrder = 1;
    c.BagIndex = bagIndex;
    // The tests write the result as a plain number: bag order 1 and place 0 give 1000, place 1
    // gives 1001. Weapons (order 2) start at 2000 and armour (order 3) at 3000 in the same way.
    c.Index = GFunction::GetCardIndex(1, bagIndex);
    return c;
}

TWeaponData Weapon(std::uint8_t bagIndex, std::uint16_t id, std::int32_t user = -1) {
    TWeaponData w;
    w.EquipmentID = id;
    w.BagOrder = 2;
    w.BagIndex = bagIndex;
    w.Index = GFunction::GetCardIndex(2, bagIndex);
    // User_Index is the Index of the card that wears the piece, such as 1003, and -1 means that
    // nobody does. The card's own EquipmentIndex holds the other half of the link, and this helper
    // does not set it.
    w.User_Index = user;
    return w;
}

TArmorData Armor(std::uint8_t bagIndex, std::uint16_t id, std::int32_t user = -1, std::uint8_t level = 0) {
    TArmorData a;
    a.EquipmentID = id;
    a.BagOrder = 3;
    a.BagIndex = bagIndex;
    a.Index = GFunction::GetCardIndex(3, bagIndex);
    a.User_Index = user;
    a.Level = level;
    return a;
}

// Five cards of one character row, sample weapons and armour, and the table rows they read.
void SetPlayer() {
    TBattleCharData row;
    row.charID = 5001;
    row.npcID = 51;
    // The card's 12 has to fall in the same weapon group as the sword's kind 15 and in another
    // than the axe's 25. The one-key test relies on the stronger axe being out of this card's
    // reach.
    row.wpType = 12;  // weapon group 1
    row.rareVal = 4;
    row.critical = 7;
    row.fireResist = 3;
    GData::mBattleCharDic.clear();
    GData::mBattleCharDic.insert_or_assign(5001, row);
    GData::PlayerCharacterBag.clear();
    // All five cards share one table row, so a change to row 5001 reaches each of them. They can
    // be told apart by their place in the bag, with indexes 1000 to 1004.
    for (std::uint8_t i = 0; i < 5; ++i) GData::PlayerCharacterBag.push_back(Card(i, 5001));

    GData::mWeaponDic.clear();
    GData::mArmorDic.clear();
    auto weaponRow = [](std::uint16_t id, std::uint8_t kind, std::uint16_t atk, std::uint8_t rare) {
        TWeapon w;
        w.weaponID = id;
        w.weaponKind = kind;
        w.baseAtk = atk;
        w.rareVal = rare;
        GData::mWeaponDic.insert_or_assign(id, w);
    };
    auto armorRow = [](std::uint16_t id, std::uint8_t kind, std::uint16_t def, std::uint8_t rare) {
        TArmor a;
        a.armorID = id;
        a.armorKind = kind;
        a.baseDef = def;
        a.rareVal = rare;
        GData::mArmorDic.insert_or_assign(id, a);
    };
    weaponRow(kSword, 15, 40, 2);
    weaponRow(kAxe, 25, 90, 5);
    armorRow(kHelmA, 1, 30, 2);
    armorRow(kHelmB, 1, 30, 3);
    armorRow(kRing, 5, 12, 1);
    // Each piece stands in its vector at the position given by its BagIndex. Tests depend on that
    // when they reach index 3003 through PlayerEquipmentBag[3], so a new piece belongs at the end
    // with the next free index.
    GData::PlayerWeaponBag = {Weapon(0, kSword), Weapon(1, kAxe)};
    GData::PlayerEquipmentBag = {Armor(0, kHelmA), Armor(1, kHelmB), Armor(2, kHelmB), Armor(3, kRing)};
    // The 33 prices run from index 0 to 32. Two of them are set to different values, so a lookup
    // that lands on a wrong entry returns 0 or the other price and shows up in the cost checks.
    GData::mEqRemovePriceAy.assign(33, 0);
    GData::mEqRemovePriceAy[0] = 5;
    GData::mEqRemovePriceAy[26] = 700;
    GData::mRoleData = TRoleData{};
    // Enough coins for either unbinding price, so a request is held back for want of money only
    // where a test lowers this amount itself.
    GData::mRoleData.gameCoin = 10000;
}

// The dictionaries and bags are static and outlive a fixture. A table that SetPlayer() starts to
// fill should be emptied here too, or its rows reach the next test.
void ClearPlayer() {
    GData::mBattleCharDic.clear();
    GData::PlayerCharacterBag.clear();
    GData::PlayerWeaponBag.clear();
    GData::PlayerEquipmentBag.clear();
    GData::mWeaponDic.clear();
    GData::mArmorDic.clear();
    GData::mEqRemovePriceAy.clear();
    GData::mRoleData = TRoleData{};
    GData::mCommonStrDic.clear();
}

class UI_CharacterInfomationTest : public login_test::GreetedBench {
protected:
    void SetUp() override {
        GreetedBench::SetUp();
        SetPlayer();
        UI_CharacterInfomationTest_cpp::SetText(60031, u"Equip");
        UI_CharacterInfomationTest_cpp::SetText(60032, u"Story");
        UI_CharacterInfomationTest_cpp::SetText(60193, u"+0;-0");
        UI_CharacterInfomationTest_cpp::SetText(10112, u"unbind for {0}?");
        // The card data and texts are in place before the greeting runs. Tests then adjust bag
        // rows before they call SetData(), because the page works on its own list,
        // Info::mDataList, and not on the bag vector.
        Greet();
    }
    void TearDown() override {
        // Both windows are closed before the tables they show are emptied, and the bench is taken
        // down last.
        UI_MsgBox::CloseAndDestroy();
        Info::CloseAndDestroy();
        ClearPlayer();
        GreetedBench::TearDown();
    }

    // The page opened as the team set-up opens it, with the bag's cards from `start`.
    Info& OpenList(std::int32_t start, Page page = Page::File) {
        // The page state and the data are static and are set before the window exists. The window
        // reads them when it opens, so neither call may move behind OpenPage().
        Info::SetPageState(page);
        Info::SetData(GData::PlayerCharacterBag, start);
        return OpenPage();
    }
    // The page stack runs its page changes once the bars are in; the screen itself is shown as its open action
    // would show it. The bars ask for the gacha state (14,1) when they come in and hold every page change until it
    // is answered: it is answered as the server does, or no later page change would ever run its open action.
    Info& OpenPage() {
        UI_MainBottom::Inst()->openLvAPage(EPage::CHARACTER_INFO, nullptr, nullptr, u"", true, 1, false, false);
        Info::Inst()->Show(true);
        // An EXPECT and not an ASSERT, since a googletest ASSERT returns without a value and
        // cannot be used in a function that returns a reference.
        EXPECT_TRUE(t.stepUntil([] { return Info::IsExist() && Info::Inst()->IsLoaded(); }, 300));
        // The answer is delivered only when the socket is waiting for exactly (14,1). On a later
        // opening in the same test that request may not be pending, and then nothing is sent in.
        if (const QEVSocket* socket = GData::mQEVSocket.get();
            socket && socket->IsWaitServer() && socket->WaitMainKind() == 14 && socket->WaitSubKind() == 1)
            Deliver(14, 1, wire::Writer().u32(0).u8(0).u16(0).u16(0).u16(0).u32(0));
        t.step(4);
        return *Info::Inst();
    }
    // A new driver is built on each call from the current instance, so it still points at the
    // right window after a test has closed and reopened the page. Don't keep one across
    // CloseAndDestroy().
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Info::Inst()->object()); }
    std::string P(const std::string& path) { return "UI_CharacterInfomation/" + path; }
    // The result holds the matching frames sent so far and not those since the last call. That is
    // why the expected sizes grow through a test, as in 1, then 2, then still 2 after a request
    // that was held back.
    std::vector<std::vector<std::uint8_t>> Payloads(std::uint8_t main, std::uint8_t sub) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(main, sub)) out.push_back(f.payload);
        return out;
    }
    // Reads the root's own active flag. It tells which page is switched on and says nothing about
    // whether the whole window is visible.
    bool PageShown(const char* root) { return Ui().activeSelf(P(root)); }
};

TEST_F(UI_CharacterInfomationTest, PagesAndTabsFollowTheView) {
    Info& info = OpenList(0);
    EXPECT_TRUE(PageShown("Info_File"));
    EXPECT_FALSE(PageShown("Info_Equip"));
    // The file page asks for the Live2D figure and the equipment page for the battle model, so
    // these two flags show which of them the current page has requested.
    EXPECT_TRUE(info.L2DRequested());
    EXPECT_FALSE(info.PreviewRequested());
    Ui().click(P("Tabs/B03"));
    EXPECT_TRUE(PageShown("Info_Equip"));
    EXPECT_FALSE(PageShown("Info_File"));
    EXPECT_TRUE(info.PreviewRequested()) << "the equipment page shows the battle model";
    EXPECT_EQ(Ui().text(P("Tabs/B03/L1")), u"Equip");
    // Resistance has no tab of its own here: it is reached from the file page through that page's
    // B01 button, and its own B01 button leads back.
    Ui().click(P("Tabs/B01"));
    Ui().click(P("Info_File/B01"));
    EXPECT_TRUE(PageShown("Info_Patience"));
    Ui().click(P("Info_Patience/B01"));
    EXPECT_TRUE(PageShown("Info_File"));
    Info::CloseAndDestroy();
    t.step(2);

    // Another player's card: the equipment tab does nothing and the lock is not offered.
    Info::ResetPageState();
    Info::SetData(5001, 20, 1, 0, TWeaponData{}, TArmorData{}, TArmorData{}, TArmorData{}, TArmorData{}, TArmorData{},
                  false, TPotentialInfo{}, u"Rival");
    OpenPage();
    Ui().click(P("Tabs/B03"));
    EXPECT_TRUE(PageShown("Info_File"));
    EXPECT_FALSE(PageShown("Info_Equip"));
    EXPECT_FALSE(Ui().activeSelf(P("Info_File/Lock")));
    EXPECT_EQ(Ui().text(P("L_Name")), u"Rival");
    EXPECT_FALSE(Ui().activeSelf(P("L"))) << "a single card has no steps";
    Info::CloseAndDestroy();
    t.step(2);

    // The collection view: the third tab is the story tab.
    Info::ResetPageState();
    // Six card ids, one for each rarity from 1 to 6. Rarity 4 picks the fourth entry, 5001, and
    // the zeros are rarities without a card.
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    OpenPage();
    EXPECT_EQ(Ui().text(P("Tabs/B03/L1")), u"Story");
    Ui().click(P("Tabs/B03"));
    EXPECT_TRUE(PageShown("Info_Story"));
    EXPECT_FALSE(PageShown("Info_Equip"));

    // A reopened page without a page state opens where it was left.
    Info::CloseAndDestroy();
    t.step(2);
    // The player's own cards come back after a collection view, with no SetPageState() in between.
    // The story page stays open although the third tab of these cards is the equipment tab.
    Info::SetData(GData::PlayerCharacterBag, 1);
    OpenPage();
    EXPECT_TRUE(PageShown("Info_Story")) << "the last page is kept";
}

TEST_F(UI_CharacterInfomationTest, SteppingWrapsAndSendsOneLockForTheCardLeft) {
    Info& info = OpenList(0);
    EXPECT_TRUE(Ui().activeSelf(P("L")));
    Ui().click(P("L"));
    // The index is read after a step, because the click starts the change of card and the tests
    // give it a frame to finish.
    t.step();
    EXPECT_EQ(Info::mCurrentIdx, 4) << "left of the first card is the last";
    Ui().click(P("R"));
    t.step();
    EXPECT_EQ(Info::mCurrentIdx, 0) << "right of the last card is the first";

    // The two toggles cancel out. A lock change is sent on leaving the card and only if the state
    // differs from the one the card came with, so here nothing may go out.
    Ui().click(P("Info_File/Lock"));
    Ui().click(P("Info_File/Lock"));
    EXPECT_EQ(Ui().sprite(P("Info_File/Lock/Sprite")), "UI_031");
    Ui().click(P("R"));
    t.step(2);
    EXPECT_TRUE(Payloads(2, 20).empty()) << "two toggles send nothing";
    EXPECT_EQ(Info::mCurrentIdx, 1);

    Ui().click(P("Info_File/Lock"));
    EXPECT_EQ(Ui().sprite(P("Info_File/Lock/Sprite")), "UI_032");
    Ui().click(P("R"));
    // The request goes out within the step, before the next card is filled in.
    EXPECT_TRUE(GFunction::FindCharacterByIndex(1001).Lock);
    EXPECT_EQ(Info::mCurrentIdx, 2);
    EXPECT_FALSE(Info::isLock) << "the next card shows its own lock";
    t.step(2);
    const auto locks = Payloads(2, 20);
    ASSERT_EQ(locks.size(), 1u);
    // The request names the card by bag order 1 and place 1, followed by its id 5001 as 0x89,
    // 0x13, low byte first. A request built after the step would carry place 2 instead.
    EXPECT_EQ(locks[0], (std::vector<std::uint8_t>{1, 0, 1, 1, 1, 0x89, 0x13, 1}));
    EXPECT_TRUE(Info::mDataList[1].Lock) << "the list keeps the lock it sent";
    (void)info;

    // A list of one still steps, onto the same card.
    Info::CloseAndDestroy();
    t.step(2);
    Info::SetData(std::vector<TCharacterData>{GData::PlayerCharacterBag[3]}, 0);
    OpenPage();
    EXPECT_TRUE(Ui().activeSelf(P("R")));
    Ui().click(P("R"));
    t.step();
    EXPECT_EQ(Info::mCurrentIdx, 0);
}

// The collection preview is nobody's card: what another player's card brought (its name, skill state and potential
// table) stays out of it, since the preview's fight value would count that table's skills.
TEST_F(UI_CharacterInfomationTest, ACollectionPreviewKeepsNothingOfTheCardShownBeforeIt) {
    TPotentialInfo table;
    table.isTableUnlock = true;
    Info::ResetPageState();
    // The skill state 3, the unlocked table and the name all differ from what a preview should
    // hold, so each check below fails if its field is carried over.
    Info::SetData(5001, 20, 1, 3, TWeaponData{}, TArmorData{}, TArmorData{}, TArmorData{}, TArmorData{}, TArmorData{},
                  true, table, u"Rival");
    ASSERT_TRUE(Info::mVirtualCard.mHasPotentialData);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    EXPECT_FALSE(Info::mVirtualCard.mHasPotentialData);
    EXPECT_FALSE(Info::mVirtualCard.mPotentialData.isTableUnlock);
    EXPECT_TRUE(Info::mVirtualCard.mVirtualDataName.empty());
    EXPECT_EQ(Info::mVirtualCard.mCharSkillState, 255) << "every skill of the preview is open";
}

// Another player's card and the collection preview have no bag place: a lock toggled on them is never sent, since
// the index they carry would lock one of the player's own cards.
TEST_F(UI_CharacterInfomationTest, VirtualAndCollectionCardsSendNoLockAndBadIndexesStop) {
    Info::ResetPageState();
    Info::SetData(5001, 20, 1, 0, GData::PlayerWeaponBag[1], GData::PlayerEquipmentBag[0], TArmorData{}, TArmorData{},
                  TArmorData{}, TArmorData{}, false, TPotentialInfo{}, u"");
    Info& info = OpenPage();
    // The handler is called directly, since the lock icon is hidden on such a card and a click
    // through the driver would not test the handler's own guard.
    info.OnClickLockIcon();
    Info::CloseAndDestroy();
    t.step(2);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    OpenPage().OnClickLockIcon();
    Info::CloseAndDestroy();
    t.step(2);
    EXPECT_TRUE(Payloads(2, 20).empty());
    // Index 1000 is the player's first card, the one at bag order 1 and place 0. It has to stay
    // unlocked after both toggles.
    EXPECT_FALSE(GFunction::FindCharacterByIndex(1000).Lock);

    // A start index outside the list shows nothing, steps nowhere and sends nothing.
    Info::SetData(GData::PlayerCharacterBag, 7);
    Info& bad = OpenPage();
    bad.OnClickLockIcon();
    bad.OnClickRightBtn();
    t.step(2);
    EXPECT_EQ(Info::mCurrentIdx, 7) << "no step from outside the list";
    Info::CloseAndDestroy();
    t.step(2);

    // A collection view past rarity 6 opens nothing.
    Info::SetCollectView({1, 2, 3, 4, 5, 6}, 7);
    EXPECT_TRUE(Info::mDataList.empty());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "collection view of rarity 7"));
}

TEST_F(UI_CharacterInfomationTest, EquipmentChangeRequestsAreByteExact) {
    // The four results fit an index of (first - 1) * 11 + second. (3, 4) gives 2 * 11 + 4 = 26,
    // and (1, 0) gives 0. (4, 0) gives 33, one past the last entry, and (0, 4) falls below 0, so
    // both cost nothing.
    EXPECT_EQ(Info::GetCancelBindCost(3, 4), 700u) << "index 26";
    EXPECT_EQ(Info::GetCancelBindCost(1, 0), 5u) << "index 0";
    EXPECT_EQ(Info::GetCancelBindCost(0, 4), 0u);
    EXPECT_EQ(Info::GetCancelBindCost(4, 0), 0u) << "outside the table";

    // Both halves of the link are set: the card's slot 5 names the piece and the piece names card
    // 1000. This happens before OpenList(), which hands the cards to the page.
    GData::PlayerCharacterBag[0].EquipmentIndex[5] = 3003;
    GData::PlayerEquipmentBag[3].User_Index = 1000;
    Info& info = OpenList(0, Page::Equip);
    ASSERT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CHARACTER_INFO);

    // Into the empty weapon slot: eight bytes, slot byte 1, no wear byte whatever the caller passed.
    Ui().click(P("Info_Equip/Weapon"));
    t.step(4);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BAG_SELECT_WEAPON);
    info.SendChangeEquipment(0, 2000, 2);
    t.step(2);
    auto sent = Payloads(5, 2);
    ASSERT_EQ(sent.size(), 1u);
    // Read in groups: the card's bag order and place (1, 0), its id 5001, slot 0 sent as 1, then
    // the weapon's bag order and place (2, 0) and its id 101. The 2 passed as the last argument
    // does not appear.
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{1, 0, 0x89, 0x13, 1, 2, 0, 101, 0}));
    // A reply byte of 0 accepts the change. The reply names neither slot nor piece, so the page
    // has to remember them from the request, and PendingSlot() returns to -1 once they are used.
    Deliver(5, 2, wire::Writer().u8(0));
    t.step(4);
    EXPECT_EQ(Info::mDataList[0].EquipmentIndex[0], 2000) << "the reply applies the pending slot";
    EXPECT_EQ(info.PendingSlot(), -1);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CHARACTER_INFO) << "one page closed";

    // Taking the accessory off: zeros for the piece and the wear byte, slot byte 6.
    info.SendChangeEquipment(5, -1, 1);
    t.step(2);
    sent = Payloads(5, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (std::vector<std::uint8_t>{1, 0, 0x89, 0x13, 6, 0, 0, 0, 0, 1}));

    // Refused: the card keeps its piece.
    Deliver(5, 2, wire::Writer().u8(1));
    EXPECT_EQ(Info::mDataList[0].EquipmentIndex[5], 3003);

    // Too few coins for the unbinding: the shortage box, nothing sent.
    GData::mRoleData.gameCoin = 0;
    GData::PlayerEquipmentBag[3].Level = 0;
    // The ring's cost is price entry 0, now 50 against 0 coins. The request count below stays at
    // 2, which shows that the check for money comes before the sending.
    GData::mEqRemovePriceAy[0] = 50;
    info.SendChangeEquipment(5, -1, 1);
    t.step(2);
    EXPECT_EQ(Payloads(5, 2).size(), 2u);
}

// The weapon slot, an armour slot and the quick-wear button open the bag in the choosing mode of the shown card;
// leaving the bag's page brings the character page back.
TEST_F(UI_CharacterInfomationTest, SlotTapsOpenTheBagInItsChoosingModes) {
    GData::PlayerCharacterBag[1].EquipmentIndex[2] = 3002;
    GData::PlayerEquipmentBag[2].User_Index = 1001;
    // inSlot is the piece the card already wears in the tapped slot, which the bag is given for
    // comparison. It is checked only for armour, where armorKind is not 0, so the -1 of the weapon
    // rows is not compared.
    const struct {
        const char* button;
        EPage page;
        E_BagKind kind;
        std::uint8_t armorKind;
        std::int32_t inSlot;
    } cases[] = {
        {"Info_Equip/Weapon", EPage::BAG_SELECT_WEAPON, E_BagKind::EquipmentBag_Atk, 0, -1},
        {"Info_Equip/Body", EPage::BAG_SELECT_ARMOR, E_BagKind::EquipmentBag_Def, 2, 3002},
        {"Info_Equip/Quick", EPage::BAG_SELECT_WEAPON, E_BagKind::EquipmentBag_Atk, 0, -1},
    };
    OpenList(1, Page::Equip);
    for (const auto& c : cases) {
        // The slot buttons are off while the icons load, and that happens again after each return
        // from the bag. A click before they come on would open nothing, so every round waits
        // first.
        ASSERT_TRUE(t.stepUntil([] { return Info::Inst()->EquipButtonsOn(); }, 300)) << c.button;
        Ui().click(P(c.button));
        ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::ExistAndVisible() && UI_Bag2::Inst()->IsLoaded(); }, 300))
            << c.button << ": the bag did not open";
        const UI_Bag2& bag = *UI_Bag2::Inst();
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, c.page) << c.button;
        EXPECT_EQ(bag.mBagKind, c.kind) << c.button;
        EXPECT_EQ(bag.Port_Character().Index, 1001) << c.button;
        if (c.armorKind != 0) {
            EXPECT_EQ(bag.Port_ArmorKind(), c.armorKind) << c.button;
            EXPECT_EQ(bag.Port_Armor().Index, c.inSlot) << c.button;
        }
        // Closes the one page the tap opened. The next round starts only when the character page
        // is visible and the bag is not, since both may exist for some steps while the pages
        // change.
        UI_MainBottom::Inst()->closeLvAPage(1);
        ASSERT_TRUE(t.stepUntil([] { return Info::ExistAndVisible() && !UI_Bag2::ExistAndVisible(); }, 300))
            << c.button << ": back on the character page";
        // Opening the bag and coming back must leave the second card selected, because the next
        // case expects card 1001 again.
        EXPECT_EQ(Info::mCurrentIdx, 1);
    }
}

// The slot refresh loads one icon after another; a change made while the weapon icon loads is caught by a second
// refresh, and the slot buttons come on only after a refresh that saw no change.
TEST_F(UI_CharacterInfomationTest, ARefreshThatSawAChangeRunsAgainBeforeTheButtons) {
    GData::PlayerCharacterBag[0].EquipmentIndex[0] = 2000;
    Info::SetPageState(Page::Equip);
    Info::SetData(GData::PlayerCharacterBag, 0);
    // The window is shown directly and not through OpenPage(), which steps on after loading and
    // could run past the moment when the weapon icon is still being loaded.
    Info::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return Info::IsExist() && Info::Inst()->IsLoadingIcon(); }, 300));
    Info& info = *Info::Inst();
    EXPECT_FALSE(info.EquipButtonsOn());
    const int before = info.EquipRefreshCount();
    // The helmet is put into the page's own list while the refresh is under way. A change to the
    // bag vector would not be seen, as the page holds a copy of the cards.
    Info::mDataList[0].EquipmentIndex[1] = 3001;
    // The count has to reach exactly two more than before with no icon loading. A page that
    // ignored the change would stop at a lower count and the wait would run out.
    ASSERT_TRUE(t.stepUntil([&] { return info.EquipRefreshCount() == before + 2 && !info.IsLoadingIcon(); }, 200));
    EXPECT_TRUE(info.EquipButtonsOn());
    EXPECT_TRUE(Ui().activeSelf(P("Info_Equip/Head/Type"))) << "the second refresh shows the new helmet";
    EXPECT_FALSE(Ui().activeSelf(P("Info_Equip/Body/Type")));
    EXPECT_FALSE(Ui().activeSelf(P("Info_Equip/Weapon/Class"))) << "level 0 shows no marker";
}

TEST_F(UI_CharacterInfomationTest, OneKeyEquipPicksTheStrongestFreePieceAndTellsTheServer) {
    // This helmet has index 3004 and the same values as 3001 and 3002, but card 1003 wears it.
    // One-key equip takes only pieces with User_Index -1.
    GData::PlayerEquipmentBag.push_back(Armor(4, kHelmB, 1003));  // worn by another card
    GData::PlayerCharacterBag[0].EquipmentIndex[2] = -1;
    Info& info = OpenList(0, Page::Equip);
    info.OneKeyEquip({});
    const TCharacterData& card = Info::mDataList[0];
    // Weapon 2000 is the sword with attack 40. The axe, 2001, has attack 90, but its group does
    // not match the card's weapon type.
    EXPECT_EQ(card.EquipmentIndex[0], 2000) << "the axe is stronger but of another group";
    // Helmet 3000 has defence 30 and rarity 2, while 3001 and 3002 have 30 and rarity 3. Rarity
    // rules out the first, and bag order decides between the other two.
    EXPECT_EQ(card.EquipmentIndex[1], 3001) << "equal defence: the higher rarity, and of equals the earlier";
    EXPECT_EQ(card.EquipmentIndex[5], 3003);
    EXPECT_EQ(card.EquipmentIndex[2], -1);
    // The page keeps its own copy of the armour bag and marks the chosen piece with the card's
    // index 1000. Later picks read that copy, so a piece is not handed out twice before the server
    // has answered.
    EXPECT_EQ(info.ArmorBagCache()[1].User_Index, 1000);
    EXPECT_EQ(info.ArmorBagCache()[2].User_Index, -1);
    t.step(2);
    auto sent = Payloads(5, 2);
    ASSERT_EQ(sent.size(), 1u);
    // After the card's four bytes come six slots of four bytes each: bag order, place, and the id
    // in two bytes. Slot 1 reads 3, 1, 202, 0 for helmet 3001. Empty slots are four zeros, so the
    // length stays 28 bytes.
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{1, 0, 0x89, 0x13, 2, 0, 101, 0, 3, 1, 202, 0, 0,   0,
                                                  0, 0, 0,    0,    0, 0, 0,   0, 0, 0, 3,   3, 205, 0}));
    // A whole change and a single one share the message (5,2), and the reply does not tell them
    // apart. This flag does: a single change closes the bag page on success, while a whole one
    // must leave the character page open.
    ASSERT_TRUE(info.WholeEquipmentPending());
    Deliver(5, 2, wire::Writer().u8(0));
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CHARACTER_INFO) << "its answer closes no page";
    EXPECT_FALSE(info.WholeEquipmentPending());

    // Off and on again: the same pieces go back, since their copies are free again.
    info.OneKeyUnEquip({});
    for (std::int32_t slot : Info::mDataList[0].EquipmentIndex) EXPECT_EQ(slot, -1);
    EXPECT_EQ(info.ArmorBagCache()[1].User_Index, -1);
    info.OneKeyEquip({});
    EXPECT_EQ(Info::mDataList[0].EquipmentIndex[1], 3001);
    t.step(2);
    // The first equip, the unequip and the second equip make three requests. Each press sends a
    // whole set, even though the last two come without a reply between them.
    EXPECT_EQ(Payloads(5, 2).size(), 3u);

    // A refusal puts the card back as the bag holds it.
    Deliver(5, 2, wire::Writer().u8(1));
    EXPECT_EQ(Info::mDataList[0].EquipmentIndex[1], -1);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "kept the card's former equipment"));

    // Nothing to change: nothing is sent, the page still refreshes.
    info.OneKeyUnEquip({});
    t.step(2);
    // All slots are already empty after the refusal, so the pressed button finds no difference and
    // the count stays at 3.
    EXPECT_EQ(Payloads(5, 2).size(), 3u);
}

TEST_F(UI_CharacterInfomationTest, TheFilePageShowsLevelStarsAndBonuses) {
    GData::PlayerCharacterBag[2].Rank = 2;
    GData::PlayerCharacterBag[2].EquipmentIndex[0] = 2000;
    OpenList(2);
    const std::u16string lv = Ui().text(P("Info_File/L_LvNum"));
    // rfind with position 0 tests only the start of the text and so works as a prefix check. The
    // level limit that follows is left out of the comparison.
    EXPECT_EQ(lv.rfind(u"[D2FEFE]10 / [-][FFF799]", 0), 0u) << engine::text::toUtf8(lv);
    // With Rank 2 the change of sprite has to fall between the second and the third star, so these
    // two checks catch a count that is off by one in either direction.
    EXPECT_EQ(Ui().sprite(P("Info_File/LvUp/S2")), "UIp_094b");
    EXPECT_EQ(Ui().sprite(P("Info_File/LvUp/S3")), "UIp_094a");
    EXPECT_EQ(Ui().text(P("Info_File/L_CritNum")), u"7%");
    EXPECT_EQ(Ui().text(P("Info_File/L_Crit%Num")), u"50%");
    EXPECT_FALSE(Ui().activeSelf(P("Info_File/L_DefNumPlus"))) << "a bonus of 0 is hidden";
    EXPECT_TRUE(Ui().activeSelf(P("Info_File/L_StrNumPlus"))) << "the sword's attack";
    // The number is the sword's baseAtk of 40, and its sign comes from the pattern in text 60193.
    // That text has to be set for the label to read like this.
    EXPECT_EQ(Ui().text(P("Info_File/L_StrNumPlus")), u"+40");
    // This label belongs to the resistance page, which is not the one shown. Its text is there
    // already, so the labels are filled for the card and not on the change of page.
    EXPECT_EQ(Ui().text(P("Info_Patience/L_FireNum")), u"3");
}

// A stage's replay plays its story ids in turn with the page and the bars hidden, and brings them back after the
// last; a stage without story ids starts nothing and hides nothing.
TEST_F(UI_CharacterInfomationTest, AReplayPlaysTheStagesStoriesInTurn) {
    TStageData stage;
    TStageStepData step;
    // Drops whatever a new step may hold by default, so the stage has exactly the two entries
    // added below.
    step.mainEvtCompAy.clear();
    TStageEvtComp first, second;
    // The first and the third value are story ids and the middle one is not, so the 7 must not
    // turn up in the list. A 0 means no story: the first entry adds 12 and the second 15 and 16.
    first.praValAy = {12, 7, 0};
    second.praValAy = {15, 7, 16};
    step.mainEvtCompAy.push_back(first);
    step.mainEvtCompAy.push_back(second);
    stage.stageStepDataAy.push_back(step);
    GData::mStageDic.insert_or_assign(900, stage);
    GData::mStageDic.insert_or_assign(901, TStageData{});
    Info::ResetPageState();
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    Info& info = OpenPage();
    // The counter is static and keeps its value from test to test, so the checks compare with this
    // start value and not with 0.
    const int before = UI_AvgMode::mPlayAvgCount;

    info.AnalyizeAvg(901);
    t.step(2);
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, before);
    EXPECT_TRUE(info.Visible()) << "nothing to replay keeps the page";

    info.AnalyizeAvg(900);
    EXPECT_EQ(info.AvgList(), (std::vector<std::uint16_t>{12, 15, 16}));
    EXPECT_FALSE(info.Visible());
    std::vector<std::uint16_t> played;
    for (int i = 0; i < 3; ++i) {
        t.step(2);
        played.push_back(UI_AvgMode::mLastAvgID);
        EXPECT_FALSE(info.Visible());
        // Stands in for the end of the story being played. It starts the next one, or brings the
        // page back when the list is used up, so the hidden check has to come before it.
        info.OnAvgEnd();
    }
    EXPECT_EQ(played, (std::vector<std::uint16_t>{12, 15, 16}));
    EXPECT_TRUE(info.Visible()) << "the page is back after the last story";
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, before + 3);
    // ClearPlayer() does not empty the stage table and this fixture does not call ClearProgress(),
    // so the test removes its own stages.
    GData::mStageDic.clear();
}

// Three stages of one area map: the first cleared, the second and third open but not cleared; the character's
// collection entry unlocks a story at each, and the player has met the character.
constexpr std::int32_t kStageCleared = 102101;
// The digits before the last two give the area: 102101 and 102102 lie in 1021, and 102201 lies in
// 1022. The map states and the area name below are stored under those numbers.
constexpr std::int32_t kStageOpen = 102102;
constexpr std::int32_t kStageLater = 102201;

// The three stage rows are written anew on each call, so steps or conditions a test added to them
// are lost. A second call within a test therefore starts from plain stages. The needs belong to
// the stages in order.
void SetProgress(std::uint32_t meetAvg, std::uint16_t kizuna, std::array<std::uint16_t, 3> needs = {0, 0, 0}) {
    for (const std::int32_t id : {kStageCleared, kStageOpen, kStageLater}) {
        TStageData stage;
        stage.stageID = id;
        // This value is the same on all three stages. What sets the cleared one apart is its entry
        // in mStageStatDic below, which the other two lack.
        stage.clearTimes = 1;
        GData::mStageDic.insert_or_assign(id, stage);
    }
    GData::mStageStatDic.clear();
    GData::mStageStatDic.insert_or_assign(kStageCleared, 1);
    GData::mMapPointState.clear();
    GData::mMapPointState.insert_or_assign(1021, 1);
    GData::mMapPointState.insert_or_assign(1022, 1);
    TCardCollectInfo info;
    info.charId = 5001;
    info.npcId = 51;
    info.kizunaGrp = 1;
    info.meetAVG = meetAvg;
    info.unlockInfo[0] = {static_cast<std::uint32_t>(kStageCleared), needs[0], 0};
    info.unlockInfo[1] = {static_cast<std::uint32_t>(kStageOpen), needs[1], 0};
    info.unlockInfo[2] = {static_cast<std::uint32_t>(kStageLater), needs[2], 0};
    GData::mCardCollectInfoDic.clear();
    GData::mCardCollectInfoDic.insert_or_assign(51, info);
    GData::mPlayerCollectData.clear();
    GData::mPlayerCollectData.insert_or_assign(51, TCardCollectData{51, kizuna});
    GData::mKizunaDataDic.clear();
    // Each entry gives the value from which a level holds: level 1 from 0, level 2 from 300, level
    // 3 from 600. A need of 650 is thus shown as level 3, and a need of 300 as level 2.
    GData::mKizunaDataDic.insert_or_assign(1, engine::TableVec<TKizunaData>{{0, 1, {}}, {300, 2, {}}, {600, 3, {}}});
    for (const auto& [id, text] :
         std::initializer_list<std::pair<std::int32_t, std::u16string>>{{20061, u"Skill "},
                                                                        {20062, u"Fatal"},
                                                                        {20065, u"Learned"},
                                                                        {60061, u"Clear {0}"},
                                                                        {60062, u"Learn"},
                                                                        {60043, u"{0} is closed"},
                                                                        {60042, u"Clear {0} in {1} first"},
                                                                        {60060, u"Meet first"},
                                                                        {60059, u"Bond {0}"},
                                                                        {60072, u"First meeting"},
                                                                        {60028, u"Bond too low"},
                                                                        {60099, u"Bond {0} needed"},
                                                                        {50702, u"South Map"}})
        UI_CharacterInfomationTest_cpp::SetText(id, text);
    // Only area 1021 gets a name. The messages that name an area are therefore tested with stages
    // whose area is Harbor.
    GData::mCityStrDic.insert_or_assign(1021, TTextUshortIdData{1021, engine::text::PooledText(u"Harbor")});
}

void ClearProgress() {
    GData::mStageDic.clear();
    GData::mStageStatDic.clear();
    GData::mMapPointState.clear();
    GData::mCardCollectInfoDic.clear();
    GData::mPlayerCollectData.clear();
    GData::mKizunaDataDic.clear();
    GData::mCityStrDic.clear();
    GData::mSkillStrDic.clear();
}

// Two active skills, the fatal skill and passive slots 0 and 2 (slot 1 empty) on the cards' table row.
void SetSkills() {
    // Call SetPlayer() first. Indexing would otherwise create an empty row for 5001, and
    // SetPlayer() clears the table, so skills written before it would be lost.
    TBattleCharData& row = GData::mBattleCharDic[5001];
    row.skillConsumeAy[0] = {11, 2, 1};
    row.skillConsumeAy[1] = {12, 3, 2};
    row.fatalSkillID = {21, 5, 1};
    // Each passive skill is stored with the stage that teaches it. Skill 31 hangs on the cleared
    // stage and counts as learned, while 33 hangs on the open one and does not.
    row.charSkill[0] = {31, static_cast<std::uint32_t>(kStageCleared)};
    row.charSkill[2] = {33, static_cast<std::uint32_t>(kStageOpen)};
    for (const std::uint16_t id : {11, 12, 21, 31, 33}) {
        const std::u16string n = engine::text::format(u"{0}", id);
        GData::mSkillStrDic.insert_or_assign(
            id, TTwoTextData{id, engine::text::PooledText(u"Name " + n), engine::text::PooledText(u"Text " + n)});
    }
}

// What a click on the object runs: the handler its trigger holds now, given the object.
int Press(const engine::Ref<engine::SceneObject>& obj) {
    engine::SceneObject* o = obj.get();
    auto* trigger = o ? o->getComponent<engine::EventTrigger>() : nullptr;
    return trigger ? trigger->onClick.execute(o) : 0;
}

namespace UI_CharacterInfomationTest_cpp {
// A missing label counts as not shown. The flag is the object's own, so a label under a hidden
// parent can still count as shown.
bool Shown(const engine::Ref<engine::Label>& label) { return label && label->object().activeSelf(); }
}  // namespace UI_CharacterInfomationTest_cpp

class UI_CharacterInfomationPagesTest : public UI_CharacterInfomationTest {
protected:
    void TearDown() override {
        // ClearPlayer(), which the base class calls, leaves the stage, story and skill tables
        // alone, so they are emptied here.
        ClearProgress();
        UI_CharacterInfomationTest::TearDown();
    }
    // Gives an empty text when there is no box, so a missing message fails as a plain comparison.
    // The box is not closed here: an old message stays readable until a new one replaces it or the
    // test closes the box.
    std::u16string Msg() { return UI_MsgBox::IsExist() ? UI_MsgBox::Inst()->Shown().msgStr : u""; }
};

TEST_F(UI_CharacterInfomationPagesTest, SkillRowsFollowTheRecordAndTheLearnState) {
    SetProgress(3001, 500);
    SetSkills();
    Info& info = OpenList(0, Page::Skill);
    const auto& rows = info.SkillRows();
    struct Expect {
        std::int32_t index;
        std::u16string name, text, caption;
        bool button, leader, icon;
    };
    // The index tells the kinds apart: active skills count from 0, the fatal skill is 10, and
    // passive skills are 30 plus their slot. Slot 1 is empty and gets no row, so 32 follows 30
    // directly.
    const std::vector<Expect> expected = {
        {0, u"Name 11", u"Text 11", u"Skill 1", true, false, true},
        {1, u"Name 12", u"Text 12", u"Skill 2", true, false, true},
        {10, u"Name 21", u"Text 21", u"Fatal", true, false, false},
        {30, u"Name 31", u"Text 31", u"", false, true, false},
        {32, u"Name 33", u"Clear Stage-102102", u"Learn", true, false, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Expect& e = expected[i];
        const auto& row = rows[i];
        EXPECT_EQ(row.mSkillIndex, e.index);
        EXPECT_EQ(row.mSkillName->text(), e.name);
        EXPECT_EQ(row.mSkillText->text(), e.text);
        // The caption is compared only where the button is shown. Row 3 has a learned skill and no
        // button, so its caption text does not matter.
        if (e.button) {
            EXPECT_EQ(row.mSkillType->text(), e.caption);
        }
        EXPECT_EQ(row.mSkillTypeBtn->activeSelf(), e.button);
        EXPECT_EQ(UI_CharacterInfomationTest_cpp::Shown(row.mSkillLeaderText), e.leader);
        EXPECT_EQ(row.mSkillTypeSprite->object().activeSelf(), e.icon);
        // Each row sits below the one before it.
        if (i > 0) {
            EXPECT_LT(row.mSkillName->transform().localPosition().y,
                      rows[i - 1].mSkillText->transform().localPosition().y);
        }
    }
    EXPECT_EQ(rows[0].mSkillTypeSprite->spriteName(), "UIp_024a1");
    EXPECT_EQ(rows[3].mSkillLeaderText->text(), u"Learned");
    // The rows are a fixed set that is reused from card to card, so those past the fifth have to
    // be hidden and not just left without text.
    for (std::size_t i = expected.size(); i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(UI_CharacterInfomationTest_cpp::Shown(rows[i].mSkillName));
        EXPECT_FALSE(rows[i].mSkillTypeBtn->activeSelf());
    }
    EXPECT_EQ(Press(rows[3].mSkillTypeBtn), 0) << "a learned passive skill has no handler";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "no preview model")) << "a failed model stays empty";
    EXPECT_EQ(info.PreviewChar(), nullptr);
    // The result 1 means that the handler ran, in contrast to the learned row above, where there
    // is none. With no model loaded it has nothing to play and must still return normally.
    EXPECT_EQ(Press(rows[0].mSkillTypeBtn), 1) << "no model: the preview does nothing";

    // Not cleared but open: the hint leads to the area map at the stage, titled with the map's name.
    EXPECT_EQ(Press(rows[4].mSkillTypeBtn), 1);
    const TPageUnit page = UI_MainBottom::NowLvAPage();
    EXPECT_EQ(page.Page, EPage::LOCAL);
    EXPECT_EQ(UI_MainBottom::BattleReturnPage()[0].TitleStr, u"South Map");
    ASSERT_TRUE(page.CloseFunc);
    // Creates the map window, so that the page's close function has one to remove and the check
    // after it means something.
    UI_Map_M::Inst();
    page.CloseFunc();
    t.step();
    EXPECT_FALSE(UI_Map_M::IsExist());
    // The bench's bars never run their page task, so the open action is run here.
    ASSERT_TRUE(page.OpenFunc);
    page.OpenFunc();
    // The map is told which stage to lead to. 102102 comes from the passive skill in slot 2, whose
    // row was pressed.
    EXPECT_EQ(UI_Map_M::Inst()->mBeforeStageId, kStageOpen);
    UI_Map_M::CloseMap();

    // The other learn states, each with its own message.
    info.OnSkillHintMsg(1, kStageOpen, 51);
    EXPECT_EQ(Msg(), u"Harbor is closed");
    info.OnSkillHintMsg(3, kStageOpen, 51);
    EXPECT_EQ(Msg(), u"Meet first");
    info.OnSkillHintMsg(4, kStageOpen, 51);
    EXPECT_EQ(Msg(), u"Bond 1") << "the level of a need of 0";
    // The need is changed on the second unlock entry, the one for kStageOpen. The message finds it
    // through the character's number 51 and the stage id.
    GData::mCardCollectInfoDic[51].unlockInfo[1].kizunaNeed = 650;
    info.OnSkillHintMsg(4, kStageOpen, 51);
    EXPECT_EQ(Msg(), u"Bond 3") << "the level the need reaches, not the value";
    // State 2 names the stage in the condition and not the one asked about: 102201 is passed in,
    // and the message names 102102 and its area, Harbor.
    GData::mStageDic[kStageLater].openCondAy.push_back(TStageCondData{1, {kStageOpen, 0}});
    info.OnSkillHintMsg(2, kStageLater, 51);
    EXPECT_EQ(Msg(), u"Clear Stage-102102 in Harbor first");
    info.OnSkillHintMsg(-1, 0, 51);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "data error"));
}

TEST_F(UI_CharacterInfomationPagesTest, TheCollectionShowsEveryPassiveSkillLearned) {
    SetProgress(3001, 0);
    SetSkills();
    // With no stage cleared, the player's own card would have neither passive skill. The
    // collection view has to show both as learned all the same.
    GData::mStageStatDic.clear();
    Info::SetPageState(Page::Skill);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    Info& info = OpenPage();
    const auto& rows = info.SkillRows();
    EXPECT_EQ(rows[3].mSkillIndex, 30);
    EXPECT_EQ(rows[4].mSkillIndex, 32);
    EXPECT_TRUE(UI_CharacterInfomationTest_cpp::Shown(rows[3].mSkillLeaderText));
    EXPECT_TRUE(UI_CharacterInfomationTest_cpp::Shown(rows[4].mSkillLeaderText));
    EXPECT_FALSE(rows[4].mSkillTypeBtn->activeSelf());
}

TEST_F(UI_CharacterInfomationPagesTest, StoryRowsLockInTurnAndSayWhatIsMissing) {
    SetProgress(3001, 500);
    Info::SetPageState(Page::Story);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    Info& info = OpenPage();
    // The rows are counted from 0 here and from 1 in the object names, so row(0) is StoryButton1.
    // With a meeting story it takes the first place and the stages begin at row(1).
    auto row = [&](int i) { return P("Info_Story/ScrollView/Rows/StoryButton" + std::to_string(i + 1)); };
    auto y = [&](int i) { return Ui().find(row(i))->transform().localPosition().y; };
    ASSERT_TRUE(info.IsMeet());
    EXPECT_EQ(Ui().text(row(0) + "/Label"), u"First meeting");
    EXPECT_EQ(Ui().text(row(1) + "/Label"), u"Stage-102101");
    // The colour is taken from a row known to be available and compared with the others, so the
    // test holds when the shade itself is changed.
    const engine::Color available = Ui().color(row(0) + "/Background");
    EXPECT_EQ(Ui().color(row(1) + "/Background"), available);
    EXPECT_NE(Ui().color(row(2) + "/Background"), available);
    // The rows are 90 apart and the first stands at -260. The meeting story fills that place here,
    // which moves the first stage to -350.
    EXPECT_FLOAT_EQ(y(1), -350.0f);
    EXPECT_FLOAT_EQ(y(2), -440.0f);
    EXPECT_FLOAT_EQ(y(3), -530.0f);
    EXPECT_FALSE(Ui().activeSelf(row(1) + "/Sprite"));
    EXPECT_TRUE(Ui().activeSelf(row(2) + "/Sprite")) << "the open stage can be reached now";
    EXPECT_FALSE(Ui().activeSelf(row(3) + "/Sprite"));
    EXPECT_FALSE(Ui().activeSelf(row(4)));
    EXPECT_FALSE(Ui().activeSelf(row(5)));

    Ui().click(row(3));
    // The last row is blocked by the row before it, so the message names stage 102102 although the
    // row itself stands for 102201.
    EXPECT_EQ(Msg(), u"Clear Stage-102102 in Harbor first");
    Ui().click(row(2) + "/Sprite");
    const TPageUnit page = UI_MainBottom::NowLvAPage();
    EXPECT_EQ(page.Page, EPage::LOCAL);
    ASSERT_TRUE(page.OpenFunc);
    page.OpenFunc();
    EXPECT_EQ(UI_Map_M::Inst()->mBeforeStageId, kStageOpen);
    UI_Map_M::CloseMap();
    Info::CloseAndDestroy();
    // The old message box would still answer Msg() with the last text, so it is closed before the
    // next messages are checked.
    UI_MsgBox::CloseAndDestroy();
    t.step(2);

    // No meeting story: the stage rows start at the top; a bond below both needs names the level for the first
    // row and the first row's stage for the second.
    SetProgress(30000, 100, {300, 600, 0});
    Info::SetPageState(Page::Story);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    Info& plain = OpenPage();
    EXPECT_FALSE(plain.IsMeet());
    EXPECT_EQ(Ui().text(row(0) + "/Label"), u"Stage-102101");
    EXPECT_FLOAT_EQ(y(0), -260.0f);
    EXPECT_FLOAT_EQ(y(1), -350.0f);
    EXPECT_FLOAT_EQ(y(2), -440.0f);
    Ui().click(row(0));
    EXPECT_EQ(Msg(), u"Bond 2 needed");
    Ui().click(row(1));
    EXPECT_EQ(Msg(), u"Clear Stage-102101 in Harbor first");
    Info::CloseAndDestroy();
    t.step(2);

    // Not met: a locked meeting row and nothing else.
    SetProgress(3001, 0);
    // Whether the character was met depends on this entry and not on the bond: the entry written
    // one line earlier, with a bond of 0, would still count as met.
    GData::mPlayerCollectData.clear();
    Info::SetPageState(Page::Story);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    OpenPage();
    EXPECT_TRUE(Ui().activeSelf(row(0)));
    // The row is visible but takes no clicks, since its collider is off.
    EXPECT_FALSE(Ui().find(row(0))->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(Ui().activeSelf(row(1)));
}

TEST_F(UI_CharacterInfomationPagesTest, AnAvailableRowReplaysItsStory) {
    SetProgress(3001, 500);
    TStageStepData step;
    TStageEvtComp comp;
    // The middle value is no story id here either, so this entry gives 41 and 42. The end of a
    // story then has to be reported twice before the page returns.
    comp.praValAy = {41, 0, 42};
    step.mainEvtCompAy.push_back(comp);
    GData::mStageDic[kStageCleared].stageStepDataAy.push_back(step);
    Info::SetPageState(Page::Story);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    Info& info = OpenPage();
    const std::string meet = P("Info_Story/ScrollView/Rows/StoryButton1");
    Ui().click(meet);
    EXPECT_EQ(info.AvgList(), (std::vector<std::uint16_t>{3001}));
    EXPECT_FALSE(info.Visible());
    info.OnAvgEnd();
    EXPECT_TRUE(info.Visible());
    t.step(2);
    Ui().click(P("Info_Story/ScrollView/Rows/StoryButton2"));
    EXPECT_EQ(info.AvgList(), (std::vector<std::uint16_t>{41, 42}));
    info.OnAvgEnd();
    info.OnAvgEnd();
    EXPECT_TRUE(info.Visible());
}

// The pages drawn by the capture backend, to be looked at.
// Card 5001 wears the first sample character's figure (its picture id) through a talk group of its own, as a card
// with a figure does in the sample content.
class UI_CharacterInfomationCaptureTest : public ui_test::FigureScreenTest {
protected:
    UI_CharacterInfomationCaptureTest() : FigureScreenTest(std::make_shared<engine::render::CaptureBackend>()) {}
    void SetUp() override {
        // The macro is needed because a failed ASSERT inside the called function leaves only that
        // function. Without it the set-up would go on with missing pictures.
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({.pictures = {1, 2}}));
        SetPlayer();
        TBattleCharData& row = GData::mBattleCharDic[5001];
        // Three numbers have to agree for the figure to appear: the picture id is one of those
        // installed above, and the action id names the talk group stored under 1, whose charId is
        // 5001.
        row.picID = 1;
        row.live2DActionId = 1;
        row.bornCity = 1;
        THometownTalkData talk{.groupId = 1, .charId = 5001};
        talk.sensorAreaIdAy.fill(200);
        GData::mHometownTalkData[1] = talk;
        UI_CharacterInfomationTest_cpp::SetText(60031, u"Equip");
        UI_CharacterInfomationTest_cpp::SetText(60032, u"Story");
        UI_CharacterInfomationTest_cpp::SetText(60193, u"+0;-0");
        UI_CharacterInfomationTest_cpp::SetText(20015, u"Art");
        UI_CharacterInfomationTest_cpp::SetText(20016, u"Voice");
        TCharStrData str;
        str.charID = 5001;
        str.charName = engine::text::PooledText(u"Lumina");
        str.charInfo = engine::text::PooledText(u"A scout of the northern watch who never misses a sunrise.");
        str.illustName = engine::text::PooledText(u"K. Aoki");
        str.vocalName = engine::text::PooledText(u"M. Sato");
        GData::mCharStrDic.insert_or_assign(5001, str);
        // Weapon, helmet and accessory are worn and slots 2 to 4 stay empty, so the captured page
        // shows filled and empty slots side by side.
        GData::PlayerCharacterBag[0].EquipmentIndex = {2000, 3001, -1, -1, -1, 3003};
        GData::PlayerEquipmentBag[1].Level = 4;
        SetProgress(3001, 500);
        SetSkills();
    }
    void TearDown() override {
        Info::CloseAndDestroy();
        t.step(2);
        ClearProgress();
        GData::mCharStrDic.clear();
        ClearPlayer();
        // Resets the remaining data, such as the talk group, which neither ClearProgress() nor
        // ClearPlayer() removes.
        GData::ResetStore();
    }
    void Open() {
        Info::Inst()->Show(true);
        ASSERT_TRUE(t.stepUntil([] { return Info::Inst()->IsLoaded() && !Info::Inst()->IsLoadingIcon(); }, 300));
        // The figure and the city picture start loading once the page stands.
        t.step(3);
        ASSERT_TRUE(
            t.stepUntil([] { return !Info::Inst()->IsLoadingFigure() && !Info::Inst()->IsLoadingBackground(); }, 400));
        t.step(3);
    }
    void Shot(const char* name) {
        t.step(2);
        // An empty result from saveCapture means that no picture was written, and the test fails
        // there. What the picture shows is not compared with anything.
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
};

TEST_F(UI_CharacterInfomationCaptureTest, CapturesOfThePages) {
    Info::ResetPageState();
    Info::SetData(GData::PlayerCharacterBag, 0);
    Open();
    Info& info = *Info::Inst();
    ASSERT_NE(info.Live2DModel(), nullptr) << "card 5001's talk group stands its figure up";
    Shot("ui_character_info_file");
    info.SetPage(Page::Resistance);
    Shot("ui_character_info_resistance");
    info.SetPage(Page::Skill);
    Shot("ui_character_info_skill");
    info.SetPage(Page::Equip);
    Shot("ui_character_info_equip_gap");
    info.OneKeyEquip({});
    // The buttons come on only after the slot icons are loaded and the refresh saw no further
    // change, so the capture does not catch a half-filled page.
    ASSERT_TRUE(t.stepUntil([&] { return info.EquipButtonsOn(); }, 300));
    Shot("ui_character_info_equip_full");
    info.SetPage(Page::Intro);
    Shot("ui_character_info_intro");
    Info::CloseAndDestroy();
    t.step(2);

    Info::ResetPageState();
    Info::SetData(5001, 30, 2, 0, GData::PlayerWeaponBag[1], GData::PlayerEquipmentBag[0], TArmorData{}, TArmorData{},
                  TArmorData{}, TArmorData{}, false, TPotentialInfo{}, u"Rival");
    Open();
    Shot("ui_character_info_virtual");
    Info::CloseAndDestroy();
    t.step(2);

    Info::SetPageState(Page::Story);
    Info::SetCollectView({0, 0, 0, 5001, 0, 0}, 4);
    Open();
    Shot("ui_character_info_story");
}

}  // namespace
