#pragma once

#include "data/TSocialData.h"
#include "ui/frame/UISingleton.h"

#include <string>

// The team fight information pop-up. For now only what its callers need.
class UI_TeamFightInfo : public UISingleton<UI_TeamFightInfo> {
    ENGINE_COMPONENT(UI_TeamFightInfo, engine::Component)

public:
    void ClickedCancel(engine::SceneObject*) { CloseAndDestroy(); }
    // Shows the room, with the password the player was given (empty when none).
    static void OpenUI(const TConnBattSearRoom& room, const std::u16string& password) {
        UI_TeamFightInfo* info = Inst();
        info->mRoom = room;
        info->mPassword = password;
        info->Show(true);
        info->LogAction("OpenUI " + std::to_string(room.roomID));
    }
    // The server lets the player in: the dialog sends the join request.
    void GetCanEnterRoom() { LogAction("GetCanEnterRoom"); }
    void CloseUI() {
        LogAction("CloseUI");
        CloseAndDestroy();
    }
    const TConnBattSearRoom& Room() const { return mRoom; }
    const std::u16string& Password() const { return mPassword; }

private:
    TConnBattSearRoom mRoom;
    std::u16string mPassword;
};
