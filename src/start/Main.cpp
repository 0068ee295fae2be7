#include "start/Main.h"

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "app/LoadProgress.h"
#include "app/StartUp.h"
#include "app/ZLibUtil.h"
#include "data/DataLoadOrder.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/l2d/Runtime.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/WallClock.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "platform/CashFlowManager.h"
#include "platform/GAndroidKit.h"
#include "platform/GoogleSignInFacade.h"
#include "platform/LineShare.h"
#include "platform/ZUNFacebook.h"
#include "present/CameraEff.h"
#include "present/EffectManager.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSDownLoad.h"
#include "res/RMSGlobal.h"
#include "rules/GFunction.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_DataErrorBox.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_Logo.h"

// The developer tools are named only where GDefine::_Debug holds (no NDEBUG), so a release client links none of
// them: no overlay and no game-master request builder.
#ifndef NDEBUG
#include "tools/DebugGUI.h"
#endif

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

// The device plug-in delivers its sign-in reply to the object "Main" by method name.
ENGINE_METHODS(Main, AndroidGoogleSignInCallBack)

namespace {

constexpr std::size_t kMaxDataServerButtons = 3;

// The calls the layers below make on the start-up; each does nothing while no Main runs.
[[maybe_unused]] const bool kStartUpCallsSet = (
    StartUp::sRestart =
        [] {
            if (Main::IsExist()) Main::mInst()->DoRestart({});
        },
    StartUp::sBackToTitle =
        [] {
            if (Main* main = engine::scene::findObjectOfType<Main>()) main->BackToTitle({});
        },
    StartUp::sEnterGame =
        [](std::int32_t kind) {
            if (Main* main = Main::mInst()) main->ChkEnterGame(kind);
        },
    StartUp::sDownloadSound =
        [] {
            Main* main = Main::mInst();
            if (main) main->DoChkDownloadSound();
            return main != nullptr;
        },
    true);

}  // namespace

Main::Main() : mPdata(std::make_unique<PacketData>()), mResObj(std::make_shared<ResObj>()) {}

Main::~Main() = default;

void Main::start() {
    // The connections' hooks point at the downloader before anything can open a socket.
    RMSDownLoad::InstallNetServices();
    // The table loaders report their steps below the screens; the download screen's bar follows them.
    LoadProgress::onStep = &UI_Downloading::SetAddVal;
    GData::InitSocket();
    GData::InitData();
    engine::scene::dontDestroyOnLoad(&object());
    if (QEVSocket* gs = GData::mQEVSocket.get()) engine::scene::dontDestroyOnLoad(&gs->object());
    if (QEVSocket* lur = GData::mLURSocket.get()) engine::scene::dontDestroyOnLoad(&lur->object());

    engine::device::Device& device = engine::device::device();
    device.setRunInBackground(true);
    if constexpr (GDefine::_Debug) {
        device.setTargetFrameRate(60);
#ifndef NDEBUG
        object().addComponent<DebugGUI>();
#endif
    } else {
        device.setTargetFrameRate(45);
    }
    device.setMultiTouch(false);
    GData::mGameStartTick = engine::wallClock().localNow().ticks();
    sInst = this;

    PluginInit();
    LibraryInit();

    const engine::Ref<Main> self(this);
    UI_Logo::Inst()->OpenUI([self] {
        if (Main* main = self.get()) main->PreStart();
    });
}

void Main::PluginInit() {
    GoogleSignInFacade::InitializeGoogleSighIn();
    ZUNFacebook::FBInit();
    // The messenger's share starts nothing of its own; the invite page reaches it through the calls its file sets.
    LineShare::PlatformCallsSet();
    engine::l2d::initialize();
    CashFlowManager::Inst()->InitPlugin();

    // The install-attribution service has no SDK on this platform layer: its configuration object stands alone.
    engine::scene::createObject("AttributionConfig");
    engine::log(engine::LogLevel::Info, typeName(), "install attribution configured");

    engine::device::AnalyticsService& messaging = engine::device::device().analytics();
    const engine::Ref<Main> self(this);
    messaging.onTokenReceived([self](const std::string& token) {
        if (Main* main = self.get()) main->OnTokenReceived(token);
    });
    messaging.onMessageReceived([self](const engine::device::PushMessage& message) {
        if (Main* main = self.get()) main->OnMessageReceived(message.from);
    });

    GAndroidKit::InitAndroidPligin();
}

void Main::LibraryInit() {
    EffectManager::LoadTouchEffect();
    ZLibUtil::Init();
    engine::log(engine::LogLevel::Info, typeName(), "Key hash = " + GAndroidKit::GetKeyHash());
}

void Main::PreStart() { StartStartupTask(DoPreStart(), 312, &Main::RePreStart); }

void Main::RePreStart(const IntArray& /*unUsed*/) { PreStart(); }

bool Main::IsNetworkReachability() {
    return engine::device::device().reachability() != engine::device::Reachability::NotReachable;
}

