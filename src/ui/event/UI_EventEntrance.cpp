/*
 * Builds the column of event banners and sends each tap on to its screen or request. SetBannerInfo
 * turns the login info and the event bits in GData into the sorted static list mBannerInfoList,
 * and StartSetup then runs SetupBannerList as a frame task that fills banner objects from it. The
 * list therefore has to be made before the build starts, as OnShow and RefreshList both do. A
 * banner's function type ties the parts together: it picks the hint rule and, put into a method
 * name, the tap handler.
 */
#include "ui/event/UI_EventEntrance.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/event/UI_LvPresent.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_MoneyEvent.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Feast.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/shop/UI_Store.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace UI_EventEntrance_cpp {

// The meal banner opens past this story stage.
constexpr std::int32_t kMealStoryStage = 9;

// Both bytes use the same bit for the same event: bit 0 is function type 4, bit 1 type 5, bit 2
// type 7 and bit 3 type 6. The number given to UI_MoneyEvent::OpenUI is that bit plus one, so
// types 6 and 7 open 4 and 3.
bool OpenBit(int bit) { return GFunction::GetBit0_7(GData::mMoneyEvtOpenStat, bit) != 0; }
bool HintBit(int bit) { return GFunction::GetBit0_7(GData::mIsMoneyEvtHint, bit) != 0; }

// Takes a scene object or a widget: a widget is switched through the object it sits on. A
// reference that holds nothing is passed over, so callers need no check of their own.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    C* live = c.get();
    if (!live) return;
    if constexpr (std::is_same_v<C, engine::SceneObject>)
        live->setActive(on);
    else
        live->object().setActive(on);
}

}  // namespace UI_EventEntrance_cpp

std::vector<UI_EventEntrance::TEventEntranceBanner> UI_EventEntrance::mBannerInfoList;

namespace UI_EventEntrance_cpp {
const StaticsReset kStaticsReset(&UI_EventEntrance::ResetStatics);
}

void UI_EventEntrance::ResetStatics() { mBannerInfoList.clear(); }

// ---- the list ----

void UI_EventEntrance::SetBannerInfo() {
    mBannerInfoList.clear();
    // With NotInReview false only EV005 and EV008 are listed, whatever the event bits say.
    const bool notInReview = GData::mPlayerLoginInfo.NotInReview;
    const auto add = [](std::string name, std::uint8_t type, bool limited, std::uint8_t priority) {
        TEventEntranceBanner b;
        b.functionType = type;
        b.textureName = std::move(name);
        b.isLimitTime = limited;
        b.sortPriority = priority;
        mBannerInfoList.push_back(std::move(b));
    };
    add("EV005", 2, false, 10);
    if (notInReview) add("EV007", 8, false, 11);
    if (notInReview && UI_EventEntrance_cpp::OpenBit(0)) add("EV001", 4, true, 40);
    // This event needs its open bit and must also not be over; the 2 is the same number its tap
    // gives to UI_MoneyEvent::OpenUI.
    if (notInReview && UI_EventEntrance_cpp::OpenBit(1) && !GFunction::ChkMoneyEvtOver(2)) add("EV002", 5, false, 60);
    if (notInReview && UI_EventEntrance_cpp::OpenBit(3)) add("EV003", 6, true, 50);
    if (notInReview && UI_EventEntrance_cpp::OpenBit(2)) add("EV004", 7, true, 30);
    add("EV008", 11, false, 12);
    // Highest priority first. With everything open the function types come out as 5, 6, 4, 7, 11,
    // 8, 2, from priorities 60, 50, 40, 30, 12, 11, 10. Entries of equal priority would keep the
    // order they were added in.
    std::stable_sort(
        mBannerInfoList.begin(), mBannerInfoList.end(),
        [](const TEventEntranceBanner& a, const TEventEntranceBanner& b) { return a.sortPriority > b.sortPriority; });
}

// Also what mListFollow calls when the event list changes while the screen is shown.
void UI_EventEntrance::RefreshList() {
    LogAction("RefreshList");
    SetBannerInfo();
    StartSetup();
}

// A refresh while a build still waits for a picture stops that older build: both would fill the same banner
// objects, and only the newest list may be what the player ends up seeing.
void UI_EventEntrance::StartSetup() {
    if (mSetupTask && mSetupTask->IsRunning()) {
        mSetupTask->Stop();
        ++mStoppedBuilds;
    }
    mSetupTask = FrameTaskManager::StartFrameTaskEx(SetupBannerList(), FrameTaskManager::FrameTaskResNotify{}, this);
}

