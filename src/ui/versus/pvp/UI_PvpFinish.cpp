/*
 * Shows the result of a class battle and leads the player out of it tap by tap. On showing, it
 * works out which rewards were newly reached, fills the header and the breakdown, then runs a
 * chain of tweens that counts the points up and fades the header in. Taps are ignored until that
 * chain ends; after it, a tap closes the open pop-up and goes on to the next reward, the lucky bag
 * or the class page. GData::mPvpData is read as the state before the battle and mRank and mPoint
 * as the state after it, so both must be in place first.
 */
#include "ui/versus/pvp/UI_PvpFinish.h"

#include "app/BattleCalls.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "present/AudioSys.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ClassTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"

#include <cmath>
#include <string>

namespace UI_PvpFinish_cpp {

constexpr std::int32_t kPopSound = 8;
const std::u16string kGreen(GConst::COLOR_AY[3]);
const std::u16string kRed(GConst::COLOR_AY[1]);

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

// The value and its change: better in green with an up arrow, worse in red with a down one.
void Change(bool better, bool same, std::int64_t now, std::int64_t delta, std::u16string& value,
            std::u16string& change) {
    // The caller decides what counts as better, since a lower rank but a higher point total is a
    // gain. delta is printed behind a fixed sign and so must be an absolute difference: rank 120
    // to 100 comes in as better with 20 and reads "+20".
    if (same) {
        value = Num(now) + u"   ";
        change = u"+0";
    } else if (better) {
        value = kGreen + Num(now) + u" \u2191[-]";
        change = kGreen + u"+" + Num(delta) + u"[-]";
    } else {
        value = kRed + Num(now) + u" \u2193[-]";
        change = kRed + u"-" + Num(delta) + u"[-]";
    }
}

void SetCard(engine::SceneObject* card, std::uint16_t cardId, std::uint8_t rarity, bool lost) {
    if (!card) return;
    GTextureSys::SetCharHeadTexEX(FindUnder<engine::TextureWidget>(card, "MainPicture"), cardId);
    if (engine::Sprite* frame = FindUnder<engine::Sprite>(card, "RaritySprite"))
        frame->setSpriteName(GFunction::GetRarityFrame(rarity, true));
    // Set both ways, so a mark left by an earlier showing goes away after the opposite result.
    if (engine::SceneObject* mark = FindUnder(card, "Sprite")) mark->setActive(lost);
}

}  // namespace UI_PvpFinish_cpp

void UI_PvpFinish::OpenClassFinish() {
    BattleCalls::CloseBattleScreen();
    Inst()->Show(true);
}

// The terms are magnitudes; the screen adds the sign. A hard win with 4 left and 7 turns gives 60
// + 60 + 48 + 15 = 183, an easy loss with 2 left and 5 turns gives 20 + 20 + 8 + 10 = 58.
UI_PvpFinish::TBreakdown UI_PvpFinish::Breakdown(bool isWin, std::int32_t mode, std::int32_t life, std::int32_t turn) {
    TBreakdown b;
    b.winLose = isWin ? WIN_POINT : LOSE_POINT;
    // The two outcomes run opposite ways: from easy to hard a win adds 0, 30, 60 while a loss
    // counts 20, 10, 0. Any other mode adds nothing.
    switch (mode) {
        case 1: b.mode = isWin ? WIN_EASY : LOSE_EASY; break;
        case 2: b.mode = isWin ? WIN_NORMAL : LOSE_NORMAL; break;
        case 3: b.mode = isWin ? WIN_HARD : LOSE_HARD; break;
        default: b.mode = 0; break;
    }
    b.bonus1 = (isWin ? WIN_LIFE_ONE : LOSE_LIFE_ONE) * life;
    // In single precision, as the game counts it.
    const float half = static_cast<float>(turn - WIN_TURN_BASE_TURN) * (1.0f / static_cast<float>(WIN_TURN_RANGE));
    // Every started pair of turns past the second is one step: turn 7 gives 2.5, rounded up to 3.
    // Turns below 2 give a negative value, which is held at 0 so that the bonus cannot exceed its
    // base.
    const std::int32_t steps = std::max(0, static_cast<std::int32_t>(std::ceil(half)));
    b.bonus2 = isWin ? std::max(0, WIN_TURN_BASE_POINT - WIN_TURN_MINUS * steps)
                     : std::max(0, LOSE_TURN_BASE_POINT - LOSE_TURN_BONUS * steps);
    return b;
}

