// The gene unlock page and its presentation against the game server: the empty page, the shortfalls in red, the
// offer only with a gene record and the items, the confirm text, the request as sent, the reply's presentation
// with its rank effect, skip, count and end, and the page coming back with no card. Drawn pages are captured.

#include "app/GConst.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/ui/CardPageRows.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_GeneAnimation.h"
#include "ui/character/UI_GeneUnlock.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Gene = UI_GeneUnlock;
using GeneAni = UI_GeneAnimation;

const std::string kGeneBox = "UI_MsgBox/TweenParent/";

using support::cardpage::CommonText;

void GeneRow(std::uint16_t id, std::uint8_t rare) { support::cardpage::CardRow(id, rare, 2); }

// Cards 700 (rarity 7, gene record to 800), 710 (rarity 7, no record); item 900 held twice.
void GeneStore() {
    GeneRow(700, 7);
    GeneRow(800, 8);
    GeneRow(710, 7);
    GData::mGeneUnlockDatas = {TGeneUnlockData{700, 800, 120, 900, 3, 40000}};
    for (std::uint16_t id : {700, 710}) {
        TCharacterData c;
        c.CardID = id;
        c.Level = 110;
        c.BagOrder = 1;
        c.BagIndex = static_cast<std::uint8_t>(id == 700 ? 1 : 2);
        c.Index = GFunction::GetCardIndex(1, c.BagIndex);
        GData::PlayerCharacterBag.push_back(c);
    }
    GData::PlayerItemBag = {support::cardpage::HeldItem(900, 7, 2)};
    GData::mRoleData.gameCoin = 50000;
    CommonText(50319, u"Spend {0} coins: gene {1} to gene {2}?");
    CommonText(50322, u"Not enough items.");
    CommonText(15044, u"too few coins");
    CommonText(60178, u"Lv {0}");
}

class UI_GeneUnlockTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GeneStore();
        Gene::SetSelectData(-1);
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        GeneAni::CloseAndDestroy();
        Gene::CloseAndDestroy();
        t.step(2);
        Gene::SetSelectData(-1);
        GData::mBattleCharDic.clear();
        GData::mGeneUnlockDatas.clear();
        GData::PlayerCharacterBag.clear();
        GData::PlayerItemBag.clear();
        GData::mRoleData = TRoleData{};
        GData::mCommonStrDic.clear();
        LoginBench::TearDown();
    }

    Gene& Open(std::int32_t index) {
        Gene::SetSelectData(index);
        Gene::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Gene::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *Gene::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Gene::Inst()->object()); }
    engine::testkit::UiDriver Box() { return engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_GeneUnlock/" + path; }
    std::vector<std::vector<std::uint8_t>> Payloads() {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentAs(5, 38)) out.push_back(f.payload);
        return out;
    }
    // OK, then yes in the confirm box.
    void Confirm() {
        Ui().click(P("B_Ok"));
        AnswerYes();
    }
    // Yes in the box, once its buttons take taps.
    void AnswerYes() {
        ASSERT_TRUE(t.stepUntil(
            [this] {
                return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded() &&
                       Box().find(kGeneBox + "B_Right")->getComponent<engine::BoxCollider>()->enabled();
            },
            60));
        t.stepFor(0.5);
        Box().click(kGeneBox + "B_Right");
        t.step(3);
    }
    // The reply (5,38): the card at (1,1) is now `card`.
    void Reply(std::uint8_t result, std::uint16_t card) {
        wire::Writer reply;
        reply.u8(result).u8(1).u8(1).u16(card).u32(0).u16(110).u32(0).u8(0).u8(0);
        for (int i = 0; i < 6; ++i) reply.u8(0).u8(0);
        reply.u8(0).u8(0).u16(0);
        Deliver(5, 38, reply);
    }
};

