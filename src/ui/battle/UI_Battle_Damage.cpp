// What follows the hits on the battle screen: the numbers that jump out of a fighter, the attacking side's combo,
// and the crystals and item boxes that drop from a fallen enemy.

#include "app/TransformUtil.h"
#include "battle/BattleSys.h"
#include "battle/view/Com_CrystalMoveA.h"
#include "data/TSkill.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/tween/Shortcuts.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/RenderOrderUtil.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <string>

namespace UI_Battle_Damage_cpp {

// The combo goes out this long after its last hit; the crystals and item boxes dropped fly this long.
constexpr float Time_ComboTime = 2.8f;
constexpr float Time_CrystalLife = 3.0f;
constexpr float Time_ItemBoxLife = 2.0f;

// Null until the screen exists and has mSetReady set. The ports below go no further on null, but
// the combo count has changed by then, so counting does not depend on the screen.
UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// Switches off the direct children only; the parent keeps its own state. A null parent is
// accepted.
void HideChildren(engine::SceneObject* parent) {
    if (!parent) return;
    for (int k = 0; k < parent->transform().childCount(); ++k) parent->transform().child(k)->object().setActive(false);
}

// A number kind's look: which label, which critical mark (0 none), its final size and whether it pops.
struct NumberKind {
    // UIport_DamageNumber_Control treats every value other than 0 and 1 as green.
    int label;  // 0 yellow, 1 white, 2 green
    // Value k shows the sprite Criticalk: 2 shows Critical2 and hides the other two.
    int critical;
    // Read only for kinds that pop; the others stay at scale 1.
    float size;
    // Chooses between the two motions: growing in place and then rising, or hopping up and down.
    bool pop;
};
// clang-format off
constexpr NumberKind kKinds[] = {
    {1, 0, 1.0f, false},  // 1 damage
    {2, 0, 1.0f, false},  // 2 heal
    {1, 1, 1.5f, true},   // 3 critical damage
    {0, 0, 1.0f, false},  // 4 damage in the air
    {0, 2, 2.0f, true},   // 5 critical damage in the air
    {2, 3, 1.5f, true},   // 6 critical heal
};
// clang-format on

engine::tween::Tween Fade(engine::Label& label, const UI_Battle::Obj& root, float delay) {
    // The tween keeps a reference and tests it at every step, so a label destroyed during the fade
    // is neither read nor written. When the fade completes, the whole root is hidden, not just the
    // label.
    engine::Ref<engine::Label> ref(&label);
    return engine::tween::to<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->setAlpha(a);
                                    },
                                    0.0f, 0.167f)
        .delay(delay)
        .ease(engine::tween::Ease::Linear)
        .target(root)
        .onComplete([root] { kit::SetShown(root, false); });
}

// The destination is a local position, not an offset, so moves chained by their delays each name
// the place where they end.
engine::tween::Tween Move(const UI_Battle::Obj& root, engine::Vec3 to, float seconds, float delay) {
    return engine::tween::localMove(root->transform(), to, seconds)
        .delay(delay)
        .ease(engine::tween::Ease::Linear)
        .target(root);
}

}  // namespace UI_Battle_Damage_cpp

void UI_BattleDamagePanel::bind(UI_Battle& screen, engine::SceneObject* root) {
    // Emptied first so that nothing from an earlier bind remains. rootObject is filled in before
    // SetObject, which gets no argument and has only this struct to start from.
    Info_Combo = {};
    Info_Combo.rootObject = FindUnder(screen.mInfoS.get(), "Info_ComboHit");
    Info_Combo.SetObject();
    mInfo_DamageHp_New = FindUnder(root, "Info_DamageHp_New");
    mDamageHp_Text_New = FindUnder(mInfo_DamageHp_New.get(), "DamageHp_Text");
    // Rings and counts are reset together. With no ring for a seat, UIport_DamageNumber_Control
    // still counts the hit but shows nothing.
    mDic_DamageNumber.clear();
    mDamage_Count.fill(0);
    mInfo_DropCrystal = FindUnder(root, "Info_DropCrystal");
    mInfo_ItemBox = FindUnder(root, "Info_DropItemBox");
    // The children are the box templates, named by rarity. They stay hidden; UIport_DropItemBox
    // switches on the copies it makes.
    if (mInfo_ItemBox) TransformUtil::SetChildActive(mInfo_ItemBox, false);
}

// ---- damage numbers ----