// Expects thresholds that fall as the position rises, and takes the last received entries as
// already handed out. With {500, 300, 100}, none received and a value going from 50 to 350, start
// is 2 and end is 1, so positions 2 and 1 are due. When the next threshold is not reached either,
// as with a new value of 90, start is 2 and end is 3; a range with start below end is therefore
// empty.
void UI_PvpFinish::RewardRange(std::size_t count, std::int32_t received, std::int32_t oldValue, std::int32_t newValue,
                               const std::vector<std::int32_t>& thresholds, std::int32_t& start, std::int32_t& end) {
    start = -1;
    end = 0;
    const std::int32_t n = static_cast<std::int32_t>(std::min(count, thresholds.size()));
    // Covers an empty list as well as one whose rewards have all been received.
    if (n - 1 - received < 0) return;
    for (std::int32_t i = n - received - 1; i >= 0; --i) {
        const std::int32_t parms = thresholds[static_cast<std::size_t>(i)];
        if (start == -1) {
            if (parms <= oldValue) continue;
            start = i;
        }
        // Tested on the starting entry too, which is how the empty range arises. If no threshold
        // exceeds the new value, end stays 0 and the range runs to the front of the list.
        if (parms > newValue) {
            end = i + 1;
            return;
        }
    }
}

void UI_PvpFinish::checkReward() {
    const TPvpData& pvp = GData::mPvpData;
    std::vector<std::int32_t> points;
    for (const TClassReward& r : GData::mClassRewardPoint) points.push_back(r.parms);
    RewardRange(points.size(), pvp.pointReward, pvp.point, mPoint, points, mPointStart, mPointEnd);
    std::vector<std::int32_t> plays;
    for (const TClassReward& r : GData::mClassRewardPlayTime) plays.push_back(r.parms);
    // The battle just fought is one more play, so the new count is the held one plus 1.
    RewardRange(plays.size(), pvp.playTimeReward, pvp.playVal, pvp.playVal + 1, plays, mPlayTimeStart, mPlayTimeEnd);
    // Reset on each showing, or the bag of a second battle would be skipped.
    mLuckyBagShow = false;
}

void UI_PvpFinish::OnLoadComplete() {
    mBanner = FindInLayout<engine::Sprite>("UpGrp/Sprite");
    // The layout counts from 1. The order is rank, rank change, points, point change, and both
    // SetHeader and the paired fades depend on it.
    for (std::size_t i = 0; i < mHeader.size(); ++i)
        mHeader[i] = FindInLayout<engine::Label>("UpGrp/L_" + std::to_string(i + 1));
    mCard1 = FindInLayout("DownGrp/CardObject1");
    mCard2 = FindInLayout("DownGrp/CardObject2");
    // The spelling is part of the lookup path and has to match the node in the layout.
    mName1 = FindInLayout<engine::Label>("DownGrp/L_Nmae_1");
    mName2 = FindInLayout<engine::Label>("DownGrp/L_Nmae_2");
    for (std::size_t i = 0; i < mTop.size(); ++i)
        mTop[i] = FindInLayout<engine::Label>("DownGrp/LTop" + std::to_string(i + 1));
    for (std::size_t i = 0; i < mMid.size(); ++i)
        mMid[i] = FindInLayout<engine::Label>("DownGrp/L" + std::to_string(i + 1));
    for (std::size_t i = 0; i < mNum.size(); ++i)
        mNum[i] = FindInLayout<engine::Label>("DownGrp/LNum" + std::to_string(i + 1));
    mGrpInfo = FindInLayout("GrpInfo");
    mInfoCard = FindInLayout("GrpInfo/CardObject");
    mInfoTitle = FindInLayout<engine::Label>("GrpInfo/TopLabel");
    // The pop-up's button and the screen itself share one handler, so either of them moves on.
    AddBtnEvent(FindInLayout("Touch"), "clickScreen", 0);
    AddBtnEvent(FindInLayout("GrpInfo/B_Right"), "clickScreen", 0);
    SceneObjectUtil::SetGobjActive(mGrpInfo, false);
}

