/*
 * Shows the six equipment slots of the current card and changes what it wears. Slot 0 is the
 * weapon and slots 1 to 5 are armour, in the order of the card's EquipmentIndex, where -1 means
 * empty. A single change is sent first and written to the card by UpdateDataEquipmentIndex, from
 * the slot and index that SendChangeEquipment remembered. A one-key change goes the other way: the
 * card is edited first, then sent whole, and ReceiveEquipmentRefused puts it back. Icons load in
 * one frame task at a time, guarded by mIsLoadingIcon.
 */
#include "app/SceneObjectUtil.h"
#include "engine/text/Utf.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_CommonUIMini.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <optional>
#include <utility>

namespace UI_CharacterInfomation_Equip_cpp {

// Single changes and whole-equipment requests go out under this same pair, so
// mIsWholeEquipmentSent has to tell which of them an answer belongs to.
constexpr std::uint8_t kEquipMain = 5;
constexpr std::uint8_t kEquipSub = 2;

// Guards the indexing of EquipmentIndex. The position is signed because -1 stands for "no slot",
// as in mNowClickEqPos.
bool ValidSlot(std::int32_t pos) { return pos >= 0 && pos < static_cast<std::int32_t>(6); }

// The held or chosen piece at a card index: the weapon bag for the weapon slot, the armour bag otherwise.
struct Piece {
    // The defaults describe "nothing there": id 0 with zero bag places, which is also how an empty
    // slot is written into a whole-equipment request.
    std::uint8_t bagOrder = 0;
    std::uint8_t bagIndex = 0;
    std::uint16_t id = 0;
    std::uint8_t level = 0;
    std::int32_t rareVal = 0;
    bool lock = false;
};

// Returns the default Piece both for index -1 and for an index whose record has EquipmentID 0, so
// callers need no separate test for a failed lookup. Rarity comes from the item's table row, which
// is read only once the id is known to be non-zero.
Piece FindPiece(std::int32_t pos, std::int32_t cardIndex) {
    Piece out;
    if (cardIndex == -1) return out;
    if (pos == 0) {
        const TWeaponData w = GFunction::FindWeaponByIndex(cardIndex);
        if (w.EquipmentID == 0) return out;
        return {w.BagOrder, w.BagIndex, w.EquipmentID, w.Level, w.WeaponData().rareVal, w.Lock};
    }
    const TArmorData a = GFunction::FindEquipmentByIndex(cardIndex);
    if (a.EquipmentID == 0) return out;
    return {a.BagOrder, a.BagIndex, a.EquipmentID, a.Level, a.ArmorData().rareVal, a.Lock};
}

}  // namespace UI_CharacterInfomation_Equip_cpp

// ---- slots ----

void UI_CharacterInfomation::EquipPanel::bind(UI_CharacterInfomation& screen) {
    using namespace std::string_literals;
    mEquipRoot = screen.FindInLayout("Info_Equip");
    // The three tables run in slot order and must stay in step: entry i names the layout node, the
    // tap handler and the long-press handler of slot i. The handler strings spell methods defined
    // further down.
    static constexpr std::array<const char*, kSlotCount> slotNames = {"Weapon", "Head", "Body", "Pants", "Hand", "Acc"};
    static constexpr std::array<const char*, kSlotCount> clickNames = {
        "OnClickWeaponBtn", "OnClickHeadBtn", "OnClickBodyBtn", "OnClickPantsBtn", "OnClickHandBtn", "OnClickAccBtn"};
    static constexpr std::array<const char*, kSlotCount> longNames = {"OnLongClickWeaponBtn", "OnLongClickHeadBtn",
                                                                      "OnLongClickBodyBtn",   "OnLongClickPantsBtn",
                                                                      "OnLongClickHandBtn",   "OnLongClickAccBtn"};
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        // For i = 2 the base is "Info_Equip/Body" and the frame is found at
        // "Info_Equip/Body/Frame". Root and collider sit on the base node itself.
        const std::string base = "Info_Equip/"s + slotNames[i];
        EquipSlot& slot = mEquipSlots[i];
        slot.root = screen.FindInLayout(base);
        slot.btn = screen.FindInLayout<engine::BoxCollider>(base);
        slot.frame = screen.FindInLayout<engine::Sprite>(base + "/Frame");
        slot.icon = screen.FindInLayout<engine::TextureWidget>(base + "/Icon");
        slot.level = screen.FindInLayout<engine::Sprite>(base + "/Class");
        slot.type = screen.FindInLayout<engine::Sprite>(base + "/Type");
        // The last argument separates the two gestures: 0 goes with the OnClick names, 1 with the
        // OnLongClick names.
        screen.AddBtnEvent(slot.root.get(), clickNames[i], 0);
        screen.AddBtnEvent(slot.root.get(), longNames[i], 1);
    }
    screen.AddBtnEvent(screen.FindInLayout("Info_Equip/OneKeyEquip"), "OnClickOneKeyEquip", 0);
    screen.AddBtnEvent(screen.FindInLayout("Info_Equip/OneKeyUnEquip"), "OnClickOneKeyUnEquip", 0);
    screen.AddBtnEvent(screen.FindInLayout("Info_Equip/Quick"), "OnClickQuickBtn", 0);
}

