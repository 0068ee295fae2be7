// The strengthen page against the game server: the preview, the refusals and the confirmation of OK, the request
// as sent, and the way back from the presentation.

#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterStrengthen.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Str = UI_CharacterStrengthen;
using BackState = UI_CharacterStrengthen::CharStrengthenState_Back;

constexpr std::uint16_t kMainCard = 100;   // rarity 4 (cap 80), profession 1, character 10
constexpr std::uint16_t kSameChar = 101;   // the same character, another card
constexpr std::uint16_t kRare3 = 102;      // rarity 3, profession 2
constexpr std::uint16_t kRare7 = 103;      // rarity 7
constexpr std::uint16_t kPlain = 104;      // rarity 1
constexpr std::uint16_t kExpCard = 29901;  // rarity 3 experience card

// Replaces any text already stored under the id, and keeps the id in the record as well as in the
// key.
void GrowthText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Writes the battle row and the name row under one id, since the locked-equipment message names
// cards. Every card uses experience row 1 and so has the same base.
void GrowthRow(std::uint16_t id, std::uint16_t npc, std::uint8_t occu, std::uint8_t rare, std::u16string name) {
    TBattleCharData c;
    c.charID = id;
    c.npcID = npc;
    c.picID = npc;
    c.occuType = occu;
    c.rareVal = rare;
    c.giveExpID = 1;
    GData::mBattleCharDic.insert_or_assign(id, c);
    TCharStrData str;
    str.charID = id;
    str.charName = engine::text::PooledText(name);
    GData::mCharStrDic.insert_or_assign(id, str);
}

// The chosen card and the materials are statics of the page and outlive it, so each test has to
// start and end with them cleared.
class UI_CharacterStrengthenTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        // Set after ResetStore, so that the reset cannot undo it and the page sends through this
        // bench's connection.
        GData::mQEVSocket = game;
        // Every level needs the same 150 experience and 10 coins, which keeps the sums in the
        // tests short. The rows go up to 120, well past the cap of 80.
        for (std::uint16_t lv = 1; lv <= 120; ++lv) {
            TCharLvData row;
            row.lv = lv;
            row.exp = 150;
            row.money = 10;
            GData::mCharLvDic.insert_or_assign(lv, row);
        }
        GData::mCharExpDic.insert_or_assign(1, TCharExpData{1, 100});
        GrowthRow(kMainCard, 10, 1, 4, u"Aria");
        GrowthRow(kSameChar, 10, 1, 4, u"Aria");
        GrowthRow(kRare3, 12, 2, 3, u"Bram");
        GrowthRow(kRare7, 13, 2, 7, u"Cleo");
        GrowthRow(kPlain, 14, 2, 1, u"Dax");
        GrowthRow(kExpCard, 15, 3, 3, u"Tome");
        TCardCollectInfo info;
        info.npcId = 10;
        info.originRare = 4;
        GData::mCardCollectInfoDic.insert_or_assign(10, info);
        GData::mRoleData.gameCoin = 100000;
        GrowthText(10140, u"{0}/{1}");
        GrowthText(50305, u"locked: {0}");
        GrowthText(55005, u"nothing to gain");
        GrowthText(50253, u"Warning");
        GrowthText(55000, u"cost {0}?");
        GrowthText(50320, u"very rare");
        GrowthText(55002, u"rare");
        GrowthText(15204, u"{0} wear equipment");
        GrowthText(15044, u"too few coins");
        // SuccessUp is cleared too, so the bonus mark can come only from a reply delivered in the
        // test.
        Str::MainCharIndex = -1;
        Str::SpendMemberIndex.clear();
        Str::SuccessUp = false;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        // Both pages and the common box are closed and stepped twice before the store they read is
        // reset.
        UI_MsgBox::CloseAndDestroy();
        Str::CloseAndDestroy();
        UI_Character_Animation::CloseAndDestroy();
        t.step(2);
        Str::MainCharIndex = -1;
        Str::SpendMemberIndex.clear();
        GData::ResetStore();
        LoginBench::TearDown();
    }

    // Cards go into bag 1 at rising indexes, so the first one owned has card index 1000 and is
    // PlayerCharacterBag[0]. Tests rely on that position when they change a card later. SN follows
    // the same count, so otherwise equal cards sort in the order they were owned.
    std::int32_t Own(std::uint16_t cardID, std::uint16_t level = 1, std::uint8_t rank = 0) {
        TCharacterData c;
        c.CardID = cardID;
        c.Level = level;
        c.Rank = rank;
        c.SN = next_;
        c.BagOrder = 1;
        c.BagIndex = next_++;
        EXPECT_TRUE(GFunction::Bag_AddCharacterData(c));
        return GFunction::GetCardIndex(1, c.BagIndex);
    }
    // ChangeState comes before Show because showing the page handles the state; the texts are read
    // once the page has loaded.
    Str& Open(BackState state) {
        Str::ChangeState(state);
        Str::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Str::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *Str::Inst();
    }
    // The main card chosen in the bag, then the materials.
    Str& Choose(std::int32_t main, const std::vector<std::int32_t>& materials) {
        // The page is shown twice, because each return from the bag takes one selection: first the
        // main card from Get_SelectIndex, then the materials from Get_SelectIndexS.
        UI_Bag2::Get_SelectIndex = main;
        Open(BackState::BagBack_MainChar);
        UI_Bag2::Get_SelectIndexS = materials;
        return Open(BackState::BagBack_SpendChar);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Str::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_CharacterStrengthen/" + path; }
    std::u16string Plain(const std::string& path) { return Ui().plainText(P(path)); }
    std::vector<std::vector<std::uint8_t>> Payloads(std::uint8_t main, std::uint8_t sub) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(main, sub)) out.push_back(f.payload);
        return out;
    }
    // Reads the common box, not the two boxes inside the page under Info. The wait uses EXPECT,
    // since ASSERT cannot be used in a function that returns a value.
    std::u16string MsgBoxText() {
        EXPECT_TRUE(t.stepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 60));
        t.step(2);
        return engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).plainText("UI_MsgBox/TweenParent/L_Msg");
    }

    std::uint8_t next_ = 0;
};

