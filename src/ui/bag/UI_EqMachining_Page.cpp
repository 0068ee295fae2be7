// The machining screen's two pages: layout, refresh, buttons, requests and effects.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/UI_BackGround.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <string>

namespace UI_EqMachining_Page_cpp {

// The tab and page arrays in OnLoadComplete run in parallel, and SetPage compares their index with
// mUiKind, so their order has to follow the UIKIND values. TAB3 is also the name BtnTabClick looks
// for.
constexpr std::string_view TAB2 = "G_TabDecoration";
constexpr std::string_view TAB3 = "G_TabOrder";
// One figure feeds the price label, its colour, the question text and the balance check. It is not
// sent with the request, which carries only the cost type.
constexpr std::uint32_t kReorderCrystals = 50;
// SendAndWait takes kMain with one of the kSub numbers: 24 asks for a decoration, 26 for a
// reorder, and 27 answers whether the old or the new effect stays.
constexpr std::uint8_t kMain = 5;
constexpr std::uint8_t kSubDecoration = 24;
constexpr std::uint8_t kSubReorder = 26;
constexpr std::uint8_t kSubDecorationConfirm = 27;
// Amounts the player cannot pay are red, the rest white.
const engine::Color kShort = engine::Color(1.0f, 88.0f / 255.0f, 88.0f / 255.0f);

// A label that was not found in the layout is skipped, so callers need no null test of their own.
void SetColor(const engine::Ref<engine::Label>& label, bool enough) {
    if (label) label->setColor(enough ? engine::Color::white : kShort);
}
std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

}  // namespace UI_EqMachining_Page_cpp

// ---- layout and cycle ----

void UI_EqMachining::OnLoadComplete() {
    // Everything is looked up before the closing SetUI, because the refresh writes to these
    // widgets at once. Both panels must be bound by then too.
    const std::array<std::string_view, PAGE_NUM> tabs{UI_EqMachining_Page_cpp::TAB2, UI_EqMachining_Page_cpp::TAB3};
    const std::array<std::string_view, PAGE_NUM> pages{"G_Page/G_PageDecoration", "G_Page/G_PageOrder"};
    for (std::size_t i = 0; i < PAGE_NUM; ++i) {
        const std::string tab = "G_PageTab/" + std::string(tabs[i]);
        mTabAy[i] = FindInLayout(tab);
        mImgTabAy[i] = FindInLayout<engine::Sprite>(tab + "/S_Bak");
        mLblTabAy[i] = FindInLayout<engine::Label>(tab + "/L_PageText");
        mPageAy[i] = FindInLayout(pages[i]);
        // Handlers are given by name. Each name used in this way has to appear in the
        // ENGINE_METHODS list at the end, so renaming a handler means changing both places.
        AddBtnEvent(mTabAy[i].get(), "BtnTabClick", 0);
    }
    mEffPos = FindInLayout("G_EffPos");
    mEqHeadObj = FindInLayout("G_EqSelect/G_Equip");
    mHintObj = FindInLayout("G_EqSelect/L_Hint");
    mEqNameObj = FindInLayout("G_EqSelect/L_EqName");
    mLblEqName = ComponentOf<engine::Label>(mEqNameObj.get());
    for (std::size_t i = 0; i < mBeadHintAy.size(); ++i) {
        const std::string at = "G_EqSelect/G_Bead/G_Bead_" + std::to_string(i);
        mBeadHintAy[i].itemObj = FindInLayout(at);
        mBeadHintAy[i].imgBead = FindInLayout<engine::Sprite>(at + "/S_Bead");
        mBeadHintAy[i].imgLock = FindInLayout<engine::Sprite>(at + "/S_Lock");
    }
    AddBtnEvent(FindInLayout("G_EqSelect/B_EqSel"), "BtnEqSelClick", 0);
    AddBtnEvent(FindInLayout("B_Help"), "BtnHelpClick", 0);

    mDeco.bind(*this);
    mOrder.bind(*this);

    // The layout draws group 0 as selected and group 1 as unselected, and their sprite names
    // become the two states. They must be read before SetUI, since SetDecoIdx overwrites these
    // sprites: with slot 1 selected, a later read would get the two names the wrong way round.
    if (mDeco.mDecoGrpAy[0].imgBg) cDecoSelBg = mDeco.mDecoGrpAy[0].imgBg->spriteName();
    if (mDeco.mDecoGrpAy[1].imgBg) cDecoUnselBg = mDeco.mDecoGrpAy[1].imgBg->spriteName();
    // The panel that compares old and new effect starts hidden, whatever state the layout was
    // saved in.
    kit::SetShown(mDeco.mConfirmObj, false);
    SetUI();
}

