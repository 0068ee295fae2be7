#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <limits>

// The top bar above every full page: the player's action points (number, maximum, fill and the time to the next
// point), level with experience, crystals and coins. It is shown and destroyed with the bottom bar. A change of
// action points runs the number on the bar to its new value over one second while the bottom bar's input lock is
// held; the player-state updates call the AP operations only while the bar is shown. The points the bar shows are
// its own copy: the store holds the server's from the moment they arrive.
class UI_MainTop : public UISingleton<UI_MainTop> {
    ENGINE_COMPONENT(UI_MainTop, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_MainTop> mRoleFollow{this, &UI_MainTop::OnRoleChange};

public:
    // The length of every AP animation, in seconds.
    static constexpr float AP_ACTION_TOTAL_TIME = 1.0f;
    // After a full bar is spent, the next point comes this many seconds later.
    static constexpr double AP_RECOVER_SECS = 180.0;

    // Writes every value; nothing before the layout has loaded.
    void updatePlayerInfo();
    // Spends `cost` of the points shown with the animation; false, changing nothing, for a cost below 1 or above
    // the points.
    bool minusAP(std::int32_t cost);
    // Adds `add` points (the total may pass the maximum) with the animation; false for `add` below 1.
    bool plusAP(std::int32_t add);
    // Fills the points to the maximum with the animation.
    bool plusAP();
    // Runs the points from those shown before a change to those the store now holds: a fill when they reach the
    // maximum (also when they were there), a spend for a fall, an addition for a rise, nothing when equal.
    void TakeAP(std::uint16_t shownBefore, std::uint16_t now);
    // The points the bar shows, or heads to while it animates.
    std::uint16_t ShownAct() const { return mShownAct; }
    // An AP animation runs: the stage entries wait for it to end.
    bool isAPAction() const { return mIsAPAction; }
    // The bottom bar is up with its buttons locked.
    static bool isLockButton();

    void clickedChargeAP(engine::SceneObject* btnObj);
    void clickedOpenPlayerInfo(engine::SceneObject* btnObj);

    // The bar's widgets, found when its layout has loaded.
    engine::Ref<engine::Label> mPlayerAPLabel;
    engine::Ref<engine::Label> mPlayerAPMaxLabel;
    engine::Ref<engine::Sprite> mPlayerAPBar;
    engine::Ref<engine::Label> mPlayerAPTimeLabel;
    engine::Ref<engine::Label> mPlayerLv;
    engine::Ref<engine::Label> mPlayerLvPercent;
    engine::Ref<engine::Sprite> mPlayerLvPercentBar;
    engine::Ref<engine::Label> mPlayerShopMoney;
    engine::Ref<engine::Label> mPlayerGameMoney;
    engine::Ref<engine::SceneObject> mPlayeraAPBtn;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    // The number the AP label shows; the points themselves while there is no label.
    float ShownAP() const;
    void StartAPAction(float startValue, float target);
    void EndAPAction();
    void SetAPTimeLabel(const std::u16string& text);

    std::uint16_t mShownAct = 0;
    float mApValue = 0.0f;
    bool mIsAPAction = false;
    // Whole seconds to the next action point when the timer's text was last written (NaN before): the text
    // depends on them alone, so it is formatted once a second rather than every frame.
    double mApTimeLeft = std::numeric_limits<double>::quiet_NaN();
    engine::tween::Tween mAPAction;
};
