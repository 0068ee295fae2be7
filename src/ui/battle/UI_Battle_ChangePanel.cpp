// The member change panel: ten boxes over a private copy of the team, rearranged by dragging one box's picture
// onto another. Each drop is judged at once; nothing reaches the battle before the confirm button.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/physics/Physics.h"
#include "engine/text/Parse.h"
#include "engine/widgets/EventSystem.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/UIWidgetOps.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace UI_Battle_ChangePanel_cpp {

constexpr int kSlots = 10;
// The packing of the bench stops here: the last slot, 9, has none behind it to pull forward.
constexpr int kBenchEnd = BattleConst::MAX_PEOPLE_NUM + 3;
constexpr std::int32_t kSoundTaken = 1;
constexpr std::uint8_t kTipFriend = 2, kTipAllDead = 4, kTipEmpty = 5, kTipOneDead = 6, kTipNoAlive = 7,
                       kTipTooMany = 8;
// The drop ray starts in front of the panel and runs into the screen.
constexpr float kRayStartZ = -5.0f;

// An Index of -1 marks an empty place, which is neither Alive nor Dead; the drop rules depend on
// that third case.
bool Exists(const TCharacter_BattleData& r) { return r.Index != -1; }
// An empty place is never alive, whatever its HP says.
bool Alive(const TCharacter_BattleData& r) { return Exists(r) && r.Hp_Now >= 1; }
bool Dead(const TCharacter_BattleData& r) { return Exists(r) && r.Hp_Now < 1; }

// A share of a maximum; a maximum of 0 (or below) draws as empty rather than dividing by it.
float Share(std::int32_t now, std::int32_t max) {
    if (max <= 0) return 0.0f;
    // 30 of 120 gives 0.25; a value above its maximum is held at 1 and a negative one at 0.
    return std::clamp(static_cast<float>(now) / static_cast<float>(max), 0.0f, 1.0f);
}

// A box object's slot; -1 for a name that is no slot of the panel.
int SlotOf(const engine::SceneObject* box) {
    if (!box) return -1;
    const std::optional<int> n = engine::text::parseInt<int>(box->name());
    return n && *n >= 0 && *n < kSlots ? *n : -1;
}

engine::Vec3 PointerWorld(const engine::Camera* camera) {
    const engine::widgets::EventSystem& events = engine::widgets::eventSystem();
    // Without a current touch the last touch position is used, so a pointer can still be read;
    // without a camera the result is the world origin.
    engine::Vec3 at = events.lastTouchPosition();
    if (const engine::widgets::TouchInfo* touch = events.currentTouch()) at = {touch->position.x, touch->position.y, 0};
    return camera ? camera->screenToWorldPoint({at.x, at.y, 0.0f}) : engine::Vec3{};
}

// The picture keeps its own depth: only x and y follow the finger.
void FollowPointer(engine::SceneObject& picture, const engine::Camera* camera) {
    engine::Vec3 at = PointerWorld(camera);
    at.z = picture.transform().position().z;
    picture.transform().setPosition(at);
}

// The refusal's tip once the life rules said no; 0 for a drop that is simply undone.
std::uint8_t RefusalTip(const TCharacter_BattleData& s, const TCharacter_BattleData& d, bool srcBench, bool dstBench) {
    // The order picks the reason: two fallen members give kTipAllDead before the other rules are
    // tried. A fallen bench member dropped on a living field member is no same-side case and gives
    // kTipEmpty; a living field member dropped on an empty field place matches nothing and gives
    // 0.
    if (Dead(s) && Dead(d)) return kTipAllDead;
    if (srcBench == dstBench && ((Alive(s) && Dead(d)) || (Dead(s) && Alive(d)))) return kTipOneDead;
    if (Dead(s) && !dstBench && (!Exists(d) || Alive(d))) return kTipEmpty;
    if (Dead(d) && !srcBench && (!Exists(s) || Alive(s))) return kTipEmpty;
    return 0;
}

