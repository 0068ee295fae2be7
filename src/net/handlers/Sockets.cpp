// The two connections are made as their protocol handlers, which know every message the servers send: so they
// are made here, above the connections themselves.

#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/QEVProtocol.h"

void GData::InitSocket() {
    mQEVSocket = engine::scene::createObject(QEVSocket::QEV_SOCKET_NAME)->addComponent<QEVProtocol>();
    mLURSocket = engine::scene::createObject(QEVSocket::LUR_SOCKET_NAME)->addComponent<LURProtocol>();
}
