/*
 * Lays out a help window in one of two frames, fills it with groups of pages and shows a single
 * page with its text and up to two pictures. An opener stores the kind of help and the groups
 * wanted, then shows the screen; OnShow places the shared widgets, collects the groups into
 * mShowData and builds from them. Story help goes straight to a page, while the other kinds get a
 * list of buttons whose object names carry the indices that the click handlers parse back.
 * mShowData, mHelpBtnList and mNormalIsOpenState are read with the same group index, so their
 * order has to agree. While a group folds, mIsMoveTabel makes update keep the list in place.
 */
#include "ui/system/UI_Help.h"

#include "app/ComponentUtil.h"
#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "app/TransformUtil.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "engine/widgets/SpringPanel.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/common/UI_Menu.h"
#include "ui/frame/UI_MainBottom.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace UI_Help_cpp {

// Seconds a group's pages take to fold or unfold.
constexpr float kTweenSecs = 0.35f;
// Region x, y, width, height; offsets and positions x, y.
constexpr engine::Vec4 DEFAULT_PANEL_SIZE{0.0f, -22.0f, 700.0f, 1008.0f};
// The BATTLE values serve the story help as well, because InitUI and SetContent choose them
// through helpOverlay.
constexpr engine::Vec4 BATTLE_PANEL_SIZE{-2.0f, 7.0f, 624.0f, 840.0f};
constexpr engine::Vec2 BATTLE_PANEL_OFFSET{0.0f, 45.0f};
constexpr engine::Vec2 BATTLE_PANEL_POS{0.0f, -101.0f};
constexpr engine::Vec2 BATTLE_DRAGBOX_CENTER{0.0f, -20.0f};
constexpr engine::Vec2 AVG_DRAGBOX_SIZE{780.0f, 1280.0f};
constexpr engine::Vec2 TEXTURE_DEFAULT_POS{0.0f, 338.0f};
// Starts at the same height as the pictures; SetContent pushes the text down when a top picture is
// on.
constexpr engine::Vec2 INFO_DEFAULT_POS{-290.0f, 338.0f};
constexpr engine::Vec2 INFOTITLE_DEFAULT_PANEL_OFFSET{0.0f, 450.0f};
constexpr engine::Vec2 INFOTITLE_BATTLE_PANEL_OFFSET{0.0f, 380.0f};
// SetContent uses y twice, as the clip offset and, without its sign, as the panel's position: -80
// and +80 cancel out, so the visible window stays put.
constexpr engine::Vec2 INFO_DEFAULT_PANEL_OFFSET{0.0f, -80.0f};
constexpr engine::Vec2 INFO_BATTLE_PANEL_OFFSET{0.0f, -7.0f};
constexpr engine::Vec4 INFO_DEFAULT_PANEL_SIZE{0.0f, -26.0f, 600.0f, 910.0f};
constexpr engine::Vec4 INFO_BATTLE_PANEL_SIZE{0.0f, -60.0f, 600.0f, 820.0f};
constexpr float INFO_DEFAULT_SLIDER_POSY = -35.0f;
constexpr float INFO_BATTLE_SLIDER_POSY = -65.0f;
// Height of the page's scroll track. InitUI hangs the fill at half of it, so 880 puts the fill at
// y 440.
constexpr int INFO_DEFAULT_SLIDER_H = 880;
constexpr int INFO_BATTLE_SLIDER_H = 800;

// True for the two kinds that are laid out under BattleHelp and that show their pages without a
// titled page around them.
bool helpOverlay(UI_Help::EHelpType type) {
    return type == UI_Help::EHelpType::BATTLE || type == UI_Help::EHelpType::AVG;
}

// Moves an object in x and y only; its z is kept.
void helpSetLocal(engine::SceneObject* obj, engine::Vec2 p) {
    if (!obj) return;
    const engine::Vec3 at = obj->transform().localPosition();
    obj->transform().setLocalPosition({p.x, p.y, at.z});
}

std::u16string helpText(const engine::text::PooledText& t) { return std::u16string(t.view()); }

}  // namespace UI_Help_cpp

// ---- the button records ----

void UI_Help::THelpChildBtnObj::SetBtnData(const std::u16string& titleStr) {
    if (engine::Label* l = btnLabel.get()) l->setText(titleStr);
}

// cLen is the number of visible pages, not of all pages in the group. The slots are sized once
// here, and a negative count gives none.
UI_Help::THelpBtnObj::THelpBtnObj(engine::SceneObject* aObj, int cLen) : childLen(cLen), btnObj(aObj) {
    childTabel = SceneObjectUtil::FindChildSceneObjectByName(aObj, "ChlidTabel");
    childOpenS = ComponentUtil::GetChildComponentByName<engine::Sprite>(aObj, "Sprite");
    // The group's own label, not one of its page buttons'.
    for (engine::SceneObject* child : TransformUtil::GetAllChild(aObj, false))
        if (child->name() == "Label") btnLabel = child->getComponent<engine::Label>();
    childBtnList.resize(static_cast<std::size_t>(std::max(0, cLen)));
}

