/*
 * Opens bundles, keeps the list of open ones and finds assets by name across them and the built-in
 * resources. Look-ups reach the engine's AssetState through Assets_cpp::state, which opens the
 * built-in folder on the way. An async open is polled until it has a bundle, then passes it to
 * Bundles::add, which refuses duplicates and registers the bundle's prefabs as scenes. Closed
 * bundles can stay listed until the next add, so code that walks the list tests isOpen.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/BundleWriter.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"

#include <filesystem>

namespace engine::assets {

namespace {

constexpr std::string_view kAssetsSender = "Bundle";

namespace Assets_cpp {
// The built-in scenes become loadable with the first use of the module; the folder itself is read then, not when
// the engine starts, so whatever is placed there before that first use is seen.
AssetState& state() {
    AssetState& s = assetState();
    // Called on the member, not through resources(), which comes through here itself and would
    // recurse without end.
    s.resources.bundle();
    return s;
}
}  // namespace Assets_cpp

// Two opens of one bundle are told apart by path, however it was written.
std::string identity(std::string_view pathOrUrl) {
    std::string_view path = pathOrUrl;
    if (path.starts_with("file://")) {
        path.remove_prefix(7);
    } else if (path.find("://") != std::string_view::npos) {
        return std::string(pathOrUrl);
    }
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(detail::toPath(path), ec);
    if (ec) p = detail::toPath(path);
    std::string key = detail::fromPath(p.lexically_normal());
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

class OpenOp final : public AsyncOp<BundleRef> {
public:
    explicit OpenOp(std::string path) : path_(std::move(path)) {}
    OpenOp(std::string url, std::shared_ptr<net::WebRequest> request)
        : path_(std::move(url)), request_(std::move(request)) {}
    void start() { begin(); }

protected:
    bool poll() override {
        std::string error;
        std::shared_ptr<Bundle> bundle;
        // A path is checked against the open bundles before anything is read. A download is not:
        // add refuses the duplicate once the bytes have arrived.
        if (request_) {
            if (!request_->done()) {
                setProgress(request_->progress());
                return false;
            }
            if (!request_->error().empty()) {
                error = request_->error();
            } else {
                bundle = Bundle::openBytes(path_, request_->bytes(), error);
            }
            request_.reset();
        } else if (bundles().find(path_)) {
            error = "already open";
        } else {
            bundle = Bundle::openPath(path_, error);
        }
        if (!bundle) {
            logf(LogLevel::Error, kAssetsSender, "cannot open {}: {}", path_, error);
            // A failed open still finishes the operation, so whoever waits on it goes on with a
            // null reference.
            setResult(BundleRef());
            return true;
        }
        setResult(bundles().add(std::move(bundle)));
        return true;
    }

private:
    std::string path_;
    std::shared_ptr<net::WebRequest> request_;
};

class UnloadUnusedOp final : public AsyncOpBase {
public:
    void start() { begin(); }

protected:
    bool poll() override {
        for (const BundleRef& b : bundles().open()) b->dropUnused();
        resources().bundle().dropUnused();
        return true;
    }
};

}  // namespace

// ---- Bundles

std::shared_ptr<AsyncOp<BundleRef>> Bundles::openAsync(std::string path) {
    auto op = std::make_shared<OpenOp>(std::move(path));
    op->start();
    return op;
}

std::shared_ptr<AsyncOp<BundleRef>> Bundles::openFromUrlAsync(std::string url) {
    auto request = net::WebRequest::get(url);
    // The request has to be made before this line, which moves url away.
    auto op = std::make_shared<OpenOp>(std::move(url), std::move(request));
    op->start();
    return op;
}

void Bundles::prune() {
    std::erase_if(open_, [](const Open& o) { return !o.bundle->isOpen(); });
}

void Bundles::dropUnused() {
    // By index: a bundle reached here may be the last holder of something whose end opens another.
    for (std::size_t i = 0; i < open_.size(); ++i) {
        // Holds the bundle by a pointer of its own, since an add during dropUnused may move or
        // erase the entries of open_.
        const std::shared_ptr<Bundle> bundle = open_[i].bundle;
        if (bundle->isOpen()) bundle->dropUnused();
    }
}

std::vector<BundleRef> Bundles::open() const {
    std::vector<BundleRef> out;
    out.reserve(open_.size());
    for (const Open& o : open_) {
        if (o.bundle->isOpen()) out.emplace_back(o.bundle);
    }
    return out;
}

BundleRef Bundles::find(std::string_view pathOrUrl) const {
    const std::string key = identity(pathOrUrl);
    for (const Open& o : open_) {
        if (o.key == key && o.bundle->isOpen()) return BundleRef(o.bundle);
    }
    return {};
}

BundleRef Bundles::add(std::shared_ptr<Bundle> bundle) {
    if (!bundle || !bundle->isOpen()) return {};
    // Closed bundles go first; otherwise one with the same key would block opening that path
    // again.
    prune();
    std::string key = identity(bundle->id());
    for (const Open& o : open_) {
        if (o.key == key) {
            logf(LogLevel::Error, kAssetsSender, "cannot open {}: already open", bundle->id());
            return {};
        }
    }
    registerScenes(*bundle);
    open_.push_back({std::move(key), bundle});
    return BundleRef(std::move(bundle));
}

Bundles& bundles() { return Assets_cpp::state().bundles; }

// ---- Resources

Bundle& Resources::bundle() {
    if (!bundle_) {
        const std::string dir = io::paths().data() + "/Resources";
        std::string error;
        if (io::isDirectory(dir)) {
            bundle_ = Bundle::openDirectory(dir, error);
            if (!bundle_) logf(LogLevel::Error, kAssetsSender, "cannot open the built-in resources: {}", error);
        }
        // A missing folder gives an empty bundle with no log line, an unreadable one an empty
        // bundle after the error. Either way bundle_ is now set, so the folder is not tried again.
        if (!bundle_) bundle_ = std::make_shared<Bundle>(dir, std::vector<BundleEntry>(), nullptr);
        registerScenes(*bundle_);
    }
    return *bundle_;
}

Resources& resources() { return Assets_cpp::state().resources; }

// ---- Resolver

void setResolver(Resolver resolver) { Assets_cpp::state().resolver = std::move(resolver); }

// What the game's resolver returns is final: a null from it does not fall back to defaultResolve,
// so a resolver that wants the usual look-up has to call that itself.
AssetRef<> resolve(std::string_view name, AssetKind kind) {
    AssetState& s = Assets_cpp::state();
    if (!s.resolver) return defaultResolve(name, kind);
    // A copy, so that a resolver which replaces itself stays alive until it returns.
    const Resolver resolver = s.resolver;
    return resolver(name, kind);
}

AssetRef<> defaultResolve(std::string_view name, AssetKind kind) {
    for (const BundleRef& b : bundles().open()) {
        const AssetKind found = b->kindOf(name);
        // A name held under another kind does not end the search: when a Prefab "hero" is wanted,
        // a bundle with a texture of that name is passed over. Kind None accepts whatever kind the
        // bundle has.
        if (found == AssetKind::None || (kind != AssetKind::None && found != kind)) continue;
        // A failed load moves on to the next bundle too, and at last to the built-in resources.
        if (AssetRef<> asset = b->loadKind(name, found)) return asset;
    }
    Bundle& builtIn = resources().bundle();
    const AssetKind found = builtIn.kindOf(name);
    if (found == AssetKind::None || (kind != AssetKind::None && found != kind)) return {};
    return builtIn.loadKind(name, found);
}

// ---- Unloading and scenes

std::shared_ptr<AsyncOpBase> unloadUnused() {
    auto op = std::make_shared<UnloadUnusedOp>();
    op->start();
    return op;
}

void dropUnusedNow() {
    bundles().dropUnused();
    resources().bundle().dropUnused();
}

void registerScenes(const Bundle& bundle) {
    SceneManager& manager = scene::scenes();
    for (const std::string& name : bundle.names()) {
        if (bundle.kindOf(name) != AssetKind::Prefab || manager.hasBuilder(name)) continue;
        // Captures the name and no bundle, so the builder can outlive the bundle that brought it.
        // The prefab is looked up when the scene is built: it may come from another bundle with
        // that name, and if nothing supplies it the scene gets no objects here, only a warning.
        manager.registerBuilder(name, [name](Scene&) {
            AssetRef<Prefab> prefab = resolve(name, AssetKind::Prefab).as<Prefab>();
            if (!prefab) {
                logf(LogLevel::Warning, "SceneManager", "scene {} is no longer available", name);
                return;
            }
            instantiateRoots(*prefab);
        });
    }
}

}  // namespace engine::assets
