#pragma once

// The unattended player the road tests still drive in C++: they set a stage, its board route or a series' budgets
// in it, and change its route while it plays, which a flow file cannot. It plays the client as a person would, only
// through the input queue at the widgets' screen positions, and reads what the screens show to decide what to touch.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/widgets/DraggableCamera.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "present/CameraEff.h"
#include "rules/GFunction.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "support/tours/TourSteps.h"
#include "support/tours/UnattendedPlay.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Outside an anonymous namespace: the registration befriends functions of the class's own namespace.
namespace client {

// For unattended runs: plays the first story stage as a new player would, once the guest is home. The team setting
// of stage 1 is opened as the friend list opens it (a stand-in until the exploration screens exist); from there on
// only the input: the AI button, automatic battle switched on and kept, the start and its reach question. What
// follows belongs to the stage flow: the run goes on until the home page frame is up again. With a captures
// folder it writes the team setting, the battle, the finish and stage-clear pages and the home page as PNGs.
// With a number of rounds it then opens the team setting of the same stage again, sets a series of that many rounds in
// the repeat dialog, starts it, lets the series play its rounds by itself and ends at the series' closing box (written
// as rounds_summary); a series that stops before its last round ends the run as "stopped before".
class FirstStagePlayer : public engine::Component {
    ENGINE_COMPONENT(FirstStagePlayer, engine::Component)
public:
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    // The stage played (the first story stage unless told otherwise) and, for a stage on the adventure board, the
    // cells tapped there, one a turn, in order (none: the board is left to a person). A cell is tapped again while the
    // player has not reached it (a tap out of reach or short of supplies changes nothing, a lost battle sends the
    // player back); after kTapsPerCell taps the run stops as stuck.
    inline static std::int32_t mStageID = 1;
    inline static std::vector<std::pair<std::int32_t, std::int32_t>> mBoardRoute;
    static constexpr int kTapsPerCell = 20;
    // The rounds of the series played after the first stage; none when 0.
    inline static int mRounds = 0;
    // The text of the closing box of a series that ran to its end.
    static constexpr std::int32_t kSeriesDoneText = 50272;
    // A tour that goes on after the stage keeps the run going at the home.
    inline static bool mQuitAtHome = true;

    void update() override {
        player_.onFrame();
        if (UnattendedPlay::mStoppedBefore || phase_ == Phase::Done) return;
        if (!player_.stuck().empty()) {
            UnattendedPlay::mStoppedBefore = true;
            engine::logf(engine::LogLevel::Error, "Main", "first-stage player: stopped: {} (waited {} s)",
                         player_.stuck(), kTimeoutSeconds);
            engine::ctx().requestQuit();
            return;
        }
        if (player_.busy()) return;
        if ((phase_ == Phase::Stage || phase_ == Phase::RoundsPlay) && declineContinue()) return;
        switch (phase_) {
            case Phase::Home: openTeamSetting(); break;
            case Phase::Helper: helperPage(); break;
            case Phase::TeamSetting: teamSetting(); break;
            case Phase::Dialog: dialog(); break;
            case Phase::Start: startStage(); break;
            case Phase::Stage: stage(); break;
            case Phase::RoundsHome: roundsHome(); break;
            case Phase::RoundsSetting: roundsSetting(); break;
            case Phase::RoundsDialog: roundsDialog(); break;
            case Phase::RoundsStart: roundsStart(); break;
            case Phase::RoundsPlay: roundsPlay(); break;
            case Phase::Done: break;
        }
    }

private:
    enum class Phase {
        Home,
        Helper,
        TeamSetting,
        Dialog,
        Start,
        Stage,
        RoundsHome,
        RoundsSetting,
        RoundsDialog,
        RoundsStart,
        RoundsPlay,
        Done
    };

    static bool homeUp() {
        return UI_Home::ExistAndVisible() && UI_MainBottom::ExistAndVisible() &&
               UI_MainBottom::NowLvAPage().Page == EPage::HOME && UI_MainBottom::Inst()->isEventAnimeDone() &&
               !UnattendedPlay::BulletinDue();
    }
    static bool shown(engine::SceneObject* root, std::string_view path) { return tour::shown(root, path); }
    void capture(std::string_view name) const { tour::capture(mCapturesDir, "first-stage player", name); }