void UI_Help::THelpBtnObj::SetBtnData(const std::u16string& titleStr) {
    if (engine::Label* l = btnLabel.get()) l->setText(titleStr);
}

// cIdx is the slot among the visible pages, which can differ from the page's index in its group. A
// slot outside the list is ignored.
void UI_Help::THelpBtnObj::SetChildBtn(engine::SceneObject* cObj, int cIdx) {
    if (cIdx < 0 || static_cast<std::size_t>(cIdx) >= childBtnList.size()) return;
    THelpChildBtnObj& b = childBtnList[static_cast<std::size_t>(cIdx)];
    b.btnObj = cObj;
    b.btnLabel = ComponentUtil::GetChildComponentByName<engine::Label>(cObj, "Label");
}

// Null for a slot out of range. The pointer leads into childBtnList, so it must not be kept past a
// change to that list.
UI_Help::THelpChildBtnObj* UI_Help::THelpBtnObj::GetChildBtn(int childIdx) {
    if (childIdx < 0 || static_cast<std::size_t>(childIdx) >= childBtnList.size()) return nullptr;
    return &childBtnList[static_cast<std::size_t>(childIdx)];
}

void UI_Help::THelpBtnObj::SetChildBtnData(int cIdx, const std::u16string& titleStr) {
    if (THelpChildBtnObj* b = GetChildBtn(cIdx)) b->SetBtnData(titleStr);
}

void UI_Help::THelpBtnObj::SetBtnState(bool isOpen) {
    if (engine::Sprite* s = childOpenS.get()) s->setSpriteName(isOpen ? BTN_OPEN : BTN_CLOSE);
}

// ---- opening and closing ----

void UI_Help::OpenHelp(EHelpType openType, EHelpShowData showData) {
    // Both choices are stored before Show, because InitUI and InitData read them when the screen
    // comes up.
    UI_Help* help = Inst();
    help->HelpOpenType = openType;
    help->HelpShowData = showData;
    help->Show(true);
}

// HelpShowData is left as it was, since GroupsFor does not look at it for the story help.
void UI_Help::OpenAvgHelp(std::uint16_t groupId, std::uint16_t titleId) {
    UI_Help* help = Inst();
    help->mGroupId = groupId;
    help->mChildId = titleId;
    help->HelpOpenType = EHelpType::AVG;
    help->Show(true);
}

void UI_Help::CloseHelp() {
    // Emptying the list also disarms a fold that is still running: its end callback finds its
    // index past the size and returns.
    if (UI_Help* help = ComponentSingleton<UI_Help>::mInst.get()) help->mHelpBtnList.clear();
    CloseAndDestroy();
}

// ---- which pages show ----

bool UI_Help::ChkKeywordControl(const THelpChildData& page) {
    // A page without an entry here is always shown. One with an entry needs its stage to pass
    // ChkStoryStage and lie below the current story stage, or else to be all clear; a stage equal
    // to the current one therefore depends on the second test alone.
    const auto it = GData::mHelpKeywordControl.find(page.childId);
    if (it == GData::mHelpKeywordControl.end()) return true;
    const std::int32_t stage = it->second;
    if (GFunction::ChkStoryStage(stage) && stage < GData::mNowStoryStageID) return true;
    return GFunction::ChkStageAllClear(stage);
}

// Picks the groups in one of three ways: the story's single group by id, the whole table when
// showData is 0, or one group for each bit set. An empty result is possible, and SetHelpUI handles
// it for the story.
std::vector<THelp> UI_Help::GroupsFor(EHelpType type, EHelpShowData showData, std::uint16_t avgGroup) {
    std::vector<THelp> out;
    if (type == EHelpType::AVG) {
        const auto it = GData::mHelpDataDic.find(avgGroup);
        if (it != GData::mHelpDataDic.end()) out.push_back(it->second);
        return out;
    }
    const auto bits = static_cast<std::uint32_t>(showData);
    if (bits == 0) {
        for (const auto& [id, group] : GData::mHelpDataDic) out.push_back(group);
        return out;
    }
    // The flags are split lowest byte first, the form in which they are handed to GetBit0_n.
    const std::array<std::uint8_t, 4> bytes = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                               static_cast<std::uint8_t>(bits >> 16),
                                               static_cast<std::uint8_t>(bits >> 24)};
    for (int b = 0; b < INT_BIT_LEN; ++b) {
        if (GFunction::GetBit0_n(bytes, b) == 0) continue;
        // Group ids start at 1 and bits at 0, so flags of 5, with bits 0 and 2 set, pick groups 1
        // and 3. A bit without a group in the table is skipped.
        const auto it = GData::mHelpDataDic.find(static_cast<std::uint16_t>(b + 1));
        if (it != GData::mHelpDataDic.end()) out.push_back(it->second);
    }
    return out;
}