void UI_EqMachining::DecorationPanel::bind(UI_EqMachining& screen) {
    const std::string deco = "G_Page/G_PageDecoration";
    mDecoInfoObj = screen.FindInLayout(deco + "/G_Info");
    for (std::size_t i = 0; i < mDecoGrpAy.size(); ++i) {
        // The number at the end of the object name is the slot index. BtnDecoGrpClick reads it
        // back from the clicked object, so G_Deco_0 and G_Deco_1 must keep their numbers.
        const std::string at = deco + "/G_Info/G_Deco_" + std::to_string(i);
        mDecoGrpAy[i].itemObj = screen.FindInLayout(at);
        // Besides holding the text, this object is the anchor for the slot effect that ShowDecoEff
        // plays.
        mDecoGrpAy[i].effObj = screen.FindInLayout(at + "/G_Text");
        mDecoGrpAy[i].lblEffText = screen.FindInLayout<engine::Label>(at + "/G_Text/L_EffText");
        mDecoGrpAy[i].imgBg = screen.FindInLayout<engine::Sprite>(at + "/S_Bg");
        screen.AddBtnEvent(mDecoGrpAy[i].itemObj.get(), "BtnDecoGrpClick", 0);
    }
    mBeadSelectObj = screen.FindInLayout(deco + "/G_BeadSelect");
    mBeadHeadObj = screen.FindInLayout(deco + "/G_BeadSelect/G_Bead");
    mBeadHintObj = screen.FindInLayout(deco + "/G_BeadSelect/L_Hint");
    mLblBeadName = screen.FindInLayout<engine::Label>(deco + "/G_BeadSelect/L_BeName");
    mLblBeadNum = screen.FindInLayout<engine::Label>(deco + "/G_BeadSelect/L_BeNum");
    mLblBeadEffInfo = screen.FindInLayout<engine::Label>(deco + "/G_BeadSelect/L_BeInfo");
    screen.AddBtnEvent(screen.FindInLayout(deco + "/G_BeadSelect/B_BeSel"), "BtnBeadSelClick", 0);
    mLblDecoNeedCoin = screen.FindInLayout<engine::Label>(deco + "/G_MoneyInfo/G_Cost/L_Cost");
    mLblDecoNowCoin = screen.FindInLayout<engine::Label>(deco + "/G_MoneyInfo/G_Have/L_Have");
    mBtnDecoOK = screen.FindInLayout(deco + "/B_Ok");
    mLblDecoOK = screen.FindInLayout<engine::Label>(deco + "/B_Ok/L_Right");
    screen.AddBtnEvent(mBtnDecoOK.get(), "BtnDecorationOkClick", 0);
    // The comparison panel lies outside G_Page, so switching tabs in SetPage does not hide it.
    mConfirmObj = screen.FindInLayout("G_Hint");
    mLblNewEff = screen.FindInLayout<engine::Label>("G_Hint/L_New");
    mLblOldEff = screen.FindInLayout<engine::Label>("G_Hint/L_Old");
    // Left keeps the old effect and right takes the new one; the two handlers differ only in the
    // value they pass to SendConfirm.
    screen.AddBtnEvent(screen.FindInLayout("G_Hint/B_Left"), "BtnRejectDecoClick", 0);
    screen.AddBtnEvent(screen.FindInLayout("G_Hint/B_Right"), "BtnConfirmDecoClick", 0);
}

void UI_EqMachining::ReorderPanel::bind(UI_EqMachining& screen) {
    const std::string order = "G_Page/G_PageOrder";
    mOrderInfoObj = screen.FindInLayout(order + "/G_Info2");
    // The layout counts these sprites from 1, so array index 0 is bound to S1.
    for (std::size_t i = 0; i < mImgOrderAy.size(); ++i)
        mImgOrderAy[i] = screen.FindInLayout<engine::Sprite>(order + "/G_Info2/S" + std::to_string(i + 1));
    mBtnReOrderCostMoneyObj = screen.FindInLayout(order + "/B_CostMoney2");
    mBtnReOrderCostTicketObj = screen.FindInLayout(order + "/B_CostTicket");
    mReOrderCostMoneyInfoObj = screen.FindInLayout(order + "/G_CostMoney2");
    mReOrderCostTicketInfoObj = screen.FindInLayout(order + "/G_CostTicket");
    mLblReOrderCostMoney = screen.FindInLayout<engine::Label>(order + "/G_CostMoney2/L_CostMoney");
    mLblReOrderNowMoney = screen.FindInLayout<engine::Label>(order + "/G_CostMoney2/L_Now");
    mLblReOrderCostTicket = screen.FindInLayout<engine::Label>(order + "/G_CostTicket/L_CostTicket");
    mLblReOrderNowTicket = screen.FindInLayout<engine::Label>(order + "/G_CostTicket/L_Now");
    screen.AddBtnEvent(mBtnReOrderCostMoneyObj.get(), "BtnReOrderMoneyClick", 0);
    screen.AddBtnEvent(mBtnReOrderCostTicketObj.get(), "BtnReOrderTicketClick", 0);
}

