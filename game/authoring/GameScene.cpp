#include "game/authoring/GameScene.h"

#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/ai/AI.h"
#include "game/analytics/EventManagerPellam.h"
#include "game/analytics/SDKEvents.h"
#include "game/analytics/varnSDK.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibManagerScript.h"
#include "game/authoring/BlockTemplate.h"
#include "game/authoring/LevelTemplates.h"
#include "game/authoring/MainCamera.h"
#include "game/authoring/PieceTemplates.h"
#include "game/authoring/Scenery.h"
#include "game/authoring/TemplateKit.h"
#include "game/authoring/UnitTemplates.h"
#include "game/authoring/UnlockPopup.h"
#include "game/authoring/ui/HudBuilder.h"
#include "game/authoring/ui/LeaderboardBuilder.h"
#include "game/authoring/ui/LoadingScreenBuilder.h"
#include "game/authoring/ui/MapBuilder.h"
#include "game/authoring/ui/MatchmakingBuilder.h"
#include "game/authoring/ui/PowerBuilder.h"
#include "game/authoring/ui/ResultScreensBuilder.h"
#include "game/authoring/ui/SettingsBuilder.h"
#include "game/authoring/ui/TutorialBuilder.h"
#include "game/authoring/ui/UiTheme.h"
#include "game/authoring/ui/UpgradePanelBuilder.h"
#include "game/content/GameContent.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/level/GridManager.h"
#include "game/level/PowerEffects.h"
#include "game/pieces/BlockSpawner.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UpgradePanel.h"
#include "game/units/FileSaveSystem.h"
#include "game/units/MatchData.h"