// Returns indices into childDataAy, not slots. With three pages of which the middle one is locked
// the result is {0, 2}, so the button in slot 1 stands for page 2.
std::vector<int> UI_Help::VisiblePages(std::size_t groupIdx) const {
    std::vector<int> out;
    if (groupIdx >= mShowData.size()) return out;
    const auto& pages = mShowData[groupIdx].childDataAy;
    for (std::size_t j = 0; j < pages.size(); ++j)
        if (ChkKeywordControl(pages[j])) out.push_back(static_cast<int>(j));
    return out;
}

// ---- the screen cycle ----

void UI_Help::OnLoadComplete() {
    mBattleHelp = FindInLayout("BattleHelp");
    mNormalHelp = FindInLayout("NormalHelp");
    if (engine::SceneObject* list = FindInLayout("ListPanel")) {
        mListPanel = list->getComponent<engine::Panel>();
        mScrollView = list->getComponent<engine::ScrollView>();
    }
    mTabel = FindInLayout<engine::Table>("ListPanel/Tabel");
    mScrollBar = FindInLayout("ScrollBar");
    // The samples are the patterns that SetHelpUI copies for each group and page.
    mSampleBtn = FindInLayout("ListPanel/Tabel/SampleBtn");
    mSampleChildBtn = FindInLayout("ListPanel/Tabel/SampleBtn/ChlidTabel/SampleChildBtn");
    mBak = FindInLayout("Background");
    mBakFrame = FindInLayout("BakFrame");
    mDragBox = FindInLayout<engine::BoxCollider>("DragBox");
    mInfo = FindInLayout("Info");
    mTitleL = FindInLayout<engine::Label>("Info/L_Title");
    mShowInfoL = FindInLayout<engine::Label>("Info/InfoText/L_ShowInfo");
    mInfoPanel = FindInLayout<engine::Panel>("Info/InfoText");
    if (engine::Panel* info = mInfoPanel.get()) mInfoScrollView = info->object().getComponent<engine::ScrollView>();
    if (engine::BoxCollider* box = mDragBox.get()) mDragScroll = box->object().getComponent<engine::DragScrollView>();
    // The drag box starts out moving the list; SetContent hands it to the page and ShowList takes
    // it back.
    DragWith(mScrollView);
    mTopT = FindInLayout<engine::TextureWidget>("Info/InfoText/TopTexture");
    mBottomT = FindInLayout<engine::TextureWidget>("Info/InfoText/BottomTexture");
    if (engine::SceneObject* bar = FindInLayout("Info/ScrollBar")) {
        mInfoScrollBar = bar->getComponent<engine::Slider>();
        // The collider sits on the track's background and is kept so that InitUI can resize it
        // together with the track.
        if (engine::Slider* s = mInfoScrollBar.get())
            if (engine::Widget* back = s->background.get())
                mInfoScrollBarCollider = back->object().getComponent<engine::BoxCollider>();
    }
    AddBtnEvent(FindInLayout("BattleHelp/B_Back"), "BackBtnEvt", 0);
}

// The order matters: SetHelpUI builds its buttons from the groups InitData collects, and it shows
// the list's scroll bar that InitUI has hidden.
void UI_Help::OnShow(bool isShow) {
    if (!isShow) return;
    InitUI();
    InitData();
    SetHelpUI();
}

// One drag box serves both scroll views, so exactly one of them follows the finger at a time.
void UI_Help::DragWith(const engine::Ref<engine::ScrollView>& view) {
    if (engine::DragScrollView* drag = mDragScroll.get()) drag->scrollView = view;
}

