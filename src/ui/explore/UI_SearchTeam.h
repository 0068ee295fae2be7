#pragma once

#include "data/TCommItemData.h"
#include "data/TSearchTeamReplies.h"
#include "data/TTeamData.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class Panel;
class PopupList;
class ScrollView;
class Sprite;
class TextureWidget;
class ParticleSystem;
namespace render {
class Texture2D;
}  // namespace render
}  // namespace engine

// The expedition (search team) screen: five teams of five members sent on timed searches of an exploration map.
// Each panel shows its team's members, target map, duration or countdown and the event reached so far; the map
// list chooses a target, the information panel shows a team's course or a map's rewards, and the report of a
// finished search shows the course, the rewards and the members' experience.
//
// The screen works on its own copy of the teams (mSearchTeamAy); the store holds what the server confirmed. A
// request leaves the store alone: only its reply writes it, and the reply's refresh copies the store back.
class UI_SearchTeam : public UISingleton<UI_SearchTeam> {
    ENGINE_COMPONENT(UI_SearchTeam, engine::Component)

public:
    enum class EInfoKind : std::uint8_t { None = 0, Search = 1, MapReward = 2 };

    static constexpr int kTeamCount = 5;
    static constexpr int kMemberCount = 5;
    static constexpr float END_POS_X = -322.0f;
    static constexpr int HORIZONTAL_COUNT = 4;
    static constexpr std::string_view MAP_NAME_STR = "Map_";

    // A member card of a panel or of the report.
    struct TCard {
        engine::Ref<engine::SceneObject> cardObj;
        engine::Ref<engine::SceneObject> cardMask;
        engine::Ref<engine::Label> maskLabel;
        engine::Ref<engine::TextureWidget> cardTexture;
        engine::Ref<engine::Sprite> cardRarity;
        engine::Ref<engine::Sprite> cardProfession;
        engine::Ref<engine::Label> getExpLabel;
        engine::Ref<engine::Label> charLvLabel;
        engine::Ref<engine::ParticleSystem> lvUpEff;
        engine::tween::Tween expTween;

        void bind(engine::SceneObject* card);
        void DataCopy(const TCard& from);
        void SetExp(std::int32_t exp, std::uint8_t lv, bool isEXPPlayTween);
    };
    struct TButton {
        engine::Ref<engine::SceneObject> mBtnObj;
        engine::Ref<engine::Sprite> mBtnBak;
        engine::Ref<engine::Label> mBtnLabel;

        void bind(engine::SceneObject* button);
        void SetBtnState(bool enabled);
        bool BtnState() const;
        void SetBtnLabel(const std::u16string& text);
        void SetLabelColor(const engine::Color& open, const engine::Color& close);
        void IsShowBtn(bool show);
    };
    struct TSearchMap {
        std::uint8_t mapId = 0;
        engine::Ref<engine::SceneObject> targetBtn;
        engine::Ref<engine::SceneObject> rewardBtn;
        engine::Ref<engine::TextureWidget> targetTex;
        engine::Ref<engine::Label> targetName;

        void bind(engine::SceneObject* button);
        void SetTarget(const TSearchMap& from);
    };
    // One team panel.
    struct TSearchInfo {
        engine::Ref<engine::SceneObject> searchObj;
        engine::Ref<engine::SceneObject> infoObj;
        engine::Ref<engine::Label> lvLimit;
        std::int32_t teamIdx = 0;
        std::array<TCard, kMemberCount> memberdAy{};
        TButton searchBtn;
        TButton quickSearchBtn;
        engine::Ref<engine::SceneObject> infoBtn;
        engine::Ref<engine::SceneObject> memberBtn;
        TSearchMap searchTarget;
        engine::Ref<engine::Label> FightPointL;
        engine::Ref<engine::Label> preViewSearchInfoL;
        engine::Ref<engine::Label> overageTimeL;
        engine::Ref<engine::Label> selectTimeL;
        engine::Ref<engine::PopupList> searchTime;
        engine::tween::Tween mMoveTween;
        std::function<void()> action;
        engine::Vec3 mEndPos{END_POS_X, 0.0f, 0.0f};
        bool evtDelegate = false;
        std::vector<std::uint8_t> popupTimeList;
        // The whole second the countdown label shows (-1: none), so a frame within it formats nothing.
        std::int64_t shownSecond = -2;

