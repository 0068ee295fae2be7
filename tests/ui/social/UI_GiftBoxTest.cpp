// The mailbox's gift box on its layout and over the game connection: expiry texts and the expired packages left
// out, the six-row ring, marking against the bags' room (the item stack counted on the marked sum), the claims'
// requests byte for byte (all, one, a self-select bag's choice) and what each successful claim shows.

#include "engine/testkit/UiDriver.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/MailTexts.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/shop/UI_LuckyBagContent.h"
#include "ui/social/UI_Mail.h"
#include "ui/system/UI_Connect.h"
#include "ui/system/UI_SystemSetting.h"
#include "ui/versus/TowerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UI_GiftBoxTest_cpp {

using Mail = UI_Mail;
using State = UI_Mail::UIMailState;
using tower_test::Text;
const std::string kRoot = "UI Root (2D)/Camera/UI_Mail/UI_Mail/";

enum : std::uint8_t { Coin = 1, Character = 5, Item = 6, LuckyBag = 8, Weapon = 14 };
constexpr std::uint16_t kSelfSelectBag = 70, kTwoCharBag = 71;

class UI_GiftBoxTest : public tower_test::TowerFixture {
protected:
    void ResetScreens() override {
        Mail::ResetState();
        UI_Meet::mMeetCount = 0;
        UI_Meet::mMeetItems.clear();
        UI_LuckyBag::ResetData();
        UI_SystemSetting::MailSkipFlag(false);
    }
    void Prepare() override {
        Text(CommonTexts::UnderAMinuteLeft, u"soon");
        Text(CommonTexts::MinutesLeft, u"{0} min");
        Text(CommonTexts::HoursLeft, u"{0} h");
        Text(CommonTexts::DaysLeft, u"{0} d");
        Text(MailTexts::ClaimedMany, u"{0} claimed");
        Text(CommonTexts::Claimed, u" claimed");
        GData::PlayerPackageNeedUpdate = false;
        GData::PlayerMailNeedUpdate = false;
        GData::PlayerCharacterBagCountMax = 50;
        GData::PlayerWeaponBagCountMax = 50;
        GData::PlayerEquipmentBagCountMax = 50;
        TLuckyBagData pick;
        pick.luckyBagId = kSelfSelectBag;
        pick.luckyBagType = 3;
        pick.luckyBagContentAy[0] = {Item, 0, {501, 1}};
        pick.luckyBagContentAy[2] = {Weapon, 1, {301, 1}};
        GData::mLuckyBagDic.insert_or_assign(kSelfSelectBag, pick);
        TLuckyBagData twoChars;
        twoChars.luckyBagId = kTwoCharBag;
        twoChars.luckyBagType = 1;
        twoChars.luckyBagContentAy[0] = {Character, 1, {10003, 1}};
        twoChars.luckyBagContentAy[1] = {Character, 1, {10004, 1}};
        twoChars.luckyBagContentAy[2] = {Weapon, 1, {301, 1}};
        GData::mLuckyBagDic.insert_or_assign(kTwoCharBag, twoChars);
    }
    void CloseScreens() override {
        UI_LuckyBagContent::CloseAndDestroy();
        UI_LuckyBag::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        Mail::CloseAndDestroy();
    }
    // A package sent sentHoursAgo with a validity of spanHours (0: never expires); idx i + 1, serial 500 + i.
    static void Add(std::uint8_t kind, std::int32_t p0, std::int32_t p1, double spanHours = 0,
                    double sentHoursAgo = 0) {
        TPackageMail p;
        const auto i = static_cast<std::int32_t>(GData::PlayerPackageBox.size());
        p.idx = i + 1;
        p.serialNum = static_cast<std::uint32_t>(500 + i);
        p.descText = u"Package " + engine::text::toString(i);
        p.time = GFunction::GetFixedServerUtcTime() - engine::TimeSpan::fromHours(sentHoursAgo);
        p.expireTime = engine::TimeSpan::fromHours(spanHours);
        p.commonData = {kind, 0, {p0, p1}};
        GData::PlayerPackageBox.push_back(p);
    }
    static void Coins(int n) {
        for (int i = 0; i < n; ++i) Add(Coin, 0, 100 + i);
    }
    static void FillCharacterBag(int free) {
        GData::PlayerCharacterBag.assign(static_cast<std::size_t>(GData::PlayerCharacterBagCountMax - free), {});
    }
    Mail& Opened() {
        Mail::ResetState();
        UI_MainBottom::Inst()->openLvAPage(
            EPage::MAIL, [] { Mail::Inst()->OpenWithDefaultPage(); },
            [] {
                if (Mail::IsExist()) Mail::Inst()->Show(false);
            },
            u"", true, 1, true, true);
        EXPECT_TRUE(Loaded<Mail>());
        EXPECT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::Package; }, 60));
        Settle();
        return *Mail::Inst();
    }
    void Settle() { SettleScreen(); }
    void ScrollTo(float y) {
        engine::ScrollView* s = Mail::Inst()->PackageScrollView();
        s->moveRelative({0.0f, y - s->transform().localPosition().y, 0.0f});
    }
    engine::SceneObject* Icon(int i) {
        return Mail::Inst()->PackageRows()[static_cast<std::size_t>(i % 6)].iconObject.get();
    }
    engine::SceneObject* Content(int i) {
        return Mail::Inst()->PackageRows()[static_cast<std::size_t>(i % 6)].contentObject.get();
    }
    std::vector<std::uint8_t> LastClaim() {
        const std::vector<wire::ClientFrame> sent = SentAs(12, 3);
        return sent.empty() ? std::vector<std::uint8_t>{} : sent.back().payload;
    }
    // The claim sent last is answered with result 0.
    void Claimed() {
        Deliver(12, 3, wire::Writer().u8(0));
        t.step(2);
    }
    void PressBoxButton() {
        ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
        t.step(12);
        engine::testkit::UiDriver box(t, &UI_MsgBox::Inst()->object());
        ASSERT_TRUE(box.tap("UI_MsgBox/TweenParent/B_Right"));
        t.step(12);
    }
};

