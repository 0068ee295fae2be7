#pragma once

#include "engine/render/Backend.h"
#include "engine/render/Raster.h"

#include <array>
#include <span>

namespace engine::render::test_items {

// Every frame goes to three captures: one that tracks damage, one that draws each frame whole, and one that draws
// a frame only when it is read, so that a test can compare what the tracked frame kept, and what the one drawn
// late shows, against what a full redraw shows.
class TwinBackend : public Backend {
public:
    TwinBackend() {
        whole.setDamageTracking(false);
        whenRead.setDrawnWhenRead(true);
    }
    void beginFrame(const FrameTarget& t) override {
        for (CaptureBackend* c : all()) c->beginFrame(t);
    }
    void drawList(const CameraView& v, std::span<const DrawItem* const> items) override {
        for (CaptureBackend* c : all()) c->drawList(v, items);
    }
    void markChanged(const Rect& r) override {
        for (CaptureBackend* c : all()) c->markChanged(r);
    }
    void endFrame() override {
        for (CaptureBackend* c : all()) c->endFrame();
    }
    const Image* lastFrame() const override { return tracked.lastFrame(); }
    bool pumpEvents(InputQueue& queue) override {
        for (CaptureBackend* c : all()) c->pumpEvents(queue);
        return true;
    }

    CaptureBackend tracked;
    CaptureBackend whole;
    CaptureBackend whenRead;

private:
    std::array<CaptureBackend*, 3> all() { return {&tracked, &whole, &whenRead}; }
};

}  // namespace engine::render::test_items
