/*
 * Draws the current tutorial step: it places an arrow, fills the talk box, and either raises the
 * step's target widgets above a covering mask or lays out a row of picture pages. Loading binds
 * the layout objects first, and UpdateStepUiDisplay then reads mCurrentData and mCurrentSubStep to
 * decide what to show. A target goes through FindTarget and SetMaskRect, which records its old
 * draw order in mRestoreList. ResetMaskRect reads that list backwards to undo the lifts, so it has
 * to run before new ones are made and when the overlay hides. Clicks and the back key lead on to
 * NextDataStep, while the scroll callbacks keep the page buttons in line with the visible page.
 */
#include "app/SceneObjectUtil.h"
#include "app/StageCalls.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace UI_NoviceTeaching_Overlay_cpp {

// The bases keep lifted targets below the arrows and the arrows below the talk box: sorting orders
// 205, 230 and 231. The gap between 205 and 230 in depth also leaves room for numbering several
// lifted targets upwards.
constexpr int PAN_DEPTH_BASIC = 205;
constexpr int PAN_SORTORDER_BASIC = 205;
constexpr int ARROW_DEPTH_BASIC = 230;
constexpr int ARROW_SORTORDER_BASIC = 230;
constexpr int TALKBOX_SORTORDER_BASIC = 231;

using engine::SceneObject;

constexpr const char* kSender = "UI_NoviceTeaching";
constexpr int kUiLayer = 5;
constexpr float kPageWidth = 600.0f;
constexpr float kPageY = 60.0f;

// Switched off and on so that the toolkit rebuilds what it draws.
void Redraw(engine::SceneObject& obj) {
    // The object ends up active whatever it was before, so callers test activeSelf first; without
    // that test a hidden widget would appear.
    obj.setActive(false);
    obj.setActive(true);
}

// Accepts a null parent and passes the null on, so lookups can be chained without a test between
// them.
engine::SceneObject* Find(engine::SceneObject* under, std::string_view name) {
    return under ? SceneObjectUtil::FindChildSceneObjectByName(under, name) : nullptr;
}

// Each name among the descendants of the object found for the name before; null at the first name not found.
engine::SceneObject* FindPath(engine::SceneObject* start, std::u16string_view path) {
    engine::SceneObject* cur = start;
    std::size_t from = 0;
    while (cur) {
        // For "Bar/Icon" the first cut is at 3, giving "Bar", and from becomes 4; the second
        // search finds no slash, so "Icon" is taken to the end and the loop stops.
        const std::size_t cut = path.find(u'/', from);
        const std::u16string_view name = path.substr(from, cut == std::u16string_view::npos ? cut : cut - from);
        // An empty name ends the search with null, which covers an empty path, a leading or
        // trailing slash and a doubled one.
        cur = name.empty() ? nullptr : Find(cur, engine::text::toUtf8(name));
        if (cut == std::u16string_view::npos) break;
        from = cut + 1;
    }
    return cur;
}

// The renderers and panels one, two and three levels below a particle object, which carry its draw order.
template <class F>
void ForParticleParts(engine::SceneObject& obj, F&& f, int level = 1) {
    // The object itself is not visited, only its descendants down to the third level; parts nested
    // deeper keep their order.
    if (level > 3) return;
    for (engine::SceneObject* child : obj.children()) {
        for (engine::Renderer* r : child->getComponents<engine::Renderer>()) f(static_cast<engine::Component&>(*r));
        for (engine::Panel* p : child->getComponents<engine::Panel>()) f(static_cast<engine::Component&>(*p));
        // The callback is handed on as a plain lvalue because it is called again for the remaining
        // siblings; forwarding it could let a deeper call move it away.
        ForParticleParts(*child, f, level + 1);
    }
}

// Renderers and panels share no common order member here, so the kind is tested at run time.
// Another kind of component reads as 0, and SetOrder leaves it untouched.
int OrderOf(engine::Component& c) {
    if (auto* r = dynamic_cast<engine::Renderer*>(&c)) return r->sortingOrder;
    if (auto* p = dynamic_cast<engine::Panel*>(&c)) return p->sortingOrder();
    return 0;
}

void SetOrder(engine::Component& c, int order) {
    if (auto* r = dynamic_cast<engine::Renderer*>(&c)) r->sortingOrder = order;
    if (auto* p = dynamic_cast<engine::Panel*>(&c)) p->setSortingOrder(order);
}

// The page a texture of the strip holds: its number in the page row.
int PageIndex(const std::array<engine::Ref<engine::TextureWidget>, 5>& pages, const engine::SceneObject* page) {
    // Compares object identity, not names. A null page or one outside the row gives -1, which
    // callers must expect; unbound slots are skipped.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] && page == &pages[i]->object()) return static_cast<int>(i);
    return -1;
}

}  // namespace UI_NoviceTeaching_Overlay_cpp

// ---- binding ----

