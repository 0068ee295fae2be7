/*
 * Builds the default calls and keeps the one shared set of them, made on first use. Reset assigns
 * over that object in place, so references handed out by Get stay valid.
 */
#include "net/NetServices.h"

#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/runtime/Engine.h"

namespace {

NetServices Defaults() {
    NetServices s;
    s.QuitGame = [] {
        if (engine::hasEngine()) engine::ctx().requestQuit();
    };
    s.LoadMaintainMsg = [] {
        GData::mMaintainMsg = GTexts::GetCommStr(134);
        GData::mNowIsMaintain = false;
    };
    s.ClearAllUI = [] {};
    s.OpenHome = [] {};
    s.GetDataServerUrl = [](std::string_view, std::int64_t) { return std::string(); };
    s.SetDownloadStep = [](std::int32_t step) { NetServices::Get().LastDownloadStep = step; };
    return s;
}

NetServices& Current() {
    static NetServices services = [] {
        // Registered inside the static's initializer, so the reset hook is added only once.
        engine::addResetHook([] { NetServices::Reset(); });
        return Defaults();
    }();
    return services;
}

}  // namespace

NetServices& NetServices::Get() { return Current(); }

void NetServices::Reset() { Current() = Defaults(); }
