/*
 * Runs the frontier screen: a main page, two reward lists and a ranking that opens as a page of
 * its own. ShowUI switches between them: it keeps the back stack, gives the bottom bar a title and
 * a back action, and has SetUI run before the page's own filler. The lists show their data through
 * a limited pool of row objects; drags and update() drive StepList, which carries rows from one
 * end to the other and refills them. Tween callbacks hold the plain address of a row or of the
 * screen, so the tweens are stopped before either goes away.
 */
#include "ui/versus/UI_Frontier.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GLookups.h"
#include "data/GPageStates.h"
#include "data/GTexts.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ClassTexts.h"
#include "rules/texts/DefenceTexts.h"
#include "rules/texts/FriendTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/versus/UI_RankList.h"

#include <algorithm>
#include <memory>
#include <string>

namespace UI_Frontier_cpp {

constexpr std::int32_t kSummaryText = 401;
constexpr std::int32_t kDetailText = 402;
constexpr std::int32_t kDetailDepth = 200;
constexpr float kHideFadeSecs = 0.08f;

// Null is accepted, so a list can still be built when the layout has no marker objects.
void SetLocalY(engine::SceneObject* obj, float y) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().localPosition();
    p.y = y;
    obj->transform().setLocalPosition(p);
}

const char* PageName(UI_Frontier::EShowPage page) {
    switch (page) {
        case UI_Frontier::EShowPage::MAIN: return "MAIN";
        case UI_Frontier::EShowPage::RANK_REWARD: return "RANK_REWARD";
        case UI_Frontier::EShowPage::POINT_REWARD: return "POINT_REWARD";
        case UI_Frontier::EShowPage::PLAYER_RANK: return "PLAYER_RANK";
        case UI_Frontier::EShowPage::NONE: break;
    }
    return "NONE";
}

const StaticsReset kStaticsReset(&UI_Frontier::ResetStatics);

}  // namespace UI_Frontier_cpp

void UI_Frontier::OpenFrontierPage() {
    InitFirstPage();
    // Both actions look the screen up when they run, so the bar holds no pointer to an instance
    // that may be gone by then.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::FRONTIER_INFO, [] { Inst()->OpenFrontierInfo(); }, [] { CloseAndDestroy(); },
        GFunction::GetCommStr(DefenceTexts::FrontierInfoTitle), true, 1, true, true);
}

void UI_Frontier::ResetStatics() {
    mFirstPage = EShowPage::NONE;
    GFrontierAsked::SetRankListType(0);
}

// ---- rows ----

UI_Frontier::TRewardBox::TRewardBox(engine::SceneObject* obj)
    : mObj(obj),
      getHint(FindUnder(obj, "Get")),
      cardObj(FindUnder(obj, "CardObject")),
      ptL(FindUnder<engine::Label>(obj, "L_Pt")),
      itemNameL(FindUnder<engine::Label>(obj, "L_Name")) {}

void UI_Frontier::TRewardBox::SetGet(bool isGet) { SceneObjectUtil::SetGobjActive(getHint, isGet); }

void UI_Frontier::TRewardBox::SetRewardData(const TFrontierReward& rewardData, int idx) {
    // The name is the data index, not the place in the pool. B_ShowInfomation reads it back to
    // find the reward, so a recycled row has to be renamed with every refill.
    if (engine::SceneObject* obj = mObj.get()) obj->setName(std::to_string(idx));
    const TCommItemData item = GLookups::GetPackageData(rewardData.itemId).item;
    GFunction::SetReward(cardObj.get(), item, false, false, false, false, false);
    kit::SetText(itemNameL, GFunction::GetRewardNameNum(item, 0));
    // Kind 1 is a rank reward: ranks 1 and 1 give the single-rank text, ranks 2 and 10 the range
    // text. It carries no "got it" mark; other kinds are judged by points.
    if (rewardData.rewardKind == 1) {
        kit::SetText(ptL, rewardData.rewardRankParm1 == rewardData.rewardRankParm2
                              ? GTexts::GetFormatCommStr(ClassTexts::ListRank, rewardData.rewardRankParm1)
                              : GTexts::GetFormatCommStr(DefenceTexts::RankRange, rewardData.rewardRankParm1,
                                                         rewardData.rewardRankParm2));
        SetGet(false);
        return;
    }
    kit::SetText(ptL, engine::text::format(u"{0}", rewardData.rewardPoint) + POINT_STR);
    // Reaching the exact amount counts: with 500 points the 500-point reward is marked. SetPoint's
    // filter uses the same boundary, so the rows it hides are the ones marked here.
    SetGet(GData::mFrontierNowPoint >= rewardData.rewardPoint);
}