void UI_EqMachining::OnShow(bool isShow) {
    if (!isShow) {
        // Hiding touches the background only if it still exists, while showing goes straight to
        // the instance and opens it.
        if (UI_BackGround::IsExist()) UI_BackGround::Inst()->Show(false);
        return;
    }
    UI_BackGround::Inst()->OpenBg(0, 0);
    UI_NoviceTeaching::CheckFirstTimeTeachCompletion(211);
}

// ---- the refresh ----

void UI_EqMachining::SetUI() {
    // SetEqSel must come before SetInfo: with nothing chosen it hides the socket markers, and
    // SetInfo then returns without touching them. SetButton comes last and also releases the
    // screen lock, so a full refresh always ends with the screen usable.
    SetPage();
    SetEqSel();
    SetInfo();
    SetButton();
}

void UI_EqMachining::SetPage() {
    for (std::size_t i = 0; i < PAGE_NUM; ++i) {
        // Exactly the page whose index equals mUiKind is shown; a value outside the range would
        // leave both pages hidden.
        const bool on = static_cast<std::int32_t>(i) == mUiKind;
        SelTab(mImgTabAy[i].get(), mLblTabAy[i].get(), on);
        kit::SetShown(mPageAy[i], on);
    }
}

void UI_EqMachining::SetEqSel() {
    const TEquipData eq = GetNowSelEquipData();
    // An eqID of 0 stands for "nothing chosen" throughout this screen. The header then shows an
    // empty card and the hint in place of the name and socket markers.
    if (eq.eqID == 0) {
        if (mEqHeadObj) GFunction::SetCardEmpty(mEqHeadObj.get());
        kit::SetShown(mEqNameObj, false);
        kit::SetShown(mBeadHintAy[0].itemObj, false);
        kit::SetShown(mBeadHintAy[1].itemObj, false);
        kit::SetShown(mHintObj, true);
        return;
    }
    if (mEqHeadObj) GFunction::SetCard(mEqHeadObj.get(), eq);
    kit::SetShown(mEqNameObj, true);
    kit::SetText(mLblEqName, eq.EqName());
    kit::SetShown(mHintObj, false);
}

