#include "live2d/L2DCharacterizedModel.h"

#include "engine/core/Log.h"

ENGINE_FIELDS(L2DCharacterizedModel, mIsSkirt, mIsT2D)

void L2DCharacterizedModel::Init(engine::Vec2 coord) {
    mCoord = coord;
    mInitialized = true;
    engine::logf(engine::LogLevel::Info, "L2DCharacterizedModel", "Init ({}, {})", coord.x, coord.y);
}

FrameTask L2DCharacterizedModel::PreloadResource() { co_return; }