TEST_F(UI_GiftBoxTest, ExpiryTextsCountWholeUnitsRoundedDown) {
    struct Case {
        double seconds;
        std::u16string text;
    };
    const Case cases[] = {{-1, u""},
                          {0, u"soon"},
                          {59, u"soon"},
                          {59 * 60 + 59, u"59 min"},
                          {23 * 3600 + 59 * 60, u"23 h"},
                          {3 * 86400 + 5 * 3600, u"3 d"}};
    for (const Case& c : cases)
        EXPECT_EQ(Mail::GetExpireTimeString(engine::TimeSpan::fromSeconds(c.seconds)), c.text) << c.seconds;
}

TEST_F(UI_GiftBoxTest, ExpiredPackagesAreLeftOutAndTheHintAndCounterCountWhatIsListed) {
    Add(Coin, 0, 1, 0);         // never expires
    Add(Coin, 0, 2, -5);        // a negative span never expires either
    Add(Coin, 0, 3, 1, 2);      // ran out an hour ago
    Add(Coin, 0, 4, 72, 1);     // 2 days 23 hours left
    Add(Coin, 0, 5, 0.5, 0.4);  // 6 minutes left
    Mail& m = Opened();
    ASSERT_EQ(m.PackageList().size(), 4u);
    EXPECT_EQ(m.PackageList()[2].serialNum, 503u);
    EXPECT_EQ(Ui().plainText(kRoot + "L_MailCount"), u"4/200");
    EXPECT_EQ(Ui().plainText(kRoot + "B01/Hint/Label"), u"4");
    const auto& rows = m.PackageRows();
    EXPECT_FALSE(rows[0].timeLabel->object().activeSelf());
    EXPECT_FALSE(rows[1].timeLabel->object().activeSelf());
    EXPECT_EQ(rows[2].timeLabel->text(), u"2 d");
    EXPECT_EQ(rows[3].timeLabel->text(), u"6 min");
    EXPECT_FALSE(rows[4].rootObject->activeSelf()) << "rows past the list hide";
}

TEST_F(UI_GiftBoxTest, SixRowsRingOverTheListAndAMarkComesBackWithItsRow) {
    Coins(10);
    Mail& m = Opened();
    m.OnClickPackageIcon(Icon(0));
    ASSERT_EQ(m.PackageSelection(), (std::vector<std::int32_t>{0}));
    // At 1,100 the first index is 5, and 5 + 6 passes the end: a drag leaves the rows, a forced update shows the
    // last six, 4 to 9, on rows 4, 5, 0, 1, 2, 3.
    ScrollTo(1100);
    m.UpdatePackageObject(false);
    EXPECT_EQ(m.PackageStartIndex(), 0);
    m.UpdatePackageObject(true);
    EXPECT_EQ(m.PackageStartIndex(), 4);
    const int expected[6] = {6, 7, 8, 9, 4, 5};
    for (int slot = 0; slot < 6; ++slot) {
        const auto& row = m.PackageRows()[static_cast<std::size_t>(slot)];
        EXPECT_EQ(row.currentIndex, expected[slot]) << slot;
        EXPECT_EQ(row.contentLabel->text(), u"Package " + engine::text::toString(expected[slot]));
        EXPECT_FALSE(row.checkSprite->activeSelf()) << slot;
    }
    ScrollTo(0);
    m.UpdatePackageObject(false);
    EXPECT_TRUE(m.PackageRows()[0].checkSprite->activeSelf()) << "the mark travels with the package";
}