void UI_EqMachining::SetInfo() {
    // The selection is fetched afresh rather than passed in, because this method also runs on a
    // delay after an effect, when the equipment's data may have changed.
    const TEquipData eq = GetNowSelEquipData();
    const bool chosen = eq.eqID != 0;
    if (mUiKind == UIKIND_DECORATION) {
        if (!chosen) {
            kit::SetShown(mDeco.mBeadSelectObj, false);
            kit::SetShown(mDeco.mDecoInfoObj, false);
        } else {
            SetDecoIdx();
            kit::SetShown(mDeco.mDecoInfoObj, true);
            const auto slotText = [&](std::size_t slot) {
                // Each slot takes four entries of reformData: the bead id first, then its two
                // effect values. Slot 0 starts at entry 0 and slot 1 at entry 4, so slot 1 reads
                // its id from 4 and its values from 5 and 6. An id of 0 means the slot is empty.
                const std::size_t b = slot * 4;
                if (eq.reformData[b] == 0) return GFunction::GetCommStr(EquipTexts::MachiningEmptySlot);
                const std::array<std::uint16_t, 2> vals{eq.reformData[b + 1], eq.reformData[b + 2]};
                return GFunction::GetDecorationEffectStr(eq.reformData[b], u"\n", vals);
            };
            kit::SetShown(mDeco.mDecoGrpAy[0].itemObj, true);
            kit::SetText(mDeco.mDecoGrpAy[0].lblEffText, slotText(0));
            // The second row needs both rarity 4 or more and enhancement level 10 or more. Rarity
            // 4 at level 9 shows one row, at level 10 two. The limit has to agree with the lock
            // test for the second socket in the header below.
            const bool second = eq.rareVal >= 4 && eq.enLevel > 9;
            kit::SetShown(mDeco.mDecoGrpAy[1].itemObj, second);
            if (second) kit::SetText(mDeco.mDecoGrpAy[1].lblEffText, slotText(1));
            SetBeadSel();
        }
    } else {
        // All five reorder widgets appear and vanish together, so an empty selection leaves no
        // price or button behind.
        kit::SetShown(mOrder.mOrderInfoObj, chosen);
        kit::SetShown(mOrder.mBtnReOrderCostMoneyObj, chosen);
        kit::SetShown(mOrder.mBtnReOrderCostTicketObj, chosen);
        kit::SetShown(mOrder.mReOrderCostMoneyInfoObj, chosen);
        kit::SetShown(mOrder.mReOrderCostTicketInfoObj, chosen);
        if (chosen) {
            // The single stored order value is expanded into steps, one per sprite. The result
            // must hold at least as many entries as mImgOrderAy, because the loop is bounded by
            // the sprites and not by the steps.
            const auto steps = GFunction::GetWeaponAtkOrderAry(eq.atkOrderVal);
            for (std::size_t i = 0; i < mOrder.mImgOrderAy.size(); ++i)
                if (mOrder.mImgOrderAy[i]) mOrder.mImgOrderAy[i]->setSpriteName(GFunction::GetWeaponAtkOrder(steps[i]));
            kit::SetText(mOrder.mLblReOrderCostMoney,
                         UI_EqMachining_Page_cpp::Num(UI_EqMachining_Page_cpp::kReorderCrystals));
            UI_EqMachining_Page_cpp::SetColor(
                mOrder.mLblReOrderCostMoney, GData::mRoleData.realMoney() >= UI_EqMachining_Page_cpp::kReorderCrystals);
            kit::SetText(mOrder.mLblReOrderCostTicket, u"1");
            UI_EqMachining_Page_cpp::SetColor(mOrder.mLblReOrderCostTicket, GData::mRoleData.ticket_WpReorder > 0);
        }
    }
    // With nothing chosen, SetEqSel has already hidden the socket markers, and they must stay
    // hidden.
    if (!chosen) return;
    // The socket overview in the header, on either page.
    kit::SetShown(mBeadHintAy[0].itemObj, true);
    // Bead and lock are switched by alpha and not by hiding, so they are independent: one socket
    // can show either, both or neither.
    kit::SetAlpha(mBeadHintAy[0].imgBead, eq.reformData[0] != 0 ? 1.0f : 0.0f);
    // The first socket shows its lock up to level 5 and loses it at level 6.
    kit::SetAlpha(mBeadHintAy[0].imgLock, eq.enLevel < 6 ? 1.0f : 0.0f);
    // Rarity alone decides whether the second socket appears here. Equipment of rarity 4 at level
    // 7 therefore shows a locked second socket in the header, while the decoration page still
    // hides the matching row.
    const bool second = eq.rareVal >= 4;
    kit::SetShown(mBeadHintAy[1].itemObj, second);
    if (second) {
        kit::SetAlpha(mBeadHintAy[1].imgBead, eq.reformData[4] != 0 ? 1.0f : 0.0f);
        kit::SetAlpha(mBeadHintAy[1].imgLock, eq.enLevel < 10 ? 1.0f : 0.0f);
    }
}

// Only the two backgrounds change, using the sprite names saved in OnLoadComplete, so this can be
// called on its own after a slot click.
void UI_EqMachining::SetDecoIdx() {
    for (std::size_t i = 0; i < mDeco.mDecoGrpAy.size(); ++i)
        if (mDeco.mDecoGrpAy[i].imgBg)
            mDeco.mDecoGrpAy[i].imgBg->setSpriteName(static_cast<std::int32_t>(i) == mNowDecorationIdx ? cDecoSelBg
                                                                                                       : cDecoUnselBg);
}

void UI_EqMachining::SetBeadSel() {
    kit::SetShown(mDeco.mBeadSelectObj, true);
    const TItemData bead = GetNowSelBeadItem();
    // A bead counts as selected only while some are left. When the last one is used up, its count
    // of 0 brings back the empty card and the hint, even if the id is still set. ChkDecoration
    // applies the same test.
    if (bead.ItemId != 0 && bead.ItemCount != 0) {
        if (mDeco.mBeadHeadObj) GFunction::SetCard(mDeco.mBeadHeadObj.get(), bead.ItemId, 1);
        kit::SetShown(mDeco.mBeadHintObj, false);
        kit::SetAlpha(mDeco.mLblBeadEffInfo, 1.0f);
        kit::SetAlpha(mDeco.mLblBeadName, 1.0f);
        kit::SetAlpha(mDeco.mLblBeadNum, 1.0f);
        // The value list is empty because the bead is not yet set into anything; the slot texts in
        // SetInfo pass the two values stored on the equipment instead.
        kit::SetText(mDeco.mLblBeadEffInfo,
                     GFunction::GetDecorationEffectStr(static_cast<std::uint16_t>(bead.ItemId), u"\n", {}));
        kit::SetText(mDeco.mLblBeadName, bead.Name());
        kit::SetText(mDeco.mLblBeadNum, u"X " + UI_EqMachining_Page_cpp::Num(bead.ItemCount));
    } else {
        if (mDeco.mBeadHeadObj) GFunction::SetCardEmpty(mDeco.mBeadHeadObj.get());
        kit::SetAlpha(mDeco.mLblBeadEffInfo, 0.0f);
        kit::SetAlpha(mDeco.mLblBeadName, 0.0f);
        kit::SetAlpha(mDeco.mLblBeadNum, 0.0f);
        kit::SetShown(mDeco.mBeadHintObj, true);
    }
}

