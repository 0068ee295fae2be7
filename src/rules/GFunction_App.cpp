#include "app/GConst.h"
#include "app/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "net/PacketData.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "ui/system/UI_SystemAnnouncement.h"

#include <cstdint>
#include <string>

namespace {

constexpr double kHeartBeatInterval = 30.0;
// A beat sent this long after the last reply means the replies stopped.
constexpr double kHeartBeatReplyTimeout = 40.0;
constexpr std::uint8_t kHeartBeatMain = 1;
constexpr std::uint8_t kHeartBeatSub = 8;

// One connection's heart-beat timers (real-time seconds) and its socket.
struct HeartBeat {
    double& counter;  // the next beat; above 0 while the heart-beat is on
    double& sendTime;
    double& getTime;
    QEVSocket* socket;
    bool isLUR;
};

void CheckHeartBeat(const HeartBeat& beat) {
    if (beat.counter <= 0.0) return;
    const double now = GFunction::GetRealTimeTotalSecs();
    if (beat.getTime > 0.0 && beat.sendTime - beat.getTime > kHeartBeatReplyTimeout) {
        beat.counter = now + kHeartBeatInterval;
        beat.sendTime = 0.0;
        beat.getTime = 0.0;
        if (beat.socket != nullptr && !beat.socket->IsWaitServer()) beat.socket->SocketReConnect({});
    } else if (now > beat.counter) {
        beat.counter = now + kHeartBeatInterval;
        PacketData msg(beat.isLUR);
        msg.Push<std::uint8_t>(0);
        msg.SendMsg(kHeartBeatMain, kHeartBeatSub, false);
        beat.sendTime = now;
    }
}

}  // namespace

void GFunction::UpdateGameSec(float deltaTime) {
    GData::mGameSec += static_cast<double>(deltaTime);
    GData::mGameMSec = static_cast<std::int64_t>(GData::mGameSec * 1000.0);
    CheckHeartBeat({GData::mQEVCounter, GData::mQEVSendTime, GData::mQEVGetTime, GData::mQEVSocket.get(), false});
    CheckHeartBeat({GData::mLURCounter, GData::mLURSendTime, GData::mLURGetTime, GData::mLURSocket.get(), true});
}

void GFunction::GoToAppStore(const std::vector<std::int32_t>& unUsed) {
    (void)unUsed;
    const std::string url = GetWebUrl(GConst::WEB_GOOGLEPLAY);
    if (url.empty()) {
        engine::log(engine::LogLevel::Warning, "GFunction", "GoToAppStore: no store address in the web list");
        return;
    }
    engine::device::device().openUrl(url);
}

// The daily login reward, the login event reward and the VIP login window come with their screens; until then
// the chain is only its last link.
void GFunction::CheckLoginReward() {
    if (GData::NeedShowBulletin) UI_SystemAnnouncement::Inst()->Show();
}

void GFunction::LogOutAccount() {
    const std::u16string account = GPlayerPrefs::AccountName();
    if (account.find(u"@fb") != std::u16string::npos) {
        engine::device::device().social().logOut();
    } else if (account.find(u"@goo") != std::u16string::npos) {
        engine::device::device().signIn().signOut();
    }
}