void UI_NoviceTeaching::TalkBoxPanel::bind(UI_NoviceTeaching& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    // Without a parent, or with one that was not found, the search covers the whole layout from
    // its root.
    const auto find = [&](std::string_view name, engine::SceneObject* under = nullptr) {
        return UI_NoviceTeaching_Overlay_cpp::Find(under ? under : root, name);
    };
    mTalkBoxRoot = find("TalkBox");
    mTalkBoxPanel = mTalkBoxRoot ? mTalkBoxRoot->getComponent<engine::Panel>() : nullptr;
    mTalkBoxTifa = find("EF00027", mTalkBoxRoot.get());
    mTalkBoxBella = find("EF00030", mTalkBoxRoot.get());
    if (engine::SceneObject* bellaTex = find("Texture", mTalkBoxBella.get())) {
        mTalkBoxBellaTweenPos = bellaTex->getComponent<engine::TweenPosition>();
        mTalkBoxBellaTweenScale = bellaTex->getComponent<engine::TweenScale>();
    }
    if (engine::SceneObject* text = find("Text", mTalkBoxRoot.get()))
        mTalkBoxContentLabel = text->getComponent<engine::Label>();
    mTalkBoxContentTexture = find("Texture", mTalkBoxRoot.get());
    mSkillTypeRoot = find("SkillTypeSpriteRoot", mTalkBoxRoot.get());
    // The talk box is filled with text only, so its picture and the skill type group are switched
    // off once at binding; SetTalkboxDisplay does not touch them.
    kit::SetShown(mTalkBoxContentTexture, false);
    kit::SetShown(mSkillTypeRoot, false);
}

void UI_NoviceTeaching::ArrowsPanel::bind(UI_NoviceTeaching& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    if (engine::SceneObject* arrows = UI_NoviceTeaching_Overlay_cpp::Find(root, "ArrowRoot"))
        mAllArrowRoot = arrows->getComponent<engine::Panel>();
    mArrowRoot = UI_NoviceTeaching_Overlay_cpp::Find(root, "Arrow");
    mArrowRoot2 = UI_NoviceTeaching_Overlay_cpp::Find(root, "Arrow2");
    mArrowRoot3 = UI_NoviceTeaching_Overlay_cpp::Find(root, "Arrow3");
    mArrowSlideRoot = UI_NoviceTeaching_Overlay_cpp::Find(root, "ArrowSlide");
    mArrowFatalRoot = UI_NoviceTeaching_Overlay_cpp::Find(root, "ArrowFatal");
    mArrowDefRoot = UI_NoviceTeaching_Overlay_cpp::Find(root, "ArrowDef");
}

void UI_NoviceTeaching::MaskPanel::bind(UI_NoviceTeaching& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    mMaskAll = UI_NoviceTeaching_Overlay_cpp::Find(root, "Alpha");
    mMaskClear = UI_NoviceTeaching_Overlay_cpp::Find(root, "Alpha_Clear");
    mMaskBlock = UI_NoviceTeaching_Overlay_cpp::Find(root, "Alpha_Block");
    mMaskAllAdv = UI_NoviceTeaching_Overlay_cpp::Find(root, "AdvAlpha");
    mMaskBlockAdv = UI_NoviceTeaching_Overlay_cpp::Find(root, "AdvBlock");
    if (mMaskAllAdv) mMaskAllAdv->transform().setPosition({2000.0f, 1000.266f, 0.0f});
    screen.BindClick(mMaskClear.get(), &UI_NoviceTeaching::OnMaskClickEvent);
    // Binding starts with no lifts on record, so the ResetMaskRect inside the first HideAll has
    // nothing to undo.
    mRestoreList.clear();
    // Hidden here because HideAll does not include mMaskBlock.
    kit::SetShown(mMaskBlock, false);
}

void UI_NoviceTeaching::InfoPagesPanel::bind(UI_NoviceTeaching& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    const auto find = [&](std::string_view name, engine::SceneObject* under = nullptr) {
        return UI_NoviceTeaching_Overlay_cpp::Find(under ? under : root, name);
    };
    mInfoRoot = find("Info");
    mInfoCloseBtn = find("CloseButton", mInfoRoot.get());
    mInfoLeftBtn = find("L", mInfoRoot.get());
    mInfoRightBtn = find("R", mInfoRoot.get());
    // Looked up in two stages, so that the "SlidePanel" inside "ClipPanel" is the one taken.
    mInfoScrollView = find("SlidePanel", find("ClipPanel", mInfoRoot.get()));
    for (std::size_t i = 0; i < mInfoTextureAy.size(); ++i)
        if (engine::SceneObject* page = find("MainPicture" + std::to_string(i), mInfoScrollView.get()))
            mInfoTextureAy[i] = page->getComponent<engine::TextureWidget>();
    if (mInfoScrollView) {
        // The callbacks hold a Ref and not a bare this pointer: they belong to the strip's
        // components and ask the Ref at call time, doing nothing once it yields null.
        engine::Ref<UI_NoviceTeaching> self(&screen);
        if (auto* centre = mInfoScrollView->getComponent<engine::CenterOnChild>()) {
            centre->onCenter = [self](engine::SceneObject* page) {
                if (UI_NoviceTeaching* s = self.get()) s->OnCenter(page);
            };
        }
        // The strip reports a finished movement and a drag start to the page buttons' bookkeeping.
        if (auto* view = mInfoScrollView->getComponentInParent<engine::ScrollView>()) {
            view->onStoppedMoving = [self] {
                if (UI_NoviceTeaching* s = self.get()) s->OnMoveEnd();
            };
            view->onDragStarted = [self] {
                if (UI_NoviceTeaching* s = self.get()) s->OnDragStart();
            };
        }
    }
    // The close button shares the mask's click handler, which hides the pages and moves on when
    // the current step has type 2.
    screen.BindClick(mInfoCloseBtn.get(), &UI_NoviceTeaching::OnMaskClickEvent);
    screen.BindClick(mInfoLeftBtn.get(), &UI_NoviceTeaching::OnLeftBtnClickEvent);
    screen.BindClick(mInfoRightBtn.get(), &UI_NoviceTeaching::OnRightBtnClickEvent);
}

