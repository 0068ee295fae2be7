/*
 * Exercises the engine's file functions against a real folder: whole-file reads and writes, writes
 * at an offset, folder handling, filtered listings and atomic replacement. Each test makes its own
 * TempDir and builds its paths from it, so tests share no files. Expected failures are checked as
 * empty optionals or false results, and what is left on disk is then read back. The atomic tests
 * watch the path plus ".tmp", where new bytes wait before they take the old file's place; the last
 * one kills a forked child during that wait.
 */
#include "engine/io/Files.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <new>

using namespace engine;
using engine::io::testing::TempDir;

namespace {

std::vector<std::uint8_t> fileBytes(std::string_view s) { return {s.begin(), s.end()}; }

namespace FilesTest_cpp {
std::string textOf(const std::optional<std::vector<std::uint8_t>>& b) {
    return b ? std::string(b->begin(), b->end()) : std::string("<none>");
}
}  // namespace FilesTest_cpp

}  // namespace

TEST(IoFiles, WriteReadAndQueries) {
    TempDir dir;
    const std::string f = dir.path("a.bin");
    EXPECT_FALSE(io::exists(f));
    EXPECT_FALSE(io::readAll(f));
    EXPECT_FALSE(io::readText(f));

    ASSERT_TRUE(io::writeAll(f, "longer content"));
    // The second text must be the shorter one: without truncation the 5 new bytes would leave the
    // old tail, and the file would read "shortr content".
    ASSERT_TRUE(io::writeAll(f, fileBytes("short")));
    EXPECT_EQ(FilesTest_cpp::textOf(io::readAll(f)), "short") << "writeAll truncates";
    EXPECT_TRUE(io::exists(f));
    EXPECT_FALSE(io::isDirectory(f));
    EXPECT_TRUE(io::isDirectory(dir.path("")));
    EXPECT_FALSE(io::readAll(dir.path(""))) << "a folder is not a file";

    // An empty file reads as an optional that holds an empty vector, unlike the missing file
    // above, which gives no value.
    ASSERT_TRUE(io::writeAll(f, std::vector<std::uint8_t>{}));
    EXPECT_EQ(io::readAll(f), std::vector<std::uint8_t>{});

    EXPECT_FALSE(io::writeAll(dir.path("missing/x.bin"), "x")) << "folders are not created implicitly";
    // The explicit length 3 keeps the NUL inside the name. Cut at the NUL, the name would be "a"
    // and the write could succeed on the wrong file.
    EXPECT_FALSE(io::writeAll(std::string("a\0b", 3), "x"));
}

TEST(IoFiles, ReadTextDropsOnlyALeadingBom) {
    TempDir dir;
    const std::string f = dir.path("t.txt");
    // The same three bytes stand at both ends, so stripping them everywhere would also shorten the
    // tail. The hex escapes end where they should because "h" and "l" are not hex digits.
    ASSERT_TRUE(io::writeAll(f, "\xEF\xBB\xBFh\xC3\xA9llo\xEF\xBB\xBF"));
    EXPECT_EQ(io::readText(f), "h\xC3\xA9llo\xEF\xBB\xBF");
    // Two of the mark's three bytes are not a mark, and a file shorter than three bytes must still
    // be read without loss.
    ASSERT_TRUE(io::writeAll(f, "\xEF\xBB"));
    EXPECT_EQ(io::readText(f), "\xEF\xBB");
}

TEST(IoFiles, Utf8Names) {
    TempDir dir;
    const std::string f = dir.path("\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96.dat");  // katakana "save"
    ASSERT_TRUE(io::writeAll(f, "x"));
    EXPECT_EQ(FilesTest_cpp::textOf(io::readAll(f)), "x");
    EXPECT_EQ(io::listFiles(dir.path(""), "dat"), std::vector<std::string>{f});
}

TEST(IoFiles, WriteAtKeepsTheRest) {
    TempDir dir;
    const std::string f = dir.path("part");
    ASSERT_TRUE(io::writeAt(f, 3, fileBytes("abc")));
    EXPECT_EQ(io::readAll(f), (std::vector<std::uint8_t>{0, 0, 0, 'a', 'b', 'c'})) << "gap reads as zeros";
    ASSERT_TRUE(io::writeAt(f, 0, fileBytes("XY")));
    // Offset 5 is the last of six bytes: "Z" replaces "c" and "!" extends the file to seven.
    ASSERT_TRUE(io::writeAt(f, 5, fileBytes("Z!")));
    EXPECT_EQ(io::readAll(f), (std::vector<std::uint8_t>{'X', 'Y', 0, 'a', 'b', 'Z', '!'}));
    EXPECT_FALSE(io::writeAt(dir.path("no/such"), 0, fileBytes("x")));
}

