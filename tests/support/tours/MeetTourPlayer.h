#pragma once

// For unattended runs: the end of story stage 1 when its battle rewards a character new to the player (the local
// game server's meet variant), as a person takes it, only through the input queue. From the home's hall (the bar's
// home button leads there from a facility's page) it leaves entering the stage, playing it on automatic, reading its
// stories and turning the finish pages to the first-stage player, and answers what comes over them, in their order:
// the affection level-up pop-up, one tap an entry; the new character's presentation with its "new" effect, a tap,
// its meeting story (read by the first-stage player, as the stage's own); then the all-clear skill's presentation,
// tapped once it takes touches, and the home again. With a captures folder it writes meet_affection, meet_new and
// meet_skill as PNGs. A screen out of its order, a stage that ends without one, or a widget that does not become
// pressable in time ends the run as "stopped before".

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "support/tours/TourScreens.h"
#include "tours/TourSteps.h"
#include "tours/UnattendedPlay.h"
#include "tours/UnattendedPlayers.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/character/UI_Meet.h"
#include "ui/character/UI_SkillGet.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// What the meet leg saw, for the run's checks.
struct MeetTourSeen {
    int affectionEntries = 0;
    std::uint16_t metCharacter = 0;
    bool shownNew = false;
    bool meetStory = false;
    std::uint16_t skillCharacter = 0;
    std::uint16_t skillId = 0;
};

class MeetTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(MeetTourPlayer, engine::Component)
public:
    MeetTourPlayer() : Steps("meet-tour player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    // Taps of the bar's buttons that may be needed to reach the hall.
    static constexpr int kBacksToHall = 4;
    // Frames the finish page's bars are let stand once run, before its next tap.
    static constexpr int kFramesAfterBars = 30;
    inline static std::string mCapturesDir;

    using Seen = MeetTourSeen;
    inline static Seen mSeen;
    inline static bool mPlayed = false;

    static void Reset() {
        mSeen = {};
        mPlayed = false;
    }
    // Starts the leg on the object the first time; true once it has been played. A tour that ends with this leg
    // asks it at its last step and ends when it says so.
    static bool Played(engine::SceneObject& on) {
        if (!on.getComponent<MeetTourPlayer>()) on.addComponent<MeetTourPlayer>();
        return mPlayed;
    }

    void update() override {
        if (!mayStep(player_, kTimeoutSeconds)) return;
        switch (step_) {
            case kToHall: toHall(); break;
            case kAffection: affection(); break;
            case kMeet: meet(); break;
            case kMeetStory: meetStory(); break;
            case kMeetEnd: meetEnd(); break;
            case kSkill: skill(); break;
            case kHomeAgain: homeAgain(); break;
            default: break;
        }
    }

    void onDestroy() override { FirstStagePlayer::mQuitAtHome = true; }

private:
    enum : int { kToHall = 0, kAffection, kMeet, kMeetStory, kMeetEnd, kSkill, kHomeAgain };

    bool tapChild(engine::Component& screen, std::string_view name) {
        return tour::tapObject(player_, screen.object().findDescendant(name));
    }
    static UI_LoveValUp* popUp() {
        UI_LoveValUp* p = UI_LoveValUp::ExistAndVisible() ? UI_LoveValUp::Inst() : nullptr;
        return p && p->IsLoaded() ? p : nullptr;
    }
    static UI_Meet* presentation() {
        UI_Meet* m = UI_Meet::ExistAndVisible() ? UI_Meet::Inst() : nullptr;
        return m && m->IsLoaded() ? m : nullptr;
    }
    static UI_SkillGet* skillScreen() {
        UI_SkillGet* s = UI_SkillGet::ExistAndVisible() ? UI_SkillGet::Inst() : nullptr;
        return s && s->IsLoaded() ? s : nullptr;
    }
    static bool storyPlaying() { return UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying; }
    // A later screen before the one the step waits for, or the stage over without it, ends the run.
    bool outOfOrder(std::string_view waited) {
        std::string_view came;
        if (step_ < kMeet && UI_Meet::IsExist())
            came = "the new character's presentation";
        else if (step_ < kSkill && UI_SkillGet::IsExist())
            came = "the skill presentation";
        else if (UnattendedPlay::mPlayedFirstStage)
            came = "the home";
        if (came.empty()) return false;
        stop(fmt::format("{} came before {}", came, waited));
        return true;
    }

    // The way home is the other players' to time; from a facility's page the bar leads to the hall.
    void toHall() {
        if (UnattendedPlay::BulletinDue()) return;
        const bool onHall = UI_Home::ExistAndVisible() && UI_MainBottom::ExistAndVisible() &&
                            UI_MainBottom::NowLvAPage().Page == EPage::HOME &&
                            UI_Home::Inst()->NowScene() == UI_Home::EHomeScene::Main;
        if (onHall) {
            if (!tour::hall() || !settled(30)) return;
            FirstStagePlayer::mStageID = 1;
            FirstStagePlayer::mBoardRoute.clear();
            FirstStagePlayer::mRounds = 0;
            FirstStagePlayer::mCapturesDir = mCapturesDir;
            FirstStagePlayer::mQuitAtHome = false;
            UnattendedPlay::mPlayedFirstStage = false;
            object().addComponent<FirstStagePlayer>();
            next("at the hall: story stage 1 on automatic");
            return;
        }
        if (!settled(40)) return;
        if (backs_ >= kBacksToHall) {
            stop(fmt::format("{} taps of the bar did not lead to the hall", backs_));
            return;
        }
        // The bar's home button where it shows, its back otherwise.
        engine::SceneObject* homeButton =
            UI_MainBottom::ExistAndVisible() ? UI_MainBottom::Inst()->object().findDescendant("B_Main") : nullptr;
        if (tour::shown(homeButton) ? tour::tapObject(player_, homeButton) : tour::tapBack(player_)) {
            ++backs_;
            settle_ = 0;
        }
    }

    // The stage is the first-stage player's until the pop-up comes: its own waits bound it.
    // A tap while the finish page's bars run skips them, and a skip passes the affection levels without the pop-up:
    // the first-stage player, who turns the finish pages, waits as a reader watching the bars would.
    void holdFinishTaps() {
        FirstStagePlayer* stage = object().getComponent<FirstStagePlayer>();
        if (!stage) return;
        UI_BattleFinish* f = UI_BattleFinish::ExistAndVisible() ? UI_BattleFinish::Inst() : nullptr;
        const bool barsPage = f && f->IsLoaded() && f->mFinishPageKind == 0 &&
                              f->mBattleFinishState == UI_BattleFinish::BattleFinishState::MainPage &&
                              !UI_LoveValUp::IsExist();
        if (barsPage && !f->IsExpFinish()) barsDone_ = 0;
        const bool hold = barsPage && ++barsDone_ < kFramesAfterBars;
        if (stage->enabled() == hold) stage->setEnabled(!hold);
    }

    void affection() {
        holdFinishTaps();
        UI_LoveValUp* p = popUp();
        if (!p) {
            if (mSeen.affectionEntries > 0 && !UI_LoveValUp::IsExist()) {
                if (FirstStagePlayer* stage = object().getComponent<FirstStagePlayer>()) stage->setEnabled(true);
                next(fmt::format("the affection pop-up answered ({} entries)", mSeen.affectionEntries));
                return;
            }
            outOfOrder("the affection pop-up");
            return;
        }
        if (p->IsCharLoading) {
            player_.waitFor("the affection entry's figure");
            return;
        }
        if (!settled(30)) return;
        if (mSeen.affectionEntries == 0) capture("meet_affection");
        if (tapChild(*p, "Mask")) {
            ++mSeen.affectionEntries;
            settle_ = 0;
        }
    }

    void meet() {
        UI_Meet* m = presentation();
        if (!m) {
            outOfOrder("the new character's presentation");
            return;
        }
        if (m->IsTweening() || !tour::shown(&m->object(), "UI_Meet/B_Touch")) {
            player_.waitFor("the new character to come in");
            return;
        }
        if (!settled(20)) return;
        mSeen.metCharacter = m->NowCharID();
        const engine::SceneObject* shownNew = m->EffectObject(UI_Meet::NEW_EFT_ID);
        mSeen.shownNew = shownNew && shownNew->activeInHierarchy();
        capture("meet_new");
        if (tapChild(*m, "B_Touch")) next(fmt::format("character {} presented, tapped on", mSeen.metCharacter));
    }

    // The meeting story is read as the stage's was, by the first-stage player.
    void meetStory() {
        if (storyPlaying()) {
            mSeen.meetStory = true;
            next("the meeting story playing");
        } else if (!UI_Meet::IsExist()) {
            stop("the presentation closed without the meeting story");
        } else {
            player_.waitFor("the meeting story");
        }
    }

    void meetEnd() {
        if (storyPlaying()) return;
        if (UI_Meet* m = presentation(); m && !m->IsTweening() && tour::shown(&m->object(), "UI_Meet/B_Touch")) {
            stop(fmt::format("a second character {} was presented", m->NowCharID()));
            return;
        }
        if (UI_Meet::IsExist()) {
            player_.waitFor("the presentation to close");
            return;
        }
        next("the presentation closed");
    }

    void skill() {
        UI_SkillGet* s = skillScreen();
        if (!s) {
            outOfOrder("the skill presentation");
            return;
        }
        if (!s->IsTouchOk()) {
            player_.waitFor("the skill presentation to take a touch");
            return;
        }
        if (!settled(20)) return;
        mSeen.skillCharacter = s->CharId();
        mSeen.skillId = s->SkillId();
        capture("meet_skill");
        if (tapChild(*s, "B_TouchScreen"))
            next(fmt::format("skill {} of character {} seen, tapped out", mSeen.skillId, mSeen.skillCharacter));
    }

    void homeAgain() {
        if (!UnattendedPlay::mPlayedFirstStage) {
            if (UI_SkillGet::IsExist()) player_.waitFor("the skill presentation to close");
            return;
        }
        FirstStagePlayer::mQuitAtHome = true;
        mPlayed = true;
        engine::log(engine::LogLevel::Info, "Main", "meet-tour player: home again: leg played");
        step_ = kDone;
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    int backs_ = 0;
    int barsDone_ = 0;
};

}  // namespace client
