// Instantiation of prefabs: the objects and components of a layout, their fields, references and assets.

#include "engine/assets/Assets.h"
#include "engine/assets/Delegate.h"
#include "engine/assets/Prefab.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>

namespace engine::assets {

namespace {

constexpr std::string_view kLayoutSender = "Layout";
// A component type that registers a method of this name gets it called by setFields once its
// fields are written.
constexpr std::string_view kFieldsChanged = "fieldsChanged";

// Points a reference of any target type at an object the loader has checked to be of that type.
class RefWriter : public engine::detail::RefRemap {
public:
    // Works on the untyped base of a reference, so it cannot check the type itself; the caller
    // must. A null target writes slot 0 and generation 0, the empty reference.
    static void set(engine::detail::RefBase& ref, const Object* target) {
        if (target) {
            retarget(ref, target->slotIndex(), target->generation());
        } else {
            retarget(ref, 0, 0);
        }
    }
};

template <class I>
void put(void* field, I value) {
    // Copies bytes instead of assigning through a cast pointer, because the field may be a signed
    // integer or an enum while the value is unsigned.
    std::memcpy(field, &value, sizeof value);
}

// Takes sign and magnitude apart so that the full ranges of both signed and unsigned 64-bit
// numbers pass through one check. For a signed one-byte field maxUnsigned is 255, maxPositive 127
// and maxNegative 128, so -128 fits and 128 does not.
bool writeInt(const FieldType& type, void* field, bool negative, std::uint64_t magnitude, std::string& why) {
    const unsigned bits = type.intSize * 8u;
    if (bits == 0 || bits > 64) {
        why = "unsupported integer size";
        return false;
    }
    // 64 bits are handled apart because shifting a 64-bit value by 64 is undefined.
    const std::uint64_t maxUnsigned = bits == 64 ? std::numeric_limits<std::uint64_t>::max() : (1ull << bits) - 1;
    const std::uint64_t maxPositive = type.intSigned ? maxUnsigned >> 1 : maxUnsigned;
    // Zero for unsigned fields, which refuses every number below zero.
    const std::uint64_t maxNegative = type.intSigned ? (maxUnsigned >> 1) + 1 : 0;
    if ((!negative && magnitude > maxPositive) || (negative && magnitude > maxNegative)) {
        why = "the number does not fit an " + describe(type);
        return false;
    }
    // Two's complement of the magnitude, cut to the field's width.
    const std::uint64_t raw = negative ? ~magnitude + 1 : magnitude;
    // A size such as 3 passes the bit check above and is turned away here, with nothing written.
    switch (type.intSize) {
        case 1: put(field, static_cast<std::uint8_t>(raw)); return true;
        case 2: put(field, static_cast<std::uint16_t>(raw)); return true;
        case 4: put(field, static_cast<std::uint32_t>(raw)); return true;
        case 8: put(field, raw); return true;
        default: why = "unsupported integer size"; return false;
    }
}

// A JSON integer that fits an int.
std::optional<int> intOf(const codec::Json& v) {
    // Unsigned is tested first because is_number_integer is true for unsigned values too, and a
    // large one would not survive the read as int64.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto s = v.get<std::int64_t>();
        if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) return static_cast<int>(s);
    }
    return std::nullopt;
}

