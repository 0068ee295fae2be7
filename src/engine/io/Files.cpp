#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine::io {

namespace fs = std::filesystem;

namespace {

// Paths arrive as UTF-8 whatever the platform's narrow encoding is.
fs::path toPath(std::string_view utf8) {
    return fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string fromPath(const fs::path& p) {
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Closes on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // A close that fails can mean lost data (NFS, quota), so writers check it.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

int openFile(const std::string& path, int flags) {
    // A NUL inside would silently name a different file.
    if (path.find('\0') != std::string::npos) return -1;
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeFully(int fd, std::span<const std::uint8_t> bytes, std::uint64_t offset, bool positioned) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 30);
        ssize_t w = positioned ? ::pwrite(fd, bytes.data() + done, n, static_cast<off_t>(offset + done))
                               : ::write(fd, bytes.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

std::atomic<std::uint64_t> gFileSyncs{0};

bool syncFd(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool syncFile(int fd) {
    gFileSyncs.fetch_add(1, std::memory_order_relaxed);
    return syncFd(fd);
}

// Makes a rename durable; some file systems do not support it on folders, which is not an error.
void syncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    Fd fd(openFile(dir, O_RDONLY | O_DIRECTORY));
    if (fd.ok()) syncFd(fd.get());
}

}  // namespace

bool exists(std::string_view path) {
    std::error_code ec;
    return fs::exists(toPath(path), ec);
}

bool isDirectory(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(toPath(path), ec);
}

std::optional<std::vector<std::uint8_t>> readAll(std::string_view path) {
    try {
        Fd fd(openFile(std::string(path), O_RDONLY));
        if (!fd.ok()) return std::nullopt;
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        // The size is a hint: the file may grow or shrink while it is read.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t used = 0;
        for (;;) {
            if (used == out.size()) out.resize(out.size() * 2);
            ssize_t r = ::read(fd.get(), out.data() + used, out.size() - used);
            if (r < 0) {
                if (errno == EINTR) continue;
                return std::nullopt;
            }
            if (r == 0) break;
            used += static_cast<std::size_t>(r);
        }
        out.resize(used);
        return out;
    } catch (...) {  // allocation refused
        return std::nullopt;
    }
}

std::optional<std::string> readText(std::string_view path) {
    auto bytes = readAll(path);
    if (!bytes) return std::nullopt;
    std::size_t skip = 0;
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
    try {
        return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
    } catch (...) {
        return std::nullopt;
    }
}

bool writeAll(std::string_view path, std::span<const std::uint8_t> bytes) {
    try {
        Fd fd(openFile(std::string(path), O_WRONLY | O_CREAT | O_TRUNC));
        if (!fd.ok()) return false;
        if (!writeFully(fd.get(), bytes, 0, false)) return false;
        return fd.close();
    } catch (...) {
        return false;
    }
}

bool writeAll(std::string_view path, std::string_view text) { return writeAll(path, bytesOf(text)); }

namespace Files_cpp {

// Writes "<path>.tmp", then, once `check` (which runs only when the bytes were written) passes, flushes it and
// renames it over `path`; otherwise the temporary file goes. For a `large` file the room is taken in one step (the
// file system then sets aside no blocks page by page, a good part of the write's cost), and the disk starts taking
// the bytes before the check runs.
bool writeAside(std::string_view path, std::span<const std::uint8_t> bytes, bool large,
                const std::function<bool()>& check) {
    try {
        const std::string target(path);
        const std::string temp = target + ".tmp";
        Fd fd(openFile(temp, O_WRONLY | O_CREAT | O_TRUNC));
        if (!fd.ok()) return false;
#ifdef __linux__
        // Where the file system cannot, the write takes the room as it goes.
        if (large && !bytes.empty()) ::fallocate(fd.get(), 0, 0, static_cast<off_t>(bytes.size()));
#endif
        bool ok = writeFully(fd.get(), bytes, 0, false);
#ifdef __linux__
        if (ok && large) ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        if (ok && check) {
            // A check that throws refuses the bytes like one that fails, and the temporary file still goes.
            try {
                ok = check();
            } catch (...) {
                ok = false;
            }
        }
        // The data must be on disk before the rename is, or a crash could leave an empty file under the name.
        ok = ok && syncFile(fd.get());
        ok = fd.close() && ok;
        if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
        if (!ok) {
            ::unlink(temp.c_str());
            return false;
        }
        syncFolderOf(target);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Files_cpp

bool writeAtomic(std::string_view path, std::span<const std::uint8_t> bytes) {
    return Files_cpp::writeAside(path, bytes, false, {});
}

bool writeAtomicChecked(std::string_view path, std::span<const std::uint8_t> bytes,
                        const std::function<bool()>& check) {
    return Files_cpp::writeAside(path, bytes, true, check);
}

bool writeAtomic(std::string_view path, std::string_view text) { return writeAtomic(path, bytesOf(text)); }

bool writeAtomic(std::string_view path, std::span<const std::uint8_t> head, std::span<const std::uint8_t> body,
                 std::string& scratch) {
    // A NUL inside would silently name a different file.
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    try {
        const std::size_t slash = path.rfind('/');
        if (slash != std::string_view::npos && slash > 0) {
            scratch.assign(path.substr(0, slash));
            struct stat st {};
            if ((::stat(scratch.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) && !createDirectories(scratch))
                return false;
        }
        // Both names in one buffer: the target, a NUL, then the temporary file's name.
        scratch.assign(path);
        scratch.push_back('\0');
        scratch.append(path);
        scratch.append(".tmp");
        const char* target = scratch.c_str();
        const char* temp = scratch.c_str() + path.size() + 1;
        int raw;
        do {
            raw = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        } while (raw < 0 && errno == EINTR);
        Fd fd(raw);
        if (!fd.ok()) return false;
        // The data must be on disk before the rename is, or a crash could leave an empty file under the name.
        bool ok = writeFully(fd.get(), head, 0, false) && writeFully(fd.get(), body, 0, false) && syncFile(fd.get());
        ok = fd.close() && ok;
        if (ok) ok = ::rename(temp, target) == 0;
        if (!ok) {
            ::unlink(temp);
            return false;
        }
        // Makes the rename durable; some file systems do not support it on folders, which is not an error.
        if (slash == std::string_view::npos)
            scratch.assign(".");
        else
            scratch.resize(slash + 1);
        Fd folder(openFile(scratch, O_RDONLY | O_DIRECTORY));
        if (folder.ok()) syncFd(folder.get());
        return true;
    } catch (...) {
        return false;
    }
}

std::uint64_t fileSyncCount() { return gFileSyncs.load(std::memory_order_relaxed); }

bool writeAtomicAll(std::span<const FileContents> files) {
    std::size_t written = 0;
    std::size_t renamed = 0;
    try {
        for (; written < files.size(); ++written) {
            const std::string temp = files[written].path + ".tmp";
            Fd fd(openFile(temp, O_WRONLY | O_CREAT | O_TRUNC));
            if (!fd.ok()) break;
            bool ok = writeFully(fd.get(), files[written].bytes, 0, false) && syncFile(fd.get());
            ok = fd.close() && ok;
            if (!ok) {
                ::unlink(temp.c_str());
                break;
            }
        }
        if (written == files.size()) {
            for (; renamed < files.size(); ++renamed) {
                const std::string temp = files[renamed].path + ".tmp";
                if (::rename(temp.c_str(), files[renamed].path.c_str()) != 0) break;
            }
        }
    } catch (...) {
    }
    for (std::size_t i = renamed; i < written; ++i) ::unlink((files[i].path + ".tmp").c_str());
    if (renamed > 0) syncFolderOf(files[0].path);
    return renamed == files.size();
}

bool writeAt(std::string_view path, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    try {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - bytes.size()) return false;
        Fd fd(openFile(std::string(path), O_WRONLY | O_CREAT));
        if (!fd.ok()) return false;
        if (!writeFully(fd.get(), bytes, offset, true)) return false;
        return fd.close();
    } catch (...) {
        return false;
    }
}

bool remove(std::string_view path) {
    std::error_code ec;
    try {
        return fs::remove(toPath(path), ec);
    } catch (...) {
        return false;
    }
}

bool removeAll(std::string_view path) {
    std::error_code ec;
    try {
        auto n = fs::remove_all(toPath(path), ec);
        return !ec && n > 0 && n != static_cast<std::uintmax_t>(-1);
    } catch (...) {
        return false;
    }
}

bool createDirectories(std::string_view path) {
    std::error_code ec;
    try {
        fs::path p = toPath(path);
        fs::create_directories(p, ec);
        return fs::is_directory(p, ec);
    } catch (...) {
        return false;
    }
}

std::vector<std::string> listFiles(std::string_view dir, std::string_view extension, bool recursive) {
    std::vector<std::string> out;
    try {
        std::string suffix;
        if (!extension.empty()) {
            if (extension.front() != '.') suffix.push_back('.');
            suffix.append(extension);
        }
        auto take = [&](const fs::directory_entry& e) {
            std::error_code ec;
            if (!e.is_regular_file(ec)) return;
            std::string name = fromPath(e.path().filename());
            // A file named just ".txt" has no extension.
            if (!suffix.empty() && (name.size() <= suffix.size() || !name.ends_with(suffix))) return;
            out.push_back(fromPath(e.path()));
        };
        std::error_code ec;
        const fs::path root = toPath(dir);
        if (recursive) {
            fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
            for (; !ec && it != end; it.increment(ec)) take(*it);
        } else {
            fs::directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
            for (; !ec && it != end; it.increment(ec)) take(*it);
        }
        std::sort(out.begin(), out.end());
    } catch (...) {
        out.clear();
    }
    return out;
}

}  // namespace engine::io
