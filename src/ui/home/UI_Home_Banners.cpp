/*
 * Runs the banner row of the home screen: it picks the entries of GData::mBannerData whose time
 * window is open, spreads them over a fixed set of picture slots and tabs, moves the row by timer,
 * tab or drag, and follows the link of a clicked banner. Slot, tab and data entry share one index,
 * kept in mCurrentBannerIdx. Two extra pictures at the ends repeat the last and the first banner,
 * so a move can run past an end; mIsWrap then makes the end of that move jump to the real picture.
 * bind has to come first, since SetupBanner fills the widgets it finds.
 */
#include "ui/home/UI_Home.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/DefenceTexts.h"
#include "rules/texts/GuildTexts.h"
#include "rules/texts/TowerTexts.h"
#include "ui/event/UI_MoneyEvent.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_Store.h"
#include "ui/versus/UI_Frontier.h"
#include "ui/versus/pvp/UI_Fight.h"
#include "ui/versus/tower/UI_InFinity.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace UI_Home_Banners_cpp {

// Slot and tab paths are prefixes to which bind appends an index: the first slot is MainPicture0,
// and the picture before it is MainPicture-1.
constexpr const char* kSlotPath = "Banner/ClipPanel/SlidePanel/MainPicture";
constexpr const char* kTabPath = "Banner/Background/Progress/Progress";
constexpr const char* kTabOn = "UI_040";
constexpr const char* kTabOff = "UI_041";
constexpr float kTabX0 = -256.0f;
constexpr float kTabStep = 24.0f;
constexpr float kTabY = -52.0f;

// Without a bottom bar the request is dropped with no message. Callbacks and title are taken by
// value and moved on, so a caller may pass temporaries, but its lambdas must capture by value
// whatever they need later.
void OpenPage(EPage page, UI_MainBottom::Action open, UI_MainBottom::Action close, std::u16string title, bool top) {
    if (!UI_MainBottom::IsExist()) return;
    UI_MainBottom::Inst()->openLvAPage(page, std::move(open), std::move(close), std::move(title), true, 1, top, true);
}

}  // namespace UI_Home_Banners_cpp

// Null for an index out of range and for a picture that is not there. Callers compare the result
// with a clicked or centred object, so they must rule out a null object first, or a missing
// picture would match it.
engine::SceneObject* UI_Home::BannerSlot(std::int32_t i) const {
    if (i < 0 || i >= BANNER_COUNT) return nullptr;
    const engine::TextureWidget* w = mBanners.mBannerScrollViewContentAy[static_cast<std::size_t>(i)].get();
    return w ? &w->object() : nullptr;
}
engine::SceneObject* UI_Home::BannerTab(std::int32_t i) const {
    if (i < 0 || i >= BANNER_COUNT) return nullptr;
    return mBanners.mBannerTabAy[static_cast<std::size_t>(i)].get();
}
// The two wrap pictures are not in the slot array, so the loop over BannerSlot cannot find them;
// the click and centring handlers test for them separately.
engine::SceneObject* UI_Home::BannerLeftWrap() const {
    const engine::TextureWidget* w = mBanners.mBannerScrollViewContentLeftWrap.get();
    return w ? &w->object() : nullptr;
}
engine::SceneObject* UI_Home::BannerRightWrap() const {
    const engine::TextureWidget* w = mBanners.mBannerScrollViewContentRightWrap.get();
    return w ? &w->object() : nullptr;
}