// Runs in two stages: first it makes the banner objects still lacking, without a wait, then it
// fills them one by one, waiting for each picture. The scroll view's object is off from the start
// until the last banner is filled, so a half-filled column is not seen.
FrameTask UI_EventEntrance::SetupBannerList() {
    engine::ScrollView* view = mBannerScrollView.get();
    engine::SceneObject* viewObj = view ? &view->object() : nullptr;
    if (viewObj) viewObj->setActive(false);
    engine::SceneObject* sample = mBannerTemplate.get();
    // Only the shortfall is made: with 5 banners held and 7 listed, two more are added. The count
    // before each push is the new banner's place, so the first three stand at y 137, -35 and -207.
    // Without a template or a view none are made, and the loop below stops at the banners there
    // are.
    while (sample && viewObj && mBannerList.size() < mBannerInfoList.size()) {
        const auto i = static_cast<float>(mBannerList.size());
        engine::SceneObject* obj = engine::scene::instantiate(*sample, viewObj);
        obj->setName("Banner_" + std::to_string(mBannerList.size()));
        obj->transform().setLocalPosition(BANNER_START_POS + BANNER_GAP * i);
        obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        TBanner b;
        b.mObj = obj;
        b.mMainTexture = FindUnder<engine::TextureWidget>(obj, "Banner");
        b.mHint = FindUnder<engine::Sprite>(obj, "Sprite");
        b.mHint2 = FindUnder<engine::Sprite>(obj, "Sprite2");
        b.mHint3 = FindUnder(obj, "Hint");
        mBannerList.push_back(std::move(b));
    }
    // Read by index each round: a build stopped by a newer one ends at its next resume and touches nothing more.
    for (std::size_t i = 0; i < mBannerInfoList.size() && i < mBannerList.size(); ++i) {
        // A copy, because SetBannerInfo may clear the static list while this build waits for the
        // picture.
        const TEventEntranceBanner info = mBannerInfoList[i];
        if (engine::TextureWidget* tex = mBannerList[i].mMainTexture.get())
            co_yield GTextureSys::SetTexture(tex, info.textureName);
        // Looked up after the wait: a reference taken before it would dangle if mBannerList had
        // changed its storage meanwhile.
        TBanner& banner = mBannerList[i];
        engine::SceneObject* obj = banner.mObj.get();
        if (!obj) continue;
        obj->setActive(true);
        // One sprite serves both marks, and new wins over limited time when an entry is both.
        if (engine::Sprite* mark = banner.mHint.get()) {
            mark->object().setActive(info.isNew || info.isLimitTime);
            if (info.isNew)
                mark->setSpriteName("UIw_47");
            else if (info.isLimitTime)
                mark->setSpriteName("UIw_48");
        }
        // The handler is found by its name as text: type 8 gives OnClickBannerFuctionType_8. The
        // spelling here has to match the methods' own.
        AddBtnEvent(obj, "OnClickBannerFuctionType_" + std::to_string(info.functionType), 0);
        ApplyHintRule(banner, info.functionType);
        // A disabled entry is still listed, in the disabled colour, but with its collider off it
        // takes no taps.
        if (engine::BoxCollider* box = obj->getComponent<engine::BoxCollider>()) box->setEnabled(info.isEnable);
        if (!info.isEnable)
            if (engine::TextureWidget* tex = banner.mMainTexture.get()) tex->setColor(GConst::DISABLE_COLOR_2);
        obj->setActive(true);
    }
    // Banners beyond the list are hidden and kept for a later, longer list. Going from 7 entries
    // to 5 turns off the objects at 5 and 6.
    for (std::size_t i = mBannerInfoList.size(); i < mBannerList.size(); ++i)
        UI_EventEntrance_cpp::SetActive(mBannerList[i].mObj, false);
    if (viewObj) viewObj->setActive(true);
    if (view) {
        view->setDragAmount(0.0f, 0.0f, false);
        view->setDragAmount(0.0f, 0.0f, true);
    }
}

// Sets the one mark that belongs to the function type: mHint2 for type 2, mHint3 for the others
// that have a rule. mHint is not touched here, since the build sets it from the entry itself.
void UI_EventEntrance::ApplyHintRule(TBanner& banner, std::uint8_t functionType) const {
    switch (functionType) {
        case 1: UI_EventEntrance_cpp::SetActive(banner.mHint3, GMissionMgr::ChkHasMissionDoneAndSet()); return;
        case 2:
            UI_EventEntrance_cpp::SetActive(
                banner.mHint2,
                GData::mNowStoryStageID > UI_EventEntrance_cpp::kMealStoryStage && UI_Feast::IsAvailable());
            return;
        case 4: UI_EventEntrance_cpp::SetActive(banner.mHint3, UI_EventEntrance_cpp::HintBit(0)); return;
        case 5: UI_EventEntrance_cpp::SetActive(banner.mHint3, UI_EventEntrance_cpp::HintBit(1)); return;
        case 6: UI_EventEntrance_cpp::SetActive(banner.mHint3, UI_EventEntrance_cpp::HintBit(3)); return;
        case 7: UI_EventEntrance_cpp::SetActive(banner.mHint3, UI_EventEntrance_cpp::HintBit(2)); return;
        case 8: UI_EventEntrance_cpp::SetActive(banner.mHint3, GFunction::ChkIsGetLvPresent()); return;
        case 10: UI_EventEntrance_cpp::SetActive(banner.mHint3, GData::mShowNewPayBagHint); return;
        default: return;
    }
}

