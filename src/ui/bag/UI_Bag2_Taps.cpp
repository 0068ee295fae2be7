// What a tap and a long tap on a grid entry do in each mode: details, a choice handed back to the calling screen,
// a change of a selection of many, or the question whether a worn piece comes off.

#include "app/StringUtil.h"
#include "data/GData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_CommonUIMini.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <string>

namespace UI_Bag2_Taps_cpp {

// Gives the npcID behind a character index, so two copies of one card compare equal although their
// indices differ. An empty slot gives -1 without a lookup.
std::int32_t NpcOf(std::int32_t cardIndex) {
    return cardIndex < 0 ? -1 : GFunction::FindCharacterByIndex(cardIndex).BattleData().npcID;
}

}  // namespace UI_Bag2_Taps_cpp

// Turns a grid position into the entry's own index: position 3 may hold index 57. Outside the list
// it returns -1, but a placeholder entry can have a negative index too, so callers test the
// position rather than rely on the sign. Items and beads share mOtherBag.
std::int32_t UI_Bag2::EntryIndex(std::int32_t pos) const {
    if (pos < 0 || pos >= BagCount()) return -1;
    const auto at = static_cast<std::size_t>(pos);
    switch (mBagKind) {
        case E_BagKind::CharacterBag: return mList.mCharacterBag[at].Index;
        case E_BagKind::EquipmentBag_Atk: return mList.mEquipWeaponBag[at].Index;
        case E_BagKind::EquipmentBag_Def: return mList.mEquipDefBag[at].Index;
        default: return mList.mOtherBag[at].Index;
    }
}

// Each caller in these methods stores or hands over its result before calling this, so the choice
// is in place when the chooser closes. Keep that order when adding a mode.
void UI_Bag2::CloseChooser() { UI_MainBottom::Inst()->closeLvAPage(1); }

