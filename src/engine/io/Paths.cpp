#include "engine/io/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::io {

namespace {
Paths g_paths;
}

const Paths& paths() { return g_paths; }

void setPaths(Paths paths) { g_paths = std::move(paths); }

Paths defaultPaths() {
    std::string persistent;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        persistent = std::string(xdg) + "/card-client";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        persistent = std::string(home) + "/.local/share/card-client";
    } else {
        persistent = "persistent";
    }
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    const std::string temporary = (ec ? std::string("/tmp") : tmp.string()) + "/card-client";
    return Paths(persistent, temporary, "content");
}

}  // namespace engine::io