    // Out of the tutorial a lost battle offers a continue for reborn water or crystals. A series answers it by
    // itself on the stages it continues (not story stages); anywhere else the player declines after a reader's
    // pause, so the loss ends the battle as it stands and nothing is spent.
    bool declineContinue() {
        const bool seriesAnswers = GStageRound::IsNowStageRound() && !BattleSys::isMainStage();
        if (!UI_Battle::ExistAndVisible() || !UI_Battle::mItemMsg.open || seriesAnswers) {
            continueFrames_ = 0;
            return false;
        }
        engine::SceneObject* at = &UI_Battle::Inst()->object();
        if (!shown(at, kContinueNo)) {
            player_.waitFor("the continue prompt");
            return true;
        }
        if (++continueFrames_ < kFramesPerFinishTap) return true;
        continueFrames_ = 0;
        if (player_.tap(kContinueNo, at))
            engine::log(engine::LogLevel::Info, "Main", "first-stage player: continue declined");
        return true;
    }
    void openTeamSetting() {
        // The way in is the guest player's to time: a slow download is no stuck stage.
        if (!homeUp()) return;
        engine::logf(engine::LogLevel::Info, "Main", "first-stage player: helper page of stage {}", mStageID);
        UI_FriendList::SetStageData(mStageID, GFunction::GetStageName(mStageID));
        UI_MainBottom::Inst()->openLvAPage(
            EPage::SET_PARTNER, [] { UI_FriendList::OpenPartnerList(); },
            [] { UI_FriendList::Inst()->CloseFriendList(); }, u"", true, 1, true, true);
        settle_ = 0;
        phase_ = Phase::Helper;
    }
    // The first helper who is not a friend yet fights in the friend slot (the stage's own NPC when it lends one),
    // so that the stage's result offers to add him.
    void helperPage() {
        UI_FriendList* list = UI_FriendList::ExistAndVisible() ? UI_FriendList::Inst() : nullptr;
        if (!list || !list->IsLoaded() || list->IsListMoving() || list->Rows().empty() ||
            UI_MainBottom::Inst()->isEventAnimeDone() == false) {
            player_.waitFor("the helper page");
            return;
        }
        if (++settle_ < 30) return;
        std::size_t row = 0;
        for (std::size_t k = 0; k < list->Rows().size() && k < list->mFriendDataList.size(); ++k)
            if (list->mFriendDataList[k].friendType == 0) {
                row = k;
                break;
            }
        capture("helper_page");
        if (player_.tap("UI_FriendList/ListPanel/" + std::to_string(row), &list->object())) {
            engine::logf(engine::LogLevel::Info, "Main", "first-stage player: helper of row {} chosen", row);
            settle_ = 0;
            phase_ = Phase::TeamSetting;
        }
    }
    void teamSetting() {
        UI_ExploreSetting* screen = UI_ExploreSetting::ExistAndVisible() ? UI_ExploreSetting::Inst() : nullptr;
        if (!screen || !screen->IsLoaded() || !screen->mIsSettedUI ||
            UI_MainBottom::Inst()->isEventAnimeDone() == false) {
            player_.waitFor("the team setting");
            return;
        }
        if (++settle_ < 30) return;
        capture("team_setting");
        if (player_.tap("UI_ExploreSetting/B_Auto", &screen->object())) phase_ = Phase::Dialog;
    }
    void dialog() {
        UI_BattleAuto* box = UI_BattleAuto::ExistAndVisible() ? UI_BattleAuto::Inst() : nullptr;
        if (!box || !box->IsLoaded()) {
            player_.waitFor("the auto-battle dialog");
            return;
        }
        engine::SceneObject* at = &box->object();
        if (!shown(at, "UI_BattleAuto/B_C2/S1")) {
            player_.tap("UI_BattleAuto/B_C2", at);
        } else if (player_.tap("UI_BattleAuto/B_Ok", at)) {
            engine::log(engine::LogLevel::Info, "Main", "first-stage player: automatic battle on");
            phase_ = Phase::Start;
        }
    }
    void startStage() {
        if (UI_BattleAuto::ExistAndVisible()) {
            player_.waitFor("the auto-battle dialog to close");
            return;
        }
        if (UI_MsgBox::ExistAndVisible()) {
            UI_MsgBox* box = UI_MsgBox::Inst();
            if (box->IsLoaded() && box->Shown().strID == 50102 &&
                player_.tap("UI_MsgBox/TweenParent/B_Right", &box->object())) {
                engine::log(engine::LogLevel::Info, "Main", "first-stage player: started with a member out of reach");
                phase_ = Phase::Stage;
            }
            return;
        }
        UI_ExploreSetting* screen = UI_ExploreSetting::Inst();
        if (started_) {
            // Either the reach question comes, or the start went out without one.
            if (GData::mIsNowStage || !UI_ExploreSetting::ExistAndVisible()) phase_ = Phase::Stage;
            player_.waitFor("the stage start to be answered");
            return;
        }
        if (player_.tap("UI_ExploreSetting/B_StartStage", &screen->object())) {
            engine::log(engine::LogLevel::Info, "Main", "first-stage player: start pressed");
            started_ = true;
        }
    }
    void stage() {
        if (UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying) {
            story();
            return;
        }
        // A helper who is not a friend is offered as one after the stage; the player lets it go.
        if (UI_Friend::ExistAndVisible() && UI_Friend::Inst()->IsLoaded() &&
            UI_Friend::Inst()->mFriendInfoType == UI_Friend::EFriendInfoTpye::FRIEND_ADD_GUEST) {
            if (++finishFrames_ % kFramesPerFinishTap != 0) return;
            if (!addShot_) {
                addShot_ = true;
                capture("add_helper");
            }
            if (player_.tap("UI_Friend/FriendMessage/Tween/B_2", &UI_Friend::Inst()->object()))
                engine::log(engine::LogLevel::Info, "Main", "first-stage player: helper not added");
            return;
        }
        // The stories a raised bond unlocked are read one a tap on their pop-up, over the finish screen.
        if (UI_StoryHint::ExistAndVisible()) {
            UI_StoryHint* hint = UI_StoryHint::Inst();
            if (!hint->IsLoaded()) {
                player_.waitFor("the story hint");
                return;
            }
            if (++finishFrames_ % kFramesPerFinishTap != 0) return;
            if (!hintShot_) {
                hintShot_ = true;
                capture("finish_hint");
            }
            if (player_.tap("UI_StoryHint/TouchMask", &hint->object()))
                engine::log(engine::LogLevel::Info, "Main", "first-stage player: story hint tapped");
            return;
        }
        // The finish screen's pages go on by taps on its touch area, about one a second as a reader would.
        if (UI_BattleFinish::ExistAndVisible()) {
            UI_BattleFinish* finish = UI_BattleFinish::Inst();
            if (!finish->IsLoaded()) {
                player_.waitFor("the finish screen");
                return;
            }
            if (++finishFrames_ % kFramesPerFinishTap != 0) return;
            const bool stageClear = finish->mFinishPageKind == 1;
            // A page's rewards come up a moment after the page, and its touch area comes back with them: the
            // stage-clear page is captured once they show.
            const engine::Transform* touch = finish->object().transform().find("Content/TouchArea/TouchObject");
            const bool rewardsUp = touch && touch->object().activeInHierarchy();
            if (stageClear && !stageClearShot_ && rewardsUp) {
                stageClearShot_ = true;
                capture("stage_clear");
            } else if (!stageClear && !finishShot_) {
                finishShot_ = true;
                capture("finish");
            }
            player_.tap("UI_BattleFinish/Content/TouchArea/TouchObject", &finish->object());
            return;
        }
        // The clear reward's window takes a touch once its effect has played.
        if (UI_ExploreFinish::ExistAndVisible() && !GStageRound::IsNowStageRound()) {
            UI_ExploreFinish* window = UI_ExploreFinish::Inst();
            if (!window->IsLoaded() || !window->IsCanClose()) {
                player_.waitFor("the clear window");
                return;
            }
            if (++finishFrames_ % kFramesPerFinishTap != 0) return;
            player_.tap("UI_ExploreFinish/Info_OnTouch/TouchObject", &window->object());
            return;
        }
        if (UI_Battle::ExistAndVisible()) {
            if (!battleShot_ && UI_Battle::isLoadComplete && ++battleFrames_ > kFramesBeforeBattleShot) {
                battleShot_ = true;
                capture("battle");
            }
            // Every turn is a wait of its own, so a long battle on automatic play is not taken for a stuck one.
            player_.waitFor(fmt::format("the battle to end (turn {})", BattleSys::turnNum()));
            return;
        }
        if (GStageMgr::mNowInAdvMap) {
            board();
            return;
        }
        // A series needs the stage cleared: a battle lost on automatic play is closed and the stage played again.
        if (mRounds > 0 && UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded() &&
            UI_MsgBox::Inst()->Shown().strID == UI_BattleFinish::TEXT_DEFEAT) {
            UI_MsgBox* box = UI_MsgBox::Inst();
            engine::SceneObject* at = &box->object();
            const char* button = shown(at, "UI_MsgBox/TweenParent/B_Right") ? "UI_MsgBox/TweenParent/B_Right"
                                                                            : "UI_MsgBox/TweenParent/B_Third";
            if (!player_.tap(button, at)) return;
            if (++lostStages_ >= kStageTriesBeforeSeries) {
                stop(fmt::format("stage {} was lost {} times before the series", mStageID, lostStages_));
                return;
            }
            engine::logf(engine::LogLevel::Info, "Main",
                         "first-stage player: stage lost: played again before the series");
            started_ = false;
            settle_ = 0;
            phase_ = Phase::Home;
            return;
        }
        // A stage started from the page stack comes back on its area map: the bar back with a tap on the map,
        // then home by the bar's main button.
        if (!GData::mIsNowStage && !homeUp() && UI_Map_M::ExistAndVisible() && UI_Map_M::Inst()->IsLoaded() &&
            UI_MainBottom::IsExist()) {
            engine::SceneObject* bar = &UI_MainBottom::Inst()->object();
            if (shown(bar, "UI_MainBottom/DownBtnGrp/B_Main"))
                player_.tap("UI_MainBottom/DownBtnGrp/B_Main", bar);
            else
                player_.tap("UI_Map_M/dragBox", &UI_Map_M::Inst()->object());
            return;
        }
        if (GData::mIsNowStage || UI_ExploreSetting::ExistAndVisible() || !homeUp()) {
            player_.waitFor("the stage to be played through to the home page");
            return;
        }
        capture("home");
        UnattendedPlay::mPlayedFirstStage = true;
        if (mRounds > 0) {
            engine::logf(engine::LogLevel::Info, "Main", "first-stage player: home again: a series of {} rounds",
                         mRounds);
            phase_ = Phase::RoundsHome;
            return;
        }
        engine::log(engine::LogLevel::Info, "Main", "first-stage player: home again: quitting");
        phase_ = Phase::Done;
        if (mQuitAtHome) engine::ctx().requestQuit();
    }

