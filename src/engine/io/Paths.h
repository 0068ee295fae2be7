#pragma once

#include <string>
#include <utility>

namespace engine::io {

// The engine's file roots, as UTF-8 paths without a trailing separator.
class Paths {
public:
    Paths() = default;
    Paths(std::string persistent, std::string temporary, std::string data)
        : persistent_(std::move(persistent)), temporary_(std::move(temporary)), data_(std::move(data)) {}

    // Survives restarts: settings, downloaded content, lists.
    const std::string& persistent() const { return persistent_; }
    // May be cleared by the system between runs.
    const std::string& temporary() const { return temporary_; }
    // Shipped with the application; read only.
    const std::string& data() const { return data_; }

private:
    std::string persistent_;
    std::string temporary_;
    std::string data_;
};

// Set by the runtime on the main thread when the engine is created, before any worker starts;
// workers only read them afterwards. Empty paths until then.
const Paths& paths();
void setPaths(Paths paths);

// The real application's folders: $XDG_DATA_HOME/card-client (or ~/.local/share/card-client), the
// system's temporary folder plus card-client, and "content".
Paths defaultPaths();

}  // namespace engine::io
