/*
 * Builds bundles and decides which assets a plain folder contains. Items are gathered in memory by
 * add, either directly or through fromFolder, and then written as one binary image or as a folder
 * with a bundle.json. The suffix table ties file names to kinds in both directions, for scanning
 * and for writing. The output follows the rules that the readers in BundleFormat check, so add
 * refuses names that they would not accept.
 */
#include "engine/assets/BundleWriter.h"

#include "engine/codec/Json.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"

#include <array>
#include <unordered_set>
#include <utility>

namespace engine::assets {

namespace {

struct Suffix {
    std::string_view ending;
    AssetKind kind;
};

// Longest first within each family, so that ".layout.json" wins over a plain ".json".
constexpr std::array<Suffix, 9> kSuffixes = {{
    {".layout.json", AssetKind::Prefab},
    {".prefab.json", AssetKind::Prefab},
    {".vtex", AssetKind::Texture2D},
    {".wav", AssetKind::AudioClip},
    {".clip.json", AssetKind::AnimationClip},
    {".controller.json", AssetKind::AnimatorController},
    {".atlas.json", AssetKind::Atlas},
    {".font.json", AssetKind::Font},
    {".mat.json", AssetKind::Material},
}};

}  // namespace

// Returns the kind and puts the path without its ending into name, folders included:
// "ui/menu.layout.json" gives Prefab and "ui/menu". A file with no known ending becomes a
// TextAsset. An ending must have something before it, so a file called just ".wav" does not count
// as audio.
AssetKind kindForFile(std::string_view path, std::string& name) {
    const std::size_t slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const Suffix& s : kSuffixes) {
        if (file.size() > s.ending.size() && file.ends_with(s.ending)) {
            name = std::string(path.substr(0, path.size() - s.ending.size()));
            return s.kind;
        }
    }
    const std::size_t dot = file.rfind('.');
    // The dot is searched for in the file part only, so one in a folder name is not taken for an
    // extension. For "notes/readme.txt" the path has 16 characters, the file 10 and the dot is at
    // 6, so 16 - (10 - 6) = 12 characters remain: "notes/readme".
    name = std::string(dot == std::string_view::npos || dot == 0 ? path
                                                                 : path.substr(0, path.size() - (file.size() - dot)));
    return AssetKind::TextAsset;
}

// Takes the first table row of the kind, so a Prefab is written as ".layout.json" although
// ".prefab.json" is read as well. Kinds without a row get ".bin", which a scan would take for
// text; the kind stored in bundle.json is what preserves them.
std::string_view fileSuffix(AssetKind kind) {
    if (kind == AssetKind::TextAsset) return ".bytes";
    for (const Suffix& s : kSuffixes) {
        if (s.kind == kind) return s.ending;
    }
    return ".bin";
}

