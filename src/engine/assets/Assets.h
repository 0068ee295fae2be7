#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Bundle.h"
#include "engine/tasks/AsyncOp.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The running engine's bundles, built-in resources and the resolver that layouts use. Main thread only.
namespace engine::assets {

// The open bundles.
class Bundles {
public:
    // Opens a binary bundle file or a bundle folder. The result comes in the routine phase of the next frame at
    // the earliest: the bundle, or null with an error line when it cannot be opened or is already open.
    std::shared_ptr<AsyncOp<BundleRef>> openAsync(std::string path);
    // A binary bundle fetched through a web request (file:// addresses and plain paths read from disk).
    std::shared_ptr<AsyncOp<BundleRef>> openFromUrlAsync(std::string url);

    // The open bundles in opening order.
    std::vector<BundleRef> open() const;
    // The open bundle that came from that path or address; null when there is none.
    BundleRef find(std::string_view pathOrUrl) const;

    // Registers a bundle opened by hand (what the async opens end with); null with an error line when a bundle
    // from the same path or address is already open.
    BundleRef add(std::shared_ptr<Bundle> bundle);

    // Drops the cached assets that nothing else holds in every open bundle, at once; makes no list of them.
    void dropUnused();

private:
    struct Open {
        std::string key;
        std::shared_ptr<Bundle> bundle;
    };
    void prune();

    std::vector<Open> open_;
};

// The built-in resources: the bundle folder <data>/Resources, opened on first use. Names may contain "/".
class Resources {
public:
    template <class T>
    AssetRef<T> load(std::string_view name) {
        return bundle().load<T>(name);
    }
    AssetRef<> load(std::string_view name, AssetKind kind) { return bundle().loadKind(name, kind); }
    std::vector<std::string> names() { return bundle().names(); }

    // Empty when the folder is missing or its bundle.json cannot be read (an error line).
    Bundle& bundle();

private:
    std::shared_ptr<Bundle> bundle_;
};

// The game's look-up by resource name, used where a layout refers to an asset. It returns null when it knows no
// such asset.
using Resolver = std::function<AssetRef<>(std::string_view name, AssetKind kind)>;

// The asset state of one engine: its open bundles, its built-in resources and the game's resolver. The engine
// owns one, made and torn down with it (after its objects), so nothing of one engine's assets reaches the next.
struct AssetState {
    Bundles bundles;
    Resources resources;
    Resolver resolver;
};

// The running engine's asset state; defined by the runtime. The free functions below go through it.
AssetState& assetState();

Bundles& bundles();
Resources& resources();

// An empty function restores the default resolver.
void setResolver(Resolver resolver);
// Through the current resolver. Kind None matches any kind.
AssetRef<> resolve(std::string_view name, AssetKind kind);
// The open bundles in opening order, then the built-in resources.
AssetRef<> defaultResolve(std::string_view name, AssetKind kind);

// Drops the cached assets that nothing else holds, in the routine phase of the next frame.
std::shared_ptr<AsyncOpBase> unloadUnused();
// What that operation does, done at once: for an owner that keeps its own timing and may not allocate.
void dropUnusedNow();

// Makes every prefab of the bundle loadable as a scene by its name through scenes().load (through the resolver
// when the scene is built). Names that already have a builder keep it. Opening a bundle does this by itself.
void registerScenes(const Bundle& bundle);

}  // namespace engine::assets