TEST(IoFiles, RemoveAndCreateDirectories) {
    TempDir dir;
    const std::string nested = dir.path("a/b/c");
    EXPECT_TRUE(io::createDirectories(nested));
    EXPECT_TRUE(io::createDirectories(nested)) << "already there";
    EXPECT_TRUE(io::isDirectory(nested));
    ASSERT_TRUE(io::writeAll(dir.path("a/file"), "x"));
    EXPECT_FALSE(io::createDirectories(dir.path("a/file/d"))) << "a file is in the way";

    // The order matters. With the file gone, "a" still holds b/c, so the plain remove refuses it;
    // then c goes because it is empty, and removeAll takes "a" together with the remaining b.
    EXPECT_TRUE(io::remove(dir.path("a/file")));
    EXPECT_FALSE(io::remove(dir.path("a/file"))) << "already gone";
    EXPECT_FALSE(io::remove(dir.path("a"))) << "not empty";
    EXPECT_TRUE(io::remove(nested)) << "empty folder";
    EXPECT_TRUE(io::removeAll(dir.path("a")));
    EXPECT_FALSE(io::exists(dir.path("a")));
    EXPECT_FALSE(io::removeAll(dir.path("a")));
}

TEST(IoFiles, ListFilesIsSortedAndFiltered) {
    TempDir dir;
    // Names chosen to trip a loose filter: another case, the extension in the middle, a name that
    // is nothing but the extension, and a folder whose own name matches but must not be listed.
    for (const char* name : {"b.txt", "a.txt", "c.TXT", "d.txt.bak", ".txt", "sub/z.txt", "sub/deeper/y.txt",
                             "sub/x.bin", "sub.txt/w.txt"}) {
        // writeAll does not make folders, so the parent comes first. For names directly in the
        // root it already exists, which counts as success.
        ASSERT_TRUE(io::createDirectories(std::filesystem::path(dir.path(name)).parent_path().string()));
        ASSERT_TRUE(io::writeAll(dir.path(name), "x")) << name;
    }
    // Builds full paths in the order given; the comparisons are between vectors, so they check the
    // sorting as well as the contents.
    auto in = [&](std::initializer_list<const char*> names) {
        std::vector<std::string> v;
        for (const char* n : names) v.push_back(dir.path(n));
        return v;
    };
    const std::string root = dir.path("");
    EXPECT_EQ(io::listFiles(root, ".txt"), in({"a.txt", "b.txt"}));
    EXPECT_EQ(io::listFiles(root, "txt"), in({"a.txt", "b.txt"}));
    // Paths sort by their characters, and "." (0x2E) comes before "/" (0x2F), which puts
    // sub.txt/w.txt ahead of what lies in sub.
    EXPECT_EQ(io::listFiles(root, "txt", true),
              in({"a.txt", "b.txt", "sub.txt/w.txt", "sub/deeper/y.txt", "sub/z.txt"}));
    EXPECT_EQ(io::listFiles(root), in({".txt", "a.txt", "b.txt", "c.TXT", "d.txt.bak"}));
    EXPECT_EQ(io::listFiles(dir.path("sub"), "", true), in({"sub/deeper/y.txt", "sub/x.bin", "sub/z.txt"}));
    EXPECT_TRUE(io::listFiles(dir.path("missing"), "", true).empty());
    EXPECT_TRUE(io::listFiles(dir.path("a.txt")).empty()) << "a file is not a folder";
}

TEST(IoFiles, WriteAtomicReplacesWholeFiles) {
    TempDir dir;
    const std::string f = dir.path("list.txt");
    ASSERT_TRUE(io::writeAtomic(f, "first"));
    ASSERT_TRUE(io::writeAtomic(f, fileBytes("second")));
    EXPECT_EQ(io::readText(f), "second");
    EXPECT_FALSE(io::exists(f + ".tmp"));

    // A temporary file left by an earlier crash is simply overwritten.
    ASSERT_TRUE(io::writeAll(f + ".tmp", "half-writ"));
    EXPECT_EQ(io::readText(f), "second");
    ASSERT_TRUE(io::writeAtomic(f, "third"));
    EXPECT_EQ(io::readText(f), "third");
    EXPECT_FALSE(io::exists(f + ".tmp"));

    // When the temporary file cannot be made, the old file stays.
    ASSERT_TRUE(io::createDirectories(f + ".tmp"));
    // The folder made at the temporary path can't be opened as a file, so the write fails before
    // the old file is touched.
    EXPECT_FALSE(io::writeAtomic(f, "fourth"));
    EXPECT_EQ(io::readText(f), "third");
    EXPECT_FALSE(io::writeAtomic(dir.path("no/such"), "x"));
}

