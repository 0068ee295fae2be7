#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"
#include "engine/testkit/AtlasBuilder.h"
#include "engine/testkit/LayoutBuilder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::testkit {

// Writes a bundle for a test, as a folder (write) or as a binary "VBND" file (writeBinary), through the same
// writer as the content packer:
//   testkit::BundleBuilder(t.dataDir() + "/Resources").add(box).addText("tables/items", "...").write();
// A name the writer refuses, or a write that fails, fails the test.
class BundleBuilder {
public:
    BundleBuilder() = default;
    explicit BundleBuilder(const std::filesystem::path& dir) : dir_(dir.string()) {}

    BundleBuilder& add(const Layout& layout);
    // The atlas and its texture.
    BundleBuilder& add(const AtlasBuilder& atlas);
    BundleBuilder& addLayout(std::string name, std::string_view json);
    BundleBuilder& addText(std::string name, std::string_view bytes);
    BundleBuilder& addBytes(std::string name, codec::Bytes bytes);
    // A "VTEX" texture of the given format code.
    BundleBuilder& addTexture(std::string name, int width, int height, int formatCode, codec::Bytes data,
                              bool mipmaps = false);
    // Any kind, payload as given.
    BundleBuilder& addRaw(std::string name, assets::AssetKind kind, codec::Bytes bytes);

    // The folder form at the builder's folder; returns that folder.
    std::string write() const;
    // The binary form at `path`; returns the path.
    std::string writeBinary(const std::filesystem::path& path) const;
    codec::Bytes binary() const { return writer_.binary(); }

    const assets::BundleWriter& writer() const { return writer_; }

private:
    std::string dir_;
    assets::BundleWriter writer_;
};

}  // namespace engine::testkit
