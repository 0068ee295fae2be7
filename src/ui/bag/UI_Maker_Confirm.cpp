// The crafting screen's confirmation panel: the bag checks, the quantity of an item, the loading effect and the
// (5,32) request, and what the reply does.

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "engine/text/Utf.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_Maker.h"
#include "ui/bag/UI_MakerParts.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_LuckyBag.h"

#include <algorithm>
#include <string>

namespace UI_Maker_Confirm_cpp {

constexpr std::uint8_t kMain = 5;
constexpr std::uint8_t kSubMake = 32;
constexpr std::int32_t kSoundLoading = 401;
// One length serves both the progress tweens and the wait before sending, so the bar and the
// percentage reach their end as the request goes out.
constexpr float kLoadingSeconds = 0.5f;
constexpr std::int32_t kStackMax = 9999;
// A hold callback whose n is above this is ignored. Since n is also the step, one callback changes
// the quantity by 49 at most.
constexpr std::int32_t kMostHoldRepeats = 49;

using namespace UI_MakerParts;

// Chooses both the bag checked for room and the first byte of the request, so the two agree. Any
// kind other than armour or other items counts as a weapon.
EBagType BagTypeOf(E_BagKind kind) {
    switch (kind) {
        case E_BagKind::EquipmentBag_Def: return EBagType::Armor;
        case E_BagKind::OtherItemBag: return EBagType::Other;
        default: return EBagType::Weapon;
    }
}

// Every bag-full box leads here: the sale page, always on the weapon bag.
void OpenSellPage() {
    // The three resets run even when the bottom bar does not exist and no page can open.
    for (E_BagKind kind : {E_BagKind::EquipmentBag_Atk, E_BagKind::EquipmentBag_Def, E_BagKind::OtherItemBag})
        UI_Bag2::Static_BagHighReset(kind);
    if (!UI_MainBottom::IsExist()) return;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELL_WAO, [] { UI_Bag2::Inst()->Value_Sell_WAO(E_BagKind::EquipmentBag_Atk); },
        [] { UISingleton<UI_Bag2>::CloseAndDestroy(); }, u"", true, 1, true, true);
}

}  // namespace UI_Maker_Confirm_cpp

// Only results 1 and 0 are acted on; any other value leaves the list and the panel as they are.
// The handler gets the screen as its argument, so it captures nothing.
UI_Maker::ConfirmPanel::ConfirmPanel(UI_Maker* screen)
    : mAnswerFollow{screen, [](UI_Maker& s, const TMakerAnswer& answer) {
                        if (answer.result == 1)
                            s.Value_PlayAni();
                        else if (answer.result == 0)
                            s.Value_Reset();
                    }} {}