void UI_NoviceTeaching::OnLoadComplete() {
    // The binds come first because HideAll works on the references they fill. The flag is set
    // last, so code that tests it, such as ArrowsOnTarget, does not see a half-bound screen.
    mTalkBox.bind(*this);
    mArrows.bind(*this);
    mMask.bind(*this);
    mInfo.bind(*this);
    HideAll();
    mIsInitialized = true;
}

void UI_NoviceTeaching::OnLoadError() {
    engine::log(engine::LogLevel::Error, UI_NoviceTeaching_Overlay_cpp::kSender, "the tutorial layout did not load");
}

void UI_NoviceTeaching::OnShow(bool isShow) {
    // Hiding also returns lifted widgets to their own screens; otherwise they would stay raised,
    // or parented under a carrier, after the overlay is gone.
    if (!isShow) HideAll();
}

void UI_NoviceTeaching::HideAll() {
    // Lifts are undone before the overlay's parts are switched off. The list below holds pointers,
    // so the Refs are not copied.
    ResetMaskRect();
    for (const auto* o : {&mArrows.mArrowRoot, &mArrows.mArrowSlideRoot, &mArrows.mArrowRoot3, &mTalkBox.mTalkBoxRoot,
                          &mInfo.mInfoRoot, &mMask.mMaskClear, &mMask.mMaskAll, &mMask.mMaskAllAdv,
                          &mMask.mMaskBlockAdv, &mArrows.mArrowFatalRoot, &mArrows.mArrowDefRoot, &mArrows.mArrowRoot2})
        kit::SetShown(*o, false);
}

// ---- drawing a data step ----