void UI_Home::BannerPanel::bind(UI_Home& screen) {
    mBannerScrollView = screen.FindInLayout<engine::ScrollView>("Banner/ClipPanel");
    mBannerCenter = screen.FindInLayout<engine::CenterOnChild>("Banner/ClipPanel/SlidePanel");
    for (int i = 0; i < BANNER_COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string slot = UI_Home_Banners_cpp::kSlotPath + std::to_string(i);
        // The picture and its collider sit on the same object, so both are looked up by the slot's
        // path. The handler is registered by name: renaming OnClickBanner or OnClickBannerTab
        // means changing these strings too.
        mBannerScrollViewContentAy[k] = screen.FindInLayout<engine::TextureWidget>(slot);
        mBannerScrollViewContentColliderAy[k] = screen.FindInLayout<engine::Collider>(slot);
        screen.AddBtnEvent(screen.FindInLayout(slot), "OnClickBanner", 0);
        const std::string tab = UI_Home_Banners_cpp::kTabPath + std::to_string(i);
        mBannerTabAy[k] = screen.FindInLayout(tab);
        mBannerTabSpriteAy[k] = screen.FindInLayout<engine::Sprite>(tab + "/S_Progress");
        screen.AddBtnEvent(screen.FindInLayout(tab), "OnClickBannerTab", 0);
    }
    mBannerScrollViewContentLeftWrap =
        screen.FindInLayout<engine::TextureWidget>(std::string(UI_Home_Banners_cpp::kSlotPath) + "-1");
    // The name carries BANNER_COUNT, the number of slots, and not the number of banners in use.
    // SetupBanner later moves this picture to just behind the last banner in use.
    mBannerScrollViewContentRightWrap =
        screen.FindInLayout<engine::TextureWidget>(UI_Home_Banners_cpp::kSlotPath + std::to_string(BANNER_COUNT));
    screen.AddBtnEvent(screen.FindInLayout(std::string(UI_Home_Banners_cpp::kSlotPath) + "-1"), "OnClickBanner", 0);
    screen.AddBtnEvent(screen.FindInLayout(UI_Home_Banners_cpp::kSlotPath + std::to_string(BANNER_COUNT)),
                       "OnClickBanner", 0);
    // The callbacks hold a Ref and test it on each call, so a scroll widget that still reports
    // once the Ref is empty calls nothing.
    const engine::Ref<UI_Home> self(&screen);
    if (engine::ScrollView* sv = mBannerScrollView.get()) {
        sv->onDragStarted = [self] {
            if (self) self->OnBannerMoveStart();
        };
    }
    if (engine::CenterOnChild* c = mBannerCenter.get()) {
        c->onCenter = [self](engine::SceneObject* centred) {
            if (self) self->OnBannerDragEnd(centred);
        };
        c->onFinished = [self] {
            if (self) self->OnBannerMoveEnd();
        };
    }
}

// ---- filling the row ----

std::int32_t UI_Home::SortBanner(const TBannerData& a, const TBannerData& b) {
    // Three-way result by comparison, so no subtraction can overflow. The sort in SetupBanner asks
    // only whether it is negative, which makes equal orders count as ties.
    return a.sortOrder < b.sortOrder ? -1 : a.sortOrder > b.sortOrder ? 1 : 0;
}

// Three conditions have to agree: there are banners, the talk box leaves room for them, and the
// main scene is shown. Keeping the two switches apart means that turning one back on cannot show
// the row while the other still forbids it.
void UI_Home::ApplyBannerVisibility() {
    if (engine::SceneObject* root = mFacilities.mBannerRoot.get())
        root->setActive(mBannerSwitchDefault && mBannerSwitchTalkBox && mNowScene == EHomeScene::Main);
}