void UI_PvpFinish::OnShow(bool isShow) {
    if (!isShow) return;
    QuickLoadingEff::LoadingEnd();
    checkReward();
    SetHeader();
    // Has to come before StartCounting, which counts up to the terms stored here.
    SetBreakdown();
    StartCounting();
}

void UI_PvpFinish::SetHeader() {
    if (engine::Sprite* banner = mBanner.get()) banner->setSpriteName(mIsWin ? "UIw_19" : "UIw_20");
    const TPvpData& pvp = GData::mPvpData;
    std::u16string rank;
    std::u16string rankChange;
    // With a held rank of 0 there is nothing to compare with. Going through Change, a new rank of
    // 40 would look like a fall from 0 and show in red, so it gets the up arrow and an empty
    // change instead.
    if (pvp.rank == 0) {
        rank = UI_PvpFinish_cpp::kGreen + UI_PvpFinish_cpp::Num(mRank) + u" \u2191[-]";
    } else {
        UI_PvpFinish_cpp::Change(mRank < pvp.rank, mRank == pvp.rank, mRank,
                                 std::abs(static_cast<std::int64_t>(mRank) - pvp.rank), rank, rankChange);
    }
    std::u16string point;
    std::u16string pointChange;
    UI_PvpFinish_cpp::Change(mPoint > pvp.point, mPoint == pvp.point, mPoint,
                             std::abs(static_cast<std::int64_t>(mPoint) - pvp.point), point, pointChange);
    const std::array<std::u16string, 4> texts{rank, rankChange, point, pointChange};
    for (std::size_t i = 0; i < mHeader.size(); ++i)
        if (engine::Label* l = mHeader[i].get()) {
            // Filled but transparent; the fades at the end of StartCounting bring the labels in.
            l->setText(texts[i]);
            l->setAlpha(0.0f);
        }

    std::uint16_t ownCard = 0;
    std::uint8_t ownRarity = 0;
    const std::uint8_t t = pvp.atkTeamIdx;
    // The team index, the leader's slot and the character index are each checked before use. If
    // one is out of range, or the slot holds a negative index, the card is drawn with id 0 and
    // rarity 0.
    if (t < GData::BattleTeam.size()) {
        const TBattleTeam& team = GData::BattleTeam[t];
        if (team.leaderIdx < team.charIdx.size() && team.charIdx[team.leaderIdx] >= 0) {
            const TBattleCharData data = GFunction::FindCharacterByIndex(team.charIdx[team.leaderIdx]).BattleData();
            ownCard = data.charID;
            ownRarity = data.rareVal;
        }
    }
    // The lost mark goes on exactly one of the two cards: this one after a loss, the enemy's after
    // a win.
    UI_PvpFinish_cpp::SetCard(mCard1.get(), ownCard, ownRarity, !mIsWin);
    const TBattleCharData enemy = GFunction::GetBattleCharData(mEnemyPic);
    UI_PvpFinish_cpp::SetCard(mCard2.get(), enemy.charID, enemy.rareVal, mIsWin);
    if (engine::Label* l = mName1.get()) l->setText(GData::mRoleData.roleName);
    if (engine::Label* l = mName2.get()) l->setText(mEnemyName);
}

void UI_PvpFinish::SetBreakdown() {
    const TBreakdown b = Breakdown(mIsWin, mMode, mLife, mTurn);
    mWinLosePoint = b.winLose;
    mModePoint = b.mode;
    mBonus1Point = b.bonus1;
    mBonus2Point = b.bonus2;
    const auto text = [](std::int32_t id) { return GFunction::GetCommStr(id); };
    const std::array<std::u16string, 5> tops{text(mIsWin ? ClassTexts::ResultWin : ClassTexts::ResultLoss),
                                             text(mIsWin ? ClassTexts::ModeWin : ClassTexts::ModeLoss),
                                             text(mIsWin ? ClassTexts::SurvivorsWin : ClassTexts::SurvivorsLoss),
                                             text(mIsWin ? ClassTexts::TurnsWin : ClassTexts::TurnsLoss),
                                             text(ClassTexts::Total)};
    // The mode's text id is counted on from Lost, so mode 2 takes Lost + 2. The ids after Lost
    // must stay in mode order.
    const std::array<std::u16string, 4> mids{text(mIsWin ? ClassTexts::Won : ClassTexts::Lost),
                                             text(ClassTexts::Lost + mMode), UI_PvpFinish_cpp::Num(mLife),
                                             engine::text::format(text(ClassTexts::TurnCount), mTurn)};
    for (std::size_t i = 0; i < mTop.size(); ++i)
        if (engine::Label* l = mTop[i].get()) l->setText(tops[i]);
    for (std::size_t i = 0; i < mMid.size(); ++i)
        if (engine::Label* l = mMid[i].get()) l->setText(mids[i]);
    // Emptied so that numbers from an earlier showing are not seen while they wait for their run.
    for (const engine::Ref<engine::Label>& n : mNum)
        if (engine::Label* l = n.get()) l->setText(u"");
}

