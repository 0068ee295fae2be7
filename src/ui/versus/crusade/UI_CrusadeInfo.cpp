/*
 * Fills the crusade page from GData::mPlayerCrusadeData and the act's tables each time it shows,
 * and opens the pages behind its buttons. SetUpText compares the number of bosses defeated with
 * the act's milestones to choose which reward to display, and MilestoneRewards applies the same
 * comparison to the whole list. The ranking takes two steps: the button only sends a request, and
 * the stored reply leads through mRankingFollow to GetRankList, which opens the board. The reward
 * list and the rank board both open through UI_MainBottom, which is given one action to open the
 * page and one to close it.
 */
#include "ui/versus/crusade/UI_CrusadeInfo.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/CrusadeTexts.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"
#include "ui/system/UI_Help.h"
#include "ui/versus/UI_RankList.h"

#include <functional>
#include <memory>

namespace UI_CrusadeInfo_cpp {

// Both list pages go through here so that they open with the same settings and differ only in page
// id and actions.
void OpenPage(EPage page, std::function<void()> open, std::function<void()> close) {
    UI_MainBottom::Inst()->openLvAPage(page, std::move(open), std::move(close), u"", true, 1, true, true);
}

}  // namespace UI_CrusadeInfo_cpp

void UI_CrusadeInfo::OnLoadComplete() {
    if (engine::SceneObject* info = FindInLayout("EventInfo")) {
        engine::SceneObject* banner = FindUnder(info, "Banner");
        mBannerTexture = FindUnder<engine::TextureWidget>(banner, "EventTexture");
        mBannerText = FindUnder<engine::Label>(banner, "SummaryLabel");
        engine::SceneObject* kill = FindUnder(info, "EnemyKill");
        mEnemyKillNum = FindUnder<engine::Label>(kill, "L_Num");
        mNextLabel = FindUnder<engine::Label>(kill, "L_Next");
        mInfoText = FindUnder<engine::Label>(FindUnder(info, "InfoFlame"), "TextLabel");
    }
    if (engine::SceneObject* sample = FindInLayout("RewardSample")) {
        mNextNum = FindUnder<engine::Label>(sample, "L_Num");
        mRewardObject = FindUnder(sample, "RewardObject");
        mRewardListBtn = FindUnder(sample, "B_RewardList");
        mRankListBtn = FindUnder(sample, "B_Ranking");
        mExchangeBtn = FindUnder(sample, "B_Exchang");
        mAllGetMask = FindUnder(sample, "Mask");
        mAllGetSprite = FindUnder(sample, "S_Get");
        // Mask and got mark start hidden; SetUpText switches them on only when every milestone has
        // been reached.
        SceneObjectUtil::SetGobjActive(mAllGetMask, false);
        SceneObjectUtil::SetGobjActive(mAllGetSprite, false);
    }
    mHelpBtn = FindInLayout("B_Help");
    BindClick(mRewardListBtn.get(), &UI_CrusadeInfo::OnClickRewardListBtn);
    BindClick(mRankListBtn.get(), &UI_CrusadeInfo::OnClickRankListBtn);
    BindClick(mExchangeBtn.get(), &UI_CrusadeInfo::OnClickExchangeBtn);
    BindClick(mHelpBtn.get(), &UI_CrusadeInfo::OnClickHelpBtn);
}

void UI_CrusadeInfo::OnShow(bool isShow) {
    if (isShow) SetUpText();
}

