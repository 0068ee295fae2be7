#pragma once

#include "app/FrameTask.h"
#include "engine/assets/AssetRef.h"
#include "engine/codec/Bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Where one resource lives: the bundle file (without ".pkg") and its folder below the data folder.
struct ResData {
    std::string AstbdlName;
    std::string FolderPath;

    ResData() = default;
    ResData(std::string astbdlName, std::string folderPath)
        : AstbdlName(std::move(astbdlName)), FolderPath(std::move(folderPath)) {}
    // From a full path "Folder/Name": both parts lower-cased.
    explicit ResData(std::string_view fullPath);

    // AstbdlName alone at the top of the data folder, else FolderPath + "/" + AstbdlName.
    std::string GetBundlePath() const;

    bool operator==(const ResData&) const = default;
};

// The resource index: resource name (case-sensitive) to its bundle. The file is XOR_BYTE-scrambled UTF-8 JSON,
// {"<name>": {"AstbdlName": "...", "FolderPath": "..."}, ...}.
class RMSData {
public:
    using Map = std::unordered_map<std::string, ResData>;

    RMSData() = default;
    // Routines hold the index by address, so it stays where it was made.
    RMSData(const RMSData&) = delete;
    RMSData& operator=(const RMSData&) = delete;

    // The index file's scramble byte (Secrets::RES_INDEX_XOR_BYTE).
    static std::uint8_t XOR_BYTE();

    // Reloads from the downloaded copy (or the shipped one when there is none yet); an unreadable file leaves the
    // index as it was, one that decodes to nothing falls back to LoadRaw.
    FrameTask Load();
    // Reloads from the shipped copy (Asset load type only).
    FrameTask LoadRaw();

    const Map& ResDataAy() const { return ResDataList; }
    bool ChkData(const std::string& key) const { return ResDataList.contains(key); }
    // Keeps the first entry of a key; a repeat logs a warning.
    void AddData(const std::string& key, const ResData& data);

    // Un-scrambles (in place) and decodes an index file's bytes; nullopt when it is not a JSON object. Entries
    // whose bundle path could leave the data folder are dropped with a warning.
    static std::optional<Map> Decode(engine::codec::Bytes& bytes);
    // The inverse, for the content tools and the tests.
    static engine::codec::Bytes Encode(const Map& map);

    Map ResDataList;
    // The index file last read that did not decode; empty once one decodes. The start-up names it when the
    // content cannot be read.
    std::string mUnreadFile;

private:
    // Reads and decodes one file; nullopt when it could not be read, an empty optional map inside when it did
    // not decode.
    FrameTask ReadFile(std::string path, std::shared_ptr<std::optional<std::optional<Map>>> out);

    // Expires with the index, so that a routine waiting on a web request does not outlive it.
    std::shared_ptr<char> mAlive = std::make_shared<char>();
};

// Holder of one load result; the object itself belongs to the engine.
class ResObj {
public:
    engine::AssetRef<> loadedObj;
    void DelObj() { loadedObj.reset(); }
};
using ResObjPtr = std::shared_ptr<ResObj>;

struct ObjCache {
    std::int32_t useNum = 0;
    engine::AssetRef<> tempObj;
};