// Rebuilds the row from scratch, so it can run again when the data or the scene changes: slots
// that an earlier call took out of the row are put back if they are needed now.
void UI_Home::SetupBanner() {
    mBanners.mBannerDataList.clear();
    // Clearing mBannerSwitchDefault, and not just hiding the root, keeps a later
    // ApplyBannerVisibility from showing the row again.
    if (GData::mIsNovice || mNowScene == EHomeScene::Interact) {
        mBannerSwitchDefault = false;
        if (engine::SceneObject* root = mFacilities.mBannerRoot.get()) root->setActive(false);
        return;
    }
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    for (const TBannerData& row : GData::mBannerData) {
        // The start is included and the end excluded, so of two banners where one ends at the
        // moment the other starts, exactly one is picked at that moment.
        if (row.startTime <= now && row.endTime > now) mBanners.mBannerDataList.push_back(row);
        // The limit counts entries in the order of the data, before the sort. It also keeps the
        // slot and tab arrays large enough for each banner picked.
        if (mBanners.mBannerDataList.size() >= static_cast<std::size_t>(BANNER_COUNT)) break;
    }
    // From here on position k in the list belongs to slot k and tab k, which is what lets a click
    // find its data by slot index. Ties in sortOrder have no fixed order among themselves, as
    // std::sort is not stable.
    std::sort(mBanners.mBannerDataList.begin(), mBanners.mBannerDataList.end(),
              [](const TBannerData& a, const TBannerData& b) { return SortBanner(a, b) < 0; });
    mBanners.mCurrentBannerCount = static_cast<std::int32_t>(mBanners.mBannerDataList.size());
    mBanners.mAutoScrollTimer = AUTO_SCROLL_SECS;
    if (mBanners.mCurrentBannerCount == 0) {
        mBannerSwitchDefault = false;
        if (engine::SceneObject* root = mFacilities.mBannerRoot.get()) root->setActive(false);
        return;
    }
    mBannerSwitchDefault = true;
    ApplyBannerVisibility();
    // Slots in use hang under the object that does the centring. The others go under the parent of
    // the scroll view, which lies outside the moving content.
    engine::Transform* content = mBanners.mBannerCenter ? &mBanners.mBannerCenter->transform() : nullptr;
    engine::Transform* outside = mBanners.mBannerScrollView && mBanners.mBannerScrollView->object().parent()
                                     ? &mBanners.mBannerScrollView->object().parent()->transform()
                                     : nullptr;
    for (std::int32_t i = 0; i < BANNER_COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine::TextureWidget* slot = mBanners.mBannerScrollViewContentAy[k].get();
        engine::SceneObject* tab = mBanners.mBannerTabAy[k].get();
        if (i < mBanners.mCurrentBannerCount) {
            if (slot && content) slot->transform().setParent(content, true);
            if (slot) {
                slot->object().setActive(true);
                FrameTaskManager::StartFrameTaskEx(
                    GTextureSys::SetTexture(slot, engine::text::toUtf8(mBanners.mBannerDataList[k].bannerName)),
                    FrameTaskManager::FrameTaskResNotify(), this);
            }
            if (tab) {
                // Tabs are set out from the left in steps of 24: tab 0 is at x = -256, tab 2 at
                // -256 + 24 * 2 = -208.
                tab->transform().setLocalPosition(
                    {UI_Home_Banners_cpp::kTabX0 + UI_Home_Banners_cpp::kTabStep * static_cast<float>(i),
                     UI_Home_Banners_cpp::kTabY, 0.0f});
                tab->setActive(true);
            }
        } else {
            // Out of the scrolled content, so that neither a drag nor the centring reaches it; it shows nothing.
            if (slot && outside) slot->transform().setParent(outside, true);
            if (slot) slot->object().setActive(false);
            if (tab) tab->setActive(false);
        }
    }
    if (engine::TextureWidget* right = mBanners.mBannerScrollViewContentRightWrap.get()) {
        // The right wrap picture follows the last banner in use: with three banners in slots 0 to
        // 2 it goes to 3 * BANNER_SPACING. It shows the first banner; front() needs a filled list,
        // which the return on a count of zero ensures.
        right->transform().setLocalPosition(
            {BANNER_SPACING * static_cast<float>(mBanners.mCurrentBannerCount), 0.0f, 0.0f});
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(right, engine::text::toUtf8(mBanners.mBannerDataList.front().bannerName)),
            FrameTaskManager::FrameTaskResNotify(), this);
    }
    // The left wrap picture shows the last banner. It is not moved, because its place before slot
    // 0 does not depend on the count.
    if (engine::TextureWidget* left = mBanners.mBannerScrollViewContentLeftWrap.get())
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(left, engine::text::toUtf8(mBanners.mBannerDataList.back().bannerName)),
            FrameTaskManager::FrameTaskResNotify(), this);
    mBanners.mCurrentBannerIdx = 0;
}

// ---- moving ----

void UI_Home::UpdateBanner() {
    // The countdown stands still while the user drags the row, as OnBannerMoveStart sets the
    // moving flag and OnBannerMoveEnd clears it.
    if (mBanners.mCurrentBannerCount < 1 || mBanners.mIsBannerScrollViewMoving || mBanners.mAutoScrollTimer <= 0.0f)
        return;
    mBanners.mAutoScrollTimer -= engine::clock().delta();
    if (mBanners.mAutoScrollTimer <= 0.0f) {
        // The timer is set again before the step; left at zero or below, it would stop the
        // automatic moves through the check above.
        mBanners.mAutoScrollTimer = AUTO_SCROLL_SECS;
        OnAutoScrollBanner(true);
    }
}

void UI_Home::SetBannerCollidersEnabled(bool on) {
    for (const auto& c : mBanners.mBannerScrollViewContentColliderAy)
        if (engine::Collider* collider = c.get()) collider->setEnabled(on);
}

