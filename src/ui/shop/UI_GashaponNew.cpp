// The gacha page: its tabs, the banner strip with its page dots, the time bar and the currency counters.

#include "ui/shop/UI_GashaponNew.h"

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/GachaTexts.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_GashaponProb.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <tuple>

namespace UI_GashaponNew_cpp {

// The distance between neighbouring banners; BannerCenter relies on it when it moves one from an
// end of the strip to the other.
constexpr float BANNER_X_SIZE = 706.0f;
constexpr float BANNER_ICON_X_SIZE = 26.0f;
constexpr const char* BANNER_ICON_ON_SPRITE = "UI_040";
constexpr const char* BANNER_ICON_OFF_SPRITE = "UI_041";
// The row is the number of tabs shown less one, the column the tab's place from the left. Three
// tabs use the third row: -218, 0 and 218. The zeros fill places a row doesn't use.
constexpr std::array<std::array<float, 4>, 4> TOP_BTN_X_POS{{
    {0.0f, 0.0f, 0.0f, 0.0f},
    {-174.0f, 174.0f, 0.0f, 0.0f},
    {-218.0f, 0.0f, 218.0f, 0.0f},
    {-261.0f, -87.0f, 87.0f, 261.0f},
}};

// The order follows EGachaKind: SetTopBtnPos takes index i as kind i + 1, and OnLoadComplete pairs
// the same index with a click handler. All three have to change together.
constexpr const char* kTabPaths[4] = {"TopBtn/B_Friend", "TopBtn/B_Char", "TopBtn/B_Equip", "TopBtn/B_Step"};

// Compares year, month, day and hour in that order; of two equal dates neither is before the
// other.
bool DateBefore(const TDate& a, const TDate& b) {
    return std::tie(a.Year, a.Month, a.Day, a.Hour) < std::tie(b.Year, b.Month, b.Day, b.Hour);
}

}  // namespace UI_GashaponNew_cpp

// The order of the tests matters: a machine with SaleType 4 is a step machine whatever it costs,
// and one with ConsumeType 2 counts as a friend machine whatever it hires. HireKind decides only
// for the rest.
UI_GashaponNew::EGachaKind UI_GashaponNew::GetGachaKind(std::uint16_t gachaID) {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    if (m.SaleType == 4) return EGachaKind::Step;
    if (m.ConsumeType == 2) return EGachaKind::Friend;
    if (m.HireKind != 0) return EGachaKind::Equipment;
    return EGachaKind::Character;
}

// The free draw is open while bit 0 of the flag is clear.
bool UI_GashaponNew::CheckFriendFree() { return GFunction::GetBit0_7(GData::mGachaFlag, 0) == 0; }

// ---- binding ----

void UI_GashaponNew::TopObj::bind(engine::SceneObject* root) {
    obj = root;
    sprite = FindUnder<engine::Sprite>(root, "Icon");
    count = FindUnder<engine::Label>(root, "Num");
}

// Setting a line also shows it. UpdateTopInfo counts on this: it hides the two ticket lines first
// and sets only those with something to show.
void UI_GashaponNew::TopObj::set(const std::string& spriteName, std::uint32_t n) {
    if (engine::Sprite* s = sprite.get()) s->setSpriteName(spriteName);
    kit::SetText(count, engine::text::format(u"{0}", n));
    kit::SetShown(obj, true);
}

void UI_GashaponNew::HireButtonObj::bind(engine::SceneObject* root) {
    obj = root;
    background = FindUnder<engine::Sprite>(root, "Background");
    costSprite = FindUnder<engine::Sprite>(root, "CostIcon");
    titleSprite = FindUnder<engine::Sprite>(root, "Title");
    costLabel = FindUnder<engine::Label>(root, "CostNum");
    specialMark = FindUnder<engine::Sprite>(root, "Special");
    friendMark = FindUnder(root, "FriendMark");
    stepMark = FindUnder(root, "StepMark");
    // Searched under the step mark and not under the button, so that it finds the mark's own
    // "Num".
    stepLabel = FindUnder<engine::Label>(stepMark.get(), "Num");
    oneTimeMark = FindUnder<engine::Sprite>(root, "OneTime");
    content = FindUnder<engine::Label>(root, "Content");
}

