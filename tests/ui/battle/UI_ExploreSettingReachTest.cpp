// Whether a member of a saved team reaches the enemy from its slot, for own cards and for the friend card.

#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TCharacterData.h"
#include "data/TEquipment.h"
#include "data/TSkill.h"
#include "engine/testkit/TestEngine.h"
#include "ui/battle/UI_ExploreSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UI_ExploreSettingReachTest_cpp {

// Cards by what gives them reach; the own card of id N has card index 1000 + N.
enum Card : std::uint16_t {
    kShort = 101,          // range 1, default weapon without the effect
    kLong = 102,           // range 2
    kDefaultWeapon = 103,  // default weapon with the effect
    kEquipped = 104,       // equipped weapon with the effect
    kEquippedPlain = 105,  // default weapon with the effect, but a plain weapon equipped
    kEmptyWeapon = 106,    // weapon slot pointing at a record without a weapon id: default weapon counts
    kSkillOpen = 107,      // third card skill with the effect, open from the start
    kSkillLocked = 108,    // card skill with the effect behind a stage not cleared
    kSkillCleared = 109,   // card skill with the effect behind a cleared stage
    kGroup = 110,          // skill group listing a skill with the effect
    kGroupCut = 111,       // skill group whose list ends before the skill with the effect
    kGroupParams = 112,    // skill group whose member carries 60 only as a parameter
};

constexpr std::uint16_t kPlainWeapon = 201, kReachWeapon = 202;
constexpr std::uint16_t kReachSkill = 301, kGroupSkill = 302, kPlainSkill = 303, kCutGroup = 304, kParamGroup = 305;

std::int32_t Own(Card c) { return 1000 + c; }

void AddCard(Card id, std::uint8_t range, std::uint16_t weapon, std::array<TSkillUnlock, 4> skills = {}) {
    TBattleCharData row;
    row.charID = id;
    row.atkRange = range;
    row.wpID = weapon;
    row.charSkill = skills;
    GData::mBattleCharDic.insert_or_assign(id, row);
    TCharacterData card;
    card.CardID = id;
    card.Index = Own(id);
    GData::PlayerCharacterBag.push_back(card);
}

void Equip(Card id, std::int32_t weaponIdx, std::uint16_t weaponID) {
    TWeaponData weapon;
    weapon.EquipmentID = weaponID;
    weapon.Index = weaponIdx;
    GData::PlayerWeaponBag.push_back(weapon);
    for (TCharacterData& card : GData::PlayerCharacterBag)
        if (card.CardID == id) card.EquipmentIndex[0] = weaponIdx;
}

void AddSkill(std::uint16_t id, std::uint16_t effect, std::array<std::uint16_t, 10> params = {}) {
    GData::mSkillDic.insert_or_assign(id, TSkill{id, 1, effect, 0, 0, params, 0});
}

class UI_ExploreSettingReachTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        TWeapon plain, reach;
        plain.weaponID = kPlainWeapon;
        plain.equipEft[0].skillEftID = 12;
        reach.weaponID = kReachWeapon;
        reach.equipEft[1].skillEftID = 60;
        GData::mWeaponDic.insert_or_assign(kPlainWeapon, plain);
        GData::mWeaponDic.insert_or_assign(kReachWeapon, reach);
        AddSkill(kReachSkill, 60);
        AddSkill(kPlainSkill, 10, {60, 60});
        AddSkill(kGroupSkill, 254, {kPlainSkill, kReachSkill});
        AddSkill(kCutGroup, 254, {kPlainSkill, 0, kReachSkill});
        AddSkill(kParamGroup, 254, {kPlainSkill});
        GData::mNowStoryStageID = 4;  // story stages 1 to 3 cleared

        AddCard(kShort, 1, kPlainWeapon);
        AddCard(kLong, 2, kPlainWeapon);
        AddCard(kDefaultWeapon, 1, kReachWeapon);
        AddCard(kEquipped, 1, kPlainWeapon);
        Equip(kEquipped, 7001, kReachWeapon);
        AddCard(kEquippedPlain, 1, kReachWeapon);
        Equip(kEquippedPlain, 7002, kPlainWeapon);
        AddCard(kEmptyWeapon, 1, kReachWeapon);
        Equip(kEmptyWeapon, 7003, 0);
        AddCard(kSkillOpen, 1, kPlainWeapon, {{{kPlainSkill, 0}, {0, 0}, {kReachSkill, 0}, {}}});
        AddCard(kSkillLocked, 1, kPlainWeapon, {{{kReachSkill, 5}}});
        AddCard(kSkillCleared, 1, kPlainWeapon, {{{kReachSkill, 3}}});
        AddCard(kGroup, 1, kPlainWeapon, {{{kGroupSkill, 0}}});
        AddCard(kGroupCut, 1, kPlainWeapon, {{{kCutGroup, 0}}});
        AddCard(kGroupParams, 1, kPlainWeapon, {{{kParamGroup, 0}}});
    }
    void TearDown() override { GData::ResetStore(); }

    // Team 2 with `front` on slot 0 (a card index, -1 empty, 0 the friend card) and the rest empty.
    static void FrontOfSlot3(std::int32_t front) {
        TBattleTeam& team = GData::BattleTeam[2];
        team.charIdx.fill(-1);
        team.charIdx[0] = front;
    }

    engine::testkit::TestEngine t;
};