void UI_Bag2::Onclick_Box(engine::SceneObject* obj) {
    if (!obj) return;
    // Releasing a long press can still arrive as a tap. Without this check one press would open
    // the details and also choose or toggle the entry.
    if (const Com_LongClick* longClick = obj->getComponent<Com_LongClick>())
        if (longClick->mCheckSuccess()) return;
    // The cell's name is its position in the list. Position, index and the inList test are worked
    // out once here, and each mode below takes the one it needs.
    const std::int32_t pos = StringUtil::ToInt(obj->name());
    const bool inList = pos >= 0 && pos < BagCount();
    const std::int32_t index = EntryIndex(pos);
    const bool characters = mBagKind == E_BagKind::CharacterBag;
    switch (mBagState) {
        case E_BagState::Normal:
            if (!inList) return;
            if (characters) {
                UI_NoviceTeaching::CheckNovice(204, 409);
                OpenCharDetail(pos);
            } else {
                Info_Details_Print(pos, -99, nullptr);
            }
            return;
        case E_BagState::CharBattleSetting:
            // A masked entry cannot be chosen; the test is repeated in most choosing modes, as a
            // masked cell still receives taps.
            if (characters && inList && !Box_CheckBoxMask(pos)) ChooseTeamMember(index);
            return;
        case E_BagState::CharSeachTeamSetting:
            if (characters && inList) ChooseSearchMember(pos);
            return;
        case E_BagState::WAO_BattleChoose:
            if (inList) ChooseForSlot(pos);
            return;
        case E_BagState::Strengthen1:
            if (!characters || !inList || Box_CheckBoxMask(pos)) return;
            // The index is stored before the calling screen is told, so that it can be read from
            // Get_SelectIndex during that call.
            Get_SelectIndex = index;
            TellStrengthenBack(0);
            CloseChooser();
            return;
        case E_BagState::Strengthen2:
            // nullopt asks ChangeMaterial to toggle: a tap on a chosen material takes it out
            // again. The chooser stays open, because several are collected.
            if (characters && inList) ChangeMaterial(pos, obj, std::nullopt);
            return;
        case E_BagState::Evolution:
            if (!characters || !inList || Box_CheckBoxMask(pos)) return;
            Get_SelectIndex = index;
            TellStarUpBackMain();
            CloseChooser();
            return;
        case E_BagState::GeneUnlock:
            if (!inList) return;
            Get_SelectIndex = index;
            TellGeneUnlockCard(index);
            CloseChooser();
            return;
        case E_BagState::SpeedWear:
            if (inList && (mBagKind == E_BagKind::EquipmentBag_Atk || mBagKind == E_BagKind::EquipmentBag_Def))
                OnClick_SpeedWear(index);
            return;
        // Passed on without the inList test, since ToggleSale checks the range itself.
        case E_BagState::Sell: ToggleSale(pos, obj); return;
        case E_BagState::EqEnhance:
        case E_BagState::EqDecoration: {
            if (!inList || Box_CheckBoxMask(pos)) return;
            // SetEquip takes a weapon index and an armour index, with -1 for the one not meant:
            // weapon 12 is handed over as (12, -1), armour 12 as (-1, 12).
            const std::int32_t wp = mBagKind == E_BagKind::EquipmentBag_Atk ? index : -1;
            const std::int32_t ar = mBagKind == E_BagKind::EquipmentBag_Def ? index : -1;
            if (mBagState == E_BagState::EqEnhance)
                UI_EqEnhance::Inst()->SetEquip(wp, ar);
            else
                UI_EqMachining::Inst()->SetEquip(wp, ar);
            CloseChooser();
            return;
        }
        case E_BagState::WpRecast:
        case E_BagState::WpReorder:
            if (!inList || Box_CheckBoxMask(pos)) return;
            UI_EqMachining::Inst()->SetEquip(index, -1);
            CloseChooser();
            return;
        case E_BagState::WpForging:
            if (!inList || Box_CheckBoxMask(pos)) return;
            UI_EqForging::Inst()->SetEquip(index);
            CloseChooser();
            return;
        case E_BagState::Morale: {
            if (!inList || Box_CheckBoxMask(pos)) return;
            // The character is handed over before the home page opens. Unlike the other choices,
            // this one opens a further page instead of closing the chooser.
            UI_Home::SetMoraleChar(mList.mCharacterBag[static_cast<std::size_t>(pos)]);
            UI_MainBottom::Inst()->openLvAPage(
                EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
                GFunction::GetHometownNameByStageClear(), true, 1, true, true);
            return;
        }
        case E_BagState::BeadSelect:
            if (mBagKind != E_BagKind::BeadIteamBag || !inList || Box_CheckBoxMask(pos)) return;
            UI_EqMachining::Inst()->SetBead(index);
            CloseChooser();
            return;
        case E_BagState::PotentialTable:
            if (characters && inList) OpenPotentialOf(mList.mCharacterBag[static_cast<std::size_t>(pos)].Copy());
            return;
        default: return;
    }
}

