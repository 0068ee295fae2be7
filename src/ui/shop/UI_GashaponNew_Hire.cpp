// The gacha page's draw buttons, their prices, the cost checks, the confirmations and the draw request.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/GachaTexts.h"
#include "rules/texts/RewardTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <memory>

namespace UI_GashaponNew_Hire_cpp {

// {0} takes the complete note, so one pair of tags encloses all of its lines.
constexpr const char16_t* COLOR_YELLOW_STR = u"[FEA042]{0}[-]";

using K = UI_GashaponNew::EBtnHireKind;
using R = UI_GashaponNew::ERecuritType;

// The sprite tables below work on the number of a button kind, so renumbering EBtnHireKind changes
// which pictures they pick.
int Kind(K k) { return static_cast<int>(k); }
bool In(int k, std::initializer_list<int> ks) { return std::find(ks.begin(), ks.end(), k) != ks.end(); }
// Types 1 and 4 both cost crystals. IsConsumeEnough tells them apart: type 4 is checked against
// paid crystals alone.
bool Crystal(std::uint16_t consume) { return consume == 1 || consume == 4; }
std::u16string Num(std::uint64_t n) { return engine::text::format(u"{0}", n); }
// The crystals as the bars show them (the tutorial's lent ones among them).
std::uint64_t Crystals() { return std::uint64_t{GUIUpdate::ShownFreeMoney()} + GUIUpdate::ShownPayMoney(); }
// The text gets the total first, then the paid and the free part of it.
std::u16string BalanceText() {
    return GFunction::GetFormatCommStr(GachaTexts::Balance, Num(Crystals()), Num(GUIUpdate::ShownPayMoney()),
                                       Num(GUIUpdate::ShownFreeMoney()));
}
void OneBtn(const std::u16string& text) { UI_MsgBox::ShowOk(text); }

// The ticket kind a single draw asks for, by the tickets held; OneGacha when none is held.
R TicketKind(const TGachaMachine& m, const TGachaSave& save) {
    // The machine's own tickets go before the role's, and within each the rare before the normal
    // one: with one private normal and five public rare tickets the draw uses the private normal.
    // Character machines, HireKind 0, look at the role's order tickets, the others at its refine
    // tickets.
    const TRoleData& role = GData::mRoleData;
    if (save.RareOrderTicket > 0) return R::PrivateRare;
    if (save.NormalOrderTicket > 0) return R::PrivateNormal;
    if (m.HireKind == 0) {
        if (role.RareOrderTicket > 0) return R::PublicRare;
        if (role.NormalOrderTicket > 0) return R::PublicNormal;
    } else {
        if (role.RareRefineTicket > 0) return R::RareRefine;
        if (role.NormalRefineTicket > 0) return R::NormalRefine;
    }
    return R::OneGacha;
}

// Pairs each ticket draw with its button. The default is not reached from SetHireBtn, which asks
// only after ruling out OneGacha.
K ButtonOfTicket(R r) {
    switch (r) {
        case R::PrivateRare: return K::PrivateRare;
        case R::PrivateNormal: return K::PrivateNormal;
        case R::PublicRare: return K::PublicRare;
        case R::PublicNormal: return K::PublicNormal;
        case R::RareRefine: return K::RareRefine;
        case R::NormalRefine: return K::NormalRefine;
        default: return K::CrystalChar;
    }
}

std::string CostSprite(int k, const std::string& own) {
    // Kinds are grouped by the currency picture they share. Kinds 4, 12, 13, 20, 21, 25 and 29 are
    // in no group and keep the machine's own icon, passed in as own.
    if (In(k, {0, 1, 5, 6, 14, 15, 22, 26})) return "UIp_065";
    if (In(k, {2, 7, 8, 9, 16, 17, 23, 27})) return "UIp_074";
    if (In(k, {3, 10, 11, 18, 19, 24, 28})) return "UIr_020_2";
    // Indexed by k - 30, so the order has to follow the numbers of the six ticket kinds: k = 32
    // takes the third name, UIr_016_1.
    static const char* const tickets[] = {"UIr_017", "UIr_018", "UIr_016_1", "UIr_016_2", "UIr_013_1", "UIr_013_2"};
    if (k >= 30 && k <= 35) return tickets[k - 30];
    return own;
}

// A price followed by its currency's name: a name in a script that spaces its words ("Crystals") stands a space
// after the number, one of a script that does not ("水晶") right after it, as one starting with its own space does.
std::u16string Priced(std::uint32_t price, const std::u16string& currency) {
    // Only the first character decides: C is 0x43, below the limit, and gives "5 Crystals", while
    // 水 is 0x6C34 and gives "5水晶". An empty name adds no space, so the number does not end in one.
    const bool spaced = !currency.empty() && currency.front() < 0x2E80 && currency.front() != u' ';
    return Num(price) + (spaced ? u" " : u"") + currency;
}

// "" leaves the title as it is.
std::string TitleSprite(int k, bool special) {
    if (k == 0) return "UIw_73";
    if (In(k, {5, 8, 10, 12, 30, 31, 32, 33})) return "UIw_41a";
    if (In(k, {9, 11})) return "UIw_41b";
    // Kinds 6 and 13, and 15 and 21 further down, have a second title for a special draw; for the
    // rest the flag changes nothing here.
    if (In(k, {6, 13})) return special ? "UIw_42" : "UIw_41b";
    if (In(k, {14, 16, 18, 20, 34, 35})) return "UIw_62a";
    if (In(k, {17, 19})) return "UIw_62b";
    if (In(k, {15, 21})) return special ? "UIw_63" : "UIw_62b";
    return {};
}

// Kinds 22 to 29 have the special background whatever the flag says; 6, 13, 15 and 21 have it only
// when special is set.
std::string NormalSprite(int k, bool special) {
    if (k == 0) return "UIp_137";
    if (In(k, {1, 2, 3, 4, 7}) || (k >= 30 && k <= 35)) return "UIp_121";
    if (In(k, {6, 13, 15, 21})) return special ? "UIp_120" : "UIp_119";
    if (k >= 22 && k <= 29) return "UIp_120";
    return "UIp_119";
}

}  // namespace UI_GashaponNew_Hire_cpp