        void bind(engine::SceneObject* panel, std::int32_t t);
        // Shows the duration list while idle, else the countdown; fills the list once.
        void SetSearchTime(double remaining, const std::function<void()>& onSelect);
        void SetPoplistValue(std::int32_t val);
        std::int32_t GetSelectSearchTimeIndex() const;
        std::uint8_t SearchTime() const;
        bool ChkSelectTimeIsOpen() const;
        void ResetPreviewLabel();
        void SetPreviewSearchInfo(const std::u16string& text, std::function<void()> callback);
        void SetRunText(std::function<void()> callback);
        void MoveSkillText(float delaySecs);
        void ClearReference();
    };
    struct TReward {
        engine::Ref<engine::SceneObject> rewardObj;
        TCommItemData itemData;
    };
    struct THorizontalObect {
        std::array<std::int32_t, HORIZONTAL_COUNT> dataIdx{};
        std::array<TReward, HORIZONTAL_COUNT> cardAy{};
        engine::Ref<engine::SceneObject> groupObj;
    };
    struct TCacheLvExp {
        std::uint8_t charLv = 0;
        std::int32_t charExp = 0;
    };

    // ---- called from outside ----
    void OpenSearchTeam();
    void UpdateTeam(std::uint8_t t);
    void UpdateSearchTeamUI(std::uint8_t t);
    void UpdateSearchTeamUI();
    void UpdateSearchInfoTime(std::uint8_t t);
    void UpdateSearchEvtInfo(std::uint8_t t);
    void CacheMemberLv(std::uint8_t t);
    void RecieveSearchFinish(std::uint8_t t, std::int32_t startTime);
    // The answer about one team: its finish shown when it finished, then the team redrawn.
    void ReceiveTeamAnswer(const TSearchTeamAnswer& answer);
    void UpdateAllTeam() { SetData(); }

    // ---- buttons ----
    void B_ClickTeamSetting(std::int32_t t);
    void OnSearchTeamRecieveCallback(std::int32_t t);
    void B_ClickSearchTarget(std::int32_t t);
    void B_ChooseMap(engine::SceneObject* mapObj);
    void B_ClickSearch(std::int32_t t);
    void B_ClickQuickSearch(std::int32_t t);
    void B_ClickSearchInfo(std::int32_t t) { OpenSearchMapInfomation(static_cast<std::uint8_t>(t)); }
    void B_ClickMapReward(std::uint8_t mapId) { OpenSearchEvtInfomation(mapId); }
    void B_CloseInfomation(engine::SceneObject* = nullptr);
    void B_CloseReport(engine::SceneObject* = nullptr);
    void B_Reward(const TReward& reward);

    // (8,10) for team t: its duration while idle, stop while searching, collect when over, 255 for a quick finish.
    void SendSearch(std::int32_t t, bool isQuickFinish);

    // ---- the rules the screen shows ----
    // Crystals to finish now with r seconds left: whole minutes / 12, rounded up.
    static std::uint32_t QuickCost(double remaining);
    // Seconds until the next 30-minute mark of the elapsed time.
    double CheckUpdateInfoTime(double remaining, std::uint8_t t) const;
    std::u16string GetSearchCourse(std::uint8_t t, std::int32_t startTime, bool isShowAll) const;
    std::vector<TCommItemData> GetRewardList(std::uint8_t t);
    std::u16string GetAllReward(std::uint8_t t) const;
    // Member i of the report levelled up with the experience gained.
    bool MemberLevelledUp(std::size_t i) const;
    // The preview line's text now, or nothing when it keeps its previous text.
    std::optional<std::u16string> PreviewText(std::uint8_t t) const;

    void OpenSearchMapInfomation(std::uint8_t t);
    void OpenSearchEvtInfomation(std::uint8_t mapId);
    void OpenSearchTarget();
    void OpenSearchReport(std::uint8_t t, std::int32_t startTime);

    const TSearchTeam& Team(std::uint8_t t) const { return mSearchTeamAy[t]; }
    const TSearchInfo& Panel(std::uint8_t t) const { return mSearchList[t]; }
    double UpdateInfoTimeLeft() const { return mUpdateInfoTime[0]; }

    // The report asked for last.
    std::uint8_t mReportTeamIdx = 0;
    std::int32_t mReportStartTime = 0;
    int mReportCount = 0;

