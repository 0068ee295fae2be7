/*
 * Turns a binary file, a block of bytes or a folder into an open bundle and decodes its assets on
 * demand. Opening first yields a checked index, then pairs it with a BundleSource that knows how
 * to fetch one entry's bytes. A load goes from name to index position, then through the kind
 * check, the cache, the source, the CRC where there is one, and the kind's decoder. The index
 * vector, the name map and the cache share the same positions, so they are filled together and
 * cleared together on unload.
 */
#include "engine/assets/Bundle.h"

#include "engine/assets/Prefab.h"

#include "engine/assets/BundleWriter.h"
#include "engine/codec/Json.h"
#include "engine/codec/Zlib.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <unordered_set>

namespace engine::assets {

namespace {

constexpr std::string_view kBundleSender = "Bundle";

// Far beyond any real bundle; a count above it is a hostile or broken header.
constexpr std::uint64_t kMaxEntries = 1u << 20;

// Opens the file again for each read, so no handle stays open between loads. The index is read
// once at opening and the payload perhaps much later; a file cut short in between is caught by the
// byte count here, and altered bytes are left to the CRC check in loadSlot.
class FileSource final : public BundleSource {
public:
    explicit FileSource(std::string path) : path_(std::move(path)) {}

    std::optional<codec::Bytes> read(const BundleEntry& entry, std::string& error) override {
        std::ifstream in(detail::toPath(path_), std::ios::binary);
        if (!in) {
            error = "cannot open " + path_;
            return std::nullopt;
        }
        codec::Bytes bytes(static_cast<std::size_t>(entry.size));
        in.seekg(static_cast<std::streamoff>(entry.offset));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!in || static_cast<std::uint64_t>(in.gcount()) != entry.size) {
            error = "the file ended before the entry did";
            return std::nullopt;
        }
        return bytes;
    }
    bool checksCrc() const override { return true; }

private:
    std::string path_;
};

// Owns the whole bundle image and hands out copies of parts of it, so a decoder never works on the
// stored bytes and the same entry can be read again.
class MemorySource final : public BundleSource {
public:
    explicit MemorySource(codec::Bytes bytes) : bytes_(std::move(bytes)) {}

    std::optional<codec::Bytes> read(const BundleEntry& entry, std::string&) override {
        // The index was checked against these very bytes.
        const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(entry.offset);
        return codec::Bytes(begin, begin + static_cast<std::ptrdiff_t>(entry.size));
    }
    bool checksCrc() const override { return true; }

private:
    codec::Bytes bytes_;
};

// Finds entries by their file name alone. Neither way of listing a folder fills in offset, size or
// CRC, which stay 0, and that is why checksCrc answers false here: comparing against a CRC of 0
// would refuse nearly every file.
class DirectorySource final : public BundleSource {
public:
    explicit DirectorySource(std::string dir) : dir_(std::move(dir)) {}

    std::optional<codec::Bytes> read(const BundleEntry& entry, std::string& error) override {
        auto bytes = io::readAll(dir_ + "/" + entry.file);
        if (!bytes) error = "cannot read " + entry.file;
        return bytes;
    }
    bool checksCrc() const override { return false; }

private:
    std::string dir_;
};

// Shared by the binary index and bundle.json. The set holds views into the entries' own strings,
// so the vector must not change while it is in use. Names must be unique because the bundle maps
// each name to a single position.
bool checkEntries(const std::vector<BundleEntry>& entries, std::string& error) {
    std::unordered_set<std::string_view> names;
    for (const BundleEntry& e : entries) {
        if (!names.insert(e.name).second) {
            error = "the name " + e.name + " appears twice";
            return false;
        }
    }
    return true;
}

}  // namespace