TEST_F(UI_ExploreSettingReachTest, OwnCardsReachByRangeWeaponOpenSkillOrAFreeFront) {
    struct Case {
        Card card;
        bool withCardInFront;  // the friend card in front blocks alike, checked below
        bool reaches;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {kShort,         false, true},  {kShort,         true, false},
        {kLong,          true,  true},
        {kDefaultWeapon, true,  true},
        {kEquipped,      true,  true},
        {kEquippedPlain, true,  false},
        {kEmptyWeapon,   true,  true},
        {kSkillOpen,     true,  true},
        {kSkillLocked,   true,  false},
        {kSkillCleared,  true,  true},
        {kGroup,         true,  true},
        {kGroupCut,      true,  false},
        {kGroupParams,   true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        FrontOfSlot3(c.withCardInFront ? Own(kLong) : -1);
        EXPECT_EQ(UI_ExploreSetting::isInRange(Own(c.card), 3, 2), c.reaches)
            << c.card << " front " << c.withCardInFront;
        if (!c.withCardInFront) continue;
        FrontOfSlot3(0);
        EXPECT_EQ(UI_ExploreSetting::isInRange(Own(c.card), 3, 2), c.reaches) << c.card << " behind the friend card";
    }

    // The front column, the bench and an empty slot never count as out of reach; the other back slots look at
    // their own row only.
    FrontOfSlot3(Own(kLong));
    for (const std::int16_t slot : {0, 1, 2, 6, 7, 8, 9})
        EXPECT_TRUE(UI_ExploreSetting::isInRange(Own(kShort), slot, 2));
    EXPECT_TRUE(UI_ExploreSetting::isInRange(-1, 3, 2));
    EXPECT_TRUE(UI_ExploreSetting::isInRange(0, 3, 2));
    EXPECT_TRUE(UI_ExploreSetting::isInRange(Own(kShort), 4, 2));
    GData::BattleTeam[2].charIdx[2] = 0;
    EXPECT_FALSE(UI_ExploreSetting::isInRange(Own(kShort), 5, 2));
    // A team number that names no team is logged and marks nobody.
    EXPECT_TRUE(UI_ExploreSetting::isInRange(Own(kShort), 3, 5));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "team 5"));
}

TEST_F(UI_ExploreSettingReachTest, TheFriendCardReachesByItsRecordOrItsDefaultWeapon) {
    UI_ExploreSetting* screen = UI_ExploreSetting::Inst();
    // A record under id 0 must not lend its weapon to a card the stage lends.
    TFriendData zero;
    zero.friendId = 0;
    zero.wpID = kReachWeapon;
    zero.isOpenSkill = 0xFE;
    GData::mParnterDataList.push_back(zero);
    TFriendData friendRec;
    friendRec.friendId = 77;
    GData::mParnterDataList.push_back(friendRec);
    TFriendData& rec = GData::mParnterDataList.back();

    struct Case {
        std::string what;
        std::uint32_t player;
        std::uint16_t card;
        std::int32_t slot;
        std::uint16_t weapon;  // the friend record's
        std::uint8_t openSkills;
        bool reaches;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"no friend card",             77, 0,              3, 0,            0,    true},
        {"front column",               77, kShort,         1, 0,            0,    true},
        {"bench",                      77, kShort,         7, 0,            0,    true},
        {"short, blocked",             77, kShort,         3, 0,            0,    false},
        {"long range",                 77, kLong,          3, 0,            0,    true},
        {"record's weapon",            77, kShort,         3, kReachWeapon, 0,    true},
        {"record's weapon wins",       77, kDefaultWeapon, 3, kPlainWeapon, 0,    false},
        {"default weapon",             77, kDefaultWeapon, 3, 0,            0,    true},
        {"skill bit 3 opens entry 2",  77, kSkillOpen,     3, 0,            0x08, true},
        {"bit 0 opens nothing",        77, kSkillOpen,     3, 0,            0x01, false},
        {"other bits, other entries",  77, kSkillOpen,     3, 0,            0x06, false},
        {"stage of the skill ignored", 77, kSkillLocked,   3, 0,            0x02, true},
        {"group opened",               77, kGroup,         3, 0,            0x02, true},
        {"lent card: no record",       0,  kShort,         3, 0,            0,    false},
        {"lent card: default weapon",  0,  kDefaultWeapon, 3, 0,            0,    true},
    };
    // clang-format on
    for (const Case& c : cases) {
        FrontOfSlot3(Own(kLong));
        rec.wpID = c.weapon;
        rec.isOpenSkill = c.openSkills;
        screen->mFriendCard.mFriendId = c.player;
        screen->mFriendCard.mFriendCardId = c.card;
        screen->mFriendCard.mFriend = c.slot;
        EXPECT_EQ(screen->ChkFriendRange(2), c.reaches) << c.what;
    }
    // With nobody in front even a short friend card reaches.
    FrontOfSlot3(-1);
    screen->mFriendCard.mFriendId = 77;
    screen->mFriendCard.mFriendCardId = kShort;
    screen->mFriendCard.mFriend = 3;
    rec.wpID = 0;
    rec.isOpenSkill = 0;
    EXPECT_TRUE(screen->ChkFriendRange(2));
}

TEST_F(UI_ExploreSettingReachTest, SkillGroupsStandForTheirListedSkills) {
    EXPECT_EQ(UI_ExploreSetting::GetSkillList(kReachSkill), (std::vector<std::int32_t>{kReachSkill}));
    EXPECT_EQ(UI_ExploreSetting::GetSkillList(kGroupSkill), (std::vector<std::int32_t>{kPlainSkill, kReachSkill}));
    EXPECT_EQ(UI_ExploreSetting::GetSkillList(kCutGroup), (std::vector<std::int32_t>{kPlainSkill}));
    const std::vector<TEquipEft> effects = UI_ExploreSetting::GetSkillEftList(kGroupSkill);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].skillEftID, 10);
    EXPECT_EQ(effects[0].parms[0], 60) << "the member's own parameters";
    EXPECT_EQ(effects[1].skillEftID, 60);
}

}  // namespace UI_ExploreSettingReachTest_cpp
