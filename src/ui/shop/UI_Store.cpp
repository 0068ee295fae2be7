/*
 * Runs the store screen, from an entry point elsewhere in the game to the page the player sees.
 * OpenPage turns the entry into a page and shows the screen; showing it asks the server for the
 * products, and once the wait is over RefreshStore either sets the page or first asks for what
 * that page needs. SetPage is the one switch between pages: it closes the units, opens those of
 * the new page and updates title and back button. mStorePage, mPageMark and mEntryType carry the
 * state between these steps, because the waits pass no arguments on. The panels find their parts
 * once, on loading, before a page can be set.
 */
#include "ui/shop/UI_Store.h"

#include "app/FrameTaskManager.h"
#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "live2d/L2DModel.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/character/UI_Meet.h"
#include "ui/event/UI_LvPresent.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/UIWidgetOps.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/social/UI_Guild.h"

namespace UI_Store_cpp {

using Page = UI_Store::EStorePage;
using Mark = UI_Store::EPageMark;

// The back button's resting place. TweenBackBtn first puts the button at x = -450 and then slides
// it 153 units to the right, to here.
const engine::Vec3 kBackBtnIn{-297.0f, 541.0f, 0.0f};
constexpr float kBackBtnOutX = -450.0f;

// The shop page's title is the store's own while it is shown.
[[maybe_unused]] const bool kStoreTitleHooked = (
    ScreenCalls::sStoreTitle =
        [](std::u16string& title) {
            // While the store is not shown, the title is left as it came and the caller is told so
            // by false.
            if (!UI_Store::ExistAndVisible()) return false;
            title = UI_Store::Inst()->GetTitleStr();
            return true;
        },
    true);

}  // namespace UI_Store_cpp

// ---- entry points ----

void UI_Store::OpenStore(EEntryType entryType, Action callBack) {
    engine::logf(engine::LogLevel::Info, "UI_Store", "OpenStore {}", static_cast<int>(entryType));
    // Kept until the store's object is destroyed, when onDestroy runs it. A later OpenStore
    // replaces a callback that has not run yet.
    mCallBack = std::move(callBack);
    // The store takes the refill dialog's place at once, without its cancel action, also while its page waits.
    UI_ApAdd::CloseAndDestroy();
    UI_MainBottom::Inst()->OpenShop(entryType);
}

// Several entries lead to the same exchange pages. An entry without a case is cast number for
// number, so a new entry needs either its page's number or a case of its own.
UI_Store::EStorePage UI_Store::PageOfEntry(EEntryType entryType) {
    switch (entryType) {
        case EEntryType::Exchange:
        case EEntryType::Menu:
        case EEntryType::Search: return EStorePage::ExchangeTopic;
        case EEntryType::GuildExchange:
        case EEntryType::GeneExchange: return EStorePage::ExchangeContent;
        default: return static_cast<EStorePage>(static_cast<std::int32_t>(entryType));
    }
}

// The fields are set before Show, because the refresh that follows showing reads mStorePage. A
// store already on screen is refreshed without asking for the products again. The entry type and
// inStore later decide where B_Back leads.
void UI_Store::OpenPage(EEntryType entryType, bool inStore) {
    mEntryType = entryType;
    mIsInStore = inStore;
    mStorePage = PageOfEntry(entryType);
    mIsHideTitleEff = true;
    if (ExistAndVisible())
        RefreshStore();
    else
        Show(true);
}

std::u16string UI_Store::TitleOf(EStorePage page) {
    switch (page) {
        case EStorePage::Home: return GFunction::GetCommStr(ShopTexts::StoreTitle);
        case EStorePage::Prestige: return GFunction::GetCommStr(ShopTexts::EntryPrestige);
        case EStorePage::Shop: return GFunction::GetCommStr(ShopTexts::EntryShop);
        case EStorePage::Expand: return GFunction::GetCommStr(BagTexts::FullExpand);
        case EStorePage::ExchangeTopic:
        case EStorePage::ExchangeContent: return GFunction::GetCommStr(ShopTexts::EntryMenu);
        case EStorePage::Crystal: return GFunction::GetCommStr(ShopTexts::CrystalName);
    }
    // Reached only by a number that names no page, which the cast in PageOfEntry does not rule
    // out; the title is then empty.
    return {};
}