TEST_F(UI_CharacterStrengthenTest, ThePreviewShowsLevelCapRanksAndCoins) {
    const std::int32_t main = Own(kMainCard, 10, 1);
    // The first card owned is the main card, so position 0 is the one given 30 experience.
    GData::PlayerCharacterBag[0].Exp = 30;
    const std::int32_t same = Own(kSameChar);
    const std::int32_t rare3 = Own(kRare3);

    Str& s = Open(BackState::CleanState);
    EXPECT_EQ(Ui().text(P("MainPage/MainCharacter/Lv/Lv_Text1")), u"[D2FEFE]- - /  - -");
    EXPECT_FALSE(Ui().activeSelf(P("MainPage/MainCharacter/MemberObject")));
    EXPECT_FALSE(Ui().activeSelf(P("MainPage/MainCharacter/CardObject/Profession"))) << "no card, no profession";
    EXPECT_FALSE(Ui().active(P("MainPage/SpendMember/M0")));
    EXPECT_FALSE(Ui().find(P("MainPage/B_Ok"))->getComponent<engine::BoxCollider>()->enabled()) << "no material, no OK";
    EXPECT_EQ(Ui().alpha(P("MainPage/InfoText/L_SelNum")), 0.0f);
    EXPECT_EQ(UI_NoviceTeaching::mLastFirstTimeTeachCompletion, 207);
    // The question goes out once on opening, and the mark is switched on by the answer delivered
    // next.
    EXPECT_EQ(Payloads(5, 19).size(), 1u) << "a fresh page asks for the success-up bonus";
    Deliver(5, 19, wire::Writer().u8(1));
    EXPECT_TRUE(Ui().activeSelf(P("MainPage/ChancesUp")));

    // Within the level: the current fill beside the new one, the cap in the ranked colour.
    Choose(main, {rare3});
    EXPECT_TRUE(Ui().activeSelf(P("MainPage/MainCharacter/CardObject/Profession")));
    EXPECT_EQ(Ui().sprite(P("MainPage/MainCharacter/CardObject/Profession")), "class_01");
    EXPECT_EQ(Ui().text(P("MainPage/MainCharacter/Lv/Lv_Text1")), u"[D2FEFE]10[D2FEFE] / [FFF799]80");
    // The first bar keeps the present 30 of 150. The second adds the material's 100, without a
    // profession bonus, and stays inside the level at 130.
    EXPECT_FLOAT_EQ(Ui().fill(P("MainPage/MainCharacter/ExpBack/Bar")), 30.0f / 150.0f);
    EXPECT_FLOAT_EQ(Ui().fill(P("MainPage/MainCharacter/ExpBack/Bar2")), 130.0f / 150.0f);

    // The same character gives a rank: the level changes, the cap rises in colour and the new mark shows.
    Choose(main, {rare3, same, rare3});
    EXPECT_EQ(s.SpendMemberIndex, (std::vector<std::int32_t>{same, rare3, rare3})) << "sorted, rarer first";
    // 30 + 320 makes 350; two levels at 150 each leave 50 at level 12. The cap stays 80, as a rank
    // changes its colour and not its value.
    EXPECT_EQ(Ui().text(P("MainPage/MainCharacter/Lv/Lv_Text1")), u"[ff8086]12[D2FEFE] / [ff8086]80");
    EXPECT_FLOAT_EQ(Ui().fill(P("MainPage/MainCharacter/ExpBack/Bar")), 0.0f) << "empty on a level change";
    EXPECT_FLOAT_EQ(Ui().fill(P("MainPage/MainCharacter/ExpBack/Bar2")), 50.0f / 150.0f) << "30 + 120 + 100 + 100";
    // From left to right: the rank already held, the rank this choice would add, and three still
    // empty.
    const char* marks[] = {"UIp_094b", "UIp_095b", "UIp_095a", "UIp_095a", "UIp_095a"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Ui().sprite(P("MainPage/MainCharacter/BreakUpBox/R" + std::to_string(i))), marks[i]) << i;
    EXPECT_EQ(Ui().text(P("MainPage/InfoText/L_SelNum")), u"3/99");
    // Three materials cost 10 coins each, the money of the main card's level row.
    EXPECT_EQ(Ui().text(P("MainPage/SpendingMoney/Spend/Need_Text")), u"[c][D2FEFE]30");
    EXPECT_TRUE(Ui().active(P("MainPage/SpendMember/M2")));
    EXPECT_FALSE(Ui().active(P("MainPage/SpendMember/M3")));
    EXPECT_TRUE(Ui().find(P("MainPage/B_Ok"))->getComponent<engine::BoxCollider>()->enabled());

    // None draws the page again and keeps the chosen cards. With 20 coins against 30 the cost
    // changes colour, while the coins held keep theirs.
    GData::mRoleData.gameCoin = 20;
    Open(BackState::None);
    EXPECT_EQ(Ui().text(P("MainPage/SpendingMoney/Spend/Need_Text")), u"[c][FF151E]30");
    EXPECT_EQ(Ui().text(P("MainPage/SpendingMoney/Have/Need_Text")), u"[c][D2FEFE]20");
}

