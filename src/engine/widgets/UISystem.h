#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class DrawCall;
class Panel;
class Widget;

// The widget state of one engine: its panels in creation order and what changed since the last layout phase.
class UISystem {
public:
    // The widget layout phase: anchors, grid and table repositions, panel membership, geometry of the widgets
    // that changed, draw calls and render queues. Does nothing (and allocates nothing) when nothing changed.
    void layout();

    // Every draw call of every panel, in panel order (depth, creation), then draw-call order.
    const std::vector<DrawCall*>& drawCalls();
    // The widget draw calls a camera sees (its culling mask against the panel object's layer), sorted by the
    // draw-order rule: opaque queues (< 2500) first by queue, then the rest by sorting order, render queue,
    // draw-call index within a panel, and panel creation. Reuses `out`'s storage.
    void drawList(const Camera& camera, std::vector<DrawCall*>& out);

    const std::vector<Panel*>& panels() const { return panels_; }

    // Somebody's effective alpha may have moved (a widget's or panel's alpha changed).
    void alphaChanged() { ++alphaEpoch_; }
    void panelOrderChanged() { panelOrderDirty_ = true; }
    void queuesChanged() { queuesDirty_ = true; }
    void contentChanged() {}

    // A widget enabled with no panel above it: warned about after the next layout phase if it still has none.
    void awaitPanel(Widget& widget) { awaitingPanel_.push_back(&widget); }
    void forgetAwaiting(Widget& widget);

    void addPanel(Panel& panel);
    void removePanel(Panel& panel);
    std::uint64_t nextPanelIndex() { return ++panelCounter_; }

    // Per-frame hooks for layout-phase components (anchors, grids, tables): run first, in registration order.
    class LayoutClient {
    public:
        virtual ~LayoutClient() = default;
        virtual void layoutStep() = 0;
    };
    void addClient(LayoutClient& client);
    void removeClient(LayoutClient& client);

    // Counters of the last layout phases, for tests and the benchmark.
    struct Stats {
        std::uint64_t layouts = 0;
        std::uint64_t widgetBuilds = 0;
        std::uint64_t drawCallBuilds = 0;
        // Render items filled from draw calls (a call handed over unchanged is not filled again).
        std::uint64_t itemFills = 0;
    };
    const Stats& stats() const { return stats_; }
    Stats& mutableStats() { return stats_; }

private:
    void sortPanels();

    std::vector<Panel*> panels_;   // creation order
    std::vector<Panel*> ordered_;  // depth, creation
    std::vector<DrawCall*> allCalls_;
    std::vector<LayoutClient*> clients_;
    std::vector<Widget*> awaitingPanel_;
    std::uint64_t panelCounter_ = 0;
    std::uint64_t seenHierarchy_ = ~0ull;
    std::uint64_t alphaEpoch_ = 1;
    std::uint64_t seenAlpha_ = 0;
    bool panelOrderDirty_ = true;
    bool queuesDirty_ = true;
    bool callsDirty_ = true;
    Stats stats_;
};

namespace widgets {
// The running engine's widget state; throws engine::Error when no engine runs.
UISystem& system();
bool hasSystem();
// Called by the engine around the life of its world.
void startSystem();
void stopSystem();
}  // namespace widgets

}  // namespace engine