void UI_PvpFinish::StartCounting() {
    // Blocks taps through five runs and two fades of 0.25 each, 1.75 in all. Only the last fade
    // clears it, so each stage must hand on to the next even when a label is missing.
    mTweenPhase = true;
    const std::array<std::int32_t, 5> values{mWinLosePoint, mModePoint, mBonus1Point, mBonus2Point,
                                             mWinLosePoint + mModePoint + mBonus1Point + mBonus2Point};
    const std::u16string prefix = mIsWin ? u"+" : u"-";
    // The callbacks can outlive the screen, so each one fetches it through this reference and
    // stops when it is gone.
    engine::Ref<UI_PvpFinish> self(this);
    // Each run starts where the one before ends; then the header fades in, rank first.
    auto fadePair = [self](std::size_t first, std::function<void()> then) {
        UI_PvpFinish* s = self.get();
        if (!s) return;
        if (engine::Label* a = s->mHeader[first].get())
            TweenUtil::FadeAlpha(*a, 0.0f, 1.0f, TWEEN_TIME, 0.0f, TweenUtil::Ease::Linear, nullptr);
        engine::Label* b = s->mHeader[first + 1].get();
        // The second label's fade carries the continuation, so without that label it is called
        // directly.
        if (!b) {
            then();
            return;
        }
        TweenUtil::FadeAlpha(*b, 0.0f, 1.0f, TWEEN_TIME, 0.0f, TweenUtil::Ease::Linear, std::move(then));
    };
    auto afterRuns = [self, fadePair] {
        fadePair(0, [self, fadePair] {
            fadePair(2, [self] {
                if (UI_PvpFinish* s = self.get()) s->mTweenPhase = false;
            });
        });
    };
    // The function holds only a weak pointer to itself, since a strong one would form a cycle and
    // never be freed.
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    *step = [self, values, prefix, afterRuns,
             weak = std::weak_ptr<std::function<void(std::size_t)>>(step)](std::size_t i) {
        UI_PvpFinish* s = self.get();
        if (!s) return;
        // Indices 0 to 4 are the four terms and their total; 5 means that all the runs are done.
        if (i == values.size()) {
            afterRuns();
            return;
        }
        auto next = [weak, i] {
            if (auto f = weak.lock()) (*f)(i + 1);
        };
        engine::Label* label = s->mNum[i].get();
        if (!label) {
            next();
            return;
        }
        TweenUtil::LabelNumRun(*label, 0.0f, static_cast<float>(values[i]), TWEEN_TIME, next, 0.0f,
                               TweenUtil::Ease::Linear, prefix, u"");
    };
    // The one lasting owner of the chain. Without it the function would die on return, the first
    // run would find nothing to continue with, and taps would stay blocked. A later showing
    // replaces it, which ends any run chain still pending.
    mCountChain = step;
    (*step)(0);
}

bool UI_PvpFinish::PopUpShown() const {
    const engine::SceneObject* grp = mGrpInfo.get();
    return grp && grp->activeSelf();
}

void UI_PvpFinish::clickScreen(engine::SceneObject*) {
    // Also refuses taps while the pop-up is growing or shrinking, so a quick double tap cannot
    // skip a reward.
    if (mTweenPhase || mRewardTween.isActive()) return;
    if (!PopUpShown()) {
        DoNextStep();
        return;
    }
    engine::Ref<UI_PvpFinish> self(this);
    PopOut([self] {
        if (UI_PvpFinish* s = self.get()) s->DoNextStep();
    });
}

