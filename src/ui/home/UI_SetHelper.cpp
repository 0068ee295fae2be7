#include "ui/home/UI_SetHelper.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/system/UI_PlayerInfomation.h"

#include <memory>

void UI_SetHelper::AskHelperPreserved() {
    auto request = std::make_shared<PacketData>();
    request->SendMsg(14, 32, false);
    QEVSocket* game = GData::mQEVSocket.get();
    if (!game) return;
    // A wait the player gave up on opens nothing.
    auto left = std::make_shared<bool>(false);
    game->StartWaitServer(14, 32, request, [left] { *left = true; });
    game->WaitServerResponse([left] {
        if (*left) return;
        if (UI_SetHelper::ExistAndVisible()) {
            UI_SetHelper::Inst()->Show(true);
            return;
        }
        UI_MainBottom::Inst()->openLvAPage(
            EPage::SET_HELPER,
            [] {
                UI_PlayerInfomation::CloseAndDestroy();
                UI_SetHelper::Inst()->Show(true);
            },
            [] { UI_SetHelper::CloseAndDestroy(); }, u"", true, 1, true, true);
    });
}
