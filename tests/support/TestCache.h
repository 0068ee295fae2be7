#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the test processes of one build hand on to the later ones, kept beside the build (GAME_TEST_CACHE_DIR): ctest
// starts every test in a process of its own, and what each would make alike from the same files (content/ui packed,
// the sample content) is made by the first and read back by the others.
namespace support::testcache {

// Names what this program makes as `what` from the files below `dir` (their names and bytes; none when dir is
// empty): an edited file, another `what` or a rebuilt program (its path, size and time) gives another key. 0 when a
// file cannot be read, and nothing is kept under 0.
std::uint64_t Key(std::string_view what, const std::string& dir);

// Where `name` is kept.
std::string File(std::string_view name);
// The body kept as `name` under `key`, or nothing when it is missing, of another format or key, or cut short.
std::optional<std::string> Read(std::string_view name, std::string_view format, std::uint64_t key);
// Keeps `body` as `name` under `key`. It is written under a name of this process's own and renamed into place, so
// that tests starting together never read one another's half-written copy; a write that fails keeps nothing.
void Write(std::string_view name, std::string_view format, std::uint64_t key, std::string_view body);

// A body is counts and byte strings one after another, read back in the order they were put.
void PutCount(std::string& out, std::uint64_t n);
void PutBytes(std::string& out, std::string_view bytes);
void PutBytes(std::string& out, std::span<const std::uint8_t> bytes);
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    // False, taking nothing, when too little is left.
    bool Count(std::uint64_t& n);
    bool Bytes(std::string_view& bytes);
    bool AtEnd() const { return in_.empty(); }

private:
    std::string_view in_;
};

}  // namespace support::testcache
