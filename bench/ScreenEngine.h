#pragma once

#include "engine/physics/Triggers.h"
#include "engine/render/ItemRevisions.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "support/ui/ScreenLayouts.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

namespace bench {

// The engine of a screen benchmark: drawn into `capture` when rendered (not drawn at all otherwise), with the font
// loaded and every screen's layout installed.
struct ScreenEngine {
    // `beforeLayouts` runs first on the new engine: what must be in its data folder before anything reads it (the
    // built-in resources are opened once, at their first use).
    explicit ScreenEngine(bool rendered, const std::function<void(engine::testkit::TestEngine&)>& beforeLayouts = {})
        : capture(std::make_shared<engine::render::CaptureBackend>()), t([this, rendered](engine::EngineConfig& c) {
              if (rendered) c.renderBackend = capture;
              c.loadFont = true;
          }) {
        if (beforeLayouts) beforeLayouts(t);
        ui_test::InstallLayouts(t);
        // BENCH_ITEM_REVISIONS=off measures the same frames with every item made and read afresh, to compare.
        const char* revisions = std::getenv("BENCH_ITEM_REVISIONS");
        engine::render::useItemRevisions(!revisions || std::string_view(revisions) != "off");
        // BENCH_GLYPH_WALK=off draws every glyph quad through the quad paths, to compare.
        const char* walk = std::getenv("BENCH_GLYPH_WALK");
        engine::render::setGlyphRowWalk(!walk || std::string_view(walk) != "off");
        // BENCH_RUN_IMAGES=off draws running texts glyph by glyph rather than from their kept images, to compare.
        const char* runs = std::getenv("BENCH_RUN_IMAGES");
        engine::render::setRunImages(!runs || std::string_view(runs) != "off");
        // BENCH_TRIGGER_SKIP=off runs the trigger contacts' every step, also those in which nothing changed.
        const char* skip = std::getenv("BENCH_TRIGGER_SKIP");
        engine::physics::skipUnchangedSteps(!skip || std::string_view(skip) != "off");
    }

    std::shared_ptr<engine::render::CaptureBackend> capture;
    engine::testkit::TestEngine t;
};

}  // namespace bench
