/*
 * Turns the JSON text of a layout into a tree of objects and components, and lists the assets that
 * tree names. Prefab::parse checks the document's format, then hands the root objects to a Parser,
 * which descends through children and resolves component types and field names against the
 * registry at once, while field values stay JSON. Faults inside the tree are logged and the faulty
 * part is left out or keeps its default; only a bad document or one without a usable root fails as
 * a whole. The asset listing later walks the finished tree and needs no document.
 */
#include "engine/assets/Prefab.h"

#include "engine/codec/Json.h"
#include "engine/core/Log.h"

namespace engine::assets {

namespace {

constexpr std::string_view kPrefabSender = "Layout";

// Holds only a view of the prefab's name and a pointer into the parsed document, so both must
// outlive the parser; Prefab::parse keeps them alive for the whole walk.
class Parser {
public:
    // `presets` is the document's "presets" object (or null): named sets of component keys.
    Parser(std::string_view prefab, const codec::Json* presets) : prefab_(prefab), presets_(presets) {}

    // Fills `out` from `j` and calls itself for the children. It returns false only when `j` is
    // not a JSON object; a bad value under a key is warned about and leaves that member at its
    // default, so the object is still kept.
    bool object(const codec::Json& j, const std::string& parentPath, PrefabObject& out) {
        if (!j.is_object()) {
            warn(parentPath, "an object must be a JSON object; skipped");
            return false;
        }
        // The name is read ahead of the loop because the path in the other keys' warnings is built
        // from it, wherever it stands in the document.
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) {
                out.name = it->get<std::string>();
            } else {
                warn(parentPath, "\"name\" must be a string");
            }
        }
        // Paths join names with slashes: a child "Title" under "Menu/Panel" reports as
        // "Menu/Panel/Title". Under an unnamed root the path starts at the child's own name.
        const std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const codec::Json& v = it.value();
            if (key == "name") {
                continue;
            } else if (key == "active") {
                if (v.is_boolean()) {
                    out.active = v.get<bool>();
                } else {
                    warn(path, "\"active\" must be true or false");
                }
            } else if (key == "layer") {
                layer(v, path, out);
            } else if (key == "pos" || key == "rot" || key == "scale") {
                // The target is written only when the whole array is valid, so a bad "scale" stays
                // at 1, 1, 1.
                Vec3& target = key == "pos" ? out.position : key == "rot" ? out.rotation : out.scale;
                if (!vec3(v, target)) warn(path, "\"" + key + "\" must be an array of 3 numbers");
            } else if (key == "tag") {
                if (v.is_string()) {
                    out.tag = v.get<std::string>();
                } else {
                    warn(path, "\"tag\" must be a string");
                }
            } else if (key == "components") {
                if (!v.is_array()) {
                    warn(path, "\"components\" must be an array");
                    continue;
                }
                for (const codec::Json& c : v) {
                    PrefabComponent pc;
                    // A rejected component may be partly filled, so it is built in a local and
                    // moved in only on success; the children below are handled the same way.
                    if (component(c, path, pc)) out.components.push_back(std::move(pc));
                }
            } else if (key == "children") {
                if (!v.is_array()) {
                    warn(path, "\"children\" must be an array");
                    continue;
                }
                // An upper bound, since children that are not objects are dropped.
                out.children.reserve(v.size());
                for (const codec::Json& c : v) {
                    PrefabObject child;
                    if (object(c, path, child)) out.children.push_back(std::move(child));
                }
            } else {
                warn(path, "unknown key \"" + key + "\" skipped");
            }
        }
        return true;
    }

