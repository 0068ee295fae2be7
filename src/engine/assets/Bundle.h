#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetRef.h"
#include "engine/codec/Bytes.h"
#include "engine/core/Error.h"
#include "engine/core/StringMap.h"
#include "engine/tasks/AsyncOp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine::assets {

// One entry of a bundle's index.
struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::None;
    std::uint64_t offset = 0;  // binary form
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::string file;  // directory form: the file, relative to the folder
};

// Where a bundle's entries are read from: a binary file, bytes in memory, or a folder.
class BundleSource {
public:
    virtual ~BundleSource() = default;
    // The entry's payload; nullopt with the reason in `error`.
    virtual std::optional<codec::Bytes> read(const BundleEntry& entry, std::string& error) = 0;
    // Binary forms carry a CRC per entry, checked on every load.
    virtual bool checksCrc() const = 0;
};

// The binary container, little-endian:
//   0 "VBND", 4 u16 version = 1, 6 u16 flags = 0, 8 u32 count, 12 u64 index offset, 20 entry payloads;
//   index: count x {u16 name length, name (UTF-8), u8 kind, u64 offset, u64 size, u32 crc32}.
// Every entry lies between the header and the index, entries do not overlap, names are unique, non-empty and
// valid UTF-8. Anything else refuses the whole bundle.
struct BundleFormat {
    static constexpr std::string_view kMagic = "VBND";
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kMinIndexEntry = 2 + 1 + 8 + 8 + 4;  // an entry with a one-byte name

    // Checks the header and reads the index of a file of `fileSize` bytes; `readAt(offset, size)` gives bytes of
    // the file (nullopt past its end). Nullopt with the reason in `error` for a bundle that must be refused.
    static std::optional<std::vector<BundleEntry>> readIndex(
        std::uint64_t fileSize, const std::function<std::optional<codec::Bytes>(std::uint64_t, std::size_t)>& readAt,
        std::string& error);
    // A directory form's bundle.json: [{"name", "kind", "file"}]; kind by name or number. Files must stay inside
    // the folder.
    static std::optional<std::vector<BundleEntry>> readDirectoryIndex(std::string_view json, std::string& error);
};

// An open bundle: its index, the assets taken from it so far, and where it reads from. Main thread only.
class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // Opens a binary bundle file or a bundle folder (without registering it among the open bundles); null with the
    // reason in `error`.
    static std::shared_ptr<Bundle> openPath(const std::string& path, std::string& error);
    // A binary bundle held in memory (downloads), known by `id`.
    static std::shared_ptr<Bundle> openBytes(std::string id, codec::Bytes bytes, std::string& error);
    // A folder, its entries listed by bundle.json or, without one, found by walking it (kind by file extension).
    static std::shared_ptr<Bundle> openDirectory(const std::string& dir, std::string& error);

    Bundle(std::string id, std::vector<BundleEntry> entries, std::unique_ptr<BundleSource> source);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The path or address it was opened from.
    const std::string& id() const { return id_; }
    bool isOpen() const { return open_; }

    // In index order; empty once unloaded.
    std::vector<std::string> names() const;
    bool contains(std::string_view name) const;
    // None for a missing name.
    AssetKind kindOf(std::string_view name) const;

    // The asset of that name, decoded on first use and then shared. Null for a missing name or another kind (a
    // debug line), and for an entry that cannot be read, fails its CRC or cannot be decoded (an error line).
    template <class T>
    AssetRef<T> load(std::string_view name) {
        return AssetRef<T>(loadSlot(name, &typeid(T)));
    }
    // By kind rather than type; None takes any kind.
    AssetRef<> loadKind(std::string_view name, AssetKind kind);
    // The same, done in the routine phase of the next frame.
    template <class T>
    std::shared_ptr<AsyncOp<AssetRef<T>>> loadAsync(std::string name);

    // Closes the bundle. With false, every asset already taken stays alive for those holding it; with true, those
    // assets are unloaded too and every reference to them reads null.
    void unload(bool unloadLoadedAssets);
    // Forgets cached assets that nothing outside the bundle holds. Returns how many.
    int dropUnused();

private:
    std::shared_ptr<detail::AssetSlot> loadSlot(std::string_view name, const std::type_info* wanted,
                                                AssetKind kind = AssetKind::None);
    const BundleEntry* entry(std::string_view name) const;

    std::string id_;
    std::vector<BundleEntry> entries_;
    StringMap<std::size_t> byName_;
    std::vector<std::shared_ptr<detail::AssetSlot>> cache_;  // by entry index
    std::unique_ptr<BundleSource> source_;
    bool open_ = true;
};

// A reference to a bundle that reads null once the bundle is unloaded.
class BundleRef {
public:
    BundleRef() = default;
    BundleRef(std::nullptr_t) {}
    explicit BundleRef(std::shared_ptr<Bundle> bundle) : bundle_(std::move(bundle)) {}

    Bundle* get() const { return bundle_ && bundle_->isOpen() ? bundle_.get() : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const BundleRef& other) const { return get() == other.get(); }
    Bundle* operator->() const {
        Bundle* b = get();
        if (!b) throw Error("use of an unloaded bundle");
        return b;
    }
    Bundle& operator*() const { return *operator->(); }
    const std::shared_ptr<Bundle>& shared() const { return bundle_; }

private:
    std::shared_ptr<Bundle> bundle_;
};

namespace detail {

template <class T>
class LoadOp final : public AsyncOp<AssetRef<T>> {
public:
    LoadOp(std::shared_ptr<Bundle> bundle, std::string name) : bundle_(std::move(bundle)), name_(std::move(name)) {}
    void start() { this->begin(); }

protected:
    bool poll() override {
        this->setResult(bundle_ && bundle_->isOpen() ? bundle_->load<T>(name_) : AssetRef<T>());
        bundle_.reset();
        return true;
    }

private:
    std::shared_ptr<Bundle> bundle_;
    std::string name_;
};

}  // namespace detail

template <class T>
std::shared_ptr<AsyncOp<AssetRef<T>>> Bundle::loadAsync(std::string name) {
    auto op = std::make_shared<detail::LoadOp<T>>(weak_from_this().lock(), std::move(name));
    op->start();
    return op;
}

}  // namespace engine::assets