void UI_NoviceTeaching::UpdateStepUiDisplay() {
    const auto count = static_cast<std::int32_t>(mCurrentData.stepData.size());
    // An index outside the step list, or an empty list, leaves the display as it stands.
    if (mCurrentSubStep < 0 || mCurrentSubStep >= count) return;
    const TNoviceTeachStep& s = mCurrentData.stepData[static_cast<std::size_t>(mCurrentSubStep)];

    const float dir = s.arrowDirection, x = s.arrowPosX, y = s.arrowPosY;
    // At most one of these three arrows is on, since arrowType is compared with 3, 2 and 1 in
    // turn. Another value, such as 0, turns off all three.
    SetArrow3Display(s.arrowType == 3, dir, x, y);
    SetArrowSlideDisplay(s.arrowType == 2, dir, x, y);
    SetArrowDisplay(s.arrowType == 1, dir, x, y);

    // Index 0 means that nobody speaks. Otherwise the index picks the text, tifaPos sets the box's
    // height with x fixed at 0, and tifaType picks the speaker.
    if (mCurrentTalkIndex != 0)
        SetTalkboxDisplay(true, {0.0f, s.tifaPos, 0.0f}, s.tifaType,
                          GFunction::GetText(static_cast<std::int32_t>(mCurrentTalkIndex)));
    else
        SetTalkboxDisplay(false, {}, 0, {});

    const auto lift = [&] {
        // Every path is resolved before the first lift: a lift can move a widget under a carrier of its own.
        std::array<engine::Ref<engine::SceneObject>, 5> found{};
        // The targetName slots are walked by index into found, so a step may carry no more than
        // the five names found has room for. Empty slots are skipped, and a path that leads
        // nowhere is logged without stopping the others.
        for (std::size_t i = 0; i < s.targetName.size(); ++i) {
            if (s.targetName[i].empty()) continue;
            found[i] = FindTarget(s.targetName[i]);
            if (!found[i])
                engine::log(engine::LogLevel::Warning, UI_NoviceTeaching_Overlay_cpp::kSender,
                            fmt::format("data {} step {}: the target {} names nothing", mCurrentData.id,
                                        mCurrentSubStep, engine::text::toUtf8(s.targetName[i])));
        }
        // Lifting follows slot order, which sets the stacking: a later target gets a higher depth.
        // Two paths leading to the same object cause one lift, because SetMaskRect ignores an
        // object already listed.
        for (const auto& obj : found)
            if (obj) SetMaskRect(obj.get());
    };
    switch (s.stepType) {
        // Types 0 and 1 differ only in the clear click layer: with 0 a click on it advances the
        // tutorial, while with 1 it is hidden and OnMaskClickEvent ignores the type as well.
        case 0:
        case 1:
            kit::SetShown(mMask.mMaskClear, s.stepType == 0);
            kit::SetShown(mMask.mMaskAll, true);
            kit::SetShown(mMask.mMaskBlock, false);
            kit::SetShown(mMask.mMaskAllAdv, false);
            kit::SetShown(mMask.mMaskBlockAdv, false);
            // The previous step's lifts are undone before the new paths are resolved, so the
            // values saved next are the widgets' own and not raised ones, and the depth numbering
            // starts again from zero.
            ResetMaskRect();
            lift();
            break;
        case 2: {
            kit::SetShown(mMask.mMaskClear, false);
            kit::SetShown(mMask.mMaskAll, true);
            kit::SetShown(mMask.mMaskBlock, false);
            kit::SetShown(mMask.mMaskAllAdv, false);
            kit::SetShown(mMask.mMaskBlockAdv, false);
            ResetMaskRect();
            kit::SetShown(mInfo.mInfoRoot, true);
            // For type 2 the targetName entries are texture names, not object paths. mCount serves
            // as the next free page while the loop runs and as the number of pages afterwards,
            // which the buttons and OnMoveEnd rely on.
            mInfo.mCount = 0;
            engine::SceneObject* strip = mInfo.mInfoScrollView.get();
            for (std::size_t k = 0; k < s.targetName.size(); ++k) {
                if (!s.targetName[k].empty()) {
                    engine::TextureWidget* page = mInfo.mInfoTextureAy[static_cast<std::size_t>(mInfo.mCount)].get();
                    if (page && strip) {
                        page->object().setActive(true);
                        page->object().setParent(strip, false);
                        // Pages stand side by side at 600 units each: with three names they get x
                        // = 0, 600 and 1200, and mCount ends at 3.
                        page->object().transform().setLocalPosition(
                            {UI_NoviceTeaching_Overlay_cpp::kPageWidth * mInfo.mCount,
                             UI_NoviceTeaching_Overlay_cpp::kPageY, 0.0f});
                        FrameTaskManager::StartFrameTaskEx(
                            GTextureSys::SetTexture(page, engine::text::toUtf8(s.targetName[k])));
                    }
                    ++mInfo.mCount;
                } else if (engine::TextureWidget* page = mInfo.mInfoTextureAy[k].get()) {
                    // A page without a picture is hidden and moved out to the strip's parent, so
                    // it no longer counts among the strip's children.
                    page->object().setActive(false);
                    if (strip && strip->parent()) page->object().setParent(strip->parent(), false);
                }
            }
            // The view is reset only after the pages have their places, so it starts from the new
            // row and not the one of an earlier step.
            if (strip)
                if (auto* view = strip->getComponentInParent<engine::ScrollView>()) view->resetPosition();
            // The row opens on its first page: there is nothing to the left, and the right button
            // needs at least a second page.
            kit::SetShown(mInfo.mInfoLeftBtn, false);
            kit::SetShown(mInfo.mInfoRightBtn, mInfo.mCount >= 2);
            break;
        }
        // Type 3 leaves the screen undimmed: only the clear layer is on, so a click on it advances
        // the step, and nothing is lifted.
        case 3:
            kit::SetShown(mMask.mMaskClear, true);
            kit::SetShown(mMask.mMaskAll, false);
            kit::SetShown(mMask.mMaskBlock, false);
            ResetMaskRect();
            kit::SetShown(mInfo.mInfoRoot, false);
            kit::SetShown(mMask.mMaskAllAdv, false);
            kit::SetShown(mMask.mMaskBlockAdv, false);
            break;
        default: break;
    }
}

namespace UI_NoviceTeaching_Overlay_cpp {

void ShowArrow(const engine::Ref<engine::SceneObject>& arrow, bool show, float direction, float x, float y) {
    engine::SceneObject* a = arrow.get();
    if (!a) return;
    a->setActive(show);
    // A hidden arrow keeps its last angle and place; both are set again the next time it is shown.
    // They are relative to the arrow's parent.
    if (!show) return;
    a->transform().setLocalEulerAngles({0.0f, 0.0f, direction});
    a->transform().setLocalPosition({x, y, 0.0f});
}

}  // namespace UI_NoviceTeaching_Overlay_cpp

void UI_NoviceTeaching::SetArrowDisplay(bool show, float direction, float x, float y) {
    UI_NoviceTeaching_Overlay_cpp::ShowArrow(mArrows.mArrowRoot, show, direction, x, y);
}
void UI_NoviceTeaching::SetArrowSlideDisplay(bool show, float direction, float x, float y) {
    UI_NoviceTeaching_Overlay_cpp::ShowArrow(mArrows.mArrowSlideRoot, show, direction, x, y);
}
void UI_NoviceTeaching::SetArrow3Display(bool show, float direction, float x, float y) {
    UI_NoviceTeaching_Overlay_cpp::ShowArrow(mArrows.mArrowRoot3, show, direction, x, y);
}

