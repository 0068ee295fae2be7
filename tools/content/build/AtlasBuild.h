#pragma once

#include "engine/assets/BundleWriter.h"
#include "engine/widgets/AtlasPacker.h"

#include <optional>
#include <string>
#include <vector>

// The atlas step of the content builder: a folder of PNG pictures becomes one atlas asset and its RGBA32
// texture.
namespace content {

// An 8-bit RGBA picture from a PNG file (any PNG colour type is converted), named after the file without ".png".
std::optional<engine::widgets::AtlasPicture> ReadPngPicture(const std::string& path, std::string& error);

// Packs every "*.png" of `folder` (in name order) into the atlas `atlasName` and its texture
// "<atlasName>_tex", and adds both to `out`. A file "borders.json" in the folder may give sliced borders:
// {"btn_022": [left, bottom, right, top], ...}. False with the reason when a picture cannot be read or they do
// not fit a 4096 texture.
bool PackAtlasFolder(const std::string& folder, const std::string& atlasName, engine::assets::BundleWriter& out,
                     std::string& error);

// Packs the pictures into the atlas `atlasName` and its RGBA32 texture "<atlasName>_tex" and adds both to `out`.
bool PackAtlasPictures(const std::vector<engine::widgets::AtlasPicture>& pictures, const std::string& atlasName,
                       engine::assets::BundleWriter& out, std::string& error);

}  // namespace content
