// The forging screen's main page, its forge list, the sliding between them, the check and the request.

#include "ui/bag/UI_EqForging.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/UI_BackGround.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"

#include <cmath>
#include <string>

namespace UI_EqForging_cpp {

// The x at which a page sits out of view: the forge list waits here, and the main page slides here
// while the list is open. The resting x of both pages is 0.
constexpr float HIDEX = 800.0f;
// Seconds for one slide. The pages move one after the other, so a full change between main page
// and list takes twice this, 0.6.
constexpr float SLIDE_TIME = 0.3f;

// Message numbers that SureForg sends a request under; the answer comes back to ReceiveEqForg.
constexpr std::uint8_t kMain = 5;
constexpr std::uint8_t kSubForging = 25;
// Colour of the price while the player has fewer coins than it asks, (255, 88, 88) as bytes.
const engine::Color kShort = engine::Color(1.0f, 88.0f / 255.0f, 88.0f / 255.0f);

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

// The number after the second "_" of a row's or slot's name ("G_Obj_3", "G_Mat_2"); -1 without one.
std::int32_t NumberOfName(const engine::SceneObject* obj) {
    if (!obj) return -1;
    const std::string_view name = obj->name();
    const std::size_t first = name.find('_');
    if (first == std::string_view::npos) return -1;
    const std::size_t second = name.find('_', first + 1);
    if (second == std::string_view::npos) return -1;
    std::string_view piece = name.substr(second + 1);
    // Cuts at a further "_" so that only the number is parsed: "G_Obj_12" gives "12", and so would
    // "G_Obj_12_x". A piece that is no number gives -1, which the button handlers reject.
    piece = piece.substr(0, piece.find('_'));
    return engine::text::parseInt<std::int32_t>(piece).value_or(-1);
}

// Depth-first search that tests the root itself before its children, so the first match in layout
// order wins. A null root gives null, which lets AddForgItem chain lookups without testing each
// step.
engine::SceneObject* FindBelow(engine::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (int i = 0; i < root->transform().childCount(); ++i)
        if (engine::SceneObject* found = FindBelow(&root->transform().child(i)->object(), name)) return found;
    return nullptr;
}

// A card view of a weapon known only by its table ID, with just the kind, ID and rarity filled in.
// It draws weapons the player need not own, such as the forge results.
TEquipData WeaponView(std::int32_t wpID) {
    TEquipData eq;
    eq.bagType = static_cast<std::int32_t>(EBagType::Weapon);
    eq.eqID = wpID;
    eq.rareVal = GFunction::GetWeaponData(wpID).rareVal;
    return eq;
}

// The same kind of view for a material, so that its card can be drawn even when the bag holds
// none.
TEquipData ItemView(std::int32_t itemID) {
    TEquipData eq;
    eq.bagType = static_cast<std::int32_t>(EBagType::Other);
    eq.eqID = itemID;
    eq.rareVal = GFunction::GetItemRarity(itemID);
    return eq;
}

}  // namespace UI_EqForging_cpp

// ---- choices ----

void UI_EqForging::SetEquip(std::int32_t wpIdx) {
    const std::int32_t before = mBaseWpIdx;
    mBaseWpIdx = wpIdx;
    // Clearing the base leaves UIState and the main weapon as they are; only a real index asks for
    // the list.
    if (wpIdx == -1) return;
    // OnShow reads this state and opens the forge list by itself, so it has to be set before the
    // screen is shown again.
    UIState = UISTATE_BAGSHOWLIST;
    // The main weapon belongs to the old base's forging rows. Choosing the same index again keeps
    // it.
    if (wpIdx != before) mMainWpID = 0;
}

void UI_EqForging::OpenOnWeapon(std::int32_t wpIdx) {
    // Must come before the page opens: the choice and UIState are static, and OnShow of the screen
    // opened next acts on them.
    SetEquip(wpIdx);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EQUIP_FORGING, [] { Inst()->OpenUI(); }, [] { CloseAndDestroy(); }, u"", true, 1, true, true);
}

TEquipData UI_EqForging::GetBaseWpData() {
    TEquipData eq;
    if (mBaseWpIdx == -1) return eq;
    const TWeaponData wp = GFunction::FindWeaponByIndex(mBaseWpIdx);
    // The record counts only if it carries the index asked for; otherwise the empty view goes back
    // with eqID 0, which callers test as "no base".
    if (wp.Index == mBaseWpIdx) eq.SetData(wp);
    return eq;
}

std::uint32_t UI_EqForging::GetCostCoin() {
    if (mMainWpID == 0) return 0;
    const TForgingData row = GFunction::GetForgingData(static_cast<std::uint16_t>(mMainWpID));
    // The row is checked against the ID asked for, so an ID without a forging row costs 0 rather
    // than some other row's price.
    return row.mainWpID == mMainWpID ? row.forgPrice : 0;
}

// ---- layout and cycle ----

