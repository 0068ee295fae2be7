#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

enum class ECashFlowType : std::uint8_t;

// The purchases and the outside services (platform/) as the screens below them reach them: the shop pages buy, the
// sign-in and account screens sign in, the invite page shares. The platform's own files set the calls when the
// program starts; in a program without them they stay unset and each call does what a device without the service
// would: nothing, and false for whether the service is there.
class PlatformCalls {
public:
    using TextAction = std::function<void(const std::string&)>;

    // ---- purchases (platform/CashFlowManager.cpp) ----
    static void BuyProduct(std::u16string_view productID, ECashFlowType customVersionKind) {
        if (sBuyProduct) sBuyProduct(productID, customVersionKind);
    }

    // ---- the social network (platform/ZUNFacebook.cpp) ----
    // A login for the login screen, or for the binding screen; each answers its own screen.
    static void FBLoginByUI_Login() {
        if (sFBLoginByUI_Login) sFBLoginByUI_Login();
    }
    static void FBLoginByUI_Binding() {
        if (sFBLoginByUI_Binding) sFBLoginByUI_Binding();
    }
    static bool IsFBInstalled() { return sIsFBInstalled && sIsFBInstalled(); }
    static void FBShare(std::string_view link, std::u16string_view title, std::u16string_view description) {
        if (sFBShare) sFBShare(link, title, description);
    }

    // ---- the account sign-in (platform/GoogleSignInFacade.cpp) ----
    static void GoogleSignIn(TextAction onSuccess, TextAction onFail) {
        if (sGoogleSignIn) sGoogleSignIn(std::move(onSuccess), std::move(onFail));
    }

    // ---- the messenger's sharing (platform/LineShare.cpp) ----
    static bool IsLineInstalled() { return sIsLineInstalled && sIsLineInstalled(); }
    static void LinePostText(std::u16string_view text) {
        if (sLinePostText) sLinePostText(text);
    }

    inline static void (*sBuyProduct)(std::u16string_view productID, ECashFlowType customVersionKind) = nullptr;
    inline static void (*sFBLoginByUI_Login)() = nullptr;
    inline static void (*sFBLoginByUI_Binding)() = nullptr;
    inline static bool (*sIsFBInstalled)() = nullptr;
    inline static void (*sFBShare)(std::string_view link, std::u16string_view title,
                                   std::u16string_view description) = nullptr;
    inline static void (*sGoogleSignIn)(TextAction onSuccess, TextAction onFail) = nullptr;
    inline static bool (*sIsLineInstalled)() = nullptr;
    inline static void (*sLinePostText)(std::u16string_view text) = nullptr;
};
