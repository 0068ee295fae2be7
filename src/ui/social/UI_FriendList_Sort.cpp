// The friend list's order: the saved sort setting of the friend sort page, the filter by the leader's profession,
// rarity and weapon type, the sort by the kind's key, and the friends ahead of the other helpers.

#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/SortTexts.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/social/UI_FriendList.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace UI_FriendList_Sort_cpp {

// The three sets a filter list names: professions 0 to 9, rarities 11 to 19 (less 10) and weapons from 21 (the
// last digit). 10 and 20 name none.
struct TFilterSets {
    std::set<std::uint16_t> occu;
    std::set<std::uint16_t> rare;
    std::set<std::uint16_t> weapon;

    explicit TFilterSets(const std::vector<std::uint16_t>& values) {
        for (const std::uint16_t v : values) {
            if (v <= 9)
                occu.insert(v);
            else if (v >= 11 && v <= 19)
                rare.insert(v % 10);
            else if (v >= 21)
                weapon.insert(v % 10);
        }
    }
    static bool Holds(const std::set<std::uint16_t>& set, std::uint16_t v) { return set.empty() || set.contains(v); }
    bool Keeps(const TBattleCharData& b) const {
        return Holds(occu, b.occuType) && Holds(rare, b.rareVal) && Holds(weapon, b.wpType / 10);
    }
};

}  // namespace UI_FriendList_Sort_cpp

bool UI_FriendList::ChkPartnerList() const {
    return mPage >= EFriendListTpye::PARTNER_LIST && mPage <= EFriendListTpye::CRUSAGE_PARTNER;
}

void UI_FriendList::GetSort() {
    mFriendSortData = UI_FilterSortCommon::GetSortData(ESortPage::Friend, TSortFilterDataSave{}).copy();
}

void UI_FriendList::GetSortData(const std::vector<TFriendData>& fData) {
    mTempSortList = fData;
    DoFilter();
    DoSort();
}

void UI_FriendList::DoFilter() {
    if (mFriendSortData.FilterData.empty()) return;
    const UI_FriendList_Sort_cpp::TFilterSets sets(mFriendSortData.FilterData.front());
    std::erase_if(mTempSortList, [&sets](const TFriendData& f) {
        return !sets.Keeps(GFunction::GetBattleCharData(f.friendLeaderId));
    });
}

std::optional<std::uint32_t> UI_FriendList::SortKey(const TFriendData& f, std::uint8_t kind) {
    switch (static_cast<EFriendSortType>(kind)) {
        case EFriendSortType::DEFAULT:
        case EFriendSortType::LASTONLINE: return f.lastOnline;
        case EFriendSortType::RARE: return GFunction::GetBattleCharData(f.friendLeaderId).rareVal;
        case EFriendSortType::ATK: return f.friendLeaderAtk;
        case EFriendSortType::DEF: return f.friendLeaderDef;
        case EFriendSortType::HP: return f.friendLeaderHp;
        case EFriendSortType::LV: return f.friendLeaderLv;
        case EFriendSortType::PLAYERLV: return f.friendLv;
        case EFriendSortType::BATTLEVAL: return static_cast<std::uint32_t>(f.BattleVal());
        case EFriendSortType::BREAK: return f.breakCount;
    }
    return std::nullopt;
}

void UI_FriendList::DoSort() {
    std::uint8_t kind = mFriendSortData.SortKind;
    // Decided here: a kind without a key (the dialog never offers one on this page, but a saved file may hold
    // any byte) sorts as the default kind, so the list keeps a meaningful order.
    if (!SortKey(TFriendData{}, kind)) {
        engine::logf(engine::LogLevel::Warning, "UI_FriendList", "sort kind {} has no key; the default order is used",
                     int(kind));
        kind = static_cast<std::uint8_t>(EFriendSortType::DEFAULT);
    }
    mFriendSort = static_cast<EFriendSortType>(kind);
    std::vector<std::uint32_t> keys;
    keys.reserve(mTempSortList.size());
    for (const TFriendData& f : mTempSortList) keys.push_back(*SortKey(f, kind));
    std::vector<std::size_t> order(mTempSortList.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A stable sort on the unsigned keys: equal keys keep the filtered order. Records are placed by position, so
    // two records alike in every field both stay.
    const bool htol = mFriendSortData.SortHTOL;
    std::stable_sort(order.begin(), order.end(), [&keys, htol](std::size_t a, std::size_t b) {
        return htol ? keys[b] < keys[a] : keys[a] < keys[b];
    });
    mFriendDataList.clear();
    mFriendDataList.reserve(order.size());
    for (const std::size_t i : order) mFriendDataList.push_back(mTempSortList[i]);
    if (mFriendSort == EFriendSortType::DEFAULT || mFriendSort == EFriendSortType::LASTONLINE)
        std::reverse(mFriendDataList.begin(), mFriendDataList.end());
    if (ChkPartnerList())
        std::stable_partition(mFriendDataList.begin(), mFriendDataList.end(),
                              [](const TFriendData& f) { return f.friendType != 0; });
}

std::u16string UI_FriendList::GetSortStr() const {
    const auto kind = static_cast<std::int32_t>(mFriendSortData.SortKind);
    return kind >= 1 && kind <= 14 ? GFunction::GetCommStr(SortTexts::SortKindBase + kind) : std::u16string();
}

std::u16string UI_FriendList::GetSortHTOLStr() const {
    return GFunction::GetCommStr(mFriendSortData.SortHTOL ? FriendTexts::SortHighToLow : FriendTexts::SortLowToHigh);
}
