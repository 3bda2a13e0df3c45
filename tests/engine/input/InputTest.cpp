/*
 * Feeds pointer states and key presses into a scene, ticks it frame by frame, and checks both ways
 * of receiving them. Recorder components on colliders log the down, drag and up callbacks, while
 * InputProbe samples the polled flags during Update. The fixture places a camera, one target box
 * and the probe; a test usually calls Frame, which sets the pointer and then runs one frame.
 * Several states fed before a single tick are spread over later frames, so the number of ticks is
 * part of each expectation.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "testsupport/Frames.h"

namespace engine {
namespace {

struct Call {
    std::string name;  // "<handler>.<down|drag|up>"
    PointerEvent event;
};

// Several recorders can share one list, which makes the order of callbacks across handlers and
// objects visible.
class Recorder : public Component, public PointerHandler {
public:
    // Keeps a reference to the vector, so the vector has to live longer than the component. Inside
    // the initialisers label means the parameter, which is moved into the member of the same name.
    Recorder(std::vector<Call>& calls, std::string label) : calls(calls), label(std::move(label)) {}

    void OnPointerDown(const PointerEvent& e) override { calls.push_back({label + ".down", e}); }
    void OnPointerDrag(const PointerEvent& e) override { calls.push_back({label + ".drag", e}); }
    void OnPointerUp(const PointerEvent& e) override { calls.push_back({label + ".up", e}); }

private:
    std::vector<Call>& calls;
    std::string label;
};

// What game code reads from the input during each frame's Update.
struct FrameView {
    glm::vec2 position;
    bool wentDown;
    bool held;
    bool wentUp;
    std::vector<Key> keys;

    // Lets a test compare a whole run of frames in one expectation; positions are compared
    // exactly.
    bool operator==(const FrameView&) const = default;
};

// Samples in Update because the went-down and went-up flags are already cleared when a tick
// returns, so a test reading them afterwards would see false.
class InputProbe : public Component {
public:
    std::vector<FrameView> frames;

protected:
    void Update() override {
        const Input& input = scene().input();
        FrameView view{
            input.PointerPosition(), input.PointerWentDown(), input.PointerHeld(), input.PointerWentUp(), {}};
        // The order of this list, not the order of the presses, decides the order in view.keys.
        for (Key key : {Key::C, Key::F, Key::Escape, Key::Space, Key::Enter}) {
            if (input.KeyWentDown(key)) view.keys.push_back(key);
        }
        frames.push_back(view);
    }
};

constexpr glm::vec2 kCentre{540, 960};
// Well outside the box, which spans x 444 to 636 and y 864 to 1056 on the screen.
constexpr glm::vec2 kOffTarget{900, 1700};

// An orthographic camera at z = -10 looking at a unit box at the origin, which covers the 192
// pixels around the centre of a 1080x1920 screen.
class PointerInput : public ::testing::Test {
protected:
    PointerInput() {
        scene.SetScreenSize({1080, 1920});
        SceneObject& eye = scene.CreateObject("camera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        // Sits on the camera's axis, so a press at kCentre hits it.
        target = &AddTarget("target", {0, 0, 0});
        probe = &scene.CreateObject("probe").AddComponent<InputProbe>();
    }

    SceneObject& AddTarget(const std::string& name, glm::vec3 position) {
        SceneObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        object.AddComponent<Recorder>(calls, name);
        return object;
    }

    void Tick() { testsupport::TickFrames(scene, 1); }
    void Frame(glm::vec2 position, bool held) {
        // The state is fed before the tick so that this very frame takes it up.
        scene.input().SetPointer(position, held);
        Tick();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& c : calls) names.push_back(c.name);
        return names;
    }

    std::vector<Call> calls;  // outlives the scene, whose teardown may still reach the recorders
    Scene scene;
    Camera* camera = nullptr;
    SceneObject* target = nullptr;
    InputProbe* probe = nullptr;
};

TEST_F(PointerInput, PressDragAndReleaseReachTheColliderUnderThePointer) {
    // One down, then a drag for each of the four further held frames, two without movement and two
    // with it, then one up. The last Tick comes after the release and adds nothing.
    Frame(kCentre, true);
    Tick();
    Tick();
    Frame(kCentre + glm::vec2(30, 0), true);
    Frame(kOffTarget, true);
    Frame(kOffTarget, false);
    Tick();

    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down", "target.drag", "target.drag", "target.drag",
                                                 "target.drag", "target.up"}));
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].event.position, kCentre);
    EXPECT_EQ(calls[0].event.delta, glm::vec2(0));
    EXPECT_EQ(calls[1].event.delta, glm::vec2(0)) << "a drag comes every frame, moved or not";
    // The fourth call is the move by 30 pixels: delta is counted from the frame before, while
    // pressPosition stays where the press began.
    EXPECT_EQ(calls[3].event.delta, glm::vec2(30, 0));
    EXPECT_EQ(calls[3].event.pressPosition, kCentre);
    EXPECT_EQ(calls[5].event.position, kOffTarget) << "the release goes to the capturer wherever it is";
}

TEST_F(PointerInput, PressOverNothingCapturesNothing) {
    Frame(kOffTarget, true);
    // The pointer is now over the box but was already held. The capturer is chosen at the press
    // alone, so neither this frame nor the release reaches the target.
    Frame(kCentre, true);
    Frame(kCentre, false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PointerInput, NearestColliderCaptures) {
    // The camera looks from z = -10 towards the origin, so this box is hit first although both lie
    // under the pointer.
    AddTarget("front", {0, 0, -2});
    Frame(kCentre, true);
    Frame(kCentre, false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"front.down", "front.up"}));
}

TEST_F(PointerInput, EveryEnabledHandlerOnTheObjectCaptures) {
    // Handlers on one object are called in the order they were added, for the down as well as for
    // the up.
    target->AddComponent<Recorder>(calls, "second");
    target->AddComponent<Recorder>(calls, "disabled").SetEnabled(false);
    Frame(kCentre, true);
    Frame(kCentre, false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down", "second.down", "target.up", "second.up"}));
}

TEST_F(PointerInput, DestroyedCapturerIsSkipped) {
    Recorder& second = target->AddComponent<Recorder>(calls, "second");
    Frame(kCentre, true);
    // Destroying one component leaves the object's other handler captured: second still gets the
    // drag of the next frame and then drops out, while target goes on to its up.
    scene.Destroy(second);
    Tick();  // still readable in the frame of its destroy
    Tick();
    Frame(kCentre, false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down", "second.down", "target.drag", "second.drag",
                                                 "target.drag", "target.up"}));

    calls.clear();
    Frame(kCentre, true);
    // This time the whole object goes. It gets one last drag, and the release then finds no
    // handler left to tell.
    scene.Destroy(*target);
    Tick();
    Tick();
    Frame(kCentre, false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down", "target.drag"}));
}

TEST_F(PointerInput, PressAndReleaseFedBeforeOneTickAreBothDelivered) {
    // The release does not overwrite the press. Each tick takes at most one change of the held
    // state, so the first frame sees held as true although the latest fed state is already
    // released.
    scene.input().SetPointer(kCentre, true);
    scene.input().SetPointer(kCentre, false);
    Tick();
    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down"}));
    Tick();
    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down", "target.up"}));
    Tick();
    EXPECT_EQ(probe->frames, (std::vector<FrameView>{{kCentre, true, true, false, {}},
                                                     {kCentre, false, false, true, {}},
                                                     {kCentre, false, false, false, {}}}));
}

TEST_F(PointerInput, FlagsFollowTheFedStatesOneTransitionPerFrame) {
    struct Sample {
        glm::vec2 position;
        bool held;
    };
    // Each inner list is what arrives before one frame, so the nine lists match the nine expected
    // views below. The states at 30 and 40 do not change held and collapse into the newest. The
    // tap followed by another press needs three frames, for which the two empty lists at the end
    // make room.
    const std::vector<std::vector<Sample>> feeds{
        {{{10, 10}, false}},                                      // hover
        {{{20, 20}, true}},                                       // press
        {},                                                       // hold still
        {{{30, 30}, true}, {{40, 40}, true}},                     // moves merge
        {{{40, 40}, false}},                                      // release
        {},                                                       // idle
        {{{50, 50}, true}, {{50, 50}, false}, {{60, 60}, true}},  // tap, then press again
        {},
        {},
    };
    for (const std::vector<Sample>& feed : feeds) {
        for (const Sample& s : feed) scene.input().SetPointer(s.position, s.held);
        // With nothing new fed, a tick continues with the states still waiting or, if none are,
        // keeps the last position and held state.
        Tick();
        EXPECT_FALSE(scene.input().PointerWentDown() || scene.input().PointerWentUp())
            << "cleared at frame end";
    }
    // Held is true in the frame that goes down and false in the frame that goes up. The last three
    // rows are the queued tap played out: down at 50, up at 50, down at 60.
    EXPECT_EQ(probe->frames, (std::vector<FrameView>{
                                 {{10, 10}, false, false, false, {}},
                                 {{20, 20}, true, true, false, {}},
                                 {{20, 20}, false, true, false, {}},
                                 {{40, 40}, false, true, false, {}},
                                 {{40, 40}, false, false, true, {}},
                                 {{40, 40}, false, false, false, {}},
                                 {{50, 50}, true, true, false, {}},
                                 {{50, 50}, false, false, true, {}},
                                 {{60, 60}, true, true, false, {}},
                             }));
}

TEST_F(PointerInput, KeysGoDownForOneFrame) {
    scene.input().PressKey(Key::C);
    scene.input().PressKey(Key::Escape);
    // A second press before the same frame adds nothing, since a key is either down in that frame
    // or not.
    scene.input().PressKey(Key::C);
    scene.input().PressKey(static_cast<Key>(999));  // not a key: ignored
    Tick();
    Tick();
    scene.input().PressKey(Key::Enter);
    Tick();
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_EQ(probe->frames[0].keys, (std::vector<Key>{Key::C, Key::Escape}));
    EXPECT_TRUE(probe->frames[1].keys.empty());
    EXPECT_EQ(probe->frames[2].keys, (std::vector<Key>{Key::Enter}));
    // Asking about a value outside the keys is answered with false, just as pressing it was
    // ignored.
    EXPECT_FALSE(scene.input().KeyWentDown(static_cast<Key>(999)));
}

TEST_F(PointerInput, RaycastMaskLimitsWhatThePointerPicks) {
    // Layer 6 is first cut out of the mask and then made the only layer in it, so the same box
    // goes from invisible to picked.
    target->SetLayer(6);
    scene.input().raycastMask = kAllLayers & ~LayerBit(6);
    Frame(kCentre, true);
    Frame(kCentre, false);
    EXPECT_TRUE(calls.empty());

    scene.input().raycastMask = LayerBit(6);
    // The earlier press was released, so this counts as a new press and the target is looked up
    // again under the new mask.
    Frame(kCentre, true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down"}));
}

TEST_F(PointerInput, WithoutAMainCameraPressesReachNothing) {
    // The ray towards the colliders starts from the main camera; with the only camera disabled
    // there is none to cast.
    camera->SetEnabled(false);
    Frame(kCentre, true);
    Frame(kCentre, false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PointerInput, UiButtonTakesThePressBeforeTheColliderBehindIt) {
    SceneObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& element = scene.CreateObject("button", &canvas.transform());
    auto& rect = element.AddComponent<RectTransform>();
    // With anchors and pivot at zero, the position and size below are plain screen pixels: the
    // button covers 500 to 580 across and 920 to 1000 down, centred on the pointer.
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0);
    rect.anchoredPosition = kCentre - glm::vec2(40);
    rect.sizeDelta = glm::vec2(80);
    element.AddComponent<Image>();
    int clicks = 0;
    element.AddComponent<Button>().AddListener([&clicks] { ++clicks; });

    Frame(kCentre, true);
    Frame(kCentre, false);
    EXPECT_EQ(clicks, 1);
    // The button keeps the whole press to itself, so the box gets neither the down nor the up.
    EXPECT_TRUE(calls.empty());

    // At x = 600 the pointer is past the button's edge at 580 but still inside the box, which ends
    // at 636.
    Frame(kCentre + glm::vec2(60, 0), true);  // on the box, beside the button
    EXPECT_EQ(Names(), (std::vector<std::string>{"target.down"}));
}

}  // namespace
}  // namespace engine