void UI_Help::InitUI() {
    const bool overlay = UI_Help_cpp::helpOverlay(HelpOpenType);
    engine::Panel* list = mListPanel.get();
    engine::Panel* info = mInfoPanel.get();
    if (overlay) {
        if (list) {
            list->setClipRegion(UI_Help_cpp::BATTLE_PANEL_SIZE);
            list->setClipOffset(UI_Help_cpp::BATTLE_PANEL_OFFSET);
            UI_Help_cpp::helpSetLocal(&list->object(), UI_Help_cpp::BATTLE_PANEL_POS);
            list->setDepth(1003);
            list->setSortingOrder(1002);
        }
        if (info) {
            info->setDepth(1003);
            info->setSortingOrder(1002);
            info->setClipRegion(UI_Help_cpp::INFO_BATTLE_PANEL_SIZE);
        }
        if (engine::BoxCollider* box = mDragBox.get()) {
            // Only width and height change; the depth of the box stays as laid out.
            box->size = {UI_Help_cpp::AVG_DRAGBOX_SIZE.x, UI_Help_cpp::AVG_DRAGBOX_SIZE.y, box->size.z};
            box->center = {UI_Help_cpp::BATTLE_DRAGBOX_CENTER.x, UI_Help_cpp::BATTLE_DRAGBOX_CENTER.y, box->center.z};
        }
    } else {
        if (list) {
            list->setClipRegion(UI_Help_cpp::DEFAULT_PANEL_SIZE);
            list->setDepth(6);
            list->setSortingOrder(92);
        }
        if (info) {
            info->setDepth(6);
            info->setSortingOrder(92);
            info->setClipRegion(UI_Help_cpp::INFO_DEFAULT_PANEL_SIZE);
        }
    }
    if (engine::Slider* bar = mInfoScrollBar.get()) {
        // Track, fill and collider must share one height, or the visible bar and the area that
        // takes the touch would drift apart.
        const int h = overlay ? UI_Help_cpp::INFO_BATTLE_SLIDER_H : UI_Help_cpp::INFO_DEFAULT_SLIDER_H;
        const engine::Vec3 p = bar->transform().localPosition();
        bar->transform().setLocalPosition(
            {p.x, overlay ? UI_Help_cpp::INFO_BATTLE_SLIDER_POSY : UI_Help_cpp::INFO_DEFAULT_SLIDER_POSY, p.z});
        for (engine::Widget* w : {bar->background.get(), bar->foreground.get()})
            if (w) w->setHeight(h);
        // The fill hangs from the track's top, so that it grows down the page as the page is read.
        if (engine::Widget* fore = bar->foreground.get())
            fore->transform().setLocalPosition({0.0f, static_cast<float>(h) / 2.0f, 0.0f});
        if (engine::BoxCollider* c = mInfoScrollBarCollider.get())
            c->size = {c->size.x, static_cast<float>(h), c->size.z};
    }

    SceneObjectUtil::SetGobjActive(mBattleHelp, overlay);
    SceneObjectUtil::SetGobjActive(mNormalHelp, !overlay);
    // The list, its bar, the background, the page and the drag box exist once and are moved under
    // the root in use. Left under the other root they would vanish with it, as that one has just
    // been switched off.
    engine::SceneObject* parent = (overlay ? mBattleHelp : mNormalHelp).get();
    engine::SceneObject* moved[] = {list ? &list->object() : nullptr, mScrollBar.get(), mBak.get(), mInfo.get(),
                                    mDragBox ? &mDragBox->object() : nullptr};
    for (engine::SceneObject* obj : moved)
        if (obj && parent) {
            TransformUtil::SetParent(obj, parent);
            // Undoes any scale the object picked up from the change of parent.
            obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        }
    if (engine::SceneObject* frame = mBakFrame.get()) frame->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    SceneObjectUtil::SetGobjActive(mBak, overlay);
    // The page, the list's bar and the frame start hidden; SetContent and SetHelpUI turn on what
    // their view needs.
    SceneObjectUtil::SetGobjActive(mInfo, false);
    SceneObjectUtil::SetGobjActive(mScrollBar, false);
    SceneObjectUtil::SetGobjActive(mBakFrame, false);
}

// Holds copies of the groups. From here on buttons and SetContent count by position in this list,
// not by group id.
void UI_Help::InitData() { mShowData = GroupsFor(HelpOpenType, HelpShowData, mGroupId); }

// Copies a sample under parent, keeping the sample's scale. Returns null when either is missing,
// so callers have to check the result.
engine::SceneObject* UI_Help::CreateObj(engine::SceneObject* source, engine::SceneObject* parent,
                                        const std::string& name, const engine::Vec3& pos) {
    if (!source || !parent) return nullptr;
    engine::SceneObject* copy = engine::scene::instantiate(*source, parent);
    copy->transform().setLocalScale(source->transform().localScale());
    copy->setName(name);
    copy->transform().setLocalPosition(pos);
    // SetHelpUI switches the samples off, and a copy of an inactive sample has to be turned on to
    // be seen.
    copy->setActive(true);
    return copy;
}

