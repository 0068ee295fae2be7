/*
 * Shows the level reward steps of one series at a time, sells the series and claims its steps.
 * mNowSN, the chosen series, drives everything: InitUI draws the header, price and tabs from it,
 * and SetList sorts its steps into mRewardDataList and builds a fixed pool of rows. While the list
 * scrolls, update works out the first visible step and UpdateObjList moves pooled rows to the
 * other end and refills them through FillRow. A claim reads its level from the row's name, and a
 * successful reply stores that level and rebuilds the list.
 */
#include "ui/event/UI_LvPresent.h"

#include "app/PlatformCalls.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace UI_LvPresent_cpp {

const engine::Color kSelectedTab{0.576f, 0.941f, 0.992f, 1.0f};

// A whole decimal byte, or nothing: a name such as "20x" or "300" names no level.
std::optional<std::uint8_t> ParseByte(std::string_view text) {
    // The byte type makes from_chars itself report 300 as out of range. For "20x" it stops at the
    // x, so the end test is what rejects trailing text.
    std::uint8_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Null means no such series. The pointer leads into GData's own table, so callers use it within
// the call and do not keep it.
const engine::TableVec<TLvPresent>* SeriesOf(std::uint8_t sn) {
    const auto it = GData::mLvPresentDataDic.find(sn);
    return it == GData::mLvPresentDataDic.end() ? nullptr : &it->second;
}

}  // namespace UI_LvPresent_cpp

void UI_LvPresent::TButton::SetBtnState(bool isOpen) {
    mBtnState = isOpen;
    if (engine::Sprite* bak = mBtnBak.get())
        bak->setColor(isOpen ? UI_LvPresent_cpp::kSelectedTab : engine::Color::white);
}

void UI_LvPresent::TButton::SetBtnLabel(const std::u16string& text) {
    if (engine::Label* label = mBtnLabel.get()) label->setText(text);
}

// ---- entry points ----

void UI_LvPresent::OpenLvPresent() {
    UI_LvPresent* screen = Inst();
    // Series 1 is the fallback. The loop replaces it with the first series that has a collected
    // level of at least 1; if none has, series 1 stays chosen.
    screen->mNowSN = 1;
    for (const auto& [sn, data] : GData::mNowLvPresentData) {
        (void)data;
        screen->mIsGetLv = GFunction::GetNowPresentLv(sn);
        if (screen->mIsGetLv >= 1) {
            screen->mNowSN = sn;
            break;
        }
    }
    screen->Show(true);
}

void UI_LvPresent::OnLoadComplete() {
    // Each entry gives a series number and the id of its info text, which InitUI looks up; entries
    // with text id 0 are skipped there. The loop below pads the list to the number of series in
    // the table.
    mPresentInfo = {{1, 50206, 21}, {2, 50279, 28}};
    for (std::size_t i = mPresentInfo.size(); i < GData::mLvPresentDataDic.size(); ++i) mPresentInfo.push_back({});
    if (engine::SceneObject* tabs = FindInLayout("Button")) {
        // The tabs are the children of one node, kept in child order. InitUI relies on that order
        // when it treats index 1 specially.
        for (engine::SceneObject* tab : tabs->children()) {
            TButton button;
            button.mBtnObj = tab;
            button.mBtnBak = FindUnder<engine::Sprite>(tab, "Background");
            button.mBtnLabel = FindUnder<engine::Label>(tab, "Label");
            BindClick(tab, &UI_LvPresent::B_SwitchPage);
            mPersentBtn.push_back(std::move(button));
        }
    }
    mBuyBtn = FindInLayout("B_Buy");
    BindClick(mBuyBtn.get(), &UI_LvPresent::B_BuyProduct);
    mPriceL = FindUnder<engine::Label>(mBuyBtn.get(), "PayText");
    mInfoL = FindInLayout<engine::Label>("InfoText");
    mListPanel = FindInLayout<engine::Panel>("RewardList");
    mListPanelView = FindInLayout<engine::ScrollView>("RewardList");
    mBoxSample = FindInLayout("RewardList/RewardBoxSample");
    mBottomObj = FindInLayout("RewardList/BottomObject");
    // The sample is only a template for SetList to clone and is kept hidden so that it does not
    // appear as a row.
    SceneObjectUtil::SetGobjActive(mBoxSample, false);
}

