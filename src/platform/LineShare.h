#pragma once

#include <string_view>

// The LINE messenger's share plug-in.
class LineShare {
public:
    // The app as each platform names it.
    static constexpr std::string_view ANDROID_PACKAGE = "jp.naver.line.android";
    static constexpr std::string_view IPHONE_SCHEME = "line://";

    static bool IsLineInstalled();
    static void PostText(std::u16string_view text);
};