namespace detail {

// Going through char8_t makes the path constructor read the bytes as UTF-8. A plain char string
// would be read in the platform's narrow encoding, which on Windows need not be UTF-8.
std::filesystem::path toPath(std::string_view utf8) {
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string fromPath(const std::filesystem::path& path) {
    const std::u8string s = path.generic_u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Here n is the number of continuation bytes, cp collects the code point and least is the
        // smallest value that needs this length. The bytes E2 82 AC give n = 2 and cp = 0x2, then
        // 0x82, then 0x20AC, which is at least 0x800 and so accepted.
        std::size_t n;
        char32_t cp;
        char32_t least;
        if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // There must be n bytes after the lead byte. With three bytes left, n = 2 passes and n = 3
        // is refused before the loop could read past the end.
        if (n >= s.size() - i) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // The bytes C0 80 decode to 0, below the least value 0x80 for two bytes, so this overlong
        // form is refused. Without the test one character could be spelled in several ways, and
        // names that differ as bytes would mean the same text.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// A relative path that stays inside its folder.
bool safeRelativePath(std::string_view file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string_view::npos ||
        file.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Looks at whole segments, so "a/../b" is refused while "a..b" passes. The loop condition
    // includes start == size for a path ending in a slash: substr then gives an empty last
    // segment, which is allowed, and the loop ends.
    while (start <= file.size()) {
        const std::size_t slash = file.find('/', start);
        const std::string_view segment =
            file.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace detail

// ---- Formats

std::optional<std::vector<BundleEntry>> BundleFormat::readIndex(
    std::uint64_t fileSize, const std::function<std::optional<codec::Bytes>(std::uint64_t, std::size_t)>& readAt,
    std::string& error) {
    // The size is tested before readAt is called, and the length of what came back is tested
    // again, since the file may give fewer bytes than its reported size. The same pair of tests
    // guards each read of the index below.
    auto header = fileSize >= kHeaderSize ? readAt(0, kHeaderSize) : std::nullopt;
    if (!header || header->size() != kHeaderSize) {
        error = "shorter than a bundle header";
        return std::nullopt;
    }
    const std::uint8_t* h = header->data();
    if (codec::asText(codec::ByteView(h, 4)) != kMagic) {
        error = "not a bundle (no VBND)";
        return std::nullopt;
    }
    const auto version = codec::readLittleEndian(h + 4, 2);
    const auto flags = codec::readLittleEndian(h + 6, 2);
    const auto count = codec::readLittleEndian(h + 8, 4);
    const auto indexOffset = codec::readLittleEndian(h + 12, 8);
    if (version != kVersion) {
        error = "unsupported version " + std::to_string(version);
        return std::nullopt;
    }
    if (flags != 0) {
        error = "unsupported flags " + std::to_string(flags);
        return std::nullopt;
    }
    // Has to come before the count check, whose subtraction would wrap around if the index offset
    // were past the end of the file.
    if (indexOffset < kHeaderSize || indexOffset > fileSize) {
        error = "the index lies outside the file";
        return std::nullopt;
    }
    // Bounds the count by the bytes that are really there. With 46 bytes from the index offset to
    // the end, 46 / 23 allows at most two entries. This is only a lower bound on their size; the
    // loop still checks the true length of each one.
    if (count > kMaxEntries || count > (fileSize - indexOffset) / kMinIndexEntry) {
        error = "an entry count of " + std::to_string(count) + " does not fit the index";
        return std::nullopt;
    }

    std::vector<BundleEntry> entries;
    // Reserves for at most 4096 entries, so the count in the header alone cannot cause a large
    // allocation. A longer index grows the vector as its entries are actually read.
    entries.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 4096)));
    std::uint64_t pos = indexOffset;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Invariant of the loop: pos never passes fileSize, because it advances only after the
        // bytes it skips were found to be there. The subtractions from fileSize therefore cannot
        // wrap.
        auto len = fileSize - pos >= 2 ? readAt(pos, 2) : std::nullopt;
        if (!len || len->size() != 2) {
            error = "the index ends inside entry " + std::to_string(i);
            return std::nullopt;
        }
        const auto nameLength = static_cast<std::size_t>(codec::readLittleEndian(len->data(), 2));
        const std::size_t rest = nameLength + 1 + 8 + 8 + 4;
        pos += 2;
        auto body = fileSize - pos >= rest ? readAt(pos, rest) : std::nullopt;
        if (!body || body->size() != rest) {
            error = "the index ends inside entry " + std::to_string(i);
            return std::nullopt;
        }
        pos += rest;
        const std::uint8_t* p = body->data();
        BundleEntry e;
        e.name.assign(reinterpret_cast<const char*>(p), nameLength);
        p += nameLength;
        // After the name come 21 fixed bytes: the kind at 0, the offset at 1, the size at 9 and
        // the CRC at 17. A kind number unknown to the engine is accepted here and fails only when
        // that entry is loaded, so the other entries stay usable.
        e.kind = static_cast<AssetKind>(p[0]);
        e.offset = codec::readLittleEndian(p + 1, 8);
        e.size = codec::readLittleEndian(p + 9, 8);
        e.crc = static_cast<std::uint32_t>(codec::readLittleEndian(p + 17, 4));
        if (e.name.empty() || !detail::validUtf8(e.name)) {
            error = "entry " + std::to_string(i) + " has an empty or malformed name";
            return std::nullopt;
        }
        if (e.kind == AssetKind::None) {
            error = "entry " + e.name + " has kind 0";
            return std::nullopt;
        }
        // The order of the tests matters: the last subtraction is valid only once the offset is
        // known not to exceed indexOffset. With the index at 100, an entry at 90 may have 10 bytes
        // and end right at the index, but not 11.
        if (e.offset < kHeaderSize || e.offset > indexOffset || e.size > indexOffset - e.offset) {
            error = "entry " + e.name + " lies outside the payload area";
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }

    // Sorted by offset, the entries are free of overlap when each one ends no later than the next
    // begins: 10 bytes at 20 may be followed by an entry at 30, not at 29. Empty entries occupy
    // nothing and are left out. The pointers stay valid because the entries vector no longer
    // grows, and the sum cannot overflow since each end was checked against indexOffset.
    std::vector<const BundleEntry*> byOffset;
    byOffset.reserve(entries.size());
    for (const BundleEntry& e : entries) {
        if (e.size > 0) byOffset.push_back(&e);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const BundleEntry* a, const BundleEntry* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        if (byOffset[i - 1]->offset + byOffset[i - 1]->size > byOffset[i]->offset) {
            error = "entries " + byOffset[i - 1]->name + " and " + byOffset[i]->name + " overlap";
            return std::nullopt;
        }
    }
    if (!checkEntries(entries, error)) return std::nullopt;
    return entries;
}

// Fills in only name, kind and file. One bad item refuses the whole index, and the error gives its
// position until the name is known, then the name.
std::optional<std::vector<BundleEntry>> BundleFormat::readDirectoryIndex(std::string_view json, std::string& error) {
    std::optional<codec::Json> doc = codec::parseJson(json);
    if (!doc || !doc->is_array()) {
        error = "bundle.json is not a JSON array";
        return std::nullopt;
    }
    if (doc->size() > kMaxEntries) {
        error = "bundle.json lists too many entries";
        return std::nullopt;
    }
    std::vector<BundleEntry> entries;
    entries.reserve(doc->size());
    for (const codec::Json& item : *doc) {
        const std::string at = "entry " + std::to_string(entries.size());
        if (!item.is_object()) {
            error = at + " is not an object";
            return std::nullopt;
        }
        auto name = item.find("name");
        auto kind = item.find("kind");
        auto file = item.find("file");
        if (name == item.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            error = at + " has no name";
            return std::nullopt;
        }
        BundleEntry e;
        e.name = name->get<std::string>();
        std::optional<AssetKind> k;
        if (kind != item.end() && kind->is_string()) k = kindFromName(kind->get<std::string>());
        // A number must be a non-negative integer in 1 to 255, the same range the binary form's
        // single kind byte can hold without 0. So 3 is taken, while 0, 256, -3 and 3.0 leave k
        // empty and refuse the index.
        if (kind != item.end() && kind->is_number_unsigned() && kind->get<std::uint64_t>() >= 1 &&
            kind->get<std::uint64_t>() <= 255) {
            k = static_cast<AssetKind>(kind->get<std::uint64_t>());
        }
        if (!k) {
            error = "entry " + e.name + " has no valid kind";
            return std::nullopt;
        }
        e.kind = *k;
        if (file == item.end() || !file->is_string() ||
            !detail::safeRelativePath(file->get_ref<const std::string&>())) {
            error = "entry " + e.name + " has no file inside the folder";
            return std::nullopt;
        }
        e.file = file->get<std::string>();
        entries.push_back(std::move(e));
    }
    if (!checkEntries(entries, error)) return std::nullopt;
    return entries;
}

// ---- Opening

std::shared_ptr<Bundle> Bundle::openPath(const std::string& path, std::string& error) {
    if (io::isDirectory(path)) return openDirectory(path, error);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(detail::toPath(path), ec);
    std::ifstream in(detail::toPath(path), std::ios::binary);
    if (ec || !in) {
        error = "cannot open " + path;
        return nullptr;
    }
    auto readAt = [&in](std::uint64_t offset, std::size_t n) -> std::optional<codec::Bytes> {
        codec::Bytes bytes(n);
        // A short read leaves the stream in a failed state, in which a later seek would fail too,
        // so the state is reset before each one.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
        if (static_cast<std::size_t>(in.gcount()) != n) return std::nullopt;
        return bytes;
    };
    auto entries = BundleFormat::readIndex(size, readAt, error);
    if (!entries) return nullptr;
    return std::make_shared<Bundle>(path, std::move(*entries), std::make_unique<FileSource>(path));
}

std::shared_ptr<Bundle> Bundle::openBytes(std::string id, codec::Bytes bytes, std::string& error) {
    auto readAt = [&bytes](std::uint64_t offset, std::size_t n) -> std::optional<codec::Bytes> {
        if (offset > bytes.size() || n > bytes.size() - offset) return std::nullopt;
        const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
        return codec::Bytes(begin, begin + static_cast<std::ptrdiff_t>(n));
    };
    // The index must be read before the bytes are moved into the MemorySource below, since readAt
    // refers to this parameter. The entries copy their names and keep no pointers into it.
    auto entries = BundleFormat::readIndex(bytes.size(), readAt, error);
    if (!entries) return nullptr;
    return std::make_shared<Bundle>(std::move(id), std::move(*entries),
                                    std::make_unique<MemorySource>(std::move(bytes)));
}

std::shared_ptr<Bundle> Bundle::openDirectory(const std::string& dir, std::string& error) {
    std::optional<std::vector<BundleEntry>> entries = folderEntries(dir, error);
    if (!entries) return nullptr;
    return std::make_shared<Bundle>(dir, std::move(*entries), std::make_unique<DirectorySource>(dir));
}

// Gives cache_ one empty slot per entry, so that a position found through byName_ is valid in both
// entries_ and cache_. Should a name occur twice, emplace keeps the first; the index readers
// refuse such lists beforehand.
Bundle::Bundle(std::string id, std::vector<BundleEntry> entries, std::unique_ptr<BundleSource> source)
    : id_(std::move(id)), entries_(std::move(entries)), source_(std::move(source)) {
    byName_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) byName_.emplace(entries_[i].name, i);
    cache_.resize(entries_.size());
}

// ---- Contents

std::vector<std::string> Bundle::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const BundleEntry& e : entries_) out.push_back(e.name);
    return out;
}

