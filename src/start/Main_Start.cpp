// The start task: version and maintenance checks, the file download, the data load and the entry into the game.

#include "start/Main.h"

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/core/Math.h"
#include "engine/device/Device.h"
#include "packet/PacketData.h"
#include "present/CameraEff.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSDownLoad.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/shop/UI_RotaryTableExhibition12.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_Login.h"

namespace {

// Runs the start as one frame task that waits at each stage until it finishes, then reads a shared
// result, mostly RMSDownLoad::DownloadStep, before going on. A failed stage shows a box and ends
// the task; the retry boxes lead to ReStart, which clears up and runs the whole sequence again
// from its first stage. A start that gets through ends in OpenLoginOrHome, which the return to the
// title and the sound download also use.
constexpr std::int32_t kNewVersionText = 109;

}  // namespace

void Main::NormalStart() { StartStartupTask(DoStart(), 306, &Main::ReStart); }

// Clearing must come first: it stops the running frame tasks and clears the UI, which would
// otherwise hit the start launched here.
void Main::ReStart(const IntArray& /*unUsed*/) {
    ClearWhenReStart();
    NormalStart();
}

FrameTask Main::DoStart() {
    EnsureLoadHolders();

    if constexpr (!GDefine::kAssetMode) {
        co_yield UI_Downloading::UpdateCharAy();
        // Nothing is downloaded in this mode, so the step is set by hand to a value that passes
        // the check further down.
        RMSDownLoad::DownloadStep(GData::mIsLoaded ? EDownLoadStep::EnterGame : EDownLoadStep::DownloadOver);
    } else {
        co_yield RMSDownLoad::LoadVersion();
        switch (RMSDownLoad::DownloadStep()) {
            case EDownLoadStep::VersionOk: break;
            case EDownLoadStep::SomeError: ShowRetryBox(311, &Main::ReStart); co_return;
            case EDownLoadStep::NeedNewVersion:
                UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(kNewVersionText, &GFunction::GoToAppStore, {});
                co_return;
            // Any other step ends the start without a box.
            default: co_return;
        }

        co_yield RMSDownLoad::LoadMaintainMsg();
        if (GData::mNowIsMaintain) {
            // The box can outlast this task, so its handler holds a Ref and checks it before
            // calling QuitGame.
            const engine::Ref<Main> self(this);
            UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(GData::mMaintainMsg,
                                                     [self](const IntArray& praAy) {
                                                         if (Main* main = self.get()) main->QuitGame(praAy);
                                                     },
                                                     {});
            co_return;
        }

        co_yield RMSDownLoad::LoadMycardBtn();

        co_yield RMSDownLoad::DownloadResMagData();
        if (RMSDownLoad::DownloadStep() != EDownLoadStep::ResMagDLOver) {
            ShowRetryBox(308, &Main::ReStart);
            co_return;
        }

        co_yield UI_Downloading::UpdateCharAy();

        co_yield RMSDownLoad::LoadDataList(false);
        if (RMSDownLoad::DownloadStep() != EDownLoadStep::GetListOver) {
            ShowRetryBox(305, &Main::ReStart);
            co_return;
        }

        // The outcome is not tested here: the step is read further down, once the local list is
        // saved and the story screens are loaded.
        co_yield RMSDownLoad::DownloadFiles();
        RMSDownLoad::SaveLocalDataList();
    }

    if (!UI_AvgMode::IsExist()) co_yield UI_AvgMode::Inst()->LoadUI();
    if (!UI_AvgModeBg::IsExist()) co_yield UI_AvgModeBg::Inst()->LoadUI();

    // One reading serves three decisions. WriteProcError gives box 310, any other unfinished step
    // gives box 306, and of the two steps that pass, only DownloadOver in asset mode preloads the
    // common bundles; EnterGame goes straight to the data load.
    const EDownLoadStep step = RMSDownLoad::DownloadStep();
    if (step == EDownLoadStep::WriteProcError) {
        ShowRetryBox(310, &Main::ReStart);
        co_return;
    }
    if (step != EDownLoadStep::DownloadOver && step != EDownLoadStep::EnterGame) {
        ShowRetryBox(306, &Main::ReStart);
        co_return;
    }
    // New files may hold new fonts and atlases.
    if (GDefine::kAssetMode && step == EDownLoadStep::DownloadOver) co_yield RMS::Inst()->PreLoadCommonAB();

    co_yield DoLoadData();
    co_yield RMS::Inst()->ClearUnusedObj();
    // The data load reports through this flag, not through the download step.
    if (!GData::mIsLoaded) {
        ShowRetryBox(307, &Main::ReStart);
        co_return;
    }

    co_yield OpenLoginOrHome(false);
    engine::device::device().setSleepTimeout(engine::device::SleepTimeout::SystemSetting);
}

// mIsLoginServer picks the screen: BackToTitle clears it first and so gets the login, while a
// sound download made when logged in returns to the home.
FrameTask Main::OpenLoginOrHome(bool showDlMsg) {
    CameraEff::Inst()->StartEffWithColor(ENewCamEffect::FadeOut, 1.0f, engine::Color::white, &UI_Login::CloseLogin, 0);
    UI_Downloading::CloseAndDestroy();
    // The fade's end has closed the old login screen by then; the screen shown below is a fresh one.
    while (!CameraEff::Inst()->IsNoScreen()) co_yield nullptr;

    if (showDlMsg) UI_MsgBox::ShowOk(SystemTexts::SoundDownloaded);
    // Decided: the exhibition wheel's scene starts where the login would, once the content is in, so that it
    // draws from the downloaded bundles and texts like every screen; it asks no game server.
    if (mOpenDevScene)
        mOpenDevScene();
    else if (mOpenExhibitionWheel)
        UI_RotaryTableExhibition12::Inst()->Show(true);
    else if (GData::mIsLoginServer)
        UI_Login::openHome();
    else
        UI_Login::Inst()->Show(true);
    // Started only after the new screen is up, so the change happens behind the white.
    CameraEff::Inst()->StartEffWithColor(ENewCamEffect::FadeIn, 2.0f, engine::Color::white, nullptr, 0);
}