void UI_NoviceTeaching::SetTalkboxDisplay(bool show, engine::Vec3 position, std::uint8_t speaker,
                                          const std::u16string& text) {
    kit::SetShown(mTalkBox.mTalkBoxRoot, show);
    // Hiding stops here, so the old text and position stay in place until the box is next shown.
    if (!show) return;
    if (mTalkBox.mTalkBoxContentLabel) mTalkBox.mTalkBoxContentLabel->setText(text);
    if (mTalkBox.mTalkBoxRoot) mTalkBox.mTalkBoxRoot->transform().setLocalPosition(position);
    // Speaker 1 selects the mTalkBoxBella figure, and any other value the mTalkBoxTifa one, so
    // exactly one of the two is meant to be visible.
    const bool second = speaker == 1;
    kit::SetShown(mTalkBox.mTalkBoxTifa, !second);
    if (second) {
        // Both tweens are rewound before the figure is shown at the end, so its entrance plays
        // from the start each time this speaker is set, even if it was already on screen.
        if (auto* tween = mTalkBox.mTalkBoxBellaTweenPos.get()) {
            tween->resetToBeginning();
            tween->playForward();
        }
        if (auto* tween = mTalkBox.mTalkBoxBellaTweenScale.get()) {
            tween->resetToBeginning();
            tween->playForward();
        }
    }
    kit::SetShown(mTalkBox.mTalkBoxBella, second);
}

// ---- lifting widgets above the mask ----

engine::SceneObject* UI_NoviceTeaching::FindTarget(std::u16string_view path) {
    using UI_NoviceTeaching_Overlay_cpp::FindPath;
    // The 2D interface is searched first and the adventure board only if that gives nothing, so a
    // path found in both resolves to the interface. Without a camera the board is still tried, and
    // null means neither holds the path.
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    engine::SceneObject* found = camera ? FindPath(&camera->object(), path) : nullptr;
    if (!found)
        if (engine::SceneObject* map = StageCalls::AdvBoardObject()) found = FindPath(map, path);
    return found;
}

std::vector<UI_NoviceTeaching::TArrowOnTarget> UI_NoviceTeaching::ArrowsOnTarget() {
    std::vector<TArrowOnTarget> out;
    // The screen is only looked at: asking for its instance would make it anew.
    if (!IsExist() || !Inst()->mIsInitialized) return out;
    const std::int32_t at = mCurrentSubStep;
    if (at < 0 || at >= static_cast<std::int32_t>(mCurrentData.stepData.size())) return out;
    // Only the first target is measured; a step whose first slot is empty gives no rows, even if
    // other slots are filled.
    const auto& path = mCurrentData.stepData[static_cast<std::size_t>(at)].targetName[0];
    if (path.empty()) return out;
    UI_NoviceTeaching* overlay = Inst();
    // What the step lifted is its target as the player sees it (a lift may carry it under a new parent); a step that
    // lifts nothing names it by its path.
    const engine::SceneObject* target = nullptr;
    // The list keeps lift order, so its front is the first target that could be resolved. An empty
    // list or a vanished object falls back to the path search.
    if (!overlay->mMask.mRestoreList.empty()) target = overlay->mMask.mRestoreList.front().mObjSave.get();
    if (!target) target = FindTarget(path);
    const std::pair<const char*, engine::SceneObject*> arrows[] = {
        {"Arrow", overlay->mArrows.mArrowRoot.get()},
        {"Arrow3", overlay->mArrows.mArrowRoot3.get()},
        {"ArrowSlide", overlay->mArrows.mArrowSlideRoot.get()},
        {"ArrowFatal", overlay->mArrows.mArrowFatalRoot.get()},
        {"ArrowDef", overlay->mArrows.mArrowDefRoot.get()}};
    for (const auto& [name, arrow] : arrows) {
        if (!arrow || !arrow->activeInHierarchy()) continue;
        // Arrow position and target edges are both turned into the space of the arrow's parent,
        // the same space in which a step gives arrowPosX and arrowPosY, so they can be compared
        // directly.
        const engine::Transform* frame = arrow->transform().parent();
        const auto local = [&](const engine::Vec3& world) {
            const engine::Vec3 p = frame ? frame->inverseTransformPoint(world) : world;
            return engine::Vec2{p.x, p.y};
        };
        TArrowOnTarget row{name, local(arrow->transform().position())};
        const auto take = [&](const engine::Widget& w) {
            for (const engine::Vec3& c : w.worldCorners()) {
                const engine::Vec2 p = local(c);
                // The first corner sets all four edges, so the defaults never enter the result.
                // Corners at x 10 and 40 give left 10 and right 40; further widgets only widen the
                // box, and found stays false when nothing was measured.
                row.left = row.found ? std::min(row.left, p.x) : p.x;
                row.right = row.found ? std::max(row.right, p.x) : p.x;
                row.bottom = row.found ? std::min(row.bottom, p.y) : p.y;
                row.top = row.found ? std::max(row.top, p.y) : p.y;
                row.found = true;
            }
        };
        // The target's own widget, or else what its shown widgets below draw together (a row, a card).
        const std::function<void(const engine::SceneObject&)> below = [&](const engine::SceneObject& o) {
            for (const engine::SceneObject* child : o.children()) {
                if (!child->activeInHierarchy()) continue;
                if (const auto* w = child->getComponent<engine::Widget>()) take(*w);
                below(*child);
            }
        };
        if (target) {
            if (const auto* own = target->getComponent<engine::Widget>())
                take(*own);
            else
                below(*target);
        }
        out.push_back(row);
    }
    return out;
}

