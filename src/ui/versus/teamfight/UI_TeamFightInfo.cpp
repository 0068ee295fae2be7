/*
 * Shows one co-op room and takes the player from its password to the join or the team set-up.
 * OpenUI stores the room and the password before showing the window, and OnShow fills the widgets
 * from those two fields. OK sends the room number with the input's text; the server's yes comes in
 * through the reply follower, which calls GetCanEnterRoom. That method joins at once or opens the
 * set-up page and then destroys the window, so what must outlive it is copied first.
 */
#include "ui/versus/teamfight/UI_TeamFightInfo.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <memory>

namespace UI_TeamFightInfo_cpp {

constexpr std::uint8_t kMain = 120;
constexpr std::uint8_t kMayEnter = 4;
constexpr int kRequireSpriteBase = 155;
constexpr float kPlacesInRoom = 4.0f;

}  // namespace UI_TeamFightInfo_cpp

void UI_TeamFightInfo::OpenUI(const TConnBattSearRoom& room, const std::u16string& password) {
    UI_TeamFightInfo* info = Inst();
    info->mRoomData = room;
    info->mRoomPw = password;
    info->Show(true);
    info->LogAction("OpenUI " + std::to_string(room.roomID));
}

// Written by hand: the lobby names a room row's mark on every row a drag refills, and the name fits a short string.
std::string UI_TeamFightInfo::RequireSpriteName(EConnBattRequire require) {
    // The sign stands outside the three padded digits: 162 gives "UI_162", 7 would give "UI_007"
    // and -5 "UI_-005". Negating as long long keeps the lowest int from overflowing.
    const int n = static_cast<int>(require) + UI_TeamFightInfo_cpp::kRequireSpriteBase;
    std::string name = "UI_";
    if (n < 0) name += '-';
    const std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n));
    if (digits.size() < 3) name.append(3 - digits.size(), '0');
    name += digits;
    return name;
}

void UI_TeamFightInfo::OnLoadComplete() {
    mStageBanner = FindInLayout<engine::TextureWidget>("Banner");
    mRoomIdLabel = FindInLayout<engine::Label>("RoomNum/L_Num");
    mApLabel = FindInLayout<engine::Label>("ApNum/L_Num");
    mRequireSprite = FindInLayout<engine::Sprite>("S_Condition");
    mPlayerNum = FindInLayout<engine::Sprite>("S_Room");
    mPwInput = FindInLayout<engine::InputField>("PassWordInput");
    mPwEmptyObj = FindInLayout("L_NoPassword");
    mMsgLabel = FindInLayout<engine::Label>("L_Message");
    BindClick(FindInLayout("B_Ok"), &UI_TeamFightInfo::ClickedOk);
    BindClick(FindInLayout("B_Cancel"), &UI_TeamFightInfo::ClickedCancel);
}

std::string UI_TeamFightInfo::BannerName(std::uint16_t bannerID) { return engine::text::format8("TF{0:D3}", bannerID); }

void UI_TeamFightInfo::OnShow(bool isShow) {
    if (isShow) InitTeamFightInfo();
}

void UI_TeamFightInfo::InitTeamFightInfo() {
    // The banner and the AP cost belong to the stage, so they are looked up through the room's
    // connectID.
    const TConnectBattle battle = GFunction::GetConnectBattleData(mRoomData.connectID);
    if (engine::TextureWidget* banner = mStageBanner.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(banner, BannerName(battle.bannerID)), nullptr, this,
                                           0.0f, false);
    if (engine::Label* l = mRoomIdLabel.get()) l->setText(engine::text::toString(mRoomData.roomID));
    if (engine::Label* l = mApLabel.get()) l->setText(engine::text::toString(battle.costAP));
    if (engine::Sprite* s = mRequireSprite.get()) s->setSpriteName(RequireSpriteName(mRoomData.require));
    // The sprite fills by quarters, one for each member: three members give 3 / 4 = 0.75.
    if (engine::Sprite* s = mPlayerNum.get())
        s->setFillAmount(static_cast<float>(mRoomData.nowNum) / UI_TeamFightInfo_cpp::kPlacesInRoom);
    const bool locked = mRoomData.isLock == 1;
    if (engine::InputField* input = mPwInput.get()) {
        // Set for an unlocked room too, although its input is hidden: InputText reads the input
        // whether it is active or not.
        input->setValue(mRoomPw);
        input->object().setActive(locked);
    }
    if (engine::SceneObject* note = mPwEmptyObj.get()) note->setActive(!locked);
    if (engine::Label* l = mMsgLabel.get()) l->setText(mRoomData.message);
}

std::u16string UI_TeamFightInfo::InputText() const {
    const engine::InputField* input = mPwInput.get();
    // Without an input widget the password given to OpenUI is used, so it still goes out with the
    // request.
    return input ? input->value() : mRoomPw;
}

void UI_TeamFightInfo::ClickedOk(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>(true);
    // The room number goes before the text. The text sent here is the one to be checked;
    // GetCanEnterRoom reads the input again for the join itself.
    request->Push(mRoomData.roomID);
    request->Push(InputText());
    GFunction::SendLURAndWait(request, UI_TeamFightInfo_cpp::kMain, UI_TeamFightInfo_cpp::kMayEnter, true);
}

void UI_TeamFightInfo::GetCanEnterRoom() {
    // The text at the server's yes, not at OK: the player may have corrected it while the answer was on its way.
    const std::u16string password = InputText();
    // A copy, like the password, because the page callbacks below capture both and may run after
    // CloseAndDestroy has ended this window.
    const TConnBattSearRoom room = mRoomData;
    if (UI_TeamFightRoom::ExistAndVisible()) {
        // The room screen is already open, so no set-up page is needed. The team in use goes out
        // raised by one: 0 is sent as 1.
        GFunction::AskConnAddRoom(room.roomID, password, static_cast<std::uint8_t>(GData::mRoleData.BattleTeamUse + 1));
    } else {
        BattleCalls::ClearExploreSetting();
        UI_MainBottom::Inst()->openLvAPage(
            EPage::EXPLORE_INFO,
            [room, password] {
                BattleCalls::OpenConnectBattleSetting(false, room.connectID, room.roomID, room.require, u"", password);
            },
            [] { BattleCalls::CloseExploreSetting(); }, GFunction::GetConnectBattleTitleStr(room.connectID), true, 1,
            true, true);
    }
    CloseAndDestroy();
}

void UI_TeamFightInfo::CloseUI() {
    LogAction("CloseUI");
    CloseAndDestroy();
}

void UI_TeamFightInfo::ClickedCancel(engine::SceneObject*) {
    // Ignored while an answer is awaited: the follower that takes the answer is a member and would
    // go with the window.
    if (GFunction::IsWaitServer()) return;
    CloseAndDestroy();
}
