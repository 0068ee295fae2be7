// The square's stage page: the checks on entering it, the stage rows with their bonuses and times, entering a
// stage, the drop-item view and the limit button.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/explore/StageBoxMarks.h"
#include "ui/explore/UI_StageLimit.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/social/UI_FriendList.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace UI_EventSquare_Stages_cpp {

// Builds the stage page and carries a chosen stage through to partner selection. StagePage checks
// the chosen group, drops used-up stages, makes the rows and replays the saved scroll position;
// SetStageListData then fills a row, both here and when scrolling recycles it, so each part of a
// row must cope with what the previous stage left there. A row's object name is its stage id,
// which the click handlers read back. A click just asks the server: the reply leads to
// ReciveActStage, a slide out, and GoToStage, which makes the last checks. The drop view keeps its
// own cells and reuses them between openings.
static_assert(UI_EventSquare::BOUNS_KINDS == StageBoxMarks::kBonusKinds);

// Scene objects are switched directly, widgets through the object they sit on. The branch is
// chosen at compile time because a scene object is not reached through object(). An empty
// reference is skipped, so rows lacking an optional part need no test at the call.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (C* live = c.get()) {
        if constexpr (std::is_same_v<C, engine::SceneObject>)
            live->setActive(on);
        else
            live->object().setActive(on);
    }
}

// Has the parameter a message box callback takes; the answers themselves are not looked at.
void AskListAgain(const std::vector<std::int32_t>&) { GFunction::AskServerActStageList(); }

// A row refilled while the list scrolls writes its texts over the labels' own storage: one made for every stage
// passed would cost the scroll a heap block or more a row.
void ShowStageName(engine::Label& label, std::int32_t stageId) {
    const auto it = GData::mStageNameDic.find(stageId);
    if (it == GData::mStageNameDic.end()) {
        label.setText(GFunction::GetStageName(stageId));
        return;
    }
    // The name as GFunction::GetStageName gives it: the text before its first '@'.
    const std::u16string_view text = it->second.textStr.view();
    // Without an '@', find gives npos and substr keeps the whole text; "Forest@2" shows as
    // "Forest".
    label.assignText(text.substr(0, text.find(u'@')));
}

// Where a row's amount is written before its label takes it; grows to the longest amount once.
std::u16string gAmountText;

}  // namespace UI_EventSquare_Stages_cpp

// ---- rows ----

UI_EventSquare::TStageBox::TStageBox(engine::SceneObject* obj)
    : stageBox(obj),
      stageName(FindUnder<engine::Label>(obj, "StageName")),
      stageTime(FindUnder<engine::Label>(obj, "Timeleft")),
      stageLv(FindUnder<engine::Label>(obj, "LevelText")),
      topTip(FindUnder<engine::Sprite>(obj, "TopTipSprite")),
      stageDropItem(FindUnder(obj, "DropItem")),
      stageAPCost(FindUnder<engine::Label>(FindUnder(obj, "AP"), "NeedText1")),
      stageRewardGet(FindUnder(FindUnder(obj, "S_Reward"), "Get")),
      stageClearReward(FindUnder(obj, "S_Reward")),
      stageSkillReward(FindUnder(obj, "Reward_Skill")),
      stageCrystalReward(FindUnder<engine::Sprite>(obj, "Reward_Crystal")),
      stageItemCost(FindUnder(obj, "NeedObject2")),
      stageItemCostSpr(FindUnder<engine::Sprite>(FindUnder(obj, "NeedObject2"), "NeedSprite2")),
      stageItemCostNum(FindUnder<engine::Label>(FindUnder(obj, "NeedObject2"), "NeedText2")),
      doubleEff(FindUnder<engine::Sprite>(obj, "DoubleSprite")),
      charRarity(FindUnder<engine::Sprite>(obj, "RaritySprite")),
      storyTextL(FindUnder<engine::Label>(FindUnder(obj, "MainStory"), "MainText")),
      charPicTex(FindUnder<engine::TextureWidget>(obj, "MainTexture")),
      stageIcon(FindUnder<engine::Sprite>(obj, "MainStory")),
      lblNum(FindUnder<engine::Label>(obj, "L_Num")),
      progressType(FindUnder(FindUnder(obj, "ProgressParent"), "ProgressType")),
      progressParent(FindUnder(FindUnder(obj, "ProgressParent"), "Progress")),
      rewardItemParent(FindUnder(FindUnder(obj, "ProgressParent"), "Reward")),
      stageMask(FindUnder(obj, "Alpha")),
      noContinue(FindUnder(obj, "NoContinue")),
      stageInfoBtn(FindUnder(obj, "StageInfo")) {}

