#pragma once

#include "engine/codec/Bytes.h"
#include "engine/codec/Xml.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Where a save lives.
enum class EXMLKind : std::uint8_t {
    Temporary = 0,   // <temporary>/<mPath>/<path>
    Persistent = 1,  // <persistent>/<mPath>/<path>
    Resource = 2,    // saved to <data>/Resources/<path>, loaded from the built-in resource of that path
};

class XmlSaveLoadSet {
public:
    // The save folder's name, read at every call.
    inline static std::string mPath = "VrellBundle";
};

// ---- how an object becomes XML
//
// A saved type names its root element and lists its fields once, for both directions:
//
//     struct TOption {
//         static constexpr std::string_view XmlName = "TOption";
//         std::int32_t level = 0;
//         std::u16string name;
//         std::vector<std::uint16_t> ids;
//         template <class Ar>
//         void XmlFields(Ar& ar) { ar("level", level)("name", name)("ids", ids); }
//     };
//
// Each field is an element holding its value as text: integers in decimal, booleans as true/false, floats in
// their shortest exact form (NaN, INF, -INF), text as UTF-8; a list or array holds one element per item, named
// after the item's type (int, unsignedShort, string, ... or a record's XmlName); a record nests its own fields.
// When read, a missing element keeps the field's default and unknown elements are ignored; a value that does not
// parse fails the whole load. Writing only reads the fields, through the same non-const XmlFields.
namespace xmlsave {

class XmlWriter;
class XmlReader;

template <class T>
concept XmlRecord = std::default_initializable<T> && requires(T& t, XmlWriter& w, XmlReader& r) {
    { T::XmlName } -> std::convertible_to<std::string_view>;
    t.XmlFields(w);
    t.XmlFields(r);
};

template <class T>
inline constexpr bool kIsVector = false;
template <class E, class A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;
template <class T>
inline constexpr bool kIsArray = false;
template <class E, std::size_t N>
inline constexpr bool kIsArray<std::array<E, N>> = true;

template <class T>
concept XmlNumber = (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                     !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
                     !std::same_as<T, wchar_t>) ||
                    std::floating_point<T> || std::is_enum_v<T>;

// Element name of a list item.
template <class T>
std::string itemName() {
    if constexpr (std::is_enum_v<T>)
        return itemName<std::underlying_type_t<T>>();
    else if constexpr (std::same_as<T, bool>)
        return "boolean";
    else if constexpr (std::same_as<T, std::int8_t>)
        return "byte";
    else if constexpr (std::same_as<T, std::uint8_t>)
        return "unsignedByte";
    else if constexpr (std::same_as<T, std::int16_t>)
        return "short";
    else if constexpr (std::same_as<T, std::uint16_t>)
        return "unsignedShort";
    else if constexpr (std::same_as<T, std::int32_t>)
        return "int";
    else if constexpr (std::same_as<T, std::uint32_t>)
        return "unsignedInt";
    else if constexpr (std::same_as<T, std::int64_t>)
        return "long";
    else if constexpr (std::same_as<T, std::uint64_t>)
        return "unsignedLong";
    else if constexpr (std::same_as<T, float>)
        return "float";
    else if constexpr (std::same_as<T, double>)
        return "double";
    else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::u16string>)
        return "string";
    else if constexpr (kIsVector<T> || kIsArray<T>)
        return "ArrayOf" + itemName<typename T::value_type>();
    else
        return std::string(T::XmlName);
}

template <std::floating_point F>
std::string floatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

template <std::floating_point F>
std::optional<F> parseFloatText(std::string_view text) {
    text = engine::text::trimAsciiSpace(text);
    if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (text == "INF") return std::numeric_limits<F>::infinity();
    if (text == "-INF") return -std::numeric_limits<F>::infinity();
    if constexpr (std::same_as<F, float>)
        return engine::text::parseFloat(text);
    else
        return engine::text::parseDouble(text);
}

class XmlWriter {
public:
    explicit XmlWriter(pugi::xml_node node) : node_(node) {}

    template <class F>
    XmlWriter& operator()(const char* name, const F& value) {
        write(node_.append_child(name), value);
        return *this;
    }

    template <class F>
    static void write(pugi::xml_node node, const F& value) {
        if constexpr (std::same_as<F, bool>) {
            node.text().set(value ? "true" : "false");
        } else if constexpr (std::is_enum_v<F>) {
            write(node, static_cast<std::underlying_type_t<F>>(value));
        } else if constexpr (std::floating_point<F>) {
            node.text().set(floatText(value).c_str());
        } else if constexpr (XmlNumber<F>) {
            node.text().set(std::to_string(value).c_str());
        } else if constexpr (std::same_as<F, std::string>) {
            if (!value.empty()) node.text().set(value.c_str());
        } else if constexpr (std::same_as<F, std::u16string>) {
            if (!value.empty()) node.text().set(engine::text::toUtf8(value).c_str());
        } else if constexpr (kIsVector<F> || kIsArray<F>) {
            const std::string item = itemName<typename F::value_type>();
            for (const auto& element : value) write(node.append_child(item.c_str()), element);
        } else {
            static_assert(XmlRecord<F>, "a saved field is a number, bool, enum, text, list, array or XmlRecord");
            XmlWriter nested(node);
            const_cast<F&>(value).XmlFields(nested);
        }
    }

private:
    pugi::xml_node node_;
};

