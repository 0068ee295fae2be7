/*
 * Reports for each of the two sockets whether its present login is a repeated one, false without a
 * socket.
 */
#include "data/GData.h"
#include "net/QEVSocket.h"

namespace {

bool IsReLogin(const engine::Ref<QEVSocket>& ref) {
    const QEVSocket* socket = ref.get();
    return socket && socket->NowIsLogin() && socket->IsReLogin();
}

}  // namespace

bool GData::IsGSReLogin() { return IsReLogin(mQEVSocket); }
bool GData::IsLURReLogin() { return IsReLogin(mLURSocket); }