// ---- prices ----

std::int32_t UI_GashaponNew::GetRookieHireTime() {
    // Answers how many rookie draws are left, 3 to 0. Flag 1 ends the offer at once; otherwise
    // flags 2, 3 and 7 are read in turn and the first one not set decides. With only flag 2 set,
    // one draw is done and 2 remain.
    const std::uint8_t f = GData::mGachaFlag;
    if (GFunction::GetBit0_7(f, 1) == 1) return 0;
    if (GFunction::GetBit0_7(f, 2) == 0) return 3;
    if (GFunction::GetBit0_7(f, 3) == 0) return 2;
    if (GFunction::GetBit0_7(f, 7) == 0) return 1;
    return 0;
}

// The price table runs by draws done, not by draws left: 3 left reads entry 0, the first draw's
// price. A count outside 1 to 3 costs 0.
std::int32_t UI_GashaponNew::GetRookieHirePrice(std::int32_t remainHire) const {
    if (remainHire == 3) return mRookiePrice[0];
    if (remainHire == 2) return mRookiePrice[1];
    if (remainHire == 1) return mRookiePrice[2];
    return 0;
}

// A single draw has one price. For a ten-draw the rookie price comes first, then the price of the
// current step, then the plain one. Other kinds give 0, as a step is priced by NextStep and a
// ticket draw takes one ticket.
std::uint16_t UI_GashaponNew::GetGachaRecuritPrice(std::uint16_t gachaID, ERecuritType kind) const {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    if (kind == ERecuritType::OneGacha) return m.OneGachaPrice;
    if (kind != ERecuritType::TenGacha) return 0;
    // SetHireBtn and GetGachaRecuritMsg repeat this condition. The three have to change together,
    // or the button, the question and the cost check would disagree on the price.
    if (m.HireKind == 0 && m.ConsumeType == 1 && GetRookieHireTime() > 0 && !GData::mIsNovice)
        return static_cast<std::uint16_t>(GetRookieHirePrice(GetRookieHireTime()));
    const std::uint8_t step = GFunction::GetGachaSave(gachaID).Step;
    // A zero entry means the step has no price of its own. With TenTimesPrice {10, 0, 30} and
    // TenGachaPrice 50, steps 0 to 3 cost 10, 50, 30 and 50.
    if (step <= 2 && step < m.TenTimesPrice.size() && m.TenTimesPrice[step] != 0) return m.TenTimesPrice[step];
    return m.TenGachaPrice;
}

TGachaStep UI_GashaponNew::NextStep(const TGachaMachine& machine, const TGachaSave& save) {
    // A step machine without steps has no next step: its button is hidden and no draw is asked for.
    if (machine.StepNum == 0) {
        engine::logf(engine::LogLevel::Warning, "UI_GashaponNew", "step machine {} has no steps", machine.GachaID);
        return {};
    }
    // The steps repeat after the last one. Machine 12 with five steps and a saved Step of 7 is at
    // 7 % 5 = 2, so it reads the record 1203. The zero test above also protects this division.
    const std::uint32_t s = save.Step % machine.StepNum;
    return GFunction::GetGachaStep(static_cast<std::uint32_t>(machine.GachaID) * 100 + s + 1);
}

// ---- buttons ----

void UI_GashaponNew::SetChance(std::int32_t chanceCount) {
    // A negative count means the machine has no chance bar and hides it.
    engine::SceneObject* obj = mMachine.mChanceObj.get();
    if (chanceCount < 0) {
        if (obj) obj->setActive(false);
        return;
    }
    if (obj) obj->setActive(true);
    // The count runs in rounds of four and the bar in thirds: 2 fills two thirds, 3 fills the bar,
    // and 4 starts again at empty.
    if (engine::Sprite* bar = mMachine.mChanceBar.get())
        bar->setFillAmount(static_cast<float>(std::min(std::max(chanceCount % 4, 0), 3)) / 3.0f);
}

