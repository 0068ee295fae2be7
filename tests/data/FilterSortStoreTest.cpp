/*
 * Checks how the per-player sort and filter settings are kept: written as JSON text, read back,
 * reduced to the usable entries when damaged, and swapped when another player logs in. The tests
 * act through static functions of the store, so the fixture resets the store and the player id
 * around each test and points the engine's paths at a fresh temporary directory. A login with a
 * player id triggers the load, and a save writes the entries to that player's file. Comparing the
 * exact file text also pins the order of entries and members.
 */
#include "data/GData.h"
#include "data/GFilterSortStore.h"
#include "data/TRoleData.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Store = GFilterSortStore;

// The character bag edited (CharLV, high to low, keys 3 then 1 on the first of four pages), then the weapon bag
// asked for once and never edited.
constexpr const char* kExampleFile = R"({"1":{"SortKind":8,"SortHTOL":true,"FilterData":[[3,1],[],[],[]]},)"
                                     R"("7":{"SortKind":1,"SortHTOL":false,"FilterData":[]}})";

class FilterSortStoreTest : public ::testing::Test {
protected:
    FilterSortStoreTest() {
        // mkdtemp writes the generated name over the six X's, so the pattern must be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/filtersort-XXXXXX";
        root_ = mkdtemp(pattern);
        // The paths are global to the process, so the old value is taken before it is replaced and
        // the destructor can put it back.
        saved_ = engine::io::paths();
        engine::io::setPaths(engine::io::Paths(root_ + "/persistent", root_ + "/temporary", root_ + "/data"));
        Store::ResetStore();
        GData::mPlayerLoginInfo.playerID = 0;
    }
    ~FilterSortStoreTest() override {
        Store::ResetStore();
        GData::mPlayerLoginInfo.playerID = 0;
        engine::io::setPaths(saved_);
        std::filesystem::remove_all(root_);
    }

    static void LoginAs(std::uint32_t playerID) {
        // The login check takes no argument, so the id has to be in place before the call.
        GData::mPlayerLoginInfo.playerID = playerID;
        Store::ChkLoginPlayer();
    }
    static void WriteFile(std::uint32_t playerID, const std::string& text) {
        const std::string path = Store::GetSortdataSavePath(playerID);
        // The temporary root starts empty, so the directory has to be made before a file can be
        // put there without going through a save.
        engine::io::createDirectories(std::filesystem::path(path).parent_path().string());
        engine::io::writeAll(path, text);
    }
    static std::optional<std::string> FileText(std::uint32_t playerID) {
        return engine::io::readText(Store::GetSortdataSavePath(playerID));
    }

    std::string root_;
    engine::io::Paths saved_;
};

TEST_F(FilterSortStoreTest, WritesTheExampleByteForByteAndReadsItBack) {
    LoginAs(4012);
    // The reference leads to the stored entry, so the edits below reach the file without a call to
    // SetSortData.
    TSortFilterDataSave& bag =
        Store::GetSortData(ESortPage::Bag_Character_Nomal, TSortFilterDataSave::FromFilterNum(4));
    bag.SortKind = static_cast<std::uint8_t>(ESortKind::CharLV);
    bag.SortHTOL = true;
    bag.FilterData[0] = {3, 1};
    const TSortFilterDataSave weapon =
        Store::GetSortData(ESortPage::Bag_Weapon_Nomal, TSortFilterDataSave{0, false, {}});
    EXPECT_EQ(weapon.SortKind, 1) << "a default without filter lists stands for the plain setting";
    EXPECT_EQ(Store::GetSortData(ESortPage::Bag_Character_Nomal, {}).FilterData[0], (std::vector<std::uint16_t>{3, 1}))
        << "the entry handed out is the stored one";

    Store::SaveSortData();
    EXPECT_EQ(Store::GetSortdataSavePath(), root_ + "/persistent/data/dat0048_4012.sav");
    EXPECT_EQ(FileText(4012), std::optional<std::string>(kExampleFile));

    // The reset also makes the store forget which player is loaded. A second login with the same
    // id alone would keep the entries in memory and show nothing about the file.
    Store::ResetStore();
    LoginAs(4012);
    ASSERT_EQ(Store::mDic_FilterSortData.size(), 2u);
    EXPECT_EQ(Store::mDic_FilterSortData[0].first, 1);
    EXPECT_EQ(Store::mDic_FilterSortData[1].first, 7);
    EXPECT_EQ(Store::EncodeSortData(Store::mDic_FilterSortData), kExampleFile);
}