// The check runs with the new bytes written aside: the file is replaced only when it passes, and either way no
// temporary file is left.
TEST(IoFiles, WriteAtomicCheckedReplacesOnlyWhatPassesItsCheck) {
    TempDir dir;
    const std::string f = dir.path("package.bin");
    ASSERT_TRUE(io::writeAtomic(f, "old"));
    int checks = 0;
    // The callback reads the target while the new bytes are pending, which proves that the
    // replacement waits for its answer.
    EXPECT_FALSE(io::writeAtomicChecked(f, fileBytes("refused"), [&] {
        ++checks;
        EXPECT_EQ(io::readText(f), "old");
        return false;
    }));
    EXPECT_EQ(io::readText(f), "old");
    EXPECT_FALSE(io::exists(f + ".tmp"));
    // An exception from the check counts as a refusal: the call returns false, cleans up and does
    // not let the exception out.
    EXPECT_FALSE(io::writeAtomicChecked(f, fileBytes("thrown"), []() -> bool { throw std::bad_alloc(); }));
    EXPECT_EQ(io::readText(f), "old");
    EXPECT_FALSE(io::exists(f + ".tmp"));
    // The condition holds after any increment, so this check passes while counting its run. The
    // total is 2 because the throwing check does not count.
    EXPECT_TRUE(io::writeAtomicChecked(f, fileBytes("taken"), [&] { return ++checks > 0; }));
    EXPECT_EQ(io::readText(f), "taken");
    EXPECT_FALSE(io::exists(f + ".tmp"));
    EXPECT_EQ(checks, 2);
    // Where the bytes cannot be written, the check does not run and the old file stays.
    EXPECT_FALSE(io::writeAtomicChecked(dir.path("no/such"), fileBytes("x"), [&] { return ++checks > 0; }));
    EXPECT_EQ(checks, 2);
}

TEST(IoFiles, WriteAtomicInTwoPartsMakesTheFolderAndReusesItsScratch) {
    TempDir dir;
    const std::string f = dir.path("saves/data/turn.sav");
    // 0x5A is the letter "Z", so head and body joined read "Zbody".
    const std::vector<std::uint8_t> head{0x5A};
    std::string scratch;
    ASSERT_TRUE(io::writeAtomic(f, head, fileBytes("body"), scratch));
    EXPECT_EQ(FilesTest_cpp::textOf(io::readAll(f)), "Zbody");
    EXPECT_FALSE(io::exists(f + ".tmp"));

    // Saving again under the same path builds the names in the room the first save left.
    const std::size_t room = scratch.capacity();
    // Equal capacity alone would not rule out a new buffer of the same size; the unchanged address
    // does.
    const char* const kept = scratch.data();
    // Only the difference is compared later, so syncs from earlier writes don't matter.
    const std::uint64_t syncs = io::fileSyncCount();
    ASSERT_TRUE(io::writeAtomic(f, {}, fileBytes("second"), scratch));
    EXPECT_EQ(FilesTest_cpp::textOf(io::readAll(f)), "second");
    EXPECT_EQ(scratch.capacity(), room);
    EXPECT_EQ(scratch.data(), kept);
    EXPECT_EQ(io::fileSyncCount(), syncs + 1) << "the data is flushed before the rename";

    // A name with a NUL, or a temporary file that cannot be made, leaves the old file.
    EXPECT_FALSE(io::writeAtomic(std::string_view("saves\0x", 7), head, fileBytes("x"), scratch));
    ASSERT_TRUE(io::createDirectories(f + ".tmp"));
    EXPECT_FALSE(io::writeAtomic(f, head, fileBytes("third"), scratch));
    EXPECT_EQ(FilesTest_cpp::textOf(io::readAll(f)), "second");
    // A folder that cannot be made (a file stands in its place).
    ASSERT_TRUE(io::writeAll(dir.path("plain"), "x"));
    EXPECT_FALSE(io::writeAtomic(dir.path("plain/a.sav"), head, fileBytes("x"), scratch));
}

TEST(IoFiles, WriteAtomicKeepsTheOldFileWhenKilledMidWrite) {
    TempDir dir;
    const std::string f = dir.path("list.txt");
    ASSERT_TRUE(io::writeAtomic(f, "old contents"));
    // 1 MiB is far above the child's 4096-byte limit, so the write can't complete there.
    const std::vector<std::uint8_t> big(1 << 20, 'n');

    // The child may write 4 KiB; the kernel kills it with SIGXFSZ when the write goes past that,
    // at the same point every time.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit. Returning would run TempDir's destructor and delete the
    // folder that the parent still has to inspect.
    if (child == 0) {
        // SIGXFSZ dumps core by default; a zero limit keeps the expected death from leaving a core
        // file.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        // Limits belong to the process, so the parent can still write the full 1 MiB afterwards.
        rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        io::writeAtomic(f, big);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should not have finished";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_EQ(io::readText(f), "old contents");
    EXPECT_EQ(io::readAll(f + ".tmp").value_or(std::vector<std::uint8_t>{}).size(), 4096u) << "killed mid-write";

    // The 4096 bytes left by the killed child must not hinder the next save.
    ASSERT_TRUE(io::writeAtomic(f, big));
    EXPECT_EQ(io::readAll(f), big);
    EXPECT_FALSE(io::exists(f + ".tmp"));
}
