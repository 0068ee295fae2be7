// The battle item panel: the six bag slots, the chosen item's lines and cost, and its use on nobody, on a member
// of the member page or on an enemy touched on the field.

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "engine/physics/Collider.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Panel.h"
#include "present/EffectManager.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/UIWidgetOps.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <optional>
#include <string>

namespace UI_Battle_ItemPanel_cpp {

// The layout names the slots "0" to "5", and the same number indexes BattleSys::mBattleItemBag, so
// layout, bag and this constant have to agree.
constexpr int kBagSlots = 6;
constexpr int kEffectSortOrder = 1000;
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

std::u16string Number(long long n) { return engine::text::toUtf16(std::to_string(n)); }

// Turns a layout object's name into its number: "3" gives 3, while a null object, a name that is
// no number or a negative one gives -1. Callers treat -1 as "no such box", so renaming a box in
// the layout cuts it off from its data.
int IndexOf(const engine::SceneObject* o) {
    if (!o) return -1;
    const std::optional<int> n = engine::text::parseInt<int>(o->name());
    return n && *n >= 0 ? *n : -1;
}

// The side's action power now; a power never set counts as none.
long long ActPower() {
    // The unset value is the largest 32-bit number; taken as it stands it would make any cost look
    // affordable. The result is signed and wide so that power minus cost can go below zero.
    return BattleSys::mNowActPower == 4294967295u ? 0 : static_cast<long long>(BattleSys::mNowActPower);
}

// The UIport_ calls in this file can come before loading has finished. mSetReady is raised at the
// end of the wiring, so until then they get null and do nothing to the widgets.
UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// The sign test has to come before the cast: -1 cast to a byte becomes 255 and could match an
// entry of that value. An n of -1 from IndexOf is therefore never listed.
bool Listed(const std::vector<std::uint8_t>& list, int n) {
    return n >= 0 && std::find(list.begin(), list.end(), static_cast<std::uint8_t>(n)) != list.end();
}

}  // namespace UI_Battle_ItemPanel_cpp

engine::SceneObject* UI_BattleItemPanel::ItemPanelPart(std::string_view name) const {
    return FindUnder(mInfo_UseItemObject.get(), name);
}

// Each opening starts without a choice: index -1, an empty item, no targets, page 1 in front and
// the use button off, so nothing chosen in an earlier opening can be used. The member boxes of
// page 3 are filled already, although that page is shown later, when an item needs a member.
void UI_Battle::UseItemObject_OpenItemBag() {
    Port("UseItemObject_OpenItemBag");
    mItemPanel.mUseItemObject_NowSelectIndex = -1;
    mItemPanel.mUseItemObject_NowSelect = {};
    mItemPanel.mUseItemObject_TargetMember.clear();
    kit::SetShown(mItemPanel.mInfo_UseItemObject.get(), true);
    kit::SetShown(mItemPanel.ItemPanelPart("Page1"), true);
    kit::SetShown(mItemPanel.ItemPanelPart("Page2"), false);
    kit::SetShown(mItemPanel.mUseItemObject_Page3.get(), false);
    UIWidgetOps::EnableBtn(mItemPanel.mUseItemObject_Ok.get(), false);
    UseItemObject_ControlUseIcon();
    UseItemObject_UpdateItemBoxdata();
    UseItemObject_ItemContentReset();
    UseItemObject_CharacterDataUpdate();
    AttachPanelPaging(mItemPanel.mInfo_UseItemObject.get());
    if (engine::SceneObject* close = FindUnder(mItemPanel.mUseItemObject_Page3.get(), "Close")) {
        engine::Ref<UI_Battle> self(this);
        // The handler keeps a Ref and asks it at the moment of the click, because the listener
        // sits on the layout object and not on the screen.
        engine::EventListener::get(*close).onClick = [self](engine::SceneObject* o) {
            if (UI_Battle* s = self.get()) s->UseItemObject_ItemBack(o);
        };
    }
}