void UI_EventSquare::TStageBox::SetStageData(const TStageData& data, bool) {
    // The click handlers get the stage id from this name, so it has to follow the row's current
    // stage.
    if (stageBox) stageBox->setName(std::to_string(data.stageID));
    if (engine::Label* name = stageName.get()) UI_EventSquare_Stages_cpp::ShowStageName(*name, data.stageID);
    if (stageLv) stageLv->setText(engine::text::toString(static_cast<std::int32_t>(data.stageLevel)));
    UI_EventSquare_Stages_cpp::SetActive(stageDropItem, !data.rewardListAy.empty());
    if (stageAPCost) {
        if (GFunction::ChkBouns() && GFunction::ChkApBouns(data.stageID))
            stageAPCost->setText(u"[c][FFFF00]" + engine::text::toString(static_cast<std::int32_t>(
                                                      GFunction::GetApBouns(data.energyCost))));
        else
            stageAPCost->setText(engine::text::toString(static_cast<std::int32_t>(data.energyCost)));
    }
    UI_EventSquare_Stages_cpp::SetActive(stageItemCost, data.itemCost.itemKind != 0);
    const std::uint8_t kind = data.clearReward.itemKind;
    UI_EventSquare_Stages_cpp::SetActive(stageCrystalReward, kind == 2);
    UI_EventSquare_Stages_cpp::SetActive(stageSkillReward, kind == 10);
    // Exactly one of the three reward objects is on for a given kind: 2, 10, or the rest. All
    // three are set each time, since the row may have shown another kind before.
    UI_EventSquare_Stages_cpp::SetActive(stageClearReward, kind != 2 && kind != 10);
    const std::int32_t stageState = GFunction::GetStageState(data.stageID);
    // Decides how stageState is read further on. With clearTimes 0 it is a bit mask of collected
    // items; otherwise it is the number of clears done.
    const bool isReward = data.clearTimes == 0;
    SetClear(data.stageID, isReward, stageState, data.clearReward);
    SetStageProgress(data.stageID, isReward, stageState, data);
    UI_EventSquare_Stages_cpp::SetActive(noContinue, !GFunction::ChkStageIsReborn(data.stageID));
    UI_EventSquare_Stages_cpp::SetActive(stageInfoBtn, GFunction::HasStageLimit(data.stageID));
    SetRewardNum(data.clearReward);
    SetStagePic(data.stageID);
}

// Picks one of three looks: 1 when all is cleared, 2 when a collecting stage has been started, 0
// for the rest. Adding 128 flips bit 7, so the last test holds when bit 7 of the state is off:
// state 5 gives 133, whose bit 7 is set, and so look 2; state 128 gives 256, whose bit 7 is off,
// and so look 0.
void UI_EventSquare::TStageBox::SetClear(std::int32_t stageId, bool isReward, std::int32_t stageState,
                                         const TCommItemData& clearReward) {
    int cls = 0;
    if (GFunction::ChkStageAllClear(stageId))
        cls = 1;
    else if (stageState != 0 && isReward && ((stageState + 128) & 0x80) != 0)
        cls = 2;
    if (topTip) {
        // Look 2 has no tip at all. The sprite is enabled again for the others, as a recycled row
        // may have had it off.
        topTip->setEnabled(cls != 2);
        if (cls != 2) topTip->setSpriteName(cls == 1 ? "UIw_02b" : "UIw_02a");
    }
    if (clearReward.itemKind == 2) {
        if (stageCrystalReward) stageCrystalReward->setSpriteName(cls == 1 ? "UIp_130b" : "UIp_130a");
        // The reward cell and its mark below belong to stageClearReward, which SetStageData has
        // switched off for this kind.
        return;
    }
    GFunction::SetReward(stageClearReward.get(), clearReward, false, false, false, false, false);
    UI_EventSquare_Stages_cpp::SetActive(stageRewardGet, cls == 1);
}

