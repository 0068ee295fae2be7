// Main 1 of both connections: the greeting, the login result, the guest-name and account-use answers, the ping, the
// heart-beat reply, the server error and the day change. Account names and passwords are secrets: stored, never
// logged.

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "data/GFilterSortStore.h"
#include "data/GPlayerPrefs.h"
#include "data/ReplyNotice.h"
#include "data/TClassReplies.h"
#include "data/TLoginReplies.h"
#include "data/TTeamsSent.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/text/Utf.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Login.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace QEVProtocol_Login_cpp {

// Handles the main 1 messages of the game connection and of the second one. The greeting (1,1)
// comes first: on the game connection it leads to the login screen or an automatic login, on the
// second one to a login message built from what the game login stored. A good login result (1,0)
// then fills GData and the saved preferences and marks the connection as logged in. Ping and
// server error share the helpers below, which take the connection as an argument. Handlers check a
// message for being cut short before they store its values.
constexpr std::int32_t kRefusedText = 151;
// Text 100 frames the error's own text 100 + code; code 9 means this client is too old for the server.
constexpr std::int32_t kServerErrorText = 100;
constexpr std::uint8_t kUpdateClientCode = 9;

// The value goes back unchanged as another (1,9). isLUR is handed to the new packet to choose the
// connection, so each caller must pass its own side. A cut ping gets no reply, since the value
// read from it is not the server's.
void EchoPing(PacketData& pd, bool isLUR) {
    const auto value = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "the ping (1,9)")) return;
    PacketData echo(isLUR);
    echo.Push(value);
    echo.SendMsg(1, 9, true);
}

// The wait ends first, so the box is not hidden behind the connecting overlay. A message cut before its code still
// tells the player the server refused and offers the reconnect: ignoring it would leave the screen stuck with the wait
// gone.
void ShowServerError(QEVSocket& socket, PacketData& pd, std::u16string_view prefix) {
    socket.StopWaitServer(true);
    const auto code = pd.Get<std::uint8_t>();
    const bool cut = MsgCutShort(pd, "the server error (1,10)");
    // Code 3, for example, takes text 103 and places it inside text 100.
    std::u16string detail = cut ? std::u16string(u"?") : GFunction::GetCommStr(kServerErrorText + code);
    // A code without a text of its own is shown as its number, so the box never has an empty
    // detail.
    if (detail.empty()) detail = engine::text::toUtf16(std::to_string(code));
    if (!cut) engine::logf(engine::LogLevel::Warning, socket.typeName(), "the server reported error {}", code);
    std::u16string text(prefix);
    text += GFunction::GetFormatCommStr(kServerErrorText, detail);
    // The cut test comes first because the code read from a cut message means nothing. A client
    // that is too old is sent to the store instead of being offered a reconnect, which would bring
    // the same error again.
    if (!cut && code == kUpdateClientCode) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(std::move(text), &GFunction::GoToAppStore, {});
        return;
    }
    // The box may be pressed long after this call, so the callback holds a reference and tests it
    // before it uses the socket.
    const engine::Ref<QEVSocket> self(&socket);
    UI_MsgBox::Inst()->ShowOneBtnMsg(std::move(text),
                                     [self](const std::vector<std::int32_t>& ay) {
                                         if (QEVSocket* s = self.get()) s->SocketReConnect(ay);
                                     },
                                     {});
}

// The class-teams request (8,7) that the renewed connection sends again stays unanswered; every other was lost
// with the connection before it.
void ForgetUnansweredClassTeams(const QEVSocket& game) {
    constexpr std::uint8_t kClassTeamsMain = 8;
    constexpr std::uint8_t kClassTeamsSub = 7;
    // The list is emptied first and then gets back at most one entry, the request kept for sending
    // again.
    TClassTeamsSent::mPending.clear();
    const std::shared_ptr<PacketData>& kept = game.ReSendMsgData();
    if (!kept || game.ReSendMainKind() != kClassTeamsMain || game.ReSendSubKind() != kClassTeamsSub) return;
    const std::span<const std::uint8_t> bytes = kept->Data();
    // The two bytes in the packet count from 1 and the pending entry from 0: bytes 3 and 1 are
    // stored as 2 and 0. A zero byte would wrap round to 255, so such a packet is left out.
    if (kept->Size() < 2 || bytes.size() < 2 || bytes[0] == 0 || bytes[1] == 0) return;
    TClassTeamsSent::mPending.push_back(
        {static_cast<std::uint8_t>(bytes[0] - 1), static_cast<std::uint8_t>(bytes[1] - 1)});
}

}  // namespace QEVProtocol_Login_cpp

