#pragma once

#include "data/GPageStates.h"
#include "data/TBoardData.h"
#include "data/TCommRecords.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The city defence event's screen: a main page (title, picture, the time left, the player's defence action points,
// the three best guilds and the own one, the battle) and one board page drawn as the guild board, the current or
// the past personal board. The event and its time left live in statics that outlive the screen: every page of the
// page stack closes by destroying it and opens a fresh one, so stepping back rebuilds the page that was left.
class UI_Defence : public UISingleton<UI_Defence> {
    ENGINE_COMPONENT(UI_Defence, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_Defence> mRoleFollow{this, &UI_Defence::OnRoleChange};

public:
    enum class EDefencePage : std::uint8_t { Main = 0, RankGuild = 1, RankPerson = 2, RankPersonPast = 3 };

    static constexpr std::array<float, 4> MAIN_RANK_OBJ_HIGH = {0.0f, -110.0f, -220.0f, -330.0f};
    static constexpr float BOARD_RANK_OBJ_HIGH = 110.0f;
    static constexpr double BOARD_RANK_REFRESH_TIME = 60.0;

    // ---- the event (statics; reset between tests by the engine's reset hook) ----
    static std::uint16_t DefenceID() { return GDefenceEvent::DefenceID(); }
    static std::uint8_t CityID() { return GDefenceEvent::CityID(); }
    static void ResetStatics();
    // The seconds left by the real clock since they were received; negative once the event is over.
    static double RealResTime();

    // The reply (19,4): the event and the seconds it has left from now.
    static void setDefenceMain(std::uint8_t cityID, std::uint16_t defenceID, double resTime);
    // The page's open actions: the main page, the guild board of a city, the personal board of an event. Each
    // shows at once when the board held is fresh, else asks for it first.
    void openDefenceMain();
    void openDefenceGuildBoard(std::uint8_t cityID);
    void openDefencePersonBoard(std::uint16_t defenceID);
    void updateDefenceAP();
    // A rival's team view (five members), shown with the name from the defence self board.
    void getMainTeamInfo(TTeamView view);

    // A rank row: the rank picture for ranks 1-5 with points, the rank number from 4 on ("-" unranked), the name,
    // the points; the click when given and the row can be touched.
    static void setRankObj(engine::SceneObject* rankObj, std::int32_t rank, const std::u16string& name,
                           std::int32_t point, std::function<void()> clickFunc);
    // Sorts a personal board by the key, larger first, equal keys in the order received, and numbers it.
    static void SortPersonBoard(std::vector<TDefenceBoard>& board, bool byOldPoint);
    // The three reward groups of the event: guild rank, guild points, own points.
    static std::vector<TCommRewardGrp> BuildRewardGroups(std::uint16_t defenceID);

    // Requests.
    static void sendToGetGuildRank();
    static void sendToGetPlayerPoint();
    static void sendToAskMainTeamInfo(std::int32_t playerID);
    static void showGuildInfo(std::int32_t guildID);

    // Buttons.
    void clickBattle(engine::SceneObject* obj);
    void clickedRankBtn(engine::SceneObject* obj);
    void clickedPointBtn(engine::SceneObject* obj);
    void clickedRewardBtn(engine::SceneObject* obj);
    void clickedHelpBtn(engine::SceneObject* obj);
    void ClickedBoardRankBtn(engine::SceneObject* obj);

    void openGuildBoard();
    void openPersonBoard();
    void openPersonPastBoard();
    void clearBoardRankObj();

    EDefencePage OpenPage() const { return mOpenPage; }
    const std::vector<engine::Ref<engine::SceneObject>>& BoardRows() const { return mBoardRankObjList; }
    engine::SceneObject* MainRow(int i) const;
    engine::SceneObject* MainSelfRow() const { return mMainSelfRankObj.get(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    // Shows at once when the guild or personal board held is fresh for this city or event, else asks for it and
    // shows once the reply has been stored.
    void ShowWhenFresh(bool personal);
    void openMain();
    void updateStageResTime();
    void BoardFrame(EDefencePage page);

    EDefencePage mOpenPage = EDefencePage::Main;

    engine::Ref<engine::SceneObject> mMainObj;
    engine::Ref<engine::Label> mMainTitleLabel;
    engine::Ref<engine::Label> mMainTimeLabel;
    engine::Ref<engine::SceneObject> mMainClickObj;
    engine::Ref<engine::TextureWidget> mMainTexture;
    engine::Ref<engine::Sprite> mMainApSprite;
    std::array<engine::Ref<engine::SceneObject>, 3> mMainOtherRankObj;
    engine::Ref<engine::SceneObject> mMainSelfRankObj;

    engine::Ref<engine::SceneObject> mBoardObj;
    engine::Ref<engine::Label> mBoardTitleLabel;
    engine::Ref<engine::TextureWidget> mBoardGuildTexture;
    engine::Ref<engine::Label> mBoardNameLabel, mBoardPointLabel, mBoardInfoLabel;
    engine::Ref<engine::Panel> mBoardPanel;
    engine::Ref<engine::SceneObject> mBoardOtherRankObj, mBoardSelfRankObj;
    engine::Ref<engine::SceneObject> mBoardRankBtn;
    engine::Ref<engine::Label> mBoardRankBtnLabel;
    engine::Ref<engine::ScrollBar> mBoardScrollBar;
    std::vector<engine::Ref<engine::SceneObject>> mBoardRankObjList;
    ReplyFollow<UI_Defence, TDefenceMainTeam> mTeamFollow{
        this, [](UI_Defence& s, const TDefenceMainTeam& team) { s.getMainTeamInfo(team.view); }, EFollowWhen::Shown};
};
