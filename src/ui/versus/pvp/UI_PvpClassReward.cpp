/*
 * Shows one of four reward lists by cloning hidden layout rows and stacking the clones downward at
 * computed heights. The caller's choice is stored first, and OnShow then clears the previous
 * clones, builds the chosen list from GData and returns the scroll bar to the start. Two layout
 * groups carry the four lists: one for the class rewards, the other shared by win, loss and
 * ranking, and each builder shows its own group and hides the other. Every clone is recorded in
 * one list, which is what makes clearing possible.
 */
#include "ui/versus/pvp/UI_PvpClassReward.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "rules/GFunction.h"
#include "rules/texts/ClassTexts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_LuckyBagContent.h"

#include <string>

namespace UI_PvpClassReward_cpp {

void SetItem(engine::SceneObject* row, const TCommItemData& item) {
    GFunction::SetReward(FindUnder(row, "RewardObject"), item, true, false, true, false, false);
}

// The win and loss tables hold bare bag ids, while SetItem draws a TCommItemData. This wraps an id
// so that bags go through the same drawing as the other rewards.
TCommItemData Bag(std::uint16_t id) {
    TCommItemData item;
    item.itemKind = static_cast<std::uint8_t>(ECommItmKind::LuckyBag);
    item.itemPraAy = {id, 1};
    return item;
}

}  // namespace UI_PvpClassReward_cpp

void UI_PvpClassReward::OnLoadComplete() {
    mInfoLabel = FindInLayout<engine::Label>("Grp_Info/L_Text");
    mSlideBar = FindInLayout<engine::ScrollBar>("SlideBar");
    mRankGrp = FindInLayout("ClippingGrp/Grp_Rank");
    mRankRow = FindInLayout("ClippingGrp/Grp_Rank/Grp_Rank");
    mTopTitle = FindInLayout("ClippingGrp/Grp_Rank/TitleTop");
    mTopRow = FindInLayout("ClippingGrp/Grp_Rank/Grp_Top");
    mWinLoseGrp = FindInLayout("ClippingGrp/Grp_WinLose");
    mTitle = FindInLayout("ClippingGrp/Grp_WinLose/Title");
    mRow = FindInLayout("ClippingGrp/Grp_WinLose/Grp");
    // These four serve only as models and stay hidden; Clone activates the copies. The top title
    // is not among them because it is never cloned, only moved into place and shown.
    for (const engine::Ref<engine::SceneObject>& t : {mRankRow, mTopRow, mTitle, mRow})
        SceneObjectUtil::SetGobjActive(t, false);
}

// The page has to be stored before Show, since OnShow chooses the list by it.
void UI_PvpClassReward::openPvpClassReward(EClassRewardPage newPage) {
    rewardPage = newPage;
    Show(true);
}

void UI_PvpClassReward::OnShow(bool isShow) {
    if (!isShow) return;
    // Must come before building, or the new list would be laid over the clones of the last one.
    ClearRows();
    switch (rewardPage) {
        case EClassRewardPage::Rank: OpenRewardRank(); break;
        case EClassRewardPage::Win: OpenRewardWinLose(true); break;
        case EClassRewardPage::Lose: OpenRewardWinLose(false); break;
        case EClassRewardPage::Ranking: OpenRewardRanking(); break;
        default:
            SceneObjectUtil::SetGobjActive(mRankGrp, false);
            SceneObjectUtil::SetGobjActive(mWinLoseGrp, false);
            break;
    }
    if (engine::ScrollBar* bar = mSlideBar.get()) bar->setValue(0.0f);
}

// Also closes three other windows, so that none of them outlasts this page.
void UI_PvpClassReward::onDestroy() {
    ClearRows();
    UI_CharacterInfomationMini::CloseAndDestroy();
    UI_CommonUI::CloseAndDestroy();
    UI_LuckyBagContent::CloseAndDestroy();
    UISingleton<UI_PvpClassReward>::onDestroy();
}