void UI_Maker::ConfirmPanel::bind(UI_Maker& screen) {
    mInfoS = screen.FindInLayout("InfoS");
    mLoading = screen.FindInLayout("InfoS/LoddingObject");
    mLoadLabel = FindUnder<engine::Label>(mLoading.get(), "loadLabel");
    mLoadSprite = FindUnder<engine::Sprite>(mLoading.get(), "loadSprite");
    mMakerInfo = screen.FindInLayout("InfoS/MakerInfo");
    engine::SceneObject* info = mMakerInfo.get();
    mAbleText = FindUnder<engine::Label>(info, "AbleText");
    mItemCount = FindUnder<engine::Label>(info, "ItemCount");
    mBtnOk = FindUnder(info, "B_Ok");
    mBtnClose = FindUnder(info, "B_Close");
    mAddButton = FindUnder(info, "AddButton");
    mReduceButton = FindUnder(info, "ReduceButton");
    // The material rows have an "S_Type" of their own, so the product's is looked up under its
    // card and not under the whole panel.
    engine::SceneObject* card = FindUnder(info, "CardObject");
    mInfoProduct.mainTexture = FindUnder<engine::TextureWidget>(info, "MainTexture");
    mInfoProduct.mainRarity = FindUnder<engine::Sprite>(info, "MainRarity");
    mInfoProduct.name = FindUnder<engine::Label>(info, "Name");
    mInfoProduct.money = FindUnder<engine::Label>(info, "Money");
    mInfoProduct.cardType = FindUnder<engine::Sprite>(card, "S_Type");
    // Cells are matched to materials by child order: the first child shows MaterialId[0]. A layout
    // with fewer than six rows leaves the remaining cells empty, and children past the sixth are
    // not bound.
    if (engine::SceneObject* rows = FindUnder(info, "GrpItem"))
        for (std::size_t i = 0; i < kMaterials && i < rows->children().size(); ++i) {
            engine::SceneObject* row = rows->children()[i];
            TMaterialCell& c = mInfoMaterials[i];
            c.obj = row;
            c.mainPicture = FindUnder<engine::TextureWidget>(row, "MainPicture");
            c.rarity = FindUnder<engine::Sprite>(row, "Rarity");
            c.nameText = FindUnder<engine::Label>(row, "L_Name");
            c.numText = FindUnder<engine::Label>(row, "L_Num");
            c.type = FindUnder<engine::Sprite>(row, "S_Type");
        }
    screen.AddBtnEvent(mBtnOk.get(), "OnClick_CheckInfo_Yes", 0);
    screen.AddBtnEvent(mBtnClose.get(), "OnClick_CheckInfo_No", 0);
    // The hold callback is kept by the button, so it carries a Ref and checks it on each call
    // instead of keeping a bare pointer to the screen.
    const engine::Ref<UI_Maker> self(&screen);
    for (engine::SceneObject* button : {mAddButton.get(), mReduceButton.get()}) {
        if (!button) continue;
        // Both buttons share the tap and hold handlers, which tell them apart by comparing the
        // clicked object with mAddButton and mReduceButton.
        screen.AddBtnEvent(button, "OnClick_ItemQuantity_Add_Reduce", 0);
        Com_LongClick* hold = G_EventLongClick::Get(*button);
        hold->SetErrorValue(10);
        hold->onLongClick_Continued = [self](engine::SceneObject* obj, int n) {
            if (UI_Maker* live = self.get()) live->LongOnClick_ItemQuantity_Add_Reduce(obj, n);
        };
    }
}

// ---- opening the panel ----

void UI_Maker::OnClick_Box(engine::SceneObject* obj) {
    if (!obj) return;
    // A row's object name is its index in the shown list, so whatever refills a row must rename it
    // too. The range check below covers an empty or shortened list.
    const std::int32_t index = StringUtil::ToInt(obj->name());
    const std::vector<TMakerData>& list = ShownList();
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
    // Only weapons and armour are checked here, with a bag at exactly its maximum counting as
    // full. Room for other items depends on the quantity, which is not chosen yet, so CheckBagFull
    // tests it on confirmation.
    const bool full =
        (mBagKind == E_BagKind::EquipmentBag_Def &&
         static_cast<std::int64_t>(GData::PlayerEquipmentBag.size()) >= GData::PlayerEquipmentBagCountMax) ||
        (mBagKind == E_BagKind::EquipmentBag_Atk &&
         static_cast<std::int64_t>(GData::PlayerWeaponBag.size()) >= GData::PlayerWeaponBagCountMax);
    if (full) {
        OpenBagFull();
        return;
    }
    // A copy is kept because the quantity, the request and the reply all work from it after this
    // click, when the list may have been refilled. It must be set before the panel opens, as
    // ShowTotalPrice reads it.
    ItemQuantity_SelectItem = list[static_cast<std::size_t>(index)];
    Info_CheckInfo_Open(index);
}

void UI_Maker::OpenBagFull() {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(BagTexts::MakerBagFull,
                                     [](const std::vector<std::int32_t>&) { UI_Maker_Confirm_cpp::OpenSellPage(); },
                                     nullptr, true, {});
}