void UI_LvPresent::OnShow(bool isShow) {
    if (isShow) {
        InitUI();
        SetList();
        return;
    }
    // The rows are only hidden here; the next show destroys them and builds new ones in SetList.
    for (TRewardBox& box : mRewardBoxList) SceneObjectUtil::SetGobjActive(box.mObj, false);
}

void UI_LvPresent::B_SwitchPage(engine::SceneObject* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    const std::size_t at = name.rfind('_');
    // The digits after the last underscore of the tab's name are the series number, so a tab
    // ending in "_2" opens series 2. A name without an underscore or with other text after it
    // changes nothing.
    const auto sn = at == std::string::npos ? std::nullopt : UI_LvPresent_cpp::ParseByte(name.substr(at + 1));
    if (!sn) return;
    mNowSN = *sn;
    InitUI();
    SetList();
}

void UI_LvPresent::B_BuyProduct(engine::SceneObject*) {
    const auto pid = GData::mLvPresentPID.find(mNowSN);
    // The same product test as in InitUI, so a click without a product id does not reach the
    // platform's purchase call.
    if (pid == GData::mLvPresentPID.end() || pid->second.empty()) return;
    mBuySN = mNowSN;
    PlatformCalls::BuyProduct(pid->second, ECashFlowType::None);
}

void UI_LvPresent::ReveiveBuy() {
    LogAction("ReveiveBuy");
    // The header comes first and the rows after it: a purchase changes the buy button and the
    // second tab as well as the state of each row.
    InitUI();
    SetList();
}

// ---- the header ----

void UI_LvPresent::InitUI() {
    const bool bought = GFunction::ChkBuyLvPresent(mNowSN);
    const engine::TableVec<TLvPresent>* series = UI_LvPresent_cpp::SeriesOf(mNowSN);
    // The last step's level goes into the info text, which relies on the table listing the steps
    // in rising order. A missing or empty series gives 0.
    const std::int32_t topLv = series && !series->empty() ? series->back().playerLv : 0;
    for (const TPresentInfo& info : mPresentInfo)
        if (info.presentSN == mNowSN && info.commStrId != 0)
            if (engine::Label* l = mInfoL.get()) l->setText(GFunction::GetFormatCommStr(info.commStrId, topLv));
    // No buy button for a series the server gave no state or the tables no product: there is nothing to buy.
    const auto pid = GData::mLvPresentPID.find(mNowSN);
    const bool buyable = !bought && GData::mNowLvPresentData.contains(mNowSN) && pid != GData::mLvPresentPID.end() &&
                         !pid->second.empty();
    SceneObjectUtil::SetGobjActive(mBuyBtn, buyable);
    if (buyable) {
        // pid is dereferenced only under buyable, which already includes the test that the product
        // was found.
        TCashFlowData product;
        GData::GetCashFlowData(pid->second, product);
        if (engine::Label* l = mPriceL.get())
            l->setText(GFunction::GetCommStr(ShopTexts::PriceTitle) + engine::text::format(u"{0}", product.Price));
    }
    for (std::size_t i = 0; i < mPersentBtn.size(); ++i) {
        TButton& tab = mPersentBtn[i];
        // The second tab appears only once series 1 has been bought.
        if (i == 1) SceneObjectUtil::SetGobjActive(tab.mBtnObj, GFunction::ChkBuyLvPresent(1));
        const std::string& name = tab.mBtnObj ? tab.mBtnObj->name() : std::string();
        const std::size_t at = name.rfind('_');
        const auto sn = at == std::string::npos ? std::nullopt : UI_LvPresent_cpp::ParseByte(name.substr(at + 1));
        // The tab's number is parsed as in B_SwitchPage, so the highlight and the click agree. A
        // tab without a valid number is never highlighted.
        tab.SetBtnState(sn && *sn == mNowSN);
    }
}

// ---- the list ----

