/*
 * Builds skill, weapon skeleton, motion and character skill tables in memory, loads them into the
 * static GData store and checks both the stored rows and the lookups of GFunction and BattleSet
 * that read them. The character skill file starts with a version number that decides which fields
 * an event carries, so its tests go through the versions and compare loaded events with the
 * written ones. Damaged files are made by cutting a good one short or by writing raw values, and
 * the log is checked along with the rows that remain. Log and progress bar add up over the loads
 * of a test, which is why some tests clear the log in between.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/CharacterTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using support::TableWriter;
using namespace support::tables;
using ::testing::ElementsAre;

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using C = GConst;

class SkillTablesTest : public FreshStoreDataTest {};

// Fills the fields a test does not care about with fixed values; the closing 1 is effSubject.
// Parameters left out of the list are 0, as the array is value-initialised beyond the given ones.
TSkill MakeSkill(u16 id, u16 eff, std::array<u16, 10> par, u8 dash = 3) { return TSkill{id, dash, eff, 2, 9, par, 1}; }

TEST_F(SkillTablesTest, SkillRowsAre29BytesFirstWinsAndMissingReadsDefaults) {
    // Both rows have id 7. The first has dashPos 0 and effect 6, which differ from the default
    // dashPos and from the second row, so the result shows which row was used.
    const TableWriter file = Skill({MakeSkill(7, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0), MakeSkill(7, 9, {})});
    EXPECT_EQ(file.size(), 4u + 2 * 29);
    Load(C::FILE_NAME_SKILL_DATA, file);
    ASSERT_EQ(GData::mSkillDic.size(), 1u);
    const TSkill s = GFunction::GetSkillData(7);
    EXPECT_EQ(s.dashPos, 0);
    EXPECT_EQ(s.skillEffID, 6);
    EXPECT_EQ(s.skillPar[9], 10);
    EXPECT_EQ(s.effSubject, 1);
    // 8 is simply absent, while -1 and 70000 do not fit a 16-bit id. The lookup must not cut them
    // down to one: 70000 would become 4464, and -1 would become 65535. A missing skill is
    // recognisable by dashPos 1 and empty parameters.
    for (std::int32_t id : {8, -1, 70000}) {
        const TSkill none = GFunction::GetSkillData(id);
        EXPECT_EQ(none.dashPos, 1);
        EXPECT_EQ(none.skillPar, (std::array<u16, 10>{}));
    }
    // A count of 0 ends the table although a whole valid table follows. The store must be empty
    // afterwards, so the rows behind the count are ignored and skill 7 of the earlier load is
    // gone.
    Load(C::FILE_NAME_SKILL_DATA, TableWriter().i32(0).append(file));
    EXPECT_TRUE(GData::mSkillDic.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(SkillTablesTest, WeaponSkeletonKeepsTheFirstRuleAndMissingIsZero) {
    // Skeleton 1 is listed twice with different rules, and the first, 2, is kept. Since a missing
    // skeleton reads 0, a rule of 0 could not be told from no rule at all.
    Load(C::FILE_NAME_WEAPON_SKELETON_DATA, WeaponSkeleton({{1, 2}, {1, 1}, {3, 1}}));
    EXPECT_EQ(GFunction::GetWeaponSkeletonRule(1), 2);
    EXPECT_EQ(GFunction::GetWeaponSkeletonRule(3), 1);
    EXPECT_EQ(GFunction::GetWeaponSkeletonRule(4), 0);
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

// Makes a model whose modelID is its id plus one, so the two cannot be mixed up unnoticed, and
// whose clips hold one event each. The clip count and the event count, the 1 in the clip's list,
// are stored apart from the vectors and must match them.
TCharAniData Model(u16 id, std::vector<std::u16string> clips) {
    TCharAniData a{id, static_cast<u16>(id + 1), static_cast<u8>(clips.size()), {}};
    for (auto& c : clips) {
        TMotionData m{c, 4, 1.5f, 0.25f, 1, {}};
        m.eventAy.push_back({0.5f, 11, 12, 13, 2, -1.0f, 2.5f, true});
        a.motionDataAy.push_back(m);
    }
    return a;
}

TEST_F(SkillTablesTest, MotionClipsAreUtf16AndATruncatedEntryStaysAndIsLogged) {
    // Id 3 comes twice and the first entry stays. The model without clips comes last, so it is
    // found only if the duplicate before it was read to its end.
    const TableWriter file = MotionData({Model(3, {u"Idle", u"攻撃"}), Model(3, {u"Dup"}), Model(5, {})});
    Load(C::FILE_NAME_MOTION_DATA, file);
    ASSERT_EQ(GData::mCharAniDataDic.size(), 2u);
    const TCharAniData& a = GData::mCharAniDataDic.at(3);
    EXPECT_EQ(a.modelID, 4);
    ASSERT_EQ(a.motionDataAy.size(), 2u);
    EXPECT_EQ(a.motionDataAy[1].clipName, u"攻撃");
    EXPECT_EQ(a.motionDataAy[1].transDuration, 0.25f);
    ASSERT_EQ(a.motionDataAy[1].eventAy.size(), 1u);
    EXPECT_EQ(a.motionDataAy[1].eventAy[0].soundID, 13);
    EXPECT_EQ(a.motionDataAy[1].eventAy[0].posY, 2.5f);
    EXPECT_TRUE(a.motionDataAy[1].eventAy[0].isPlayed);
    EXPECT_TRUE(ErrorTexts().empty());

    const TableWriter cut = MotionData({Model(3, {u"Idle"}), Model(4, {u"Walk"})});
    // The cut falls into the only event of the second model. Entry 4 is still stored, so a refused
    // load does not mean that the table was left untouched: both models can be found afterwards.
    Load(C::FILE_NAME_MOTION_DATA, cut.truncated(cut.size() - 5), Loads::Refused);
    EXPECT_EQ(GData::mCharAniDataDic.size(), 2u);
    EXPECT_TRUE(GData::mCharAniDataDic.contains(4));
    EXPECT_THAT(ErrorTexts(), ElementsAre("MotionData format error!"));

    // Names written in the UTF-8 form are misread from the first one on.
    log_.clear();
    TableWriter utf8;
    // Written by hand as one whole entry: charID 3, modelID 4, one clip with its name, speeds and
    // no events. No row count stands in front, the entry begins with its charID.
    utf8.u16(3).u16(4).u8(1).str(u"Idle").u16(4).f32(1.5f).f32(0.25f).u8(0);
    Load(C::FILE_NAME_MOTION_DATA, utf8, Loads::Refused);
    // The entry is stored under its id, because the fields before the name are read correctly; the
    // name is where the reading goes wrong.
    EXPECT_NE(GData::mCharAniDataDic.at(3).motionDataAy[0].clipName, u"Idle");
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

// The last event of the file cut short: the entry stays with what its event read before the cut, and the fields the
// cut reaches read 0. Its 20 bytes: normalizeTime 0-3, effID, skillID, soundID 4-9, posKind 10, posX 11-14, posY
// 15-18, isPlayed 19.
TEST_F(SkillTablesTest, AMotionEventCutShortKeepsTheFieldsReadBeforeTheCut) {
    const TableWriter file = MotionData({Model(4, {u"Walk"})});
    struct Case {
        std::size_t cut;
        float normalizeTime;
        u16 soundID;
        u8 posKind;
        float posX, posY;
    };
    // The cut counts bytes from the end of a 20-byte event. Cutting 1 removes isPlayed alone and 5
    // also posY. Cutting 7 leaves 13 bytes and splits posX, which then reads 0 and not a number
    // made of half its bytes. Cutting 10 takes posKind as well, and 16 leaves just the four bytes
    // of normalizeTime.
    for (const Case c :
         {Case{1, 0.5f, 13, 2, -1.0f, 2.5f}, Case{5, 0.5f, 13, 2, -1.0f, 0.0f}, Case{7, 0.5f, 13, 2, 0.0f, 0.0f},
          Case{10, 0.5f, 13, 0, 0.0f, 0.0f}, Case{16, 0.5f, 0, 0, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.cut);
        // Needed in each round, since the check below expects exactly one error and the log would
        // otherwise hold those of the earlier cuts.
        log_.clear();
        Load(C::FILE_NAME_MOTION_DATA, file.truncated(file.size() - c.cut), Loads::Refused);
        ASSERT_TRUE(GData::mCharAniDataDic.contains(4));
        const TCharAniData& a = GData::mCharAniDataDic.at(4);
        ASSERT_EQ(a.motionDataAy.size(), 1u);
        EXPECT_EQ(a.motionDataAy[0].clipName, u"Walk");
        EXPECT_EQ(a.motionDataAy[0].aniSpeed, 1.5f);
        ASSERT_EQ(a.motionDataAy[0].eventAy.size(), 1u);
        const TMotionEvent& ev = a.motionDataAy[0].eventAy[0];
        EXPECT_EQ(ev.normalizeTime, c.normalizeTime);
        EXPECT_EQ(ev.soundID, c.soundID);
        EXPECT_EQ(ev.posKind, c.posKind);
        EXPECT_EQ(ev.posX, c.posX);
        EXPECT_EQ(ev.posY, c.posY);
        // isPlayed is the last byte and was written as true, so false is right for each of the
        // cuts, even the one of a single byte.
        EXPECT_FALSE(ev.isPlayed);
        EXPECT_THAT(ErrorTexts(), ElementsAre("MotionData format error!"));
    }
}

TEST_F(SkillTablesTest, ResizingClipsAndEventsKeepsWhatIsThere) {
    TCharAniData a = Model(1, {u"A", u"B"});
    // Setting the size the list already has must not rebuild it.
    a.SetMotionDataAy(2);
    EXPECT_EQ(a.motionDataAy[1].clipName, u"B");
    // Growing from two to four keeps both clips and appends blank ones, with no name and no
    // events. The events below behave alike: the first keeps effect 11 and the new ones have
    // effect 0.
    a.SetMotionDataAy(4);
    ASSERT_EQ(a.motionDataAy.size(), 4u);
    EXPECT_EQ(a.motionDataAy[0].clipName, u"A");
    EXPECT_EQ(a.motionDataAy[3].clipName, u"");
    EXPECT_TRUE(a.motionDataAy[3].eventAy.empty());
    a.motionDataAy[0].SetMotionEventAy(3);
    EXPECT_EQ(a.motionDataAy[0].eventAy[0].effID, 11);
    EXPECT_EQ(a.motionDataAy[0].eventAy[2].effID, 0);
    a.Clear();
    EXPECT_EQ(a.charID, 0);
    EXPECT_TRUE(a.motionDataAy.empty());
}

// An event with a value in each field that the version test looks at. The effect's name is its
// number written out, because the older versions store the number alone and the name is made from
// it. The hit effect has number 45 but name 46, so reading one in place of the other shows.
TFatalSkillEvent FullEvent() {
    TFatalSkillEvent e;
    e.eventId = 1;
    e.eventType = 2;
    e.startTime = 0.5f;
    e.timeSpan = 1.5f;
    e.clipName = u"Skill";
    e.action = 3;
    e.targetTypeParam = 4;
    e.effectID = 123;
    e.effectName = u"123";
    e.skillID = 77;
    e.xPos = 1;
    e.yPos = 2;
    e.zPos = 3;
    e.clipSpeed = 2;
    e.visible = true;
    e.onHitEffectID = 45;
    e.onHitEffectName = u"46";
    e.onHitEffectxPos = 7;
    e.onHitEffectZRot = 8;
    e.onHitSoundID = 9;
    e.posEndChar = 10;
    e.zScale = 11;
    e.layerOffset = 12;
    e.freezeTime = 0.75f;
    return e;
}

// Wraps one event in the smallest full tree: a character with modelId 8, one looping timeline 900,
// and one actor, 5, with the sub ids 1, 2 and 3.
TCharSkillData Timelines(std::int32_t charId, TFatalSkillEvent e) {
    TFatalSkillData t{900, true, {{5, {1, 2, 3}}}, {e}};
    return TCharSkillData{charId, 8, {t}};
}

// Each row gives what is left of the same event after a trip through one file version. Fields a
// version lacks come back as 0: modelId arrives with version 1, the hit effect and its sound with
// 2, zPos with 3, the hit position with 4, and freezeTime with 9. Version 7 names its effects
// without a number, so effectID is 0 there, and version 8 has both.
TEST_F(SkillTablesTest, CharSkillEventsFollowTheFileVersion) {
    struct Case {
        std::int32_t v;
        std::int32_t charId, modelId;
        std::int32_t effectID;
        std::u16string effectName;
        float yPos, zPos, onHitX;
        std::int32_t onHitID, onHitSound, posEndChar;
        float freeze;
    } cases[] = {
        {0, 12, 0, 123, u"123", 2, 0, 0, 0, 0, 0, 0},       {1, 12, 8, 123, u"123", 2, 0, 0, 0, 0, 0, 0},
        {2, 12, 8, 123, u"123", 2, 0, 0, 45, 9, 0, 0},      {3, 12, 8, 123, u"123", 2, 3, 0, 45, 9, 0, 0},
        {4, 12, 8, 123, u"123", 2, 3, 7, 45, 9, 0, 0},      {6, 12, 8, 123, u"123", 2, 3, 7, 45, 9, 10, 0},
        {7, 12, 8, 0, u"123", 2, 3, 7, 0, 9, 10, 0},        {8, 12, 8, 123, u"123", 2, 3, 7, 45, 9, 10, 0},
        {9, 12, 8, 123, u"123", 2, 3, 7, 45, 9, 10, 0.75f},
    };
    for (const auto& c : cases) {
        // The same id is loaded for each version, so the checks also rely on a load replacing the
        // entry of the version before and not keeping the first one seen.
        Load(C::FILE_NAME_CHAR_SKILL_DATA, CharSkill(c.v, {Timelines(12, FullEvent())}));
        const TCharSkillData d = GFunction::GetCharSkillDataById(12);
        EXPECT_EQ(d.charId, c.charId) << c.v;
        EXPECT_EQ(d.modelId, c.modelId) << c.v;
        ASSERT_EQ(d.skillAy.size(), 1u) << c.v;
        const TFatalSkillData& t = d.skillAy[0];
        EXPECT_EQ(t.fatalSkillId, 900);
        EXPECT_TRUE(t.loop);
        ASSERT_EQ(t.charAy.size(), 1u);
        EXPECT_THAT(t.charAy[0].subIdAy, ElementsAre(1, 2, 3));
        ASSERT_EQ(t.eventAy.size(), 1u) << c.v;
        const TFatalSkillEvent& e = t.eventAy[0];
        EXPECT_EQ(e.clipName, u"Skill") << c.v;
        EXPECT_EQ(e.effectID, c.effectID) << c.v;
        EXPECT_EQ(e.effectName, c.effectName) << c.v;
        EXPECT_EQ(e.skillID, 77) << c.v;
        EXPECT_EQ(e.yPos, c.yPos) << c.v;
        EXPECT_EQ(e.zPos, c.zPos) << c.v;
        EXPECT_EQ(e.clipSpeed, 2.0f) << c.v;
        EXPECT_TRUE(e.visible) << c.v;
        EXPECT_EQ(e.onHitEffectID, c.onHitID) << c.v;
        EXPECT_EQ(e.onHitEffectName, c.v >= 2 ? u"46" : u"") << c.v;
        EXPECT_EQ(e.onHitEffectxPos, c.onHitX) << c.v;
        EXPECT_EQ(e.onHitSoundID, c.onHitSound) << c.v;
        EXPECT_EQ(e.posEndChar, c.posEndChar) << c.v;
        // No case covers version 5, where this field first appears; the threshold is met from
        // version 6 on here, and the test below goes through version 5 itself.
        EXPECT_EQ(e.layerOffset, c.v >= 5 ? 12 : 0) << c.v;
        EXPECT_EQ(e.freezeTime, c.freeze) << c.v;
        EXPECT_TRUE(e.effectTargetInfo.target.empty());
    }
    EXPECT_TRUE(ErrorTexts().empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(static_cast<int>(std::size(cases))));
}

// Every field of an event apart, so that one read into the wrong field, or left out, shows: what a version carries
// is written back from the loaded event to the same bytes.
TEST_F(SkillTablesTest, CharSkillEventsWriteBackToTheirOwnBytesAtEveryVersion) {
    // The numbers are all different, and the fractions are halves, which a float holds exactly, so
    // equality is a sound check. The flags can differ only from their default and are therefore
    // all true.
    const TFatalSkillEvent e{.eventId = 1,
                             .eventType = 2,
                             .startTime = 3.5f,
                             .timeSpan = 4.5f,
                             .clipName = u"Clip",
                             .action = 5,
                             .mainChar = 6,
                             .targetChar = 7,
                             .targetType = 8,
                             .targetTypeParam = 9,
                             .effectID = 10,
                             .effectName = u"Eff",
                             .isEffectOverwritable = true,
                             .skillID = 11,
                             .xPos = 12.5f,
                             .yPos = 13.5f,
                             .zPos = 14.5f,
                             .xRot = 15.5f,
                             .yRot = 16.5f,
                             .zRot = 17.5f,
                             .clipStart = 18.5f,
                             .clipEnd = 19.5f,
                             .clipSpeed = 20.5f,
                             .visible = true,
                             .loop = true,
                             .onHitEffectID = 21,
                             .onHitEffectName = u"Hit",
                             .isOnHitEffectOverwritable = true,
                             .onHitEffectxPos = 22.5f,
                             .onHitEffectyPos = 23.5f,
                             .onHitEffectzPos = 24.5f,
                             .onHitEffectXRot = 25.5f,
                             .onHitEffectYRot = 26.5f,
                             .onHitEffectZRot = 27.5f,
                             .onHitSoundID = 28,
                             .posEndChar = 29,
                             .posEndType = 30,
                             .xPosEnd = 31.5f,
                             .yPosEnd = 32.5f,
                             .zPosEnd = 33.5f,
                             .xScale = 34.5f,
                             .yScale = 35.5f,
                             .zScale = 36.5f,
                             .moveType = 37,
                             .moveEaseType = 38,
                             .moveTime = 39.5f,
                             .layerType = 40,
                             .layerOffset = 41,
                             .freezeTime = 42.5f};
    for (std::int32_t v = 0; v <= 9; ++v) {
        SCOPED_TRACE(v);
        TFatalSkillEvent written = e;
        // The versions that number their effects carry the hit effect's name as its number.
        if (v <= 6) written.onHitEffectName = u"4321";
        Load(C::FILE_NAME_CHAR_SKILL_DATA, CharSkill(v, {Timelines(12, written)}));
        const auto& events = GData::mCharSkillDataDic.at(12).skillAy.at(0).eventAy;
        ASSERT_EQ(events.size(), 1u);
        TableWriter before, after;
        // Both events are written at version v, so the comparison covers the fields this version
        // carries and says nothing of the others. That is why a field missing from older versions
        // is checked by itself below.
        writeFatalEvent(before, v, written);
        writeFatalEvent(after, v, events[0]);
        EXPECT_EQ(after.bytes(), before.bytes());
        if (v <= 6) {
            // The file holds effectID 10 and not the name, so "Eff" is lost and the loaded name is
            // the number as text.
            EXPECT_EQ(events[0].effectName, u"10") << "numbered effects are named by their number";
        }
        if (v < 5) {
            EXPECT_EQ(events[0].layerOffset, 0) << "a field the version does not carry stays 0";
        }
    }
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(SkillTablesTest, CharSkillVersion3SwapsTheSecondAndThirdPositions) {
    // The raw order of a version-3 file: x, then the two values the game stores swapped.
    TableWriter w;
    // The file's head: version 3, one entry, character 12, model 0 and one timeline. The timeline
    // follows with its id, the loop flag, no actors and one event.
    w.i32(3).i32(1).i32(12).i32(0).i32(1).i32(1).u8(0).i32(0).i32(1);
    // The event up to its effect: id, type, two times, an empty clip name and six integers, the
    // last of which is effectID.
    w.i32(0).i32(0).f32(0).f32(0).wstr(u"").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    // skillID, then the three positions 1, 2 and 3. Their order in the file gives yPos 3 and zPos
    // 2 after loading.
    w.i32(0).f32(1).f32(2).f32(3);
    for (int i = 0; i < 6; ++i) w.f32(0);
    w.u8(0).u8(0).i32(0).i32(0).f32(0).f32(0).f32(0).i32(0);
    Load(C::FILE_NAME_CHAR_SKILL_DATA, w);
    const TFatalSkillEvent& e = GData::mCharSkillDataDic.at(12).skillAy[0].eventAy[0];
    EXPECT_EQ(e.yPos, 3.0f);
    EXPECT_EQ(e.zPos, 2.0f);
    // Effect number 0 still yields the name "0" and not an empty one.
    EXPECT_EQ(e.effectName, u"0");
}

TEST_F(SkillTablesTest, CharSkillRepeatedCharacterIsLoggedAndTheFirstStays) {
    TFatalSkillEvent other = FullEvent();
    // The second entry for character 12 differs only in its skillID, so 77 proves that the first
    // one was kept.
    other.skillID = 1;
    Load(C::FILE_NAME_CHAR_SKILL_DATA, CharSkill(9, {Timelines(12, FullEvent()), Timelines(12, other)}));
    EXPECT_EQ(GData::mCharSkillDataDic.at(12).skillAy[0].eventAy[0].skillID, 77);
    // The message is compared letter by letter, so its spelling here has to follow the loader's.
    // Unlike the duplicates in the skill and motion tables, which the tests expect without any
    // error, this one is logged.
    EXPECT_THAT(ErrorTexts(), ElementsAre("LoadCharSkillData 12 repeted"));
    // Version 9 with a count of 0, followed by what looks like a further file. Nothing behind the
    // count may be read as an entry, and character 12 of the load before must be gone, so the
    // lookup gives an entry without timelines.
    Load(C::FILE_NAME_CHAR_SKILL_DATA, TableWriter().i32(9).i32(0).append(CharSkill(9, {Timelines(1, other)})));
    EXPECT_TRUE(GData::mCharSkillDataDic.empty());
    EXPECT_EQ(GFunction::GetCharSkillDataById(12).skillAy.size(), 0u);
}

// Cut at every byte: no cut reads past the end, and the entries that stood whole before the cut are read in full.
// (A cut right after a count loads as a shorter table: the count is bounded by the bytes left.)
TEST_F(SkillTablesTest, CharSkillCutAnywhereKeepsTheWholeEntries) {
    // One version with numbered effects, one with names alone and one with both, so that cuts fall
    // into each form of the effect fields.
    for (const std::int32_t v : {2, 7, 9}) {
        // A file with just the first entry. Its head is as long as that of the two-entry file, so
        // its size is also the place in that file where the first entry ends.
        const TableWriter one = CharSkill(v, {Timelines(12, FullEvent())});
        const TableWriter file = CharSkill(v, {Timelines(12, FullEvent()), Timelines(13, FullEvent())});
        for (std::size_t n = 1; n < file.size(); ++n) {
            const PacketData pd = Load(C::FILE_NAME_CHAR_SKILL_DATA, file.truncated(n), Loads::Either);
            // Every cut inside an event's fields is a read past the end.
            if (n > 8 && n < one.size() - 4) {
                EXPECT_TRUE(pd.HasReadError()) << v << " cut at " << n;
            }
            // From this length on the first entry is complete, and damage to the second must not
            // touch it.
            if (n < one.size()) continue;
            ASSERT_TRUE(GData::mCharSkillDataDic.contains(12)) << v << " cut at " << n;
            const TFatalSkillData& t = GData::mCharSkillDataDic.at(12).skillAy.at(0);
            EXPECT_THAT(t.charAy.at(0).subIdAy, ElementsAre(1, 2, 3)) << v << " cut at " << n;
            EXPECT_EQ(t.eventAy.at(0).skillID, 77) << v << " cut at " << n;
            EXPECT_EQ(t.eventAy.at(0).onHitSoundID, 9) << v << " cut at " << n;
        }
    }
}

// A hostile event count over bytes that run out within the first event: reading stops there, rather than adding
// an empty event for every byte left.
TEST_F(SkillTablesTest, CharSkillHostileEventCountStopsWhereTheBytesRunOut) {
    TableWriter w;
    w.i32(9).i32(1).i32(12).i32(8).i32(1);      // version, one entry: character, model, one timeline
    // 0x7FFFFFFF is the largest count a signed 32-bit value can hold, so a check for negative
    // counts does not catch it.
    w.i32(900).u8(1).i32(0).i32(0x7FFFFFFF);    // the timeline: no actors, a hostile event count
    for (int i = 0; i < 4000; ++i) w.u8(0xFF);  // an event whose clip name promises more than there is
    Load(C::FILE_NAME_CHAR_SKILL_DATA, w, Loads::Refused);
    ASSERT_TRUE(GData::mCharSkillDataDic.contains(12));
    ASSERT_EQ(GData::mCharSkillDataDic.at(12).skillAy.size(), 1u);
    // Either outcome is accepted for the broken event, kept or dropped; what matters is that the
    // 4000 bytes do not turn into thousands of events.
    EXPECT_LE(GData::mCharSkillDataDic.at(12).skillAy[0].eventAy.size(), 1u);
}

// A reload writes over the rows of the table it replaces: whether the new table is longer or shorter at each
// level, the store holds exactly the new rows, and a copy taken before the reload keeps the old ones.
TEST_F(SkillTablesTest, CharSkillReloadHoldsOnlyTheNewRows) {
    TFatalSkillEvent second = FullEvent();
    second.skillID = 5;
    second.clipName = u"Second";
    // The two shapes differ at each level: wide has two actors with sub ids and three events,
    // narrow has one actor without sub ids and one event, and their ids and loop flags differ too.
    // Going from one to the other both shrinks and grows each list.
    const TFatalSkillData wide{900, true, {{5, {1, 2, 3}}, {6, {4}}}, {FullEvent(), second, FullEvent()}};
    const TFatalSkillData narrow{901, false, {{7, {}}}, {second}};
    const std::vector<TCharSkillData> large = {{12, 8, {wide, wide}}, {13, 8, {wide}}};
    const std::vector<TCharSkillData> small = {{14, 9, {narrow}}};
    // Reduces a timeline's events to their version 9 bytes, so that they can be compared as a
    // whole without naming each field.
    const auto written = [](const TFatalSkillData& t) {
        TableWriter w;
        for (const TFatalSkillEvent& e : t.eventAy) writeFatalEvent(w, 9, e);
        return w.bytes();
    };
    Load(C::FILE_NAME_CHAR_SKILL_DATA, CharSkill(9, large));
    // Copied by value on purpose. A reference into the store would not survive the reload, and the
    // checks on the copy further down show that it shares no data with the rows being overwritten.
    const TCharSkillData copy = GData::mCharSkillDataDic.at(12);
    Load(C::FILE_NAME_CHAR_SKILL_DATA, CharSkill(9, small));
    ASSERT_EQ(GData::mCharSkillDataDic.size(), 1u);
    const TCharSkillData& loaded = GData::mCharSkillDataDic.at(14);
    EXPECT_EQ(loaded.modelId, 9);
    ASSERT_EQ(loaded.skillAy.size(), 1u);
    EXPECT_EQ(loaded.skillAy[0].fatalSkillId, 901);
    // wide loops and narrow does not, so a flag left over from the replaced row would show up as
    // true.
    EXPECT_FALSE(loaded.skillAy[0].loop);
    ASSERT_EQ(loaded.skillAy[0].charAy.size(), 1u);
    EXPECT_EQ(loaded.skillAy[0].charAy[0].charId, 7);
    EXPECT_TRUE(loaded.skillAy[0].charAy[0].subIdAy.empty());
    EXPECT_EQ(written(loaded.skillAy[0]), written(narrow));
    ASSERT_EQ(copy.skillAy.size(), 2u);
    EXPECT_EQ(written(copy.skillAy[1]), written(wide));
    EXPECT_EQ(copy.skillAy[0].eventAy[1].clipName, u"Second");

    // Back to the larger table. The lists that were just shortened have to grow again, and a value
    // left from the narrow timeline in any of them would make the bytes or the sub ids differ.
    Load(C::FILE_NAME_CHAR_SKILL_DATA, CharSkill(9, large));
    ASSERT_EQ(GData::mCharSkillDataDic.size(), 2u);
    for (const std::int32_t id : {12, 13}) {
        const TCharSkillData& d = GData::mCharSkillDataDic.at(id);
        ASSERT_EQ(d.skillAy.size(), id == 12 ? 2u : 1u) << id;
        for (const TFatalSkillData& t : d.skillAy) {
            ASSERT_EQ(t.charAy.size(), 2u) << id;
            EXPECT_THAT(t.charAy[0].subIdAy, ElementsAre(1, 2, 3)) << id;
            EXPECT_THAT(t.charAy[1].subIdAy, ElementsAre(4)) << id;
            EXPECT_EQ(written(t), written(wide)) << id;
        }
    }
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(SkillTablesTest, CharSkillHitSoundOutsideSixteenBitsIsZeroAndLogged) {
    // Both sides of the 16-bit range: -1 and 65536 lie just outside, 65535 and 0 are its ends. Cut
    // down to 16 bits, 65536 would also give 0, so for that value it is the warning that shows the
    // range check.
    const std::int32_t sounds[] = {-1, 65536, 65535, 0};
    for (const std::int32_t sound : sounds) {
        TFatalSkillEvent e = FullEvent();
        e.onHitSoundID = sound;
        log_.clear();
        Load(C::FILE_NAME_CHAR_SKILL_DATA, CharSkill(9, {Timelines(12, e)}));
        const bool fits = sound >= 0 && sound <= 65535;
        const TFatalSkillEvent& read = GData::mCharSkillDataDic.at(12).skillAy[0].eventAy[0];
        EXPECT_EQ(read.onHitSoundID, fits ? sound : 0) << sound;
        // freezeTime is the last field of a version 9 event, so its value shows that the sound
        // took its full width in the file even when its value was refused.
        EXPECT_EQ(read.freezeTime, 0.75f) << sound << ": the rest of the event is read";
        // The warning must appear exactly when the value does not fit. A real 0 is no error and
        // stays silent, although it is stored just like a refused one.
        EXPECT_EQ(log_.contains(engine::LogLevel::Warning, "onHitSoundID " + std::to_string(sound)), !fits) << sound;
        EXPECT_TRUE(ErrorTexts().empty()) << sound;
    }
}

TEST_F(SkillTablesTest, TimelineCopiesAndEditFormsRoundTrip) {
    const TCharSkillData src = Timelines(70000, FullEvent());
    // The target starts with two timelines while the source has one, so the copy has to shorten
    // the list and not merely write over its front.
    TCharSkillData to{1, 2, {TFatalSkillData{}, TFatalSkillData{}}};
    TCharSkillData::Copy(src, to);
    ASSERT_EQ(to.skillAy.size(), 1u);
    // 70000 does not fit 16 bits, so a narrower character id anywhere in the copy would show.
    EXPECT_EQ(to.charId, 70000);
    EXPECT_EQ(to.skillAy[0].eventAy[0].clipName, u"Skill");
    // Changing the innermost list of the copy must leave the source alone, which holds only if the
    // lists are copied at each level and not shared.
    to.skillAy[0].charAy[0].subIdAy[0] = 99;
    EXPECT_EQ(src.skillAy[0].charAy[0].subIdAy[0], 1);

    const TCharSkillDataEdit edit = TCharSkillDataEdit::ConvertToEdit(src);
    EXPECT_EQ(edit.skillAy[0].charAy[0].charId, 5);
    EXPECT_THAT(edit.skillAy[0].charAy[0].subIdAy, ElementsAre(1, 2, 3));
    const TCharSkillData back = TCharSkillData::ConvertFromEdit(edit);
    // After the way into the edit form and back, the sub ids and the event's last field must be
    // unchanged.
    EXPECT_EQ(back.skillAy[0].charAy[0].subIdAy, src.skillAy[0].charAy[0].subIdAy);
    EXPECT_EQ(back.skillAy[0].eventAy[0].freezeTime, 0.75f);
    TCharSkillDataEdit editCopy;
    TCharSkillDataEdit::Copy(edit, editCopy);
    EXPECT_EQ(editCopy.skillAy.size(), 1u);
}

TEST_F(SkillTablesTest, SkillEffectsFollowCompositeSkillsAndEffect65) {
    // Skill 1 has effect 254, whose parameters are the ids of other skills; skills 2 and 3 carry
    // effects of their own. Skill 4 is named behind a 0 and is not in the table.
    Load(C::FILE_NAME_SKILL_DATA,
         Skill({MakeSkill(1, 254, {2, 3, 0, 4}), MakeSkill(2, 6, {100, 100, 7}), MakeSkill(3, 65, {9, 9, 8, 9, 9})}));
    const auto list = BattleSet::getSkillEftList(1, true);
    // Skill 1 itself adds no effect; the two entries are those of skills 2 and 3, in the order of
    // its parameters. The 0 and the 4 behind it add nothing.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].skillEftID, 6);
    EXPECT_EQ(list[0].parms[2], 7);
    EXPECT_EQ(list[1].skillEftID, 65);
    // Effect 65 does not pass its parameters on as they stand: {9, 9, 8, 9, 9} becomes 3 in the
    // first place, the third keeps its 8, and the others are 0. Effect 6 above keeps its 7.
    EXPECT_EQ(list[1].parms, (std::array<u16, 10>{3, 0, 8, 0, 0, 0, 0, 0, 0, 0}));
    // A skill that refers to no others yields just its own effect.
    EXPECT_EQ(BattleSet::getSkillEftList(2, true).size(), 1u);
    // A suit effect the table lacks gives one empty effect, as an unknown skill does.
    const auto suit = BattleSet::getSkillEftList(2, false);
    // Skill 2 exists, but false asks for a suit effect, so the same id must not fall back to the
    // skill table.
    ASSERT_EQ(suit.size(), 1u);
    EXPECT_EQ(suit[0].skillEftID, 0);
    // A skill the table lacks gives one effect of id 0, which adds nothing.
    const auto none = BattleSet::getSkillEftList(50, true);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].skillEftID, 0);
}

}  // namespace