std::u16string UI_Store::GetTitleStr() const { return TitleOf(mStorePage); }

// The list is not passed on, as the stored action takes no arguments. Each stored action runs at
// most once.
void UI_Store::CallBack(const std::vector<std::int32_t>&) {
    if (!mCallBack) return;
    // Cleared before it runs: a callback that opens the store again keeps its own.
    Action run = std::move(mCallBack);
    mCallBack = nullptr;
    run();
}

// ---- loading, showing, closing ----

void UI_Store::OnLoadComplete() {
    mPages.bind(*this);
    mKeeper.bind(*this);
    mItems.bind(*this);
    mTopics.bind(*this);
    mContents.bind(*this);
    engine::SceneObject* info = FindUnder(LayoutRoot(), "ExchangInfo");
    mExchangeInfo.bind(info);
    BindClick(FindUnder(info, "B_Close"), &UI_Store::B_CloseExchangeDetail);
    BindClick(FindUnder(info, "B_Ok"), &UI_Store::B_OpenExchangeItemQuantity);
    mCrystal.bind(*this);
    BindItemQuantity();
    // The title of the page being opened counts as already shown, so a first SetPage to that page
    // neither changes the title nor slides the back button.
    mCurTitleStr = GetTitleStr();
    // The two pages that have sort settings get them up front, before a list is built.
    SetSortData(EStorePage::Prestige);
    SetSortData(EStorePage::Shop);
    CloseAllUnit();
    FrameTaskManager::StartFrameTaskEx(SetUpTalk(), {}, this);
    if (engine::Label* legal = mCrystal.mLegalLabel.get()) legal->setText(GData::mLegalText);
}

namespace UI_Store_cpp {

// Pairs a button's name in the layout with the handler for its tap.
struct Btn {
    const char* name;
    void (UI_Store::*handler)(engine::SceneObject*);
};

}  // namespace UI_Store_cpp

// The product buttons and the expansion buttons both use names from B0 upwards, so each set is
// looked up under its own parent. A search from the root could bind a handler to the wrong B0.
void UI_Store::PagesPanel::bind(UI_Store& screen) {
    using UI_Store_cpp::Btn;
    engine::SceneObject* root = screen.LayoutRoot();
    mProductParent = FindUnder(root, "Product");
    mProductBtnParent = FindUnder(mProductParent.get(), "ProductBtn");
    for (const Btn& b :
         {Btn{"B0", &UI_Store::B_BuyCrystal}, Btn{"B1", &UI_Store::B_BuyPrestige}, Btn{"B2", &UI_Store::B_BuyShop},
          Btn{"B3", &UI_Store::B_BuySpace}, Btn{"B4", &UI_Store::B_Exchange}, Btn{"B5", &UI_Store::B_NewPackage}})
        screen.BindClick(FindUnder(mProductBtnParent.get(), b.name), b.handler);
    mExpandListParent = FindUnder(mProductParent.get(), "ExpandList");
    for (const Btn& b : {Btn{"B0", &UI_Store::B_BuyCharSpace}, Btn{"B1", &UI_Store::B_BuyWeaponSpace},
                         Btn{"B2", &UI_Store::B_BuyEquipSpace}, Btn{"B3", &UI_Store::B_BuyFriendSpace}})
        screen.BindClick(FindUnder(mExpandListParent.get(), b.name), b.handler);
    mBackBtn = FindUnder(root, "B_back");
    screen.BindClick(mBackBtn.get(), &UI_Store::B_Back);
    // Hidden until SetPage opens a page other than Home.
    kit::SetShown(mBackBtn, false);
}

