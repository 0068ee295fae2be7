// Replies that open a page, start a battle or count a purchase, sent by a server that was asked nothing: in a stage
// battle, in the tutorial's first battle and on the missions page each is dropped with a log line, and the page,
// the battle, the co-op room and the client's requests stay as they were. The same reply asked for is taken, and
// only while the page that asked is still up.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "net/LadderNetFixture.h"
#include "support/net/SecondServerLink.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

class UnaskedReplyTest : public ladder_test::GameServerFixture {
protected:
    UnaskedReplyTest() { EXPECT_TRUE(second.Connect()); }
    ~UnaskedReplyTest() override {
        BattleSys::mBattleTaken = false;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
        UI_MainBottom::ClearPageStack();
    }

    struct Reply {
        const char* name;
        bool secondServer;
        std::uint8_t main, sub;
        std::vector<std::uint8_t> payload;
        // The page the reply opens when it is asked for on the missions page; none where it opens none there.
        std::optional<EPage> opens;
    };
    void Deliver(const Reply& r) {
        if (r.secondServer)
            second.Deliver(r.main, r.sub, r.payload);
        else
            Push(r.main, r.sub, wire::Writer().raw(r.payload));
        t.step(30);
    }
    // What an unasked reply must leave alone.
    auto Digest() {
        return std::make_tuple(UI_MainBottom::NowLvAPage().Page, GData::mConnRoomID, BattleSys::mBattleTaken,
                               BattleSys::mBattleMode, BattlePhaseCtrl::BattlePhase, Requests().size(),
                               second.Sent().size(), BoxShown(), GData::mIsNowStage);
    }

    void OpenPage(EPage page) {
        UI_MainBottom::Inst()->openLvAPage(page, {}, {}, u"", true, 1, true, true);
        t.step(5);
    }
    QEVSocket& SocketOf(const Reply& r) {
        if (r.secondServer) return *second.Socket();
        return *socket;
    }

    peers::SecondServerLink second{t};
};

TEST_F(UnaskedReplyTest, AReplyNobodyAskedForInABattleInTheTutorialOrOnAScreenIsDropped) {
    std::array<std::uint8_t, 75> stars{};
    // clang-format off
    const std::vector<Reply> replies{
        {"the room opened",      true,  120, 2,  wire::Writer().u8(0).u32(301).u16(7).bytes(), EPage::CONNECT_WAIT_MEMBER},
        {"the class board",      false, 8,   2,  {0}, EPage::PVP_CLASS_ENTERANCE},
        {"the friends' floors",  false, 16,  28, {0}, std::nullopt},
        {"the tower data",       false, 17,  1,  wire::Writer().u8(12).raw(stars).bytes(), EPage::TOWER},
        {"a tower battle start", false, 17,  2,  wire::Writer().u8(0).u8(3).bytes(), std::nullopt},
        {"a tower result",       false, 17,  3,  {0, 1, 4}, std::nullopt},
        {"the tower ranking",    false, 17,  4,  {1}, std::nullopt},
        {"the roulette entry",   false, 14,  22, wire::Writer().u16(1).u8(3).u8(1).u32(60).u32(2).u8(0).u16(0).u16(0).bytes(), EPage::ROLLET},
        {"the card days",        false, 14,  26, wire::Writer().u16(1).u16(2).u16(3).bytes(), EPage::CARD_PAYBAG},
        {"the top ranking",      false, 16,  30, {1}, std::nullopt},
        {"the defence main",     false, 19,  4,  wire::Writer().i32(1).i32(2).i32(3).u16(4).u32(100).bytes(), EPage::DEFENCE_STAGE},
        {"a purchase credit",    false, 14,  21, wire::Writer().u32(4).u8(0).bytes(), std::nullopt},
        {"a stage entry",        false, 7,   6,  wire::Writer().u8(0).i32(1).u32(77).u8(0).bytes(), std::nullopt},
        {"a stage result",       false, 7,   9,  wire::Writer().u8(1).u16(0).bytes(), std::nullopt},
    };
    // clang-format on
    struct State {
        const char* name;
        bool novice;
        bool battle;
    };
    const State states[] = {
        {"a stage battle", false, true},
        {"the tutorial's first battle", true, true},
        {"the missions page", false, false},
    };
    for (const State& s : states) {
        UI_MainBottom::Inst()->openLvAPage(EPage::MISSION, {}, {}, u"", true, 1, true, true);
        t.step(5);
        ASSERT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::MISSION);
        GData::mIsNovice = s.novice;
        GData::mNoviceStep = s.novice ? 1 : 0;
        BattleSys::mBattleMode = 0;
        BattleSys::mBattleTaken = s.battle;
        BattlePhaseCtrl::BattlePhase = s.battle ? EBattlePhase::ActPhase : EBattlePhase::BattleEnd;
        for (const Reply& r : replies) {
            SCOPED_TRACE(std::string(s.name) + ", " + r.name + " (" + std::to_string(r.main) + "," +
                         std::to_string(r.sub) + ")");
            t.log().clear();
            const auto before = Digest();
            Deliver(r);
            EXPECT_EQ(Digest(), before);
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "dropped"));
        }
    }
    // Asked for on the missions page, a reply opens its page.
    GData::mIsNovice = false;
    for (const Reply& r : replies) {
        if (!r.opens) continue;
        SCOPED_TRACE(r.name);
        UI_MainBottom::Inst()->openLvAPage(EPage::MISSION, {}, {}, u"", true, 1, true, true);
        t.step(5);
        SocketOf(r).NoteAsked(r.main, r.sub);
        Deliver(r);
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, *r.opens);
        CloseBox();
    }
}

