// What the test processes of a build keep for each other: a kept body reads back whole or not at all, so that a copy
// cut short by a process that stopped midway, or left by another build, is made again rather than used.

#include "support/TestCache.h"

#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

namespace testcache = support::testcache;

std::string Body() {
    std::string body;
    testcache::PutCount(body, 2);
    testcache::PutBytes(body, "first");
    testcache::PutBytes(body, std::string(300, '\0'));
    return body;
}

TEST(TestCacheTest, AKeptBodyReadsBackWholeOrNotAtAll) {
    const std::string name = "test-cache-test-" + std::to_string(::getpid());
    const std::string body = Body();
    testcache::Write(name, "format/1", 42, body);
    EXPECT_EQ(testcache::Read(name, "format/1", 42), body);
    EXPECT_EQ(testcache::Read(name, "format/1", 43), std::nullopt) << "another key";
    EXPECT_EQ(testcache::Read(name, "format/2", 42), std::nullopt) << "another format";
    EXPECT_EQ(testcache::Read(name + "-missing", "format/1", 42), std::nullopt);

    const std::string file = testcache::File(name);
    const std::optional<std::string> whole = engine::io::readText(file);
    ASSERT_TRUE(whole);
    for (std::size_t size = 0; size < whole->size(); ++size) {
        ASSERT_TRUE(engine::io::writeAll(file, std::string_view(*whole).substr(0, size)));
        EXPECT_EQ(testcache::Read(name, "format/1", 42), std::nullopt) << "cut at " << size;
    }
    ASSERT_TRUE(engine::io::writeAll(file, *whole + "x"));
    EXPECT_EQ(testcache::Read(name, "format/1", 42), std::nullopt) << "a byte more";

    // Nothing is kept under key 0 (the files it was made from could not be read).
    testcache::Write(name + "-0", "format/1", 0, body);
    EXPECT_FALSE(engine::io::exists(testcache::File(name + "-0")));
    std::filesystem::remove(file);
}

TEST(TestCacheTest, TheReaderTakesNothingPastTheEnd) {
    const std::string body = Body();
    testcache::Reader in(body);
    std::uint64_t count = 0;
    std::string_view first, second, none;
    ASSERT_TRUE(in.Count(count));
    EXPECT_EQ(count, 2u);
    ASSERT_TRUE(in.Bytes(first));
    EXPECT_EQ(first, "first");
    ASSERT_TRUE(in.Bytes(second));
    EXPECT_EQ(second.size(), 300u);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Bytes(none));
    EXPECT_FALSE(in.Count(count));

    // A length that runs past the end takes nothing, so the caller sees where it stopped.
    testcache::Reader cut(std::string_view(body).substr(0, body.size() - 1));
    ASSERT_TRUE(cut.Count(count) && cut.Bytes(first));
    EXPECT_FALSE(cut.Bytes(second));
    EXPECT_FALSE(cut.AtEnd());
}

TEST(TestCacheTest, TheKeyFollowsTheFilesAndWhatIsMade) {
    const std::string dir = ::testing::TempDir() + "test-cache-key-" + std::to_string(::getpid());
    ASSERT_TRUE(engine::io::createDirectories(dir + "/sub"));
    ASSERT_TRUE(engine::io::writeAll(dir + "/sub/a.json", std::string_view("{}")));
    const std::uint64_t key = testcache::Key("packed", dir);
    EXPECT_NE(key, 0u);
    EXPECT_EQ(testcache::Key("packed", dir), key);
    EXPECT_NE(testcache::Key("other", dir), key);
    ASSERT_TRUE(engine::io::writeAll(dir + "/sub/a.json", std::string_view("{ }")));
    EXPECT_NE(testcache::Key("packed", dir), key) << "an edited file";
    const std::uint64_t edited = testcache::Key("packed", dir);
    ASSERT_TRUE(engine::io::writeAll(dir + "/b.json", std::string_view("")));
    EXPECT_NE(testcache::Key("packed", dir), edited) << "a file more";
    // No folder: what is made from no files has a key of its own.
    EXPECT_NE(testcache::Key("packed", ""), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