void UI_GashaponNew::BannerPanel::bind(UI_GashaponNew& screen) {
    mBannerView = screen.FindInLayout<engine::ScrollView>("Banner/ClipPanel");
    mSlidePanel = screen.FindInLayout("Banner/ClipPanel/SlidePanel");
    mBannerCenter = screen.FindInLayout<engine::CenterOnChild>("Banner/ClipPanel/SlidePanel");
    mBannerTemplate = screen.FindInLayout("Banner/ClipPanel/SlidePanel/BannerTemplate");
    // Out of the sliding panel, so that the centring never picks the hidden template.
    if (engine::SceneObject* templ = mBannerTemplate.get()) {
        if (engine::ScrollView* view = mBannerView.get()) templ->transform().setParent(&view->transform(), true);
        templ->setActive(false);
    }
    mBannerLeft = screen.FindInLayout("Banner/B_Left");
    mBannerRight = screen.FindInLayout("Banner/B_Right");
    mDragArea = screen.FindInLayout("Banner/DragArea");
    screen.AddBtnEvent(mBannerLeft.get(), "ClickedBannerLeft", 0);
    screen.AddBtnEvent(mBannerRight.get(), "ClickedBannerRight", 0);
    mBannerIconTemplate = screen.FindInLayout("Banner/Dots/DotTemplate");
    kit::SetShown(mBannerIconTemplate, false);
    if (engine::CenterOnChild* c = mBannerCenter.get()) {
        const engine::Ref<UI_GashaponNew> self(&screen);
        // The centring reports the banner it settles on, and BannerCenter turns that into the
        // selected machine. The reference is tested because the widget may report after the page
        // is gone.
        c->onCenter = [self](engine::SceneObject* centred) {
            if (self && centred) self->BannerCenter(centred);
        };
    }
}

void UI_GashaponNew::MachinePanel::bind(UI_GashaponNew& screen) {
    mTimeLabel = screen.FindInLayout<engine::Label>("TimeBar/Label");
    mTimeBar = screen.FindInLayout("TimeBar");
    mPropBtn = screen.FindInLayout("B_Prop");
    mPropLabel = screen.FindInLayout<engine::Label>("B_Prop/Label");
    mCharShowBtn = screen.FindInLayout("B_CharShow");
    mCharShowLabel = screen.FindInLayout<engine::Label>("B_CharShow/Label");
    screen.AddBtnEvent(mPropBtn.get(), "ClickedBtnPropShow", 0);
    screen.AddBtnEvent(mCharShowBtn.get(), "ClickedBtnCharShow", 0);
    mChanceObj = screen.FindInLayout("Chance");
    mChanceBar = screen.FindInLayout<engine::Sprite>("Chance/Fill");
    mTopMain.bind(screen.FindInLayout("TopInfo/Main"));
    mTopNormal.bind(screen.FindInLayout("TopInfo/Normal"));
    mTopRare.bind(screen.FindInLayout("TopInfo/Rare"));
    // Handlers and paths are paired by index: 0 draws one, 1 draws ten, 2 is the step draw.
    // HireButton uses the same numbers.
    const char* hireHandlers[3] = {"ClickedBtnHireOne", "ClickedBtnHireTen", "ClickedBtnHireStep"};
    const char* hirePaths[3] = {"Hire/B_HireOne", "Hire/B_HireTen", "Hire/B_HireStep"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The button has to be bound first, because the next line takes its object from it.
        mHireBtns[i].bind(screen.FindInLayout(hirePaths[i]));
        screen.AddBtnEvent(mHireBtns[i].obj.get(), hireHandlers[i], 0);
    }
}