UI_Frontier::TPlayerBox::TPlayerBox(engine::SceneObject* obj)
    : mObj(obj),
      playerNameL(FindUnder<engine::Label>(obj, "L_Name")),
      playerLvL(FindUnder<engine::Label>(obj, "L_Lv")),
      playerPtL(FindUnder<engine::Label>(obj, "L_Pt")),
      playerRank(FindUnder<engine::Label>(obj, "L_Rank")),
      cardLvL(FindUnder<engine::Label>(obj, "L_CardLv")),
      playerMessagePanel(FindUnder<engine::Panel>(obj, "LabelPanel")),
      cardRarityS(FindUnder<engine::Sprite>(obj, "RaritySprite")),
      cardProfessionS(FindUnder<engine::Sprite>(obj, "Profession")),
      cardT(FindUnder<engine::TextureWidget>(obj, "MainPicture")) {
    for (std::size_t i = 0; i < mRank.size(); ++i) mRank[i] = FindUnder(obj, "RankPicture" + std::to_string(i + 1));
    if (engine::Panel* panel = playerMessagePanel.get())
        playerMessageL = FindUnder<engine::Label>(&panel->object(), "L_Message");
}

void UI_Frontier::TPlayerBox::SetPlayerRankData(const TPlayerRank& p) {
    kit::SetText(playerNameL, p.playerName);
    kit::SetText(playerLvL, LV_STR + engine::text::format(u"{0}", p.playerLv));
    kit::SetText(playerPtL, engine::text::format(u"{0}", p.playerPoint) + POINT_STR);
    kit::SetText(playerRank, GTexts::GetFormatCommStr(ClassTexts::ListRank, p.playerRank));
    kit::SetText(playerMessageL,
                 p.playerMessage.empty() ? GTexts::GetCommStr(FriendTexts::NoComment) : p.playerMessage);
    if (engine::Sprite* rare = cardRarityS.get()) rare->setSpriteName(GFunction::GetCharacterRarityPic(p.cardId));
    if (engine::Sprite* prof = cardProfessionS.get())
        prof->setSpriteName(GFunction::GetCharacterProfessionPic(p.cardId));
    kit::SetText(cardLvL, u"");
    GTextureSys::SetCharHeadTexEX(cardT.get(), p.cardId);
    for (const engine::Ref<engine::SceneObject>& pic : mRank) SceneObjectUtil::SetGobjActive(pic, false);
    // Ranks 1 to 3 use pictures 0 to 2, and everything else, rank 0 included, uses picture 3. Rank
    // 2 gives index 1, rank 50 gives index 3.
    const std::size_t pic = p.playerRank >= 1 && p.playerRank <= 3 ? static_cast<std::size_t>(p.playerRank - 1) : 3;
    SceneObjectUtil::SetGobjActive(mRank[pic], true);
    // Must come after the message text is set, since it measures the printed width.
    SetRunText();
}

void UI_Frontier::TPlayerBox::SetRunText() {
    // A recycled row may still be moving its former message; that tween has to end before the
    // label is put back at its start.
    mMoveTween.kill();
    engine::Label* label = playerMessageL.get();
    if (!label) return;
    label->object().transform().setLocalPosition(START_POS);
    mEndPos = START_POS;
    mEndPos.x = END_POS_X;
    const float width = label->printedSize().x;
    if (!MessageRuns(width)) return;
    // The target lies a full message width plus a gap of 20 beyond END_POS_X, so the tail gets
    // past the edge as well. With END_POS_X at -130, a message 300 wide runs to -450.
    mEndPos.x = END_POS_X - width - 20.0f;
    MoveSkillText(1.0f);
}

// The pass ends back at the right edge and runs again for as long as the row lives; the row's tween is killed
// whenever the row is refilled or destroyed, so the loop never outlives what it moves.
void UI_Frontier::TPlayerBox::MoveSkillText(float delaySecs) {
    engine::Label* label = playerMessageL.get();
    if (!label) return;
    engine::Ref<engine::Label> target(label);
    const engine::Vec3 end = mEndPos;
    TPlayerBox* self = this;
    mMoveTween = TweenUtil::LocalMove(label->object().transform(), end, TWEEN_SPEED, delaySecs, TweenUtil::Ease::Linear,
                                      [self, target] {
                                          if (engine::Label* l = target.get()) {
                                              l->object().transform().setLocalPosition(RESTART_POS);
                                              self->MoveSkillText(0.0f);
                                          }
                                      });
}

