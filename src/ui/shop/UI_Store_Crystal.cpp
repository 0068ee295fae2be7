/*
 * Fills the store's crystal page with the packs on sale and starts a purchase when one is tapped.
 * RefreshCrystalList stores the three counts of running cards, opens the page, rebuilds the rows
 * and starts the legal notice. Each rebuild first gives the old rows back to the pool, then takes
 * one per product from it, dearest first. A row's object is named after its product, and B_Prepaid
 * reads that name back, so the name carries data. mScrollValue links a tap to the next rebuild:
 * the tap saves the bar's position, the rebuild restores it and clears it.
 */
#include "app/FrameTaskManager.h"
#include "app/PlatformCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"

#include <algorithm>

namespace UI_Store_Crystal_cpp {

// The notice covers 4620 units, from 350 to -4270, in 30 seconds, which is 154 units a second.
// Both ends are fixed and not measured from the text, so they have to be looked at again when the
// text's length changes.
const engine::Vec3 kLegalFrom{350.0f, -1.0f, 0.0f};
const engine::Vec3 kLegalTo{-4270.0f, -1.0f, 0.0f};
constexpr float kLegalSecs = 30.0f;
constexpr float kLegalDelay = 1.0f;

}  // namespace UI_Store_Crystal_cpp

void UI_Store::AskBonus() {
    LogAction("AskBonus");
    // The page is chosen before the request goes out, because RefreshCrystalList opens whatever
    // page mStorePage holds.
    mStorePage = EStorePage::Crystal;
    PacketData request;
    GFunction::SendAndWait(std::make_shared<PacketData>(std::move(request)), 14, 20, true);
}

void UI_Store::RefreshCrystalList(std::uint16_t firstMonthly, std::uint16_t secondMonthly, std::uint16_t weekly) {
    engine::logf(engine::LogLevel::Info, "UI_Store", "RefreshCrystalList {} {} {}", firstMonthly, secondMonthly,
                 weekly);
    // The counts must be stored before SetCrystalView, which derives the rows' downward shift from
    // them.
    mCrystal.mMonthOneLefts = firstMonthly;
    mCrystal.mMonthTwoLefts = secondMonthly;
    mCrystal.mWeekLefts = weekly;
    SetPage(mStorePage);
    SetCrystalView();
    TweenLegalMessage();
}

std::vector<TCashFlowData> UI_Store::GetCashFlowDataList() {
    std::vector<TCashFlowData> out;
    for (const auto& [key, product] : GData::mCashFlowPlatformDataDic)
        if (product.Kind == 0) out.push_back(product);
    // Dearest first; the stable sort leaves packs of equal price in the order of the product
    // table.
    std::stable_sort(out.begin(), out.end(),
                     [](const TCashFlowData& a, const TCashFlowData& b) { return a.Price > b.Price; });
    return out;
}

void UI_Store::SetCrystalView() {
    const std::vector<TCashFlowData> list = GetCashFlowDataList();
    // With nothing on sale the old rows must still go, or the previous packs would stay tappable.
    if (list.empty()) {
        RecycleCrystal();
        return;
    }
    SetCrystalView(list);
}

void UI_Store::SetCrystalView(const std::vector<TCashFlowData>& list) {
    RecycleCrystal();
    // Counts how many of the three cards are running, from 0 to 3, not what they have left: counts
    // of 12, 0 and 3 give 2.
    const int running = (mCrystal.mMonthTwoLefts != 0) + (mCrystal.mWeekLefts != 0) + (mCrystal.mMonthOneLefts != 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::SceneObject* obj =
            TakePooled(mCrystal.mCrystalObjQueue, mCrystal.mCrystalTemplate, mCrystal.mCrystalListParent);
        // TakePooled gives null when it can neither reuse nor copy a row; the packs after this one
        // are then left out too.
        if (!obj) break;
        BindClick(obj, &UI_Store::B_Prepaid);
        CrystalItem row;
        row.bind(obj);
        row.SetCrystal(list[i], static_cast<int>(i), running);
        mCrystal.mCrystalItemList.push_back(std::move(row));
    }
    if (engine::Panel* panel = ComponentOf<engine::Panel>(mCrystal.mCrystalListParent.get())) {
        panel->setClipOffset({0.0f, 0.0f});
        panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    }
    // After a purchase the list returns to where it was when the row was tapped.
    if (engine::ScrollView* scroll = ComponentOf<engine::ScrollView>(mCrystal.mCrystalListParent.get())) {
        // The bar is brought up to date with the new rows before the saved value is set, and the
        // view is moved to match last.
        scroll->updateScrollbars(true);
        if (engine::ScrollBar* bar = scroll->verticalScrollBar.get()) bar->setValue(std::max(mScrollValue, 0.0f));
        scroll->updatePosition();
    }
    // The saved position serves one rebuild; a later refresh without a tap starts at the top.
    mScrollValue = 0.0f;
}

void UI_Store::RecycleCrystal() {
    RecyclePooled(mCrystal.mCrystalItemList, &CrystalItem::CrystalObj, mCrystal.mCrystalObjQueue);
}

void UI_Store::TweenLegalMessage() {
    engine::Label* legal = mCrystal.mLegalLabel.get();
    if (!legal) return;
    // A refresh can arrive in the middle of a run. Without the kill, two tweens would move the
    // same label and each would restart itself.
    if (mCrystal.mLegalLabelTween.isActive()) mCrystal.mLegalLabelTween.kill();
    engine::Transform& tr = legal->object().transform();
    tr.setLocalPosition(UI_Store_Crystal_cpp::kLegalFrom);
    // The notice runs right to left without end: each run starts the next from the right.
    const engine::Ref<UI_Store> self(this);
    // The callback asks its handle for the store again when the run ends, so the chain stops once
    // the handle gives null.
    mCrystal.mLegalLabelTween =
        TweenUtil::LocalMove(tr, UI_Store_Crystal_cpp::kLegalTo, UI_Store_Crystal_cpp::kLegalSecs,
                             UI_Store_Crystal_cpp::kLegalDelay, engine::tween::Ease::Linear, [self] {
                                 if (UI_Store* live = self.get()) live->TweenLegalMessage();
                             });
}