void UI_Battle::DamagePrint::GetValue() {
    // Fills the entry's references from its root by name. The strings must match the scene's
    // spelling exactly, as in NomalText and HealtText.
    engine::SceneObject* root = rootObject.get();
    if (!root) return;
    yellowLabel = FindUnder<engine::Label>(root, "BurstText");
    whiteLabel = FindUnder<engine::Label>(root, "NomalText");
    greenLabel = FindUnder<engine::Label>(root, "HealtText");
    Critical1 = FindUnder<engine::Sprite>(root, "Critical1");
    Critical2 = FindUnder<engine::Sprite>(root, "Critical2");
    Critical3 = FindUnder<engine::Sprite>(root, "Critical3");
}

// Stops whatever the entry's previous number left running. The fade matters most, as its
// completion would hide the root under the new number.
void UI_Battle::DamagePrint::killAllTweener() {
    for (engine::tween::Tween* t :
         {&printPosTweener, &disappearTweener_move, &disappearTweener_remove, &printScaleTweener, &printPosTweener2})
        if (t->isActive()) t->kill();
}

// Shows one number on a seat, reusing a fixed ring of entries. The kind picks label, critical mark
// and motion from kKinds; the running count picks the entry, so the oldest number is the one
// replaced.
void UI_Battle::UIport_DamageNumber_Control(std::uint8_t Seat, int damageKind, int HitNumber, int gramsA) {
    Port("UIport_DamageNumber_Control", {double(Seat), double(damageKind), double(HitNumber), double(gramsA)});
    UI_Battle* s = UI_Battle_Damage_cpp::Screen();
    if (!s) return;
    if (Seat >= s->mDamagePanel.mDamage_Count.size()) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "damage number for {}, which is no field stand", Seat);
        return;
    }
    // Counted also when nothing shows: the count picks the slot and the depth of the next one.
    const int n = s->mDamagePanel.mDamage_Count[Seat]++;
    // The ring is only read here. One that is missing or shorter than DamageNumCountMax is
    // refused, since the index n % DamageNumCountMax could fall outside it.
    const auto ring = s->mDamagePanel.mDic_DamageNumber.find(Seat);
    if (ring == s->mDamagePanel.mDic_DamageNumber.end() ||
        ring->second.size() < std::size_t(UI_BattleDamagePanel::DamageNumCountMax))
        return;
    // The count wraps round the ring: 0 takes the first entry, and a count equal to
    // DamageNumCountMax takes the first again.
    DamagePrint& e = ring->second[static_cast<std::size_t>(n % UI_BattleDamagePanel::DamageNumCountMax)];
    engine::SceneObject* root = e.rootObject.get();
    if (!root) return;
    // The white label doubles as the sign that the entry has been looked up, so the search by name
    // is normally done once per entry.
    if (!e.whiteLabel) e.GetValue();
    // An entry may have last shown another kind, so its old label and marks are cleared before the
    // new ones are chosen. An unknown kind leaves the entry blank.
    UI_Battle_Damage_cpp::HideChildren(root);
    if (damageKind < 1 || damageKind > int(std::size(UI_Battle_Damage_cpp::kKinds))) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "damage number of kind {} on {}", damageKind, Seat);
        return;
    }
    // Kinds count from 1 and the table from 0: kind 3 reads kKinds[2], the white label with
    // Critical1, popping to 1.5.
    const UI_Battle_Damage_cpp::NumberKind& kind = UI_Battle_Damage_cpp::kKinds[damageKind - 1];
    engine::Label* label = (kind.label == 0 ? e.yellowLabel : kind.label == 1 ? e.whiteLabel : e.greenLabel).get();
    const engine::Ref<engine::Sprite> marks[] = {e.Critical1, e.Critical2, e.Critical3};
    for (int k = 0; k < 3; ++k) {
        engine::Sprite* mark = marks[k].get();
        if (!mark) continue;
        mark->object().setActive(kind.critical == k + 1);
        if (kind.critical == k + 1) mark->setDepth(n);
    }
    if (!label) return;
    label->object().setActive(true);
    // Label and mark share the running count as their depth, so a later number has a higher depth
    // than the earlier ones on the same seat.
    label->setDepth(n);
    root->setActive(true);
    std::u16string text = engine::text::toUtf16(std::to_string(HitNumber));
    // Must come before scale, position and alpha are reset, or a move or fade left from the
    // entry's last number would go on overwriting them.
    e.killAllTweener();
    root->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    root->transform().setLocalPosition({0.0f, -10.0f, 0.0f});
    label->setAlpha(1.0f);
    // 2 appends one sign and 1 the other; any other value leaves the bare number.
    if (gramsA == 2) text += u"<";
    if (gramsA == 1) text += u">";
    label->setText(text);
    if (kind.pop) {
        // Starts at a tenth of its size and springs to kind.size in 0.3 seconds. At 0.467 it
        // begins to rise from 40 to 90 while fading for 0.167, so it is gone after about 0.634
        // seconds.
        root->transform().setLocalScale({0.1f, 0.1f, 0.1f});
        e.printScaleTweener = engine::tween::localScale(root->transform(), kind.size, 0.3f)
                                  .ease(engine::tween::Ease::OutElastic)
                                  .target(e.rootObject);
        root->transform().setLocalPosition({0.0f, 40.0f, 0.0f});
        e.disappearTweener_move = UI_Battle_Damage_cpp::Move(e.rootObject, {0.0f, 90.0f, 0.0f}, 0.167f, 0.467f);
        e.disappearTweener_remove = UI_Battle_Damage_cpp::Fade(*label, e.rootObject, 0.467f);
    } else {
        // From -10 up to 40 by 0.134 seconds, down to -20 by 0.268, then a rest. At 0.435 it rises
        // to 40 again while fading and is gone after about 0.602 seconds.
        e.printPosTweener = UI_Battle_Damage_cpp::Move(e.rootObject, {0.0f, 40.0f, 0.0f}, 0.134f, 0.0f);
        e.printPosTweener2 = UI_Battle_Damage_cpp::Move(e.rootObject, {0.0f, -20.0f, 0.0f}, 0.134f, 0.134f);
        e.disappearTweener_move = UI_Battle_Damage_cpp::Move(e.rootObject, {0.0f, 40.0f, 0.0f}, 0.167f, 0.435f);
        e.disappearTweener_remove = UI_Battle_Damage_cpp::Fade(*label, e.rootObject, 0.435f);
    }
    root->setActive(true);
}