void UI_Store::KeeperPanel::bind(UI_Store& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    mTalkPanel = FindUnder(root, "UpTalk");
    mTalkPanelName = FindUnder<engine::Label>(mTalkPanel.get(), "L1");
    mTalkPanelWord = FindUnder<engine::Label>(mTalkPanel.get(), "L2");
    kit::SetShown(mTalkPanel, false);
    mLive2DCamera = FindUnder(root, "Live2DCamera");
    mLive2DCameraComp = ComponentOf<engine::Camera>(mLive2DCamera.get());
    // The render component is added only where the object really has a camera. The touch component
    // goes on the screen's own object instead and does not depend on the camera.
    if (engine::SceneObject* cam = mLive2DCamera.get(); cam && mLive2DCameraComp)
        mLive2DRender = cam->addComponent<L2DRender>();
    mTouch = screen.object().addComponent<L2DTouch>();
    mLive2DRoot = FindUnder(root, "Live2DRoot");
    mBackgroundTexture = FindUnder(root, "Background");
}

void UI_Store::ItemListPanel::bind(UI_Store& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    mItemParent = FindUnder(root, "Item");
    mPrestigeLvLabel = FindUnder<engine::Label>(mItemParent.get(), "L_PrestigeLv");
    mItemListParent = FindUnder(mItemParent.get(), "ItemList");
    mItemPanel = ComponentOf<engine::Panel>(mItemListParent.get());
    mItemScrollView = ComponentOf<engine::ScrollView>(mItemListParent.get());
    mItemTemplate = FindUnder(mItemParent.get(), "ItemTemplate");
    // The template is itself the first entry of the pool, hidden until it is taken for an item;
    // the floor template below is treated the same way.
    if (mItemTemplate) {
        mItemTemplate->setActive(false);
        mItemObjQueue.push_back(mItemTemplate);
    }
    // The index fixes the currency: 0 is the coin tab and 1 the crystal tab, as ActivePageBtn and
    // the two handlers assume.
    mPageBtn[0] = FindUnder(mItemParent.get(), "B_Page0");
    mPageBtn[1] = FindUnder(mItemParent.get(), "B_Page1");
    screen.BindClick(mPageBtn[0].get(), &UI_Store::B_Page0);
    screen.BindClick(mPageBtn[1].get(), &UI_Store::B_Page1);
    kit::SetShown(mItemParent, false);
    mPrestigeFloorTemplate = FindUnder(root, "PresFloorTemplate");
    if (mPrestigeFloorTemplate) {
        mPrestigeFloorTemplate->setActive(false);
        mPresFloorObjQueue.push_back(mPrestigeFloorTemplate);
    }
}

void UI_Store::ExchangeTopicPanel::bind(UI_Store& screen) {
    mExchangeParent = FindUnder(screen.LayoutRoot(), "Exchange");
    mExchangeTitleLabel = FindUnder<engine::Label>(mExchangeParent.get(), "L_Title");
    mTopicParent = FindUnder(mExchangeParent.get(), "Topic");
    mExchangeTopicListObj = FindUnder(mTopicParent.get(), "TopicList");
    mExchangeTopicTemplate = FindUnder(mTopicParent.get(), "TopicTemplate");
    // The banner template is shown as the first banner.
    if (mExchangeTopicTemplate) mExchangeTopicObjQueue.push_back(mExchangeTopicTemplate);
}

// The search starts from the topic panel's mExchangeParent, so OnLoadComplete has to bind mTopics
// before mContents.
void UI_Store::ExchangeContentPanel::bind(UI_Store& screen) {
    mContentParent = FindUnder(screen.mTopics.mExchangeParent.get(), "Content");
    mExchangeContentListObj = FindUnder(mContentParent.get(), "ContentList");
    mExchangeContentTemplate = FindUnder(mContentParent.get(), "ContentTemplate");
    mPossessParent = FindUnder(mContentParent.get(), "PossessList");
    mPossessTemplate = FindUnder(mPossessParent.get(), "PossessTemplate");
    mPossessRightObj = FindUnder(mContentParent.get(), "PossessR");
    mPossessLeftObj = FindUnder(mContentParent.get(), "PossessL");
    // The row and bar templates stay hidden in their pools.
    for (const engine::Ref<engine::SceneObject>& templ : {mExchangeContentTemplate, mPossessTemplate})
        kit::SetShown(templ, false);
    if (mExchangeContentTemplate) mExchangeContentObjQueue.push_back(mExchangeContentTemplate);
    if (mPossessTemplate) mPossessObjQueue.push_back(mPossessTemplate);
    kit::SetShown(mPossessRightObj, false);
    kit::SetShown(mPossessLeftObj, false);
}

