/*
 * Assembles a resource server's files in memory and can write them to disk. The Add methods share
 * one gate, Listed, which checks a path, records its list entry and keeps the bytes exactly as
 * served; bundles and PNG containers then also enter their resource names in the index. The file
 * list, index and small text files are generated only when Files is called, from whatever the tree
 * holds at that moment, and Write saves that result. FromAssetFolder drives the same Add methods
 * from a folder on disk, so both routes obey the same path rules.
 */
#include "content/build/ResourceBuild.h"

#include "app/Secrets.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Xor.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "res/RMSGlobal.h"

#include <algorithm>
#include <filesystem>

namespace content {

namespace {

// The result is false in every case, so a caller can refuse in one statement; a null error pointer
// just drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// The size test has to come first: with a suffix longer than s the unsigned subtraction would wrap
// round.
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "ui/ui_login.pkg" -> {"ui", "ui_login"}.
std::pair<std::string, std::string> SplitBundlePath(const std::string& path) {
    // Cuts four characters without looking at them, so callers check the package extension before
    // they split.
    std::string stem = path.substr(0, path.size() - 4);
    const std::size_t slash = stem.rfind('/');
    // A path without a slash gives an empty folder and the whole stem as the name.
    if (slash == std::string::npos) return {std::string(), stem};
    return {stem.substr(0, slash), stem.substr(slash + 1)};
}

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace

Bytes MakePackage(ByteView content) { return engine::codec::deflate(content); }

// The side is stored low byte first: 256 becomes 0x00, 0x01. Compression comes before the XOR, so
// a reader must undo the XOR over the whole buffer before it can inflate anything.
Bytes MakePngResource(std::uint16_t side, std::uint8_t formatCode, ByteView raw) {
    Bytes inner;
    inner.reserve(raw.size() + 3);
    inner.push_back(static_cast<std::uint8_t>(side & 0xFF));
    inner.push_back(static_cast<std::uint8_t>(side >> 8));
    inner.push_back(formatCode);
    inner.insert(inner.end(), raw.begin(), raw.end());
    Bytes out = engine::codec::deflate(inner);
    engine::codec::xorInPlace(out, RMSGlobal::PNG_XOR_BYTE());
    return out;
}

// One bad record refuses the whole container, while an empty record list is valid and gives empty
// content.
std::optional<Bytes> PngContainerContent(const std::vector<PngRecord>& records) {
    Bytes out;
    for (const PngRecord& r : records) {
        // The limits follow from the record layout: the name length has a single byte, and the
        // data length is read as a signed 32-bit number. A slash is refused because the
        // container's own path serves as the folder of its records in the index.
        if (r.name.empty() || r.name.size() > 255 || !RMSGlobal::ChkSafeFileName(r.name) ||
            r.name.find('/') != std::string::npos || r.data.size() > 0x7FFFFFFF)
            return std::nullopt;
        const auto len = static_cast<std::uint32_t>(r.data.size());
        // Writes the length low byte first: 300 bytes of data give 0x2C, 0x01, 0x00, 0x00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(len >> (8 * i)));
        out.push_back(static_cast<std::uint8_t>(r.name.size()));
        out.insert(out.end(), r.name.begin(), r.name.end());
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
}

// An entry without an MD5 keeps both separators, so its line ends in "||", as in
// "Music/BGM024.mp3||3||".
std::string FileListText(const std::vector<ListEntry>& entries) {
    std::string text;
    for (const ListEntry& e : entries) {
        text += e.path;
        text += "||";
        text += std::to_string(e.version);
        text += "||";
        text += e.md5;
        text += '\n';
    }
    return text;
}

Bytes ResIndexFile(const RMSData::Map& index) { return RMSData::Encode(index); }

std::string ScrambleKeys() {
    return "png " + std::to_string(RMSGlobal::PNG_XOR_BYTE()) + ", index " + std::to_string(RMSData::XOR_BYTE());
}

// Reads width and height as little-endian 16-bit values at offsets 4 and 6 and the format code at
// offset 8. The rest of the twelve-byte header is skipped, and the pixel data after it passes on
// unchanged.
std::optional<Bytes> PngResourceFromVtex(ByteView vtex) {
    constexpr std::size_t kHeader = 12;
    if (vtex.size() < kHeader || vtex[0] != 'V' || vtex[1] != 'T' || vtex[2] != 'E' || vtex[3] != 'X')
        return std::nullopt;
    const auto width = static_cast<std::uint16_t>(vtex[4] | (vtex[5] << 8));
    const auto height = static_cast<std::uint16_t>(vtex[6] | (vtex[7] << 8));
    // A PNG resource stores a single side, so a picture with two different sides could not be
    // described by it.
    if (width != height || width == 0) return std::nullopt;
    return MakePngResource(width, vtex[8], vtex.subspan(kHeader));
}

// Members are initialised in declaration order, and versionText is declared before clientVersion_,
// so the version is copied before it is moved from. Declaring versionText after clientVersion_
// would leave it with a moved-from string.
ResourceTree::ResourceTree(std::string region, std::string clientVersion)
    : versionText(clientVersion), region_(std::move(region)), clientVersion_(std::move(clientVersion)) {}

std::string ResourceTree::ClientFolder() const {
    return std::string(RMSGlobal::RESOURCES_DIR) + region_ + std::string(RMSGlobal::ASSETBUNDLE_PATH) + clientVersion_ +
           "/";
}

std::string ResourceTree::ListFolder() const { return std::string(RMSGlobal::RESOURCES_DIR) + region_ + "/"; }

// Every listed file passes through here. All checks run before the first change, so a refused path
// leaves the list and the stored bytes as they were.
bool ResourceTree::Listed(const std::string& path, std::int64_t version, std::string md5, Bytes stored,
                          std::string* error) {
    if (path.empty() || !RMSGlobal::ChkSafeFileName(path)) return Fail(error, "unsafe path \"" + path + "\"");
    // Files generates these two under the same folder, and its emplace keeps the first file of a
    // name: a listed file called like one of them would push out the generated one.
    if (path == RMSGlobal::ASSET_DATA_FILE_LIST || path == RMSGlobal::RESMAGDATA_FILE)
        return Fail(error, "reserved path \"" + path + "\"");
    // The list is a vector and the bytes are a map; refusing repeats keeps exactly one list line
    // for each stored file.
    if (listed_.contains(path)) return Fail(error, "repeated path \"" + path + "\"");
    list_.push_back({path, version, std::move(md5)});
    listed_.emplace(path, std::move(stored));
    return true;
}

// The MD5 is taken from the content before compression, so it must be compared after inflating,
// not with the served bytes.
bool ResourceTree::AddPackage(const std::string& path, ByteView content, std::int64_t version, std::string* error) {
    if (!EndsWith(path, RMSGlobal::PACKAGE_DATA_EXT)) return Fail(error, "not a package: \"" + path + "\"");
    return Listed(path, version, engine::codec::md5Hex(content), MakePackage(content), error);
}

bool ResourceTree::AddBundle(const std::string& path, const engine::assets::BundleWriter& bundle, std::int64_t version,
                             std::string* error) {
    // Adding the package first means that a refused path never reaches the index, and that the
    // extension is known to be right when the path is split.
    if (!AddPackage(path, bundle.binary(), version, error)) return false;
    const auto [folder, name] = SplitBundlePath(path);
    // Each asset name points at the bundle that holds it. When two bundles carry the same name,
    // the one added later wins the index entry.
    for (const auto& item : bundle.items()) index_.insert_or_assign(item.name, ResData(name, folder));
    return true;
}

bool ResourceTree::AddPngContainer(const std::string& path, const std::vector<PngRecord>& records, std::int64_t version,
                                   std::string* error) {
    if (!EndsWith(path, RMSGlobal::PACKAGE_DATA_EXT)) return Fail(error, "not a package: \"" + path + "\"");
    const auto [folder, name] = SplitBundlePath(path);
    if (!RMSGlobal::ChkIsPNGData(name)) return Fail(error, "not a PNG container name: \"" + path + "\"");
    std::optional<Bytes> inner = PngContainerContent(records);
    if (!inner) return Fail(error, "bad record name in \"" + path + "\"");
    if (!AddPackage(path, *inner, version, error)) return false;
    // Here the container acts as a folder and the record as the file in it: a record of
    // "l2dpng/l2dpng00000.pkg" is indexed under its own name in the folder "l2dpng/l2dpng00000". A
    // bundle's assets are indexed by the bundle's name instead.
    const std::string recordFolder = folder.empty() ? name : folder + "/" + name;
    for (const PngRecord& r : records) index_.insert_or_assign(r.name, ResData(r.name, recordFolder));
    return true;
}

bool ResourceTree::AddFile(const std::string& path, Bytes bytes, std::int64_t version, std::string* error) {
    // Sends packages to AddPackage, which compresses them and lists an MD5; this method does
    // neither.
    if (EndsWith(path, RMSGlobal::PACKAGE_DATA_EXT)) return Fail(error, "use AddPackage for \"" + path + "\"");
    return Listed(path, version, std::string(), std::move(bytes), error);
}

// Replaces an entry of the same name, so the order against AddBundle and AddPngContainer matters:
// the last call wins. The bundle path isn't compared with the listed files.
void ResourceTree::AddIndex(const std::string& resName, const std::string& bundlePath) {
    index_.insert_or_assign(resName, ResData(bundlePath));
}

std::map<std::string, Bytes> ResourceTree::Files() const {
    std::map<std::string, Bytes> files;
    const std::string client = ClientFolder();
    for (const auto& [path, bytes] : listed_) files.emplace(client + path, bytes);
    files.emplace(client + std::string(RMSGlobal::ASSET_DATA_FILE_LIST), TextBytes(FileListText(list_)));
    files.emplace(client + std::string(RMSGlobal::RESMAGDATA_FILE), ResIndexFile(index_));
    files.emplace(client + std::string(RMSGlobal::VERSION_FILE), TextBytes(versionText));
    files.emplace(client + std::string(RMSGlobal::MAINTAIN_FILE), TextBytes(maintainText));
    if (!serverIpText.empty()) files.emplace(client + std::string(RMSGlobal::SERVER_IP_FILE), TextBytes(serverIpText));
    std::string servers;
    for (const auto& [name, address] : dataServers) servers += name + "||" + address + "\n";
    std::string urls;
    // A key without an address becomes a line of its own, with no separator.
    for (const auto& [key, address] : webUrls) urls += address.empty() ? key + "\n" : key + "||" + address + "\n";
    files.emplace(ListFolder() + std::string(RMSGlobal::DATA_SERVER_IP_FILE), TextBytes(servers));
    files.emplace(ListFolder() + std::string(RMSGlobal::WEB_URL_LIST_FILE), TextBytes(urls));
    // These two lie at the tree root, outside the client folder, where the default maintainText
    // points. They stay here even if a caller changes that text.
    files.emplace("maintain/c_status", TextBytes(maintainStatus));
    files.emplace("maintain/c_mycard_btn", TextBytes(mycardBtn));
    return files;
}

// Stops at the first failure and names that file; files written before it remain on disk.
bool ResourceTree::Write(const std::string& dir, std::string& error) const {
    for (const auto& [path, bytes] : Files()) {
        const std::string full = dir + "/" + path;
        const std::string parent = engine::assets::detail::fromPath(engine::assets::detail::toPath(full).parent_path());
        if (!engine::io::createDirectories(parent) || !engine::io::writeAtomic(full, bytes)) {
            error = "cannot write " + full;
            return false;
        }
    }
    return true;
}

std::optional<ResourceTree> ResourceTree::FromAssetFolder(const std::string& dir, std::int64_t version,
                                                          std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = engine::assets::detail::toPath(dir);
    if (!fs::is_directory(root, ec)) {
        error = "not a folder: " + dir;
        return std::nullopt;
    }
    // Walked in sorted order so that a tree built twice is byte for byte the same.
    auto sorted = [&](const fs::path& p) {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(p, ec)) {
            const std::string name = engine::assets::detail::fromPath(e.path().filename());
            // Names that start with a dot are skipped at both levels of the walk.
            if (!name.empty() && name.front() != '.') out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // The tree takes the default region and client version, as the folder supplies neither.
    ResourceTree tree;
    for (const fs::path& top : sorted(root)) {
        // Loose files directly under the root are passed over; only what lies inside a folder is
        // taken.
        if (!fs::is_directory(top, ec)) continue;
        const std::string folder = engine::assets::detail::fromPath(top.filename());
        for (const fs::path& item : sorted(top)) {
            const std::string name = engine::assets::detail::fromPath(item.filename());
            const std::string itemDir = engine::assets::detail::fromPath(item);
            if (fs::is_directory(item, ec)) {
                const std::string path = folder + "/" + name + ".pkg";
                if (RMSGlobal::ChkIsPNGData(name)) {
                    std::vector<PngRecord> records;
                    for (const std::string& file : engine::io::listFiles(itemDir, ".vtex")) {
                        auto bytes = engine::io::readAll(file);
                        // An unreadable file and a wrong texture both end as an empty result and
                        // share one error message.
                        std::optional<Bytes> png = bytes ? PngResourceFromVtex(*bytes) : std::nullopt;
                        if (!png) {
                            error = file + ": not a square VTEX texture";
                            return std::nullopt;
                        }
                        std::string recName =
                            engine::assets::detail::fromPath(engine::assets::detail::toPath(file).filename());
                        // Cuts the five characters of ".vtex", so "face.vtex" is recorded as
                        // "face".
                        recName.resize(recName.size() - 5);
                        records.push_back({std::move(recName), std::move(*png)});
                    }
                    if (!tree.AddPngContainer(path, records, version, &error)) return std::nullopt;
                } else {
                    std::optional<engine::assets::BundleWriter> bundle =
                        engine::assets::BundleWriter::fromFolder(itemDir, error);
                    if (!bundle) {
                        error = itemDir + ": " + error;
                        return std::nullopt;
                    }
                    if (!tree.AddBundle(path, *bundle, version, &error)) return std::nullopt;
                }
            } else {
                auto bytes = engine::io::readAll(itemDir);
                if (!bytes) {
                    error = "cannot read " + itemDir;
                    return std::nullopt;
                }
                const std::string path = folder + "/" + name;
                // The bytes of a ".pkg" file are taken as content still to be compressed, and its
                // assets get no index entries. Only the other branch may move the bytes away,
                // since AddPackage just views them.
                const bool ok = EndsWith(path, RMSGlobal::PACKAGE_DATA_EXT)
                                    ? tree.AddPackage(path, *bytes, version, &error)
                                    : tree.AddFile(path, std::move(*bytes), version, &error);
                if (!ok) return std::nullopt;
            }
        }
    }
    return tree;
}

}  // namespace content
