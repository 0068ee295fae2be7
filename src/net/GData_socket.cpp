#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"

#include <memory>

void GData::SendWaitRequest(std::uint8_t mainKind, std::uint8_t subKind) {
    auto request = std::make_shared<PacketData>();
    if (mSendWaitRequest) {
        mSendWaitRequest(mainKind, subKind, *request);
        return;
    }
    QEVSocket* socket = mQEVSocket.get();
    if (!socket) return;
    request->SendMsg(mainKind, subKind, false);
    socket->StartWaitServer(mainKind, subKind, request, nullptr);
}

namespace GData_socket_cpp {

bool IsReLogin(const engine::Ref<QEVSocket>& ref) {
    const QEVSocket* socket = ref.get();
    return socket && socket->NowIsLogin() && socket->IsReLogin();
}

}  // namespace GData_socket_cpp

bool GData::IsGSReLogin() { return GData_socket_cpp::IsReLogin(mQEVSocket); }
bool GData::IsLURReLogin() { return GData_socket_cpp::IsReLogin(mLURSocket); }
