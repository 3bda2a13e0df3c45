/*
 * Builds a fixed, repeatable scene from engine parts, without game logic. The constructor sets the
 * screen size, then adds camera, field, cells, blocks with units, and HUD in turn. The board size
 * is settled first, because CellPosition derives every cell and block place from it. Each unit
 * built adds one entry to both `animators` and `sides`, and the board builders use the newest
 * entry to pose the unit they have just made.
 */
#include "testsupport/DemoScene.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr glm::vec4 kSkin{0.96f, 0.80f, 0.65f, 1.0f};
constexpr glm::vec4 kTrim{0.62f, 0.64f, 0.68f, 1.0f};

// Creates the object under its parent in the parent's own scene; `at` is relative to the parent,
// so moving a parent later carries its children along.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name,
                           glm::vec3 at = glm::vec3(0.0f)) {
    engine::SceneObject& child = parent.scene().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

// Returns the renderer so that a caller can adjust it in the same statement, as the ground does
// for its shadows.
engine::MeshRenderer& AddMesh(engine::SceneObject& object, const std::string& mesh,
                              std::vector<glm::vec4> materials) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.materials = std::move(materials);
    return renderer;
}

// Both anchors are the same point, so the rectangle does not stretch with its parent and sizeDelta
// is its full size.
engine::RectTransform& AddRect(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// Fills its parent, less inset.
void AddStretch(engine::SceneObject& object, float inset = 0.0f) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    // With the anchors at opposite corners, sizeDelta is the difference from the parent's size: an
    // inset of 4 makes the rectangle 4 units smaller in width and in height, not 4 on each edge.
    rect.sizeDelta = glm::vec2(-inset);
}

engine::Text& AddLabel(engine::SceneObject& parent, const std::string& words, float size) {
    engine::SceneObject& label = Child(parent, "Label");
    AddStretch(label);
    auto& text = label.AddComponent<engine::Text>();
    text.text = words;
    text.fontSize = size;
    return text;
}

}  // namespace

DemoScene::DemoScene(const Options& options) : columns(options.fullBoard ? 6 : 5) {
    scene.SetScreenSize(options.screen);
    engine::Scene::BuildScope scope(scene);
    BuildCamera();
    BuildField();
    BuildCells();
    if (options.fullBoard) {
        BuildFullBoard();
    } else {
        BuildBoard();
    }
    BuildHud();
}

glm::vec3 DemoScene::CellPosition(int index) const {
    const float half = static_cast<float>(columns - 1) * 0.5f;
    return {(static_cast<float>(index / columns) - half) * kSpacing, 0.0f,
            (static_cast<float>(index % columns) - half) * kSpacing};
}

void DemoScene::BuildCamera() {
    engine::SceneObject& object = scene.CreateObject("Main Camera");
    object.transform().SetRotation(engine::Transform::Euler({57.0f, 0.0f, 0.0f}));
    // Steps back 50 units along the view direction from the point (0, 0, -3), which keeps that
    // point in the middle of the view whatever the tilt. It relies on the rotation being set
    // first. The view is orthographic, so the distance does not change how large things look.
    object.transform().SetPosition(glm::vec3(0.0f, 0.0f, -3.0f) - object.transform().Forward() * 50.0f);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.5f;
    camera.backgroundColor = {0.55f, 0.75f, 0.92f, 1.0f};
}

void DemoScene::BuildField() {
    engine::SceneObject& level = scene.CreateObject("Level");
    engine::SceneObject& ground = Child(level, "Ground", {0.0f, -0.2f, 6.0f});
    ground.transform().SetLocalScale({11.0f, 1.0f, 24.0f});
    AddMesh(ground, "ground", {{0.83f, 0.76f, 0.57f, 1.0f}}).castShadows = false;
    AddMesh(Child(Child(level, "FinalPoint", {0.0f, 0.0f, 16.0f}), "Castle"), "castle",
            {{0.72f, 0.70f, 0.66f, 1.0f}});
    AddMesh(Child(level, "RedFlag", {-4.5f, 0.0f, 5.5f}), "flag", {kRed});
    AddMesh(Child(level, "BlueFlag", {4.5f, 0.0f, -5.5f}), "flag", {kBlue});
    auto& burst = Child(level, "Burst", {1.6f, 0.4f, 0.0f}).AddComponent<engine::ParticleEffect>();
    burst.startColor = kRed;
    burst.duration = 5.0f;
    burst.Play();
}