void UI_Help::SetHelpUI() {
    mHelpBtnList.clear();
    if (HelpOpenType == EHelpType::AVG) {
        SceneObjectUtil::SetGobjActive(mSampleBtn, false);
        SceneObjectUtil::SetGobjActive(mSampleChildBtn, false);
        int mainIdx = 0;
        // GroupsFor returns at most one group for the story, so this finds index 0 or the list is
        // empty.
        for (std::size_t i = 0; i < mShowData.size(); ++i)
            if (mShowData[i].groupId == mGroupId) mainIdx = static_cast<int>(i);
        // A title id that the group does not have leaves the first page chosen.
        int childIdx = 0;
        if (!mShowData.empty()) {
            const auto& pages = mShowData[static_cast<std::size_t>(mainIdx)].childDataAy;
            for (std::size_t j = 0; j < pages.size(); ++j)
                if (pages[j].childId == mChildId) childIdx = static_cast<int>(j);
        } else {
            // The story names a group the table does not have: nothing to show, so the help closes again.
            engine::logf(engine::LogLevel::Warning, "UI_Help", "no help group {} for the story", mGroupId);
            CloseHelp();
            return;
        }
        // The task outlives this call, so it gets a Ref it can test rather than a bare pointer.
        FrameTaskManager::StartFrameTaskEx(SetContent(engine::Ref<UI_Help>(this), mainIdx, childIdx));
        return;
    }
    mHelpBtnCount = static_cast<int>(mShowData.size());
    engine::SceneObject* table = mTabel ? &mTabel->object() : nullptr;
    for (std::size_t i = 0; i < mShowData.size(); ++i) {
        // The name is the group's index, which OpenChild parses back out of the clicked button.
        engine::SceneObject* group = CreateObj(mSampleBtn.get(), table, std::to_string(i), {0.0f, 0.0f, 0.0f});
        const std::vector<int> visible = VisiblePages(i);
        // The record is added even when the copy failed, so that index i keeps meaning the same
        // group in mHelpBtnList and mShowData.
        THelpBtnObj& btn = mHelpBtnList.emplace_back(group, static_cast<int>(visible.size()));
        if (!group) continue;
        // The copy brought the sample's page button along; only the made ones stay.
        if (engine::SceneObject* seat = btn.childTabel.get())
            for (engine::SceneObject* child : TransformUtil::GetAllChild(seat, false))
                engine::scene::destroyImmediate(child);
        AddBtnEvent(group, "OpenChild", 0);
        for (std::size_t cIdx = 0; cIdx < visible.size(); ++cIdx) {
            // The name joins the group index and the page's own index, for example "2_3", which
            // OpenInfo splits again. The height goes by slot instead, so locked pages leave no
            // gap: slot 0 lies at -45 and each further one BOX_SPACING lower.
            engine::SceneObject* page = CreateObj(mSampleChildBtn.get(), btn.childTabel.get(),
                                                  std::to_string(i) + "_" + std::to_string(visible[cIdx]),
                                                  {0.0f, static_cast<float>(cIdx) * -BOX_SPACING - 45.0f, 0.0f});
            btn.SetChildBtn(page, static_cast<int>(cIdx));
            if (page) AddBtnEvent(page, "OpenInfo", 0);
        }
        // Groups start folded, with their pages inactive until OpenChild or OpenAllChild turns
        // them on.
        SceneObjectUtil::SetGobjActive(btn.childTabel, false);
    }
    SceneObjectUtil::SetGobjActive(mSampleBtn, false);
    SceneObjectUtil::SetGobjActive(mSampleChildBtn, false);
    // Has to come before OpenAllChild, which flips the mNormalIsOpenState entries that are added
    // here.
    SetHelpData();
    if (HelpOpenType == EHelpType::BATTLE) OpenAllChild();
    SceneObjectUtil::SetGobjActive(mScrollBar, true);
}

void UI_Help::SetHelpData() {
    // Read once before the loop: the first push_back makes the list non-empty, and a test inside
    // the loop would then leave the later groups without an entry.
    const bool fresh = mNormalIsOpenState.empty();
    for (std::size_t i = 0; i < mHelpBtnList.size(); ++i) {
        THelpBtnObj& btn = mHelpBtnList[i];
        btn.SetBtnData(UI_Help_cpp::helpText(mShowData[i].groupStr));
        // A group whose pages are all locked is hidden, not removed, so the indices of the groups
        // after it stay right.
        if (btn.childLen == 0) {
            SceneObjectUtil::SetGobjActive(btn.btnObj, false);
        } else {
            const std::vector<int> visible = VisiblePages(i);
            // k is the button's slot and visible[k] the page it stands for.
            for (std::size_t k = 0; k < visible.size(); ++k)
                btn.SetChildBtnData(
                    static_cast<int>(k),
                    UI_Help_cpp::helpText(mShowData[i].childDataAy[static_cast<std::size_t>(visible[k])].titleStr));
        }
        if (fresh) {
            mNormalIsOpenState.push_back(false);
            if (btn.childLen != 0) btn.SetBtnState(false);
        }
    }
    RepositionTable();
}

void UI_Help::RepositionTable() {
    if (engine::Table* t = mTabel.get()) t->reposition();
}

// ---- opening and closing groups ----

void UI_Help::OpenChild(engine::SceneObject* button) {
    // Clicks are dropped while a group is still folding, so two folds started by clicks never
    // overlap.
    if (mIsMoveTabel || !button) return;
    const std::optional<int> idx = engine::text::parseInt<int>(button->name());
    if (!idx || *idx < 0 || static_cast<std::size_t>(*idx) >= mHelpBtnList.size()) return;
    const auto i = static_cast<std::size_t>(*idx);
    // update reads this to know which group to bring into view.
    mClickIdx = *idx;
    // Taken before the flip, because it decides the direction: an open group shrinks to 0, a
    // closed one grows to 1.
    const bool wasOpen = mNormalIsOpenState[i];
    mIsMoveTabel = true;
    THelpBtnObj& btn = mHelpBtnList[i];
    // The pages must be active while they move in either direction; the end callback switches them
    // off if the group was closed.
    SceneObjectUtil::SetGobjActive(btn.childTabel, true);
    mNormalIsOpenState[i] = !wasOpen;
    btn.SetBtnState(mNormalIsOpenState[i]);
    engine::SceneObject* seat = btn.childTabel.get();
    if (!seat) {
        // Without a seat no tween runs and no callback would clear the flag, so further clicks
        // would stay blocked.
        mIsMoveTabel = false;
        return;
    }
    const engine::Ref<UI_Help> self(this);
    TweenUtil::LocalSizeY(
        seat->transform(), wasOpen ? 0.0f : 1.0f, UI_Help_cpp::kTweenSecs, TweenUtil::Ease::Linear,
        [self, i] {
            // The screen may be gone or its list emptied by the time the tween ends, hence both
            // tests before anything is touched.
            UI_Help* help = self.get();
            if (!help || i >= help->mHelpBtnList.size()) return;
            help->mIsMoveTabel = false;
            SceneObjectUtil::SetGobjActive(help->mHelpBtnList[i].childTabel, help->mNormalIsOpenState[i]);
            help->RepositionTable();
        },
        0.0f);
}

