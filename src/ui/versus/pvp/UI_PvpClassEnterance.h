#pragma once

#include "data/TClassReplies.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The class ladder's home page: the player's class, season, rank, points, wins and losses, the class action points
// with their recovery, and the leader board, whose rows show a player's attack team. From here the player sets the
// ladder teams, reads the rewards and reports, fights a challenger, opens the rank lists and the help, or practises.
class UI_PvpClassEnterance : public UISingleton<UI_PvpClassEnterance> {
    ENGINE_COMPONENT(UI_PvpClassEnterance, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_PvpClassEnterance> mRoleFollow{this, &UI_PvpClassEnterance::OnRoleChange};

public:
    static constexpr float PLAYER_RANK_OBJ_HIGH = 170.0f;

    // Redraws every label of the class state.
    void SetPvPClassInfo();
    // The ladder's state stored anew: redrawn here unless the quest entrance shows it.
    void ReceiveClassState(const TClassStateStored&);
    void UpdateClassAPLabel();
    void UpdateClassTimeLabel();
    // Opens the rank list page: 1 the top ranking, any other the ranking around the player.
    void OpenPvpRank(std::uint8_t kind);
    // Another player's attack team, shown with the name from the leader board.
    void getAtkTeamInfo(TTeamView view);
    // The attack team of a leader-board player: the player's own from the teams here, another's asked for.
    void sendToAskAtkTeamInfo(std::uint32_t playerID);

    // A row of the leader board or of the challengers: every child it has, by name (a level, points or battle value
    // below 0 leaves its label empty). The click goes on "B_Right" when the row has one.
    static void SetPlayerInfo(engine::SceneObject* row, std::uint32_t playerID, std::uint16_t cardID,
                              const std::u16string& name, std::int32_t point, std::int32_t rank, std::uint16_t winVal,
                              std::uint16_t loseVal, std::int32_t level = -1, std::int32_t battleVal = -1);
    static void SetCardInfo(engine::SceneObject* card, std::uint16_t cardID);

    void B_Setting(engine::SceneObject* obj);
    void B_Reward(engine::SceneObject* obj);
    void B_Report(engine::SceneObject* obj);
    void B_Fight(engine::SceneObject* obj);
    void ClickHelp(engine::SceneObject* obj);
    void B_TopRank(engine::SceneObject* obj);
    void B_AroundRank(engine::SceneObject* obj);
    void B_Exercise(engine::SceneObject* obj);
    static void ClickFightYes(const std::vector<std::int32_t>& unUsed);
    static void ClickExercise(const std::vector<std::int32_t>& unUsed);

    // For tests: the leader-board rows, the template first.
    const std::vector<engine::Ref<engine::SceneObject>>& BoardRows() const { return mPlayerRankObj; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void OpenRankBoard();
    void ConfirmBuyClassAp();
    void RowTapped(engine::SceneObject* row);
    void Release();

    std::vector<engine::Ref<engine::SceneObject>> mPlayerRankObj;
    std::vector<std::uint32_t> mRowPlayerIds;
    engine::Ref<engine::Label> mWinLabel;
    engine::Ref<engine::Label> mLoseLabel;
    engine::Ref<engine::Label> mTimeLabel;
    engine::Ref<engine::Label> mRankLabel;
    engine::Ref<engine::Label> mTitleLabel;
    engine::Ref<engine::Label> mLevelLabel;
    engine::Ref<engine::Label> mPointLabel;
    engine::Ref<engine::Label> mAPLabel;
    engine::Ref<engine::Label> mAPTimeLabel;
    engine::Ref<engine::SceneObject> mLeaderboard;
    engine::Ref<engine::ScrollBar> mSlideBar;
    ReplyFollow<UI_PvpClassEnterance, TClassStateStored> mClassStateFollow{
        this, &UI_PvpClassEnterance::ReceiveClassState, EFollowWhen::Shown};
    ReplyFollow<UI_PvpClassEnterance, TAttackerTeam> mAttackerFollow{
        this, [](UI_PvpClassEnterance& s, const TAttackerTeam& team) { s.getAtkTeamInfo(team.view); },
        EFollowWhen::Shown};
};