// ---- pages ----

void UI_Frontier::OnLoadComplete() {
    mEventInfo = FindInLayout("EventInfo");
    mRankReward = FindInLayout("RankReward");
    mPtReward = FindInLayout("PtReward");
    mPlayerSample = FindInLayout("PlayerSample");
    mRewardSample = FindInLayout("RewardSample");
    mList = FindInLayout<engine::Panel>("List");
    mPlayerRank = FindInLayout("EventInfo/PlayerRank");
    mSummaryLabel = FindInLayout<engine::Label>("EventInfo/SummaryLabel");
    mTextLabel = FindInLayout<engine::Label>("EventInfo/TextLabel");
    // There is one point label and one rank label for all pages. They are looked up here at their
    // place in the layout; later MoveLabel hangs them under whichever page needs them, where these
    // paths would no longer find them.
    mPointL = FindInLayout<engine::Label>("EventInfo/PlayerRank/L_Pt");
    mRankL = FindInLayout<engine::Label>("EventInfo/PlayerRank/L_Rank");
    mEventTexture = FindInLayout<engine::TextureWidget>("EventInfo/EventTexture");
    mHideCheck = FindInLayout<engine::Sprite>("PtReward/B_Hide/Sprite");
    mTopObject = FindInLayout("List/TopObject");
    mBottomObject = FindInLayout("List/BottomObject");
    // Buttons are tied to their handlers by name, so each string here must match an entry of
    // ENGINE_METHODS at the end of the file.
    AddBtnEvent(FindInLayout("EventInfo/B_Rank"), "B_RankReward", 0);
    AddBtnEvent(FindInLayout("EventInfo/B_Pt"), "B_PointReward", 0);
    AddBtnEvent(FindInLayout("RankReward/B_BestPlayer"), "B_BestRank", 0);
    AddBtnEvent(FindInLayout("RankReward/B_AroundPlayer"), "B_AroundRank", 0);
    AddBtnEvent(FindInLayout("PtReward/B_Hide"), "B_PointHide", 0);
}

void UI_Frontier::OnShow(bool isShow) {
    if (!isShow) return;
    if (mFirstPage == EShowPage::NONE) mFirstPage = EShowPage::MAIN;
    // Set before ShowUI, which without the screen effect fills the page at once; SetMain picks the
    // event picture by this id.
    mActId = GData::mFrontierActID;
    ShowUI(mFirstPage, false);
    SceneObjectUtil::SetGobjActive(mPlayerSample, false);
    SceneObjectUtil::SetGobjActive(mRewardSample, false);
    if (engine::Sprite* check = mHideCheck.get()) {
        // The hide switch starts off. HideSwitchOn goes by the active state, and the zero alpha
        // gives the fade-in its starting point.
        check->setAlpha(0.0f);
        check->object().setActive(false);
    }
}

void UI_Frontier::onDestroy() {
    // The fade's callback calls SetPoint on this screen, so it must not outlive it. The rows'
    // tweens are stopped next for the same reason, before the vector that holds the rows is
    // emptied.
    mHideTween.kill();
    for (TPlayerBox& box : mPlayerObjList) box.Stop();
    mPlayerObjList.clear();
    mRewardObjList.clear();
    UISingleton<UI_Frontier>::onDestroy();
}