// Redraws the six slots from the live bag and goes back to the "choose" tip with the item's
// details hidden. The stored choice is not touched here, so a caller that wants it gone resets it
// first, as UseItemObject_OpenItemBag does.
void UI_Battle::UseItemObject_UpdateItemBoxdata() {
    kit::SetShown(mItemPanel.ItemPanelPart("TipChooseText"), true);
    kit::SetShown(mItemPanel.ItemPanelPart("ContentObject"), false);
    engine::SceneObject* boxes = FindUnder(mItemPanel.ItemPanelPart("Page1"), "ItemBox");
    engine::Ref<UI_Battle> self(this);
    for (int i = 0; i < UI_Battle_ItemPanel_cpp::kBagSlots; ++i) {
        engine::SceneObject* slot = FindUnder(boxes, std::to_string(i));
        if (!slot) continue;
        const TItemData& item = BattleSys::mBattleItemBag[std::size_t(i)];
        auto* collider = slot->getComponent<engine::BoxCollider>();
        // An Index of -1 marks an empty slot. Its collider goes off along with the picture; the
        // filled branch below turns it on again, so a slot can change between the two states from
        // one redraw to the next.
        if (item.Index == -1) {
            if (collider) collider->setEnabled(false);
            kit::SetShown(slot, false);
            kit::SetShown(FindUnder(slot, "BoxMask"), true);
            continue;
        }
        kit::SetShown(slot, true);
        if (auto* rarity = FindUnder<engine::Sprite>(slot, "RaritySprite"))
            rarity->setSpriteName(GFunction::GetRarityFrame(item.Rarity2(), true));
        if (auto* count = FindUnder<engine::Label>(slot, "Sort_Text")) {
            // An item with a count of 0 still has its slot and is drawn with a red 0; it can be
            // looked at, but the use button stays off for it.
            kit::SetText(count, UI_Battle_ItemPanel_cpp::Number(item.ItemCount));
            kit::SetColor(count, item.ItemCount > 0 ? engine::Color::white : UI_Battle_ItemPanel_cpp::kRed);
        }
        if (auto* picture = FindUnder<engine::TextureWidget>(slot, "MainPicture"))
            GTextureSys::SetItemHeadTexEX(picture, static_cast<std::uint16_t>(item.ItemId));
        kit::SetShown(FindUnder(slot, "StateBar"), false);
        if (collider) collider->setEnabled(true);
        engine::EventListener& listener = engine::EventListener::get(*slot);
        auto choose = [self](engine::SceneObject* o) {
            if (UI_Battle* s = self.get()) s->UseItemObject_OnclickItemBox(o);
        };
        // A double click does the same as a single one: it chooses the item and never uses it. The
        // handlers are assigned, so another redraw replaces them and does not stack a second call.
        listener.onClick = choose;
        listener.onDoubleClick = choose;
        // The mask shows that the rules refuse the item now. The collider stays on, so a masked
        // slot can still be chosen to read its lines; the refusal is repeated for the use button
        // and again on its click.
        kit::SetShown(FindUnder(slot, "BoxMask"), !BattleSys::isItemCanUse(static_cast<std::uint8_t>(i)));
    }
}

