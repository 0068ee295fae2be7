// The stage boxes of the city stage list: what one box shows of its entry, its bonus mark and the drop list.

#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Decimal.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ButtonScale.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/explore/StageBoxMarks.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace UI_ExploreList_Boxes_cpp {

// Fills the recycled boxes of the stage list from their entries and builds the grid of the drop
// list. SetStageListData drives a refill: it stops the box's old bonus cycle, writes the entry
// through SetStageData, SetProgress and SetStagePic in that order, then decides on the bonus mark
// and the time label. The box and slot constructors look the widgets up by name once, so a refill
// only writes to them. A box carries over whatever its previous entry left, so each step also
// hides what the new entry does not use.
constexpr std::uint8_t kMoneyReward = 2;
constexpr std::uint8_t kSkillReward = 10;
constexpr std::uint8_t kGetCharacterCond = 2;
constexpr std::int32_t kRewardDetailDepth = 200;

// In the label's own storage: boxes are refilled on every row a scroll passes, and their texts are short.

// The one buffer the boxes' numbers are put together in before their labels copy them.
std::u16string& Scratch() {
    // Being static, the string keeps its capacity from one refill to the next. Its content lasts
    // only until the next Decimal or SetRewardNum call, so two results must never be held at the
    // same time.
    static std::u16string text;
    return text;
}

// prefix and the number, in the scratch buffer.
std::u16string_view Decimal(std::u16string_view prefix, std::int64_t n) {
    // The returned view points into the shared buffer; hand it to a label at once and do not store
    // it.
    std::u16string& text = Scratch();
    text.assign(prefix);
    engine::text::appendDecimal(text, n);
    return text;
}

// The character a character story is about: the first value of its last "get the character" condition that names
// one.
std::uint16_t StoryCharacter(std::int32_t stageId) {
    // The loop has no early exit, so a later matching condition replaces an earlier one: {12, 0}
    // followed by {0, 0} gives 12, because the second has no value set and is skipped. The result
    // stays 0 when nothing matches.
    std::uint16_t character = 0;
    for (const TStageCondData& c : GFunction::GetStageData(stageId).openCondAy)
        if (c.openCond == kGetCharacterCond && (c.openPraAy[0] != 0 || c.openPraAy[1] != 0))
            character = static_cast<std::uint16_t>(c.openPraAy[0]);
    return character;
}

}  // namespace UI_ExploreList_Boxes_cpp

// ---- progress parts ----

UI_ExploreList::TProgress::TProgress(engine::SceneObject* parent, int idx) {
    // Slots are found by number: the pip "1" lies under ProgressBox and the label "1" under
    // RewardItem.
    const std::string name = std::to_string(idx);
    aProgress = FindUnder(parent, "ProgressBox");
    progressS = FindUnder<engine::Sprite>(aProgress.get(), name);
    aReward = FindUnder(parent, "RewardItem");
    itemL = FindUnder<engine::Label>(aReward.get(), name);
    // The label's object is also the root of the slot's reward widgets, so the lookups below start
    // from it.
    engine::SceneObject* item = itemL ? &itemL->object() : nullptr;
    gRewardS = FindUnder<engine::Sprite>(item, "G_Reward");
    rewardS = FindUnder<engine::Sprite>(item, "S_Reward");
    rarityS = FindUnder<engine::Sprite>(item, "S_Rarity");
    gCard = FindUnder(item, "G_Card");
    charPicTex = FindUnder<engine::TextureWidget>(item, "T_Card");
    // Looked up under the common parent and not under the slot, so the five slots of a box share
    // this one sprite, just as they share the ProgressBox and RewardItem objects.
    infiniteS = FindUnder<engine::Sprite>(parent, "Infinite");
}

