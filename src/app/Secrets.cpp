/*
 * Holds one process-wide set of keys and lets JSON replace single values by name. Two tables map a
 * member name to the field it fills, one for texts and one for bytes, and ApplyOverrides writes
 * through them. The loaders copy the current set, apply the JSON to the copy and put it back with
 * Set, so a refused member keeps its earlier value. Nothing here locks, so loading has to happen
 * on the thread that reads the values.
 */
#include "app/Secrets.h"

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Utf.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kSecretsSender = "Secrets";

// The function-local static is built on first use, so code that runs during static initialisation
// already finds the default values.
Secrets& current() {
    static Secrets secrets;
    return secrets;
}

// A pointer to member names a field without naming an object, so one table serves the process-wide
// set and the copies the loaders edit.
struct TextField {
    std::string_view name;
    std::u16string Secrets::*member;
    std::size_t utf8Bytes;  // required length in bytes; 0 for any
};

// Every overridable text secret. A new key is one more line.
constexpr TextField kTextFields[] = {
    {"PW_DESCRYPT_KEY", &Secrets::PW_DESCRYPT_KEY, 8},
    {"PW_DESCRYPT_IV", &Secrets::PW_DESCRYPT_IV, 8},
    {"XML_SAVE_KEY", &Secrets::XML_SAVE_KEY, 0},
    {"XML_SAVE_IV", &Secrets::XML_SAVE_IV, 0},
    {"COMMAND_SHA1_KEY", &Secrets::COMMAND_SHA1_KEY, 0},
    {"ACCOUNT_PASSWORD_KEY", &Secrets::ACCOUNT_PASSWORD_KEY, 0},
    {"PW_STORE_KEY", &Secrets::PW_STORE_KEY, 0},
    {"GOOGLE_GAME_TYPE", &Secrets::GOOGLE_GAME_TYPE, 21},
    {"IOS_GAME_TYPE", &Secrets::IOS_GAME_TYPE, 21},
    {"MYCARD_CHECK_CODE", &Secrets::MYCARD_CHECK_CODE, 12},
    {"GOOGLE_PUBLIC_KEY", &Secrets::GOOGLE_PUBLIC_KEY, 392},
    {"HUAWEI_PAYMENT_PUBLIC_KEY", &Secrets::HUAWEI_PAYMENT_PUBLIC_KEY, 392},
    {"EXHIBITION_ACCESS_CODE", &Secrets::EXHIBITION_ACCESS_CODE, 9},
};

struct ByteField {
    std::string_view name;
    std::uint8_t Secrets::*member;
};

constexpr ByteField kByteFields[] = {
    {"PNG_XOR_BYTE", &Secrets::PNG_XOR_BYTE},
    {"RES_INDEX_XOR_BYTE", &Secrets::RES_INDEX_XOR_BYTE},
    {"COMMAND_XOR_BYTE", &Secrets::COMMAND_XOR_BYTE},
};

const ByteField* findByteField(std::string_view name) {
    for (const ByteField& f : kByteFields)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

const Secrets& Secrets::Get() { return current(); }

// Assigns into the existing object: a reference from an earlier Get stays valid and shows the new
// values, but a view into one of its strings must not be kept across this call.
void Secrets::Set(Secrets secrets) { current() = std::move(secrets); }

bool Secrets::ApplyOverrides(const engine::codec::Json& object) {
    if (!object.is_object()) {
        engine::log(engine::LogLevel::Warning, kSecretsSender, "overrides are not a JSON object");
        return false;
    }
    bool clean = true;
    for (const auto& [name, value] : object.items()) {
        const TextField* field = nullptr;
        for (const TextField& f : kTextFields)
            if (f.name == name) field = &f;
        if (!field) {
            if (const ByteField* byte = findByteField(name)) {
                // The range is tested on the 64-bit value, before the narrowing below, which would
                // turn 256 into 0.
                if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 255) {
                    engine::logf(engine::LogLevel::Warning, kSecretsSender, "{} must be an integer 0..255; skipped",
                                 name);
                    clean = false;
                } else {
                    this->*(byte->member) = static_cast<std::uint8_t>(value.get<std::int64_t>());
                }
                // A byte name ends here whether it was stored or refused; falling through would
                // report it as unknown too.
                continue;
            }
            engine::logf(engine::LogLevel::Warning, kSecretsSender, "unknown member {} skipped", name);
            clean = false;
            continue;
        }
        if (!value.is_string()) {
            engine::logf(engine::LogLevel::Warning, kSecretsSender, "{} is not a string; skipped", name);
            clean = false;
            continue;
        }
        const auto& text = value.get_ref<const std::string&>();
        // Counts the UTF-8 bytes of the JSON string, not the UTF-16 units stored later: six ASCII
        // letters and one two-byte letter make 8 bytes and pass for a DES key, though they are 7
        // units.
        if (field->utf8Bytes != 0 && text.size() != field->utf8Bytes) {
            engine::logf(engine::LogLevel::Warning, kSecretsSender, "{} must be {} bytes; skipped", name,
                         field->utf8Bytes);
            clean = false;
            continue;
        }
        this->*(field->member) = engine::text::toUtf16(text);
    }
    return clean;
}

bool Secrets::ApplyOverrides(std::string_view jsonText) {
    const auto json = engine::codec::parseJson(jsonText);
    if (!json) {
        engine::log(engine::LogLevel::Warning, kSecretsSender, "overrides are not valid JSON");
        return false;
    }
    return ApplyOverrides(*json);
}

std::string Secrets::ConfigFilePath(std::string_view namedPath, std::string_view dataFolder) {
    // A named path is returned unchecked, so that a missing file fails in LoadConfigFile instead
    // of passing for no file at all.
    if (!namedPath.empty()) return std::string(namedPath);
    std::string path = std::string(dataFolder) + "/" + std::string(CONFIG_FILE_NAME);
    return engine::io::exists(path) ? path : std::string();
}

bool Secrets::LoadConfigFile(std::string_view namedPath, std::string_view dataFolder) {
    const std::string path = ConfigFilePath(namedPath, dataFolder);
    if (path.empty()) return true;
    const std::optional<std::string> text = engine::io::readText(path);
    if (!text) {
        engine::logf(engine::LogLevel::Error, kSecretsSender, "configuration {} not readable; the shipped keys stay",
                     path);
        return false;
    }
    const auto json = engine::codec::parseJson(*text);
    if (!json || !json->is_object()) {
        engine::logf(engine::LogLevel::Error, kSecretsSender,
                     "configuration {} is not a JSON object; the shipped keys stay", path);
        return false;
    }
    const auto secrets = json->find("secrets");
    // A file without this member is valid and changes no key.
    if (secrets == json->end()) return true;
    Secrets values = Get();
    const bool clean = values.ApplyOverrides(*secrets);
    Set(std::move(values));
    engine::logf(engine::LogLevel::Info, kSecretsSender, "keys read from {}", path);
    return clean;
}

bool Secrets::LoadOverrides(std::string_view jsonText) {
    Secrets secrets = Get();
    // Text that does not parse leaves the copy as it was, so Set puts back equal values and the
    // result is false.
    const bool clean = secrets.ApplyOverrides(jsonText);
    Set(std::move(secrets));
    return clean;
}
