#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>

// The robbery shield dialog: the eight-hour and the 24-hour shield items with their counts; a card with a count
// opens the info panel, whose use button asks the server for the shield. It lives for one opening.
class UI_FightStop : public UISingleton<UI_FightStop> {
    ENGINE_COMPONENT(UI_FightStop, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_FightStop> mRoleFollow{this, &UI_FightStop::OnRoleChange};

public:
    using Action = std::function<void()>;
    enum class OpenKind : std::uint8_t { NONE = 0, ROB = 1 };

    // useFunc runs just before a shield is asked for, cancelFunc when the player closes the dialog.
    static void openRobAdd(Action useFunc, Action cancelFunc);
    // A shield count changed: the cards are redrawn while the item window shows.
    void updateWindow();
    // The server set the shield up: the message, and the dialog goes.
    static void showRobStopHasUseMsg();

    void clickRob8hr(engine::SceneObject* = nullptr) { ClickCard(1); }
    void clickRob24hr(engine::SceneObject* = nullptr) { ClickCard(2); }
    void clickUseRob8hr() { UseShield(1); }
    void clickUseRob24hr() { UseShield(2); }
    void clickCloseInfo(engine::SceneObject* = nullptr);
    void clickCloseWindow(engine::SceneObject* = nullptr);

    OpenKind mOpenKind = OpenKind::NONE;
    Action mUseFunc;
    Action mCancelFunc;
    // The kind (1 or 2) the info panel shows, 0 when none.
    std::uint8_t mInfoItem = 0;

    bool HasWidgets() const;
    bool WindowShown() const { return mWindowObj && mWindowObj->activeSelf(); }
    bool InfoShown() const { return mInfoWindowObj && mInfoWindowObj->activeSelf(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    struct Card {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<engine::Label> label;
        engine::Ref<engine::SceneObject> mask;
        void bind(engine::SceneObject* card);
    };
    void openRobWindow();
    void updateRob8hrLabel();
    void updateRob24hrLabel();
    void ClickCard(std::uint8_t kind);
    void UseShield(std::uint8_t kind);
    void ClickInfoOk(engine::SceneObject*);
    void closeWindow() { CloseAndDestroy(); }

    engine::Ref<engine::SceneObject> mWindowObj;
    Card mItem1;
    Card mItem2;
    engine::Ref<engine::SceneObject> mInfoWindowObj;
    engine::Ref<engine::Sprite> mInfoSprite;
    engine::Ref<engine::Label> mInfoTitleLabel;
    engine::Ref<engine::Label> mInfoLabel;
    engine::Ref<engine::SceneObject> mInfoOkBtn;
};