// The pointer leads into entries_ and is good only until unload clears it. After that byName_ is
// empty as well, so each lookup gives null.
const BundleEntry* Bundle::entry(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

bool Bundle::contains(std::string_view name) const { return entry(name) != nullptr; }

AssetKind Bundle::kindOf(std::string_view name) const {
    const BundleEntry* e = entry(name);
    return e ? e->kind : AssetKind::None;
}

AssetRef<> Bundle::loadKind(std::string_view name, AssetKind kind) { return AssetRef<>(loadSlot(name, nullptr, kind)); }

std::shared_ptr<detail::AssetSlot> Bundle::loadSlot(std::string_view name, const std::type_info* wanted,
                                                    AssetKind kind) {
    if (!open_) return nullptr;
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        logf(LogLevel::Debug, kBundleSender, "{}: no asset named {}", id_, name);
        return nullptr;
    }
    const std::size_t index = it->second;
    const BundleEntry& e = entries_[index];
    const KindInfo* info = kindInfo(e.kind);
    // No wanted type, or void, accepts any type, and AssetKind::None accepts any kind. The test
    // comes before the cache lookup, so an asset cached under one type is not handed out to a
    // caller asking for another.
    const bool anyType = !wanted || *wanted == typeid(void);
    if ((kind != AssetKind::None && e.kind != kind) || (!anyType && (!info || *info->type != *wanted))) {
        logf(LogLevel::Debug, kBundleSender, "{}: {} is of kind {}, not the one asked for", id_, name,
             static_cast<int>(e.kind));
        return nullptr;
    }
    // A slot that is no longer alive is passed over; the entry is then decoded again and the new
    // slot takes its place at the end.
    if (const auto& cached = cache_[index]; cached && cached->alive) return cached;
    if (!info) {
        logf(LogLevel::Error, kBundleSender, "{}: {} is of kind {}, which nothing can load", id_, name,
             static_cast<int>(e.kind));
        return nullptr;
    }
    std::string error;
    std::optional<codec::Bytes> bytes = source_->read(e, error);
    if (!bytes) {
        logf(LogLevel::Error, kBundleSender, "{}: cannot read {}: {}", id_, name, error);
        return nullptr;
    }
    if (source_->checksCrc()) {
        const std::uint32_t crc = codec::crc32(*bytes);
        if (crc != e.crc) {
            logf(LogLevel::Error, kBundleSender, "{}: {} fails its CRC check ({:08x}, expected {:08x})", id_, name, crc,
                 e.crc);
            return nullptr;
        }
    }
    std::shared_ptr<void> payload;
    // An exception from a decoder ends up as the same error line and null result as a decoder that
    // returns no payload, so one broken asset does not bring down its caller.
    try {
        payload = info->decode(e.name, *bytes, error);
    } catch (const std::exception& ex) {
        error = ex.what();
    } catch (...) {
        error = "unknown failure";
    }
    if (!payload) {
        logf(LogLevel::Error, kBundleSender, "{}: cannot load {}: {}", id_, name, error);
        return nullptr;
    }
    if (e.kind == AssetKind::Prefab) {
        // The materials and textures of this bundle that the layout names travel with it; other layouts are left
        // to the resolver, so that two layouts naming each other load nothing in a circle.
        auto* prefab = static_cast<Prefab*>(payload.get());
        // The nested call skips prefabs, so it goes only one level deep, and it uses the cache, so
        // a texture shared by two layouts is decoded once while it stays there. A dependency that
        // is missing or fails to load is not kept, but the prefab itself still loads.
        for (const std::string& dep : prefab->assetNames()) {
            const BundleEntry* d = entry(dep);
            if (!d || d->kind == AssetKind::Prefab) continue;
            if (auto kept = loadSlot(dep, nullptr, AssetKind::None)) prefab->keep(dep, AssetRef<>(std::move(kept)));
        }
    }
    // The slot enters the cache only after every step has succeeded, so a failed load leaves
    // nothing behind and the next call tries again. It copies the name because the entry is
    // destroyed by unload while the slot may live on with its holders.
    auto slot = std::make_shared<detail::AssetSlot>();
    slot->name = e.name;
    slot->kind = e.kind;
    slot->type = info->type;
    slot->payload = std::move(payload);
    cache_[index] = slot;
    return slot;
}

// ---- Unloading

void Bundle::unload(bool unloadLoadedAssets) {
    if (!open_) return;
    // The slots have to be marked before the cache is cleared, since the cache is the bundle's
    // only way to reach them. For the same reason unload(true) after unload(false) changes
    // nothing: the second call returns at once.
    if (unloadLoadedAssets) {
        // While the bundle is open, every asset taken from it that anyone still holds is in the cache.
        for (const auto& slot : cache_) {
            if (slot) slot->alive = false;
        }
    }
    open_ = false;
    cache_.clear();
    entries_.clear();
    byName_.clear();
    source_.reset();
}

int Bundle::dropUnused() {
    int dropped = 0;
    for (auto& slot : cache_) {
        // A use count of 1 means the cache is the only owner. A slot that is already dead is
        // dropped even if others still hold it, which gives up only the cache's share. The entry
        // itself stays in the index, so a later load decodes it afresh.
        if (slot && (slot.use_count() == 1 || !slot->alive)) {
            slot->alive = false;
            slot.reset();
            ++dropped;
        }
    }
    return dropped;
}

}  // namespace engine::assets
