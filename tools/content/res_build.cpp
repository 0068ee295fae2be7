// res_build: builds a resource server tree from a folder of assets.
//
//   res_build [--version N] <asset folder> <server tree out>
//
// Every folder two levels down in the asset folder ("ui/ui_login/") is a bundle folder, packed as the package
// "ui/ui_login.pkg"; one whose name holds "PNG" or "png" becomes a PNG container of its square ".vtex" textures.
// Every file two levels down ("Music/BGM024.mp3") is served as it is. The tree gets the file list, the resource
// index, Version.txt, Maintain.txt, the data-server and web-address lists and the maintenance replies; addresses
// are written as "@BASE@", which the resource peer replaces with its own.

#include "content/build/ResourceBuild.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int Usage(const char* self, FILE* out) {
    std::fprintf(out, "usage: %s [--version N] <asset folder> <server tree out>\n", self);
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "res_build";
    std::int64_t version = 1;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") return Usage(self, stdout);
        if (a == "--version") {
            if (i + 1 >= argc) return Usage(self, stderr);
            const std::string_view v = argv[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), version);
            if (ec != std::errc() || end != v.data() + v.size()) return Usage(self, stderr);
            continue;
        }
        args.emplace_back(a);
    }
    if (args.size() != 2) return Usage(self, stderr);
    std::string error;
    std::optional<content::ResourceTree> tree = content::ResourceTree::FromAssetFolder(args[0], version, error);
    if (!tree) {
        std::fprintf(stderr, "res_build: %s\n", error.c_str());
        return 1;
    }
    if (!tree->Write(args[1], error)) {
        std::fprintf(stderr, "res_build: %s\n", error.c_str());
        return 1;
    }
    for (const content::ListEntry& e : tree->List())
        std::printf("%-40s %6lld %s\n", e.path.c_str(), static_cast<long long>(e.version), e.md5.c_str());
    std::printf("%zu files, %zu index entries -> %s\n", tree->List().size(), tree->Index().size(), args[1].c_str());
    return 0;
}
