/*
 * Moves sound boxes between a free list and a list of those in use. GetFreeSoundBox takes the box
 * that has been free longest or creates one, and SoundBox::StopSound brings it back through
 * ReturnSoundBox.
 */
#include "present/SoundBoxPool.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "present/SoundBox.h"

#include <algorithm>
#include <string>

void SoundBoxPool::Init() { engine::scene::dontDestroyOnLoad(&object()); }

SoundBox* SoundBoxPool::GetFreeSoundBox() {
    // A box goes only with the whole sound system; one that went with it is passed over.
    std::erase_if(mFreeList, [](const engine::Ref<SoundBox>& box) { return !box; });
    SoundBox* box = nullptr;
    if (mFreeList.empty()) {
        // Dead entries go first because the count names the new box: with three live boxes in use
        // it becomes "SB3".
        std::erase_if(mUsingList, [](const engine::Ref<SoundBox>& b) { return !b; });
        engine::SceneObject* node = engine::scene::createObject("SB" + std::to_string(TotalSoundBoxCount()), &object());
        box = node->addComponent<SoundBox>();
    } else {
        box = mFreeList.front().get();
        mFreeList.erase(mFreeList.begin());
    }
    mUsingList.emplace_back(box);
    return box;
}

void SoundBoxPool::ReturnSoundBox(SoundBox* box) {
    if (!box) return;
    std::erase_if(mUsingList, [box](const engine::Ref<SoundBox>& b) { return b.get() == box; });
    // A user may have moved the box under another object while it played.
    box->object().setParent(&object(), false);
    if (std::none_of(mFreeList.begin(), mFreeList.end(),
                     [box](const engine::Ref<SoundBox>& b) { return b.get() == box; }))
        mFreeList.emplace_back(box);
}