void UI_Store::CrystalPanel::bind(UI_Store& screen) {
    mCrystalParent = FindUnder(screen.LayoutRoot(), "Crystal");
    mLegalLabel = FindUnder<engine::Label>(mCrystalParent.get(), "L_Legal");
    mCrystalListParent = FindUnder(mCrystalParent.get(), "CrystalList");
    mCrystalTemplate = FindUnder(mCrystalListParent.get(), "CrystalTemplate");
    kit::SetShown(mCrystalTemplate, false);
    if (mCrystalTemplate) mCrystalObjQueue.push_back(mCrystalTemplate);
}

// Each show asks for the products again, and the page is set only after that wait. Hiding the
// store also unlocks the bottom bar, provided the bar still exists.
void UI_Store::OnShow(bool isShow) {
    if (isShow) {
        AskProduct();
        if (UI_ApAdd::ExistAndVisible()) UI_ApAdd::CloseAndDestroy();
        return;
    }
    // The keeper's line fades with the store rather than breaking off.
    if (L2DModel* keeper = mKeeper.mLive2DModel.get()) keeper->FadeVoice(0.0f, KEEPER_VOICE_FADE_SECS);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->LockButton(false);
}

void UI_Store::onDestroy() {
    UISingleton::onDestroy();
    // This is where the action given to OpenStore runs, so it is the store's end and not a
    // purchase that triggers it.
    CallBack({});
    mItems.mStoreItemList.clear();
    mTopics.mExchangeTopicList.clear();
    mContents.mExchangeContentList.clear();
    mContents.mPossessList.clear();
    mCrystal.mCrystalItemList.clear();
    // A tween still running would go on working on a label that is being taken down.
    if (mCrystal.mLegalLabelTween.isActive()) mCrystal.mLegalLabelTween.kill();
    mItems.mPresFloorSpriteList.clear();
    mSortDataDic.clear();
    mItems.mPageBtn = {};
}

void UI_Store::update() {
    if (!mInitailized) return;
    UpdateTouch();
    UpdateLive2DExpression();
    UpdateTalkBox();
    UpdateStoreTimer();
    UpdateExchangeTimer();
    UpdatePossessArrow();
}

// ---- requests ----

void UI_Store::StartWait(void (UI_Store::*then)()) {
    // The screen may be gone by the time the wait ends, so the step runs only if the reference
    // still finds it.
    engine::Ref<UI_Store> self(this);
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse([self, then] {
                                           if (UI_Store* live = self.get()) (live->*then)();
                                       }),
                                       {}, this);
}

// Two conditions must hold before the step runs: no server wait is open, and the layout has
// finished loading. The second matters when an answer arrives before the panels are bound.
FrameTask UI_Store::WaitForServerResponse(Action onResponse) {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    while (!mInitailized) co_yield nullptr;
    if (onResponse) onResponse();
}

void UI_Store::AskProduct() {
    PacketData request;
    request.Push(static_cast<std::uint16_t>(EProductType::All));
    // Sent before StartWait, whose task watches IsWaitServer(); begun earlier, that wait could end
    // before anything had been asked.
    GFunction::SendAndWait(std::make_shared<PacketData>(std::move(request)), 14, 13, true);
    StartWait(&UI_Store::RefreshStore);
}

// Home and Expand are set at once, while the other pages go through a request step first. Both
// exchange pages share one, so a direct entry to the contents takes the same way as the topics.
void UI_Store::RefreshStore() {
    switch (mStorePage) {
        case EStorePage::Home: SetPage(EStorePage::Home); break;
        case EStorePage::Prestige:
        case EStorePage::Shop: AskItem(mStorePage); break;
        case EStorePage::Expand: SetPage(EStorePage::Expand); break;
        case EStorePage::ExchangeTopic:
        case EStorePage::ExchangeContent: AskExchange(); break;
        case EStorePage::Crystal: AskBonus(); break;
    }
}