// Steps one banner on and sets index, tab and wrap flag itself, without waiting for the centring
// to report. With three banners and index 2, a step right gives n = 0 but target = 3, the right
// wrap picture, so the row keeps moving the same way. A step left from index 0 gives (3 + 0 - 1) %
// 3 = 2 and goes straight to slot 2.
void UI_Home::OnAutoScrollBanner(bool toRight) {
    const std::int32_t count = mBanners.mCurrentBannerCount;
    if (count < 1) return;
    std::int32_t n = 0;
    std::int32_t target = 0;
    if (toRight) {
        n = (mBanners.mCurrentBannerIdx + 1) % count;
        target = n == 0 ? count : n;
    } else {
        n = (count + mBanners.mCurrentBannerIdx - 1) % count;
        target = n;
    }
    mBanners.mCurrentBannerIdx = n;
    SetTabDisplayOn(n);
    // Pictures take no clicks during the automatic move; OnBannerMoveEnd turns the colliders on
    // again.
    SetBannerCollidersEnabled(false);
    engine::CenterOnChild* centre = mBanners.mBannerCenter.get();
    // Only a step to the right can reach this, since the left branch keeps target below count.
    // With a single banner each step right comes here: n = 0, target = 1.
    if (target == count) {
        mBanners.mIsWrap = true;
        if (engine::SceneObject* right = BannerRightWrap(); right && centre) centre->centerOn(*right);
    } else if (engine::SceneObject* slot = BannerSlot(target); slot && centre) {
        centre->centerOn(*slot);
    }
}

void UI_Home::SetTabDisplayOn(std::int32_t idx) {
    // The check is against the banners in use, yet the loop covers all tabs, so a valid call
    // leaves exactly one index marked as on and an invalid one changes nothing.
    if (idx < 0 || idx >= mBanners.mCurrentBannerCount) return;
    for (std::int32_t i = 0; i < BANNER_COUNT; ++i)
        if (engine::Sprite* s = mBanners.mBannerTabSpriteAy[static_cast<std::size_t>(i)].get())
            s->setSpriteName(i == idx ? UI_Home_Banners_cpp::kTabOn : UI_Home_Banners_cpp::kTabOff);
}

void UI_Home::OnClickBannerTab(engine::SceneObject* tab) {
    // A tab click starts the wait anew, so the chosen banner stays for a full interval.
    mBanners.mAutoScrollTimer = AUTO_SCROLL_SECS;
    for (std::int32_t i = 0; i < BANNER_COUNT; ++i) {
        // The test for null comes first because an empty tab reference would otherwise equal a
        // null argument and select that index.
        if (!tab || mBanners.mBannerTabAy[static_cast<std::size_t>(i)].get() != tab) continue;
        mBanners.mCurrentBannerIdx = i;
        SetBannerCenterOn(i);
        SetTabDisplayOn(i);
        return;
    }
}

void UI_Home::SetBannerCenterOn(std::int32_t idx) {
    if (idx < 0 || idx >= mBanners.mCurrentBannerCount) return;
    engine::SceneObject* slot = BannerSlot(idx);
    if (slot && mBanners.mBannerCenter) mBanners.mBannerCenter->centerOn(*slot);
}

// Puts the row at a banner at once through the scroll view, then centres on the slot.
// OnBannerMoveEnd uses it to swap a wrap picture for the real one that shows the same banner.
void UI_Home::SetBannerTo(std::int32_t idx) {
    if (idx < 0 || idx >= mBanners.mCurrentBannerCount) return;
    // The row counts as count + 2 pictures, wraps included, so slot idx is at position idx + 1 of
    // count + 1 steps. With three banners the slots fall at 0.25, 0.5 and 0.75, and the wraps at 0
    // and 1. A single banner skips the formula and uses 0.
    const float x = mBanners.mCurrentBannerCount == 1
                        ? 0.0f
                        : static_cast<float>(idx + 1) / static_cast<float>(mBanners.mCurrentBannerCount + 1);
    if (engine::ScrollView* sv = mBanners.mBannerScrollView.get()) {
        sv->setDragAmount(x, 0.0f, false);
        sv->setDragAmount(x, 0.0f, true);
    }
    SetBannerCenterOn(idx);
}