void DemoScene::BuildCells() {
    engine::SceneObject& grid = scene.CreateObject("Grid");
    for (int i = 0; i < columns * columns; ++i) {
        engine::SceneObject& cell = Child(grid, "Cell" + std::to_string(i), CellPosition(i));
        engine::SceneObject& visual = Child(cell, "Visual");
        visual.transform().SetLocalScale({1.5f, 1.0f, 1.5f});
        // Cell 7 is highlighted on either board size. The others alternate by the parity of column
        // plus row: cell 0 gives 0 and is light, cell 1 gives 1 and is dark, cell 5 gives 1 + 0
        // and is dark as well.
        const glm::vec4 colour =
            i == 7 ? kHighlight : ((i / columns + i % columns) % 2 == 0 ? kCellLight : kCellDark);
        AddMesh(visual, "cell", {colour});
    }
}

void DemoScene::BuildBoard() {
    const char* kinds[] = {"soldier", "spearman", "archer"};
    // The player holds the near rows (low z), the opponent the far ones.
    const int cells[] = {0, 4, 11, 13, 16, 23};
    // Sides alternate with b, so `cells` must alternate too: entries 0, 11 and 16 have remainders
    // 0, 1 and 1 and lie near, while 4, 13 and 23 have remainders 4, 3 and 3 and lie far.
    for (int b = 0; b < 6; ++b) {
        const int side = b % 2;
        engine::SceneObject& block = BuildBlock(cells[b], side, true);
        const float facing = side == 0 ? 1.0f : -1.0f;
        for (int u = 0; u < 2 + b % 3; ++u) {
            // Units fill rows of three, and `facing` mirrors the rows for the far side. With u = 3
            // on side 0, x is back at -0.45 and z is -0.2 - 0.35 = -0.55, one row behind the
            // first.
            const glm::vec3 spot{-0.45f + 0.45f * static_cast<float>(u % 3), 0.0f,
                                 facing * (-0.2f - 0.35f * (u / 3))};
            // The remainder keeps the level within 1 to 10: b = 5 and u = 3 give 21 % 10 = 1,
            // hence level 2.
            BuildUnit(block, kinds[(b + u) % 3], 1 + (b * 3 + u * 2) % 10, side, spot);
        }
    }
    engine::SceneObject& carried = BuildBlock(12, 0, false);
    // Replaces the position of cell 12 that BuildBlock gave it, lifting the block off the board
    // and towards the player; the unit added next is its child and follows.
    carried.transform().SetPosition({0.0f, 2.0f, -9.0f});
    BuildUnit(carried, "spearman", 4, 0, {0.0f, 0.0f, 0.0f});
    // The last entry belongs to the spearman just built, so this must directly follow its
    // BuildUnit call.
    animators.back()->SetBool("Balance", true);
}

void DemoScene::BuildFullBoard() {
    const char* kinds[] = {"soldier", "spearman", "archer"};
    int units = 0;
    for (int cell = 0; cell < columns * columns && units < kFullBoardUnits; ++cell) {
        // Splits each column of cells in half: with 6 columns, remainders 0 to 2 are the player's
        // and 3 to 5 the opponent's.
        const int side = cell % columns < columns / 2 ? 0 : 1;
        engine::SceneObject& block = BuildBlock(cell, side, true);
        for (int u = 0; u < 2 && units < kFullBoardUnits; ++u, ++units) {
            BuildUnit(block, kinds[(cell + u) % 3], 1 + (cell + u) % 10, side,
                      {u == 0 ? -0.3f : 0.3f, 0.0f, side == 0 ? -0.2f : 0.2f});
            // `units` is still the index of the unit just built, as it rises only at the end of
            // the pass. Of every four units the first runs, the second attacks and the other two
            // keep their default state.
            if (units % 4 == 0) animators.back()->SetBool("Run", true);
            if (units % 4 == 1) animators.back()->SetTrigger("Attack");
        }
    }
}