// Shows one of three kinds of pip: an item for each entry of clearCollectItemAy when clearTimes is
// 0, a box for each allowed clear when it is above 0, or a single infinity mark when the count
// comes to nothing. A stage with three clears of which one is done gets one lit box and two unlit
// ones.
void UI_EventSquare::TStageBox::SetStageProgress(std::int32_t stageId, bool isReward, std::int32_t stageState,
                                                 const TStageData& data) {
    // The pips stay made: a row refilled while the list scrolls shows the ones it needs again instead of making
    // new objects for every stage it passes.
    for (TProgress& p : stageProgress) {
        // A pip whose object is gone is dropped here instead of becoming a spare.
        if (!p.mObj) continue;
        p.mObj->setActive(false);
        spareProgress.push_back(std::move(p));
    }
    stageProgress.clear();
    engine::SceneObject* type = progressType.get();
    if (!type) return;
    const int count = isReward ? static_cast<int>(data.clearCollectItemAy.size()) : data.clearTimes;
    const auto copyUnder = [&](const engine::Ref<engine::SceneObject>& parent) {
        engine::SceneObject* under = parent ? parent.get() : type->parent();
        for (auto it = spareProgress.begin(); it != spareProgress.end(); ++it) {
            // Item pips and clear boxes hang under different parents, and a spare is reused just
            // where it already hangs, so no object has to change parent.
            if (!it->mObj || it->mObj->parent() != under) continue;
            TProgress p = std::move(*it);
            // The erase invalidates the iterator, which does no harm because the lambda returns
            // without advancing it.
            spareProgress.erase(it);
            // Puts a reused pip back on the template's place. The infinity pip depends on this, as
            // its branch sets no position of its own.
            p.mObj->transform().setLocalPosition(type->transform().localPosition());
            return p;
        }
        engine::SceneObject* obj = engine::scene::instantiate(*type, under);
        TProgress p;
        p.mObj = obj;
        p.rewardItem = FindUnder<engine::Label>(obj, "RewardItem");
        p.ProgressBox = FindUnder<engine::Sprite>(obj, "ProgressBox");
        p.infinityS = FindUnder<engine::Sprite>(obj, "Infinity");
        return p;
    };
    if (count >= 1) {
        for (int i = 0; i < count; ++i) {
            TProgress p = copyUnder(isReward ? rewardItemParent : progressParent);
            engine::Vec3 pos = type->transform().localPosition();
            // Items stand 54 apart and clear boxes 30, so the third item lies 108 right of the
            // template and the third box 60.
            pos.x += static_cast<float>(i) * (isReward ? 54.0f : 30.0f);
            p.mObj->transform().setLocalPosition(pos);
            if (isReward)
                p.SetReward(data.clearCollectItemAy[static_cast<std::size_t>(i)], stageState, i);
            else
                p.SetProgress(i < stageState ? 1 : 0);
            // Switched on last, after the content is set; a spare was hidden when the previous
            // stage let it go.
            p.mObj->setActive(true);
            stageProgress.push_back(std::move(p));
        }
    } else {
        TProgress p = copyUnder(rewardItemParent);
        p.SetInfinity(GFunction::ChkStageAllClear(stageId));
        p.mObj->setActive(true);
        stageProgress.push_back(std::move(p));
    }
    progressLength = static_cast<std::int32_t>(stageProgress.size());
    // The template is a pattern for copies and stays hidden itself.
    UI_EventSquare_Stages_cpp::SetActive(progressType, false);
}

// Each of the three setters switches all three parts, because a spare pip may come back in another
// role: items and the infinity mark share a parent.
void UI_EventSquare::TProgress::SetProgress(int progressState) {
    UI_EventSquare_Stages_cpp::SetActive(rewardItem, false);
    UI_EventSquare_Stages_cpp::SetActive(infinityS, false);
    UI_EventSquare_Stages_cpp::SetActive(ProgressBox, true);
    if (ProgressBox) ProgressBox->setSpriteName(progressState == 1 ? "UIp_030b" : "UIp_030a");
}

void UI_EventSquare::TProgress::SetInfinity(bool isClear) {
    UI_EventSquare_Stages_cpp::SetActive(rewardItem, false);
    UI_EventSquare_Stages_cpp::SetActive(ProgressBox, false);
    UI_EventSquare_Stages_cpp::SetActive(infinityS, true);
    if (infinityS) infinityS->setSpriteName(isClear ? "UIp_030d" : "UIp_030c");
}

void UI_EventSquare::TProgress::SetReward(const TCommItemData& itemData, std::int32_t stageState, int idx) {
    UI_EventSquare_Stages_cpp::SetActive(rewardItem, true);
    UI_EventSquare_Stages_cpp::SetActive(infinityS, false);
    UI_EventSquare_Stages_cpp::SetActive(ProgressBox, false);
    // Bit idx of the state tells whether item idx was collected: state 5 is binary 101, so items 0
    // and 2 are collected and item 1 is not. The range keeps the shift inside 32 bits and off the
    // sign bit; an index outside it counts as not collected.
    const bool collected = idx >= 0 && idx < 31 && ((stageState >> idx) & 1) != 0;
    engine::Label* label = rewardItem.get();
    if (!label) return;
    label->setEnabled(collected);
    if (collected) return;
    // All direct children are on before the item is drawn, so the fill starts from the same state
    // whatever the pip showed before.
    for (engine::SceneObject* child : label->object().children()) child->setActive(true);
    GFunction::SetReward(&label->object(), itemData, false, false, false, false, false);
}

