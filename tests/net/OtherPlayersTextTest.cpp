// Texts other players wrote (names, messages, mail) reach the store escaped, whichever message brings them, so
// that no label shows them as colour markup; each frame from the servers' own codec.

#include "battle/ConnectBattle.h"
#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "engine/widgets/Markup.h"
#include "net/ModeMessagesFixture.h"
#include "rules/GFunction.h"
#include "ui/versus/UI_Frontier.h"

#include <functional>
#include <string>

namespace {

// Read as markup, the first tag would colour the name and the second end the colour, so a label
// given this text raw would show only "Eve", in colour.
const std::u16string kTyped = u"[ff0000]Eve[-]";

class OtherPlayersTextTest : public mode_test::ModeMessagesBase {
protected:
    // The rank list type and the battle player list are statics that outlive a test: one case
    // below sets the type to 1 and the co-op test fills the list, so both are put back here even
    // when an assertion ends the test early.
    ~OtherPlayersTextTest() override {
        GFrontierAsked::SetRankListType(0);
        ConnectBattle::mPlayerInfo.clear();
    }
};

TEST_F(OtherPlayersTextTest, EveryMessageStoresThemEscaped) {
    // One message and where its texts end up. The main and sub numbers go to Send with the
    // payload; before prepares state the handler depends on; stored is a function because the
    // store holds nothing to read until Send has run.
    struct Case {
        const char* what;
        std::uint8_t main, sub;
        std::function<void()> before;
        wire::Writer message;
        std::function<std::vector<std::u16string>()> stored;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"mail list", 12, 11, none,
         wire::Writer().u8(1).u8(1).u8(2).u32(1700000000).u32(5).text(kTyped).u32(77).text(kTyped).u16(1).u16(2),
         [] {
             const TTextMail& m = GData::PlayerMailBox.at(0);
             return std::vector{m.titleText, m.sourceName};
         }},
        {"class board", 8, 2, none, wire::Writer().u8(1).u32(77).text(kTyped).u16(1).i32(2).u16(3).u16(4),
         [] { return std::vector{GData::mPlayerRankList.at(0).name}; }},
        {"class ranking", 8, 8, none,
         wire::Writer()
             .u8(1)
             .u8(0)
             .u32(9)
             .u8(1)
             .i32(77)
             .text(kTyped)
             .u16(1)
             .u16(2)
             .text(kTyped)
             .i32(3)
             .u16(4)
             .u16(5)
             .i32(6),
         [] {
             const TPlayerRank& r = GData::mClassBoardTopList.at(0);
             return std::vector{r.playerName, r.playerMessage};
         }},
        {"frontier ranking", 16, 21, [] { GFrontierAsked::SetRankListType(1); },
         wire::Writer().u8(1).u8(0).i32(9).u8(1).i32(77).text(kTyped).u16(1).u16(2).text(kTyped).i32(3).i32(4),
         [] {
             const TPlayerRank& r = GData::mFTop100PlayerRankList.at(0);
             return std::vector{r.playerName, r.playerMessage};
         }},
        {"crusade ranking", 20, 9, none,
         wire::Writer().u8(0).u32(9).u8(1).i32(77).text(kTyped).u16(1).u16(2).text(kTyped).u16(3).u64(4),
         [] {
             const TPlayerRank& r = GData::mPlayerCrusadeData.crusadeRankList.at(0);
             return std::vector{r.playerName, r.playerMessage};
         }},
        {"crusade bosses", 20, 1,
         [] {
             // The same id 12 goes into the act and into the saved preference, so that the act can
             // be found by the preference when the message arrives.
             TCrusadeData act;
             act.actId = 12;
             act.bossIdAy = {501, 502, 503, 504};
             GData::mCrusadeDataList = {act};
             GPlayerPrefs::CrusadeActID(12);
         },
         wire::Writer().u16(0).u16(1).u32(77).text(kTyped).u64(20).u32(5).u32(10).u16(40).u32(600),
         [] {
             // Only the entry with serial 20, the number written into the message, carries the
             // sent name; entries for other bosses would fail the comparison. If that entry is
             // missing the list stays empty, which the check after Send reports.
             std::vector<std::u16string> names;
             for (const TCrusadeBossInfo& b : GData::mPlayerCrusadeData.mBossInfoList)
                 if (b.bossSerial == 20) names.push_back(b.playerName);
             return names;
         }},
        {"defence board", 19, 5, none, wire::Writer().u16(1).u8(1).i32(77).text(kTyped).i32(2).i32(3),
         [] { return std::vector{GData::mDefenceSelfBoard.at(0).name}; }},
        {"own guild", 18, 31, [] { GData::mRoleData.guildId = 42; },
         wire::Writer()
             .u8(0)
             .i32(42)
             .text(kTyped)
             .u16(4)
             .u16(12)
             .u8(1)
             .u16(1)
             .u16(1)
             .u16(2)
             .u16(3)
             .text(kTyped)
             .i32(100)
             .i32(200)
             .i32(300)
             .i32(400),
         [] {
             // The guild id 42 in the message equals the one put into the role data beforehand,
             // which marks the guild as the player's own.
             return std::vector{GData::mSelfGuildData->guildName, GData::mSelfGuildData->guildMessage};
         }},
        {"player name", 15, 20, none, wire::Writer().u8(0).u32(77).text(kTyped),
         [] { return std::vector{GFunction::GetPlayerNameFromCache(77, false)}; }},
    };
    // The expected text comes from the game's own escaper, so the next check has to prove that it
    // does something: were the text returned unchanged, strip would take the tags out and the two
    // would differ.
    const std::u16string escaped = GFunction::EscapeMarkup(kTyped);
    ASSERT_EQ(engine::markup::strip(escaped), escaped) << "escaped, the brackets are plain text";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Send(c.main, c.sub, c.message);
        const std::vector<std::u16string> texts = c.stored();
        // With no texts the loop below would compare nothing and the case would pass unnoticed.
        ASSERT_FALSE(texts.empty());
        for (const std::u16string& text : texts) EXPECT_EQ(text, escaped);
    }
}

TEST_F(OtherPlayersTextTest, CoopBattlePlayersAreStoredEscapedAndEscapingTwiceChangesNothing) {
    GData::mPlayerLoginInfo.playerID = 5;
    // Player 5 is the one logged in and is left out of the list, so of the two players passed only
    // 77 remains, at index 0.
    ConnectBattle::setBattlePlayers(0, {{5, 1, 2, u"Me"}, {77, 1, 2, std::u16string(kTyped)}});
    ASSERT_EQ(ConnectBattle::mPlayerInfo.size(), 1u);
    const std::u16string escaped = GFunction::EscapeMarkup(kTyped);
    EXPECT_EQ(ConnectBattle::mPlayerInfo[0].playerName, escaped);
    // A text may pass the escaper on more than one way to a label, so a second pass must add
    // nothing.
    EXPECT_EQ(GFunction::EscapeMarkup(escaped), escaped);
    // The zero-width space follows a bracket even at the end of the text; otherwise a text joined
    // on behind it could complete a tag.
    EXPECT_EQ(GFunction::EscapeMarkup(u"a["), u"a[\u200B");
}

}  // namespace