// Makes the clicked slot the current choice, fills in its name, effect lines and cost, and decides
// whether the use button is on. The slot number comes from the object's name, and an object
// outside 0 to 5 leaves the current choice as it was.
void UI_Battle::UseItemObject_OnclickItemBox(engine::SceneObject* slot) {
    const int i = UI_Battle_ItemPanel_cpp::IndexOf(slot);
    if (i < 0 || i >= UI_Battle_ItemPanel_cpp::kBagSlots) return;
    kit::SetShown(mItemPanel.ItemPanelPart("ContentObject"), true);
    kit::SetShown(mItemPanel.ItemPanelPart("TipChooseText"), false);
    engine::SceneObject* boxes = FindUnder(mItemPanel.ItemPanelPart("Page1"), "ItemBox");
    for (int k = 0; k < UI_Battle_ItemPanel_cpp::kBagSlots; ++k)
        kit::SetShown(FindUnder(FindUnder(boxes, std::to_string(k)), "StateBar"), k == i);
    mItemPanel.mUseItemObject_NowSelect = BattleSys::mBattleItemBag[std::size_t(i)];
    mItemPanel.mUseItemObject_NowSelectIndex = i;
    kit::SetText(mItemPanel.mUseItemObject_ItemName.get(), mItemPanel.mUseItemObject_NowSelect.Name());
    engine::SceneObject* lines = FindUnder(mItemPanel.ItemPanelPart("ContentObject"), "ContentBox");
    if (lines)
        for (int k = 0; k < lines->transform().childCount(); ++k)
            kit::SetShown(&lines->transform().child(k)->object(), false);
    const std::vector<std::u16string> texts =
        GFunction::GetItemEffectStr(static_cast<std::uint16_t>(mItemPanel.mUseItemObject_NowSelect.ItemId));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        engine::SceneObject* line = FindUnder(lines, std::to_string(k));
        // The layout sets the limit: with line objects "0" to "3" and five texts, four are shown
        // and the fifth is dropped.
        if (!line) break;
        kit::SetShown(line, true);
        kit::SetText(line->getComponent<engine::Label>(), texts[k]);
    }
    auto* cost = ComponentOf<engine::Label>(mItemPanel.mUseItemObject_ItemBPCost.get());
    kit::SetText(cost, UI_Battle_ItemPanel_cpp::Number(mItemPanel.mUseItemObject_NowSelect.BpCost));
    // This refers to the count label inside the clicked slot, not to a label of the details, so
    // the colour set below changes the slot in the list.
    mItemPanel.mUseItemObject_ItemCount = FindUnder<engine::Label>(slot, "Sort_Text");
    // Equal power is enough: with power 3 a cost of 3 passes, while a cost of 4 turns the button
    // off and the cost red. If the power suffices but the count is 0, the button is off and the
    // cost stays white, since its colour speaks of power alone.
    const bool enoughPower = UI_Battle_ItemPanel_cpp::ActPower() >= mItemPanel.mUseItemObject_NowSelect.BpCost;
    if (enoughPower && mItemPanel.mUseItemObject_NowSelect.ItemCount > 0 && BattleSys::isItemCanUse(std::uint8_t(i))) {
        UIWidgetOps::EnableBtn(mItemPanel.mUseItemObject_Ok.get(), true);
        kit::SetColor(mItemPanel.mUseItemObject_ItemCount.get(), engine::Color::white);
        kit::SetColor(cost, engine::Color::white);
    } else {
        UIWidgetOps::EnableBtn(mItemPanel.mUseItemObject_Ok.get(), false);
        kit::SetColor(cost, enoughPower ? engine::Color::white : UI_Battle_ItemPanel_cpp::kRed);
    }
    // The scroll position goes back to the top after the lines have changed, or a short text could
    // start where a long one had been scrolled to.
    UseItemObject_ItemContentReset();
    UI_NoviceTeaching::CheckNovice(201, 13);
}

