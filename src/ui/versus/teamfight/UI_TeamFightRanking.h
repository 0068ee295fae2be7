#pragma once

#include "data/TSocialData.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <vector>

// The members of a finished co-op battle ranked by the damage each dealt; whoever ties with the first place shares
// its background. A tap leaves: after a win to the battle result, after a loss back to the room.
class UI_TeamFightRanking : public UISingleton<UI_TeamFightRanking> {
    ENGINE_COMPONENT(UI_TeamFightRanking, engine::Component)

public:
    static constexpr int kPlaces = 4;

    static void openTeamFightRanking(bool isWin);
    void clickedBackground(engine::SceneObject* = nullptr);

    // The room's members by damage, highest first, the empty places last; equal damages keep their slot order.
    static std::array<TConnBattMemInfo, kPlaces> Ranked(const std::array<TConnBattMemInfo, kPlaces>& members);

    std::array<engine::Ref<engine::SceneObject>, kPlaces> mPlayerObj;
    std::array<engine::Ref<engine::SceneObject>, kPlaces> mBackObj;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void setAllPlayerInfo();
    void setPlayerObj(engine::SceneObject* obj, const TConnBattMemInfo& member, const std::u16string& name,
                      std::uint16_t cardID);
    void setPlayerBackAsFirst(int k);

    bool mIsWin = false;
};