void UI_GashaponNew::CardListPanel::bind(UI_GashaponNew& screen) {
    mCharPanel = screen.FindInLayout("CharPanel");
    mCharTitle = screen.FindInLayout<engine::Label>("CharPanel/Title");
    mCharPickUpTemplate = screen.FindInLayout("CharPanel/ShowArea/CharPickUp");
    mEquipPickUpTemplate = screen.FindInLayout("CharPanel/ShowArea/EquipPickUp");
    mCharNormalTemplate = screen.FindInLayout("CharPanel/ShowArea/CharNormal");
    // The templates stay in the layout but out of sight, like the rarity headings below.
    kit::SetShown(mCharPickUpTemplate, false);
    kit::SetShown(mEquipPickUpTemplate, false);
    kit::SetShown(mCharNormalTemplate, false);
    for (std::size_t i = 0; i < mCharRareObj.size(); ++i) {
        mCharRareObj[i] = screen.FindInLayout("CharPanel/ShowArea/ChaRare" + std::to_string(i + 1));
        kit::SetShown(mCharRareObj[i], false);
    }
    screen.AddBtnEvent(screen.FindInLayout("CharPanel/B_Close"), "CloseCharPanel", 0);
    if (engine::SceneObject* p = mCharPanel.get()) p->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

// Finds the widgets and hands the page to each panel to bind its own. mIsLoadComplete comes last:
// RefreshUI does nothing before it, so a server answer that arrives early can't touch unbound
// widgets.
void UI_GashaponNew::OnLoadComplete() {
    mRoot = LayoutRoot();
    AddBtnEvent(FindInLayout("B_Help"), "ClickedHelp", 0);
    // In the order of kTabPaths.
    const char* tabHandlers[4] = {"ClickedBtnFriend", "ClickedBtnChar", "ClickedBtnEquip", "ClickedBtnStep"};
    for (std::size_t i = 0; i < mTabs.size(); ++i) {
        mTabs[i] = FindInLayout(UI_GashaponNew_cpp::kTabPaths[i]);
        AddBtnEvent(mTabs[i].get(), tabHandlers[i], 0);
    }
    mBanner.bind(*this);
    mMachine.bind(*this);
    mCards.bind(*this);
    mResult.bind(*this);
    mIsLoadComplete = true;
}

// The page is moved out of view first and comes back only in RefreshUI. When RefreshGacha sends a
// request, the player therefore doesn't see the old state while the answer is on its way.
void UI_GashaponNew::OnShow(bool isShow) {
    if (!isShow) return;
    object().transform().setLocalPosition(OBJ_POS_OUT);
    kit::SetShown(mCards.mCharPanel, false);
    CloseResultPanel();
    RefreshGacha();
}

void UI_GashaponNew::onDestroy() {
    // These four lists hold copies made at run time, which are destroyed here.
    for (auto* list :
         {&mBanner.mBannerList, &mBanner.mBannerIconList, &mCards.mCharPickUpObjList, &mCards.mCharNormalObjList})
        for (const auto& o : *list)
            if (engine::SceneObject* obj = o.get()) engine::scene::destroy(obj);
    mBanner.mBannerList.clear();
    mBanner.mBannerIconList.clear();
    mCards.mCharPickUpObjList.clear();
    mCards.mCharNormalObjList.clear();
    // The rarity headings belong to the layout, so only the references are dropped.
    for (auto& r : mCards.mCharRareObj) r = nullptr;
    UISingleton<UI_GashaponNew>::onDestroy();
}

// ---- refreshing ----

void UI_GashaponNew::ReceiveGachaTimes(const TGachaTimes& times) {
    if (UI_Meet::ExistAndVisible()) return;
    ReceiveServerTime(times.serverTime, times.firstPrice, times.secondPrice, times.thirdPrice);
}

// A visible page refreshes at once; a hidden one is only marked, which spares a request nobody
// would see answered.
void UI_GashaponNew::ReceiveGachaState(const TGachaStateStored&) {
    if (UI_Meet::ExistAndVisible()) return;
    if (Visible())
        RefreshGacha();
    else
        MarkDirty();
}

// Asks the server with (14, 1) at most about once a second and otherwise draws from the data at
// hand. After a request at 10.0 seconds, a call at 10.6 only redraws and one at 11.2 asks again.
// This also limits the requests that stored states cause through ReceiveGachaState.
void UI_GashaponNew::RefreshGacha() {
    LogAction("RefreshGacha");
    if (!GFunction::IsWaitServer()) {
        const double now = GFunction::GetRealTimeTotalSecs();
        if (now - mLastRefreshTime > 1.0) {
            mLastRefreshTime = now;
            GFunction::SendAndWait(std::make_shared<PacketData>(), 14, 1, true);
            // Nothing is drawn yet; the answer's times come in through ReceiveServerTime, which
            // redraws.
            return;
        }
    }
    RefreshUI();
}

void UI_GashaponNew::ReceiveServerTime(std::uint32_t servTime, std::uint16_t firstPrice, std::uint16_t secondPrice,
                                       std::uint16_t thirdPrice) {
    engine::logf(engine::LogLevel::Info, "UI_GashaponNew", "ReceiveServerTime {} {} {} {}", servTime, firstPrice,
                 secondPrice, thirdPrice);
    mRookiePrice = {firstPrice, secondPrice, thirdPrice};
    // Keeps the server's lead over the local clock, so GetServTime can go on without further
    // messages. A server time of 1000 at local 990 gives 10, and at local 1050 the server's time
    // is taken as 1060.
    mServDistTime = static_cast<double>(servTime) - GFunction::GetUtcNowTimeUnix();
    RefreshUI();
}

void UI_GashaponNew::RefreshUI() {
    if (!mIsLoadComplete) return;
    SetTopBtnPos();
    // The page opens on the character tab the first time and afterwards on the tab last chosen.
    SetGachaShowList(mGachaListKind == EGachaKind::Unused ? EGachaKind::Character : mGachaListKind);
    // While a draw's animation exists the page is filled but stays out of view.
    if (!UI_GashaponAnime::IsExist()) object().transform().setLocalPosition(OBJ_POS_IN);
}

// Shows the tabs whose kind has at least one machine and spreads them evenly. With only characters
// and steps present, n is 2 and the tabs stand at -174 and 174.
void UI_GashaponNew::SetTopBtnPos() {
    std::array<bool, 4> present{};
    for (const auto& [id, save] : GData::mGachaSaveDic) {
        const auto k = static_cast<std::int32_t>(GetGachaKind(id));
        if (k >= 1 && k <= 4) present[static_cast<std::size_t>(k - 1)] = true;
    }
    const auto n = static_cast<std::size_t>(std::count(present.begin(), present.end(), true));
    // With no machine at all the tabs stay as they are; the row index n - 1 below also needs n to
    // be at least 1.
    if (n == 0) return;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < mTabs.size(); ++i) {
        engine::SceneObject* tab = mTabs[i].get();
        if (!tab) continue;
        tab->setActive(present[i]);
        if (!present[i]) continue;
        const engine::Vec3 p = tab->transform().localPosition();
        // The slot moves on only for tabs that are shown, so a missing kind leaves no gap. Height
        // and depth come from the layout.
        tab->transform().setLocalPosition({UI_GashaponNew_cpp::TOP_BTN_X_POS[n - 1][slot++], p.y, p.z});
        if (engine::Sprite* bg = FindUnder<engine::Sprite>(tab, "Background"))
            bg->setSpriteName(GFunction::GetGachaBtnSpriteName(static_cast<std::uint16_t>(i + 1)));
        // The mark belongs to the friend tab alone and tells of the free draw.
        if (engine::SceneObject* mark = FindUnder(tab, "Mark")) mark->setActive(i == 0 && CheckFriendFree());
    }
}