TEST_F(UI_GiftBoxTest, MarksCheckTheBagsOnWhatIsAlreadyMarked) {
    // 5,000 of item 501 held: a first package of 3,000 fits, a second one would pass the stack's 9,999.
    GData::PlayerItemBag.push_back(TItemData{.ItemId = 501, .ItemCount = 5000});
    Add(Item, 501, 3000);
    Add(Item, 501, 3000);
    Add(LuckyBag, kTwoCharBag, 1);
    Add(Weapon, 301, 1);
    Add(LuckyBag, kSelfSelectBag, 1);
    FillCharacterBag(1);
    Mail& m = Opened();
    m.OnClickPackageIcon(Icon(0));
    m.OnClickPackageIcon(Icon(1));
    EXPECT_EQ(m.PackageSelection(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(m.SelectionItems().at(501), 3000);
    EXPECT_FALSE(m.PackageRows()[1].checkSprite->activeSelf());
    UI_MsgBox::CloseAndDestroy();
    // Two characters for one free place: the whole bag is refused and nothing of it counted.
    m.OnClickPackageIcon(Icon(2));
    EXPECT_EQ(m.PackageSelection().size(), 1u);
    EXPECT_EQ(m.SelectionCardNum(), 0);
    EXPECT_EQ(m.SelectionWeaponNum(), 0);
    UI_MsgBox::CloseAndDestroy();
    // A weapon marked and unmarked; unmarking one that was never marked keeps the count at 0.
    m.OnClickPackageIcon(Icon(3));
    EXPECT_EQ(m.SelectionWeaponNum(), 1);
    EXPECT_TRUE(m.PackageRows()[3].checkSprite->activeSelf());
    m.OnClickPackageIcon(Icon(3));
    EXPECT_EQ(m.SelectionWeaponNum(), 0);
    m.RemovePackageIdxFromSelection(3);
    EXPECT_EQ(m.SelectionWeaponNum(), 0);
    m.RemovePackageIdxFromSelection(0);
    EXPECT_EQ(m.SelectionItems().at(501), 0) << "the entry stays, at 0";
    // A self-select bag is never marked.
    m.OnClickPackageIcon(Icon(4));
    EXPECT_TRUE(m.PackageSelection().empty());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, MailTexts::SelfSelectHint);
}

TEST_F(UI_GiftBoxTest, ClaimAllTakesTheFirstTenThatFitAndNothingWhenOnlyPicksAreLeft) {
    FillCharacterBag(0);
    Coins(2);
    Add(Character, 10003, 1);  // no room: skipped without a message
    Coins(12);
    Mail& m = Opened();
    m.OnClickPackageGetAll(nullptr);
    const std::vector<std::uint8_t> sent = LastClaim();
    ASSERT_EQ(sent.size(), 1u + 10u * 5u);
    EXPECT_EQ(sent[0], 10);
    std::vector<int> idx;
    for (std::size_t k = 0; k < 10; ++k) idx.push_back(sent[1 + k * 5]);
    EXPECT_EQ(idx, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(sent[1 + 2 * 5 + 1], 503 & 0xFF) << "serial little-endian";
    EXPECT_FALSE(UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsShow());
    Settle();

    GData::PlayerPackageBox.clear();
    Add(LuckyBag, kSelfSelectBag, 1);
    Add(LuckyBag, kSelfSelectBag, 1);
    m.RefreshData();
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::Package; }, 60));
    m.OnClickPackageGetAll(nullptr);
    EXPECT_EQ(SentAs(12, 3).size(), 1u);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, MailTexts::NothingToClaim);
}

TEST_F(UI_GiftBoxTest, ASelfSelectBagSendsTheChosenSlotOfTheBagItself) {
    Coins(1);
    Add(LuckyBag, kSelfSelectBag, 1);
    Mail& m = Opened();
    m.OnClickPackageContent(Content(1));
    EXPECT_TRUE(SentAs(12, 3).empty()) << "the choice opens first";
    EXPECT_EQ(m.CurrentProcessPackageIndex(), 1);
    ASSERT_TRUE(Loaded<UI_LuckyBagContent>());
    // Closed without a choice: nothing sent, nothing pending.
    UI_LuckyBagContent::Inst()->OnClickCloseBtn();
    t.step(2);
    EXPECT_TRUE(SentAs(12, 3).empty());
    EXPECT_EQ(m.CurrentProcessPackageIndex(), -1);
    // The view lists the two filled slots; its second entry is the bag's third slot, sent as 3.
    m.OnClickPackageContent(Content(1));
    ASSERT_TRUE(Loaded<UI_LuckyBagContent>());
    UI_LuckyBagContent::mCurrentSelectIdx = 1;
    UI_LuckyBagContent::Inst()->OnClickOkBtn();
    t.step(2);
    EXPECT_EQ(LastClaim(), (std::vector<std::uint8_t>{1, 2, 245, 1, 0, 0, 3}));
    ASSERT_EQ(m.PackageReceiving().size(), 1u);
    EXPECT_EQ(m.PackageReceiving()[0].itemKind, LuckyBag) << "the bag itself is what was claimed";
    EXPECT_EQ(m.CurrentProcessPackageIndex(), -1);
}