void UI_LvPresent::SetList() {
    // The old rows are destroyed before their references are dropped, since clearing the vector
    // first would leave no way to reach them.
    for (TRewardBox& box : mRewardBoxList)
        if (engine::SceneObject* obj = box.mObj.get()) engine::scene::destroy(obj);
    mRewardBoxList.clear();
    mRewardDataList.clear();
    // All scroll counters restart together: the pool's top slot, the entry it shows and the last
    // index must describe the same unscrolled list, or UpdateObjList would move the wrong rows.
    mListIdx = mLastListIdx = mNowDataIdx = mObjListIdx = 0;
    const std::uint8_t collected = GFunction::GetNowPresentLv(mNowSN);
    if (const engine::TableVec<TLvPresent>* series = UI_LvPresent_cpp::SeriesOf(mNowSN)) {
        // Steps still open come first and collected ones last, each group in table order. With
        // steps 5, 10, 15 and 20 and level 10 collected, the list is 15, 20, 5, 10. FillRow counts
        // on this, as entry 0 is then the next step to claim.
        for (const TLvPresent& p : *series)
            if (p.playerLv > collected) mRewardDataList.push_back(p);
        for (const TLvPresent& p : *series)
            if (p.playerLv <= collected) mRewardDataList.push_back(p);
    }
    const std::size_t entries = mRewardDataList.size();
    engine::SceneObject* sample = mBoxSample.get();
    engine::SceneObject* listRoot = mListPanel ? &mListPanel->object() : nullptr;
    // At most SHOW_BOX_COUNT rows are made however long the list is; UpdateObjList reuses them for
    // the rest. Without the sample or the panel no row is made.
    for (std::size_t i = 0; sample && listRoot && i < std::min<std::size_t>(entries, SHOW_BOX_COUNT); ++i) {
        engine::SceneObject* obj = engine::scene::instantiate(*sample, listRoot);
        // A provisional name: FillRow replaces it with the step's level, which B_GetReward reads
        // back.
        obj->setName(std::to_string(i));
        obj->transform().setLocalPosition({0.0f, BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(i), 0.0f});
        obj->setActive(true);
        TRewardBox box;
        box.mObj = obj;
        box.boxMask = FindUnder(obj, "Mask");
        box.getBtn = FindUnder(obj, "B_Clear");
        box.getBtnL = FindUnder<engine::Label>(box.getBtn.get(), "Label");
        box.mStateL = FindUnder<engine::Label>(obj, "L_State");
        box.rewardInfoL = FindUnder<engine::Label>(obj, "L_InfoText");
        box.rewardObj = FindUnder(obj, "G_Reward");
        BindClick(box.getBtn.get(), &UI_LvPresent::B_GetReward);
        mRewardBoxList.push_back(std::move(box));
    }
    if (engine::SceneObject* bottom = mBottomObj.get()) {
        // The end marker stretches the content to the full list although only the pooled rows
        // exist. With 12 entries and a full pool it sits 12 spacings below the first row, less 80
        // units. A list shorter than the pool leaves it at the first row's height.
        const float y = entries >= static_cast<std::size_t>(SHOW_BOX_COUNT)
                            ? BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(entries) + 80.0f
                            : BOX_INIT_POS_Y;
        bottom->transform().setLocalPosition({0.0f, y, 0.0f});
    }
    SceneObjectUtil::SetGobjActive(mBoxSample, false);
    // Back to the top once the new rows stand: measured before, the list's content would be the end marker alone
    // and the first row would go up under the panel's top edge.
    if (engine::ScrollView* view = mListPanelView.get()) view->resetPosition();
    // The reference offset is taken after the reset to the top, because update measures the
    // scrolled distance from it.
    if (engine::Panel* panel = mListPanel.get()) mOriClipOffset = mChkDragClipOffset = panel->clipOffset().y;
    mNowUpdateListCount = static_cast<std::int32_t>(entries);
    // Nothing is scrolled yet, so pool slot i shows entry i.
    for (std::size_t i = 0; i < mRewardBoxList.size(); ++i) FillRow(mRewardBoxList[i], i);
    if (engine::ScrollView* view = mListPanelView.get()) view->updateScrollbars(true);
}