void UI_Maker::Info_CheckInfo_Open(std::int32_t index) {
    // Each opening starts again from one unit, so a quantity chosen for an earlier recipe is not
    // carried over.
    itemQuantity_Count = 1;
    const std::vector<TMakerData>& list = ShownList();
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
    const TMakerData& data = list[static_cast<std::size_t>(index)];
    // Stays empty for other items, which clears the attack or defence text an earlier opening may
    // have left in the label.
    std::u16string stat;
    if (mBagKind == E_BagKind::EquipmentBag_Atk)
        stat = GFunction::GetCommStr(EquipTexts::AttackCaption) +
               UI_Maker_Confirm_cpp::Decimal(GFunction::GetWeaponData(data.MakerId).baseAtk);
    else if (mBagKind == E_BagKind::EquipmentBag_Def)
        stat = GFunction::GetCommStr(EquipTexts::DefenceCaption) +
               UI_Maker_Confirm_cpp::Decimal(GFunction::GetArmorData(data.MakerId).baseDef);
    kit::SetText(mConfirm.mAbleText.get(), std::move(stat));
    kit::SetShown(mConfirm.mMakerInfo.get(), true);
    CheckInfo_MaterialUpdate(data);
    FillProduct(mConfirm.mInfoProduct, data, ShownName(index));
    // The price check is skipped here but not in the OK handler, so a lack of coins alone does not
    // decide the button's mask.
    const bool canMake = Check_CanMake(data, 1, true);
    const bool quantity = canMake && mBagKind == E_BagKind::OtherItemBag;
    kit::SetShown(mConfirm.mItemCount ? &mConfirm.mItemCount->object() : nullptr, quantity);
    kit::SetShown(mConfirm.mAddButton.get(), quantity);
    kit::SetShown(mConfirm.mReduceButton.get(), quantity);
    // Must follow FillProduct, which is given the same money label: the total for the chosen
    // quantity has to be written last.
    if (quantity) ShowQuantity();
    GFunction::UI_SetButtonMask(mConfirm.mBtnOk.get(), canMake);
}

// Amounts are for one unit and do not follow the chosen quantity. All six cells are visited so
// that rows left from a recipe with more materials are hidden. Holding 3 where 5 are needed puts
// "[FF5858]" before both texts, and the name ends in " x 5".
void UI_Maker::CheckInfo_MaterialUpdate(const TMakerData& data) {
    for (std::size_t i = 0; i < kMaterials; ++i) {
        const TMaterialCell& row = mConfirm.mInfoMaterials[i];
        const std::uint16_t id = data.MaterialId[i];
        kit::SetShown(row.obj.get(), id != 0);
        if (id == 0) continue;
        const std::int32_t held = UI_Maker_Confirm_cpp::HeldCount(id);
        const std::u16string prefix = ShortfallPrefix(held < data.MaterialCount[i]);
        GTextureSys::SetItemHeadTexEX(row.mainPicture.get(), id);
        kit::SetSprite(row.rarity.get(), GFunction::GetItemRarityPic(id, true));
        kit::SetText(row.nameText.get(), prefix + GFunction::GetItemName(id) + u" x " +
                                             UI_Maker_Confirm_cpp::Decimal(data.MaterialCount[i]));
        kit::SetText(row.numText.get(),
                     prefix + GFunction::GetCommStr(EquipTexts::Held) + u" " + UI_Maker_Confirm_cpp::Decimal(held));
        kit::SetSprite(row.type.get(), GFunction::GetOtherSpriteNameByID(id));
    }
}

// ---- quantity ----

std::int32_t UI_Maker::Check_CanMakeMinCount(const TMakerData& data) {
    // Whole units only: holding 7 and 20 of materials needed 2 and 5 at a time gives 7 / 2 = 3 and
    // 20 / 5 = 4, so the result is 3. The first zero id ends the list, so materials must fill the
    // slots from the front.
    bool any = false;
    std::int32_t cap = UI_Maker_Confirm_cpp::kStackMax;
    for (std::size_t i = 0; i < kMaterials && data.MaterialId[i] != 0; ++i) {
        any = true;
        // A material needed 0 times limits nothing (and would divide by zero).
        if (data.MaterialCount[i] == 0) continue;
        cap = std::min(cap, UI_Maker_Confirm_cpp::HeldCount(data.MaterialId[i]) /
                                static_cast<std::int32_t>(data.MaterialCount[i]));
    }
    // Without this case a recipe with no materials would return the starting cap of 9999. A recipe
    // whose materials all need 0 does return 9999.
    return any ? cap : 0;
}

void UI_Maker::ShowQuantity() {
    kit::SetText(mConfirm.mItemCount.get(), UI_Maker_Confirm_cpp::Decimal(itemQuantity_Count));
    ShowTotalPrice();
}

void UI_Maker::ShowTotalPrice() {
    // Widened before multiplying: a cost of 1,000,000 for 9,999 units is 9,999,000,000, more than
    // 32 bits hold.
    const std::int64_t total = static_cast<std::int64_t>(ItemQuantity_SelectItem.Cost) * itemQuantity_Count;
    // A free recipe is never marked as short.
    const bool shortOf = total > 0 && static_cast<std::int64_t>(GData::mRoleData.gameCoin) < total;
    kit::SetText(mConfirm.mInfoProduct.money.get(), ShortfallPrefix(shortOf) + UI_Maker_Confirm_cpp::Decimal(total));
}