// AfterOneKeyChange switches the slots off, and EquipRefresh switches them on again once the icons
// match the card.
void UI_CharacterInfomation::SetEquipBtnState(bool isEnabled) {
    mEquip.mEquipBtnState = isEnabled;
    for (EquipSlot& slot : mEquip.mEquipSlots)
        if (engine::BoxCollider* btn = slot.btn.get()) btn->setEnabled(isEnabled);
}

// The caches are clones, so the one-key methods can mark User_Index on them without touching the
// player's bags in GData. Copying again therefore also undoes those marks after a refusal.
void UI_CharacterInfomation::UpdateBagCache() {
    mEquip.mPlayerWeaponBagCache.clear();
    for (const TWeaponData& w : GData::PlayerWeaponBag) mEquip.mPlayerWeaponBagCache.push_back(w.Clone());
    mEquip.mPlayerEquipmentBagCache.clear();
    for (const TArmorData& a : GData::PlayerEquipmentBag) mEquip.mPlayerEquipmentBagCache.push_back(a.Clone());
}

// A call during a running icon load returns without effect. A change made meanwhile is still
// picked up, because EquipRefresh compares the card with its snapshot at the end.
void UI_CharacterInfomation::UpdateEquipInfo() {
    if (mEquip.mIsLoadingIcon) return;
    FrameTaskManager::StartFrameTaskEx(EquipRefresh(engine::Ref<UI_CharacterInfomation>(this)), {}, this);
}

void UI_CharacterInfomation::UpdateEquipInfoVirtual() {
    if (mEquip.mIsLoadingIcon) return;
    FrameTaskManager::StartFrameTaskEx(EquipRefreshVirtual(engine::Ref<UI_CharacterInfomation>(this)), {}, this);
}

// Level 0 hides the level marker. The frame is set even for an empty slot, whose callers pass
// rarity 0.
void UI_CharacterInfomation::ShowSlot(std::size_t pos, std::int32_t rareVal, std::uint8_t level) {
    EquipSlot& slot = mEquip.mEquipSlots[pos];
    if (engine::Sprite* frame = slot.frame.get()) frame->setSpriteName(GFunction::GetRarityFrame(rareVal, true));
    if (engine::Sprite* marker = slot.level.get()) {
        marker->object().setActive(level != 0);
        if (level != 0) marker->setSpriteName(GFunction::GetEquipmentLevelSp(level));
    }
}