void UI_Store::AskItem(EStorePage page) {
    // Stored before the request, because RefreshStoreSave gets no argument and takes the page from
    // here. Only a page with time-limited items asks the server; both ways end in the same two
    // calls.
    mStorePage = page;
    if (HasTimeLimitItem(page)) {
        PacketData request;
        GFunction::SendAndWait(std::make_shared<PacketData>(std::move(request)), 14, 17, true);
        StartWait(&UI_Store::RefreshStoreSave);
        return;
    }
    SetPage(page);
    ResetItem(mPageMark, true);
}

void UI_Store::RefreshStoreSave() {
    // SetPage comes first because it can change mPageMark, through SetPageMarkBtn, when the
    // current tab has no items on this page. The list has to be built for the corrected mark.
    SetPage(mStorePage);
    ResetItem(mPageMark, true);
}

// ---- pages ----

void UI_Store::CloseAllUnit() {
    // Puts the product unit back to its main buttons as well as hiding it. SetPage relies on this
    // for Home, where it shows just the parent.
    OpenExpandList(false);
    mItemQuantity.Show(false);
    kit::SetShown(mExchangeInfo.ExchangeInfoObj, false);
    kit::SetShown(mTopics.mExchangeParent, false);
    kit::SetShown(mCrystal.mCrystalParent, false);
    kit::SetShown(mItems.mItemParent, false);
    kit::SetShown(mPages.mProductParent, false);
}

// The two button groups share one parent and take turns: showing one hides the other.
void UI_Store::OpenExpandList(bool isOpen) {
    kit::SetShown(mPages.mExpandListParent, isOpen);
    kit::SetShown(mPages.mProductBtnParent, !isOpen);
}

// Everything is closed first, so a case below only has to name what its page shows. The two
// exchange pages lie under one parent, and there the unwanted half must be hidden explicitly,
// since CloseAllUnit hides the parent alone.
void UI_Store::SetPage(EStorePage page) {
    mStorePage = page;
    CloseAllUnit();
    kit::SetShown(mKeeper.mLive2DRoot, true);
    switch (page) {
        case EStorePage::Home: kit::SetShown(mPages.mProductParent, true); break;
        case EStorePage::Prestige:
        case EStorePage::Shop:
            kit::SetShown(mItems.mItemParent, true);
            SetPageMarkBtn(page);
            break;
        case EStorePage::Expand:
            kit::SetShown(mPages.mProductParent, true);
            OpenExpandList(true);
            break;
        case EStorePage::ExchangeTopic:
            kit::SetShown(mContents.mContentParent, false);
            kit::SetShown(mTopics.mTopicParent, true);
            kit::SetShown(mTopics.mExchangeParent, true);
            break;
        case EStorePage::ExchangeContent:
            kit::SetShown(mTopics.mTopicParent, false);
            kit::SetShown(mContents.mContentParent, true);
            kit::SetShown(mTopics.mExchangeParent, true);
            break;
        case EStorePage::Crystal: kit::SetShown(mCrystal.mCrystalParent, true); break;
    }
    kit::SetShown(mPages.mBackBtn, page != EStorePage::Home);
    const std::u16string title = GetTitleStr();
    // An unchanged title ends the call. Both exchange pages have the same title, so going from a
    // topic to its contents and back does not slide the button again. mIsHideTitleEff is used up
    // only by a real change of title and otherwise waits for the next one.
    if (title == mCurTitleStr) return;
    if (mIsHideTitleEff) {
        UI_MainBottom::Inst()->changePageTitleNoEff(title);
        mIsHideTitleEff = false;
    } else {
        UI_MainBottom::Inst()->changePageTitle(title, false, nullptr, nullptr, true);
    }
    // On Home the button has just been hidden, so this call returns without doing anything.
    TweenBackBtn(true, 0.0f);
    mCurTitleStr = title;
}

void UI_Store::TweenBackBtn(bool isIn, float delaySecs) {
    engine::SceneObject* back = mPages.mBackBtn.get();
    if (!back || !back->activeSelf()) return;
    // A slide still under way is stopped first, or it would go on moving the button after it has
    // been put back at its start.
    if (mPages.mBackBtnTweener.isActive()) mPages.mBackBtnTweener.kill();
    engine::Transform& tr = back->transform();
    engine::Vec3 at = tr.localPosition();
    at.x = UI_Store_cpp::kBackBtnOutX;
    tr.setLocalPosition(at);
    // With isIn false the button simply stays at the outer position.
    if (isIn)
        mPages.mBackBtnTweener =
            TweenUtil::LocalMove(tr, UI_Store_cpp::kBackBtnIn, 0.5f, delaySecs, engine::tween::Ease::InQuart, nullptr);
}

