#pragma once

#include "app/ComponentSingleton.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"

#include <functional>
#include <string>
#include <string_view>

// The box of last resort of the start-up: shown when the game data it needs cannot be read (an index that does not
// decode, tables that do not load, the message box's own layout or texts missing), where the message box would show
// nothing. It is built in code from plain quads and the engine's font, so it needs nothing downloaded or shipped: the
// message "The game data could not be read." with a Retry and a Quit button. Showing it logs one error line naming
// what could not be read.
class UI_DataErrorBox : public ComponentSingleton<UI_DataErrorBox> {
    ENGINE_COMPONENT(UI_DataErrorBox, engine::Component)

public:
    static constexpr std::u16string_view kMessage = u"The game data could not be read.";
    static constexpr std::u16string_view kRetry = u"Retry";
    static constexpr std::u16string_view kQuit = u"Quit";

    // Shows the box with these actions (a box already up takes the new ones) and logs `unread`.
    void Show(std::string_view unread, std::function<void()> retry, std::function<void()> quit);
    bool IsShown() const;
    // Hides the box without running an action.
    void Hide();

    enum class EButton { Retry, Quit };
    // A press on that button: the box hides, then the button's action runs. False when the box is hidden.
    bool PressButton(EButton button);
    // The texts shown: the message and the two captions.
    std::u16string MessageText() const;
    std::u16string ButtonText(EButton button) const;
    // The button's object (for a click through the event system); null before the first Show.
    engine::SceneObject* ButtonObject(EButton button) const;

protected:
    void Init() override;

private:
    void Build();
    engine::Ref<engine::SceneObject> mRoot;
    engine::Ref<engine::Label> mLblMsg;
    engine::Ref<engine::SceneObject> mBtnRetry, mBtnQuit;
    engine::Ref<engine::Label> mLblRetry, mLblQuit;
    std::function<void()> mRetry, mQuit;
};