// Runs only while its panel is active, so a closed panel pages nothing.
class PanelPaging : public engine::Component {
    ENGINE_COMPONENT(PanelPaging, engine::Component)

public:
    void update() override {
        if (UI_Battle::IsExist()) UI_Battle::Inst()->StepPanelBuffs(object());
    }
};

}  // namespace UI_Battle_ChangePanel_cpp

// Runs at each opening of the panel, so it adds the component only once; a second one would take
// each frame's time off the rows twice.
void UI_Battle::AttachPanelPaging(engine::SceneObject* panel) {
    if (panel && !panel->getComponent<UI_Battle_ChangePanel_cpp::PanelPaging>())
        panel->addComponent<UI_Battle_ChangePanel_cpp::PanelPaging>();
}

// The change panel pages the working copy, so the icons follow the arrangement being edited; the
// item panel pages the live teams, and only while mUseItemObject_Page3 is active.
void UI_Battle::StepPanelBuffs(const engine::SceneObject& panel) {
    if (&panel == mChangePanel.mInfo_Change.get()) {
        for (std::size_t n = 0; n < mChangePanel.mChangeBuffState.size(); ++n)
            BuffState_DynamicDisplay(mChangePanel.mChange_BattleData_Battle[n], mChangePanel.mChangeBuffState[n]);
        return;
    }
    if (&panel != mItemPanel.mInfo_UseItemObject.get() || !mItemPanel.mUseItemObject_Page3 ||
        !mItemPanel.mUseItemObject_Page3->activeSelf())
        return;
    for (std::size_t n = 0; n < mItemPanel.mItemBuffState.size(); ++n) {
        // Rows run on from the field to the bench: with six field records, row 7 shows SupTeam[1].
        const TCharacter_BattleData& rec = n < BattleSys::BattleTeam.size()
                                               ? BattleSys::BattleTeam[n]
                                               : BattleSys::SupTeam[n - BattleSys::BattleTeam.size()];
        BuffState_DynamicDisplay(rec, mItemPanel.mItemBuffState[n]);
    }
}

UI_Battle::ChangeDrop UI_Battle::Change_JudgeDrop(std::span<const TCharacter_BattleData> team, int src, int dst) {
    if (team.size() < std::size_t(UI_Battle_ChangePanel_cpp::kSlots) || src < 0 ||
        src >= UI_Battle_ChangePanel_cpp::kSlots || dst < 0 || dst >= UI_Battle_ChangePanel_cpp::kSlots)
        return {};
    const TCharacter_BattleData& s = team[std::size_t(src)];
    const TCharacter_BattleData& d = team[std::size_t(dst)];
    const bool srcBench = Change_CheckBattleSup(src), dstBench = Change_CheckBattleSup(dst);
    // The friend may change places within the field but can't reach the bench, whether it is
    // dragged there or a bench member is dropped on it.
    if ((s.IsNpc && dstBench) || (srcBench && d.IsNpc)) return {false, UI_Battle_ChangePanel_cpp::kTipFriend};
    // Between field and bench only the member coming from the bench must be alive, so it can
    // replace a fallen one or fill an empty place. On the same side both must be alive, so a swap
    // with an empty place is refused.
    const bool lifeOk = srcBench != dstBench
                            ? UI_Battle_ChangePanel_cpp::Alive(srcBench ? s : d)
                            : UI_Battle_ChangePanel_cpp::Alive(s) && UI_Battle_ChangePanel_cpp::Alive(d);
    if (!lifeOk) return {false, UI_Battle_ChangePanel_cpp::RefusalTip(s, d, srcBench, dstBench)};
    std::array<TCharacter_BattleData, UI_Battle_ChangePanel_cpp::kSlots> trial;
    std::copy_n(team.begin(), UI_Battle_ChangePanel_cpp::kSlots, trial.begin());
    std::swap(trial[std::size_t(src)], trial[std::size_t(dst)]);
    if (!BattleSys::isTeamAlive(std::span<const TCharacter_BattleData>(trial)))
        return {false, UI_Battle_ChangePanel_cpp::kTipNoAlive};
    // Existing members on the new field, the fallen included and the friend left out.
    const auto own =
        std::count_if(trial.begin(), trial.begin() + BattleConst::MAX_PEOPLE_NUM,
                      [](const TCharacter_BattleData& r) { return UI_Battle_ChangePanel_cpp::Exists(r) && !r.IsNpc; });
    // The field may hold at most MAX_PEOPLE_NUM - 1 own members: with six places, five pass beside
    // a friend and a sixth is refused.
    if (own >= BattleConst::MAX_PEOPLE_NUM) return {false, UI_Battle_ChangePanel_cpp::kTipTooMany};
    return {true, 0};
}