// Keeps the player's tab if this page has items for it, otherwise changes to the other currency,
// and to None if both are empty. With Coin chosen on one page and only crystal items on the next,
// the mark becomes Crystal. From None, Crystal is tried first.
void UI_Store::SetPageMarkBtn(EStorePage page) {
    const bool hasCoin = !GetItemList(page, EPageMark::Coin).empty();
    const bool hasCrystal = !GetItemList(page, EPageMark::Crystal).empty();
    switch (mPageMark) {
        case EPageMark::Crystal:
            if (!hasCrystal) mPageMark = hasCoin ? EPageMark::Coin : EPageMark::None;
            break;
        case EPageMark::Coin:
            if (!hasCoin) mPageMark = hasCrystal ? EPageMark::Crystal : EPageMark::None;
            break;
        case EPageMark::None:
            mPageMark = hasCrystal ? EPageMark::Crystal : hasCoin ? EPageMark::Coin : EPageMark::None;
            break;
    }
    ActivePageBtn(mPageMark, hasCoin, hasCrystal);
    if (engine::Label* lv = mItems.mPrestigeLvLabel.get()) {
        lv->setText(GFunction::GetFormatCommStr(ShopTexts::PrestigeLevel, static_cast<int>(GData::mRoleData.vipRank)));
        lv->object().setActive(page == EStorePage::Prestige);
    }
}

// The other tab is shown as unselected if it has items and disabled if it has none. The chosen tab
// is not checked against its own flag, so callers must pass a mark whose list is not empty.
void UI_Store::ActivePageBtn(EPageMark pageMark, bool hasCoin, bool hasCrystal) {
    engine::SceneObject* coin = mItems.mPageBtn[0].get();
    engine::SceneObject* crystal = mItems.mPageBtn[1].get();
    switch (pageMark) {
        case EPageMark::Crystal:
            UIWidgetOps::SelTab(crystal, true);
            if (hasCoin)
                UIWidgetOps::SelTab(coin, false);
            else
                UIWidgetOps::EnableBtn(coin, false);
            break;
        case EPageMark::Coin:
            UIWidgetOps::SelTab(coin, true);
            if (hasCrystal)
                UIWidgetOps::SelTab(crystal, false);
            else
                UIWidgetOps::EnableBtn(crystal, false);
            break;
        case EPageMark::None:
            UIWidgetOps::EnableBtn(coin, false);
            UIWidgetOps::EnableBtn(crystal, false);
            break;
    }
}

void UI_Store::B_Page0(engine::SceneObject*) {
    if (mPageMark == EPageMark::Coin) return;
    // The new list is tried before the mark changes. If ResetItem refuses, the old mark and tabs
    // stay as they are; if it accepts, the coin tab can be passed as filled without another look.
    if (!ResetItem(EPageMark::Coin, false)) return;
    mPageMark = EPageMark::Coin;
    ActivePageBtn(EPageMark::Coin, true, !GetItemList(mStorePage, EPageMark::Crystal).empty());
}

void UI_Store::B_Page1(engine::SceneObject*) {
    if (mPageMark == EPageMark::Crystal) return;
    if (!ResetItem(EPageMark::Crystal, false)) return;
    mPageMark = EPageMark::Crystal;
    ActivePageBtn(EPageMark::Crystal, !GetItemList(mStorePage, EPageMark::Coin).empty(), true);
}