void UI_CrusadeInfo::SetUpText() {
    const TPlayerCrusadeData& crusade = GData::mPlayerCrusadeData;
    const TCrusadeTextData text = GFunction::GetCrusadeTextData(crusade.crusadeActId());
    // With no banner name the texture is left as it is. The name is converted because the texture
    // loader is given UTF-8. Loading runs as a frame task, so the picture may appear after the
    // texts.
    if (engine::TextureWidget* banner = mBannerTexture.get(); banner && !text.bannerName.view().empty())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(banner, engine::text::toUtf8(text.bannerName)));
    kit::SetText(mBannerText, text.actInfo.str());
    kit::SetText(mInfoText, text.actHint.str());
    kit::SetText(mEnemyKillNum, GFunction::GetFormatCommStr(CrusadeTexts::BossesDefeated, crusade.mBossCrusadedNum));
    // Kept in a local for the rest of the method, because next points into its milestone list.
    const TCrusadeData act = GFunction::GetCrusadeData(crusade.crusadeActId());
    const TCrusadeBossData* next = nullptr;
    // Takes the first milestone above the defeated count, which is the nearest one only if the
    // list is in ascending order. With milestones 5, 10 and 20 and 10 bosses defeated, 5 and 10
    // are passed over and 20 is chosen.
    for (const TCrusadeBossData& milestone : act.bossDataList) {
        if (milestone.crusadeCount <= crusade.mBossCrusadedNum) continue;
        next = &milestone;
        break;
    }
    // Also true for an act with no milestones at all, which is why the mask and got mark below
    // test next as well.
    const bool allGot = next == nullptr;
    // Once everything is reached the last milestone stays on display, covered by the mask and the
    // got mark. With 25 defeated in the example of 5, 10 and 20, that is 20.
    if (allGot && !act.bossDataList.empty()) next = &act.bossDataList.back();
    // An act without milestones has no reward to show: the count reads "─" and the reward is hidden.
    if (!next) {
        kit::SetText(mNextNum, u"─");
        SceneObjectUtil::SetGobjActive(mRewardObject, false);
    } else {
        kit::SetText(mNextNum, engine::text::format(u"{0}", next->crusadeCount) +
                                   GFunction::GetCommStr(CrusadeTexts::MilestoneBosses));
        SceneObjectUtil::SetGobjActive(mRewardObject, true);
        GFunction::SetReward(mRewardObject.get(), GFunction::GetPackageData(next->packageId).item, true, false, false,
                             true, false);
    }
    SceneObjectUtil::SetGobjActive(mAllGetMask, allGot && next);
    SceneObjectUtil::SetGobjActive(mAllGetSprite, allGot && next);
    // The caption announces a coming milestone, so it goes away both when all are reached and when
    // there are none.
    if (engine::Label* caption = mNextLabel.get()) caption->object().setActive(!allGot);
}

TCommRewardGrp UI_CrusadeInfo::MilestoneRewards() {
    const TPlayerCrusadeData& crusade = GData::mPlayerCrusadeData;
    TCommRewardGrp grp;
    grp.btnName = GFunction::GetCommStr(CrusadeTexts::RewardListButton);
    grp.infoText = GFunction::GetFormatCommStr(CrusadeTexts::BossesDefeated, crusade.mBossCrusadedNum);
    grp.rewardTitleFormat = GFunction::GetCommStr(CrusadeTexts::RewardTitle);
    // Reaching the exact count is enough: 10 defeated marks the milestone of 10 as got. This must
    // agree with the comparison in SetUpText, or page and list would contradict each other.
    for (const TCrusadeBossData& milestone : GFunction::GetCrusadeData(crusade.crusadeActId()).bossDataList)
        grp.rewardList.push_back({GFunction::GetPackageData(milestone.packageId).item, milestone.crusadeCount, 0,
                                  crusade.mBossCrusadedNum >= milestone.crusadeCount});
    return grp;
}

void UI_CrusadeInfo::OnClickRewardListBtn(engine::SceneObject*) {
    // Built at the moment of the click and captured by value, so the opening action owns its copy
    // and does not depend on this method still running.
    const TCommRewardGrp grp = MilestoneRewards();
    UI_CrusadeInfo_cpp::OpenPage(
        EPage::PVP_CLASS_REWARD_LIST, [grp] { UI_CommonRewardList::Inst()->OpenCommonRewardList(0, {grp}); },
        [] {
            // The list may already be gone when the page closes, so it is closed only if it
            // exists.
            if (UI_CommonRewardList::IsExist()) UI_CommonRewardList::Inst()->CloseUI();
        });
}

void UI_CrusadeInfo::OnClickRankListBtn(engine::SceneObject*) {
    // While a reply is outstanding the click is dropped, so repeated taps do not queue further
    // requests.
    if (GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>();
    request->Push(GData::mPlayerCrusadeData.crusadeRankSN);
    // Nothing opens here. The board follows when the ranking has been stored, and only if this
    // page is still shown, as mRankingFollow asks for EFollowWhen::Shown.
    GFunction::SendAndWait(request, 20, 9, true);
}

void UI_CrusadeInfo::GetRankList() {
    LogAction("GetRankList");
    // An empty ranking ends in a message box, and no page is opened for it.
    if (GData::mPlayerCrusadeData.crusadeRankList.empty()) {
        UI_MsgBox::ShowOk(CrusadeTexts::NoRanking);
        return;
    }
    // The opening action reads the ranking from GData when it runs, not when it is created, so it
    // shows whatever is stored at that time.
    UI_CrusadeInfo_cpp::OpenPage(
        EPage::PVP_CLASS_RANK_BOARD,
        [] { UI_RankList::Inst()->OpenCrusadeRankList(GData::mPlayerCrusadeData.crusadeRankList); },
        [] { UI_RankList::CloseAndDestroy(); });
}

void UI_CrusadeInfo::OnClickExchangeBtn(engine::SceneObject*) { UI_Store::OpenStore(EEntryType::Exchange, nullptr); }

void UI_CrusadeInfo::OnClickHelpBtn(engine::SceneObject*) {
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::CRUSADE);
}