void UI_NoviceTeaching::SetMaskRect(engine::SceneObject* obj) {
    if (!obj) return;
    // A second lift of the same object would save the raised values as the originals, and the
    // reset could then not bring back the real ones.
    for (const TDepthEditSave& e : mMask.mRestoreList)
        if (e.mObjSave.get() == obj) return;
    // The number of lifts so far is added to the depth, so later targets draw over earlier ones:
    // the third has n = 2 and gets depth 207. Five targets from an empty list reach 209, still
    // under the arrows' 230.
    const int n = static_cast<int>(mMask.mRestoreList.size());
    TDepthEditSave entry;
    entry.mObjSave = obj;

    // A particle object gets no panel: the order of its parts is saved one by one and then set to
    // the same 205. It returns before the panel code, so its entry holds neither a panel nor a
    // sorting group.
    if (obj->getComponent<engine::ParticleSystem>()) {
        entry.mIsParticle = true;
        UI_NoviceTeaching_Overlay_cpp::ForParticleParts(*obj, [&](engine::Component& part) {
            entry.mPartList.push_back(
                {engine::Ref<engine::Component>(&part), UI_NoviceTeaching_Overlay_cpp::OrderOf(part)});
            UI_NoviceTeaching_Overlay_cpp::SetOrder(part, UI_NoviceTeaching_Overlay_cpp::PAN_SORTORDER_BASIC);
        });
        mMask.mRestoreList.push_back(std::move(entry));
        return;
    }

    // Looked up before a panel is added below, because the depth and order wanted are those of the
    // panel drawing the object now.
    engine::Panel* drawing = engine::Panel::find(*obj);
    engine::SortingGroup* group = obj->getComponent<engine::SortingGroup>();
    entry.mSortingGroup = group;
    if (group) entry.mOriginalSGOrder = group->sortingOrder;

    engine::Panel* raised = obj->getComponent<engine::Panel>();
    // An object with its own panel is raised in place, and its old order and depth are kept in the
    // entry. The sorting group takes the numbered depth value, not the shared order, so it also
    // rises with n.
    if (raised) {
        entry.mOriginalOrder = raised->sortingOrder();
        entry.mOriginalDepth = raised->depth();
        raised->setSortingOrder(UI_NoviceTeaching_Overlay_cpp::PAN_SORTORDER_BASIC);
        raised->setDepth(n + UI_NoviceTeaching_Overlay_cpp::PAN_DEPTH_BASIC);
        if (group) group->sortingOrder = n + UI_NoviceTeaching_Overlay_cpp::PAN_DEPTH_BASIC;
    } else {
        entry.mIsNewPanel = true;
        engine::SceneObject* carrier = obj;
        engine::SceneObject* parent = obj->parent();
        // Without a Widget, or without a parent to hold a carrier, the new panel goes on the
        // object itself. mIsNewObj then stays false, which tells the reset to remove just the
        // panel.
        if (obj->getComponent<engine::Widget>() && parent) {
            // A widget gets a carrier of its own at its place among its siblings, so that the reset puts it back
            // where it stood in the draw order.
            const int at = obj->transform().siblingIndex();
            carrier = engine::scene::createObject("TempPanel", parent);
            carrier->setName(parent->name());
            // The carrier has no offset and unit scale, and the widget is moved in with its local
            // values kept, so the widget stays where it was on the screen.
            carrier->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            carrier->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            carrier->setLayer(UI_NoviceTeaching_Overlay_cpp::kUiLayer);
            // Placed at the widget's index while the widget is still a sibling; once the widget
            // moves inside, the carrier holds exactly its old place.
            carrier->transform().setSiblingIndex(at);
            obj->setParent(carrier, false);
            entry.mIsNewObj = true;
        }
        raised = carrier->addComponent<engine::Panel>();
        // With no panel drawing it the widget was not drawn at all: it is lifted as from the bottom.
        const int pDepth = drawing ? drawing->depth() : 0;
        const int pOrder = drawing ? drawing->sortingOrder() : 0;
        // Both values must lie below the base: a depth or an order of 205 or more is enough to
        // take the other branch.
        if (pDepth < UI_NoviceTeaching_Overlay_cpp::PAN_DEPTH_BASIC &&
            pOrder < UI_NoviceTeaching_Overlay_cpp::PAN_SORTORDER_BASIC) {
            raised->setSortingOrder(UI_NoviceTeaching_Overlay_cpp::PAN_SORTORDER_BASIC);
            raised->setDepth(n + UI_NoviceTeaching_Overlay_cpp::PAN_DEPTH_BASIC);
            if (group) group->sortingOrder = n + UI_NoviceTeaching_Overlay_cpp::PAN_DEPTH_BASIC;
        } else {
            // The widget's screen already draws above the mask's base: everything of the overlay goes above it.
            raised->setSortingOrder(pOrder + UI_NoviceTeaching_Overlay_cpp::PAN_SORTORDER_BASIC);
            raised->setDepth(n + pDepth + UI_NoviceTeaching_Overlay_cpp::PAN_DEPTH_BASIC);
            if (group) group->sortingOrder = n + pDepth + UI_NoviceTeaching_Overlay_cpp::PAN_DEPTH_BASIC;
            if (engine::Panel* arrows = mArrows.mAllArrowRoot.get()) {
                arrows->setSortingOrder(pOrder + UI_NoviceTeaching_Overlay_cpp::ARROW_SORTORDER_BASIC);
                arrows->setDepth(n + pDepth + UI_NoviceTeaching_Overlay_cpp::ARROW_DEPTH_BASIC);
            }
            if (engine::Panel* talk = mTalkBox.mTalkBoxPanel.get())
                talk->setSortingOrder(pOrder + UI_NoviceTeaching_Overlay_cpp::TALKBOX_SORTORDER_BASIC);
        }
    }
    entry.mPanelSave = raised;
    // Only an active object is redrawn, since Redraw would switch on a hidden one. With a carrier
    // this toggles the carrier, and the widget inside goes along with it.
    if (raised->object().activeSelf()) UI_NoviceTeaching_Overlay_cpp::Redraw(raised->object());
    mMask.mRestoreList.push_back(std::move(entry));
}

