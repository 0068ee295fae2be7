#include "net/handlers/AskedReply.h"

#include "app/EnumUtil.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "ui/frame/EPage.h"
#include "ui/kit/GPageStack.h"

#include <cstdint>

namespace AskedReply_cpp {

std::string_view PageName(std::uint32_t page) {
    return EnumUtil::GetName(static_cast<EPage>(page)).value_or(std::string_view("an unknown page"));
}

}  // namespace AskedReply_cpp

// The dialogs a request goes out from (a team setting, a confirmation) stand on a page and may be covered or closed
// by the wait, while the page stays until the player or an answer moves on.
std::uint32_t AskingPageUp() { return static_cast<std::uint32_t>(GPageStack::NowLvAPage().Page); }

bool AnsweredRequest(const QEVSocket& socket, const char* what) {
    if (socket.HandlingAnswer()) return true;
    engine::logf(engine::LogLevel::Warning, socket.typeName(), "{} that no request of this client asked for; dropped",
                 what);
    return false;
}

namespace AskedReply_cpp {

bool AskedOnPageUp(const QEVSocket& socket, const char* what, EPage opens) {
    const std::uint32_t asked = socket.AnswerAskedOn();
    const std::uint32_t up = QEVSocket::ScreenUp();
    if (asked == up || (opens != EPage::NONE && up == static_cast<std::uint32_t>(opens))) return true;
    engine::logf(engine::LogLevel::Warning, socket.typeName(),
                 "{} asked on the page {}, which is no longer up ({} is); dropped", what, PageName(asked),
                 PageName(up));
    return false;
}

}  // namespace AskedReply_cpp

bool AskedReply(const QEVSocket& socket, const char* what) {
    return AnsweredRequest(socket, what) && AskedReply_cpp::AskedOnPageUp(socket, what, EPage::NONE);
}

bool AskedPageReply(const QEVSocket& socket, const char* what, EPage opens) {
    if (!AnsweredRequest(socket, what) || !AskedReply_cpp::AskedOnPageUp(socket, what, opens)) return false;
    if (!BattleSys::IsBattleBusy()) return true;
    engine::logf(engine::LogLevel::Warning, socket.typeName(), "{} while a battle is under way; dropped", what);
    return false;
}
