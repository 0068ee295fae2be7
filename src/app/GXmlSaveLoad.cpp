/*
 * Carries XML saves between pugixml documents, files and the settings store. On the way out a
 * document is rendered to text, then either written to a file under one of the engine's roots or
 * encrypted to hexadecimal for the settings; on the way in the bytes are read or decrypted and
 * then parsed. These are separate steps that the caller chains. Failures come back as nullopt or
 * false, or are logged as a warning, and are not thrown on purpose.
 */
#include "app/GXmlSaveLoad.h"

#include "app/GSecurity.h"
#include "app/Secrets.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/Engine.h"

#include <filesystem>

namespace xmlsave {

namespace {

constexpr std::string_view kGXmlSaveLoadSender = "GXmlSaveLoad";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

std::string renderXml(const pugi::xml_document& doc) {
    std::string text = engine::codec::writeXml(doc);
    // A reader turns a raw CR into a line feed; as a reference it survives. The writer's own line ends are "\n",
    // so every CR here is inside a value.
    if (text.find('\r') == std::string::npos) return text;
    std::string escaped;
    // Each reference adds four characters, so the 16 spare ones cover four carriage returns before
    // the string has to grow.
    escaped.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\r')
            escaped += "&#13;";
        else
            escaped += c;
    }
    return escaped;
}

// error may be null, and it is written only when parsing fails. The document keeps its own copy of
// the text, so bytes may go away after the call.
std::optional<pugi::xml_document> parseXml(engine::codec::ByteView bytes, std::string* error) {
    std::string_view text = engine::codec::asText(bytes);
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    try {
        // The whitespace flag keeps a value made only of spaces, as in <a> </a>, when it is the
        // element's sole child; indentation between elements is still dropped.
        std::optional<pugi::xml_document> doc(std::in_place);
        const pugi::xml_parse_result r = doc->load_buffer(
            text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (r) return doc;
        if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    } catch (...) {
        if (error) *error = "out of memory";
    }
    return std::nullopt;
}

// Resource has no root here and so gives nullopt; its files are located by resourcePath instead.
std::optional<std::string> savePath(EXMLKind kind, std::string_view path) {
    const engine::io::Paths& roots = engine::io::paths();
    const std::string* root = nullptr;
    if (kind == EXMLKind::Temporary) root = &roots.temporary();
    if (kind == EXMLKind::Persistent) root = &roots.persistent();
    // No roots yet would put saves at the top of the file system.
    if (!root || root->empty()) return std::nullopt;
    std::string file = *root;
    file += '/';
    file += XmlSaveLoadSet::mPath;
    file += '/';
    file += path;
    return file;
}

std::string resourcePath(std::string_view path) {
    std::string file = engine::io::paths().data();
    file += "/Resources/";
    file += path;
    return file;
}

// Both an absent file and a failed read give nullopt; missing tells them apart, so a caller can
// treat "no save yet" differently from an error.
std::optional<engine::codec::Bytes> readFile(const std::string& file, bool& missing) {
    missing = !engine::io::exists(file);
    if (missing) return std::nullopt;
    return engine::io::readAll(file);
}

bool writeFile(const std::string& file, engine::codec::ByteView bytes) {
    // A bare file name has no parent folder, and then there is nothing to create.
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (!folder.empty() && !engine::io::createDirectories(folder)) return false;
    // A save is replaced whole or not at all, so a crash never leaves half a document.
    return engine::io::writeAtomic(file, bytes);
}

void deleteSave(EXMLKind kind, std::string_view path) {
    std::optional<std::string> file;
    if (kind == EXMLKind::Resource)
        file = resourcePath(path);
    else
        file = savePath(kind, path);
    // Without a path, because the root is not set yet, nothing is deleted and the caller is not
    // told.
    if (file) engine::io::remove(*file);
}

void ensureFolder(std::string_view path) {
    if (!engine::io::isDirectory(path) && !engine::io::createDirectories(path))
        warn("SaveXMLToPC: cannot create " + std::string(path));
}

void warn(std::string_view text) { engine::log(engine::LogLevel::Warning, kGXmlSaveLoadSender, text); }

void info(std::string_view text) { engine::log(engine::LogLevel::Info, kGXmlSaveLoadSender, text); }

bool prefsHasKey(std::string_view key) { return engine::ctx().settings().hasKey(key); }

std::u16string prefsGetString(std::string_view key) { return engine::ctx().settings().getString(key); }

void prefsSetString(std::string_view key, std::u16string_view value) { engine::ctx().settings().setString(key, value); }

// Uses the same key and IV as GSecurity's one-argument forms, so a value written by either can be
// deciphered by the other.
std::optional<std::u16string> encryptForPrefs(engine::codec::ByteView plain) {
    const Secrets& secrets = Secrets::Get();
    return GSecurity::EncryptBytes(plain, secrets.XML_SAVE_KEY, secrets.XML_SAVE_IV);
}

std::optional<engine::codec::Bytes> decryptFromPrefs(std::u16string_view hex) {
    const Secrets& secrets = Secrets::Get();
    return GSecurity::DecryptBytes(hex, secrets.XML_SAVE_KEY, secrets.XML_SAVE_IV);
}

}  // namespace xmlsave