void Main::OnTokenReceived(const std::string& /*token*/) {
    // The token identifies the device to the push service: it stays out of the log.
    engine::log(engine::LogLevel::Info, typeName(), "Received Registration Token");
}

void Main::OnMessageReceived(const std::string& from) {
    engine::log(engine::LogLevel::Info, typeName(), "Received a new message from: " + from);
}

void Main::AndroidGoogleSignInCallBack(const std::string& callback) { GoogleSignInFacade::AndroidCallBack(callback); }

void Main::StartStartupTask(FrameTask routine, std::int32_t textID, Retry retry) {
    const engine::Ref<Main> self(this);
    FrameTaskManager::StartFrameTaskEx(
        std::move(routine), [self, textID, retry](const FrameTaskManager::FrameTaskExPtr& task, CrNotifyKind kind) {
            if (kind != CrNotifyKind::nkError) return;
            engine::logf(engine::LogLevel::Error, "Main", "start-up step failed: {}", task ? task->error() : "");
            if (Main* main = self.get()) main->ShowRetryBox(textID, retry);
        });
}

void Main::ShowRetryBox(std::int32_t textID, Retry retry) {
    FrameTaskManager::StartFrameTaskEx(RetryBoxTask(engine::Ref<Main>(this), textID, retry));
}

FrameTask Main::RetryBoxTask(engine::Ref<Main> self, std::int32_t textID, Retry retry) {
    // The box's layout is loaded first, so that a box that cannot show is known before it is asked for.
    if (UI_MsgBox* box = UI_MsgBox::Inst(); !box->IsLoaded() && !box->IsLoading()) co_yield box->LoadUI();
    while (UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoading()) co_yield nullptr;
    Main* main = self.get();
    if (!main) co_return;

    std::vector<std::string> boxUnread;
    if (!UI_MsgBox::IsExist() || !UI_MsgBox::Inst()->IsLoaded())
        boxUnread.push_back("the message box's layout " + std::string(UI_MsgBox::Inst()->ResName()));
    // No common text at all: the box would show no message and no caption.
    if (GData::mCommonStrDic.empty())
        boxUnread.push_back("the texts of " + std::string(GConst::FILE_NAME_COMMSTR_DATA));
    std::string unread = main->UnreadContent();
    const bool redownload = !unread.empty() || !boxUnread.empty();
    const auto again = [self, retry, redownload] {
        Main* live = self.get();
        if (!live) return;
        if (redownload) RMSDownLoad::ForgetLocalDataList();
        (live->*retry)({});
    };
    if (boxUnread.empty()) {
        UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(textID, [again](const IntArray&) { again(); }, {});
        co_return;
    }
    unread += fmt::format("{}{}", unread.empty() ? "" : "; ", fmt::join(boxUnread, ", "));
    UI_MsgBox::Inst()->Close();
    UI_DataErrorBox::Inst()->Show(unread, again, [self] {
        if (Main* live = self.get())
            live->DoQuitGame();
        else
            engine::ctx().requestQuit();
    });
}

std::string Main::UnreadContent() const {
    std::string what;
    if (const std::string& index = RMS::Inst()->RD.mUnreadFile; !index.empty()) what = "the index " + index;
    if (!mUnreadTables.empty()) {
        // The first few by name; the data load's own line lists them all.
        constexpr std::size_t kNamed = 6;
        const std::size_t named = std::min(kNamed, mUnreadTables.size());
        what += fmt::format(
            "{}{} of {} tables ({}{})", what.empty() ? "" : "; ", mUnreadTables.size(), gdata::kDataLoadOrder.size(),
            fmt::join(mUnreadTables.begin(), mUnreadTables.begin() + static_cast<long>(named), ", "),
            named < mUnreadTables.size() ? fmt::format(", and {} more", mUnreadTables.size() - named) : std::string());
    }
    return what;
}

void Main::EnsureLoadHolders() {
    if (!mPdata) mPdata = std::make_unique<PacketData>();
    if (!mResObj) mResObj = std::make_shared<ResObj>();
}

FrameTask Main::ChooseDataServer() {
    // Shared with the buttons' callbacks for this one run.
    struct Choice {
        bool isChooseIp = false;
        std::vector<std::string> serverurl;
    };
    auto choice = std::make_shared<Choice>();
    std::vector<std::u16string> names;
    for (const auto& [name, url] : GData::mDataServerIpDic) {
        if (names.size() == kMaxDataServerButtons) break;
        names.push_back(engine::text::toUtf16(name));
        choice->serverurl.push_back(url);
    }
    const auto pick = [choice](std::size_t index) {
        return [choice, index](const IntArray&) {
            RMSGlobal::DATA_SERVER_URL = choice->serverurl[index];
            choice->isChooseIp = true;
        };
    };
    // No text id: the chooser opens before the text tables are loaded.
    const std::u16string text = u"選擇DataServer";
    UI_MsgBox* box = UI_MsgBox::Inst();
    switch (names.size()) {
        case 0: co_return;
        case 1: box->ShowOneBtnMsg(text + u"\n" + names[0], pick(0), {}); break;
        case 2: box->ShowTwoBtnMsg(text, true, names[0], names[1], pick(1), pick(0), true, {}); break;
        default:
            box->ShowThreeBtnMsg(text, true, names[0], names[1], names[2], pick(1), pick(0), pick(2), true, {});
            break;
    }
    while (!choice->isChooseIp) {
        // Closed by something else (the back key): the "Release" address already set stays.
        if (!UI_MsgBox::ExistAndVisible()) {
            engine::log(engine::LogLevel::Warning, "Main",
                        "data-server chooser closed; keeping " + RMSGlobal::DATA_SERVER_URL);
            co_return;
        }
        co_yield nullptr;
    }
}

