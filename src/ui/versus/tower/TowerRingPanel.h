#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "ui/versus/tower/TowerRing.h"

#include <utility>

// The ring of a tower screen on its scrolled list panel: the panel (also the scroll view), the bottom marker that
// stands below the last entry so the scroll view's extent follows the list, and the rows placed by their entry.
// The screen binds it once its layout is ready and hands it the fill of one row.
template <int N>
struct TowerRingPanel : TowerRing<N> {
    engine::Ref<engine::Panel> panel;
    engine::Ref<engine::ScrollView> view;
    engine::Ref<engine::SceneObject> bottom;
    // How far the layout puts the bottom marker from the first row.
    float bottomOffset = 0.0f;

    // Measures the rows' top and gap from the layout's first two rows, and the marker's place beside them.
    void Bind(engine::Panel* list, engine::ScrollView* scroll, engine::SceneObject* marker, engine::SceneObject* row0,
              engine::SceneObject* row1) {
        panel = list;
        view = scroll;
        bottom = marker;
        if (row0 && row1) {
            this->topY = row0->transform().localPosition().y;
            this->gapY = row0->transform().localPosition().y - row1->transform().localPosition().y;
        }
        if (marker) bottomOffset = marker->transform().localPosition().y - this->topY;
        if (list) this->oriClipY = list->clipOffset().y;
    }

    // A new list of `count` entries, shown from the top.
    template <class Fill>
    void Reset(int count, Fill&& fill) {
        SetY(bottom.get(), bottomOffset + this->RowY(count - 1));
        if (engine::ScrollView* scroll = view.get()) scroll->resetPosition();
        this->Rebuild(count, ClipY(), std::forward<Fill>(fill));
    }

    // Per frame: refills the rows the scroll brought into view.
    template <class Fill>
    void Follow(Fill&& fill) {
        if (panel) this->Scroll(ClipY(), std::forward<Fill>(fill));
    }

    // Stands a row where entry `entry` shows.
    void Place(engine::SceneObject* row, int entry) const { SetY(row, this->RowY(entry)); }

private:
    float ClipY() const { return panel ? panel->clipOffset().y : 0.0f; }
    static void SetY(engine::SceneObject* obj, float y) {
        if (!obj) return;
        engine::Vec3 p = obj->transform().localPosition();
        p.y = y;
        obj->transform().setLocalPosition(p);
    }
};