void UI_EqForging::MainPagePanel::bind(UI_EqForging& screen) {
    mMainPageObj = screen.FindInLayout("G_MainPage");
    const std::string weapons = "G_MainPage/G_Weapon";
    // Both weapon slots have the same children, so one loop binds them; only the main slot has the
    // add mark, bound after it.
    for (auto [item, at] :
         {std::pair{&mBaseWpItem, weapons + "/G_BaseWeapon"}, std::pair{&mMainWpItem, weapons + "/G_MainWeapon"}}) {
        item->itemObj = screen.FindInLayout(at);
        item->lblSelHint1Obj = screen.FindInLayout(at + "/L_SelHint1");
        item->lblSelHint2Obj = screen.FindInLayout(at + "/L_SelHint2");
    }
    mMainWpItem.addImgObj = screen.FindInLayout(weapons + "/G_MainWeapon/addSprite");
    for (std::size_t i = 0; i < mMaterialItemAy.size(); ++i) {
        // The number in the slot's name is its index in mMaterialItemAy; BtnMaterialLongClick
        // reads it back from the name, so the two must agree.
        const std::string at = "G_MainPage/G_Material/G_Mat_" + std::to_string(i);
        mMaterialItemAy[i].itemObj = screen.FindInLayout(at);
        mMaterialItemAy[i].lblNum = screen.FindInLayout<engine::Label>(at + "/L_Num");
        screen.AddBtnEvent(mMaterialItemAy[i].itemObj.get(), "BtnMaterialLongClick", 1);
    }
    mLblCostCoin = screen.FindInLayout<engine::Label>("G_MainPage/G_CostCoin/G_Cost/L_Coin");
    mLblNowCoin = screen.FindInLayout<engine::Label>("G_MainPage/G_CostCoin/G_Have/L_Coin");
    mBtnOk = screen.FindInLayout("G_MainPage/B_Ok");
    mLblBtnOk = screen.FindInLayout<engine::Label>("G_MainPage/B_Ok/L_Right");
    // Handlers are given by name, with 0 for the taps and 1 for the long presses. A renamed
    // handler needs its string changed here too.
    screen.AddBtnEvent(mBaseWpItem.itemObj.get(), "BtnBaseWpClick", 0);
    screen.AddBtnEvent(mBaseWpItem.itemObj.get(), "BtnBaseWpLongClick", 1);
    screen.AddBtnEvent(mMainWpItem.itemObj.get(), "BtnMainWpClick", 0);
    screen.AddBtnEvent(mMainWpItem.itemObj.get(), "BtnMainWpLongClick", 1);
    screen.AddBtnEvent(mBtnOk.get(), "BtnForgOkClick", 0);
    screen.AddBtnEvent(screen.FindInLayout("G_MainPage/B_Help"), "BtnHelpClick", 0);
    // The resting height is read once, before any slide, and each slide of the main page then aims
    // at it, so only x changes.
    if (mMainPageObj) MAINPAGE_POSY = mMainPageObj->transform().localPosition().y;
}

void UI_EqForging::ForgListPanel::bind(UI_EqForging& screen) {
    mForgListObj = screen.FindInLayout("G_ForgList");
    mDragListObj = screen.FindInLayout("G_ForgList/P_ScrollView");
    mViewDragList = screen.FindInLayout<engine::ScrollView>("G_ForgList/P_ScrollView");
    // Read before the list is moved out below; OpenForgList and MoveForgList put the list back at
    // this height.
    if (mDragListObj) FORGLIST_POSY = mDragListObj->transform().localPosition().y;
    engine::SceneObject* row0 = screen.FindInLayout("G_ForgList/P_ScrollView/G_Obj_0");
    engine::SceneObject* row1 = screen.FindInLayout("G_ForgList/P_ScrollView/G_Obj_1");
    // The first two rows of the layout set the grid for all rows. With row 0 at y 200 and row 1 at
    // y 80, the step is 120, and SetForgList puts row 3 at 200 - 3 * 120 = -160.
    if (row0) FORGLIST_OBJ_TOPY = row0->transform().localPosition().y;
    if (row0 && row1)
        FORGLIST_DISY = std::abs(row0->transform().localPosition().y - row1->transform().localPosition().y);
    // The two rows of the layout are rows 0 and 1 of the list; the others are copies of row 0.
    for (std::size_t n = 0; n < 2; ++n) {
        engine::SceneObject* row = n == 0 ? row0 : row1;
        // Stops at the first missing row rather than skipping it, so a row's place in
        // mForgItemList stays equal to the number in its name.
        if (!row) break;
        const std::string at = "G_ForgList/P_ScrollView/G_Obj_" + std::to_string(n) + "/G_ScaleObj";
        TForgListItem item;
        item.itemObj = row;
        item.btnSel = row;
        item.wpCardObj = screen.FindInLayout(at + "/G_CardObj_" + std::to_string(n));
        item.lblCost = screen.FindInLayout<engine::Label>(at + "/G_Cost/L_Coin");
        item.lblWpName = screen.FindInLayout<engine::Label>(at + "/L_WpName");
        item.lblHint = screen.FindInLayout<engine::Label>(at + "/L_Hint");
        item.matGrpObj = screen.FindInLayout(at + "/G_Material");
        item.costGrpObj = screen.FindInLayout(at + "/G_Cost");
        for (std::size_t k = 0; k < item.matCardObjAy.size(); ++k) {
            const std::string mat = at + "/G_Material/G_Mat" + std::to_string(k);
            item.matCardObjAy[k].matCardObj = screen.FindInLayout(mat);
            item.matCardObjAy[k].lblMatNum = screen.FindInLayout<engine::Label>(mat + "/L_Num");
        }
        screen.AddBtnEvent(row, "BtnListClick", 0);
        screen.AddBtnEvent(item.wpCardObj.get(), "BtnListWpLongClick", 1);
        item.btnCard = item.wpCardObj ? item.wpCardObj->getComponent<engine::EventTrigger>() : nullptr;
        // Rows start hidden; SetForgList shows those the chosen base needs.
        row->setActive(false);
        mForgItemList.push_back(std::move(item));
    }
    // The list starts out of view and hidden, so the first MoveForgList(0) slides it in from the
    // side.
    if (mDragListObj) mDragListObj->transform().setLocalPosition({UI_EqForging_cpp::HIDEX, FORGLIST_POSY, 0.0f});
    kit::SetShown(mForgListObj, false);
}