void UI_NoviceTeaching::ResetMaskRect() {
    // Undone from the newest to the oldest, so an entry meets the hierarchy as it was before later
    // lifts changed it. This matters when one lifted object lies inside another.
    for (auto it = mMask.mRestoreList.rbegin(); it != mMask.mRestoreList.rend(); ++it) {
        TDepthEditSave& e = *it;
        engine::SceneObject* obj = e.mObjSave.get();
        // Its screen closed while lifted: nothing of it is left to put back.
        if (!obj || obj->isMarkedForDestroy()) continue;
        if (engine::SortingGroup* group = e.mSortingGroup.get()) group->sortingOrder = e.mOriginalSGOrder;
        if (e.mIsParticle) {
            // Parts are restored singly because some may have gone while others remain. The entry
            // ends here, as particles have no panel to restore.
            for (const TPartEditSave& part : e.mPartList) {
                if (engine::Component* c = part.obj.get()) {
                    UI_NoviceTeaching_Overlay_cpp::SetOrder(*c, 0);
                    UI_NoviceTeaching_Overlay_cpp::SetOrder(*c, part.order);
                }
            }
            continue;
        }
        // Read before the object is moved, so that the redraw at the end leaves a hidden object
        // hidden.
        const bool wasActive = obj->activeSelf();
        engine::Panel* panel = e.mPanelSave.get();
        if (!e.mIsNewPanel) {
            if (panel) {
                panel->setSortingOrder(e.mOriginalOrder);
                panel->setDepth(e.mOriginalDepth);
            }
        } else {
            // The carrier's current index is used, not the one from the lift, so the widget
            // returns to the right place even if siblings were added or removed meanwhile. It
            // leaves the carrier before the carrier is destroyed.
            if (e.mIsNewObj) {
                engine::SceneObject* carrier = obj->parent();
                if (carrier && carrier->parent()) {
                    const int at = carrier->transform().siblingIndex();
                    obj->setParent(carrier->parent(), false);
                    obj->transform().setSiblingIndex(at);
                    engine::scene::destroy(carrier);
                }
            } else if (panel) {
                engine::scene::destroyImmediate(panel);
            }
            // Only the new-panel branch of SetMaskRect can move the arrows and the talk box, so
            // only these entries set them back to their bases of 230 and 231.
            if (engine::Panel* arrows = mArrows.mAllArrowRoot.get()) {
                arrows->setSortingOrder(UI_NoviceTeaching_Overlay_cpp::ARROW_SORTORDER_BASIC);
                arrows->setDepth(UI_NoviceTeaching_Overlay_cpp::ARROW_DEPTH_BASIC);
            }
            if (engine::Panel* talk = mTalkBox.mTalkBoxPanel.get())
                talk->setSortingOrder(UI_NoviceTeaching_Overlay_cpp::TALKBOX_SORTORDER_BASIC);
        }
        if (wasActive) UI_NoviceTeaching_Overlay_cpp::Redraw(*obj);
    }
    // With the list empty a second call does nothing, and the next lift is numbered from zero.
    mMask.mRestoreList.clear();
}

// ---- clicks, back key, picture pages ----

void UI_NoviceTeaching::OnMaskClickEvent(engine::SceneObject*) {
    const auto count = static_cast<std::int32_t>(mCurrentData.stepData.size());
    if (mCurrentSubStep < 0 || mCurrentSubStep >= count) return;
    // Type 1 falls to the default, so a click here does not advance it.
    switch (mCurrentData.stepData[static_cast<std::size_t>(mCurrentSubStep)].stepType) {
        case 2:
            // The pages are hidden before moving on; done afterwards, this could hide pages that
            // the next step has just opened.
            kit::SetShown(mInfo.mInfoRoot, false);
            NextDataStep();
            break;
        case 0:
        case 3: NextDataStep(); break;
        default: break;
    }
}