// A click on the open tab is ignored, which keeps the strip from being rebuilt.
void UI_GashaponNew::ClickedTab(EGachaKind kind) {
    if (kind == mGachaListKind) return;
    SetGachaShowList(kind);
}

void UI_GashaponNew::SetGachaShowList(EGachaKind kind) {
    mGachaShowList.clear();
    // A novice sees the tutorial machine and nothing else, whichever tab was asked for; the
    // remembered tab is left unchanged.
    if (GData::mIsNovice) {
        mGachaShowList.push_back(TUTORIAL_GACHA_ID);
        // The script plays its effect on the crystals' line and points its arrow beside it.
        UI_NoviceTeaching::CheckNovice(202, 203, {FindInLayout("TopInfo")});
        SetBannerList();
        return;
    }
    mGachaListKind = kind;
    for (const auto& [id, save] : GData::mGachaSaveDic)
        if (GetGachaKind(id) == kind) mGachaShowList.push_back(id);
    // The machine opened last comes first, and on the same date the higher GachaOrder wins.
    // Machines equal in both keep the order of the dictionary, because the sort is stable.
    std::stable_sort(mGachaShowList.begin(), mGachaShowList.end(), [](std::uint16_t a, std::uint16_t b) {
        const TGachaMachine ma = GFunction::GetGachaMachine(a);
        const TGachaMachine mb = GFunction::GetGachaMachine(b);
        // The arguments are swapped on purpose: b opening before a puts a in front.
        if (UI_GashaponNew_cpp::DateBefore(mb.OpenDate, ma.OpenDate)) return true;
        if (UI_GashaponNew_cpp::DateBefore(ma.OpenDate, mb.OpenDate)) return false;
        return ma.GachaOrder > mb.GachaOrder;
    });
    SetBannerList();
}

// ---- the banner strip ----

std::int32_t UI_GashaponNew::FixedGachaIdx(std::int32_t idx) const {
    const auto n = static_cast<std::int32_t>(mGachaShowList.size());
    // Keeps the remainder below from dividing by zero.
    if (n == 0) return 0;
    // Wraps an index round the list. The remainder keeps the sign in C++, so with three machines
    // -1 stays -1 and gets 3 added, which gives 2, the last one; 4 gives 1.
    idx %= n;
    return idx < 0 ? idx + n : idx;
}

// A banner carries its list index as its object's name, written by LoadBannerTexture. A name that
// is no number reads as 0.
std::int32_t UI_GashaponNew::BannerIdx(const engine::SceneObject* banner) {
    if (!banner) return 0;
    const std::string& name = banner->name();
    std::int32_t v = 0;
    std::from_chars(name.data(), name.data() + name.size(), v);
    return v;
}

// Expects an index already wrapped by FixedGachaIdx, as it goes straight into the list.
void UI_GashaponNew::LoadBannerTexture(engine::SceneObject* banner, std::int32_t idx) {
    if (!banner || mGachaShowList.empty()) return;
    // The name is set before the picture is asked for, so BannerIdx is right even while the
    // picture still loads.
    banner->setName(std::to_string(idx));
    const TGachaMachine m = GFunction::GetGachaMachine(mGachaShowList[static_cast<std::size_t>(idx)]);
    // The load runs as a task of its own and nothing here waits for it; the banner can move
    // meanwhile.
    if (engine::TextureWidget* tex = ComponentOf<engine::TextureWidget>(banner))
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, engine::text::toUtf8(m.BannerName)),
                                           FrameTaskManager::FrameTaskResNotify(), this);
}

