/*
 * Shows the outcome of a defence battle and leads back to the defence page. The totals from before
 * the battle are stored in statics, openDefenceFinishAfterBattle adds the end values and shows the
 * screen, and OnShow then writes the starting texts. From there touchScreen drives everything: it
 * starts three number tweens, cuts them short if they still run, and otherwise sends the request
 * for the defence page. The end totals come in as arguments and are not worked out from the
 * battle's points.
 */
#include "ui/battle/UI_DefenceFinish.h"

#include "app/PhoneInfo.h"
#include "battle/BattleScreenCalls.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/DefenceTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetSet.h"
#include "ui/versus/defence/UI_Defence.h"

#include <memory>

namespace UI_DefenceFinish_cpp {

// The battle and the stages reach this screen through the calls set here.
[[maybe_unused]] const bool kBattleScreenCallsSet =
    (BattleScreenCalls::ssetDefenceFinishBeforeBattle = &UI_DefenceFinish::setDefenceFinishBeforeBattle, true);

}  // namespace UI_DefenceFinish_cpp

// Calling this from another file makes the linker take in this one, and with it the initialiser
// that sets the battle's call.
bool UI_DefenceFinish::BattleScreenCallsSet() { return UI_DefenceFinish_cpp::kBattleScreenCallsSet; }

namespace UI_DefenceFinish_cpp {

std::u16string Str(std::int32_t id) { return GFunction::GetCommStr(id); }

// "<prefix><value> <points>", as the totals read before, during and after the count.
std::u16string Total(std::int32_t prefix, std::int32_t value) {
    return Str(prefix) + engine::text::format(u"{0}", value) + u" " + Str(DefenceTexts::Points);
}

const StaticsReset kStaticsReset(&UI_DefenceFinish::ResetStatics);

}  // namespace UI_DefenceFinish_cpp

void UI_DefenceFinish::ResetStatics() {
    mTotalStartPoint = 0;
    mSelfStartPoint = 0;
}

void UI_DefenceFinish::openDefenceFinishAfterBattle(std::int32_t battlePoint, std::int32_t totalPoint,
                                                    std::int32_t selfPoint, std::int32_t rewardPoint,
                                                    const TCommItemData& rewardData) {
    // OnShow fills the labels and the reward card from these fields, so they are stored before
    // Show(true).
    mBattlePoint = battlePoint;
    mTotalEndPoint = totalPoint;
    mSelfEndPoint = selfPoint;
    mRewardPoint = rewardPoint;
    mReward = rewardData;
    UI_Battle::CloseAndDestroy();
    Show(true);
}

void UI_DefenceFinish::returnDefencePage() {
    // Touches made while a server reply is awaited stop here, so they do not send the request a
    // second time.
    if (GFunction::IsWaitServer()) return;
    if (ExistAndVisible()) CloseAndDestroy();
    QuickLoadingEff::LoadingStart(u"");
    auto request = std::make_shared<PacketData>();
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(UI_Defence::DefenceID());
    GFunction::SendAndWait(request, 19, 4, false);
}

void UI_DefenceFinish::OnLoadComplete() {
    mBattlePointLabel = FindInLayout<engine::Label>("BillingFlame/L_Pt");
    mTotalPointLabel = FindInLayout<engine::Label>("BillingFlame/L_GuildPt");
    mSelfPointLabel = FindInLayout<engine::Label>("BillingFlame/L_MyPt");
    mRewardPointLabel = FindInLayout<engine::Label>("BillingFlame/L_Info");
    mRewardObj = FindInLayout("BillingFlame/CardObject");
    // The handler is bound by its name as text, which has to match the entry in ENGINE_METHODS at
    // the end of the file.
    AddBtnEvent(FindInLayout("Touch"), "touchScreen", 0);
}

void UI_DefenceFinish::OnShow(bool isShow) {
    if (!isShow) return;
    QuickLoadingEff::LoadingEnd();
    openDefenceFinish();
}

void UI_DefenceFinish::openDefenceFinish() {
    kit::SetText(mBattlePointLabel, engine::text::format(u"{0}", mBattlePoint));
    // Both totals open on their values from before the battle; the end values appear once
    // touchScreen has run or skipped the count.
    kit::SetText(mTotalPointLabel, UI_DefenceFinish_cpp::Total(DefenceTexts::GuildTotal, mTotalStartPoint));
    kit::SetText(mSelfPointLabel, UI_DefenceFinish_cpp::Total(DefenceTexts::OwnTotal, mSelfStartPoint));
    // A reward of 0 or less gets the fixed no-reward text, while 250 is placed into the
    // RewardPoints text.
    kit::SetText(mRewardPointLabel,
                 mRewardPoint < 1
                     ? UI_DefenceFinish_cpp::Str(DefenceTexts::NoReward)
                     : engine::text::format(UI_DefenceFinish_cpp::Str(DefenceTexts::RewardPoints), mRewardPoint));
    if (engine::SceneObject* card = mRewardObj.get())
        GFunction::SetReward(card, mReward, false, false, false, false, false);
}

bool UI_DefenceFinish::Counting() const {
    return mBattleTween.isActive() || mTotalTween.isActive() || mSelfTween.isActive();
}

void UI_DefenceFinish::touchScreen(engine::SceneObject*) {
    if (mIsNotTouch) {
        // Cleared before the tweens start, so the next touch goes on to the Counting test and does
        // not start them again.
        mIsNotTouch = false;
        const auto run = [](const engine::Ref<engine::Label>& label, std::int32_t from, std::int32_t to,
                            std::u16string prefix, std::u16string suffix) {
            engine::Label* l = label.get();
            // A missing label yields an empty tween, so the other labels still count.
            if (!l) return engine::tween::Tween{};
            return TweenUtil::LabelNumRun(*l, static_cast<float>(from), static_cast<float>(to), TWEEN_TIME, nullptr,
                                          DELAY_TIME, TweenUtil::Ease::Linear, std::move(prefix), std::move(suffix));
        };
        const std::u16string suffix = u" " + UI_DefenceFinish_cpp::Str(DefenceTexts::Points);
        // The battle's points run down to 0 while the totals run up. With 300 points and a guild
        // total of 1200 before and 1500 after, the labels go 300 to 0 and 1200 to 1500 over
        // TWEEN_TIME.
        mBattleTween = run(mBattlePointLabel, mBattlePoint, 0, u"", u"");
        mTotalTween = run(mTotalPointLabel, mTotalStartPoint, mTotalEndPoint,
                          UI_DefenceFinish_cpp::Str(DefenceTexts::GuildTotal), suffix);
        mSelfTween = run(mSelfPointLabel, mSelfStartPoint, mSelfEndPoint,
                         UI_DefenceFinish_cpp::Str(DefenceTexts::OwnTotal), suffix);
        return;
    }
    if (Counting()) {
        // The tweens are stopped before the final texts are written; one still running would
        // overwrite them with a number from the middle of the count.
        mBattleTween.kill();
        mTotalTween.kill();
        mSelfTween.kill();
        kit::SetText(mBattlePointLabel, u"0");
        kit::SetText(mTotalPointLabel, UI_DefenceFinish_cpp::Total(DefenceTexts::GuildTotal, mTotalEndPoint));
        kit::SetText(mSelfPointLabel, UI_DefenceFinish_cpp::Total(DefenceTexts::OwnTotal, mSelfEndPoint));
        return;
    }
    // Reached once no tween is active: on the third touch after a skip, or already on the second
    // if the count ran out by itself.
    returnDefencePage();
}

ENGINE_METHODS(UI_DefenceFinish, touchScreen)