// Draws frames, levels and type marks at once, then loads the icons over several frames. It works
// from a snapshot because the card can change during that wait.
FrameTask UI_CharacterInfomation::EquipRefresh(engine::Ref<UI_CharacterInfomation> self) {
    const TCharacterData* current = Current();
    if (!current) co_return;
    mEquip.mIsLoadingIcon = true;
    const TCharacterData snapshot = current->Copy();
    // An entry left without a value tells LoadSlotIcons to clear that slot's icon.
    std::array<std::optional<std::string>, kSlotCount> icons{};
    for (std::size_t pos = 0; pos < kSlotCount; ++pos) {
        const std::int32_t index = snapshot.EquipmentIndex[pos];
        std::int32_t rare = 0;
        std::uint8_t level = 0;
        std::string typeSprite;
        if (pos == 0) {
            // An empty slot uses a default record, and the rarity lookup is made only for a
            // non-zero EquipmentID.
            const TWeaponData w = index == -1 ? TWeaponData{} : GFunction::FindWeaponByIndex(index);
            rare = w.EquipmentID ? w.WeaponData().rareVal : 0;
            level = w.Level;
            if (index != -1) {
                icons[pos] = GFunction::GetWeaponHeadPicName(w.EquipmentID);
                typeSprite = GFunction::GetWeaponProfecionSpriteByID(w.EquipmentID, 1);
            }
        } else {
            const TArmorData a = index == -1 ? TArmorData{} : GFunction::FindEquipmentByIndex(index);
            rare = a.EquipmentID ? a.ArmorData().rareVal : 0;
            level = a.Level;
            if (index != -1) {
                icons[pos] = GFunction::GetArmorHeadPicName(a.EquipmentID);
                typeSprite = GFunction::GetDefSpriteNameByID(a.EquipmentID);
            }
        }
        ShowSlot(pos, rare, level);
        if (engine::Sprite* type = mEquip.mEquipSlots[pos].type.get()) {
            type->object().setActive(index != -1);
            if (index != -1) type->setSpriteName(typeSprite);
        }
    }
    // LoadSlotIcons clears mIsLoadingIcon when it finishes, which is what allows the call to
    // UpdateEquipInfo below to start a new refresh.
    for (FrameTask load = LoadSlotIcons(self, std::move(icons)); load.MoveNext();) co_yield load.TakeYielded();
    if (!self) co_return;
    // The card is asked for again, because the pointer from before the wait may no longer be the
    // current one.
    const TCharacterData* now = Current();
    if (!now) co_return;
    // Example: slot 1 was -1 in the snapshot and is 40 now, so the icons are out of date and a new
    // refresh starts. The buttons stay as they are until a run ends with matching indices.
    if (now->EquipmentIndex != snapshot.EquipmentIndex) {
        UpdateEquipInfo();
        co_return;
    }
    SetEquipBtnState(true);
}

// The same steps for a virtual card, whose gear lies in mVirtualCard as records and not as bag
// indices. An EquipmentID of 0 marks an empty slot here.
FrameTask UI_CharacterInfomation::EquipRefreshVirtual(engine::Ref<UI_CharacterInfomation> self) {
    mEquip.mIsLoadingIcon = true;
    const TWeaponData weapon = mVirtualCard.mWeaponData.Clone();
    // The order must follow the slots, since armors[k] is drawn in slot k + 1: the hand piece is
    // armors[3] and goes to slot 4.
    const std::array<TArmorData, 5> armors = {mVirtualCard.mHeadData.Clone(), mVirtualCard.mBodyData.Clone(),
                                              mVirtualCard.mPantsData.Clone(), mVirtualCard.mHandData.Clone(),
                                              mVirtualCard.mAccData.Clone()};
    ShowSlot(0, weapon.EquipmentID ? weapon.WeaponData().rareVal : 0, weapon.Level);
    for (std::size_t k = 0; k < armors.size(); ++k)
        ShowSlot(k + 1, armors[k].EquipmentID ? armors[k].ArmorData().rareVal : 0, armors[k].Level);
    std::array<std::optional<std::string>, kSlotCount> icons{};
    if (weapon.EquipmentID != 0) icons[0] = GFunction::GetWeaponHeadPicName(weapon.EquipmentID);
    for (std::size_t k = 0; k < armors.size(); ++k)
        if (armors[k].EquipmentID != 0) icons[k + 1] = GFunction::GetArmorHeadPicName(armors[k].EquipmentID);
    for (FrameTask load = LoadSlotIcons(self, std::move(icons)); load.MoveNext();) co_yield load.TakeYielded();
    if (!self) co_return;
    const TVirtualCardGear& now = mVirtualCard;
    // Compares the pieces drawn with those now in mVirtualCard; if one was swapped during the
    // load, the refresh is run again.
    const bool same =
        weapon.EquipmentID == now.mWeaponData.EquipmentID && armors[0].EquipmentID == now.mHeadData.EquipmentID &&
        armors[1].EquipmentID == now.mBodyData.EquipmentID && armors[2].EquipmentID == now.mPantsData.EquipmentID &&
        armors[3].EquipmentID == now.mHandData.EquipmentID && armors[4].EquipmentID == now.mAccData.EquipmentID;
    if (!same) UpdateEquipInfoVirtual();
}