void UI_Frontier::ShowUI(EShowPage showPage, bool isScreenEff) {
    if (mShowPage == EShowPage::NONE) mShowPage = EShowPage::MAIN;
    bool held = false;
    // A std::stack cannot be walked through, so a copy is popped to see whether the target page is
    // already waiting in it.
    for (std::stack<EShowPage> copy = mBeforePage; !copy.empty(); copy.pop()) held = held || copy.top() == showPage;
    // The page being left is remembered unless the target is the one Back has just taken off, or
    // is already in the stack. Going from MAIN to RANK_REWARD pushes MAIN; coming back pushes
    // nothing, so Back does not bounce between two pages.
    if (showPage != mBackPage && !held) mBeforePage.push(mShowPage);
    mShowPage = showPage;
    mFirstPage = EShowPage::NONE;
    UI_MainBottom* bar = UI_MainBottom::IsExist() ? UI_MainBottom::Inst() : nullptr;
    if (showPage == EShowPage::PLAYER_RANK) {
        // The ranking replaces this screen as a page of its own. Setting the first page after the
        // reset above makes the next OnShow open on the rank rewards, from where the ranking is
        // reached, instead of on MAIN.
        mFirstPage = EShowPage::RANK_REWARD;
        if (!bar) return;
        bar->openLvAPage(
            EPage::PVP_CLASS_RANK_BOARD,
            [] {
                static const std::vector<TPlayerRank> kNone;
                // The list is chosen when the page opens, by the kind last asked for. Kind 0, the
                // value ResetStatics sets, gives an empty list.
                const std::vector<TPlayerRank>& list =
                    GFrontierAsked::RankListType() == 1   ? GData::mFTop100PlayerRankList
                    : GFrontierAsked::RankListType() == 2 ? GData::mFAroundPlayerRankList
                                                          : kNone;
                UI_RankList::Inst()->OpenFrontierRankList(list);
            },
            [] { UISingleton<UI_RankList>::CloseAndDestroy(); }, u"", true, 1, true, true);
        return;
    }
    std::int32_t title = DefenceTexts::FrontierInfoTitle;
    UI_MainBottom::Action setUp;
    UI_MainBottom::Action back = [this] { BackUI(); };
    switch (showPage) {
        case EShowPage::RANK_REWARD:
            title = DefenceTexts::FrontierRankTitle;
            setUp = [this] {
                // SetUI goes first on every page: it refreshes the points and rank that the
                // fillers show or filter by, and switches the page's objects on.
                SetUI(EShowPage::RANK_REWARD);
                SetRank();
            };
            break;
        case EShowPage::POINT_REWARD:
            title = DefenceTexts::FrontierPointTitle;
            setUp = [this] {
                SetUI(EShowPage::POINT_REWARD);
                SetPoint();
            };
            break;
        default:
            setUp = [this] {
                SetUI(EShowPage::MAIN);
                SetMain();
            };
            // MAIN is the root of these pages, so Back closes the bar's page instead of popping
            // the stack.
            back = [] {
                if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeLvAPage(1);
            };
            break;
    }
    // With the effect, the bar receives the set-up and back actions and the page is not filled
    // here. Without it, or without a bar, the page is filled at once, and the bar, if there is
    // one, gets just the title and the back action.
    if (isScreenEff && bar) {
        bar->changePageTitle(GTexts::GetCommStr(title), true, std::move(setUp), std::move(back), true);
        return;
    }
    setUp();
    if (bar) {
        bar->changePageTitleNoEff(GTexts::GetCommStr(title));
        bar->SetChangePageBackFunc(std::move(back));
    }
}

void UI_Frontier::BackUI() {
    EShowPage page = EShowPage::MAIN;
    if (!mBeforePage.empty()) {
        page = mBeforePage.top();
        mBeforePage.pop();
    }
    // Set before ShowUI, which compares its target with it and so does not push the page being
    // left.
    mBackPage = page;
    if (mIsShowLog) engine::logf(engine::LogLevel::Debug, typeName(), "NextPage : {}", UI_Frontier_cpp::PageName(page));
    ShowUI(page, true);
}

void UI_Frontier::SetUI(EShowPage showPage) {
    // A copy taken at each page change. SetPoint filters by it, so toggling the hide switch works
    // with the points as they stood when the page opened.
    mNowPoint = GData::mFrontierNowPoint;
    mSelfRankNum = GData::mFrontierNowRank;
    kit::SetText(mPointL, GTexts::GetFormatCommStr(DefenceTexts::GuildPoints, mNowPoint));
    kit::SetText(mRankL, GTexts::GetFormatCommStr(DefenceTexts::GuildRank, mSelfRankNum));
    SceneObjectUtil::SetGobjActive(mEventInfo, showPage == EShowPage::MAIN);
    SceneObjectUtil::SetGobjActive(mRankReward, showPage == EShowPage::RANK_REWARD);
    SceneObjectUtil::SetGobjActive(mPtReward, showPage == EShowPage::POINT_REWARD);
    if (engine::Panel* list = mList.get())
        list->object().setActive(showPage == EShowPage::RANK_REWARD || showPage == EShowPage::POINT_REWARD ||
                                 showPage == EShowPage::PLAYER_RANK);
}

