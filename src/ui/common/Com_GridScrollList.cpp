/*
 * Scrolls by moving the list's own transform under its parent: row i lies at y = -60 * i, so it is
 * at the parent's origin when the list's y is 60 * i. Initialize finds the row template and wires
 * the parent's press and drag, and SetData clones its rows from that template, so it comes second.
 * A drag only moves the list; after the release, update calls SnapTo until the list rests on a
 * row, and SnapTo also sets the selection.
 */
#include "ui/common/Com_GridScrollList.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/WidgetColliders.h"

#include <cmath>
#include <string>

namespace Com_GridScrollList_cpp {

// A label on the row itself wins, else the first one on a direct child; labels nested deeper are
// not found.
engine::Label* RowLabel(engine::SceneObject& row) {
    if (auto* label = row.getComponent<engine::Label>()) return label;
    for (int i = 0; i < row.transform().childCount(); ++i)
        if (auto* label = row.transform().child(i)->object().getComponent<engine::Label>()) return label;
    return nullptr;
}

}  // namespace Com_GridScrollList_cpp

void Com_GridScrollList::Initialize() {
    transform().setLocalPosition({});
    mContentObjectList.clear();
    mRows.clear();
    if (engine::Transform* parentTr = transform().parent()) {
        engine::SceneObject& parent = parentTr->object();
        if (auto* panel = parent.getComponent<engine::Panel>()) engine::widgets::addColliderFromClip(*panel);
        // The handlers are stored with the parent's listener, so they hold a Ref and check it on
        // every call instead of relying on this list still being there.
        engine::Ref<Com_GridScrollList> self(this);
        engine::EventListener& events = engine::EventListener::get(parent);
        events.onPress = [self](engine::SceneObject*, bool pressed) {
            if (Com_GridScrollList* list = self.get()) list->isDoLerp = !pressed;
        };
        events.onDrag = [self](engine::SceneObject*, engine::Vec2 delta) {
            Com_GridScrollList* list = self.get();
            if (!list) return;
            engine::Transform& tr = list->transform();
            engine::Vec3 p = tr.position();
            // The position changed here is a world position, so the local drag distance is first
            // multiplied by the list's world scale.
            p.y += delta.y * tr.lossyScale().y;
            tr.setPosition(p);
        };
    }
    mContentTemplate = object().findDescendant("Template");
    if (engine::SceneObject* templ = mContentTemplate.get()) templ->setActive(false);
}

void Com_GridScrollList::SetData(const std::vector<std::u16string>& contents) {
    engine::SceneObject* templ = mContentTemplate.get();
    mContentCount = static_cast<int>(contents.size());
    if (templ) {
        engine::Transform& from = templ->transform();
        // Rows are added but not removed: going from 5 entries to 3 hides rows 3 and 4 for later
        // reuse. Both vectors grow together, so index i means the same row in each.
        while (static_cast<int>(mRows.size()) < mContentCount) {
            engine::SceneObject* row =
                engine::scene::instantiate(*templ, from.parent() ? &from.parent()->object() : nullptr);
            row->setName(std::to_string(mRows.size()));
            row->transform().setLocalPosition(from.localPosition());
            row->transform().setLocalScale(from.localScale());
            row->transform().setLocalRotation(from.localRotation());
            mRows.emplace_back(row);
            mContentObjectList.emplace_back(Com_GridScrollList_cpp::RowLabel(*row));
        }
    }
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        engine::SceneObject* row = mRows[i].get();
        if (!row) continue;
        const bool used = static_cast<int>(i) < mContentCount;
        row->setActive(used);
        if (!used) continue;
        if (engine::Label* label = mContentObjectList[i].get()) label->setText(contents[i]);
        row->transform().setLocalPosition({0.0f, -SPACING * static_cast<float>(i), 0.0f});
    }
}

void Com_GridScrollList::SnapTo(float h, bool instant) {
    // For example, h = 95 gives 1.58, which rounds to row 2 and a target of 120.
    int index = static_cast<int>(std::round(h / SPACING));  // halves away from zero
    if (index <= 0) index = 0;
    // Without rows there is nothing below the first place to clamp to.
    if (mContentCount > 0 && index > mContentCount - 1) index = mContentCount - 1;
    const float target = static_cast<float>(index) * SPACING;
    engine::Transform& tr = transform();
    if (instant) {
        tr.setLocalPosition({0.0f, target, 0.0f});
        isDoLerp = false;
    } else {
        const float y = tr.localPosition().y;
        // Each call covers a tenth of the remaining way, so 95 towards 120 goes to 97.5. This
        // alone would never quite arrive, hence the jump onto the target once less than 1 unit is
        // left.
        float next = y + (target - y) * 0.1f;
        if (std::fabs(next - target) < 1.0f) {
            isDoLerp = false;
            next = target;
        }
        tr.setLocalPosition({0.0f, next, 0.0f});
    }
    mSelectIndex = index;
}

void Com_GridScrollList::SelectedIndex(int index) {
    // SnapTo clamps the index, so -1 selects row 0, and 9 among 5 rows selects row 4.
    SnapTo(mContentCount < 1 ? 0.0f : static_cast<float>(index) * SPACING, true);
}

void Com_GridScrollList::OnClick_MoveTarget(engine::SceneObject& row) {
    const engine::Vec3 at = row.transform().localPosition();
    // Negating the row's position brings that row to the origin: a row at y = -120 puts the list
    // at 120, which SnapTo then turns into index 2.
    transform().setLocalPosition({-at.x, -at.y, -at.z});
    SnapTo(transform().localPosition().y, false);
}

void Com_GridScrollList::update() {
    if (isDoLerp) SnapTo(transform().localPosition().y, false);
}
