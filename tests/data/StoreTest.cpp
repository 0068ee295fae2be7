/*
 * Tests the static GData store and the small record types kept in it. The main check walks the
 * store's own field list twice: Scribble changes every field, ResetStore runs once, and Same
 * compares each field with a newly made start value. Both helpers pick their way by the type of
 * the field, so a type they cannot handle stops the build. The remaining tests look at what
 * InitData adds from the clock or a fixed seed, and at how single records are read, copied,
 * compared and turned into text.
 */
#include "DataTest.h"

#include "data/GDataRecords.h"
#include "data/GRandomSeed.h"
#include "data/TableRead.h"
#include "data/WideChar.h"
#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/pfr.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using support::TableWriter;
using ::testing::ElementsAre;

namespace {

// Generic comparison and change of the store's field types, so that the reset test walks the field list itself:
// records field by field (by their own field list where they have one), fixed arrays element by element, the
// rules' generator by its next draws. Containers of records compare by their sizes: no start value holds any.
namespace store_test {

// It depends on T so that the static_assert using it fails only when a template is instantiated
// with an unhandled type. A plain false could be rejected as soon as the template is parsed.
template <class T>
inline constexpr bool kAlwaysFalse = false;

// For these three checks the general template answers no and a partial specialisation answers yes
// for the exact library type. A const or reference version of the type would not match, so they
// are asked about plain types.
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsQueue : std::false_type {};
template <class T, class C>
struct IsQueue<std::queue<T, C>> : std::true_type {};

template <class T>
concept Text = std::is_same_v<T, std::string> || std::is_same_v<T, std::u16string>;
// A vector has no key_type and fails this test. The key must be default constructible, because
// Scribble adds an entry under exactly that key.
template <class T>
concept Map = requires(T& m) {
    typename T::key_type;
    typename T::mapped_type;
    m.try_emplace(typename T::key_type{});
};
// Strings, maps and fixed arrays meet this as well. The branches below therefore have to ask for
// those before they ask for a Sequence.
template <class T>
concept Sequence = requires(T& v) {
    v.begin();
    v.size();
};

// Declared ahead because Same and SameAggregateFields call each other for nested records.
template <class T>
bool Same(const T& a, const T& b);

template <class T, std::size_t... I>
bool SameAggregateFields(const T& a, const T& b, std::index_sequence<I...>) {
    // The fold stops at the first field that differs, and a record without fields counts as equal.
    return (Same(boost::pfr::get<I>(a), boost::pfr::get<I>(b)) && ...);
}

template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, engine::Random> || std::is_same_v<T, engine::InjectableRandom>) {
        // Only the injectable generator has an injected value to compare, so the check must be
        // compiled for that type alone.
        if constexpr (std::is_same_v<T, engine::InjectableRandom>)
            if (a.injected() != b.injected()) return false;
        // The draws are made on copies, as drawing moves a generator on and the stored one must
        // stay where it is. Four equal draws are taken as proof of an equal state.
        engine::Random x = a, y = b;
        for (int i = 0; i < 4; ++i)
            if (x.next() != y.next()) return false;
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        // Two pointers are equal when both are empty or when the objects they point to are. The
        // addresses do not matter, since the start value is always a newly made object.
        return a && b ? Same(*a, *b) : !a && !b;
    } else if constexpr (Text<T> || std::is_scalar_v<T>) {
        return a == b;
    } else if constexpr (IsStdArray<T>::value) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    } else if constexpr (Map<T> || IsQueue<T>::value) {
        // Equal sizes are enough to notice the one entry that Scribble adds, but a changed value
        // inside an entry would go unnoticed.
        return a.size() == b.size();
    } else if constexpr (Sequence<T>) {
        using E = std::remove_cvref_t<decltype(*a.begin())>;
        // A vector of bool is named separately because its iterators need not yield a plain bool,
        // which the scalar test would then miss. Lists of numbers and texts are compared by value,
        // lists of records by size.
        if constexpr (Text<E> || std::is_scalar_v<E> || std::is_same_v<T, std::vector<bool>>)
            return a == b;
        else
            return a.size() == b.size();
    } else if constexpr (PacketRecord<T>) {
        return forEachRecordField<T>([&](auto field) { return Same(a.*field.member, b.*field.member); });
    } else if constexpr (std::is_aggregate_v<T>) {
        // For a plain struct without a field list of its own, boost::pfr supplies the number of
        // fields and access by index, and every field goes back through Same.
        return SameAggregateFields(a, b, std::make_index_sequence<boost::pfr::tuple_size_v<T>>{});
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        static_assert(kAlwaysFalse<T>, "a store field of a type that Same cannot compare");
    }
}