void UI_EqMachining::SetButton() {
    // This is where the lock taken by SureDecoration and SureReorder is released, so every path
    // that gives up after locking has to end here.
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    LogAction("page buttons free");
    const TEquipData eq = GetNowSelEquipData();
    if (mUiKind == UIKIND_DECORATION) {
        kit::SetText(mDeco.mLblDecoNeedCoin, UI_EqMachining_Page_cpp::Num(GetDecorationCost(eq.rareVal)));
        kit::SetText(mDeco.mLblDecoNowCoin, UI_EqMachining_Page_cpp::Num(GData::mRoleData.gameCoin));
        // Coins are left out of this check on purpose of the false argument: the button stays
        // usable when the player is short, and the click then runs the full check, which hands the
        // shortage to IsCoinEnough.
        EnableBtn(mDeco.mBtnDecoOK.get(), ChkDecoration(false, eq.rareVal));
        return;
    }
    if (eq.eqID != 0) {
        // The crystal button stays on even with too few crystals, since ChkReorder deals with the
        // shortage on the click; the red price is the only sign of it here. The ticket button has
        // no such follow-up and is turned off at zero tickets.
        EnableBtn(mOrder.mBtnReOrderCostMoneyObj.get(), true);
        EnableBtn(mOrder.mBtnReOrderCostTicketObj.get(), GData::mRoleData.ticket_WpReorder > 0);
        // The colours set in SetInfo are set again here because SetButton often runs alone, for
        // example from CancelLock, when the balances may have changed.
        UI_EqMachining_Page_cpp::SetColor(mOrder.mLblReOrderCostMoney,
                                          GData::mRoleData.realMoney() >= UI_EqMachining_Page_cpp::kReorderCrystals);
        UI_EqMachining_Page_cpp::SetColor(mOrder.mLblReOrderCostTicket, GData::mRoleData.ticket_WpReorder > 0);
    } else {
        EnableBtn(mOrder.mBtnReOrderCostMoneyObj.get(), false);
        EnableBtn(mOrder.mBtnReOrderCostTicketObj.get(), false);
    }
    kit::SetText(mOrder.mLblReOrderNowMoney, UI_EqMachining_Page_cpp::Num(GData::mRoleData.realMoney()));
    kit::SetText(mOrder.mLblReOrderNowTicket, UI_EqMachining_Page_cpp::Num(GData::mRoleData.ticket_WpReorder));
}

// ---- rules ----

std::uint32_t UI_EqMachining::GetDecorationCost(std::int32_t rareVal) {
    // A rarity outside the price table yields 0 instead of reading past its end. The same figure
    // is used for the label, the question, the coin check and the request, so these cannot
    // disagree.
    if (!GFunction::ChkIdxInAyRange(rareVal, GData::mEqDecorationPriceAy)) return 0;
    return GData::mEqDecorationPriceAy[static_cast<std::size_t>(rareVal)];
}

// The tests run from cheap to costly: an index, an owned bead, a known bead row, a fitting kind,
// and only then the price. With isChkCoin false it has no side effects from the coin check, which
// makes it fit for a plain refresh.
bool UI_EqMachining::ChkDecoration(bool isChkCoin, std::int32_t rareVal) {
    if (mBeadIdx == -1) return false;
    const TItemData bead = GetNowSelBeadItem();
    if (bead.ItemId == 0 || bead.ItemCount == 0) return false;
    const TBeadItem row = GFunction::GetBeadItem(bead.ItemId);
    // A row whose id differs from the one asked for is treated as not found, so a bead without
    // table data cannot be set.
    if (row.itemID != bead.ItemId) return false;
    if (!CheckBeadSetKind(row.setKind)) return false;
    if (!isChkCoin) return true;
    const std::uint32_t price = GetDecorationCost(rareVal);
    if (GData::mRoleData.gameCoin >= price) return true;
    // Reached only when coins are short. The callback turns the buttons back on, and it tests
    // IsExist first because the screen may have closed by the time it runs.
    return GFunction::IsCoinEnough(price, [] {
        if (IsExist()) Inst()->SetButton();
    });
}

