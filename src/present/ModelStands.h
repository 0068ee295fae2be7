#pragma once

#include "app/BattleConst.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <map>

class ModelAnimController;

// Where the fighters stand and the model of each by model index, kept beside the model so that its moves and the
// character screens' skill previews read and set them without the battle; the battle names each by reference
// (BattleSys::mOriginPos, BattleSys::mMecaCtrlDic).
struct ModelStands {
    inline static std::array<engine::Vec3, BattleConst::ENEMY_MAX_PEOPLE> mOriginPos{};
    // A fighter is on the field when it is a key.
    inline static std::map<std::uint8_t, engine::Ref<ModelAnimController>> mMecaCtrlDic;
};