// Builds both looks of a block and enables exactly one: the flat marker when placed, the solid
// body when carried. The caller adds the units.
engine::SceneObject& DemoScene::BuildBlock(int cell, int side, bool placed) {
    engine::SceneObject& block = scene.CreateObject("Block");
    block.transform().SetPosition(CellPosition(cell) + glm::vec3(0.0f, 0.25f, 0.0f));
    engine::SceneObject& body = Child(block, "Body", {0.0f, -0.1f, 0.0f});
    body.transform().SetLocalScale({1.44f, 0.2f, 1.44f});
    AddMesh(body, "block", {side == 0 ? kBlue : kRed}).SetEnabled(!placed);
    engine::SceneObject& marker = Child(block, "Marker", {0.0f, 0.01f, 0.0f});
    // Turned a quarter about x so that the sprite lies flat on the board.
    marker.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "marker";
    sprite.size = glm::vec2(1.38f);
    sprite.color =
        side == 0 ? glm::vec4(0.561f, 0.714f, 0.941f, 1.0f) : glm::vec4(0.941f, 0.627f, 0.592f, 1.0f);
    sprite.SetEnabled(placed);
    return block;
}

// The unit hangs under its block and moves with it. Model and health bar are separate children, so
// the animator on the model does not sit on the bar's parent.
void DemoScene::BuildUnit(engine::SceneObject& block, const std::string& kind, int level, int side,
                          glm::vec3 at) {
    engine::SceneObject& unit = Child(block, "Unit", at);
    if (side == 1) unit.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    engine::SceneObject& model = Child(unit, "Level" + std::to_string(level));
    AddMesh(model, "unit_" + kind + "_" + std::to_string(level), {side == 0 ? kBlue : kRed, kSkin, kTrim});
    // Both lists must grow together, since a unit's side is looked up by its animator's index.
    animators.push_back(&model.AddComponent<engine::Animator>());
    sides.push_back(side);

    engine::SceneObject& bar = Child(unit, "HealthCanvas", {0.0f, 0.95f, 0.0f});
    auto& canvas = bar.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.referenceResolution = {120.0f, 18.0f};
    // At 200 pixels per unit, the 120 by 18 canvas measures 0.6 by 0.09 in the world.
    canvas.worldPixelsPerUnit = 200.0f;
    for (int layer = 0; layer < 2; ++layer) {
        engine::SceneObject& part = Child(bar, layer == 0 ? "Background" : "Filler");
        AddStretch(part, layer == 0 ? 0.0f : 4.0f);
        auto& image = part.AddComponent<engine::Image>();
        image.color = layer == 0 ? glm::vec4(0.1f, 0.1f, 0.1f, 0.8f) : glm::vec4(1.0f);
        if (layer == 1) {
            image.sprite = side == 0 ? "health_fill_player" : "health_fill_opponent";
            image.fillMethod = engine::Image::FillMethod::Horizontal;
            // The list already holds this unit, so the first one gets 0.35 + 0.13 * 1 = 0.48. The
            // remainder cycles through five fills from 0.35 to 0.87, so the bars differ but are
            // the same in every run.
            image.fillAmount = 0.35f + 0.13f * static_cast<float>(animators.size() % 5);
        }
    }
}

void DemoScene::BuildHud() {
    engine::SceneObject& root = scene.CreateObject("Hud");
    root.AddComponent<engine::Canvas>();
    engine::SceneObject& banner = Child(root, "Banner");
    // Anchored to the middle of the top edge, so the negative y moves the banner down into the
    // screen; the button below is anchored to the bottom edge and moves up.
    AddRect(banner, {0.5f, 1.0f}, {0.0f, -110.0f}, {760.0f, 120.0f});
    banner.AddComponent<engine::Image>().color = {0.12f, 0.16f, 0.28f, 0.85f};
    AddLabel(banner, "Your turn - Moves 3", 64.0f).bold = true;

    engine::SceneObject& button = Child(root, "Button");
    AddRect(button, {0.5f, 0.0f}, {0.0f, 140.0f}, {420.0f, 130.0f});
    button.AddComponent<engine::Image>().color = {0.98f, 0.76f, 0.20f, 1.0f};
    button.GetComponent<engine::Image>()->sprite = "button";
    button.AddComponent<engine::Button>();
    AddLabel(button, "Upgrade", 56.0f).color = {0.25f, 0.15f, 0.05f, 1.0f};
}

}  // namespace client
