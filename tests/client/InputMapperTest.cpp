/*
 * Checks the path from SDL events to what game code reads. The first tests call the static
 * conversions for mouse points, touches and keys directly. The fixture then feeds hand-built
 * events through a mapper into a scene's input and runs frames over it, so presses, drags, second
 * fingers and blocked keys are judged by the state the game would poll.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "client/platform/InputMapper.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace client {
namespace {

struct ScreenCase {
    std::string name;
    glm::ivec2 window;
    glm::ivec2 drawable;
    glm::vec2 point;     // window coordinates, y down
    glm::vec2 expected;  // drawable pixels, y up
};

TEST(InputMapping, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    // A window point stands for the middle of its pixel, so half is added before scaling and the
    // flip. On the doubled screen y = 0 becomes 1920 - (0 + 0.5) * 2 = 1919.
    const std::vector<ScreenCase> cases = {
        {"top-left pixel", {540, 960}, {540, 960}, {0, 0}, {0.5f, 959.5f}},
        {"bottom-right pixel", {540, 960}, {540, 960}, {539, 959}, {539.5f, 0.5f}},
        {"high-DPI doubles", {540, 960}, {1080, 1920}, {0, 0}, {1.0f, 1919.0f}},
        {"high-DPI centre", {540, 960}, {1080, 1920}, {269.5f, 479.5f}, {540.0f, 960.0f}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 p = InputMapper::WindowToScreen(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

// Touches arrive as fractions of the window, so no half pixel is added: 0.75 of the way down 1920
// pixels leaves 480 from the bottom.
TEST(InputMapping, TouchesMapFromNormalisedWindowCoordinates) {
    EXPECT_EQ(InputMapper::FingerToScreen({0.0f, 0.0f}, {1080, 1920}), glm::vec2(0.0f, 1920.0f));
    EXPECT_EQ(InputMapper::FingerToScreen({1.0f, 1.0f}, {1080, 1920}), glm::vec2(1080.0f, 0.0f));
    EXPECT_EQ(InputMapper::FingerToScreen({0.25f, 0.75f}, {1080, 1920}), glm::vec2(270.0f, 480.0f));
}

TEST(InputMapping, KeysMapToEngineKeys) {
    const std::vector<std::pair<SDL_Keycode, engine::Key>> mapped = {
        {SDLK_a, engine::Key::A},
        {SDLK_c, engine::Key::C},
        {SDLK_f, engine::Key::F},
        {SDLK_z, engine::Key::Z},
        {SDLK_0, engine::Key::Num0},
        {SDLK_9, engine::Key::Num9},
        {SDLK_SPACE, engine::Key::Space},
        {SDLK_RETURN, engine::Key::Enter},
        {SDLK_KP_ENTER, engine::Key::Enter},
        {SDLK_ESCAPE, engine::Key::Escape},
        {SDLK_LEFT, engine::Key::Left},
        {SDLK_DOWN, engine::Key::Down},
    };
    for (const auto& [sdl, key] : mapped) EXPECT_EQ(InputMapper::MapKey(sdl), key) << SDL_GetKeyName(sdl);
    // A key without an engine counterpart gives an empty optional, not some default key.
    EXPECT_FALSE(InputMapper::MapKey(SDLK_F1).has_value());
    EXPECT_FALSE(InputMapper::MapKey(SDLK_LSHIFT).has_value());
}

// Feeds made-up SDL events into a scene's input and ticks, as the loop does.
class InputFeed : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kWindow{540, 960};

    // The drawable is as large as the window here, so the scale is 1 and expected positions differ
    // from the fed ones only by the half pixel and the flipped y.
    void Feed(const SDL_Event& event) { mapper.Handle(event, scene.input(), kWindow, kWindow); }

    // What game code sees of the input during one frame.
    struct Seen {
        bool down = false;
        bool held = false;
        bool up = false;
        glm::vec2 position{0.0f};
    };

    // Runs one frame of input: dispatch, read, end. The queries must be read before EndFrame,
    // which closes the frame they describe.
    Seen Frame() {
        engine::Input& input = scene.input();
        input.Dispatch(scene);
        const Seen seen{input.PointerWentDown(), input.PointerHeld(), input.PointerWentUp(),
                        input.PointerPosition()};
        keysSeen = {input.KeyWentDown(engine::Key::F), input.KeyWentDown(engine::Key::C),
                    input.KeyWentDown(engine::Key::Space)};
        input.EndFrame();
        return seen;
    }

    // Motion and button data are separate members of the SDL_Event union, so the type decides
    // which one is filled. The `which` argument names the device that sent the event.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // SDL sets a nonzero repeat on the key-down events it sends while a key is held.
    static SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    engine::Scene scene;
    InputMapper mapper;
    std::array<bool, 3> keysSeen{};  // F, C, Space in the last frame
};

// Both events arrive before a single frame runs, yet the press and the release must show up in
// successive frames, or code polling once a frame could miss the click. The y read is 960 - 860 -
// 0.5 = 99.5.
TEST_F(InputFeed, AClickFedBetweenTwoTicksReachesTheGameAsAPressThenARelease) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 860));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 860));
    const Seen press = Frame();
    EXPECT_TRUE(press.down);
    EXPECT_FLOAT_EQ(press.position.y, 99.5f);
    EXPECT_TRUE(Frame().up);
}

TEST_F(InputFeed, ADragMovesTheHeldPointer) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // This frame uses up the press, so the next one sees a pointer that is held.
    Frame();
    Feed(Mouse(SDL_MOUSEMOTION, 200, 300));
    const Seen drag = Frame();
    EXPECT_TRUE(drag.held);
    EXPECT_FLOAT_EQ(drag.position.x, 200.5f);
}

TEST_F(InputFeed, TheFirstFingerIsThePointerAndOthersAreIgnored) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    const Seen press = Frame();
    EXPECT_TRUE(press.down);
    EXPECT_EQ(press.position, glm::vec2(270.0f, 480.0f));
    // Lifting the second finger must not end the press that the first one holds.
    Feed(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(Frame().held);
    Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_TRUE(Frame().up);
}

// SDL can report a touch a second time as a mouse event, marked with SDL_TOUCH_MOUSEID. Taking
// both would count one touch twice.
TEST_F(InputFeed, MouseEventsSdlMakesUpFromTouchesAreIgnored) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Frame().down);
}

TEST_F(InputFeed, KeysArePressedOnceAndBlockedKeysNotAtAll) {
    mapper.BlockKey(engine::Key::C);
    Feed(KeyDown(SDLK_f));
    Feed(KeyDown(SDLK_c));
    // A repeat without a first press: Space must not count as going down.
    Feed(KeyDown(SDLK_SPACE, 1));
    Frame();
    EXPECT_EQ(keysSeen, (std::array<bool, 3>{true, false, false}));
}

}  // namespace
}  // namespace client
