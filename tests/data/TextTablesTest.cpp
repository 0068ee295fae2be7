/*
 * Exercises the loaders that fill GData's text tables, and the lookups that read them. A typical
 * case writes rows with a TableWriter, takes the bytes as a PacketData, passes it to a GData
 * loader and checks what the loader leaves behind: a dictionary, the error log and the loading
 * bar's progress. The dictionaries are static members of GData, so rows stay until a loader clears
 * them, and several cases use that to show that a load replaces its table. Where a test expects
 * messages from several loads, it clears log_ between them so that the check sees those of the
 * latest load.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "data/GData_LoadStructData.h"
#include "engine/assets/TextAsset.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using support::TableWriter;
using namespace support::tables;
using ::testing::ElementsAre;

namespace {

using u16 = std::uint16_t;
using i32 = std::int32_t;

// Cases for LoadStructData, the loader shared by the tables made of plain blocks. A block is an
// i32 row count followed by its rows, and it goes into the dictionary at the same position in the
// target list.
class GenericLoaderTest : public DataTest {};

// Calls the template directly instead of going through a file name. The string is the table name
// that appears in the duplicate messages, and the single target means that one block is read.
void LoadUI(PacketData& pd) { GData::LoadStructData<i32, TTextData>(pd, "UIStr", true, {&GData::mUIStrDic}); }

// The key of a row is its own first field, not its position, so ids may have gaps and be negative.
// Three rows still move the bar by one step, because steps count loads and not rows.
TEST_F(GenericLoaderTest, ReadsRowsByTheirFirstFieldAndStepsOnce) {
    PacketData pd = block(std::vector<TTextData>{{1, u"OK"}, {-7, u"取消"}, {300, u""}}).packet();
    LoadUI(pd);
    ASSERT_EQ(GData::mUIStrDic.size(), 3u);
    EXPECT_EQ(GData::mUIStrDic.at(1).textStr, u"OK");
    EXPECT_EQ(GData::mUIStrDic.at(-7).textStr, u"取消");
    EXPECT_EQ(GData::mUIStrDic.at(300).textStr, u"");
    EXPECT_FALSE(GData::mUIStrDic.contains(2));
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
    EXPECT_TRUE(ErrorTexts().empty());
}

// A repeated key leaves the stored row alone and reading goes on. The message names the block,
// counted from 1, and the key in brackets, here block 1 and key 5.
TEST_F(GenericLoaderTest, FirstRowOfAKeyWinsAndTheRestAreLogged) {
    PacketData pd = block(std::vector<TTextData>{{5, u"first"}, {5, u"second"}, {6, u"x"}}).packet();
    LoadUI(pd);
    EXPECT_EQ(GData::mUIStrDic.at(5).textStr, u"first");
    EXPECT_THAT(ErrorTexts(), ElementsAre("UIStr data set 1 id duplicate (5)"));
}

// The target list for this file is the weapons first and the armour second. A file with one block
// leaves the armour empty, and a third block has no target and is ignored.
TEST_F(GenericLoaderTest, EquipmentStrFillsOneDictionaryPerBlock) {
    const std::vector<TTwoTextData> weapons{{1001, u"Sword", u"sharp"}};
    // Three rows but two distinct keys, so the expected armour count is 2. Key 1001 is also a
    // weapon key, which is no clash because duplicates are checked per dictionary.
    const std::vector<TTwoTextData> armour{{2001, u"Mail", u"heavy"}, {1001, u"Cap", u""}, {1001, u"Dup", u""}};
    struct Case {
        TableWriter file;
        std::size_t weaponCount, armourCount;
    } cases[] = {
        {blocks({weapons}), 1, 0},
        {blocks({weapons, armour}), 1, 2},
        {blocks({weapons, armour, weapons}), 1, 2},
    };
    for (auto& c : cases) {
        // The second and third files both contain the repeated armour row. Without this clear the
        // final check would find its message twice.
        log_.clear();
        PacketData pd = c.file.packet();
        GData::LoadDataFile(GConst::FILE_NAME_EQUIPSTR_DATA, pd);
        EXPECT_EQ(GData::mWeaponStrDic.size(), c.weaponCount);
        EXPECT_EQ(GData::mArmorStrDic.size(), c.armourCount);
    }
    // A weapon key may stand again among the armour; only the repeat within the block is logged, as block 2.
    EXPECT_EQ(GData::mArmorStrDic.at(1001).textStr1, u"Cap");
    EXPECT_THAT(ErrorTexts(), ElementsAre("EquipmentStr data set 2 id duplicate (1001)"));
}

// The block announces 4 rows but holds 1. Rows read past the end come out with default fields: the
// first of them is stored under key 0, and the other two are logged as duplicates of 0, so 4 rows
// give 2 entries and 2 messages.
TEST_F(GenericLoaderTest, ACountBeyondTheRowsAddsOneDefaultRowAndLogsTheRest) {
    PacketData pd = block(std::vector<TTextUshortIdData>{{9, u"tip"}}, 4).packet();
    GData::LoadStructData<u16, TTextUshortIdData>(pd, "TipStr", true, {&GData::mTipStrDic});
    ASSERT_EQ(GData::mTipStrDic.size(), 2u);
    EXPECT_EQ(GData::mTipStrDic.at(0).textStr, u"");
    EXPECT_THAT(ErrorTexts(), ElementsAre("TipStr data set 1 id duplicate (0)", "TipStr data set 1 id duplicate (0)"));
}

TEST_F(GenericLoaderTest, AHostileCountIsBoundedByTheBytesLeft) {
    TableWriter file;
    // The count claims 2147483647 rows, while one row and three zero bytes follow.
    file.i32(0x7FFFFFFF).u16(1).str(u"a").raw({0, 0, 0});
    PacketData pd = file.packet();
    GData::LoadStructData<u16, TTextUshortIdData>(pd, "TipStr", true, {&GData::mTipStrDic});
    EXPECT_EQ(GData::mTipStrDic.size(), 2u);
    // The number of rows tried has to depend on the bytes present. A loop that ran to the
    // announced count would log a duplicate of key 0 about two billion times.
    EXPECT_LE(ErrorTexts().size(), file.size());
}

// An empty file is a valid load of zero rows: the row planted beforehand must disappear, and the
// bar must still move or it would fall short of its end.
TEST_F(GenericLoaderTest, EmptyFileEmptiesTheTableAndStillSteps) {
    GData::mTipStrDic.emplace(u16{1}, TTextUshortIdData{1, u"old"});
    PacketData pd;
    GData::LoadDataFile(GConst::FILE_NAME_TIP_STR_DATA, pd);
    EXPECT_TRUE(GData::mTipStrDic.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

// A load clears the table before it fills it, so keys 1 and 2 are gone after the second file. The
// seven extra bytes lie behind the last announced row and change nothing.
TEST_F(GenericLoaderTest, SecondLoadReplacesTheFirstAndTrailingBytesAreIgnored) {
    PacketData first = block(std::vector<TTextData>{{1, u"a"}, {2, u"b"}}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_COMMSTR_DATA, first);
    PacketData second = block(std::vector<TTextData>{{3, u"c"}}).raw({1, 2, 3, 4, 5, 6, 7}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_COMMSTR_DATA, second);
    ASSERT_EQ(GData::mCommonStrDic.size(), 1u);
    EXPECT_EQ(GData::mCommonStrDic.at(3).textStr, u"c");
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

// A null target is found before the packet is touched, so its index stays at 0 and the bar does
// not move. The weapon dictionary in front of the null entry is already emptied by then: the old
// row is gone and the new one was never read.
TEST_F(GenericLoaderTest, AMissingTargetStopsBeforeReadingAndMakesNoStep) {
    GData::mWeaponStrDic.emplace(u16{1}, TTwoTextData{1, u"old", u""});
    PacketData pd = blocks({std::vector<TTwoTextData>{{2, u"new", u""}}}).packet();
    GData::LoadStructData<u16, TTwoTextData>(pd, "EquipmentStr", true, {&GData::mWeaponStrDic, nullptr});
    EXPECT_TRUE(GData::mWeaponStrDic.empty());
    EXPECT_EQ(pd.Index(), 0);
    EXPECT_EQ(UI_Downloading::mLoadProgress, 0.0f);
    EXPECT_THAT(ErrorTexts(), ElementsAre("EquipmentStr dataDicAy[1] null !"));
}

// Loads one row of several record types through the file name dispatcher, which ties each name to
// its record type and dictionary. The checks favour late fields, because a wrong width or string
// length earlier in the row would shift them.
TEST_F(GenericLoaderTest, EveryRecordKindOfTheBlockTablesReadsItsFields) {
    // Key 200 must be read unsigned; as a signed byte it would become -56 and the lookup would
    // find nothing.
    PacketData npc = block(std::vector<TTextByteIdData>{{200, u"Team"}}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_NPCTEAMSTR_DATA, npc);
    EXPECT_EQ(GData::mNpcTeamStrDic.at(200).textStr, u"Team");

    // Key 70000 needs more than 16 bits; cut to 16 it would arrive as 4464.
    PacketData story = block(std::vector<TDemoTextData>{{70000, u"line", 1500}}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_TEXT_DATA, story);
    EXPECT_EQ(GData::mTextDataDic.at(70000).talkTime, 1500);

    // The character id follows both texts in the record, so it comes out right when both were
    // consumed in full.
    PacketData mail = block(std::vector<TMailTextData>{{3, u"Title", u"Body", 10001}}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_MAIL_STR_DATA, mail);
    EXPECT_EQ(GData::mMailStrDic.at(3).textStr2, u"Body");
    EXPECT_EQ(GData::mMailStrDic.at(3).charId, 10001);

    PacketData names = block(std::vector<TTriStrData>{{4, u"a", u"b", u"c"}}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_RANDOMNAME_STR_DATA, names);
    EXPECT_EQ(GData::mRandomNameStrDic.at(4).textStr3, u"c");

    PacketData loading = block(std::vector<TLoadingCharData>{{7, 10003, 12, 0, 0}}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_LOADING_CHAR_DATA, loading);
    EXPECT_EQ(GData::mLoadingCharDataDic.at(7).CharOneID, 10003);
    EXPECT_EQ(GData::mLoadingCharDataDic.at(7).ExperssOneID, 12);

    // The neighbouring values differ, so a field read one place off shows up: rewardID is the
    // fifth value, 4, and isOn the last, 1.
    PacketData defence = block(std::vector<TDefence>{{11, 500, 2, 3, 4, 5, 1}}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_DEFENCE_DATA, defence);
    EXPECT_EQ(GData::mDefenceDic.at(11).rewardID, 4);
    EXPECT_EQ(GData::mDefenceDic.at(11).isOn, 1);
    EXPECT_TRUE(ErrorTexts().empty());
}

// An unknown name is reported through the return value. No table is touched, so the plain TEST
// form without the data fixture is enough.
TEST(DataFileDispatch, UnknownFilesAreNotRead) {
    PacketData pd;
    EXPECT_FALSE(GData::LoadDataFile("NoSuchTable", pd));
}

// Cases for tables whose layout the shared block loader cannot express, such as nested groups,
// several sections or lists gathered on the side. Each has its own load function, and its rules
// for duplicates and empty entries may differ from those of the block tables.
class OwnTextLoaderTest : public DataTest {};

// The character dictionary is replaced by the second load, but the two name lists keep growing
// across loads, with each name entered once in the order first seen.
TEST_F(OwnTextLoaderTest, CharacterStrReadTwiceKeepsEachNameOnce) {
    // The loader adds to these lists without clearing them, so names left from an earlier load
    // would break the exact comparison below.
    GData::mIllustratorList.clear();
    GData::mVocalList.clear();
    PacketData first = CharacterStr({{1, u"Ann", u"info", u"Ito", u"Sato"}, {2, u"Bea", u"", u"Ito", u""}}).packet();
    GData::LoadCharStrData(first);
    PacketData second = CharacterStr({{2, u"Bea2", u"", u"Ito", u"Kato"}, {2, u"dup", u"", u"Mori", u""}}).packet();
    GData::LoadCharStrData(second);
    ASSERT_EQ(GData::mCharStrDic.size(), 1u);
    EXPECT_EQ(GData::mCharStrDic.at(2).charName, u"Bea2");
    // Mori comes from the second row with id 2. That row is refused by the dictionary, yet its
    // names are still collected.
    EXPECT_THAT(GData::mIllustratorList, ElementsAre(u"Ito", u"Mori"));
    // An empty name counts as a name of its own and is entered once, from the second row of the
    // first file.
    EXPECT_THAT(GData::mVocalList, ElementsAre(u"Sato", u"", u"Kato"));
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

// npcIdx is not in the file; the loader counts it up while the first two fields stay the same and
// restarts at 0 when one of them changes. The three rows of (5, 1) get 0, 1, 2, and (5, 2) and (6,
// 1) each begin again at 0.
TEST_F(OwnTextLoaderTest, NpcLinesOfOneStepAreNumberedFromZero) {
    PacketData pd =
        StepNpcTalkStr({{5, 1, 0, u"a"}, {5, 1, 0, u"b"}, {5, 1, 0, u"c"}, {5, 2, 0, u"d"}, {6, 1, 0, u"e"}}).packet();
    GData::LoadNpcMessageData(pd);
    std::vector<int> idx;
    for (const auto& m : GData::mNpcMessageList) idx.push_back(m.npcIdx);
    EXPECT_THAT(idx, ElementsAre(0, 1, 2, 0, 0));
    EXPECT_EQ(GData::mNpcMessageList[3].textStr, u"d");
}

// These files hold sections of different kinds one after another, so a section read to the wrong
// length would spoil the next one. The progress check at the end shows one step per file, however
// many dictionaries it fills.
TEST_F(OwnTextLoaderTest, SectionedTablesReadTheirFileOrder) {
    PacketData gacha = GachaStr({{100, u"g"}, {100, u"dup"}}, {{7, u"npc"}}).packet();
    GData::LoadGachaStrData(gacha);
    EXPECT_EQ(GData::mGachaStrDic.at(100).textStr, u"g");
    EXPECT_EQ(GData::mGachaNpcStrDic.at(7).textStr, u"npc");

    PacketData exchange =
        ExchangeStr({{1, u"item"}}, {{2, u"name", u"n2"}}, {{3, u"col", u"icon"}}, {{4, u"grp"}}).packet();
    GData::LoadExchangeStrData(exchange);
    EXPECT_EQ(GData::mExchangeItemStrDic.at(1).textStr, u"item");
    EXPECT_EQ(GData::mExchangeNameStrDic.at(2).textStr2, u"n2");
    EXPECT_EQ(GData::mCollectStrDic.at(3).textStr2, u"icon");
    EXPECT_EQ(GData::mExchangeGroupStrDic.at(4).textStr, u"grp");

    // The file holds the banner second, before the explanation and the hint.
    PacketData crusade = CrusadeStr({{9, u"name", u"info", u"hint", u"banner"}}).packet();
    GData::LoadCrusadeTextData(crusade);
    const TCrusadeTextData& c = GData::mCrusadeTextDataDic.at(9);
    EXPECT_EQ(c.actName, u"name");
    EXPECT_EQ(c.bannerName, u"banner");
    EXPECT_EQ(c.actInfo, u"info");
    EXPECT_EQ(c.actHint, u"hint");
    // The whole packet was consumed, so no field of the row was left out or read too short.
    EXPECT_EQ(crusade.Index(), crusade.Size());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

// Each group holds a list of lines under one key. The first group with a key is kept, a group
// without lines is stored as an empty list, and up to three bytes left at the end neither start
// another group nor harm those already read.
TEST_F(OwnTextLoaderTest, BattleTalkGroupsKeepTheFirstAndStopOnStrayBytes) {
    for (std::size_t stray = 0; stray <= 3; ++stray) {
        // The refused second group with key 1 has a line of its own. The loader must read past it,
        // or group 2 would start at the wrong byte.
        TableWriter file = BattleTalkStr({{1, {{10, u"hi", 2}, {11, u"yo", 3}}}, {1, {{12, u"dup", 1}}}, {2, {}}});
        for (std::size_t i = 0; i < stray; ++i) file.u8(0xEE);
        PacketData pd = file.packet();
        GData::LoadBattleTalkStrData(pd);
        ASSERT_EQ(GData::mBattleTalkStrDic.size(), 2u) << stray;
        ASSERT_EQ(GData::mBattleTalkStrDic.at(1).size(), 2u);
        EXPECT_EQ(GData::mBattleTalkStrDic.at(1)[1].talkStr, u"yo");
        EXPECT_EQ(GData::mBattleTalkStrDic.at(1)[1].showSec, 3);
        EXPECT_TRUE(GData::mBattleTalkStrDic.at(2).empty());
    }
}

// Builds a help group whose pages are numbered from 1 and otherwise alike, with a 64 by 32 top
// picture and no bottom picture. HelpGroup(1, u"First", 2) has pages 1 and 2.
THelp HelpGroup(u16 id, std::u16string title, int pages) {
    THelp g{id, std::move(title), {}};
    for (int i = 0; i < pages; ++i)
        g.childDataAy.push_back({static_cast<u16>(i + 1), u"t", u"c", u"top", 64, 32, u"", 0, 0});
    return g;
}

// Puts an empty row, a group without pages and a repeated id between two good groups. All three
// are passed over without a message, unlike duplicates in the block tables, and group 3 at the end
// proves that the reader stayed in step.
TEST_F(OwnTextLoaderTest, HelpGroupsSkipEmptyRowsAndPagelessGroups) {
    TableWriter file = HelpStr({HelpGroup(1, u"First", 2)});
    file.append(HelpStrEmptyRow()).append(HelpStr({HelpGroup(2, u"NoPages", 0), HelpGroup(1, u"Again", 1)}));
    file.append(HelpStr({HelpGroup(3, u"Third", 1)}));
    PacketData pd = file.packet();
    GData::LoadHelpStrData(pd);
    ASSERT_EQ(GData::mHelpDataDic.size(), 2u);
    const THelp& first = GData::mHelpDataDic.at(1);
    EXPECT_EQ(first.groupStr, u"First");
    // The pages of the repeated group are dropped, not added: two pages, not three.
    ASSERT_EQ(first.childDataAy.size(), 2u);
    EXPECT_EQ(first.childDataAy[1].childId, 2);
    EXPECT_EQ(first.childDataAy[1].topPicX, 64);
    EXPECT_TRUE(GData::mHelpDataDic.contains(3));
    EXPECT_FALSE(GData::mHelpDataDic.contains(2));
    EXPECT_TRUE(ErrorTexts().empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(OwnTextLoaderTest, ATruncatedHelpFileKeepsWhatWasReadAndLogsOnce) {
    const TableWriter whole = HelpStr({HelpGroup(1, u"First", 1), HelpGroup(2, u"Second", 2)});
    const std::size_t firstSize = HelpStr({HelpGroup(1, u"First", 1)}).size();
    // The first two cuts fall inside the 4-byte int that opens the second row, the third comes six
    // bytes after the group id, and the last takes one byte off the final page.
    for (std::size_t cut : {firstSize + 1, firstSize + 3, firstSize + 12, whole.size() - 1}) {
        log_.clear();
        PacketData pd = whole.truncated(cut).packet();
        GData::LoadHelpStrData(pd);
        EXPECT_TRUE(GData::mHelpDataDic.contains(1)) << cut;
        EXPECT_THAT(ErrorTexts(), ElementsAre("HelpStr format error!")) << cut;
    }
}

// A help file that ends at any field of a group, inside its pages too, logs the format error once, leaves the
// read error set and keeps the groups read whole; the group it ends in stays with its whole pages once its header
// was read.
TEST_F(OwnTextLoaderTest, AHelpFileCutAtAnyFieldIsAFormatError) {
    // One place to end the file, with the state expected from a load that stops there.
    struct Cut {
        std::string after;
        std::size_t size;
        int secondPages;  // pages kept of group 2; -1: not kept
    };
    // Group 1 is complete in every cut. Group 2 is then written field by field, so that the
    // writer's size after each write gives a cut position.
    TableWriter w = HelpStr({HelpGroup(1, u"First", 1)});
    std::vector<Cut> cuts;
    // Takes the writer's size at the moment of the call, so it must come directly after the field
    // it names.
    auto mark = [&](std::string after, int pages) { cuts.push_back({std::move(after), w.size(), pages}); };
    w.i32(1);
    mark("the row's first int", -1);
    w.u16(2);
    mark("the group id", -1);
    w.str(u"Second");
    // Ends the file inside the string instead of between two fields, by taking four bytes off the
    // title just written.
    cuts.push_back({"two bytes into the group title", w.size() - 4, -1});
    mark("the group title", -1);
    w.i32(2);
    // From here the header is complete and the group is kept even with no pages, although a
    // complete group that announces zero pages is left out.
    mark("the page count", 0);
    for (int page = 1; page <= 2; ++page) {
        const std::string p = "page " + std::to_string(page) + ": ";
        // A page counts once its last field is in, so a cut anywhere inside page 2 leaves 1 page.
        const int whole = page - 1;
        w.u16(static_cast<u16>(page));
        mark(p + "id", whole);
        w.str(u"t");
        mark(p + "title", whole);
        w.str(u"c");
        mark(p + "content", whole);
        w.str(u"top");
        cuts.push_back({p + "inside the top picture's name", w.size() - 1, whole});
        mark(p + "top picture", whole);
        w.u16(64);
        mark(p + "top picture width", whole);
        w.u16(32);
        mark(p + "top picture height", whole);
        w.str(u"");
        mark(p + "bottom picture", whole);
        w.u16(0);
        mark(p + "bottom picture width", whole);
        w.u16(0);
        // After the last field of page 2 the file is complete and no longer an error, so that
        // position is not recorded as a cut.
        if (page == 1) mark(p + "bottom picture height, the whole page", 1);
    }
    cuts.push_back({"one byte before the end", w.size() - 1, 1});

    for (const Cut& c : cuts) {
        SCOPED_TRACE("cut after " + c.after);
        log_.clear();
        PacketData pd = w.truncated(c.size).packet();
        GData::LoadHelpStrData(pd);
        EXPECT_THAT(ErrorTexts(), ElementsAre("HelpStr format error!"));
        EXPECT_TRUE(pd.HasReadError());
        ASSERT_TRUE(GData::mHelpDataDic.contains(1));
        EXPECT_EQ(GData::mHelpDataDic.at(1).childDataAy.size(), 1u);
        if (c.secondPages < 0) {
            EXPECT_FALSE(GData::mHelpDataDic.contains(2));
        } else {
            ASSERT_TRUE(GData::mHelpDataDic.contains(2));
            EXPECT_EQ(GData::mHelpDataDic.at(2).childDataAy.size(), static_cast<std::size_t>(c.secondPages));
        }
    }

    // The uncut file loads without an error, which shows that the errors above come from the cuts
    // and not from the way the rows were written by hand.
    log_.clear();
    PacketData whole = w.packet();
    GData::LoadHelpStrData(whole);
    EXPECT_TRUE(ErrorTexts().empty());
    EXPECT_FALSE(whole.HasReadError());
    ASSERT_TRUE(GData::mHelpDataDic.contains(2));
    EXPECT_EQ(GData::mHelpDataDic.at(2).childDataAy.size(), 2u);
    EXPECT_EQ(GData::mHelpDataDic.at(2).childDataAy[1].topPicY, 32);

    // A negative page count is malformed: the same error.
    log_.clear();
    TableWriter negative;
    // The same header as above: the row's first int, the group id, the title and then the page
    // count, here -1. The group is not stored, and the groups of the previous load are gone as
    // well.
    negative.i32(1).u16(3).str(u"Bad").i32(-1);
    PacketData bad = negative.packet();
    GData::LoadHelpStrData(bad);
    EXPECT_THAT(ErrorTexts(), ElementsAre("HelpStr format error!"));
    EXPECT_TRUE(bad.HasReadError());
    EXPECT_TRUE(GData::mHelpDataDic.empty());
}

// Here a later row overwrites an earlier one, the reverse of the text tables: page 1 ends with
// 3003, not 1001.
TEST_F(OwnTextLoaderTest, KeywordControlKeepsTheLastRowOfAPage) {
    PacketData pd = KeywordControl({{1, 1001}, {2, 2002}, {1, 3003}}).packet();
    GData::LoadHelpKeywordControl(pd);
    EXPECT_EQ(GData::mHelpKeywordControl.size(), 2u);
    EXPECT_EQ(GData::mHelpKeywordControl.at(1), 3003);
}

// A row holds two dates of five numbers and five blocks of a text with an id. Empty texts and zero
// ids are mixed in to show that such blocks still take their place in the row.
TEST_F(OwnTextLoaderTest, AnnouncementsReadTheirDatesAndFiveBlocks) {
    AnnounceData a{};
    a.ID = 12;
    a.PicID = u"banner01";
    a.Type = 2;
    a.StartDate = {25, 6, 1, 10, 30};
    a.EndDate = {25, 6, 30, 23, 59};
    a.TexStrAy = {{{u"0", 0}, {u"", 401}, {u"pic/200/100", 0}, {u"", 0}, {u"", 402}}};
    // A second announcement with the same id: the first is kept, but the second must still be read
    // to its end for the index to reach the packet's size.
    AnnounceData dup = a;
    dup.PicID = u"other";
    PacketData pd = LoginNews({a, dup}).packet();
    GData::LoadSystemSayData(pd);
    ASSERT_EQ(GData::mAnnounceData.size(), 1u);
    const AnnounceData& got = GData::mAnnounceData.at(12);
    EXPECT_EQ(got.PicID, u"banner01");
    EXPECT_EQ(got.EndDate.Minute, 59);
    EXPECT_EQ(got.TexStrAy[2].textStr, u"pic/200/100");
    EXPECT_EQ(got.TexStrAy[4].textID, 402);
    EXPECT_EQ(pd.Index(), pd.Size());
}

// These texts are taken whole from an asset instead of row by row. The UTF-8 byte order mark is
// dropped, the rest becomes UTF-16, a null asset empties the text, and the loading bar does not
// move.
TEST(WholeTexts, ComeFromTheAssetOrAreEmpty) {
    const std::string legal = "\xEF\xBB\xBFLegal \xE6\x96\x87";
    engine::assets::TextAsset asset("LegalStr", std::vector<std::uint8_t>(legal.begin(), legal.end()));
    // There is no data fixture here, so the progress may hold any value; it is compared with
    // itself.
    const float before = UI_Downloading::mLoadProgress;
    GData::SetLegalStrData(&asset);
    EXPECT_EQ(GData::mLegalText, u"Legal 文");
    GData::SetLegalStrData(nullptr);
    EXPECT_EQ(GData::mLegalText, u"");
    GData::SetUserRuleStrData(&asset);
    EXPECT_EQ(GData::mUserRuleText, u"Legal 文");
    EXPECT_EQ(UI_Downloading::mLoadProgress, before);
}

}  // namespace

namespace {

// A missing id gives an empty text instead of a failure, and the {0} placeholder comes back
// unfilled, so filling it is left to the caller.
TEST(TextLookups, UnknownIdsGiveTheEmptyText) {
    GData::mCommonStrDic.clear();
    GData::mCommonStrDic.emplace(15014, TTextData{15014, u"{0} crystals"});
    EXPECT_EQ(GFunction::GetCommStr(15014), u"{0} crystals");
    EXPECT_EQ(GFunction::GetCommStr(15015), u"");
    EXPECT_EQ(GFunction::GetPackageStr(1), u"");
}

class EveryLoaderTest : public DataTest {};

// Runs the listed files through the dispatcher with no bytes at all. A name it does not know ends
// the test at once, and a loader that makes no step or two steps fails at its own name, because
// the bar is compared after each file.
TEST_F(EveryLoaderTest, AnEmptyFileStepsTheBarOnceForEachTable) {
    const std::string_view files[] = {
        GConst::FILE_NAME_DEFENCE_DATA,
        GConst::FILE_NAME_LOADING_CHAR_DATA,
        GConst::FILE_NAME_CASHFLOW_DATA,
        GConst::FILE_NAME_NEWPAYBAG_DATA,
        GConst::FILE_NAME_CHARSTR_DATA,
        GConst::FILE_NAME_STEP_NPCTALK_DATA,
        GConst::FILE_NAME_EXCHANGESTR_DATA,
        GConst::FILE_NAME_CRUSADE_STR_DATA,
        GConst::FILE_NAME_TEXT_DATA,
        GConst::FILE_NAME_TIP_STR_DATA,
        GConst::FILE_NAME_ITEMSTR_DATA,
        GConst::FILE_NAME_MAIL_STR_DATA,
        GConst::FILE_NAME_GACHASTR_DATA,
        GConst::FILE_NAME_SKILLSTR_DATA,
        GConst::FILE_NAME_COMMSTR_DATA,
        GConst::FILE_NAME_STORE_STR_DATA,
        GConst::FILE_NAME_EFFECTSTR_DATA,
        GConst::FILE_NAME_CITYNAMESTR_DATA,
        GConst::FILE_NAME_MEMORY_STR_DATA,
        GConst::FILE_NAME_NPCTEAMSTR_DATA,
        GConst::FILE_NAME_PACKAGE_STR_DATA,
        GConst::FILE_NAME_DIRTYWORD_STR_DATA,
        GConst::FILE_NAME_CHANCEEVTSTR_DATA,
        GConst::FILE_NAME_STAGENAMESTR_DATA,
        GConst::FILE_NAME_LUCKYBAG_STR_DATA,
        GConst::FILE_NAME_STRENGTHENSTR_DATA,
        GConst::FILE_NAME_RANDOMNAME_STR_DATA,
        GConst::FILE_NAME_LIVE2D_TALK_STR_DATA,
        GConst::FILE_NAME_STAGE_NPCTALK_DATA,
        GConst::FILE_NAME_SYSTEMSAY_STR_DATA,
        GConst::FILE_NAME_CONNECT_BATTLE_STR_DATA,
        GConst::FILE_NAME_EQUIPSTR_DATA,
        GConst::FILE_NAME_DEFENCE_STR_DATA,
        GConst::FILE_NAME_EVENT_STR_DATA,
        GConst::FILE_NAME_MISSION_STR_DATA,
        GConst::FILE_NAME_BATTLE_TALK_STR_DATA,
        GConst::FILE_NAME_SUIT_STR_DATA,
        GConst::FILE_NAME_SUITEFF_STR_DATA,
        GConst::FILE_NAME_UISTR_DATA,
        GConst::FILE_NAME_TOWERSTR_DATA,
        GConst::FILE_NAME_HELPSTR_DATA,
        GConst::FILE_NAME_KEYWORD_CONTROL,
        GConst::FILE_NAME_SYSTEMSAY_DATA,
    };
    int steps = 0;
    for (std::string_view file : files) {
        PacketData empty;
        ASSERT_TRUE(GData::LoadDataFile(file, empty)) << file;
        ++steps;
        EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(steps)) << file;
    }
    EXPECT_TRUE(ErrorTexts().empty());
}

}  // namespace