void UI_Frontier::MoveLabel(const engine::Ref<engine::Label>& label, engine::SceneObject* parent, int fontSize,
                            const engine::Vec3& pos) {
    engine::Label* l = label.get();
    if (!l || !parent) return;
    // The parent changes first, because the position and scale set below are relative to the new
    // parent.
    l->object().transform().setParent(&parent->transform(), false);
    l->setFontSize(fontSize);
    l->object().transform().setLocalPosition(pos);
    l->object().transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void UI_Frontier::SetMain() {
    kit::SetText(mSummaryLabel, GTexts::GetActStr(UI_Frontier_cpp::kSummaryText));
    kit::SetText(mTextLabel, GTexts::GetActStr(UI_Frontier_cpp::kDetailText));
    MoveLabel(mRankL, mPlayerRank.get(), MAIN_LABEL_SIZE, MAIN_RAMK_LABEL_POS);
    MoveLabel(mPointL, mPlayerRank.get(), MAIN_LABEL_SIZE, MAIN_POINT_LABEL_POS);
    if (engine::TextureWidget* tex = mEventTexture.get())
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(tex, engine::text::toUtf8(GFunction::GetActIconResName(mActId))),
            FrameTaskManager::FrameTaskResNotify{}, this);
}

// ---- lists ----

void UI_Frontier::ClearRows() {
    for (TRewardBox& box : mRewardObjList)
        if (engine::SceneObject* obj = box.mObj.get()) engine::scene::destroy(obj);
    for (TPlayerBox& box : mPlayerObjList) {
        // The message tween refers to this row by address, so it stops before the object and the
        // entry go.
        box.Stop();
        if (engine::SceneObject* obj = box.mObj.get()) engine::scene::destroy(obj);
    }
    mRewardObjList.clear();
    mPlayerObjList.clear();
    mRewardListData.clear();
    mPlayerListData.clear();
}

void UI_Frontier::PrepareList(const engine::Vec4& clip) {
    // While this is false, StepList, update and the hide switch do nothing, so no scroll can reach
    // a half-built list. The list setters raise it again once their rows are filled.
    mIsSetListDone = false;
    ClearRows();
    mListIdx = 0;
    // Matches the clip offset set to zero below, so update() does not take the jump to the top for
    // scrolling.
    mLastClipY = 0.0f;
    if (engine::Panel* panel = mList.get()) {
        panel->setClipRegion(clip);
        panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        panel->setClipOffset({0.0f, 0.0f});
    }
}

void UI_Frontier::PlaceMarkers(float topY, float bottomY) {
    UI_Frontier_cpp::SetLocalY(mTopObject.get(), topY);
    UI_Frontier_cpp::SetLocalY(mBottomObject.get(), bottomY);
    if (engine::Panel* panel = mList.get())
        if (engine::ScrollView* view = panel->object().getComponent<engine::ScrollView>()) view->resetPosition();
}

void UI_Frontier::SetRank() {
    SetRewardList(GData::mFRankRewardList, RANK_OBJ_COUNT, RANK_REWARD_PANEL_VALUE, mRankReward.get(),
                  RANK_BOX_INIT_POS_Y);
}

bool UI_Frontier::HideSwitchOn() const {
    const engine::Sprite* check = mHideCheck.get();
    return check && check->object().activeSelf();
}

void UI_Frontier::SetPoint() {
    std::vector<TFrontierReward> rows;
    const bool hide = HideSwitchOn();
    // With the switch on, rewards already reached are left out: at 500 points the 500 row goes and
    // the 501 row stays.
    for (const TFrontierReward& r : GData::mFPointRewardList)
        if (!hide || r.rewardPoint > mNowPoint) rows.push_back(r);
    SetRewardList(rows, POINT_OBJ_COUNT, POINT_REWARD_PANEL_VALUE, mPtReward.get(), POINT_BOX_INIT_POS_Y);
}