void UI_Store::B_Prepaid(engine::SceneObject* obj) {
    if (!obj) return;
    // Zero stands when the list has no scroll bar, so an older position can't leak into the next
    // rebuild.
    mScrollValue = 0.0f;
    if (engine::ScrollView* scroll = ComponentOf<engine::ScrollView>(mCrystal.mCrystalListParent.get()))
        if (engine::ScrollBar* bar = scroll->verticalScrollBar.get()) mScrollValue = bar->value();
    // SetCrystal named the row with the last part of the product id, so that part is what
    // BuyProduct receives.
    mCurProductID = engine::text::toUtf16(obj->name());
    engine::logf(engine::LogLevel::Info, "UI_Store", "crystal pack {}", obj->name());
    PlatformCalls::BuyProduct(mCurProductID, GData::mCashFlowType);
}

// ---- a row ----

void UI_Store::CrystalItem::bind(engine::SceneObject* row) {
    // The child names are a contract with the row template. SetCrystal does nothing until
    // CrystalObj is set, so bind has to come first.
    CrystalObj = row;
    NumLabel = FindUnder<engine::Label>(row, "L_Num");
    BonusLabel = FindUnder<engine::Label>(row, "L_Bonus");
    PlusLabel = FindUnder<engine::Label>(row, "L_Plus");
    FeedbackLeftLabel = FindUnder<engine::Label>(row, "L_FeedbackLeft");
    CrystalPriceSprite = FindUnder<engine::Sprite>(row, "S_CrystalPrice");
    PriceLabel = FindUnder<engine::Label>(row, "L_Price");
    DoubleHintObj = FindUnder(row, "S_Double");
    FeedbackLeftObj = FindUnder(row, "FeedbackGroup");
    FreeSpriteObj = FindUnder(row, "FreeSprite");
    PaidSpriteObj = FindUnder(row, "PaidSprite");
}

std::u16string UI_Store::CrystalItem::GetProductKey(const std::u16string& productID) {
    // Keeps what follows the last dot: "a.b.c" gives "c". An id without a dot is used whole, and
    // one that ends in a dot gives an empty key.
    const std::size_t dot = productID.rfind(u'.');
    return dot == std::u16string::npos ? productID : productID.substr(dot + 1);
}

void UI_Store::CrystalItem::SetCrystal(const TCashFlowData& product, int posIdx, int runningCards) {
    engine::SceneObject* obj = CrystalObj.get();
    if (!obj) return;
    obj->setName(engine::text::toUtf8(GetProductKey(product.ProductID)));
    if (engine::TextureWidget* banner = FindUnder<engine::TextureWidget>(obj, "Banner"))
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(banner, engine::text::toUtf8(engine::text::format(u"CS{0:D5}", product.TextureID))),
            nullptr, nullptr, 0.0f, false);
    // A pooled row still carries its former product's texts and marks, so they are cleared before
    // the new ones are set.
    for (const engine::Ref<engine::Label>& label : {NumLabel, BonusLabel, PlusLabel, FeedbackLeftLabel})
        kit::SetText(label, u"");
    for (const engine::Ref<engine::SceneObject>& mark : {FreeSpriteObj, PaidSpriteObj, FeedbackLeftObj, DoubleHintObj})
        kit::SetShown(mark, false);
    kit::SetText(NumLabel, engine::text::format(u"{0}", product.Point));
    kit::SetShown(PaidSpriteObj, true);
    std::uint32_t bonus = product.ExtraPoint;
    std::string price = engine::text::toUtf8(engine::text::format(u"UIw_{0:D4}", product.Price));
    // Position 0 names no bit: such a pack is never doubled.
    if (product.BitSavePos != 0 && GFunction::ChkHasFirstCharge(static_cast<std::uint8_t>(product.BitSavePos - 1))) {
        // BitSavePos counts from 1, so position 1 asks for bit 0. A doubled pack of 60 points with
        // 5 extra shows a bonus of 65, and its price sprite for 30 changes from UIw_0030 to
        // UIw_0030d.
        bonus += product.Point;
        price += "d";
        kit::SetShown(DoubleHintObj, true);
    }
    if (engine::Sprite* sprite = CrystalPriceSprite.get()) sprite->setSpriteName(price);
    kit::SetText(PriceLabel, engine::text::format(u"{0:N0}", product.Price));
    if (bonus >= 1) {
        kit::SetText(BonusLabel, engine::text::format(u"{0}", bonus));
        kit::SetText(PlusLabel, u"+");
        kit::SetShown(FreeSpriteObj, true);
    }
    const float offset = static_cast<float>(runningCards) * LEFTS_GAP;
    kit::SetShown(FeedbackLeftObj, FeedbackLeftLabel && !FeedbackLeftLabel->text().empty());
    // Rows run downward: the third pack (posIdx 2) with one running card sits at INIT_Y -
    // LEFTS_GAP - 2 * ITEM_GAP.
    obj->transform().setLocalPosition({0.0f, INIT_Y - offset - static_cast<float>(posIdx) * ITEM_GAP, 0.0f});
    obj->setActive(true);
}

void UI_Store::CrystalItem::Show(bool on) { kit::SetShown(CrystalObj, on); }