// Checks a tapped character against the team and, if it may go into the slot, leaves it in
// mSaveCharData and closes the chooser. A refusal shows a tip and keeps the chooser open, with
// mSaveCharData untouched.
void UI_Bag2::ChooseTeamMember(std::int32_t tapped) {
    using UI_Bag2_Taps_cpp::NpcOf;
    const auto& members = mPort.mBattleSettingTeam.charIdx;
    const std::size_t slot = mPort.mChooseMember;
    // A slot number beyond the member list counts as empty, the same as a stored -1.
    const std::int32_t current = slot < members.size() ? members[slot] : -1;
    const bool leaderSlot = mPort.mChooseMember == mPort.mBattleSettingTeam.leaderIdx;
    // Tapping the member already in the slot hands that same character back, except in the
    // leader's slot, where it is refused.
    if (tapped == current) {
        if (leaderSlot) {
            OpenTipFrame(GFunction::GetCommStr(BagTexts::LeaderStays));
            return;
        }
        mSaveCharData = GFunction::FindCharacterByIndex(current);
        CloseChooser();
        return;
    }
    const std::int32_t leader =
        mPort.mBattleSettingTeam.leaderIdx < members.size() ? members[mPort.mBattleSettingTeam.leaderIdx] : -1;
    // Moving the leader into an empty slot would leave the leader's own slot without anyone. With
    // somebody in the target slot this test does not apply.
    if (current == -1 && tapped == leader) {
        OpenTipFrame(GFunction::GetCommStr(BagTexts::LeaderStays));
        return;
    }
    const std::int32_t tappedNpc = NpcOf(tapped);
    // One card may appear only once per team. With npcs 7, 8, 9 in slots 0 to 2, another copy of 8
    // is refused for slot 2 but allowed for slot 1, where it replaces its twin. Skipping the
    // tapped index itself lets a character already in the team pass.
    if (NpcOf(current) != tappedNpc)
        for (const std::int32_t member : members)
            if (member >= 0 && member != tapped && NpcOf(member) == tappedNpc) {
                OpenTipFrame(GFunction::GetCommStr(BagTexts::SameCardInTeam));
                return;
            }
    UI_NoviceTeaching::CheckNovice(203, 310);
    mSaveCharData = GFunction::FindCharacterByIndex(tapped);
    CloseChooser();
}

// Handles a choice for the slot the calling screen is filling. Items are stored and the chooser
// closes at once; weapons and armour are stored and then go through AskSlotChange, which asks or
// compares before anything is changed.
void UI_Bag2::ChooseForSlot(std::int32_t pos) {
    const auto at = static_cast<std::size_t>(pos);
    switch (mBagKind) {
        case E_BagKind::OtherItemBag: {
            const TItemData& entry = mList.mOtherBag[at];
            // The entry with index -2 stands for no item: choosing it hands back bag index -1 with
            // count 0. Other negative indices are ignored.
            if (entry.Index == -2) {
                Get_BattleItem = TBattleItemData{-1, 0};
                CloseChooser();
                return;
            }
            if (entry.Index < 0) return;
            // The same bag entry cannot fill two item slots. The slot being filled is left out of
            // the comparison, so its present item can be chosen again.
            for (std::size_t i = 0; i < mPort.mBattleItem.size(); ++i)
                if (i != mPort.mChooseMember && mPort.mBattleItem[i].bagIndex >= 0 &&
                    GFunction::FindItemByIndex(mPort.mBattleItem[i].bagIndex).Index == entry.Index)
                    return;
            mItemQuantityPanel.mItemQuantity_SelectItem = entry;
            const std::uint32_t takeMax = GFunction::GetItemData(entry.ItemId).takeMax;
            // Takes as many as allowed and held: with a takeMax of 5, a stack of 3 gives 3 and a
            // stack of 20 gives 5.
            mItemQuantityPanel.mItemQuantity_Count =
                static_cast<std::uint16_t>(std::min<std::uint32_t>(takeMax, entry.ItemCount));
            Get_BattleItem =
                TBattleItemData{entry.Index, static_cast<std::uint8_t>(mItemQuantityPanel.mItemQuantity_Count)};
            CloseChooser();
            UI_NoviceTeaching::CheckNovice(205, 515);
            return;
        }
        case E_BagKind::EquipmentBag_Atk: {
            Get_SaveWeaponData = GFunction::FindWeaponByIndex(mList.mEquipWeaponBag[at].Index);
            const TWeaponData& w = Get_SaveWeaponData;
            // A weapon goes to slot 0; for armour the slot comes from the piece's armorKind.
            AskSlotChange(0, w.Index, w.User_Index, mPort.mPort_Weapon.Index,
                          UI_CharacterInfomation::GetCancelBindCost(w.WeaponData().rareVal, w.Level), EBagType::Weapon);
            return;
        }
        case E_BagKind::EquipmentBag_Def: {
            Get_SaveArmorData = GFunction::FindEquipmentByIndex(mList.mEquipDefBag[at].Index);
            const TArmorData& a = Get_SaveArmorData;
            const TArmor row = a.ArmorData();
            AskSlotChange(row.armorKind, a.Index, a.User_Index, mPort.mPort_Armor.Index,
                          UI_CharacterInfomation::GetCancelBindCost(row.rareVal, a.Level), EBagType::Armor);
            return;
        }
        default: return;
    }
}

