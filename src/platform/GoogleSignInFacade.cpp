#include "platform/GoogleSignInFacade.h"

#include "app/PlatformCalls.h"
#include "engine/device/Device.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace GoogleSignInFacade_cpp {

// Splits on every comma; empty fields are kept so that field positions stay those of the reply.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// The screens below the platform reach the sign-in through the calls set here.
[[maybe_unused]] const bool kPlatformCallsSet = (PlatformCalls::sGoogleSignIn = &GoogleSignInFacade::SignIn, true);

}  // namespace GoogleSignInFacade_cpp

bool GoogleSignInFacade::PlatformCallsSet() { return GoogleSignInFacade_cpp::kPlatformCallsSet; }

// The game has no web client id among its secrets yet: the service is configured with an empty one.
void GoogleSignInFacade::InitializeGoogleSighIn() { engine::device::device().signIn().configure(""); }

void GoogleSignInFacade::AddStatusText(std::string_view text) {
    if (messages.size() >= kMaxMessages) messages.pop_front();
    messages.emplace_back(text);
}

void GoogleSignInFacade::AndroidCallBack(const std::string& callback) {
    constexpr std::size_t kAccountField = 5;
    AddStatusText("google signin success!");
    const std::vector<std::string_view> fields = GoogleSignInFacade_cpp::SplitFields(callback);
    if (fields.size() > kAccountField && fields[0] == "Success") {
        AddStatusText("google signin success: " + callback);
        if (mSuccessCallBack) mSuccessCallBack(std::string(fields[kAccountField]));
        return;
    }
    if (mFailCallBack) mFailCallBack("google signin failed: " + callback);
}

void GoogleSignInFacade::SignIn(TextAction onSuccess, TextAction onFail) {
    mSuccessCallBack = std::move(onSuccess);
    mFailCallBack = std::move(onFail);
    AddStatusText("Calling Google SignIn");
    // The actions are looked up when the answer comes, so that a newer sign-in's actions take it.
    engine::device::device().signIn().signIn(
        [](const std::string& account) {
            if (mSuccessCallBack) mSuccessCallBack(account);
        },
        [](const std::string& reason) {
            if (mFailCallBack) mFailCallBack(reason);
        });
}

void GoogleSignInFacade::SignOut() { engine::device::device().signIn().signOut(); }
