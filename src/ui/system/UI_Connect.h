#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// The connecting overlay: both connections open it while they wait for a reply or a connection, and ask it to
// close when their wait ends. It blocks the screen beneath it, and shows its label only when the wait lasts more
// than a second, so that quick replies do not flash a message. It closes only when neither connection waits.
class UI_Connect : public UISingleton<UI_Connect> {
    ENGINE_COMPONENT(UI_Connect, engine::Component)

public:
    // True once this file has set its calls in app/ScreenCalls.h (the connections open and close this screen).
    static bool ScreenCallsSet();
    // Seconds of game clock before the label shows.
    static constexpr std::uint32_t CONNECTEFF_DELAY = 1;
    // After this long open, the overlay tests every CLOSE_CHECK_SECS whether it may close.
    static constexpr std::uint32_t STAY_OPEN_SECS = 20;
    static constexpr float CLOSE_CHECK_SECS = 5.0f;

    // Shows the overlay when it is hidden; an open overlay keeps its timers.
    void OpenUI();
    // Hides it, but only when it is shown and neither connection waits for the server.
    void CloseUI();
    void ShowLbl();
    // Shown, and its label already visible: what the connections report as "connecting".
    bool IsRealShow() const;

    engine::Ref<engine::SceneObject> mLblObj;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    // The game clock rounded up to a whole second when the overlay was last shown; 0 before that.
    std::uint32_t mOpenTime = 0;
    // The same while the label is hidden; 0 once it shows.
    std::uint32_t mLblTime = 0;
    float mChkTime = 0.0f;
};

// Whatever includes this screen links the file that sets its calls, and so gets them set.
inline const bool kUI_ConnectScreenCallsLinked = UI_Connect::ScreenCallsSet();
