#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"

#include <memory>

void GData::InitSocket() {
    mQEVSocket = engine::scene::createObject(QEVSocket::QEV_SOCKET_NAME)->addComponent<QEVProtocol>();
    mLURSocket = engine::scene::createObject(QEVSocket::LUR_SOCKET_NAME)->addComponent<LURProtocol>();
}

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
