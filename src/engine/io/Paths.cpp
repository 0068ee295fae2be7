#include "engine/io/Paths.h"

namespace engine::io {

namespace {
Paths g_paths;
}

const Paths& paths() { return g_paths; }

void setPaths(Paths paths) { g_paths = std::move(paths); }

}  // namespace engine::io