// ---- the combo ----

void UI_Battle::UIport_ComboControl(int comboCount, int damageAdd) {
    // Negative counts add nothing. The total is raised before the screen is asked for, so hits are
    // counted even while there is no screen to show them.
    mComboCount += std::max(comboCount, 0);
    Port("UIport_ComboControl", {double(comboCount), double(damageAdd)});
    UI_Battle* s = UI_Battle_Damage_cpp::Screen();
    if (!s) return;
    ComboUI& c = s->mDamagePanel.Info_Combo;
    // Arms StepCombo to close this chain once. Each further hit sets the time back to the full 2.8
    // seconds, so the chain lasts as long as hits keep coming.
    s->mDamagePanel.mComboContinueCheck = true;
    s->mDamagePanel.mComboHitTime = UI_Battle_Damage_cpp::Time_ComboTime;
    kit::SetShown(c.rootObject, true);
    kit::SetShown(c.HitPanel, true);
    // The fade of the previous hit is stopped first; otherwise two fades would write the same
    // panel's alpha.
    if (s->mDamagePanel.mComboTweenColor.isActive()) s->mDamagePanel.mComboTweenColor.kill();
    if (engine::SceneObject* panelObj = c.HitPanel.get()) {
        if (auto* panel = panelObj->getComponent<engine::Panel>()) {
            engine::Ref<engine::Panel> ref(panel);
            panel->setAlpha(1.0f);
            s->mDamagePanel.mComboTweenColor = engine::tween::to<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                                                        [ref](float a) {
                                                                            if (ref) ref->setAlpha(a);
                                                                        },
                                                                        0.0f, 1.5f)
                                                   .from(1.0f)
                                                   .ease(engine::tween::Ease::InCirc)
                                                   .target(c.HitPanel);
            // A paused battle holds the count in full view.
            if (!mCdTimeRun) s->mDamagePanel.mComboTweenColor.pause();
        }
    }
    const int n = mComboCount;
    const auto label = [](const engine::Ref<engine::Label>& l, int v) {
        if (l) l->setText(engine::text::toUtf16(std::to_string(v)));
    };
    // A count's holder is switched; a count placed straight under the display switches itself.
    const auto parent = [&c](const engine::Ref<engine::Label>& l, bool on) {
        if (!l) return;
        engine::SceneObject* holder = l->object().parent();
        (holder && holder != c.rootObject.get() ? holder : &l->object())->setActive(on);
    };
    // Switched off and on again so that the hit effect starts afresh with every hit, even if it is
    // still showing.
    const auto restart = [](const Obj& o) {
        kit::SetShown(o, false);
        kit::SetShown(o, true);
    };
    // The total picks the tier, and each tier has its own marks and count label. The marks change
    // over only in a tier's first three counts; after that only the number and the hit effect are
    // renewed.
    if (n < BattleConst::COMBO_BURST) {
        // A total of two or less is taken as a new chain: the marks a former chain left behind are
        // cleared and the first label is brought back.
        if (n <= 2) {
            for (const Obj* o : {&c.BustOn, &c.BustOff, &c.BustHit, &c.FeverOn, &c.FeverOff, &c.FeverHit, &c.AmazingOn,
                                 &c.AmazingOff, &c.AmazingHit, &c.FantasticOn, &c.FantasticOff, &c.FantasticHit})
                kit::SetShown(*o, false);
            UI_Battle_Damage_cpp::HideChildren(c.HitPanel.get());
            parent(c.HitLabel_1, true);
        }
        label(c.HitLabel_1, n);
    } else if (n < BattleConst::COMBO_FEVER) {
        // Three counts wide, so a call adding up to three hits cannot jump over the changeover.
        // From COMBO_BURST - 1, three more hits give COMBO_BURST + 2, which is still inside.
        if (n < BattleConst::COMBO_BURST + 3) {
            kit::SetShown(c.BustOn, true);
            kit::SetShown(c.FeverHit, false);
            parent(c.HitLabel_1, false);
            parent(c.HitLabel_2, true);
        }
        label(c.HitLabel_2, n);
        restart(c.BustHit);
    } else if (n < BattleConst::COMBO_AMAZING) {
        if (n < BattleConst::COMBO_FEVER + 3) {
            // The tier left behind swaps its On mark for its Off mark, while the new tier shows
            // its On mark.
            kit::SetShown(c.BustOn, false);
            kit::SetShown(c.BustOff, true);
            kit::SetShown(c.BustHit, false);
            kit::SetShown(c.FeverOn, true);
            parent(c.HitLabel_2, false);
            parent(c.HitLabel_3, true);
        }
        label(c.HitLabel_3, n);
        restart(c.FeverHit);
    } else if (n < BattleConst::COMBO_FANTASTIC) {
        // From here up the third label stays in use, so only the marks change and no label is
        // switched.
        if (n < BattleConst::COMBO_AMAZING + 3) {
            kit::SetShown(c.FeverOn, false);
            kit::SetShown(c.FeverOff, true);
            kit::SetShown(c.FeverHit, false);
            kit::SetShown(c.AmazingOn, true);
        }
        label(c.HitLabel_3, n);
        restart(c.AmazingHit);
    } else {
        if (n < BattleConst::COMBO_FANTASTIC + 3) {
            kit::SetShown(c.AmazingOn, false);
            kit::SetShown(c.AmazingOff, true);
            kit::SetShown(c.AmazingHit, false);
            kit::SetShown(c.FantasticOn, true);
        }
        label(c.HitLabel_3, n);
        restart(c.FantasticHit);
    }
    if (engine::Label* bonus = c.DamageLabel.get()) {
        // The bonus line shows only above 100: 100 hides it, 120 puts 120 into the text.
        bonus->object().setActive(damageAdd > 100);
        if (damageAdd > 100)
            bonus->setText(engine::text::format(GFunction::GetCommStr(BattleTexts::DamageBonus), damageAdd));
    }
    if (engine::SceneObject* panelObj = c.HitPanel.get()) {
        // Each hit stretches the panel to four times its width and lets it snap back in 0.05
        // seconds.
        panelObj->transform().setLocalScale({4.0f, 1.0f, 1.0f});
        // The lambdas hold a bare pointer to the transform, which is why the tween is tagged with
        // HitPanel: it must not outlive the object.
        engine::tween::to<engine::Vec3>([t = &panelObj->transform()] { return t->localScale(); },
                                        [t = &panelObj->transform()](engine::Vec3 v) { t->setLocalScale(v); },
                                        engine::Vec3{1.0f, 1.0f, 1.0f}, 0.05f)
            .target(c.HitPanel);
    }
}