// Decides between three outcomes. A worn piece can only be taken off, a free one for an occupied
// slot is compared with the piece there, and a free one for an empty slot is put on after a
// question. Here -1 means no wearer or an empty slot.
void UI_Bag2::AskSlotChange(std::int32_t slot, std::int32_t piece, std::int32_t wearer, std::int32_t inSlot,
                            std::uint32_t unbindCost, EBagType kind) {
    if (wearer != -1) {
        // A worn piece that is not the one in this slot gets no reaction, so it cannot be taken
        // off somebody else from here.
        if (piece != inSlot) return;
        // Both buttons take the piece off by passing -1 as the new piece and differ only in
        // wearKind. The values are captured by copy because the answer comes after this method has
        // returned.
        auto takeOff = [slot](std::int32_t wearKind) {
            return [slot, wearKind](const std::vector<std::int32_t>&) {
                UI_CharacterInfomation::Inst()->CheckChangeEquipment(slot, -1, wearKind);
            };
        };
        UI_MsgBox::Inst()->ShowThreeBtnMsg(
            GFunction::GetFormatCommStr(EquipTexts::UnbindAsk, unbindCost), true,
            GFunction::GetCommStr(EquipTexts::UnbindFirst), GFunction::GetCommStr(EquipTexts::UnbindSecond),
            GFunction::GetCommStr(CommonTexts::Cancel), takeOff(1), takeOff(2), nullptr, true, {});
        return;
    }
    if (inSlot != -1) {
        UI_CommonUIMini::Inst()->OpenCompareInfo(kind, inSlot, piece);
        return;
    }
    UI_MsgBox::Inst()->ShowTwoBtnMsg(EquipTexts::WearAsk,
                                     [slot, piece](const std::vector<std::int32_t>&) {
                                         UI_CharacterInfomation::Inst()->SendChangeEquipment(slot, piece, 0);
                                     },
                                     nullptr, true, {});
}

// Without isAdd the entry is toggled; true may only add and false may only remove. The result
// tells whether the list changed, so true on an entry already chosen returns false and leaves it
// chosen.
bool UI_Bag2::ChangeMaterial(std::int32_t pos, engine::SceneObject* cell, std::optional<bool> isAdd) {
    if (mBagKind != E_BagKind::CharacterBag || pos < 0 || pos >= BagCount()) return false;
    const std::int32_t index = mList.mCharacterBag[static_cast<std::size_t>(pos)].Index;
    auto found = std::find(Get_SelectIndexS.begin(), Get_SelectIndexS.end(), index);
    if (found != Get_SelectIndexS.end()) {
        if (isAdd.value_or(false)) return false;
        Get_SelectIndexS.erase(found);
    } else {
        if (isAdd.has_value() && !*isAdd) return false;
        // Limit and mask block adding only, so a chosen entry can still be taken out when the list
        // is full or the cell has become masked.
        if (static_cast<std::int32_t>(Get_SelectIndexS.size()) >= SELL_MAX_COUNT || Box_CheckBoxMask(pos)) return false;
        Get_SelectIndexS.push_back(index);
    }
    // Counter and cell are refreshed after the list has changed, and only then. The cell may be
    // null when the caller has none to redraw.
    SelectCount_ChangeCount(static_cast<std::int32_t>(Get_SelectIndexS.size()), SELL_MAX_COUNT);
    if (cell) Box_UpdateBoxDataP(cell);
    return true;
}

