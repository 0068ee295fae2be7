/*
 * Shows a long list with a small pool of row objects that are moved and refilled as the panel
 * scrolls. Rebuild creates up to poolSize rows; Follow then turns the panel's clip offset into a
 * top data index, and MoveRows takes rows from one end of the pool to the other. mObjListIdx is
 * the pool slot holding the top row, and each row's object name is the data index it shows. A
 * message too wide for its space scrolls in a loop, and that tween must be killed before its row
 * is refilled or destroyed.
 */
#include "ui/versus/teamfight/TeamFightRowList.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

void TeamFightRowList::Bind(engine::SceneObject* rowTemplate, engine::Panel* panel, engine::SceneObject* endMarker,
                            engine::ScrollBar* scrollBar) {
    mTemplate = rowTemplate;
    mPanel = panel;
    mEndMarker = endMarker;
    mScrollBar = scrollBar;
    // The template is only copied and measured: its position is that of data row 0. Its copies
    // start inactive too, and Place switches them on.
    if (rowTemplate) rowTemplate->setActive(false);
}

void TeamFightRowList::StopMsgTween(TRowObj& row) {
    row.mMsgTween.kill();
    row.mMsgTween = {};
}

void TeamFightRowList::Clear() {
    for (TRowObj& row : mRowObjList) {
        // Stopped before the row goes, because the tween's completion calls back into this list
        // with the row's index.
        StopMsgTween(row);
        if (engine::SceneObject* obj = row.mObj.get()) engine::scene::destroy(obj);
    }
    mRowObjList.clear();
}

// Moves the clip offset into the panel's position, so their sum is unchanged: y 300 with a clip of
// -300 becomes 0 and 0.
void TeamFightRowList::BackToTop(engine::Panel* panel) {
    if (!panel) return;
    engine::Transform& t = panel->transform();
    const engine::Vec2 clip = panel->clipOffset();
    engine::Vec3 p = t.localPosition();
    p.x += clip.x;
    p.y += clip.y;
    t.setLocalPosition(p);
    panel->setClipOffset({0.0f, 0.0f});
}

// Scrolling down lowers the clip offset. From 0 to -250 with a step of 100 the top row is 2; with
// 20 rows and a pool of 8 it is held at 12, so that the last page stays full. The step is cut to a
// whole number and must be at least 1, or the division is by zero.
int TeamFightRowList::TopIndex(float originClip, float clipY, float step, int count, int pool) {
    const int scrolled = static_cast<int>(originClip - clipY);
    const int top = scrolled / static_cast<int>(step);
    return std::clamp(top, 0, std::max(0, count - pool));
}

void TeamFightRowList::Place(std::size_t i, int dataIdx) {
    TRowObj& row = mRowObjList[i];
    engine::SceneObject* obj = row.mObj.get();
    const engine::SceneObject* tmpl = mTemplate.get();
    if (!obj || !tmpl) return;
    StopMsgTween(row);
    const engine::Vec3 base = tmpl->transform().localPosition();
    obj->transform().setLocalPosition({base.x, base.y - static_cast<float>(dataIdx) * mConfig.step, base.z});
    // MoveRows compares this name to tell whether a row already shows the wanted data.
    obj->setName(std::to_string(dataIdx));
    if (mFill) mFill(obj, dataIdx);
    obj->setActive(true);
    // Has to follow the fill, since it measures the new text.
    CheckMsgTween(i);
}

void TeamFightRowList::Rebuild(int count, Fill fill) {
    Clear();
    mFill = std::move(fill);
    mCount = std::max(0, count);
    mNewDataIdx = mLastDataIdx = mObjListIdx = 0;
    // Scrolling is counted from a clip offset of 0, the state BackToTop leaves.
    mOriClipOffset = mLastClipOffset = 0.0f;
    if (engine::ScrollBar* bar = mScrollBar.get()) bar->object().setActive(mCount > 0);
    engine::SceneObject* tmpl = mTemplate.get();
    engine::Panel* panel = mPanel.get();
    if (!tmpl) return;
    engine::SceneObject* parent = panel ? &panel->object() : tmpl->parent();
    const int shown = std::min(mCount, mConfig.poolSize);
    mRowObjList.reserve(static_cast<std::size_t>(mConfig.poolSize));
    for (int i = 0; i < shown; ++i) {
        engine::SceneObject* obj = engine::scene::instantiate(*tmpl, parent, false);
        obj->transform().setLocalScale(tmpl->transform().localScale());
        obj->transform().setLocalRotation(tmpl->transform().localRotation());
        TRowObj row;
        row.mObj = obj;
        if (!mConfig.msgPath.empty())
            if (engine::Transform* t = obj->transform().find(mConfig.msgPath))
                row.mMsgLabel = t->object().getComponent<engine::Label>();
        // Added before Place, which finds the row by its index.
        mRowObjList.push_back(std::move(row));
        Place(mRowObjList.size() - 1, i);
    }
    const engine::Vec3 base = tmpl->transform().localPosition();
    // Lies endAdd below the last row: 10 rows with a step of 100 and an endAdd of 50 put it 950
    // under the template.
    if (engine::SceneObject* end = mEndMarker.get())
        end->transform().setLocalPosition(
            {base.x, base.y - (static_cast<float>(mCount - 1) * mConfig.step + mConfig.endAdd), base.z});
    if (engine::ScrollBar* bar = mScrollBar.get()) bar->setValue(0.0f);
}