void UI_LvPresent::FillRow(TRewardBox& box, std::size_t entry) {
    if (entry >= mRewardDataList.size()) return;
    const TLvPresent& step = mRewardDataList[entry];
    const bool bought = GFunction::ChkBuyLvPresent(mNowSN);
    // On a series that was not bought no step counts as collected, whatever level is stored.
    const bool collected = bought && GFunction::GetNowPresentLv(mNowSN) >= step.playerLv;
    // Steps are claimed in order: only the head of the list can be claimed, and SetList puts the
    // lowest open step there.
    const bool claimable = entry == 0;
    if (engine::SceneObject* obj = box.mObj.get()) obj->setName(std::to_string(step.playerLv));
    // The mask is lifted only from a claimable row of a bought series; the branches below put it
    // back if the player's level is too low.
    SceneObjectUtil::SetGobjActive(box.boxMask, !(bought && claimable && !collected));
    if (engine::Label* l = box.mStateL.get()) l->setText(u"");
    if (engine::Label* l = box.rewardInfoL.get())
        l->setText(GFunction::GetFormatCommStr(EventTexts::LevelRewardStep, step.playerLv));
    // The row may have shown another step before, so its reward is set on each fill, like its name
    // and texts.
    if (engine::SceneObject* reward = box.rewardObj.get())
        GFunction::SetReward(reward, step.rewardData, false, true, true, false, false);
    const auto button = [&box](bool shown, bool enabled) {
        SceneObjectUtil::SetGobjActive(box.getBtn, shown);
        if (box.getBtn) EnableBtn(box.getBtn.get(), enabled);
    };
    const auto state = [&box](std::int32_t text) {
        if (engine::Label* l = box.mStateL.get()) l->setText(GFunction::GetCommStr(text));
    };
    const auto caption = [&box](std::int32_t text) {
        if (engine::Label* l = box.getBtnL.get()) l->setText(GFunction::GetCommStr(text));
    };
    // The order of these tests decides the row. With the list 15, 20, 5, 10 in a bought series, a
    // player at level 20 sees 15 claimable, 20 as not yet and 5 and 10 as collected. At level 12,
    // both 15 and 20 show the level as too low.
    if (!bought) {
        SceneObjectUtil::SetGobjActive(box.boxMask, true);
        button(false, false);
    } else if (GData::mRoleData.roleLV < step.playerLv) {
        SceneObjectUtil::SetGobjActive(box.boxMask, true);
        button(false, false);
        state(EventTexts::LevelRewardLevelLow);
    } else if (claimable && !collected) {
        button(true, true);
        caption(EventTexts::LevelRewardClaim);
    } else if (collected) {
        // Once every step is collected, entry 0 also ends up here, since the claim branch above
        // requires an uncollected step.
        button(true, false);
        caption(EventTexts::LevelRewardCollected);
    } else {
        button(false, false);
        state(EventTexts::LevelRewardNotYet);
    }
}

// ---- a claim ----

void UI_LvPresent::B_GetReward(engine::SceneObject* obj) {
    // One request at a time: a second click during the wait would overwrite mChooseNowLv, which
    // the reply still needs.
    if (GFunction::IsWaitServer()) return;
    AudioSys::Inst()->PlaySound(SE_GET);
    // The button must be a direct child of its row, because its parent's name is taken as the
    // level.
    engine::SceneObject* row = obj && obj->transform().parent() ? &obj->transform().parent()->object() : nullptr;
    const auto level = row ? UI_LvPresent_cpp::ParseByte(row->name()) : std::nullopt;
    if (!level) {
        engine::logf(engine::LogLevel::Error, "UI_LvPresent", "a claim on row {} names no level",
                     row ? row->name() : std::string());
        return;
    }
    // Kept for ReceiveGetReward, whose own argument tells only success or failure.
    mChooseNowLv = *level;
    PacketData request;
    request.Push(mNowSN);
    request.Push(*level);
    GFunction::SendAndWait(request, 14, 6);
}

void UI_LvPresent::ReceiveGetReward(bool isSuccess) {
    engine::logf(engine::LogLevel::Info, "UI_LvPresent", "ReceiveGetReward {}", isSuccess);
    if (!isSuccess) {
        UI_MsgBox::ShowOk(GFunction::GetCommStr(EventTexts::LevelRewardFailed));
        return;
    }
    // The amount is looked up before SetList clears and refills mRewardDataList. If the level is
    // not in the list, the message shows 0.
    std::int32_t value = 0;
    for (const TLvPresent& p : mRewardDataList)
        if (p.playerLv == mChooseNowLv) value = p.rewardData.itemPraAy[1];
    UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(EventTexts::LevelRewardClaimed, value));
    mIsGetLv = mChooseNowLv;
    // The new level is stored before SetList runs, so the claimed step can move to the collected
    // group. A series without an entry gets none here.
    if (const auto it = GData::mNowLvPresentData.find(mNowSN); it != GData::mNowLvPresentData.end()) {
        TNowLvPresentData data = it->second;
        data.nowLvPresent = static_cast<std::uint8_t>(mChooseNowLv);
        GData::mNowLvPresentData.insert_or_assign(mNowSN, data);
    }
    SetList();
}

