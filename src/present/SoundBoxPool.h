#pragma once

#include "app/ComponentSingleton.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

class SoundBox;

// Hands out free sound boxes and makes a new one ("SB" + the number of boxes so far) when none is free. Boxes are
// never destroyed: the pool only grows, and its object is kept across scene loads.
class SoundBoxPool : public ComponentSingleton<SoundBoxPool> {
    ENGINE_COMPONENT(SoundBoxPool, engine::Component)

public:
    SoundBoxPool() = default;
    SoundBoxPool(const SoundBoxPool&) = delete;
    SoundBoxPool& operator=(const SoundBoxPool&) = delete;

    SoundBox* GetFreeSoundBox();
    // Back under the pool's node and into the free list; a box that is free already is not listed twice.
    void ReturnSoundBox(SoundBox* box);
    std::size_t TotalSoundBoxCount() const { return mFreeList.size() + mUsingList.size(); }
    const std::vector<engine::Ref<SoundBox>>& FreeList() const { return mFreeList; }
    const std::vector<engine::Ref<SoundBox>>& UsingList() const { return mUsingList; }

protected:
    void Init() override;

private:
    std::vector<engine::Ref<SoundBox>> mFreeList;
    std::vector<engine::Ref<SoundBox>> mUsingList;
};