// Changes the value, whatever it was.
template <class T>
void Scribble(T& v) {
    // bool must come before the arithmetic branch, since it is an arithmetic type too: true + 1
    // converted back to bool is true again, and the field would not have changed.
    if constexpr (std::is_same_v<T, bool>) {
        v = !v;
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Small types are widened to int for the addition and cast back, so an unsigned byte of
        // 255 becomes 0 and has still changed.
        v = static_cast<T>(v + 1);
    } else if constexpr (std::is_enum_v<T>) {
        // The result may be a number without a named enumerator. That does not matter here, as it
        // only has to differ from the start value.
        v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) + 1);
    } else if constexpr (std::is_same_v<T, GData::CompareInfo>) {
        v = v ? nullptr : &engine::text::equals;
    } else if constexpr (std::is_same_v<T, engine::Random> || std::is_same_v<T, engine::InjectableRandom>) {
        // One draw is enough: the generator now stands one step further, and its next four draws
        // no longer match those of the start value.
        v.next();
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        v = v.addSeconds(1);
    } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
        v = v + engine::TimeSpan::fromSeconds(1);
    } else if constexpr (IsSharedPtr<T>::value) {
        // Switching between empty and filled is a change from either side. Altering the object
        // behind the pointer would need a pointer that is not empty.
        v = v ? nullptr : std::make_shared<typename T::element_type>();
    } else if constexpr (IsQueue<T>::value) {
        v.push({});
    } else if constexpr (Text<T>) {
        v.push_back('x');
    } else if constexpr (Map<T>) {
        // If the default key were already there, nothing would be added. ScribbleField would then
        // report the field as not changed.
        v.try_emplace(typename T::key_type{});
    } else if constexpr (IsStdArray<T>::value) {
        for (auto& e : v) Scribble(e);
    } else if constexpr (Sequence<T>) {
        v.emplace_back();
    } else if constexpr (PacketRecord<T>) {
        forEachRecordField<T>([&](auto field) {
            Scribble(v.*field.member);
            // Answering true keeps the walk going through all fields; Same uses the answer the
            // other way, to report a difference.
            return true;
        });
    } else if constexpr (std::is_aggregate_v<T>) {
        boost::pfr::for_each_field(v, [](auto& field) { Scribble(field); });
    } else {
        static_assert(kAlwaysFalse<T>, "a store field of a type that Scribble cannot change");
    }
}

}  // namespace store_test

class StoreTest : public ::testing::Test {
protected:
    // The store is static, so this reset gives each test the start values whatever ran before, and
    // the one in the destructor keeps the changes from later tests.
    StoreTest() { GData::ResetStore(); }
    ~StoreTest() override { GData::ResetStore(); }
};

