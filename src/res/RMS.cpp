/*
 * Turns a resource name into a loaded asset and hands it to callbacks. A load first makes sure
 * that the index in RD has been read. Under the Asset load type it then tries the kept objects,
 * the object cache and the open temporary bundle before it opens a package. IsAbLoading marks that
 * last part, and other loads poll it frame by frame before they look anywhere. Clearing exists as
 * a frame task and as steps taken by update; both set mIsClearing, and both empty the object cache
 * before unused assets are dropped.
 */
#include "res/RMS.h"

#include "app/GDefine.h"
#include "app/ZLibUtil.h"
#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/time/FrameClock.h"
#include "res/RMSGlobal.h"

#include <utility>

namespace {

constexpr std::string_view kRMSSender = "RMS";

// Steps a nested task in place: no frame on the way in or out.
#define RMS_RUN_INLINE(task) \
    for (FrameTask nested_ = (task); nested_.MoveNext();) co_yield nested_.TakeYielded()

}  // namespace

// Holds IsAbLoading for one load; releasing (or the load's frame going away when its task is stopped) clears it
// only while this load is still the one that set it.
struct RMS::AbLoadingClaim {
    engine::Ref<RMS> rms;
    // Zero means that no claim is held; real ids start at 1, because the serial is raised before
    // it is taken.
    std::uint64_t id = 0;

    // Takes the next serial as the owner mark. If load A holds 4 and is stopped after load B has
    // claimed 5, A's release finds owner 5 and leaves the flag to B.
    void claim(RMS* owner) {
        rms = owner;
        owner->IsAbLoading = true;
        id = owner->mAbLoadingOwner = ++owner->mAbLoadingSerial;
    }
    // Often runs twice, by hand and again from the destructor; zeroing id makes the second call do
    // nothing.
    void release() {
        if (id != 0 && rms && rms->mAbLoadingOwner == id) rms->IsAbLoading = false;
        id = 0;
    }
    ~AbLoadingClaim() { release(); }
};

// A stopped clear must not leave mIsClearing set, or no clear would ever start again.
struct RMS::ClearingGuard {
    engine::Ref<RMS> rms;
    ~ClearingGuard() {
        if (rms) rms->mIsClearing = false;
    }
};

// A stopped index load must not leave loads waiting for it for ever.
struct RMS::IndexLoadGuard {
    engine::Ref<RMS> rms;
    // Runs after a failed read as well as a good one, so mIsLoadOk says that the attempt has
    // ended, not that the index holds anything.
    ~IndexLoadGuard() {
        if (rms) rms->mIsLoadOk = true;
    }
};

// mStartLoad goes up before the read begins, so a load arriving meanwhile waits on mIsLoadOk
// instead of starting a second read. A reload lowers mIsLoadOk again and so holds back new loads
// until the index is replaced.
FrameTask RMS::RunIndexLoad(bool raw) {
    IndexLoadGuard guard{this};
    mStartLoad = true;
    mIsLoadOk = false;
    RMS_RUN_INLINE(raw ? RD.LoadRaw() : RD.Load());
}