FrameTask Main::DoPreStart() {
    engine::device::device().setSleepTimeout(engine::device::SleepTimeout::NeverSleep);
    mUnreadTables.clear();
    if constexpr (GDefine::kAssetMode) {
        co_yield RMS::Inst()->LoadRawRD();
        CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 0.5f, nullptr);
        co_yield RMS::Inst()->PreLoadCommonAB();
    } else {
        QuickLoadingEff::LoadingStart(u"");
    }

    // The text tables come from the shipped bundles, before anything that needs the network: the network
    // box below shows a common text.
    EnsureLoadHolders();
    if (GData::mUIStrDic.empty()) {
        co_yield RMS::Inst()->LoadEx(std::string(GConst::FILE_NAME_UISTR_DATA), mResObj, {}, {});
        ReadLoadedTable(GConst::FILE_NAME_UISTR_DATA);
    }
    if (GData::mCommonStrDic.empty()) {
        co_yield RMS::Inst()->LoadEx(std::string(GConst::FILE_NAME_COMMSTR_DATA), mResObj, {}, {});
        ReadLoadedTable(GConst::FILE_NAME_COMMSTR_DATA);
    }

    if (!IsNetworkReachability()) {
        ShowRetryBox(313, &Main::RePreStart);
        co_return;
    }

    if constexpr (GDefine::kAssetMode) {
        CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, 1.0f, nullptr);
        QuickLoadingEff::LoadingStart(u"");
        co_yield RMSGlobal::LoadDataServerURL();
        // Without a "Release" entry there is no data server to talk to: stop here rather than run against the
        // built-in address.
        if (!RMSGlobal::ApplyReleaseServer()) {
            ShowRetryBox(312, &Main::RePreStart);
            co_return;
        }
        if constexpr (GDefine::_Debug) co_yield ChooseDataServer();
    }

    co_yield RMSDownLoad::LoadMaintainURL();

    if constexpr (GDefine::kAssetMode) {
        QEVSocket* gs = GData::mQEVSocket.get();
        if (gs) co_yield gs->LoadGameServerIP();
        if (!gs || RMSDownLoad::DownloadStep() != EDownLoadStep::SvrListOk) {
            ShowRetryBox(312, &Main::RePreStart);
            co_return;
        }
        engine::log(engine::LogLevel::Info, typeName(),
                    "DataServer :" + RMSGlobal::DATA_SERVER_URL + "\nGS :" + GDefine::GAME_SERVER_IP +
                        "\nLUR :" + GDefine::LUR_SERVER_IP);

        co_yield RMSDownLoad::LoadDataList(false);
        if (RMSDownLoad::DownloadStep() != EDownLoadStep::GetListOver) {
            ShowRetryBox(305, &Main::RePreStart);
            co_return;
        }
        co_yield RMSDownLoad::DownloadFstPack();
        if (RMSDownLoad::DownloadStep() != EDownLoadStep::DownloadOver) {
            ShowRetryBox(306, &Main::RePreStart);
            co_return;
        }
    } else {
        if (QEVSocket* gs = GData::mQEVSocket.get()) gs->ServerNO(static_cast<std::uint16_t>(GPlayerPrefs::GSNo()));
        const std::u16string storedIp = GPlayerPrefs::GSIp();
        if (!storedIp.empty()) {
            GDefine::GAME_SERVER_IP = engine::text::toUtf8(storedIp);
            GDefine::LUR_SERVER_IP = GDefine::GAME_SERVER_IP;
        }
    }

    // The download screen shows characters; these tables describe them.
    EnsureLoadHolders();
    for (const std::string_view table : {GConst::FILE_NAME_CHAR_DATA, GConst::FILE_NAME_CHARSTR_DATA,
                                         GConst::FILE_NAME_HOMETOWN_TALK_DATA, GConst::FILE_NAME_L2D_ACTION_SET_DATA}) {
        co_yield RMS::Inst()->LoadEx(std::string(table), mResObj, {}, {});
        ReadLoadedTable(table);
    }

    GPlayerPrefs::IgnoreSoundDL(2);
    NormalStart();
}
