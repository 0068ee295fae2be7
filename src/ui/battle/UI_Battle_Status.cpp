// The battle's standing status on the screen: the floating HP bars with the members' attack-order marks, the action
// power, and the wave and turn numbers.

#include "app/BattleLog.h"
#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/common/Com_AutoClose.h"
#include "ui/kit/WidgetSet.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace UI_Battle_Status_cpp {

// The attack-order marks of a member's bar are named by this and the position.
constexpr const char* HP_BAR_ATK_ORDER_PREFIX = "MiniAttackIcon_";

UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// In these two modes the wave counter gives way to the damage bonus.
bool IsClassMode() {
    return BattleSys::battleMode() == EBattle::Class || BattleSys::battleMode() == EBattle::ClassTrain;
}

std::u16string Number(long long n) { return engine::text::toUtf16(std::to_string(n)); }

// The class battles' damage bonus beside the turn counter.
void ShowClassDamage(UI_Battle& s) {
    if (!s.mCountersPanel.mDamageLabel) return;
    s.mCountersPanel.mDamageLabel->object().setActive(true);
    // The bonus is worked out at the moment of the call, so the label is as current as the last
    // wave or turn update that came through here.
    kit::SetText(s.mCountersPanel.mDamageLabel.get(),
                 engine::text::format(GFunction::GetCommStr(BattleTexts::ClassDamageUp), BattleHit::GetClassDmgUp()));
}

}  // namespace UI_Battle_Status_cpp

void UI_BattleStatusPanel::bind(engine::SceneObject* root) {
    // Bars from an earlier binding are dropped, so no lookup by seat can reach one of them
    // afterwards.
    mEnemyHpS.clear();
    mEnemyHpBar_S = FindUnder(root, "Info_MonsterHp_S");
    mEnemyHpBar_L = FindUnder(root, "Info_MonsterHp_L");
    mPlayerHpBar_P = FindUnder(root, "Info_PlayerHp_P");
    engine::SceneObject* actBar = FindUnder(root, "ActBar");
    mActBar = ComponentOf<engine::Sprite>(actBar);
    mActNextBar = FindUnder<engine::Sprite>(actBar, "ActBarNext");
    mActText = FindUnder<engine::Label>(actBar, "ActText");
}

// Brings one fighter's bar in line with the record. Seats below MAX_PEOPLE_NUM are my side and the
// rest the enemy's, and the two sides follow different rules for when the bar is visible.
void UI_Battle::UIport_EnemyHpBarControl_One(int member) {
    Port("UIport_EnemyHpBarControl_One", {double(member)});
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    if (!s || member < 0 || member >= BattleConst::ENEMY_MAX_PEOPLE) return;
    // Uses find because operator[] would add an empty bar for a seat that has none.
    const auto it = s->mStatusPanel.mEnemyHpS.find(member);
    if (it == s->mStatusPanel.mEnemyHpS.end() || !it->second.rootObject) return;
    const HpBarControl& bar = it->second;
    const auto idx = static_cast<std::uint8_t>(member);
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    // A seat without a record counts as 0 HP, which empties the bar and, on my side, hides it.
    const std::int32_t hp = rec ? rec->Hp_Now : 0;
    const std::int32_t maxHp = BattleSys::getCharMaxHp(idx);
    if (bar.hpBar) bar.hpBar->setFillAmount(maxHp > 0 ? float(hp) / float(maxHp) : 0.0f);
    // My members' bars are visible exactly while HP is above 0. The return keeps the enemy's timed
    // showing away from them.
    if (member < BattleConst::MAX_PEOPLE_NUM) {
        bar.rootObject->setActive(hp > 0);
        return;
    }
    // Has to come before the Enemy_Round block, which may show the bar again; the other way round,
    // a beaten enemy's bar would vanish at once. Outside that round, an enemy with HP left keeps
    // the visibility it had.
    if (hp < 1) bar.rootObject->setActive(false);
    // In the enemy's round a hit enemy's bar shows for a while, even at 0.
    if (BattleState == BattleControlState::Enemy_Round) {
        bar.rootObject->setActive(true);
        if (bar.componentClass) bar.componentClass->Set_CloseTime(3.0f);
    }
}