// Checks the length before it writes, so a caller can try one length and then another on the same
// buffer. A wrong element part way leaves the earlier ones written, which is why callers pass a
// scratch array and not the field.
bool numbers(const codec::Json& v, std::size_t count, float* out) {
    if (!v.is_array() || v.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Writes one JSON value into a field whose type is known only through its FieldType. Paths are
// looked up from root_, while self_ is the object that owns the component and becomes the own
// object of its delegates. The tree must be complete before it is used.
class FieldReader {
public:
    FieldReader(const Prefab& prefab, SceneObject& root, SceneObject& self)
        : prefab_(prefab), root_(root), self_(self) {}

    // True when the value was taken; otherwise the field is left as it was and `why` says what was wrong.
    bool read(const FieldType& type, void* field, const codec::Json& v, std::string& why) {
        // The casts below rely on the FieldType matching the real type behind the pointer; nothing
        // here can check that.
        switch (type.kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) return fail(why, "expected true or false");
                *static_cast<bool*>(field) = v.get<bool>();
                return true;
            case FieldKind::Int: return readInt(type, field, v, why);
            case FieldKind::Float:
                if (!v.is_number()) return fail(why, "expected a number");
                *static_cast<float*>(field) = v.get<float>();
                return true;
            case FieldKind::String:
                if (!v.is_string()) return fail(why, "expected a string");
                *static_cast<std::string*>(field) = v.get<std::string>();
                return true;
            case FieldKind::U16String:
                if (!v.is_string()) return fail(why, "expected a string");
                *static_cast<std::u16string*>(field) = text::toUtf16(v.get_ref<const std::string&>());
                return true;
            case FieldKind::Vec2: return readFloats<Vec2>(field, v, 2, why);
            case FieldKind::Vec3: return readFloats<Vec3>(field, v, 3, why);
            case FieldKind::Vec4: return readFloats<Vec4>(field, v, 4, why);
            case FieldKind::Color: return readColor(field, v, why);
            case FieldKind::Curve: return readCurve(field, v, why);
            case FieldKind::ObjectRef:
            case FieldKind::TransformRef:
            case FieldKind::ComponentRef: return readRef(type, field, v, why);
            case FieldKind::Asset: return readAsset(type, field, v, why);
            case FieldKind::Delegate: return readDelegate(type, field, v, why);
            case FieldKind::Array: return readArray(type, field, v, why);
        }
        return fail(why, "unsupported field");
    }

    // Warnings about single elements of arrays, which do not fail the whole field.
    std::vector<std::string> elementWarnings;

private:
    // Returns false so that a caller can set the reason and leave in one statement.
    static bool fail(std::string& why, std::string text) {
        why = std::move(text);
        return false;
    }

    // V and n must agree, and n may be at most 4, the size of the buffer. The field is assigned
    // only after all numbers have been read.
    template <class V>
    static bool readFloats(void* field, const codec::Json& v, std::size_t n, std::string& why) {
        float f[4] = {};
        if (!numbers(v, n, f)) return fail(why, "expected an array of " + std::to_string(n) + " numbers");
        V& out = *static_cast<V*>(field);
        if constexpr (std::is_same_v<V, Vec2>) {
            out = {f[0], f[1]};
        } else if constexpr (std::is_same_v<V, Vec3>) {
            out = {f[0], f[1], f[2]};
        } else {
            out = {f[0], f[1], f[2], f[3]};
        }
        return true;
    }

    // Takes a value name for enums, an integer, or a float without a fraction, and brings each to
    // the sign and magnitude that writeInt expects.
    static bool readInt(const FieldType& type, void* field, const codec::Json& v, std::string& why) {
        if (v.is_string() && type.isEnum) {
            for (const EnumName& e : type.enumNames) {
                if (e.name == v.get_ref<const std::string&>()) {
                    const bool negative = e.value < 0;
                    // Negates in unsigned arithmetic, since negating the smallest int64 would
                    // overflow. For -1 the cast gives all ones, the complement is 0, and adding 1
                    // gives a magnitude of 1.
                    const std::uint64_t magnitude =
                        negative ? ~static_cast<std::uint64_t>(e.value) + 1 : static_cast<std::uint64_t>(e.value);
                    return writeInt(type, field, negative, magnitude, why);
                }
            }
            return fail(why, "unknown value name \"" + v.get<std::string>() + "\"");
        }
        if (v.is_number_unsigned()) return writeInt(type, field, false, v.get<std::uint64_t>(), why);
        if (v.is_number_integer()) {
            const auto s = v.get<std::int64_t>();
            return writeInt(type, field, s < 0,
                            s < 0 ? ~static_cast<std::uint64_t>(s) + 1 : static_cast<std::uint64_t>(s), why);
        }
        // Accepts 3.0 as 3 and refuses 2.5. The limit of 9.2e18 lies just under 2^63, so the cast
        // to an integer is always in range.
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (std::trunc(d) != d || std::fabs(d) >= 9.2e18) return fail(why, "expected a whole number");
            return writeInt(type, field, d < 0, static_cast<std::uint64_t>(std::fabs(d)), why);
        }
        return fail(why, type.isEnum ? "expected a number or a value name" : "expected a whole number");
    }

    static bool readColor(void* field, const codec::Json& v, std::string& why) {
        Color& out = *static_cast<Color*>(field);
        if (v.is_string()) {
            if (!Color::fromHex(v.get_ref<const std::string&>(), out)) return fail(why, "expected \"RRGGBBAA\"");
            return true;
        }
        // Alpha starts at 1, so [1, 0, 0] is opaque red. The try with four numbers fails on length
        // before writing anything, which leaves that alpha in place for the try with three.
        float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (numbers(v, 4, f) || numbers(v, 3, f)) {
            out = {f[0], f[1], f[2], f[3]};
            return true;
        }
        return fail(why, "expected \"RRGGBBAA\" or [r, g, b, a]");
    }

    static bool readCurve(void* field, const codec::Json& v, std::string& why) {
        if (!v.is_array()) return fail(why, "expected [[t, v, in, out], ...]");
        // Keys are gathered first and the field is assigned at the end, so one bad key refuses the
        // whole curve and keeps the old one.
        std::vector<Keyframe> keys;
        keys.reserve(v.size());
        for (const codec::Json& k : v) {
            float f[4] = {};
            // A key of two numbers leaves both tangents at 0: [0.5, 1] becomes time 0.5, value 1,
            // in 0, out 0.
            if (!numbers(k, 4, f) && !numbers(k, 2, f)) return fail(why, "expected [[t, v, in, out], ...]");
            keys.emplace_back(f[0], f[1], f[2], f[3]);
        }
        *static_cast<AnimationCurve*>(field) = AnimationCurve(std::move(keys));
        return true;
    }

    // {"ref": "a/b", "component": "Label"}, relative to the layout root.
    bool readRef(const FieldType& type, void* field, const codec::Json& v, std::string& why) {
        engine::detail::RefBase& ref = *type.asRef(field);
        if (v.is_null()) {
            RefWriter::set(ref, nullptr);
            return true;
        }
        // The lookup runs only on an object; for any other value the end iterator stands in and
        // the test below refuses it.
        auto path = v.is_object() ? v.find("ref") : v.end();
        if (!v.is_object() || path == v.end() || !path->is_string()) {
            return fail(why, "expected {\"ref\": \"path\"}");
        }
        // Finds objects anywhere under the root, including those built after this one, because
        // fields are read only once the whole tree exists.
        Transform* t = root_.transform().find(path->get_ref<const std::string&>());
        if (!t) return fail(why, "no object at \"" + path->get<std::string>() + "\"");
        SceneObject& target = t->object();
        if (type.kind == FieldKind::ObjectRef) {
            RefWriter::set(ref, &target);
            return true;
        }
        if (type.kind == FieldKind::TransformRef) {
            RefWriter::set(ref, &target.transform());
            return true;
        }
        // The field's own type is the default. A "component" name can only narrow it, which helps
        // when an object carries several components that would fit.
        const ComponentType& wanted = type.componentType();
        const ComponentType* named = &wanted;
        if (auto c = v.find("component"); c != v.end()) {
            if (!c->is_string()) return fail(why, "\"component\" must be a type name");
            named = registry::findType(c->get_ref<const std::string&>());
            if (!named) return fail(why, "unknown component type " + c->get<std::string>());
            // Without this test a typed reference could end up pointing at a component of an
            // unrelated type, as RefWriter does not check.
            if (!named->isA(wanted)) {
                return fail(why, std::string(named->name()) + " is not a " + std::string(wanted.name()));
            }
        }
        Component* component = target.getComponent(*named);
        if (!component) {
            return fail(why, "no " + std::string(named->name()) + " on \"" + path->get<std::string>() + "\"");
        }
        RefWriter::set(ref, component);
        return true;
    }

    // {"asset": "name", "kind": "Texture2D"} or the bare name, through the resolver.
    bool readAsset(const FieldType& type, void* field, const codec::Json& v, std::string& why) {
        // The empty asset used to clear the field. A malformed value returns before any assignment
        // and leaves the field alone, while an asset that cannot be found leaves it empty.
        const AssetRef<> none;
        if (v.is_null()) {
            type.assign(field, &none);
            return true;
        }
        std::string name;
        // The kind follows from the field's type unless the value names one; a bare string has no
        // way to name one.
        AssetKind kind = kindOfType(*type.assetType);
        if (v.is_string()) {
            name = v.get<std::string>();
        } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
            name = v["asset"].get<std::string>();
            if (auto k = v.find("kind"); k != v.end()) {
                const std::optional<AssetKind> given =
                    k->is_string() ? kindFromName(k->get_ref<const std::string&>()) : std::nullopt;
                if (!given) return fail(why, "unknown asset kind " + k->dump());
                kind = *given;
            }
        } else {
            return fail(why, "expected {\"asset\": \"name\", \"kind\": \"Kind\"}");
        }
        // Asks the prefab for the asset first and goes to the resolver only when that gives
        // nothing.
        AssetRef<> asset = prefab_.kept(name);
        // An asset of the same name but another kind is put aside, so that the resolver can look
        // for the wanted kind. With kind None any kind is accepted.
        if (asset && kind != AssetKind::None && asset.kind() != kind) asset.reset();
        // An exception from the resolver is logged and then treated as a missing asset, so one bad
        // asset does not stop the rest of the layout.
        try {
            if (!asset) asset = resolve(name, kind);
        } catch (const std::exception& e) {
            logf(LogLevel::Error, kLayoutSender, "the resolver failed on {}: {}", name, e.what());
        } catch (...) {
            logf(LogLevel::Error, kLayoutSender, "the resolver failed on {}", name);
        }
        // Cleared before the checks, so that a failure below cannot leave a default or older asset
        // in the field.
        type.assign(field, &none);
        if (!asset) {
            const std::string ofKind = kind == AssetKind::None ? "" : " of kind " + std::string(kindName(kind));
            return fail(why, "no asset " + name + ofKind + "; left empty");
        }
        // A field declared for void takes an asset of any type. For others the stored type must
        // match exactly, since an explicit "kind" may differ from what the field holds.
        if (*type.assetType != typeid(void) && *asset.slot()->type != *type.assetType) {
            return fail(why, "the asset " + name + " is of another kind; left empty");
        }
        type.assign(field, &asset);
        return true;
    }

    // Builds the delegate in a local and assigns it as the last step, so a bad argument leaves the
    // field unchanged.
    bool readDelegate(const FieldType& type, void* field, const codec::Json& v, std::string& why) {
        if (!v.is_object()) return fail(why, "expected {\"target\", \"method\", \"arg\"}");
        auto method = v.find("method");
        if (method == v.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
            return fail(why, "a delegate needs a \"method\"");
        }
        std::string target;
        if (auto t = v.find("target"); t != v.end()) {
            if (!t->is_string()) return fail(why, "\"target\" must be a string");
            target = t->get<std::string>();
        }
        Delegate d(std::move(target), method->get<std::string>());
        if (auto a = v.find("arg"); a != v.end()) {
            if (a->is_string()) {
                // The text "self" is reserved for the own object and cannot be passed as a string
                // argument.
                if (a->get_ref<const std::string&>() == "self") {
                    d.withSelf();
                } else {
                    d.withString(a->get<std::string>());
                }
            } else if (a->is_boolean()) {
                d.withBool(a->get<bool>());
            } else if (std::optional<int> n = intOf(*a)) {
                // Tried before the float case, so 3 is kept as an int, while 2.5 and 3000000000,
                // which does not fit an int, are kept as floats.
                d.withInt(*n);
            } else if (a->is_number()) {
                d.withFloat(a->get<float>());
            } else if (a->is_object() && a->contains("ref") && (*a)["ref"].is_string()) {
                Transform* t = root_.transform().find((*a)["ref"].get_ref<const std::string&>());
                if (!t) return fail(why, "no object at \"" + (*a)["ref"].get<std::string>() + "\"");
                d.withObject(&t->object());
            } else if (!a->is_null()) {
                return fail(why, "\"arg\" must be \"self\", a {\"ref\"}, a number, a string or a bool");
            }
        }
        // Binds before the assignment so that the field receives a delegate ready to run. A target
        // path that leads nowhere is reported by bind itself, and the field still counts as read.
        d.bind(self_, root_);
        type.assign(field, &d);
        return true;
    }

    bool readArray(const FieldType& type, void* field, const codec::Json& v, std::string& why) {
        if (!v.is_array()) return fail(why, "expected an array");
        // Emptied first, so that every element starts from its default and none keeps a value from
        // before.
        type.resize(field, 0);
        type.resize(field, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string elementWhy;
            // A bad element only adds a warning such as "[2]: expected a number". Its place in the
            // array stays, so later elements keep their index.
            if (!read(*type.element, type.at(field, i), v[i], elementWhy)) {
                elementWarnings.push_back("[" + std::to_string(i) + "]: " + elementWhy);
            }
        }
        return true;
    }

    const Prefab& prefab_;
    SceneObject& root_;
    SceneObject& self_;
};

