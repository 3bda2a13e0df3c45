#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct EndOrderCase {
    const char* name;
    std::vector<int> order;  // indices of the scenes, in the order they end
};

void PrintTo(const EndOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneCurrentTest : public ::testing::TestWithParam<EndOrderCase> {};

// Current is the youngest scene still alive after every end, never one that is gone.
TEST_P(SceneCurrentTest, CurrentIsTheYoungestLiveSceneWhateverOrderScenesEndIn) {
    const std::vector<int>& order = GetParam().order;
    std::vector<std::unique_ptr<Scene>> scenes;
    for (std::size_t i = 0; i < order.size(); ++i) scenes.push_back(std::make_unique<Scene>());
    ASSERT_EQ(Scene::Current(), scenes.back().get());
    for (int ending : order) {
        scenes[static_cast<std::size_t>(ending)].reset();
        Scene* youngest = nullptr;
        for (const auto& scene : scenes) {
            if (scene) youngest = scene.get();
        }
        EXPECT_EQ(Scene::Current(), youngest) << "after scene " << ending << " ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, SceneCurrentTest,
                         ::testing::Values(EndOrderCase{"two_youngest_first", {1, 0}},
                                           EndOrderCase{"two_oldest_first", {0, 1}},
                                           EndOrderCase{"three_middle_first", {1, 2, 0}},
                                           EndOrderCase{"three_oldest_first", {0, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hooks that reach through Current while their scene ends (preferences, singletons) must find their
// own scene, not a younger one.
class CurrentAtDestroy : public Component {
public:
    explicit CurrentAtDestroy(bool& sawItsOwnScene) : sawItsOwnScene(sawItsOwnScene) {}

protected:
    void OnDestroy() override { sawItsOwnScene = Scene::Current() == &scene(); }

private:
    bool& sawItsOwnScene;
};

TEST(SceneCurrentTest, AnOlderScenesTeardownSeesThatSceneAsCurrent) {
    bool sawItsOwnScene = false;
    auto older = std::make_unique<Scene>();
    older->CreateObject("probe").AddComponent<CurrentAtDestroy>(sawItsOwnScene);
    Scene younger;
    older.reset();
    EXPECT_TRUE(sawItsOwnScene);
    EXPECT_EQ(Scene::Current(), &younger);
}

}  // namespace
}  // namespace engine
