/*
 * Gathers assets for a test bundle and saves them. The typed add functions turn their input into a
 * payload and end in addRaw, which passes it to the writer; write and writeBinary save what the
 * writer holds. Errors go through ADD_FAILURE, which marks the test as failed without stopping it,
 * so a chain of calls runs on.
 */
#include "engine/testkit/BundleBuilder.h"

#include "engine/assets/TextureAsset.h"

#include <gtest/gtest.h>

namespace engine::testkit {

BundleBuilder& BundleBuilder::add(const Layout& layout) { return addLayout(layout.assetName(), layout.text()); }

BundleBuilder& BundleBuilder::addLayout(std::string name, std::string_view json) {
    return addRaw(std::move(name), assets::AssetKind::Prefab, codec::Bytes(json.begin(), json.end()));
}

BundleBuilder& BundleBuilder::addText(std::string name, std::string_view bytes) {
    return addRaw(std::move(name), assets::AssetKind::TextAsset, codec::Bytes(bytes.begin(), bytes.end()));
}

// Stored as the same kind as addText, but the buffer is moved in instead of copied.
BundleBuilder& BundleBuilder::addBytes(std::string name, codec::Bytes bytes) {
    return addRaw(std::move(name), assets::AssetKind::TextAsset, std::move(bytes));
}

BundleBuilder& BundleBuilder::addTexture(std::string name, int width, int height, int formatCode, codec::Bytes data,
                                         bool mipmaps) {
    assets::TextureHeader h;
    h.width = width;
    h.height = height;
    h.formatCode = formatCode;
    h.mipmaps = mipmaps;
    codec::Bytes payload = assets::encodeTexture(h, data);
    // An empty payload is taken as a refusal by encodeTexture. The message is made before the name
    // is moved away below.
    if (payload.empty()) ADD_FAILURE() << "texture " << name << ": " << width << "x" << height << " does not fit";
    return addRaw(std::move(name), assets::AssetKind::Texture2D, std::move(payload));
}

BundleBuilder& BundleBuilder::addRaw(std::string name, assets::AssetKind kind, codec::Bytes bytes) {
    std::string error;
    if (!writer_.add(name, kind, std::move(bytes), &error)) ADD_FAILURE() << "bundle builder: " << error;
    return *this;
}

std::string BundleBuilder::write() const {
    std::string error;
    // A default-constructed builder has no folder and can only use writeBinary, which takes its
    // own path. The folder is returned even after a failure, so the return value does not tell
    // whether the write worked.
    if (dir_.empty()) {
        ADD_FAILURE() << "bundle builder: write() needs the folder given to the constructor";
    } else if (!writer_.writeDirectory(dir_, error)) {
        ADD_FAILURE() << "bundle builder: " << error;
    }
    return dir_;
}

std::string BundleBuilder::writeBinary(const std::filesystem::path& path) const {
    std::string error;
    if (!writer_.writeBinary(path.string(), error)) ADD_FAILURE() << "bundle builder: " << error;
    return path.string();
}

}  // namespace engine::testkit