void UI_Frontier::SetRewardList(const std::vector<TFrontierReward>& source, int rowCount, const engine::Vec4& clip,
                                engine::SceneObject* page, float firstY) {
    // The source may be the store's own list: copied before the rows are cleared.
    std::vector<TFrontierReward> rows = source;
    PrepareList(clip);
    engine::Ref<engine::Label> label = page == mRankReward.get() ? mRankL : mPointL;
    MoveLabel(label, page, RANK_POINT_LABEL_SIZE, POINT_RANK_LABEL_POS);
    mRewardListData = std::move(rows);
    const int count = static_cast<int>(mRewardListData.size());
    mObjCount = std::min(count, rowCount);
    // The highest value mListIdx may reach when the data outnumber the rows: 10 rewards over 6
    // rows give 4, so the last window covers entries 4 to 9. For shorter lists it is just the
    // count, and StepList returns before using it.
    mDataCount = count < rowCount ? count : count - rowCount;
    engine::Panel* panel = mList.get();
    engine::SceneObject* sample = mRewardSample.get();
    if (panel && sample) {
        mRewardObjList.reserve(static_cast<std::size_t>(mObjCount));
        for (int idx = 0; idx < mObjCount; ++idx) {
            engine::SceneObject* row = engine::scene::instantiate(*sample, &panel->object());
            row->setName(std::to_string(idx));
            row->transform().setLocalPosition({0.0f, firstY - BOX_SPACING * static_cast<float>(idx), 0.0f});
            row->setActive(true);
            TRewardBox& box = mRewardObjList.emplace_back(row);
            AddBtnEvent(box.cardObj.get(), "B_ShowInfomation", 0);
            BindDrag(row, &UI_Frontier::RewardListOnDragEvent);
        }
    }
    const float top = firstY + 95.0f;
    // The markers span the whole data, not just the pooled rows, so the list can scroll its full
    // length. With a spacing of 190, a first row at 370 and 10 entries, the top edge is 465 and
    // the bottom edge 370 - 1900 + 95 = -1435. A list shorter than the pool puts both at the top.
    PlaceMarkers(top, count < rowCount ? top : firstY - BOX_SPACING * static_cast<float>(count) + 95.0f);
    for (int i = 0; i < mObjCount; ++i) FillRow(static_cast<std::size_t>(i), i);
    mIsSetListDone = true;
}

void UI_Frontier::SetPlayerList() {
    PrepareList(PLAYER_RANK_PANEL_VALUE);
    // Any other kind leaves the list empty, as PrepareList has just cleared it, and the page then
    // shows no rows.
    if (GFrontierAsked::RankListType() == 1) mPlayerListData = GData::mFTop100PlayerRankList;
    if (GFrontierAsked::RankListType() == 2) mPlayerListData = GData::mFAroundPlayerRankList;
    const int count = static_cast<int>(mPlayerListData.size());
    mObjCount = std::min(count, PLAYER_OBJ_COUNT);
    mDataCount = count < PLAYER_OBJ_COUNT ? count : count - PLAYER_OBJ_COUNT;
    engine::Panel* panel = mList.get();
    engine::SceneObject* sample = mPlayerSample.get();
    if (panel && sample) {
        // Rows are held by address by their message loop: the pool never grows past its size.
        mPlayerObjList.reserve(PLAYER_OBJ_COUNT);
        for (int idx = 0; idx < mObjCount; ++idx) {
            engine::SceneObject* row = engine::scene::instantiate(*sample, &panel->object());
            row->setName(std::to_string(idx));
            row->transform().setLocalPosition(
                {0.0f, PLAYER_BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(idx), 0.0f});
            row->setActive(true);
            mPlayerObjList.emplace_back(row);
            BindDrag(row, &UI_Frontier::PlayerListOnDragEvent);
        }
    }
    // Same idea as for the rewards, but the ends are set 10 lower: the top is at 455, and a long
    // list's bottom gets an extra 10 below its last row.
    PlaceMarkers(455.0f, count < PLAYER_OBJ_COUNT
                             ? 465.0f
                             : PLAYER_BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(count) + 95.0f - 10.0f);
    for (int i = 0; i < mObjCount; ++i) FillRow(static_cast<std::size_t>(i), i);
    mIsSetListDone = true;
}

void UI_Frontier::ResetList() {
    // Pages without a list leave this false, which keeps scrolling and the hide switch idle there.
    mIsSetListDone = false;
    switch (mShowPage) {
        case EShowPage::RANK_REWARD: SetRank(); return;
        case EShowPage::POINT_REWARD: SetPoint(); return;
        case EShowPage::PLAYER_RANK: SetPlayerList(); return;
        default: return;
    }
}

