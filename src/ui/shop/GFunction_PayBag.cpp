// Pay bags (limited offers) and level presents.

#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "ui/shop/UI_PayBag.h"

#include <algorithm>

namespace {

// Leaves the screen alone unless it both exists and is visible, so callers need no test of their
// own.
void CloseOfferScreen() {
    if (UI_PayBag::ExistAndVisible()) UI_PayBag::CloseAndDestroy();
}

void SendPayBagAsk(std::uint8_t sub, std::uint8_t value, bool keep) {
    auto request = std::make_shared<PacketData>();
    request->Push(value);
    GFunction::SendAndWait(request, 14, sub, keep);
}

}  // namespace

void GFunction::RecievePayBag(std::uint8_t paybagId, std::uint8_t buyCount, std::int32_t paybagTime) {
    const auto row = GData::mPayBagDic.find(paybagId);
    if (row == GData::mPayBagDic.end()) {
        engine::logf(engine::LogLevel::Warning, "GFunction", "pay bag {} is not in the table; skipped", paybagId);
        return;
    }
    // A copy, so the count lowered below never changes the table's own row.
    TPayBag active = row->second;
    active.paybagId = paybagId;
    // The parameter is what has been used up and the stored field is what remains: a table count
    // of 5 with buyCount 2 leaves 3.
    active.buyCount = row->second.buyCount - buyCount;
    GData::mNowPayBagTime.insert_or_assign(paybagId, paybagTime);
    GData::mNowPayBagData.push_back(std::move(active));
}

void GFunction::SortPayBagList() {
    // Stable, so bags of the same kind keep the order they were received in. AutoOpenPayBag picks
    // by position, so sorting changes which bag its counter points at.
    std::stable_sort(GData::mNowPayBagData.begin(), GData::mNowPayBagData.end(),
                     [](const TPayBag& a, const TPayBag& b) { return a.paybagKind < b.paybagKind; });
}

TPayBag GFunction::GetNowPayBagData(std::uint8_t id) {
    for (const TPayBag& bag : GData::mNowPayBagData)
        if (bag.paybagId == id) return id != 0 ? bag : TPayBag{};
    return TPayBag{};
}

void GFunction::AutoOpenPayBag() {
    if (!GData::mPlayerLoginInfo.NotInReview || GData::mIsNovice) return;
    if (GData::mPayBagOpenCount >= GData::mNowPayBagCount) return;
    const auto& list = GData::mNowPayBagData;
    // The counter doubles as an index into the list and moves past sold-out bags for good: from 0,
    // with remaining counts 0, 0 and 3, it stops at 2 and the third bag opens. The range tests
    // come first so that the index is valid when read.
    while (GData::mPayBagOpenCount >= 0 && static_cast<std::size_t>(GData::mPayBagOpenCount) < list.size() &&
           list[static_cast<std::size_t>(GData::mPayBagOpenCount)].buyCount <= 0)
        ++GData::mPayBagOpenCount;
    if (GData::mPayBagOpenCount < 0 || static_cast<std::size_t>(GData::mPayBagOpenCount) >= list.size()) return;
    UI_PayBag::OpenPayBag(list[static_cast<std::size_t>(GData::mPayBagOpenCount)].paybagId);
}

void GFunction::CheckPayBag(std::uint8_t paybagId) { SendPayBagAsk(12, paybagId, false); }
void GFunction::AskServerNewPaybagData() { SendPayBagAsk(10, 2, true); }
void GFunction::AskServerNovicePayBag() { SendPayBagAsk(10, 1, true); }

bool GFunction::UpdateNowPayBuyCount(std::uint32_t crystalPoint) {
    std::int32_t idx = -1;
    for (std::size_t i = 0; i < GData::mNowPayBagData.size(); ++i) {
        if (GData::mNowPayBagData[i].crystalProduct == crystalPoint) {
            idx = static_cast<std::int32_t>(i);
            break;
        }
    }
    // The table decides whether the point belongs to a pay bag at all; if no row has it, the
    // screen stays open and the result is false.
    for (const auto& [id, row] : GData::mPayBagDic) {
        if (row.crystalProduct != crystalPoint) continue;
        CloseOfferScreen();
        // The offer screen is already closed here, although no active bag is there to count down.
        if (idx < 0) return false;
        TPayBag& active = GData::mNowPayBagData[static_cast<std::size_t>(idx)];
        --active.buyCount;
        // The count has dropped whatever this comparison gives; the result only tells whether the
        // product ids agree.
        return GData::GetCashFlowDataPartialIDByPoint(static_cast<std::uint16_t>(crystalPoint)) == active.productId;
    }
    return false;
}

// rSN is written in both cases, so after a false result it holds 0 and not the caller's old value.
bool GFunction::ChkIsLvPresent(std::u16string_view pid, std::uint8_t& rSN) {
    for (const auto& [sn, productId] : GData::mLvPresentPID) {
        if (productId == pid) {
            rSN = sn;
            return true;
        }
    }
    rSN = 0;
    return false;
}

bool GFunction::UpdateLvPresent(std::uint32_t point) {
    std::uint8_t sn = 0;
    if (!ChkIsLvPresent(GData::GetCashFlowDataPartialIDByPoint(static_cast<std::uint16_t>(point)), sn)) return false;
    auto it = GData::mNowLvPresentData.find(sn);
    if (it == GData::mNowLvPresentData.end()) {
        // A first purchase starts at level 0 and is marked as bought; an entry that exists keeps
        // its level and only has its flag set.
        GData::mNowLvPresentData.insert_or_assign(sn, TNowLvPresentData{sn, 0, true});
        return true;
    }
    it.value().isBuyLvPresent = true;
    return true;
}

bool GFunction::ChkBuyLvPresent(std::uint8_t sn) {
    const auto it = GData::mNowLvPresentData.find(sn);
    return it != GData::mNowLvPresentData.end() && it->second.isBuyLvPresent;
}

std::uint8_t GFunction::GetNowPresentLv(std::uint8_t sn) {
    // ChkBuyLvPresent has shown that the entry exists, so the second find can be dereferenced.
    return ChkBuyLvPresent(sn) ? GData::mNowLvPresentData.find(sn)->second.nowLvPresent : 0;
}

bool GFunction::ChkIsGetLvPresent() {
    for (const auto& [sn, steps] : GData::mLvPresentDataDic) {
        if (!ChkBuyLvPresent(sn)) continue;
        const std::uint8_t nowLv = GetNowPresentLv(sn);
        // Index of the step last taken, or -1 when none has been, which makes the next step the
        // first one.
        std::int32_t i = -1;
        if (nowLv > 0) {
            for (std::size_t s = 0; s < steps.size(); ++s) {
                if (steps[s].playerLv >= nowLv) {
                    i = static_cast<std::int32_t>(s);
                    break;
                }
            }
        }
        // With steps at levels 10, 20 and 30, a nowLv of 10 gives i = 0 and next = 1, so the role
        // needs level 20. A nowLv of 30 gives next = 3, past the end, and the loop goes on to the
        // following present.
        const std::int32_t next = i + 1;
        // The first bought present with a step left settles the answer, even when it is false;
        // later presents are not looked at.
        if (next >= 0 && static_cast<std::size_t>(next) < steps.size())
            return GData::mRoleData.roleLV >= steps[static_cast<std::size_t>(next)].playerLv;
    }
    return false;
}