TEST_F(UI_CharacterStrengthenTest, OkRefusesWarnsAndConfirms) {
    // The order of these calls fixes the bag positions used below: main is 0, rare3 is 1, rare7 is
    // 2, plain is 3 and expCard is 4.
    const std::int32_t main = Own(kMainCard, 10, 0);
    const std::int32_t rare3 = Own(kRare3);
    const std::int32_t rare7 = Own(kRare7);
    const std::int32_t plain = Own(kPlain);
    const std::int32_t expCard = Own(kExpCard);

    // Locked equipment: each material named once, in material order.
    TWeaponData weapon;
    weapon.BagOrder = 2;
    weapon.BagIndex = 1;
    weapon.Index = 2001;
    weapon.Lock = true;
    GData::PlayerWeaponBag = {weapon};
    TArmorData armor;
    armor.BagOrder = 3;
    armor.BagIndex = 1;
    armor.Index = 3001;
    armor.Lock = true;
    GData::PlayerEquipmentBag = {armor};
    // The slots hold equipment indexes, bag times 1000 plus place, with -1 for an empty one. This
    // card wears two locked pieces and must still be named once; the plain card refers to the same
    // armor.
    GData::PlayerCharacterBag[1].EquipmentIndex = {2001, 3001, -1, -1, -1, -1};
    GData::PlayerCharacterBag[3].EquipmentIndex = {-1, 3001, -1, -1, -1, -1};
    Choose(main, {rare3, plain});
    Ui().click(P("MainPage/B_Ok"));
    // Bram has rarity 3 and Dax rarity 1, so the names follow the sorted materials.
    EXPECT_EQ(MsgBoxText(), u"locked: Bram、Dax");
    EXPECT_TRUE(Payloads(5, 20).empty());
    // The box is destroyed here so that a later read cannot pick up this refusal.
    UI_MsgBox::CloseAndDestroy();

    // The confirmation's lines: only the first material of rarity 3 or more is looked at.
    GData::PlayerEquipmentBag[0].Lock = false;
    GData::PlayerWeaponBag[0].Lock = false;
    // In the second case sorting puts rarity 7 first, so the text says very rare and does not add
    // rare for the 3. The equipment line counts cards, not pieces: two cards wear three pieces. A
    // plain card adds no rarity line.
    struct Case {
        std::vector<std::int32_t> materials;
        std::u16string text;
        bool titled;
    };
    const Case cases[] = {
        {{expCard}, u"cost 10?\nrare", true},
        {{plain, rare3, rare7}, u"cost 30?\nvery rare\n2 wear equipment", true},
        {{plain}, u"cost 10?\n1 wear equipment", true},
    };
    for (const Case& c : cases) {
        bool added = false;
        // The static list is written directly, past the page, so it has to be sorted here;
        // ConfirmText goes by the first rare card it meets.
        Str::SpendMemberIndex = c.materials;
        Str::SortMaterials(Str::SpendMemberIndex);
        EXPECT_EQ(Str::ConfirmText(added), c.text);
        // The flag tells whether any line was added to the plain cost, and with it which of the
        // two boxes is used.
        EXPECT_EQ(added, c.titled);
    }
    // With the equipment gone, the plain card leaves nothing to warn about, so the box without a
    // title must open.
    GData::PlayerCharacterBag[1].EquipmentIndex.fill(-1);
    GData::PlayerCharacterBag[3].EquipmentIndex.fill(-1);
    Choose(main, {plain});
    Ui().click(P("MainPage/B_Ok"));
    EXPECT_TRUE(Ui().activeSelf(P("Info/UI_MsgBox")));
    EXPECT_FALSE(Ui().activeSelf(P("Info/UI_MsgBoxTitle")));
    EXPECT_EQ(Plain("Info/UI_MsgBox/L_Msg"), u"cost 10?");
    // The left button cancels: the box goes and no request follows.
    Ui().click(P("Info/UI_MsgBox/B_Left"));
    EXPECT_FALSE(Ui().activeSelf(P("Info/UI_MsgBox")));
    EXPECT_TRUE(Payloads(5, 20).empty());

    // At the cap: with nothing that gives a rank the titled refusal; at rank 5 whatever the materials.
    GData::PlayerCharacterBag[0].Level = 80;
    Choose(main, {plain});
    Ui().click(P("MainPage/B_Ok"));
    EXPECT_TRUE(Ui().activeSelf(P("Info/UI_MsgBoxTitle")));
    EXPECT_EQ(Plain("Info/UI_MsgBoxTitle/L_Msg"), u"nothing to gain");
    EXPECT_EQ(Plain("Info/UI_MsgBoxTitle/Top_Label"), u"Warning");
    // This refusal asks nothing, so it has no cancel button, and the right one merely closes it.
    EXPECT_FALSE(Ui().activeSelf(P("Info/UI_MsgBoxTitle/B_Left")));
    Ui().click(P("Info/UI_MsgBoxTitle/B_Right"));
    EXPECT_FALSE(Ui().activeSelf(P("Info/UI_MsgBoxTitle")));
    const std::int32_t same = Own(kSameChar);
    // Another card of the same character still gives a rank at the level cap, so feeding it is
    // allowed.
    Str::SpendMemberIndex = {same};
    EXPECT_FALSE(Str::CannotGain());
    // At rank 5 and level 80 nothing is left to raise, so even the same character's card gains
    // nothing.
    GData::PlayerCharacterBag[0].Rank = 5;
    EXPECT_TRUE(Str::CannotGain());
    EXPECT_TRUE(Payloads(5, 20).empty());
}