// ---- life cycle ----

void UI_EventEntrance::OnLoadComplete() {
    mBannerListRoot = FindInLayout("BannerListRoot");
    mBannerScrollView = FindInLayout<engine::ScrollView>("BannerListRoot/BannerListPanel/SlidePanel");
    mBannerTemplate = FindInLayout("BannerListRoot/BannerTemp");
    mTopBannerTexture = FindInLayout<engine::TextureWidget>("Banner");
    if (engine::SceneObject* sample = mBannerTemplate.get()) sample->setActive(false);
    mBannerList.clear();
}

void UI_EventEntrance::OnShow(bool isShow) {
    if (!isShow) return;
    SetBannerInfo();
    StartSetup();
}

// The build works on this object's members, so it is stopped here and cannot resume after they are
// gone. The static mBannerInfoList stays.
void UI_EventEntrance::onDestroy() {
    UISingleton<UI_EventEntrance>::onDestroy();
    if (mSetupTask) mSetupTask->Stop();
    mSetupTask.reset();
    mBannerList.clear();
}

// The feast's figure draws beneath every screen, so the list steps aside while the feast is up.
void UI_EventEntrance::update() {
    // This switches BannerListRoot, while a build switches the scroll view further down, so
    // neither undoes the other. The object is touched only when its state differs.
    engine::SceneObject* list = mBannerListRoot.get();
    const bool shown = !UI_Feast::ExistAndVisible();
    if (list && list->activeSelf() != shown) list->setActive(shown);
}

// ---- the banners' taps ----

void UI_EventEntrance::OnClickBannerFuctionType_1(engine::SceneObject*) { UI_Mission::OpenUI(); }

// Uses the same limit as the hint: at story stage 9 the player gets the message, from stage 10 on
// the request is sent.
void UI_EventEntrance::OnClickBannerFuctionType_2(engine::SceneObject*) {
    if (GData::mNowStoryStageID > UI_EventEntrance_cpp::kMealStoryStage) {
        UI_Feast::SendCheckTimeProtocol();
        return;
    }
    UI_MsgBox::ShowOk(CommonTexts::NotOpenYet);
}

void UI_EventEntrance::OnClickBannerFuctionType_3(engine::SceneObject*) {
    if (!UI_MainBottom::IsExist()) return;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HIRE, [] { UI_GashaponNew::Inst()->Show(true); }, [] { UISingleton<UI_GashaponNew>::CloseAndDestroy(); },
        u"", true, 1, false, true);
}

void UI_EventEntrance::OnClickBannerFuctionType_4(engine::SceneObject*) { UI_MoneyEvent::OpenUI(1); }
void UI_EventEntrance::OnClickBannerFuctionType_5(engine::SceneObject*) { UI_MoneyEvent::OpenUI(2); }
void UI_EventEntrance::OnClickBannerFuctionType_6(engine::SceneObject*) { UI_MoneyEvent::OpenUI(4); }
void UI_EventEntrance::OnClickBannerFuctionType_7(engine::SceneObject*) { UI_MoneyEvent::OpenUI(3); }

void UI_EventEntrance::OnClickBannerFuctionType_8(engine::SceneObject*) {
    if (!UI_MainBottom::IsExist()) return;
    UI_MainBottom::Inst()->openLvBPage(
        EPage::LV_PRESENT, [] { UI_LvPresent::OpenLvPresent(); }, [] { UISingleton<UI_LvPresent>::CloseAndDestroy(); },
        u"", true, true);
}

void UI_EventEntrance::OnClickBannerFuctionType_9(engine::SceneObject*) {
    UI_Store::OpenStore(EEntryType::Crystal, nullptr);
}

void UI_EventEntrance::OnClickBannerFuctionType_10(engine::SceneObject*) {
    if (!UI_MainBottom::IsExist()) return;
    GData::mNewPayBagScrollBarValue = 0.0f;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::NEW_PAYBAG,
        [] {
            // The hint is cleared and the list saved when the page's open callback runs, not at
            // the tap itself.
            GData::mShowNewPayBagHint = false;
            GData::SaveNewPayBagIDList();
            UI_NewPayBag::Inst()->Show(true);
        },
        [] { UISingleton<UI_NewPayBag>::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_EventEntrance::OnClickBannerFuctionType_11(engine::SceneObject*) {
    UI_LoginRewardNew::OpenLoginRewardDay(GData::mLoginRewardDay.empty() ? 2 : 3);
}

// A new function type needs its method, its name in this list and, if it shows a mark, a case in
// ApplyHintRule.
ENGINE_METHODS(UI_EventEntrance, OnClickBannerFuctionType_1, OnClickBannerFuctionType_2, OnClickBannerFuctionType_3,
               OnClickBannerFuctionType_4, OnClickBannerFuctionType_5, OnClickBannerFuctionType_6,
               OnClickBannerFuctionType_7, OnClickBannerFuctionType_8, OnClickBannerFuctionType_9,
               OnClickBannerFuctionType_10, OnClickBannerFuctionType_11)