void QEVProtocol::NetMsg_001_000(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    switch (result) {
        case 0: {
            const auto reason = pd.Get<std::uint8_t>();
            if (MsgCutShort(pd, "the login result (1,0)")) return;
            // Other reasons are dropped without a notice.
            if (reason == 1) ReplyNotice<TLoginWrongPassword>::Publish({});
            return;
        }
        case 1: {
            const auto playerID = pd.Get<std::uint32_t>();
            const auto dataVer = pd.Get<std::uint16_t>();
            const auto groupID = pd.Get<std::uint16_t>();
            const auto gsID = pd.Get<std::uint16_t>();
            std::u16string account = pd.Get<std::u16string>();
            std::u16string password = pd.Get<std::u16string>();
            const auto review = pd.Get<std::uint8_t>();
            // Nothing is stored before this check, so a cut result leaves the previous login data
            // and preferences as they were.
            if (MsgCutShort(pd, "the login result (1,0)")) return;
            GData::mPlayerLoginInfo.playerID = playerID;
            // The call takes no argument, so the new player id has to be in GData before it.
            GFilterSortStore::ChkLoginPlayer();
            GData::mPlayerLoginInfo.serverDataVer = dataVer;
            GData::mPlayerLoginInfo.serverGroupID = groupID;
            GData::mPlayerLoginInfo.serverGSID = gsID;
            GPlayerPrefs::GSNo(gsID);
            GPlayerPrefs::AccountName(account);
            GPlayerPrefs::Password(password);
            // The value 1 clears the flag and every other value sets it. While it is clear, the
            // pay bag list (14,7) is ignored.
            GData::mPlayerLoginInfo.NotInReview = review != 1;
            GPlayerPrefs::GSIp(engine::text::toUtf16(ConnectIp()));
            NowIsLogin(true);
            return;
        }
        case 2: {
            pd.Get<std::uint32_t>();
            const auto serverNo = pd.Get<std::uint16_t>();
            std::u16string account = pd.Get<std::u16string>();
            std::u16string password = pd.Get<std::u16string>();
            if (MsgCutShort(pd, "the login result (1,0)")) return;
            // The login data is saved before the move, because the next server's greeting can
            // start an automatic login.
            GPlayerPrefs::AccountName(account);
            GPlayerPrefs::Password(password);
            if (UI_Login::ExistAndVisible()) {
                // With the login screen gone, the greeting of the next server takes the AutoLogin
                // branch of NetMsg_001_001.
                UI_Login::CloseAndDestroy();
                QuickLoadingEff::LoadingStart(u"");
            }
            const std::string address = GetServerIP(serverNo);
            if (address.empty()) {
                engine::logf(engine::LogLevel::Error, typeName(), "login moved to server {}, which has no address",
                             serverNo);
                return;
            }
            // This result does not mark the connection as logged in; that waits for result 1 from
            // the server connected to here.
            SocketConnect(address, GDefine::GAME_SERVER_PORT);
            return;
        }
        case 3:
            UI_MsgBox::Inst()->ShowOneBtnMsg(
                QEVProtocol_Login_cpp::kRefusedText,
                [](const std::vector<std::int32_t>& ay) { ReplyNotice<TLoginRefusalRead>::Publish({ay}); }, {});
            return;
        default: return;
    }
}

void QEVProtocol::NetMsg_001_001(PacketData&) {
    // What belonged to the connection before is cleared first, so that the login started below
    // does not begin with old state.
    GData::mMaintainMsg.clear();
    TTeamsSent::ForgetGameTeams();
    QEVProtocol_Login_cpp::ForgetUnansweredClassTeams(*this);
    if (UI_Login::ExistAndVisible())
        ReplyNotice<TGameServerGreeted>::Publish({});
    else
        GFunction::AutoLogin();
}