FrameTask RMS::LoadEx(std::string resName, ResObjPtr obj, EndEvent endevent, ErrorEvent errorevent) {
    const engine::Ref<RMS> self(this);
    AbLoadingClaim claim;
    // The claim is released before the callback runs, so a load started from errorevent does not
    // find IsAbLoading still set by this one.
    auto fail = [&] {
        claim.release();
        if (errorevent) errorevent(resName);
    };
    if (resName.empty()) {
        fail();
        co_return;
    }
    if (!mStartLoad) RMS_RUN_INLINE(RunIndexLoad(false));
    while (self && !mIsLoadOk) co_yield nullptr;
    // The component may go away during a wait, so self is tested again before members are used.
    if (!self) {
        fail();
        co_return;
    }

    engine::AssetRef<> object;
    // The load type is fixed at compile time. Under a type other than the two handled here, object
    // stays null and the load ends in fail.
    if constexpr (GDefine::_LoadType == EDataLoadType::Resource) {
        co_yield nullptr;
        const std::string path = self ? FindResPath(resName) : std::string();
        if (path.empty()) {
            fail();
            co_return;
        }
        object = engine::assets::resources().load(path, engine::assets::AssetKind::None);
    } else if constexpr (GDefine::_LoadType == EDataLoadType::Asset) {
        // Looked up before the wait, so an unknown name fails without queueing behind another
        // load.
        const std::string bundlePath = FindBundlePath(resName);
        if (bundlePath.empty()) {
            fail();
            co_return;
        }
        // Gives up one frame even when nothing is loading, so endevent does not run in the task's
        // first step.
        co_yield nullptr;
        while (self && IsAbLoading) co_yield nullptr;
        if (!self) {
            fail();
            co_return;
        }
        // The first three ways open no package and do not yield, so they need no claim. For the
        // same reason the reference into the object cache stays valid until it has been copied.
        if (engine::AssetRef<> kept = FindKept(resName)) {
            object = std::move(kept);
        } else if (const ObjCache& cached = FindObjData(resName); cached.tempObj) {
            object = cached.tempObj;
        } else if (mTempAssetBundle && mTempAssetBundleName == bundlePath) {
            // If the open bundle gives nothing for this name, the load fails; the package is not
            // opened a second time.
            object = mTempAssetBundle->loadKind(resName, engine::assets::AssetKind::None);
        } else {
            claim.claim(this);
            const std::string pkgPath = RMSGlobal::GetPkgDataPath(bundlePath);
            if (pkgPath.empty()) {
                engine::logf(engine::LogLevel::Warning, kRMSSender, "{}: unusable bundle path", resName);
                fail();
                co_return;
            }
            if (RMSGlobal::ChkIsPNGData(resName)) {
                // A PNG package is one texture; the open bundle stays as it is.
                std::optional<engine::codec::Bytes> bytes = engine::io::readAll(pkgPath);
                std::shared_ptr<engine::render::Texture2D> texture;
                if (bytes) texture = ZLibUtil::DeCompressPNG(*bytes);
                if (texture) {
                    texture->setName(resName);
                    object = engine::AssetRef<engine::render::Texture2D>::make(resName, std::move(texture));
                } else {
                    engine::logf(engine::LogLevel::Warning, kRMSSender, "{}: PNG package {} {}", resName, bundlePath,
                                 bytes ? "does not decode" : "is missing");
                }
            } else if (engine::assets::BundleRef open = engine::assets::bundles().find(pkgPath);
                       open && (open == mLoadedFont || open == mLoadedUIAT01 || open == mLoadGashaAtlas)) {
                // A resident bundle is never reopened nor made the temporary one.
                object = open->loadKind(resName, engine::assets::AssetKind::None);
            } else {
                engine::assets::BundleRef bundle = open;  // left open by a load that was stopped mid-way
                if (!bundle) {
                    auto op = engine::assets::bundles().openAsync(pkgPath);
                    // A task stopped at this yield destroys its frame, and with it the claim,
                    // which clears IsAbLoading unless a newer load owns it.
                    co_yield op;
                    if (!self) {
                        fail();
                        co_return;
                    }
                    // A failed open becomes a null bundle. It still replaces the temporary one
                    // below, leaving both the handle and the name empty.
                    bundle = op->result().value_or(engine::assets::BundleRef());
                }
                // The comparison keeps a bundle that was found still open from being unloaded just
                // before it is used.
                if (mTempAssetBundle && !(mTempAssetBundle == bundle)) mTempAssetBundle->unload(false);
                mTempAssetBundle = bundle;
                // Changes together with the handle, because the shortcut above trusts this name to
                // tell which bundle is open.
                mTempAssetBundleName = bundle ? bundlePath : std::string();
                if (bundle) object = bundle->loadKind(resName, engine::assets::AssetKind::None);
            }
            // Released before endevent, so that a load started from the callback does not wait for
            // this one.
            claim.release();
        }
    }

    if (!object) {
        fail();
        co_return;
    }
    // The first object kept under a name stays; loading the name again does not replace it.
    if (self && mKeepLoaded) mKeptObjDic.try_emplace(resName, object);
    if (endevent) endevent(object);
    if (obj) obj->loadedObj = object;
}