void UI_Frontier::FillRow(std::size_t pool, int dataIdx) {
    if (dataIdx < 0) return;
    const auto idx = static_cast<std::size_t>(dataIdx);
    // ClearRows empties both pools and each setter fills one, so a non-empty reward pool tells
    // that the rewards are showing. Indexes outside the pool or the data leave the row as it is.
    if (!mRewardObjList.empty()) {
        if (pool < mRewardObjList.size() && idx < mRewardListData.size())
            mRewardObjList[pool].SetRewardData(mRewardListData[idx], dataIdx);
        return;
    }
    if (pool < mPlayerObjList.size() && idx < mPlayerListData.size())
        mPlayerObjList[pool].SetPlayerRankData(mPlayerListData[idx]);
}

void UI_Frontier::StepList(bool isDragUp) {
    engine::Panel* panel = mList.get();
    if (!panel || !mIsSetListDone) return;
    const int total = static_cast<int>(mRewardObjList.empty() ? mPlayerListData.size() : mRewardListData.size());
    // When every entry has its own row there is nothing to recycle. The zero test also keeps
    // mObjCount - 1 below from wrapping to a huge index.
    if (total <= mObjCount || mObjCount == 0) return;
    // The clip offset falls as the list moves on to later entries; s is the distance scrolled,
    // counted upwards.
    const float s = -panel->clipOffset().y;
    const auto rowOf = [this](std::size_t k) -> engine::SceneObject* {
        return mRewardObjList.empty() ? mPlayerObjList[k].mObj.get() : mRewardObjList[k].mObj.get();
    };
    const auto rotate = [this](bool toBack) {
        // Keeps pool order equal to screen order, top to bottom, so index 0 is the highest row.
        // toBack sends the first entry to the end; the reverse iterators bring the last one to the
        // front.
        if (!mRewardObjList.empty()) {
            if (toBack)
                std::rotate(mRewardObjList.begin(), mRewardObjList.begin() + 1, mRewardObjList.end());
            else
                std::rotate(mRewardObjList.rbegin(), mRewardObjList.rbegin() + 1, mRewardObjList.rend());
            return;
        }
        // The message loops hold their rows by address: the rows swap places by value, each tween re-aimed.
        for (TPlayerBox& box : mPlayerObjList) box.Stop();
        if (toBack)
            std::rotate(mPlayerObjList.begin(), mPlayerObjList.begin() + 1, mPlayerObjList.end());
        else
            std::rotate(mPlayerObjList.rbegin(), mPlayerObjList.rbegin() + 1, mPlayerObjList.rend());
        for (TPlayerBox& box : mPlayerObjList) box.SetRunText();
    };
    const std::size_t last = static_cast<std::size_t>(mObjCount - 1);
    // A fast drag or a flick moves past several rows between two calls: the steps repeat until the rows match.
    for (int guard = 0; guard < total; ++guard) {
        const int i = mListIdx;
        if (isDragUp) {
            // The window moves on once s reaches i + 1 spacings. If mMoveSpacing is 190, s = 400
            // takes i from 0 to 2: 400/1 and 400/2 pass, 400/3 does not.
            if (!(i < mDataCount && s / static_cast<float>(i + 1) >= mMoveSpacing)) return;
            engine::SceneObject* top = rowOf(0);
            engine::SceneObject* bottom = rowOf(last);
            if (!top || !bottom) return;
            // The new height comes from the current bottom row, so it must be read before rotate
            // changes which row is last.
            UI_Frontier_cpp::SetLocalY(top, bottom->transform().localPosition().y - BOX_SPACING);
            rotate(true);
            mListIdx = i + 1;
            // The window now runs from i + 1 to i + mObjCount, and the last of these is the new
            // entry: with 6 rows, the first step fills entry 6.
            FillRow(last, i + mObjCount);
        } else {
            // Moving back tests the same quotient from the other side, so one more row is kept
            // ready above than when moving on: at s = 400 and a spacing of 190, i goes from 2 to 1
            // and stops there, since 400/2 is over 190. At i = 0 there is nothing earlier to show.
            if (!(i >= 1 && s / static_cast<float>(i + 1) <= mMoveSpacing)) return;
            engine::SceneObject* top = rowOf(0);
            engine::SceneObject* bottom = rowOf(last);
            if (!top || !bottom) return;
            UI_Frontier_cpp::SetLocalY(bottom, top->transform().localPosition().y + BOX_SPACING);
            rotate(false);
            mListIdx = i - 1;
            FillRow(0, i - 1);
        }
    }
}

void UI_Frontier::RewardListOnDragEvent(engine::SceneObject*, engine::Vec2 delta) { StepList(delta.y > 0.0f); }