void UI_ExploreList::TProgress::SetProgressData(const TExplorData& data, int idx) const {
    kit::SetShown(infiniteS, false);
    kit::SetShown(aReward, false);
    kit::SetShown(aProgress, true);
    // ProgressCount is how many pips exist and State how many are reached. With ProgressCount 3
    // and State 2, pips 1 and 2 get UIp_030b, pip 3 gets UIp_030a, and pips 4 and 5 are hidden.
    kit::SetShown(progressS, data.ProgressCount >= idx);
    kit::SetSprite(progressS, data.State < idx ? "UIp_030a" : "UIp_030b");
}

void UI_ExploreList::TProgress::SetRewardData(const TExplorData& data, int idx) const {
    kit::SetShown(infiniteS, false);
    kit::SetShown(aProgress, false);
    kit::SetShown(aReward, true);
    // Without any progress steps the box shows the shared infinite sprite in place of the slots.
    // Each of the five calls takes this path, hides its own label and writes the same sprite
    // again.
    if (data.ProgressCount == 0) {
        SetInfiniteData(data.stageId);
        kit::SetShown(progressS, false);
        return;
    }
    engine::Label* label = itemL.get();
    // A stage never played has no state (-1): nothing of it is collected yet.
    const std::int32_t state = std::max(0, GFunction::GetStageState(data.stageId));
    const auto& items = GFunction::GetStageData(data.stageId).clearCollectItemAy;
    const auto slot = static_cast<std::size_t>(idx - 1);
    // Bit idx - 1 of the state stands for slot idx: state 5, binary 101, marks slots 1 and 3. The
    // size test keeps a set bit from indexing past the stage's item list.
    if (((state >> (idx - 1)) & 1) != 0 && slot < items.size()) {
        kit::SetShown(itemL, true);
        if (label) label->setEnabled(false);
        kit::SetShown(rewardS, true);
        kit::SetShown(rarityS, true);
        if (label) GFunction::SetReward(&label->object(), items[slot], false, false, false, false, false);
    } else {
        kit::SetShown(rarityS, false);
        kit::SetShown(rewardS, false);
        kit::SetShown(gCard, false);
    }
    kit::SetShown(gRewardS, false);
    // Runs after the item was filled in, so the count has the last word: with ProgressCount 2 and
    // state 7, slot 3 is filled above and then hidden here.
    if (data.ProgressCount < idx) {
        kit::SetShown(itemL, false);
        if (label) label->setEnabled(false);
    } else {
        kit::SetShown(itemL, true);
        kit::SetShown(gRewardS, true);
    }
    kit::SetShown(progressS, false);
}

void UI_ExploreList::TProgress::SetInfiniteData(std::int32_t stageId) const {
    kit::SetShown(itemL, false);
    kit::SetShown(infiniteS, true);
    kit::SetSprite(infiniteS, GFunction::ChkStageAllClear(stageId) ? "UIp_030d" : "UIp_030c");
}

// Assigning a default-built value drops all references at once, including those of fields added
// later.
void UI_ExploreList::TProgress::ClearReference() { *this = TProgress(); }

// ---- a box ----

