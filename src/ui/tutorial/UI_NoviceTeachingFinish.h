#pragma once

#include "app/FrameTask.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <functional>
#include <string_view>

// The window the first-run tutorial ends on: a completion effect over the character and weapon the player got,
// then the invitation to rate the game on the store page, and the way into the normal game (the home's menus, the
// login rewards).
class UI_NoviceTeachingFinish : public UISingleton<UI_NoviceTeachingFinish> {
    ENGINE_COMPONENT(UI_NoviceTeachingFinish, engine::Component)

public:
    static constexpr std::string_view NW_COMPLETE_PIC = "NW099";
    static constexpr std::string_view GET_CHARACTER_PIC = "CS20061";
    static constexpr std::string_view GET_WEAPON_PIC = "WS35514";
    static constexpr std::int32_t SE_COMPLETE = 8;

    // Back to the values at start.
    static void ResetStatics();

    static void OpenNoviceTeachingFinish();
    // Closes the window (when it exists) with okEvt as its close action.
    static void CloseNoviceTeachingFinish(std::function<void()> okEvt);

    void OnShow(bool isShow) override;
    void OnLoadComplete() override;
    void InitUI();
    FrameTask PlayComplete();
    // The tutorial is over: the invitation to the store page.
    void GuideApp(engine::SceneObject* = nullptr);
    void GuideAppAgain();
    void CloseUI();

    engine::Ref<engine::SceneObject> mOKBtn;
    engine::Ref<engine::TextureWidget> mCompletePic, mCharacterPic, mWeaponPic;
    engine::Ref<engine::SceneObject> mCompleteEff;
    std::function<void()> mCloseEvt;

private:
    static bool sResetHooked;
};
