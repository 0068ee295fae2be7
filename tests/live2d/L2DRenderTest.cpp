/*
 * Checks that figures drawn from a camera's listeners are recorded in the order the listeners were
 * added, and that a removed listener stops drawing. Two models are loaded from the same square and
 * told apart only by their addresses in the draw records.
 */
#include "engine/l2d/Model.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/FigureBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "live2d/L2DRender.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace l2d_render_test {

using engine::l2d::Model;

std::unique_ptr<Model> square() {
    engine::testkit::FigureBuilder fig(10, 10);
    fig.rect("D", "", {0, 0, 10, 10}, {0, 0, 1, 1}, 0);
    return Model::load(fig.json());
}

std::vector<const Model*> drawn() {
    std::vector<const Model*> out;
    for (const engine::l2d::DrawRecord& r : engine::l2d::drawRecords()) out.push_back(r.model);
    return out;
}

TEST(L2DRender, FiguresDrawAfterTheirCameraInTheOrderTheirHandlersWereAdded) {
    engine::testkit::TestEngine t;
    engine::l2d::initialize();
    std::unique_ptr<Model> first = square();
    std::unique_ptr<Model> second = square();
    engine::SceneObject* cam = engine::scene::createObject("cam");
    cam->addComponent<engine::Camera>();
    auto* render = cam->addComponent<L2DRender>();
    EXPECT_FALSE(render->drawsAfterRender());
    // The second model is registered first, so the expected order can come only from the order of
    // adding, not from the order of creation.
    const L2DRender::Id b = render->AddListener([&](engine::Camera&) { second->draw(); });
    render->AddListener([&](engine::Camera&) { first->draw(); });
    t.step();
    EXPECT_EQ(drawn(), (std::vector<const Model*>{second.get(), first.get()}));
    EXPECT_TRUE(render->RemoveListener(b));
    t.step();
    // A list of one also shows that the first frame's records are not carried into the second.
    EXPECT_EQ(drawn(), (std::vector<const Model*>{first.get()}));
    EXPECT_TRUE(render->drawsAfterRender());
}

}  // namespace l2d_render_test