class XmlReader {
public:
    explicit XmlReader(pugi::xml_node node) : node_(node) {}

    template <class F>
    XmlReader& operator()(const char* name, F& value) {
        if (!error_.empty()) return *this;
        const pugi::xml_node child = node_.child(name);
        if (child && !read(child, value, error_)) error_ = std::string(name) + (error_.empty() ? "" : "/" + error_);
        return *this;
    }

    bool ok() const { return error_.empty(); }
    // The path of the first field that failed ("items/level").
    const std::string& error() const { return error_; }

    template <class F>
    static bool read(pugi::xml_node node, F& value, std::string& error) {
        const std::string_view text = node.text().get();
        if constexpr (std::same_as<F, bool>) {
            const std::string_view t = engine::text::trimAsciiSpace(text);
            if (t == "true" || t == "1")
                value = true;
            else if (t == "false" || t == "0")
                value = false;
            else
                return false;
            return true;
        } else if constexpr (std::is_enum_v<F>) {
            std::underlying_type_t<F> raw{};
            if (!read(node, raw, error)) return false;
            value = static_cast<F>(raw);
            return true;
        } else if constexpr (std::floating_point<F>) {
            const auto parsed = parseFloatText<F>(text);
            if (!parsed) return false;
            value = *parsed;
            return true;
        } else if constexpr (XmlNumber<F>) {
            const auto parsed = engine::text::parseInt<F>(text);
            if (!parsed) return false;
            value = *parsed;
            return true;
        } else if constexpr (std::same_as<F, std::string>) {
            value.assign(text);
            return true;
        } else if constexpr (std::same_as<F, std::u16string>) {
            value = engine::text::toUtf16(text);
            return true;
        } else if constexpr (kIsVector<F>) {
            value.clear();
            for (pugi::xml_node item : node.children()) {
                if (item.type() != pugi::node_element) continue;
                typename F::value_type element{};
                if (!read(item, element, error)) return false;
                value.push_back(std::move(element));
            }
            return true;
        } else if constexpr (kIsArray<F>) {
            std::size_t i = 0;
            for (pugi::xml_node item : node.children()) {
                if (item.type() != pugi::node_element) continue;
                if (i == value.size()) break;  // a fixed array keeps its length
                if (!read(item, value[i++], error)) return false;
            }
            return true;
        } else {
            static_assert(XmlRecord<F>, "a saved field is a number, bool, enum, text, list, array or XmlRecord");
            XmlReader nested(node);
            value.XmlFields(nested);
            error = nested.error();
            return nested.ok();
        }
    }

private:
    pugi::xml_node node_;
    std::string error_;
};

// The untyped steps, shared by every saved type.
std::string renderXml(const pugi::xml_document& doc);
// Whitespace-only text is kept, so that a text field of spaces reads back whole. A BOM is skipped.
std::optional<pugi::xml_document> parseXml(engine::codec::ByteView bytes, std::string* error);
// The file of a save, or nullopt for an unknown kind (or no file roots).
std::optional<std::string> savePath(EXMLKind kind, std::string_view path);
std::string resourcePath(std::string_view path);
// Missing files are nullopt; `missing` tells them apart from unreadable ones.
std::optional<engine::codec::Bytes> readFile(const std::string& file, bool& missing);
// Creates the folders of `file` and replaces it whole.
bool writeFile(const std::string& file, engine::codec::ByteView bytes);
void warn(std::string_view text);
void info(std::string_view text);
// Settings store, main thread.
bool prefsHasKey(std::string_view key);
std::u16string prefsGetString(std::string_view key);
void prefsSetString(std::string_view key, std::u16string_view value);
std::optional<std::u16string> encryptForPrefs(engine::codec::ByteView plain);
std::optional<engine::codec::Bytes> decryptFromPrefs(std::u16string_view hex);

}  // namespace xmlsave

// Saves one object of type T as an XML document (UTF-8 with BOM, indented) and loads it back: as a file in the
// save folder, as an encrypted text setting, or as a built-in resource. Nothing here throws or crashes on bad data:
// a load that fails returns none with a warning and never deletes what is stored. Main thread only.
//
// A nonzero scramble code XORs every byte of the XML form of that path (the file's bytes, the plain bytes under
// the settings cipher). The text forms of SerializeObject carry scrambled bytes one per character (U+0000..U+00FF),
// so every form gives the object back for every code.
template <xmlsave::XmlRecord T>
class GXmlSaveLoad {
public:
    using Bytes = engine::codec::Bytes;