void UI_Battle::UIport_EnemyHpBarControl_All(bool isEnemy) {
    Port("UIport_EnemyHpBarControl_All", {isEnemy ? 1.0 : 0.0});
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    if (!s) return;
    // The seats of the wanted side are collected first and refreshed after the walk has ended. A
    // change to mEnemyHpS during a refresh then can't break the iteration, and each seat is looked
    // up afresh.
    std::vector<int> seats;
    for (const auto& [seat, bar] : s->mStatusPanel.mEnemyHpS)
        if ((seat >= BattleConst::MAX_PEOPLE_NUM) == isEnemy) seats.push_back(seat);
    for (int seat : seats) UIport_EnemyHpBarControl_One(seat);
}

void UI_Battle::HpBarAtkOrderControl(std::uint8_t idx, std::uint8_t atkPos) {
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    // atkPos counts from 1, so 0 names no attack, and letting it through would make the
    // subtraction below wrap to 255.
    if (!s || atkPos < 1) return;
    const auto it = s->mStatusPanel.mEnemyHpS.find(idx);
    if (it == s->mStatusPanel.mEnemyHpS.end()) return;
    // Put together in place: the icon changes every round, and the name is longer than a string keeps inline.
    constexpr std::string_view prefix = UI_Battle_Status_cpp::HP_BAR_ATK_ORDER_PREFIX;
    // The widest 32-bit int, -2147483648, takes 11 characters, so the 12 extra always suffice and
    // the result of to_chars needs no error check.
    char buffer[prefix.size() + 12];
    prefix.copy(buffer, prefix.size());
    // getAtkID counts from 0, so the third attack is asked for as 2. A skill type of 4 then gives
    // the name "MiniAttackIcon_4".
    const int type = int(BattleSys::getAtkID(idx, std::uint8_t(atkPos - 1)).skillType);
    char* const end = std::to_chars(buffer + prefix.size(), buffer + sizeof buffer, type).ptr;
    // The buffer has no terminating zero, so the name must be passed with its length. It views
    // local memory and is good only until this function returns.
    const std::string_view name(buffer, static_cast<std::size_t>(end - buffer));
    if (it->second.AtkIconBak) it->second.AtkIconBak->setSpriteName(name);
    if (it->second.AtkIconFront) it->second.AtkIconFront->setSpriteName(name);
    // The front icon may still be partly filled from the previous attack's cooldown, so the new
    // one starts full.
    HpBarAtkOrderMaskReset(idx);
}

void UI_Battle::HpBarAtkOrderMaskReset(std::uint8_t idx) {
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    if (!s) return;
    const auto it = s->mStatusPanel.mEnemyHpS.find(idx);
    if (it != s->mStatusPanel.mEnemyHpS.end() && it->second.AtkIconFront) it->second.AtkIconFront->setFillAmount(1.0f);
}

// Fills the front icon by the cooldown. The bound limits this to my side, because BattleTeam is
// indexed directly below.
void UI_Battle::HpBarAtkOrderMask(std::uint8_t idx) {
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    if (!s || idx >= BattleConst::MAX_PEOPLE_NUM) return;
    const auto it = s->mStatusPanel.mEnemyHpS.find(idx);
    if (it == s->mStatusPanel.mEnemyHpS.end() || !it->second.AtkIconFront) return;
    const TCharacter_BattleData& m = BattleSys::BattleTeam[idx];
    // With Attack_Cd_Now at 3 and a maximum of 12 the ratio is 0.25 and the icon is filled to
    // 0.75. A maximum of 0 gives ratio 0, a full icon, instead of a division by zero.
    const float ratio = m.Attack_Cd_Max > 0.0f ? m.Attack_Cd_Now / m.Attack_Cd_Max : 0.0f;
    it->second.AtkIconFront->setFillAmount(1.0f - ratio);
}

void UI_Battle::UIport_SetMemberComboCount(int MemberIndex, int ComboCount, int PowerCost, std::uint8_t colorType) {
    Port("UIport_SetMemberComboCount", {double(MemberIndex), double(ComboCount), double(PowerCost), double(colorType)});
    BoxComboPrint(MemberIndex, ComboCount, PowerCost, colorType);
    // The combo count doubles as the attack position. The upper limit guards the narrowing cast:
    // 257 would otherwise become 1 and show the first attack's icon.
    if (MemberIndex >= 0 && MemberIndex < BattleConst::MAX_PEOPLE_NUM && ComboCount >= 1 && ComboCount <= 255)
        HpBarAtkOrderControl(static_cast<std::uint8_t>(MemberIndex), static_cast<std::uint8_t>(ComboCount));
}