void UI_EqForging::OnLoadComplete() {
    // The panels have to be bound before OnShow runs, since SetUI and the list work through the
    // references found here.
    mMain.bind(*this);
    mList.bind(*this);
    LoadResultLayout();
}

void UI_EqForging::OnShow(bool isShow) {
    if (!isShow) {
        if (UI_BackGround::IsExist()) UI_BackGround::Inst()->Show(false);
        return;
    }
    UI_BackGround::Inst()->OpenBg(0, 0);
    // The main page is drawn even when the list is about to cover it, so its slots are filled
    // before it slides away.
    SetUI();
    if (GetBaseWpData().eqID != 0) SetForgList();
    // Only a base just set through SetEquip opens the list on its own; in the other states the
    // main page stays in front.
    if (UIState == UISTATE_BAGSHOWLIST) OpenForgList();
}

// ---- the main page ----

void UI_EqForging::SetUI() {
    SetBaseWp();
    SetMainWp();
    SetMaterial();
    SetCostCoin();
    SetBtn();
}

void UI_EqForging::SetBaseWp() {
    // Looked up afresh on each draw, so a weapon that has left the bag shows as an empty slot.
    const TEquipData base = GetBaseWpData();
    const bool chosen = base.eqID != 0;
    if (mMain.mBaseWpItem.itemObj) {
        if (chosen)
            GFunction::SetCard(mMain.mBaseWpItem.itemObj.get(), base);
        else
            GFunction::SetCardEmpty(mMain.mBaseWpItem.itemObj.get());
    }
    kit::SetShown(mMain.mBaseWpItem.lblSelHint1Obj, !chosen);
    kit::SetShown(mMain.mBaseWpItem.lblSelHint2Obj, chosen);
}

// Three cases: a chosen main weapon shows its card and the second hint; a base alone shows an
// empty slot with the add mark and first hint; without a base the slot is bare, as there is
// nothing to choose from.
void UI_EqForging::SetMainWp() {
    if (mMainWpID != 0) {
        if (mMain.mMainWpItem.itemObj)
            GFunction::SetCard(mMain.mMainWpItem.itemObj.get(), UI_EqForging_cpp::WeaponView(mMainWpID));
        kit::SetShown(mMain.mMainWpItem.lblSelHint1Obj, false);
        kit::SetShown(mMain.mMainWpItem.lblSelHint2Obj, true);
        kit::SetShown(mMain.mMainWpItem.addImgObj, false);
        return;
    }
    if (mMain.mMainWpItem.itemObj) GFunction::SetCardEmpty(mMain.mMainWpItem.itemObj.get());
    kit::SetShown(mMain.mMainWpItem.lblSelHint2Obj, false);
    const bool base = GetBaseWpData().eqID != 0;
    kit::SetShown(mMain.mMainWpItem.addImgObj, base);
    kit::SetShown(mMain.mMainWpItem.lblSelHint1Obj, base);
}

