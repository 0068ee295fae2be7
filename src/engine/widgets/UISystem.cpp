/*
 * Brings the widget state up to date once per layout phase and hands out draw calls from it.
 * Changes between phases mostly set dirty flags or move an epoch; layout() then runs the clients,
 * sorts the active panels, lets each one rebuild and renumbers the render queues if needed.
 * drawCalls() and drawList() read the sorted panels and refill their list only when callsDirty_ is
 * set. The functions in widgets own the one system that system() returns, so startSystem() has to
 * come first.
 */
#include "engine/widgets/UISystem.h"

#include "engine/core/Error.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/HierarchyClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Panel.h"

#include <algorithm>
#include <memory>

namespace engine {

void UISystem::addPanel(Panel& panel) {
    panels_.push_back(&panel);
    panelOrderDirty_ = true;
}

void UISystem::removePanel(Panel& panel) {
    std::erase(panels_, &panel);
    // Taken out of the sorted list at once: drawCalls() may refill from ordered_ before the next
    // sort and would follow a pointer to a removed panel.
    std::erase(ordered_, &panel);
    panelOrderDirty_ = true;
    callsDirty_ = true;
    queuesDirty_ = true;
}

void UISystem::forgetAwaiting(Widget& widget) { std::erase(awaitingPanel_, &widget); }

void UISystem::addClient(LayoutClient& client) { clients_.push_back(&client); }

void UISystem::removeClient(LayoutClient& client) {
    auto it = std::find(clients_.begin(), clients_.end(), &client);
    // The slot is nulled, not erased, because a client may be removed from inside a layoutStep();
    // erasing would shift the later clients under the running index and skip one. The next
    // layout() drops the null slots.
    if (it != clients_.end()) *it = nullptr;
}

void UISystem::sortPanels() {
    ordered_.clear();
    for (Panel* p : panels_) {
        if (p->isActiveAndEnabled()) ordered_.push_back(p);
    }
    std::sort(ordered_.begin(), ordered_.end(), [](const Panel* a, const Panel* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        // Creation order settles equal depths, since std::sort alone may leave ties in any order.
        return a->creationIndex() < b->creationIndex();
    });
    panelOrderDirty_ = false;
    queuesDirty_ = true;
    callsDirty_ = true;
}

void UISystem::layout() {
    ++stats_.layouts;
    // Anchors, grids and tables first: they move widgets that the draw calls then pick up.
    if (!clients_.empty()) {
        std::erase(clients_, nullptr);
        // Indexed, with the size read on each pass: a step may add a client, which can reallocate
        // the vector, and the new client then still runs in this phase.
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            if (clients_[i]) clients_[i]->layoutStep();
        }
    }
    // Read after the clients have run, so hierarchy changes they make are handled in this phase
    // and not one frame late.
    const std::uint64_t clock = scene::hierarchyClock();
    const bool hierarchy = clock != seenHierarchy_;
    const bool alpha = alphaEpoch_ != seenAlpha_;
    seenHierarchy_ = clock;
    seenAlpha_ = alphaEpoch_;

    if (panelOrderDirty_ || hierarchy) sortPanels();
    bool countsChanged = false;
    // Each panel compares its transform snapshots and rebuilds only what changed.
    for (Panel* p : ordered_) {
        bool order = false;
        if (hierarchy || p->membershipDirty_) order = p->collect();
        // The |= calls build() on each panel; a short-circuiting || would skip the panels after
        // the first one whose counts changed.
        countsChanged |= p->build(alpha, order);
    }
    if (!awaitingPanel_.empty()) {
        // A warning's log sink may enable widgets of its own; they wait for the next phase.
        std::vector<Widget*> waiting;
        waiting.swap(awaitingPanel_);
        for (Widget* w : waiting) w->warnIfStillWithoutPanel();
        waiting.clear();
        // Gives the emptied buffer back so its capacity is reused, unless new widgets were queued
        // meanwhile.
        if (awaitingPanel_.empty()) awaitingPanel_.swap(waiting);
    }
    if (countsChanged || queuesDirty_) {
        int last = 0;
        // One panel with changed counts makes all ordered panels take their queues again, starting
        // from 0.
        for (Panel* p : ordered_) p->assignQueues(last);
        queuesDirty_ = false;
        callsDirty_ = true;
    }
}

const std::vector<DrawCall*>& UISystem::drawCalls() {
    if (callsDirty_) {
        // The pointers are borrowed from the panels, and the returned list is rewritten by a later
        // refill, so callers should not keep either across a layout.
        allCalls_.clear();
        for (Panel* p : ordered_) {
            for (const auto& dc : p->drawCalls()) allCalls_.push_back(dc.get());
        }
        callsDirty_ = false;
    }
    return allCalls_;
}

void UISystem::drawList(const Camera& camera, std::vector<DrawCall*>& out) {
    out.clear();
    for (DrawCall* dc : drawCalls()) {
        if (camera.seesLayer(dc->panel()->object().layer())) out.push_back(dc);
    }
    // A total order, so std::sort (which needs no buffer) gives the stable result.
    std::sort(out.begin(), out.end(), [](const DrawCall* a, const DrawCall* b) {
        const bool opaqueA = a->renderQueue() < 2500;
        const bool opaqueB = b->renderQueue() < 2500;
        if (opaqueA != opaqueB) return opaqueA;
        if (opaqueA) {
            if (a->renderQueue() != b->renderQueue()) return a->renderQueue() < b->renderQueue();
            if (a->panel() != b->panel()) return a->panel()->creationIndex() < b->panel()->creationIndex();
            return a->index() < b->index();
        }
        // Past the opaque queues the sorting order outranks the queue: order 0 with queue 3100
        // comes before order 1 with queue 3000.
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        if (a->renderQueue() != b->renderQueue()) return a->renderQueue() < b->renderQueue();
        if (a->panel() == b->panel()) return a->index() < b->index();
        return a->panel()->creationIndex() < b->panel()->creationIndex();
    });
}

namespace widgets {

namespace {
// The running engine's; made and dropped by the engine around its world.
std::unique_ptr<UISystem> g_system;
}  // namespace

// Starting again destroys the previous system, and references obtained from system() end with it.
void startSystem() { g_system = std::make_unique<UISystem>(); }
void stopSystem() { g_system.reset(); }
bool hasSystem() { return g_system != nullptr; }

UISystem& system() {
    if (!g_system) throw Error("no engine is running");
    return *g_system;
}

}  // namespace widgets

}  // namespace engine