// Dresses one of the three buttons: 0 for the single draw, 1 for the ten-draw, 2 for the one that
// stands alone. The same button serves different machines, so marks are switched off as well as
// on.
void UI_GashaponNew::SetHireButton(int which, EBtnHireKind showKind, const std::string& spriteName, std::uint16_t cost,
                                   bool isSpecial, std::uint8_t stepGachaNum, const std::u16string& btnText) {
    HireButtonObj& b = mMachine.mHireBtns[static_cast<std::size_t>(which)];
    mMachine.mBtnKinds[static_cast<std::size_t>(which)] = showKind;
    const int k = UI_GashaponNew_Hire_cpp::Kind(showKind);
    if (engine::Sprite* s = b.costSprite.get()) s->setSpriteName(UI_GashaponNew_Hire_cpp::CostSprite(k, spriteName));
    // An empty title name is not passed on, so the kinds without an entry in TitleSprite keep the
    // picture the button has.
    if (engine::Sprite* s = b.titleSprite.get())
        if (const std::string t = UI_GashaponNew_Hire_cpp::TitleSprite(k, isSpecial); !t.empty()) s->setSpriteName(t);
    if (engine::Sprite* s = b.background.get()) s->setSpriteName(UI_GashaponNew_Hire_cpp::NormalSprite(k, isSpecial));
    // A cost of 0 leaves the label blank, as for the free friend draw.
    if (engine::Label* l = b.costLabel.get())
        l->setText(cost < 1 ? std::u16string() : UI_GashaponNew_Hire_cpp::Num(cost));
    if (engine::Sprite* s = b.specialMark.get()) {
        s->setSpriteName(k == 0 ? "UIw_16a" : "UIw_16");
        s->object().setActive(isSpecial);
    }
    if (engine::SceneObject* o = b.friendMark.get()) o->setActive(k == 7);
    if (engine::SceneObject* o = b.stepMark.get()) o->setActive(k >= 1 && k <= 4);
    if (engine::Label* l = b.stepLabel.get()) l->setText(UI_GashaponNew_Hire_cpp::Num(stepGachaNum));
    if (engine::Sprite* s = b.oneTimeMark.get()) {
        // Kinds 26 to 29 are the one-time draws for equipment and 22 to 25 those for characters,
        // so the mark has a picture for each group.
        const bool equip = k >= 26 && k <= 29;
        const bool chr = k >= 22 && k <= 25;
        if (equip || chr) s->setSpriteName(equip ? "UIw_63" : "UIw_42");
        s->object().setActive(equip || chr);
    }
    if (engine::Label* l = b.content.get()) l->setText(btnText);
}