// The clip offset and the box position are reset as a pair, so that the visible window and the
// lines begin at the same place.
void UI_Battle::UseItemObject_ItemContentReset() {
    engine::SceneObject* box = FindUnder(mItemPanel.ItemPanelPart("ContentObject"), "ContentBox");
    if (!box) return;
    if (auto* panel = box->getComponent<engine::Panel>()) panel->setClipOffset({0.0f, 0.0f});
    box->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

// Acts on the chosen item according to the kind of target the rules report. State 0 uses it at
// once and closes the bag; state 1 opens the member page; state 2 waits for a touch on the field.
// In the last two nothing is used yet: UseItemObject_UseItemToMember or
// UseItemObject_TouchTargetMemberEnemy does that.
void UI_Battle::UseItemObject_OnclickUseItemButton(engine::SceneObject*) {
    const int i = mItemPanel.mUseItemObject_NowSelectIndex;
    if (mItemPanel.mUseItemObject_NowSelect.Index == -1 || i < 0 || i >= UI_Battle_ItemPanel_cpp::kBagSlots) return;
    const auto slot = static_cast<std::uint8_t>(i);
    // The bag's own count: the chosen copy is as old as the choice.
    const TItemData& live = BattleSys::mBattleItemBag[slot];
    // These are the conditions that switched the button on, asked again of the live bag and the
    // present power, because both may have changed between the choice and this click.
    if (!BattleSys::isItemCanUse(slot) || live.ItemCount == 0 || UI_Battle_ItemPanel_cpp::ActPower() < live.BpCost)
        return;
    const TItemTarget target = UseItemObject_GetUseTarget(slot);
    switch (target.state) {
        case 0:
            BattleSys::useItem(slot);
            UseItemObject_CloseItemBag(nullptr);
            break;
        case 1:
            kit::SetShown(mItemPanel.ItemPanelPart("Page1"), false);
            kit::SetShown(mItemPanel.mUseItemObject_Page3.get(), true);
            UseItemObject_ControlUseIconA(mItemPanel.mUseItemObject_TargetMember);
            UseItemObject_OpenPage3();
            break;
        case 2:
            kit::SetShown(mItemPanel.ItemPanelPart("Page1"), false);
            kit::SetShown(mItemPanel.ItemPanelPart("Page2"), true);
            // Arms the field touch: UseItemObject_TouchTargetMemberEnemy ignores touches in any
            // other state.
            BattleState = BattleControlState::Choose_State;
            break;
        default: break;
    }
    UI_NoviceTeaching::CheckNovice(201, 14);
}

// Besides returning the target, this stores its member list, against which both target clicks are
// checked. Calling it therefore changes who may be chosen, and the masks should be redrawn from
// the same list.
TItemTarget UI_Battle::UseItemObject_GetUseTarget(std::uint8_t Index) {
    TItemTarget target = BattleSys::getItemTarget(Index);
    mItemPanel.mUseItemObject_TargetMember = target.targetIdx;
    return target;
}

void UI_Battle::UseItemObject_ControlUseIcon() {
    for (const Obj& mark : mItemPanel.mUseItemObject_UseIconS) kit::SetShown(mark.get(), false);
}

// Two numberings meet here: the marks go by their position in the list, the boxes by their names.
// With members 0 and 2, marks 0 and 2 are shown and the boxes "0" and "2" lose their mask while
// the others are covered. A box without a number in its name counts as not listed and stays
// covered.
void UI_Battle::UseItemObject_ControlUseIconA(const std::vector<std::uint8_t>& member) {
    for (std::size_t i = 0; i < mItemPanel.mUseItemObject_UseIconS.size(); ++i)
        kit::SetShown(mItemPanel.mUseItemObject_UseIconS[i].get(), UI_Battle_ItemPanel_cpp::Listed(member, int(i)));
    engine::SceneObject* boxes = FindUnder(mItemPanel.mUseItemObject_Page3.get(), "CharacterBox");
    if (!boxes) return;
    for (int k = 0; k < boxes->transform().childCount(); ++k) {
        engine::SceneObject& box = boxes->transform().child(k)->object();
        kit::SetShown(FindUnder(&box, "CharMask"),
                      !UI_Battle_ItemPanel_cpp::Listed(member, UI_Battle_ItemPanel_cpp::IndexOf(&box)));
    }
}

// Fills the item's header and cost, then makes the boxes clickable and draws the members. Every
// box gets the handler, masked or not; it is the handler that refuses a member outside the target
// list.
void UI_Battle::UseItemObject_OpenPage3() {
    UseItemObject_ItemDataUpdate();
    UseItemObject_ItemDataContentUpdate();
    engine::SceneObject* boxes = FindUnder(mItemPanel.mUseItemObject_Page3.get(), "CharacterBox");
    if (!boxes) return;
    engine::Ref<UI_Battle> self(this);
    for (int k = 0; k < boxes->transform().childCount(); ++k)
        engine::EventListener::get(boxes->transform().child(k)->object()).onClick = [self](engine::SceneObject* o) {
            if (UI_Battle* s = self.get()) s->UseItemObject_UseItemToMember(o);
        };
    UseItemObject_CharacterDataUpdate();
}

void UI_Battle::UseItemObject_ItemDataUpdate() {
    const int i = mItemPanel.mUseItemObject_NowSelectIndex;
    engine::SceneObject* header = FindUnder(mItemPanel.mUseItemObject_Page3.get(), "ItemBox");
    if (!header || i < 0 || i >= UI_Battle_ItemPanel_cpp::kBagSlots) return;
    // Read from the bag and not from the copy made at the choice, so that after a use the page
    // shows the count that is left.
    const TItemData& item = BattleSys::mBattleItemBag[std::size_t(i)];
    if (auto* rarity = FindUnder<engine::Sprite>(header, "RaritySprite"))
        rarity->setSpriteName(GFunction::GetRarityFrame(GFunction::GetItemData(item.ItemId).rareVal, true));
    if (auto* picture = FindUnder<engine::TextureWidget>(header, "MainSprite"))
        GTextureSys::SetItemHeadTexEX(picture, static_cast<std::uint16_t>(item.ItemId));
    // The red of a zero comes from markup inside the text and not from the label's colour, so a
    // later positive count needs no colour put back.
    kit::SetText(FindUnder<engine::Label>(header, "Count"), item.ItemCount > 0
                                                                ? UI_Battle_ItemPanel_cpp::Number(item.ItemCount)
                                                                : std::u16string(u"[c][FF0000]0[-]"));
}

void UI_Battle::UseItemObject_ItemDataContentUpdate() {
    const int i = mItemPanel.mUseItemObject_NowSelectIndex;
    engine::SceneObject* content = FindUnder(mItemPanel.mUseItemObject_Page3.get(), "ItemContent");
    if (!content || i < 0 || i >= UI_Battle_ItemPanel_cpp::kBagSlots) return;
    const TItemData& item = BattleSys::mBattleItemBag[std::size_t(i)];
    const long long cost = GFunction::GetItemData(item.ItemId).consumeVal;
    kit::SetText(FindUnder<engine::Label>(content, "Item_Name"), item.Name());
    auto* now = FindUnder<engine::Label>(content, "Now_Bp");
    kit::SetText(now, UI_Battle_ItemPanel_cpp::Number(UI_Battle_ItemPanel_cpp::ActPower()));
    // Power 2 against cost 3 gives -1 and red; power equal to the cost gives 0 and stays white.
    // This is the same limit that the use button follows.
    kit::SetColor(
        now, UI_Battle_ItemPanel_cpp::ActPower() - cost < 0 ? UI_Battle_ItemPanel_cpp::kRed : engine::Color::white);
    kit::SetText(FindUnder<engine::Label>(content, "Cost_Bp"), UI_Battle_ItemPanel_cpp::Number(cost));
}

void UI_Battle::UseItemObject_CharacterDataUpdate() {
    engine::SceneObject* boxes = FindUnder(mItemPanel.mUseItemObject_Page3.get(), "CharacterBox");
    if (!boxes) return;
    for (int k = 0; k < boxes->transform().childCount(); ++k)
        UseItemObject_CharacterDataUpdate(&boxes->transform().child(k)->object());
}

// Draws one member box from the record its number stands for. Numbers below MAX_PEOPLE_NUM are the
// field team and the rest count on into the bench, so the box numbered MAX_PEOPLE_NUM shows
// SupTeam[0]. A box beyond the bench's size is left as it is.
void UI_Battle::UseItemObject_CharacterDataUpdate(engine::SceneObject* box) {
    const int n = UI_Battle_ItemPanel_cpp::IndexOf(box);
    if (n < 0 || std::size_t(n) >= mItemPanel.mItemBuffState.size()) return;
    // For a field member this subtraction wraps to a huge unsigned number, which is why bench is
    // used only together with the MAX_PEOPLE_NUM test.
    const std::size_t bench = std::size_t(n) - BattleConst::MAX_PEOPLE_NUM;
    if (n >= BattleConst::MAX_PEOPLE_NUM && bench >= BattleSys::SupTeam.size()) return;
    const TCharacter_BattleData& rec =
        n < BattleConst::MAX_PEOPLE_NUM ? BattleSys::BattleTeam[std::size_t(n)] : BattleSys::SupTeam[bench];
    Change_BoxDataUpdate(box, mItemPanel.mItemBuffState[std::size_t(n)], rec, BattleSys::BattleTeam,
                         BattleSys::EnemyTeam);
}

// Uses the item on the clicked member if the last target list names it. Unlike the touch on the
// field, this does not close the bag; UIport_UseItemDataUpdate is the call that redraws the page
// with the new count and members.
void UI_Battle::UseItemObject_UseItemToMember(engine::SceneObject* box) {
    const int n = UI_Battle_ItemPanel_cpp::IndexOf(box);
    if (mItemPanel.mUseItemObject_NowSelectIndex < 0 ||
        !UI_Battle_ItemPanel_cpp::Listed(mItemPanel.mUseItemObject_TargetMember, n))
        return;
    BattleSys::useItem(static_cast<std::uint8_t>(mItemPanel.mUseItemObject_NowSelectIndex), 1,
                       static_cast<std::uint8_t>(n));
    UI_NoviceTeaching::CheckNovice(201, 15);
}

void UI_Battle::UseItemObject_TouchTargetMemberEnemy(int MemberIndex) {
    Port("UseItemObject_TouchTargetMemberEnemy", {double(MemberIndex)});
    // All three have to hold: the state armed by the use button, an item still chosen, and an
    // enemy that the item may hit. A touch that fails one of them leaves the bag and the battle
    // state alone, so the player can touch again.
    if (BattleState != BattleControlState::Choose_State || mItemPanel.mUseItemObject_NowSelectIndex < 0 ||
        !UI_Battle_ItemPanel_cpp::Listed(mItemPanel.mUseItemObject_TargetMember, MemberIndex))
        return;
    BattleSys::useItem(static_cast<std::uint8_t>(mItemPanel.mUseItemObject_NowSelectIndex), 2,
                       static_cast<std::uint8_t>(MemberIndex));
    UseItemObject_CloseItemBag(nullptr);
}

void UI_Battle::UseItemObject_ItemBack(engine::SceneObject*) { UseItemObject_CloseItemBag(nullptr); }

// Redraws the open panel after the item or the members have changed; with the panel closed it does
// nothing. The targets are asked for anew as well, since a member that could be chosen before may
// not be now, and the masks have to match the list that the clicks are checked against.
void UI_Battle::UIport_UseItemDataUpdate() {
    Port("UIport_UseItemDataUpdate");
    UI_Battle* s = UI_Battle_ItemPanel_cpp::Screen();
    if (!s || !s->mItemPanel.mInfo_UseItemObject || !s->mItemPanel.mInfo_UseItemObject->activeSelf()) return;
    s->UseItemObject_ItemDataUpdate();
    s->UseItemObject_ItemDataContentUpdate();
    s->UseItemObject_CharacterDataUpdate();
    // Without a choice the index is -1, which as a byte would ask the rules about slot 255.
    if (s->mItemPanel.mUseItemObject_NowSelectIndex >= 0)
        s->UseItemObject_ControlUseIconA(
            s->UseItemObject_GetUseTarget(static_cast<std::uint8_t>(s->mItemPanel.mUseItemObject_NowSelectIndex))
                .targetIdx);
}

// Plays an effect on the picture of the member box named idx. An empty effect name or a box that
// is not in the layout means no effect and nothing else.
void UI_Battle::UIport_UseItemEffectPlay(std::uint8_t idx, const std::string& effectID, const engine::Vec3& offset) {
    Port("UIport_UseItemEffectPlay", {double(idx), double(offset.y)});
    UI_Battle* s = UI_Battle_ItemPanel_cpp::Screen();
    if (!s || effectID.empty()) return;
    engine::SceneObject* box =
        FindUnder(FindUnder(s->mItemPanel.mUseItemObject_Page3.get(), "CharacterBox"), std::to_string(idx));
    if (engine::SceneObject* picture = FindUnder(box, "MainPicture"))
        EffectManager::PlayEft(effectID, picture, offset, false, UI_Battle_ItemPanel_cpp::kEffectSortOrder);
}