UI_ExploreList::TExplorListBox::TExplorListBox(engine::SceneObject* box)
    : stageBox(box),
      timeL(FindUnder<engine::Label>(box, "Timeleft")),
      stageNameL(FindUnder<engine::Label>(box, "MissionName")),
      stageLvL(FindUnder<engine::Label>(box, "LevelText")),
      costAPL(FindUnder<engine::Label>(box, "NeedText1")),
      storyTextL(FindUnder<engine::Label>(box, "MainText")),
      lblNum(FindUnder<engine::Label>(box, "L_Num")),
      stageMask(FindUnder(box, "Alpha")),
      rewardSkill(FindUnder(box, "Reward_Skill")),
      chestS(FindUnder(box, "S_Reward")),
      sProgress(FindUnder(box, "M_ObjectS")),
      dropItem(FindUnder(box, "DropItem")),
      noContinue(FindUnder(box, "NoContinue")),
      stageInfoBtn(FindUnder(box, "StageInfo")),
      costResS(FindUnder<engine::Sprite>(box, "NeedSprite2")),
      getS(FindUnder<engine::Sprite>(chestS.get(), "Get")),
      rewardCrystalS(FindUnder<engine::Sprite>(box, "Reward_Crystal")),
      clearS(FindUnder<engine::Sprite>(box, "TopTipSprite")),
      rarityS(FindUnder<engine::Sprite>(box, "RaritySprite")),
      stageEventS(FindUnder<engine::Sprite>(box, "MainStory")),
      doubleEff(FindUnder<engine::Sprite>(box, "DoubleSprite")),
      charPicTex(FindUnder<engine::TextureWidget>(box, "MainTexture")),
      mBtnScale(box ? box->getComponent<engine::ButtonScale>() : nullptr) {
    // The parts under the progress object never change, so they are found once rather than on every refill.
    for (std::size_t i = 0; i < progressData.size(); ++i)
        progressData[i] = TProgress(sProgress.get(), static_cast<int>(i) + 1);
}

void UI_ExploreList::TExplorListBox::SetStageData(const TExplorData& data, bool isMask) const {
    const TStageData& stage = GFunction::GetStageData(data.stageId);
    const TCommItemData& reward = stage.clearReward;
    // One object serves many stages as the list scrolls, so its name is rewritten to the current
    // stage id on each fill.
    if (engine::SceneObject* box = stageBox.get()) box->setName(std::to_string(data.stageId));
    // For a main story this still contains the '@' and the story text; SetStagePic cuts it apart
    // afterwards and therefore has to run later.
    kit::AssignText(stageNameL, data.MissionName);
    kit::AssignText(stageLvL, UI_ExploreList_Boxes_cpp::Decimal(u"", data.Level));
    // The reduced cost appears, in yellow, only when both bonus checks pass. Just one arm of the
    // choice is evaluated, so the shared buffer is written once.
    kit::AssignText(costAPL, GFunction::ChkBouns() && GFunction::ChkApBouns(stage.stageID)
                                 ? UI_ExploreList_Boxes_cpp::Decimal(u"[c][FFFF00]", GFunction::GetApBouns(data.CostAP))
                                 : UI_ExploreList_Boxes_cpp::Decimal(u"", data.CostAP));
    // Switching off the parent hides the resource sprite together with everything else grouped
    // under it.
    if (engine::Sprite* res = costResS.get())
        if (engine::SceneObject* holder = res->object().parent()) holder->setActive(false);
    // An item has a single kind, so at most one of these is true and exactly one of the three
    // reward displays is switched on.
    const bool money = reward.itemKind == UI_ExploreList_Boxes_cpp::kMoneyReward,
               skill = reward.itemKind == UI_ExploreList_Boxes_cpp::kSkillReward;
    kit::SetShown(rewardCrystalS, money);
    kit::SetShown(rewardSkill, skill);
    kit::SetShown(chestS, !money && !skill);
    if (engine::Sprite* mark = clearS.get()) {
        // A value of 2 turns the mark off and leaves its sprite name alone; 1 and 0 choose between
        // the two sprites.
        mark->setEnabled(data.TopTipSprite != 2);
        if (data.TopTipSprite != 2) mark->setSpriteName(data.TopTipSprite == 1 ? "UIw_02b" : "UIw_02a");
    }
    // The money branch does not touch getS, which lies under the chest that was just hidden; the
    // crystal shows the cleared state through its own sprite instead.
    if (money) {
        kit::SetSprite(rewardCrystalS, data.TopTipSprite == 1 ? "UIp_130b" : "UIp_130a");
    } else {
        GFunction::SetReward(chestS.get(), reward, false, false, false, false, false);
        kit::SetShown(getS, data.TopTipSprite == 1);
    }
    kit::SetShown(stageMask, isMask);
    // A masked box also loses its press animation.
    if (engine::ButtonScale* press = mBtnScale.get()) press->setEnabled(!isMask);
    kit::SetShown(dropItem, data.isDropItem);
    SetRewardNum(reward);
    kit::SetShown(noContinue, data.stageNextPlay == 1);
    kit::SetShown(stageInfoBtn, GFunction::HasStageLimit(data.stageId));
}

