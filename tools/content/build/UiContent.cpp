#include "content/build/UiContent.h"

#include "content/build/AtlasBuild.h"
#include "content/build/UiArt.h"
#include "engine/assets/TextureAsset.h"
#include "engine/codec/Json.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

namespace content {

namespace {

namespace fs = std::filesystem;
using engine::codec::Json;

constexpr std::string_view kLayoutEnding = ".layout.json";

// The atlas a sprite component draws from: the default one when it names none (filled in by code or by the screen's
// own atlas choice); empty when the name is not a string.
std::string AtlasOf(const Json& component) {
    const auto atlas = component.find("atlas");
    if (atlas == component.end()) return kUiAtlasName;
    const Json* name = atlas->is_object() && atlas->contains("asset") ? &(*atlas)["asset"] : &*atlas;
    return name->is_string() ? name->get<std::string>() : std::string();
}

// Sprite names by the atlas they are drawn from.
using SpritesByAtlas = std::map<std::string, std::set<std::string>>;

void CollectSprites(const Json& object, SpritesByAtlas& names) {
    if (!object.is_object()) return;
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
        for (const Json& c : *comps) {
            if (!c.is_object()) continue;
            const std::string atlas = AtlasOf(c);
            if (atlas.empty()) continue;
            for (auto it = c.begin(); it != c.end(); ++it) {
                if ((it.key() == "sprite" || it.key().ends_with("Sprite")) && it.value().is_string() &&
                    !it.value().get_ref<const std::string&>().empty())
                    names[atlas].insert(it.value().get<std::string>());
            }
        }
    }
    if (auto kids = object.find("children"); kids != object.end() && kids->is_array()) {
        for (const Json& k : *kids) CollectSprites(k, names);
    }
}

// The art's sprite rect as a picture of its own, rows from the top as the packer takes them.
engine::widgets::AtlasPicture Cut(const UiAtlasArt& art, const ArtSprite& s) {
    engine::widgets::AtlasPicture pic;
    pic.name = s.name;
    pic.width = s.width;
    pic.height = s.height;
    pic.rgba.reserve(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
    for (int row = s.y + s.height - 1; row >= s.y; --row) {
        const auto begin = art.rgba.begin() + (static_cast<std::ptrdiff_t>(row) * art.width + s.x) * 4;
        pic.rgba.insert(pic.rgba.end(), begin, begin + static_cast<std::ptrdiff_t>(s.width) * 4);
    }
    pic.border = {static_cast<float>(s.border[0]), static_cast<float>(s.border[1]), static_cast<float>(s.border[2]),
                  static_cast<float>(s.border[3])};
    return pic;
}

using Captions = std::map<std::string, ArtCaption, std::less<>>;

// The sample art of these sprite names, packed as the atlas of that name into the bundle.
bool PackArt(const std::set<std::string>& names, const std::string& atlas, const Captions& captions,
             engine::assets::BundleWriter& bundle, std::string& error) {
    const UiAtlasArt art = makeUiAtlasArt(std::vector<std::string>(names.begin(), names.end()), captions);
    std::vector<engine::widgets::AtlasPicture> pictures;
    pictures.reserve(art.sprites.size());
    for (const ArtSprite& s : art.sprites) pictures.push_back(Cut(art, s));
    return PackAtlasPictures(pictures, atlas, bundle, error);
}

// The names listed one per line in a file of the UI folder, without comments ("#") and blank lines; none when
// there is no such file.
std::vector<std::string> ListedNames(const std::string& uiDir, std::string_view file) {
    std::vector<std::string> names;
    const auto listed = uiDir.empty() ? std::nullopt : engine::io::readAll((fs::path(uiDir) / file).string());
    if (!listed) return names;
    std::string_view text(reinterpret_cast<const char*>(listed->data()), listed->size());
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') names.emplace_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return names;
}

// The captions of `<uiDir>/captions.txt`, a sprite a line: its name, the width and height it is shown at, and its
// words ("icon_home_gift 88 88 Mail"). False with the line and the reason when one is not of that form.
bool ReadCaptions(const std::string& uiDir, Captions& out, std::string& error) {
    for (const std::string& line : ListedNames(uiDir, "captions.txt")) {
        std::istringstream in(line);
        std::string name;
        ArtCaption caption;
        in >> name >> caption.width >> caption.height;
        std::getline(in >> std::ws, caption.text);
        if (name.empty() || caption.width <= 0 || caption.height <= 0 || caption.text.empty()) {
            error = "captions.txt: \"" + line + "\": not <sprite> <width> <height> <words>";
            return false;
        }
        out[name] = std::move(caption);
    }
    return true;
}

// A battle background: its picture, and the object that shows it over the whole screen.
bool AddBackground(const std::string& name, engine::assets::BundleWriter& bundle, std::string& error) {
    const BackgroundArt art = makeBackgroundArt(name);
    engine::assets::TextureHeader h;
    h.width = BackgroundArt::kWidth;
    h.height = BackgroundArt::kHeight;
    h.wrap = 1;
    const std::string texture = name + "_tex";
    Json widget = {{"type", "TextureWidget"},
                   {"texture", {{"asset", texture}, {"kind", "Texture2D"}}},
                   {"size", {kBackgroundSize[0], kBackgroundSize[1]}},
                   {"depth", 0}};
    Json layout = {{"format", "layout/1"},
                   {"root", {{"name", name}, {"layer", "UI"}, {"components", Json::array({widget})}}}};
    const std::string text = engine::codec::dumpJson(layout);
    if (!bundle.add(texture, engine::assets::AssetKind::Texture2D, engine::assets::encodeTexture(h, art.rgba),
                    &error) ||
        !bundle.add(name, engine::assets::AssetKind::Prefab, engine::codec::Bytes(text.begin(), text.end()), &error)) {
        error = "backgrounds.txt: " + name + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

bool BuildUiContent(const std::string& uiDir, UiContent& out, std::string& error) {
    out = {};
    std::set<std::string> sprites;
    std::set<std::string> layoutNames;
    std::map<std::string, std::pair<std::string, std::set<std::string>>> ownAtlases;  // atlas -> bundle, sprites
    const std::vector<std::string> layouts =
        uiDir.empty() ? std::vector<std::string>() : engine::io::listFiles(uiDir, kLayoutEnding, true);
    for (const std::string& path : layouts) {
        const fs::path rel = fs::path(path).lexically_relative(uiDir);
        if (std::distance(rel.begin(), rel.end()) != 2) {
            error = path + ": a layout sits in a bundle folder, as <bundle>/<name>" + std::string(kLayoutEnding);
            return false;
        }
        const std::string file = rel.filename().string();
        const std::string name = file.substr(0, file.size() - kLayoutEnding.size());
        const std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(path);
        const std::optional<Json> doc = bytes ? engine::codec::parseJson(std::string_view(
                                                    reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                                              : std::nullopt;
        if (!doc || !doc->is_object() || !doc->contains("format") || !doc->contains("root")) {
            error = path + ": not a layout document (JSON with \"format\" and \"root\")";
            return false;
        }
        if (!layoutNames.insert(name).second) {
            error = path + ": a second layout named " + name;
            return false;
        }
        const std::string bundle = "ui/" + rel.begin()->string() + ".pkg";
        SpritesByAtlas found;
        CollectSprites((*doc)["root"], found);
        for (auto& [atlas, names] : found) {
            if (atlas == kUiAtlasName) {
                sprites.merge(names);
                continue;
            }
            // An atlas of its own is packed into the bundle of the layouts that name it, for screens shown
            // before the default atlas is open.
            const auto own = ownAtlases.try_emplace(atlas, bundle, std::set<std::string>()).first;
            if (own->second.first != bundle) {
                error = path + ": the atlas " + atlas + " is named from the bundles " + own->second.first + " and " +
                        bundle;
                return false;
            }
            own->second.second.merge(names);
        }
        if (!out.bundles[bundle].add(name, engine::assets::AssetKind::Prefab, *bytes, &error)) {
            error = path + ": " + error;
            return false;
        }
    }
    for (std::string& name : ListedNames(uiDir, "sprites.txt")) sprites.insert(std::move(name));
    Captions captions;
    if (!ReadCaptions(uiDir, captions, error)) return false;
    for (const std::string& name : ListedNames(uiDir, "backgrounds.txt"))
        if (!AddBackground(name, out.bundles[kBackgroundBundle], error)) return false;

    for (const auto& [atlas, own] : ownAtlases)
        if (!PackArt(own.second, atlas, captions, out.bundles[own.first], error)) return false;
    out.sprites.assign(sprites.begin(), sprites.end());
    return PackArt(sprites, kUiAtlasName, captions, out.bundles[kUiAtlasBundle], error);
}

}  // namespace content
