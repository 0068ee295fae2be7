#pragma once

#include "engine/assets/BundleWriter.h"

#include <map>
#include <string>
#include <vector>

// The screens' layouts and the sample UI atlas, packed into the bundles the client loads them from.
//
// Source form: `<uiDir>/<bundle>/<ResName>.layout.json` is the layout named <ResName> (a screen's class name) in the
// bundle "ui/<bundle>.pkg". Every sprite name the layouts give (the "sprite" field and fields ending in "Sprite",
// on the default atlas), plus the names listed one per line in `<uiDir>/sprites.txt` for sprites that code sets,
// are drawn into the sample atlas "ui/ui_at01" in "ui/ui_at01.pkg". A sprite that names another atlas is drawn into
// that atlas, packed into the bundle of the layouts that name it: the logo shows before "ui/ui_at01.pkg" is open, so
// its layout draws from "ui/ui_loading_at" in its own bundle. One such atlas belongs to one bundle. The sprites
// listed in `<uiDir>/captions.txt`, a line each as "<name> <width> <height> <words>", are drawn at that size with the
// words across them, so that the buttons a person looks for say what they are.
namespace content {

inline constexpr const char* kUiAtlasBundle = "ui/ui_at01.pkg";
inline constexpr const char* kUiAtlasName = "ui/ui_at01";
// The battle backgrounds named one per line in `<uiDir>/backgrounds.txt` ("battle0005"): each a layout of that name
// showing its generated picture (the texture "<name>_tex") a little larger than the 720 x 1280 screen.
inline constexpr const char* kBackgroundBundle = "ui/ui_battlebg.pkg";
inline constexpr int kBackgroundSize[2] = {800, 1400};

struct UiContent {
    // Bundle path ("ui/ui_common.pkg") -> its assets, in path order.
    std::map<std::string, engine::assets::BundleWriter> bundles;
    // The sprite names drawn into the atlas, sorted.
    std::vector<std::string> sprites;
};

// False with the file and the reason when a layout is not a layout document or two layouts share a name. An empty
// or missing folder is an empty content: only the atlas bundle, with no sprites.
bool BuildUiContent(const std::string& uiDir, UiContent& out, std::string& error);

}  // namespace content