TEST_F(FilterSortStoreTest, ReadsTolerantlyAndNeverHandsOutAnEntryWithoutFilterLists) {
    struct Case {
        const char* name;
        const char* text;
        const char* keptKeys;  // the page kinds that survive, in order
        bool damaged;          // logged and kept beside the file
    };
    // Damage has two sizes. A broken top level or a name that is not a number loses the whole
    // file, even the valid entry 1 beside "x1". A bad member loses just its own entry, so with
    // FilterData missing from 1, entry 7 survives. The values 65536 and 256 are one above the
    // 16-bit and 8-bit limits.
    const Case cases[] = {
        {"spaced, members reordered", " { \"9\" : {\"FilterData\":[ [2] ],\"SortHTOL\":false,\"SortKind\":3} } ", "9",
         false},
        {"empty object", "{}", "", false},
        {"not JSON", "\x01garbage{", "", true},
        {"empty file", "", "", true},
        {"an array", "[1,2]", "", true},
        {"name not a number", R"({"1":{"SortKind":1,"SortHTOL":false,"FilterData":[]},"x1":{}})", "", true},
        {"FilterData missing",
         R"({"1":{"SortKind":8,"SortHTOL":true},"7":{"SortKind":1,"SortHTOL":false,"FilterData":[]}})", "7", true},
        {"FilterData null", R"({"1":{"SortKind":8,"SortHTOL":true,"FilterData":null}})", "", true},
        {"a page not a list", R"({"1":{"SortKind":8,"SortHTOL":true,"FilterData":[[1],2]}})", "", true},
        {"key out of range", R"({"1":{"SortKind":8,"SortHTOL":true,"FilterData":[[65536]]}})", "", true},
        {"sort kind out of range", R"({"1":{"SortKind":256,"SortHTOL":true,"FilterData":[]}})", "", true},
        {"direction a number", R"({"1":{"SortKind":2,"SortHTOL":1,"FilterData":[]}})", "", true},
        {"entry not an object", R"({"3":[],"4":{"SortKind":2,"SortHTOL":false,"FilterData":[[]]}})", "4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store::ResetStore();
        // A copy left by an earlier case would satisfy the check for a damaged one, so it is
        // removed first.
        std::filesystem::remove(Store::GetSortdataSavePath(77) + ".bad");
        WriteFile(77, c.text);
        LoginAs(77);
        EXPECT_TRUE(Store::mIsDataLoaded);
        std::string kept;
        for (const auto& [key, entry] : Store::mDic_FilterSortData)
            kept += (kept.empty() ? "" : ",") + std::to_string(key);
        EXPECT_EQ(kept, c.keptKeys);
        EXPECT_EQ(engine::io::exists(Store::GetSortdataSavePath(77) + ".bad"), c.damaged);

        // A damaged entry is gone, so the screen's own default (with its page count) is what it gets.
        const TSortFilterDataSave& bag =
            Store::GetSortData(ESortPage::Bag_Character_Nomal, TSortFilterDataSave::FromFilterNum(4));
        if (std::string(c.keptKeys).empty()) {
            EXPECT_EQ(bag.FilterData.size(), 4u);
        }
        for (const auto& entry : Store::mDic_FilterSortData) {
            // Page 7 is exempt because its row in the table is valid with an empty list. The kept
            // [[]] of page 4 passes, since it holds one page without keys.
            if (entry.first != 7) {
                EXPECT_FALSE(entry.second.FilterData.empty()) << entry.first;
            }
        }
    }
    // Player 77 still has the last case loaded, which was a damaged one, so this save must leave
    // the copy beside the file untouched.
    Store::SaveSortData();
    EXPECT_EQ(engine::io::readText(Store::GetSortdataSavePath(77) + ".bad"),
              std::optional<std::string>(cases[std::size(cases) - 1].text))
        << "the save replaces the file; what it could not read stays beside it";
}

TEST_F(FilterSortStoreTest, LoadsAtLoginAndSavesThePreviousPlayerBeforeASwitch) {
    // Before any login nothing is written, and what is set is dropped by the first load.
    Store::SetSortData(ESortPage::Friend, TSortFilterDataSave::FromFilterNum(1));
    Store::SaveSortData();
    EXPECT_FALSE(engine::io::exists(root_ + "/persistent/data"));

    WriteFile(5, kExampleFile);
    LoginAs(5);
    // Both entries come from the file; the Friend setting made before the login is gone.
    EXPECT_EQ(Store::mDic_FilterSortData.size(), 2u);
    Store::SetSortData(ESortPage::Friend, TSortFilterDataSave{12, true, {{4}}});

    LoginAs(5);  // a reconnection keeps the store as it is
    EXPECT_EQ(Store::mDic_FilterSortData.size(), 3u);
    EXPECT_EQ(FileText(5)->find("\"23\""), std::string::npos) << "nothing is written for the same player";

    LoginAs(6);  // another player: the first one's changes are saved to the first one's file
    EXPECT_TRUE(Store::mDic_FilterSortData.empty());
    // The substring starts where the closing brace of the old text stood, because the comma of the
    // added entry takes exactly that place.
    EXPECT_EQ(FileText(5)->substr(std::string(kExampleFile).size() - 1),
              R"(,"23":{"SortKind":12,"SortHTOL":true,"FilterData":[[4]]}})");
    // Asking is enough to store an entry: page 24 is written although nothing edits it.
    Store::GetSortData(ESortPage::Store_Shop, {});
    Store::SaveSortData();
    EXPECT_EQ(FileText(6), std::optional<std::string>(R"({"24":{"SortKind":1,"SortHTOL":false,"FilterData":[]}})"));
}

}  // namespace
