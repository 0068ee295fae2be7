/*
 * Loads resources ahead of use as frame tasks and keeps them by name in one shared map. PreLoadObj
 * skips a name already stored, splits picture names into two textures, and hands each load to
 * LoadInto, which stores what arrived. The first preload or add also registers an engine reset
 * hook that empties the map.
 */
#include "res/RMSPreLoadMgr.h"

#include "engine/runtime/Engine.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSGlobal.h"

#include <memory>
#include <utility>

namespace {

void EnsurePreLoadResetHook() {
    // The local static runs the lambda on the first call only, so repeated calls never add a
    // second hook.
    static const bool registered = [] {
        engine::addResetHook([] { RMSPreLoadMgr::ClearResObjs(); });
        return true;
    }();
    (void)registered;
}

// Loads one name into the store when it is still absent afterwards.
FrameTask LoadInto(std::string name) {
    auto holder = std::make_shared<ResObj>();
    for (FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr); load.MoveNext();)
        co_yield load.TakeYielded();
    // A load that produced nothing stores nothing, so ChkResObj stays false and a later preload
    // tries again.
    if (holder->loadedObj) RMSPreLoadMgr::AddResObj(name, holder->loadedObj);
    holder->DelObj();
}

}  // namespace

FrameTask RMSPreLoadMgr::PreLoadObj(std::string resName) {
    EnsurePreLoadResetHook();
    if (ChkResObj(resName)) co_return;
    if (!RMSGlobal::ChkIsPNGData(resName)) {
        for (FrameTask load = LoadInto(resName); load.MoveNext();) co_yield load.TakeYielded();
        co_return;
    }
    // A card picture: both textures or nothing.
    const std::string rgb = resName + std::string(GTextureSys::CARD_RGB);
    const std::string alpha = resName + std::string(GTextureSys::CARD_ALPHA);
    RMS* rms = RMS::Inst();
    if (!rms->ChkResExists(rgb) || !rms->ChkResExists(alpha) || ChkResObj(rgb)) co_return;
    for (FrameTask load = LoadInto(rgb); load.MoveNext();) co_yield load.TakeYielded();
    // Checked again because the first load may span frames, during which another task can have
    // stored this texture.
    if (ChkResObj(alpha)) co_return;
    for (FrameTask load = LoadInto(alpha); load.MoveNext();) co_yield load.TakeYielded();
}

engine::AssetRef<> RMSPreLoadMgr::GetResObj(const std::string& resName) {
    const auto it = mCacheObjDic.find(resName);
    return it == mCacheObjDic.end() ? engine::AssetRef<>() : it->second;
}

void RMSPreLoadMgr::AddResObj(const std::string& resName, const engine::AssetRef<>& resObj) {
    EnsurePreLoadResetHook();
    mCacheObjDic.emplace(resName, resObj);
}

bool RMSPreLoadMgr::ChkResObj(const std::string& resName) { return mCacheObjDic.contains(resName); }

void RMSPreLoadMgr::ClearResObjs() { mCacheObjDic.clear(); }