private:
    void warn(const std::string& path, const std::string& text) {
        logf(LogLevel::Warning, kPrefabSender, "{}: {}: {}", prefab_, path.empty() ? "(root)" : path, text);
    }

    // All three elements are checked before `out` is assigned, so a failure never leaves a
    // half-written vector.
    static bool vec3(const codec::Json& v, Vec3& out) {
        if (!v.is_array() || v.size() != 3) return false;
        for (const codec::Json& n : v) {
            if (!n.is_number()) return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    // Sets either the name or the number: a name leaves `layer` at 0 to be looked up later. The
    // number must be a JSON integer, so 31 is taken, while 32, -1 and 5.0 are warned about and
    // change nothing.
    void layer(const codec::Json& v, const std::string& path, PrefabObject& out) {
        if (v.is_string()) {
            out.layerName = v.get<std::string>();
            return;
        }
        if (v.is_number_integer()) {
            // Read as 64 bits and range-checked before narrowing, so that a huge number cannot
            // wrap into a valid layer.
            const auto n = v.get<std::int64_t>();
            if (n >= 0 && n < 32) {
                out.layer = static_cast<int>(n);
                return;
            }
        }
        warn(path, "\"layer\" must be a layer name or a number from 0 to 31");
    }

    // Resolves the type first, because the field names are looked up on it. False means the
    // component is to be dropped; an unknown key or a missing preset costs only that part.
    bool component(const codec::Json& j, const std::string& path, PrefabComponent& out) {
        if (!j.is_object()) {
            warn(path, "a component must be a JSON object; skipped");
            return false;
        }
        auto typeIt = j.find("type");
        if (typeIt == j.end() || !typeIt->is_string()) {
            warn(path, "a component without a \"type\" skipped");
            return false;
        }
        const std::string typeName = typeIt->get<std::string>();
        out.type = registry::findType(typeName);
        if (!out.type || !out.type->canCreate()) {
            warn(path, out.type ? "component type " + typeName + " cannot be created; skipped"
                                : "unknown component type " + typeName + " skipped");
            return false;
        }
        // A component that names a preset takes the preset's keys first and its own after them, so that its own
        // keys override the preset's.
        const codec::Json* keys = &j;
        // Declared outside the block because `keys` may point to it for the whole loop below.
        codec::Json withPreset;
        if (auto presetIt = j.find("preset"); presetIt != j.end()) {
            if (const codec::Json* preset = presetNamed(*presetIt, path, typeName)) {
                withPreset = *preset;
                // Values are replaced whole, not merged: a preset {"color": "red", "size": 20}
                // with the component's own {"size": 30} gives color red and size 30, and a nested
                // object of the component's replaces the preset's entirely.
                for (auto it = j.begin(); it != j.end(); ++it) withPreset[it.key()] = it.value();
                keys = &withPreset;
            }
        }
        for (auto it = keys->begin(); it != keys->end(); ++it) {
            const std::string& key = it.key();
            // Both keys are already dealt with. A "preset" key inside a preset is passed over here
            // too, so presets do not chain.
            if (key == "type" || key == "preset") continue;
            if (key == "enabled") {
                if (it.value().is_boolean()) {
                    out.enabled = it.value().get<bool>();
                } else {
                    warn(path, typeName + ": \"enabled\" must be true or false");
                }
                continue;
            }
            const FieldInfo* info = fields::find(*out.type, key);
            if (!info) {
                warn(path, typeName + ": unknown key \"" + key + "\" skipped");
                continue;
            }
            // The value is copied out of the document, which is destroyed when Prefab::parse
            // returns; `info` is the registry's own entry and is only pointed to.
            out.fields.push_back({info, std::make_shared<const codec::Json>(it.value())});
        }
        return true;
    }

    // Returns a pointer into the document, or null after a warning, in which case the component
    // goes on with its own keys. An entry that exists but is not an object counts as unknown.
    const codec::Json* presetNamed(const codec::Json& name, const std::string& path, const std::string& typeName) {
        if (!name.is_string()) {
            warn(path, typeName + ": \"preset\" must be the name of a preset");
            return nullptr;
        }
        if (presets_) {
            auto it = presets_->find(name.get<std::string>());
            if (it != presets_->end() && it->is_object()) return &*it;
        }
        warn(path, typeName + ": unknown preset \"" + name.get<std::string>() + "\"; its own keys only");
        return nullptr;
    }

    std::string_view prefab_;
    const codec::Json* presets_;
};

}  // namespace

