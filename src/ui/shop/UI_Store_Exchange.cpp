/*
 * Runs the store's exchange shops: the list of topics, the offers inside one group, their
 * countdowns and the bar of owned currencies. AskExchange fetches the saves when the table has
 * timed offers, and RefreshExchangeSave then rebuilds the group list and loads the page that
 * mStorePage and mEntryType select. Normal, guild and gene offers are gathered by different rules
 * but all end in ShowExchangeList, which sorts, draws and fills the bar. mCurGroupIdx is a
 * position in mGroupIDList, so the list has to be built before a topic or group is opened.
 * UpdateExchangeTimer counts down on the shown rows and asks again when one runs out.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GTimes.h"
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
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace UI_Store_Exchange_cpp {

// Exchange ids above this one are counted: only they show what is left and take part in chains.
constexpr std::uint16_t kCountedFrom = 10000;
// For these two kinds the owned-currency bar takes its rarity picture from the item id; the other
// kinds use a frame chosen by kind and id.
constexpr std::uint8_t kKindItem = 6;
constexpr std::uint8_t kKindCollectItem = 23;
// The bar's arrows only matter once it holds more entries than fit.
constexpr std::size_t kPossessArrowFrom = 7;

// An unknown id gives a default row instead of an error, so callers that must tell the two apart
// have to search the table themselves.
TExchangeData DataOf(std::uint16_t id) {
    const auto it = GData::mExchangeDataDic.find(id);
    return it != GData::mExchangeDataDic.end() ? it->second : TExchangeData{};
}

// A number written in a pooled object's name; nothing when the name is not one.
template <class T>
std::optional<T> NameNumber(const engine::SceneObject* obj) {
    if (!obj) return std::nullopt;
    const std::string& name = obj->name();
    T value{};
    // The whole name must be a number that fits T: "12" gives 12, while "12a", an empty name, or
    // "300" read as an 8-bit value give nothing.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

bool IsTimed(const TExchangeData& d) { return d.OpenYear != 0; }
// An offer without a save counts as having no time left, so timed offers stay hidden until their
// save exists.
bool HasTimeLeft(std::uint16_t id) {
    return GFunction::HasExchangeSave(id) && GFunction::GetExchangeSave(id).Secs != 0;
}

// Chains show one step at a time: a step waits until the one before it is used up, and leaves once it is used up
// itself while a next step exists.
bool ChainShows(const TExchangeData& d) {
    // Unlimited offers and ids up to 10000 stand outside the chains. For a first step with limit 3
    // followed by a second, 2 exchanges made show the first and hide the second; at 3 they swap.
    // The last step has no next one, so it stays in the list with 0 left.
    if (d.LimitNum == 0 || d.ExchangeID <= kCountedFrom) return true;
    if (d.LastExchange != 0) {
        const TExchangeData last = DataOf(d.LastExchange);
        if (GFunction::GetExchangeSave(d.LastExchange).ExchangeNum < last.LimitNum) return false;
    }
    if (d.NextExchange != 0 && GFunction::GetExchangeSave(d.ExchangeID).ExchangeNum >= d.LimitNum) return false;
    return true;
}

// Offers with the same SortPosition keep the order in which they were gathered.
void SortByPosition(std::vector<TExchangeData>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const TExchangeData& a, const TExchangeData& b) { return a.SortPosition < b.SortPosition; });
}

}  // namespace UI_Store_Exchange_cpp

// An id without a text gives an empty string; LoadGuildExchangeContent tests for that to choose
// its fallback title.
std::u16string UI_Store::GetExchangeGroupStr(std::uint8_t groupID) {
    const auto it = GData::mExchangeGroupStrDic.find(groupID);
    return it != GData::mExchangeGroupStrDic.end() ? it->second.textStr.str() : std::u16string();
}

std::u16string UI_Store::GetExchangeItemStr(std::uint16_t exchangeID) {
    const auto it = GData::mExchangeItemStrDic.find(exchangeID);
    return it != GData::mExchangeItemStrDic.end() ? it->second.textStr.str() : std::u16string();
}

// ---- asking ----

void UI_Store::AskExchange() {
    LogAction("AskExchange");
    // An open shop stays open when its data is asked for again, as the countdown does; from
    // another page the topics come first.
    if (mStorePage != EStorePage::ExchangeContent) mStorePage = EStorePage::ExchangeTopic;
    // Without a timed offer there is nothing to ask the server, and the page is built at once from
    // the data at hand.
    if (!HasTimeLimitExchange()) {
        RefreshExchangeSave();
        return;
    }
    // While another request is waiting, the call ends here: nothing is sent and the page isn't
    // rebuilt, so a caller that needs the refresh has to call again.
    if (GFunction::IsWaitServer()) return;
    PacketData request;
    GFunction::SendAndWait(std::make_shared<PacketData>(std::move(request)), 14, 19, true);
    StartWait(&UI_Store::RefreshExchangeSave);
}

// Looks at the whole table, guild and gene offers included, and not just at the group on screen.
bool UI_Store::HasTimeLimitExchange() {
    return std::any_of(GData::mExchangeDataDic.begin(), GData::mExchangeDataDic.end(),
                       [](const auto& row) { return UI_Store_Exchange_cpp::IsTimed(row.second); });
}

void UI_Store::RefreshExchangeSave() {
    // The group list comes first because both the topic page and the content page read it.
    SetGroupIDList();
    SetPage(mStorePage);
    if (mStorePage == EStorePage::ExchangeContent) {
        if (mEntryType == EEntryType::GeneExchange)
            LoadGeneExchangeContent();
        else if (mEntryType == EEntryType::GuildExchange)
            LoadGuildExchangeContent();
        else
            LoadExchangeContent(true);
    } else if (mStorePage == EStorePage::ExchangeTopic) {
        LoadExchangeTopic();
    }
}

// ---- groups ----

void UI_Store::SetGroupIDList() {
    for (const auto& [id, row] : GData::mExchangeDataDic) {
        // Guild and gene offers have entries of their own, so their groups stay out of the topics.
        if (row.GuildLv != 0 || row.GroupID == GENE_GROUP) continue;
        if (UI_Store_Exchange_cpp::IsTimed(row) && !UI_Store_Exchange_cpp::HasTimeLeft(id)) continue;
        // The list isn't cleared on a refresh, so the search keeps a group from being listed
        // twice.
        if (std::find(mTopics.mGroupIDList.begin(), mTopics.mGroupIDList.end(), row.GroupID) ==
            mTopics.mGroupIDList.end())
            mTopics.mGroupIDList.push_back(row.GroupID);
    }
    // Sorted by group id, so topics keep a steady order whatever order the table gives.
    std::sort(mTopics.mGroupIDList.begin(), mTopics.mGroupIDList.end());
    // The Search entry opens the last group. An empty list makes this -1, which does no harm
    // because LoadExchangeContent returns on an empty list before using the index.
    if (mEntryType == EEntryType::Search) mTopics.mCurGroupIdx = static_cast<int>(mTopics.mGroupIDList.size()) - 1;
}

// Drops the current group when it has nothing to show and tells the caller to try again. With
// groups 3, 5, 8 and index 1, dropping 5 leaves 3, 8: going forward the index stays 1 and now
// means 8, going back it becomes 0 and means 3. Going forward from the last place wraps to 0.
bool UI_Store::CheckResetGroupList(int listCount, bool isNext) {
    if (listCount != 0) return false;
    if (mTopics.mCurGroupIdx >= 0 && mTopics.mCurGroupIdx < static_cast<int>(mTopics.mGroupIDList.size()))
        mTopics.mGroupIDList.erase(mTopics.mGroupIDList.begin() + mTopics.mCurGroupIdx);
    if (isNext) {
        if (mTopics.mCurGroupIdx >= static_cast<int>(mTopics.mGroupIDList.size())) mTopics.mCurGroupIdx = 0;
    } else if (mTopics.mCurGroupIdx > 0) {
        --mTopics.mCurGroupIdx;
    }
    return true;
}

std::vector<TExchangeData> UI_Store::GetContentList(std::uint8_t groupID) {
    std::vector<TExchangeData> out;
    for (const auto& [id, row] : GData::mExchangeDataDic) {
        if (row.GroupID != groupID || row.GroupID == GENE_GROUP || row.GuildLv != 0) continue;
        // SetGroupIDList doesn't check chains, so a listed group can still come out empty here;
        // CheckResetGroupList deals with that case.
        if (!UI_Store_Exchange_cpp::ChainShows(row)) continue;
        if (UI_Store_Exchange_cpp::IsTimed(row) && !UI_Store_Exchange_cpp::HasTimeLeft(id)) continue;
        out.push_back(row);
    }
    return out;
}

std::vector<TExchangeData> UI_Store::GetGuildContentList() {
    std::vector<TExchangeData> out;
    // Without guild data the level is 0 and no row passes, since a guild offer needs at least
    // level 1.
    const std::uint16_t level = GData::mSelfGuildData ? GData::mSelfGuildData->guildEnergyBaseLv : 0;
    for (const auto& [id, row] : GData::mExchangeDataDic)
        if (row.GuildLv != 0 && row.GuildLv <= level) out.push_back(row);
    return out;
}

std::vector<TExchangeData> UI_Store::GetGeneContentList() {
    std::vector<TExchangeData> out;
    // Gene offers are taken whole: neither chains nor time limits hide one here.
    for (const auto& [id, row] : GData::mExchangeDataDic)
        if (row.GroupID == GENE_GROUP) out.push_back(row);
    return out;
}

// ---- the topic page ----

engine::SceneObject* UI_Store::TakePooled(std::vector<engine::Ref<engine::SceneObject>>& pool,
                                          const engine::Ref<engine::SceneObject>& templ,
                                          const engine::Ref<engine::SceneObject>& under) {
    while (!pool.empty() && !pool.back()) pool.pop_back();
    // Dead entries at the pool's end have been dropped by now, so an object that is left there can
    // be used directly. Null comes back when the template or parent is gone, or when the copy
    // fails.
    if (pool.empty()) {
        engine::SceneObject* t = templ.get();
        engine::SceneObject* parent = under.get();
        if (!t || !parent) return nullptr;
        engine::SceneObject* copy = engine::scene::instantiate(*t, parent);
        if (!copy) return nullptr;
        // Scale and position are set for new copies only. A reused object keeps its old name,
        // texts and place, so each caller must set them again.
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        return copy;
    }
    engine::SceneObject* obj = pool.back().get();
    pool.pop_back();
    return obj;
}

void UI_Store::LoadExchangeTopic() {
    // The old topics go back to the pool first, so that the loop below can take them again instead
    // of making copies.
    RecycleTopic();
    for (std::size_t i = 0; i < mTopics.mGroupIDList.size(); ++i)
        LoadTopic(mTopics.mGroupIDList[i], static_cast<int>(i));
    // A list shorter than one view has nothing to scroll, so a saved position is dropped before
    // ReturnListScroll runs.
    if (mTopics.mGroupIDList.size() < static_cast<std::size_t>(EXCHANGE_TOPIC_PER_VIEW)) mScrollValue = 0.0f;
    kit::SetText(mTopics.mExchangeTitleLabel, GFunction::GetCommStr(ShopTexts::ExchangeTopicTitle));
    kit::SetShown(mTopics.mTopicParent, true);
    ReturnListScroll(ComponentOf<engine::Panel>(mTopics.mExchangeTopicListObj.get()),
                     ComponentOf<engine::ScrollView>(mTopics.mExchangeTopicListObj.get()), mTopics.mGroupIDList.size());
}

void UI_Store::LoadTopic(std::uint8_t groupID, int posIdx) {
    engine::SceneObject* obj =
        TakePooled(mTopics.mExchangeTopicObjQueue, mTopics.mExchangeTopicTemplate, mTopics.mExchangeTopicListObj);
    if (!obj) return;
    // The click is bound each time, since the object may be a fresh copy.
    BindClick(obj, &UI_Store::B_OpenExchangeContent);
    ExchangeTopic topic;
    topic.TopicObj = obj;
    topic.SetTopic(groupID, posIdx);
    mTopics.mExchangeTopicList.push_back(std::move(topic));
}

void UI_Store::ExchangeTopic::SetTopic(std::uint8_t groupID, int posIdx) {
    engine::SceneObject* obj = TopicObj.get();
    if (!obj) return;
    // The name is the position in mGroupIDList and not the group id; B_OpenExchangeContent reads
    // it back as an index.
    obj->setName(std::to_string(posIdx));
    // The picture's name is built from the group id padded to three digits: group 3 loads EX003.
    if (engine::TextureWidget* tex = ComponentOf<engine::TextureWidget>(obj))
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(tex, engine::text::toUtf8(engine::text::format(u"EX{0:D3}", groupID))), nullptr,
            nullptr, 0.0f, false);
    obj->transform().setLocalPosition({POS_X, INIT_Y - static_cast<float>(posIdx) * TOPIC_GAP, 0.0f});
    obj->setActive(true);
}

void UI_Store::ExchangeTopic::SetActive(bool on) { kit::SetShown(TopicObj, on); }

void UI_Store::RecycleTopic() {
    RecyclePooled(mTopics.mExchangeTopicList, &ExchangeTopic::TopicObj, mTopics.mExchangeTopicObjQueue);
}

void UI_Store::B_OpenExchangeContent(engine::SceneObject* obj) {
    const std::optional<std::uint8_t> idx = UI_Store_Exchange_cpp::NameNumber<std::uint8_t>(obj);
    if (!idx) return;
    // The page is loaded with isNext set, so a topic whose offers are all hidden opens the group
    // after it instead.
    mTopics.mCurGroupIdx = *idx;
    SetPage(EStorePage::ExchangeContent);
    LoadExchangeContent(true);
}

// ---- the content page ----

void UI_Store::LoadExchangeContent(bool isNext) {
    // Looked up again for each group shown, so texts reloaded meanwhile are the ones the timers write.
    mContents.mExchangeTimeWordsRead = false;
    std::vector<TExchangeData> list;
    for (;;) {
        // Each empty group is erased and the next one tried, so the loop ends either at a group
        // with offers or here, with no group left and nothing drawn.
        if (mTopics.mGroupIDList.empty()) return;
        // An index that no longer fits, such as one kept from a longer list, falls back to the
        // first group.
        if (mTopics.mCurGroupIdx < 0 || mTopics.mCurGroupIdx >= static_cast<int>(mTopics.mGroupIDList.size()))
            mTopics.mCurGroupIdx = 0;
        list = GetContentList(mTopics.mGroupIDList[static_cast<std::size_t>(mTopics.mCurGroupIdx)]);
        if (!CheckResetGroupList(static_cast<int>(list.size()), isNext)) break;
    }
    ShowExchangeList(list, GetExchangeGroupStr(mTopics.mGroupIDList[static_cast<std::size_t>(mTopics.mCurGroupIdx)]));
}

// With nothing unlocked (no guild, or a base below every row) the page still names the guild's exchange: the group
// of the table's first guild row, or the exchanges' own title when the table has none.
void UI_Store::LoadGuildExchangeContent() {
    const std::vector<TExchangeData> list = GetGuildContentList();
    // Every row that passed has a guild level, and the first one's group supplies the title for
    // the whole page.
    if (!list.empty()) {
        ShowExchangeList(list, GetExchangeGroupStr(list.front().GroupID));
        return;
    }
    const auto guildRow = std::find_if(GData::mExchangeDataDic.begin(), GData::mExchangeDataDic.end(),
                                       [](const auto& row) { return row.second.GuildLv != 0; });
    std::u16string title =
        guildRow != GData::mExchangeDataDic.end() ? GetExchangeGroupStr(guildRow->second.GroupID) : std::u16string();
    if (title.empty()) title = GFunction::GetCommStr(ShopTexts::EntryMenu);
    ShowExchangeList(list, std::move(title));
}

void UI_Store::LoadGeneExchangeContent() {
    const std::vector<TExchangeData> list = GetGeneContentList();
    // The front row may only be read when the list has one; an empty list gets an empty title.
    ShowExchangeList(list, list.empty() ? std::u16string() : GetExchangeGroupStr(list.front().GroupID));
}

void UI_Store::ShowExchangeList(const std::vector<TExchangeData>& shown, std::u16string title) {
    // The caller's list is constant, so a copy is sorted; its order then fixes both the rows'
    // places and the order of the bar.
    std::vector<TExchangeData> list = shown;
    UI_Store_Exchange_cpp::SortByPosition(list);
    RecycleContent();
    for (std::size_t i = 0; i < list.size(); ++i) LoadContent(list[i], static_cast<int>(i));
    if (list.size() < static_cast<std::size_t>(EXCHANGE_CONTENT_PER_VIEW)) mScrollValue = 0.0f;
    SetPossess(list);
    kit::SetText(mTopics.mExchangeTitleLabel, title);
    kit::SetShown(mContents.mContentParent, true);
    // After an exchange the list returns to where it was when its row was tapped.
    ReturnListScroll(ComponentOf<engine::Panel>(mContents.mExchangeContentListObj.get()),
                     ComponentOf<engine::ScrollView>(mContents.mExchangeContentListObj.get()), list.size());
    // Cleared once the new rows are in place, so that the next offer to run out can ask again.
    mContents.mExchangeExpiredAsked = false;
}

void UI_Store::LoadContent(const TExchangeData& data, int posIdx) {
    engine::SceneObject* obj = TakePooled(mContents.mExchangeContentObjQueue, mContents.mExchangeContentTemplate,
                                          mContents.mExchangeContentListObj);
    if (!obj) return;
    BindClick(obj, &UI_Store::B_ExchangeDetail);
    ExchangeContent row;
    row.bind(obj);
    // Each row keeps the time at which it was filled, and its countdown is measured from there.
    row.SetExchange(data, GTimes::GetRealTimeTicks(), posIdx);
    mContents.mExchangeContentList.push_back(std::move(row));
}

void UI_Store::ExchangeContent::bind(engine::SceneObject* row) {
    ContentObj = row;
    TargetObj = FindUnder(row, "TargetObj");
    NameLabel = FindUnder<engine::Label>(row, "NameLabel");
    TimeLeftLabel = FindUnder<engine::Label>(row, "L_Time");
    NumLabel = FindUnder<engine::Label>(row, "L_Num");
    for (std::size_t i = 0; i < NeedObj.size(); ++i) {
        // The cost slots are children named "0", "1" and so on. Each amount label is looked up
        // under its own slot, because the row has an L_Num of its own.
        NeedObj[i] = FindUnder(row, std::to_string(i));
        RequireLabel[i] = FindUnder<engine::Label>(NeedObj[i].get(), "L_Num");
    }
}

void UI_Store::ExchangeContent::SetExchange(const TExchangeData& data, std::int64_t nowTicks, int posIdx) {
    engine::SceneObject* obj = ContentObj.get();
    if (!obj) return;
    GFunction::SetReward(TargetObj.get(), data.ExchangeItem, false, false, true, false, false);
    const TExchangeSave save = GFunction::GetExchangeSave(data.ExchangeID);
    // TimeSecs is the time left at StartTicks and isn't counted down as time passes; the timer
    // subtracts what has gone by. The -1 in mShownSecs matches no real value, so the first update
    // writes the text even at 0 seconds.
    TimeSecs = save.Secs;
    StartTicks = nowTicks;
    mShownSecs = -1;
    // The name holds the exchange id, unlike a topic's, which holds a position.
    obj->setName(std::to_string(data.ExchangeID));
    obj->transform().setLocalPosition({0.0f, INIT_Y - static_cast<float>(posIdx) * ITEM_GAP, 0.0f});
    kit::SetText(NameLabel, GetExchangeItemStr(data.ExchangeID));
    HasTimeLimit = UI_Store_Exchange_cpp::IsTimed(data);
    // A reused row may still show another offer's countdown, and the timer skips untimed rows, so
    // the text has to be cleared here.
    if (!HasTimeLimit) kit::SetText(TimeLeftLabel, u"");
    const bool counted = data.LimitNum != 0 && data.ExchangeID > UI_Store_Exchange_cpp::kCountedFrom;
    if (counted) {
        // With a limit of 5, 2 exchanges made leave 3; at 5 made the 0 is shown in red.
        const std::int32_t left = std::int32_t{data.LimitNum} - save.ExchangeNum;
        std::u16string number = engine::text::format(u"{0:N0}", left);
        if (left < 1) number = u"[FF0000]" + number + u"[-]";
        kit::SetText(NumLabel, GFunction::GetCommStr(ShopTexts::ExchangeLeft) + number);
    }
    if (NumLabel) NumLabel->object().setActive(counted);
    for (std::size_t i = 0; i < data.RequireItemAy.size(); ++i) {
        const TCommItemData& cost = data.RequireItemAy[i];
        const bool has = cost.itemKind != 0;
        if (has) {
            GFunction::SetReward(NeedObj[i].get(), cost, false, false, false, false, false);
            const std::u16string amount = engine::text::format(u"{0}", cost.Param(1));
            // Param(1) is the amount asked for. It is white when the player owns enough for one
            // exchange and red otherwise.
            kit::SetText(RequireLabel[i], (GFunction::CheckCommItemPossessEnough(cost, 1) ? u"[FFFFFF]" : u"[FF5858]") +
                                              amount + u"[-]");
        }
        // Unused slots are hidden explicitly, since a pooled row may have used more costs before.
        kit::SetShown(NeedObj[i], has);
    }
    // Shown last, after the texts and the place are set, so the former offer doesn't appear in the
    // new row.
    obj->setActive(true);
}

void UI_Store::ExchangeContent::SetActive(bool on) { kit::SetShown(ContentObj, on); }

void UI_Store::RecycleContent() {
    RecyclePooled(mContents.mExchangeContentList, &ExchangeContent::ContentObj, mContents.mExchangeContentObjQueue);
}

void UI_Store::B_NextGroup(engine::SceneObject*) {
    if (mTopics.mGroupIDList.empty()) return;
    // Goes round at the end: with three groups, index 2 leads to 0. Passing true makes empty
    // groups be skipped in the same direction.
    mTopics.mCurGroupIdx =
        mTopics.mCurGroupIdx + 1 >= static_cast<int>(mTopics.mGroupIDList.size()) ? 0 : mTopics.mCurGroupIdx + 1;
    LoadExchangeContent(true);
}

void UI_Store::B_PreviousGroup(engine::SceneObject*) {
    if (mTopics.mGroupIDList.empty()) return;
    // The mirror of B_NextGroup: from index 0 of three groups it goes to 2, and false makes an
    // empty group give way to the one before it.
    mTopics.mCurGroupIdx =
        mTopics.mCurGroupIdx - 1 < 0 ? static_cast<int>(mTopics.mGroupIDList.size()) - 1 : mTopics.mCurGroupIdx - 1;
    LoadExchangeContent(false);
}

// ---- time limits ----

void UI_Store::UpdateExchangeTimer() {
    // The time is read once, so all rows in this pass are measured against the same moment.
    const std::int64_t now = GTimes::GetRealTimeTicks();
    for (ExchangeContent& row : mContents.mExchangeContentList) {
        engine::SceneObject* obj = row.ContentObj.get();
        engine::Label* label = row.TimeLeftLabel.get();
        if (!row.HasTimeLimit || !obj || !obj->activeSelf() || !label) continue;
        // Ticks are 100 nanoseconds long, so 1e7 of them make a second.
        const double elapsed = static_cast<double>(now - row.StartTicks) / 1e7;
        const bool over = static_cast<double>(row.TimeSecs) <= elapsed;
        // Fractions are cut off: 90 seconds with 30.5 gone leave 59.5 and show 59. The result
        // stays at 0 once the time is over.
        const std::int64_t secs = over ? 0 : static_cast<std::int64_t>(static_cast<double>(row.TimeSecs) - elapsed);
        // The text is built again only when the whole second changes, although this may run far
        // more often.
        if (secs != row.mShownSecs) {
            row.mShownSecs = secs;
            // The unit words and the prefix are looked up on first use and kept;
            // LoadExchangeContent clears the flag so that they are read again.
            if (!mContents.mExchangeTimeWordsRead) {
                mContents.mExchangeTimeWordsRead = true;
                mContents.mExchangeTimeUnits = GFunction::GetExtraTimeUnits();
                mContents.mExchangeTimePrefix = GFunction::GetCommStr(StageTexts::TimeLeftHead);
            }
            // Assigning restarts the shared text from the prefix; AppendExtraTime then adds to it,
            // so without this line the rows' times would pile up.
            mContents.mExchangeTimeText.assign(mContents.mExchangeTimePrefix);
            GFunction::AppendExtraTime(mContents.mExchangeTimeText, static_cast<std::uint32_t>(secs),
                                       mContents.mExchangeTimeUnits);
            label->assignText(mContents.mExchangeTimeText);
        }
        if (!over) continue;
        row.TimeSecs = 0;
        // Asked once: the rebuild the answer brings drops the row.
        if (!mContents.mExchangeExpiredAsked && !GFunction::IsWaitServer()) {
            // The flag is set before asking, so other rows that end in the same pass don't ask
            // too. While a request is already waiting it stays clear, and a later update tries
            // again.
            mContents.mExchangeExpiredAsked = true;
            AskExchange();
        }
    }
}

// ---- the owned-currency bar ----

void UI_Store::SetPossess(const std::vector<TExchangeData>& list) {
    // One entry for each pair of kind and id, in the order first met: two offers that both cost
    // the same currency give a single entry.
    std::vector<std::pair<std::uint8_t, std::int32_t>> keys;
    for (const TExchangeData& data : list)
        for (const TCommItemData& cost : data.RequireItemAy) {
            if (cost.itemKind == 0) continue;
            const std::pair<std::uint8_t, std::int32_t> key{cost.itemKind, cost.Param(0)};
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
    RecyclePossess();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An item id past the short range is not one the bar can name.
        const bool fits = keys[i].second >= 0 && keys[i].second <= 0xFFFF;
        // A pair that doesn't fit, such as an id of 70000, is passed on as kind 0 and id 0, so it
        // still takes its place in the bar.
        LoadPossess(static_cast<int>(i), fits ? keys[i].first : 0,
                    fits ? static_cast<std::uint16_t>(keys[i].second) : 0);
    }
}

void UI_Store::LoadPossess(int posIdx, std::uint8_t itemKind, std::uint16_t paraOne) {
    engine::SceneObject* obj =
        TakePooled(mContents.mPossessObjQueue, mContents.mPossessTemplate, mContents.mPossessParent);
    if (!obj) return;
    ExchangePossess entry;
    entry.bind(obj);
    entry.SetPossess(posIdx, itemKind, paraOne);
    mContents.mPossessList.push_back(std::move(entry));
}

void UI_Store::RecyclePossess() {
    RecyclePooled(mContents.mPossessList, &ExchangePossess::PossessObj, mContents.mPossessObjQueue);
    if (engine::SceneObject* bar = mContents.mPossessParent.get()) {
        // The bar may have been dragged, so both its position and the panel's clip offset go back
        // to zero for the new entries.
        bar->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        if (engine::Panel* panel = bar->getComponent<engine::Panel>()) panel->setClipOffset({0.0f, 0.0f});
    }
}

void UI_Store::ExchangePossess::bind(engine::SceneObject* entry) {
    PossessObj = entry;
    NumberLabel = FindUnder<engine::Label>(entry, "L_Num");
    // Hidden until SetPossess has filled and placed it.
    if (entry) entry->setActive(false);
}

void UI_Store::ExchangePossess::SetPossess(int posIdx, std::uint8_t itemKind, std::uint16_t praOne) {
    engine::SceneObject* obj = PossessObj.get();
    if (!obj) return;
    TCommItemData item;
    item.itemKind = itemKind;
    // The second value is 0 because no price is meant here; the number shown is the owned amount,
    // written just below.
    item.itemPraAy = {praOne, 0};
    GFunction::SetReward(obj, item, false, false, false, false, false);
    kit::SetText(NumberLabel, engine::text::format(u"{0}", GFunction::GetCommItemPossessValue(item)));
    if (engine::Sprite* rarity = FindUnder<engine::Sprite>(obj, "S_Rarity"))
        rarity->setSpriteName(itemKind == UI_Store_Exchange_cpp::kKindItem ||
                                      itemKind == UI_Store_Exchange_cpp::kKindCollectItem
                                  ? GFunction::GetItemRarityPic(praOne, false)
                                  : GFunction::GetRarityFrame(itemKind, 0, praOne));
    // Two entries to a column, columns 200 apart: entry 0 is at (-200, 385), entry 1 below it at
    // (-200, 330), and entry 2 starts the next column at (0, 385).
    obj->transform().setLocalPosition(
        {static_cast<float>(posIdx / 2) * 200.0f - 200.0f, 385.0f - static_cast<float>(posIdx % 2) * 55.0f, 0.0f});
    obj->setActive(true);
}

void UI_Store::ExchangePossess::Show(bool on) { kit::SetShown(PossessObj, on); }

void UI_Store::UpdatePossessArrow() {
    if (mStorePage != EStorePage::ExchangeContent) return;
    engine::SceneObject* bar = mContents.mPossessParent.get();
    // Up to six entries make at most three columns; the arrows are then left as they are.
    if (!bar || mContents.mPossessList.size() < UI_Store_Exchange_cpp::kPossessArrowFrom) return;
    const float x = bar->transform().localPosition().x;
    // Nothing changes until the bar moves, so the arrows aren't set again on each call.
    if (x == mContents.mCurPossessListPosX) return;
    // An odd entry still takes a column: 7 entries give 4. The right arrow then shows while x is
    // at least -380, and the left one once x is below -20.
    const float columns = std::ceil(static_cast<float>(mContents.mPossessList.size()) * 0.5f);
    kit::SetShown(mContents.mPossessLeftObj, x < -20.0f);
    kit::SetShown(mContents.mPossessRightObj, x >= -(columns * 100.0f - 20.0f));
    mContents.mCurPossessListPosX = x;
}
