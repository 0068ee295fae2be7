#pragma once

#include "engine/render/Backend.h"
#include "engine/render/Raster.h"

#include <array>
#include <span>
#include <vector>

namespace engine::render::test_items {

// Every frame goes to three captures: one that tracks damage, one that draws each frame whole, and one that draws
// a frame only when it is read, so that a test can compare what the tracked frame kept, and what the one drawn
// late shows, against what a full redraw shows. A fourth draws each frame whole from copies of the items without
// their run revisions, reading every running text's glyphs to tell whether its kept image stands, against which the
// whole redraw shows what the revisions passed over.
class TwinBackend : public Backend {
public:
    TwinBackend() {
        whole.setDamageTracking(false);
        reread.setDamageTracking(false);
        whenRead.setDrawnWhenRead(true);
    }
    void beginFrame(const FrameTarget& t) override {
        for (CaptureBackend* c : all()) c->beginFrame(t);
    }
    void drawList(const CameraView& v, std::span<const DrawItem* const> items) override {
        for (CaptureBackend* c : {&tracked, &whole, &whenRead}) c->drawList(v, items);
        copies_.assign(items.size(), DrawItem{});
        pointers_.clear();
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (items[k]) copies_[k] = *items[k];
            copies_[k].runRevision = 0;
            pointers_.push_back(items[k] ? &copies_[k] : nullptr);
        }
        reread.drawList(v, pointers_);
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
    CaptureBackend reread;

private:
    std::array<CaptureBackend*, 4> all() { return {&tracked, &whole, &whenRead, &reread}; }
    std::vector<DrawItem> copies_;
    std::vector<const DrawItem*> pointers_;
};

}  // namespace engine::render::test_items