// Cost type 2 means a ticket and is a plain count test. Any other value is treated as crystals,
// where a shortage is passed on together with a callback that refreshes the buttons.
bool UI_EqMachining::ChkReorder(std::int32_t costType) {
    if (costType == 2) return GData::mRoleData.ticket_WpReorder > 0;
    return GFunction::IsCrystalEnough(
        UI_EqMachining_Page_cpp::kReorderCrystals, nullptr,
        [] {
            if (IsExist()) Inst()->SetButton();
        },
        nullptr, EProductType::All, u"");
}

std::shared_ptr<PacketData> UI_EqMachining::BuildDecorationRequest(const TEquipData& eq, const TItemData& bead,
                                                                   std::int32_t slot) {
    // The order and width of the pushes form the message, so neither may change on this side
    // alone. Bag positions must fit in one byte and ids in two. BagOrder and BagIndex are pushed
    // without a cast, so their width follows their declared types.
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(eq.bagType));
    request->Push(static_cast<std::uint8_t>(eq.bagIdx));
    request->Push(static_cast<std::uint8_t>(eq.itemIdx));
    request->Push(static_cast<std::uint16_t>(eq.eqID));
    request->Push(bead.BagOrder);
    request->Push(bead.BagIndex);
    request->Push(static_cast<std::uint16_t>(bead.ItemId));
    // Slots are counted from 0 on the screen and from 1 in the message: slot 0 is sent as 1.
    // ShowDecoEff takes the same 1-based number and subtracts it again.
    request->Push(static_cast<std::uint8_t>(slot + 1));
    request->Push(GetDecorationCost(eq.rareVal));
    return request;
}

std::shared_ptr<PacketData> UI_EqMachining::BuildReorderRequest(const TEquipData& eq, std::uint8_t costType) {
    // Unlike the decoration request, this one carries no bag type, and it names the way of paying
    // (1 crystals, 2 ticket) instead of an amount.
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(eq.bagIdx));
    request->Push(static_cast<std::uint8_t>(eq.itemIdx));
    request->Push(static_cast<std::uint16_t>(eq.eqID));
    request->Push(costType);
    return request;
}

// ---- buttons ----

void UI_EqMachining::BtnTabClick(engine::SceneObject* tab) {
    // Any object other than the reorder tab, null included, leads to the decoration page. mUiKind
    // must be set before SetUI, which reads it in nearly every step.
    if (tab && tab->name() == UI_EqMachining_Page_cpp::TAB3) {
        mUiKind = UIKIND_WPREORDER;
        UI_NoviceTeaching::CheckFirstTimeTeachCompletion(209);
    } else {
        mUiKind = UIKIND_DECORATION;
    }
    SetUI();
}

