// Texts by id with their fallbacks, names of characters and players, effect texts, story tags, dirty words and
// random names.

#include "data/GData.h"
#include "engine/core/Random.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Markup.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using rules_test::CommonMarkers;
using rules_test::Marker;
using rules_test::SetCommon;

// The store is emptied before and after each test, as its tables are static. The engine member is
// alive during both resets, and its log is what the warning and sound checks below read.
class GFunctionTextTest : public ::testing::Test {
protected:
    GFunctionTextTest() { GData::ResetStore(); }
    ~GFunctionTextTest() override { GData::ResetStore(); }

    engine::testkit::TestEngine t;
};

// Every text family has its own table, and they differ in what they show for an id without a row:
// most rows here expect an empty text, a story line gives an ellipsis, and a stage name gives
// Stage- with the id.
TEST_F(GFunctionTextTest, EachTextTableGivesItsTextOrItsOwnFallback) {
    GData::mUIStrDic.insert_or_assign(8030, TTextData{8030, u"U8030"});
    CommonMarkers({15044});
    GData::mTextDataDic.insert_or_assign(70001, TDemoTextData{70001, u"T70001", 0});
    // The name shown ends at the @, so the part behind it must not appear. The next row has no @
    // and is shown whole.
    GData::mStageNameDic.insert_or_assign(101, TTextData{101, u"Forest@2"});
    GData::mStageNameDic.insert_or_assign(102, TTextData{102, u"Plain"});
    GData::mActStrDic.insert_or_assign(403, TTextData{403, u"A403"});
    GData::mCityStrDic.insert_or_assign(1010, TTextUshortIdData{1010, u"City1010"});
    GData::mEffectStrDic.insert_or_assign(7, TTextUshortIdData{7, u"E7"});
    GData::mChanceStrDic.insert_or_assign(3, TTwoTextData{3, u"Title3", u"Body3"});
    // The exchange name is the first of the two texts; the second is there to show up in the
    // result if the wrong one were read.
    GData::mExchangeNameStrDic.insert_or_assign(4, TTwoTextData{4, u"X4", u"unused"});
    GData::mNpcTeamStrDic.insert_or_assign(9, TTextByteIdData{9, u"Team9"});
    GData::mGachaStrDic.insert_or_assign(55, TTextData{55, u"G55"});
    // A gacha name takes two steps: machine 12 holds name id 55, and 55 is the key in the text
    // table. Machine 13 has no row, so the second step has nothing to look up.
    TGachaMachine machine;
    machine.GachaID = 12;
    machine.GachaNameID = 55;
    GData::mGachaMachineDic.insert_or_assign(12, machine);
    GData::mDefenceStrDic.insert_or_assign(31, TTextUshortIdData{31, u"D31"});
    // Defence titles work the same way through wordID: stage 2 leads to text 31. Asking the text
    // table for 2 directly would find nothing.
    TDefence defence;
    defence.id = 2;
    defence.wordID = 31;
    GData::mDefenceDic.insert_or_assign(2, defence);
    GData::mCharStrDic.insert_or_assign(1201, TCharStrData{1201, u"Aya", u"Info1201", u"", u""});

    struct Case {
        const char* what;
        std::u16string shown;
        std::u16string expected;
    };
    // The key widths differ. 65536 + 15044 must stay a different id for the common texts and find
    // nothing, although 15044 exists, whereas the exchange kind is cut to 16 bits, so 65536 + 4
    // finds row 4.
    const std::vector<Case> cases = {
        {"UI text", GFunction::GetUIStr(8030), u"U8030"},
        {"UI text, absent", GFunction::GetUIStr(8031), u""},
        {"common text", GFunction::GetCommStr(15044), u"C15044"},
        {"common text, absent", GFunction::GetCommStr(15045), u""},
        {"common text above 65535", GFunction::GetCommStr(65536 + 15044), u""},
        {"story line", GFunction::GetText(70001), u"T70001"},
        {"story line, absent", GFunction::GetText(70002), u"……"},
        {"stage name before @", GFunction::GetStageName(101), u"Forest"},
        {"stage name without @", GFunction::GetStageName(102), u"Plain"},
        {"stage name, absent", GFunction::GetStageName(103), u"Stage-103"},
        {"activity text", GFunction::GetActStr(403), u"A403"},
        {"city", GFunction::GetCityNameStr(1010), u"City1010"},
        {"effect", GFunction::GetEffectStr(7), u"E7"},
        {"chance title", GFunction::GetChanceEvtTitle(3), u"Title3"},
        {"chance content", GFunction::GetChanceEvtContent(3), u"Body3"},
        {"chance, absent", GFunction::GetChanceEvtContent(4), u""},
        {"exchange kind cut to 16 bits", GFunction::GetExchangeName(65536 + 4), u"X4"},
        {"npc team", GFunction::GetNpcTeamStr(9), u"Team9"},
        {"gacha name through its machine", GFunction::GetGachaName(12), u"G55"},
        {"gacha name, no machine", GFunction::GetGachaName(13), u""},
        {"defence title through its word id", GFunction::GetDefenceStageTitle(2), u"D31"},
        {"defence title, no row", GFunction::GetDefenceStageTitle(3), u""},
        {"character info", GFunction::GetCharInfo(1201), u"Info1201"},
        {"co-op title, absent", GFunction::GetConnectBattleTitleStr(1), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, c.expected);
    }
    // These two return whole records, not texts. Without a row the record is a default one, with
    // id 0 and an empty name.
    EXPECT_EQ(GFunction::GetSystemSayStr(5).textID, 0);
    EXPECT_EQ(GFunction::GetCharStringData(5).charName.str(), u"");
    EXPECT_EQ(GFunction::GetFormatCommStr(15045, 3), u"") << "an absent format formats nothing";
}