namespace {

// The game is simulated, and drawn where the display keeps up, at this rate.
constexpr int kFrameRate = 120;

// The tray rests out of view until a level slides it in; its three slots sit side by side, as wide
// as the narrowest view allows.
constexpr glm::vec3 kTrayRest{0.0f, 0.5f, -20.0f};
constexpr float kTraySlotSpacing = 3.45f;
constexpr int kTraySlots = 3;
// The pads lie on the meadow under the resting pieces; each holds a three-block piece, lying either
// way, at the size of one sent home from a refused drop. Deeper than wide: the blocks' front faces
// show below them.
constexpr float kSlotPadDrop = -0.45f;
constexpr glm::vec2 kSlotPadSize{3.3f, 3.6f};
constexpr glm::vec4 kSlotPad{0.30f, 0.45f, 0.22f, 0.35f};
// Levels past the authored list repeat this index range.
constexpr glm::ivec2 kLoopedLevels{10, 30};
// The celebration of a won level: gold, over the castle, while the march view shows it.
constexpr glm::vec3 kLevelCompleteBurst{0.0f, 4.5f, 9.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
constexpr float kLevelCompleteSeconds = 2.5f;
constexpr const char* kFlyingCoin = "ui:coin";
constexpr const char* kStrikeEffect = "effect:power_strike";
constexpr float kStrikeSeconds = 0.6f;

template <class T>
T& AddSingleton(engine::Scene& scene, const char* name) {
    return scene.CreateObject(name).AddComponent<T>();
}

std::vector<CharacterData*> Roster(const GameContent& content) {
    std::vector<CharacterData*> roster;
    for (const auto& data : content.roster) roster.push_back(data.get());
    return roster;
}

// A soft pad under each slot, so that the tray reads as a place to pick pieces from. It lies lower than
// the piece, so it is moved along the view until the camera sees it centred under the piece.
void AddSlotPad(engine::Scene& scene, engine::SceneObject& slot) {
    engine::SceneObject& pad = scene.CreateObject("Pad", &slot.transform());
    const glm::vec3 view = MainCamera::ViewDirection();
    pad.transform().SetLocalPosition({0.0f, kSlotPadDrop, kSlotPadDrop * view.z / view.y});
    pad.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& sprite = pad.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "marker";
    sprite.size = kSlotPadSize;
    sprite.color = kSlotPad;
}

BlockSpawner& BuildTray(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("BlockSpawner");
    object.transform().SetPosition(kTrayRest);
    auto& tray = object.AddComponent<BlockSpawner>();
    const float first = -kTraySlotSpacing * (kTraySlots - 1) * 0.5f;
    for (int i = 0; i < kTraySlots; ++i) {
        engine::SceneObject& slot = scene.CreateObject("Slot" + std::to_string(i + 1), &object.transform());
        slot.transform().SetLocalPosition({first + kTraySlotSpacing * static_cast<float>(i), 0.0f, 0.0f});
        AddSlotPad(scene, slot);
        tray.spawnTransforms.emplace_back(slot);
        tray.spawnHolders.emplace_back();
    }
    tray.tutorialTranform =
        engine::Ref<engine::SceneObject>(scene.CreateObject("TutorialSlot", &object.transform()));
    return tray;
}

void BuildGridManager(engine::Scene& scene, GameContent& content, BlockSpawner& tray) {
    auto& grid = AddSingleton<GridManager>(scene, "GridManager");
    for (const auto& level : content.levels) grid.levelList.push_back(level.get());
    grid.formations = &content.formations;
    grid.OrderedCharacterDataList = Roster(content);
    grid.spawner = engine::Ref<BlockSpawner>(tray);
    grid.lvls = kLoopedLevels;
    grid.LevelCompleteParticle = engine::Ref<engine::ParticleEffect>(TemplateKit::AddEffect(
        grid.object(), "LevelCompleteParticle", kLevelCompleteBurst, kGold, kLevelCompleteSeconds));
}

// The music player sits on the manager's own object; each sound gets its player at set-up.
void BuildAudio(engine::Scene& scene, const SoundBank& bank) {
    engine::SceneObject& object = scene.CreateObject("AudioManager");
    auto& music = object.AddComponent<engine::AudioPlayer>();
    music.loop = true;
    auto& audio = object.AddComponent<AudioManager>();
    audio.mainMusic1 = SoundBank::kMainMusic1;
    audio.mainMusic2 = SoundBank::kMainMusic2;
    audio.musicAtStart = bank.musicAtStart;
    for (const SoundBank::SoundDef& sound : bank.sounds)
        audio.sounds.push_back(
            {sound.name, sound.name, sound.volume, sound.pitch, sound.loop, {}, sound.isSFX});
}

PowerEffects& BuildPowerEffects(engine::Scene& scene, GameContent& content) {
    auto& effects = AddSingleton<PowerEffects>(scene, "PowerEffects");
    engine::Template& strike = content.TemplateNamed(kStrikeEffect);
    TemplateKit::SetOneShotBuilder(strike, kGold, kStrikeSeconds);
    effects.strikeEffect = &strike;
    return effects;
}

TutorialManager& BuildServices(engine::Scene& scene, GameContent& content) {
    auto& tutorial = AddSingleton<TutorialManager>(scene, "TutorialManager");
    tutorial.tutorialInfo = content.tutorials;
    AddSingleton<AI>(scene, "AI").incomingOverCanvasOrder = UiTheme::kPowerRowOrder;
    AddSingleton<MatchData>(scene, "MatchData");
    AddSingleton<FileSaveSystem>(scene, "FileSaveSystem").characterDataList = Roster(content);
    AddSingleton<varnSDK>(scene, "varnSDK");
    AddSingleton<EventManagerPellam>(scene, "EventManagerPellam");
    AddSingleton<SDKEvents>(scene, "SDKEvents");
    AddSingleton<VibManagerScript>(scene, "VibManagerScript");
    BuildAudio(scene, content.sounds);
    return tutorial;
}

}  // namespace

void GameScene::Build(engine::Scene& scene, GameContent& content) {
    scene.clock().SetTargetFrameRate(kFrameRate);
    UnitTemplates::Author(content);
    BlockTemplate::Author(content);
    LevelTemplates::Author(content);
    PieceTemplates::Author(content);
    // The finger picks blocks only: the units standing on a piece and the drag plane above the
    // tray must not catch the press.
    scene.input().raycastMask = engine::LayerBit(Layers::kBlock);

    engine::Scene::BuildScope scope(scene);
    MainCamera::Build(scene);
    Scenery::Build(scene, content);
    BlockSpawner& tray = BuildTray(scene);
    MapCanvas& map = MapBuilder::Build(scene, MatchmakingBuilder::Build(scene, content.roster.size()));
    AddSingleton<GameManager>(scene, "GameManager").map = engine::Ref<MapCanvas>(map);
    BuildGridManager(scene, content, tray);
    TutorialManager& tutorial = BuildServices(scene, content);
    UIManager& hud = HudBuilder::Build(scene);
    SettingsBuilder::Build(scene, hud);
    PowerBuilder::Build(scene, hud, content.powers, BuildPowerEffects(scene, content));
    // After the roster's singleton, which saves a purchase before the panel reloads the levels.
    // Content put together in code may list no cards: then every type gets one, in roster order.
    const std::vector<CharacterData*> cards =
        content.upgradeCards.empty() ? Roster(content) : content.upgradeCards;
    map.upgradePanel = engine::Ref<UpgradePanel>(UpgradePanelBuilder::Build(scene, cards));
    // After every popup the tutorial stands back for.
    UnlockPopup::Build(scene);
    TutorialBuilder::Build(scene, tutorial, map, hud);
    ResultScreensBuilder::Build(scene, LeaderboardBuilder::Build(scene, content.leaderboard),
                                content.TemplateNamed(kFlyingCoin))
        .homescreen = engine::Ref<MapCanvas>(map);
    LoadingScreenBuilder::Build(scene);
}