// Unfolds the battle help's groups together when it is built, with the same tween as a click but
// without setting mClickIdx.
void UI_Help::OpenAllChild() {
    const engine::Ref<UI_Help> self(this);
    for (std::size_t i = 0; i < mHelpBtnList.size(); ++i) {
        THelpBtnObj& btn = mHelpBtnList[i];
        mIsMoveTabel = true;
        SceneObjectUtil::SetGobjActive(btn.childTabel, true);
        mNormalIsOpenState[i] = !mNormalIsOpenState[i];
        btn.SetBtnState(mNormalIsOpenState[i]);
        engine::SceneObject* seat = btn.childTabel.get();
        if (!seat) continue;
        TweenUtil::LocalSizeY(
            seat->transform(), 1.0f, UI_Help_cpp::kTweenSecs, TweenUtil::Ease::Linear,
            [self, i] {
                UI_Help* help = self.get();
                if (!help || i >= help->mHelpBtnList.size()) return;
                // The tweens run side by side for the same time, and the first to end already
                // clears the flag for all of them.
                help->mIsMoveTabel = false;
                SceneObjectUtil::SetGobjActive(help->mHelpBtnList[i].childTabel, help->mNormalIsOpenState[i]);
                help->mNormalIsOpenState[i] = true;
                help->RepositionTable();
            },
            0.0f);
    }
    if (mHelpBtnList.empty()) mIsMoveTabel = false;
}

// Ties the page's scroll bar and its scroll view together in both directions. mInfoBarShown
// remembers the value last settled on, and a bar that differs from it has been moved by the
// player.
void UI_Help::FollowInfoScroll() {
    engine::Slider* bar = mInfoScrollBar.get();
    engine::ScrollView* view = mInfoScrollView.get();
    engine::SceneObject* info = mInfo.get();
    if (!bar || !view || !info || !info->activeInHierarchy()) {
        // -1 means that nothing has been given yet. When a page opens again, the first pass then
        // sets the bar from the view instead of taking the bar's old value for a slide.
        mInfoBarShown = -1.0f;
        return;
    }
    // A value the page did not give is the player's slide.
    if (mInfoBarShown >= 0.0f && bar->value() != mInfoBarShown) {
        // With 0.25 remembered and the bar now at 0.6, the view is moved to 0.6 and 0.6 is
        // remembered; without that the next frame would count the same slide again.
        view->setDragAmount(0.0f, bar->value(), false);
        mInfoBarShown = bar->value();
        return;
    }
    // A page shorter than its view is seen whole: the bar stands full.
    const engine::Panel* panel = view->panel();
    // The w of the clip region is its height.
    const bool fits = !panel || view->bounds().size().y <= panel->finalClipRegion().w;
    bar->setValue(fits ? 1.0f : view->dragAmount().y);
    // Read back from the bar, so that a value the slider itself adjusts is not mistaken for a
    // slide next frame.
    mInfoBarShown = bar->value();
}