// Chooses the buttons of a machine. Step machines, the free friend draw and one-time machines show
// the third button alone; the rest show the single and the ten-draw. The cases are tested in that
// order, and each special one returns before the general code.
void UI_GashaponNew::SetHireBtn(const TGachaMachine& m, const TGachaSave& save) {
    const std::string icon = engine::text::toUtf8(m.TicketIcon);
    const auto show = [this](bool one, bool ten, bool third) {
        const bool on[3] = {one, ten, third};
        for (std::size_t i = 0; i < 3; ++i)
            if (engine::SceneObject* o = mMachine.mHireBtns[i].obj.get()) o->setActive(on[i]);
    };
    const std::uint16_t c = m.ConsumeType;
    if (m.SaleType == 4) {
        SetChance(-1);
        const TGachaStep step = NextStep(m, save);
        // NextStep has logged the problem and given an empty step, so no button is shown for it.
        if (m.StepNum == 0) {
            show(false, false, false);
            return;
        }
        show(false, false, true);
        // The currency picks the step button: types 1 and 4 share one, friend points and crusade
        // coins have their own, and the remaining types use StepOther.
        const UI_GashaponNew_Hire_cpp::K kind = UI_GashaponNew_Hire_cpp::Crystal(c) ? UI_GashaponNew_Hire_cpp::K::Step
                                                : c == 2 ? UI_GashaponNew_Hire_cpp::K::StepFriend
                                                : c == 3 ? UI_GashaponNew_Hire_cpp::K::StepCrusadeCoin
                                                         : UI_GashaponNew_Hire_cpp::K::StepOther;
        SetHireButton(2, kind, icon, step.Price, false, step.GachaNum,
                      GFunction::GetGachaStr(static_cast<std::int32_t>(step.StepID)));
        return;
    }
    if (c == 2 && CheckFriendFree()) {
        show(false, false, true);
        SetChance(-1);
        SetHireButton(2, UI_GashaponNew_Hire_cpp::K::FriendFree, icon, 0, false, 0, {});
        return;
    }
    const std::uint16_t tenPrice = GetGachaRecuritPrice(m.GachaID, ERecuritType::TenGacha);
    const std::uint16_t onePrice = GetGachaRecuritPrice(m.GachaID, ERecuritType::OneGacha);
    if (m.SaleType == 5) {
        show(false, false, true);
        SetChance(-1);
        // Added to the first one-time kind of the group, so the four kinds have to stay
        // consecutive in EBtnHireKind, in the order crystals, friend points, crusade coins,
        // others.
        const int byConsume = UI_GashaponNew_Hire_cpp::Crystal(c) ? 0 : c == 2 ? 1 : c == 3 ? 2 : 3;
        const int base = m.HireKind == 0
                             ? UI_GashaponNew_Hire_cpp::Kind(UI_GashaponNew_Hire_cpp::K::CrystalOneTimeChar)
                             : UI_GashaponNew_Hire_cpp::Kind(UI_GashaponNew_Hire_cpp::K::CrystalOneTimeEquip);
        SetHireButton(2, static_cast<UI_GashaponNew_Hire_cpp::K>(base + byConsume), icon, tenPrice, true, 0, {});
        return;
    }
    const bool chance = m.Chance == 1;
    // The last two bits of Step count from 0 to 3 and then start over: Step 6 gives 2. Without a
    // chance bar the count is -1, which SetChance takes as hidden.
    const std::int32_t chanceCount = chance ? (save.Step & 3) : -1;
    const std::u16string chanceText = chance ? GFunction::GetCommStr(GachaTexts::ChanceText) : std::u16string();
    // Turns the single button into a ticket button costing 1 when a usable ticket is held, and
    // otherwise leaves it alone. It overwrites button 0, so it has to run after the ordinary
    // SetHireButton for that button.
    const auto ticketOverride = [&] {
        if (m.OrderTicketUsable != 1) return;
        const UI_GashaponNew_Hire_cpp::R r = UI_GashaponNew_Hire_cpp::TicketKind(m, save);
        if (r != UI_GashaponNew_Hire_cpp::R::OneGacha)
            SetHireButton(0, UI_GashaponNew_Hire_cpp::ButtonOfTicket(r), icon, 1, false, 0, {});
    };
    show(true, true, false);
    // During the rookie offer tenPrice already holds the rookie price, because
    // GetGachaRecuritPrice tests the same condition.
    if (m.HireKind == 0 && c == 1 && GetRookieHireTime() > 0 && !GData::mIsNovice) {
        SetHireButton(0, UI_GashaponNew_Hire_cpp::K::CrystalChar, icon, onePrice, false, 0, {});
        ticketOverride();
        SetChance(chanceCount);
        SetHireButton(1, UI_GashaponNew_Hire_cpp::K::Rookie, icon, tenPrice, true, 0, chanceText);
        return;
    }
    const bool equip = m.HireKind != 0;
    UI_GashaponNew_Hire_cpp::K one, ten;
    std::uint16_t oneCost = onePrice, tenCost = tenPrice;
    // Stays false for friend points and crusade coins, whose single button is not replaced by a
    // ticket.
    bool tickets = false;
    if (UI_GashaponNew_Hire_cpp::Crystal(c)) {
        one = equip ? UI_GashaponNew_Hire_cpp::K::CrystalEquip : UI_GashaponNew_Hire_cpp::K::CrystalChar;
        ten = equip ? UI_GashaponNew_Hire_cpp::K::CrystalEquipTen : UI_GashaponNew_Hire_cpp::K::CrystalCharTen;
        tickets = true;
    } else if (c == 2 || c == 3) {
        one = c == 2 ? (equip ? UI_GashaponNew_Hire_cpp::K::FriendEquip : UI_GashaponNew_Hire_cpp::K::Friend)
                     : (equip ? UI_GashaponNew_Hire_cpp::K::CrusadeCoinEquip : UI_GashaponNew_Hire_cpp::K::CrusadeCoin);
        ten = c == 2 ? (equip ? UI_GashaponNew_Hire_cpp::K::FriendEquipTen : UI_GashaponNew_Hire_cpp::K::FriendTen)
                     : (equip ? UI_GashaponNew_Hire_cpp::K::CrusadeCoinEquipTen
                              : UI_GashaponNew_Hire_cpp::K::CrusadeCoinTen);
        oneCost = m.OneGachaPrice;
        tenCost = m.TenGachaPrice;
    } else {
        one = equip ? UI_GashaponNew_Hire_cpp::K::OtherEquipOne : UI_GashaponNew_Hire_cpp::K::OtherOne;
        ten = equip ? UI_GashaponNew_Hire_cpp::K::OtherEquipTen : UI_GashaponNew_Hire_cpp::K::OtherTen;
        tickets = true;
    }
    SetHireButton(0, one, icon, oneCost, false, 0, {});
    if (tickets) ticketOverride();
    SetChance(chanceCount);
    // At a count of 3 the ten-draw is shown as special, the same state in which GetGachaRecuritMsg
    // uses its full-chance text.
    SetHireButton(1, ten, icon, tenCost, chanceCount == 3, 0, chanceText);
}

