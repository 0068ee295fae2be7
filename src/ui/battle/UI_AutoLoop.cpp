#include "ui/battle/UI_AutoLoop.h"

#include "app/FrameTaskManager.h"
#include "battle/BattleScreenCalls.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "present/TweenUtil.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "stage/GStageRound.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace UI_AutoLoop_cpp {

// The battle and the stages reach this screen through the calls set here.
[[maybe_unused]] const bool kBattleScreenCallsSet = (BattleScreenCalls::sOpenStopMsg = &UI_AutoLoop::OpenStopMsg, true);

}  // namespace UI_AutoLoop_cpp

bool UI_AutoLoop::BattleScreenCallsSet() { return UI_AutoLoop_cpp::kBattleScreenCallsSet; }

namespace UI_AutoLoop_cpp {

constexpr float kAway = 10000.0f;
constexpr float kTickFade = 0.08f;
constexpr int kLongPressTolerance = 80;
constexpr float kLongPressHold = 0.15f;
constexpr std::int32_t kOn = 50260, kOff = 50261, kRoundsWord = 50266, kCrystalWord = 50269;
constexpr std::int32_t kRandomFriend = 50268, kChosenFriend = 50267;
constexpr std::int32_t kLvNever = 50263, kLvOne = 50264, kLvAll = 50265;
constexpr std::int32_t kStopAsk = 50271, kStopAskHead = 50273;
constexpr std::int32_t kRewardDetailDepth = 498;

std::u16string Num(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }

void PlaceX(engine::SceneObject* panel, float x) {
    if (!panel) return;
    const engine::Vec3 at = panel->transform().localPosition();
    panel->transform().setLocalPosition({x, at.y, at.z});
}

void Adopt(engine::SceneObject* child, engine::SceneObject* parent, bool resetPos) {
    if (!child || !parent) return;
    child->transform().setParent(&parent->transform(), false);
    child->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (resetPos) child->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

// A choice the player flips, and its box along with it.
template <class Box>
void Flip(bool& choice, Box& box) {
    choice = !choice;
    box.Choose();
}

}  // namespace UI_AutoLoop_cpp

// ---- the nested records ----

void UI_AutoLoop::TCheckBox::SetChoose(bool on) {
    if (engine::Sprite* tick = checkObj.get()) tick->setAlpha(on ? 1.0f : 0.0f);
}

void UI_AutoLoop::TCheckBox::Choose(bool on) {
    if (engine::Sprite* tick = checkObj.get())
        TweenUtil::FadeAlpha(*tick, on ? 1.0f : 0.0f, UI_AutoLoop_cpp::kTickFade, 0.0f, TweenUtil::Ease::Linear, {});
}

bool UI_AutoLoop::TCheckBox::Choose() {
    engine::Sprite* tick = checkObj.get();
    const bool on = !(tick && tick->alpha() == 1.0f);
    Choose(on);
    return on;
}

void UI_AutoLoop::TReward::SetReward(const TCommItemData& item, std::int32_t index) {
    itemData = item;
    engine::SceneObject* cell = rewardObj.get();
    if (!cell) return;
    cell->setName(std::to_string(index));
    GFunction::SetReward(cell, item, false, true, false, false, false);
}

// ---- openers ----

void UI_AutoLoop::OpenSettingUI() {
    UI_AutoLoop* s = Inst();
    s->mSetting = GPlayerPrefs::StageRoundSetting();
    s->ChkeckSettingData();
    s->mUIType = EUIType::Setting;
    s->Show(true);
}

void UI_AutoLoop::OpenCheckUI(Action yesCallback, Action noCallback) {
    UI_AutoLoop* s = Inst();
    s->mYesCallback = std::move(yesCallback);
    s->mNoCallback = std::move(noCallback);
    s->mSetting = GPlayerPrefs::StageRoundSetting();
    s->mUIType = EUIType::Check;
    s->Show(true);
}

void UI_AutoLoop::OpenStopMsg(std::u16string titleStr, std::u16string msg, Action yesCallback, Action noCallback,
                              bool isSetBtnStr, std::u16string yesBtnStr, std::u16string noBtnStr,
                              std::int32_t boxDepth) {
    UI_AutoLoop* s = Inst();
    s->mYesCallback = std::move(yesCallback);
    s->mNoCallback = std::move(noCallback);
    s->mTitleMsg = std::move(titleStr);
    s->mMsg = std::move(msg);
    s->mSetBtnStr = isSetBtnStr;
    s->mYesBtnStr = std::move(yesBtnStr);
    s->mNoBtnStr = std::move(noBtnStr);
    s->mMsgBoxDepth = boxDepth;
    s->mSetting = GPlayerPrefs::StageRoundSetting();
    s->mUIType = EUIType::MsgBox;
    s->Show(true);
}

void UI_AutoLoop::CloseUI() {
    if (GStageRound::IsNowStageRound() && UI_MsgBox::ExistAndVisible()) UI_MsgBox::Inst()->CloseMsg();
    if (UI_ExploreSetting::ExistAndVisible()) UI_ExploreSetting::Inst()->UpdateStageRoundBtn();
    ClearRewardList();
    CloseAndDestroy();
}

// ---- loading and showing ----

void UI_AutoLoop::OnLoadComplete() {
    mRoundSettingUI = FindInLayout("G1");
    mRoundCheckUI = FindInLayout("G2");
    mRoundInfoUI = FindInLayout("G3");
    mRoundMsgUI = FindInLayout("G4");
    mRewardGroup = FindInLayout("Reward");
    mRoundMask = FindInLayout("Mask");
    mSettingMask = FindInLayout("G1/SettingMask");
    mRewardPanel = FindInLayout<engine::Panel>("Reward/RewardPanel");
    mRewardSample = FindInLayout("Reward/RewardObject");
    if (mRewardSample) mRewardSample->setActive(false);
    mMsgPanel = FindInLayout<engine::Panel>("G4");
    mMsgCancelBtn = FindInLayout("G4/B_Cancel");
    mStopWhenLoseBox = Box("G1/RoundCount/CheckBox/B1");
    mAutoAPBox = Box("G1/Ap/CheckBox/B1");
    mAutoRebornBox = Box("G1/Reborn/CheckBox/B1");
    mChooseFriendBox = Box("G1/Friend/CheckBox1/B1");
    mRandomFriendBox = Box("G1/Friend/CheckBox2/B1");
    mNotStopWhenTeamLvMaxBox = Box("G1/Team/CheckBox1/B1");
    mStopWhenOneLvMaxBox = Box("G1/Team/CheckBox2/B1");
    mStopWhenAllLvMaxBox = Box("G1/Team/CheckBox3/B1");
    mShakeBox = Box("G1/Shake/CheckBox1/B1");

    Bind("G1/B_Open", "B_OpenRoundMode");
    Bind("G1/B_Ok", "B_Save");
    Bind("G1/B_Cancel", "B_SettingCancel");
    Bind("G1/RoundCount/CheckBox/B1", "B_StopWhenBattleLose");
    Bind("G1/Ap/CheckBox/B1", "B_AutoUseAP");
    Bind("G1/Reborn/CheckBox/B1", "B_AutoReborn");
    Bind("G1/Friend/CheckBox1/B1", "B_RandomFriend");
    Bind("G1/Friend/CheckBox2/B1", "B_RandomFriend");
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        Bind(std::string("G1/Team/") + box + "/B1", "B_TeamLvMax");
    Bind("G1/Shake/CheckBox1/B1", "B_Shake");
    for (const char* type : {ROUND_TYPE_STR, AP_TYPE_STR, REBORN_TYPE_STR}) {
        for (const char* name : {ADD_BTN_STR, REDUCE_BTN_STR}) {
            engine::SceneObject* button = FindInLayout(std::string("G1/") + type + "/CrystalCount/" + name);
            if (!button) continue;
            AddBtnEvent(button, "B_RunCount", 0);
            Com_LongClick* hold = G_EventLongClick::Get(*button);
            hold->SetErrorValue(UI_AutoLoop_cpp::kLongPressTolerance);
            hold->SetOnLongClick_Duration(UI_AutoLoop_cpp::kLongPressHold);
            const std::string kind = type;
            hold->onLongClick_Continued = [this, kind](engine::SceneObject* obj, int repeat) {
                if (kind == ROUND_TYPE_STR)
                    Long_RoundCount(obj, repeat);
                else if (kind == AP_TYPE_STR)
                    Long_ApCount(obj, repeat);
                else
                    Long_RebornCount(obj, repeat);
            };
        }
    }
    Bind("G2/B_Ok", "B_OK");
    Bind("G2/B_Cancel", "B_Cancel");
    Bind("G3/B_Cancel", "B_Cancel");
    Bind("G3/B_Stop", "B_StopRound");
    Bind("G4/B_Ok", "B_MsgOk");
    Bind("G4/B_Cancel", "B_MsgCancel");
}

void UI_AutoLoop::OnShow(bool isShow) {
    if (isShow) SetUI();
}

void UI_AutoLoop::Bind(const std::string& path, std::string_view handler) {
    engine::SceneObject* button = FindInLayout(path);
    if (!button) {
        engine::logf(engine::LogLevel::Warning, "UI_AutoLoop", "no button {}", path);
        return;
    }
    AddBtnEvent(button, handler, 0);
}

UI_AutoLoop::TCheckBox UI_AutoLoop::Box(const std::string& path) {
    TCheckBox box;
    box.boxObj = FindInLayout(path);
    box.checkObj = FindInLayout<engine::Sprite>(path + "/S1");
    return box;
}

void UI_AutoLoop::SetUI() {
    const std::array<std::pair<engine::SceneObject*, EUIType>, 4> panels{{{mRoundSettingUI.get(), EUIType::Setting},
                                                                          {mRoundInfoUI.get(), EUIType::Info},
                                                                          {mRoundCheckUI.get(), EUIType::Check},
                                                                          {mRoundMsgUI.get(), EUIType::MsgBox}}};
    for (const auto& [panel, type] : panels)
        UI_AutoLoop_cpp::PlaceX(panel, type == mUIType ? 0.0f : UI_AutoLoop_cpp::kAway);
    switch (mUIType) {
        case EUIType::Setting: SettingUI(); break;
        case EUIType::Info: InfoUI(); break;
        case EUIType::Check: CheckUI(); break;
        case EUIType::MsgBox: RoundMsgUI(); break;
        default: break;
    }
}

void UI_AutoLoop::PutMask(engine::SceneObject* panel) {
    if (!mRoundMask) return;
    UI_AutoLoop_cpp::Adopt(mRoundMask.get(), panel, false);
    mRoundMask->setActive(false);
}

void UI_AutoLoop::PutReward(engine::SceneObject* panel) {
    UI_AutoLoop_cpp::Adopt(mRewardGroup.get(), panel, true);
    SetRewardObj();
}

// ---- the setting panel ----

void UI_AutoLoop::SettingUI() {
    PutMask(mRoundSettingUI.get());
    if (!mSetting.isOpenRoundMode) {
        mSetting.roundCount = 0;
        mSetting.useRecoverApCount = 0;
        mSetting.useRebornBattleCount = 0;
    }
    SetModeLook();
    mStopWhenLoseBox.SetChoose(mSetting.stopWhenBattleLose);
    mAutoAPBox.SetChoose(mSetting.autoRecoverAp);
    mAutoRebornBox.SetChoose(mSetting.autoRebornBattle);
    mChooseFriendBox.SetChoose(!mSetting.isRandomFriend);
    mRandomFriendBox.SetChoose(mSetting.isRandomFriend);
    mNotStopWhenTeamLvMaxBox.SetChoose(mSetting.stopWhenCharLvMax == 0);
    mStopWhenOneLvMaxBox.SetChoose(mSetting.stopWhenCharLvMax == 1);
    mStopWhenAllLvMaxBox.SetChoose(mSetting.stopWhenCharLvMax == 2);
    mShakeBox.SetChoose(mSetting.isShake);
    RefreshCounts();
    if (mRoundMask) mRoundMask->setActive(true);
}

void UI_AutoLoop::SetModeLook() {
    const bool on = mSetting.isOpenRoundMode;
    if (mSettingMask) mSettingMask->setActive(!on);
    const std::u16string word = GFunction::GetCommStr(on ? UI_AutoLoop_cpp::kOn : UI_AutoLoop_cpp::kOff);
    kit::SetText(LabelAt("G1/B_Open/Label"), on ? engine::text::toUtf16(BTN_COLOR_STR) + word : word);
    if (engine::Sprite* back = FindInLayout<engine::Sprite>("G1/B_Open/Background"))
        back->setSpriteName(on ? BTN_BG_OPEN_STR : BTN_BG_CLOSE_STR);
}

void UI_AutoLoop::RefreshCounts() {
    kit::SetText(LabelAt("G1/RoundCount/CrystalCount/L_Num"), UI_AutoLoop_cpp::Num(mSetting.roundCount));
    kit::SetText(LabelAt("G1/Ap/CrystalCount/L_Num"), UI_AutoLoop_cpp::Num(mSetting.useRecoverApCount));
    kit::SetText(LabelAt("G1/Reborn/CrystalCount/L_Num"), UI_AutoLoop_cpp::Num(mSetting.useRebornBattleCount));
}

std::int64_t UI_AutoLoop::Price(bool isAp) {
    return GFunction::GetStoreSave(isAp ? EProductType::APRecover : EProductType::BattleReborn).Price;
}

void UI_AutoLoop::ChkeckSettingData() {
    const auto m = static_cast<std::int64_t>(GFunction::CrystalsHeld());
    for (const bool isAp : {true, false}) {
        std::int32_t& budget = isAp ? mSetting.useRecoverApCount : mSetting.useRebornBattleCount;
        const std::int64_t price = Price(isAp);
        // Without a price there is nothing to round to: the budget stays as it is.
        if (budget >= 0 && budget > m && price > 0) budget = static_cast<std::int32_t>(m - m % price);
    }
}

void UI_AutoLoop::B_OpenRoundMode() {
    mSetting.isOpenRoundMode = !mSetting.isOpenRoundMode;
    SetModeLook();
    mSetting.roundCount = mSetting.isOpenRoundMode ? GStageRound::RoundMaxCount() : 0;
    mSetting.useRecoverApCount = 0;
    mSetting.useRebornBattleCount = 0;
    RefreshCounts();
}

void UI_AutoLoop::B_Save() {
    GPlayerPrefs::StageRoundSetting(mSetting);
    GStageRound::SetStageRound(mSetting);
    CloseUI();
}

void UI_AutoLoop::B_StopWhenBattleLose() { UI_AutoLoop_cpp::Flip(mSetting.stopWhenBattleLose, mStopWhenLoseBox); }

void UI_AutoLoop::B_AutoUseAP() { UI_AutoLoop_cpp::Flip(mSetting.autoRecoverAp, mAutoAPBox); }

void UI_AutoLoop::B_AutoReborn() { UI_AutoLoop_cpp::Flip(mSetting.autoRebornBattle, mAutoRebornBox); }

void UI_AutoLoop::B_Shake() { UI_AutoLoop_cpp::Flip(mSetting.isShake, mShakeBox); }

void UI_AutoLoop::B_RandomFriend() {
    mChooseFriendBox.Choose();
    UI_AutoLoop_cpp::Flip(mSetting.isRandomFriend, mRandomFriendBox);
}

void UI_AutoLoop::B_TeamLvMax(engine::SceneObject* box) {
    // The handler sits on the box "B1"; its parent names the choice.
    engine::Transform* parent = box ? box->transform().parent() : nullptr;
    B_TeamLvMaxName(parent ? parent->object().name() : std::string());
}

void UI_AutoLoop::B_TeamLvMaxName(const std::string& boxName) {
    const std::string prefix = CHECK_BOX_STR;
    if (boxName.rfind(prefix, 0) != 0) return;
    const std::string digits = boxName.substr(prefix.size());
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return;
    const int n = std::atoi(digits.c_str());
    if (n < 1 || n > 256) return;
    mSetting.stopWhenCharLvMax = static_cast<std::uint8_t>(n - 1);
    mNotStopWhenTeamLvMaxBox.Choose(mSetting.stopWhenCharLvMax == 0);
    mStopWhenOneLvMaxBox.Choose(mSetting.stopWhenCharLvMax == 1);
    mStopWhenAllLvMaxBox.Choose(mSetting.stopWhenCharLvMax == 2);
}

// ---- the count buttons ----

std::int64_t UI_AutoLoop::StepOf(std::int64_t base, std::int32_t repeat) {
    if (repeat < 2) {
        mRecordAddCount = 0;
        mNowAddValue = base;
    }
    if (mRecordAddCount <= ADD_COUNT - 1 && mRecordAddCount * ADD_ONCE_COUNT + ADD_ONCE_COUNT < repeat) {
        mRecordAddCount += base;
        mNowAddValue = std::min<std::int64_t>(mRecordAddCount * mNowAddValue * ADD_VALUE, kBudgetCap);
    }
    return mNowAddValue;
}

std::int64_t UI_AutoLoop::AddCount(std::int64_t value, std::int64_t max, std::int64_t base, std::int32_t repeat,
                                   bool checkMax) {
    value = std::min<std::int64_t>(value + StepOf(base, repeat), kBudgetCap);
    if (checkMax) return value > max ? (base > 0 ? max - max % base : max) : value;
    return std::min(value, max);
}

std::int64_t UI_AutoLoop::ReduceCount(std::int64_t value, std::int64_t base, std::int64_t minVal, std::int32_t repeat) {
    return std::max(value - StepOf(base, repeat), minVal);
}

void UI_AutoLoop::B_RunCount(engine::SceneObject* button) {
    if (!button) return;
    if (Com_LongClick* hold = button->getComponent<Com_LongClick>(); hold && hold->mCheckSuccess()) return;
    mRecordAddCount = 0;
    mNowAddValue = 1;
    const bool add = button->name() == ADD_BTN_STR;
    engine::Transform* count = button->transform().parent();
    engine::Transform* owner = count ? count->parent() : nullptr;
    const std::string type = owner ? owner->object().name() : std::string();
    const auto m = static_cast<std::int64_t>(GFunction::CrystalsHeld());
    if (type == ROUND_TYPE_STR) {
        const std::int64_t max = GStageRound::RoundMaxCount();
        std::int64_t v = mSetting.roundCount;
        v = add ? std::min(v + 1, max) : std::max<std::int64_t>(v - 1, 1);
        mSetting.roundCount = static_cast<std::uint16_t>(std::max<std::int64_t>(v, 0));
    } else if (type == AP_TYPE_STR || type == REBORN_TYPE_STR) {
        const bool isAp = type == AP_TYPE_STR;
        std::int32_t& budget = isAp ? mSetting.useRecoverApCount : mSetting.useRebornBattleCount;
        const std::int64_t price = Price(isAp);
        mNowAddValue = price;
        std::int64_t v = budget;
        if (add) {
            v += price;
            if (v > m) v = price > 0 ? m - m % price : budget;
        } else {
            v -= price;
            if (v < 1) v = 0;
        }
        budget = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kBudgetCap));
    }
    mRecordAddCount = 0;
    RefreshCounts();
}