    // A story is read as a person reads it: a tap on the stage area about every half second (a tap on a line
    // still typing shows it whole), the second option of a choice. Effects and the story's own commands are
    // waited out.
    void story() {
        UI_AvgMode* avg = UI_AvgMode::Inst();
        if (!avg->IsLoaded() || avg->IsStoping() || CameraEff::Inst()->IsEffing()) {
            player_.waitFor("the story's effect to end");
            return;
        }
        // The pause between taps is the reader's; a tap that cannot happen yet is tried again every frame, so
        // that a widget which never becomes pressable runs out the wait's time-out.
        if (storyFrames_ < kFramesPerStoryTap) {
            ++storyFrames_;
            return;
        }
        engine::SceneObject* select = avg->SelectPanel();
        if (select && select->activeInHierarchy()) {
            if (!choiceShot_) {
                choiceShot_ = true;
                capture("story_choice");
            }
            if (player_.tap("UI_AvgMode/panSelect/btnSelect_1", &avg->object())) storyFrames_ = 0;
            return;
        }
        if (avg->IsClickLocked()) {
            player_.waitFor("the story's command to end");
            return;
        }
        // The second character's first line, half typed: both on the stage, the one not talking grey.
        if (!talkShot_ && avg->ChatObjects().size() >= 4 && !avg->TalkText().empty()) {
            talkShot_ = true;
            capture("story_talk");
        }
        if (player_.tap("UI_AvgMode/clickBoxUp", &avg->object())) storyFrames_ = 0;
    }

