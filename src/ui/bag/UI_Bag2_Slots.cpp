// The two panels of slots over the grid: the five members of a search team, and the six pieces of quick wear.

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "app/TransformUtil.h"
#include "data/GData.h"
#include "engine/widgets/EventListener.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"

#include <string>

namespace UI_Bag2_Slots_cpp {

// A negative index stands for no card, so it gives -1 without a lookup. ChooseSearchMember
// compares these ids, which makes two different cards with the same npcID count as one character.
std::int32_t NpcOf(std::int32_t cardIndex) {
    return cardIndex < 0 ? -1 : GFunction::FindCharacterByIndex(cardIndex).BattleData().npcID;
}

}  // namespace UI_Bag2_Slots_cpp

// ---- search-team member slots ----

UI_Bag2::TCard::TCard(engine::SceneObject* card) : cardObj(card) {
    cardTexture = FindUnder<engine::TextureWidget>(card, "MainPicture");
    cardRarity = FindUnder<engine::Sprite>(card, "RaritySprite");
    cardProfession = FindUnder<engine::Sprite>(card, "Profession");
}

// Stores the index first, since the masks and state texts read cardIndex, then paints portrait,
// profession and rarity from the owned card it looks up.
void UI_Bag2::TCard::SetCard(std::int32_t idx) {
    cardIndex = idx;
    const TCharacterData c = GFunction::FindCharacterByIndex(idx);
    GTextureSys::SetCharHeadTexEX(cardTexture.get(), c.CardID);
    if (engine::Sprite* s = cardProfession.get()) s->setSpriteName(GFunction::GetCharacterProfessionPic(c.CardID));
    if (engine::Sprite* s = cardRarity.get()) s->setSpriteName(GFunction::GetCharacterRarityPic(c.CardID));
}

// The -1 left here is what ChooseSearchMember looks for when it needs an empty slot.
void UI_Bag2::TCard::SetCardNull() {
    cardIndex = -1;
    if (engine::TextureWidget* t = cardTexture.get()) {
        t->mainTexture = nullptr;
        // The name is cleared along with the texture, so the widget no longer asks for the former
        // member's portrait.
        t->wantedName.clear();
    }
    if (engine::Sprite* s = cardProfession.get()) s->setSpriteName("");
    if (engine::Sprite* s = cardRarity.get()) s->setSpriteName("00_Ns");
}

void UI_Bag2::OpenSearchSelect() {
    if (mBagState != E_BagState::CharSeachTeamSetting || GData::mSearchTeam.empty()) return;
    const auto team = static_cast<std::size_t>(mPort.mSetSearchTeamNum);
    // A negative team number turns into a huge value in the cast above, but both tests run before
    // team is used as an index.
    if (mPort.mSetSearchTeamNum < 0 || team >= GData::mSearchTeam.size()) return;
    for (const auto& ref :
         {mSearchSelectPanel.mSearchSelect, mSearchSelectPanel.mMemberSelect, mSearchSelectPanel.mSelectOk})
        if (engine::SceneObject* o = ref.get()) o->setActive(true);
    engine::SceneObject* members = FindUnder(mSearchSelectPanel.mSearchSelect.get(), "TeamMember");
    // The click handlers hold this reference instead of a bare this and test it on each click, so
    // a click does nothing once it yields no bag.
    engine::Ref<UI_Bag2> self(this);
    for (std::size_t i = 0; i < mSearchSelectPanel.mSearchTeamMember.size(); ++i) {
        // The number in the child's name is the slot number. ClickSearchMemeber reads it back from
        // the clicked object, so names and array order must agree.
        engine::SceneObject* slot = FindUnder(members, "Card_" + std::to_string(i));
        mSearchSelectPanel.mSearchTeamMember[i] = TCard(slot);
        mSearchSelectPanel.mSearchTeamMember[i].SetCard(GData::mSearchTeam[team].charIdx[i]);
        if (slot)
            engine::EventListener::get(*slot).onClick = [self](engine::SceneObject* obj) {
                if (UI_Bag2* live = self.get()) live->ClickSearchMemeber(obj);
            };
    }
    mPort.mNowSelectMemberIdx = 0;
    SelectMemeber(0);
}

