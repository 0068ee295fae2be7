/*
 * Keeps one body per name on disk behind a header of format, key and body length, so that a file
 * made from other inputs is turned down on reading. Key folds the label, the files and the running
 * program into one number, and a key of 0 makes Read and Write do nothing. Read takes the fields
 * in the order Write lays them down, so the two must change together.
 */
#include "support/TestCache.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace support::testcache {

std::uint64_t Key(std::string_view what, const std::string& dir) {
    std::uint64_t key = 0;
    const auto mix = [&](std::string_view bytes) {
        key = (key ^ std::hash<std::string_view>{}(bytes)) * 0x100000001b3ULL + bytes.size();
    };
    mix(what);
    std::vector<std::string> files = dir.empty() ? std::vector<std::string>() : engine::io::listFiles(dir, {}, true);
    // The mixing depends on order, so unsorted names could give unchanged files another key.
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        // Only the part after dir is mixed in: /a/ui/x.json under /a/ui counts as /x.json. The
        // paths must begin with dir.
        mix(path.substr(dir.size()));
        const std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(path);
        if (!bytes) return 0;
        mix(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Once ec is set the later queries are skipped, since a success would clear it; the one check
    // below thus covers all three.
    const auto size = ec ? 0 : std::filesystem::file_size(self, ec);
    const auto time = ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(self, ec);
    if (ec) return 0;
    mix(self.string() + ":" + std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count()));
    // 0 is kept for "no key", so a result that happens to be 0 becomes 1.
    return key == 0 ? 1 : key;
}

std::string File(std::string_view name) { return std::string(GAME_TEST_CACHE_DIR) + "/" + std::string(name); }

void PutCount(std::string& out, std::uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }

void PutBytes(std::string& out, std::string_view bytes) {
    PutCount(out, bytes.size());
    out.append(bytes);
}

void PutBytes(std::string& out, std::span<const std::uint8_t> bytes) {
    PutBytes(out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Reader::Count(std::uint64_t& n) {
    if (in_.size() < sizeof n) return false;
    std::memcpy(&n, in_.data(), sizeof n);
    in_.remove_prefix(sizeof n);
    return true;
}

// The count is already consumed when the length proves too large, so the saved view is put back.
// The bytes handed out point into the reader's input and are valid no longer than it.
bool Reader::Bytes(std::string_view& bytes) {
    std::string_view rest = in_;
    std::uint64_t n = 0;
    if (!Count(n) || n > in_.size()) {
        in_ = rest;
        return false;
    }
    bytes = in_.substr(0, n);
    in_.remove_prefix(n);
    return true;
}

std::optional<std::string> Read(std::string_view name, std::string_view format, std::uint64_t key) {
    if (key == 0) return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> file = engine::io::readAll(File(name));
    if (!file) return std::nullopt;
    Reader in(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
    std::string_view stored, body;
    std::uint64_t storedKey = 0;
    if (!in.Bytes(stored) || stored != format || !in.Count(storedKey) || storedKey != key || !in.Bytes(body) ||
        !in.AtEnd())
        return std::nullopt;
    return std::string(body);
}

void Write(std::string_view name, std::string_view format, std::uint64_t key, std::string_view body) {
    if (key == 0) return;
    const std::string file = File(name);
    std::string head;
    PutBytes(head, format);
    PutCount(head, key);
    // This count and the body streamed after the head form what PutBytes would, without copying
    // the body.
    PutCount(head, body.size());
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string temporary = file + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(head.data(), static_cast<std::streamsize>(head.size()));
        stream.write(body.data(), static_cast<std::streamsize>(body.size()));
        // A failed open or write shows here too, as the stream keeps its error state, so nothing
        // partial is renamed.
        if (!stream.flush()) {
            stream.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace support::testcache
