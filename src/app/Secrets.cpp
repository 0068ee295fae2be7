#include "app/Secrets.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <cstddef>
#include <utility>

namespace {

constexpr std::string_view kSender = "Secrets";

Secrets& current() {
    static Secrets secrets;
    return secrets;
}

struct TextField {
    std::string_view name;
    std::u16string Secrets::*member;
    std::size_t utf8Bytes;  // required length in bytes; 0 for any
};

// Every overridable text secret. A new key is one more line.
constexpr TextField kTextFields[] = {
    {"PW_DESCRYPT_KEY", &Secrets::PW_DESCRYPT_KEY, 8},
    {"PW_DESCRYPT_IV", &Secrets::PW_DESCRYPT_IV, 8},
};

}  // namespace

const Secrets& Secrets::Get() {
    return current();
}

void Secrets::Set(Secrets secrets) {
    current() = std::move(secrets);
}

bool Secrets::ApplyOverrides(const engine::codec::Json& object) {
    if (!object.is_object()) {
        engine::log(engine::LogLevel::Warning, kSender, "overrides are not a JSON object");
        return false;
    }
    bool clean = true;
    for (const auto& [name, value] : object.items()) {
        const TextField* field = nullptr;
        for (const TextField& f : kTextFields)
            if (f.name == name) field = &f;
        if (!field) {
            engine::logf(engine::LogLevel::Warning, kSender, "unknown member {} skipped", name);
            clean = false;
            continue;
        }
        if (!value.is_string()) {
            engine::logf(engine::LogLevel::Warning, kSender, "{} is not a string; skipped", name);
            clean = false;
            continue;
        }
        const auto& text = value.get_ref<const std::string&>();
        if (field->utf8Bytes != 0 && text.size() != field->utf8Bytes) {
            engine::logf(engine::LogLevel::Warning, kSender, "{} must be {} bytes; skipped", name, field->utf8Bytes);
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
        engine::log(engine::LogLevel::Warning, kSender, "overrides are not valid JSON");
        return false;
    }
    return ApplyOverrides(*json);
}

bool Secrets::LoadOverrides(std::string_view jsonText) {
    Secrets secrets = Get();
    const bool clean = secrets.ApplyOverrides(jsonText);
    Set(std::move(secrets));
    return clean;
}
