// content_pack: packs a bundle folder into one binary bundle ("VBND"), the form the game downloads.
//
//   content_pack <folder> <output.pkg>
//
// The folder's bundle.json lists its assets ([{"name", "kind", "file"}]); without one, every file is packed, its
// kind and asset name taken from its ending (".layout.json" a prefab, ".vtex" a texture, any other file a
// TextAsset named without its extension). The output is written atomically.

#include "engine/assets/AssetKind.h"
#include "engine/assets/BundleWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <output.pkg>\n", argc > 0 ? argv[0] : "content_pack");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string output = argv[2];
    std::string error;
    std::optional<engine::assets::BundleWriter> writer = engine::assets::BundleWriter::fromFolder(folder, error);
    if (!writer) {
        std::fprintf(stderr, "content_pack: %s: %s\n", folder.c_str(), error.c_str());
        return 1;
    }
    if (!writer->writeBinary(output, error)) {
        std::fprintf(stderr, "content_pack: %s\n", error.c_str());
        return 1;
    }
    std::size_t bytes = 0;
    for (const auto& item : writer->items()) {
        bytes += item.bytes.size();
        const std::string_view kind = engine::assets::kindName(item.kind);
        std::printf("%-20.*s %10zu  %s\n", static_cast<int>(kind.size()), kind.data(), item.bytes.size(),
                    item.name.c_str());
    }
    std::printf("%zu assets, %zu bytes of payload -> %s\n", writer->items().size(), bytes, output.c_str());
    return 0;
}
