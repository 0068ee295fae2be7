#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/assets/Bundle.h"
#include "engine/codec/Bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

// The file endings of a bundle folder: a file's kind and asset name when a folder has no bundle.json
// ("ui/UI_MsgBox.layout.json" is the prefab "ui/UI_MsgBox"; any other file is a TextAsset named without its last
// extension, "binarydata/Item_C.bytes" is "binarydata/Item_C").
AssetKind kindForFile(std::string_view relativePath, std::string& name);
// The ending a writer gives a kind's files: ".layout.json", ".vtex", ".bytes", ...
std::string_view fileSuffix(AssetKind kind);
// The entries of a folder without bundle.json, walked in path order; bundle.json and hidden files are left out.
// Nullopt when two files give the same asset name.
std::optional<std::vector<BundleEntry>> scanFolder(const std::string& dir, std::string& error);
// The entries of a bundle folder: those its bundle.json lists, or without one those scanFolder finds.
std::optional<std::vector<BundleEntry>> folderEntries(const std::string& dir, std::string& error);

// Collects assets and writes them as a binary bundle or as a bundle folder. Shared by the content packer and
// the test fixtures, so that both forms always match what the loader reads.
class BundleWriter {
public:
    struct Item {
        std::string name;
        AssetKind kind = AssetKind::None;
        codec::Bytes bytes;
    };

    // False, and nothing added, for kind None or a name that is empty, repeated, not UTF-8, longer than 65535
    // bytes, or not a relative path inside a folder ("..", a leading "/", a backslash).
    bool add(std::string name, AssetKind kind, codec::Bytes bytes, std::string* error = nullptr);
    const std::vector<Item>& items() const { return items_; }

    // The "VBND" container: header, payloads in the order added, then the index.
    codec::Bytes binary() const;
    // Written atomically (temporary file and rename).
    bool writeBinary(const std::string& path, std::string& error) const;
    // bundle.json and one file per asset (name plus the kind's ending), folders created as needed.
    bool writeDirectory(const std::string& dir, std::string& error) const;

    // Every asset of a bundle folder, listed by its bundle.json or walked by file ending.
    static std::optional<BundleWriter> fromFolder(const std::string& dir, std::string& error);

private:
    std::vector<Item> items_;
};

namespace detail {
// UTF-8 paths to and from the file system's own.
std::filesystem::path toPath(std::string_view utf8);
std::string fromPath(const std::filesystem::path& path);
bool validUtf8(std::string_view text);
// Relative, with no ".." segment, no backslash and no NUL.
bool safeRelativePath(std::string_view path);
}  // namespace detail

}  // namespace engine::assets