void UI_EventSquare::TStageBox::SetRewardNum(const TCommItemData& item) {
    engine::Label* label = lblNum.get();
    if (!label) return;
    std::u16string& amount = UI_EventSquare_Stages_cpp::gAmountText;
    // The buffer is shared by all rows and keeps its capacity, so it must be emptied on each call.
    // For a kind that shows no amount, the empty text also wipes what the label said for the
    // previous stage.
    amount.clear();
    if (StageBoxMarks::ShowsAmount(item.itemKind)) {
        amount += u'X';
        engine::text::appendGroupedDecimal(amount, item.itemPraAy[1]);
    }
    label->assignText(amount);
}

void UI_EventSquare::TStageBox::SetStagePic(std::int32_t stageId) {
    // The text sits under the same "MainStory" object that carries the icon, so switching the icon
    // on would bring the text with it unless its own object is off.
    UI_EventSquare_Stages_cpp::SetActive(storyTextL, false);
    UI_EventSquare_Stages_cpp::SetActive(charRarity, false);
    UI_EventSquare_Stages_cpp::SetActive(charPicTex, false);
    UI_EventSquare_Stages_cpp::SetActive(stageIcon, true);
    if (stageIcon) stageIcon->setSpriteName(engine::text::toUtf8(GFunction::GetActIconResName(stageId)));
}

void UI_EventSquare::TStageBox::SetBouns(bool isBouns) { UI_EventSquare_Stages_cpp::SetActive(doubleEff, isBouns); }

void UI_EventSquare::TStageBox::SetDoubleKind(int kind) {
    // A kind outside the mark table leaves the sprite as it was. The assertion at the top ties
    // BOUNS_KINDS to the table's size.
    if (kind < 0 || kind >= static_cast<int>(BOUNS_KINDS) || !doubleEff) return;
    doubleEff->setSpriteName(StageBoxMarks::kBonusMarkSprites[static_cast<std::size_t>(kind)]);
}

void UI_EventSquare::TStageBox::SetStageTime(double time) {
    if (!stageTime) return;
    // A negative time blanks the label, while 0 is still formatted as a time. Fractions are cut
    // off, so 59.9 shows as 59 seconds.
    stageTime->setText(time < 0 ? std::u16string() : GFunction::SwitchTimeFormat(static_cast<std::int64_t>(time)));
}

void UI_EventSquare::TStageBox::ClearReference() {
    // The cycle is stopped while the row still holds its handle; the assignment below drops that
    // handle with the other references.
    if (mDoubleEffTask) FrameTaskManager::StopCustomFrameTaskEx(mDoubleEffTask);
    *this = TStageBox(nullptr);
}

// ---- bonuses ----

void UI_EventSquare::SetStageBouns(std::int32_t stageId) {
    // Starts with all flags at 0, which is also what gets stored when no bonus is running or its
    // id is not in the table.
    TEventStageData rec;
    if (GData::mNowStageBounsId != 0) {
        const auto it = GData::mStageBounsDic.find(GData::mNowStageBounsId);
        if (it != GData::mStageBounsDic.end()) {
            const TStageBouns& b = it->second;
            rec.StageDouble[0] = GFunction::ChkApBouns(stageId) ? 1 : 0;
            // 100 is the neutral value: 150 sets the flag, 100 does not. The same holds for the
            // four flags below, while flag 0 asks about this very stage. Flag 6, the item bonus,
            // stays 0 until SetStageListData fills it.
            rec.StageDouble[1] = b.expBouns != 100 ? 1 : 0;
            rec.StageDouble[2] = b.rankExpBouns != 100 ? 1 : 0;
            rec.StageDouble[3] = b.battleDropBouns != 100 ? 1 : 0;
            rec.StageDouble[4] = b.moneyBouns != 100 ? 1 : 0;
            rec.StageDouble[5] = b.exploreBouns != 100 ? 1 : 0;
        }
    }
    // Replaces the stage's whole record, so flags of an earlier bonus do not linger.
    mEventStageDataDic[stageId] = rec;
}

void UI_EventSquare::SetStageItemBouns() {
    // Both lists are emptied before the id is tested, so the end of an item bonus leaves them
    // empty.
    mStageKindBouns.clear();
    mStageIdBouns.clear();
    const std::uint16_t id = GData::mNowStageItemBounsId;
    if (id == 0) return;
    // The value is a mask of stage kinds, bits 0 to 4: 18 is binary 10010 and yields kinds 1 and
    // 4.
    if (const auto it = GData::mStageKindItemBounsDic.find(id); it != GData::mStageKindItemBounsDic.end())
        for (int bit = 0; bit <= 4; ++bit)
            if ((it->second >> bit) & 1) mStageKindBouns.push_back(bit);
    if (const auto it = GData::mStageItemBounsDic.find(id); it != GData::mStageItemBounsDic.end())
        for (const std::int32_t stage : it->second) mStageIdBouns.push_back(stage);
}