TEST_F(UnaskedReplyTest, AnAnswerIsTakenOnlyWhileThePageThatAskedIsUp) {
    std::array<std::uint8_t, 75> stars{};
    struct Row {
        Reply reply;
        // The page whose screen sends the request (the class board has several: the mode menu, the home's banner,
        // and the class page a finished battle leaves under it).
        EPage asker;
        // A purchase's credit is asked by the purchase manager, not a page: it counts whatever page is up.
        bool pageBound = true;
    };
    // clang-format off
    const std::vector<Row> rows{
        {{"the room opened",        true,  120, 2,  wire::Writer().u8(0).u32(301).u16(7).bytes(), EPage::CONNECT_WAIT_MEMBER}, EPage::EXPLORE_INFO},
        {{"the class board",        false, 8,   2,  {0}, EPage::PVP_CLASS_ENTERANCE}, EPage::QUEST},
        {{"the home's class board", false, 8,   2,  {0}, EPage::PVP_CLASS_ENTERANCE}, EPage::HOME},
        {{"a battle's class board", false, 8,   2,  {0}, EPage::PVP_CLASS_ENTERANCE}, EPage::PVP_CLASS_ENTERANCE},
        {{"the tower data",         false, 17,  1,  wire::Writer().u8(12).raw(stars).bytes(), EPage::TOWER}, EPage::QUEST},
        {{"a tower start refused",  false, 17,  2,  {1}, std::nullopt}, EPage::EXPLORE_INFO},
        {{"the tower ranking",      false, 17,  4,  {1}, std::nullopt}, EPage::TOWER},
        {{"the friends' floors",    false, 16,  28, {0}, std::nullopt}, EPage::QUEST},
        {{"the top ranking",        false, 16,  30, {1}, std::nullopt}, EPage::INFINITY_},
        {{"the roulette entry",     false, 14,  22, wire::Writer().u16(1).u8(3).u8(1).u32(60).u32(2).u8(0).u16(0).u16(0).bytes(), EPage::ROLLET}, EPage::HOME},
        {{"the card days",          false, 14,  26, wire::Writer().u16(1).u16(2).u16(3).bytes(), EPage::CARD_PAYBAG}, EPage::HOME},
        {{"the defence main",       false, 19,  4,  wire::Writer().i32(1).i32(2).i32(3).u16(4).u32(100).bytes(), EPage::DEFENCE_STAGE}, EPage::GLOBAL},
        {{"a stage entry",          false, 7,   6,  wire::Writer().u8(0).i32(1).u32(77).u8(0).bytes(), std::nullopt}, EPage::EXPLORE_INFO},
        {{"a stage result",         false, 7,   9,  wire::Writer().u8(1).u16(0).bytes(), std::nullopt}, EPage::LOCAL},
        {{"a purchase credit",      false, 14,  21, wire::Writer().u32(4).u8(0).bytes(), std::nullopt}, EPage::SHOP, false},
    };
    // clang-format on
    const auto refused = [&] {
        return t.log().contains(engine::LogLevel::Warning, "no longer up") ||
               t.log().contains(engine::LogLevel::Warning, "asked for; dropped");
    };
    for (const Row& row : rows) {
        const Reply& r = row.reply;
        SCOPED_TRACE(std::string(r.name) + " (" + std::to_string(r.main) + "," + std::to_string(r.sub) + ")");
        // Asked on its page and answered there: taken.
        OpenPage(row.asker);
        t.log().clear();
        SocketOf(r).NoteAsked(r.main, r.sub);
        Deliver(r);
        EXPECT_FALSE(refused());
        if (r.opens) {
            EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, *r.opens);
        }
        CloseBox();
        GData::mConnRoomID = 0;
        GData::mIsNowStage = false;

        // Asked on its page, which the player then left for the missions before the answer came: dropped.
        OpenPage(row.asker);
        SocketOf(r).NoteAsked(r.main, r.sub);
        OpenPage(EPage::MISSION);
        t.log().clear();
        const auto before = Digest();
        Deliver(r);
        if (row.pageBound) {
            EXPECT_EQ(Digest(), before);
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "no longer up"));
        } else {
            EXPECT_FALSE(refused());
        }
        CloseBox();
        GData::mConnRoomID = 0;
        GData::mIsNowStage = false;
    }
}

}  // namespace