void UI_GashaponNew::ShowEmptyTab() {
    // A tab left without machines (a change of the server's list emptied it) shows an empty strip: nothing to
    // select and nothing to draw from.
    mNowGachaID = 0;
    for (engine::SceneObject* o :
         {mBanner.mBannerLeft.get(), mBanner.mBannerRight.get(), mBanner.mDragArea.get(), mMachine.mPropBtn.get(),
          mMachine.mCharShowBtn.get(), mMachine.mTimeBar.get(), mMachine.mChanceObj.get()})
        if (o) o->setActive(false);
    for (HireButtonObj& b : mMachine.mHireBtns) kit::SetShown(b.obj, false);
    for (const auto& dot : mBanner.mBannerIconList) kit::SetShown(dot, false);
    // A count of 0 differs from that of any filled list, so the next one lays out its dots again,
    // even if it has as many machines as before.
    mBanner.mBannerCount = 0;
}

// Rebuilds the strip from scratch round the selected machine, then centres the middle banner,
// which leads to BannerCenter and selects the machine.
void UI_GashaponNew::SetBannerList() {
    for (const auto& b : mBanner.mBannerList)
        if (engine::SceneObject* obj = b.get()) engine::scene::destroy(obj);
    mBanner.mBannerList.clear();
    engine::SceneObject* templ = mBanner.mBannerTemplate.get();
    engine::SceneObject* slide = mBanner.mSlidePanel.get();
    if (mGachaShowList.empty()) {
        engine::log(engine::LogLevel::Info, "UI_GashaponNew", "the tab holds no machine");
        ShowEmptyTab();
        return;
    }
    // Keeps the selection across a refresh as long as the machine is still in the list; otherwise
    // the first one is taken.
    const auto found = std::find(mGachaShowList.begin(), mGachaShowList.end(), mNowGachaID);
    const auto c = found == mGachaShowList.end() ? 0 : static_cast<std::int32_t>(found - mGachaShowList.begin());
    if (!templ || !slide) return;
    const engine::Vec3 base = templ->transform().localPosition();
    // There are five banners, however many machines there are: positions run on while indexes
    // wrap. With three machines and the first selected, the banners carry 1, 2, 0, 1, 2 and stand
    // from two widths left of the template's place to two widths right. A single machine fills all
    // five.
    for (std::int32_t i = c - 2; i <= c + 2; ++i) {
        engine::SceneObject* copy = engine::scene::instantiate(*templ, slide);
        if (!copy) continue;
        copy->transform().setLocalScale(templ->transform().localScale());
        copy->transform().setLocalPosition(
            {base.x + static_cast<float>(i) * UI_GashaponNew_cpp::BANNER_X_SIZE, base.y, base.z});
        LoadBannerTexture(copy, FixedGachaIdx(i));
        copy->setActive(true);
        mBanner.mBannerList.emplace_back(copy);
    }
    // With one machine there is nowhere to scroll, so arrows and drag area go away.
    const bool many = mGachaShowList.size() > 1;
    for (engine::SceneObject* o : {mBanner.mBannerLeft.get(), mBanner.mBannerRight.get(), mBanner.mDragArea.get()})
        if (o) o->setActive(many);
    for (engine::SceneObject* o : {mMachine.mPropBtn.get(), mMachine.mCharShowBtn.get()})
        if (o) o->setActive(true);
    // Centring ends in BannerCenter through the callback set in bind. Without the centring widget
    // it is called directly, so a machine gets selected either way. If a copy failed, the strip is
    // too short and neither happens.
    if (engine::CenterOnChild* centre = mBanner.mBannerCenter.get();
        centre && mBanner.mBannerList.size() == BANNER_OBJ_MAX)
        centre->centerOn(*mBanner.mBannerList[2]);
    else if (mBanner.mBannerList.size() == BANNER_OBJ_MAX)
        BannerCenter(mBanner.mBannerList[2].get());
}