// A stage qualifies by its kind or by its own id; either is enough. Reads the lists that
// SetStageItemBouns fills, so that has to run first.
bool UI_EventSquare::ChkStageItemBouns(std::int32_t stageId) const {
    const std::int32_t kind = GFunction::GetStageData(stageId).stageKind;
    return std::find(mStageKindBouns.begin(), mStageKindBouns.end(), kind) != mStageKindBouns.end() ||
           std::find(mStageIdBouns.begin(), mStageIdBouns.end(), stageId) != mStageIdBouns.end();
}

bool UI_EventSquare::ChkDouble(std::int32_t stageId) const {
    const auto it = mEventStageDataDic.find(stageId);
    if (it == mEventStageDataDic.end()) return false;
    return std::any_of(it->second.StageDouble.begin(), it->second.StageDouble.end(), [](int f) { return f == 1; });
}

// A wide first test, not a verdict on this stage: it also passes when the running item bonus
// covers any kind or has a stage list at all. SetStageListData then works out flag 6 for the stage
// and lets ChkDouble decide whether the mark shows.
bool UI_EventSquare::ChkStageDouble(std::int32_t stageId) const {
    if (ChkDouble(stageId)) return true;
    const std::uint16_t id = GData::mNowStageItemBounsId;
    if (id == 0) return false;
    // 0x1F covers the five kind bits that SetStageItemBouns reads; higher bits do not count.
    if (const auto it = GData::mStageKindItemBounsDic.find(id);
        it != GData::mStageKindItemBounsDic.end() && (it->second & 0x1F) != 0)
        return true;
    return GData::mStageItemBounsDic.find(id) != GData::mStageItemBounsDic.end();
}

// ---- the page ----