// ---- what each button asks for ----

UI_GashaponNew::ERecuritType UI_GashaponNew::SingleDrawKind(std::uint16_t gachaID) {
    // Works the kind out from the tickets held at the moment of the click, not from the button as
    // it was last drawn. Friend points (2) and crusade coins (3) stay ordinary single draws even
    // if the machine takes order tickets.
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    const std::uint16_t c = m.ConsumeType;
    if (m.OrderTicketUsable == 1 && (c == 1 || c == 4 || c > 5))
        return UI_GashaponNew_Hire_cpp::TicketKind(m, GFunction::GetGachaSave(gachaID));
    return ERecuritType::OneGacha;
}

UI_GashaponNew::ERecuritType UI_GashaponNew::ThirdDrawKind(std::uint16_t gachaID) {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    if (m.ConsumeType == 2 && m.SaleType != 4) return ERecuritType::OneGacha;
    if (m.SaleType == 5) return ERecuritType::TenGacha;
    // SetHireBtn shows the third button for step machines, one-time machines and the free friend
    // draw, so a step machine is what remains here.
    return ERecuritType::Step;
}

void UI_GashaponNew::ClickedBtnHireOne(engine::SceneObject*) {
    ClickedBtnHire(mNowGachaID, SingleDrawKind(mNowGachaID));
}
void UI_GashaponNew::ClickedBtnHireTen(engine::SceneObject*) { ClickedBtnHire(mNowGachaID, ERecuritType::TenGacha); }
void UI_GashaponNew::ClickedBtnHireStep(engine::SceneObject*) {
    ClickedBtnHire(mNowGachaID, ThirdDrawKind(mNowGachaID));
}

// ---- the draw flow ----

void UI_GashaponNew::ClickedBtnHire(std::uint16_t gachaID, ERecuritType kind) {
    // Takes a click through its checks to the question. Each failed check ends the draw, and the
    // request is sent by AskHire, after a yes or directly for a free friend draw.
    if (GFunction::IsWaitServer()) return;
    if (!GFunction::HasGachaData(gachaID)) {
        engine::logf(engine::LogLevel::Warning, "UI_GashaponNew", "draw on unknown machine {}", gachaID);
        return;
    }
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    // Tested before HireKind + 1 is cast to a bag type further down.
    if (m.HireKind > 3) {
        engine::logf(engine::LogLevel::Warning, "UI_GashaponNew", "machine {} gives kind {}", gachaID, m.HireKind);
        return;
    }
    if (m.SaleType == 4 && kind == ERecuritType::Step && m.StepNum == 0) {
        // Called for its warning alone; the empty step it gives is dropped.
        NextStep(m, {});
        return;
    }
    // StageFin 0 means that the machine asks for no cleared stage.
    if (m.StageFin != 0 && !GFunction::ChkStageAllClear(static_cast<std::int32_t>(m.StageFin))) {
        UI_GashaponNew_Hire_cpp::OneBtn(GFunction::GetFormatCommStr(
            GachaTexts::StageFirst, GFunction::GetStageName(static_cast<std::int32_t>(m.StageFin))));
        return;
    }
    // Bag types stand one above the hire kinds: characters, kind 0, go into bag 1.
    if (GFunction::CheckBagIsFull(static_cast<EBagType>(m.HireKind + 1), nullptr, nullptr, 0, 1, true)) return;
    // A free draw has no cost to check and no price to confirm, so it skips both.
    if (m.ConsumeType == 2 && CheckFriendFree()) {
        AskHire(gachaID, kind);
        return;
    }
    // No message is needed here, as IsConsumeEnough shows its own or offers to buy the missing
    // tickets.
    if (!IsConsumeEnough(gachaID, kind)) return;
    // The answer arrives later, when the page may be gone, so the callback holds a Ref and tests
    // it before use.
    const engine::Ref<UI_GashaponNew> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GetRecuritMsg(gachaID, kind),
                                     [self, gachaID, kind](const std::vector<std::int32_t>&) {
                                         if (self) self->AskHire(gachaID, kind);
                                     },
                                     nullptr, true, {});
}

void UI_GashaponNew::AskHire(std::uint16_t gachaID, ERecuritType kind) {
    // One request per awaited reply: a yes that arrives while a draw is awaited sends nothing.
    if (GFunction::IsWaitServer()) return;
    GData::ClearLuckyBagCache();
    // The machine id goes first and the kind second, as a single byte. The numbers of ERecuritType
    // are therefore part of the request and cannot be changed on this side alone.
    auto msg = std::make_shared<PacketData>();
    msg->Push(gachaID);
    msg->Push(static_cast<std::uint8_t>(kind));
    // Set before the request goes out, so the machine is already known when the reply comes.
    GMissionMgr::mHireGachaID = gachaID;
    GFunction::SendAndWait(msg, 14, 2, true);
}

