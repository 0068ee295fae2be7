// What the client asks for once the player is in the game. The return into a class battle that was saved when the
// client stopped starts the battle, and is with it (battle/GFunction_SavedBattle.cpp).

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <memory>

FrameTask GFunction::GetQuestStatusAfterLogin() {
    // A re-login finds the home screen up already; a first login waits for it.
    if (!GData::IsGSReLogin())
        while (!GData::mIsHomeInitialized) co_yield nullptr;
    while (IsWaitServer()) co_yield nullptr;
    AskConnBattStage();
    while (IsWaitServer()) co_yield nullptr;
    AskCrusadeInfo();
    while (IsWaitServer()) co_yield nullptr;
}

void GFunction::AskConnBattStage() {
    auto request = std::make_shared<PacketData>(true);
    request->Push(std::uint8_t{0});
    SendLURAndWait(request, 120, 0, true);
}

void GFunction::AskCrusadeInfo() { SendAndWait(std::make_shared<PacketData>(), 20, 0, false, nullptr); }