void UI_ExploreList::TExplorListBox::SetRewardNum(const TCommItemData& item) const {
    // The label is emptied, not skipped, or a recycled box would keep the amount of its previous
    // stage.
    if (!StageBoxMarks::ShowsAmount(item.itemKind)) {
        kit::AssignText(lblNum, u"");
        return;
    }
    std::u16string& text = UI_ExploreList_Boxes_cpp::Scratch();
    text.assign(u"X");
    // The amount is the item's second parameter; an amount of 5 reads "X5".
    engine::text::appendGroupedDecimal(text, item.itemPraAy[1]);
    kit::AssignText(lblNum, text);
}

// Slots count from 1 while the array counts from 0. A boxkind other than 0 or 1 writes nothing to
// the slots.
void UI_ExploreList::TExplorListBox::SetProgress(const TExplorData& data) const {
    for (std::size_t i = 0; i < progressData.size(); ++i) {
        const int idx = static_cast<int>(i) + 1;
        if (data.boxkind == 0)
            progressData[i].SetProgressData(data, idx);
        else if (data.boxkind == 1)
            progressData[i].SetRewardData(data, idx);
    }
}

void UI_ExploreList::TExplorListBox::SetStagePic(const TExplorData& data) const {
    // All four picture widgets are hidden first, so each case only has to show its own and an
    // unlisted kind shows none.
    kit::SetShown(storyTextL, false);
    kit::SetShown(rarityS, false);
    kit::SetShown(charPicTex, false);
    kit::SetShown(stageEventS, false);
    switch (data.mainpicturekind) {
        case 0:
            kit::SetShown(stageEventS, true);
            kit::SetSprite(stageEventS, "UIps_02");
            break;
        case 1: {
            kit::SetShown(charPicTex, true);
            kit::SetShown(storyTextL, true);
            const std::uint16_t character = UI_ExploreList_Boxes_cpp::StoryCharacter(data.stageId);
            GTextureSys::SetCharHeadTexEX(charPicTex.get(), character);
            kit::SetSprite(rarityS, GFunction::GetCharacterRarityPic(character));
            break;
        }
        case 2:
            kit::SetShown(stageEventS, true);
            kit::SetSprite(stageEventS, "UIps_05");
            break;
        case 3: {
            kit::SetShown(stageEventS, true);
            kit::SetSprite(stageEventS, "UIps_01");
            kit::SetShown(storyTextL, true);
            const std::u16string_view name = data.MissionName;
            // "Dawn@The road opens" splits at index 4 into the name "Dawn" and the story "The road
            // opens". Without an '@' the first substr returns the whole text, and the npos test
            // leaves the story empty; without that test npos + 1 would wrap to 0 and repeat the
            // name as the story.
            const std::size_t at = name.find(u'@');
            kit::AssignText(stageNameL, name.substr(0, at));
            kit::AssignText(storyTextL, at == std::u16string_view::npos ? std::u16string_view() : name.substr(at + 1));
            break;
        }
        case 4:
            kit::SetShown(stageEventS, true);
            kit::SetSprite(stageEventS, engine::text::toUtf8(GFunction::GetActIconResName(data.stageId)));
            break;
        default: break;
    }
}

void UI_ExploreList::TExplorListBox::SetBouns(bool isBouns) const {
    if (engine::Sprite* mark = doubleEff.get()) mark->object().setActive(isBouns);
}