// Moves only the marker. mNowSelectMemberIdx is left alone, so callers set it themselves, and a
// missing marker or slot object leaves the marker where it was.
void UI_Bag2::SelectMemeber(std::int32_t memberIdx) {
    if (memberIdx < 0 || memberIdx >= static_cast<std::int32_t>(mSearchSelectPanel.mSearchTeamMember.size())) return;
    engine::SceneObject* marker = mSearchSelectPanel.mMemberSelect.get();
    engine::SceneObject* slot = mSearchSelectPanel.mSearchTeamMember[static_cast<std::size_t>(memberIdx)].cardObj.get();
    if (!marker || !slot) return;
    TransformUtil::SetParent(engine::Ref<engine::SceneObject>(marker), engine::Ref<engine::SceneObject>(slot));
    // Position and scale are relative to the new parent, so they are reset after the move to put
    // the marker on the slot's origin at the slot's own scale.
    marker->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    marker->transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void UI_Bag2::ClickSearchMemeber(engine::SceneObject* card) {
    if (!card) return;
    const std::string& name = card->name();
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos) return;
    const std::string rest = name.substr(cut + 1);
    // Takes the digits between the first underscore and the next one, or the end of the name: both
    // "Card_3" and "Card_3_x" give slot 3.
    const std::int32_t slot = StringUtil::ToInt(std::string_view(rest).substr(0, rest.find('_')));
    if (slot < 0 || slot >= static_cast<std::int32_t>(mSearchSelectPanel.mSearchTeamMember.size())) return;
    mPort.mNowSelectMemberIdx = slot;
    SelectMemeber(slot);
    // The mask depends on which slot is selected: the card in the newly selected slot becomes
    // masked and the one in the slot just left is freed, so their cells must be drawn again.
    ChkMemberFieldState();
}

// Finds the grid cell by the card it shows and returns the cell's place in the grid, not a
// position in the bag list. The result is also -1 when no cell shows the card.
std::int32_t UI_Bag2::CellShowing(std::int32_t cardIndex) const {
    // Without this return an empty slot would match a cell whose own index is -1.
    if (cardIndex == -1) return -1;
    for (std::size_t i = 0; i < mGrid.mBoxUIObejct.size(); ++i)
        if (mGrid.mBoxUIObejct[i].index == cardIndex) return static_cast<std::int32_t>(i);
    return -1;
}

void UI_Bag2::ChkMemberFieldState() {
    for (const TCard& member : mSearchSelectPanel.mSearchTeamMember) {
        const std::int32_t cell = CellShowing(member.cardIndex);
        if (cell >= 0) Box_UpdateBoxDataP(cell);
    }
}