void UI_AutoLoop::Long_RoundCount(engine::SceneObject* button, std::int32_t repeat) {
    const std::int64_t max = GStageRound::RoundMaxCount();
    if (button && button->name() == ADD_BTN_STR)
        mSetting.roundCount = static_cast<std::uint16_t>(AddCount(mSetting.roundCount, max, 1, repeat, false));
    else
        mSetting.roundCount = static_cast<std::uint16_t>(ReduceCount(mSetting.roundCount, 1, 1, repeat));
    RefreshCounts();
}

void UI_AutoLoop::Long_ApCount(engine::SceneObject* button, std::int32_t repeat) {
    LongCrystalBudget(button, repeat, mSetting.useRecoverApCount, true);
}

void UI_AutoLoop::Long_RebornCount(engine::SceneObject* button, std::int32_t repeat) {
    LongCrystalBudget(button, repeat, mSetting.useRebornBattleCount, false);
}

void UI_AutoLoop::LongCrystalBudget(engine::SceneObject* button, std::int32_t repeat, std::int32_t& budget, bool isAp) {
    const std::int64_t price = Price(isAp);
    if (button && button->name() == ADD_BTN_STR)
        budget = static_cast<std::int32_t>(
            AddCount(budget, static_cast<std::int64_t>(GFunction::CrystalsHeld()), price, repeat, true));
    else
        budget = static_cast<std::int32_t>(ReduceCount(budget, price, 0, repeat));
    RefreshCounts();
}