// Runs after a yes to the ticket offer. It checks the crystals for the missing tickets and then
// sends the ordinary draw request; no separate purchase is sent from here.
void UI_GashaponNew::ConfirmBuyTicket(std::uint16_t gachaID, ERecuritType kind, std::uint32_t usedCrystal) {
    if (GFunction::IsCrystalEnough(usedCrystal, nullptr, nullptr, nullptr, EProductType::All, {}))
        AskHire(gachaID, kind);
}

// Works in two parts: the kind gives the amount needed and the name for the messages, then either
// the ticket count or the machine's currency is checked. A false answer stops ClickedBtnHire.
bool UI_GashaponNew::IsConsumeEnough(std::uint16_t gachaID, ERecuritType kind) {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    const TGachaSave save = GFunction::GetGachaSave(gachaID);
    const TRoleData& role = GData::mRoleData;
    const std::u16string ticketName = GFunction::GetGachaStr(m.TicketNameID);
    // The ticket kinds keep needed at 1, since a ticket draw uses one ticket.
    std::uint32_t needed = 1, held = 0;
    std::u16string label;
    bool ticket = false;
    switch (kind) {
        case UI_GashaponNew_Hire_cpp::R::OneGacha:
        case UI_GashaponNew_Hire_cpp::R::TenGacha:
            needed = GetGachaRecuritPrice(gachaID, kind);
            label = ticketName + GFunction::GetCommStr(RewardTexts::GachaTicket);
            break;
        case UI_GashaponNew_Hire_cpp::R::Step:
            needed = NextStep(m, save).Price;
            label = GFunction::GetGachaStr(gachaID);
            break;
        case UI_GashaponNew_Hire_cpp::R::PrivateNormal:
            held = save.NormalOrderTicket, ticket = true;
            label = GFunction::GetFormatCommStr(GachaTexts::NormalOrder, ticketName);
            break;
        case UI_GashaponNew_Hire_cpp::R::PrivateRare:
            held = save.RareOrderTicket, ticket = true;
            label = GFunction::GetFormatCommStr(GachaTexts::RareOrder, ticketName);
            break;
        case UI_GashaponNew_Hire_cpp::R::PublicNormal:
            held = role.NormalOrderTicket, ticket = true;
            label = GFunction::GetFormatCommStr(GachaTexts::NormalOrder, std::u16string());
            break;
        case UI_GashaponNew_Hire_cpp::R::PublicRare:
            held = role.RareOrderTicket, ticket = true;
            label = GFunction::GetFormatCommStr(GachaTexts::RareOrder, std::u16string());
            break;
        case UI_GashaponNew_Hire_cpp::R::NormalRefine:
            held = role.NormalRefineTicket, ticket = true;
            label = GFunction::GetFormatCommStr(GachaTexts::NormalRefine, std::u16string());
            break;
        case UI_GashaponNew_Hire_cpp::R::RareRefine:
            held = role.RareRefineTicket, ticket = true;
            label = GFunction::GetFormatCommStr(GachaTexts::RareRefine, std::u16string());
            break;
        default: return true;
    }
    if (ticket) {
        // Holding a ticket is not enough: the machine has to take them. The message speaks of
        // refine tickets for equipment and item machines and of order tickets for characters.
        if (m.OrderTicketUsable != 1) {
            UI_MsgBox::ShowOk(m.HireKind != 0 ? GachaTexts::RefineNotUsable : GachaTexts::OrderNotUsable);
            return false;
        }
        if (held >= needed) return true;
        UI_GashaponNew_Hire_cpp::OneBtn(GFunction::GetFormatCommStr(GachaTexts::NotEnough, label));
        return false;
    }
    switch (m.ConsumeType) {
        case 1:
            // The tutorial lends the crystals of its draw: they pay that draw and nothing else.
            if (gachaID == TUTORIAL_GACHA_ID && UI_NoviceTeaching::ShownFreeMoney() &&
                UI_GashaponNew_Hire_cpp::Crystals() >= needed)
                return true;
            return GFunction::IsCrystalEnough(needed, nullptr, nullptr, nullptr, EProductType::All, {});
        case 2:
            if (role.FriendPoint >= needed) return true;
            UI_GashaponNew_Hire_cpp::OneBtn(
                GFunction::GetFormatCommStr(GachaTexts::NotEnough, GFunction::GetCommStr(GachaTexts::FriendPoints)));
            return false;
        case 3:
            if (role.Medal2 >= needed) return true;
            UI_GashaponNew_Hire_cpp::OneBtn(
                GFunction::GetFormatCommStr(GachaTexts::NotEnough, GFunction::GetExchangeName(2)));
            return false;
        // Free crystals do not count for this type, so a separate check is used.
        case 4: return GFunction::IsCrystalPayEnough(needed, nullptr, nullptr, nullptr, EProductType::All, {});
        default: break;
    }
    if (m.ConsumeType <= 10000) return true;
    // Currency types above 10000 are paid with this machine's own tickets, counted in its save.
    if (save.Ticket >= needed) return true;
    // Further down OneGachaPrice is what one missing ticket costs in crystals. At 0 there is
    // nothing to offer, so the player is only told that tickets are short.
    if (m.OneGachaPrice == 0) {
        UI_GashaponNew_Hire_cpp::OneBtn(GFunction::GetFormatCommStr(GachaTexts::NotEnough, label));
        return false;
    }
    if (GFunction::IsWaitServer()) return false;
    // Cannot wrap below zero, as a sufficient count returned above. With 10 needed, 7 held and a
    // price of 5, 3 are missing and cost 15 crystals.
    const std::uint32_t missing = needed - save.Ticket;
    const std::uint32_t crystals = static_cast<std::uint32_t>(m.OneGachaPrice) * missing;
    const engine::Ref<UI_GashaponNew> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(GachaTexts::BuyTickets, label, UI_GashaponNew_Hire_cpp::Num(m.OneGachaPrice),
                                    UI_GashaponNew_Hire_cpp::Num(missing)),
        [self, gachaID, kind, crystals](const std::vector<std::int32_t>&) {
            if (self) self->ConfirmBuyTicket(gachaID, kind, crystals);
        },
        nullptr, true, {});
    // The answer is false even if the player will say yes: the callback carries the draw on by
    // itself, and true would make ClickedBtnHire open its own question as well.
    return false;
}

