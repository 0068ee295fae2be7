// Which of a city's stages the list shows, what each entry carries and in which order they come.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"

#include <algorithm>
#include <string>

namespace UI_ExploreList_Entries_cpp {

constexpr std::uint8_t kClearStage = 1;
constexpr std::uint8_t kGetCharacter = 2;
constexpr std::int32_t kCharacterStory = 1;
constexpr std::int32_t kMainStory = 3;
constexpr std::int32_t kEvent = 4;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace UI_ExploreList_Entries_cpp

// Builds the entries in mExplorListData and fills mStageCondData and mCharacterStageListData on
// the way. ChkStageCond reads both maps, so this has to run before FilterExploreList.
void UI_ExploreList::SetExploreList() {
    // Without a map view, or with a map id the table lacks, mCityId keeps its earlier value and
    // the list is built for that city.
    if (UI_Map_M::IsExist()) {
        const UI_Map_M& map = *UI_Map_M::Inst();
        const auto it = GData::mMapDic.find(map.mCurMapId);
        if (it != GData::mMapDic.end()) mCityId = it->second.NowPointId;
    }
    std::vector<std::int32_t>& stages = GData::mStageList;
    // A single stage from another city ends the call before anything is sorted or added.
    for (const std::int32_t s : stages)
        if (GFunction::GetCityIdForStageId(s) != mCityId) return;
    // Ascending ids matter twice: a prerequisite with a lower id has had its turn to enter
    // mCharacterStageListData before a later stage asks for it, and the entries put aside come out
    // in id order. The shared GData list itself is reordered.
    std::sort(stages.begin(), stages.end());

    tsl::ordered_map<std::int32_t, TExplorData> putAside;
    for (const std::int32_t s : stages) {
        const auto found = GData::mStageDic.find(s);
        if (found == GData::mStageDic.end()) {
            // A stage the tables do not know has nothing a box could show: it is left out of the list.
            engine::log(engine::LogLevel::Warning, "UI_ExploreList",
                        "stage " + std::to_string(s) + " is not in the stage table; not listed");
            continue;
        }
        const TStageData& S = found->second;
        TExplorData d;
        // A stage cleared before carries its clear count; an uncleared one carries the number of
        // its collect items, capped so that 300 items give 255 instead of wrapping to 44.
        if (S.clearTimes != 0) {
            d.boxkind = 0;
            d.ProgressCount = S.clearTimes;
        } else {
            d.boxkind = 1;
            d.ProgressCount = static_cast<std::uint8_t>(std::min<std::size_t>(S.clearCollectItemAy.size(), 255));
        }
        d.stageId = s;
        d.mainpicturekind = S.stageKind;
        if (const auto name = GData::mStageNameDic.find(s); name != GData::mStageNameDic.end())
            d.MissionName = name->second.textStr.str();
        d.CostAP = S.energyCost;
        d.CostItem = S.itemCost.itemPraAy[0];
        d.Level = S.stageLevel;
        // The low byte is kept, so a state of -1 would become 255 and fall outside the 1 to 127
        // range tested below for TopTipSprite 2.
        d.State = static_cast<std::uint8_t>(GFunction::GetStageState(s) & 0xFF);
        d.S_rewardLevel = S.clearReward.itemRarity;
        // Bit 0 is replay, bit 1 next play: a flag of 2 gives 0 and 1, a flag of 3 gives 1 and 1.
        d.stageRePlay = S.stageFlag & 1;
        d.stageNextPlay = (S.stageFlag >> 1) & 1;
        d.isDropItem = !S.rewardListAy.empty();
        if (!GData::mActStageTime.empty())
            if (const auto t = GData::mActStageTime.find(s); t != GData::mActStageTime.end()) d.TimeLeft = t->second;
        d.Event = GFunction::ChkStageHasMap(s) ? 0 : 1;
        if (GFunction::ChkStageAllClear(s))
            d.TopTipSprite = 1;
        else if (d.boxkind == 1 && d.State >= 1 && d.State <= 127)
            d.TopTipSprite = 2;
        // StageCond is overwritten as the conditions are walked, so the last one that sets it
        // decides: a qualifying stage followed by a character ends at 2, the reverse order at 1.
        for (const TStageCondData& c : S.openCondAy) {
            if (c.openCond == UI_ExploreList_Entries_cpp::kClearStage) {
                for (const std::int32_t p : c.openPraAy) {
                    if (p < 1) continue;
                    // The first id of 1 or more stays the prerequisite: {0, 1005, 1007} stores
                    // 1005, though 1007 can still set StageCond.
                    if (!mStageCondData.contains(s)) mStageCondData.emplace(s, p);
                    if ((GFunction::GetStageData(p).stageKind == UI_ExploreList_Entries_cpp::kMainStory || p > 1000) &&
                        !mCharacterStageListData.contains(p))
                        d.StageCond = 1;
                }
            } else if (c.openCond == UI_ExploreList_Entries_cpp::kGetCharacter) {
                for (const std::int32_t p : c.openPraAy) {
                    if (p <= 1000) continue;
                    if (!mCharacterStageListData.contains(s))
                        mCharacterStageListData.emplace(s, static_cast<std::uint16_t>(p));
                    d.StageCond = 2;
                    d.stageCharID = p;
                    if (d.TopTipSprite != 1 && !GFunction::IsCollectStageUnlocked(mCharacterStageListData.at(s),
                                                                                  static_cast<std::uint32_t>(s)))
                        d.TopTipSprite = 2;
                }
            }
        }
        SetStageBouns(d);
        // Character stories still waiting for their character are held back, because SortStageList
        // would mix them with the other character stories. They are appended after the sort and so
        // close the list.
        if (d.mainpicturekind == UI_ExploreList_Entries_cpp::kCharacterStory && d.TopTipSprite == 2 && d.StageCond == 2)
            putAside.insert_or_assign(s, std::move(d));
        else
            mExplorListData.push_back(std::move(d));
    }
    SortStageList();
    for (const auto& [id, d] : putAside)
        if (d.StageCond == 2 && d.mainpicturekind == UI_ExploreList_Entries_cpp::kCharacterStory && d.TopTipSprite == 2)
            mExplorListData.push_back(d);
}

// Regroups the entries by kind and keeps their order inside a kind. The result runs story, event,
// side, normal, character; a kind outside 0 to 3 gets in only through mActStageDic.
void UI_ExploreList::SortStageList() {
    std::vector<TExplorData> normal, character, side, event;
    // Points into mExplorListData, so the entry has to be copied before that vector is cleared. Of
    // several main story entries the last one met wins.
    const TExplorData* story = nullptr;
    const bool storyHere = GFunction::GetCityIdForStageId(GData::mNowStoryStageID) == mCityId;
    for (const TExplorData& d : mExplorListData) {
        switch (d.mainpicturekind) {
            case 0: normal.push_back(d); break;
            case 1: character.push_back(d); break;
            case 2: side.push_back(d); break;
            case UI_ExploreList_Entries_cpp::kMainStory:
                if (storyHere) story = &d;
                break;
            default: break;
        }
    }
    std::vector<std::pair<std::int32_t, TActStageData>> acts(GData::mActStageDic.begin(), GData::mActStageDic.end());
    // Stable, so events with the same sortIdx keep the order in which mActStageDic yields them.
    std::stable_sort(acts.begin(), acts.end(),
                     [](const auto& a, const auto& b) { return a.second.sortIdx < b.second.sortIdx; });
    for (const auto& entry : acts) {
        const std::int32_t id = entry.first;
        const auto it = std::find_if(mExplorListData.begin(), mExplorListData.end(),
                                     [id](const TExplorData& d) { return d.stageId == id; });
        if (it != mExplorListData.end()) event.push_back(*it);
    }
    TExplorData front;
    const bool hasFront = story && UI_ExploreList_Entries_cpp::Contains(GData::mStageList, GData::mNowStoryStageID);
    if (hasFront) front = *story;
    mExplorListData.clear();
    for (auto* bucket : {&event, &side, &normal, &character})
        mExplorListData.insert(mExplorListData.end(), bucket->begin(), bucket->end());
    if (hasFront) mExplorListData.insert(mExplorListData.begin(), std::move(front));
}

// Returns 0 when the stage may be listed; other values hold it back. 2 marks a stage whose
// prerequisite is met or absent but whose character part is still locked, and FilterExploreList
// may show that one all the same.
std::uint8_t UI_ExploreList::ChkStageCond(std::uint8_t aCond, std::int32_t stageId) const {
    const auto prerequisite = mStageCondData.find(stageId);
    switch (aCond) {
        case 0: return 0;
        case 1:
            if (prerequisite == mStageCondData.end()) return 0;
            return GFunction::ChkStageAllClear(prerequisite->second) ? 0 : 1;
        case 2: {
            if (prerequisite != mStageCondData.end() && !GFunction::ChkStageAllClear(prerequisite->second)) return 1;
            const auto character = mCharacterStageListData.find(stageId);
            const std::uint16_t npc = character == mCharacterStageListData.end() ? 0 : character->second;
            // Once unlocked, an uncleared stage gives 0 and a fully cleared one gives 1, which
            // drops it from the list.
            if (GFunction::IsCollectStageUnlocked(npc, static_cast<std::uint32_t>(stageId)))
                return GFunction::ChkStageAllClear(stageId) ? 1 : 0;
            return 2;
        }
        default: return 1;
    }
}

void UI_ExploreList::FilterExploreList() {
    std::vector<TExplorData> shown;
    for (TExplorData& d : mExplorListData) {
        const std::uint8_t c = ChkStageCond(d.StageCond, d.stageId);
        // A character story locked by its character goes straight into the list with its tip 2,
        // past the keep and activity tests below.
        if (c != 0) {
            if (d.TopTipSprite == 2 && d.mainpicturekind == UI_ExploreList_Entries_cpp::kCharacterStory && c == 2)
                shown.push_back(std::move(d));
            continue;
        }
        // A fully cleared stage (tip 1) stays if it can be replayed or is a character story.
        const bool keep = d.TopTipSprite == 0 || d.TopTipSprite == 2 ||
                          d.mainpicturekind == UI_ExploreList_Entries_cpp::kCharacterStory ||
                          (d.TopTipSprite == 1 && d.stageRePlay == 1);
        if (!keep) continue;
        // An activity stage also has to be of kind 4 and have either time left or activity type 3;
        // with TimeLeft 0 and type 2 it is left out.
        if (GFunction::ChkActivityStage(d.stageId) && !(d.mainpicturekind == UI_ExploreList_Entries_cpp::kEvent &&
                                                        (d.TimeLeft > 0 || GFunction::GetActivityType(d.stageId) == 3)))
            continue;
        shown.push_back(std::move(d));
    }
    mExplorListData = std::move(shown);
}

void UI_ExploreList::SetStageBouns(TExplorData& data) const {
    data.StageDouble.fill(0);
    if (GData::mNowStageBounsId == 0) return;
    const auto it = GData::mStageBounsDic.find(GData::mNowStageBounsId);
    if (it == GData::mStageBounsDic.end()) return;
    const TStageBouns& B = it->second;
    data.StageDouble[0] = GFunction::ChkApBouns(data.stageId) ? 1 : 0;
    // A value other than 100 counts, up or down: 150 and 50 both set the slot. Slot 0 depends on
    // the stage, while the other five come out the same for all entries.
    data.StageDouble[1] = B.expBouns != 100 ? 1 : 0;
    data.StageDouble[2] = B.rankExpBouns != 100 ? 1 : 0;
    data.StageDouble[3] = B.battleDropBouns != 100 ? 1 : 0;
    data.StageDouble[4] = B.moneyBouns != 100 ? 1 : 0;
    data.StageDouble[5] = B.exploreBouns != 100 ? 1 : 0;
}

// Fills the two lists ChkStageItemBouns looks in, so it has to run again when mNowStageItemBounsId
// changes. A kind mask of 18 has bits 1 and 4 set and yields kinds 1 and 4.
void UI_ExploreList::SetStageItemBouns() {
    mStageKindBouns.clear();
    mStageIdBouns.clear();
    const std::uint16_t id = GData::mNowStageItemBounsId;
    if (id == 0) return;
    if (const auto kinds = GData::mStageKindItemBounsDic.find(id); kinds != GData::mStageKindItemBounsDic.end())
        for (std::int32_t bit = 0; bit <= 4; ++bit)
            if ((kinds->second >> bit) & 1) mStageKindBouns.push_back(bit);
    if (const auto ids = GData::mStageItemBounsDic.find(id); ids != GData::mStageItemBounsDic.end())
        mStageIdBouns.insert(mStageIdBouns.end(), ids->second.begin(), ids->second.end());
}

bool UI_ExploreList::ChkDouble(const TExplorData& data) const {
    return std::find(data.StageDouble.begin(), data.StageDouble.end(), 1) != data.StageDouble.end();
}

bool UI_ExploreList::ChkStageItemBouns(const TExplorData& data) const {
    return UI_ExploreList_Entries_cpp::Contains(mStageKindBouns, data.mainpicturekind) ||
           UI_ExploreList_Entries_cpp::Contains(mStageIdBouns, data.stageId);
}

// Beyond the entry's own slots this tells whether an item bonus is running at all; matching it to
// a kind or id is left to ChkStageItemBouns.
bool UI_ExploreList::ChkStageDouble(const TExplorData& data) const {
    if (ChkDouble(data)) return true;
    const std::uint16_t id = GData::mNowStageItemBounsId;
    if (id == 0) return false;
    // 0x1F covers the same bits 0 to 4 that SetStageItemBouns turns into kinds, so a mask of 32
    // counts as none.
    if (const auto kinds = GData::mStageKindItemBounsDic.find(id);
        kinds != GData::mStageKindItemBounsDic.end() && (kinds->second & 0x1F) != 0)
        return true;
    return GData::mStageItemBounsDic.contains(id);
}