TEST_F(UI_CharacterStrengthenTest, TheRequestAsSentAndTheWayBack) {
    const std::int32_t main = Own(kMainCard, 10, 0);
    const std::int32_t plain = Own(kPlain);
    Choose(main, {plain});

    // Too few coins: the common box and nothing sent.
    GData::mRoleData.gameCoin = 5;
    Ui().click(P("MainPage/B_Ok"));
    Ui().click(P("Info/UI_MsgBox/B_Right"));
    EXPECT_EQ(MsgBoxText(), u"too few coins");
    EXPECT_TRUE(Payloads(5, 20).empty());
    UI_MsgBox::CloseAndDestroy();

    GData::mRoleData.gameCoin = 100000;
    Ui().click(P("MainPage/B_Ok"));
    Ui().click(P("Info/UI_MsgBox/B_Right"));
    t.step(2);
    ASSERT_EQ(Payloads(5, 20).size(), 1u);
    // Bag 1, index 0 and card 100 (low byte first), then the number of materials and four bytes
    // for the one sent: bag 1, index 1 and card 104.
    EXPECT_EQ(Payloads(5, 20)[0], (std::vector<std::uint8_t>{1, 0, 100, 0, 1, 1, 1, 104, 0}));
    // Holds card ids and not bag indexes; the presentation is checked for the same list below.
    EXPECT_EQ(*Str::CostMemberId, (std::vector<std::uint16_t>{kPlain}));

    // The reply: the presentation gets both cards and the page hides.
    wire::Writer reply;
    // The reply repeats bag 1, index 0 and the same card id, now at level 11. Position decides
    // which field is which, so order and widths matter.
    reply.u8(1).u8(1).u8(0).u16(kMainCard).u32(0).u16(11).u32(0).u8(0).u8(0);
    for (int i = 0; i < 6; ++i) reply.u8(0).u8(0);
    reply.u8(0).u8(0).u16(0);
    Deliver(5, 20, reply);
    EXPECT_FALSE(Str::Inst()->Visible());
    UI_Character_Animation& ani = *UI_Character_Animation::Inst();
    EXPECT_EQ(ani.Kind(), UI_Character_Animation::UIKind::StrengthenAni);
    // Before must still say 10 although the reply has brought level 11, so the two cards cannot be
    // one shared record.
    EXPECT_EQ(ani.Before().Level, 10);
    EXPECT_EQ(ani.After().Level, 11);
    EXPECT_EQ(ani.SuccessKind(), 1);
    EXPECT_EQ(ani.CostIds(), (std::vector<std::uint16_t>{kPlain}));

    // Leaving it: the same card at its new level, no materials.
    ASSERT_TRUE(t.stepUntil([] { return UI_Character_Animation::Inst()->IsLoaded(); }, 300));
    // A tap skips the intro; the result then plays to its end, and the next tap leaves.
    ani.OnClick_TouchScreen(nullptr);
    EXPECT_FALSE(ani.CanLeave());
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.CanLeave(); }, 300));
    ani.OnClick_TouchScreen(nullptr);
    t.step(3);
    EXPECT_TRUE(Str::Inst()->Visible());
    // The main card stays chosen, while the materials are cleared because they were spent and
    // their indexes must not be offered again.
    EXPECT_EQ(Str::MainCharIndex, main);
    EXPECT_TRUE(Str::SpendMemberIndex.empty());
    // Level 11 comes from the reply, and at rank 0 the cap keeps the normal colour.
    EXPECT_EQ(Ui().text(P("MainPage/MainCharacter/Lv/Lv_Text1")), u"[D2FEFE]11[D2FEFE] / [D2FEFE]80");
    // Passes whether the presentation was destroyed or just hidden.
    EXPECT_FALSE(UI_Character_Animation::IsExist() && UI_Character_Animation::Inst()->Visible());
}

