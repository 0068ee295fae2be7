#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "rules/EProductType.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>

// The refill dialog of the four energies: stage action points, robbery energy, crusade energy and defence water.
// It offers the refill items held and a refill bought with crystals, each through an info panel with a use button.
// The dialog lives for one opening: a close, a result, a "full" or "empty" message or the end of a crystal purchase
// destroys it, and the next opening loads the layout anew.
class UI_ApAdd : public UISingleton<UI_ApAdd> {
    ENGINE_COMPONENT(UI_ApAdd, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_ApAdd> mRoleFollow{this, &UI_ApAdd::OnRoleChange};

public:
    using Action = std::function<void()>;

    enum class EOpenKind : std::uint8_t { NONE = 0, AP = 1, ROB = 2, CRUSADE = 3, DEFEND = 4 };
    enum class EInfoKind : std::uint8_t {
        NONE = 0,
        CRYSTAL = 1,
        ROB_1 = 2,
        ROB_MAX = 3,
        CRUSADE_1 = 4,
        CRUSADE_2 = 5,
        DEFEND_1 = 6
    };

    // The full crusade energy; a use at this value or above is refused before anything is sent.
    static constexpr std::uint16_t CRUSADE_ENERGY_FULL = 5;

    // useFunc runs just before a refill is requested, cancelFunc when the player closes the dialog.
    static void openApAdd(Action useFunc, Action cancelFunc) { Open(EOpenKind::AP, useFunc, cancelFunc); }
    static void openRobAdd(Action useFunc, Action cancelFunc) { Open(EOpenKind::ROB, useFunc, cancelFunc); }
    static void openCrusadeAdd(Action useFunc, Action cancelFunc) { Open(EOpenKind::CRUSADE, useFunc, cancelFunc); }
    static void openDefendAdd(Action useFunc, Action cancelFunc) { Open(EOpenKind::DEFEND, useFunc, cancelFunc); }

    // Result entry points of the reply handlers; each shows its message and destroys the dialog, none calls the
    // cancel action. They also serve the dialog's own "full" and "empty" checks.
    static void showApHasRecoverMsg();
    static void showApHasMaxMsg();
    static void showRobHasRecoverMsg();
    static void showRobHasMaxMsg();
    static void showCrusadeEnergyHasRecoverMsg();
    static void showCrusadeEnergyHasMaxMsg();
    static void showDefendHasRecoverMsg();
    static void showDefendHasMaxMsg();
    static void showDefendWaterEmpty();

    // A refill item count changed: the cards of the list and the info panel's count are redrawn.
    void updateWindow();
    // The back key: the info panel's cancel.
    void EscBack() { ClickInfoCancel(nullptr); }
    // The use button of the action-point info panel, for the automatic stage round.
    void UseApCrystal();
    // The close button.
    void ClickClose() { CloseWindow(); }

    EOpenKind mOpenKind = EOpenKind::NONE;
    EInfoKind mInfoKind = EInfoKind::NONE;
    Action mUseFunc;
    Action mCancelFunc;

    // What the screen found in its layout, for the layout test.
    bool HasWidgets() const;
    bool ListShown() const;
    bool InfoShown() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    static void Open(EOpenKind kind, Action& useFunc, Action& cancelFunc);
    static void ShowResultAndClose(std::int32_t titleId, std::int32_t msgId);

    void ShowList();
    void ShowInfo(EInfoKind kind, std::uint32_t crystalPrice);
    void UpdateCards();
    void UpdateInfoCount();
    void PressCrystalCard();
    void UseItem(EInfoKind kind);
    void UseCrystal();
    void CloseWindow();

    void ClickCrystalCard(engine::SceneObject*);
    void ClickFirstCard(engine::SceneObject*);
    void ClickSecondCard(engine::SceneObject*);
    void ClickInfoUse(engine::SceneObject*);
    void ClickInfoCancel(engine::SceneObject*);
    void ClickListClose(engine::SceneObject*) { CloseWindow(); }

    struct Card {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::Sprite> picture;
        engine::Ref<engine::Label> count;
        engine::Ref<engine::SceneObject> mask;
        void bind(engine::SceneObject* card);
    };

    engine::Ref<engine::SceneObject> mWindowObj;
    engine::Ref<engine::SceneObject> mCrystalObj;
    Card mItem;
    Card mItemMax;
    engine::Ref<engine::Label> mTopLabel;
    engine::Ref<engine::Label> mTextLabel;
    engine::Ref<engine::SceneObject> mInfoWindowObj;
    engine::Ref<engine::Sprite> mInfoSprite;
    engine::Ref<engine::Sprite> mInfoRareSprite;
    engine::Ref<engine::Label> mInfoTitleLabel;
    engine::Ref<engine::Label> mInfoLabel;
    engine::Ref<engine::Label> mInfoCount;
    engine::Ref<engine::SceneObject> mInfoOkBtn;
    engine::Ref<engine::SceneObject> mInfoCancelBtn;
    // The crystal purchase goes out without a server-wait test, so a second tap before its reply would charge the
    // player twice: one purchase per opening.
    bool mPurchaseSent = false;
};
