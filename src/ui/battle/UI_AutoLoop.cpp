/*
 * Runs the repeat-battle screen, which shows one of four panels: settings, progress, a check
 * before the start, or a message. An opener stores the panel type, a working copy of the saved
 * setting and any callbacks, then shows the screen; OnShow leads to SetUI, which brings the chosen
 * panel into view and fills it. The setting buttons change only the working copy until B_Save
 * hands it to the preferences and to GStageRound. One mask and one reward group are shared by
 * moving them under the panel in use. The reward list draws GStageRound's total items with at most
 * five row objects, which update moves round as the player scrolls.
 */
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
#include "rules/texts/StageTexts.h"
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

// The constant's initializer does the real work: its comma expression stores OpenStopMsg in
// BattleScreenCalls::sOpenStopMsg and then yields true.
bool UI_AutoLoop::BattleScreenCallsSet() { return UI_AutoLoop_cpp::kBattleScreenCallsSet; }

namespace UI_AutoLoop_cpp {

// The buttons' text colour and backgrounds; the names of the check boxes, the count buttons and the count rows;
// the count steps; and the reward list's grid, spacing and first place.
constexpr const char* BTN_COLOR_STR = "[c][692F00FF]";
constexpr const char* BTN_BG_OPEN_STR = "btn_022";
constexpr const char* BTN_BG_CLOSE_STR = "btn_002";
constexpr const char* CHECK_BOX_STR = "CheckBox";
constexpr const char* ADD_BTN_STR = "B2";
constexpr const char* REDUCE_BTN_STR = "B1";
constexpr const char* AP_TYPE_STR = "Ap";
constexpr const char* ROUND_TYPE_STR = "RoundCount";
constexpr const char* REBORN_TYPE_STR = "Reborn";
// Used by StepOf, which multiplies by it each time a held button speeds up.
constexpr std::int32_t ADD_VALUE = 2;
// Compared with the sum of the added bases, not with a number of raises: a base of 1 allows ten
// raises, a base of 50 only one.
constexpr std::int32_t ADD_COUNT = 10;
constexpr std::int32_t ADD_ONCE_COUNT = 15;
// The row names and item indices are worked out with a literal 4, so another width has to be
// changed there as well, and cardAy and dataIdx need room for it.
constexpr std::int32_t HORIZONTAL_COUNT = 4;
// The number of row objects that exist at once, however many items there are. mRowFills is indexed
// up to it as well.
constexpr std::int32_t VERTICAL_COUNT = 5;
constexpr float BOX_SPACING_Y = 160.0f;
constexpr float BOX_SPACING_X = 140.0f;
constexpr float LIST_ORI_POSITION_Y = 30.0f;
constexpr float LIST_ORI_POSITION_X = -230.0f;
constexpr float kAway = 10000.0f;
constexpr float kTickFade = 0.08f;
constexpr int kLongPressTolerance = 80;
constexpr float kLongPressHold = 0.15f;
constexpr std::int32_t kRewardDetailDepth = 498;

std::u16string Num(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }

void PlaceX(engine::SceneObject* panel, float x) {
    if (!panel) return;
    const engine::Vec3 at = panel->transform().localPosition();
    panel->transform().setLocalPosition({x, at.y, at.z});
}

// The scale and position are local, so they are set after the new parent. Without resetPos the
// child's local position is not written, which the mask uses; the reward group is put at the
// panel's origin.
void Adopt(engine::SceneObject* child, engine::SceneObject* parent, bool resetPos) {
    if (!child || !parent) return;
    child->transform().setParent(&parent->transform(), false);
    child->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (resetPos) child->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

// A choice the player flips, and its box along with it.
template <class Box>
void Flip(bool& choice, Box& box) {
    // The box gets no value from here: it works out its own new state from its tick.
    choice = !choice;
    box.Choose();
}

}  // namespace UI_AutoLoop_cpp

// ---- the nested records ----

void UI_AutoLoop::TCheckBox::SetChoose(bool on) {
    // Sets the tick at once, for filling a panel; the Choose overloads fade it in answer to a
    // press.
    if (engine::Sprite* tick = checkObj.get()) tick->setAlpha(on ? 1.0f : 0.0f);
}

void UI_AutoLoop::TCheckBox::Choose(bool on) {
    if (engine::Sprite* tick = checkObj.get())
        TweenUtil::FadeAlpha(*tick, on ? 1.0f : 0.0f, UI_AutoLoop_cpp::kTickFade, 0.0f, TweenUtil::Ease::Linear, {});
}

// Only a tick at exactly full alpha turns off. Without a tick the result is true and nothing
// fades.
bool UI_AutoLoop::TCheckBox::Choose() {
    engine::Sprite* tick = checkObj.get();
    const bool on = !(tick && tick->alpha() == 1.0f);
    Choose(on);
    return on;
}

// The item is stored before the cell is checked, because B_Reward later reads it from this record.
// The index is the place in the whole item list, not in the row.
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

// Unlike OpenSettingUI, this shows the saved budgets as they are, without cutting them to the
// crystals held.
void UI_AutoLoop::OpenCheckUI(Action yesCallback, Action noCallback) {
    UI_AutoLoop* s = Inst();
    s->mYesCallback = std::move(yesCallback);
    s->mNoCallback = std::move(noCallback);
    s->mSetting = GPlayerPrefs::StageRoundSetting();
    s->mUIType = EUIType::Check;
    s->Show(true);
}

// An empty noCallback also hides the cancel button, and the two button texts are used only when
// isSetBtnStr is true. Show comes last because filling the panel reads everything stored here.
void UI_AutoLoop::OpenStopMsg(std::u16string titleStr, std::u16string msg, Action yesCallback, Action noCallback,
                              bool isSetBtnStr, std::u16string yesBtnStr, std::u16string noBtnStr,
                              std::int32_t boxDepth) {
    UI_AutoLoop* s = Inst();
    s->mYesCallback = std::move(yesCallback);
    s->mNoCallback = std::move(noCallback);
    s->mMsgBox.mTitleMsg = std::move(titleStr);
    s->mMsgBox.mMsg = std::move(msg);
    s->mMsgBox.mSetBtnStr = isSetBtnStr;
    s->mMsgBox.mYesBtnStr = std::move(yesBtnStr);
    s->mMsgBox.mNoBtnStr = std::move(noBtnStr);
    s->mMsgBox.mMsgBoxDepth = boxDepth;
    s->mSetting = GPlayerPrefs::StageRoundSetting();
    s->mUIType = EUIType::MsgBox;
    s->Show(true);
}

// The explore screen's button is refreshed here, so a changed setting has to be stored before this
// call, as B_Save does.
void UI_AutoLoop::CloseUI() {
    if (GStageRound::IsNowStageRound() && UI_MsgBox::ExistAndVisible()) UI_MsgBox::Inst()->CloseMsg();
    if (UI_ExploreSetting::ExistAndVisible()) UI_ExploreSetting::Inst()->UpdateStageRoundBtn();
    ClearRewardList();
    CloseAndDestroy();
}

// ---- loading and showing ----

void UI_AutoLoop::SettingPanel::bind(const UI_AutoLoop& screen) {
    // Every box path ends at the pressable "B1"; Box looks for the tick in "S1" below it.
    mRoundSettingUI = screen.FindInLayout("G1");
    mSettingMask = screen.FindInLayout("G1/SettingMask");
    mStopWhenLoseBox = screen.Box("G1/RoundCount/CheckBox/B1");
    mAutoAPBox = screen.Box("G1/Ap/CheckBox/B1");
    mAutoRebornBox = screen.Box("G1/Reborn/CheckBox/B1");
    mChooseFriendBox = screen.Box("G1/Friend/CheckBox1/B1");
    mRandomFriendBox = screen.Box("G1/Friend/CheckBox2/B1");
    mNotStopWhenTeamLvMaxBox = screen.Box("G1/Team/CheckBox1/B1");
    mStopWhenOneLvMaxBox = screen.Box("G1/Team/CheckBox2/B1");
    mStopWhenAllLvMaxBox = screen.Box("G1/Team/CheckBox3/B1");
    mShakeBox = screen.Box("G1/Shake/CheckBox1/B1");
}

void UI_AutoLoop::RewardsPanel::bind(const UI_AutoLoop& screen) {
    mRoundInfoUI = screen.FindInLayout("G3");
    mRewardGroup = screen.FindInLayout("Reward");
    // The group is found at the layout's top level, outside G3 and G4, and PutReward later moves
    // it under one of them. The sample cell only serves as a template: it is hidden here, and each
    // clone is switched on by itself.
    mRewardPanel = screen.FindInLayout<engine::Panel>("Reward/RewardPanel");
    mRewardSample = screen.FindInLayout("Reward/RewardObject");
    if (mRewardSample) mRewardSample->setActive(false);
}

void UI_AutoLoop::MsgBoxPanel::bind(const UI_AutoLoop& screen) {
    mRoundMsgUI = screen.FindInLayout("G4");
    mMsgPanel = screen.FindInLayout<engine::Panel>("G4");
    mMsgCancelBtn = screen.FindInLayout("G4/B_Cancel");
}

void UI_AutoLoop::OnLoadComplete() {
    mRoundCheckUI = FindInLayout("G2");
    mRoundMask = FindInLayout("Mask");
    mSettingPanel.bind(*this);
    mRewards.bind(*this);
    mMsgBox.bind(*this);

    // Handlers are bound by name, and the same names stand in the ENGINE_METHODS list at the end.
    Bind("G1/B_Open", "B_OpenRoundMode");
    Bind("G1/B_Ok", "B_Save");
    Bind("G1/B_Cancel", "B_SettingCancel");
    Bind("G1/RoundCount/CheckBox/B1", "B_StopWhenBattleLose");
    Bind("G1/Ap/CheckBox/B1", "B_AutoUseAP");
    Bind("G1/Reborn/CheckBox/B1", "B_AutoReborn");
    // Both friend boxes share one handler, since they show the two sides of a single flag.
    Bind("G1/Friend/CheckBox1/B1", "B_RandomFriend");
    Bind("G1/Friend/CheckBox2/B1", "B_RandomFriend");
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        Bind(std::string("G1/Team/") + box + "/B1", "B_TeamLvMax");
    Bind("G1/Shake/CheckBox1/B1", "B_Shake");
    for (const char* type :
         {UI_AutoLoop_cpp::ROUND_TYPE_STR, UI_AutoLoop_cpp::AP_TYPE_STR, UI_AutoLoop_cpp::REBORN_TYPE_STR}) {
        for (const char* name : {UI_AutoLoop_cpp::ADD_BTN_STR, UI_AutoLoop_cpp::REDUCE_BTN_STR}) {
            engine::SceneObject* button = FindInLayout(std::string("G1/") + type + "/CrystalCount/" + name);
            if (!button) continue;
            // One button takes both a click and a hold. B_RunCount steps once, the hold callback
            // keeps stepping, and B_RunCount ignores the click that belongs to a successful hold.
            AddBtnEvent(button, "B_RunCount", 0);
            Com_LongClick* hold = G_EventLongClick::Get(*button);
            hold->SetErrorValue(UI_AutoLoop_cpp::kLongPressTolerance);
            hold->SetOnLongClick_Duration(UI_AutoLoop_cpp::kLongPressHold);
            // Held as a string so that the comparisons in the callback compare text and not
            // pointers.
            const std::string kind = type;
            hold->onLongClick_Continued = [this, kind](engine::SceneObject* obj, int repeat) {
                if (kind == UI_AutoLoop_cpp::ROUND_TYPE_STR)
                    Long_RoundCount(obj, repeat);
                else if (kind == UI_AutoLoop_cpp::AP_TYPE_STR)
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

// A missing button is logged and passed over, so the rest of the screen still gets its handlers.
void UI_AutoLoop::Bind(const std::string& path, std::string_view handler) {
    engine::SceneObject* button = FindInLayout(path);
    if (!button) {
        engine::logf(engine::LogLevel::Warning, "UI_AutoLoop", "no button {}", path);
        return;
    }
    AddBtnEvent(button, handler, 0);
}

// Either reference may stay empty when the layout lacks the object; SetChoose and Choose check the
// tick before using it.
UI_AutoLoop::TCheckBox UI_AutoLoop::Box(const std::string& path) const {
    TCheckBox box;
    box.boxObj = FindInLayout(path);
    box.checkObj = FindInLayout<engine::Sprite>(path + "/S1");
    return box;
}

void UI_AutoLoop::SetUI() {
    // Panels are moved sideways and not switched off: for Check, G2 goes to x 0 while G1, G3 and
    // G4 go to x 10000. Their y and z stay.
    const std::array<std::pair<engine::SceneObject*, EUIType>, 4> panels{
        {{mSettingPanel.mRoundSettingUI.get(), EUIType::Setting},
         {mRewards.mRoundInfoUI.get(), EUIType::Info},
         {mRoundCheckUI.get(), EUIType::Check},
         {mMsgBox.mRoundMsgUI.get(), EUIType::MsgBox}}};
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

// The mask is hidden while a panel is being filled; each of the four fill methods switches it on
// again as its last step.
void UI_AutoLoop::PutMask(engine::SceneObject* panel) {
    if (!mRoundMask) return;
    UI_AutoLoop_cpp::Adopt(mRoundMask.get(), panel, false);
    mRoundMask->setActive(false);
}

// The list is rebuilt on each call, so it starts at the top with the items held at that moment.
void UI_AutoLoop::PutReward(engine::SceneObject* panel) {
    UI_AutoLoop_cpp::Adopt(mRewards.mRewardGroup.get(), panel, true);
    SetRewardObj();
}

// ---- the setting panel ----

void UI_AutoLoop::SettingUI() {
    PutMask(mSettingPanel.mRoundSettingUI.get());
    // With the mode off the counts are shown as zero. This touches the working copy only, so the
    // stored setting keeps its numbers unless the player saves.
    if (!mSetting.isOpenRoundMode) {
        mSetting.roundCount = 0;
        mSetting.useRecoverApCount = 0;
        mSetting.useRebornBattleCount = 0;
    }
    SetModeLook();
    mSettingPanel.mStopWhenLoseBox.SetChoose(mSetting.stopWhenBattleLose);
    mSettingPanel.mAutoAPBox.SetChoose(mSetting.autoRecoverAp);
    mSettingPanel.mAutoRebornBox.SetChoose(mSetting.autoRebornBattle);
    mSettingPanel.mChooseFriendBox.SetChoose(!mSetting.isRandomFriend);
    mSettingPanel.mRandomFriendBox.SetChoose(mSetting.isRandomFriend);
    // The three team boxes show one value, 0, 1 or 2, so at most one of them is ticked.
    mSettingPanel.mNotStopWhenTeamLvMaxBox.SetChoose(mSetting.stopWhenCharLvMax == 0);
    mSettingPanel.mStopWhenOneLvMaxBox.SetChoose(mSetting.stopWhenCharLvMax == 1);
    mSettingPanel.mStopWhenAllLvMaxBox.SetChoose(mSetting.stopWhenCharLvMax == 2);
    mSettingPanel.mShakeBox.SetChoose(mSetting.isShake);
    RefreshCounts();
    if (mRoundMask) mRoundMask->setActive(true);
}

// With the mode off the mask object covers the settings. The colour code is put before the word
// only in the on state.
void UI_AutoLoop::SetModeLook() {
    const bool on = mSetting.isOpenRoundMode;
    if (mSettingPanel.mSettingMask) mSettingPanel.mSettingMask->setActive(!on);
    const std::u16string word = GFunction::GetCommStr(on ? StageTexts::RepeatOn : StageTexts::RepeatOff);
    kit::SetText(LabelAt("G1/B_Open/Label"), on ? engine::text::toUtf16(UI_AutoLoop_cpp::BTN_COLOR_STR) + word : word);
    if (engine::Sprite* back = FindInLayout<engine::Sprite>("G1/B_Open/Background"))
        back->setSpriteName(on ? UI_AutoLoop_cpp::BTN_BG_OPEN_STR : UI_AutoLoop_cpp::BTN_BG_CLOSE_STR);
}

// The labels do not follow the setting by themselves, so each method that changes a count has to
// call this afterwards.
void UI_AutoLoop::RefreshCounts() {
    kit::SetText(LabelAt("G1/RoundCount/CrystalCount/L_Num"), UI_AutoLoop_cpp::Num(mSetting.roundCount));
    kit::SetText(LabelAt("G1/Ap/CrystalCount/L_Num"), UI_AutoLoop_cpp::Num(mSetting.useRecoverApCount));
    kit::SetText(LabelAt("G1/Reborn/CrystalCount/L_Num"), UI_AutoLoop_cpp::Num(mSetting.useRebornBattleCount));
}

std::int64_t UI_AutoLoop::Price(bool isAp) {
    return GFunction::GetStoreSave(isAp ? EProductType::APRecover : EProductType::BattleReborn).Price;
}

// A budget above the crystals held falls to the largest multiple of the price that they cover: 500
// with 230 crystals at a price of 50 becomes 230 - 30 = 200.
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
    // Switching on starts from the highest round count with both budgets at zero; switching off
    // clears all three. The ticked options keep their state either way.
    mSetting.roundCount = mSetting.isOpenRoundMode ? GStageRound::RoundMaxCount() : 0;
    mSetting.useRecoverApCount = 0;
    mSetting.useRebornBattleCount = 0;
    RefreshCounts();
}

void UI_AutoLoop::B_Save() {
    // The setting goes both to the preferences, for the next opening, and to GStageRound, for the
    // rounds themselves. CloseUI has to follow, since it refreshes the explore button.
    GPlayerPrefs::StageRoundSetting(mSetting);
    GStageRound::SetStageRound(mSetting);
    CloseUI();
}

void UI_AutoLoop::B_StopWhenBattleLose() {
    UI_AutoLoop_cpp::Flip(mSetting.stopWhenBattleLose, mSettingPanel.mStopWhenLoseBox);
}

void UI_AutoLoop::B_AutoUseAP() { UI_AutoLoop_cpp::Flip(mSetting.autoRecoverAp, mSettingPanel.mAutoAPBox); }

void UI_AutoLoop::B_AutoReborn() { UI_AutoLoop_cpp::Flip(mSetting.autoRebornBattle, mSettingPanel.mAutoRebornBox); }

void UI_AutoLoop::B_Shake() { UI_AutoLoop_cpp::Flip(mSetting.isShake, mSettingPanel.mShakeBox); }

void UI_AutoLoop::B_RandomFriend() {
    // Both ticks change together, so pressing the box that is already ticked also switches to the
    // other choice.
    mSettingPanel.mChooseFriendBox.Choose();
    UI_AutoLoop_cpp::Flip(mSetting.isRandomFriend, mSettingPanel.mRandomFriendBox);
}

void UI_AutoLoop::B_TeamLvMax(engine::SceneObject* box) {
    // The handler sits on the box "B1"; its parent names the choice.
    engine::Transform* parent = box ? box->transform().parent() : nullptr;
    // A missing box or parent becomes an empty name, which B_TeamLvMaxName rejects without
    // changing anything.
    B_TeamLvMaxName(parent ? parent->object().name() : std::string());
}

// Turns the box name into the stored value: "CheckBox2" gives n = 2 and stores 1, which ticks the
// second box.
void UI_AutoLoop::B_TeamLvMaxName(const std::string& boxName) {
    const std::string prefix = UI_AutoLoop_cpp::CHECK_BOX_STR;
    if (boxName.rfind(prefix, 0) != 0) return;
    const std::string digits = boxName.substr(prefix.size());
    // At most three digits keep atoi within range, and a name with anything else after the prefix
    // is ignored.
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return;
    const int n = std::atoi(digits.c_str());
    // The upper bound is 256 because n - 1 has to fit in eight bits.
    if (n < 1 || n > 256) return;
    mSetting.stopWhenCharLvMax = static_cast<std::uint8_t>(n - 1);
    mSettingPanel.mNotStopWhenTeamLvMaxBox.Choose(mSetting.stopWhenCharLvMax == 0);
    mSettingPanel.mStopWhenOneLvMaxBox.Choose(mSetting.stopWhenCharLvMax == 1);
    mSettingPanel.mStopWhenAllLvMaxBox.Choose(mSetting.stopWhenCharLvMax == 2);
}

// ---- the count buttons ----

std::int64_t UI_AutoLoop::StepOf(std::int64_t base, std::int32_t repeat) {
    // A repeat below 2 marks the start of a new hold, so the step returns to the base and nothing
    // is left over from the last hold.
    if (repeat < 2) {
        mRecordAddCount = 0;
        mNowAddValue = base;
    }
    // The step grows as the hold goes on. With base 1 it is 1 through repeat 15, then 1 * 1 * 2 =
    // 2 from repeat 16, 2 * 2 * 2 = 8 from repeat 31 and 3 * 8 * 2 = 48 from repeat 46, limited by
    // kBudgetCap.
    if (mRecordAddCount <= UI_AutoLoop_cpp::ADD_COUNT - 1 &&
        mRecordAddCount * UI_AutoLoop_cpp::ADD_ONCE_COUNT + UI_AutoLoop_cpp::ADD_ONCE_COUNT < repeat) {
        mRecordAddCount += base;
        mNowAddValue = std::min<std::int64_t>(mRecordAddCount * mNowAddValue * UI_AutoLoop_cpp::ADD_VALUE, kBudgetCap);
    }
    return mNowAddValue;
}

// Two ways to stop at the limit. With checkMax the value falls to a whole multiple of base: 200 +
// 50 against a maximum of 230 gives 200. Without it the value simply stops at max. The check on
// base avoids a division by zero when there is no price.
std::int64_t UI_AutoLoop::AddCount(std::int64_t value, std::int64_t max, std::int64_t base, std::int32_t repeat,
                                   bool checkMax) {
    value = std::min<std::int64_t>(value + StepOf(base, repeat), kBudgetCap);
    if (checkMax) return value > max ? (base > 0 ? max - max % base : max) : value;
    return std::min(value, max);
}

// The floor is the caller's choice: 1 for rounds, 0 for the crystal budgets.
std::int64_t UI_AutoLoop::ReduceCount(std::int64_t value, std::int64_t base, std::int64_t minVal, std::int32_t repeat) {
    return std::max(value - StepOf(base, repeat), minVal);
}

void UI_AutoLoop::B_RunCount(engine::SceneObject* button) {
    if (!button) return;
    // A hold has already changed the count, so its closing click must not add one more step.
    if (Com_LongClick* hold = button->getComponent<Com_LongClick>(); hold && hold->mCheckSuccess()) return;
    mRecordAddCount = 0;
    mNowAddValue = 1;
    const bool add = button->name() == UI_AutoLoop_cpp::ADD_BTN_STR;
    // What is being counted comes from the layout: the button sits in "CrystalCount", whose parent
    // is named "RoundCount", "Ap" or "Reborn". Renaming one of these in the layout would make the
    // press do nothing.
    engine::Transform* count = button->transform().parent();
    engine::Transform* owner = count ? count->parent() : nullptr;
    const std::string type = owner ? owner->object().name() : std::string();
    const auto m = static_cast<std::int64_t>(GFunction::CrystalsHeld());
    if (type == UI_AutoLoop_cpp::ROUND_TYPE_STR) {
        const std::int64_t max = GStageRound::RoundMaxCount();
        std::int64_t v = mSetting.roundCount;
        v = add ? std::min(v + 1, max) : std::max<std::int64_t>(v - 1, 1);
        mSetting.roundCount = static_cast<std::uint16_t>(std::max<std::int64_t>(v, 0));
    } else if (type == UI_AutoLoop_cpp::AP_TYPE_STR || type == UI_AutoLoop_cpp::REBORN_TYPE_STR) {
        const bool isAp = type == UI_AutoLoop_cpp::AP_TYPE_STR;
        std::int32_t& budget = isAp ? mSetting.useRecoverApCount : mSetting.useRebornBattleCount;
        const std::int64_t price = Price(isAp);
        mNowAddValue = price;
        std::int64_t v = budget;
        if (add) {
            v += price;
            // Past the crystals held, the budget goes to the largest payable multiple: 100 + 50
            // with 120 crystals gives 120 - 20 = 100. Without a price it stays as it was.
            if (v > m) v = price > 0 ? m - m % price : budget;
        } else {
            v -= price;
            // A budget smaller than one price drops to zero: 30 - 50 becomes 0 and not -20.
            if (v < 1) v = 0;
        }
        budget = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kBudgetCap));
    }
    mRecordAddCount = 0;
    RefreshCounts();
}

void UI_AutoLoop::Long_RoundCount(engine::SceneObject* button, std::int32_t repeat) {
    const std::int64_t max = GStageRound::RoundMaxCount();
    // The name decides the direction: any button other than "B2", or none, counts down. The same
    // holds for the crystal budgets.
    if (button && button->name() == UI_AutoLoop_cpp::ADD_BTN_STR)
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

// Shared by both crystal budgets. The reference points into mSetting, so the new value is stored
// directly; adding keeps to whole prices within the crystals held, reducing stops at 0.
void UI_AutoLoop::LongCrystalBudget(engine::SceneObject* button, std::int32_t repeat, std::int32_t& budget, bool isAp) {
    const std::int64_t price = Price(isAp);
    if (button && button->name() == UI_AutoLoop_cpp::ADD_BTN_STR)
        budget = static_cast<std::int32_t>(
            AddCount(budget, static_cast<std::int64_t>(GFunction::CrystalsHeld()), price, repeat, true));
    else
        budget = static_cast<std::int32_t>(ReduceCount(budget, price, 0, repeat));
    RefreshCounts();
}

// ---- progress, check and message panels ----

void UI_AutoLoop::InfoUI() {
    PutMask(mRewards.mRoundInfoUI.get());
    const TStageRoundInfo& i = GStageRound::mRoundInfo;
    // The round info holds totals and what is left, so the used part is their difference: 10
    // rounds with 7 left reads 3/10.
    const auto part = [](std::int64_t used, std::int64_t all, std::int32_t word) {
        return UI_AutoLoop_cpp::Num(used) + u"/" + UI_AutoLoop_cpp::Num(all) + GFunction::GetCommStr(word);
    };
    kit::SetText(LabelAt("G3/L_Round"), part(i.roundCount - i.roundLastCount, i.roundCount, StageTexts::RepeatRounds));
    kit::SetText(LabelAt("G3/L_Ap"),
                 part(i.recoverApCount - i.recoverApLastCount, i.recoverApCount, StageTexts::RepeatCrystals));
    kit::SetText(LabelAt("G3/L_Reborn"),
                 part(i.rebornBattleCount - i.rebornBattleLastCount, i.rebornBattleCount, StageTexts::RepeatCrystals));
    PutReward(mRewards.mRoundInfoUI.get());
    if (mRoundMask) mRoundMask->setActive(true);
}

void UI_AutoLoop::B_StopRound() {
    const TStageRoundInfo& i = GStageRound::mRoundInfo;
    // The arguments fill the text's places in this order: the heading, then used and total for
    // rounds, action-point crystals and reborn crystals.
    const std::u16string text = GFunction::GetFormatCommStr(
        StageTexts::RepeatStopAsk, GFunction::GetCommStr(StageTexts::RepeatStopHead), i.roundCount - i.roundLastCount,
        i.roundCount, i.recoverApCount - i.recoverApLastCount, i.recoverApCount,
        i.rebornBattleCount - i.rebornBattleLastCount, i.rebornBattleCount);
    // Only the yes button ends the rounds, by starting the finishing task; pressing no has no
    // callback.
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        text,
        [](const std::vector<std::int32_t>&) { FrameTaskManager::StartFrameTaskEx(GStageRound::StageRoundFinish()); },
        nullptr, true, {});
}

void UI_AutoLoop::CheckUI() {
    PutMask(mRoundCheckUI.get());
    const auto onOff = [](bool on) { return GFunction::GetCommStr(on ? StageTexts::RepeatOn : StageTexts::RepeatOff); };
    kit::SetText(LabelAt("G2/L_Round"),
                 UI_AutoLoop_cpp::Num(mSetting.roundCount) + GFunction::GetCommStr(StageTexts::RepeatRounds));
    kit::SetText(LabelAt("G2/L_StopWhenLose"), onOff(mSetting.stopWhenBattleLose));
    kit::SetText(LabelAt("G2/L_AutoAp"), onOff(mSetting.autoRecoverAp));
    kit::SetText(LabelAt("G2/L_ApCount"), UI_AutoLoop_cpp::Num(mSetting.useRecoverApCount));
    kit::SetText(LabelAt("G2/L_AutoReborn"), onOff(mSetting.autoRebornBattle));
    kit::SetText(LabelAt("G2/L_RebornCount"), UI_AutoLoop_cpp::Num(mSetting.useRebornBattleCount));
    kit::SetText(LabelAt("G2/L_Friend"),
                 GFunction::GetCommStr(mSetting.isRandomFriend ? StageTexts::RepeatRandomFriend
                                                               : StageTexts::RepeatChosenFriend));
    // A value above 2 has no text here; the 0 then leaves the label empty instead of asking for a
    // text.
    const std::int32_t lv = mSetting.stopWhenCharLvMax == 0   ? StageTexts::RepeatLvNever
                            : mSetting.stopWhenCharLvMax == 1 ? StageTexts::RepeatLvOne
                            : mSetting.stopWhenCharLvMax == 2 ? StageTexts::RepeatLvAll
                                                              : 0;
    kit::SetText(LabelAt("G2/L_Team"), lv ? GFunction::GetCommStr(lv) : std::u16string());
    kit::SetText(LabelAt("G2/L_Shake"), onOff(mSetting.isShake));
    if (mRoundMask) mRoundMask->setActive(true);
}

// The action is taken out and cleared before it runs. A second press therefore finds nothing to
// call, and a callback that opens this screen again can store a new action without having it wiped
// afterwards.
void UI_AutoLoop::RunOnce(Action& action) {
    Action once = std::move(action);
    action = nullptr;
    if (once) once();
}

void UI_AutoLoop::B_OK() {
    RunOnce(mYesCallback);
    CloseUI();
}

// Closes directly and so skips the extra steps of CloseUI: no message box is closed and the
// explore button is not refreshed. B_MsgCancel goes through CloseUI instead. The progress panel's
// cancel button comes here too, where an empty action is passed over.
void UI_AutoLoop::B_Cancel() {
    RunOnce(mNoCallback);
    CloseAndDestroy();
}

void UI_AutoLoop::RoundMsgUI() {
    PutMask(mMsgBox.mRoundMsgUI.get());
    // Cancel is offered only when there is something for it to call.
    if (mMsgBox.mMsgCancelBtn) mMsgBox.mMsgCancelBtn->setActive(static_cast<bool>(mNoCallback));
    kit::SetText(LabelAt("G4/L_Msg"), mMsgBox.mMsg);
    kit::SetText(LabelAt("G4/L_TitleMsg"), mMsgBox.mTitleMsg);
    if (engine::Panel* panel = mMsgBox.mMsgPanel.get()) {
        panel->setDepth(mMsgBox.mMsgBoxDepth);
        panel->setSortingOrder(mMsgBox.mMsgBoxDepth);
    }
    // When no button texts were given, the labels are not touched.
    if (mMsgBox.mSetBtnStr) {
        kit::SetText(LabelAt("G4/B_Ok/Label"), mMsgBox.mYesBtnStr);
        kit::SetText(LabelAt("G4/B_Cancel/Label"), mMsgBox.mNoBtnStr);
    }
    PutReward(mMsgBox.mRoundMsgUI.get());
    if (mRoundMask) mRoundMask->setActive(true);
}

void UI_AutoLoop::B_MsgOk() { B_OK(); }

void UI_AutoLoop::B_MsgCancel() {
    RunOnce(mNoCallback);
    CloseUI();
}

// ---- the reward list ----

void UI_AutoLoop::ClearRewardList() {
    // Only the group objects are destroyed by name here; the cells were created as their children
    // and go with them.
    for (THorizontalObect& row : mRewards.mRewardList)
        if (engine::SceneObject* obj = row.groupObj.get()) engine::scene::destroy(obj);
    mRewards.mRewardList.clear();
    // A row count of zero also makes update return early, so no scrolling is handled for a cleared
    // list.
    mRewards.mVerticalCount = 0;
}

void UI_AutoLoop::SetRewardObj() {
    ClearRewardList();
    mRewards.mRowFills.fill(0);
    // All scroll indices restart together: the top object, its item row and the last handled
    // position have to agree before UpdateObjList runs again.
    mRewards.mNowDataIdx = mRewards.mListIdx = mRewards.mLastListIdx = mRewards.mObjListIdx = 0;
    engine::Panel* panel = mRewards.mRewardPanel.get();
    if (!panel || !mRewards.mRewardSample) return;
    const std::vector<TCommItemData>& items = GStageRound::mRoundInfo.grandTotalBattleItem;
    const auto n = static_cast<std::int32_t>(items.size());
    // Rounds up, so 9 items need 3 rows. With 30 items there are 8 rows but only 5 objects; the
    // other rows appear when scrolling reuses an object.
    const std::int32_t rows = (n + UI_AutoLoop_cpp::HORIZONTAL_COUNT - 1) / UI_AutoLoop_cpp::HORIZONTAL_COUNT;
    const std::int32_t objects = std::min(rows, UI_AutoLoop_cpp::VERTICAL_COUNT);
    for (std::int32_t b = 0; b < objects; ++b) {
        engine::SceneObject* group = engine::scene::createObject(
            "group_" + std::to_string(4 * b) + "_" + std::to_string(4 * b + 3), &panel->object());
        group->setLayer(panel->object().layer());
        // Rows go downwards from y 30 in steps of 160: 30, -130, -290, -450, -610.
        group->transform().setLocalPosition(
            {0.0f, UI_AutoLoop_cpp::LIST_ORI_POSITION_Y - UI_AutoLoop_cpp::BOX_SPACING_Y * b, 0.0f});
        THorizontalObect row;
        row.groupObj = group;
        for (std::int32_t i = 0; i < UI_AutoLoop_cpp::HORIZONTAL_COUNT; ++i) {
            engine::SceneObject* cell = engine::scene::instantiate(*mRewards.mRewardSample, group);
            cell->setActive(true);
            cell->setName(std::to_string(4 * b + i));
            // The four cells of a row stand at x -230, -90, 50 and 190.
            cell->transform().setLocalPosition(
                {i * UI_AutoLoop_cpp::BOX_SPACING_X + UI_AutoLoop_cpp::LIST_ORI_POSITION_X, 0.0f, 0.0f});
            cell->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            AddBtnEvent(cell, "B_Reward", 0);
            row.cardAy[static_cast<std::size_t>(i)].rewardObj = cell;
        }
        mRewards.mRewardList.push_back(std::move(row));
        // At the start, object and item row have the same number; they part once the list is
        // scrolled.
        SetRewardListData(mRewards.mRewardList.back(), b, b);
    }
    mRewards.mVerticalCount = rows;
    mRewards.mMoveSpacing = UI_AutoLoop_cpp::BOX_SPACING_Y;
    // Scrolling is measured from the panel's offset at this moment, so it is the zero point for
    // update.
    mRewards.mOriClipOffset = panel->clipOffset().y;
    mRewards.mChkDragClipOffset = mRewards.mOriClipOffset;
}

// Fills one row object with the items of dataRow, both when the list is built and when a row is
// reused. With 10 items, row 2 covers indices 8 to 11: cells 8 and 9 are shown, 10 and 11 are
// hidden.
void UI_AutoLoop::SetRewardListData(THorizontalObect& row, std::int32_t dataRow, std::int32_t objIdx) {
    const std::vector<TCommItemData>& items = GStageRound::mRoundInfo.grandTotalBattleItem;
    if (engine::SceneObject* group = row.groupObj.get())
        group->setName("group_" + std::to_string(4 * dataRow) + "_" + std::to_string(4 * dataRow + 3));
    for (std::int32_t i = 0; i < UI_AutoLoop_cpp::HORIZONTAL_COUNT; ++i) {
        TReward& cell = row.cardAy[static_cast<std::size_t>(i)];
        const std::int32_t idx = 4 * dataRow + i;
        row.dataIdx[static_cast<std::size_t>(i)] = idx;
        const bool has = idx < static_cast<std::int32_t>(items.size());
        if (has) cell.SetReward(items[static_cast<std::size_t>(idx)], idx);
        if (engine::SceneObject* obj = cell.rewardObj.get()) obj->setActive(has);
    }
    if (objIdx >= 0 && objIdx < UI_AutoLoop_cpp::VERTICAL_COUNT) ++mRewards.mRowFills[static_cast<std::size_t>(objIdx)];
}

void UI_AutoLoop::B_Reward(engine::SceneObject* cell) {
    if (!cell) return;
    for (const THorizontalObect& row : mRewards.mRewardList)
        for (const TReward& r : row.cardAy) {
            // The cell is matched by object, not by name, so the item found is the one its row
            // holds now, even after the row was reused.
            if (r.rewardObj.get() != cell) continue;
            const std::uint8_t kind = r.itemData.itemKind;
            // Items of these kinds open no detail window.
            if (kind == 5 || kind == 8 || kind == 19) return;
            GFunction::OpenRewardDetail(r.itemData, UI_AutoLoop_cpp::kRewardDetailDepth);
            return;
        }
}

void UI_AutoLoop::update() {
    engine::Panel* panel = mRewards.mRewardPanel.get();
    // Up to five rows each have an object of their own, so there is nothing to reuse.
    if (!panel || mRewards.mVerticalCount <= UI_AutoLoop_cpp::VERTICAL_COUNT) return;
    const float y = panel->clipOffset().y;
    if (y == mRewards.mChkDragClipOffset) return;
    // The index is the number of whole rows scrolled past: from an offset of 0 to -330 with a
    // spacing of 160 gives 2.
    if (mRewards.mIsUpdateList)
        mRewards.mListIdx = static_cast<std::int32_t>((mRewards.mOriClipOffset - y) / mRewards.mMoveSpacing);
    mRewards.mChkDragClipOffset = y;
    // Keeps the index in range when the panel is dragged past an end: 8 rows allow 0 to 3.
    mRewards.mListIdx = std::clamp(mRewards.mListIdx, 0, mRewards.mVerticalCount - UI_AutoLoop_cpp::VERTICAL_COUNT);
    if (mRewards.mListIdx != mRewards.mLastListIdx) UpdateObjList();
}

void UI_AutoLoop::UpdateObjList() {
    if (mRewards.mVerticalCount < UI_AutoLoop_cpp::VERTICAL_COUNT ||
        mRewards.mRewardList.size() < static_cast<std::size_t>(UI_AutoLoop_cpp::VERTICAL_COUNT))
        return;
    // The five objects form a ring. mObjListIdx is the object on top and mNowDataIdx the item row
    // it shows. Going from index 0 to 2 with 8 rows, object 0 moves below object 4 and takes row
    // 5, then object 1 takes row 6, leaving object 2 on top with row 2.
    const bool later = mRewards.mLastListIdx < mRewards.mListIdx;
    std::int32_t moves = std::abs(mRewards.mListIdx - mRewards.mLastListIdx);
    const auto rowY = [this](std::int32_t obj) {
        engine::SceneObject* g = mRewards.mRewardList[static_cast<std::size_t>(obj)].groupObj.get();
        return g ? g->transform().localPosition().y : 0.0f;
    };
    const auto setY = [this](std::int32_t obj, float y) {
        if (engine::SceneObject* g = mRewards.mRewardList[static_cast<std::size_t>(obj)].groupObj.get())
            g->transform().setLocalPosition({0.0f, y, 0.0f});
    };
    while (moves > 0) {
        std::int32_t moved = -1;
        std::int32_t dataRow = 0;
        if (later) {
            if (mRewards.mNowDataIdx >= mRewards.mVerticalCount - UI_AutoLoop_cpp::VERTICAL_COUNT) break;
            moved = mRewards.mObjListIdx;
            // The object just before the top one in the ring is the lowest, so the moved row goes
            // one spacing below it.
            const std::int32_t bottom =
                (mRewards.mObjListIdx + UI_AutoLoop_cpp::VERTICAL_COUNT - 1) % UI_AutoLoop_cpp::VERTICAL_COUNT;
            setY(moved, rowY(bottom) - UI_AutoLoop_cpp::BOX_SPACING_Y);
            mRewards.mObjListIdx = (mRewards.mObjListIdx + 1) % UI_AutoLoop_cpp::VERTICAL_COUNT;
            dataRow = mRewards.mNowDataIdx + UI_AutoLoop_cpp::VERTICAL_COUNT;
            ++mRewards.mNowDataIdx;
        } else {
            if (mRewards.mNowDataIdx <= 0) break;
            // Going back, the lowest object is placed one spacing above the top one and becomes
            // the new top.
            moved = (mRewards.mObjListIdx + UI_AutoLoop_cpp::VERTICAL_COUNT - 1) % UI_AutoLoop_cpp::VERTICAL_COUNT;
            setY(moved, rowY(mRewards.mObjListIdx) + UI_AutoLoop_cpp::BOX_SPACING_Y);
            mRewards.mObjListIdx = moved;
            dataRow = mRewards.mNowDataIdx - 1;
            --mRewards.mNowDataIdx;
        }
        // In a long jump an object may move more than once, so only the last five moves fill in
        // items. From index 0 to 7, objects 0 and 1 skip rows 5 and 6 and are filled later with
        // rows 10 and 11.
        if (moves <= UI_AutoLoop_cpp::VERTICAL_COUNT)
            SetRewardListData(mRewards.mRewardList[static_cast<std::size_t>(moved)], dataRow, moved);
        --moves;
    }
    mRewards.mLastListIdx = mRewards.mListIdx;
}

void UI_AutoLoop::onDestroy() {
    // Drops only the records; unlike ClearRewardList, it makes no destroy call for the row
    // objects.
    mRewards.mRewardList.clear();
    UISingleton<UI_AutoLoop>::onDestroy();
}

// These are the methods that buttons reach by name. A new name passed to Bind or AddBtnEvent
// belongs in this list too; the hold methods are called directly and are not listed.
ENGINE_METHODS(UI_AutoLoop, B_OpenRoundMode, B_Save, B_SettingCancel, B_StopWhenBattleLose, B_AutoUseAP, B_AutoReborn,
               B_RandomFriend, B_TeamLvMax, B_Shake, B_RunCount, B_OK, B_Cancel, B_StopRound, B_MsgOk, B_MsgCancel,
               B_Reward)
