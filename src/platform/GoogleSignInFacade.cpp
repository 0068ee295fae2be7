#include "platform/GoogleSignInFacade.h"

#include "engine/device/Device.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace {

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

}  // namespace

// The game has no web client id among its secrets yet: the service is configured with an empty one.
void GoogleSignInFacade::InitializeGoogleSighIn() { engine::device::device().signIn().configure(""); }

void GoogleSignInFacade::AndroidCallBack(const std::string& callback) {
    constexpr std::size_t kAccountField = 5;
    const std::vector<std::string_view> fields = SplitFields(callback);
    if (fields.size() > kAccountField && fields[0] == "Success") {
        if (mOnSuccess) mOnSuccess(std::string(fields[kAccountField]));
        return;
    }
    if (mOnFail) mOnFail("google signin failed: " + callback);
}

void GoogleSignInFacade::SignIn(std::function<void(const std::string&)> onSuccess,
                                std::function<void(const std::string&)> onFail) {
    engine::device::device().signIn().signIn(std::move(onSuccess), std::move(onFail));
}

void GoogleSignInFacade::SignOut() { engine::device::device().signIn().signOut(); }
