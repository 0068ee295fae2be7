// Pause and resume, the resume re-check, restart, the return to the title, the entry into the game and the
// sound-package download.

#include "start/Main.h"

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GDataRecords.h"
#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Math.h"
#include "engine/l2d/Runtime.h"
#include "engine/runtime/Engine.h"
#include "net/QEVSocket.h"
#include "present/AudioSys.h"
#include "present/CameraEff.h"
#include "res/RMS.h"
#include "res/RMSDownLoad.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/GNotification.h"
#include "rules/texts/SystemTexts.h"
#include "stage/GStageMgr.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_Invite.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_LoadingShort.h"
#include "ui/system/UI_Login.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"
#include "ui/versus/UI_Frontier.h"

#include <utility>

namespace {

constexpr std::int32_t STR_NEED_NEW_VERSION = 109;
constexpr std::int32_t STR_FILE_LIST_FAILED = 305;

bool StoryPlaying() { return UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying; }

// A resume keeps the request whose reply was awaited (see DoCheckRestart); where the resume ends without a
// reconnection, nothing will send it again, so it is dropped rather than left waiting for ever.
void DropKeptRequest() {
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->ForceStopWaitServer();
}

// Reconnects the game server as a re-login, which sends the kept request again.
void ReconnectGameServer() {
    QEVSocket* socket = GData::mQEVSocket.get();
    if (!socket) return;
    // Never connected: there is no connection to log in again on, so no resend either.
    if (socket->ConnectIp().empty() || socket->ConnectPort() == 0) socket->ForceStopWaitServer();
    socket->SocketReConnect({});
}

// Sets a flag of the component for as long as a task's frame lives: to its end, or until a stop destroys it.
class RunningFlag {
public:
    RunningFlag(engine::Ref<Main> owner, bool Main::*flag) : owner_(std::move(owner)), flag_(flag) {
        if (Main* m = owner_.get()) m->*flag_ = true;
    }
    ~RunningFlag() {
        if (Main* m = owner_.get()) m->*flag_ = false;
    }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    engine::Ref<Main> owner_;
    bool Main::*flag_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Pause and resume

void Main::onApplicationPause(bool isPause) {
    GData::mIsAppPause = isPause;
    if (isPause) {
        GStageMgr::ChkSaveStage();
        UI_FilterSortCommon::SaveSortData();
        if constexpr (GDefine::_LoadType == EDataLoadType::Asset) RMSDownLoad::SaveLocalDataList();
        GNotification::ScheduleNotification();
        GNotification::ScheduleFeastNotification();
        GNotification::ScheduleSearchNotification();
        if (UI_Invite::IsExist()) UI_Invite::Inst()->PauseUniWeb(true);
    } else {
        GNotification::CancelNotify();
        if (UI_Invite::IsExist()) UI_Invite::Inst()->PauseUniWeb(false);
        // Whatever the short indicator waits for is still under way; before the tables there is nothing to check.
        if (!UI_LoadingShort::ExistAndVisible() && GData::mIsLoaded) DoCheckRestart();
        if (GTutorialWebBack::IsAppWebBack()) {
            if (UI_NoviceTeachingFinish::ExistAndVisible()) UI_NoviceTeachingFinish::CloseNoviceTeachingFinish(nullptr);
            GTutorialWebBack::SetAppWebBack(false);
            UI_MsgBox::Inst()->ShowOneBtnMsg(SystemTexts::WebBack,
                                             [](const IntArray&) { GFunction::CheckLoginReward(); }, {});
        }
    }
    AudioSys::Inst()->PauseMusic(isPause);
}

void Main::DoCheckRestart() {
    // The game connection's reply wait ends, but its kept request stays: the reconnection below logs in again as
    // a re-login, which sends it again under the numbers of the awaited reply. Dropping it would lose that reply.
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->StopWaitServer(true);
    if (QEVSocket* socket = GData::mLURSocket.get()) socket->ForceStopWaitServer();

    if (ChkJustReconnect()) {
        ReconnectGameServer();
        return;
    }
    if constexpr (GDefine::_LoadType == EDataLoadType::Asset) {
        // A quick second trip to the background must not start a second check beside the first.
        if (mIsCheckingRestart) return;
        FrameTaskManager::StartFrameTaskEx(CheckReStart());
    } else {
        DropKeptRequest();
    }
}

bool Main::ChkJustReconnect() const {
    return UI_Login::ExistAndVisible() || StoryPlaying() || UI_NoviceTeaching::IsExist() || GData::mIsNovice ||
           ConnectBattle::IsConnectBattleing();
}

FrameTask Main::CheckReStart() { return CheckReStartTask(engine::Ref<Main>(this)); }

FrameTask Main::CheckReStartTask(engine::Ref<Main> self) {
    const RunningFlag running(self, &Main::mIsCheckingRestart);
    if (!self || UI_Downloading::IsExist()) {
        DropKeptRequest();
        co_return;
    }
    co_yield RMSDownLoad::LoadVersion();
    switch (RMSDownLoad::DownloadStep()) {
        case EDownLoadStep::VersionOk: break;
        case EDownLoadStep::SomeError:
            // Play goes on with the data it has.
            ReconnectGameServer();
            co_return;
        case EDownLoadStep::NeedNewVersion:
            DropKeptRequest();
            UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(STR_NEED_NEW_VERSION, GFunction::GoToAppStore, {});
            co_return;
        default: DropKeptRequest(); co_return;
    }

    co_yield RMSDownLoad::LoadMaintainMsg();
    if (GData::mNowIsMaintain) {
        DropKeptRequest();
        UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(GData::mMaintainMsg,
                                                 [self](const IntArray& pra) {
                                                     if (Main* m = self.get())
                                                         m->QuitGame(pra);
                                                     else
                                                         engine::ctx().requestQuit();
                                                 },
                                                 {});
        co_return;
    }
    // A story or a stage cannot be restarted under the player: changed files wait for the next check.
    if (StoryPlaying() || GStageMgr::StageID != 0) {
        ReconnectGameServer();
        co_return;
    }

    co_yield RMSDownLoad::LoadDataList(true);
    if (RMSDownLoad::IsNeedDownload()) {
        DropKeptRequest();
        UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(SystemTexts::FilesChanged,
                                                 [self](const IntArray& pra) {
                                                     if (Main* m = self.get()) m->ReStart(pra);
                                                 },
                                                 {});
    } else {
        ReconnectGameServer();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Restart and the return to the title

void Main::ClearWhenReStart() {
    UI_Home::ResetState();
    FrameTaskManager::StopAllFrameTaskEx();
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->ForceStopWaitServer();
    if (QEVSocket* socket = GData::mLURSocket.get()) socket->ForceStopWaitServer();
    WidgetUtil::ClearAllUI();
}

void Main::DoRestart(const IntArray&) {
    ClearWhenReStart();
    // A restart box may come while a battle loads or runs; its screen is gone now, and a battle left under way
    // would refuse every later start.
    if (BattleSys::IsBattleBusy()) BattleSys::BattleClear();
    NormalStart();
}

void Main::BackToTitle(const IntArray&) {
    mIsQuit = false;
    GData::mIsLoginServer = false;
    if (QEVSocket* socket = GData::mQEVSocket.get()) {
        socket->NowIsLogin(false);
        socket->IsReLogin(false);
    }

    GData::mPayBagOpenCount = 0;
    GData::mDefenceSelfID = 0;
    GData::mDefenceSelfBoardTime = 0;
    GData::mDefenceSelfBoard.clear();
    GData::mIsNovice = false;
    GData::mSelfGuildData = std::make_shared<TGuildData>();
    GData::mStageStatDic.clear();
    GData::mMapPointState.clear();
    GData::mIsNewApply = false;
    GData::mStageList.clear();
    GData::mSearchTeam = ZeroRecords<TSearchTeam, GConst::MAX_SEARCHTEAM_NUM>();
    GData::mFrontierRankSN = 0;
    GData::mFrontierActID = 0;
    GData::mFrontierNowPoint = 0;
    GData::mFrontierNowRank = 0;
    GData::mIsFrontierOpen = false;
    GData::mIsFirstSendServer.assign(GData::mMapDic.size(), false);

    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->DisConnect();
    if (QEVSocket* socket = GData::mLURSocket.get()) socket->DisConnect();
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->ConnectIp(std::string());

    GData::ClearMoneyEvt();
    GData::mIsMoneyEvtHint = 0;
    GData::mConnInviList.clear();
    GData::mConnGetInviList.clear();
    GData::mConnSendChatLastTime = 0;
    GFunction::ClearChatLog();

    GFrontierAsked::SetRankListType(0);
    UI_Guild::mIsNeedGetSelfGuildData = true;
    UI_Guild::mIsNeedGetGuildMemberData = true;
    UI_Guild::mIsNeedGetApplyListData = true;
    UI_Guild::mIsGoGuildPage = false;

    ClearWhenReStart();
    BattleSys::BattleClear();
    GFunction::LogOutAccount();

    FrameTaskManager::StartFrameTaskEx(OpenLoginOrHome(false));
}

// ---------------------------------------------------------------------------------------------------------------
// Entry into the game

void Main::ChkEnterGame(std::int32_t aKind) {
    if (UI_Login::IsExist()) UI_Login::CloseLogin(0);
    if (aKind != 0) {
        UI_Login::openHome();
        GMissionMgr::LvUpGetMission();
    } else {
        // A new player: the tutorial takes over from here.
        FrameTaskManager::StartFrameTaskEx(UI_NoviceTeaching::WaitForUiLoading(UI_NoviceTeaching::Step200_000, -1));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The sound-package download

void Main::DoChkDownloadSound() {
    // Both settings screens offer the button; a second press while the download runs starts nothing.
    if (mIsDownloadingSound) return;
    FrameTaskManager::StartFrameTaskEx(DoDownloadSound());
}

FrameTask Main::DoDownloadSound() { return DoDownloadSoundTask(engine::Ref<Main>(this)); }

FrameTask Main::DoDownloadSoundTask(engine::Ref<Main> self) {
    const RunningFlag running(self, &Main::mIsDownloadingSound);
    GPlayerPrefs::IgnoreSoundDL(2);
    co_yield RMSDownLoad::LoadDataList(false);
    if (RMSDownLoad::DownloadStep() != EDownLoadStep::GetListOver) {
        UI_MsgBox::ShowOk(STR_FILE_LIST_FAILED);
        co_return;
    }
    if (!RMSDownLoad::IsNeedDownload()) {
        UI_MsgBox::ShowOk(SystemTexts::SoundDownloaded);
        co_return;
    }

    CameraEff::Inst()->StartEffWithColor(ENewCamEffect::FadeOut, 0.5f, engine::Color::white, nullptr, 0);
    WidgetUtil::ClearAllUI();
    co_yield RMS::Inst()->ClearUnusedObj();

    CameraEff::Inst()->StartEffWithColor(ENewCamEffect::FadeIn, 1.0f, engine::Color::white, nullptr, 0);
    co_yield RMSDownLoad::DownloadFiles();

    RMSDownLoad::SaveLocalDataList();
    Main* main = self.get();
    if (!main) co_return;
    co_yield main->OpenLoginOrHome(true);
}

// ---------------------------------------------------------------------------------------------------------------

void Main::onDestroy() {
    engine::l2d::dispose();
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->DisConnect();
    if (QEVSocket* socket = GData::mLURSocket.get()) socket->DisConnect();
}
