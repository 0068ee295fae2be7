#pragma once

#include "engine/core/StringMap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::device {

// A value crossing the native bridge: null, bool, int, int64 or UTF-8 text.
class Variant {
public:
    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : value_(v) {}
    Variant(int v) : value_(v) {}
    Variant(std::int64_t v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(std::string_view v) : value_(std::string(v)) {}
    Variant(const char* v) : value_(std::string(v != nullptr ? v : "")) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isInt() const { return std::holds_alternative<int>(value_); }
    bool isInt64() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }

    // Lenient reads, as the plug-ins' boxed answers are read: a bool is true only when it holds true; numbers
    // convert between widths (saturating to int); text never parses as a number.
    bool toBool() const;
    int toInt() const;
    std::int64_t toInt64() const;
    // The text form: "" for null, "true"/"false", decimal numbers, the text itself.
    std::string toString() const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, bool, int, std::int64_t, std::string> value_;
};

using VariantList = std::vector<Variant>;

// Static calls into native plug-in classes (package queries, key hash, clipboard, activity). Headless, the
// handlers are whatever the app or a test registers; a call to a class or method nobody registered answers
// null with a warning. Calls are synchronous and never throw.
class NativeBridge {
public:
    using Method = std::function<Variant(const VariantList& args)>;

    class NativeClass {
    public:
        // Adds or replaces a static method.
        NativeClass& method(std::string name, Method fn);
        bool has(std::string_view name) const;

    private:
        StringMap<Method> methods_;
        friend class NativeBridge;
    };

    // The class of that name, created empty on first use.
    NativeClass& registerClass(std::string_view className);
    void unregisterClass(std::string_view className);
    bool hasClass(std::string_view className) const;

    Variant callStatic(std::string_view className, std::string_view method, const VariantList& args = {});

private:
    StringMap<NativeClass> classes_;
};

}  // namespace engine::device