TEST_F(StoreTest, StartsWithTheValuesOfClassInitialisation) {
    // Arrays whose elements nobody constructed differ from the records' own defaults.
    EXPECT_EQ(GData::PlayerBattleItemBag[5].bagIndex, 0);
    EXPECT_EQ(TBattleItemData{}.bagIndex, -1);
    EXPECT_EQ(GData::mConnMemAry[3].playerLv, 0);
    EXPECT_EQ(TConnBattMemInfo{}.playerLv, 1);
    EXPECT_EQ(GData::mSearchTeam[0].mapId, 0);
    EXPECT_EQ(TSearchTeam{}.mapId, 1);
    EXPECT_FALSE(GData::mMissionAy[0].isHint);
    EXPECT_TRUE(TMission{}.isHint);

    EXPECT_TRUE(GData::PlayerMailNeedUpdate);
    EXPECT_TRUE(GData::PlayerPackageNeedUpdate);
    EXPECT_EQ(GData::mStaticChkPantnerTicks, -1);
    EXPECT_EQ(GData::mStaticSelfGuildDataTicks, -1);
    EXPECT_EQ(GData::mPayBagTimeTicks, -1);
    EXPECT_EQ(GData::mNovicePayBagTimeTicks, -1);
    EXPECT_EQ(GData::mNovicePayBagTime, -1);
    EXPECT_EQ(static_cast<int>(GData::mCompareOpt), 25);
    EXPECT_EQ(GData::mConnRequire, EConnBattRequire::All);
    ASSERT_NE(GData::mSelfGuildData, nullptr);
    EXPECT_EQ(GData::mRoleData.roleLV, 1);
    EXPECT_EQ(GData::mPvpData.classAP, 10);
    EXPECT_EQ(GData::mPlayerCrusadeData.bossListUpdateTime, -1.0);
    EXPECT_EQ(GData::mCashFlowType, ECashFlowType::None);

    // The size is asserted first because front, back and index 34 below would be undefined on a
    // list that is too short.
    ASSERT_EQ(GData::mSkillMillionCount.size(), 87u);
    EXPECT_EQ(GData::mSkillMillionCount.front(), 3);
    EXPECT_EQ(GData::mSkillMillionCount[34], 78);
    EXPECT_EQ(GData::mSkillMillionCount.back(), 184);
    EXPECT_THAT(GData::mSkillHundredCount, ElementsAre(28, 54));
    EXPECT_EQ(GData::mLoginRewardRegetPriceAy.size(), 31u);
    EXPECT_TRUE(GData::mEqEnhancePriceAy.empty());
    EXPECT_EQ(GData::mTowerStarFlagAy.size(), 75u);
    EXPECT_EQ(GData::mMissionMark.size(), 100u);
    EXPECT_EQ(GData::mDailyMissionAy.size(), 20u);
    EXPECT_TRUE(GData::mIsFirstSendServer.empty());
}

TEST_F(StoreTest, ResetUndoesWhatAPreviousTestLeft) {
    GData::mLoginDay = 9;
    // The 999 entries make the hash table grow its buckets. Emptying such a table usually keeps
    // them, so the later comparison with a new table's bucket count shows whether the container
    // itself was replaced.
    for (std::int32_t i = 1; i < 1000; ++i) GData::mUIStrDic.emplace(i, TTextData{i, u"x"});
    GData::mSearchTeamEvtDic[1].emplace_back();
    GData::mTowerRankList.emplace_back();
    GData::mSkillMillionCount.clear();
    GData::mSelfGuildData = nullptr;
    // Seeding and drawing move the generator away from its start state. After the reset its draws
    // must equal those of a new generator with seed 0.
    GData::mRandomSeed.seed(77);
    const int afterSeed77 = GData::mRandomSeed.next(1000);
    GData::ResetStore();
    EXPECT_EQ(GData::mLoginDay, 0);
    EXPECT_TRUE(GData::mUIStrDic.empty());
    EXPECT_EQ(GData::mUIStrDic.bucket_count(), decltype(GData::mUIStrDic){}.bucket_count()) << "storage given back";
    EXPECT_TRUE(GData::mSearchTeamEvtDic.empty());
    EXPECT_TRUE(GData::mTowerRankList.empty());
    EXPECT_EQ(GData::mSkillMillionCount.size(), 87u);
    EXPECT_NE(GData::mSelfGuildData, nullptr);
    engine::Random fresh(0);
    EXPECT_EQ(GData::mRandomSeed.next(1000), fresh.next(1000));
    static_cast<void>(afterSeed77);
}

// Every field of the store's lists: changed, then put back by ResetStore to its start value as the list states it.
template <class T, class Start>
void ScribbleField(const char* name, T& field, Start start) {
    // start is a callable that builds a new start value at each call, so the comparison never
    // shares an object with the store.
    store_test::Scribble(field);
    // Without this check a field that Scribble left alone would pass the later test even if
    // ResetStore forgot it.
    EXPECT_FALSE(store_test::Same(field, start())) << name << " not changed";
}

template <class T, class Start>
void ExpectFresh(const char* name, const T& field, Start start) {
    EXPECT_TRUE(store_test::Same(field, start())) << name << " was not reset";
}