void UI_EventSquare::StagePage(bool localMove) {
    // The checks below need the group list, so the banner page is built first, without its slide,
    // when the stage page is opened directly. If there are still no banners, the checks are passed
    // over and ChosenGroup decides.
    if (mBannerList.empty()) BannerPage(false);
    if (!mBannerList.empty()) {
        const auto found = std::find_if(mBannerDataList.begin(), mBannerDataList.end(),
                                        [](const auto& g) { return g.groupId == mBannerIdxData.groupId; });
        // The three refusals run from the general to the special: group listed and within its
        // time, stages present, key still valid. Each returns before ClearBannerList, so the
        // banners stay behind the message.
        if (found == mBannerDataList.end() || !CheckGroupTime(*found)) {
            UI_MsgBox::ShowOk(EventTexts::GroupClosed, UI_EventSquare_Stages_cpp::AskListAgain);
            return;
        }
        if (found->stageList.empty()) {
            UI_MsgBox::ShowOk(EventTexts::NoStages, UI_EventSquare_Stages_cpp::AskListAgain);
            return;
        }
        if (found->IsKeyLock() && !CheckKeyTime(*found)) {
            // The id is captured by value because the box is answered later, when the iterator may
            // no longer be valid. For the same reason the screen is looked up again instead of
            // capturing it.
            UI_MsgBox::ShowOk(EventTexts::KeyTimeOver, [groupId = found->groupId](const std::vector<std::int32_t>&) {
                GData::mActGroupKeyTime.erase(groupId);
                if (IsExist()) Inst()->ResetBannerList();
            });
            return;
        }
        mBannerIdxData.mNowIndex = static_cast<std::int32_t>(found - mBannerDataList.begin());
    }
    ClearBannerList();
    TActStageGroupData* group = const_cast<TActStageGroupData*>(ChosenGroup());
    // No group listed at all: an empty page, with nothing to build rows from.
    if (!group) return;
    // Start of the countdown for all rows of this page, so it has to be set before the first row
    // is filled; SetStageListData subtracts the time passed since.
    GData::mActStageTimeTicks = GTimes::GetRealTimeTicks();
    // Used-up limited stages leave the list here and in the store until the next stage list.
    const std::size_t before = group->stageList.size();
    // Both conditions are needed: a stage with clearTimes 0 stays listed even when all is cleared,
    // and a limited one stays while clears are left.
    std::erase_if(group->stageList, [](std::int32_t id) {
        return GFunction::GetStageData(id).clearTimes != 0 && GFunction::ChkStageAllClear(id);
    });
    // The shorter list is written to the store by group id, so that a page rebuilt from there does
    // not bring the used-up stages back. The group's saved place is reset too, as its index was
    // counted on the longer list.
    if (group->stageList.size() != before) {
        for (TActStageGroupData& stored : GData::mActBannerList)
            if (stored.groupId == group->groupId) stored.stageList = group->stageList;
        ResetEntryOf(group->groupId);
    }
    const int n = std::min<int>(SHOW_BOX_COUNT, static_cast<int>(group->stageList.size()));
    for (int idx = 0; idx < n; ++idx) {
        if (!mStageBoxSample || !mStageListParent) break;
        engine::SceneObject* obj = engine::scene::instantiate(*mStageBoxSample, mStageListParent.get());
        obj->setName(std::to_string(idx));
        obj->setActive(true);
        obj->transform().setLocalPosition(
            {0.0f, BANNERLIST_ORI_POSITION_Y - static_cast<float>(idx) * STAGE_SPACING, 0.0f});
        // Rows are appended to a static list, so idx matches the row's place in it just when the
        // list was empty on entry. Growing the vector may move the rows, which is why back() is
        // taken anew each time and no reference is kept across turns.
        mStageBoxList.emplace_back(obj);
        SetStageListData(mStageBoxList.back(), idx, idx);
        BindClick(obj, &UI_EventSquare::B_StageClick);
        // The two buttons have handlers of their own, which climb from the button to its row to
        // find the stage.
        BindClick(mStageBoxList.back().stageDropItem.get(), &UI_EventSquare::B_DropItem);
        BindClick(mStageBoxList.back().stageInfoBtn.get(), &UI_EventSquare::B_StageInfo);
    }
    // A copy, or a default place at the top when the group has none saved.
    const TListIndexData e = ChosenStageState() ? *ChosenStageState() : TListIndexData{};
    mNowUpdateListCount = static_cast<int>(group->stageList.size());
    mNowUpdatePanel = mStagePanel;
    if (mStagePanel) {
        mStagePanel->object().transform().setLocalPosition({e.mListPos.x, e.mListPos.y, 0.0f});
        // Panel position and clip offset are opposite in y, which keeps the visible window still
        // while the content moves: a saved y of 460 gives a clip of -460, two stage rows of 230
        // down.
        mStagePanel->setClipOffset({0.0f, -e.mListPos.y});
    }
    mListIdx = e.mNowIndex;
    mMoveSpacing = STAGE_SPACING;
    // The new rows show entries 0 to 6 with row 0 on top, and these cursors say so. UpdateObjList
    // then treats the saved index as one jump from 0: with index 3 and enough stages, rows 0 to 2
    // go below row 6 and take entries 7, 8 and 9. Cursors left over from the banner page would
    // make it move the wrong rows.
    mChkDragClipOffset = 0.0f;
    mNowDataIdx = 0;
    mLastListIdx = 0;
    mObjListIdx = 0;
    UpdateObjList(EShowPage::STAGE_LIST);
    for (const TStageBox& row : mStageBoxList)
        if (engine::SceneObject* obj = row.stageBox.get()) {
            // Rows wait at x 1000, where the slide in begins. With localMove false no slide is
            // started here and they keep that x.
            engine::Vec3 p = obj->transform().localPosition();
            p.x = LIST_TWEEN_OUT_POSITION_X;
            obj->transform().setLocalPosition(p);
        }
    if (!localMove) return;
    // The fade begins at 0 as well; setting it now keeps the panel from showing at its old alpha
    // before the slide takes hold.
    if (mStagePanel) mStagePanel->setAlpha(0.0f);
    StartSlide(true, {});
}