// Works in two passes. build makes all objects and components and notes each component in
// pending_; setFields then fills the fields, when every object a reference may name is there. Use
// one builder for one root, since pending_ is not emptied.
class Builder {
public:
    explicit Builder(const Prefab& prefab) : prefab_(prefab) {}

    // The tree under `parent`. The root is made inactive at once (it has no components yet), so that nothing in
    // the tree wakes before the caller activates it.
    SceneObject* build(const PrefabObject& node, SceneObject* parent, const std::string& path, const std::string& name,
                       bool isRoot) {
        SceneObject* o = scene::createObject(name, parent);
        if (isRoot || !node.active) o->setActive(false);
        Transform& t = o->transform();
        t.setLocalPosition(node.position);
        t.setLocalEulerAngles(node.rotation);
        t.setLocalScale(node.scale);
        // A layer name wins over the number. An unknown name only warns, and the object keeps the
        // layer it was created with.
        if (!node.layerName.empty()) {
            const int layer = scene::layerFromName(node.layerName);
            if (layer < 0) {
                warn(path, "unknown layer " + node.layerName);
            } else {
                o->setLayer(layer);
            }
        } else {
            o->setLayer(node.layer);
        }
        if (node.tag) o->setTag(*node.tag);
        for (const PrefabComponent& pc : node.components) {
            Component* c = o->addComponent(*pc.type);
            if (!c) continue;
            if (!pc.enabled) c->setEnabled(false);
            // Queued before the children, so fields are later filled parent first. The pointer to
            // pc reaches into the prefab, which must stay unchanged until setFields is done.
            pending_.push_back({Ref<SceneObject>(o), Ref<Component>(c), &pc, path});
        }
        // The path is used in warnings only. It is built from prefab names, such as
        // "Root/Panel/Ok", so it does not carry the "(Clone)" of an instantiated root.
        for (const PrefabObject& child : node.children) build(child, o, path + "/" + child.name, child.name, false);
        return o;
    }

