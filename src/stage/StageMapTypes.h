#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
class TextureWidget;
class TweenAlpha;
}  // namespace engine
class Com_MapCmp;

// The kind of a board component; stored in data and save files.
enum class EStageEvtCmpType : std::uint8_t {
    None = 0,
    Block = 1,
    Npc = 2,
    RewardBox = 3,
    MainEvt = 4,
    Global = 5,
    PlayerPK = 6
};

// The kind of a cell event; selects icons and effects; stored in data and save files.
enum class EStageEvtKind : std::uint8_t {
    Normal = 0,
    Start = 1,
    Goal = 2,
    Middle = 3,
    RewardBox = 4,
    Monster = 5,
    PlayerPK = 6,
    Chance = 7,
    SelChance = 8,
    Transmission = 9,
    Preview = 10,
};

// How a figure crosses the board.
enum class EStageNpcType : std::uint8_t { Normal = 0, Break = 1, Fly = 2, Dash = 3 };

// The scene parts of one board cell; every reference is none until the board builds the cell.
struct BlockItem {
    engine::Ref<engine::SceneObject> blockObj;
    engine::Ref<engine::Transform> blkTrans;
    engine::Ref<engine::Sprite> imgBlock;
    engine::Ref<engine::Sprite> imgIcon;
    engine::Ref<engine::Sprite> imgGnd;
    engine::Ref<engine::Sprite> imgMove;
    engine::Ref<engine::TweenAlpha> imgMoveTween;
    engine::Ref<engine::TextureWidget> imgCmp;
    engine::Ref<Com_MapCmp> mapCmp;
    std::string mobKey;
    bool isVisible = false;
};
