/*
 * Checks what the HUD tells the player as a level starts: the strip that leads up to the next
 * feature, and the pictures and fonts that mark the level's hardness. The strip tests take the
 * strip from a running game, give it their own features and fill amounts, call Init with a level
 * and tick frames to watch the bar. One test raises LevelStarted instead, to show that both
 * notices follow the event. The last test builds the hardness styling alone in a bare scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "game/level/TurnEvents.h"
#include "game/ui/HardLevelData.h"
#include "game/ui/NewFeature.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// The bar's fill after the first, second and third level before an unlock.
constexpr float kFills[] = {0.3f, 0.6f, 1.0f};

// The HUD's own feature strip, given features at levels 5 and 10.
class NewFeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Loaded()) << game.Error();
        game.StartReturning(2);
        feature = UIManager::Instance()->newFeature.Get();
        ASSERT_NE(feature, nullptr);
        // Replaced before Init is called, so the cases do not depend on the features the game
        // ships with.
        feature->featureData = {{5, "flash"}, {10, "crown"}};
        feature->FillAmount.assign(std::begin(kFills), std::end(kFills));
    }

    void RunFor(float seconds) {
        // The division is cut to whole frames and one is added, so a remainder does not shorten
        // the run.
        testsupport::TickFrames(game.Scene(),
                                static_cast<int>(seconds / game.Scene().clock().FixedStep()) + 1);
    }

    testsupport::RealGame game;
    NewFeature* feature = nullptr;
};

struct FeatureCase {
    const char* name;
    int level;
    bool shown;
    std::vector<std::string> labels;
    std::vector<bool> ticks;
    float fillFrom;
    float fillTo;
    const char* picture;
};

class NewFeatureCases : public NewFeatureTest, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(NewFeatureCases, ShowsTheThreeLevelsBeforeTheNextUnlockAndFillsTheBarAStep) {
    const FeatureCase& c = GetParam();
    feature->Init(c.level);
    ASSERT_EQ(feature->object().ActiveSelf(), c.shown);
    // A hidden case has empty labels and ticks, and the loop below would read past their ends.
    if (!c.shown) return;
    EXPECT_EQ(feature->featureImage->sprite, c.picture);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(feature->levelTexts[k]->text, c.labels[k]);
        EXPECT_EQ(feature->ticks[k]->ActiveSelf(), c.ticks[k]);
    }
    EXPECT_FLOAT_EQ(feature->progressbar->fillAmount, c.fillFrom);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(feature->progressbar->fillAmount, c.fillFrom) << "waits 0.51 s";
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(feature->progressbar->fillAmount, c.fillTo);
}

// The strip covers the three levels before an unlock. Level 3 comes before the unlock at 5: labels
// 2, 3 and 4, ticks at 2 and 3, and a bar going from the first step's 0.3 to the second's 0.6. At
// level 5 the next unlock is 10, five levels away, so nothing shows.
INSTANTIATE_TEST_SUITE_P(
    Levels, NewFeatureCases,
    ::testing::Values(
        FeatureCase{"too_far", 1, false, {}, {}, 0.0f, 0.0f, ""},
        FeatureCase{"first_step", 2, true, {"2", "3", "4"}, {true, false, false}, 0.0f, 0.3f, "flash"},
        FeatureCase{"second_step", 3, true, {"2", "3", "4"}, {true, true, false}, 0.3f, 0.6f, "flash"},
        FeatureCase{"last_step", 4, true, {"2", "3", "4"}, {true, true, true}, 0.6f, 1.0f, "flash"},
        FeatureCase{"unlocked_next_far", 5, false, {}, {}, 0.0f, 0.0f, ""},
        FeatureCase{"next_feature", 7, true, {"7", "8", "9"}, {true, false, false}, 0.0f, 0.3f, "crown"},
        FeatureCase{"past_every_feature", 12, false, {}, {}, 0.0f, 0.0f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The strip and the level badge follow each level's start.
TEST_F(NewFeatureTest, ALevelStartShowsItsFeatureProgressAndHardness) {
    TurnEvents::LevelStarted.Raise(3, LevelSO::Hardness::SuperHard);
    EXPECT_TRUE(feature->object().ActiveSelf());
    EXPECT_EQ(feature->levelTexts[0]->text, "2");
    const HardLevelData& styling = *UIManager::Instance()->hardnessdata;
    EXPECT_EQ(styling.infos.front().image->sprite, "hardness_superhard");
    TurnEvents::LevelStarted.Raise(1, LevelSO::Hardness::Easy);
    EXPECT_FALSE(feature->object().ActiveSelf());
    EXPECT_EQ(styling.infos.front().image->sprite, "hardness_easy");
}

TEST(HardLevelDataTest, AppliesThePicturesAndFontsOfAHardnessAndLeavesAnUnknownOneAlone) {
    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Level");
    auto& image = object.AddComponent<engine::Image>();
    auto& text = object.AddComponent<engine::Text>();
    auto& styling = object.AddComponent<HardLevelData>();
    const HardLevelData::Font red{{1.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.0f, 0.0f, 1.0f}};
    styling.infos.push_back({engine::Ref<engine::Image>(image), {"easy", "hard", "superhard"}});
    styling.textinfos.push_back({engine::Ref<engine::Text>(text), {{}, red, red}});
    styling.SetData(1);
    EXPECT_EQ(image.sprite, "hard");
    EXPECT_EQ(text.color, red.color);
    EXPECT_EQ(text.outlineColor, red.outlineColor);
    engine::LogCapture log;
    // Index 3 is past the three entries of both lists. The picture list and the font list each
    // warn once, which makes two, and the picture set before stays.
    styling.SetData(3);
    EXPECT_EQ(image.sprite, "hard");
    EXPECT_EQ(log.Warnings().size(), 2u);
}

}  // namespace