// Fills a pooled row with entry dataIdx of the chosen group. The order matters: the old mark is
// hidden, the stage data written, the old icon cycle stopped, and the new mark chosen after that.
void UI_EventSquare::SetStageListData(TStageBox& row, int dataIdx, int objIdx) {
    ++mRefillCount;
    const TActStageGroupData* group = ChosenGroup();
    // An index outside the list leaves the row as it is.
    if (!group || dataIdx < 0 || static_cast<std::size_t>(dataIdx) >= group->stageList.size()) return;
    const std::int32_t stageId = group->stageList[static_cast<std::size_t>(dataIdx)];
    const TStageData& data = GFunction::GetStageData(stageId);
    if (row.stageBox) row.stageBox->setName(std::to_string(stageId));
    // Hidden first, so that a stage without a bonus does not show the mark of the stage this row
    // held before.
    row.SetBouns(false);
    row.SetStageData(data, false);
    // Stage time, counted on the real clock from when the page was built.
    if (GData::mActStageTimeTicks > 0)
        if (const auto t = GData::mActStageTime.find(stageId); t != GData::mActStageTime.end()) {
            const double elapsed = GTimes::SecondsSinceRealTicks(GData::mActStageTimeTicks);
            // With 600 seconds stored, 90 seconds after the page was built the row shows 510. Once
            // more than 600 have passed, the store is set to 0 and the row shows a zero time; the
            // next refill then finds a value below 1 and leaves the label blank.
            if (t->second < 1) {
                row.SetStageTime(-1);
            } else if (elapsed > t->second) {
                GData::mActStageTime[stageId] = 0;
                row.SetStageTime(0);
            } else {
                row.SetStageTime(t->second - elapsed);
            }
        }
    // Comes before the bonus test, so that a stage without a bonus ends the cycle too. Two cycles
    // at once would both change the same sprite.
    if (row.mDoubleEffTask) {
        FrameTaskManager::StopCustomFrameTaskEx(row.mDoubleEffTask);
        row.mDoubleEffTask.reset();
    }
    if (ChkStageDouble(stageId)) {
        // Creates an all-zero record when the stage has none, so flag 6 can be set on its own.
        TEventStageData& rec = mEventStageDataDic[stageId];
        rec.StageDouble[6] = ChkStageItemBouns(stageId) ? 1 : 0;
        row.SetBouns(ChkDouble(stageId));
        // One flag gives a fixed icon, two or more give a task that is handed all the flags to
        // show in turn, and none leaves the mark hidden, since ChkDouble was false above.
        const auto set = std::count(rec.StageDouble.begin(), rec.StageDouble.end(), 1);
        if (set == 1)
            for (std::size_t k = 0; k < rec.StageDouble.size(); ++k)
                if (rec.StageDouble[k] == 1) row.SetDoubleKind(static_cast<int>(k));
        if (set >= 2)
            row.mDoubleEffTask =
                FrameTaskManager::StartFrameTaskEx(StageBoxMarks::PlayBonusMark(row.doubleEff, rec.StageDouble),
                                                   FrameTaskManager::FrameTaskResNotify{}, this);
    }
    // Callers that pass the pooled row itself skip the copy; a row held elsewhere is copied into
    // its slot in the pool.
    if (objIdx >= 0 && static_cast<std::size_t>(objIdx) < mStageBoxList.size() &&
        &mStageBoxList[static_cast<std::size_t>(objIdx)] != &row)
        mStageBoxList[static_cast<std::size_t>(objIdx)] = row;
}

// ---- entering a stage ----

void UI_EventSquare::B_StageClick(engine::SceneObject* obj) {
    if (!obj) return;
    GoToActStage(SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj)));
}

// Only asks the server. The answer arrives as TActStageEntered, which mEnteredFollow passes to
// ReciveActStage while the screen is shown.
void UI_EventSquare::GoToActStage(std::int32_t stageId) {
    PacketData request;
    request.Push(stageId);
    GFunction::SendAndWait(request, 16, 3);
}

void UI_EventSquare::ReciveActStage(std::int32_t stageId) {
    mEnteredStage = stageId;
    // The bare this is good here because ListMoveTween runs the callback only after finding the
    // screen alive.
    StartSlide(false, [this, stageId] { GoToStage(stageId); });
}

void UI_EventSquare::GoToStage(std::int32_t stageId) {
    // Read before anything can change the choice, and captured by value, so a later answer
    // rebuilds the group the player was in. Without a saved state the banner's group id serves.
    const std::uint8_t chosen = ChosenStageState() ? ChosenStageState()->groupId : mBannerIdxData.groupId;
    const auto rebuildChosen = [chosen] {
        if (IsExist()) Inst()->ResetGroupList(chosen);
    };
    // By now the list has slid out, so a refusal must bring it back: both callbacks handed over
    // rebuild the group.
    if (GFunction::CheckBagIsFull(EBagType::None, rebuildChosen, rebuildChosen, 0, 1, true)) return;
    // During the novice phase the cost is not checked, and enough is not needed.
    if (!GData::mIsNovice) {
        bool enough = false;
        const std::uint8_t stageGroup = GFunction::GetActStageGroupId(stageId);
        const auto rebuild = [stageGroup] {
            if (ExistAndVisible()) Inst()->ResetGroupList(stageGroup);
        };
        GFunction::ChkStageCost(stageId, enough, rebuild, rebuild);
        // The cost check reports through enough and has the rebuild callbacks for the slid-out
        // page, so nothing more is done here.
        if (!enough) return;
    }
    // Saved after both checks, so a refused entry leaves the remembered place as it was. It must
    // happen before the page changes, while the panel still stands where the player left it.
    SaveStageListState(GFunction::GetActStageGroupId(stageId));
    GData::mBattleReturnEventStageID = stageId;
    // The friend list gets the stage before the page that opens the partner list is requested.
    UI_FriendList::SetStageData(stageId, GFunction::GetStageName(stageId));
    UI_MainBottom::Inst()->openLvAPage(
        EPage::SET_PARTNER, [] { UI_FriendList::OpenPartnerList(); },
        [] {
            if (UI_FriendList::IsExist()) UI_FriendList::Inst()->CloseFriendList();
        },
        u"", true, 1, true, true);
}

