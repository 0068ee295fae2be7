#pragma once

namespace engine {

// A layer mask is a camera's culling mask or a query's filter: bit n stands for layer n, and -1 takes every layer.
constexpr int kAllLayers = -1;

// Layers outside 0–31 are in no mask (a shift by them would be undefined).
constexpr bool inLayerMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

}  // namespace engine