// ---- progress, check and message panels ----

void UI_AutoLoop::InfoUI() {
    PutMask(mRoundInfoUI.get());
    const TStageRoundInfo& i = GStageRound::mRoundInfo;
    const auto part = [](std::int64_t used, std::int64_t all, std::int32_t word) {
        return UI_AutoLoop_cpp::Num(used) + u"/" + UI_AutoLoop_cpp::Num(all) + GFunction::GetCommStr(word);
    };
    kit::SetText(LabelAt("G3/L_Round"),
                 part(i.roundCount - i.roundLastCount, i.roundCount, UI_AutoLoop_cpp::kRoundsWord));
    kit::SetText(LabelAt("G3/L_Ap"),
                 part(i.recoverApCount - i.recoverApLastCount, i.recoverApCount, UI_AutoLoop_cpp::kCrystalWord));
    kit::SetText(LabelAt("G3/L_Reborn"), part(i.rebornBattleCount - i.rebornBattleLastCount, i.rebornBattleCount,
                                              UI_AutoLoop_cpp::kCrystalWord));
    PutReward(mRoundInfoUI.get());
    if (mRoundMask) mRoundMask->setActive(true);
}

void UI_AutoLoop::B_StopRound() {
    const TStageRoundInfo& i = GStageRound::mRoundInfo;
    const std::u16string text = GFunction::GetFormatCommStr(
        UI_AutoLoop_cpp::kStopAsk, GFunction::GetCommStr(UI_AutoLoop_cpp::kStopAskHead),
        i.roundCount - i.roundLastCount, i.roundCount, i.recoverApCount - i.recoverApLastCount, i.recoverApCount,
        i.rebornBattleCount - i.rebornBattleLastCount, i.rebornBattleCount);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        text,
        [](const std::vector<std::int32_t>&) { FrameTaskManager::StartFrameTaskEx(GStageRound::StageRoundFinish()); },
        nullptr, true, {});
}