void UI_Home::OnBannerDragEnd(engine::SceneObject* centred) {
    // Bound to onCenter, so it runs when the centring picks an object. Null has to go first, as
    // BannerSlot returns null for a missing picture and would match.
    if (!centred) return;
    for (std::int32_t i = 0; i < BANNER_COUNT; ++i) {
        if (BannerSlot(i) != centred) continue;
        mBanners.mCurrentBannerIdx = i;
        SetTabDisplayOn(i);
        return;
    }
    if (centred == BannerLeftWrap()) {
        // The index becomes that of the banner the wrap picture repeats, here the last one. The
        // jump to its real slot waits for OnBannerMoveEnd, so the running move is not cut short.
        mBanners.mIsWrap = true;
        if (mBanners.mCurrentBannerCount >= 1) {
            mBanners.mCurrentBannerIdx = mBanners.mCurrentBannerCount - 1;
            SetTabDisplayOn(mBanners.mCurrentBannerCount - 1);
        }
    } else if (centred == BannerRightWrap()) {
        mBanners.mIsWrap = true;
        mBanners.mCurrentBannerIdx = 0;
        SetTabDisplayOn(0);
    }
}

void UI_Home::OnBannerMoveEnd() {
    if (mBanners.mIsWrap) {
        // Cleared before the jump, because SetBannerTo centres again; a further end-of-move report
        // then finds no wrap pending and does not repeat it.
        mBanners.mIsWrap = false;
        SetBannerTo(mBanners.mCurrentBannerIdx);
    }
    SetBannerCollidersEnabled(true);
    // Lets UpdateBanner count down again, from the full interval that the start of the drag set.
    mBanners.mIsBannerScrollViewMoving = false;
}

void UI_Home::OnBannerMoveStart() {
    mBanners.mAutoScrollTimer = AUTO_SCROLL_SECS;
    mBanners.mIsBannerScrollViewMoving = true;
}

// ---- the links ----

