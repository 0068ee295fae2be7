// atlas_pack: packs a folder of PNG pictures into an atlas and its RGBA32 texture, added to a bundle folder.
//
//   atlas_pack <png folder> <atlas name> <bundle folder>
//
// The bundle folder is created when missing; an existing one keeps its other assets. An optional borders.json
// in the picture folder gives sliced borders per picture.

#include "content/build/AtlasBuild.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <png folder> <atlas name> <bundle folder>\n",
                     argc > 0 ? argv[0] : "atlas_pack");
        return 2;
    }
    const std::string pictures = argv[1];
    const std::string name = argv[2];
    const std::string bundle = argv[3];
    std::string error;
    engine::assets::BundleWriter writer;
    if (std::filesystem::exists(std::filesystem::path(bundle) / "bundle.json")) {
        std::optional<engine::assets::BundleWriter> existing = engine::assets::BundleWriter::fromFolder(bundle, error);
        if (!existing) {
            std::fprintf(stderr, "atlas_pack: %s: %s\n", bundle.c_str(), error.c_str());
            return 1;
        }
        // The atlas being packed again replaces its old entries.
        for (const auto& item : existing->items()) {
            if (item.name == name || item.name == name + "_tex") continue;
            writer.add(item.name, item.kind, item.bytes);
        }
    }
    if (!content::PackAtlasFolder(pictures, name, writer, error) || !writer.writeDirectory(bundle, error)) {
        std::fprintf(stderr, "atlas_pack: %s\n", error.c_str());
        return 1;
    }
    std::printf("atlas %s -> %s\n", name.c_str(), bundle.c_str());
    return 0;
}