void UI_AutoLoop::CheckUI() {
    PutMask(mRoundCheckUI.get());
    const auto onOff = [](bool on) { return GFunction::GetCommStr(on ? UI_AutoLoop_cpp::kOn : UI_AutoLoop_cpp::kOff); };
    kit::SetText(LabelAt("G2/L_Round"),
                 UI_AutoLoop_cpp::Num(mSetting.roundCount) + GFunction::GetCommStr(UI_AutoLoop_cpp::kRoundsWord));
    kit::SetText(LabelAt("G2/L_StopWhenLose"), onOff(mSetting.stopWhenBattleLose));
    kit::SetText(LabelAt("G2/L_AutoAp"), onOff(mSetting.autoRecoverAp));
    kit::SetText(LabelAt("G2/L_ApCount"), UI_AutoLoop_cpp::Num(mSetting.useRecoverApCount));
    kit::SetText(LabelAt("G2/L_AutoReborn"), onOff(mSetting.autoRebornBattle));
    kit::SetText(LabelAt("G2/L_RebornCount"), UI_AutoLoop_cpp::Num(mSetting.useRebornBattleCount));
    kit::SetText(LabelAt("G2/L_Friend"),
                 GFunction::GetCommStr(mSetting.isRandomFriend ? UI_AutoLoop_cpp::kRandomFriend
                                                               : UI_AutoLoop_cpp::kChosenFriend));
    const std::int32_t lv = mSetting.stopWhenCharLvMax == 0   ? UI_AutoLoop_cpp::kLvNever
                            : mSetting.stopWhenCharLvMax == 1 ? UI_AutoLoop_cpp::kLvOne
                            : mSetting.stopWhenCharLvMax == 2 ? UI_AutoLoop_cpp::kLvAll
                                                              : 0;
    kit::SetText(LabelAt("G2/L_Team"), lv ? GFunction::GetCommStr(lv) : std::u16string());
    kit::SetText(LabelAt("G2/L_Shake"), onOff(mSetting.isShake));
    if (mRoundMask) mRoundMask->setActive(true);
}