std::optional<std::vector<BundleEntry>> scanFolder(const std::string& dir, std::string& error) {
    std::vector<BundleEntry> entries;
    std::unordered_set<std::string> names;
    for (const std::string& full : io::listFiles(dir, {}, true)) {
        if (full.size() <= dir.size() + 1) continue;
        const std::string relative = full.substr(dir.size() + 1);
        // Leaves out the index itself and whatever is hidden at any depth, such as ".git/config"
        // or "ui/.cache/x".
        if (relative == "bundle.json" || relative.starts_with('.') || relative.find("/.") != std::string::npos) {
            continue;
        }
        BundleEntry e;
        e.kind = kindForFile(relative, e.name);
        e.file = relative;
        // Names lose their endings, so "click.wav" and "click.vtex" would both be "click". The
        // scan fails rather than letting the listing order choose one.
        if (!names.insert(e.name).second) {
            error = "two files give the asset name " + e.name;
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// An existing bundle.json decides alone: files it does not list are not part of the bundle, and a
// malformed one is an error, with no fallback to scanning the folder.
std::optional<std::vector<BundleEntry>> folderEntries(const std::string& dir, std::string& error) {
    const std::string index = dir + "/bundle.json";
    if (io::exists(index)) {
        std::optional<std::string> text = io::readText(index);
        if (!text) {
            error = "cannot read " + index;
            return std::nullopt;
        }
        return BundleFormat::readDirectoryIndex(*text, error);
    }
    if (!io::isDirectory(dir)) {
        error = "no such folder " + dir;
        return std::nullopt;
    }
    return scanFolder(dir, error);
}

bool BundleWriter::add(std::string name, AssetKind kind, codec::Bytes bytes, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (kind == AssetKind::None) return fail("an asset needs a kind");
    // The length limit comes from the 16-bit name length in the binary index. The path rule
    // applies because writeDirectory uses the name as a file path below its folder. A refused item
    // leaves the writer unchanged.
    if (name.empty() || name.size() > 0xffff || !detail::validUtf8(name) || !detail::safeRelativePath(name)) {
        return fail("the name \"" + name + "\" cannot be used");
    }
    for (const Item& item : items_) {
        if (item.name == name) return fail("the name " + name + " is already taken");
    }
    items_.push_back({std::move(name), kind, std::move(bytes)});
    return true;
}

codec::Bytes BundleWriter::binary() const {
    // Leaves 20 bytes for the header, which can be filled in only at the end, when the index
    // offset is known. One item "a" of 5 bytes lies at 20, the index starts at 25 and takes 24
    // bytes, and the result has 49.
    codec::Bytes out(BundleFormat::kHeaderSize);
    std::vector<std::uint64_t> offsets;
    offsets.reserve(items_.size());
    for (const Item& item : items_) {
        offsets.push_back(out.size());
        out.insert(out.end(), item.bytes.begin(), item.bytes.end());
    }
    const std::uint64_t indexOffset = out.size();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        codec::appendLittleEndian(out, item.name.size(), 2);
        out.insert(out.end(), item.name.begin(), item.name.end());
        out.push_back(static_cast<std::uint8_t>(item.kind));
        codec::appendLittleEndian(out, offsets[i], 8);
        codec::appendLittleEndian(out, item.bytes.size(), 8);
        codec::appendLittleEndian(out, codec::crc32(item.bytes), 4);
    }
    codec::Bytes header;
    header.insert(header.end(), BundleFormat::kMagic.begin(), BundleFormat::kMagic.end());
    codec::appendLittleEndian(header, BundleFormat::kVersion, 2);
    codec::appendLittleEndian(header, 0, 2);
    codec::appendLittleEndian(header, items_.size(), 4);
    codec::appendLittleEndian(header, indexOffset, 8);
    // The header fields add up to 4 + 2 + 2 + 4 + 8 = 20 bytes, exactly the space left for them. A
    // new field would need a larger kHeaderSize, or this copy would run over the first payload.
    std::copy(header.begin(), header.end(), out.begin());
    return out;
}

bool BundleWriter::writeBinary(const std::string& path, std::string& error) const {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) io::createDirectories(path.substr(0, slash));
    if (!io::writeAtomic(path, binary())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool BundleWriter::writeDirectory(const std::string& dir, std::string& error) const {
    if (!io::createDirectories(dir)) {
        error = "cannot create " + dir;
        return false;
    }
    codec::Json index = codec::Json::array();
    for (const Item& item : items_) {
        const std::string file = item.name + std::string(fileSuffix(item.kind));
        const std::string path = dir + "/" + file;
        const std::size_t slash = path.rfind('/');
        // A name such as "ui/menu" needs its own subfolder, so the parent is created for each
        // item. The slash is always found, because the path was joined with one.
        if (!io::createDirectories(path.substr(0, slash)) || !io::writeAll(path, item.bytes)) {
            error = "cannot write " + path;
            return false;
        }
        const std::string_view kind = kindName(item.kind);
        codec::Json entry = {{"name", item.name}};
        // A kind without a name is written as its number; readDirectoryIndex accepts both forms.
        if (kind.empty()) {
            entry["kind"] = static_cast<int>(item.kind);
        } else {
            entry["kind"] = std::string(kind);
        }
        entry["file"] = file;
        index.push_back(std::move(entry));
    }
    // Written last, so a new index appears only after every file it lists has been written. If an
    // item fails earlier, the files already written stay in the folder.
    if (!io::writeAtomic(dir + "/bundle.json", codec::dumpJson(index))) {
        error = "cannot write " + dir + "/bundle.json";
        return false;
    }
    return true;
}

std::optional<BundleWriter> BundleWriter::fromFolder(const std::string& dir, std::string& error) {
    std::optional<std::vector<BundleEntry>> entries = folderEntries(dir, error);
    if (!entries) return std::nullopt;
    BundleWriter writer;
    for (BundleEntry& e : *entries) {
        std::optional<codec::Bytes> bytes = io::readAll(dir + "/" + e.file);
        if (!bytes) {
            error = "cannot read " + e.file;
            return std::nullopt;
        }
        // Passing through add applies the writer's name rules to entries that came from a scan or
        // from bundle.json, neither of which checks the name's length or its UTF-8. One refused
        // entry fails the whole folder.
        if (!writer.add(e.name, e.kind, std::move(*bytes), &error)) return std::nullopt;
    }
    return writer;
}

}  // namespace engine::assets