// Characters, weapons and armour are sold as single pieces listed in mSelectIndex; everything else
// is sold by quantity through mSelectIndex_Count. Both lists stop at SELL_MAX_COUNT, and a tap
// beyond it adds nothing.
void UI_Bag2::ToggleSale(std::int32_t pos, engine::SceneObject* cell) {
    if (pos < 0 || pos >= BagCount()) return;
    const std::int32_t index = EntryIndex(pos);
    switch (mBagKind) {
        case E_BagKind::CharacterBag:
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def: {
            if (Box_CheckBoxMask(pos)) break;
            auto found = std::find(mSelection.mSelectIndex.begin(), mSelection.mSelectIndex.end(), index);
            if (found != mSelection.mSelectIndex.end())
                mSelection.mSelectIndex.erase(found);
            else if (static_cast<std::int32_t>(mSelection.mSelectIndex.size()) < SELL_MAX_COUNT)
                mSelection.mSelectIndex.push_back(index);
            if (cell) Box_UpdateBoxDataP(cell);
            break;
        }
        default:
            // The erase comes first and doubles as the test: a result of 1 means the entry was
            // chosen and is now removed, so no dialog follows. With 0 the quantity panel opens,
            // and the entry is not added in this method.
            if (mSelection.mSelectIndex_Count.erase(index) == 0 &&
                static_cast<std::int32_t>(mSelection.mSelectIndex_Count.size()) < SELL_MAX_COUNT)
                Open_Info_ItemQuantity(mList.mOtherBag[static_cast<std::size_t>(pos)], 2);
            if (cell) Box_UpdateBoxDataP(cell);
            break;
    }
    Info_SellObjectA_MoneyUpdate();
}

// Shows details without choosing anything. During the guided scripts 203, 204 and 205 and in the
// first-time phase it does nothing, so a long press cannot lead away from the guided step.
void UI_Bag2::LongOnclick_Box(engine::SceneObject* obj) {
    if (!obj) return;
    if (GData::mIsNovice)
        for (const std::int32_t script : {203, 204, 205})
            if (UI_NoviceTeaching::CheckStep(script, -1) == 1) return;
    if (GData::mIsInFirstTime) return;
    const std::int32_t pos = StringUtil::ToInt(obj->name());
    if (pos < 0 || pos >= BagCount()) return;
    const std::int32_t index = EntryIndex(pos);
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            // In these selecting modes a character opens in the small panel over the bag instead
            // of the full page, which OpenCharDetail would open.
            const bool small = (mBagState == E_BagState::CharSeachTeamSetting && index >= -1) ||
                               mBagState == E_BagState::Strengthen2 || mBagState == E_BagState::Sell;
            if (!small) {
                OpenCharDetail(pos);
                return;
            }
            Static_OpenCount_Character = index;
            UI_CharacterInfomationMini* mini = UI_CharacterInfomationMini::Inst();
            mini->ResetPageState();
            mini->SetData(GFunction::FindCharacterByIndex(Static_OpenCount_Character), nullptr);
            mini->Show(true);
            return;
        }
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def: {
            if (mBagState == E_BagState::Sell) {
                engine::Ref<UI_Bag2> self(this);
                // An entry's lock can change in the details, so on return the selection is cleared
                // of locked pieces first and the sale total computed from what is left.
                Info_Details_Print(pos, -99, [self] {
                    if (UI_Bag2* live = self.get()) {
                        live->SelectDataRemoveLock();
                        live->Info_SellObjectA_MoneyUpdate();
                    }
                });
                return;
            }
            std::int32_t user = -99;
            if (mBagState == E_BagState::SpeedWear) {
                // Slot 0 holds the weapon and the later slots the armour. They are searched
                // separately because the two bags number their pieces independently: weapon 5 and
                // armour 5 are different things.
                const auto& slots = mSaveCharData.EquipmentIndex;
                const bool picked = mBagKind == E_BagKind::EquipmentBag_Atk
                                        ? slots[0] == index
                                        : std::find(slots.begin() + 1, slots.end(), index) != slots.end();
                if (picked) user = mSaveCharData.Index;
            }
            Info_Details_Print(pos, user, nullptr);
            return;
        }
        default:
            // Entries below -1, such as the -2 that stands for no item, have no details to show.
            if (index < -1) return;
            Info_Details_Print(pos, -99, nullptr);
            return;
    }
}