TEST_F(StoreTest, ResetPutsEveryFieldOfTheListsBackToItsStartValue) {
// The start values are taken as variable arguments because they may contain commas of their own,
// which a single macro parameter would split. With no values given, the braces are empty and the
// field type's default is used.
#define STORE_TEST_START(name, ...) [] { return decltype(GData::name){__VA_ARGS__}; }
#define STORE_TEST_SCRIBBLE(type, name, ...) ScribbleField(#name, GData::name, STORE_TEST_START(name, __VA_ARGS__));
#define STORE_TEST_FRESH(type, name, ...) ExpectFresh(#name, GData::name, STORE_TEST_START(name, __VA_ARGS__));
    // The list macro calls the given macro once for each field. All fields are changed before the
    // single reset and compared only after it, so fields that depend on each other are covered
    // too.
    GDATA_FIELDS(STORE_TEST_SCRIBBLE)
    GData::ResetStore();
    GDATA_FIELDS(STORE_TEST_FRESH)
#undef STORE_TEST_FRESH
#undef STORE_TEST_SCRIBBLE
#undef STORE_TEST_START
}

// The members outside the lists are the process's own: a reset leaves them.
TEST_F(StoreTest, ResetKeepsTheMembersOutsideTheLists) {
    int sent = 0;
    GData::mSendWaitRequest = [&sent](std::uint8_t, std::uint8_t, const PacketData&) { ++sent; };
    GData::ResetStore();
    ASSERT_TRUE(GData::mSendWaitRequest);
    GData::mSendWaitRequest(1, 2, PacketData{});
    EXPECT_EQ(sent, 1);
    // The callback refers to the local counter and a reset does not remove it, as this test has
    // just shown. Left in place, it would point to a variable that no longer exists.
    GData::mSendWaitRequest = nullptr;
}

TEST_F(StoreTest, InitDataCompletesTheRunTimeState) {
    engine::testkit::TestEngine t;
    const auto now = engine::DateTime::tryMake(2025, 3, 4, 5, 6, 7).value();
    // The clock has to be set before InitData, which takes both the bonus time and the seed from
    // it.
    t.wall().set(now);
    GData::InitData();
    // After a plain reset the mission entries hold isHint false; InitData brings them to the
    // records' own defaults, where it is true.
    EXPECT_TRUE(GData::mMissionAy[14].isHint);
    EXPECT_TRUE(GData::mWeeklyMissionAy[9].isHint);
    EXPECT_NE(GData::mCompareInfo, nullptr);
    EXPECT_EQ(GData::mNextFirstWeekBonusTime, now);
    // Seeded with the low 32 bits of the clock's ticks.
    engine::Random expected(static_cast<std::uint32_t>(now.ticks()));
    // The wide range makes it very unlikely that a wrong seed gives the same number by chance.
    EXPECT_EQ(GData::mRandomSeed.next(1 << 30), expected.next(1 << 30));
    EXPECT_TRUE(GData::mVideoWatchLogDic.empty());
}

// A fixed seed (a tour's or a test's) replaces the clock's: two starts from it roll alike, whatever the time.
TEST_F(StoreTest, InitDataTakesAFixedSeedInPlaceOfTheClock) {
    engine::testkit::TestEngine t;
    GRandomSeed::SetFixed(4242u);
    std::vector<int> rolls[2];
    for (int run = 0; run < 2; ++run) {
        // The two runs start on different days, the 4th and the 5th. If the clock still had a part
        // in the seed, the two lists of draws would differ.
        t.wall().set(engine::DateTime::tryMake(2025, 3, 4 + run, 5, 6, 7).value());
        GData::InitData();
        for (int k = 0; k < 8; ++k) rolls[run].push_back(GData::mRandomSeed.next(0, 10000));
    }
    // The fixed seed is kept outside the store's reset values, so it is taken back by hand; later
    // tests then get the clock's seed again.
    GRandomSeed::SetFixed(std::nullopt);
    EXPECT_EQ(rolls[0], rolls[1]);
    engine::Random expected(4242u);
    EXPECT_EQ(rolls[0].front(), expected.next(0, 10000));
    EXPECT_EQ(GRandomSeed::ForStart(0x1'0000'0007), 7u) << "unset: the clock's low 32 bits";
}