// Each table is asked for a row it has, then twice for one it lacks: the present row logs nothing, the missing one
// logs one warning naming its table and id, and the lookup still answers its usual fallback. The missing ids are
// used nowhere else in this program, as a warned id stays warned.
TEST_F(GFunctionTextTest, AMissingTextIsWarnedOncePerTableAndId) {
    using T = TTextData;
    using U = TTextUshortIdData;
    // One row per table: put adds a text under an id, get reads it back through GFunction, and
    // table is the name expected in the warning.
    struct Case {
        const char* table;
        std::function<void(std::uint16_t)> put;
        std::function<std::u16string(std::uint16_t)> get;
        std::u16string fallback;
    };
    const std::vector<Case> cases = {
        {"common",
         [](std::uint16_t id) {
             GData::mCommonStrDic.insert_or_assign(id, T{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetCommStr(id); }, u""},
        {"ui",
         [](std::uint16_t id) {
             GData::mUIStrDic.insert_or_assign(id, T{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetUIStr(id); }, u""},
        {"talk",
         [](std::uint16_t id) {
             GData::mLive2DTalkStrDic.insert_or_assign(id, T{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetLive2DTalkStr(id); }, u""},
        {"story",
         [](std::uint16_t id) {
             GData::mTextDataDic.insert_or_assign(id, TDemoTextData{id, u"x", 0});
         },
         [](std::uint16_t id) { return GFunction::GetText(id); }, u"……"},
        {"stage",
         [](std::uint16_t id) {
             GData::mStageNameDic.insert_or_assign(id, T{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetStageName(id); }, u"Stage-64005"},
        {"gacha",
         [](std::uint16_t id) {
             GData::mGachaStrDic.insert_or_assign(id, T{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetGachaStr(id); }, u""},
        {"act",
         [](std::uint16_t id) {
             GData::mActStrDic.insert_or_assign(id, T{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetActStr(id); }, u""},
        {"city",
         [](std::uint16_t id) {
             GData::mCityStrDic.insert_or_assign(id, U{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetCityNameStr(id); }, u""},
        {"strengthen",
         [](std::uint16_t id) {
             GData::mStrengthenStrDic.insert_or_assign(id, U{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetStrengthenStr(id); }, u""},
        {"stagetalk",
         [](std::uint16_t id) {
             GData::mStageNpcTalkStrDic.insert_or_assign(id, U{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetStageNpcTalk(id); }, u""},
        {"effect",
         [](std::uint16_t id) {
             GData::mEffectStrDic.insert_or_assign(id, U{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetEffectStr(id); }, u""},
        {"package",
         [](std::uint16_t id) {
             GData::mPackageStrDic.insert_or_assign(id, U{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetPackageStr(id); }, u""},
        {"luckybag",
         [](std::uint16_t id) {
             GData::mLuckyBagStrDic.insert_or_assign(id, U{id, u"x"});
         },
         [](std::uint16_t id) { return GFunction::GetLuckyBagTitleStr(id); }, u""},
        {"chance",
         [](std::uint16_t id) {
             // In the tables with two texts the title is the first, so x is expected and y would
             // reveal a mix-up.
             GData::mChanceStrDic.insert_or_assign(id, TTwoTextData{id, u"x", u"y"});
         },
         [](std::uint16_t id) { return GFunction::GetChanceEvtTitle(id); }, u""},
        {"coop",
         [](std::uint16_t id) {
             GData::mConnectBattleStrDic.insert_or_assign(id, TTwoTextData{id, u"x", u"y"});
         },
         [](std::uint16_t id) { return GFunction::GetConnectBattleTitleStr(id); }, u""},
        {"exchange",
         [](std::uint16_t id) {
             GData::mExchangeNameStrDic.insert_or_assign(id, TTwoTextData{id, u"x", u"y"});
         },
         [](std::uint16_t id) { return GFunction::GetExchangeName(id); }, u""},
        {"charinfo",
         [](std::uint16_t id) {
             // The info is the second text of the record, behind the name; the name is n here, so
             // the two cannot be confused.
             GData::mCharStrDic.insert_or_assign(id, TCharStrData{id, u"n", u"x", u"", u""});
         },
         [](std::uint16_t id) { return GFunction::GetCharInfo(id); }, u""},
        {"defence",
         [](std::uint16_t id) {
             GData::mDefenceStrDic.insert_or_assign(id, U{id, u"x"});
             // A defence text is reached through a defence row, so one is needed besides the text.
             // Its id 1 stays fixed while its wordID carries the id under test.
             TDefence row;
             row.id = 1;
             row.wordID = id;
             GData::mDefenceDic.insert_or_assign(1, row);
         },
         [](std::uint16_t id) {
             // Points the existing row at the wanted text. A missing id then fails in the text
             // table, which is the case to be warned about, and not already at the defence row.
             GData::mDefenceDic[1].wordID = id;
             return GFunction::GetDefenceStageTitle(1);
         },
         u""},
    };
    // Raised before use, so the first table gets 64001 and the fifth, the stage names, gets 64005.
    // The fallback Stage-64005 above depends on that position; adding or moving a table before it
    // means changing that text.
    std::uint16_t missing = 64000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ++missing;
        c.put(1);
        // Cleared after the row is put and before the look-ups, so that every line found below
        // comes from the three calls to get.
        t.log().clear();
        EXPECT_EQ(c.get(1), u"x");
        EXPECT_EQ(c.get(missing), c.fallback);
        EXPECT_EQ(c.get(missing), c.fallback);
        const std::string warning =
            "[W] (GFunction) text " + std::string(c.table) + " " + std::to_string(missing) + " missing";
        // One line for three look-ups covers two rules at once: the present row is silent, and the
        // second miss is not reported again. It is an ASSERT because the first line is read next.
        ASSERT_EQ(t.log().lines().size(), 1u) << t.log().dump();
        EXPECT_EQ(t.log().lines()[0].formatted(), warning);
    }
    // The npc team names are keyed by a byte.
    GData::mNpcTeamStrDic.insert_or_assign(9, TTextByteIdData{9, u"x"});
    // 250 fits the byte key, which the ids from 64001 on would not. The dump is compared as a
    // whole, so any further line would fail the check too.
    t.log().clear();
    EXPECT_EQ(GFunction::GetNpcTeamStr(9), u"x");
    EXPECT_EQ(GFunction::GetNpcTeamStr(250), u"");
    EXPECT_EQ(t.log().dump(), "[W] (GFunction) text npcteam 250 missing\n");
}

// These functions turn a small number into the id of a common text. As the marker texts show their
// own id, a wrong mapping is visible in the result.
TEST_F(GFunctionTextTest, EnumerationNamesAndKindStringsReadTheirCommonTexts) {
    // Texts are added just for the ids that the table below expects to reach.
    CommonMarkers({27995, 27998, 60071, 10164, 10165, 90011, 10056, 20024, 30006, 29005, 29012, 28007, 28303, 28335,
                   110009, 110011});
    GData::mConnectBattleStrDic.insert_or_assign(10001, TTwoTextData{10001, u"Room", u""});
    GData::mConnectBattleStrDic.insert_or_assign(30001, TTwoTextData{30001, u"Hard", u""});
    GData::mConnectBattleStrDic.insert_or_assign(40001, TTwoTextData{40001, u"Odd", u""});
    struct Case {
        std::u16string shown;
        std::u16string expected;
    };
    // Some kinds are a base plus the number: 29000 + 5 and 29000 + 12 for the long weapon names,
    // 28000 + 7 for the short, 28300 + 3 for defence and 28330 + 5 for others. Professions have no
    // such rule: 1, 2 and 6 lead to 27995, 27998 and 60071. Energy kind 1 and unknown kinds both
    // show AP. For the co-op titles the ten-thousands digit picks the level: 1 gives 110009 and 3
    // gives 110011, while 4 has none and leaves just the title and its trailing space.
    const std::vector<Case> cases = {
        {GFunction::GetCharacterProfessionStr(1), u"C27995"},
        {GFunction::GetCharacterProfessionStr(2), u"C27998"},
        {GFunction::GetCharacterProfessionStr(6), u"C60071"},
        {GFunction::GetCharacterProfessionStr(7), u""},
        {GFunction::GetCharacterGenderStr(2), u"C10165"},
        {GFunction::GetCharacterGenderStr(0), u""},
        {GFunction::GetEnergyStr(1), u"AP"},
        {GFunction::GetEnergyStr(2), u"C90011"},
        {GFunction::GetEnergyStr(6), u"C10056"},
        {GFunction::GetEnergyStr(99), u"AP"},
        {GFunction::GetBagKindStr(1), u"C20024"},
        {GFunction::GetBagKindStr(5), u"C30006"},
        {GFunction::GetBagKindStr(6), u""},
        {GFunction::GetWeaponKindString_L(5), u"C29005"},
        {GFunction::GetWeaponKindString_L(12), u"C29012"},
        {GFunction::GetWeaponKindString_S(7), u"C28007"},
        {GFunction::GetDefKindString(3), u"C28303"},
        {GFunction::GetOtherKindString(5), u"C28335"},
        {GFunction::GetConnectBattleTitleStrWithLevel(10001), u" C110009 Room "},
        {GFunction::GetConnectBattleTitleStrWithLevel(30001), u" C110011 Hard "},
        {GFunction::GetConnectBattleTitleStrWithLevel(40001), u"Odd "},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].shown, cases[i].expected);
    }
}

// Character 1 is the player's own figure, so its name is normally the name of the player. For
// another player the name comes from a cache, and a miss sends one question to the server while
// the caller already gets the name from the table.
TEST_F(GFunctionTextTest, TheAvatarShowsThePlayersNameAndAnotherPlayersNameIsAskedForOnce) {
    QEVProtocol* socket = rules_test::GreetedGameSocket(t);
    GData::mPlayerLoginInfo.playerID = 7;
    GData::mRoleData.roleName = u"Aki";
    // The row with npcID 10001 and the login id 7 set up the two names that compete: Aki of the
    // role and Avatar of the table. The flag in GetCharName picks the latter when true.
    TBattleCharData avatar;
    avatar.charID = 1;
    avatar.npcID = 10001;
    GData::mBattleCharDic.insert_or_assign(1, avatar);
    GData::mCharStrDic.insert_or_assign(1, TCharStrData{1, u"Avatar", u"", u"", u""});

    EXPECT_EQ(GFunction::GetCharName(1, false), u"Aki");
    EXPECT_EQ(GFunction::GetCharName(1, true), u"Avatar");
    EXPECT_EQ(GFunction::GetCharNameOfPlayer(1, 7), u"Aki");
    EXPECT_EQ(GFunction::GetPlayerNameFromCache(0, true), u"") << "id 0 asks nothing";
    EXPECT_TRUE(rules_test::Sent(t).size() == 0);

    // The call does not wait. It returns the table's name at once and leaves the request (15,20)
    // on its way, with the player id 99 as its four-byte payload.
    EXPECT_EQ(GFunction::GetCharNameOfPlayer(1, 99), u"Avatar") << "not cached yet: the table's name";
    const std::vector<wire::ClientFrame> sent = rules_test::Sent(t);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 15);
    EXPECT_EQ(sent[0].sub, 20);
    EXPECT_EQ(sent[0].payload, wire::Writer().u32(99).bytes());
    EXPECT_EQ(socket->WaitMainKind(), 15);
    EXPECT_EQ(socket->WaitSubKind(), 20);
    EXPECT_NE(socket->ReSendMsgData(), nullptr) << "kept for a resend";

    // Other players type their names: markup in them must not reach a label as markup.
    GFunction::SetPlayerNameToCache(99, u"[ff0000]Bo[-]");
    EXPECT_EQ(GFunction::GetCharNameOfPlayer(1, 99), u"[\u200Bff0000]Bo[\u200B-]");
    const std::u16string typed = u"[ff0000]Bo[-][b]";
    EXPECT_EQ(engine::markup::strip(typed), u"Bo") << "typed as is, the name would colour the label";
    const std::u16string escaped = GFunction::EscapeMarkup(typed);
    // Stripping removes what counts as markup. An escaped text that comes back unchanged has none
    // left, including the [b] that was never closed.
    EXPECT_EQ(engine::markup::strip(escaped), escaped) << "escaped, every bracket is literal text";
    GFunction::SetPlayerNameToCache(99, u"");
    EXPECT_EQ(GFunction::GetPlayerNameFromCache(99, false), u"") << "an empty cached name counts as absent";
    // The total is still 1, so neither the cached look-ups nor the one for the emptied name has
    // asked again.
    EXPECT_EQ(rules_test::Sent(t).size(), 1u) << "needAsk false asks nothing";
}

// An equipment text is an effect template filled with up to three numbers, where stored whole
// numbers may stand for fractions and a range may shrink to a single value.
TEST_F(GFunctionTextTest, EquipmentSkillTextsCollapseRangesAndScaleTheirNumbers) {
    auto effect = [](std::uint16_t id, std::u16string text) {
        GData::mEffectStrDic.insert_or_assign(id, TTextUshortIdData{id, std::move(text)});
    };
    effect(200, u"HP +{0}~{1} for {2} turns#, stacks");
    effect(201, u"ATK +{0}%");
    // Written as 201 + 1 but stored under 202, the id used by the DEF row below.
    effect(201 + 1, u"DEF +{0}~{1}%");
    effect(28, u"Speed {0}~{1}");
    effect(205, u"Lv {0:D2}");
    struct Case {
        std::uint16_t id, n1, n2, n3;
        std::u16string expected;
    };
    // A range becomes one value when its ends are equal or the second is 0: 5 and 5, or 5 and 0,
    // both show +5. The # is not shown, and with the second and third number 0 the part behind it
    // is dropped as well. For 201 and 202 the numbers are hundredths, so 1250 is 12.5 and 1200 is
    // 12 without trailing zeros. For 28 they are tenths, so 15 is 1.5. The D2 format pads 7 to 07.
    const std::vector<Case> cases = {
        {200, 5, 9, 2, u"HP +5~9 for 2 turns, stacks"},
        {200, 5, 5, 2, u"HP +5 for 2 turns, stacks"},
        {200, 5, 0, 0, u"HP +5 for 0 turns"},
        {201, 1250, 0, 0, u"ATK +12.5%"},
        {201, 1255, 0, 0, u"ATK +12.55%"},
        {201, 1200, 0, 0, u"ATK +12%"},
        {202, 150, 300, 0, u"DEF +1.5~3%"},
        {28, 15, 20, 0, u"Speed 1.5~2"},
        {205, 7, 0, 0, u"Lv 07"},
        {999, 1, 2, 3, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GFunction::GetEquipmentSkill(c.id, c.n1, c.n2, c.n3), c.expected);
    }
}

// A key text such as 4_3 names the help group and the page in it. Anything that does not lead to
// an existing page must give an empty title.
TEST_F(GFunctionTextTest, HelpTitlesAreFoundByGroupAndPageOrByTheirKeyText) {
    THelp help;
    help.groupId = 4;
    // Pages 2, 3 and 2 again: the number is used twice, and the title of the later entry is the
    // one expected for 4_2.
    help.childDataAy = {THelpChildData{}, THelpChildData{}, THelpChildData{}};
    help.childDataAy[0].childId = 2;
    help.childDataAy[0].titleStr = u"first";
    help.childDataAy[1].childId = 3;
    help.childDataAy[1].titleStr = u"other";
    help.childDataAy[2].childId = 2;
    help.childDataAy[2].titleStr = u"last";
    GData::mHelpDataDic.insert_or_assign(4, help);
    struct Case {
        std::u16string key;
        std::u16string expected;
    };
    // The failing keys cover a page that is not there, a group that is not there, no page part, a
    // group that is no number and a page number too large for 16 bits. A third part, as in 4_3_1,
    // is ignored.
    for (const Case& c : {Case{u"4_2", u"last"}, Case{u"4_3", u"other"}, Case{u"4_9", u""}, Case{u"5_2", u""},
                          Case{u"4", u""}, Case{u"x_2", u""}, Case{u"4_70000", u""}, Case{u"4_3_1", u"other"}}) {
        SCOPED_TRACE(engine::text::toUtf8(c.key));
        EXPECT_EQ(GFunction::GetHelpChildTitleStr(c.key), c.expected);
    }
    // The list is returned as stored, with both entries for page 2, so its size is 3 and not 2.
    EXPECT_EQ(GFunction::GetHelpChildData(4).size(), 3u);
    EXPECT_TRUE(GFunction::GetHelpChildData(5).empty());
}

// Tags in a story line are short marks in angle brackets. The name tag is replaced by the player's
// name, a sound tag plays and disappears, and unknown ones stay in the text.
TEST_F(GFunctionTextTest, StoryTagsExpandPlaySoundsOrStayAndLogTheirErrors) {
    GData::mRoleData.roleName = u"Aki";
    struct Case {
        std::u16string text;
        std::u16string expected;
        std::vector<std::string> sounds;
        std::string error;
    };
    // The name tag works in either case. A sound whose value is no number is removed without a
    // sound and logs an error that quotes the whole line. A tag with two equal signs stays in
    // place and logs another error. In s=3,loud the number before the comma is played. The tags x
    // and p stay without an error, and a bracket followed by a space does not open a tag at all.
    const std::vector<Case> cases = {
        {u"Hello <n/>!", u"Hello Aki!", {}, ""},
        {u"Hello <N/>!", u"Hello Aki!", {}, ""},
        {u"<s=12/>Boom", u"Boom", {"PlaySound 12"}, ""},
        {u"<s=x/>Boom", u"Boom", {}, "Parse label value error:s :<s=x/>Boom"},
        {u"<a=1=2/>!", u"<a=1=2/>!", {}, "First token has problem:a=1=2"},
        {u"<s=3,loud/>!", u"!", {"PlaySound 3"}, ""},
        {u"<s=4/>a<s=4/>b", u"ab", {"PlaySound 4", "PlaySound 4"}, ""},
        {u"<x/> and <p/>", u"<x/> and <p/>", {}, ""},
        {u"a < b /> c", u"a < b /> c", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.text));
        // The log is shared by all rows, so it is emptied to count the sounds and errors of this
        // line alone.
        t.log().clear();
        EXPECT_EQ(GFunction::GetParseText(c.text, 0), c.expected);
        int played = 0;
        // Counting the lines matters for a repeated sound: the search below would be content with
        // one PlaySound 4, while two are expected.
        for (const auto& line : t.log().lines()) played += line.text.find("PlaySound") != std::string::npos;
        EXPECT_EQ(played, static_cast<int>(c.sounds.size()));
        for (const std::string& s : c.sounds) EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, s));
        if (c.error.empty()) {
            EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0);
        } else {
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, c.error)) << c.error;
        }
    }
    // This variant drops every tag without acting on it: the name is not filled in and the sound
    // tag leaves nothing behind. The space before the page tag is ordinary text and stays.
    EXPECT_EQ(GFunction::GetAndClearParseText(u"<n/>Hi<s=2/> <p/>you"), u"Hi you");
    // The text is split at each page tag. The empty parts, between the two tags in a row and
    // behind the last one, do not become pages.
    EXPECT_EQ(GFunction::GetPageText(u"A<p/><p/>B<p/>"), (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_TRUE(GFunction::GetPageText(u"").empty());
}

TEST_F(GFunctionTextTest, TalkTimesAndDisplayWidths) {
    // The last field is a time in milliseconds. 1500 gives 1.5 s, and 0 means that the time is
    // worked out from the text, which gives 2 s for 25 characters. A line without a row takes 0 s.
    GData::mTextDataDic.insert_or_assign(1, TDemoTextData{1, std::u16string(25, u'a'), 0});
    GData::mTextDataDic.insert_or_assign(2, TDemoTextData{2, u"short", 1500});
    EXPECT_EQ(GFunction::GetTalkTimeDemo(1), 2.0f);
    EXPECT_EQ(GFunction::GetTalkTimeDemo(2), 1.5f);
    EXPECT_EQ(GFunction::GetTalkTimeDemo(3), 0.0f);
    // Width counts columns, not characters. The four characters here add up at one column each,
    // U+00FF included, while U+0081 and the hiragana letter take two each.
    EXPECT_EQ(GFunction::GetStrLength(u"ab\u0080\u00ff"), 4);
    EXPECT_EQ(GFunction::GetStrLength(u"\u0081\u3042"), 4);
    EXPECT_EQ(GFunction::GetStrLength(u""), 0);
}

// A text is searched for each listed word, ignoring case, character width and the difference
// between hiragana and katakana. The id of a word decides where it applies.
TEST_F(GFunctionTextTest, DirtyWordsMatchAcrossCaseKanaAndWidthAndNameOnlyWordsSpareMessages) {
    // The comparison is a pointer in the store, so it has to be set again in this test before the
    // first search.
    GData::mCompareInfo = &engine::text::equals;
    auto word = [](std::uint16_t id, std::u16string text) {
        GData::mDirtyStrDic.insert_or_assign(id, TTextUshortIdData{id, std::move(text)});
    };
    word(1, u"abc");
    // An empty word would be found in any text, so it must be passed over; the clean rows below
    // would fail otherwise.
    word(2, u"");
    word(3, u"\u304b\u3044");  // hiragana
    // This word applies to names and not to messages, which the two rows with the boss show.
    word(12000, u"boss");
    // A row with this id takes no part in the search, so never mind passes even as a name.
    word(65535, u"never");
    struct Case {
        std::u16string text;
        bool isName;
        bool dirty;
        std::u16string cleaned;
    };
    // The match is replaced by one star per character, so the length stays the same: three
    // full-width letters become three stars. An empty text is refused as a name but accepted as a
    // message, and cleaning leaves it empty in both cases. The text ab is shorter than the word
    // abc and must not match its beginning.
    const std::vector<Case> cases = {
        {u"xABCx", false, true, u"x***x"},
        {u"x\uFF41\uFF22\uFF43x", false, true, u"x***x"},  // full-width letters
        {u"\u30AB\u30A4!", true, true, u"**!"},            // katakana against the hiragana word
        {u"the boss", false, false, u"the boss"},
        {u"the boss", true, true, u"the ****"},
        {u"never mind", true, false, u"never mind"},
        {u"", true, true, u""},
        {u"", false, false, u""},
        {u"ab", false, false, u"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::text::toUtf8(c.text) << (c.isName ? " as a name" : ""));
        EXPECT_EQ(GFunction::ContainsDirtyWord(c.text, c.isName), c.dirty);
        EXPECT_EQ(GFunction::ReplaceDirtyWord(c.text, c.isName), c.cleaned);
    }
}

TEST_F(GFunctionTextTest, RandomNamesCanDrawEveryRowAndRandomStringsUseTheRulesGenerator) {
    // Each part of a row carries the row number behind its letter, so the digit 3 in a name shows
    // that row 3 was drawn, whichever part it came from.
    for (std::uint16_t row = 1; row <= 3; ++row)
        GData::mRandomNameStrDic.insert_or_assign(
            row, TTriStrData{row, Marker(u'F', row), Marker(u'S', row), Marker(u'A', row)});
    bool lastRowDrawn = false;
    // The loop stops at the first hit. If the three rows are equally likely, missing the last one
    // 200 times in a row has a chance of (2/3)^200, far below one in 10^30, even if a name used
    // just one part.
    for (int i = 0; i < 200 && !lastRowDrawn; ++i) {
        const std::u16string name = GFunction::GetRandomName();
        ASSERT_FALSE(name.empty());
        lastRowDrawn = name.find(u'3') != std::u16string::npos;
    }
    EXPECT_TRUE(lastRowDrawn) << "the row numbered n is a row like the others";

    // Seeded after the names, because drawing them has moved the generator on. Both generators now
    // start from 5 and must give the same sequence.
    GData::mRandomSeed.seed(5);
    engine::Random same(5);
    const std::u16string alpha = GFunction::GetRandomAlphaNumericStr(12);
    ASSERT_EQ(alpha.size(), 12u);
    for (const char16_t c : alpha) {
        constexpr std::u16string_view kAlphabet = u"abcdefghijklmnopqrstuvwxyz0123456789";
        // Exactly one draw per character, in order, keeps the two in step. The upper bound 36 is
        // the size of the alphabet and is not drawn itself, so the index stays within 0 to 35.
        EXPECT_EQ(c, kAlphabet[static_cast<std::size_t>(same.next(0, 36))]);
    }
    EXPECT_EQ(GFunction::GetRandomAlphaNumericStr(0), u"");
    // A negative length is treated like 0 and must not turn into a huge unsigned size.
    EXPECT_EQ(GFunction::GetRandomAlphaNumericStr(-3), u"");
}

}  // namespace