// objectIndex is a grid position, while the detail page receives the entry's own index. For
// weapons and armour, a userindex of -1 leaves the wearer empty; any other value, -99 included,
// looks the wearer up from the entry's User_Index.
void UI_Bag2::Info_Details_Print(std::int32_t objectIndex, std::int32_t userindex, std::function<void()> backFunc) {
    if (objectIndex < 0 || objectIndex >= BagCount()) return;
    engine::Ref<UI_Bag2> self(this);
    // On return the caller's function runs first, then the lock mark at that position is refreshed
    // if the bag still exists. backFunc may be empty, so it is tested.
    UI_CommonUI::BackFunc back = [self, objectIndex, backFunc] {
        if (backFunc) backFunc();
        if (UI_Bag2* live = self.get()) live->UpdateCardLock(objectIndex);
    };
    const auto at = static_cast<std::size_t>(objectIndex);
    TCharacterData wearer{};
    switch (mBagKind) {
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag:
            UI_CommonUI::Inst()->Value_OpenDetail_Index(EItemHintKind::Item, mList.mOtherBag[at].Index, back, 200);
            return;
        case E_BagKind::EquipmentBag_Def:
            if (userindex != -1) wearer = GFunction::FindCharacterByIndex(mList.mEquipDefBag[at].User_Index);
            UI_CommonUI::Inst()->Value_OpenDetail_Index(EItemHintKind::Armor, mList.mEquipDefBag[at].Index, wearer,
                                                        back, 200);
            return;
        case E_BagKind::EquipmentBag_Atk:
            if (userindex != -1) wearer = GFunction::FindCharacterByIndex(mList.mEquipWeaponBag[at].User_Index);
            UI_CommonUI::Inst()->Value_OpenDetail_Index(EItemHintKind::Weapon, mList.mEquipWeaponBag[at].Index, wearer,
                                                        back, 200);
            return;
        default: return;
    }
}

// Takes a position in the character list. The page receives both the single character and the
// whole list with that position, and all of it is set before the page is opened.
void UI_Bag2::OpenCharDetail(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(mList.mCharacterBag.size())) return;
    Static_OpenCount_Character = mList.mCharacterBag[static_cast<std::size_t>(index)].Index;
    UI_CharacterInfomation::SetPageState(mPort.mCharInfoOpenPage);
    UI_CharacterInfomation::SetData(GFunction::FindCharacterByIndex(Static_OpenCount_Character));
    UI_CharacterInfomation::SetData(mList.mCharacterBag, index);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CHARACTER_INFO, [] { UI_CharacterInfomation::Inst()->Show(true); },
        [] {
            // The check comes before Inst(), so closing does not reach for a page that is already
            // gone.
            if (UI_CharacterInfomation::IsExist()) UI_CharacterInfomation::Inst()->Show(false);
        },
        u"", true, 1, false, false);
}

// The frame is switched on before the text is looked for, so a layout without a Content label
// still shows the frame, with its old text.
void UI_Bag2::OpenTipFrame(const std::u16string& contentA) {
    engine::SceneObject* frame = Info_TipFrame.get();
    if (!frame) return;
    frame->setActive(true);
    if (engine::Transform* content = frame->transform().find("Content"))
        if (engine::Label* label = content->object().getComponent<engine::Label>()) label->setText(contentA);
}