    std::array<TSearchTeam, kTeamCount> mSearchTeamAy{};
    std::vector<TCommItemData> mCommItemList;
    std::int32_t mReportExp = 0;
    std::array<TCacheLvExp, kMemberCount> mOldMemberLv{};
    EInfoKind mInfoKind = EInfoKind::None;
    std::int32_t mNowViewInfoTeam = 0;
    std::int32_t mNowSetTeamNum = 0;
    bool mIsLoadCompleted = false;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void Note(const char* action, std::uint8_t t) const;
    // The time display of panel t from the team's remaining time, with its duration list's callback.
    void ResetTimeDisplay(std::uint8_t t);
    void SetData();
    FrameTask WaitPreLoadMap();
    FrameTask PreLoadMapPic();
    void SetUI();
    void SetSearchMap();
    void SetSearchInfo();
    void FillPanel(std::uint8_t t, bool selectFirst);
    bool CheckIsUnlockTeam(std::uint8_t t);
    void SetTeam(TSearchInfo& info, const TSearchTeam& team);
    TSearchMap GetSearchMap(std::uint16_t mapId) const;
    void OnSearchTimeSelect(std::int32_t t);
    void ChkSearchBtnState(std::uint8_t t);
    void ChkQuickSearchBtnState(std::uint8_t t);
    void SearchBtnState(std::uint8_t t);
    void OnSearchInfoRunText(std::int32_t t);
    void UpdateInfoTime();
    void ClearReference();
    void SetRewardObj();
    void SetRewardListData(std::int32_t dataRow, std::int32_t place);
    void UpdateRewardList();
    void UpdateObjList(std::int32_t newIdx);
    FrameTask PlayItem(std::uint8_t t);
    void PlayExp(std::uint8_t t);
    FrameTask WaitPlayExp(std::uint8_t t, std::size_t i);
    void CopyTeamMember(std::uint8_t t);
    void ResetScroll(engine::ScrollView* view);

    // The map list a team's target is chosen from, with the map pictures loaded for it.
    struct MapPanel {
        engine::Ref<engine::SceneObject> mSearchMap;
        engine::Ref<engine::SceneObject> mMapObject;
        engine::Ref<engine::Panel> mMapPanel;
        std::vector<TSearchMap> mSearchMapList;
        std::map<std::uint8_t, engine::AssetRef<engine::render::Texture2D>> mCachePicDic;

        void bind(UI_SearchTeam& screen);
    };
    // The information panel: a team's course or a map's rewards.
    struct InfoPanel {
        engine::Ref<engine::SceneObject> mSearchInfomation;
        engine::Ref<engine::Label> mSearchInfoTitleL;
        engine::Ref<engine::Label> mSearchInfoL;
        engine::Ref<engine::ScrollView> mCourseScrollView;
        // The title as last written, and what it was built from.
        std::u16string mInfoTitle;
        std::u16string mInfoTitleLeft;
        std::int32_t mInfoTitleTeam = -1;
        bool mInfoTitleRunning = false;

        void bind(UI_SearchTeam& screen);
    };
    // The report of a finished search: its time, course and the members' cards.
    struct ReportPanel {
        engine::Ref<engine::SceneObject> mSearchReport;
        engine::Ref<engine::Label> mSearchFinishTimeL;
        engine::Ref<engine::ScrollView> mReportScrollView;
        engine::Ref<engine::Label> mSearchCourseL;
        engine::Ref<engine::SceneObject> mTeamParent;
        engine::Ref<engine::ParticleSystem> mGetEff;
        std::array<TCard, kMemberCount> mReportCardAy{};

        void bind(UI_SearchTeam& screen);
    };
    // The report's reward rows, a few objects recycled as the list scrolls.
    struct RewardListPanel {
        engine::Ref<engine::ScrollView> mRewardScrollView;
        engine::Ref<engine::Panel> mRewardPanel;
        engine::Ref<engine::Label> mSearchRewaedL;
        engine::Ref<engine::SceneObject> mRewardSample;
        std::vector<THorizontalObect> mHorizontalObjList;
        std::vector<engine::Ref<engine::SceneObject>> mRewardMarkers;
        std::int32_t mVerticalCount = 0;
        float mMoveSpacing = 190.0f;
        std::int32_t mNowDataIdx = 0;
        std::int32_t mObjListIdx = 0;
        std::int32_t mListIdx = 0;
        std::int32_t mLastListIdx = 0;
        float mLastClipY = 0.0f;

        // After the report's panel is bound: the rows live inside the report.
        void bind(UI_SearchTeam& screen);
    };

    std::array<TSearchInfo, kTeamCount> mSearchList{};
    // Seconds until each team's preview line moves on; one per team, so that no team's step is lost to another's.
    std::array<double, kTeamCount> mUpdateInfoTime{};

    engine::Ref<engine::SceneObject> mSearchPanel;
    MapPanel mMap;
    InfoPanel mInfo;
    ReportPanel mReport;
    RewardListPanel mRewards;

    ReplyFollow<UI_SearchTeam, TSearchEnding> mEndingFollow{
        this, [](UI_SearchTeam& s, const TSearchEnding& ending) { s.CacheMemberLv(ending.team); }, EFollowWhen::Shown};
    ReplyFollow<UI_SearchTeam, TSearchStopSeen> mStopSeenFollow{
        this, [](UI_SearchTeam& s, const TSearchStopSeen& seen) { s.RecieveSearchFinish(seen.team, seen.startTime); },
        EFollowWhen::Shown};
    ReplyFollow<UI_SearchTeam, TSearchTeamAnswer> mAnswerFollow{this, &UI_SearchTeam::ReceiveTeamAnswer,
                                                                EFollowWhen::Shown};
};
