/*
 * Reads the tagged values that cross the bridge and routes a call first by class name, then by
 * method name, to a registered handler. registerClass hands out a method table that is filled by
 * chained calls to method; callStatic searches both levels and returns what the handler answers.
 * An unknown class, an absent or empty handler and a handler that throws all end in a log line and
 * a null Variant, so the caller cannot tell them from a handler that answered null.
 */
#include "engine/device/NativeBridge.h"

#include "engine/core/Log.h"

#include <exception>
#include <limits>

namespace engine::device {

bool Variant::toBool() const {
    const bool* b = std::get_if<bool>(&value_);
    return b != nullptr && *b;
}

// A bool or text reads as 0, just as null does, so test the type first where 0 is a meaningful
// answer.
std::int64_t Variant::toInt64() const {
    if (const int* i = std::get_if<int>(&value_)) return *i;
    if (const std::int64_t* l = std::get_if<std::int64_t>(&value_)) return *l;
    return 0;
}

// Widens first and clamps before the cast: 3000000000 held as int64 comes back as 2147483647
// instead of a wrapped negative number.
int Variant::toInt() const {
    const std::int64_t v = toInt64();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string Variant::toString() const {
    if (const bool* b = std::get_if<bool>(&value_)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&value_)) return std::to_string(*i);
    if (const std::int64_t* l = std::get_if<std::int64_t>(&value_)) return std::to_string(*l);
    if (const std::string* s = std::get_if<std::string>(&value_)) return *s;
    return {};
}

NativeBridge::NativeClass& NativeBridge::NativeClass::method(std::string name, Method fn) {
    methods_.insert_or_assign(std::move(name), std::move(fn));
    return *this;
}

bool NativeBridge::NativeClass::has(std::string_view name) const { return methods_.find(name) != methods_.end(); }

// Registering a known name again returns the existing table with its methods kept; to start
// afresh, call unregisterClass first.
NativeBridge::NativeClass& NativeBridge::registerClass(std::string_view className) {
    auto it = classes_.find(className);
    if (it == classes_.end()) it = classes_.emplace(std::string(className), NativeClass{}).first;
    return it->second;
}

void NativeBridge::unregisterClass(std::string_view className) {
    auto it = classes_.find(className);
    if (it != classes_.end()) classes_.erase(it);
}

bool NativeBridge::hasClass(std::string_view className) const { return classes_.find(className) != classes_.end(); }

Variant NativeBridge::callStatic(std::string_view className, std::string_view method, const VariantList& args) {
    const auto cls = classes_.find(className);
    if (cls == classes_.end()) {
        logf(LogLevel::Warning, "NativeBridge", "no native class {} (calling {})", className, method);
        return {};
    }
    const auto fn = cls->second.methods_.find(method);
    if (fn == cls->second.methods_.end() || !fn->second) {
        logf(LogLevel::Warning, "NativeBridge", "native class {} has no method {}", className, method);
        return {};
    }
    // Copied, so that a handler that re-registers its own class cannot pull the function from under itself.
    const Method call = fn->second;
    try {
        return call(args);
    } catch (const std::exception& e) {
        logf(LogLevel::Error, "NativeBridge", "{}.{} failed: {}", className, method, e.what());
    } catch (...) {
        // Catches thrown values that do not derive from std::exception and so carry no text to
        // log.
        logf(LogLevel::Error, "NativeBridge", "{}.{} failed", className, method);
    }
    return {};
}

}  // namespace engine::device
