/*
 * Shows the seven first-week stamps and presses a newly granted one. The static entry point either
 * sends a request or shows the window at once from the step held in GData; the reply handler shows
 * it after a request. Both paths go through SetState before Show, because the tasks started by
 * OnShow read the three static values to decide between plain stamps, a refusal message and the
 * stamp animation.
 */
#include "ui/event/UI_FirstWeekBonus.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/runtime/Engine.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/EventTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <memory>
#include <string>

namespace UI_FirstWeekBonus_cpp {
const StaticsReset kStaticsReset(&UI_FirstWeekBonus::ResetStatics);
}

// With both counts at zero and the flag off, OnShowTask starts neither the message nor the
// animation and leaves all stamps off.
void UI_FirstWeekBonus::ResetStatics() {
    mBonusAlreadyGet = 0;
    mBonusJustGet = 0;
    mIsSendProtocol = false;
}

void UI_FirstWeekBonus::SendCheckTimeProtocol() {
    // Once the time is reached, nothing is shown here: the window waits for
    // OnSendCheckTimeProtocolResult.
    if (GFunction::GetFixedServerUtcTime() >= GData::mNextFirstWeekBonusTime) {
        auto request = std::make_shared<PacketData>();
        GFunction::SendAndWait(request, 2, 13, true);
        return;
    }
    // Without a request the two counts come out equal, and the false flag keeps OnShowTask from
    // reporting that as a refusal.
    SetState(false, false, GData::mFirstWeekBonusStep);
    Inst()->Show(true);
}

void UI_FirstWeekBonus::OnSendCheckTimeProtocolResult(std::uint8_t res, std::uint8_t bonus) {
    SetState(res == 0, true, bonus);
    Inst()->Show(true);
    if (UI_Home::ExistAndVisible()) {
        UI_Home::Inst()->UpdateFirstWeekBonus();
        UI_Home::Inst()->UpdateRightIconPosition();
    }
}

void UI_FirstWeekBonus::SetState(bool isGet, bool isSendProtocol, std::uint8_t bonus) {
    // A step from the server past the seventh has no stamp; and a success with step 0 granted nothing, so it
    // shows as "nothing new" rather than wrapping the count below zero.
    const auto step = static_cast<std::uint8_t>(std::min<int>(bonus, DAYS));
    // The stamp being granted is left out of the already-collected count so that it can be
    // pressed. A granted step 3 gives 2 and 3; a refused step 3 gives 3 and 3.
    mBonusAlreadyGet = isGet && step > 0 ? static_cast<std::uint8_t>(step - 1) : step;
    mBonusJustGet = step;
    mIsSendProtocol = isSendProtocol;
}

void UI_FirstWeekBonus::OnLoadComplete() {
    for (int k = 0; k < DAYS; ++k)
        mGetStampAy[static_cast<std::size_t>(k)] = FindInLayout<engine::Sprite>("G_Days/GetSprite" + std::to_string(k));
    mGetEffect1 = FindInLayout("EF01027_1");
    mGetEffect2 = FindInLayout("EF01027_6");
    mMainTexture = FindInLayout<engine::TextureWidget>("MainTexture");
    mCloseBtn = FindInLayout("Close");
    mInfoRoot = FindInLayout("InfoFlame");
    mInfoClose = FindUnder(mInfoRoot.get(), "B_Right");
    mInfoIcon = FindUnder(mInfoRoot.get(), "CardObject");
    mInfoText = FindUnder<engine::Label>(mInfoRoot.get(), "L_Info");
    BindClick(mCloseBtn.get(), &UI_FirstWeekBonus::OnClickCloseBtn);
    BindClick(mInfoClose.get(), &UI_FirstWeekBonus::OnClickInfoCloseBtn);
}

void UI_FirstWeekBonus::OnShow(bool isShow) {
    // The screen owns its routines: closing it (the back key too, while a stamp is pressed) ends them.
    if (isShow) FrameTaskManager::StartFrameTaskEx(OnShowTask(), nullptr, this);
}

void UI_FirstWeekBonus::OnClickCloseBtn(engine::SceneObject*) { CloseAndDestroy(); }

void UI_FirstWeekBonus::OnClickInfoCloseBtn(engine::SceneObject*) { SceneObjectUtil::SetGobjActive(mInfoRoot, false); }

FrameTask UI_FirstWeekBonus::OnShowTask() {
    co_yield GTextureSys::SetTexture(mMainTexture.get(), MAIN_PICTURE);
    if (mIsSendProtocol) {
        if (mBonusAlreadyGet == mBonusJustGet)
            UI_MsgBox::ShowOk(CommonTexts::ClaimRefused);
        else if (mBonusAlreadyGet < mBonusJustGet)
            FrameTaskManager::StartFrameTaskEx(UpdateGetState(), nullptr, this);
    }
    // This can follow the start of UpdateGetState because that task waits before switching on its
    // stamp, so the new stamp is not cleared here.
    SetUpStamp();
}

void UI_FirstWeekBonus::SetUpStamp() {
    // Stamp k stands for day k + 1: a count of 2 turns on indices 0 and 1 and turns off the rest.
    for (int k = 0; k < DAYS; ++k)
        if (engine::Sprite* stamp = mGetStampAy[static_cast<std::size_t>(k)].get())
            stamp->object().setActive(k < mBonusAlreadyGet);
}

FrameTask UI_FirstWeekBonus::UpdateGetState() {
    // The local copy keeps one day in use across the waits, even if SetState changes the statics
    // meanwhile.
    const std::uint8_t step = mBonusJustGet;
    // Step 0 would give index -1 below. Leaving here also comes before the close button is locked.
    if (step < 1 || step > DAYS) co_return;
    // The button's collider stays off until the animation ends; past this point the routine has no
    // early exit that would skip turning it on again.
    EnableCollider(mCloseBtn.get(), false);
    const TFirstWeekBonusInfo info = GFunction::GetFirstWeekBonusInfo(step);
    const TPackage package = GFunction::GetPackageData(info.packageId);
    GFunction::SetReward(mInfoIcon.get(), package.item, true, true, true, false, false);
    if (engine::Label* text = mInfoText.get())
        text->setText(GTexts::GetCommStr(step < DAYS ? EventTexts::FirstWeekGot : EventTexts::FirstWeekGotLast));
    co_yield engine::seconds(STAMP_DELAY_SEC);

    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(SOUND_STAMP);
    engine::Sprite* stamp = mGetStampAy[static_cast<std::size_t>(step - 1)].get();
    if (stamp) stamp->object().setActive(true);
    // Days 1 to 6 share the first effect, and day 7 has its own.
    engine::SceneObject* effect = (step < DAYS ? mGetEffect1 : mGetEffect2).get();
    if (effect && stamp) {
        // The effect is moved onto the stamp before it is activated, so it starts in the right
        // place.
        effect->transform().setLocalPosition(stamp->object().transform().localPosition());
        effect->setActive(true);
    }
    co_yield engine::seconds(EFFECT_SEC);

    SceneObjectUtil::SetGobjActive(mGetEffect1, false);
    SceneObjectUtil::SetGobjActive(mGetEffect2, false);
    EnableCollider(mCloseBtn.get(), true);
    SceneObjectUtil::SetGobjActive(mInfoRoot, true);
}