void QEVProtocol::NetMsg_001_005(PacketData& pd) {
    // The result is passed on as received; its meaning is left to the listener.
    const auto checkres = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the guest-name answer (1,5)")) return;
    ReplyNotice<TGuestNameAnswer>::Publish({checkres});
}

// Each connection keeps its own time of the last heart-beat reply; the second one writes
// mLURGetTime.
void QEVProtocol::NetMsg_001_008(PacketData&) { GData::mQEVGetTime = GFunction::GetRealTimeTotalSecs(); }

void QEVProtocol::NetMsg_001_009(PacketData& pd) { QEVProtocol_Login_cpp::EchoPing(pd, false); }

void QEVProtocol::NetMsg_001_010(PacketData& pd) { QEVProtocol_Login_cpp::ShowServerError(*this, pd, u""); }

void QEVProtocol::NetMsg_001_011(PacketData& pd) {
    const auto serverTime = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "the day change (1,11)")) return;
    GData::CrossDay();
    GFunction::SetServerClientTimeGap(serverTime);
    // The notice goes out last, so listeners already find the new day and the corrected server
    // time.
    ReplyNotice<TLoginDayChanged>::Publish({});
}

void QEVProtocol::NetMsg_001_020(PacketData& pd) {
    const auto inUse = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the account-use answer (1,20)")) return;
    // 0 publishes false and 1 publishes true; larger values are ignored.
    if (inUse <= 1) ReplyNotice<TAccountInUse>::Publish({inUse == 1});
}

void LURProtocol::NetMsg_001_000(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    // Every result but 1 ends here, before any state changes.
    if (MsgCutShort(pd, "the second server's login result (1,0)") || result != 1) return;
    NowIsLogin(true);
    GPlayerPrefs::ChannelID(1);
    // A running battle is asked to restart. Otherwise a room id still held is out of date, and the
    // client leaves that room.
    if (ConnectBattle::IsConnectBattleing()) {
        ConnectBattle::sendConnectBattleRestart();
    } else if (GData::mConnRoomID != 0) {
        // The server forgot the room while the connection was down.
        GFunction::ClearConnAllInfo();
        GFunction::CloseConnHearts();
        StopWaitServer(true);
        ConnectBattle::returnHome(true);
        // A box that is already open is not replaced by this one.
        if (!UI_MsgBox::ExistAndVisible()) UI_MsgBox::ShowOk(TeamFightTexts::BattleLeft);
    }
    // The kept message is sent again after the login is accepted and a stale room has been
    // cleared.
    ReSendMsg();
    FrameTaskManager::StartFrameTaskEx(GFunction::GetChatLog());
}

void LURProtocol::NetMsg_001_001(PacketData&) {
    TTeamsSent::ForgetConnectTeams();
    PacketData login(true);
    login.Push(GPlayerPrefs::AccountName());
    // The player id comes from the game connection's login result, so that login has to be
    // complete before this greeting is answered. The order of the pushes is the message layout.
    login.Push(GData::mPlayerLoginInfo.playerID);
    login.Push(GPlayerPrefs::LobbyFilterByte());
    login.Push(GPlayerPrefs::GuildFilterByte());
    login.SendMsg(1, 1, false);
    // The wait is for (1,0), the login result, although the message sent is (1,1).
    StartWaitServer(1, 0, nullptr);
}

void LURProtocol::NetMsg_001_008(PacketData&) { GData::mLURGetTime = GFunction::GetRealTimeTotalSecs(); }

void LURProtocol::NetMsg_001_009(PacketData& pd) { QEVProtocol_Login_cpp::EchoPing(pd, true); }

// The prefix tells the player that the error came from the second connection; the game connection
// passes an empty one.
void LURProtocol::NetMsg_001_010(PacketData& pd) { QEVProtocol_Login_cpp::ShowServerError(*this, pd, u"LUR"); }
