/*
 * Turns PNG files into an atlas asset and its texture inside the caller's bundle. The folder route
 * lists and sorts the files, decodes each with libpng, attaches optional borders and hands the
 * list to the packing step, which also takes pictures already in memory. Nothing is added to the
 * bundle until the pictures are read and packed, and a failure passes its reason back through
 * error.
 */
#include "content/build/AtlasBuild.h"

#include "engine/assets/TextureAsset.h"
#include "engine/codec/Json.h"
#include "engine/io/Files.h"

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace content {

namespace fs = std::filesystem;

std::optional<engine::widgets::AtlasPicture> ReadPngPicture(const std::string& path, std::string& error) {
    png_image image{};
    // libpng refuses the image unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return std::nullopt;
    }
    // Set between the two read calls: the first fills in the file's own format, and replacing it
    // makes the second convert to RGBA. PNG_IMAGE_SIZE below depends on it too.
    image.format = PNG_FORMAT_RGBA;
    constexpr png_uint_32 kMaxSide = 4096;
    // Checked on the header alone, before the buffer is allocated, which bounds it to 4096 * 4096
    // * 4 bytes, or 64 MiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        // The read was begun but will not be finished, so its state has to be released here.
        png_image_free(&image);
        error = path + ": the picture is larger than 4096 pixels or empty";
        return std::nullopt;
    }
    engine::widgets::AtlasPicture pic;
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the top one first.
    if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // This name is also the key into borders.json: "btn_022.png" looks up "btn_022".
    pic.name = fs::path(path).stem().string();
    return pic;
}

bool PackAtlasFolder(const std::string& folder, const std::string& atlasName, engine::assets::BundleWriter& out,
                     std::string& error) {
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop and sets ec, which is tested afterwards.
    // Subfolders are not entered, and the extension must match in case.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path().string());
    }
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting gives the packer the same order on every run. It
    // compares characters, so "btn_10" comes before "btn_2".
    std::sort(files.begin(), files.end());
    // Stays empty without a borders.json, so the lookups below simply find nothing.
    engine::codec::Json borders = engine::codec::Json::object();
    if (fs::exists(fs::path(folder) / "borders.json")) {
        std::ifstream in(fs::path(folder) / "borders.json", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::optional<engine::codec::Json> doc = engine::codec::parseJson(ss.str());
        if (!doc || !doc->is_object()) {
            error = folder + "/borders.json: not a JSON object";
            return false;
        }
        borders = std::move(*doc);
    }
    std::vector<engine::widgets::AtlasPicture> pictures;
    for (const std::string& f : files) {
        std::optional<engine::widgets::AtlasPicture> pic = ReadPngPicture(f, error);
        if (!pic) return false;
        if (auto b = borders.find(pic->name); b != borders.end()) {
            // The tests run in this order so that get is only called on numbers and the four
            // indexes below exist. An entry that names no picture is never looked at.
            if (!b->is_array() || b->size() != 4 || !std::all_of(b->begin(), b->end(), [](const auto& n) {
                    return n.is_number() && n.template get<float>() >= 0.0f;
                })) {
                error = "borders.json: " + pic->name + " needs [left, bottom, right, top]";
                return false;
            }
            pic->border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
        }
        pictures.push_back(std::move(*pic));
    }
    return PackAtlasPictures(pictures, atlasName, out, error);
}

bool PackAtlasPictures(const std::vector<engine::widgets::AtlasPicture>& pictures, const std::string& atlasName,
                       engine::assets::BundleWriter& out, std::string& error) {
    const std::string textureName = atlasName + "_tex";
    std::optional<engine::widgets::PackedAtlas> packed =
        engine::widgets::packAtlas(atlasName, textureName, pictures, error);
    if (!packed) return false;
    engine::assets::TextureHeader h;
    h.width = packed->width;
    h.height = packed->height;
    h.formatCode = 4;  // RGBA32
    const std::string json = packed->atlas.text();
    // The atlas goes in before its texture, so a false from the second add can leave out with the
    // atlas alone; do not write the bundle after a failure.
    if (!out.add(atlasName, engine::assets::AssetKind::Atlas, engine::codec::Bytes(json.begin(), json.end()), &error)) {
        return false;
    }
    return out.add(textureName, engine::assets::AssetKind::Texture2D, engine::assets::encodeTexture(h, packed->pixels),
                   &error);
}

}  // namespace content
