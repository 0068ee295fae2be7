#pragma once

#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"
#include "res/RMSData.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Builds the resource server's tree: packages, PNG containers, the file list, the resource index and the small
// server files, from in-memory assets or from a folder. Tests and the sample content are generated with it, so
// the formats here are the ones the downloader and the loader read, never hand-made.
namespace content {

using engine::codec::Bytes;
using engine::codec::ByteView;

// Stands for the address of whoever serves the tree (the resource peer puts its own base URL, ending in "/", in
// its place), so that a tree written once works on any port.
inline constexpr std::string_view kBaseUrlToken = "@BASE@";

// One line of a file list.
struct ListEntry {
    std::string path;
    std::int64_t version = 0;
    std::string md5;  // of the inflated content; empty: no check
};

// A package: one zlib stream of the stored content.
Bytes MakePackage(ByteView content);
// A PNG resource: zlib of [u16 side][u8 format code][raw data], every byte XORed with the PNG scramble byte.
Bytes MakePngResource(std::uint16_t side, std::uint8_t formatCode, ByteView raw);
// One record of a PNG container (data is a PNG resource).
struct PngRecord {
    std::string name;
    Bytes data;
};
// The inflated content of a PNG container: records of [i32 LE length][u8 name length][name][data]. Empty names,
// names over 255 bytes or with a separator are refused (nullopt).
std::optional<Bytes> PngContainerContent(const std::vector<PngRecord>& records);
// "path||version||MD5\n" per entry, in the given order.
std::string FileListText(const std::vector<ListEntry>& entries);
// The scrambled JSON index (RMSData's format and byte).
Bytes ResIndexFile(const RMSData::Map& index);
// The scramble bytes that content made now is scrambled with (the PNG resources' and the index's, as the
// process's keys give them), as a text: content made under one text reads as garbage under another, so what keeps
// made content for later names it by this text too.
std::string ScrambleKeys();

// The server tree of one client version, in memory. Paths given to add* are list paths ("ui/ui_login.pkg");
// files() places them under the client's folder.
class ResourceTree {
public:
    // The client folder: "Resources" + region + "/ANDROID/" + clientVersion + "/".
    explicit ResourceTree(std::string region = "_TW", std::string clientVersion = "1.0.51");

    // A bundle as a package; every asset name enters the index under this bundle. False for an unsafe path or a
    // path that is not ".pkg".
    bool AddBundle(const std::string& path, const engine::assets::BundleWriter& bundle, std::int64_t version,
                   std::string* error = nullptr);
    // A PNG container ("l2dpng/l2dpng00000.pkg"); each record name enters the index in the container's folder.
    bool AddPngContainer(const std::string& path, const std::vector<PngRecord>& records, std::int64_t version,
                         std::string* error = nullptr);
    // Any other listed file, stored as given (no MD5 is listed for it).
    bool AddFile(const std::string& path, Bytes bytes, std::int64_t version, std::string* error = nullptr);
    // A listed package with its stored content; the MD5 is that of the content.
    bool AddPackage(const std::string& path, ByteView content, std::int64_t version, std::string* error = nullptr);
    // Adds an index entry by hand (resource name -> bundle path without ".pkg").
    void AddIndex(const std::string& resName, const std::string& bundlePath);

    // Server files in the client folder, not listed.
    std::string versionText;                                              // Version.txt; defaults to the client version
    std::string maintainText = std::string(kBaseUrlToken) + "maintain/";  // Maintain.txt
    // The maintenance service's replies, served at maintainText + "c_status" / "c_mycard_btn".
    std::string maintainStatus = R"({"msg":{"status":"0","msg":""}})";
    std::string mycardBtn = R"({"ios_status":"false","android_status":"false"})";
    // The list server's lists, "Resources" + region + "/": name -> address.
    std::vector<std::pair<std::string, std::string>> dataServers = {{"Release", std::string(kBaseUrlToken)}};
    std::vector<std::pair<std::string, std::string>> webUrls;
    // ServerIP.txt (the game-server list) as its whole text; not written when empty.
    std::string serverIpText;

    const std::vector<ListEntry>& List() const { return list_; }
    const RMSData::Map& Index() const { return index_; }
    // The client folder and the list folder, relative to the tree root, each ending in "/".
    std::string ClientFolder() const;
    std::string ListFolder() const;

    // Every file of the tree by its path from the tree root: the listed files, FileListData.txt, ResMagData.txt,
    // Version.txt, Maintain.txt, ServerIP.txt, the two lists and "maintain/c_status", "maintain/c_mycard_btn".
    std::map<std::string, Bytes> Files() const;
    // Files() below dir, each written atomically.
    bool Write(const std::string& dir, std::string& error) const;

    // A tree from a folder of assets: every folder two levels down ("ui/ui_login/") is a bundle folder packed as
    // "ui/ui_login.pkg" (a folder whose name holds "PNG" or "png" becomes a PNG container of its ".vtex" square
    // textures instead); every file two levels down ("Music/BGM024.mp3") is a listed file as it is. Every file
    // gets `version`.
    static std::optional<ResourceTree> FromAssetFolder(const std::string& dir, std::int64_t version,
                                                       std::string& error);

private:
    bool Listed(const std::string& path, std::int64_t version, std::string md5, Bytes stored, std::string* error);

    std::string region_;
    std::string clientVersion_;
    std::vector<ListEntry> list_;
    std::map<std::string, Bytes> listed_;  // list path -> bytes as served
    RMSData::Map index_;
};

// A ".vtex" texture asset's square picture as a PNG resource; nullopt when it is not a square VTEX.
std::optional<Bytes> PngResourceFromVtex(ByteView vtex);

}  // namespace content