// Takes a position in mCharacterBag, which must be valid: Box_CheckBoxMask answers false, not
// true, for a position outside the bag.
void UI_Bag2::ChooseSearchMember(std::int32_t pos) {
    using UI_Bag2_Slots_cpp::NpcOf;
    if (Box_CheckBoxMask(pos)) return;
    const auto selected = static_cast<std::size_t>(mPort.mNowSelectMemberIdx);
    if (selected >= mSearchSelectPanel.mSearchTeamMember.size()) return;
    const std::int32_t current = mSearchSelectPanel.mSearchTeamMember[selected].cardIndex;
    // Both cells are looked up before the slots change, because the selected slot forgets its
    // present card below. They are redrawn at the end, when mask and text can see the new members.
    const std::int32_t currentCell = CellShowing(current);
    const std::int32_t tapped = mList.mCharacterBag[static_cast<std::size_t>(pos)].Index;
    const std::int32_t tappedCell = CellShowingPosition(pos);
    // An entry with an Index of -2 or below is not a card but the command to empty the selected
    // slot.
    if (tapped <= -2) {
        if (current == -1) return;
        // Collected before the slot is emptied, so that the selected slot is in the list and its
        // successor can be found.
        std::vector<std::size_t> filled;
        for (std::size_t i = 0; i < mSearchSelectPanel.mSearchTeamMember.size(); ++i)
            if (mSearchSelectPanel.mSearchTeamMember[i].cardIndex != -1) filled.push_back(i);
        mSearchSelectPanel.mSearchTeamMember[selected].SetCardNull();
        for (std::size_t k = 0; k < filled.size(); ++k)
            if (filled[k] == selected) {
                // Moves on to the next filled slot and wraps round. With slots 0, 2 and 3 filled,
                // emptying 2 selects 3 and emptying 3 selects 0; a lone member leaves the
                // selection where it is.
                mPort.mNowSelectMemberIdx = static_cast<std::int32_t>(filled[(k + 1) % filled.size()]);
                break;
            }
        SelectMemeber(mPort.mNowSelectMemberIdx);
    } else {
        const std::int32_t npc = NpcOf(tapped);
        // A character may be in the team once, so the member with the same npcID leaves first.
        // Tapping a card that sits in another slot therefore moves it to the selected one.
        for (TCard& member : mSearchSelectPanel.mSearchTeamMember)
            if (member.cardIndex != -1 && NpcOf(member.cardIndex) == npc) {
                // The cell must be found before SetCardNull wipes the member's index.
                const std::int32_t cell = CellShowing(member.cardIndex);
                member.SetCardNull();
                if (cell >= 0) Box_UpdateBoxDataP(cell);
                break;
            }
        mSearchSelectPanel.mSearchTeamMember[selected].SetCard(tapped);
        std::size_t next = selected;
        for (std::size_t i = 0; i < mSearchSelectPanel.mSearchTeamMember.size(); ++i)
            if (mSearchSelectPanel.mSearchTeamMember[i].cardIndex == -1) {
                next = i;
                break;
            }
        // The slot right after the selected one wins over the first empty slot. With 0 and 3 empty
        // and 2 selected, the loop finds 0 but 3 is taken. In a full team next stays at selected,
        // and the marker does not move on.
        if (selected + 1 < mSearchSelectPanel.mSearchTeamMember.size() &&
            mSearchSelectPanel.mSearchTeamMember[selected + 1].cardIndex == -1)
            next = selected + 1;
        if (mSearchSelectPanel.mSearchTeamMember[next].cardIndex == -1) {
            mPort.mNowSelectMemberIdx = static_cast<std::int32_t>(next);
            SelectMemeber(mPort.mNowSelectMemberIdx);
        } else {
            SelectMemeber(mPort.mNowSelectMemberIdx);
        }
    }
    if (currentCell >= 0) Box_UpdateBoxDataP(currentCell);
    if (tappedCell >= 0) Box_UpdateBoxDataP(tappedCell);
}

