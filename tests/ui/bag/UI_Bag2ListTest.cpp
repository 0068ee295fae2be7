// The bag's list: filter, sort, the entries each mode adds, drops or puts first, masks and state texts.

#include "app/GConst.h"
#include "rules/GFunction.h"
#include "ui/bag/BagFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bag_test {
namespace {
using State = UI_Bag2::E_BagState;
using Filter = std::vector<std::vector<std::uint16_t>>;
using Idx = std::vector<std::int32_t>;

// Drives the list logic of the bag directly, without its entry points. A test fills the player's
// stores with the Add helpers, calls Run to filter and sort for one bag kind and one mode, then
// compares indexes, masks or texts. Expected lists hold the indexes the Add helpers returned, and
// -2 stands for the placeholder entry.
class UI_Bag2ListTest : public BagLogic {
protected:
    // The kind and the mode are set before FilterCard_New, because it picks the list by mBagKind
    // and ends with an adjustment that depends on mBagState. CardSort then orders what the filter
    // left. Other inputs of a mode, such as Port_Weapon, EqSelWpIdx or Get_SelectIndex, are not
    // reset here, so a test has to set them before the call.
    void Run(E_BagKind kind, State state, const Filter& filter, std::int32_t sortKind = 0, bool htol = false) {
        UI_Bag2& b = Bag();
        b.mBagKind = kind;
        b.mBagState = state;
        b.SortKind() = static_cast<std::uint16_t>(sortKind);
        b.SortHighToLow() = htol;
        b.FilterCard_New(filter);
        b.CardSort(sortKind, htol);
    }
};

// Group 0 packs several criteria into one range of numbers. For characters 3 and 4 are classes, 15
// and 16 are rarities offset by 10, and 23 is weapon category 3 offset by 20. Values of one
// criterion are alternatives, while different criteria must all hold: {3, 15} leaves c0 alone,
// since c1 shares the class but has rarity 4.
TEST_F(UI_Bag2ListTest, FilterCasesByBagKind) {
    // Characters: class, rarity (above 6 as 6), weapon category; birthplace, illustrator and voice narrowing.
    const std::int32_t c0 = AddChar({101, 3, 5, 31, 501});
    const std::int32_t c1 = AddChar({102, 3, 4, 12, 502});
    const std::int32_t c2 = AddChar({103, 4, 5, 25, 503});
    const std::int32_t c3 = AddChar({104, 1, 7, 39, 504});
    // The last value of a record is the birthplace, 1 for c0 and 2 for c1 and c3. Nothing is
    // stored under 503, so a filter on birthplace 1 keeps c0 by match and c2 for lack of a record.
    GData::mCardCollectInfoDic[501] = TCardCollectInfo{101, 501, 0, 0, 0, 1};
    GData::mCardCollectInfoDic[502] = TCardCollectInfo{102, 502, 0, 0, 0, 2};
    GData::mCardCollectInfoDic[504] = TCardCollectInfo{104, 504, 0, 0, 0, 2};
    GData::mBirthPlaceList = {1, 2};
    GData::mIllustratorList = {u"Ann", u"Bo"};
    GData::mVocalList = {u"Cy", u"Di"};
    // The two arrays split the cards differently, illustrators by turns and voices by halves, so
    // reading the wrong group would give another result. Position 0 of the illustrators is Ann,
    // which keeps c0 and c2; position 1 of the voices is Di, which keeps c2 and c3.
    const char16_t* illust[] = {u"Ann", u"Bo", u"Ann", u"Bo"};
    const char16_t* vocal[] = {u"Cy", u"Cy", u"Di", u"Di"};
    for (int i = 0; i < 4; ++i) {
        TCharStrData text{};
        text.charID = static_cast<std::uint16_t>(101 + i);
        text.illustName = illust[i];
        text.vocalName = vocal[i];
        GData::mCharStrDic[text.charID] = text;
    }
    const std::int32_t w0 = AddWeapon(1, 3, 3, 0);
    const std::int32_t w1 = AddWeapon(2, 4, 3, 0);
    const std::int32_t a0 = AddArmor(1, 2, 3, 0);
    AddArmor(2, 3, 3, 0);
    const std::int32_t i0 = AddItem(5);
    const std::int32_t b0 = AddItem(38000);
    const std::int32_t b1 = AddItem(38001);  // a bead without a bead record
    const std::int32_t b2 = AddItem(38002);
    const std::int32_t i4 = AddItem(15000);
    // The last argument is a bit mask of kinds, and a filter value is 10 plus the bit number. {12,
    // 2} asks for bit 2 and rarity 2, which is 38000 alone; {10, 12} asks for bit 0 or bit 2 and
    // takes 38002 as well. 38001 has no row, so it is listed without groups but drops out when a
    // group is given, even one whose values have no effect.
    AddBeadRow(38000, 2, 0b100);
    AddBeadRow(38002, 3, 0b001);

    struct Case {
        const char* what;
        E_BagKind kind;
        Filter filter;
        Idx expected;
    };
    const E_BagKind C = E_BagKind::CharacterBag, W = E_BagKind::EquipmentBag_Atk, A = E_BagKind::EquipmentBag_Def,
                    O = E_BagKind::OtherItemBag, B = E_BagKind::BeadIteamBag;
    // The outer position in a character filter selects the criterion: 0 for class, rarity and
    // weapon category, 1 for birthplace, 2 for illustrator, 3 for voice. An empty inner list
    // leaves its criterion open, which is why {{}, {}, {}, {1}} narrows by voice alone. For
    // weapons {{3}, {4}} yields w0 and not w1, because the second group does not count.
    const Case cases[] = {
        {"no groups: every card in store order", C, {}, {c0, c1, c2, c3}},
        {"class 3 and rarity 5 apply together", C, {{3, 15}}, {c0}},
        {"two classes are alternatives", C, {{3, 4}}, {c0, c1, c2}},
        {"rarity 7 counts as 6", C, {{16}}, {c3}},
        {"no rarity above 6", C, {{17}}, {}},
        {"weapon category 3: wpType 30 to 39", C, {{23}}, {c0, c3}},
        {"every birthplace restricts nothing", C, {{}, {1, 2}}, {c0, c1, c2, c3}},
        {"no collection record survives a birthplace", C, {{}, {1}}, {c0, c2}},
        {"an illustrator by position", C, {{}, {}, {0}}, {c0, c2}},
        {"a voice by position", C, {{}, {}, {}, {1}}, {c2, c3}},
        {"a position outside the names restricts nothing", C, {{}, {}, {7}}, {c0, c1, c2, c3}},
        {"a fifth group is ignored", C, {{}, {}, {}, {}, {999}}, {c0, c1, c2, c3}},
        {"weapons read only the first group", W, {{3}, {4}}, {w0}},
        {"armour by kind", A, {{2}}, {a0}},
        {"other items never show beads", O, {{8}}, {}},
        {"other items without groups", O, {}, {i0, i4}},
        {"beads without groups: every bead", B, {}, {b0, b1, b2}},
        {"values without effect keep beads with a record", B, {{0, 7}}, {b0, b2}},
        {"rarity and kind both apply", B, {{12, 2}}, {b0}},
        {"kinds are alternatives", B, {{10, 12}}, {b0, b2}},
    };
    (void)w1;
    for (const Case& c : cases) {
        Run(c.kind, State::Normal, c.filter);
        EXPECT_EQ(Indexes(), c.expected) << c.what;
    }
    // A kind outside 0 to 4 changes no list, and the mode's adjustment still runs.
    Run(B, State::Normal, {});
    UI_Bag2& b = Bag();
    b.mBagKind = static_cast<E_BagKind>(7);
    b.mBagState = State::BeadSelect;
    // The value 99 cannot come from a stock of three beads, so reading 3 afterwards shows that the
    // count was taken again. The three entries in OtherBag are the beads listed by the preceding
    // Run, as beads and other items share that list.
    b.mBeadListPanel.mBeadDataCount = 99;
    b.FilterCard_New({});
    EXPECT_EQ(b.OtherBag().size(), 3u);
    EXPECT_EQ(b.mBeadListPanel.mBeadDataCount, 3);
}

// A skill with effect 254 is opened into the skills named in skillPar, read up to the first 0,
// while a plain skill such as 302 comes back as itself. For 300 the values {301, 302, 0, 305} give
// 301 and 302. CheckCharSkill compares effects after this step, so it finds 60 through 301.
TEST_F(UI_Bag2ListTest, SkillEffectsOfCompositeAndLockedSkills) {
    TSkill composite{};
    composite.skillID = 300;
    composite.skillEffID = 254;
    composite.skillPar = {301, 302, 0, 305};
    GData::mSkillDic[300] = composite;
    GData::mSkillDic[301] = TSkill{301, 1, 60};
    GData::mSkillDic[302] = TSkill{302, 1, 11};
    GData::mSkillDic[305] = TSkill{305, 1, 77};
    EXPECT_EQ(UI_Bag2::GetSkillList(300), (std::vector<std::int32_t>{301, 302}));
    EXPECT_EQ(UI_Bag2::GetSkillList(302), (std::vector<std::int32_t>{302}));
    const std::int32_t c = AddChar({101});
    GData::mBattleCharDic[101].charSkill[3].skillID = 300;  // listed, never unlocked
    EXPECT_TRUE(Bag().CheckCharSkill(c, 60));
    EXPECT_FALSE(Bag().CheckCharSkill(c, 254)) << "the composite's own effect is not one of its parts'";
    EXPECT_FALSE(Bag().CheckCharSkill(c, 77)) << "parts end at the first 0";
}

TEST_F(UI_Bag2ListTest, SortsByKindAndDirectionWithThePlaceholderFirst) {
    // Distinct keys so that no order among equals is pinned. SN, rarity, level and rank per card.
    const std::int32_t a = AddChar({101, 1, 5, 10}, 30, 20, 1);
    const std::int32_t b = AddChar({102, 1, 3, 10}, 10, 40, 3);
    const std::int32_t c = AddChar({103, 1, 4, 10}, 20, 10, 2);
    struct Case {
        std::int32_t kind;
        bool htol;
        Idx expected;
    };
    // Kind 1 runs against the flag: high to low puts the smallest serial first, so 10, 20, 30
    // gives b, c, a. Kind 2 goes by rarity (5, 4, 3 is a, c, b) and kind 8 by level (40, 20, 10 is
    // b, a, c). Kinds 0, 9 and 15 leave the cards in store order.
    const Case cases[] = {
        {1, true, {b, c, a}},   {1, false, {a, c, b}}, {3, true, {b, c, a}},  {2, true, {a, c, b}},
        {2, false, {b, c, a}},  {8, true, {b, a, c}},  {8, false, {c, a, b}}, {14, true, {b, c, a}},
        {14, false, {a, c, b}}, {9, true, {a, b, c}},  {0, false, {a, b, c}}, {15, true, {a, b, c}},
    };
    for (const Case& k : cases) {
        Run(E_BagKind::CharacterBag, State::CharSeachTeamSetting, {}, k.kind, k.htol);
        // This mode puts a placeholder ahead of the cards, and sorting has to leave it there in
        // both directions. The braces build a list with the single element -2, behind which the
        // sorted cards are appended.
        Idx expected{-2};
        expected.insert(expected.end(), k.expected.begin(), k.expected.end());
        EXPECT_EQ(Indexes(), expected) << "kind " << k.kind << (k.htol ? " high to low" : " low to high");
    }
    // Team members moved ahead by kind 1 still come after the placeholder.
    GData::BattleTeam[0].charIdx[0] = a;
    // By serial a would come last, since it has 30. Its slot in the battle team pulls it ahead of
    // b and c, yet position 0 stays with the placeholder.
    Run(E_BagKind::CharacterBag, State::CharSeachTeamSetting, {}, 1, true);
    EXPECT_EQ(Indexes(), (Idx{-2, a, b, c}));
    // Only the first placeholder is held at the front.
    UI_Bag2& bag = Bag();
    // A copy of the placeholder goes behind the cards before they are sorted again by rarity. The
    // check looks at the front alone, so where the copy ends up is left open.
    bag.CharacterBag().push_back(bag.CharacterBag()[0]);
    bag.CardSort(2, true);
    EXPECT_EQ(bag.CharacterBag()[0].Index, -2);

    // Equipment and items: serial reversed, a first key then the id ascending, kinds without an ordering.
    const std::int32_t w0 = AddWeapon(7, 1, 3, 5, -1, 3);
    // For w0, w1 and w2 the serials are 3, 1, 2, the rarities 3, 5, 3 and the levels 5, 1, 9.
    // Under kind 2 w0 and w2 tie, and the smaller id goes first in both directions: w2 with id 6
    // precedes w0 with id 7 whether rarity 5 stands first or last. Kind 9 goes by level, and kind
    // 5 keeps store order.
    const std::int32_t w1 = AddWeapon(5, 1, 5, 1, -1, 1);
    const std::int32_t w2 = AddWeapon(6, 1, 3, 9, -1, 2);
    const struct {
        E_BagKind kind;
        std::int32_t sort;
        bool htol;
        Idx expected;
    } equipment[] = {
        {E_BagKind::EquipmentBag_Atk, 1, true, {w1, w2, w0}}, {E_BagKind::EquipmentBag_Atk, 1, false, {w0, w2, w1}},
        {E_BagKind::EquipmentBag_Atk, 2, true, {w1, w2, w0}}, {E_BagKind::EquipmentBag_Atk, 2, false, {w2, w0, w1}},
        {E_BagKind::EquipmentBag_Atk, 9, true, {w2, w0, w1}}, {E_BagKind::EquipmentBag_Atk, 5, true, {w0, w1, w2}},
    };
    for (const auto& k : equipment) {
        Run(k.kind, State::Normal, {}, k.sort, k.htol);
        EXPECT_EQ(Indexes(), k.expected) << "weapons kind " << k.sort;
    }
    // The last argument is the serial, so kind 1 from high to low turns the store order round.
    // Kind 4 shows the store order again, because Run rebuilds the list and that kind does not
    // order items.
    const std::int32_t i0 = AddItem(5, 1, 2);
    const std::int32_t i1 = AddItem(6, 1, 1);
    Run(E_BagKind::OtherItemBag, State::Normal, {}, 1, true);
    EXPECT_EQ(Indexes(), (Idx{i1, i0}));
    Run(E_BagKind::OtherItemBag, State::Normal, {}, 4, true);
    EXPECT_EQ(Indexes(), (Idx{i0, i1}));
    // An empty list stays empty.
    GData::PlayerCharacterBag.clear();
    // Browsing adds no placeholder, so filter and sort both have to cope with a list that has no
    // first entry.
    Run(E_BagKind::CharacterBag, State::Normal, {}, 2, true);
    EXPECT_TRUE(Indexes().empty());
}

TEST_F(UI_Bag2ListTest, EntriesEachModePutsFirst) {
    // Strengthening materials: the same character, then the matching rank-up card, then experience cards.
    const std::int32_t main = AddChar({201, 1, 4, 10, 700});
    GData::mCardCollectInfoDic[700] = TCardCollectInfo{201, 700, 0, 0, 4, 0};
    const std::int32_t other = AddChar({210, 1, 3, 10, 710}, 1);
    const std::int32_t exp3 = AddChar({29901, 1, 3, 10, 29901}, 2);
    const std::int32_t exp5 = AddChar({29902, 1, 5, 10, 29902}, 3);
    const std::int32_t rank4 = AddChar({29998, 1, 4, 10, 29998}, 4);
    const std::int32_t rank5 = AddChar({29999, 1, 5, 10, 29999}, 5);
    const std::int32_t same3 = AddChar({202, 1, 3, 10, 700}, 6);
    const std::int32_t same5 = AddChar({203, 1, 5, 10, 700}, 7);
    UI_Bag2::Get_SelectIndex = main;
    // By serial alone kind 1 would give other, exp3, exp5, rank4, rank5, same3, same5. The mode
    // lifts the cards sharing 700 with the chosen one, then rank4, whose rarity 4 fits, then the
    // experience cards with the higher rarity first. rank5 does not fit and stays behind with
    // other in serial order.
    Run(E_BagKind::CharacterBag, State::Strengthen2, {}, 1, true);
    EXPECT_EQ(Indexes(), (Idx{same3, same5, rank4, exp5, exp3, other, rank5}));
    Run(E_BagKind::CharacterBag, State::Strengthen2, {}, 2, true);
    EXPECT_EQ(Indexes().size(), 7u) << "the chosen card is never among its materials";
    UI_Bag2::Get_SelectIndex = -1;
    // With -1 no card is chosen, so nothing is taken out and all eight are listed.
    Run(E_BagKind::CharacterBag, State::Strengthen2, {}, 2, true);
    EXPECT_EQ(Indexes().size(), 8u);

    // The weapon being enhanced comes first under kind 1 only; in browsing the worn ones, reversed.
    const std::int32_t w0 = AddWeapon(1, 1, 3, 1, -1, 1);
    const std::int32_t w1 = AddWeapon(2, 1, 5, 1, main, 2);
    const std::int32_t w2 = AddWeapon(3, 1, 4, 1, other, 3);
    // This has to be set before Run, which arranges the list. w2 has serial 3 and would be last
    // under kind 1, but leads as the chosen piece; under kind 2 the rarities 5, 4, 3 decide alone.
    // In Normal mode the worn w1 and w2 come ahead of the unworn w0, in the reverse of their
    // serial order.
    UI_Bag2::EqSelWpIdx = w2;
    Run(E_BagKind::EquipmentBag_Atk, State::EqEnhance, {}, 1, true);
    EXPECT_EQ(Indexes(), (Idx{w2, w0, w1}));
    Run(E_BagKind::EquipmentBag_Atk, State::EqEnhance, {}, 2, true);
    EXPECT_EQ(Indexes(), (Idx{w1, w2, w0}));
    Run(E_BagKind::EquipmentBag_Atk, State::Normal, {}, 1, true);
    EXPECT_EQ(Indexes(), (Idx{w2, w1, w0}));

    // Team members in slot order; the copies kept by the morale filter still find them.
    GData::BattleTeam[0].charIdx[0] = other;
    GData::BattleTeam[0].charIdx[1] = same5;
    // By serial five cards, with 2 to 6, would stand between other with 1 and same5 with 7. Their
    // team slots bring the two together at the front.
    Run(E_BagKind::CharacterBag, State::Morale, {}, 1, true);
    EXPECT_EQ(Indexes()[0], other);
    EXPECT_EQ(Indexes()[1], same5);
}

TEST_F(UI_Bag2ListTest, ModeAdjustmentsOfTheList) {
    const std::int32_t owner = AddChar({101});
    const std::int32_t npc = AddChar({102, 1, 3, 10, 10001});
    const std::int32_t beast = AddChar({103, 1, 3, 10, 0, 0, 9});
    const std::int32_t w0 = AddWeapon(1, 1, 3, 1, owner);
    const std::int32_t w1 = AddWeapon(2, 1, 3, 1, -1);
    const std::int32_t w2 = AddWeapon(3, 1, 3, 1, npc);
    // The link is made from both sides: w0 names the owner as its wearer, and slot 0 of the owner
    // names w0. Port_Character is filled afterwards, so it is taken from a record that already
    // holds the link.
    GData::PlayerCharacterBag[0].EquipmentIndex[0] = w0;
    UI_Bag2& b = Bag();
    // Morale offers neither the player's own character nor race 9.
    Run(E_BagKind::CharacterBag, State::Morale, {});
    EXPECT_EQ(Indexes(), (Idx{owner}));
    (void)beast;
    // Choosing a weapon for the owner's slot holding w1: w1 counts as worn and stands first, w0 as not worn.
    b.Port_Character() = GFunction::FindCharacterByIndex(owner);
    // Sort kind 5 has no ordering for weapons, so the order seen comes from the mode's adjustment
    // alone. In the store w0 is worn by the owner and w1 by nobody; with Port_Weapon set to w1 the
    // list shows the opposite. w2 has another wearer and stays last.
    b.Port_Weapon() = GFunction::FindWeaponByIndex(w1);
    Run(E_BagKind::EquipmentBag_Atk, State::WAO_BattleChoose, {}, 5);
    EXPECT_EQ(Indexes(), (Idx{w1, w0, w2}));
    EXPECT_EQ(b.EquipWeaponBag()[0].User_Index, owner);
    EXPECT_EQ(b.EquipWeaponBag()[1].User_Index, -1);
    // An empty slot moves nothing but still frees the recorded piece.
    b.Port_Weapon() = TWeaponData{};
    Run(E_BagKind::EquipmentBag_Atk, State::WAO_BattleChoose, {}, 5);
    EXPECT_EQ(Indexes(), (Idx{w0, w1, w2}));
    EXPECT_EQ(b.EquipWeaponBag()[0].User_Index, -1);
    // Battle items get a placeholder first; equipment never does.
    AddItem(5);
    Run(E_BagKind::OtherItemBag, State::WAO_BattleChoose, {}, 1, true);
    EXPECT_EQ(Indexes().front(), -2);
    // Bead selection keeps the fitting beads and counts them.
    AddItem(38000);
    AddBeadRow(38000, 2, 1);
    // The check now refuses any kind, so the one bead in stock falls out and the count is 0. It
    // has to be replaced before Run, because the bead list is narrowed and counted during the
    // filter step.
    UI_EqMachining::mBeadSetKindCheck = [](std::int32_t) { return false; };
    Run(E_BagKind::BeadIteamBag, State::BeadSelect, {});
    EXPECT_EQ(b.mBeadListPanel.mBeadDataCount, 0);
}

TEST_F(UI_Bag2ListTest, MasksByBagKindAndMode) {
    const std::int32_t plain = AddChar({101});
    const std::int32_t locked = AddChar({102}, 0, 1, 0, true);
    const std::int32_t unsellable = AddChar({103, 1, 3, 10, 0, 1});
    const std::int32_t member = AddChar({104});
    const std::int32_t searcher = AddChar({105});
    GData::BattleTeam[1].charIdx[0] = member;
    GData::mSearchTeam[1].charIdx[0] = searcher;
    Bag().BattleMemberAll() = {member};
    // Runs one mode and collects the mask of each listed position. Sort kind 0 keeps store order,
    // so positions follow the order of the AddChar calls, shifted by one where the mode adds a
    // placeholder.
    auto masks = [&](State state) {
        Run(E_BagKind::CharacterBag, state, {});
        std::vector<bool> out;
        for (std::int32_t i = 0; i < Bag().BagCount(); ++i) out.push_back(Bag().Box_CheckBoxMask(i));
        return out;
    };
    // For a sale plain alone is free: the others are locked, marked unsellable in their card data,
    // in a battle team or in a search team. Choosing a battle member masks just the card that is
    // in a search team.
    EXPECT_EQ(masks(State::Sell), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(masks(State::Normal), (std::vector<bool>(5, false)));
    EXPECT_EQ(masks(State::CharBattleSetting), (std::vector<bool>{false, false, false, false, true}));
    // Team numbers count from 0, so 1 is search team 2, where searcher is stored; the stored
    // members of the team being set are not masked. plain is masked as the card already in the
    // slot being filled, and member because it is in BattleMemberAll.
    Bag().SetSearchTeamNum() = 1;
    Bag().mSearchSelectPanel.mSearchTeamMember[0].cardIndex = plain;
    Bag().NowSelectMemberIdx() = 0;
    EXPECT_EQ(masks(State::CharSeachTeamSetting), (std::vector<bool>{false, true, false, false, true, false}))
        << "the placeholder first; the slot's own card and battle members; search team 2 is the one being set";
    (void)locked;
    (void)unsellable;

    // Each weapon sits next to a limit; the third argument is the rarity and the fourth the level.
    // Level 10 blocks enhancing while 9 does not. Rarity 2 or level 5 blocks decorating, while
    // rarity 3 with level 6 does not. The last weapon is the one that is worn, which masks it for
    // sale and for the slot of a different wearer.
    const std::int32_t w9 = AddWeapon(1, 1, 3, 9);
    const std::int32_t w10 = AddWeapon(2, 1, 3, 10);
    const std::int32_t r2 = AddWeapon(3, 1, 2, 7);
    const std::int32_t l5 = AddWeapon(4, 1, 3, 5);
    const std::int32_t ok = AddWeapon(5, 1, 3, 6, plain);
    const struct {
        State state;
        std::vector<bool> expected;
    } weapons[] = {
        {State::EqEnhance, {false, true, false, false, false}},
        {State::EqDecoration, {false, false, true, true, false}},
        {State::Sell, {false, false, false, false, true}},
        {State::WAO_BattleChoose, {false, false, false, false, true}},
        {State::Normal, {false, false, false, false, false}},
    };
    (void)w9;
    (void)w10;
    (void)r2;
    (void)l5;
    for (const auto& c : weapons) {
        Run(E_BagKind::EquipmentBag_Atk, c.state, {});
        std::vector<bool> out;
        for (std::int32_t i = 0; i < Bag().BagCount(); ++i) out.push_back(Bag().Box_CheckBoxMask(i));
        EXPECT_EQ(out, c.expected) << static_cast<int>(c.state);
    }
    // The slot's own piece is not masked.
    Bag().Port_Weapon() = GFunction::FindWeaponByIndex(ok);
    Run(E_BagKind::EquipmentBag_Atk, State::WAO_BattleChoose, {});
    EXPECT_FALSE(Bag().Box_CheckBoxMask(4));
    EXPECT_TRUE(Bag().IsRange(plain)) << "no front-row check";
}

// Where several states fit one entry, the order of the tests decides which text shows, and that
// order differs by mode. The card both is a battle member and also in search team 2, so it reads
// "team" in browsing and selling but "search 2" when a battle member is chosen.
TEST_F(UI_Bag2ListTest, StateTextsInTestOrder) {
    Text(20051, u"team");
    Text(20052, u"chosen");
    Text(20054, u"slot");
    Text(20056, u"nosell");
    Text(10016, u"max");
    Text(10029, u"rare");
    Text(10106, u"low");
    Text(50033, u"search ");
    GData::mUIStrDic[40013] = TTextData{40013, u"rank-up"};
    const std::int32_t both = AddChar({101});
    const std::int32_t sellNo = AddChar({102, 1, 3, 10, 0, 1});
    GData::mSearchTeam[1].charIdx[0] = both;
    Bag().BattleMemberAll() = {both};
    // An entry without a state text gives an empty optional, turned into "-" here so that it
    // cannot be confused with an empty string.
    auto text = [&](std::int32_t at) { return Bag().Box_CheckBoxForSelect(at).value_or(u"-"); };
    Run(E_BagKind::CharacterBag, State::Normal, {});
    EXPECT_EQ(text(0), u"team");
    Run(E_BagKind::CharacterBag, State::Sell, {});
    EXPECT_EQ(text(0), u"team");
    EXPECT_EQ(text(1), u"nosell");
    // The number in the text counts from 1, so mSearchTeam[1] reads "search 2". sellNo shows
    // nothing, as its sale flag plays no part in this mode.
    Run(E_BagKind::CharacterBag, State::CharBattleSetting, {});
    EXPECT_EQ(text(0), u"search 2") << "search teams are tested first here";
    EXPECT_EQ(text(1), u"-");
    // Search-team setting of team 2: its own slots decide, not the stored team.
    Bag().BattleMemberAll().clear();
    Bag().SetSearchTeamNum() = 1;
    Run(E_BagKind::CharacterBag, State::CharSeachTeamSetting, {});
    EXPECT_EQ(text(1), u"-") << "removed from the slots (the placeholder is first)";
    // There is no new Run: the text looks at the panel's slots when asked, so filling slot 3 shows
    // at once. sellNo is at position 2, behind the placeholder and both.
    Bag().mSearchSelectPanel.mSearchTeamMember[3].cardIndex = sellNo;
    EXPECT_EQ(text(2), u"search 2");
    // Strengthening: a second copy of the main card's character shows the rank-up hint.
    const std::int32_t copy = AddChar({103, 1, 3, 10, 101});
    UI_Bag2::Get_SelectIndex = sellNo;
    // The chosen card is sellNo, card 102, and pointing the npcID of 103 to 102 makes copy the
    // same character. The chosen card is left out of the list, which then holds both and copy, so
    // the last position is the copy.
    GData::mBattleCharDic[103].npcID = 102;
    Run(E_BagKind::CharacterBag, State::Strengthen2, {});
    EXPECT_EQ(Bag().Box_CheckBoxForSelect(static_cast<std::int32_t>(Bag().BagCount() - 1)).value_or(u"-"), u"rank-up");
    (void)copy;

    // Wearers' names are cut to four characters.
    GData::mCharStrDic[101] = TCharStrData{101, u"Abcdef", {}, {}, {}};
    GData::mCharStrDic[102] = TCharStrData{102, u"Wxyz", {}, {}, {}};
    // Store order gives the positions: two worn pieces of level 9 and 10, then unworn ones of
    // rarity 2, level 5 and level 6. "Abcdef" loses two characters, while "Wxyz" just fits.
    AddWeapon(1, 1, 3, 9, both);
    AddWeapon(2, 1, 3, 10, sellNo);
    AddWeapon(3, 1, 2, 6);
    AddWeapon(4, 1, 3, 5);
    AddWeapon(5, 1, 3, 6);
    Run(E_BagKind::EquipmentBag_Atk, State::Normal, {});
    EXPECT_EQ(text(0), u"Abcd");
    EXPECT_EQ(text(1), u"Wxyz");
    EXPECT_EQ(text(2), u"-");
    // The limit is tested before the wearer: the second weapon is worn and at level 10, and reads
    // "max" instead of "Wxyz". The first, at level 9, still shows its wearer.
    Run(E_BagKind::EquipmentBag_Atk, State::EqEnhance, {});
    EXPECT_EQ(text(0), u"Abcd");
    EXPECT_EQ(text(1), u"max");
    Run(E_BagKind::EquipmentBag_Atk, State::EqDecoration, {});
    EXPECT_EQ(text(2), u"rare");
    EXPECT_EQ(text(3), u"low");
    EXPECT_EQ(text(4), u"-");
    // The piece now in the slot reads "slot" although it has a wearer, and the piece worn by the
    // other character keeps that name.
    Bag().Port_Character() = GFunction::FindCharacterByIndex(both);
    GData::PlayerCharacterBag[0].EquipmentIndex[0] = GData::PlayerWeaponBag[0].Index;
    Bag().Port_Weapon() = GFunction::FindWeaponByIndex(GData::PlayerWeaponBag[0].Index);
    Run(E_BagKind::EquipmentBag_Atk, State::WAO_BattleChoose, {});
    EXPECT_EQ(text(0), u"slot");
    EXPECT_EQ(text(1), u"Wxyz");
    EXPECT_EQ(text(2), u"-");

    // Names are joined in full here, not cut to four characters. The separator stands between
    // names, so a single name has none and an empty list gives an empty text.
    EXPECT_EQ(UI_Bag2::GetLockedEquipCharMsg({101, 102}), u"Abcdef、Wxyz");
    EXPECT_EQ(UI_Bag2::GetLockedEquipCharMsg({102}), u"Wxyz");
    EXPECT_EQ(UI_Bag2::GetLockedEquipCharMsg({}), u"");
}

TEST_F(UI_Bag2ListTest, LockedEntriesLeaveTheSaleSelection) {
    const std::int32_t a = AddChar({101}, 0, 1, 0, true);
    const std::int32_t b = AddChar({102});
    const std::int32_t c = AddChar({103}, 0, 1, 0, true);
    const std::int32_t d = AddChar({104}, 0, 1, 0, true);
    const std::int32_t e = AddChar({105});
    Run(E_BagKind::CharacterBag, State::Sell, {});
    // c and d are locked neighbours, which would expose a loop that steps past the entry after a
    // removed one. The rest keeps its order.
    Bag().SelectIndex() = {a, b, c, d, e};
    Bag().SelectDataRemoveLock();
    EXPECT_EQ(Bag().SelectIndex(), (Idx{b, e}));
    // A lock set in the records reaches the list entry; nothing else of it changes.
    GData::PlayerCharacterBag[1].Lock = true;
    GData::PlayerCharacterBag[1].Level = 50;
    // The argument is a position in the list, and 1 is b. The record now differs in Lock and in
    // Level, but the list entry takes over the lock and stays at level 1.
    Bag().UpdateCardLock(1);
    EXPECT_TRUE(Bag().CharacterBag()[1].Lock);
    EXPECT_EQ(Bag().CharacterBag()[1].Level, 1);
    // Position 99 lies beyond the five entries and has to be ignored.
    Bag().UpdateCardLock(99);
    // Characters wearing a locked piece, once each.
    const std::int32_t w = AddWeapon(1, 1, 3, 1, b, 0, true);
    GData::PlayerCharacterBag[1].EquipmentIndex[0] = w;
    // b is selected twice but reported once, by its card id 102 and not by its index. e wears no
    // locked piece and is left out.
    Bag().SelectIndex() = {b, e, b};
    EXPECT_EQ(Bag().GetLockedEquipCharListInSelection(), (std::vector<std::uint16_t>{102}));
    EXPECT_EQ(Bag().GetCharacterBagIndexList(), (Idx{a, b, c, d, e}));
}

}  // namespace
}  // namespace bag_test
