/*
 * Checks the settings stores, one that lives in memory and one backed by an SQLite file, through
 * their typed getters and setters. A parameterised suite runs the shared rules against both. The
 * remaining tests look at what differs: the memory store's seeding and save count, and for SQLite
 * what reaches the disk. Those mostly work by closing one store at the end of a block and opening
 * another on the same path, so that values must come from the file and not from the first object.
 * Damaged and unreachable files are covered last, along with the log lines they cause.
 */
#include "engine/io/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "support/LogCapture.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

using namespace engine;
using engine::io::testing::TempDir;

namespace {

// Compares representations because == treats -0.0 and 0.0 as equal, which would hide a lost sign.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Opens the file, creating it if needed, runs the statements and closes it again before a store
// opens the same path. ASSERT needs a void function and ends only this helper, not the calling
// test.
void execSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

// The rules every store follows, whatever keeps the values.
class IoSettingsStores : public ::testing::TestWithParam<const char*> {
protected:
    // Each parameterised test gets a new fixture and so an empty folder. The store is a local of
    // the test body, which means that it is destroyed before dir removes its file.
    std::unique_ptr<io::SettingsStore> make() {
        if (std::string_view(GetParam()) == "memory") return std::make_unique<io::MemorySettings>();
        return std::make_unique<io::SqliteSettings>(dir.path("prefs.db"));
    }
    TempDir dir;
};

TEST_P(IoSettingsStores, TypesReplaceAndWrongTypesReadAsDefault) {
    auto s = make();
    EXPECT_FALSE(s->hasKey("k"));
    EXPECT_EQ(s->getInt("k"), 0);
    EXPECT_EQ(s->getInt("k", -5), -5);
    EXPECT_EQ(s->getFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(s->getString("k", u"def"), u"def");

    s->setInt("k", 42);
    EXPECT_TRUE(s->hasKey("k"));
    EXPECT_EQ(s->getInt("k", -1), 42);
    // There is no conversion between types: the stored 42 is not returned as 42.0, the caller's
    // default is.
    EXPECT_EQ(s->getFloat("k", 2.0f), 2.0f);
    EXPECT_EQ(s->getString("k", u"d"), u"d");

    s->setString("k", u"text");
    EXPECT_EQ(s->getInt("k", -1), -1) << "the string replaced the int";
    EXPECT_EQ(s->getString("k"), u"text");

    s->setFloat("k", 0.25f);
    EXPECT_EQ(s->getString("k", u"d"), u"d");
    EXPECT_EQ(s->getFloat("k"), 0.25f);
    EXPECT_EQ(s->getInt("k", 7), 7);

    s->setInt("other", 1);
    s->deleteKey("k");
    // Deleting a key that was never set does nothing.
    s->deleteKey("never");
    EXPECT_FALSE(s->hasKey("k"));
    EXPECT_TRUE(s->hasKey("other"));
    s->deleteAll();
    EXPECT_FALSE(s->hasKey("other"));
    EXPECT_TRUE(s->save());
}

INSTANTIATE_TEST_SUITE_P(, IoSettingsStores, ::testing::Values("memory", "sqlite"));

TEST(IoSettings, MemoryStoreIsSeededAndCountsSaves) {
    // The type of each literal picks the kind stored: 0.5f a float, 3 an int, the u"" text a
    // string.
    io::MemorySettings s{{"volume", 0.5f}, {"level", 3}, {"name", u"\u30A2\u30EA\u30B9"}};
    EXPECT_EQ(s.getFloat("volume"), 0.5f);
    EXPECT_EQ(s.getInt("level"), 3);
    EXPECT_EQ(s.getString("name"), u"\u30A2\u30EA\u30B9");
    EXPECT_EQ(s.flushCount(), 0) << "seeding is not saving";
    s.setInt("level", 4);
    EXPECT_EQ(s.flushCount(), 0) << "setting is not saving";
    s.save();
    s.save();
    EXPECT_EQ(s.flushCount(), 2);
}

TEST(IoSettings, SqliteSurvivesAReopenExactly) {
    TempDir dir;
    const std::string file = dir.path("prefs.db");
    // Values that a detour through text or a narrower format could change: a signed zero, the
    // smallest subnormal, the largest finite value and both infinities. 16777217 is 2^24 + 1,
    // which a float can't hold, so that literal is already 16777216 before it is stored.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            16777217.0f,
                            3.14159274f};
    // The emoji takes two UTF-16 units, and the explicit length of 10 keeps the NUL and the text
    // after it.
    const std::u16string texts[] = {u"", u"plain", u"\u65E5\u672C\u8A9E", u"\U0001F600 emoji",
                                    std::u16string(u"nul\0inside", 10)};
    {
        io::SqliteSettings s(file);
        for (std::size_t i = 0; i < std::size(floats); ++i) s.setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) s.setString("s" + std::to_string(i), texts[i]);
        // NaN stays out of the array because its exact bits are not promised, only that it is
        // still NaN after the reopen.
        s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s.setInt("min", std::numeric_limits<std::int32_t>::min());
        s.setInt("max", std::numeric_limits<std::int32_t>::max());
        s.setInt("\xE3\x82\xAD\xE3\x83\xBC", 9);  // a UTF-8 key
        ASSERT_TRUE(s.save());
    }
    io::SqliteSettings s(file);
    // The default 99.0f is not among the values, so a missing key fails the comparison.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_TRUE(sameBits(s.getFloat("f" + std::to_string(i), 99.0f), floats[i])) << floats[i];
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(s.getString("s" + std::to_string(i)), texts[i]);
    EXPECT_TRUE(std::isnan(s.getFloat("nan")));
    EXPECT_EQ(s.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.getInt("\xE3\x82\xAD\xE3\x83\xBC"), 9);
}