void UI_Home::OnClickBanner(engine::SceneObject* banner) {
    if (!banner) return;
    // Turns the clicked picture into a data index. A wrap picture counts as the banner it repeats:
    // with three banners the left one gives 2 and the right one 0. An object that is none of these
    // leaves -1 and is ignored.
    std::int32_t idx = -1;
    for (std::int32_t i = 0; i < BANNER_COUNT; ++i)
        if (BannerSlot(i) == banner) idx = i;
    if (banner == BannerLeftWrap()) {
        if (mBanners.mCurrentBannerCount == 0) return;
        idx = mBanners.mCurrentBannerCount - 1;
    } else if (banner == BannerRightWrap()) {
        idx = 0;
    }
    // Also covers a right wrap click on an empty list, where idx is 0 and there is no entry to
    // read.
    if (idx < 0 || idx >= static_cast<std::int32_t>(mBanners.mBannerDataList.size())) return;
    const TBannerData& data = mBanners.mBannerDataList[static_cast<std::size_t>(idx)];
    const std::uint16_t parameter = data.parameter;
    engine::logf(engine::LogLevel::Info, "UI_Home", "banner {} link {} {}", idx, data.functionType, parameter);
    switch (static_cast<EBannerLink>(data.functionType)) {
        case EBannerLink::Gacha:
            // The meaning of parameter depends on the link type. Here it is a gacha ID, which has
            // to have data and is set before the page is requested.
            if (!GFunction::HasGachaData(parameter)) return;
            UI_GashaponNew::SetGachaID(parameter);
            UI_Home_Banners_cpp::OpenPage(
                EPage::HIRE, [] { UI_GashaponNew::Inst()->Show(true); },
                [] { UISingleton<UI_GashaponNew>::CloseAndDestroy(); }, u"", false);
            return;
        case EBannerLink::City: {
            // parameter is a city; its map gives the page title. City and map are both checked
            // before anything opens, and the city is captured by value because the callback can
            // outlive this call.
            if (!GFunction::ChkIsCity(parameter)) return;
            const auto map = static_cast<std::uint8_t>(GFunction::GetMapID(parameter));
            if (!GFunction::ChkMapId(map)) return;
            UI_Home_Banners_cpp::OpenPage(
                EPage::LOCAL, [city = static_cast<std::uint16_t>(parameter)] { UI_Map_M::OpenMapByCity(city); },
                [] { UI_Map_M::CloseMap(); }, GFunction::GetMapName(map), true);
            return;
        }
        case EBannerLink::Store: {
            static constexpr EEntryType kEntries[] = {EEntryType::Store, EEntryType::Crystal, EEntryType::Prestige,
                                                      EEntryType::Shop,  EEntryType::Expand,  EEntryType::Exchange};
            // parameter is a position in kEntries: 0 opens Store, 2 opens Prestige, 5 opens
            // Exchange, and from 6 on nothing happens.
            if (parameter < std::size(kEntries)) UI_Store::OpenStore(kEntries[parameter], nullptr);
            return;
        }
        case EBannerLink::Rank:
            // Nothing is sent while an answer is still awaited. The rank request is handed to
            // WaitServerResponse, so it follows the reply to the class info and is not sent beside
            // it.
            if (GFunction::IsWaitServer()) return;
            GFunction::AskClassInfo();
            if (QEVSocket* socket = GData::mQEVSocket.get())
                socket->WaitServerResponse([] { GFunction::AskClassRank(); });
            return;
        case EBannerLink::Defence:
            // Guild membership is tested before the opening state, so a player without a guild
            // gets the guild message even when the defence is closed.
            if (!GFunction::ChkIsInGuild()) {
                UI_MsgBox::ShowOk(GuildTexts::NotInGuild);
            } else if (!GFunction::ChkDefendOpen()) {
                UI_MsgBox::ShowOk(DefenceTexts::Closed);
            } else {
                UI_Home_Banners_cpp::OpenPage(
                    EPage::DEFENCE_MAP, [] { UI_WorldMap::sendToGetDefenceIcon(); }, [] { UI_WorldMap::DestroyInst(); },
                    u"", true);
            }
            return;
        case EBannerLink::Frontier:
            FrameTaskManager::StartFrameTaskEx(BannerToFrontierRoutine(), FrameTaskManager::FrameTaskResNotify(), this);
            return;
        case EBannerLink::Infinity:
            FrameTaskManager::StartFrameTaskEx(BannerToInfinity(), FrameTaskManager::FrameTaskResNotify(), this);
            return;
        case EBannerLink::Square: GFunction::AskServerActStageList(); return;
        case EBannerLink::MoneyEvent: UI_MoneyEvent::OpenUI(parameter); return;
        case EBannerLink::Rob:
            // The robbery page needs the held materials: they are asked for, and their reply rebuilds the page
            // that opens meanwhile.
            if (GFunction::IsWaitServer()) return;
            UI_Fight::sendToGetRobItem();
            UI_Fight::OpenRobberyPage();
            return;
        case EBannerLink::Fight:
        default: return;
    }
}

// Owned by the screen: leaving the home ends the wait and opens nothing.
FrameTask UI_Home::BannerToFrontierRoutine() {
    // The flags below are read only after the wait, so that the reply can update them first. The
    // wait also ends if the socket goes away, and the choice then rests on the data already held.
    GFunction::AskFrontierInfo();
    while (GData::mQEVSocket && GData::mQEVSocket->IsWaitServer()) co_yield nullptr;
    // Three outcomes in order of preference: the frontier map while it is open, the frontier page
    // if earlier data exists, otherwise a message.
    if (GData::mIsFrontierOpen) {
        UI_Home_Banners_cpp::OpenPage(
            EPage::FRONTIER_MAP, [] { UI_Map_M::OpenFrontierMap(); }, [] { UI_Map_M::DestroyInst(); },
            GFunction::GetMapName(1), true);
    } else if (GFunction::ChkFrontierBeforeData()) {
        if (UI_MainBottom::IsExist()) UI_Frontier::OpenFrontierPage();
    } else {
        UI_MsgBox::ShowOk(GFunction::GetCommStr(DefenceTexts::NoFrontier));
    }
}

FrameTask UI_Home::BannerToInfinity() {
    GFunction::AskInfinityInfo();
    while (GFunction::IsWaitServer()) co_yield nullptr;
    // An active run opens the tower itself. Without one, a non-zero activity ID still leads to the
    // top 100, and only when both are lacking does the message appear.
    if (GData::mIsInFinity) {
        UI_InFinity::Inst()->OpenUI();
    } else if (GData::mInFinityActID != 0) {
        UI_InFinityRank::OpenTop100();
    } else {
        UI_MsgBox::ShowOk(TowerTexts::NoInfinity);
    }
}