// Only clones are in this list, so the templates survive and can be copied again for the next
// page.
void UI_PvpClassReward::ClearRows() {
    for (engine::Ref<engine::SceneObject>& obj : mRewardObjList)
        if (engine::SceneObject* o = obj.get()) engine::scene::destroy(o);
    mRewardObjList.clear();
}

// The template must not be null; the builders check theirs beforehand. The copy gets the same
// parent, so the position is in the template's own coordinates. It is activated because the
// template is hidden, and recorded so that ClearRows destroys it.
engine::SceneObject* UI_PvpClassReward::Clone(engine::SceneObject* tmpl, const engine::Vec3& pos) {
    engine::Transform* parent = tmpl->transform().parent();
    engine::SceneObject* obj = engine::scene::instantiate(*tmpl, parent ? &parent->object() : nullptr);
    obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform().setLocalPosition(pos);
    obj->setActive(true);
    mRewardObjList.emplace_back(obj);
    return obj;
}

void UI_PvpClassReward::OpenRewardRank() {
    const TPvpData& pvp = GData::mPvpData;
    if (engine::Label* info = mInfoLabel.get())
        info->setText(engine::text::format(GFunction::GetCommStr(ClassTexts::RewardClassInfo), pvp.classVal));
    engine::SceneObject* rowT = mRankRow.get();
    engine::SceneObject* title = mTopTitle.get();
    engine::SceneObject* topT = mTopRow.get();
    if (!rowT || !title || !topT) return;
    const engine::Vec3 p = rowT->transform().localPosition();
    engine::Vec3 last = p;
    const std::vector<TClassReward>& ranks = GData::mClassRewardRank;
    for (std::size_t k = 0; k < ranks.size(); ++k) {
        // Reads the table from its end, so the last entry appears at the top. With three entries
        // the indices are 2, 1, 0, at 0, 175 and 350 below the template. An empty table never
        // enters the loop, so the subtraction cannot wrap.
        const TClassReward& r = ranks[ranks.size() - 1 - k];
        last = {p.x, p.y - RANK_OBJ_HEIGHT * static_cast<float>(k), p.z};
        engine::SceneObject* row = Clone(rowT, last);
        kit::SetText(row, "L_1", GFunction::GetCommStr(ClassTexts::ClassLevel));
        kit::SetText(row, "L_Num", engine::text::format(u"{0}", r.parms));
        UI_PvpClassReward_cpp::SetItem(row, r.commItem);
        // Marks each level already reached: at class 5 the rows for 5 and lower are marked.
        if (engine::SceneObject* got = FindUnder(row, "Get")) got->setActive(pvp.classVal >= r.parms);
    }
    // The title follows the last row, so its place depends on the table's length. With three rows
    // it lies 350 + 120 = 470 below the template, and the first top row another 115 down, at 585.
    // Without rows it lies 120 below.
    title->transform().setLocalPosition({last.x, last.y - RANK_TITLE_HEIGHT, last.z});
    title->setActive(true);
    const engine::Vec3 t = title->transform().localPosition() - engine::Vec3{0.0f, RANK_TITLE_FIX, 0.0f};
    const std::vector<TClassReward>& tops = GData::mClassRewardTop;
    for (std::size_t k = 0; k < tops.size(); ++k) {
        const TClassReward& r = tops[tops.size() - 1 - k];
        engine::SceneObject* row = Clone(topT, {t.x, t.y - RANK_OBJ_HEIGHT * static_cast<float>(k), t.z});
        // Turns the entry's number into a step above the class rows, using how many of them there
        // are: with 10 class rewards, a value of 13 gives +2. The size is cast so that the
        // subtraction stays signed.
        kit::SetText(row, "L_Num",
                     u"+" + engine::text::format(u"{0}", r.parms - 1 - static_cast<std::int32_t>(ranks.size())));
        UI_PvpClassReward_cpp::SetItem(row, r.commItem);
    }
    SceneObjectUtil::SetGobjActive(mRankGrp, true);
    SceneObjectUtil::SetGobjActive(mWinLoseGrp, false);
}