// A tap wraps around at both ends. With a cap of 3, adding at 3 goes to 1, and reducing at 1 goes
// to 3.
void UI_Maker::OnClick_ItemQuantity_Add_Reduce(engine::SceneObject* obj) {
    if (!obj) return;
    const std::int32_t cap = Check_CanMakeMinCount(ItemQuantity_SelectItem);
    std::int32_t q = itemQuantity_Count;
    if (obj == mConfirm.mAddButton.get())
        q = q + 1 <= cap ? q + 1 : 1;
    else if (obj == mConfirm.mReduceButton.get())
        q = q > 1 ? q - 1 : cap;
    else
        return;
    itemQuantity_Count = static_cast<std::uint16_t>(std::clamp(q, 0, 0xFFFF));
    ShowQuantity();
}

// A hold moves by n and stops at the ends instead of wrapping. With a cap of 12, a quantity of 5
// and n of 10, adding gives 12 and reducing gives 1.
void UI_Maker::LongOnClick_ItemQuantity_Add_Reduce(engine::SceneObject* obj, std::int32_t n) {
    if (!obj || n > UI_Maker_Confirm_cpp::kMostHoldRepeats) return;
    // The product's own stack limits a hold as well: with 9,990 held, room is 9, even if the
    // materials would make 20.
    const std::int32_t room =
        UI_Maker_Confirm_cpp::kStackMax - UI_Maker_Confirm_cpp::HeldCount(ItemQuantity_SelectItem.MakerId);
    const std::int32_t cap = std::min(Check_CanMakeMinCount(ItemQuantity_SelectItem), room);
    std::int32_t q = itemQuantity_Count;
    if (obj == mConfirm.mAddButton.get())
        q = q + n < cap ? q + n : cap;
    else if (obj == mConfirm.mReduceButton.get())
        q = q - n > 1 ? q - n : 1;
    else
        return;
    // The cap can be 0 or below when the stack is full, so the value is clamped before it is
    // narrowed; a negative number would otherwise turn into a large quantity.
    itemQuantity_Count = static_cast<std::uint16_t>(std::clamp(q, 0, 0xFFFF));
    // The price follows the quantity on a hold as on a tap: a stale total would show a price the player does not pay.
    ShowQuantity();
}

// ---- confirmation and request ----

bool UI_Maker::CheckBagFull() const {
    // Other items are checked with the product and the quantity, since both decide whether they
    // fit. A weapon or a piece of armour is made one at a time, so the check asks for a single
    // place.
    const EBagType type = UI_Maker_Confirm_cpp::BagTypeOf(mBagKind);
    if (type == EBagType::Other)
        return GFunction::ChkBagFullEX(type, ItemQuantity_SelectItem.MakerId, itemQuantity_Count);
    return GFunction::ChkBagFullEX(type, 0, 1);
}