void UI_Battle::UIport_ComboReStart() {
    // Cleared before the screen check, so a restart takes effect even without a screen.
    mComboCount = 0;
    Port("UIport_ComboReStart");
    UI_Battle* s = UI_Battle_Damage_cpp::Screen();
    if (!s) return;
    // Zero also lets the next StepCombo finish a chain still open: it hides HitPanel and clears
    // mComboContinueCheck. With the count already at 0, no tier's Off mark is shown.
    s->mDamagePanel.mComboHitTime = 0.0f;
    kit::SetShown(s->mDamagePanel.Info_Combo.rootObject, false);
    UI_Battle_Damage_cpp::HideChildren(s->mDamagePanel.Info_Combo.FB_Seat.get());
}

// Only sets the switch. StepCombo acts on it by holding or running both the countdown and the
// fade.
void UI_Battle::UIport_ComboRunChange(bool Swi) {
    Port("UIport_ComboRunChange", {Swi ? 1.0 : 0.0});
    if (UI_Battle* s = UI_Battle_Damage_cpp::Screen()) s->mDamagePanel.mComboCdRunSwi = Swi;
}

// Runs the combo down in two stages. Below one second left, the chain is closed: the count returns
// to 0 and the tier's Off mark shows. At zero the whole display goes. From 2.8 seconds, that is
// about 1.8 after the last hit and one second later.
void UI_Battle::StepCombo(float deltaTime) {
    ComboUI& c = mDamagePanel.Info_Combo;
    if (mDamagePanel.mComboHitTime > 0.0f) {
        // Countdown and fade stop and resume together, so the number does not fade away while the
        // time stands still.
        if (mDamagePanel.mComboCdRunSwi) {
            if (mDamagePanel.mComboTweenColor.isActive()) mDamagePanel.mComboTweenColor.play();
            mDamagePanel.mComboHitTime -= deltaTime;
        } else if (mDamagePanel.mComboTweenColor.isActive()) {
            mDamagePanel.mComboTweenColor.pause();
        }
    }
    if (mDamagePanel.mComboHitTime <= 0.0f && c.rootObject && c.rootObject->activeSelf()) {
        c.rootObject->setActive(false);
        UI_Battle_Damage_cpp::HideChildren(c.FB_Seat.get());
    }
    // The flag makes this happen once per chain; without it the block would run on every step of
    // the last second. A hit arriving in that second starts a new chain, as the count is already
    // 0.
    if (mDamagePanel.mComboHitTime < 1.0f && mDamagePanel.mComboContinueCheck) {
        // Read before the count is cleared below, because it decides which tier's Off mark is
        // shown.
        const int n = mComboCount;
        const auto off = [](const Obj& on, const Obj& offObj) {
            kit::SetShown(on, false);
            kit::SetShown(offObj, true);
        };
        if (n >= BattleConst::COMBO_FANTASTIC)
            off(c.FantasticOn, c.FantasticOff);
        else if (n >= BattleConst::COMBO_AMAZING)
            off(c.AmazingOn, c.AmazingOff);
        else if (n >= BattleConst::COMBO_FEVER)
            off(c.FeverOn, c.FeverOff);
        else if (n >= BattleConst::COMBO_BURST)
            off(c.BustOn, c.BustOff);
        kit::SetShown(c.HitPanel, false);
        mComboCount = 0;
        mDamagePanel.mComboContinueCheck = false;
    }
}