std::shared_ptr<Prefab> Prefab::parse(std::string_view name, std::string_view json, std::string& error) {
    // The three bytes are a UTF-8 byte order mark, removed before the text reaches the JSON
    // parser.
    if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);
    std::optional<codec::Json> doc = codec::parseJson(json);
    if (!doc || !doc->is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto format = doc->find("format");
    if (format == doc->end() || !format->is_string() || format->get<std::string>() != kFormat) {
        error = "not a layout/1 document";
        return nullptr;
    }
    auto prefab = std::shared_ptr<Prefab>(new Prefab());
    prefab->name_ = std::string(name);
    // Found before the walk starts, so that components can use presets wherever "presets" stands
    // in the document. Null makes every preset lookup fail with a warning.
    const codec::Json* presets = nullptr;
    if (auto it = doc->find("presets"); it != doc->end()) {
        if (it->is_object()) {
            presets = &*it;
        } else {
            logf(LogLevel::Warning, kPrefabSender, "{}: \"presets\" must be an object; skipped", name);
        }
    }
    Parser parser(name, presets);
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const std::string& key = it.key();
        if (key == "format" || key == "presets") continue;
        if (key == "root") {
            PrefabObject root;
            // The empty parent path marks a root. "root" and "roots" add to the same list, so a
            // document with both gets all of them.
            if (parser.object(it.value(), "", root)) prefab->roots_.push_back(std::move(root));
        } else if (key == "roots" && it.value().is_array()) {
            for (const codec::Json& r : it.value()) {
                PrefabObject root;
                if (parser.object(r, "", root)) prefab->roots_.push_back(std::move(root));
            }
        } else {
            logf(LogLevel::Warning, kPrefabSender, "{}: unknown key \"{}\" skipped", name, key);
        }
    }
    // Counts the roots that were accepted, so a document whose only root was skipped fails here as
    // well. Prefab::root() takes the front of this list and relies on it.
    if (prefab->roots_.empty()) {
        error = "a layout without a root object";
        return nullptr;
    }
    return prefab;
}

namespace Prefab_cpp {

// An asset field's value: the bare name or {"asset": name}.
void addAssetName(const codec::Json& v, std::vector<std::string>& out) {
    // Points at the string inside the JSON to avoid a copy; any other shape, such as null or a
    // number, leaves it null and adds nothing.
    const codec::Json* name = v.is_string() ? &v : nullptr;
    if (v.is_object()) {
        if (auto a = v.find("asset"); a != v.end() && a->is_string()) name = &*a;
    }
    if (!name) return;
    const std::string& n = name->get_ref<const std::string&>();
    // A linear search keeps the names in order of first use: "a", "b", "a" gives "a", "b".
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
}

// Goes depth first, an object's own components before its children. Only asset fields and arrays
// directly of assets are looked at; deeper nesting is not searched.
void collectAssetNames(const PrefabObject& o, std::vector<std::string>& out) {
    for (const PrefabComponent& c : o.components) {
        for (const PrefabComponent::Field& f : c.fields) {
            if (!f.info) continue;
            const FieldType& type = *f.info->type;
            if (type.kind == FieldKind::Asset) {
                addAssetName(*f.value, out);
            } else if (type.kind == FieldKind::Array && type.element && type.element->kind == FieldKind::Asset &&
                       f.value->is_array()) {
                // A list of assets (a figure's motions and expressions) travels with the prefab as a single one does.
                for (const codec::Json& each : *f.value) addAssetName(each, out);
            }
        }
    }
    for (const PrefabObject& child : o.children) collectAssetNames(child, out);
}

}  // namespace Prefab_cpp

std::vector<std::string> Prefab::assetNames() const {
    std::vector<std::string> out;
    for (const PrefabObject& r : roots_) Prefab_cpp::collectAssetNames(r, out);
    return out;
}

}  // namespace engine::assets