bool UI_ExploreList::TExplorListBox::ChkStageMask() const {
    const engine::SceneObject* mask = stageMask.get();
    // The lock is read back from the widget SetStageData switched, using the mask's own flag and
    // not its parents'. A box without a mask object counts as unlocked.
    return mask && mask->activeSelf();
}

void UI_ExploreList::TExplorListBox::SetDoubleKind(int kind) const {
    // The kind is an index into the StageDouble flags and the sprite table alike; a value outside
    // the table leaves the mark unchanged.
    if (kind < 0 || kind >= static_cast<int>(StageBoxMarks::kBonusKinds)) return;
    kit::SetSprite(doubleEff, StageBoxMarks::kBonusMarkSprites[static_cast<std::size_t>(kind)]);
}

void UI_ExploreList::TExplorListBox::StopDoubleEff() {
    if (mDoubleEffTask) FrameTaskManager::StopCustomFrameTaskEx(mDoubleEffTask);
    // Clearing the handle makes a second call harmless, as happens when a stopped box is refilled.
    mDoubleEffTask = nullptr;
}

void UI_ExploreList::TExplorListBox::ClearReference() {
    StopDoubleEff();
    for (TProgress& p : progressData) p.ClearReference();
}

// ---- filling a box of the window ----

void UI_ExploreList::SetStageListData(TExplorListBox& nextObj, std::int32_t dataIdx, std::int32_t objIdx) {
    // Comes before the early returns, so that a box about to be hidden does not keep running the
    // cycle of its former entry.
    nextObj.StopDoubleEff();
    engine::SceneObject* obj = nextObj.stageBox.get();
    if (!obj) return;
    // With 3 entries, index 3 or -1 hides the box. The size is cast to a signed type so that the
    // comparison holds for negative indexes too.
    if (dataIdx < 0 || dataIdx >= static_cast<std::int32_t>(mExplorListData.size())) {
        obj->setActive(false);
        nextObj.dataIdx = -1;
        return;
    }
    obj->setActive(true);
    nextObj.dataIdx = dataIdx;
    // Taken as a non-const reference because the bonus branch below writes a flag back into the
    // entry.
    TExplorData& d = mExplorListData[static_cast<std::size_t>(dataIdx)];
    // The condition is worked out anew on each fill; a result of 2 means the stage is drawn
    // masked.
    const std::uint8_t cond = ChkStageCond(d.StageCond, d.stageId);
    nextObj.SetBouns(false);
    nextObj.SetStageData(d, cond == 2);
    nextObj.SetProgress(d);
    nextObj.SetStagePic(d);
    // Only an activity stage shows its time left; the others' labels are hidden, so their text is left.
    const bool timed = d.mainpicturekind == 4 && GFunction::GetActivityType(d.stageId) != 3;
    if (timed) kit::AssignText(nextObj.timeL, SwitchTimeFormat(d.TimeLeft));
    if (ChkStageDouble(d)) {
        // The seventh flag, for the item bonus, is refreshed here before the flags are counted, so
        // the count and the cycle see its current value.
        d.StageDouble[6] = ChkStageItemBouns(d) ? 1 : 0;
        nextObj.SetBouns(ChkDouble(d));
        // Flags {0, 0, 1, 0, 0, 0, 0} give a count of 1 and index 2, so SetDoubleKind(2) is
        // called. With a count of 0 no sprite is chosen and no cycle starts.
        const auto set = std::count(d.StageDouble.begin(), d.StageDouble.end(), 1);
        // With one bonus the mark simply shows it; with more it cycles through them.
        if (set == 1)
            nextObj.SetDoubleKind(
                static_cast<int>(std::find(d.StageDouble.begin(), d.StageDouble.end(), 1) - d.StageDouble.begin()));
        else if (set >= 2)
            nextObj.mDoubleEffTask =
                FrameTaskManager::StartFrameTaskEx(StageBoxMarks::PlayBonusMark(nextObj.doubleEff, d.StageDouble),
                                                   FrameTaskManager::FrameTaskResNotify(), this);
    }
    kit::SetShown(nextObj.timeL, timed);
    // The caller may pass a box that is not the one stored at objIdx; it is then copied into that
    // slot. This comes last so that the copy includes the new dataIdx and the handle of the cycle
    // just started. The address test skips a pointless self-copy.
    if (objIdx >= 0 && static_cast<std::size_t>(objIdx) < mExplorListBox.size() &&
        &mExplorListBox[static_cast<std::size_t>(objIdx)] != &nextObj)
        mExplorListBox[static_cast<std::size_t>(objIdx)] = nextObj;
}