    GXmlSaveLoad() = delete;

    // ---- files
    static std::optional<T> LoadXml(std::string_view iFilePath) { return LoadXml(iFilePath, 0); }
    static std::optional<T> LoadXml(std::string_view iFilePath, std::uint8_t iEnCode) {
        return LoadXml(EXMLKind::Persistent, iFilePath, iEnCode);
    }
    static std::optional<T> LoadXml(EXMLKind iKind, std::string_view iFilePath, std::uint8_t iEnCode) {
        if (iKind == EXMLKind::Resource) return LoadXmlFromResources(iFilePath, iEnCode);
        const auto file = xmlsave::savePath(iKind, iFilePath);
        if (!file) return std::nullopt;
        return LoadFile(*file, iEnCode);
    }

    static void SaveXML(std::string_view iFilePath, const T& iData) { SaveXML(iFilePath, iData, 0); }
    static void SaveXML(std::string_view iFilePath, const T& iData, std::uint8_t iEnCode) {
        SaveXML(EXMLKind::Persistent, iFilePath, iData, iEnCode);
    }
    static void SaveXML(EXMLKind iKind, std::string_view iFilePath, const T& iData, std::uint8_t iEnCode) {
        if (iKind == EXMLKind::Resource) {
            SaveXmlToRosource(iFilePath, iData, iEnCode);
            return;
        }
        const auto file = xmlsave::savePath(iKind, iFilePath);
        if (!file) return;
        if (!xmlsave::writeFile(*file, ToXmlBytes(iData, iEnCode))) xmlsave::warn("SaveXML: cannot write " + *file);
    }

    static void DeleteXML(std::string_view iFilePath) { DeleteXML(EXMLKind::Persistent, iFilePath); }
    static void DeleteXML(EXMLKind iKind, std::string_view iFilePath);

    // ---- the settings store: the XML without its BOM, scrambled, then GSecurity's cipher in hexadecimal
    static std::optional<T> LoadXmlFromPlayerPrefs(std::string_view iKey) { return LoadXmlFromPlayerPrefs(0, iKey); }
    static std::optional<T> LoadXmlFromPlayerPrefs(std::uint8_t iEnCode, std::string_view iKey) {
        if (!xmlsave::prefsHasKey(iKey)) return std::nullopt;
        std::string why = "does not decipher";
        std::optional<T> result;
        if (auto plain = xmlsave::decryptFromPrefs(xmlsave::prefsGetString(iKey)))
            result = FromXmlBytes(std::move(*plain), iEnCode, why);
        if (!result) xmlsave::warn("LoadXmlFromPlayerPrefs Error " + std::string(iKey) + ": " + why);
        return result;
    }
    // Not flushed: durable with the store's next save.
    static void SaveXMLToPlayerPrefs(const T& iData, std::string_view iKey) { SaveXMLToPlayerPrefs(iData, 0, iKey); }
    static void SaveXMLToPlayerPrefs(const T& iData, std::uint8_t iEnCode, std::string_view iKey) {
        Bytes plain = ToXmlBytes(iData, 0);
        plain.erase(plain.begin(), plain.begin() + std::min<std::size_t>(plain.size(), 3));  // the BOM
        Scramble(plain, iEnCode);
        const auto hex = xmlsave::encryptForPrefs(plain);
        if (!hex) {
            xmlsave::warn("SaveXMLToPlayerPrefs: no cipher; " + std::string(iKey) + " not stored");
            return;
        }
        xmlsave::prefsSetString(iKey, *hex);
    }

    // ---- folder-path forms: nothing is read or written on this platform
    static std::optional<T> LoadXmlToPC(std::string_view /*iCompleteFilePath*/, std::uint8_t /*iEnCode*/) {
        return std::nullopt;
    }
    static std::optional<T> LoadXmlToPC(std::string_view iFilePath, std::string_view iFileName, std::uint8_t iEnCode) {
        return LoadXmlToPC(std::string(iFilePath) + "/" + std::string(iFileName), iEnCode);
    }
    static void SaveXMLToPC(std::string_view /*iCompleteFilePath*/, const T& /*iData*/, std::uint8_t /*iEnCode*/) {}
    // Makes sure the folder exists.
    static void SaveXMLToPC(std::string_view iFilePath, std::string_view iFileName, const T& iData,
                            std::uint8_t iEnCode);

