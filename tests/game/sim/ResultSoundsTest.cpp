/*
 * Fails or wins a level of the real game and checks when its haptic pulse and result sound land on
 * the event timeline. For each case the scene's clock drives the timeline, and its audio and
 * haptics go to timeline-backed implementations. The level is started, decided and ticked on, then
 * the recorded events are searched for the two cues.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/level/GridManager.h"
#include "game/sim/EventTimeline.h"
#include "game/sim/TimelineAudio.h"
#include "game/sim/TimelineHaptics.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

struct ResultCase {
    const char* name;
    bool win;
    const char* sound;
    const char* pulse;
    double soundAt;  // seconds after the level is decided
};

// The real game's result screens, heard and felt on the time line the headless run writes: the
// level's pulse as it is decided, its sound when its screen gets there.
TEST(ResultSoundsTest, EachResultIsFeltAtOnceAndHeardWhenItsScreenGetsThere) {
    for (const ResultCase& c : {ResultCase{"win", true, "Complete", "Success", 1.5 + 0.5},
                                ResultCase{"failure", false, "Fail", "Failure", 0.5 + 1.1}}) {
        SCOPED_TRACE(c.name);
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        engine::LogCapture capture;
        // Declared before the game, so it is destroyed after the scene whose audio and haptics are
        // built on it.
        EventTimeline timeline(capture);
        testsupport::RealGame game;
        ASSERT_TRUE(game.Loaded()) << game.Error();
        engine::Scene& scene = game.Scene();
        timeline.SetClock(scene.clock());
        scene.SetAudioBackend(std::make_unique<TimelineAudio>(timeline));
        scene.SetHaptics(std::make_unique<TimelineHaptics>(timeline));
        game.StartReturning(1);
        GridManager& grid = *GridManager::Instance();
        grid.Init();
        while (!grid.levelStartFinished) testsupport::TickFrames(scene, 1);

        // Converted with the timeline's own helper so that it compares directly with each event's
        // "t".
        const double decided = EventTimeline::Seconds(scene.clock().Time());
        c.win ? grid.LevelComplete() : grid.Levelfail();
        // Three simulated seconds cover the later of the two sounds, the win's at 1.5 + 0.5 = 2.0
        // s.
        testsupport::TickFrames(scene, static_cast<int>(3.0f / testsupport::DefaultStep()));
        double pulseAt = -1.0;
        double soundAt = -1.0;
        for (const auto& e : timeline.Events()) {
            // Cues from the level start must not count as the result's.
            if (e["t"].get<double>() < decided) continue;
            if (e["kind"] == "haptic" && e["style"] == c.pulse && pulseAt < 0.0) pulseAt = e["t"];
            if (e["kind"] == "sound" && e["name"] == c.sound && soundAt < 0.0) soundAt = e["t"];
        }
        // A cue that never came leaves -1, which fails here because the difference is then below
        // -1.
        EXPECT_NEAR(pulseAt - decided, 0.0, 0.02);
        EXPECT_NEAR(soundAt - decided, c.soundAt, 0.05);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    }
}

}  // namespace