// Pictures and sprites are found by name under the box, and a missing one is passed over. myTeam
// has to be the arrangement Character stands in, since the range mark is worked out from it.
void UI_Battle::Change_BoxDataUpdate(engine::SceneObject* CharacterBox, BuffState_Ptint& buffPrint,
                                     TCharacter_BattleData Character, std::span<const TCharacter_BattleData> myTeam,
                                     std::span<const TCharacter_BattleData> enemyTeam) {
    if (!CharacterBox) return;
    if (Character.Index == -1) {
        Change_BoxDataClean(CharacterBox, buffPrint);
        return;
    }
    if (auto* picture = FindUnder<engine::TextureWidget>(CharacterBox, "MainPicture"))
        GTextureSys::SetCharHeadTexEX(picture, Character.CardId);
    if (auto* hp = FindUnder<engine::Sprite>(CharacterBox, "HP"))
        hp->setFillAmount(UI_Battle_ChangePanel_cpp::Share(Character.Hp_Now, Character.Hp_Max));
    if (auto* sp = FindUnder<engine::Sprite>(CharacterBox, "SP"))
        sp->setFillAmount(UI_Battle_ChangePanel_cpp::Share(Character.Skill_Now, Character.Skill_Max));
    if (auto* prof = FindUnder<engine::Sprite>(CharacterBox, "Profession")) {
        prof->setSpriteName(GFunction::GetProfessionPic(GFunction::GetBattleCharData(Character.CardId).occuType));
        // Change_BoxDataClean sets this sprite's alpha to 0, so a box that was empty needs it set
        // back.
        prof->setAlpha(1.0f);
    }
    if (engine::SceneObject* out = FindUnder(CharacterBox, "StateSprite")) {
        // Hidden first and shown again only for a living member in a field slot with nobody in
        // distance; a bench, empty or fallen slot thus keeps it hidden.
        kit::SetShown(out, false);
        // The mark follows the arrangement being edited, not the battle's own stands.
        const int slot = UI_Battle_ChangePanel_cpp::SlotOf(CharacterBox);
        if (slot >= 0 && slot < BattleConst::MAX_PEOPLE_NUM && std::size_t(slot) < myTeam.size() &&
            UI_Battle_ChangePanel_cpp::Alive(myTeam[std::size_t(slot)]))
            kit::SetShown(out, !BattleSys::isAnyInDistance(static_cast<std::uint8_t>(slot), myTeam, enemyTeam));
    }
    kit::SetShown(FindUnder(CharacterBox, "Guest"), Character.IsNpc);
    kit::SetShown(FindUnder(CharacterBox, "Death"), Character.Hp_Now < 1);
    BuffStatePrintControl(Character, buffPrint);
}

// Only the widgets are blanked, not the record behind them. Change_OnPressBox relies on this: it
// blanks a lifted box and later brings it back with Change_DrawBox.
void UI_Battle::Change_BoxDataClean(engine::SceneObject* CharacterBox, BuffState_Ptint& buffPrint) {
    if (!CharacterBox) return;
    if (auto* picture = FindUnder<engine::TextureWidget>(CharacterBox, "MainPicture")) {
        // A picture still loading for this box must not land after the blanking.
        picture->wantedName.clear();
        picture->mainTexture = {};
        picture->material = nullptr;
    }
    for (const char* fill : {"HP", "SP"})
        if (auto* s = FindUnder<engine::Sprite>(CharacterBox, fill)) s->setFillAmount(0.0f);
    kit::SetShown(FindUnder(CharacterBox, "Death"), false);
    if (auto* prof = FindUnder<engine::Sprite>(CharacterBox, "Profession")) prof->setAlpha(0.0f);
    kit::SetShown(FindUnder(CharacterBox, "StateSprite"), false);
    kit::SetShown(FindUnder(CharacterBox, "Guest"), false);
    BuffStatePrintClear(buffPrint);
}

