#pragma once

#include "app/GDefine.h"
#include "engine/core/Ref.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// Who writes a DLog line: none, or any object, named by its type.
class DLogSender {
public:
    DLogSender(std::nullptr_t) {}
    template <class T>
    DLogSender(const T* sender) {
        if (!sender) return;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            object_ = sender;
        } else if constexpr (std::is_polymorphic_v<T>) {
            type_ = &typeid(*sender);
        } else {
            type_ = &typeid(T);
        }
    }

    // "(Type)", or empty for none.
    std::string Part() const;

private:
    const engine::Object* object_ = nullptr;
    const std::type_info* type_ = nullptr;
};

// Log lines for the developer overlay's log panel, in debug builds only:
//     DLog::LogWarn(this, "vol {0}", 3);   // [WARN](AudioSys)vol 3
// A line is the sender's type in parentheses (nothing for no sender) followed by the message. A text message
// with arguments goes through the composite formatter; without arguments it is written as it is, braces
// included. Any other message is written in its text form and the arguments are ignored. Without an overlay the
// line is dropped.
class DLog {
public:
    // GDefine::_Debug; tests flip it to see both builds.
    inline static bool mIsDebug = GDefine::_Debug;

    template <class F, class... A>
    static void Log(DLogSender senderObj, const F& formatObj, const A&... paramList) {
        Write("", senderObj, formatObj, paramList...);
    }
    template <class F, class... A>
    static void LogWarn(DLogSender senderObj, const F& formatObj, const A&... paramList) {
        Write("[WARN]", senderObj, formatObj, paramList...);
    }
    template <class F, class... A>
    static void LogError(DLogSender senderObj, const F& formatObj, const A&... paramList) {
        Write("[ERR]", senderObj, formatObj, paramList...);
    }

    // The full name of a type as written in the source, namespaces included.
    static std::string TypeName(const std::type_info& type);

    // The developer overlay's log panel, set while the overlay exists; lines go nowhere without it.
    inline static void (*mOverlayLog)(std::string line) = nullptr;

private:
    template <class F, class... A>
    static void Write(std::string_view prefix, const DLogSender& senderObj, const F& formatObj, const A&... paramList) {
        if (!mIsDebug || !HasOverlay()) return;
        Emit(prefix, GetLogString(senderObj, formatObj, paramList...));
    }

    template <class F, class... A>
    static std::string GetLogString(const DLogSender& senderObj, const F& formatObj, const A&... paramList) {
        return senderObj.Part() + Message(formatObj, paramList...);
    }

    template <class F, class... A>
    static std::string Message(const F& formatObj, const A&... paramList) {
        // Pointers may be null; arrays (literals) may not.
        using P = std::remove_cv_t<F>;
        if constexpr (std::is_same_v<P, const char*> || std::is_same_v<P, char*>) {
            if (!formatObj) return {};
            return Message(std::string_view(formatObj), paramList...);
        } else if constexpr (std::is_same_v<P, const char16_t*> || std::is_same_v<P, char16_t*>) {
            if (!formatObj) return {};
            return Message(std::u16string_view(formatObj), paramList...);
        } else if constexpr (std::is_convertible_v<const F&, std::string_view>) {
            const std::string_view format = formatObj;
            if constexpr (sizeof...(A) == 0) {
                return std::string(format);
            } else {
                const std::array<engine::text::FormatArg, sizeof...(A)> args{engine::text::FormatArg(paramList)...};
                return engine::text::format8Args(format, args);
            }
        } else if constexpr (std::is_convertible_v<const F&, std::u16string_view>) {
            const std::u16string_view format = formatObj;
            if constexpr (sizeof...(A) == 0) {
                return engine::text::toUtf8(format);
            } else {
                const std::array<engine::text::FormatArg, sizeof...(A)> args{engine::text::FormatArg(paramList)...};
                return engine::text::toUtf8(engine::text::formatArgs(format, args));
            }
        } else {
            static_assert(std::is_constructible_v<engine::text::FormatArg, const F&>,
                          "a DLog message is a text or a value the composite formatter can write");
            return engine::text::toUtf8(engine::text::toString(engine::text::FormatArg(formatObj)));
        }
    }

    static bool HasOverlay() { return mOverlayLog != nullptr; }
    static void Emit(std::string_view prefix, std::string line);
};