// Fills the six slots and stores in each the item ID and bag position that BuildForgingRequest
// later sends. It has to run again whenever the main weapon or the bag changes, or the request
// would carry old positions.
void UI_EqForging::SetMaterial() {
    const TForgingData row = GFunction::GetForgingData(static_cast<std::uint16_t>(mMainWpID));
    // Without a main weapon, or with a row that is not for it, each slot is treated as empty.
    const bool known = mMainWpID != 0 && row.mainWpID == mMainWpID;
    for (std::size_t i = 0; i < mMain.mMaterialItemAy.size(); ++i) {
        TCardItem& slot = mMain.mMaterialItemAy[i];
        const TForgMatData mat = known ? row.materialAy[i] : TForgMatData{};
        if (mat.matID == 0) {
            if (slot.itemObj) GFunction::SetCardEmpty(slot.itemObj.get());
            kit::SetText(slot.lblNum, u"");
            // Resets what an earlier main weapon left here; an itemID of 0 keeps the slot out of
            // the request and stops its long press.
            slot.itemParseIdx = -1;
            slot.itemID = 0;
            continue;
        }
        if (slot.itemObj) GFunction::SetCard(slot.itemObj.get(), UI_EqForging_cpp::ItemView(mat.matID));
        const TItemData stack = GFunction::SearchItemInBagByItemID(mat.matID);
        // A lookup result is trusted as owned only when it names this item and has a bag index.
        // The count comes from that one stack.
        const bool owned = stack.ItemId == mat.matID && stack.Index != -1;
        slot.itemParseIdx = owned ? stack.Index : 0;
        slot.itemID = mat.matID;
        const std::int64_t have = owned ? static_cast<std::int64_t>(stack.ItemCount) : 0;
        // Enough shows in one colour, with 7 of 5 as "[D2FEFE]7 / 5[-]". Too few colours only the
        // owned number, with 3 of 5 as "[FF151E]3[D2FEFE] / 5[-]". Having exactly the number
        // needed is enough.
        if (have >= mat.matNum)
            kit::SetText(slot.lblNum, u"[D2FEFE]" + UI_EqForging_cpp::Num(have) + u" / " +
                                          UI_EqForging_cpp::Num(mat.matNum) + u"[-]");
        else
            kit::SetText(slot.lblNum, u"[FF151E]" + UI_EqForging_cpp::Num(have) + u"[D2FEFE] / " +
                                          UI_EqForging_cpp::Num(mat.matNum) + u"[-]");
    }
}

void UI_EqForging::SetCostCoin() {
    const std::uint32_t price = GetCostCoin();
    kit::SetText(mMain.mLblCostCoin, UI_EqForging_cpp::Num(price));
    kit::SetText(mMain.mLblNowCoin, UI_EqForging_cpp::Num(GData::mRoleData.gameCoin));
    // Having exactly the price stays white; one coin less turns the price red. The button does not
    // follow this, because SetBtn leaves coins out.
    if (mMain.mLblCostCoin)
        mMain.mLblCostCoin->setColor(GData::mRoleData.gameCoin < price ? UI_EqForging_cpp::kShort
                                                                       : engine::Color::white);
}

void UI_EqForging::SetBtn() {
    // The price is skipped so that the button stays on when only coins are missing; the tap then
    // reaches the coin check in ChkForging, which deals with the shortage.
    EnableBtn(mMain.mBtnOk.get(), ChkForging(true));
    // Also the way out of the lock: while mIsLock is set, taps on the two weapon slots and long
    // presses on materials do nothing.
    mIsLock = false;
}

// Every row that names an item is checked: a row left empty between two materials must not let the later ones
// through unpaid, since the page shows them and the request carries them.
bool UI_EqForging::ChkForging(bool skipPriceChk) {
    const TEquipData base = GetBaseWpData();
    // Without both choices there is no row to check, so this comes before the table lookup.
    if (base.eqID == 0 || mMainWpID == 0) return false;
    const TForgingData row = GFunction::GetForgingData(static_cast<std::uint16_t>(mMainWpID));
    // A row of exactly the laboratory's level is open: level 3 passes at laboratory level 3 and
    // fails at 2. SetForgList locks rows by the same test.
    if (row.labLv > GData::LaboratoryLevel) return false;
    // The main weapon must be one that this base forges into, since the two are separate statics
    // and could stop matching.
    if (row.baseWpID != base.eqID || row.mainWpID != mMainWpID) return false;
    // The coins are tested before the materials, so when both are short the coin check answers
    // first. Its callback sets the button again and may run after the screen is gone, hence
    // IsExist.
    if (!skipPriceChk && !GFunction::IsCoinEnough(row.forgPrice, [] {
            if (IsExist()) Inst()->SetBtn();
        }))
        return false;
    for (const TForgMatData& mat : row.materialAy) {
        if (mat.matID == 0) continue;
        const TItemData stack = GFunction::SearchItemInBagByItemID(mat.matID);
        // The stack must be the item asked for, be in the bag and hold enough: for a need of 5, a
        // stack of 5 passes and one of 4 fails.
        if (stack.ItemId != mat.matID || stack.Index == -1 || stack.ItemCount < mat.matNum) return false;
    }
    return true;
}