// One running height places titles and bags alike. An entry with two bags has its title at 350 and
// the bags at 250 and 75, and the next title comes at -35. An entry without bags takes up only the
// title's 100.
void UI_PvpClassReward::OpenRewardWinLose(bool win) {
    if (engine::Label* info = mInfoLabel.get())
        info->setText(engine::text::format(GFunction::GetCommStr(ClassTexts::RewardRankInfo), GData::mPvpData.rank));
    engine::SceneObject* titleT = mTitle.get();
    engine::SceneObject* rowT = mRow.get();
    if (!titleT || !rowT) return;
    const std::vector<TClassLuckyBag>& list = win ? GData::mClassRewardWin : GData::mClassRewardLose;
    float y = WIN_LOSE_START_HEIGHT;
    std::int32_t previous = 0;
    for (const TClassLuckyBag& entry : list) {
        engine::Vec3 at = titleT->transform().localPosition();
        at.y = y;
        engine::SceneObject* title = Clone(titleT, at);
        // An entry stores only the end of its range; the start is the previous end plus one. Ends
        // of 10 and 50 read as 1 to 10 and 11 to 50, which needs the table in rising order.
        kit::SetText(title, "L_Top1",
                     engine::text::format(GFunction::GetCommStr(ClassTexts::RewardRange), previous + 1, entry.rank));
        previous = entry.rank;
        y -= WIN_LOSE_TITLE_OBJ_HEIGHT;
        for (std::size_t b = 0; b < entry.luckyBag.size(); ++b) {
            engine::Vec3 rowAt = rowT->transform().localPosition();
            rowAt.y = y;
            engine::SceneObject* row = Clone(rowT, rowAt);
            UI_PvpClassReward_cpp::SetItem(row, UI_PvpClassReward_cpp::Bag(entry.luckyBag[b]));
            // The last bag of an entry is followed by a title and not by another bag, hence the
            // smaller step.
            y -= b + 1 < entry.luckyBag.size() ? WIN_LOSE_OBJ_HEIGHT : WIN_LOSE_OBJ_TITLE_HEIGHT;
        }
    }
    SceneObjectUtil::SetGobjActive(mRankGrp, false);
    SceneObjectUtil::SetGobjActive(mWinLoseGrp, true);
}

void UI_PvpClassReward::OpenRewardRanking() {
    if (engine::Label* info = mInfoLabel.get())
        info->setText(engine::text::format(GFunction::GetCommStr(ClassTexts::RewardRankInfo), GData::mPvpData.rank));
    engine::SceneObject* titleT = mTitle.get();
    engine::SceneObject* rowT = mRow.get();
    if (!titleT || !rowT) return;
    float y = WIN_LOSE_START_HEIGHT;
    std::int32_t previous = 0;
    for (const TClassReward& entry : GData::mClassRewardRanking) {
        engine::Vec3 at = titleT->transform().localPosition();
        at.y = y;
        engine::SceneObject* title = Clone(titleT, at);
        const std::u16string text =
            previous + 1 == entry.parms
                ? engine::text::format(GFunction::GetCommStr(ClassTexts::RewardOnePlace), previous + 1)
                : engine::text::format(GFunction::GetCommStr(ClassTexts::RewardPlaces), previous + 1, entry.parms);
        kit::SetText(title, "L_Top1", text);
        previous = entry.parms;
        engine::Vec3 rowAt = rowT->transform().localPosition();
        // Each range has exactly one reward, 100 below its title, so a fixed step suffices: titles
        // at 350, 140 and -70, rewards at 250, 40 and -170.
        rowAt.y = y - WIN_LOSE_TITLE_OBJ_HEIGHT;
        UI_PvpClassReward_cpp::SetItem(Clone(rowT, rowAt), entry.commItem);
        y -= RANKING_STEP;
    }
    SceneObjectUtil::SetGobjActive(mRankGrp, false);
    SceneObjectUtil::SetGobjActive(mWinLoseGrp, true);
}