// ---- drops ----

void UI_Battle::UIport_DropCrystal(int standIdx, int GetMemberIndex) {
    Port("UIport_DropCrystal", {double(standIdx), double(GetMemberIndex)});
    UI_Battle* s = UI_Battle_Damage_cpp::Screen();
    // A member number out of range ends the call before any crystal is made, and without a log
    // line.
    if (!s || GetMemberIndex < 0 || GetMemberIndex >= BattleConst::MAX_PEOPLE_NUM) return;
    if (standIdx < 0 || standIdx >= BattleConst::ENEMY_MAX_PEOPLE || !s->mDamagePanel.mInfo_DropCrystal) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "crystal from {}, which is no field stand", standIdx);
        return;
    }
    const engine::Vec3 o = BattleSys::mOriginPos[static_cast<std::size_t>(standIdx)];
    engine::SceneObject* crystal = engine::scene::instantiate(*s->mDamagePanel.mInfo_DropCrystal, s->LayoutRoot());
    crystal->setActive(true);
    crystal->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // The origin is local to the layout root the crystal was just placed under. The world position
    // read next is therefore the stand's origin, before any move to D_POS.
    crystal->transform().setLocalPosition(o);
    const engine::Vec3 read = crystal->transform().position();
    // The stand's own drop point takes precedence; without one the crystal stays at the origin.
    if (engine::SceneObject* at = FindUnder(s->mFieldPanel.mStand[static_cast<std::size_t>(standIdx)].get(), "D_POS"))
        crystal->transform().setPosition(at->transform().position());
    // Placed from the position read earlier, so the plane does not follow the crystal to D_POS.
    // The small random shift along the crystal's up axis differs between drops: 20 gives 0.002.
    if (engine::SceneObject* plane = FindUnder(crystal, "Plane")) {
        const int r = engine::random().next(-5, 30);
        plane->transform().setPosition(read + crystal->transform().up() * (float(r) * 0.0001f));
    }
    RenderOrderUtil::ModifyRenderOrder(crystal, ERenderLayer::StarDust, o.y);
    // Scheduled before the light is dealt with, so a crystal whose light has nowhere to fly still
    // disappears after its time.
    engine::scene::destroy(crystal, UI_Battle_Damage_cpp::Time_CrystalLife);
    engine::SceneObject* light = FindUnder(crystal, "light");
    // The index is also checked against the boxes actually present, which may be fewer than
    // MAX_PEOPLE_NUM.
    Com_Battle_CharacterBox* box = GetMemberIndex < int(s->BattleCharacterBox_cs.size())
                                       ? s->BattleCharacterBox_cs[static_cast<std::size_t>(GetMemberIndex)].get()
                                       : nullptr;
    engine::SceneObject* target = box ? FindUnder(&box->object(), "CrystalDropPos") : nullptr;
    if (!light || !target) return;
    // A mover already on the copied light is used again; one is added only where there is none.
    auto* move = light->getComponent<Com_CrystalMoveA>();
    if (!move) move = light->addComponent<Com_CrystalMoveA>();
    move->MoveLightPos(target->transform().position());
}