void UI_Help::update() {
    FollowInfoScroll();
    // The page's bar is followed every frame; the rest is needed only while a group folds.
    if (!mIsMoveTabel) return;
    engine::ScrollView* view = mScrollView.get();
    engine::Panel* panel = mListPanel.get();
    // The cast turns a negative mClickIdx into a huge number, so this one test rejects both ends.
    if (!view || !panel || static_cast<std::size_t>(mClickIdx) >= mHelpBtnList.size()) return;
    view->updateScrollbars(true);
    view->restrictWithinBounds(true);
    // The view is kept off while the spring moves the panel, so the two do not pull against each
    // other; the spring's end turns it on again.
    view->setEnabled(false);
    // Repeated each frame of the fold so that the groups below follow the changing height.
    RepositionTable();
    const engine::SceneObject* btn = mHelpBtnList[static_cast<std::size_t>(mClickIdx)].btnObj.get();
    if (!btn) return;
    const float k = HelpOpenType == EHelpType::BATTLE ? 100.0f : (HelpOpenType == EHelpType::AVG ? 0.0f : 25.0f);
    engine::Transform& pt = panel->transform();
    const engine::Vec3 now = pt.localPosition();
    // Moves the panel against the button's own position. With k at 25 and the button at -200 the
    // target is 175, and in battle, with k at 100, it is 100.
    const float targetY = -(k + btn->transform().localPosition().y);
    // The reachable place nearest to the target: the content stays within the clip region.
    view->invalidateBounds();
    const engine::Bounds b = view->bounds();
    // The bounds are shifted as if the panel already stood at the target, and the panel then tells
    // how far that overshoots. From 50 to a target of 175 dy is 125; a correction of -30 would
    // make the spring end at 145.
    const float dy = targetY - now.y;
    const engine::Vec2 fix = panel->calculateConstrainOffset({b.min().x, b.min().y + dy}, {b.max().x, b.max().y + dy});
    const float reachY = std::round(targetY + fix.y);
    // The spring can outlast this screen, so its callback holds a Ref and tests it.
    const engine::Ref<engine::ScrollView> viewRef(view);
    engine::SpringPanel::begin(panel->object(), {now.x, reachY, now.z}, 3.0f, [viewRef] {
        if (engine::ScrollView* v = viewRef.get()) v->setEnabled(true);
    });
}

// ---- a page ----

FrameTask UI_Help::SetContent(engine::Ref<UI_Help> self, int mainIdx, int childIdx) {
    // Runs over several frames, as it waits for the pictures. Indices out of range end it before
    // anything on the screen has changed.
    UI_Help* help = self.get();
    if (!help || mainIdx < 0 || static_cast<std::size_t>(mainIdx) >= help->mShowData.size()) co_return;
    const auto& pages = help->mShowData[static_cast<std::size_t>(mainIdx)].childDataAy;
    if (childIdx < 0 || static_cast<std::size_t>(childIdx) >= pages.size()) co_return;
    // A copy, because the reference into mShowData may no longer hold after a wait, when the
    // screen can be destroyed or its groups replaced.
    const THelpChildData page = pages[static_cast<std::size_t>(childIdx)];
    // BackUI reads this inactive state in battle to tell that a page is showing.
    if (help->mListPanel) help->mListPanel->object().setActive(false);
    SceneObjectUtil::SetGobjActive(help->mScrollBar, false);

    struct Pic {
        engine::Ref<engine::TextureWidget> tex;
        std::u16string name;
        int w, h;
    };
    const std::array<Pic, 2> pics = {
        Pic{help->mTopT, UI_Help_cpp::helpText(page.topPicName), page.topPicX, page.topPicY},
        Pic{help->mBottomT, UI_Help_cpp::helpText(page.bottomPicName), page.bottomPicX, page.bottomPicY}};
    for (const Pic& p : pics) {
        engine::TextureWidget* tex = p.tex.get();
        if (!tex) continue;
        if (p.name.empty()) {
            // A picture without a name is disabled as well as emptied; the text is placed further
            // down only when the top one is enabled.
            tex->setEnabled(false);
            tex->mainTexture.reset();
            tex->setSize(0, 0);
            continue;
        }
        tex->setEnabled(true);
        co_yield GTextureSys::SetTexture(tex, engine::text::toUtf8(p.name));
        // After the wait both the screen and the widget may be gone, and the bare pointer tex must
        // not be used unless its Ref still holds.
        if (!self || !p.tex) co_return;
        // A picture that does not load takes no room.
        if (tex->mainTexture)
            tex->setSize(p.w, p.h);
        else
            tex->setSize(0, 0);
    }
    help = self.get();
    if (!help) co_return;
    const bool overlay = UI_Help_cpp::helpOverlay(help->HelpOpenType);
    const engine::Vec2 offset =
        overlay ? UI_Help_cpp::INFO_BATTLE_PANEL_OFFSET : UI_Help_cpp::INFO_DEFAULT_PANEL_OFFSET;
    if (engine::Panel* info = help->mInfoPanel.get()) {
        // A page opens at its top, whatever the last one was left at.
        if (engine::ScrollView* view = help->mInfoScrollView.get()) {
            // A spring left over from the last page would carry the panel away from the top it is
            // about to be set to, and the old bounds no longer fit the new content.
            view->disableSpring();
            view->invalidateBounds();
        }
        info->setClipOffset(offset);
        UI_Help_cpp::helpSetLocal(&info->object(), {0.0f, std::abs(offset.y)});
    }
    SceneObjectUtil::SetGobjActive(help->mBakFrame, true);
    SceneObjectUtil::SetGobjActive(help->mInfo, true);
    help->DragWith(help->mInfoScrollView);
    if (engine::Label* title = help->mTitleL.get()) {
        title->setText(UI_Help_cpp::helpText(page.titleStr));
        UI_Help_cpp::helpSetLocal(&title->object(), overlay ? UI_Help_cpp::INFOTITLE_BATTLE_PANEL_OFFSET
                                                            : UI_Help_cpp::INFOTITLE_DEFAULT_PANEL_OFFSET);
    }
    engine::Label* text = help->mShowInfoL.get();
    if (text) {
        text->setText(UI_Help_cpp::helpText(page.contentStr));
        UI_Help_cpp::helpSetLocal(&text->object(), UI_Help_cpp::INFO_DEFAULT_POS);
        // An empty text switches its label off, which the placing of the bottom picture below
        // reads.
        text->setEnabled(!page.contentStr.empty());
    }
    engine::TextureWidget* top = help->mTopT.get();
    engine::TextureWidget* bottom = help->mBottomT.get();
    if (top) UI_Help_cpp::helpSetLocal(&top->object(), UI_Help_cpp::TEXTURE_DEFAULT_POS);
    if (bottom) UI_Help_cpp::helpSetLocal(&bottom->object(), UI_Help_cpp::TEXTURE_DEFAULT_POS);
    // The text goes 10 below the top picture: with one 300 high it moves from 338 to 28.
    if (text && top && top->enabled()) {
        const engine::Vec3 p = text->transform().localPosition();
        text->transform().setLocalPosition({p.x, p.y - (static_cast<float>(top->height()) + 10.0f), p.z});
    }
    if (text && bottom) {
        const float y = text->transform().localPosition().y;
        // The bottom picture goes 20 below the printed text. Text at 28 and 200 high puts it at
        // -192; without text it takes the text's own place, which is already below any top
        // picture.
        UI_Help_cpp::helpSetLocal(&bottom->object(), {0.0f, text->enabled() ? y - (text->printedSize().y + 20.0f) : y});
    }
}

