/*
 * Builds settings by starting from the constructor's defaults and overwriting them key by key from
 * JSON. load fetches the text and parse does the rest, passing the numeric keys to helpers that
 * write their output only after a value has passed its checks. A bad value therefore costs just
 * its own key or layer entry, and the other keys are still read.
 */
#include "engine/runtime/ProjectSettings.h"

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Font.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kProjectSettingsSender = "ProjectSettings";

void warnKey(std::string_view source, std::string_view key, std::string_view expected) {
    logf(LogLevel::Warning, kProjectSettingsSender, "{}: {} must be {}; default kept", source, key, expected);
}

// A positive finite number of seconds, as whole microseconds.
bool readMicros(const codec::Json& root, const char* key, std::string_view source, std::int64_t& out) {
    auto it = root.find(key);
    if (it == root.end()) return false;
    // The type is tested first because get<double>() throws on a string or an object. The negated
    // comparison also refuses NaN, and the ceiling of one hour (3600 itself passes) keeps the
    // product below far inside 64 bits.
    if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 3600.0) {
        warnKey(source, key, "a positive number of seconds");
        return false;
    }
    const auto micros = static_cast<std::int64_t>(std::nearbyint(it->get<double>() * 1e6));
    // A positive value can still round to nothing: 0.0000004 s is 0.4 microseconds and becomes 0,
    // while 0.02 becomes 20000.
    if (micros <= 0) {
        warnKey(source, key, "a positive number of seconds");
        return false;
    }
    out = micros;
    return true;
}

void readPositive(const codec::Json& object, const char* key, std::string_view source, float& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // A value that is not a number becomes -1, so that the range check below refuses it with the
    // same warning.
    const double v = it->is_number() ? it->get<double>() : -1.0;
    // Finiteness is tested on the narrowed value, since a double such as 1e300 has no finite
    // float.
    if (!(v > 0.0) || !std::isfinite(static_cast<float>(v))) {
        warnKey(source, key, "a positive number");
        return;
    }
    out = static_cast<float>(v);
}

}  // namespace

ProjectSettings::ProjectSettings() {
    layerNames[0] = "Default";
    layerNames[5] = "UI";
    shaderNames = {"Custom/Unlit/RGB&A Combine"};
    fontFile = render::GlyphCache::kDefaultFontFile;
}

ProjectSettings ProjectSettings::parse(std::string_view json, std::string_view source) {
    ProjectSettings s;
    const std::optional<codec::Json> parsed = codec::parseJson(json);
    if (!parsed || !parsed->is_object()) {
        logf(LogLevel::Warning, kProjectSettingsSender, "{}: not a JSON object; defaults used", source);
        return s;
    }
    const codec::Json& root = *parsed;

    if (auto it = root.find("layers"); it != root.end()) {
        // A list that is too long is refused whole, whereas a bad entry in a good list loses only
        // itself. A shorter list leaves the later layers as the constructor set them.
        if (!it->is_array() || it->size() > static_cast<std::size_t>(kLayerCount)) {
            warnKey(source, "layers", "an array of at most 32 names");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const codec::Json& name = (*it)[i];
                if (!name.is_string()) {
                    logf(LogLevel::Warning, kProjectSettingsSender, "{}: layer {} is not a name; skipped", source, i);
                    continue;
                }
                if (i == 0 || i == 5) continue;  // fixed names
                s.layerNames[i] = name.get<std::string>();
            }
        }
    }
    readMicros(root, "fixedStep", source, s.fixedDeltaMicros);
    readMicros(root, "maximumDelta", source, s.maxDeltaMicros);
    readPositive(root, "designHeight", source, s.designHeight);
    if (auto it = root.find("shaders"); it != root.end()) {
        bool ok = it->is_array();
        if (ok) {
            // One entry that is not a string rejects the whole list, so the default shaders are
            // never half replaced. An empty array passes and leaves no shader names.
            for (const auto& name : *it) ok = ok && name.is_string();
        }
        if (!ok) {
            warnKey(source, "shaders", "an array of names");
        } else {
            s.shaderNames.clear();
            for (const auto& name : *it) s.shaderNames.push_back(name.get<std::string>());
        }
    }
    if (auto it = root.find("pointer"); it != root.end()) {
        if (!it->is_object()) {
            warnKey(source, "pointer", "an object");
        } else {
            readPositive(*it, "dragThreshold", source, s.dragThreshold);
            readPositive(*it, "clickThreshold", source, s.clickThreshold);
        }
    }
    readPositive(root, "longPressTime", source, s.longPressSeconds);
    if (auto it = root.find("font"); it != root.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            warnKey(source, "font", "the path of a font file");
        } else {
            s.fontFile = it->get<std::string>();
        }
    }
    return s;
}

ProjectSettings ProjectSettings::load(const std::string& file) {
    std::optional<std::string> text = io::readText(file);
    if (!text) {
        // Existence is asked only once reading has failed, to tell a file that is there but
        // unreadable (a warning) from an absent one, which is an ordinary case.
        if (io::exists(file)) {
            logf(LogLevel::Warning, kProjectSettingsSender, "{}: cannot be read; defaults used", file);
        } else {
            logf(LogLevel::Info, kProjectSettingsSender, "{}: not found; defaults used", file);
        }
        return ProjectSettings();
    }
    return parse(*text, file);
}

}  // namespace engine