TEST(CommItemData, ReadsByItsOwnRuleAndComparesByValue) {
    TableWriter file;
    // An empty item is one byte, a filled one ten: kind, one more byte and two values of four
    // bytes. The 0x42 between them is a marker that is read correctly only if the empty item used
    // up exactly one byte.
    file.item(0).u8(0x42).item(6, 3, 1001, 5);
    ASSERT_EQ(file.size(), 1u + 1u + 10u);
    PacketData pd = file.packet();
    const TCommItemData none = pd.Get<TCommItemData>();
    EXPECT_EQ(pd.Index(), 1);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 0x42);
    const TCommItemData item = pd.Get<TCommItemData>();
    EXPECT_EQ(none, TCommItemData{});
    EXPECT_EQ(item, (TCommItemData{6, 3, {1001, 5}}));
    EXPECT_NE(item, (TCommItemData{6, 3, {1001, 6}}));
    EXPECT_EQ(std::hash<TCommItemData>{}(item), std::hash<TCommItemData>{}(TCommItemData{6, 3, {1001, 5}}));

    TCommItemData clone = item.Clone();
    // The clone and the copy are changed after they were made. The source keeping 5 and 1001 shows
    // that neither shares its parameters with it.
    clone.itemPraAy[1] = 99;
    EXPECT_EQ(item.itemPraAy[1], 5);
    TCommItemData target;
    target.Copy(item);
    target.itemPraAy[0] = 1;
    EXPECT_EQ(item.itemPraAy[0], 1001);
    EXPECT_EQ(target.itemKind, 6);
}

TEST(TableRead, CountsAreBoundedByTheBytesThatRemain) {
    struct Case {
        std::int64_t count;
        std::int64_t bytesEach;
        std::int32_t want;
    };
    // Ten bytes, two of them already read: eight remain.
    const std::vector<Case> cases = {
        {3, 1, 3}, {8, 1, 8}, {9, 1, 8}, {0x7FFFFFFF, 1, 8}, {-1, 1, 0}, {0, 1, 0},
        {3, 2, 3}, {9, 2, 4}, {9, 3, 2}, {9, 9, 0},          {9, 0, 8},  {9, -4, 8},
    };
    // The result is the smaller of the count and the remaining bytes divided by the size of an
    // entry, rounded down: 9 entries of 2 bytes give 8 / 2 = 4, and entries of 3 bytes give 2. A
    // negative count gives 0, and an entry size of 0 or less is taken as 1. A damaged count can
    // thus not ask for more entries than the data could hold.
    for (const Case& c : cases) {
        PacketData pd = TableWriter().u16(0).u32(0).u32(0).packet();
        pd.Get<std::uint16_t>();
        EXPECT_EQ(tableread::CappedCount(pd, c.count, c.bytesEach), c.want) << c.count << " of " << c.bytesEach;
    }
    PacketData empty;
    EXPECT_EQ(tableread::CappedCount(empty, 5, 1), 0);
}

TEST(WideChars, KeepEveryCharacterAndCompareByText) {
    const std::u16string twenty = u"abcdefghijklmnopqrst";
    // The 16 in the type's name is no limit on the text: all twenty characters are kept.
    const WideChar16 w = twenty;
    EXPECT_EQ(static_cast<std::u16string>(w), twenty);
    EXPECT_EQ(w.ToString().size(), 20u);
    EXPECT_EQ(WideChar32{}, WideChar32{u""});
    EXPECT_EQ(WideChar32{}.ToString(), u"");
    EXPECT_FALSE(WideChar16{u"Name"} == WideChar16{u"name"});
    EXPECT_TRUE(WideChar16{u"Name"} != WideChar16{u"name"});
    // Values of different widths are unequal even when the text is the same, and comparison
    // respects upper and lower case.
    EXPECT_FALSE(WideChar16{u"same"}.Equals(WideChar32{u"same"}));
    EXPECT_TRUE(WideChar64{u"same"}.Equals(WideChar64{u"same"}));
    EXPECT_EQ(std::hash<WideChar100>{}(WideChar100{u"x"}), std::hash<WideChar100>{}(WideChar100{u"x"}));
}

TEST(PlayerRecords, ChatRowsAreEmptyOnlyWhenReadAndBlank) {
    // A new row is blank but not yet marked as read, so it does not count as empty. Both
    // conditions are needed, and any content ends the empty state.
    EXPECT_FALSE(TChatData{}.IsEmpty());
    TChatData row;
    row.isRead = true;
    EXPECT_TRUE(row.IsEmpty());
    row.ContentStr = u"hi";
    EXPECT_FALSE(row.IsEmpty());
}