TEST(IoSettings, SqliteLosesWhatWasNotSaved) {
    TempDir dir;
    const std::string file = dir.path("prefs.db");
    {
        io::SqliteSettings s(file);
        s.setInt("kept", 1);
        s.setString("changed", u"before");
        s.setInt("deleted", 5);
        ASSERT_TRUE(s.save());
        // From here nothing is saved. An overwrite, a type-preserving replacement, a new key and a
        // deletion must each be undone when the store closes.
        s.setInt("kept", 2);
        s.setString("changed", u"after");
        s.setInt("fresh", 3);
        s.deleteKey("deleted");
        EXPECT_EQ(s.getInt("kept"), 2) << "a set is visible at once";
    }  // a crash: no save
    {
        io::SqliteSettings s(file);
        EXPECT_EQ(s.getInt("kept"), 1);
        EXPECT_EQ(s.getString("changed"), u"before");
        EXPECT_EQ(s.getInt("deleted"), 5);
        EXPECT_FALSE(s.hasKey("fresh"));

        // The same kinds of change, now saved, so the next block must see them.
        s.deleteKey("deleted");
        s.setFloat("kept", 0.5f);
        ASSERT_TRUE(s.save());
    }
    {
        io::SqliteSettings s(file);
        EXPECT_FALSE(s.hasKey("deleted"));
        EXPECT_EQ(s.getInt("kept", -1), -1) << "the type was replaced on disk too";
        EXPECT_EQ(s.getFloat("kept"), 0.5f);

        // The wipe and the set that follows go into one save; the order must hold, or the new key
        // would vanish with the old ones.
        s.deleteAll();
        s.setInt("after-wipe", 1);
        ASSERT_TRUE(s.save());
    }
    io::SqliteSettings s(file);
    EXPECT_FALSE(s.hasKey("kept"));
    EXPECT_FALSE(s.hasKey("changed"));
    EXPECT_EQ(s.getInt("after-wipe"), 1);
}

TEST(IoSettings, SqliteSetsABadFileAsideAndStartsEmpty) {
    TempDir dir;
    test::LogCapture log;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
    };
    // Three depths of damage: no valid header, a valid database whose prefs table has other
    // columns, and the right table with broken contents.
    const Case cases[] = {
        {"not a database", [](const std::string& f) { io::writeAll(f, std::string(4096, 'x')); }},
        {"another table shape", [](const std::string& f) { execSql(f, "CREATE TABLE prefs(name TEXT, v BLOB)"); }},
        {"a damaged page",
         [](const std::string& f) {
             execSql(f,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
                     "INSERT INTO prefs VALUES('a', 0, 1, NULL, NULL)");
             // The first page, which holds the schema, stays intact, so the file still looks like
             // a database with the right table. Bytes 4104 to 4195 are overwritten in the second
             // page, hence the demand for at least two pages of 4096.
             auto bytes = io::readAll(f).value();
             ASSERT_GE(bytes.size(), 4096u * 2);
             for (std::size_t i = 4096 + 8; i < 4096 + 100; ++i) bytes[i] = 0xFF;  // second page's header
             io::writeAll(f, bytes);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = dir.path("prefs" + std::to_string(n++) + ".db");
        c.spoil(file);
        // Taken before the store opens the path, to compare with the copy set aside.
        const auto spoiled = io::readAll(file);
        // Drops earlier lines so that the warning must come from this case's opening.
        log.clear();
        {
            io::SqliteSettings s(file);
            EXPECT_FALSE(s.hasKey("a")) << c.what;
            EXPECT_TRUE(log.contains(LogLevel::Warning, file)) << c.what;
            EXPECT_EQ(io::readAll(file + ".corrupt"), spoiled) << c.what << ": kept aside, unchanged";
            s.setInt("a", 7);
            EXPECT_TRUE(s.save()) << c.what;
        }
        // Opened after the first store has closed, so the 7 is read from the replacement file on
        // disk.
        io::SqliteSettings s(file);
        EXPECT_EQ(s.getInt("a"), 7) << c.what << ": the new file works";
    }

    // A second bad file does not overwrite the first one set aside.
    const std::string file = dir.path("prefs0.db");
    io::writeAll(file, "junk again, long enough to be read as a header................................");
    io::SqliteSettings s(file);
    EXPECT_TRUE(io::exists(file + ".corrupt"));
    EXPECT_TRUE(io::exists(file + ".corrupt.1"));
}

TEST(IoSettings, SqliteWithoutAFileWorksInMemoryOnly) {
    TempDir dir;
    test::LogCapture log;
    // The parent folders don't exist and are not created, so the store has no file to open. Values
    // still work for its lifetime, but save must report failure.
    io::SqliteSettings s(dir.path("no/such/folder/prefs.db"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "prefs.db"));
    s.setInt("a", 1);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "not saved"));
    EXPECT_FALSE(io::exists(dir.path("no")));
}