// A null list hides all the masks through their parent; with a list, mask i shows only if i is in
// it, so marks from an earlier drag don't stay.
void UI_Battle::Change_MemberChooseMask(const std::vector<std::uint8_t>* member) {
    engine::SceneObject* parent = FindUnder(mChangePanel.mInfo_Change.get(), "ChooseMaskS");
    if (!member) {
        if (parent && parent->activeSelf()) parent->setActive(false);
        return;
    }
    kit::SetShown(parent, true);
    for (std::size_t i = 0; i < mChangePanel.mChange_ChooseMask.size(); ++i)
        kit::SetShown(mChangePanel.mChange_ChooseMask[i].get(),
                      std::find(member->begin(), member->end(), i) != member->end());
}

void UI_Battle::Change_DrawBox(int n) {
    if (n < 0 || n >= UI_Battle_ChangePanel_cpp::kSlots) return;
    const auto i = std::size_t(n);
    Change_BoxDataUpdate(mChangePanel.mChange_BattleTeam[i].get(), mChangePanel.mChangeBuffState[i],
                         mChangePanel.mChange_BattleData_Battle[i], mChangePanel.mChange_BattleData_Battle,
                         BattleSys::EnemyTeam);
}

// Closes gaps on the bench and keeps the order: empty, A, empty, B becomes A, B, empty, empty. The
// records are swapped, not copied, so no origin held in MainState is lost or doubled before the
// confirm.
void UI_Battle::Change_AutoMemberLeftSet() {
    auto& team = mChangePanel.mChange_BattleData_Battle;
    for (int i = BattleConst::MAX_PEOPLE_NUM; i < UI_Battle_ChangePanel_cpp::kBenchEnd; ++i) {
        if (UI_Battle_ChangePanel_cpp::Exists(team[std::size_t(i)])) continue;
        for (int j = i + 1; j < UI_Battle_ChangePanel_cpp::kSlots; ++j)
            if (UI_Battle_ChangePanel_cpp::Exists(team[std::size_t(j)])) {
                std::swap(team[std::size_t(i)], team[std::size_t(j)]);
                break;
            }
    }
    for (int n = BattleConst::MAX_PEOPLE_NUM; n < UI_Battle_ChangePanel_cpp::kSlots; ++n) Change_DrawBox(n);
}

void UI_Battle::Change_Drag(engine::SceneObject*, engine::Vec2) {
    if (engine::SceneObject* picture = mChangePanel.mChange_MainPicture.get())
        UI_Battle_ChangePanel_cpp::FollowPointer(*picture, mMainCamera.get());
}