TEST_F(UI_GeneUnlockTest, EmptyPageShortfallsAndTheOffer) {
    Gene& g = Open(-1);
    EXPECT_EQ(Ui().text(P("CardObject1/Lv_Text")), u"- - / - -");
    EXPECT_EQ(Ui().text(P("CardObject2/Lv_Text")), u"- - / - -");
    EXPECT_EQ(Ui().text(P("NeedObject/CountText")), u"0 / 0");
    EXPECT_EQ(Ui().text(P("SpendingMoney/Spend/Need_Text")), u"0");
    EXPECT_EQ(Ui().text(P("SpendingMoney/Have/Need_Text")), u"50000");
    EXPECT_EQ(Ui().sprite(P("CardObject1/RaritySprite")), "00_Ns");
    EXPECT_FALSE(Ui().activeSelf(P("CardObject1/MainPicture")));
    EXPECT_FALSE(g.OkEnabled());
    Ui().click(P("B_Ok"));
    t.step(2);
    EXPECT_FALSE(UI_MsgBox::IsExist()) << "a disabled OK asks nothing";

    // Two of three items: the held count in red, no offer; the caps of rarity 7 and 8, the new one coloured.
    Open(1001);
    EXPECT_EQ(Ui().text(P("NeedObject/CountText")), u"[e60012]2[-] / 3");
    EXPECT_EQ(Ui().text(P("CardObject1/Lv_Text")), u"110 / 120");
    EXPECT_EQ(Ui().text(P("CardObject2/Lv_Text")), u"110 / [ffff97]140[-]");
    EXPECT_EQ(Ui().text(P("SpendingMoney/Spend/Need_Text")), u"40000");
    EXPECT_TRUE(Ui().activeSelf(P("CardObject2/MainPicture")));
    EXPECT_FALSE(g.OkEnabled());

    // Every item held but too few coins: offered, the cost in red.
    GData::PlayerItemBag[0].ItemCount = 3;
    GData::mRoleData.gameCoin = 100;
    Open(1001);
    EXPECT_EQ(Ui().text(P("NeedObject/CountText")), u"3 / 3");
    EXPECT_EQ(Ui().text(P("SpendingMoney/Spend/Need_Text")), u"[e60012]40000[-]");
    EXPECT_TRUE(g.OkEnabled());
    EXPECT_TRUE(Ui().find(P("B_Ok"))->getComponent<engine::BoxCollider>()->enabled());

    // A card without a gene record: an empty record, and nothing to offer (the request would carry ids 0).
    Open(1002);
    EXPECT_EQ(g.GeneData().upgradeCardID, 0);
    EXPECT_EQ(Ui().text(P("NeedObject/CountText")), u"0 / 0");
    EXPECT_FALSE(g.OkEnabled());

    // Too few coins: the coin check's own box, nothing sent.
    GData::PlayerItemBag[0].ItemCount = 3;
    GData::mRoleData.gameCoin = 100;
    Open(1001);
    Confirm();
    EXPECT_TRUE(t.stepUntil([this] { return Box().plainText(kGeneBox + "L_Msg") == u"too few coins"; }, 60));
    EXPECT_TRUE(Payloads().empty()) << "the coin check stops it";

    // Enough coins: the confirm text with gene ranks 1 and 2, then the request.
    GData::mRoleData.gameCoin = 50000;
    Open(1001);
    Confirm();
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Spend 40000 coins: gene 1 to gene 2?");
    // The box runs its answer once it has closed.
    ASSERT_TRUE(t.stepUntil([this] { return !Payloads().empty(); }, 60));
    ASSERT_EQ(Payloads().size(), 1u);
    EXPECT_EQ(Payloads()[0], (std::vector<std::uint8_t>{1, 1, 188, 2, 4, 7, 132, 3}))
        << "card place and id 700, item place and id 900";
}

TEST_F(UI_GeneUnlockTest, ConfirmRequestPresentationAndBack) {
    GData::PlayerItemBag[0].ItemCount = 3;
    GData::mRoleData.gameCoin = 50000;
    Open(1001);

    // A refusal: the handler's box, the page stays.
    game->ForceStopWaitServer();
    Reply(0, 800);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50012);
    EXPECT_TRUE(Gene::Inst()->Visible());
    UI_MsgBox::CloseAndDestroy();

    Reply(1, 800);
    EXPECT_FALSE(Gene::Inst()->Visible());
    EXPECT_EQ(Gene::Inst()->LastOldLevel(), 110);
    ASSERT_TRUE(GeneAni::IsExist());
    GeneAni& ani = *GeneAni::Inst();
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.IsSkip(); }, 600)) << "loaded and animating";
    EXPECT_EQ(ani.LitRankEffect(), 1) << "rarity 8: EF_Gene12";
    EXPECT_EQ(ani.AnimationStep(), "GeneAnimation");
    EXPECT_EQ(ani.DropClip(), "s_drop_001_g");
    EXPECT_EQ(ani.FloatClip(), "s_float_002_g");
    engine::testkit::UiDriver a(t, &ani.object());
    EXPECT_EQ(a.text("UI_GeneAnimation/G_Label/L1"), u"Lv 110/");
    EXPECT_EQ(a.text("UI_GeneAnimation/G_Label/L2"), u"110");

    // A tap skips to the count; taps while it counts do nothing; the count ends at the new cap.
    ani.B_SkipAndEnd(nullptr);
    EXPECT_EQ(ani.AnimationStep(), "GeneAnimation2");
    EXPECT_FALSE(ani.IsSkip());
    t.stepFor(0.9);
    ani.B_SkipAndEnd(nullptr);
    EXPECT_TRUE(GeneAni::IsExist());
    EXPECT_FALSE(ani.IsEnd());
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.IsEnd(); }, 100));
    EXPECT_EQ(a.text("UI_GeneAnimation/G_Label/L2"), u"140");

    // The end: the page again with no card, the bars back, the presentation gone.
    ani.B_SkipAndEnd(nullptr);
    t.step(3);
    EXPECT_FALSE(GeneAni::IsExist());
    EXPECT_TRUE(Gene::Inst()->Visible());
    EXPECT_EQ(Gene::mCardIndex, -1);
    EXPECT_EQ(Ui().text(P("CardObject1/Lv_Text")), u"- - / - -");
    EXPECT_FALSE(Gene::Inst()->OkEnabled());
}

