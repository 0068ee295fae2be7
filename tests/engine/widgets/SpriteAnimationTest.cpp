#include "engine/assets/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/SpriteAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Ten pictures a second in frames of 20 ms: a picture every five frames.
class SpriteAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto atlas = std::make_shared<Atlas>("ui/eff", "ui/eff_tex", 64, 64);
        for (const char* name : {"run_02", "idle_01", "run_01", "run_03"}) {
            atlas->addSprite(AtlasSprite{name, Rect{0, 0, 8, 8}, Vec4{}, Vec4{}});
        }
        atlasRef = AssetRef<Atlas>::make("ui/eff", atlas);
        SceneObject* o = scene::createObject("Runner");
        sprite = o->addComponent<Sprite>();
        sprite->setAtlas(atlasRef);
        anim = o->addComponent<SpriteAnimation>();
        anim->namePrefix = "run_";
        anim->framesPerSecond = 10;
        anim->setEnabled(false);
        anim->setEnabled(true);  // restarts on the prefix set above
    }

    AssetRef<Atlas> atlasRef;
    Sprite* sprite = nullptr;
    SpriteAnimation* anim = nullptr;
    testkit::TestEngine t;
};

TEST_F(SpriteAnimationTest, FlipsThroughThePrefixedPicturesInNameOrder) {
    EXPECT_EQ(anim->frames(), (std::vector<std::string>{"run_01", "run_02", "run_03"}));
    EXPECT_EQ(sprite->spriteName(), "run_01");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        t.step(5);
        seen.push_back(sprite->spriteName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"run_02", "run_03", "run_01", "run_02"})) << "looping";

    // Disabled it holds; enabled again it starts over.
    anim->setEnabled(false);
    t.step(20);
    EXPECT_EQ(sprite->spriteName(), "run_02");
    anim->setEnabled(true);
    EXPECT_EQ(sprite->spriteName(), "run_01");

    // Game time stopped holds it, unless it ignores the time scale.
    t.engine().clock().setTimeScale(0.0f);
    t.step(5);
    EXPECT_EQ(sprite->spriteName(), "run_01");
    anim->ignoreTimeScale = true;
    t.step(5);
    EXPECT_EQ(sprite->spriteName(), "run_02");

    // Without loop it stops on the last picture.
    anim->loop = false;
    t.step(30);
    EXPECT_EQ(sprite->spriteName(), "run_03");
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace engine