    void stop(std::string_view why) {
        tour::stopRun("first-stage player", why);
        phase_ = Phase::Done;
    }
    static UI_AutoLoop* autoLoop(UI_AutoLoop::EUIType type) {
        UI_AutoLoop* loop = UI_AutoLoop::ExistAndVisible() ? UI_AutoLoop::Inst() : nullptr;
        return loop && loop->IsLoaded() && loop->mUIType == type ? loop : nullptr;
    }

    void roundsHome() {
        if (!homeUp()) {
            player_.waitFor("the home page before the series");
            return;
        }
        UI_FriendList::OpenExploreSetting(mStageID, 0, 0, false);
        settle_ = 0;
        phase_ = Phase::RoundsSetting;
    }
    void roundsSetting() {
        UI_ExploreSetting* screen = UI_ExploreSetting::ExistAndVisible() ? UI_ExploreSetting::Inst() : nullptr;
        if (!screen || !screen->IsLoaded() || !screen->mIsSettedUI ||
            UI_MainBottom::Inst()->isEventAnimeDone() == false) {
            player_.waitFor("the team setting before the series");
            return;
        }
        if (++settle_ < 30) return;
        if (player_.tap("UI_ExploreSetting/B_Loop", &screen->object())) phase_ = Phase::RoundsDialog;
    }
    // The switch on, the count stepped to the rounds asked for, saved.
    void roundsDialog() {
        if (UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded()) {
            stop(fmt::format("the stage cannot be repeated (box {})", UI_MsgBox::Inst()->Shown().strID));
            return;
        }
        UI_AutoLoop* loop = autoLoop(UI_AutoLoop::EUIType::Setting);
        if (!loop) {
            player_.waitFor("the repeat dialog");
            return;
        }
        engine::SceneObject* at = &loop->object();
        const TStageRoundSetting& setting = loop->mSetting;
        if (!setting.isOpenRoundMode) {
            player_.tap("UI_AutoLoop/G1/B_Open", at);
        } else if (setting.roundCount > mRounds) {
            player_.tap("UI_AutoLoop/G1/RoundCount/CrystalCount/B1", at);
        } else if (setting.roundCount < mRounds) {
            if (setting.roundCount >= GStageRound::RoundMaxCount())
                stop(fmt::format("the repeat dialog offers at most {} rounds", GStageRound::RoundMaxCount()));
            else
                player_.tap("UI_AutoLoop/G1/RoundCount/CrystalCount/B2", at);
        } else if (player_.tap("UI_AutoLoop/G1/B_Ok", at)) {
            engine::logf(engine::LogLevel::Info, "Main", "first-stage player: {} rounds set", mRounds);
            started_ = false;
            phase_ = Phase::RoundsStart;
        }
    }
    void roundsStart() {
        if (UI_AutoLoop* check = autoLoop(UI_AutoLoop::EUIType::Check)) {
            if (player_.tap("UI_AutoLoop/G2/B_Ok", &check->object())) {
                engine::log(engine::LogLevel::Info, "Main", "first-stage player: series started");
                settle_ = 0;
                phase_ = Phase::RoundsPlay;
            }
            return;
        }
        if (UI_AutoLoop::ExistAndVisible() || started_ || !UI_ExploreSetting::ExistAndVisible()) {
            player_.waitFor("the series' check");
            return;
        }
        if (player_.tap("UI_ExploreSetting/B_StartStage", &UI_ExploreSetting::Inst()->object())) started_ = true;
    }
    // The series plays its rounds and their finish screens by itself; each round, phase and battle turn is a wait
    // of its own, so a long series is not taken for a stuck one.
    void roundsPlay() {
        // A story read once already is skipped in a series, as a player repeating the stage would.
        if (UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying) {
            UI_AvgMode* avg = UI_AvgMode::Inst();
            if (!avg->IsLoaded() || avg->IsStoping() || CameraEff::Inst()->IsEffing()) {
                player_.waitFor("the story to take the skip");
                return;
            }
            player_.tap("UI_AvgMode/btnSkip", &avg->object());
            return;
        }
        if (GStageRound::IsNowStageRound() || !UI_AutoLoop::ExistAndVisible()) {
            player_.waitFor(fmt::format("round {} of {} (phase {}, turn {})",
                                        mRounds - GStageRound::mRoundInfo.roundLastCount, mRounds,
                                        static_cast<int>(GStageRound::MainPhase()), BattleSys::turnNum()));
            return;
        }
        UI_AutoLoop* box = autoLoop(UI_AutoLoop::EUIType::MsgBox);
        if (!box) {
            player_.waitFor("the series' closing box");
            return;
        }
        if (++settle_ < 30) return;
        capture("rounds_summary");
        const std::string text = engine::text::toUtf8(box->Msg());
        if (box->TitleMsg() != GFunction::GetCommStr(kSeriesDoneText)) {
            stop(fmt::format("the series stopped early: {}", text));
            return;
        }
        UnattendedPlay::mPlayedRounds = true;
        engine::logf(engine::LogLevel::Info, "Main", "first-stage player: series played: {}: quitting", text);
        phase_ = Phase::Done;
        engine::ctx().requestQuit();
    }