void UI_Maker::OnClick_CheckInfo_Yes(engine::SceneObject*) {
    // Ignores further taps while the loading effect runs; SendServer sets the flag and clears it
    // after the wait.
    if (mConfirm.mSending) return;
    // This time the price is checked too, and for the whole quantity, because the panel's opening
    // tested one unit without it.
    if (!Check_CanMake(ItemQuantity_SelectItem, itemQuantity_Count, false)) return;
    if (CheckBagFull()) {
        OpenBagFull();
        return;
    }
    // Weapons and armour send 1 whatever the quantity field holds.
    const std::uint16_t units = mBagKind == E_BagKind::OtherItemBag ? itemQuantity_Count : 1;
    FrameTaskManager::StartFrameTaskEx(SendServer(ItemQuantity_SelectItem.MakerId, units),
                                       FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
}

// The order and width of the pushes are the message's layout: bag type, product id, units,
// material count, then for each material its bag order, bag index and id. The count must equal the
// number of triples that follow, so two materials send 2 and two triples. The main and sub numbers
// are not pushed here but handed to SendAndWait.
std::shared_ptr<PacketData> UI_Maker::BuildMakerRequest(const TMakerData& data, E_BagKind kind, std::uint16_t units) {
    auto request = std::make_shared<PacketData>();
    std::uint8_t n = 0;
    while (n < kMaterials && data.MaterialId[n] != 0) ++n;
    request->Push(static_cast<std::uint8_t>(UI_Maker_Confirm_cpp::BagTypeOf(kind)));
    request->Push(data.MakerId);
    request->Push(units);
    request->Push(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t index = GFunction::SearchItemInBagByItemID(data.MaterialId[i]).Index;
        request->Push(GFunction::GetCardBagOrder(index));
        request->Push(GFunction::GetCardBagIndex(index));
        request->Push(data.MaterialId[i]);
    }
    return request;
}

// The arguments are taken by value because the task outlives the click that starts it. The units
// are therefore fixed at the click, while mBagKind is read again after the wait.
FrameTask UI_Maker::SendServer(std::uint16_t Id, std::uint16_t itemCount) {
    const engine::Ref<UI_Maker> self(this);
    mConfirm.mSending = true;
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(UI_Maker_Confirm_cpp::kSoundLoading);
    kit::SetShown(mConfirm.mLoading.get(), true);
    if (engine::Label* label = mConfirm.mLoadLabel.get())
        TweenUtil::LabelNumRun(*label, 0.0f, 100.0f, UI_Maker_Confirm_cpp::kLoadingSeconds, nullptr, 0.0f,
                               TweenUtil::Ease::Linear, u"", u"%");
    if (engine::Sprite* sprite = mConfirm.mLoadSprite.get())
        TweenUtil::UISpireFillRun(*sprite, 0.0f, 1.0f, UI_Maker_Confirm_cpp::kLoadingSeconds, nullptr, 0.0f,
                                  TweenUtil::Ease::Linear);
    co_yield engine::seconds(UI_Maker_Confirm_cpp::kLoadingSeconds);
    // The screen may have gone during the wait, so this test has to come before any member is
    // touched.
    if (!self) co_return;
    mConfirm.mSending = false;
    kit::SetShown(mConfirm.mLoading.get(), false);
    if (AudioSys::IsExist()) AudioSys::Inst()->StopAllSoundByID(UI_Maker_Confirm_cpp::kSoundLoading);
    // A quantity of 0 ends here, after the loading effect, with nothing sent.
    if (mBagKind == E_BagKind::OtherItemBag && itemCount == 0) co_return;
    const std::shared_ptr<PacketData> request = BuildMakerRequest(FindMakerById(Id, mBagKind), mBagKind, itemCount);
    GFunction::SendAndWait(request, UI_Maker_Confirm_cpp::kMain, UI_Maker_Confirm_cpp::kSubMake, false);
}

// ---- the reply ----

void UI_Maker::Value_PlayAni() {
    // The answer is not consulted for what was made: product, quantity and tab come from the
    // screen's own fields, which must still describe the request when the reply arrives.
    const std::uint16_t id = ItemQuantity_SelectItem.MakerId;
    UI_LuckyBag::ResetData();
    TCommItemData made{};
    switch (mBagKind) {
        // Other items pass their quantity to both the reward and the mission, so making 12 counts
        // as 12. Weapons and armour count as 1 for the mission and carry 0 in the reward's second
        // value.
        case E_BagKind::OtherItemBag:
            made = {6, GFunction::GetItemRarity(id), {id, itemQuantity_Count}};
            GMissionMgr::UpdateMissionCond(EMissionCond::MakeItemID, id, itemQuantity_Count);
            break;
        case E_BagKind::EquipmentBag_Def:
            made = {15, GFunction::GetArmorData(id).rareVal, {id, 0}};
            GMissionMgr::UpdateMissionCond(EMissionCond::MakeArID, id, 1);
            break;
        default:
            made = {14, GFunction::GetWeaponData(id).rareVal, {id, 0}};
            GMissionMgr::UpdateMissionCond(EMissionCond::MakeWpID, id, 1);
    }
    UI_LuckyBag::AddData(made);
    UI_LuckyBag::Inst()->Show(true);
    Open_MakerList(mBagKind);
    kit::SetShown(mConfirm.mMakerInfo.get(), false);
}

// Ends the attempt as a success does, reopening the list on the same tab and closing the panel,
// but with no reward and no mission progress.
void UI_Maker::Value_Reset() {
    Open_MakerList(mBagKind);
    kit::SetShown(mConfirm.mMakerInfo.get(), false);
}

// Only hides the panel. The selected recipe and quantity stay set until the next opening replaces
// them.
void UI_Maker::OnClick_CheckInfo_No(engine::SceneObject*) { kit::SetShown(mConfirm.mMakerInfo.get(), false); }