// Adds all the items to the running count but shows at most three boxes, the rarest first.
void UI_Battle::UIport_DropItemBox(int standIdx, const std::vector<std::uint8_t>& rareList) {
    Port("UIport_DropItemBox", {double(standIdx), double(rareList.size())});
    UI_Battle* s = UI_Battle_Damage_cpp::Screen();
    if (!s) return;
    // Count and sound come before the stand is checked, so a drop from an invalid stand is still
    // counted and heard. An empty list adds nothing but also plays the sound.
    s->mDamagePanel.GetItemCountS += static_cast<int>(rareList.size());
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(407);
    if (standIdx < 0 || standIdx >= BattleConst::ENEMY_MAX_PEOPLE || !s->mDamagePanel.mInfo_ItemBox) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "item boxes from {}, which is no field stand", standIdx);
        return;
    }
    const engine::Vec3 o = BattleSys::mOriginPos[static_cast<std::size_t>(standIdx)];
    // A sorted copy, as the caller's list is const. Ascending order puts the rarest at the end,
    // where the loop starts taking.
    std::vector<std::uint8_t> sorted = rareList;
    std::sort(sorted.begin(), sorted.end());
    // The rarest box lands in the middle, the next 100 to the left, the third 100 to the right.
    // For 2, 5, 1, 3 that is 5, 3 and 2; the 1 is counted but not shown.
    const engine::Vec3 places[] = {o, o - engine::Vec3{100.0f, 0.0f, 0.0f}, o + engine::Vec3{100.0f, 0.0f, 0.0f}};
    for (std::size_t k = 0; k < 3 && k < sorted.size(); ++k) {
        // Held within the template names 1 to 5: a rarity of 0 uses box 1 and a 9 uses box 5.
        const int rarity = std::clamp(int(sorted[sorted.size() - 1 - k]), 1, 5);
        engine::SceneObject* templ = FindUnder(s->mDamagePanel.mInfo_ItemBox.get(), std::to_string(rarity));
        // A missing template costs only its own box; its place stays empty and the others are
        // still dropped.
        if (!templ) continue;
        engine::SceneObject* box = engine::scene::instantiate(*templ, s->mDamagePanel.mInfo_ItemBox.get());
        box->setActive(true);
        box->transform().setLocalPosition(places[k]);
        auto* panel = box->getOrAddComponent<engine::Panel>();
        RenderOrderUtil::ModifyRenderOrder(panel, ERenderLayer::Treasure, o.y);
        engine::scene::destroy(box, UI_Battle_Damage_cpp::Time_ItemBoxLife);
    }
}