    // ---- text forms
    // The XML text, starting with U+FEFF and the declaration; with a code, its scrambled bytes one per character.
    static std::u16string SerializeObject(const T& pObject) { return SerializeObject(pObject, 0); }
    static std::u16string SerializeObject(const T& pObject, std::uint8_t EnCode) {
        const Bytes bytes = ToXmlBytes(pObject, EnCode);
        if (EnCode == 0) return UTF8ByteArrayToString(bytes);
        return std::u16string(bytes.begin(), bytes.end());
    }
    static std::optional<T> DeserializeObject(std::u16string_view pXmlizedString) {
        return DeserializeObject(pXmlizedString, 0);
    }
    static std::optional<T> DeserializeObject(std::u16string_view pXmlizedString, std::uint8_t EnCode) {
        Bytes bytes;
        if (EnCode == 0) {
            bytes = StringToUTF8ByteArray(pXmlizedString);
        } else {
            bytes.reserve(pXmlizedString.size());
            for (char16_t c : pXmlizedString) {
                if (c > 0xFF) return std::nullopt;  // not a scrambled byte
                bytes.push_back(static_cast<std::uint8_t>(c));
            }
        }
        std::string why;
        return FromXmlBytes(std::move(bytes), EnCode, why);
    }
    // UTF-8 without a byte-order mark.
    static Bytes StringToUTF8ByteArray(std::u16string_view pXmlString) {
        const std::string utf8 = engine::text::toUtf8(pXmlString);
        return Bytes(utf8.begin(), utf8.end());
    }

    // ---- the byte forms under every path
    static Bytes ToXmlBytes(const T& iData, std::uint8_t iEnCode) {
        pugi::xml_document doc;
        const std::string rootName(T::XmlName);
        xmlsave::XmlWriter writer(doc.append_child(rootName.c_str()));
        const_cast<T&>(iData).XmlFields(writer);
        const std::string text = xmlsave::renderXml(doc);
        Bytes bytes(text.begin(), text.end());
        Scramble(bytes, iEnCode);
        return bytes;
    }
    static std::optional<T> FromXmlBytes(Bytes bytes, std::uint8_t iEnCode, std::string& why) {
        Scramble(bytes, iEnCode);
        auto doc = xmlsave::parseXml(bytes, &why);
        if (!doc) return std::nullopt;
        const pugi::xml_node root = doc->document_element();
        if (std::string_view(root.name()) != std::string_view(T::XmlName)) {
            why = "root element <" + std::string(root.name()) + "> is not <" + std::string(T::XmlName) + ">";
            return std::nullopt;
        }
        T object{};
        xmlsave::XmlReader reader(root);
        object.XmlFields(reader);
        if (!reader.ok()) {
            why = "field " + reader.error() + " does not parse";
            return std::nullopt;
        }
        return object;
    }

private:
    static void Scramble(Bytes& bytes, std::uint8_t code) {
        if (code == 0) return;
        for (std::uint8_t& b : bytes) b ^= code;
    }
    static std::u16string UTF8ByteArrayToString(const Bytes& characters) {
        return engine::text::toUtf16(engine::codec::asText(characters));
    }
    static std::optional<T> LoadFile(const std::string& file, std::uint8_t iEnCode) {
        bool missing = false;
        auto bytes = xmlsave::readFile(file, missing);
        if (!bytes) {
            if (!missing) xmlsave::warn("LoadXml: cannot read " + file);
            return std::nullopt;
        }
        std::string why;
        auto result = FromXmlBytes(std::move(*bytes), iEnCode, why);
        if (!result) xmlsave::warn("LoadXml: " + file + ": " + why);
        return result;
    }
    static std::optional<T> LoadXmlFromResources(std::string_view iFilePath, std::uint8_t iEnCode) {
        return LoadFile(xmlsave::resourcePath(iFilePath), iEnCode);
    }
    static void SaveXmlToRosource(std::string_view iFilePath, const T& iData, std::uint8_t iEnCode) {
        const std::string file = xmlsave::resourcePath(iFilePath);
        if (!xmlsave::writeFile(file, ToXmlBytes(iData, iEnCode))) {
            xmlsave::warn("SaveXML: cannot write " + file);
            return;
        }
        xmlsave::info("File written = " + file);
    }
};

namespace xmlsave {
void deleteSave(EXMLKind kind, std::string_view path);
void ensureFolder(std::string_view path);
}  // namespace xmlsave

template <xmlsave::XmlRecord T>
void GXmlSaveLoad<T>::DeleteXML(EXMLKind iKind, std::string_view iFilePath) {
    xmlsave::deleteSave(iKind, iFilePath);
}

template <xmlsave::XmlRecord T>
void GXmlSaveLoad<T>::SaveXMLToPC(std::string_view iFilePath, std::string_view iFileName, const T& iData,
                                  std::uint8_t iEnCode) {
    xmlsave::ensureFolder(iFilePath);
    SaveXMLToPC(std::string(iFilePath) + "/" + std::string(iFileName), iData, iEnCode);
}