TEST(PlayerRecords, FriendCloneKeepsWhoAndTheLeadersMainValues) {
    // The critical and fly values are whole percentages: 30, 150 and 20 enter the formula as 0.3,
    // 1.5 and 0.2. The attack part is 240 x 1.55 = 372, which with the two 200s makes 772.
    TFriendData f;
    f.friendId = 77;
    f.friendName = u"Kai";
    f.friendLeaderHp = 1000;
    f.friendLeaderAtk = 300;
    f.friendLeaderDef = 200;
    f.friendCritical = 30;
    f.friendCriticalDmg = 150;
    f.friendFlyDmg = 20;
    f.wpID = 12;
    // floor(200 + 200 + 300 x 0.8 x (1 + 0.3 x 1.5 + 0.5 x 0.2)) = floor(772.0)
    EXPECT_EQ(f.BattleVal(), 772);
    // This is a partial copy: the critical value and the weapon id go back to 0, so BattleVal of a
    // clone need not equal that of its source.
    const TFriendData c = f.Clone();
    EXPECT_EQ(c.friendId, 77u);
    EXPECT_EQ(c.friendName, u"Kai");
    EXPECT_EQ(c.friendLeaderHp, 1000u);
    EXPECT_EQ(c.friendLeaderDef, 200);
    EXPECT_EQ(c.friendCritical, 0);
    EXPECT_EQ(c.wpID, 0);
    EXPECT_EQ(c.friendType, 0);
    EXPECT_EQ(c.isGetFriendPoint, 0);
}

TEST(PlayerRecords, CrusadeEnergyTimeRoundsUp) {
    TPlayerCrusadeData d;
    // The remaining seconds are rounded up before they are split: 59.2 becomes 60 and shows as
    // 1:00, and half a second shows as 0:01. A time already past gives 0:00. The hour part appears
    // once a full hour is left, and the minutes then have two digits.
    struct Case {
        double recAt, now;
        std::u16string text;
    } cases[] = {
        {100.0, 100.0, u"0:00"},     {100.0, 150.0, u"0:00"}, {159.2, 100.0, u"1:00"},
        {3700.0, 100.0, u"1:00:00"}, {100.5, 100.0, u"0:01"}, {7300.0, 100.0, u"2:00:00"},
    };
    for (const Case& c : cases) {
        d.crusadeEnergyRecTime(c.recAt);
        EXPECT_EQ(d.GetCrusadeEnergyTimeString(c.now), c.text) << c.recAt << " " << c.now;
    }
}

TEST(PlayerRecords, SmallMethodsAndDefaults) {
    // Clear puts the id and the hint flag back to their defaults but leaves tempSendVal alone, so
    // the 42 survives.
    TMission m{5, 10, 99.0, true, false, 42};
    m.Clear();
    EXPECT_EQ(m.mID, 0);
    EXPECT_TRUE(m.isHint);
    EXPECT_EQ(m.tempSendVal, 42u);

    const TSortFilterDataSave plain;
    EXPECT_EQ(plain.SortKind, 1);
    EXPECT_TRUE(plain.FilterData.empty());
    // FromFilterNum makes the given number of empty filters and sets SortKind to 0, while a
    // default object has SortKind 1 and no filters.
    TSortFilterDataSave filtered = TSortFilterDataSave::FromFilterNum(3);
    EXPECT_EQ(filtered.SortKind, 0);
    ASSERT_EQ(filtered.FilterData.size(), 3u);
    filtered.FilterData[1] = {4, 5};
    TSortFilterDataSave copy = filtered.copy();
    // The copy owns its inner lists, so adding a third entry to it leaves two in the source.
    // Clearing later empties each filter but keeps the three places, so indexes stay valid.
    copy.FilterData[1].push_back(6);
    EXPECT_EQ(filtered.FilterData[1].size(), 2u);
    filtered.ClearFilterDataSave();
    EXPECT_EQ(filtered.FilterData.size(), 3u);
    EXPECT_TRUE(filtered.FilterData[1].empty());

    const TPvpData pvp;
    EXPECT_EQ(pvp.robAP, 5);
    for (EAiType ai : pvp.defAiType) EXPECT_EQ(ai, EAiType::Attack);
    TRoleData role;
    role.freeMoney = 3;
    role.payMoney = 4;
    EXPECT_EQ(role.realMoney(), 7u);
    EXPECT_EQ(TPackageMail{}.time, engine::DateTime::fromUnixSeconds(0));
    EXPECT_EQ(TPackageMail{}.idx, -1);
    EXPECT_TRUE(TTextMail{}.isUnread);
    EXPECT_EQ(TTextMail{}.sourceCharLv, -1);
    EXPECT_EQ(TChatData{}.StickerID, 255);
}

}  // namespace