// Finds a cell by list position, which is the cell's object name, so it also works for entries
// without a card. Inactive cells are passed over, whatever name they carry.
std::int32_t UI_Bag2::CellShowingPosition(std::int32_t pos) const {
    const std::string name = std::to_string(pos);
    for (std::size_t i = 0; i < mGrid.mBoxObject.size(); ++i)
        if (mGrid.mBoxObject[i] && mGrid.mBoxObject[i]->activeSelf() && mGrid.mBoxObject[i]->name() == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

// ---- quick wear ----

void UI_Bag2::Info_SpeedWear_Open() {
    engine::SceneObject* panel = mSpeedWearPanel.Info_SpeedWear.get();
    if (!panel) return;
    panel->setActive(true);
    engine::Ref<UI_Bag2> self(this);
    for (std::size_t s = 0; s < mSpeedWearPanel.SpeedWear_EquipFrame.size(); ++s) {
        engine::SceneObject* slot = mSpeedWearPanel.SpeedWear_EquipFrame[s].get();
        // Slot 0 is the weapon (kind 2) and the others are armour (kind 3). SetHeadBox does its
        // own null test, so it can be called before the one below.
        SetHeadBox(s == 0 ? 2 : 3, slot, mSaveCharData.EquipmentIndex[s]);
        if (slot)
            engine::EventListener::get(*slot).onClick = [self](engine::SceneObject* obj) {
                if (UI_Bag2* live = self.get()) live->OnClick_SpeedWear_TakeOutEquipt(obj);
            };
    }
    if (engine::SceneObject* ok = mSpeedWearPanel.SpeedWear_OkButton.get())
        engine::EventListener::get(*ok).onClick = [self](engine::SceneObject* obj) {
            if (UI_Bag2* live = self.get()) live->OnClick_SpeedWearOkButton(obj);
        };
}

// Paints one slot: kind 2 looks bagIndex up among the weapons, kind 3 among the armour, and -1
// draws the empty state.
void UI_Bag2::SetHeadBox(std::uint8_t kind, engine::SceneObject* slot, std::int32_t bagIndex) {
    if (!slot) return;
    engine::SceneObject* icon = FindUnder(slot, "Icon");
    engine::Sprite* rarity = FindUnder<engine::Sprite>(slot, "rarity");
    engine::SceneObject* type = FindUnder(slot, "S_Type");
    if (bagIndex == -1) {
        if (icon) icon->setActive(false);
        if (rarity) rarity->setSpriteName(GFunction::GetRarityFrame(0, false));
        if (type) type->setActive(false);
        return;
    }
    if (icon) icon->setActive(true);
    engine::TextureWidget* tex = icon ? icon->getComponent<engine::TextureWidget>() : nullptr;
    engine::Sprite* typeSprite = type ? type->getComponent<engine::Sprite>() : nullptr;
    if (kind == 3) {
        const TArmorData piece = GFunction::FindEquipmentByIndex(bagIndex);
        if (rarity) rarity->setSpriteName(GFunction::GetRarityFrame(piece.ArmorData().rareVal, true));
        if (typeSprite) typeSprite->setSpriteName(GFunction::GetDefSpriteNameByID(piece.EquipmentID));
        GTextureSys::SetArmorHeadTexEX(tex, piece.EquipmentID);
    } else if (kind == 2) {
        const TWeaponData piece = GFunction::FindWeaponByIndex(bagIndex);
        if (rarity) rarity->setSpriteName(GFunction::GetRarityFrame(piece.WeaponData().rareVal, true));
        if (typeSprite) typeSprite->setSpriteName(GFunction::GetWeaponProfecionSpriteByID(piece.EquipmentID, 1));
        GTextureSys::SetWeaponHeadTexEX(tex, piece.EquipmentID);
    }
    // The empty state hides the type badge, so it has to be switched on again when a piece comes
    // in.
    if (type) type->setActive(true);
}

void UI_Bag2::OnClick_SpeedWear(std::int32_t Objectindex) {
    std::size_t s = 0;
    std::uint8_t kind = 2;
    if (mBagKind == E_BagKind::EquipmentBag_Def) {
        // The armour's kind is itself the slot number, while a weapon keeps the slot 0 set above.
        s = GFunction::FindEquipmentByIndex(Objectindex).ArmorData().armorKind;
        kind = 3;
    } else if (mBagKind != E_BagKind::EquipmentBag_Atk) {
        return;
    }
    if (s < mSpeedWearPanel.SpeedWear_EquipFrame.size() && mSpeedWearPanel.SpeedWear_EquipFrame[s] &&
        s < mSaveCharData.EquipmentIndex.size()) {
        std::int32_t& held = mSaveCharData.EquipmentIndex[s];
        // A second tap on the held piece takes it off: with 12 held, tapping 12 gives -1 and
        // tapping 15 gives 15.
        held = held == Objectindex ? -1 : Objectindex;
        SetHeadBox(kind, mSpeedWearPanel.SpeedWear_EquipFrame[s].get(), held);
    }
    // Redraws every cell, since the piece that was replaced loses its worn text while the tapped
    // one gains it.
    Box_UpdateDataAllBox();
}

void UI_Bag2::OnClick_SpeedWear_TakeOutEquipt(engine::SceneObject* slot) {
    if (!slot) return;
    // The slot objects are named with their plain slot number, 0 to 5, unlike the "Card_" names of
    // the team slots.
    const std::int32_t s = StringUtil::ToInt(slot->name());
    if (s < 0 || s > 5) return;
    std::int32_t& held = mSaveCharData.EquipmentIndex[static_cast<std::size_t>(s)];
    if (held == -1) return;
    held = -1;
    SetHeadBox(s == 0 ? 2 : 3, slot, -1);
    Box_UpdateDataAllBox();
}

// Taps change only mSaveCharData. Here all six entries, with -1 for an empty slot, go to the
// character screen before the chooser closes.
void UI_Bag2::OnClick_SpeedWearOkButton(engine::SceneObject*) {
    for (std::int32_t s = 0; s < 6; ++s)
        UI_CharacterInfomation::Inst()->SetDataEquipmentIndex(
            s, mSaveCharData.EquipmentIndex[static_cast<std::size_t>(s)]);
    CloseChooser();
}