// The list was only deactivated, so its groups return as they were left, with no rebuild.
void UI_Help::ShowList() {
    if (mListPanel) mListPanel->object().setActive(true);
    SceneObjectUtil::SetGobjActive(mBakFrame, false);
    SceneObjectUtil::SetGobjActive(mInfo, false);
    DragWith(mScrollView);
}

void UI_Help::OpenInfo(engine::SceneObject* button) {
    if (!button) return;
    const std::string name = button->name();
    const std::size_t cut = name.find('_');
    // A name without an underscore is not a page button's, and the click is ignored.
    if (cut == std::string::npos) return;
    const std::optional<int> group = engine::text::parseInt<int>(name.substr(0, cut));
    const std::optional<int> page = engine::text::parseInt<int>(name.substr(cut + 1));
    if (!group || !page) return;
    const engine::Ref<UI_Help> self(this);
    const int g = *group;
    const int p = *page;
    // Other screens may keep and call this later, so it holds a Ref and the parsed numbers instead
    // of the button.
    auto show = [self, g, p] {
        if (self) FrameTaskManager::StartFrameTaskEx(SetContent(self, g, p));
    };
    // The battle and story help show the page at once; the normal help hands the two actions to
    // the screen that owns the title and the back button.
    if (UI_Help_cpp::helpOverlay(HelpOpenType)) {
        show();
        return;
    }
    auto back = [self] {
        if (UI_Help* help = self.get()) help->BackUI();
    };
    if (UI_MainBottom::ExistAndVisible()) {
        UI_MainBottom::Inst()->changePageTitle(GFunction::GetCommStr(SystemTexts::HelpTitle), true, show, back, true);
    } else {
        // Opened from the menu panel: page and list take turns in its titled page.
        UI_Menu::Inst()->OpenTitlePage(GFunction::GetCommStr(SystemTexts::HelpTitle), show, back);
    }
}

void UI_Help::BackBtnEvt(engine::SceneObject*) { BackUI(); }

// Steps back by kind: the story help has no list and closes, battle goes from page to list and
// then closes, and the normal help asks its title page to bring the list.
void UI_Help::BackUI() {
    if (HelpOpenType == EHelpType::AVG) {
        CloseHelp();
        return;
    }
    if (HelpOpenType == EHelpType::BATTLE) {
        // An inactive list means that a page is open.
        if (mListPanel && !mListPanel->object().activeSelf()) {
            ShowList();
        } else {
            CloseHelp();
        }
        return;
    }
    const engine::Ref<UI_Help> self(this);
    // The title page now shows the list, and its own back action leads out of the help instead of
    // to the list again.
    auto list = [self] {
        if (UI_Help* help = self.get()) help->ShowList();
    };
    if (UI_MainBottom::ExistAndVisible()) {
        UI_MainBottom::Inst()->changePageTitle(
            GFunction::GetCommStr(SystemTexts::HelpTitle), true, list, [] { UI_MainBottom::Inst()->closeLvAPage(1); },
            true);
    } else {
        UI_Menu::Inst()->OpenTitlePage(GFunction::GetCommStr(SystemTexts::HelpTitle), list,
                                       [] { UI_Menu::Inst()->BackToMenu(); });
    }
}

// AddBtnEvent names these handlers by string, so a renamed one has to change here and at the calls
// that bind it.
ENGINE_METHODS(UI_Help, OpenChild, OpenInfo, BackBtnEvt)