    void setFields(SceneObject& root) {
        for (const Pending& p : pending_) {
            SceneObject* object = p.object.get();
            Component* component = p.component.get();
            // An earlier fieldsChanged call may have destroyed this object or component, which is
            // why both are held as Ref and looked up here.
            if (!object || !component) continue;
            FieldReader reader(prefab_, root, *object);
            // A field that cannot be read gives a warning and the loop goes on, so one mistake in
            // a layout does not cost the other fields.
            for (const PrefabComponent::Field& f : p.source->fields) {
                std::string why;
                void* address = f.info->address(*component);
                const std::string where = std::string(p.source->type->name()) + "." + f.info->name;
                if (!reader.read(*f.info->type, address, *f.value, why)) warn(p.path, where + ": " + why);
                for (const std::string& w : reader.elementWarnings) warn(p.path, where + w);
                // The reader serves all fields of the component, so without this the next field
                // would repeat these warnings.
                reader.elementWarnings.clear();
            }
            // Components whose fields feed derived state (widgets) take them up here.
            if (!p.source->fields.empty() && component->componentType().findMethod(kFieldsChanged)) {
                invokeMethod(*component, kFieldsChanged);
            }
        }
    }

private:
    struct Pending {
        Ref<SceneObject> object;
        Ref<Component> component;
        const PrefabComponent* source;
        std::string path;
    };

