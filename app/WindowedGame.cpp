#include "app/WindowedGame.h"

#include <cstdio>
#include <future>
#include <stdexcept>
#include <utility>

#include "app/ContentDir.h"
#include "app/ContentLoader.h"
#include "app/ExitCode.h"
#include "app/SavePath.h"
#include "client/loop/ProcessMemory.h"
#include "client/platform/ControllerRumble.h"
#include "client/platform/SdlAudioBackend.h"
#include "client/platform/SdlThread.h"
#include "client/platform/Window.h"
#include "client/render/RenderAssets.h"
#include "client/render/Renderer.h"
#include "client/text/FontFiles.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileAnalytics.h"
#include "game/authoring/GameScene.h"
#include "game/bot/BotDriver.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "game/units/CharacterData.h"

namespace app {

namespace {

// What start-up can make without the window: it is made while the window and its OpenGL context
// open, which is most of the time to the first frame.
struct Prepared {
    std::unique_ptr<GameContent> content;
    std::unique_ptr<client::RenderAssets> assets;
    std::string assetsError;
};

Prepared Prepare(const char* command, const client::FontFiles::Paths& fonts) {
    Prepared prepared;
    prepared.content = LoadContentFor(command);
    if (!prepared.content) return prepared;
    try {
        prepared.assets = std::make_unique<client::RenderAssets>(fonts, prepared.content->pictures);
    } catch (const std::runtime_error& e) {
        prepared.assetsError = e.what();
    }
    return prepared;
}

}  // namespace

WindowedGame::~WindowedGame() = default;

std::unique_ptr<WindowedGame> WindowedGame::Open(const Setup& setup, int& exitCode) {
    exitCode = kExitRunFailed;
    client::FontFiles::Paths fonts;
    try {
        fonts = client::FontFiles::Locate();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "mergefront %s: %s\n", setup.command, e.what());
        return nullptr;
    }
    // Claimed before the window opens: a second program on the save must not show one.
    std::unique_ptr<engine::Prefs> prefs = OpenSave(setup.command, setup.savePath);
    if (!prefs) return nullptr;
    std::future<Prepared> preparing = std::async(std::launch::async, Prepare, setup.command, fonts);

    std::unique_ptr<WindowedGame> game(new WindowedGame());
    try {
        client::Window::Options window;
        window.size = {setup.window.width, setup.window.height};
        window.visible = setup.visible;
        window.vsync = setup.vsync;
        game->window = std::make_unique<client::Window>(window);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "mergefront %s: %s\n", setup.command, e.what());
        return nullptr;
    }
    Prepared prepared = preparing.get();
    if (!prepared.content) {
        exitCode = kExitBadInput;
        return nullptr;
    }
    try {
        if (!prepared.assets) throw std::runtime_error(prepared.assetsError);
        game->renderer = std::make_unique<client::Renderer>(std::move(prepared.assets));
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "mergefront %s: %s\n", setup.command, e.what());
        return nullptr;
    }
    game->content = std::move(prepared.content);
    client::ProcessMemory::ReturnFreed();

    game->gameScene = std::make_unique<engine::Scene>();
    engine::Scene& scene = *game->gameScene;
    scene.SetScreenSize(game->window->DrawableSize());
    scene.random().Seed(setup.seed);
    scene.SetPrefs(std::move(prefs));
    if (!setup.analyticsPath.empty())
        scene.SetAnalytics(std::make_unique<engine::FileAnalytics>(setup.analyticsPath));
    std::unique_ptr<engine::DeferredAudioBackend> audio;
    if (setup.audio) {
        audio = std::make_unique<engine::DeferredAudioBackend>(
            [folder = ResolveContentDir("") + "/sounds", sounds = game->content->sounds] {
                std::unique_ptr<engine::AudioBackend> device;
                client::SdlThread::Run("audio", [&] {
                    device = client::SdlAudioBackend::Open(folder);
                    for (const auto& [clip, samples] : sounds.Render()) device->Define(clip, samples);
                });
                return device;
            });
        game->audio = audio.get();
        scene.SetAudioBackend(std::move(audio));
    }
    scene.SetHaptics(std::make_unique<client::ControllerRumble>());
    GameScene::Build(scene, *game->content);
    // The device opens beside the first frames, once the build has set up SDL's other subsystems:
    // SDL's own start-up is not safe from two threads at once.
    if (game->audio) game->audio->Start();
    game->loop = std::make_unique<client::GameLoop>(*game->window, *game->renderer, scene, game->inputMapper);
    exitCode = kExitSuccess;
    return game;
}

void WindowedGame::SetBot(std::unique_ptr<BotDriver> driver) {
    bot = std::move(driver);
}

client::GameLoop::Result WindowedGame::Run(const client::GameLoop::Options& options) {
    return loop->Run(options,
                     {[this] { BeforeStep(); }, [this] { AfterStep(); }, [this] { ForeseePortraits(); }});
}

void WindowedGame::AfterFirstFrame() {
    // What the driver built the first frame from (its shaders' first variants) is done with.
    client::ProcessMemory::ReturnFreed();
    ForeseePortraits();
}

void WindowedGame::ForeseePortraits() {
    // Asked for now, the renderer draws them ahead, one a frame, instead of all in the frame that first
    // shows the upgrade panel.
    for (const auto& type : content->roster) type->ForeseePortraits(gameScene->modelPictures());
}

void WindowedGame::BeforeStep() {
    // As in the simulation, the bot goes through the screens and plays the levels it starts from them.
    if (bot) bot->Act(*gameScene);
}

void WindowedGame::AfterStep() {
    if (audio) audio->Poll();
    if (bot) bot->Observe(*gameScene);
    // The screens lead from level to level; a level that cannot start would leave the window waiting
    // on it for ever, so the commands report it and end with a failure.
    const GridManager* grid = GridManager::Instance();
    if (grid && grid->LevelStartFailed()) throw std::runtime_error(grid->levelStartFailure);
}

}  // namespace app