// Keeps the centred banner in the middle of the five, so there are two neighbours on either side
// and the strip never runs out. Banners at the far end are moved and given new pictures instead of
// being created.
void UI_GashaponNew::BannerCenter(engine::SceneObject* centred) {
    if (mBanner.mBannerList.size() != BANNER_OBJ_MAX || mGachaShowList.empty()) return;
    std::int32_t k = -1;
    for (std::size_t i = 0; i < mBanner.mBannerList.size(); ++i)
        if (mBanner.mBannerList[i].get() == centred) k = static_cast<std::int32_t>(i);
    // A banner that isn't in the strip is ignored.
    if (k < 0) return;
    // Centred left of the middle: the last banner goes to the front, one width left of the first
    // and with the index before it. From 1, 2, 0, 1, 2 with slot 1 centred, one turn gives 0, 1,
    // 2, 0, 1, and the centred 2 is in the middle.
    for (; k < 2; ++k) {
        // Held here because the next line takes it out of the list.
        engine::Ref<engine::SceneObject> last = mBanner.mBannerList.back();
        mBanner.mBannerList.pop_back();
        engine::SceneObject* first = mBanner.mBannerList.front().get();
        if (!last || !first) return;
        const engine::Vec3 p = first->transform().localPosition();
        last->transform().setLocalPosition({p.x - UI_GashaponNew_cpp::BANNER_X_SIZE, p.y, p.z});
        LoadBannerTexture(last.get(), FixedGachaIdx(BannerIdx(first) - 1));
        // The order of the children follows the order of the list.
        last->transform().setAsFirstSibling();
        mBanner.mBannerList.insert(mBanner.mBannerList.begin(), last);
    }
    // The mirror case: the first banner goes to the end. From 1, 2, 0, 1, 2 with slot 3 centred,
    // it becomes 2, 0, 1, 2, 0.
    for (; k > 2; --k) {
        engine::Ref<engine::SceneObject> first = mBanner.mBannerList.front();
        mBanner.mBannerList.erase(mBanner.mBannerList.begin());
        engine::SceneObject* last = mBanner.mBannerList.back().get();
        if (!last || !first) return;
        const engine::Vec3 p = last->transform().localPosition();
        first->transform().setLocalPosition({p.x + UI_GashaponNew_cpp::BANNER_X_SIZE, p.y, p.z});
        LoadBannerTexture(first.get(), FixedGachaIdx(BannerIdx(last) + 1));
        first->transform().setAsLastSibling();
        mBanner.mBannerList.push_back(first);
    }
    // Reached also when the middle banner was centred and neither loop ran, so dots and machine
    // are brought up to date after a rebuild as well.
    const std::int32_t idx = FixedGachaIdx(BannerIdx(mBanner.mBannerList[2].get()));
    UpdateBannerIconOnOff(idx);
    UpdateGacha(mGachaShowList[static_cast<std::size_t>(idx)]);
}

// Only starts the centring on the left neighbour of the middle. The machine changes when the
// centring reports back through BannerCenter, which also restores the neighbour for the next
// click.
void UI_GashaponNew::ClickedBannerLeft(engine::SceneObject*) {
    if (engine::CenterOnChild* c = mBanner.mBannerCenter.get(); c && mBanner.mBannerList.size() == BANNER_OBJ_MAX)
        c->centerOn(*mBanner.mBannerList[1]);
}

void UI_GashaponNew::ClickedBannerRight(engine::SceneObject*) {
    if (engine::CenterOnChild* c = mBanner.mBannerCenter.get(); c && mBanner.mBannerList.size() == BANNER_OBJ_MAX)
        c->centerOn(*mBanner.mBannerList[3]);
}

std::vector<std::int32_t> UI_GashaponNew::BannerIndexes() const {
    std::vector<std::int32_t> out;
    for (const auto& b : mBanner.mBannerList) out.push_back(BannerIdx(b.get()));
    return out;
}

engine::SceneObject* UI_GashaponNew::BannerAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= mBanner.mBannerList.size()) return nullptr;
    return mBanner.mBannerList[static_cast<std::size_t>(slot)].get();
}

// Takes 0 for one, 1 for ten and 2 for the step draw, and returns nullptr for other numbers.
engine::SceneObject* UI_GashaponNew::HireButton(int which) const {
    if (which < 0 || which > 2) return nullptr;
    return mMachine.mHireBtns[static_cast<std::size_t>(which)].obj.get();
}

void UI_GashaponNew::UpdateBannerIconOnOff(std::int32_t on) {
    // The dots are laid out anew only when the number of machines has changed; otherwise just
    // their sprites are switched.
    if (mBanner.mBannerCount != static_cast<std::int32_t>(mGachaShowList.size())) SetBannerIconList();
    for (std::size_t i = 0; i < mBanner.mBannerIconList.size(); ++i)
        if (engine::Sprite* s = ComponentOf<engine::Sprite>(mBanner.mBannerIconList[i].get()))
            s->setSpriteName(static_cast<std::int32_t>(i) == on ? UI_GashaponNew_cpp::BANNER_ICON_ON_SPRITE
                                                                : UI_GashaponNew_cpp::BANNER_ICON_OFF_SPRITE);
}

