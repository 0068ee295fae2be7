#include "net/handlers/AskedReply.h"

#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"

bool AskedReply(const QEVSocket& socket, const char* what) {
    if (socket.HandlingAnswer()) return true;
    engine::logf(engine::LogLevel::Warning, socket.typeName(), "{} that no request of this client asked for; dropped",
                 what);
    return false;
}

bool AskedPageReply(const QEVSocket& socket, const char* what) {
    if (!AskedReply(socket, what)) return false;
    if (!BattleSys::IsBattleBusy()) return true;
    engine::logf(engine::LogLevel::Warning, socket.typeName(), "{} while a battle is under way; dropped", what);
    return false;
}
