#pragma once

#include "content/build/FigureContent.h"
#include "content/build/ResourceBuild.h"
#include "engine/assets/BundleWriter.h"

#include <map>
#include <string>
#include <vector>

// The sample characters' figures: characters 1 to 5 are variants of the sample figure (each its own colours),
// each a template "L2D{n}" whose figure component names its files in the character's bundle; character 6 has no
// figure but a picture: the template "T2D6" (a texture widget with three authored touch areas) and the picture
// "CBPNG6" (colour and alpha records in a PNG container).
namespace content {

inline constexpr int kFigureCharacterCount = 5;
inline constexpr int kPictureCharacter = 6;
// The touch areas every sample character has, by area id.
inline constexpr int kFigureAreas[] = {0, 2, 3, 4, 15, 16, 25};

// "live2d/l2d{n}.pkg" for each figure character, and the picture template's bundle.
std::map<std::string, engine::assets::BundleWriter> figureCharacterBundles();
// The picture's container path and records.
std::string pictureContainerPath();
std::vector<PngRecord> pictureRecords();

// One character's files (model, motions, expressions, physics, pose, talk) by asset name, and its texture.
SampleFigure figureCharacter(int n);
// The layout of character n's template.
std::string figureTemplate(int n);
std::string pictureTemplate();

// Everything above into a resource tree; false with the reason.
bool addFigureCharacters(ResourceTree& tree, std::int64_t version, std::string& error);

}  // namespace content
