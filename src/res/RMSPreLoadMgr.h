#pragma once

#include "app/FrameTask.h"
#include "engine/assets/AssetRef.h"

#include <string>
#include <unordered_map>

// Objects that screens load ahead of their use (card pictures, stickers, map pieces, battle models), kept until a
// story, stage, battle or screen ends and empties the store. Main thread.
class RMSPreLoadMgr {
public:
    RMSPreLoadMgr() = delete;

    // Loads the resource into the store (a card picture name loads its "_rgb" and "_alpha" textures).
    static FrameTask PreLoadObj(std::string resName);
    // Null when absent.
    static engine::AssetRef<> GetResObj(const std::string& resName);
    // The first object stored under a name stays.
    static void AddResObj(const std::string& resName, const engine::AssetRef<>& resObj);
    static bool ChkResObj(const std::string& resName);
    static void ClearResObjs();

    inline static std::unordered_map<std::string, engine::AssetRef<>> mCacheObjDic;
};