// The order and integer widths of the pushes form the message and must not change on their own:
// base position, base ID, main weapon ID, material count, then position and ID per material.
// Amounts are not sent. Callers run ChkForging first, since nothing is checked here.
std::shared_ptr<PacketData> UI_EqForging::BuildForgingRequest(const TEquipData& base) const {
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(base.bagIdx));
    request->Push(static_cast<std::uint8_t>(base.itemIdx));
    request->Push(static_cast<std::uint16_t>(base.eqID));
    request->Push(static_cast<std::uint16_t>(mMainWpID));
    // The count goes ahead of the entries, so the slots are passed over twice, and both passes
    // must skip by the same test. With slots 0, 1 and 3 filled, 3 is pushed and then three
    // entries.
    std::uint8_t n = 0;
    for (const TCardItem& slot : mMain.mMaterialItemAy)
        if (slot.itemID != 0) ++n;
    request->Push(n);
    for (const TCardItem& slot : mMain.mMaterialItemAy) {
        if (slot.itemID == 0) continue;
        // The stored bag index is split into the bag and the place in it, matching the two bytes
        // sent for the base weapon.
        request->Push(GFunction::GetCardBagOrder(slot.itemParseIdx));
        request->Push(GFunction::GetCardBagIndex(slot.itemParseIdx));
        request->Push(static_cast<std::uint16_t>(slot.itemID));
    }
    return request;
}

// ---- the forge list ----

UI_EqForging::TForgListItem& UI_EqForging::AddForgItem(std::size_t n) {
    if (n < mList.mForgItemList.size()) return mList.mForgItemList[n];
    engine::SceneObject* row0 = mList.mForgItemList.empty() ? nullptr : mList.mForgItemList[0].itemObj.get();
    // An entry is added even when there is no row 0 to copy; its references stay empty and
    // SetForgList tests them, so index n is valid either way.
    while (mList.mForgItemList.size() <= n) {
        const std::size_t at = mList.mForgItemList.size();
        TForgListItem item;
        engine::SceneObject* copy =
            row0 ? engine::scene::instantiate(*row0, &row0->transform().parent()->object()) : nullptr;
        if (copy) {
            copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            copy->transform().setLocalPosition(row0->transform().localPosition());
            // The tap handler finds its row by this number, so the copy needs its own; with row
            // 0's name a tap on it would choose the first weapon.
            copy->setName("G_Obj_" + std::to_string(at));
            // The copy still has the card name of row 0, so it is looked up by that and then
            // renumbered for BtnListWpLongClick.
            engine::SceneObject* card = UI_EqForging_cpp::FindBelow(copy, "G_CardObj_0");
            if (card) card->setName("G_CardObj_" + std::to_string(at));
            item.itemObj = copy;
            item.btnSel = copy;
            item.wpCardObj = card;
            engine::SceneObject* cost = UI_EqForging_cpp::FindBelow(copy, "G_Cost");
            item.costGrpObj = cost;
            // Searched below the cost group rather than the whole row, so the label found is the
            // one that belongs to the cost.
            engine::SceneObject* coin = UI_EqForging_cpp::FindBelow(cost, "L_Coin");
            item.lblCost = coin ? coin->getComponent<engine::Label>() : nullptr;
            engine::SceneObject* name = UI_EqForging_cpp::FindBelow(copy, "L_WpName");
            item.lblWpName = name ? name->getComponent<engine::Label>() : nullptr;
            engine::SceneObject* hint = UI_EqForging_cpp::FindBelow(copy, "L_Hint");
            item.lblHint = hint ? hint->getComponent<engine::Label>() : nullptr;
            item.matGrpObj = UI_EqForging_cpp::FindBelow(copy, "G_Material");
            for (std::size_t k = 0; k < item.matCardObjAy.size(); ++k) {
                engine::SceneObject* mat =
                    UI_EqForging_cpp::FindBelow(item.matGrpObj.get(), "G_Mat" + std::to_string(k));
                item.matCardObjAy[k].matCardObj = mat;
                engine::SceneObject* num = UI_EqForging_cpp::FindBelow(mat, "L_Num");
                item.matCardObjAy[k].lblMatNum = num ? num->getComponent<engine::Label>() : nullptr;
            }
            AddBtnEvent(copy, "BtnListClick", 0);
            AddBtnEvent(card, "BtnListWpLongClick", 1);
            item.btnCard = card ? card->getComponent<engine::EventTrigger>() : nullptr;
        }
        mList.mForgItemList.push_back(std::move(item));
    }
    return mList.mForgItemList[n];
}

