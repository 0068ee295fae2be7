#pragma once

#include "app/ComponentSingleton.h"
#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Bundle.h"
#include "engine/tasks/Wait.h"
#include "res/RMSData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Loads every resource by name: the index names the bundle, which is opened from the data folders with at most one
// temporary bundle open at a time (plus the resident font and atlas bundles); names holding "PNG"/"png" are
// single textures in PNG packages. Main thread only, inside frame tasks.
class RMS : public ComponentSingleton<RMS> {
    ENGINE_COMPONENT(RMS, engine::Component)

public:
    using EndEvent = std::function<void(const engine::AssetRef<>&)>;
    using ErrorEvent = std::function<void(const std::string&)>;

    // Points the frame tasks' stop-all at IsAbLoading, which a stopped load leaves set.
    RMS();
    RMS(const RMS&) = delete;
    RMS& operator=(const RMS&) = delete;

    // The load routine: run it as a frame task or co_yield it from a routine. Any of obj, endevent and errorevent
    // may be null. On success endevent(object) runs, then obj->loadedObj is set; on failure only
    // errorevent(resName). Pass ResObjPtr() (not a bare nullptr) for "no holder".
    FrameTask LoadEx(std::string resName, ResObjPtr obj, EndEvent endevent, ErrorEvent errorevent);
    // Starts the routine as a frame task that a stop-all leaves running.
    void LoadEx(std::string name, EndEvent endevent);
    void LoadEx(std::string name, EndEvent endevent, ErrorEvent errorevent);
    // Starts the routine as a stoppable frame task with a completion callback.
    void LoadEx(std::string name, EndEvent endevent, ErrorEvent errorevent,
                FrameTaskManager::FrameTaskResNotify resultNotify);

    bool ChkResExists(const std::string& resName) const;
    // The name has a bundle and its package is present (or the tables are loaded).
    bool ChkResFileExists(const std::string& resName) const;
    // Empty when the name is absent.
    std::string FindBundlePath(const std::string& resName) const;
    // The path inside the built-in resources; empty when the name is absent.
    std::string FindResPath(const std::string& resName) const;

    FrameTask ReLoadRD();
    FrameTask LoadRawRD();
    // Opens the resident font and atlas bundles (the atlases are reopened on every call).
    FrameTask PreLoadCommonAB();
    // While a battle runs, what it loads stays loaded: the clears at its turn starts would otherwise drop a sound
    // or effect between two plays, and each play would reopen its bundle. On from the battle's load, off (letting
    // go of what was kept) at its end.
    void KeepLoaded(bool keep);
    // What the running battle keeps under that name; null when nothing.
    engine::AssetRef<> FindKept(const std::string& resName) const;
    FrameTask ClearUnusedObj();
    // ClearUnusedObj's clear, unless one runs or a bundle is being opened, stepped by this component's own update
    // instead of a frame task (a battle asks for one at every turn start, and a task would allocate each time):
    // the same mClearWait from this call, the unused assets dropped in the frame after it ends, a stop-all during
    // the wait cancelling it as it stops the task.
    void DoClearUnusedObj();

    // A bundle or PNG package is being opened. Only the load that set it clears it on success; every error path
    // clears it; a caller that stops a load mid-way clears it too.
    bool IsAbLoading = false;

    bool mStartLoad = false;
    bool mIsLoadOk = false;
    bool mIsUseObjCache = false;
    RMSData RD;
    std::unordered_map<std::string, ObjCache> mObjectCacheDic;
    ObjCache mNullObjCache;
    engine::assets::BundleRef mTempAssetBundle;
    std::string mTempAssetBundleName;
    engine::assets::BundleRef mLoadedFont;
    engine::assets::BundleRef mLoadedUIAT01;
    engine::assets::BundleRef mLoadGashaAtlas;
    bool mKeepLoaded = false;
    std::unordered_map<std::string, engine::AssetRef<>> mKeptObjDic;
    bool mIsClearing = false;
    engine::Wait mClearWait = engine::seconds(0.5f);

    // Last in the update order, so that the frame's other updates have taken or let go of what they use before the
    // drop, as they had when the drop came in the routine phase after them.
    static constexpr int kExecutionOrder = 10000;

protected:
    void update() override;

private:
    enum class ClearStep : std::uint8_t { None, Waiting, Dropping };
    ClearStep mClearStep = ClearStep::None;
    std::int64_t mClearFrame = 0;      // frame of the request, then of the wait's end
    std::int64_t mClearDueMicros = 0;  // game time at which the wait ends
    bool mClearStopped = false;        // a stop-all came during the wait
    void EndClear();

    struct AbLoadingClaim;
    struct ClearingGuard;
    struct IndexLoadGuard;

    void AddCacheObj(const std::string& objName, const ObjCache& cacheObj);
    const ObjCache& FindObjData(const std::string& name) const;
    // Opens a resident bundle into the field through a web request; a failure leaves the field empty.
    FrameTask OpenResident(std::string_view fileName, engine::assets::BundleRef RMS::*slot);
    // Runs an index load to its end with the loading flags around it.
    FrameTask RunIndexLoad(bool raw);

    // Who set IsAbLoading last, so that a load that did not set it never clears it.
    std::uint64_t mAbLoadingOwner = 0;
    std::uint64_t mAbLoadingSerial = 0;
};
