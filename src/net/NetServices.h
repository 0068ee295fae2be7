#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the connections call in subsystems that have not landed yet, in one place. Each entry does the least the
// socket needs until its owner's code exists and replaces the call; tests script them. Main thread. Restored to
// the defaults between tests.
struct NetServices {
    // The download steps that the server-list task reports (RMSDownLoad::DownloadStep).
    static constexpr std::int32_t STEP_SOME_ERROR = 0;
    static constexpr std::int32_t STEP_SVR_LIST_OK = 8;

    // Main::QuitGame. Default: asks the engine to quit.
    std::function<void()> QuitGame;
    // Starts RMSDownLoad::LoadMaintainMsg. Default: its first step only (message = common text 134, flag cleared).
    std::function<void()> LoadMaintainMsg;
    // WidgetUtil::ClearAllUI, then UI_Login::openHome: the way home after leaving a wait. Default: nothing.
    std::function<void()> ClearAllUI;
    std::function<void()> OpenHome;
    // RMSGlobal::GetDataServerUrl(fileName, fileVer). Default: "" (the download fails).
    std::function<std::string(std::string_view fileName, std::int64_t fileVer)> GetDataServerUrl;
    // RMSDownLoad::DownloadStep = step. Default: kept in LastDownloadStep.
    std::function<void(std::int32_t step)> SetDownloadStep;
    std::int32_t LastDownloadStep = STEP_SOME_ERROR;

    static NetServices& Get();
    // Back to the defaults.
    static void Reset();
};