void UI_EqForging::SetForgList() {
    // Rows are reused and never removed here, so all are hidden first. If the last base had four
    // results and this one has two, rows 2 and 3 stay hidden.
    for (TForgListItem& item : mList.mForgItemList) kit::SetShown(item.itemObj, false);
    const TEquipData base = GetBaseWpData();
    if (base.eqID == 0) return;
    const auto found = GData::mForgingBaseWpDic.find(static_cast<std::uint16_t>(base.eqID));
    if (found == GData::mForgingBaseWpDic.end()) return;
    const auto& mains = found->second;
    for (std::size_t n = 0; n < mains.size(); ++n) {
        // Row n stands for entry n of the base's results; BtnListClick uses the same index to get
        // from a row back to its weapon.
        TForgListItem& item = AddForgItem(n);
        kit::SetShown(item.itemObj, true);
        if (item.itemObj)
            item.itemObj->transform().setLocalPosition(
                {0.0f, mList.FORGLIST_OBJ_TOPY - static_cast<float>(n) * mList.FORGLIST_DISY, 0.0f});
        const std::uint16_t mainID = mains[n];
        if (item.wpCardObj) GFunction::SetCard(item.wpCardObj.get(), UI_EqForging_cpp::WeaponView(mainID));
        const TForgingData row = GFunction::GetForgingData(mainID);
        // Kept on the row because both list handlers refuse a locked row, besides its buttons
        // being turned off.
        item.locked = row.labLv > GData::LaboratoryLevel;
        if (item.btnCard) item.btnCard->setEnabled(!item.locked);
        if (item.locked) {
            // A locked row hides its price, materials and name and says which level it needs. The
            // card itself is still drawn above.
            kit::SetShown(item.matGrpObj, false);
            kit::SetShown(item.costGrpObj, false);
            EnableBtn(item.btnSel.get(), false);
            kit::SetText(item.lblHint, GFunction::GetFormatCommStr(EquipTexts::ForgeLevelNeeded, row.labLv));
            kit::SetText(item.lblWpName, u"？？？");
            continue;
        }
        // Undoes the locked look, as the same row may have been locked for an earlier base or
        // laboratory level.
        kit::SetShown(item.matGrpObj, true);
        kit::SetShown(item.costGrpObj, true);
        EnableBtn(item.btnSel.get(), true);
        kit::SetText(item.lblCost, UI_EqForging_cpp::Num(row.forgPrice));
        kit::SetText(item.lblHint, u"");
        kit::SetText(item.lblWpName, GFunction::GetWeaponName(mainID));
        for (std::size_t k = 0; k < item.matCardObjAy.size(); ++k) {
            const TMatItem& slot = item.matCardObjAy[k];
            const TForgMatData mat = row.materialAy[k];
            if (mat.matID == 0) {
                if (slot.matCardObj) GFunction::SetCardEmpty(slot.matCardObj.get());
                kit::SetText(slot.lblMatNum, u"");
                continue;
            }
            if (slot.matCardObj) GFunction::SetCard(slot.matCardObj.get(), UI_EqForging_cpp::ItemView(mat.matID));
            const TItemData stack = GFunction::SearchItemInBagByItemID(mat.matID);
            const std::int64_t have = stack.ItemId == mat.matID ? static_cast<std::int64_t>(stack.ItemCount) : 0;
            // Only the owned number is coloured, and only when short; the needed number keeps the
            // label's own colour.
            const std::u16string owned =
                have < mat.matNum ? u"[c]" + std::u16string(GConst::COLOR_AY[1]) + UI_EqForging_cpp::Num(have) + u"[-]"
                                  : UI_EqForging_cpp::Num(have);
            kit::SetText(slot.lblMatNum, owned + u"/" + UI_EqForging_cpp::Num(mat.matNum));
        }
    }
}

void UI_EqForging::OpenForgList() {
    // Back to the top of the list: the panel at its own place with its clip unshifted (the slide sets the place, so
    // a scroll view's own reset, which shifts the clip against the place, would leave the rows clipped away).
    if (mList.mViewDragList) mList.mViewDragList->disableSpring();
    if (mList.mDragListObj) {
        if (auto* panel = mList.mDragListObj->getComponent<engine::Panel>()) panel->setClipOffset({0.0f, 0.0f});
        engine::Vec3 p = mList.mDragListObj->transform().localPosition();
        p.y = mList.FORGLIST_POSY;
        mList.mDragListObj->transform().setLocalPosition(p);
    }
    // Only the main page is moved here. When its slide ends with UIState at SHOWLIST or
    // BAGSHOWLIST, it hides that page and starts MoveForgList(0), so the state must be set before
    // this call.
    MoveMainPage(UI_EqForging_cpp::HIDEX);
    UI_MainBottom::Inst()->openLvBPage(
        EPage::EQUIP_FORGINGSEL, [] {},
        [] {
            // Closing the list goes through CloseUI, which picks the way back from UIState.
            if (IsExist()) Inst()->CloseUI();
        },
        u"", true, true);
}

// One half of a change of pages. Going out, its end starts the list's slide in; coming back, it is
// the last step and frees the input. UIState, read when the slide ends, decides which, not x.
void UI_EqForging::MoveMainPage(float x) {
    if (!mMain.mMainPageObj) return;
    // The page was hidden when the list came in, so it has to be active again before it slides
    // back.
    if (UIState == UISTATE_NORMAL) mMain.mMainPageObj->setActive(true);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    mSliding = true;
    // The slide can outlast the screen, so its end goes through a reference and does nothing if
    // the screen is gone.
    const engine::Ref<UI_EqForging> self(this);
    TweenUtil::LocalMove(mMain.mMainPageObj->transform(), {x, mMain.MAINPAGE_POSY, 0.0f}, UI_EqForging_cpp::SLIDE_TIME,
                         engine::tween::Ease::OutQuart, [self] {
                             UI_EqForging* live = self.get();
                             if (!live) return;
                             if (UIState == UISTATE_SHOWLIST || UIState == UISTATE_BAGSHOWLIST) {
                                 kit::SetShown(live->mMain.mMainPageObj, false);
                                 // The screen lock and mSliding are left on here; MoveForgList
                                 // takes over and releases them when the list is in place.
                                 live->MoveForgList(0.0f);
                             } else {
                                 UIState = UISTATE_NORMAL;
                                 if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
                                 live->mSliding = false;
                                 live->LogAction("main page in place");
                             }
                         });
}

