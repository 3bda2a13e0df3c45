#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/authoring/GameScene.h"
#include "game/content/GameContent.h"

namespace {

// The rate is the game's, whatever the scene had before it was built; the fixed step follows it.
TEST(GameSceneTest, TheBuiltSceneStepsAtOneHundredTwentyFramesASecond) {
    GameContent content;
    engine::Scene scene;
    scene.clock().SetTargetFrameRate(30);
    GameScene::Build(scene, content);
    EXPECT_EQ(scene.clock().TargetFrameRate(), 120);
    EXPECT_FLOAT_EQ(scene.clock().FixedStep(), 1.0f / 120.0f);
}

}  // namespace