// Closes one layer per tap, innermost first: the quantity dialog, then the exchange detail, then
// the page itself. The order matters, since a page change made first would take an open dialog
// away with it.
void UI_Store::B_Back(engine::SceneObject*) {
    if (mItemQuantity.Active()) {
        mItemQuantity.Show(false);
        return;
    }
    if (engine::SceneObject* info = mExchangeInfo.ExchangeInfoObj.get(); info && info->activeSelf()) {
        info->setActive(false);
        return;
    }
    // A player who came straight to this page from elsewhere has no store page to return to. From
    // the guild the guild data is fetched again; other entries close the page in the bottom bar.
    if (mEntryType != EEntryType::Store && !mIsInStore) {
        if (mEntryType == EEntryType::GuildExchange) {
            UI_Guild::ChkSelfGuildDataTime();
            FrameTaskManager::StartFrameTaskEx(UI_Guild::GetGuildData(true));
        } else {
            UI_MainBottom::Inst()->closeLvAPage(1);
        }
        return;
    }
    if (mStorePage == EStorePage::ExchangeContent) {
        kit::SetShown(mContents.mPossessRightObj, false);
        kit::SetShown(mContents.mPossessLeftObj, false);
        mContents.mCurPossessListPosX = -1.0f;
        SetPage(EStorePage::ExchangeTopic);
        // The content rows go back to their pool before the topics are loaded again.
        RecycleContent();
        LoadExchangeTopic();
        return;
    }
    SetPage(EStorePage::Home);
    // Home can be reached from several pages and it is not recorded here which one was left, so
    // the topic, item and crystal lists are all recycled.
    RecycleTopic();
    RecycleItem();
    RecycleCrystal();
}

void UI_Store::B_NewPackage(engine::SceneObject*) {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::NEW_PAYBAG, [] { UI_NewPayBag::Inst()->Show(true); }, [] { UI_NewPayBag::CloseAndDestroy(); }, u"", true,
        1, true, true);
}

void UI_Store::B_LvPresent(engine::SceneObject*) {
    UI_MainBottom::Inst()->openLvBPage(
        EPage::LV_PRESENT, [] { UI_LvPresent::OpenLvPresent(); }, [] { UI_LvPresent::CloseAndDestroy(); }, u"", true,
        true);
}

// ---- sort settings ----

int UI_Store::GetSortPageByStorePage(EStorePage page) {
    // SetSortData casts these numbers to ESortPage, so they have to stay in step with that enum.
    // Pages without a sort setting give 0.
    switch (page) {
        case EStorePage::Prestige: return 25;
        case EStorePage::Shop: return 24;
        default: return 0;
    }
}

void UI_Store::SetSortData(EStorePage page) {
    // Replaces an earlier entry; a plain insert would keep the old settings after the player has
    // changed them.
    mSortDataDic.insert_or_assign(
        page, UI_FilterSortCommon::GetSortData(static_cast<ESortPage>(GetSortPageByStorePage(page)), {}));
}

// The new settings are read first, because the list is then rebuilt from them on the same page and
// tab.
void UI_Store::OnSetFilter() {
    SetSortData(mStorePage);
    ResetItem(mPageMark, false);
}

// The presentation lists the target of the last exchange set-up (an exchange leaves its new character to the next
// purchase's answer) and the product just bought, which it would not show otherwise.
void UI_Store::ReceiveExchangeSeen(const TExchangeSeen&) { GFunction::CheckLuckyBagHint(CurrentTargetItem); }

// The message appears only if the store was entered from the guild exchange; for other entries the
// news is ignored here.
void UI_Store::TakeGuildLeft(const TGuildLeft& left) {
    if (mEntryType == EEntryType::GuildExchange) UI_Guild::ShowGuildLeftMsg(left.leader);
}

// Both dialogs are closed before the presentation opens, so neither is left standing after a
// completed purchase or exchange.
void UI_Store::OnResult() {
    LogAction("OnResult");
    if (engine::SceneObject* info = mExchangeInfo.ExchangeInfoObj.get()) info->setActive(false);
    mItemQuantity.Show(false);
    std::vector<TCommItemData> met{mItemQuantity.ExchangeItemData};
    // An ID of 0 means that there is no bought product to add. The list then holds just the
    // exchange target; otherwise the product's reward comes second.
    if (mLastBoughtID != 0) met.push_back(GFunction::GetStoreData(mLastBoughtID).RewardItem);
    UI_Meet::Meet(UI_Meet::EMeetType::Store, nullptr, std::move(met));
}