TEST_F(UI_GiftBoxTest, AClaimShowsByCountAndKind) {
    Coins(3);
    Add(Character, 10003, 1);
    Add(Weapon, 301, 1);
    Add(LuckyBag, kTwoCharBag, 1);
    Mail& m = Opened();

    // One coin package: its reward text and the claimed text.
    m.OnClickPackageContent(Content(0));
    Claimed();
    ASSERT_TRUE(UI_MsgBox::IsExist());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, GFunction::GetRewardNameNum({Coin, 0, {0, 100}}, 0) + u" claimed");
    UI_MsgBox::CloseAndDestroy();
    Settle();

    // One character: queued as one bag and shown, no meeting.
    m.OnClickPackageContent(Content(3));
    Claimed();
    EXPECT_TRUE(UI_LuckyBag::IsExist() && UI_LuckyBag::Inst()->Visible());
    EXPECT_EQ(UI_Meet::mMeetCount, 0);
    UI_LuckyBag::CloseAndDestroy();
    Settle();

    // With the skip setting, one weapon shows nothing at all, yet the list is drawn again.
    UI_SystemSetting::MailSkipFlag(true);
    m.OnClickPackageContent(Content(4));
    Claimed();
    EXPECT_FALSE(UI_LuckyBag::IsExist() && UI_LuckyBag::Inst()->Visible());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "OnSendGetSelectedPackageProtocolResult"));
    UI_SystemSetting::MailSkipFlag(false);
    Settle();

    // Three coins: the count, then the meeting with all three and no bag opening.
    for (int i : {0, 1, 2}) m.OnClickPackageIcon(Icon(i));
    m.OnClickPackageGetSelected(nullptr);
    Claimed();
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"3 claimed");
    PressBoxButton();
    EXPECT_EQ(UI_Meet::mMeetCount, 1);
    EXPECT_EQ(UI_Meet::mMeetItems.size(), 3u);
    EXPECT_FALSE(UI_LuckyBag::IsExist() && UI_LuckyBag::Inst()->Visible());
    Settle();

    // A coin and a lucky bag: the meeting leaves the bag out, and the opened bag shows after it.
    m.OnClickPackageIcon(Icon(0));
    m.OnClickPackageIcon(Icon(5));
    ASSERT_EQ(m.PackageSelection().size(), 2u);
    m.OnClickPackageGetSelected(nullptr);
    GData::LuckyBagPrizeCache.push_back({kTwoCharBag, 1, {{Character, 1, {10003, 1}}, {Weapon, 1, {301, 1}}}});
    Claimed();
    EXPECT_EQ(UI_LuckyBag::mBagContentList.size(), 1u);
    PressBoxButton();
    EXPECT_EQ(UI_Meet::mMeetCount, 2);
    ASSERT_EQ(UI_Meet::mMeetItems.size(), 1u);
    EXPECT_EQ(UI_Meet::mMeetItems[0].itemKind, Coin);
    EXPECT_TRUE(UI_LuckyBag::IsExist() && UI_LuckyBag::Inst()->Visible());
}

// A claim cut by a reconnect goes out once more on the new connection, as it was, and its answer there shows what
// was claimed; the wait holds across the reconnect, so nothing shows before it.
TEST_F(UI_GiftBoxTest, AClaimCutByAReconnectIsSentOnceMoreAndItsAnswerShows) {
    Coins(2);
    Mail& m = Opened();
    m.OnClickPackageContent(Content(1));
    const std::vector<wire::ClientFrame> first = SentAs(12, 3);
    ASSERT_EQ(first.size(), 1u);
    CutAndLogInAgain();
    const std::vector<wire::ClientFrame> again = SentAs(12, 3);
    ASSERT_EQ(again.size(), 1u) << "resent once after the login";
    EXPECT_EQ(again[0].payload, first[0].payload);
    EXPECT_TRUE(again[0].signatureMatchesPayload);
    EXPECT_TRUE(game->IsWaitServer()) << "the claim is still awaited";
    EXPECT_FALSE(UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsShow());
    Claimed();
    ASSERT_TRUE(UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsShow());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, GFunction::GetRewardNameNum({Coin, 0, {0, 101}}, 0) + u" claimed");
    EXPECT_FALSE(game->IsWaitServer());
    EXPECT_EQ(m.GetCurrentState(), State::Package);
    t.step(10);
    EXPECT_EQ(SentAs(12, 3).size(), 1u) << "answered, never sent a third time";
}

}  // namespace UI_GiftBoxTest_cpp