bool UI_GashaponNew::IsBagMayNotEnough(std::uint16_t gachaID, ERecuritType kind) {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    // Counts 13 places for a SaleType above 1, whatever the kind; otherwise 10 for a ten-draw and
    // 1 for the rest. The result only adds a warning to the question and does not stop the draw.
    const std::int32_t count = m.SaleType > 1 ? 13 : kind == ERecuritType::TenGacha ? 10 : 1;
    return GFunction::ChkBagFullEX(static_cast<EBagType>(m.HireKind + 1), 0, count);
}

std::u16string UI_GashaponNew::GetRecuritMsg(std::uint16_t gachaID, ERecuritType kind) const {
    using R = ERecuritType;
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    const std::u16string ticketName = GFunction::GetGachaStr(m.TicketNameID);
    // Formats twice: the name goes into the ticket's text, and that goes into the question with a
    // count of 1. Public and refine tickets belong to no machine and pass an empty name.
    const auto order = [](std::int32_t confirm, std::int32_t ticket, const std::u16string& name) {
        return GFunction::GetFormatCommStr(confirm, GFunction::GetFormatCommStr(ticket, name), u"1");
    };
    std::u16string text;
    switch (kind) {
        case R::Step: text = GetGachaStepMsg(gachaID); break;
        case R::OneGacha:
        case R::TenGacha: text = GetGachaRecuritMsg(gachaID, kind); break;
        case R::PrivateNormal: text = order(GachaTexts::DrawConfirm, GachaTexts::NormalOrder, ticketName); break;
        case R::PrivateRare:
            text = order(GachaTexts::DrawConfirm, GachaTexts::RareOrder, ticketName) + u"\n" +
                   GFunction::GetCommStr(GachaTexts::RareOrderNote);
            break;
        case R::PublicNormal: text = order(GachaTexts::DrawConfirm, GachaTexts::NormalOrder, std::u16string()); break;
        case R::PublicRare:
            text = order(GachaTexts::DrawConfirm, GachaTexts::RareOrder, std::u16string()) + u"\n" +
                   GFunction::GetCommStr(GachaTexts::RareOrderNote);
            break;
        case R::NormalRefine:
            text = order(GachaTexts::EquipDrawConfirm, GachaTexts::NormalRefine, std::u16string());
            break;
        case R::RareRefine:
            text = order(GachaTexts::EquipDrawConfirm, GachaTexts::RareRefine, std::u16string()) + u"\n" +
                   GFunction::GetCommStr(GachaTexts::RareRefineNote);
            break;
        default: break;
    }
    // Stands after the switch, so the warning can follow the question of any kind.
    if (IsBagMayNotEnough(gachaID, kind)) text += u"\n\n" + GFunction::GetCommStr(GachaTexts::BagMayOverflow);
    return text;
}

