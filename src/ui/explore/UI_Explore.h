#pragma once

#include "ui/frame/UISingleton.h"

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

private:
    bool mIsLocked = false;
    bool mEnableUpdate = false;
};