// ---- the drop list ----

void UI_ExploreList::ShowDropItem(std::span<const TCommItemData> commData) {
    engine::SceneObject* sample = mDropItemSample.get();
    engine::SceneObject* parent = mDropItemListParent.get();
    if (!sample || !parent) return;
    // The tap handlers capture this reference and do nothing when it yields null at the time of
    // the tap.
    engine::Ref<UI_ExploreList> self(this);
    // Items are pooled and the pool only grows: with 3 present and 5 wanted, items "3" and "4" are
    // added. The name equals the index in mDropItemList and is what B_OpenDropItemInfo reads back,
    // so the order of the list must not change.
    for (std::size_t i = mDropItemList.size(); i < commData.size(); ++i) {
        engine::SceneObject* item = engine::scene::instantiate(*sample, parent, false);
        item->setName(std::to_string(i));
        engine::EventListener::get(*item).onClick = [self](engine::SceneObject* tapped) {
            if (UI_ExploreList* s = self.get()) s->B_OpenDropItemInfo(tapped);
        };
        mDropItemList.push_back(TDropItem{engine::Ref<engine::SceneObject>(item), {}});
    }
    const auto count = static_cast<std::int32_t>(commData.size());
    // Division rounded up: 5 items give (5 + 3) / 4 = 2 rows, and none give 0.
    const std::int32_t rows = (count + kDropColumns - 1) / kDropColumns;
    for (std::size_t i = 0; i < mDropItemList.size(); ++i) {
        TDropItem& drop = mDropItemList[i];
        engine::SceneObject* item = drop.mObj.get();
        if (!item) continue;
        // Surplus items from a longer earlier list are hidden and kept for reuse.
        item->setActive(i < commData.size());
        if (i >= commData.size()) continue;
        const auto col = static_cast<std::int32_t>(i) % kDropColumns;
        const auto row = static_cast<std::int32_t>(i) / kDropColumns;
        // Each row is centred on its own items, so a last row of one stands in the middle.
        const std::int32_t inRow = row == rows - 1 ? count - row * kDropColumns : kDropColumns;
        // With 5 items the first row is full, so item 0 gets x = (0 - 1.5) * 140 = -210 and y =
        // (0.5 - 0) * 185 = 92.5. Item 4 is alone in the second row and gets x = 0 and y = -92.5.
        const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.0f) * kDropSpacingX;
        const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * kDropSpacingY;
        item->transform().setLocalPosition({x, y, 0.0f});
        item->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // The item data is copied because the span belongs to the caller, while a tap may need the
        // data long after this call.
        drop.commItemData = commData[i];
        GFunction::SetReward(item, drop.commItemData, true, false, false, false, false);
    }
    kit::SetShown(mDropItem, true);
}

void UI_ExploreList::B_OpenDropItemInfo(engine::SceneObject* aObj) {
    if (!aObj) return;
    // The name set by ShowDropItem is turned back into an index, which is checked against the pool
    // before use.
    const std::int32_t idx = StringUtil::ToInt(aObj->name());
    if (idx < 0 || idx >= static_cast<std::int32_t>(mDropItemList.size())) return;
    GFunction::OpenRewardDetail(mDropItemList[static_cast<std::size_t>(idx)].commItemData,
                                UI_ExploreList_Boxes_cpp::kRewardDetailDepth);
}