// A press lifts the picture and blanks the box; the release has to redraw that box, whether the
// drop is taken, refused or lands nowhere.
void UI_Battle::Change_OnPressBox(engine::SceneObject* changeObject, bool onPress) {
    const int src = UI_Battle_ChangePanel_cpp::SlotOf(changeObject);
    if (onPress) {
        mChangePanel.mChange_PressSlot = -1;
        if (src < 0) return;
        // In this tutorial step only the first bench box can be lifted.
        if (GData::mIsNovice && UI_NoviceTeaching::CheckStep(205, 20505501) == 2 && src != 6) return;
        mChangePanel.mChange_PressSlot = src;
        if (engine::SceneObject* picture = mChangePanel.mChange_MainPicture.get()) {
            UI_Battle_ChangePanel_cpp::FollowPointer(*picture, mMainCamera.get());
            auto* to = picture->getComponent<engine::TextureWidget>();
            auto* from = FindUnder<engine::TextureWidget>(changeObject, "MainPicture");
            if (to && from && (from->mainTexture || from->material)) {
                to->mainTexture = from->mainTexture;
                to->material = from->material;
                to->uvRect = from->uvRect;
            } else if (to) {
                // The box's own picture is still on its way: the lifted one asks for the same head.
                GTextureSys::SetCharHeadTexEX(to, mChangePanel.mChange_BattleData_Battle[std::size_t(src)].CardId);
            }
            picture->setActive(true);
        }
        // The blanking wipes the box's texture and material, so it has to follow the copy to the
        // lifted picture.
        Change_BoxDataClean(changeObject, mChangePanel.mChangeBuffState[std::size_t(src)]);
        const TCharacter_BattleData& held = mChangePanel.mChange_BattleData_Battle[std::size_t(src)];
        // The masks mark the places the friend rule of Change_JudgeDrop would refuse: the whole
        // bench for a held friend, the friend's slot for a held bench member.
        if (held.IsNpc) {
            const std::vector<std::uint8_t> bench{6, 7, 8, 9};
            Change_MemberChooseMask(&bench);
        } else if (Change_CheckBattleSup(src)) {
            for (std::uint8_t n = 0; n < UI_Battle_ChangePanel_cpp::kSlots; ++n)
                if (mChangePanel.mChange_BattleData_Battle[n].IsNpc) {
                    const std::vector<std::uint8_t> friendSlot{n};
                    Change_MemberChooseMask(&friendSlot);
                    break;
                }
        }
        return;
    }

    Change_MemberChooseMask(nullptr);
    kit::SetShown(mChangePanel.mChange_MainPicture.get(), false);
    if (src < 0) return;
    mChangePanel.mChange_PressSlot = -1;
    const engine::Vec3 at = UI_Battle_ChangePanel_cpp::PointerWorld(mMainCamera.get());
    // Only the panel's own boxes answer: the panel's back and the screen under it are not drop targets.
    int dst = -1;
    for (const engine::physics::Hit& hit : engine::physics::raycastAll(
             engine::Ray{{at.x, at.y, UI_Battle_ChangePanel_cpp::kRayStartZ}, {0.0f, 0.0f, 1.0f}})) {
        engine::SceneObject* over = hit.object;
        if (!over || !over->parent() || over->parent()->name() != "CharacterBox") continue;
        const int n = UI_Battle_ChangePanel_cpp::SlotOf(over);
        // The name only gives a number; the pointer comparison shows that the box is this panel's
        // own. The number is checked first because it indexes the array.
        if (n >= 0 && over == mChangePanel.mChange_BattleTeam[std::size_t(n)].get()) {
            dst = n;
            break;
        }
    }
    if (dst < 0) {
        Change_DrawBox(src);
        return;
    }
    const ChangeDrop drop = Change_JudgeDrop(mChangePanel.mChange_BattleData_Battle, src, dst);
    if (!drop.taken) {
        Change_DrawBox(src);
        if (drop.tip != 0) UIport_TipLable_Ptrint(drop.tip, BattleConst::WORD_SHOW_TIME);
        return;
    }
    if (GData::mIsNovice) {
        // In the guided step only slot 6 onto slot 2 counts, even where the rules allow another
        // drop; the others are put back without a tip.
        if (UI_NoviceTeaching::CheckStep(221, 221008) == 2 && !(src == 6 && dst == 2)) {
            Change_DrawBox(src);
            return;
        }
        // Gives back the two buttons that OnClick_Change locked.
        if (UI_NoviceTeaching::CheckNovice(221, 221008)) {
            UIWidgetOps::EnableBtn(mChangePanel.mChange_Ok.get(), true);
            UIWidgetOps::EnableBtn(mChangePanel.mChange_Close.get(), true);
        }
    }
    AudioSys::Inst()->PlaySound(UI_Battle_ChangePanel_cpp::kSoundTaken);
    // Whole records change places, MainState with them, so each still knows its origin when the
    // confirm builds the plan.
    std::swap(mChangePanel.mChange_BattleData_Battle[std::size_t(src)],
              mChangePanel.mChange_BattleData_Battle[std::size_t(dst)]);
    // A bench member dropped on an empty field place leaves a gap: after slot 6 goes onto 2 with 7
    // filled, packing moves 7 into 6. Packing redraws only the bench, so src and dst are drawn
    // after it to bring a field slot up to date as well.
    Change_AutoMemberLeftSet();
    Change_DrawBox(src);
    Change_DrawBox(dst);
}