// Dots are reused: all are hidden first, then as many as needed are placed and shown, with copies
// made only for those still lacking. A shorter list leaves the surplus hidden for later.
void UI_GashaponNew::SetBannerIconList() {
    mBanner.mBannerCount = static_cast<std::int32_t>(mGachaShowList.size());
    for (const auto& dot : mBanner.mBannerIconList) kit::SetShown(dot, false);
    engine::SceneObject* templ = mBanner.mBannerIconTemplate.get();
    if (!templ) return;
    for (std::int32_t i = 0; i < mBanner.mBannerCount; ++i) {
        if (static_cast<std::size_t>(i) >= mBanner.mBannerIconList.size()) {
            engine::SceneObject* copy = engine::scene::instantiate(*templ, templ->parent());
            if (!copy) return;
            copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            mBanner.mBannerIconList.emplace_back(copy);
        }
        engine::SceneObject* dot = mBanner.mBannerIconList[static_cast<std::size_t>(i)].get();
        // Centres the row round 0 with a whole-number half. Three dots start one step left, at
        // -26, 0 and 26. Four start two steps left at -52, and the half step added below gives
        // -39, -13, 13 and 39.
        float x = static_cast<float>(i) * UI_GashaponNew_cpp::BANNER_ICON_X_SIZE -
                  static_cast<float>(mBanner.mBannerCount / 2) * UI_GashaponNew_cpp::BANNER_ICON_X_SIZE;
        if (mBanner.mBannerCount % 2 == 0) x += UI_GashaponNew_cpp::BANNER_ICON_X_SIZE / 2.0f;
        dot->transform().setLocalPosition({x, 0.0f, 0.0f});
        dot->setActive(true);
    }
}

// ---- the selected machine ----

void UI_GashaponNew::UpdateGacha(std::uint16_t gachaID) {
    // Set first, because UpdateTopInfo reads the machine from this member.
    mNowGachaID = gachaID;
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    const TGachaSave save = GFunction::GetGachaSave(gachaID);
    // The titles for the hire kinds follow one another in the text table, so the kind is added to
    // the first number.
    kit::SetText(mMachine.mCharShowLabel, GFunction::GetCommStr(GachaTexts::CardListTitle + m.HireKind));
    kit::SetText(mMachine.mPropLabel,
                 GFunction::GetUIStr(m.HireKind != 0 ? GachaTexts::UiEquipRates : GachaTexts::UiCharRates));
    UpdateTopInfo();
    // Makes the time bar write its text for the new machine, even if the same number of minutes is
    // left as for the last one.
    mMachine.mShownMinutes = -1;
    SetTimeBar(gachaID, GetServTime());
    SetHireBtn(m, save);
}

engine::DateTime UI_GashaponNew::GetServTime() const {
    return GFunction::UnixTimeToSystemDateTime(GFunction::GetUtcNowTimeUnix() + mServDistTime);
}

void UI_GashaponNew::update() {
    // Stands before the tests below, so a pending reset of the result view doesn't depend on a
    // selected machine.
    if (mResult.mResetResultView) ResetResultViewWhenShown();
    // The number is 0 after ShowEmptyTab; there is no closing time to count down then.
    if (!mIsLoadComplete || mNowGachaID == 0 || !Visible()) return;
    SetTimeBar(mNowGachaID, GetServTime());
}

void UI_GashaponNew::SetTimeBar(std::uint16_t gachaID, const engine::DateTime& now) {
    // Read in place: the bar is asked every frame, and a copy of the machine would allocate.
    const auto machine = GData::mGachaMachineDic.find(gachaID);
    const TDate close = machine != GData::mGachaMachineDic.end() ? machine->second.CloseDate : TDate{};
    engine::SceneObject* bar = mMachine.mTimeBar.get();
    // A year of 0 stands for no closing date, and the bar is hidden.
    if (close.Year == 0) {
        if (bar) bar->setActive(false);
        return;
    }
    if (bar && !bar->activeSelf()) bar->setActive(true);
    // The year is stored without its century, so 24 becomes 2024. A date that can't be formed
    // counts as now and leaves zero time.
    const auto end = engine::DateTime::tryMake(2000 + close.Year, close.Month, close.Day, close.Hour);
    const engine::TimeSpan left = (end ? *end : now) - now;
    // Redrawn only when the shown minute moves: the bar is asked every frame.
    const auto minutes = static_cast<std::int32_t>(std::floor(left.totalDays() * 24.0 * 60.0));
    if (minutes == mMachine.mShownMinutes) return;
    mMachine.mShownMinutes = minutes;
    // The text names the two largest units: 26 hours left gives 1 day and 2 hours, 90 minutes give
    // 1 hour and 30 minutes, and 45 minutes are shown alone.
    const auto d = static_cast<std::int32_t>(std::floor(left.totalDays()));
    std::u16string text;
    if (d >= 1)
        text = GFunction::GetFormatCommStr(GachaTexts::LeftDaysHours, d, left.hours());
    else if (left.hours() >= 1)
        text = GFunction::GetFormatCommStr(GachaTexts::LeftHoursMinutes, left.hours(), left.minutes());
    else
        text = GFunction::GetFormatCommStr(GachaTexts::LeftMinutes, left.minutes());
    kit::SetText(mMachine.mTimeLabel, text);
}