// ---- pooled rows while scrolling ----

void UI_LvPresent::update() {
    engine::Panel* panel = mListPanel.get();
    // When the pool holds the whole list there is nothing to recycle.
    if (!panel || mNowUpdateListCount < SHOW_BOX_COUNT + 1) return;
    const float y = panel->clipOffset().y;
    mNowClipOffset = y;
    if (y == mChkDragClipOffset) return;
    // The clip offset falls as the list scrolls down, so the difference is the distance from the
    // top, and the cast drops the part of a step not yet passed.
    mListIdx = static_cast<std::int32_t>((mOriClipOffset - y) / mMoveSpacing);
    mChkDragClipOffset = y;
    // Overscroll at either end would point outside the data. With 12 entries and a pool of 5, the
    // index stays between 0 and 7, so the last window shows entries 7 to 11.
    mListIdx = std::clamp(mListIdx, 0, mNowUpdateListCount - SHOW_BOX_COUNT);
    if (mListIdx != mLastListIdx) UpdateObjList();
}

void UI_LvPresent::UpdateObjList() {
    // The wrap-around below counts modulo SHOW_BOX_COUNT, so it needs a full pool.
    if (mRewardBoxList.size() != static_cast<std::size_t>(SHOW_BOX_COUNT)) return;
    const bool later = mLastListIdx < mListIdx;
    const auto y = [this](std::int32_t row) {
        const engine::SceneObject* obj = mRewardBoxList[static_cast<std::size_t>(row)].mObj.get();
        return obj ? obj->transform().localPosition().y : 0.0f;
    };
    const auto place = [this](std::int32_t row, float at) {
        if (engine::SceneObject* obj = mRewardBoxList[static_cast<std::size_t>(row)].mObj.get())
            obj->transform().setLocalPosition({0.0f, at, 0.0f});
    };
    // One row moves per step. mObjListIdx is the slot of the topmost row and mNowDataIdx the entry
    // it shows, and both change together.
    for (std::int32_t k = std::abs(mListIdx - mLastListIdx); k >= 1; --k) {
        std::int32_t row = 0;
        std::int32_t entry = 0;
        if (later) {
            if (mNowDataIdx >= mNowUpdateListCount - SHOW_BOX_COUNT) break;
            row = mObjListIdx;
            // The last slot is the anchor, since it moves only when its own turn comes. With a
            // pool of 5 and a move from index 0 to 2, slot 0 goes one spacing below slot 4 with
            // entry 5, then slot 1 two spacings below it with entry 6.
            place(row, y(SHOW_BOX_COUNT - 1) - BOX_SPACING * static_cast<float>(mObjListIdx + 1));
            entry = mNowDataIdx + SHOW_BOX_COUNT;
            mObjListIdx = (mObjListIdx + 1) % SHOW_BOX_COUNT;
            ++mNowDataIdx;
        } else {
            if (mNowDataIdx < 1) break;
            // Scrolling back, the slot before the top one is the bottom row; adding SHOW_BOX_COUNT
            // - 1 keeps the remainder from going negative. From top slot 2 in a pool of 5, slot 1
            // goes above slot 2 and takes entry 1 again.
            row = (mObjListIdx + SHOW_BOX_COUNT - 1) % SHOW_BOX_COUNT;
            place(row, y(mObjListIdx) + BOX_SPACING);
            entry = mNowDataIdx - 1;
            mObjListIdx = row;
            --mNowDataIdx;
        }
        // Only the last moves of a long jump land in view: the earlier ones only reposition.
        if (k <= SHOW_BOX_COUNT)
            FillRow(mRewardBoxList[static_cast<std::size_t>(row)], static_cast<std::size_t>(entry));
    }
    mLastListIdx = mListIdx;
}