std::u16string UI_GashaponNew::GetGachaStepMsg(std::uint16_t gachaID) const {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    const TGachaSave save = GFunction::GetGachaSave(gachaID);
    // Has to come before the modulo below, which would divide by zero.
    if (m.StepNum == 0) return {};
    // The same remainder as in NextStep, shown counting from 1: a saved Step of 7 with five steps
    // gives s = 2 and is printed as step 3.
    const std::uint32_t s = save.Step % m.StepNum;
    const TGachaStep step = NextStep(m, save);
    std::u16string text =
        GFunction::GetFormatCommStr(GachaTexts::StepConfirm, UI_GashaponNew_Hire_cpp::Num(step.Price),
                                    UI_GashaponNew_Hire_cpp::Num(step.GachaNum), UI_GashaponNew_Hire_cpp::Num(s + 1)) +
        u"\n" + GFunction::GetGachaStr(static_cast<std::int32_t>(step.StepID));
    if (UI_GashaponNew_Hire_cpp::Crystal(m.ConsumeType)) text += u"\n\n" + UI_GashaponNew_Hire_cpp::BalanceText();
    return text;
}

// Builds the question from three parts: price and draw count, a coloured note on rookie, step and
// chance offers, and the crystal balance. The last two appear only when they have something to
// say.
std::u16string UI_GashaponNew::GetGachaRecuritMsg(std::uint16_t gachaID, ERecuritType kind) const {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    const TGachaSave save = GFunction::GetGachaSave(gachaID);
    const bool equip = m.HireKind != 0;
    const std::uint16_t c = m.ConsumeType;
    const std::u16string currency = UI_GashaponNew_Hire_cpp::Crystal(c) ? GFunction::GetCommStr(ShopTexts::CrystalName)
                                    : c == 2 ? GFunction::GetCommStr(GachaTexts::FriendPoints)
                                    : c == 3 ? GFunction::GetExchangeName(2)
                                             : GFunction::GetCommStr(RewardTexts::GachaTicket);
    std::uint32_t price = 0;
    std::u16string note;
    if (kind == UI_GashaponNew_Hire_cpp::R::TenGacha) {
        const std::int32_t rookie = GetRookieHireTime();
        if (m.HireKind == 0 && c == 1 && rookie > 0 && !GData::mIsNovice) {
            price = static_cast<std::uint32_t>(GetRookieHirePrice(rookie));
            // 4 - rookie turns the draws left into the number of this draw: 3 left is the first, 1
            // left the third.
            note = u"\n" + GFunction::GetFormatCommStr(GachaTexts::RookieNote, UI_GashaponNew_Hire_cpp::Num(4 - rookie),
                                                       UI_GashaponNew_Hire_cpp::Num(price));
        } else {
            price = m.TenGachaPrice;
            // Limiting Step to 0 to 2 guards the index, and a zero entry keeps the plain price, as
            // in GetGachaRecuritPrice. The note shows the step counting from 1, so Step 0 is
            // printed as 1.
            if (save.Step < 3 && m.TenTimesPrice[save.Step] != 0) {
                price = m.TenTimesPrice[save.Step];
                note = u"\n" + GFunction::GetFormatCommStr(equip ? GachaTexts::EquipStepUpNote : GachaTexts::StepUpNote,
                                                           UI_GashaponNew_Hire_cpp::Num(save.Step + 1u),
                                                           UI_GashaponNew_Hire_cpp::Num(price));
            }
        }
        if (m.Chance == 1) {
            // The same count as on the chance bar. Step 5 gives 1, and the text receives 1 and 2;
            // at 3 the full-chance text takes its place.
            const int chance = save.Step & 3;
            if (chance != 3)
                note +=
                    u"\n" + GFunction::GetFormatCommStr(GachaTexts::ChanceCount, UI_GashaponNew_Hire_cpp::Num(chance),
                                                        UI_GashaponNew_Hire_cpp::Num(chance + 1));
            else
                note += u"\n" + GFunction::GetCommStr(equip ? GachaTexts::EquipChanceFull : GachaTexts::ChanceFull);
        }
    } else if (kind == UI_GashaponNew_Hire_cpp::R::OneGacha) {
        price = m.OneGachaPrice;
    }
    std::u16string balance;
    // Paid crystals get an extra line above the balance, because the total shown there includes
    // free crystals that this draw does not accept.
    if (c == 4) balance += u"\n" + GFunction::GetCommStr(GachaTexts::PaidOnly);
    if (UI_GashaponNew_Hire_cpp::Crystal(c)) balance += u"\n" + UI_GashaponNew_Hire_cpp::BalanceText();
    // The draw count printed is the number of the kind itself, so renumbering OneGacha or TenGacha
    // changes this text too.
    std::u16string text = GFunction::GetFormatCommStr(equip ? GachaTexts::EquipDrawConfirm : GachaTexts::DrawConfirm,
                                                      UI_GashaponNew_Hire_cpp::Priced(price, currency),
                                                      UI_GashaponNew_Hire_cpp::Num(static_cast<std::uint8_t>(kind)));
    // The note already begins with a line break, so the one added here leaves an empty line above
    // it. The balance is joined afterwards and stays outside the colour tags.
    if (!note.empty()) text += u"\n" + engine::text::format(UI_GashaponNew_Hire_cpp::COLOR_YELLOW_STR, note);
    if (!balance.empty()) text += u"\n" + balance;
    return text;
}