RMS::RMS() {
    FrameTaskManager::onStopAll = [] {
        RMS* rms = Inst();
        rms->IsAbLoading = false;
        // Only a waiting clear is cancelled. One that has reached Dropping has already emptied the
        // cache and goes on to the drop.
        if (rms->mClearStep == ClearStep::Waiting) rms->mClearStopped = true;
    };
}

void RMS::LoadEx(std::string name, EndEvent endevent) {
    FrameTaskManager::StartFrameTaskEx(LoadEx(std::move(name), ResObjPtr(), std::move(endevent), nullptr), true);
}

void RMS::LoadEx(std::string name, EndEvent endevent, ErrorEvent errorevent) {
    FrameTaskManager::StartFrameTaskEx(LoadEx(std::move(name), ResObjPtr(), std::move(endevent), std::move(errorevent)),
                                       true);
}

void RMS::LoadEx(std::string name, EndEvent endevent, ErrorEvent errorevent,
                 FrameTaskManager::FrameTaskResNotify resultNotify) {
    FrameTaskManager::StartFrameTaskEx(LoadEx(std::move(name), ResObjPtr(), std::move(endevent), std::move(errorevent)),
                                       std::move(resultNotify));
}

bool RMS::ChkResExists(const std::string& resName) const { return RD.ChkData(resName); }

bool RMS::ChkResFileExists(const std::string& resName) const {
    const std::string bundlePath = FindBundlePath(resName);
    // The index stores package names without their extension, so it is added before the file is
    // looked for.
    return !bundlePath.empty() &&
           RMSGlobal::ChkCacheDataHaveFile(bundlePath + std::string(RMSGlobal::PACKAGE_DATA_EXT));
}

std::string RMS::FindBundlePath(const std::string& resName) const {
    const auto it = RD.ResDataList.find(resName);
    return it == RD.ResDataList.end() ? std::string() : it->second.GetBundlePath();
}

std::string RMS::FindResPath(const std::string& resName) const {
    const auto it = RD.ResDataList.find(resName);
    if (it == RD.ResDataList.end()) return {};
    const std::string bundlePath = it->second.GetBundlePath();
    // A resource that is its bundle's namesake lives at the bundle path itself. "Title" with
    // bundle "title" in folder "ui" gives "ui/title", while "Icon" in bundle "common" gives
    // "ui/common/Icon". The temporary ResData is there for its lower-casing.
    if (it->second.AstbdlName == ResData(resName).AstbdlName && resName.find('/') == std::string::npos)
        return bundlePath;
    return bundlePath + "/" + resName;
}

FrameTask RMS::ReLoadRD() { RMS_RUN_INLINE(RunIndexLoad(false)); }

FrameTask RMS::LoadRawRD() { RMS_RUN_INLINE(RunIndexLoad(true)); }

// The pointer to member lets one routine fill any of the resident fields. An empty url leaves the
// field as it was.
FrameTask RMS::OpenResident(std::string_view fileName, engine::assets::BundleRef RMS::*slot) {
    const engine::Ref<RMS> self(this);
    const std::string url = RMSGlobal::GetDataUrl(fileName);
    if (url.empty()) co_return;
    auto op = engine::assets::bundles().openFromUrlAsync(url);
    co_yield op;
    if (self) this->*slot = op->result().value_or(engine::assets::BundleRef());
}

