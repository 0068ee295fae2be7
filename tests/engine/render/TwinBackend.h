#pragma once

#include "engine/render/Backend.h"
#include "engine/render/Raster.h"

#include <span>

namespace engine::render::test_items {

// Every frame goes to two captures: one that tracks damage, one that draws each frame whole, so that a test can
// compare what the tracked frame kept against what a full redraw shows.
class TwinBackend : public Backend {
public:
    TwinBackend() { whole.setDamageTracking(false); }
    void beginFrame(const FrameTarget& t) override {
        tracked.beginFrame(t);
        whole.beginFrame(t);
    }
    void drawList(const CameraView& v, std::span<const DrawItem* const> items) override {
        tracked.drawList(v, items);
        whole.drawList(v, items);
    }
    void markChanged(const Rect& r) override {
        tracked.markChanged(r);
        whole.markChanged(r);
    }
    void endFrame() override {
        tracked.endFrame();
        whole.endFrame();
    }
    const Image* lastFrame() const override { return tracked.lastFrame(); }

    CaptureBackend tracked;
    CaptureBackend whole;
};

}  // namespace engine::render::test_items