void UI_EqMachining::BtnEqSelClick(engine::SceneObject*) {
    UI_Bag2::Static_BagHighReset(E_BagKind::EquipmentBag_Atk);
    if (mUiKind == UIKIND_WPREORDER) {
        // The lambdas capture nothing and can still read the chosen index because it is static, so
        // the selection does not belong to one instance of the screen. The two pages keep separate
        // selections.
        UI_MainBottom::Inst()->openLvAPage(
            EPage::BAG_SELECT_WEAPONSEL, [] { UI_Bag2::Inst()->Value_ReOrder(mReOrderWpIdx); },
            [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
        return;
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_EQUIP,
        [] {
            UI_Bag2::Inst()->Value_Equip_Select(mDecorationWpIdx, mDecorationArIdx, UI_Bag2::E_BagState::EqDecoration);
        },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_EqMachining::BtnHelpClick(engine::SceneObject*) {
    UI_Help::OpenAvgHelp(10, mUiKind == UIKIND_DECORATION ? 1004 : 1005);
}

void UI_EqMachining::BtnBeadSelClick(engine::SceneObject*) {
    // Beads matter only for decoration, so a click that arrives on the other page is ignored.
    if (mUiKind != UIKIND_DECORATION) return;
    UI_Bag2::Static_BagHighReset(E_BagKind::BeadIteamBag);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_BEAD, [] { UI_Bag2::Inst()->Value_Decoration(mBeadIdx); }, [] { UI_Bag2::CloseAndDestroy(); },
        u"", true, 1, true, true);
}

void UI_EqMachining::BtnDecoGrpClick(engine::SceneObject* grp) {
    const std::int32_t idx = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(grp));
    if (idx != 0 && idx != 1) return;
    mNowDecorationIdx = idx;
    // Redrawing the backgrounds is enough: the price depends on rarity and not on the slot, so
    // neither cost nor button changes.
    SetDecoIdx();
}

void UI_EqMachining::BtnDecorationOkClick(engine::SceneObject*) {
    const TEquipData eq = GetNowSelEquipData();
    // This time coins are checked too, so the question only appears when the decoration can be
    // paid for.
    if (ChkDecoration(true, eq.rareVal)) {
        const std::u16string text =
            engine::text::format(GFunction::GetCommStr(EquipTexts::DecorationAsk), GetDecorationCost(eq.rareVal));
        UI_MsgBox::Inst()->ShowTwoBtnMsg(
            text,
            [](const std::vector<std::int32_t>&) {
                // The answer can come after the screen has closed, so the live instance is looked
                // up at that moment instead of capturing this one.
                if (IsExist()) Inst()->SureDecoration();
            },
            [](const std::vector<std::int32_t>&) {
                if (IsExist()) Inst()->CancelDecoration();
            },
            true, {});
    }
    // The button goes off whether or not the question opened, which stops a second click from
    // opening another. SetButton decides later whether it comes back.
    EnableBtn(mDeco.mBtnDecoOK.get(), false);
}

void UI_EqMachining::SureDecoration() {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    const TEquipData eq = GetNowSelEquipData();
    const TItemData bead = GetNowSelBeadItem();
    // Everything is checked again because selection, beads or coins may have changed while the
    // question was open. On failure SetButton also undoes the lock taken two steps earlier.
    if (!ChkDecoration(true, eq.rareVal) || eq.eqID == 0 || bead.ItemId == 0) {
        SetButton();
        return;
    }
    GFunction::SendAndWait(BuildDecorationRequest(eq, bead, mNowDecorationIdx), UI_EqMachining_Page_cpp::kMain,
                           UI_EqMachining_Page_cpp::kSubDecoration, false);
}

// The byte answers the old-or-new question: 1 keeps the old effect, 0 accepts the new one.
void UI_EqMachining::SendConfirm(std::uint8_t keepOld) {
    auto request = std::make_shared<PacketData>();
    request->Push(keepOld);
    GFunction::SendAndWait(request, UI_EqMachining_Page_cpp::kMain, UI_EqMachining_Page_cpp::kSubDecorationConfirm,
                           true);
}

void UI_EqMachining::BtnConfirmDecoClick(engine::SceneObject*) { SendConfirm(0); }
void UI_EqMachining::BtnRejectDecoClick(engine::SceneObject*) { SendConfirm(1); }

void UI_EqMachining::BtnReOrderMoneyClick(engine::SceneObject*) {
    if (ChkReorder(1)) {
        const std::u16string text = engine::text::format(GFunction::GetCommStr(EquipTexts::ReorderCrystalsAsk),
                                                         UI_EqMachining_Page_cpp::kReorderCrystals);
        UI_MsgBox::Inst()->ShowTwoBtnMsg(
            text,
            [](const std::vector<std::int32_t>& pra) {
                if (IsExist()) Inst()->SureReorder(pra);
            },
            [](const std::vector<std::int32_t>&) {
                if (IsExist()) Inst()->CancelReorder();
            },
            true, {1});
    }
    // Both buttons go off, not just the one clicked, so that a second payment cannot be started
    // while this one is being decided.
    EnableBtn(mOrder.mBtnReOrderCostMoneyObj.get(), false);
    EnableBtn(mOrder.mBtnReOrderCostTicketObj.get(), false);
}

void UI_EqMachining::BtnReOrderTicketClick(engine::SceneObject*) {
    if (ChkReorder(2)) {
        UI_MsgBox::Inst()->ShowTwoBtnMsg(
            GFunction::GetCommStr(EquipTexts::ReorderTicketAsk),
            [](const std::vector<std::int32_t>& pra) {
                if (IsExist()) Inst()->SureReorder(pra);
            },
            [](const std::vector<std::int32_t>&) {
                // Declining leads to CancelReorder. On consent, the list {2} given to the box
                // reaches SureReorder as its first entry, just as {1} does for crystals.
                if (IsExist()) Inst()->CancelReorder();
            },
            true, {2});
    }
    EnableBtn(mOrder.mBtnReOrderCostMoneyObj.get(), false);
    EnableBtn(mOrder.mBtnReOrderCostTicketObj.get(), false);
}

void UI_EqMachining::SureReorder(const std::vector<std::int32_t>& praAy) {
    // An empty list carries no cost type. Leaving before the lock is taken means there is nothing
    // to release.
    if (praAy.empty()) return;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    const std::int32_t costType = praAy[0];
    const TEquipData eq = GetNowSelEquipData();
    // The balance is tested again at the moment of sending, and the failure path goes through
    // SetButton to free the screen.
    if (!ChkReorder(costType) || eq.eqID == 0) {
        SetButton();
        return;
    }
    std::shared_ptr<PacketData> request = BuildReorderRequest(eq, static_cast<std::uint8_t>(costType));
    // The callback holds a Ref and asks it for the screen when it runs, so a reply that arrives
    // after the screen is gone does nothing.
    const engine::Ref<UI_EqMachining> self(this);
    GFunction::SendAndWait(request, UI_EqMachining_Page_cpp::kMain, UI_EqMachining_Page_cpp::kSubReorder, true, [self] {
        if (UI_EqMachining* live = self.get()) live->CancelLock();
    });
}

void UI_EqMachining::CancelLock() {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    // The buttons are worked out anew from the current selection and balances, not simply switched
    // on.
    SetButton();
}

// ---- effects ----

void UI_EqMachining::PlayEffect(std::int32_t id, engine::SceneObject* anchor, EEffEnd end, bool ownPanel) {
    // Each request is noted with the anchor's name, or an empty name when there is no anchor,
    // before anything is played.
    mPlayedEffects.push_back({id, anchor ? std::string(anchor->name()) : std::string()});
    EffectManager::DurationCallback heard;
    // With EEffEnd::None the callback stays empty. Otherwise the effect's duration is passed on:
    // Info leads to a delayed SetInfo, and any other value to a delayed SetButton.
    if (end != EEffEnd::None) {
        const engine::Ref<UI_EqMachining> self(this);
        heard = [self, end](float t) {
            UI_EqMachining* live = self.get();
            if (!live) return;
            if (end == EEffEnd::Info)
                live->OnEff1End(t);
            else
                live->OnEffEnd(t);
        };
    }
    EffectManager::PlayEft(id, anchor, 0.0f, 0.0f, std::move(heard), ownPanel);
}

void UI_EqMachining::PlaySound(std::int32_t id) {
    // The id is recorded even when no audio system exists and nothing is heard.
    mPlayedSounds.push_back(id);
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(id);
}

// The buttons return, and the lock is released, once the whole duration has passed. A negative
// duration counts as 0.
void UI_EqMachining::OnEffEnd(float t) { invoke("SetButton", std::max(0.0f, t)); }
// The new text appears half a second before the effect ends: a duration of 2.0 gives a delay of
// 1.5, and 0.3 is clamped to 0.
void UI_EqMachining::OnEff1End(float t) { invoke("SetInfo", std::max(0.0f, t - 0.5f)); }

// The flag picks the effects. 2 plays one on the comparison panel plus the main one, 1 plays only
// the slot effect, and other values play the main and slot effects. With grade 2, flag 0 and
// decoIdx 1, this gives sound 17, effect 4003 at the centre anchor and 4008 on the first slot.
void UI_EqMachining::ShowDecoEff(std::uint8_t decoIdx, std::uint16_t beadID, std::uint16_t effVal1,
                                 std::uint16_t effVal2, std::uint8_t showSuccessEff) {
    const std::int32_t g = DecorationGrade(beadID, effVal1, effVal2);
    if (showSuccessEff == 2) PlayEffect(g > 0 ? 4012 : 4011, mDeco.mConfirmObj.get(), EEffEnd::None, false);
    PlaySound(g > 0 ? 17 : 121);
    // This is the effect whose end triggers SetButton, so with flag 1 no button refresh is
    // scheduled from here.
    if (showSuccessEff != 1) PlayEffect(4001 + g, mEffPos.get(), EEffEnd::Buttons, false);
    if (showSuccessEff == 2) return;
    // decoIdx counts from 1. Without this test a 0 would wrap round in the unsigned subtraction
    // below and index far outside the two slots.
    if (decoIdx < 1 || decoIdx > 2) return;
    PlayEffect(g > 0 ? 4008 : 4007, mDeco.mDecoGrpAy[decoIdx - 1u].effObj.get(), EEffEnd::Info, false);
}

// Methods reached by name must be listed: the button handlers, and SetInfo and SetButton for the
// delayed calls after effects.
ENGINE_METHODS(UI_EqMachining, SetUI, SetInfo, SetButton, BtnTabClick, BtnEqSelClick, BtnHelpClick, BtnBeadSelClick,
               BtnDecoGrpClick, BtnDecorationOkClick, BtnConfirmDecoClick, BtnRejectDecoClick, BtnReOrderMoneyClick,
               BtnReOrderTicketClick)