TEST_F(UI_GeneUnlockTest, PresentationUntouchedAndOutsideTheGeneRanks) {
    // Untouched, the count starts once the first step has played (no model here: no drop clips).
    GeneAni& ani = *GeneAni::Inst();
    bool ended = false;
    ani.PlayGeneAnimation(GFunction::FindCharacterByIndex(1001), 100, 900, [&ended] { ended = true; });
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.IsSkip(); }, 600));
    EXPECT_EQ(ani.Model(), nullptr);
    EXPECT_EQ(ani.LitRankEffect(), 0) << "rarity 7: EF_Gene01";
    t.stepFor(GeneAni::GENE_ANIMATION_1_LENGTH - 0.1);
    EXPECT_TRUE(ani.IsSkip()) << "still the first step";
    ASSERT_TRUE(t.stepUntil([&ani] { return !ani.IsSkip(); }, 10));
    EXPECT_EQ(ani.AnimationStep(), "GeneAnimation") << "not skipped";
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.IsEnd(); }, 100));
    EXPECT_EQ(engine::testkit::UiDriver(t, &ani.object()).text("UI_GeneAnimation/G_Label/L2"), u"120");
    ani.B_SkipAndEnd(nullptr);
    EXPECT_TRUE(ended);
    GeneAni::CloseAndDestroy();
    t.step(2);

    // Rarities with no gene rank: no effect, the count stays, nothing read past the caps.
    for (std::uint8_t rare : {std::uint8_t{6}, std::uint8_t{12}, std::uint8_t{0}}) {
        EXPECT_EQ(GeneAni::RankEffectIndex(rare), -1) << int{rare};
        GeneRow(720, rare);
        TCharacterData card = GFunction::FindCharacterByIndex(1001);
        card.CardID = 720;
        GeneAni& odd = *GeneAni::Inst();
        odd.PlayGeneAnimation(card, 90, 900, nullptr);
        ASSERT_TRUE(t.stepUntil([&odd] { return odd.IsSkip(); }, 600)) << int{rare};
        EXPECT_EQ(odd.LitRankEffect(), -1) << int{rare};
        odd.B_SkipAndEnd(nullptr);
        ASSERT_TRUE(t.stepUntil([&odd] { return odd.IsEnd(); }, 100)) << int{rare};
        EXPECT_EQ(engine::testkit::UiDriver(t, &odd.object()).text("UI_GeneAnimation/G_Label/L2"), u"90");
        odd.B_SkipAndEnd(nullptr) /* no end action: nothing */;
        GeneAni::CloseAndDestroy();
        t.step(2);
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(GeneAni::RankEffectIndex(7 + k), k);
    EXPECT_EQ(GeneAni::RankEffectName(4), "EF_Gene45");
}

class GeneUnlockCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        GeneStore();
    }
    void TearDown() override {
        GeneAni::CloseAndDestroy();
        Gene::CloseAndDestroy();
        t.step(2);
        Gene::SetSelectData(-1);
        GData::ResetStore();
    }
    void Shot(const char* name) {
        t.step(2);
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
};

TEST_F(GeneUnlockCaptureTest, ThePageAndThePresentation) {
    Gene::SetSelectData(1001);
    Gene::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return Gene::Inst()->IsLoaded(); }, 300));
    Shot("ui_gene_unlock_chosen");
    Gene::Inst()->Show(false);
    GeneAni& ani = *GeneAni::Inst();
    ani.PlayGeneAnimation(GFunction::FindCharacterByIndex(1001), 110, 900, nullptr);
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.IsSkip(); }, 600));
    ani.B_SkipAndEnd(nullptr);
    ASSERT_TRUE(t.stepUntil([&ani] { return ani.IsEnd(); }, 100));
    Shot("ui_gene_presentation_counted");
}

}  // namespace