void UI_AutoLoop::RunOnce(Action& action) {
    Action once = std::move(action);
    action = nullptr;
    if (once) once();
}

void UI_AutoLoop::B_OK() {
    RunOnce(mYesCallback);
    CloseUI();
}

void UI_AutoLoop::B_Cancel() {
    RunOnce(mNoCallback);
    CloseAndDestroy();
}

void UI_AutoLoop::RoundMsgUI() {
    PutMask(mRoundMsgUI.get());
    if (mMsgCancelBtn) mMsgCancelBtn->setActive(static_cast<bool>(mNoCallback));
    kit::SetText(LabelAt("G4/L_Msg"), mMsg);
    kit::SetText(LabelAt("G4/L_TitleMsg"), mTitleMsg);
    if (engine::Panel* panel = mMsgPanel.get()) {
        panel->setDepth(mMsgBoxDepth);
        panel->setSortingOrder(mMsgBoxDepth);
    }
    if (mSetBtnStr) {
        kit::SetText(LabelAt("G4/B_Ok/Label"), mYesBtnStr);
        kit::SetText(LabelAt("G4/B_Cancel/Label"), mNoBtnStr);
    }
    PutReward(mRoundMsgUI.get());
    if (mRoundMask) mRoundMask->setActive(true);
}

void UI_AutoLoop::B_MsgOk() { B_OK(); }

