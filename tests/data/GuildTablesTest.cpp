/*
 * Loads small tables built in memory and checks what the guild, guide, facility level and robbery
 * loaders leave in GData. Support functions produce the bytes, Load takes them together with a
 * file name, and the assertions read the static dictionaries or go through the GFunction lookup.
 * Cut tables are made by dropping bytes from the end, and they show which rows stay and whether a
 * format error is logged. The tables are shared statics, so the fixture resets them before and
 * after each test.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/ShopTables.h"

#include <gtest/gtest.h>

using support::TableWriter;
using namespace support::tables;

namespace {

class GuildTablesTest : public DataTest {
protected:
    GuildTablesTest() { GData::ResetStore(); }
    ~GuildTablesTest() override { GData::ResetStore(); }
};

TEST_F(GuildTablesTest, GuildFacilitiesAreKeyedByTheirPlaceInTheFile) {
    // The second facility has no levels on purpose: it still takes place 2, so the third one lands
    // under key 3.
    Load(GConst::FILE_NAME_GUILD_DATA, Guild_C({10, 20, 5000, 7}, {{10, 20, 30}, {}, {1}}));
    EXPECT_EQ(GData::mGuildOpenLv, 10);
    EXPECT_EQ(GData::mGuildCreateLv, 20);
    EXPECT_EQ(GData::mGuildCreateMoney, 5000);
    EXPECT_EQ(GData::mGuildContribution, 7);
    ASSERT_EQ(GData::mGuildFacilityDataDic.size(), 3u);
    const TGuildFacilityData& base = GData::mGuildFacilityDataDic.at(GConst::GUILD_FACILITY_BASE_KIND);
    EXPECT_EQ(base.facilityLv, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(base.facilityParm1, (std::vector<std::uint16_t>{10, 20, 30}));
    // Levels count from 1, so ParmAt(3) is the last value, while 0 and 4 fall just outside and
    // give 0 instead of failing.
    EXPECT_EQ(base.ParmAt(3), 30);
    EXPECT_EQ(base.ParmAt(0), 0);
    EXPECT_EQ(base.ParmAt(4), 0);
    EXPECT_TRUE(GData::mGuildFacilityDataDic.at(2).facilityLv.empty());
    EXPECT_EQ(GData::mGuildFacilityDataDic.at(3).facilityParm1, (std::vector<std::uint16_t>{1}));
    EXPECT_TRUE(ErrorTexts().empty());

    // Empty data keeps the four values.
    Load(GConst::FILE_NAME_GUILD_DATA, TableWriter());
    EXPECT_TRUE(GData::mGuildFacilityDataDic.empty());
    EXPECT_EQ(GData::mGuildCreateMoney, 5000);
}

TEST_F(GuildTablesTest, CutShortTablesWithTheReadCheckLogTheirFormatErrorOnce) {
    const TableWriter guild = Guild_C({1, 2, 3, 4}, {{5, 6}, {7, 8}});
    // One parameter is two bytes, so the cut removes just the final 8. The row is kept with a zero
    // in its place, as {7, 0}.
    Load(GConst::FILE_NAME_GUILD_DATA, guild.truncated(guild.size() - 2), Loads::Refused);
    EXPECT_EQ(GData::mGuildFacilityDataDic.size(), 2u);
    EXPECT_EQ(GData::mGuildFacilityDataDic.at(2).facilityParm1, (std::vector<std::uint16_t>{7, 0}));

    TNoviceTeachStep step{.stepType = 1};
    step.targetName = {u"a", u"b", u"", u"", u"e"};
    const TableWriter guide = Guide({{1, {step}}, {2, {step, step}}});
    Load(GConst::FILE_NAME_NOVICETEACH, guide.truncated(guide.size() - 3), Loads::Refused);
    EXPECT_EQ(GData::mNoviceTeachData.size(), 2u);
    // One message for each file, in load order, however many fields were left unread.
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Guild_C format error!", "Guide format error!"}));
    // A cut table still counts as a loading step.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(GuildTablesTest, GuideStepsHoldTheirWholeValuesAndAClonedSequenceIsIndependent) {
    TNoviceTeachStep step{.stepType = 3,
                          .arrowType = 2,
                          .arrowDirection = 90,
                          .arrowPosX = -120,
                          .arrowPosY = 455,
                          .tifaPos = -1,
                          .tifaType = 4,
                          .talkStartIdx = 100,
                          .talkEndIdx = 105};
    step.targetName = {u"Btn_Ok", u"", u"", u"", u"Panel/Close"};
    // The repeated id 7 has no steps, so at(0) below would throw if it replaced the first
    // sequence.
    const TableWriter file = Guide({{7, {step}}, {7, {}}});
    // A step takes 19 fixed bytes, plus a two-byte length for each of its five names and one byte
    // per letter here: 6 for Btn_Ok and 11 for Panel/Close. An empty name still costs its length.
    EXPECT_EQ(file.size(), 10u + 19 + 5 * 2 + 6 + 11 + 10);
    Load(GConst::FILE_NAME_NOVICETEACH, file);
    const TNoviceTeachStep& got = GData::mNoviceTeachData.at(7).stepData.at(0);
    EXPECT_EQ(got.arrowPosX, -120.0f);
    EXPECT_EQ(got.arrowPosY, 455.0f);
    EXPECT_EQ(got.tifaPos, -1.0f);
    EXPECT_EQ(got.talkEndIdx, 105u);
    EXPECT_EQ(got.targetName[4], u"Panel/Close");

    TNoviceTeachData copy = GData::mNoviceTeachData.at(7).Clone();
    copy.stepData[0].arrowPosX = 1;
    // Changing a string as well as a number shows that neither the step list nor the names inside
    // it are shared with the copy.
    copy.stepData[0].targetName[0] = u"changed";
    EXPECT_EQ(GData::mNoviceTeachData.at(7).stepData[0].arrowPosX, -120.0f);
    EXPECT_EQ(GData::mNoviceTeachData.at(7).stepData[0].targetName[0], u"Btn_Ok");
}

TEST_F(GuildTablesTest, FacilityLevelsKeepTheFirstKindAndTheLookupIsZeroOutsideItsLevels) {
    TFacilityLevelData lounge{2, {{1, 1001, 3, 4}, {2, 2002, 5, 6}}};
    // Kind 2 comes twice, and the nines of its second row must not show up. Kind 3 is stored
    // although it has no levels.
    Load(GConst::FILE_NAME_FACILITY_LEVEL_DATA, facility({lounge, {2, {{1, 9, 9, 9}}}, {3, {}}}));
    ASSERT_EQ(GData::mFacilityLevelDataDic.size(), 2u);
    struct Case {
        std::uint8_t kind;
        std::int32_t level;
        std::uint32_t unlock;
    } cases[] = {{2, 1, 1001}, {2, 2, 2002}, {2, 0, 0}, {2, 3, 0}, {3, 1, 0}, {9, 1, 0}, {2, -1, 0}};
    // Level 1 is the first entry, so level 2 finds 2002. Levels 0, 3 and -1, the empty kind 3 and
    // the unknown kind 9 give a zeroed row.
    for (const Case& c : cases) {
        const TFacilityLevel l = GFunction::GetFacilityLevel(c.kind, c.level);
        EXPECT_EQ(l.unlockCondition, c.unlock) << int(c.kind) << "/" << c.level;
        if (c.unlock == 0) {
            EXPECT_EQ(l.level, 0);
        }
    }
    EXPECT_EQ(GFunction::GetFacilityLevel(2, 2).param2, 6);

    // Cut short: the partial kind stays and the table ends.
    const TableWriter whole = facility({lounge});
    Load(GConst::FILE_NAME_FACILITY_LEVEL_DATA, whole.truncated(whole.size() - 3), Loads::Refused);
    EXPECT_EQ(GData::mFacilityLevelDataDic.at(2).levelData.size(), 2u);
    // Unlike the guild and guide tables, this one ends early without logging a format error.
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(GuildTablesTest, RobberyRewardsReadTheirItemByTheCommonRule) {
    TRobbery a{.id = 1, .item = {6, 2, {40001, 3}}, .material = {1, 2, 3, 4, 5, 6}};
    TRobbery b{.id = 2, .material = {9, 0, 0, 0, 0, 8}};
    const TableWriter file = Robber({a, b, {.id = 1}});
    // A present item takes 10 bytes and an absent one a single byte, so the rows are 24, 15 and 15
    // bytes long, 58 with the count.
    EXPECT_EQ(file.size(), 4u + (2 + 10 + 12) + 2 * (2 + 1 + 12));
    Load(GConst::FILE_NAME_ROBBERY_DATA, file);
    // The third row repeats id 1 without an item, so this also shows that the first row wins.
    EXPECT_EQ(GData::mRobberyDic.at(1).item, a.item);
    EXPECT_EQ(GData::mRobberyDic.at(1).material[5], 6);
    EXPECT_EQ(GData::mRobberyDic.at(2).material[5], 8);
}

}  // namespace
