#pragma once

namespace engine {
class Scene;
class Template;
}  // namespace engine

namespace Quillsend::FakeLeaderboard {
class Popup;
}  // namespace Quillsend::FakeLeaderboard

class ResultScreens;

// The result screens: the win screen's wallet counter and reward row over the leaderboard popup, the
// fail panel with its continue and retry, and the fail panel of a player without coins. Fills the
// result panels of UIManager, which must already be in the scene.
class ResultScreensBuilder {
public:
    // Every widget the screens need is checked here; one missing is logged as an error naming it.
    // coin becomes the flying coin of the win screen; it must outlive the scene.
    static ResultScreens& Build(engine::Scene& scene, Quillsend::FakeLeaderboard::Popup& leaderboard,
                                engine::Template& coin);
};