void UI_AutoLoop::B_MsgCancel() {
    RunOnce(mNoCallback);
    CloseUI();
}

// ---- the reward list ----

void UI_AutoLoop::ClearRewardList() {
    for (THorizontalObect& row : mRewardList)
        if (engine::SceneObject* obj = row.groupObj.get()) engine::scene::destroy(obj);
    mRewardList.clear();
    mVerticalCount = 0;
}

void UI_AutoLoop::SetRewardObj() {
    ClearRewardList();
    mRowFills.fill(0);
    mNowDataIdx = mListIdx = mLastListIdx = mObjListIdx = 0;
    engine::Panel* panel = mRewardPanel.get();
    if (!panel || !mRewardSample) return;
    const std::vector<TCommItemData>& items = GStageRound::mRoundInfo.grandTotalBattleItem;
    const auto n = static_cast<std::int32_t>(items.size());
    const std::int32_t rows = (n + HORIZONTAL_COUNT - 1) / HORIZONTAL_COUNT;
    const std::int32_t objects = std::min(rows, VERTICAL_COUNT);
    for (std::int32_t b = 0; b < objects; ++b) {
        engine::SceneObject* group = engine::scene::createObject(
            "group_" + std::to_string(4 * b) + "_" + std::to_string(4 * b + 3), &panel->object());
        group->setLayer(panel->object().layer());
        group->transform().setLocalPosition({0.0f, LIST_ORI_POSITION_Y - BOX_SPACING_Y * b, 0.0f});
        THorizontalObect row;
        row.groupObj = group;
        for (std::int32_t i = 0; i < HORIZONTAL_COUNT; ++i) {
            engine::SceneObject* cell = engine::scene::instantiate(*mRewardSample, group);
            cell->setActive(true);
            cell->setName(std::to_string(4 * b + i));
            cell->transform().setLocalPosition({i * BOX_SPACING_X + LIST_ORI_POSITION_X, 0.0f, 0.0f});
            cell->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            AddBtnEvent(cell, "B_Reward", 0);
            row.cardAy[static_cast<std::size_t>(i)].rewardObj = cell;
        }
        mRewardList.push_back(std::move(row));
        SetRewardListData(mRewardList.back(), b, b);
    }
    mVerticalCount = rows;
    mMoveSpacing = BOX_SPACING_Y;
    mOriClipOffset = panel->clipOffset().y;
    mChkDragClipOffset = mOriClipOffset;
}