void UI_Battle::UIport_AllMemberCDReset() {
    Port("UIport_AllMemberCDReset");
    for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i) HpBarAtkOrderMaskReset(i);
}

void UI_Battle::UIport_SetFirePower(float Power_Now, float Power_Next, float Power_Max) {
    Port("UIport_SetFirePower", {double(Power_Now), double(Power_Next), double(Power_Max)});
    // Stored even when no screen is ready, so StepActionBars finds the latest values once there is
    // one. The number changes at once, while the bars move towards it frame by frame.
    UI_BattleStatusPanel::mActCount_Now = Power_Now;
    UI_BattleStatusPanel::mActCount_Next = Power_Next;
    UI_BattleStatusPanel::mActCount_Max = Power_Max;
    if (UI_Battle* s = UI_Battle_Status_cpp::Screen())
        kit::SetText(s->mStatusPanel.mActText.get(),
                     UI_Battle_Status_cpp::Number(static_cast<long long>(std::floor(Power_Now))));
}

void UI_Battle::UIport_UpdateWaveNum() {
    Port("UIport_UpdateWaveNum", {double(BattleSys::nowWave()), double(BattleSys::maxWave())});
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    if (!s) return;
    if (UI_Battle_Status_cpp::IsClassMode()) {
        if (s->mCountersPanel.mWaveLabelParent) s->mCountersPanel.mWaveLabelParent->setActive(false);
        UI_Battle_Status_cpp::ShowClassDamage(*s);
        return;
    }
    // Shown explicitly because the class branch above may have hidden it.
    if (s->mCountersPanel.mWaveLabelParent) s->mCountersPanel.mWaveLabelParent->setActive(true);
    kit::SetText(s->mCountersPanel.mWaveNowLabel.get(), UI_Battle_Status_cpp::Number(BattleSys::nowWave()));
    kit::SetText(s->mCountersPanel.mWaveMaxLabel.get(), UI_Battle_Status_cpp::Number(BattleSys::maxWave()));
}

void UI_Battle::UIport_UpdateTurnNum() {
    Port("UIport_UpdateTurnNum", {double(BattleSys::totalTurnNum)});
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    if (!s) return;
    kit::SetText(s->mCountersPanel.mTurnLabel.get(), UI_Battle_Status_cpp::Number(BattleSys::totalTurnNum));
    // The bonus is refreshed each turn as well, since in class mode the wave update alone would
    // leave it standing between waves.
    if (UI_Battle_Status_cpp::IsClassMode()) UI_Battle_Status_cpp::ShowClassDamage(*s);
}

void UI_Battle::StepActionBars() {
    UI_Battle* s = UI_Battle_Status_cpp::Screen();
    // The maximum is the divisor below, so nothing moves until UIport_SetFirePower has given one
    // above 0.
    if (!s || UI_BattleStatusPanel::mActCount_Max <= 0.0f) return;
    // A tenth of the gap each frame, until within 0.1 of the target.
    const auto follow = [](engine::Sprite* bar, float target) {
        if (!bar) return;
        // Turns the fill back into power units, so the gap is measured on the target's scale. With
        // a maximum of 10, a fill of 0.2 and a target of 5, about 2 is shown, the step is about
        // 0.3 and the new fill about 0.23.
        const float shown = bar->fillAmount() * UI_BattleStatusPanel::mActCount_Max + 0.0001f;
        // A tenth of the gap would shrink without ever closing it, so the bar rests once it is
        // this near.
        if (shown >= target - 0.1f && shown <= target + 0.1f) return;
        bar->setFillAmount((shown + (target - shown) * 0.1f) / UI_BattleStatusPanel::mActCount_Max);
    };
    follow(s->mStatusPanel.mActBar.get(), UI_BattleStatusPanel::mActCount_Now);
    follow(s->mStatusPanel.mActNextBar.get(), UI_BattleStatusPanel::mActCount_Next);
}