    // ---- a stage on the adventure board ----
    // A person taps a cell once the view has come to rest: a cell seen on a view still settling is elsewhere by
    // the time the finger lifts.
    static bool boardHandedOver() {
        const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
        if (!mgr || !mgr->mStageMap || !mgr->mStageMap->Visible()) return false;
        const engine::DraggableCamera* view = mgr->mStageMap->DraggableCam();
        return mgr->mNowTurn == 0 && mgr->mPlayer && !mgr->mPlayer->IsOnMove() && (!view || !view->isMoving()) &&
               UI_Explore::ExistAndVisible() && !UI_Explore::Inst()->IsLocked();
    }
    void board() {
        // Without a route the board, its boxes included, is the person's at the window to play.
        if (mBoardRoute.empty()) return;
        // What a box or an event gave is shown until it is taken with its button.
        if (UI_Reward::ExistAndVisible()) {
            UI_Reward* reward = UI_Reward::Inst();
            if (reward->IsLoaded() && player_.tap("UI_Reward/B_Ok", &reward->object()))
                engine::log(engine::LogLevel::Info, "Main", "first-stage player: reward on the board taken");
            return;
        }
        // A box on the board (a reward, a shortage of supplies) is answered with its right-hand button: yes.
        if (UI_MsgBox::ExistAndVisible()) {
            UI_MsgBox* box = UI_MsgBox::Inst();
            if (!box->IsLoaded()) return;
            engine::SceneObject* at = &box->object();
            const char* button = shown(at, "UI_MsgBox/TweenParent/B_Right") ? "UI_MsgBox/TweenParent/B_Right"
                                                                            : "UI_MsgBox/TweenParent/B_Third";
            if (player_.tap(button, at))
                engine::logf(engine::LogLevel::Info, "Main", "first-stage player: box {} on the board answered",
                             box->Shown().strID);
            return;
        }
        if (!boardHandedOver()) {
            player_.waitFor(fmt::format("the board to be handed back (tap {})", boardTaps_));
            return;
        }
        if (!boardShot_) {
            boardShot_ = true;
            capture("board");
        }
        const Com_StageEvtChar& me = *GStageAdvMgr::Inst()->mPlayer;
        while (routeAt_ < mBoardRoute.size() &&
               me.IsSamePos(mBoardRoute[routeAt_].first, mBoardRoute[routeAt_].second)) {
            ++routeAt_;
            tapsOnCell_ = 0;
        }
        if (routeAt_ >= mBoardRoute.size()) {
            player_.waitFor("a cell to tap: the route is walked");
            return;
        }
        if (tapsOnCell_ >= kTapsPerCell) {
            player_.waitFor(
                fmt::format("the player to reach {}_{}", mBoardRoute[routeAt_].first, mBoardRoute[routeAt_].second));
            return;
        }
        const auto [x, y] = mBoardRoute[routeAt_];
        if (player_.tap(fmt::format("StageMap/panParent/panBlock/{}_{}", x, y))) {
            ++tapsOnCell_;
            ++boardTaps_;
            engine::logf(engine::LogLevel::Info, "Main", "first-stage player: tapped {}_{} on the board", x, y);
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    std::size_t routeAt_ = 0;
    int tapsOnCell_ = 0;
    int boardTaps_ = 0;
    bool boardShot_ = false;
    Phase phase_ = Phase::Home;
    int settle_ = 0;
    // Stages lost on automatic play before a series; the series stops the run after this many.
    static constexpr int kStageTriesBeforeSeries = 4;
    int lostStages_ = 0;
    bool started_ = false;
    bool battleShot_ = false;
    bool finishShot_ = false;
    bool addShot_ = false;
    bool stageClearShot_ = false;
    bool hintShot_ = false;
    int battleFrames_ = 0;
    int finishFrames_ = 0;
    int continueFrames_ = 0;
    static constexpr std::string_view kContinueNo = "UI_Battle/InfoS/Info_RebornTime/B_Left";
    static constexpr int kFramesBeforeBattleShot = 90;
    static constexpr int kFramesPerFinishTap = 45;
    int storyFrames_ = 0;
    bool talkShot_ = false;
    bool choiceShot_ = false;
    static constexpr int kFramesPerStoryTap = 30;
};

}  // namespace client
