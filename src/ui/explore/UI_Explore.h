#pragma once

#include "data/TCommItemData.h"
#include "data/TStageMap.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The exploration screen over the adventure board. For now only what its callers need: the input-blocking layer's
// state, the per-frame update switch and the board's calls.
class UI_Explore : public UISingleton<UI_Explore> {
    ENGINE_COMPONENT(UI_Explore, engine::Component)

public:
    void UpdateUI() { LogAction("UpdateUI"); }
    void UpdateAP() { LogAction("UpdateAP"); }
    // Shows the layer that blocks the screen's input.
    void Lock() {
        mIsLocked = true;
        LogAction("Lock");
    }
    // Hides the layer that blocks the screen's input.
    void UnLock() {
        mIsLocked = false;
        LogAction("UnLock");
    }
    bool IsLocked() const { return mIsLocked; }
    void EnableUpdate(bool isUpdate) { mEnableUpdate = isUpdate; }
    // While a request decides how the stage ends: no per-frame update and no input.
    void Freeze() {
        EnableUpdate(false);
        Lock();
    }
    bool IsUpdateEnabled() const { return mEnableUpdate; }
    // Releases the screen's models and cached objects.
    void UnLoad() { LogAction("UnLoad"); }
    void PlayStageNameTween() { LogAction("PlayStageNameTween"); }
    // The party and gear buttons: each locks the view and slides its panel in, which unlocks it when it leaves.
    void BtnPartyClick(engine::SceneObject* = nullptr);
    void BtnGearClick(engine::SceneObject* = nullptr);

    // The chance and choice windows (ui/explore/UI_Explore_StubsEvents.cpp). Until their screens exist they close on
    // the next frame by themselves, doing what their close does: the choice takes its first option.
    void OpenChanceEvt(std::int32_t chanceID, std::int32_t isAdd, const TCommItemData& item);
    void OpenSelChanceEvt(const TClientBlockEvt& blkEvt);
    void CloseSelChanceEvtEnd();
    // The chance window's close: its pending buff is added, then the board goes on.
    void CloseChanceEvt();
    std::int32_t mSelIdx = 0;
    TClientBlockEvt mSelEvt;
    TCommItemData mChanceItem;
    std::int32_t mChanceIsAdd = 0;

private:
    bool mIsLocked = false;
    bool mEnableUpdate = false;
};