void UI_AutoLoop::SetRewardListData(THorizontalObect& row, std::int32_t dataRow, std::int32_t objIdx) {
    const std::vector<TCommItemData>& items = GStageRound::mRoundInfo.grandTotalBattleItem;
    if (engine::SceneObject* group = row.groupObj.get())
        group->setName("group_" + std::to_string(4 * dataRow) + "_" + std::to_string(4 * dataRow + 3));
    for (std::int32_t i = 0; i < HORIZONTAL_COUNT; ++i) {
        TReward& cell = row.cardAy[static_cast<std::size_t>(i)];
        const std::int32_t idx = 4 * dataRow + i;
        row.dataIdx[static_cast<std::size_t>(i)] = idx;
        const bool has = idx < static_cast<std::int32_t>(items.size());
        if (has) cell.SetReward(items[static_cast<std::size_t>(idx)], idx);
        if (engine::SceneObject* obj = cell.rewardObj.get()) obj->setActive(has);
    }
    if (objIdx >= 0 && objIdx < VERTICAL_COUNT) ++mRowFills[static_cast<std::size_t>(objIdx)];
}

void UI_AutoLoop::B_Reward(engine::SceneObject* cell) {
    if (!cell) return;
    for (const THorizontalObect& row : mRewardList)
        for (const TReward& r : row.cardAy) {
            if (r.rewardObj.get() != cell) continue;
            const std::uint8_t kind = r.itemData.itemKind;
            if (kind == 5 || kind == 8 || kind == 19) return;
            GFunction::OpenRewardDetail(r.itemData, UI_AutoLoop_cpp::kRewardDetailDepth);
            return;
        }
}

