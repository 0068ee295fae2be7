#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The prestige page: the player's rank badge and bar, one row per rank with its rank-up and daily login rewards, and
// a benefits panel with what each rank gives. Every show rebuilds both lists from the tables and the player's rank,
// with the player's own rank at the top of each view.
class UI_PrestigeNew : public UISingleton<UI_PrestigeNew> {
    ENGINE_COMPONENT(UI_PrestigeNew, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_PrestigeNew> mRoleFollow{this, &UI_PrestigeNew::OnRoleChange};

public:
    static constexpr float VIP_OBJ_HEIGHT = 440.0f;
    static constexpr float VIP_PANEL_HEIGHT = 670.0f;
    static constexpr float POWER_OBJ_HEIGHT = 374.0f;
    static constexpr float POWER_PANEL_HEIGHT = 800.0f;
    static constexpr const char* POWER_SELF_SPRITE = "bak_033";
    static constexpr const char* POWER_OTHER_SPRITE = "bak_007";

    // The benefits panel is shown: set and cleared only by OpenVipPower and CloseVipPower (and the show, which
    // starts with the panel hidden), so it always says what the player sees.
    bool IsVipPowerOpen = false;

    void OpenVipPower(engine::SceneObject* = nullptr);
    void CloseVipPower(engine::SceneObject* = nullptr);
    // The top badge and bar and the reached marks, after a change of the player's rank or points.
    void UpdateUI();

    // What rank v gives: its four standing benefits, one a line, then each benefit of the prestige table that is
    // new at v or grown since v - 1; empty for 0 or a rank past the table.
    static std::u16string GetVipPowerText(std::uint8_t v);
    // Where a list of `count` rows of `pitch` in a view `viewHeight` high stands with row `rank` at its top: 0 to 1,
    // and 0 when the rows fit the view.
    static float ScrollValue(std::uint8_t rank, std::size_t count, float pitch, float viewHeight);

    // For tests.
    const std::vector<engine::Ref<engine::SceneObject>>& VipObjList() const { return mVipObjList; }
    const std::vector<engine::Ref<engine::SceneObject>>& VipPowerObjList() const { return mVipPowerObjList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void InitUI();
    void UpdateTopInfo();
    void CreateVipObjList();
    void SetVipObj(engine::SceneObject* row, std::uint8_t v);
    void UpdateVipObjGet();
    void CreateVipPowerObjList();
    void SetVipPowerObj(engine::SceneObject* row, std::uint8_t v);

    engine::Ref<engine::Sprite> mVipSprite, mVipExpBar;
    engine::Ref<engine::Label> mVipExpLabel;
    engine::Ref<engine::SceneObject> mVipObj;
    std::vector<engine::Ref<engine::SceneObject>> mVipObjList;
    engine::Ref<engine::ScrollBar> mVipScrollBar;
    engine::Ref<engine::SceneObject> mVipPowerParent, mVipPowerObj;
    std::vector<engine::Ref<engine::SceneObject>> mVipPowerObjList;
    engine::Ref<engine::ScrollBar> mVipPowerScrollBar;
};