// ---- drops and limits ----

UI_EventSquare::TDropItem::TDropItem(engine::SceneObject* obj)
    : mObj(obj),
      gCard(FindUnder(obj, "G_Card")),
      rarityS(FindUnder<engine::Sprite>(obj, "S_Rarity")),
      charPicTex(FindUnder<engine::TextureWidget>(obj, "T_Card")),
      rewardS(FindUnder<engine::Sprite>(obj, "S_Reward")),
      gRewardS(FindUnder(obj, "G_Reward")) {}

void UI_EventSquare::B_DropItem(engine::SceneObject* obj) {
    // The button sits on its row: the row's name is the stage id.
    engine::SceneObject* row = obj;
    while (row && row->parent() != mStageListParent.get()) row = row->parent();
    // The climb ends with null when the button does not hang under the stage list, or when no
    // object was given.
    if (!row) return;
    const std::int32_t stageId = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(row));
    const auto& drops = GFunction::GetStageData(stageId).rewardListAy;
    ShowDropItem(std::vector<TCommItemData>(drops.begin(), drops.end()));
}

void UI_EventSquare::B_StageInfo(engine::SceneObject* obj) {
    engine::SceneObject* row = obj;
    while (row && row->parent() != mStageListParent.get()) row = row->parent();
    // Same climb as in B_DropItem, ending in null for an object outside the list.
    if (!row) return;
    UI_StageLimit::OpenStageAllLimit(SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(row)));
}

// Cells are kept between openings: the first ones are refilled and more are made when the new list
// is longer. Cells beyond a shorter list are not touched here; they stay hidden because
// B_CloseDropItem switched every cell off, so the view should be closed before it is opened for
// another stage.
void UI_EventSquare::ShowDropItem(const std::vector<TCommItemData>& items) {
    SceneObjectUtil::SetGobjActive(mDropItem, true);
    if (!mDropItemSample) return;
    const engine::Vec3 base = mDropItemSample->transform().localPosition();
    const std::size_t held = mDropItemList.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i < held) {
            TDropItem& cell = mDropItemList[i];
            GFunction::SetReward(cell.mObj.get(), items[i], false, false, false, false, false);
            cell.commItemData = items[i];
            SceneObjectUtil::SetGobjActive(cell.mObj, true);
            continue;
        }
        engine::SceneObject* obj = engine::scene::instantiate(*mDropItemSample, mDropItemListParent.get());
        const int col = static_cast<int>(i) % DROP_ITEMS_PER_ROW;
        const int line = static_cast<int>(i) / DROP_ITEMS_PER_ROW;
        obj->transform().setLocalPosition({base.x + DROP_ITEM_STEP_X * static_cast<float>(col),
                                           base.y + DROP_ITEM_STEP_Y * static_cast<float>(line), base.z});
        obj->setActive(true);
        // Cells are appended in order, so this name equals the cell's index in mDropItemList,
        // which B_OpenDropItemInfo reads back.
        obj->setName(std::to_string(i));
        TDropItem cell(obj);
        GFunction::SetReward(obj, items[i], false, false, false, false, false);
        cell.commItemData = items[i];
        mDropItemList.push_back(cell);
        // Bound once, when the cell is made; a refilled cell keeps its handler and its name.
        BindClick(obj, &UI_EventSquare::B_OpenDropItemInfo);
    }
}

void UI_EventSquare::B_OpenDropItemInfo(engine::SceneObject* obj) {
    if (!obj) return;
    const int idx = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    // Guards against a name that does not give a valid index and against cells already cleared.
    if (idx < 0 || static_cast<std::size_t>(idx) >= mDropItemList.size()) return;
    // Uses the item stored at the last fill, so a reused cell opens the details of what it shows
    // now.
    GFunction::OpenRewardDetail(mDropItemList[static_cast<std::size_t>(idx)].commItemData, DROP_DETAIL_DEPTH);
}

void UI_EventSquare::B_CloseDropItem(engine::SceneObject*) {
    // Hides the cells for the next opening; ClearDropItemList is what destroys them.
    for (TDropItem& cell : mDropItemList) SceneObjectUtil::SetGobjActive(cell.mObj, false);
    SceneObjectUtil::SetGobjActive(mDropItem, false);
}
