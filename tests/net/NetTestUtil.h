#pragma once

#include "app/GDefine.h"
#include "app/Secrets.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "net/NetServices.h"
#include "net/handlers/QEVProtocol.h"
#include "stage/GStageRound.h"
#include "support/net/GameClockDriver.h"
#include "ui/frame/UI_MsgBox.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace net_test {

// A game-server connection with a few handlers that note what they got (and when), and run a test's script.
class RecordingProtocol : public QEVProtocol {
    ENGINE_COMPONENT(RecordingProtocol, QEVProtocol)

public:
    struct Received {
        std::uint8_t main = 0;
        std::uint8_t sub = 0;
        std::vector<std::uint8_t> payload;
        std::int64_t frame = 0;
        std::uint32_t connection = 0;  // SocketSN when it arrived
        bool waitServer = false;       // IsWaitServer as the handler saw it
    };
    using Script = std::function<void(RecordingProtocol&, PacketData&)>;

    RecordingProtocol();

    void NetMsg_001_000(PacketData& pd) { Note(1, 0, pd); }
    void NetMsg_001_001(PacketData& pd) { Note(1, 1, pd); }
    void NetMsg_001_002(PacketData& pd) { Note(1, 2, pd); }
    void NetMsg_002_001(PacketData& pd) { Note(2, 1, pd); }
    void NetMsg_003_002(PacketData& pd) { Note(3, 2, pd); }
    void NetMsg_005_003(PacketData& pd) { Note(5, 3, pd); }
    void NetMsg_009_009(PacketData&) { throw std::runtime_error("handler broke"); }

    // Runs after the note of the message (main, sub).
    void OnMessage(std::uint8_t main, std::uint8_t sub, Script script) {
        scripts_[main << 8 | sub] = std::move(script);
    }

    std::vector<Received> received;
    std::vector<std::uint8_t> payloadAfterHandler;  // the last handler's buffer state, seen from outside

    std::size_t Count(std::uint8_t main, std::uint8_t sub) const {
        std::size_t n = 0;
        for (const Received& r : received) n += r.main == main && r.sub == sub;
        return n;
    }

private:
    void Note(std::uint8_t main, std::uint8_t sub, PacketData& pd) {
        Received r;
        r.main = main;
        r.sub = sub;
        const auto bytes = pd.Data().first(static_cast<std::size_t>(pd.Size()));
        r.payload.assign(bytes.begin(), bytes.end());
        r.frame = engine::clock().frameCount();
        r.connection = SocketSN();
        r.waitServer = IsWaitServer();
        received.push_back(std::move(r));
        if (const auto it = scripts_.find(main << 8 | sub); it != scripts_.end()) it->second(*this, pd);
    }

    std::map<int, Script> scripts_;
};

inline constexpr auto kRecordingTable =
    MakeNetMsgTable(NET_MSG(RecordingProtocol, NetMsg_005_003), NET_MSG(RecordingProtocol, NetMsg_001_000),
                    NET_MSG(RecordingProtocol, NetMsg_001_001), NET_MSG(RecordingProtocol, NetMsg_001_002),
                    NET_MSG(RecordingProtocol, NetMsg_002_001), NET_MSG(RecordingProtocol, NetMsg_003_002),
                    NET_MSG(RecordingProtocol, NetMsg_009_009));

inline RecordingProtocol::RecordingProtocol() { SetNetMsgTable(kRecordingTable); }

// The statics that the connections read, as a fresh run has them, with the game clock at 100 s.
// A battle of that mode has sent its end report (main, sub): the end reply that follows is its own.
inline void EndReportSent(EBattle mode, std::uint8_t main, std::uint8_t sub) {
    BattleSys::mBattleMode = static_cast<std::int32_t>(mode);
    BattleSys::mEndSent = static_cast<std::uint16_t>(main << 8 | sub);
    BattleSys::mEndSentMode = BattleSys::mBattleMode;
}

inline void ResetNetState() {
    GData::mGameSec = 100.0;
    GData::mIsLoaded = false;
    GData::mNowIsMaintain = false;
    GData::mMaintainMsg.clear();
    GData::mCommonStrDic.clear();
    GDefine::GAME_SERVER_IP = "127.0.0.1";
    GDefine::LUR_SERVER_IP = "127.0.0.1";
    GStageRound::mMainPhase = ERoundMainPhase::NONE;
    GStageRound::mErrorConnectCount = 0;
    GStageRound::mLastErrorConnect = {};
    // No battle under way, as at a fresh start: a start is taken.
    BattleSys::mBattleTaken = false;
    Secrets::Set(Secrets{});
    NetServices::Reset();
}

inline void SetCommStr(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// The debug line that debug builds append to a connection error's text.
inline std::u16string DebugSuffix(int resendMain, int resendSub, int socketId) {
    if constexpr (!GDefine::_Debug) return {};
    return u"\n" + engine::text::toUtf16(std::to_string(socketId) + ":" + std::to_string(resendMain) + "_" +
                                         std::to_string(resendSub));
}

// The game clock driver first, so it steps before the sockets; then the protocol on an object of that name.
template <class Protocol = RecordingProtocol>
Protocol* MakeSocket(engine::Ref<QEVSocket>& slot, std::string_view objectName = QEVSocket::QEV_SOCKET_NAME) {
    if (engine::scene::findObjectsOfType<peers::GameClockDriver>().empty())
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
    Protocol* socket = engine::scene::createObject(objectName)->addComponent<Protocol>();
    slot = socket;
    return socket;
}

// The game's socket made as MakeSocket makes it and connected to a host that accepts: false when the connection
// was not up within 20 frames.
template <class Protocol>
bool ConnectSocket(engine::testkit::TestEngine& t, Protocol*& socket, const char* host, std::uint16_t port) {
    socket = MakeSocket<Protocol>(GData::mQEVSocket);
    t.net().endpoint(host, port).accept();
    socket->SocketConnect(host, port);
    return t.stepUntil([&] { return socket->Connected(); }, 20);
}

inline std::shared_ptr<PacketData> Request(std::vector<std::uint8_t> payload, bool isLUR = false) {
    auto pd = std::make_shared<PacketData>(isLUR);
    pd->PushBytes(payload);
    return pd;
}

}  // namespace net_test
