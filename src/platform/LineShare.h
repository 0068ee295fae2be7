#pragma once

#include <optional>
#include <string>
#include <string_view>

// The LINE messenger's sharing, through its address scheme.
class LineShare {
public:
    // Sets the calls of app/PlatformCalls.h (its own file does it when the program starts); true.
    static bool PlatformCallsSet();
    // The app as each platform names it.
    static constexpr std::string_view ANDROID_PACKAGE = "jp.naver.line.android";
    static constexpr std::string_view IPHONE_SCHEME = "line://";
    // Where the shared picture is written, under the app's private data folder.
    static constexpr std::string_view IMAGE_FILE = "data/image.png";

    static bool IsLineInstalled();
    // Opens LINE's text share for the text. The address is read as a format without arguments: "{{" and "}}" stand
    // for one brace, and an address with any other brace opens nothing.
    static void PostText(std::u16string_view text);
    // Opens the address, made a valid absolute URI (spaces, non-ASCII letters and the like percent-encoded).
    static void Post(std::string_view address);
    // Writes the named picture resource as a PNG and opens LINE's image share for it; any failure ends silently.
    static void PostImage(std::string resourceName);

    // The address as Post opens it; nullopt when it is not absolute.
    static std::optional<std::string> NormaliseUri(std::string_view address);
    // The braces rule of PostText; nullopt for a lone brace.
    static std::optional<std::u16string> UnescapeBraces(std::u16string_view address);
};

// Whatever includes LineShare links the file that sets its calls.
inline const bool kLineSharePlatformCallsLinked = LineShare::PlatformCallsSet();
