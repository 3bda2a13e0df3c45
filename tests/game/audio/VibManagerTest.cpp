/*
 * Checks that a vibration request reaches the haptics device as the matching pulse, after its
 * delay, and that the stored switch is read when the request is made. The fixture puts a recording
 * device and one manager in a scene. A test calls Vibrate, runs frames so that the waiting routine
 * can finish, then compares the recorded pulses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/time/RoutineScheduler.h"
#include "game/audio/VibManagerScript.h"
#include "game/core/PrefKeys.h"
#include "testsupport/Frames.h"

namespace {

using Style = VibManagerScript::VibraionStyles;
using engine::HapticPulse;

class VibManagerTest : public ::testing::Test {
protected:
    VibManagerTest() {
        auto owned = std::make_unique<engine::RecordingHaptics>();
        // The scene takes the device over in the next line, so the raw pointer has to be read
        // before the move.
        haptics = owned.get();
        scene.SetHaptics(std::move(owned));
        manager = &scene.CreateObject("VibManagerScript").AddComponent<VibManagerScript>();
    }

    // The quotient is cut to a whole number and one frame is added, so Ticks(0.0f) still runs one
    // frame.
    void Ticks(float seconds) {
        testsupport::TickFrames(scene, static_cast<int>(seconds / testsupport::DefaultStep()) + 1);
    }

    engine::Scene scene;
    engine::RecordingHaptics* haptics = nullptr;
    VibManagerScript* manager = nullptr;
};

struct Request {
    const char* name;
    int stored;  // "Haptic", -1 for never written
    Style style;
    std::vector<HapticPulse> felt;
};

// Only 1 switches haptics off; any other value, absent included, leaves them on.
const std::vector<Request> kRequests = {
    {"light on a fresh install", -1, Style::Light, {HapticPulse::Light}},
    {"medium with the switch on", 0, Style::Medium, {HapticPulse::Medium}},
    {"failure with an odd stored value", 2, Style::Failure, {HapticPulse::Failure}},
    {"success with the switch on", 0, Style::Success, {HapticPulse::Success}},
    {"light switched off", 1, Style::Light, {}},
    {"medium switched off", 1, Style::Medium, {}},
    {"failure switched off", 1, Style::Failure, {}},
    {"success switched off", 1, Style::Success, {}},
};

TEST_F(VibManagerTest, EachStylePlaysItsPatternUnlessTheSwitchIsOffAndOffStartsNoRoutine) {
    for (const Request& c : kRequests) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, scene and device, so the pulses and the stored value of the
        // case before are cleared first.
        haptics->Clear();
        scene.prefs().DeleteKey(PrefKeys::Haptic);
        if (c.stored >= 0) scene.prefs().SetInt(PrefKeys::Haptic, c.stored);
        const std::size_t routines = scene.routines().ActiveCount();
        manager->Vibrate(c.style, 0.0f);
        EXPECT_EQ(scene.routines().ActiveCount(), routines + (c.felt.empty() ? 0 : 1));
        Ticks(0.1f);
        EXPECT_EQ(haptics->Pulses(), c.felt);
    }
}

TEST_F(VibManagerTest, ThePulseWaitsItsDelayAndStillComesWhenHapticsGoOffMeanwhile) {
    manager->Vibrate(Style::Success, 0.5f);
    // 0.4 s falls short of the 0.5 s delay, and the 0.2 s after the switch change bring the total
    // past it, so the pulse falls due with haptics already off.
    Ticks(0.4f);
    EXPECT_TRUE(haptics->Pulses().empty());
    scene.prefs().SetInt(PrefKeys::Haptic, 1);
    Ticks(0.2f);
    EXPECT_EQ(haptics->Pulses(), std::vector<HapticPulse>{HapticPulse::Success});
}

TEST_F(VibManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
    scene.CreateObject("Second").AddComponent<VibManagerScript>();
    Ticks(0.0f);
    EXPECT_EQ(VibManagerScript::Instance(), manager);
    EXPECT_EQ(scene.FindComponents<VibManagerScript>().size(), 1u);
    EXPECT_EQ(scene.Find("Second"), nullptr);
    VibManagerScript::Instance()->Vibrate(Style::Medium, 0.0f);
    Ticks(0.1f);
    EXPECT_EQ(haptics->Pulses(), std::vector<HapticPulse>{HapticPulse::Medium});
}

}  // namespace