void UI_Frontier::PlayerListOnDragEvent(engine::SceneObject*, engine::Vec2 delta) { StepList(delta.y > 0.0f); }

// The list goes on moving after the finger has left it (momentum, the spring back): the rows follow the clip
// offset there too, which no drag event reports.
void UI_Frontier::update() {
    engine::Panel* panel = mList.get();
    if (!panel || !mIsSetListDone) return;
    const float y = panel->clipOffset().y;
    // An unmoved list has no direction, so nothing is done. After a drag event has stepped the
    // rows, another call in the same direction finds its condition unmet and changes nothing.
    if (y == mLastClipY) return;
    const bool up = y < mLastClipY;
    mLastClipY = y;
    StepList(up);
}

// ---- buttons ----

void UI_Frontier::B_RankReward(engine::SceneObject*) { ShowUI(EShowPage::RANK_REWARD, true); }

void UI_Frontier::B_PointReward(engine::SceneObject*) { ShowUI(EShowPage::POINT_REWARD, true); }

void UI_Frontier::B_BestRank(engine::SceneObject*) {
    // Noted before the request goes out, because the ranking page picks its list by this value: 1
    // for the top 100, 2 for the players around.
    GFrontierAsked::SetRankListType(1);
    SendServerPlayerRank(1);
}

void UI_Frontier::B_AroundRank(engine::SceneObject*) {
    GFrontierAsked::SetRankListType(2);
    SendServerPlayerRank(2);
}

void UI_Frontier::SendServerPlayerRank(std::uint8_t aKind) {
    PacketData request;
    // The order is part of the message: the kind byte, then the serial of the ranking as 32 bits.
    request.Push(aKind);
    request.Push(static_cast<std::int32_t>(GData::mFrontierRankSN));
    GFunction::SendAndWait(request, 16, 21);
}

void UI_Frontier::B_PointHide(engine::SceneObject*) {
    engine::Sprite* check = mHideCheck.get();
    if (!mIsSetListDone || !check) return;
    // Ends a fade still running, so that its callback does not rebuild the list alongside the new
    // one.
    mHideTween.kill();
    engine::Ref<engine::Sprite> held(check);
    // The sprite stays active until its fade-out ends, so a second tap during those 0.08 seconds
    // starts the fade-out again instead of switching on.
    if (check->object().activeSelf()) {
        mHideTween = TweenUtil::FadeAlpha(*check, 0.0f, UI_Frontier_cpp::kHideFadeSecs, 0.0f, TweenUtil::Ease::Linear,
                                          [this, held] {
                                              // Switched off before SetPoint, which reads the
                                              // active state; the other way round, the list would
                                              // be filtered once more.
                                              if (engine::Sprite* s = held.get()) s->object().setActive(false);
                                              SetPoint();
                                          });
        return;
    }
    // Active from the start of the fade, so the switch already counts as on when the callback
    // rebuilds the list.
    check->object().setActive(true);
    mHideTween = TweenUtil::FadeAlpha(*check, 1.0f, UI_Frontier_cpp::kHideFadeSecs, 0.0f, TweenUtil::Ease::Linear,
                                      [this] { SetPoint(); });
}

void UI_Frontier::B_ShowInfomation(engine::SceneObject* clickObj) {
    if (!clickObj) return;
    // The click lands on the card, while the index is the name of the row above it, so the card
    // has to stay a direct child of its row. A row named "7" opens the item of mRewardListData[7].
    engine::Transform* parent = clickObj->transform().parent();
    if (!parent) return;
    const std::optional<std::int32_t> idx = engine::text::parseInt<std::int32_t>(parent->object().name());
    // A name that is no number, or an index beyond the current list, is logged and opens nothing.
    if (!idx || *idx < 0 || static_cast<std::size_t>(*idx) >= mRewardListData.size()) {
        engine::logf(engine::LogLevel::Warning, typeName(), "reward row {} names no listed reward",
                     parent->object().name());
        return;
    }
    const TPackage pkg = GLookups::GetPackageData(mRewardListData[static_cast<std::size_t>(*idx)].itemId);
    GFunction::OpenRewardDetail(pkg.item, UI_Frontier_cpp::kDetailDepth);
}

ENGINE_METHODS(UI_Frontier, B_RankReward, B_PointReward, B_BestRank, B_AroundRank, B_PointHide, B_ShowInfomation)
