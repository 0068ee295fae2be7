#pragma once

#include "engine/assets/BundleWriter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The sample figure: a small character drawn by program into one texture, with idles, an action, a looping talk
// motion, two expressions, hair on physics and two arm variants switched by the pose, in the runtime's formats.
namespace content {

// Names in the figure's bundle.
inline constexpr const char* kSampleFigureBundle = "live2d/l2d0001.pkg";
inline constexpr const char* kSampleFigureModel = "L2D0001.moc";
inline constexpr const char* kSampleFigureTexture = "L2D0001_00";
inline constexpr const char* kSampleFigurePhysics = "L2D0001.physics";
inline constexpr const char* kSampleFigurePose = "L2D0001.pose";
inline constexpr const char* kSampleFigureTalk = "TALK.mtn";

struct FigureTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // RGBA32, rows from the bottom up (the texture layout)
};

struct SampleFigure {
    FigureTexture texture;
    // Text files by asset name: the model, motions ("I01.mtn" ...), expressions ("F01.exp" ...), physics, pose.
    std::map<std::string, std::string> files;
};

SampleFigure makeSampleFigure();

// The figure as its bundle: the text files as text assets, the texture as a Texture2D.
engine::assets::BundleWriter sampleFigureBundle(const SampleFigure& figure);

}  // namespace content