// The other half: coming in it is the last step, and going out to the main page it starts
// MoveMainPage(0) at its end. As there, UIState at the end of the slide decides.
void UI_EqForging::MoveForgList(float x) {
    if (!mList.mDragListObj) return;
    // Scrolling is off while the slide sets the list's position, and comes back once the list is
    // in place.
    if (mList.mViewDragList) mList.mViewDragList->setEnabled(false);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    mSliding = true;
    if (UIState == UISTATE_SHOWLIST || UIState == UISTATE_BAGSHOWLIST) kit::SetShown(mList.mForgListObj, true);
    const engine::Ref<UI_EqForging> self(this);
    TweenUtil::LocalMove(mList.mDragListObj->transform(), {x, mList.FORGLIST_POSY, 0.0f}, UI_EqForging_cpp::SLIDE_TIME,
                         engine::tween::Ease::OutQuart, [self] {
                             UI_EqForging* live = self.get();
                             if (!live) return;
                             if (UIState != UISTATE_NORMAL) {
                                 if (live->mList.mViewDragList) live->mList.mViewDragList->setEnabled(true);
                                 if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
                                 live->mSliding = false;
                                 live->LogAction("forge list in place");
                             } else {
                                 // Hidden only after it has slid out. The main page then slides in
                                 // with the input still locked.
                                 kit::SetShown(live->mList.mForgListObj, false);
                                 live->MoveMainPage(0.0f);
                             }
                         });
}

void UI_EqForging::CloseUI() {
    switch (UIState) {
        case UISTATE_NORMAL: CloseAndDestroy(); return;
        case UISTATE_OPENBAG:
            // The state returns to NORMAL before hiding, so the next show does not act on an
            // unfinished choice from the bag.
            UIState = UISTATE_NORMAL;
            Show(false);
            kit::SetShown(mMain.mMainPageObj, true);
            return;
        case UISTATE_SHOWLIST:
            // Set before the slide, since its end brings back the main page only in NORMAL.
            UIState = UISTATE_NORMAL;
            MoveForgList(UI_EqForging_cpp::HIDEX);
            return;
        case UISTATE_BAGSHOWLIST:
            // Leaving the list without a main weapon also drops the base. With one chosen, the
            // base stays and is handed to the bag as its current pick.
            if (mMainWpID == 0) mBaseWpIdx = -1;
            // Goes back to the bag, where the base was picked, and changes UIState to OPENBAG. The
            // list's slide therefore does not end by sliding the main page in.
            BtnBaseWpClick();
            MoveForgList(UI_EqForging_cpp::HIDEX);
            if (mMain.mMainPageObj) {
                engine::Vec3 p = mMain.mMainPageObj->transform().localPosition();
                // Since no slide brings it back on this path, the main page is put at its resting
                // x directly.
                p.x = 0.0f;
                mMain.mMainPageObj->transform().setLocalPosition(p);
            }
            return;
        default: return;
    }
}

// ---- buttons ----

