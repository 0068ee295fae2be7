#pragma once

// The mailbox's text mails and gift packages are drawn on a few pooled rows each: the first row shown is the entry
// at the scroll's top (its position rounded halves to even, rows `gap` apart downwards), the last rows stay on the
// list's end, and a row is refilled only when its entry changes or the caller forces it.

#include "app/SceneObjectUtil.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/ScrollView.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace mail_rows {

// Row has `rootObject` (a scene object reference) and `currentIndex`; fill(row, index) writes entry index into it.
template <class Row, std::size_t N, class Fill>
void Update(std::array<Row, N>& rows, std::int32_t& startIndex, std::int32_t count, float scrollY, float gap,
            const engine::Vec3& origin, bool forceUpdate, Fill&& fill) {
    constexpr auto n = static_cast<std::int32_t>(N);
    std::int32_t first =
        std::max<std::int32_t>(0, static_cast<std::int32_t>(static_cast<std::int64_t>(std::nearbyint(scrollY)) /
                                                            static_cast<std::int64_t>(-gap)));
    if (first == startIndex && !forceUpdate) return;
    if (count > n && first + n > count) {
        if (!forceUpdate) return;
        first = count - n;
    }
    startIndex = first;
    for (std::int32_t i = first; i < first + n; ++i) {
        Row& row = rows[static_cast<std::size_t>(i % n)];
        if (row.currentIndex == i && !forceUpdate) continue;
        if (engine::SceneObject* o = row.rootObject.get())
            o->transform().setLocalPosition(origin + engine::Vec3{0.0f, gap * static_cast<float>(i), 0.0f});
        row.currentIndex = i;
        if (i >= count) {
            SceneObjectUtil::SetGobjActive(row.rootObject, false);
            continue;
        }
        SceneObjectUtil::SetGobjActive(row.rootObject, true);
        fill(row, i);
    }
}

// The list's scroll: where the layout puts it (the list's top, which a reset goes back to), the end marker under
// it, and its drag's start and stop told to the screen, held weakly.
template <class Screen>
void BindScroll(engine::ScrollView* scroll, engine::Vec3& startPos, engine::Ref<engine::SceneObject>& end,
                Screen& screen, void (Screen::*onDragStart)(), void (Screen::*onDragEnd)()) {
    if (!scroll) return;
    startPos = scroll->transform().localPosition();
    end = FindUnder(&scroll->object(), "EndObject");
    engine::Ref<Screen> self(&screen);
    scroll->onDragStarted = [self, onDragStart] {
        if (self) (*self.*onDragStart)();
    };
    scroll->onStoppedMoving = [self, onDragEnd] {
        if (self) (*self.*onDragEnd)();
    };
}

// The pooled rows as copies of the layout's row, beside it and at its scale, each bound by bindRow(row) after its
// own Bind; the layout's row is hidden and its place kept as the first row's. Nothing without a row to copy.
template <class Row, std::size_t N, class BindRow>
void MakeRows(engine::SceneObject* templ, std::array<Row, N>& rows, engine::Vec3& origin, BindRow&& bindRow) {
    if (!templ) return;
    origin = templ->transform().localPosition();
    engine::SceneObject* parent = templ->transform().parent() ? &templ->transform().parent()->object() : nullptr;
    for (Row& row : rows) {
        engine::SceneObject* copy = engine::scene::instantiate(*templ, parent);
        if (!copy) continue;
        copy->transform().setLocalScale(templ->transform().localScale());
        row.Bind(copy);
        bindRow(row);
    }
    templ->setActive(false);
}

}  // namespace mail_rows