// Sets the icons one after another, waiting for each texture. The names come by value, so they
// live in the coroutine and can be moved out as they are used.
FrameTask UI_CharacterInfomation::LoadSlotIcons(engine::Ref<UI_CharacterInfomation> self,
                                                std::array<std::optional<std::string>, kSlotCount> icons) {
    for (std::size_t pos = 0; pos < kSlotCount; ++pos) {
        // Fetched inside the loop, after the self test of the previous round, so no widget pointer
        // is kept across a wait.
        engine::TextureWidget* icon = mEquip.mEquipSlots[pos].icon.get();
        if (!icon) continue;
        if (icons[pos]) {
            co_yield GTextureSys::SetTexture(icon, std::move(*icons[pos]));
            if (!self) co_return;
        } else {
            icon->mainTexture.reset();
            icon->wantedName.clear();
        }
    }
    // Reached only if the screen outlived the load. Callers rely on the flag being clear here when
    // they start a refresh again.
    mEquip.mIsLoadingIcon = false;
    ++mEquip.mEquipRefreshCount;
}

// ---- taps ----

void UI_CharacterInfomation::OnClickSlot(std::int32_t pos) {
    TCharacterData* current = Current();
    if (!current) return;
    // The page callback gets its own copy of the card, so it does not depend on the Current()
    // pointer staying valid until the page opens.
    const TCharacterData card = *current;
    if (pos == 0) {
        UI_NoviceTeaching::CheckNovice(204, 415);
        UI_Bag2::Static_BagHighReset(E_BagKind::EquipmentBag_Atk);
    }
    UI_MainBottom::Inst()->openLvAPage(
        pos == 0 ? EPage::BAG_SELECT_WEAPON : EPage::BAG_SELECT_ARMOR,
        [card, pos] {
            // -1 is passed on when the slot is empty. The armour call also needs the slot number,
            // as five slots share that bag page.
            const std::int32_t worn = card.EquipmentIndex[static_cast<std::size_t>(pos)];
            if (pos == 0)
                UI_Bag2::Inst()->Value_WeaponSetBag(card, worn, {});
            else
                UI_Bag2::Inst()->Value_ArmorSetBag(card, worn, static_cast<std::uint8_t>(pos), {});
        },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_CharacterInfomation::OnClickWeaponBtn() { OnClickSlot(0); }
void UI_CharacterInfomation::OnClickHeadBtn() { OnClickArmorEvent(1); }
void UI_CharacterInfomation::OnClickBodyBtn() { OnClickArmorEvent(2); }
void UI_CharacterInfomation::OnClickPantsBtn() { OnClickArmorEvent(3); }
void UI_CharacterInfomation::OnClickHandBtn() { OnClickArmorEvent(4); }
void UI_CharacterInfomation::OnClickAccBtn() { OnClickArmorEvent(5); }
void UI_CharacterInfomation::OnClickArmorEvent(std::uint8_t kind) {
    // Kind 0 is turned away, so this path cannot open the weapon page.
    if (kind >= 1 && kind <= 5) OnClickSlot(kind);
}

// Opens the weapon selection page but fills it through Value_SpeedWear with the whole card, not
// with one slot. Virtual cards are left out.
void UI_CharacterInfomation::OnClickQuickBtn() {
    const TCharacterData* current = Current();
    if (!current || isVirtualData) return;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_WEAPON, [card = *current] { UI_Bag2::Inst()->Value_SpeedWear(card); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_CharacterInfomation::OnLongClickSlot(std::int32_t pos) {
    const TCharacterData* current = Current();
    if (!current || !UI_CharacterInfomation_Equip_cpp::ValidSlot(pos)) return;
    const std::int32_t index = current->EquipmentIndex[static_cast<std::size_t>(pos)];
    if (index < 1) return;
    UI_CommonUI::Inst()->Value_OpenDetail_Index(pos == 0 ? EItemHintKind::Weapon : EItemHintKind::Armor, index,
                                                *current, nullptr, 200);
}

void UI_CharacterInfomation::OnLongClickWeaponBtn() { OnLongClickSlot(0); }
void UI_CharacterInfomation::OnLongClickHeadBtn() { OnLongClickSlot(1); }
void UI_CharacterInfomation::OnLongClickBodyBtn() { OnLongClickSlot(2); }
void UI_CharacterInfomation::OnLongClickPantsBtn() { OnLongClickSlot(3); }
void UI_CharacterInfomation::OnLongClickHandBtn() { OnLongClickSlot(4); }
void UI_CharacterInfomation::OnLongClickAccBtn() { OnLongClickSlot(5); }

// ---- change, request and reply ----

void UI_CharacterInfomation::CheckChangeEquipment(std::int32_t eqPos, std::int32_t eqIndex, std::int32_t wearKind) {
    // Asks the player before a change is sent; sending happens in the confirm callbacks. Kind 2
    // takes a piece off and kind 1 pays to unbind the held piece; other kinds do nothing here.
    const TCharacterData* current = Current();
    if (!current || !UI_CharacterInfomation_Equip_cpp::ValidSlot(eqPos)) return;
    const UI_CharacterInfomation_Equip_cpp::Piece held =
        UI_CharacterInfomation_Equip_cpp::FindPiece(eqPos, current->EquipmentIndex[static_cast<std::size_t>(eqPos)]);
    const engine::Ref<UI_CharacterInfomation> self(this);
    if (wearKind == 2) {
        // A locked piece cannot be taken off by this path: the player gets a notice and no request
        // follows.
        if (held.lock) {
            UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(CharacterTexts::WarningTitle, CharacterTexts::EquipLocked, nullptr);
            return;
        }
        UI_MsgBoxTitle::Inst()->ShowTitleMsgBox(
            CharacterTexts::WarningTitle, CharacterTexts::TakeOffAsk,
            [self, eqPos, eqIndex](const std::vector<std::int32_t>&) {
                if (UI_CharacterInfomation* screen = self.get()) screen->SendChangeEquipment(eqPos, eqIndex, 2);
            },
            nullptr);
    } else if (wearKind == 1) {
        // This figure is for the question only. SendChangeEquipment works the cost out again after
        // the player agrees, from the piece worn at that moment.
        const std::uint32_t cost = GetCancelBindCost(held.rareVal, held.level);
        UI_MsgBoxTitle::Inst()->ShowTitleMsgBox(
            GFunction::GetCommStr(EquipTexts::UnbindCostTitle),
            GFunction::GetFormatCommStr(EquipTexts::UnbindCostAsk, cost),
            [self, eqPos, eqIndex](const std::vector<std::int32_t>&) {
                if (UI_CharacterInfomation* screen = self.get()) screen->SendChangeEquipment(eqPos, eqIndex, 1);
            },
            nullptr);
    }
}

// The order of the pushes is the message layout, so neither order nor widths may change alone.
// Example: taking off body armour (eqPos 2) with kind 2 pushes the card's three fields, then 3,
// then 0, 0, 0 for the new piece, then 2.
std::shared_ptr<PacketData> UI_CharacterInfomation::ChangeRequest(const TCharacterData& card, std::int32_t eqPos,
                                                                  const TWeaponData& newWeapon,
                                                                  const TArmorData& newArmor, std::int32_t wearKind) {
    auto request = std::make_shared<PacketData>();
    request->Push(card.BagOrder);
    request->Push(card.BagIndex);
    request->Push(card.CardID);
    // Slots count from 1 in the message: the weapon goes as 1, the accessory as 6.
    request->Push(static_cast<std::uint8_t>(eqPos + 1));
    const bool weapon = eqPos == 0;
    const std::uint16_t id = weapon ? newWeapon.EquipmentID : newArmor.EquipmentID;
    // An empty record (take off) goes as three zeros, not as its "no place" bag index.
    request->Push(static_cast<std::uint8_t>(id ? (weapon ? newWeapon.BagOrder : newArmor.BagOrder) : 0));
    // The conditional expression has type int, so the cast is needed to push a single byte.
    request->Push(static_cast<std::uint8_t>(id ? (weapon ? newWeapon.BagIndex : newArmor.BagIndex) : 0));
    request->Push(id);
    // The kind is added only if the slot holds something, so a request for an empty slot is one
    // byte shorter. The card must therefore still show its old equipment when this is called.
    if (card.EquipmentIndex[static_cast<std::size_t>(eqPos)] != -1) request->Push(static_cast<std::uint8_t>(wearKind));
    return request;
}

// Three card fields are followed by six groups of bag order, bag index and id, 21 pushes in all.
// No slot number is sent; the place in the row tells it, which is why empty slots must still be
// written, as zeros.
std::shared_ptr<PacketData> UI_CharacterInfomation::WholeEquipmentRequest(const TCharacterData& card) {
    auto request = std::make_shared<PacketData>();
    request->Push(card.BagOrder);
    request->Push(card.BagIndex);
    request->Push(card.CardID);
    for (std::size_t pos = 0; pos < kSlotCount; ++pos) {
        const UI_CharacterInfomation_Equip_cpp::Piece piece =
            UI_CharacterInfomation_Equip_cpp::FindPiece(static_cast<std::int32_t>(pos), card.EquipmentIndex[pos]);
        request->Push(piece.bagOrder);
        request->Push(piece.bagIndex);
        request->Push(piece.id);
    }
    return request;
}

// Remembers slot and index for UpdateDataEquipmentIndex and sends the request. The card itself is
// not changed here.
void UI_CharacterInfomation::SendChangeEquipment(std::int32_t eqPos, std::int32_t eqIndex, std::int32_t wearKind) {
    mEquip.mNowClickEqPos = eqPos;
    mEquip.mSetEqIndex = eqIndex;
    const TCharacterData* current = Current();
    if (!current || !UI_CharacterInfomation_Equip_cpp::ValidSlot(eqPos) || isVirtualData) return;
    const UI_CharacterInfomation_Equip_cpp::Piece held =
        UI_CharacterInfomation_Equip_cpp::FindPiece(eqPos, current->EquipmentIndex[static_cast<std::size_t>(eqPos)]);
    // Only kind 1 costs coins; without enough of them no request is sent.
    if (wearKind == 1 && !GFunction::IsCoinEnough(GetCancelBindCost(held.rareVal, held.level), nullptr)) return;
    // One of the two records stays empty according to the slot, and both do for eqIndex -1, which
    // ChangeRequest turns into zeros for a take-off.
    const TWeaponData weapon = eqPos == 0 && eqIndex != -1 ? GFunction::FindWeaponByIndex(eqIndex) : TWeaponData{};
    const TArmorData armor = eqPos != 0 && eqIndex != -1 ? GFunction::FindEquipmentByIndex(eqIndex) : TArmorData{};
    // Marks the pending answer as one for a single slot.
    mEquip.mIsWholeEquipmentSent = false;
    GFunction::SendAndWait(ChangeRequest(*current, eqPos, weapon, armor, wearKind),
                           UI_CharacterInfomation_Equip_cpp::kEquipMain, UI_CharacterInfomation_Equip_cpp::kEquipSub,
                           false);
}

// Decided once for the page: a one-key change and the bag's quick wear are told to the server as the card's whole
// equipment, so that what the page shows is what the server keeps. Its answer closes no page (the player never
// left this one), and a refusal puts the card back as the bag holds it.
void UI_CharacterInfomation::SendWholeEquipment() {
    const TCharacterData* current = Current();
    mIsEquipmentChanged = false;
    if (!current || isVirtualData) return;
    std::shared_ptr<PacketData> request = WholeEquipmentRequest(*current);
    GFunction::SendAndWait(request, UI_CharacterInfomation_Equip_cpp::kEquipMain,
                           UI_CharacterInfomation_Equip_cpp::kEquipSub, true);
    mEquip.mIsWholeEquipmentSent = true;
    // The card already carries its new indices, so no single slot is left waiting to be written.
    mEquip.mNowClickEqPos = -1;
    mEquip.mSetEqIndex = -1;
}

void UI_CharacterInfomation::UpdateDataEquipmentIndex() {
    TCharacterData* current = Current();
    if (!current) return;
    // For a whole request the card was edited before sending, so there is nothing to write and the
    // page stays open.
    if (mEquip.mIsWholeEquipmentSent) {
        mEquip.mIsWholeEquipmentSent = false;
        return;
    }
    // For a single change the remembered index now goes into the card; -1 empties the slot. Both
    // fields are then reset, so a further call cannot write the same change again.
    if (UI_CharacterInfomation_Equip_cpp::ValidSlot(mEquip.mNowClickEqPos))
        current->EquipmentIndex[static_cast<std::size_t>(mEquip.mNowClickEqPos)] = mEquip.mSetEqIndex;
    mEquip.mNowClickEqPos = -1;
    mEquip.mSetEqIndex = -1;
    UI_MainBottom::Inst()->closeLvAPage(1);
    if (UI_CommonUIMini::ExistAndVisible()) UI_CommonUIMini::Inst()->Show(false);
}

// Acts only while a whole request is pending. The edited card is overwritten with the bag's
// record, found by the card's own Index.
void UI_CharacterInfomation::ReceiveEquipmentRefused() {
    if (!mEquip.mIsWholeEquipmentSent) return;
    mEquip.mIsWholeEquipmentSent = false;
    engine::log(engine::LogLevel::Warning, "UI_CharacterInfomation", "the server kept the card's former equipment");
    TCharacterData* current = Current();
    if (!current) return;
    *current = GFunction::FindCharacterByIndex(current->Index);
    UpdateBagCache();
    // Card and caches are put right even if the screen is hidden; only the redrawing depends on it
    // being visible.
    if (!ExistAndVisible()) return;
    SetCharInfo(*current);
    SetCharPreview();
}

// Changes the card locally and sends nothing. mIsEquipmentChanged records that there is something
// to send, and SendWholeEquipment clears it; setting the same index again does not raise it.
void UI_CharacterInfomation::SetDataEquipmentIndex(std::int32_t equipmentPos, std::int32_t index) {
    TCharacterData* current = Current();
    if (!current || !UI_CharacterInfomation_Equip_cpp::ValidSlot(equipmentPos)) return;
    std::int32_t& slot = current->EquipmentIndex[static_cast<std::size_t>(equipmentPos)];
    if (slot == index) return;
    slot = index;
    mIsEquipmentChanged = true;
}

// ---- one-key equip and unequip ----

void UI_CharacterInfomation::OnClickOneKeyEquip() {
    // Tested again in OneKeyEquip, because the current card can change while the question is open.
    if (!Current() || isVirtualData) return;
    const engine::Ref<UI_CharacterInfomation> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(CharacterTexts::OneKeyEquipAsk,
                                     [self](const std::vector<std::int32_t>& a) {
                                         if (UI_CharacterInfomation* screen = self.get()) screen->OneKeyEquip(a);
                                     },
                                     nullptr, true, {});
}

void UI_CharacterInfomation::OnClickOneKeyUnEquip() {
    if (!Current() || isVirtualData) return;
    const engine::Ref<UI_CharacterInfomation> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(CharacterTexts::OneKeyUnEquipAsk,
                                     [self](const std::vector<std::int32_t>& a) {
                                         if (UI_CharacterInfomation* screen = self.get()) screen->OneKeyUnEquip(a);
                                     },
                                     nullptr, true, {});
}

// Fills the card's empty slots with the strongest free pieces from the bag caches. Slots already
// in use are left alone, even if the bag holds something better.
void UI_CharacterInfomation::OneKeyEquip(const std::vector<std::int32_t>&) {
    TCharacterData* current = Current();
    if (!current || isVirtualData) return;
    // The tens part of wpType is the weapon group the card can use: 23 gives 2, and weapons of
    // another group are passed over below.
    const std::int32_t group = current->BattleData().wpType / 10;

    // Indexed by armorKind, whose values 1 to 5 are also the slot numbers; entry 0 is unused. The
    // values are positions in the cache, not item indices.
    std::array<std::int32_t, 6> bestPos{-1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, 6> bestDef{};
    std::array<std::int32_t, 6> bestRare{};
    for (std::size_t i = 0; i < mEquip.mPlayerEquipmentBagCache.size(); ++i) {
        const TArmorData& a = mEquip.mPlayerEquipmentBagCache[i];
        // A User_Index other than -1 means some card already wears the piece.
        if (a.User_Index != -1) continue;
        const TArmor row = a.ArmorData();
        const std::size_t k = row.armorKind;
        if (k < 1 || k > 5) continue;
        const std::int32_t def = a.NowDef();
        // Higher defence wins, then higher rarity. Example: 50 with rarity 3 gives way to 50 with
        // rarity 4, while a later equal piece does not replace the first one found.
        if (def > bestDef[k] || (def == bestDef[k] && row.rareVal > bestRare[k])) {
            bestPos[k] = static_cast<std::int32_t>(i);
            bestDef[k] = def;
            bestRare[k] = row.rareVal;
        }
    }
    std::int32_t weaponPos = -1, weaponAtk = 0, weaponRare = 0;
    for (std::size_t i = 0; i < mEquip.mPlayerWeaponBagCache.size(); ++i) {
        const TWeaponData& w = mEquip.mPlayerWeaponBagCache[i];
        if (w.User_Index != -1) continue;
        const TWeapon row = w.WeaponData();
        if (row.WeaponKind_L() != group) continue;
        const std::int32_t atk = w.NowAtk();
        // The same rule as for armour, with attack in place of defence.
        if (atk > weaponAtk || (atk == weaponAtk && row.rareVal > weaponRare)) {
            weaponPos = static_cast<std::int32_t>(i);
            weaponAtk = atk;
            weaponRare = row.rareVal;
        }
    }
    bool changed = false;
    if (current->EquipmentIndex[0] == -1 && weaponPos != -1) {
        TWeaponData& w = mEquip.mPlayerWeaponBagCache[static_cast<std::size_t>(weaponPos)];
        if (w.Index != -1) {
            current->EquipmentIndex[0] = w.Index;
            // Marks the cached weapon as worn, so a later one-key run does not offer it to another
            // card.
            w.User_Index = current->Index;
            changed = true;
        }
    }
    for (std::size_t k = 1; k <= 5; ++k) {
        if (current->EquipmentIndex[k] != -1 || bestPos[k] == -1) continue;
        TArmorData& a = mEquip.mPlayerEquipmentBagCache[static_cast<std::size_t>(bestPos[k])];
        if (a.Index == -1) continue;
        current->EquipmentIndex[k] = a.Index;
        a.User_Index = current->Index;
        changed = true;
    }
    AfterOneKeyChange(changed);
}

void UI_CharacterInfomation::OneKeyUnEquip(const std::vector<std::int32_t>&) {
    TCharacterData* current = Current();
    if (!current || isVirtualData) return;
    bool changed = false;
    if (current->EquipmentIndex[0] != -1) {
        // The cached record is found through the slot's index, so it must be freed before the slot
        // is set to -1.
        for (TWeaponData& w : mEquip.mPlayerWeaponBagCache)
            if (w.Index == current->EquipmentIndex[0]) w.User_Index = -1;
        current->EquipmentIndex[0] = -1;
        changed = true;
    }
    for (std::size_t k = 1; k <= 5; ++k) {
        if (current->EquipmentIndex[k] == -1) continue;
        for (TArmorData& a : mEquip.mPlayerEquipmentBagCache)
            if (a.Index == current->EquipmentIndex[k]) a.User_Index = -1;
        current->EquipmentIndex[k] = -1;
        changed = true;
    }
    AfterOneKeyChange(changed);
}

// The buttons go off before the refresh starts, since EquipRefresh turns them on when it ends. The
// redraw runs even if nothing changed, and this is what brings the buttons back; the server is
// told only of a real change.
void UI_CharacterInfomation::AfterOneKeyChange(bool changed) {
    SetEquipBtnState(false);
    if (const TCharacterData* current = Current()) SetCharStatsInfo(*current);
    UpdateEquipInfo();
    SetCharPreview();
    if (changed) SendWholeEquipment();
}
