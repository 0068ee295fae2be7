#pragma once

#include "app/GConst.h"
#include "engine/codec/Bytes.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Everything the client's start-up reads, generated from the small sample tables: the resource server's tree and
// the files shipped in the client's data folder. Served by the resource peer, it brings a fresh client from its
// first frame to the login screen.
namespace support::app {

// Where every table goes: the two text tables the pre-start reads before any download ride in the common-text
// bundle, which is also shipped; every other table (and the model preloader's two) in the main data bundle.
inline constexpr std::string_view kMainDataBundle = "binarydata/maindata.pkg";
inline constexpr std::string_view kCommonTextBundle = "binarydata/stringdata_commstr.pkg";

struct SampleContent {
    // Path on the resource server (from its root) -> bytes. "@BASE@" stands for the peer's own base address, which
    // the resource peer puts in when it serves the file.
    std::map<std::string, engine::codec::Bytes> serverFiles;
    // Path under the client's data folder -> bytes. "@BASE@" stands for the peer's base address here too; the
    // caller substitutes it (ShippedFilesFor, WriteShippedFiles).
    std::map<std::string, engine::codec::Bytes> shippedFiles;
};

// content/ui of the source tree this build was made from.
std::string DefaultUiContentDir();

struct SampleOptions {
    // The server's Version.txt; the client goes on only when it equals the client's own version string.
    std::string version = std::string(GConst::BUNDLE_VERSION);
    // The addresses ServerIP.txt lists for the game server and the second server (the client's ports are its own).
    std::string gameServerHost = "127.0.0.1";
    std::string secondServerHost = "127.0.0.1";
    // Maintain.txt names the peer's own maintenance replies; false: Maintain.txt is empty (no service).
    bool maintenanceService = true;
    // Changes the sample tables (by file name) before they are packed, shipped and served.
    std::function<void(std::map<std::string, std::vector<std::uint8_t>, std::less<>>&)> editTables = nullptr;
    // The screens' layouts (content/ui of the source tree by default; see content/build/UiContent.h). Empty: no
    // layouts, and only the atlas of no sprites.
    std::string uiContentDir = DefaultUiContentDir();
};

SampleContent MakeSampleContent(const SampleOptions& options = {});

// The banner pictures of the sample co-op stages, by the names their screens ask for (stage i shows banner i).
std::vector<std::string> SampleCoopBanners();

// A server path from a path of the client's folder ("Version.txt", "binarydata/maindata.pkg") or of the list
// folder ("DataServerIP.txt"), as the client of this build asks for them.
std::string ServerPath(std::string_view clientFolderPath);
std::string ListServerPath(std::string_view listFolderPath);

// The shipped files with "@BASE@" replaced by baseUrl (which ends in "/").
std::map<std::string, engine::codec::Bytes> ShippedFilesFor(const SampleContent& content, std::string_view baseUrl);
// ShippedFilesFor written below dataDir (the client's data folder), folders made as needed; false with the reason.
bool WriteShippedFiles(const SampleContent& content, std::string_view baseUrl, const std::string& dataDir,
                       std::string& error);

}  // namespace support::app