void TeamFightRowList::Follow() {
    const engine::Panel* panel = mPanel.get();
    // If all rows fit in the pool, each has its own object and none needs to move.
    if (!panel || mCount <= mConfig.poolSize) return;
    const float y = panel->clipOffset().y;
    if (y == mLastClipOffset) return;
    mLastClipOffset = y;
    mNewDataIdx = TopIndex(mOriClipOffset, y, mConfig.step, mCount, mConfig.poolSize);
    if (mNewDataIdx != mLastDataIdx) MoveRows(mLastDataIdx, mNewDataIdx);
}

// Walks one row at a time around the ring. With a pool of 8, going from 0 to 2 gives slot 0 row 8
// and slot 1 row 9, and the top slot becomes 2; going back to 1 steps the top slot to 1 and
// refills it with row 1. A jump longer than the pool refills slots repeatedly and still ends on
// the right rows.
void TeamFightRowList::MoveRows(int from, int to) {
    const int pool = static_cast<int>(mRowObjList.size());
    if (pool == 0) return;
    const int moves = std::abs(to - from);
    const auto refill = [&](int poolIdx, int d) {
        const engine::SceneObject* obj = mRowObjList[static_cast<std::size_t>(poolIdx)].mObj.get();
        if (obj && obj->name() != std::to_string(d)) Place(static_cast<std::size_t>(poolIdx), d);
    };
    for (int i = 0; i < moves; ++i) {
        if (from < to) {
            // Past this point the next row would lie beyond the end of the data.
            if (from + i >= mCount - mConfig.poolSize) break;
            refill(mObjListIdx, from + i + mConfig.poolSize);
            mObjListIdx = (mObjListIdx + 1) % pool;
        } else {
            const int d = from - 1 - i;
            if (d < 0) break;
            mObjListIdx = (mObjListIdx + pool - 1) % pool;
            refill(mObjListIdx, d);
        }
    }
    mLastDataIdx = to;
}

void TeamFightRowList::CheckMsgTween(std::size_t i) {
    if (i >= mRowObjList.size()) return;
    TRowObj& row = mRowObjList[i];
    engine::Label* label = row.mMsgLabel.get();
    if (!label) return;
    StopMsgTween(row);
    // Put back first, since the previous message may have left the label partway along; one that
    // fits then simply stays here.
    label->transform().setLocalPosition(mConfig.msgOrigin);
    const float width = label->printedSize().x;
    // Far enough left for the whole width to pass the origin, plus a margin.
    row.mMsgEndPos = mConfig.msgOrigin - engine::Vec3{width + MSG_END_PLUS, 0.0f, 0.0f};
    row.mMsgRestartPos = mConfig.msgOrigin + engine::Vec3{MSG_RESTART_PLUS, 0.0f, 0.0f};
    if (width > mConfig.msgSize) StartMsgTween(i);
}

void TeamFightRowList::StartMsgTween(std::size_t i) {
    TRowObj& row = mRowObjList[i];
    engine::Label* label = row.mMsgLabel.get();
    if (!label) return;
    StopMsgTween(row);
    engine::Transform& t = label->transform();
    t.setLocalPosition(row.mMsgRestartPos);
    const engine::Ref<engine::Label> ref(label);
    // Each pass starts the next for as long as the row shows this message; a refill or a clear kills it.
    row.mMsgTween = engine::tween::to([ref] { return ref ? ref->transform().localPosition() : engine::Vec3{}; },
                                      [ref](const engine::Vec3& p) {
                                          if (engine::Label* l = ref.get()) l->transform().setLocalPosition(p);
                                      },
                                      row.mMsgEndPos, MSG_TWEEN_SPEED)
                        .delay(MSG_TWEEN_DELAY)
                        .ease(engine::tween::Ease::Linear)
                        .target(ref)
                        .onComplete([this, i] { StartMsgTween(i); });
}
