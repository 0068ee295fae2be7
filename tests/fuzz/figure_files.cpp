// Hostile figure files: the same bytes go to the model, motion, expression, physics and pose loaders. Each either
// refuses them with a FormatError or gives an object that updates, applies and reports within its bounds.

#include "engine/core/Log.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Physics.h"
#include "engine/l2d/Runtime.h"
#include "engine/testkit/FigureBuilder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

class QuietLog : public engine::LogSink {
public:
    void write(const engine::LogLine&) override {}
};

// Drives a model through its parameter range and checks what it reports.
void exercise(engine::l2d::Model& m) {
    for (float to : {-1e30f, 0.0f, 1e30f}) {
        for (int p = 0; p < m.paramCount(); ++p) m.setParamAt(p, to);
        m.update();
        check(m.drawList().size() <= static_cast<std::size_t>(m.drawableCount()));
        for (int d = 0; d < m.drawableCount(); ++d) {
            if (auto pts = m.transformedPoints(d)) {
                check(pts->size() == m.uvs(d).size());
                for (std::uint32_t t : m.triangles(d)) check(t < pts->size() / 2);
            }
        }
    }
}

// A model for the other loaders to act on, from the fixture writer.
engine::l2d::Model& target() {
    static std::unique_ptr<engine::l2d::Model> model = [] {
        engine::testkit::FigureBuilder fig(100, 100);
        fig.param("PARAM_ANGLE_X", -30, 30).param("VISIBLE:ARM", 0, 1).part("ARM").part("ARM2");
        fig.rect("D", "ARM", {0, 0, 10, 10}, {0, 0, 1, 1}, 0);
        return engine::l2d::Model::load(fig.json());
    }();
    return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::l2d;
    static QuietLog quiet;
    engine::setLogSink(&quiet);
    initialize();
    const std::span<const std::uint8_t> bytes(data, size);
    Model& model = target();
    try {
        std::unique_ptr<Model> m = Model::load(bytes);
        exercise(*m);
    } catch (const FormatError&) {
    }
    try {
        std::shared_ptr<Motion> motion = Motion::load(bytes);
        check(motion->durationMs() >= 0.0f);
        MotionQueue q;
        motion->setLoop(size % 2 == 0);
        setUserTimeMSec(0);
        q.start(motion);
        for (std::int64_t t : {0, 500, 100000}) {
            setUserTimeMSec(t);
            q.apply(model);
        }
    } catch (const FormatError&) {
    }
    try {
        std::shared_ptr<Expression> e = Expression::load(bytes);
        MotionQueue q;
        q.start(e);
        q.apply(model);
    } catch (const FormatError&) {
    }
    try {
        std::unique_ptr<Physics> physics = Physics::load(bytes);
        for (std::int64_t t : {0, 17, 200, 100}) {
            setUserTimeMSec(t);
            physics->apply(model);
        }
    } catch (const FormatError&) {
    }
    try {
        std::unique_ptr<Pose> pose = Pose::load(bytes);
        pose->apply(model);
        pose->apply(model);
    } catch (const FormatError&) {
    }
    for (int p = 0; p < model.paramCount(); ++p) check(std::isfinite(model.paramAt(p)));
    for (int p = 0; p < model.partCount(); ++p) check(model.partOpacityAt(p) >= 0.0f && model.partOpacityAt(p) <= 1.0f);
    engine::setLogSink(nullptr);
    return 0;
}