// Fills the main line with what the selected machine costs, then up to two ticket lines. It needs
// mNowGachaID to be set, and is called again when one of the amounts changes.
void UI_GashaponNew::UpdateTopInfo() {
    LogAction("UpdateTopInfo");
    const TGachaMachine m = GFunction::GetGachaMachine(mNowGachaID);
    const TGachaSave save = GFunction::GetGachaSave(mNowGachaID);
    const TRoleData& role = GData::mRoleData;
    switch (m.ConsumeType) {
        case 1:
        // Types 1 and 4 share the crystals, shown as free and paid together.
        case 4: mMachine.mTopMain.set("UIp_065", GUIUpdate::ShownFreeMoney() + GUIUpdate::ShownPayMoney()); break;
        case 2: mMachine.mTopMain.set("UIp_074", role.FriendPoint); break;
        case 3: mMachine.mTopMain.set("UIr_020_2", role.Medal2); break;
        // Other machines take a ticket of their own, whose icon comes from the machine and whose
        // count comes from its save.
        default: mMachine.mTopMain.set(engine::text::toUtf8(m.TicketIcon), save.Ticket); break;
    }
    // Hidden first, so that a line the last machine used doesn't stay when this one returns early
    // or has no such ticket.
    kit::SetShown(mMachine.mTopNormal.obj, false);
    kit::SetShown(mMachine.mTopRare.obj, false);
    if (m.OrderTicketUsable != 1) return;
    std::uint32_t normal = 0, rare = 0;
    std::string normalSprite, rareSprite;
    // The machine's own tickets come before the player's general ones, and one of either sort is
    // enough. With 2 normal and 0 rare in the save, only the normal line shows, even if the player
    // holds general rare tickets.
    if (save.NormalOrderTicket > 0 || save.RareOrderTicket > 0) {
        normalSprite = "UIr_017", normal = save.NormalOrderTicket;
        rareSprite = "UIr_018", rare = save.RareOrderTicket;
    } else if (m.HireKind == 0) {
        normalSprite = "UIr_016_1", normal = role.NormalOrderTicket;
        rareSprite = "UIr_016_2", rare = role.RareOrderTicket;
    } else {
        normalSprite = "UIr_013_1", normal = role.NormalRefineTicket;
        rareSprite = "UIr_013_2", rare = role.RareRefineTicket;
    }
    // A count of 0 leaves its line hidden.
    if (normal > 0) mMachine.mTopNormal.set(normalSprite, normal);
    if (rare > 0) mMachine.mTopRare.set(rareSprite, rare);
}

void UI_GashaponNew::ClickedHelp(engine::SceneObject*) {
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::GACHA);
}

void UI_GashaponNew::ClickedBtnPropShow(engine::SceneObject*) { UI_GashaponProb::Inst()->OpenUI(mNowGachaID); }

// The handlers are bound by name in AddBtnEvent, so a name used there belongs in this list as
// well.
ENGINE_METHODS(UI_GashaponNew, ClickedHelp, ClickedBtnFriend, ClickedBtnChar, ClickedBtnEquip, ClickedBtnStep,
               ClickedBannerLeft, ClickedBannerRight, ClickedBtnPropShow, ClickedBtnCharShow, ClickedBtnHireOne,
               ClickedBtnHireTen, ClickedBtnHireStep, CloseCharPanel, CloseResultPanel)

void UI_GashaponNew::OnRoleChange(const TRoleChange& change) {
    // A changed amount only rewrites the top lines. A changed save goes through RefreshGacha
    // instead, because it can alter which machines and tabs there are, and may send a request.
    switch (change.field) {
        case ERoleField::Heraldic:
            if (change.kind == 2) UpdateTopInfo();
            return;
        case ERoleField::FriendPoint:
        case ERoleField::NormalRecruitTicket:
        case ERoleField::RareRecruitTicket:
        case ERoleField::NormalRefineTicket:
        case ERoleField::RareRefineTicket:
        case ERoleField::GachaTicket: UpdateTopInfo(); return;
        case ERoleField::GachaSave: RefreshGacha(); return;
        case ERoleField::Crystals:
            // The crystal line shows the amounts GUIUpdate holds as shown, so it is rewritten only
            // when the bars take the change.
            if (GUIUpdate::BarsTake(change)) UpdateTopInfo();
            return;
        default: return;
    }
}