void UI_AutoLoop::update() {
    engine::Panel* panel = mRewardPanel.get();
    if (!panel || mVerticalCount <= VERTICAL_COUNT) return;
    const float y = panel->clipOffset().y;
    if (y == mChkDragClipOffset) return;
    if (mIsUpdateList) mListIdx = static_cast<std::int32_t>((mOriClipOffset - y) / mMoveSpacing);
    mChkDragClipOffset = y;
    mListIdx = std::clamp(mListIdx, 0, mVerticalCount - VERTICAL_COUNT);
    if (mListIdx != mLastListIdx) UpdateObjList();
}

void UI_AutoLoop::UpdateObjList() {
    if (mVerticalCount < VERTICAL_COUNT || mRewardList.size() < static_cast<std::size_t>(VERTICAL_COUNT)) return;
    const bool later = mLastListIdx < mListIdx;
    std::int32_t moves = std::abs(mListIdx - mLastListIdx);
    const auto rowY = [this](std::int32_t obj) {
        engine::SceneObject* g = mRewardList[static_cast<std::size_t>(obj)].groupObj.get();
        return g ? g->transform().localPosition().y : 0.0f;
    };
    const auto setY = [this](std::int32_t obj, float y) {
        if (engine::SceneObject* g = mRewardList[static_cast<std::size_t>(obj)].groupObj.get())
            g->transform().setLocalPosition({0.0f, y, 0.0f});
    };
    while (moves > 0) {
        std::int32_t moved = -1;
        std::int32_t dataRow = 0;
        if (later) {
            if (mNowDataIdx >= mVerticalCount - VERTICAL_COUNT) break;
            moved = mObjListIdx;
            const std::int32_t bottom = (mObjListIdx + VERTICAL_COUNT - 1) % VERTICAL_COUNT;
            setY(moved, rowY(bottom) - BOX_SPACING_Y);
            mObjListIdx = (mObjListIdx + 1) % VERTICAL_COUNT;
            dataRow = mNowDataIdx + VERTICAL_COUNT;
            ++mNowDataIdx;
        } else {
            if (mNowDataIdx <= 0) break;
            moved = (mObjListIdx + VERTICAL_COUNT - 1) % VERTICAL_COUNT;
            setY(moved, rowY(mObjListIdx) + BOX_SPACING_Y);
            mObjListIdx = moved;
            dataRow = mNowDataIdx - 1;
            --mNowDataIdx;
        }
        if (moves <= VERTICAL_COUNT) SetRewardListData(mRewardList[static_cast<std::size_t>(moved)], dataRow, moved);
        --moves;
    }
    mLastListIdx = mListIdx;
}

void UI_AutoLoop::onDestroy() {
    mRewardList.clear();
    UISingleton<UI_AutoLoop>::onDestroy();
}

ENGINE_METHODS(UI_AutoLoop, B_OpenRoundMode, B_Save, B_SettingCancel, B_StopWhenBattleLose, B_AutoUseAP, B_AutoReborn,
               B_RandomFriend, B_TeamLvMax, B_Shake, B_RunCount, B_OK, B_Cancel, B_StopRound, B_MsgOk, B_MsgCancel,
               B_Reward)