FrameTask RMS::PreLoadCommonAB() {
    if constexpr (GDefine::_LoadType != EDataLoadType::Asset) co_return;
    const engine::Ref<RMS> self(this);
    // The font is opened only while its field is empty, unlike the two atlases below.
    if (!mLoadedFont) RMS_RUN_INLINE(OpenResident(RMSGlobal::UI_FONT, &RMS::mLoadedFont));
    if (!self) co_return;
    if (mLoadedUIAT01) mLoadedUIAT01->unload(false);
    // Emptied before the wait, so that a LoadEx running meanwhile does not match against the
    // bundle just unloaded.
    mLoadedUIAT01 = nullptr;
    RMS_RUN_INLINE(OpenResident(RMSGlobal::UI_AT01, &RMS::mLoadedUIAT01));
    if (!self) co_return;
    if (mLoadGashaAtlas) mLoadGashaAtlas->unload(false);
    mLoadGashaAtlas = nullptr;
    RMS_RUN_INLINE(OpenResident(RMSGlobal::UI_GASHA, &RMS::mLoadGashaAtlas));
}

FrameTask RMS::ClearUnusedObj() {
    if (IsAbLoading) co_return;
    const engine::Ref<RMS> self(this);
    ClearingGuard guard{self};
    mIsClearing = true;
    co_yield mClearWait;
    if (!self) co_return;
    // The cache must let go of its references first, or its assets would still count as used in
    // the drop. mKeptObjDic is left alone, which is how a battle's objects survive.
    mObjectCacheDic.clear();
    if (!GData::mIsOpenUrlPage) co_yield engine::assets::unloadUnused();
    // The full collection is the engine's no-op; the guard clears mIsClearing.
}

void RMS::KeepLoaded(bool keep) {
    mKeepLoaded = keep;
    if (!keep) mKeptObjDic.clear();
}

engine::AssetRef<> RMS::FindKept(const std::string& resName) const {
    const auto it = mKeptObjDic.find(resName);
    return it == mKeptObjDic.end() ? engine::AssetRef<>() : it->second;
}

void RMS::DoClearUnusedObj() {
    if (mIsClearing || IsAbLoading) return;
    const engine::FrameClock& clock = engine::clock();
    mIsClearing = true;
    mClearStep = ClearStep::Waiting;
    mClearStopped = false;
    mClearFrame = clock.frameCount();
    // With the 0.5 second wait, a request made at 10,000,000 microseconds falls due at 10,500,000.
    mClearDueMicros = clock.timeMicros() + mClearWait.durationMicros();
}

void RMS::EndClear() {
    mClearStep = ClearStep::None;
    mClearStopped = false;
    mIsClearing = false;
}

// For a request in frame 100 whose wait ends in frame 130, the cache is emptied in 130 and
// mClearFrame moves to 130, so the drop comes no earlier than frame 131.
void RMS::update() {
    if (mClearStep == ClearStep::None) return;
    const engine::FrameClock& clock = engine::clock();
    // Both steps come in a later frame than the one before them, as a timed wait and an operation's poll do.
    if (clock.frameCount() <= mClearFrame) return;
    if (mClearStep == ClearStep::Waiting) {
        if (clock.timeMicros() < mClearDueMicros) return;
        // A cancelled clear ends only when its wait is over. Until then mIsClearing stays set and
        // DoClearUnusedObj turns new requests away.
        if (mClearStopped) {
            EndClear();
            return;
        }
        mObjectCacheDic.clear();
        if (GData::mIsOpenUrlPage) {
            EndClear();
            return;
        }
        mClearStep = ClearStep::Dropping;
        mClearFrame = clock.frameCount();
        return;
    }
    engine::assets::dropUnusedNow();
    EndClear();
}

void RMS::AddCacheObj(const std::string& objName, const ObjCache& cacheObj) {
    mObjectCacheDic.insert_or_assign(objName, cacheObj);
}

// The result refers into the map or to mNullObjCache. Don't hold it across a yield, since a clear
// empties the map.
const ObjCache& RMS::FindObjData(const std::string& name) const {
    if (!mIsUseObjCache) return mNullObjCache;
    const auto it = mObjectCacheDic.find(name);
    return it == mObjectCacheDic.end() ? mNullObjCache : it->second;
}