bool UI_NoviceTeaching::EscBack() {
    // With mEscBackResult set the key reports true and changes nothing. Otherwise only visible
    // picture pages react: they close, the tutorial moves on, and the result is true; with no
    // pages open it is false.
    if (mEscBackResult) return true;
    if (!mInfo.mInfoRoot || !mInfo.mInfoRoot->activeInHierarchy()) return false;
    mInfo.mInfoRoot->setActive(false);
    NextDataStep();
    return true;
}

void UI_NoviceTeaching::OnLeftBtnClickEvent(engine::SceneObject*) {
    if (mInfo.mCount < 2) return;
    // An unknown current page has index -1, which makes i = -2 and is rejected below, as is a step
    // left from page 0.
    const int i =
        UI_NoviceTeaching_Overlay_cpp::PageIndex(mInfo.mInfoTextureAy, mInfo.mInfoScrollViewCurrentTarget.get()) - 1;
    if (i < 0 || i >= mInfo.mCount) return;
    if (auto* centre = mInfo.mInfoScrollView ? mInfo.mInfoScrollView->getComponent<engine::CenterOnChild>() : nullptr)
        centre->centerOn(mInfo.mInfoTextureAy[static_cast<std::size_t>(i)]->object());
    kit::SetShown(mInfo.mInfoLeftBtn, i > 0);
    kit::SetShown(mInfo.mInfoRightBtn, i < mInfo.mCount - 1);
}

void UI_NoviceTeaching::OnRightBtnClickEvent(engine::SceneObject*) {
    if (mInfo.mCount < 2) return;
    // With three pages and page 1 current, i becomes 2: the strip moves there, the left button
    // shows, and the right one hides because 2 < 2 is false. From page 2, i = 3 is rejected.
    const int i =
        UI_NoviceTeaching_Overlay_cpp::PageIndex(mInfo.mInfoTextureAy, mInfo.mInfoScrollViewCurrentTarget.get()) + 1;
    if (i < 0 || i >= mInfo.mCount) return;
    if (auto* centre = mInfo.mInfoScrollView ? mInfo.mInfoScrollView->getComponent<engine::CenterOnChild>() : nullptr)
        centre->centerOn(mInfo.mInfoTextureAy[static_cast<std::size_t>(i)]->object());
    kit::SetShown(mInfo.mInfoLeftBtn, true);
    kit::SetShown(mInfo.mInfoRightBtn, i < mInfo.mCount - 1);
}

void UI_NoviceTeaching::OnCenter(engine::SceneObject* page) {
    // Remembered as the starting point for the next press of a page button. A page outside the row
    // has index -1, and both buttons are then hidden.
    mInfo.mInfoScrollViewCurrentTarget = page;
    const int i = UI_NoviceTeaching_Overlay_cpp::PageIndex(mInfo.mInfoTextureAy, page);
    kit::SetShown(mInfo.mInfoLeftBtn, i > 0);
    kit::SetShown(mInfo.mInfoRightBtn, i >= 0 && i < mInfo.mCount - 1);
}

void UI_NoviceTeaching::OnMoveEnd() {
    if (mInfo.mCount < 1 || !mInfo.mInfoScrollView) return;
    auto* view = mInfo.mInfoScrollView->getComponentInParent<engine::ScrollView>();
    if (!view) return;
    const engine::Bounds b = view->bounds();
    // The half-widths cancel, leaving twice the x of the bounds' centre. For pages centred at 0,
    // 600 and 1200 the centre is 600 and edges is 1200, the distance from first page to last.
    const float edges = (b.center.x + b.extents.x) + (b.center.x - b.extents.x);
    // The view moves left as later pages come in, hence the minus sign. In that row a view at x =
    // -600 gives f = 0.5, the place of page 1 of three. An edges value of zero counts as the
    // start.
    const float f = edges != 0.0f ? -view->object().transform().localPosition().x / edges : 0.0f;
    // Only distances below 1 are accepted, and on a tie the earlier page stays. If none qualifies,
    // nearest remains -1 and is treated like the first page.
    float best = 1.0f;
    int nearest = -1;
    for (int i = 0; i < mInfo.mCount; ++i) {
        // One page stands at the strip's start: 0, not a division by zero.
        const float at = mInfo.mCount > 1 ? static_cast<float>(i) / static_cast<float>(mInfo.mCount - 1) : 0.0f;
        const float d = std::fabs(at - f);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest <= 0) {
        kit::SetShown(mInfo.mInfoLeftBtn, false);
        kit::SetShown(mInfo.mInfoRightBtn, true);
    } else {
        kit::SetShown(mInfo.mInfoLeftBtn, true);
        kit::SetShown(mInfo.mInfoRightBtn, nearest < mInfo.mCount - 1);
    }
}