TEST_F(UI_CharacterStrengthenTest, NinetyNineMaterialsGoOutInOrder) {
    const std::int32_t main = Own(kMainCard, 10, 0);
    std::vector<std::int32_t> materials;
    // The main card took index 0, so the materials lie at 1 to 99. They share one card id and
    // differ in SN, which gives sorting a fixed order to check.
    for (int i = 0; i < 99; ++i) materials.push_back(Own(kPlain));
    Choose(main, materials);
    EXPECT_EQ(Ui().text(P("MainPage/InfoText/L_SelNum")), u"99/99");
    Ui().click(P("MainPage/B_Ok"));
    Ui().click(P("Info/UI_MsgBox/B_Right"));
    t.step(2);
    ASSERT_EQ(Payloads(5, 20).size(), 1u);
    const std::vector<std::uint8_t> sent = Payloads(5, 20)[0];
    // Five bytes for the main card and the count, then 99 entries of 4 bytes, 401 in all.
    ASSERT_EQ(sent.size(), 5u + 99u * 4u);
    EXPECT_EQ(sent[4], 99);
    for (int i = 0; i < 99; ++i) {
        // Entry i starts at byte 5 + 4 * i with the bag, the index and the card id in two bytes.
        // The first entry fills bytes 5 to 8 and the last 397 to 400. 104 fits in the low byte, so
        // the high one is 0.
        EXPECT_EQ(sent[5 + 4 * i], 1) << i;
        EXPECT_EQ(sent[6 + 4 * i], i + 1) << i;
        EXPECT_EQ(sent[7 + 4 * i], kPlain) << i;
        EXPECT_EQ(sent[8 + 4 * i], 0) << i;
    }
}

}  // namespace