    void warn(const std::string& path, const std::string& text) const {
        logf(LogLevel::Warning, kLayoutSender, "{}: {}: {}", prefab_.name(), path, text);
    }

    const Prefab& prefab_;
    std::vector<Pending> pending_;
};

// Runs the fixed order for one root: build it inactive, fill the fields, then activate. Activating
// earlier would wake components with unset fields.
SceneObject* buildRoot(const Prefab& prefab, const PrefabObject& node, SceneObject* parent, const std::string& name) {
    Builder builder(prefab);
    SceneObject* root = builder.build(node, parent, node.name, name, true);
    // Both fieldsChanged and the wake-up run component code that may destroy the root, so the raw
    // pointer is not used once that could have happened and the result may be null.
    Ref<SceneObject> ref(root);
    builder.setFields(*root);
    // Awake and onEnable now run in pre-order over the finished tree.
    if (ref && node.active) root->setActive(true);
    return ref.get();
}

}  // namespace

// Makes one root under parent. The result may be null when the new tree destroys itself while
// waking.
SceneObject* instantiate(const Prefab& prefab, SceneObject* parent) {
    const PrefabObject& root = prefab.root();
    return buildRoot(prefab, root, parent, root.name + "(Clone)");
}

std::vector<SceneObject*> instantiateRoots(const Prefab& prefab) {
    std::vector<SceneObject*> out;
    out.reserve(prefab.roots().size());
    // Each root is finished and woken before the next is built, and its references are looked up
    // under that root alone.
    for (const PrefabObject& root : prefab.roots()) {
        // A root that did not survive its wake-up is left out, so the result can be shorter than
        // the prefab's list and an index need not match.
        if (SceneObject* o = buildRoot(prefab, root, nullptr, root.name)) out.push_back(o);
    }
    return out;
}

}  // namespace engine::assets
