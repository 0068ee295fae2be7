/*
 * Turns a character id into a picture name and loads that picture in a frame task, so callers
 * return without waiting for it; queueing a new character goes through the same load.
 */
#include "present/CharPicPreload.h"

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/GNewCharQueue.h"
#include "engine/text/Utf.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"

#include <string>
#include <utility>

namespace CharPicPreload_cpp {

FrameTask PreLoadPic(std::uint16_t charID) {
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charID));
    if (!RMSPreLoadMgr::ChkResObj(name)) {
        FrameTask load = RMSPreLoadMgr::PreLoadObj(name);
        co_yield std::move(load);
    }
}

}  // namespace CharPicPreload_cpp

void CharPicPreload::PreloadPic(std::uint16_t charID) {
    FrameTaskManager::StartFrameTaskEx(CharPicPreload_cpp::PreLoadPic(charID));
}

void CharPicPreload::QueueNewChar(std::uint16_t npcID) {
    if (GNewCharQueue::Holds(npcID)) return;
    const TCardCollectInfo info = GFunction::GetCardCollectInfo(npcID);
    // Id 0 marks a missing record. The picture goes by the record's charId, the queue by npcID.
    if (info.charId == 0) return;
    GNewCharQueue::Add(npcID);
    PreloadPic(info.charId);
}