void UI_EqForging::BtnBaseWpClick(engine::SceneObject*) {
    if (mIsLock) return;
    // Set before the bag opens, so that CloseUI takes the way back from the bag until SetEquip
    // changes the state.
    UIState = UISTATE_OPENBAG;
    UI_Bag2::Static_BagHighReset(E_BagKind::EquipmentBag_Atk);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_WEAPONSEL, [] { UI_Bag2::Inst()->Value_Forging(mBaseWpIdx); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_EqForging::BtnMainWpClick(engine::SceneObject*) {
    if (mIsLock) return;
    if (GetBaseWpData().eqID == 0) return;
    // Unlike BAGSHOWLIST, this state makes closing the list return to the main page instead of the
    // bag.
    UIState = UISTATE_SHOWLIST;
    OpenForgList();
}

void UI_EqForging::BtnListClick(engine::SceneObject* row) {
    const std::int32_t n = UI_EqForging_cpp::NumberOfName(row);
    const auto found = GData::mForgingBaseWpDic.find(static_cast<std::uint16_t>(GetBaseWpData().eqID));
    // The row's number is checked against the results of the current base, as it comes from an
    // object's name. A missing base or forging entry ends here as well.
    if (n < 0 || found == GData::mForgingBaseWpDic.end() || static_cast<std::size_t>(n) >= found->second.size()) return;
    if (static_cast<std::size_t>(n) < mList.mForgItemList.size() &&
        mList.mForgItemList[static_cast<std::size_t>(n)].locked)
        return;
    // The list may have been opened from the bag. Changing the state before the page closes makes
    // CloseUI slide back to the main page rather than reopen the bag.
    UIState = UISTATE_SHOWLIST;
    mMainWpID = found->second[static_cast<std::size_t>(n)];
    // Redraws with the new main weapon, which also refills the material slots the request is built
    // from.
    SetUI();
    UI_MainBottom::Inst()->closeLvBPage();
}

void UI_EqForging::BtnForgOkClick(engine::SceneObject*) {
    // This time the coins count too. Nothing is sent yet: the question shows the price, and only
    // its yes answer runs SureForg.
    if (ChkForging(false)) {
        const std::u16string text = engine::text::format(GFunction::GetCommStr(EquipTexts::ForgeAsk), GetCostCoin());
        UI_MsgBox::Inst()->ShowTwoBtnMsg(
            text,
            [](const std::vector<std::int32_t>&) {
                if (IsExist()) Inst()->SureForg();
            },
            [](const std::vector<std::int32_t>&) {
                if (IsExist()) Inst()->CancelForg();
            },
            true, {});
    }
    // Off while the question is open, so a second tap cannot ask again; answering no turns it back
    // on through CancelForg and SetBtn.
    EnableBtn(mMain.mBtnOk.get(), false);
}

void UI_EqForging::SureForg() {
    const TEquipData base = GetBaseWpData();
    // Checked again because coins, bag or choices may have changed while the question was open.
    if (!ChkForging(false) || base.eqID == 0) return;
    std::shared_ptr<PacketData> request = BuildForgingRequest(base);
    GFunction::SendAndWait(request, UI_EqForging_cpp::kMain, UI_EqForging_cpp::kSubForging, true);
    EnableBtn(mMain.mBtnOk.get(), false);
    // Holds the choices still while the answer is awaited; SetBtn clears it.
    mIsLock = true;
}

void UI_EqForging::BtnHelpClick(engine::SceneObject*) { UI_Help::OpenAvgHelp(10, 1006); }

void UI_EqForging::BtnBaseWpLongClick(engine::SceneObject*) {
    if (GetBaseWpData().eqID == 0) return;
    // The base is opened by its bag index, so the details are of that owned weapon; the main
    // weapon and the list's cards have only a table ID to open by.
    UI_CommonUI::Inst()->Value_OpenDetail_Index(EItemHintKind::Weapon, mBaseWpIdx, nullptr, 200);
}

void UI_EqForging::BtnMainWpLongClick(engine::SceneObject*) {
    if (mMainWpID == 0) return;
    UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Weapon, mMainWpID, nullptr, 200);
}

void UI_EqForging::BtnListWpLongClick(engine::SceneObject* card) {
    const std::int32_t n = UI_EqForging_cpp::NumberOfName(card);
    const auto found = GData::mForgingBaseWpDic.find(static_cast<std::uint16_t>(GetBaseWpData().eqID));
    // The card carries the same number as its row, so it is checked and turned into a weapon as in
    // BtnListClick.
    if (n < 0 || found == GData::mForgingBaseWpDic.end() || static_cast<std::size_t>(n) >= found->second.size()) return;
    if (static_cast<std::size_t>(n) < mList.mForgItemList.size() &&
        mList.mForgItemList[static_cast<std::size_t>(n)].locked)
        return;
    UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Weapon, found->second[static_cast<std::size_t>(n)], nullptr,
                                             200);
}

void UI_EqForging::BtnMaterialLongClick(engine::SceneObject* slot) {
    if (mIsLock) return;
    const std::int32_t n = UI_EqForging_cpp::NumberOfName(slot);
    // Guards the array: a name without a number gives -1, and 6 or more is past the last slot.
    if (n < 0 || static_cast<std::size_t>(n) >= mMain.mMaterialItemAy.size()) return;
    const TCardItem& item = mMain.mMaterialItemAy[static_cast<std::size_t>(n)];
    if (item.itemID == 0) return;
    UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Item, item.itemID, nullptr, 200);
}

// ---- the answer ----

void UI_EqForging::ReceiveEqForg(const TEqForgeOutcome& out) {
    // A refusal shows a message and leaves both choices as they were.
    if (out.result == EEqGrowthResult::Refused) {
        UI_MsgBox::ShowOk(u"Error!");
        return;
    }
    const TWeaponData& forged = out.forged;
    SetDetail(forged);
    // The index is kept before the base is cleared below; in the other order it would always be
    // -1.
    mForgedWpIdx = mBaseWpIdx;
    // Both choices are used up, so the main page has no base or main weapon when it is next drawn.
    mMainWpID = 0;
    mBaseWpIdx = -1;
    // The animation gets both IDs as arguments, so it does not depend on the choices just cleared.
    FrameTaskManager::StartFrameTaskEx(PlayForgAnimation(out.oldWeaponID, forged.EquipmentID),
                                       FrameTaskManager::FrameTaskResNotify(), this);
}