// Shows one item per call, in the order point rewards, play rewards, lucky bag, and leaves for the
// class page when none is left. A start of 2 with an end of 1 shows positions 2 and 1, then falls
// through at 0. The lists are read again on each tap, hence the size checks.
void UI_PvpFinish::DoNextStep() {
    if (mPointStart >= mPointEnd && mPointStart >= 0 &&
        static_cast<std::size_t>(mPointStart) < GData::mClassRewardPoint.size()) {
        const TClassReward& r = GData::mClassRewardPoint[static_cast<std::size_t>(mPointStart)];
        PopIn(engine::text::format(GFunction::GetCommStr(ClassTexts::PointReached), r.parms), r.commItem);
        --mPointStart;
        return;
    }
    if (mPlayTimeStart >= mPlayTimeEnd && mPlayTimeStart >= 0 &&
        static_cast<std::size_t>(mPlayTimeStart) < GData::mClassRewardPlayTime.size()) {
        const TClassReward& r = GData::mClassRewardPlayTime[static_cast<std::size_t>(mPlayTimeStart)];
        PopIn(engine::text::format(GFunction::GetCommStr(ClassTexts::PlaysReached), r.parms), r.commItem);
        --mPlayTimeStart;
        return;
    }
    if (!mLuckyBagShow && mLuckyBagID != 0) {
        TCommItemData bag;
        bag.itemKind = static_cast<std::uint8_t>(ECommItmKind::LuckyBag);
        bag.itemPraAy = {mLuckyBagID, 1};
        PopIn(GFunction::GetCommStr(mIsWin ? ClassTexts::BagWin : ClassTexts::BagLoss), bag);
        mLuckyBagShow = true;
        return;
    }
    returnClassPage({});
}

void UI_PvpFinish::PopIn(const std::u16string& title, const TCommItemData& item) {
    mRewardTween.kill();
    engine::SceneObject* grp = mGrpInfo.get();
    // The caller moves its position on regardless, so without the pop-up node the taps still reach
    // the class page.
    if (!grp) return;
    grp->setActive(true);
    if (engine::Label* l = mInfoTitle.get()) l->setText(title);
    GFunction::SetReward(mInfoCard.get(), item, false, false, false, false, false);
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(UI_PvpFinish_cpp::kPopSound);
    mRewardTween = TweenUtil::LocalSize(grp->transform(), 0.0f, 1.0f, kPopSecs, TweenUtil::Ease::Linear, nullptr, 0.0f);
}

void UI_PvpFinish::PopOut(std::function<void()> then) {
    mRewardTween.kill();
    engine::SceneObject* grp = mGrpInfo.get();
    // The continuation runs even without a pop-up, or the sequence would stop here.
    if (!grp) return then();
    engine::Ref<engine::SceneObject> obj(grp);
    mRewardTween = TweenUtil::LocalSize(
        grp->transform(), 1.0f, 0.0f, kPopSecs, TweenUtil::Ease::Linear,
        [obj, then = std::move(then)] {
            // Hidden before continuing, because the next step may open the same node again; the
            // other way round, the new reward would vanish at once.
            SceneObjectUtil::SetGobjActive(obj, false);
            then();
        },
        0.0f);
}

void UI_PvpFinish::returnClassPage(const std::vector<std::int32_t>&) {
    // Nothing has changed in the sequence at this point, so a later tap arrives here again.
    if (GFunction::IsWaitServer()) return;
    // A refused end leaves no result screen: the battle screen and the pages it left go now, as they do after a
    // settled one, so that the class page does not open over a finished battle.
    if (!ExistAndVisible()) {
        BattleCalls::CloseBattleScreen();
        UI_MainBottom::ClearPageStack();
    }
    GFunction::AskClassInfo();
    // The rank request is given to the socket as a continuation of the wait for the class info;
    // with no socket it is made straight away.
    if (QEVSocket* socket = GData::mQEVSocket.get())
        socket->WaitServerResponse([] { GFunction::AskClassRank(); });
    else
        GFunction::AskClassRank();
}

// OnLoadComplete binds the buttons by the text "clickScreen", so the method, this entry and those
// strings have to be renamed together.
ENGINE_METHODS(UI_PvpFinish, clickScreen)
