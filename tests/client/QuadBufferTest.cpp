#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/render/QuadBuffer.h"

namespace client {
namespace {

// A rounded shape on the screen is drawn by the shape program only where its edge is; the rest is a
// flat fill. The parts must tile the shape exactly (a gap or an overlap shows as a seam when blended),
// keep the shape's own frame, and keep the flat fill out of the edge's reach.
struct Split {
    const char* name;
    engine::UiRect rect;
    engine::UiRect clip;
    float radius;
    float softness;
    QuadBuffer::Layer layer;
    float flatArea;  // of the parts drawn flat
};

class RoundedSplit : public ::testing::TestWithParam<Split> {};

float Area(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
    const glm::vec2 u = glm::vec2(b.position - a.position);
    const glm::vec2 v = glm::vec2(c.position - a.position);
    return 0.5f * std::abs(u.x * v.y - u.y * v.x);
}

TEST_P(RoundedSplit, ThePartsTileTheShapeInItsOwnFrame) {
    const Split& split = GetParam();
    QuadBuffer quads;
    quads.Begin(split.layer);
    quads.Rect(split.rect, split.clip, glm::vec4(0.2f, 0.3f, 0.4f, 0.6f), QuadShape::Rounded, split.radius,
               split.softness);
    const float reach = std::max(split.radius, split.softness);
    float flat = 0.0f;
    float total = 0.0f;
    for (const QuadBuffer::Run& run : quads.LayerRuns(split.layer)) {
        for (std::uint32_t i = run.first; i < run.first + run.count; i += 3) {
            const auto& v = quads.Vertices();
            const float area = Area(v[i], v[i + 1], v[i + 2]);
            total += area;
            if (run.program == QuadBuffer::Program::Flat) flat += area;
            for (std::uint32_t k = i; k < i + 3; ++k) {
                const glm::vec2 at(v[k].position);
                if (run.program == QuadBuffer::Program::Flat) {
                    EXPECT_GE(glm::min(at.x - split.rect.min.x, split.rect.max.x - at.x), reach);
                    EXPECT_GE(glm::min(at.y - split.rect.min.y, split.rect.max.y - at.y), reach);
                } else {
                    EXPECT_EQ(v[k].local, at - split.rect.Center());
                }
            }
        }
    }
    EXPECT_FLOAT_EQ(total,
                    split.rect.Intersect(split.clip).Size().x * split.rect.Intersect(split.clip).Size().y);
    EXPECT_FLOAT_EQ(flat, split.flatArea);
}

constexpr engine::UiRect kPanel{{100.0f, 100.0f}, {500.0f, 400.0f}};
constexpr engine::UiRect kScreen{{0.0f, 0.0f}, {1000.0f, 1000.0f}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundedSplit,
    ::testing::Values(
        Split{"panel", kPanel, kScreen, 40.0f, 0.0f, QuadBuffer::Layer::Screen, 318.0f * 218.0f},
        Split{"shadow", kPanel, kScreen, 20.0f, 30.0f, QuadBuffer::Layer::ScreenAbove, 338.0f * 238.0f},
        Split{"clipped",
              kPanel,
              {{0.0f, 0.0f}, {300.0f, 1000.0f}},
              40.0f,
              0.0f,
              QuadBuffer::Layer::Screen,
              159.0f * 218.0f},
        // Too small inside to be worth the extra quads.
        Split{
            "button", {{0.0f, 0.0f}, {120.0f, 90.0f}}, kScreen, 30.0f, 0.0f, QuadBuffer::Layer::Screen, 0.0f},
        // A world canvas's units are not pixels: the edge's reach is unknown there.
        Split{"world", kPanel, kScreen, 40.0f, 0.0f, QuadBuffer::Layer::WorldUi, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// What hides what lies under it is drawn without blending, which lets a software renderer skip the
// hidden pixels; anything that lets them through is blended.
TEST(QuadPrograms, OnlyOpaqueFillsAreDrawnWithoutBlending) {
    QuadBuffer quads;
    quads.Begin(QuadBuffer::Layer::Screen);
    const engine::UiRect rect{{0.0f, 0.0f}, {400.0f, 400.0f}};
    quads.Rect(rect, kScreen, glm::vec4(1.0f), QuadShape::Solid);
    quads.Rect(rect, kScreen, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), QuadShape::Solid);
    quads.Rect(rect, kScreen, glm::vec4(1.0f), QuadShape::Rounded, 40.0f);
    std::vector<QuadBuffer::Program> programs;
    for (const QuadBuffer::Run& run : quads.LayerRuns(QuadBuffer::Layer::Screen))
        programs.push_back(run.program);
    using P = QuadBuffer::Program;
    // The rounded one: its edge blended, its inside opaque.
    EXPECT_EQ(programs, (std::vector<P>{P::Opaque, P::Flat, P::Shape, P::Opaque}));
}

// The screen area each program is asked to shade in the layer, the sum over its triangles.
std::vector<float> AreaByProgram(const QuadBuffer& quads, QuadBuffer::Layer layer) {
    std::vector<float> areas(5, 0.0f);
    for (const QuadBuffer::Run& run : quads.LayerRuns(layer)) {
        for (std::uint32_t i = run.first; i < run.first + run.count; i += 3) {
            const auto& v = quads.Vertices();
            areas[static_cast<std::size_t>(run.program)] += Area(v[i], v[i + 1], v[i + 2]);
        }
    }
    return areas;
}

// Over a full-screen dim, a screen's opaque card: what lies wholly under the card is not drawn, the dim
// is drawn only around it, and nothing drawn after the card, or not hidden by it, is lost.
TEST(HiddenQuads, WhatALaterOpaqueFillHidesIsNotDrawn) {
    using P = QuadBuffer::Program;
    const glm::vec4 dim(0.0f, 0.0f, 0.0f, 0.5f);
    const engine::UiRect card{{100.0f, 200.0f}, {900.0f, 800.0f}};
    QuadBuffer quads;
    quads.Begin(QuadBuffer::Layer::Screen);
    quads.Rect({{200.0f, 300.0f}, {300.0f, 400.0f}}, kScreen, glm::vec4(0.2f, 0.4f, 0.9f, 1.0f),
               QuadShape::Solid);
    quads.Rect(kScreen, kScreen, dim, QuadShape::Solid);
    // A corner under the card's corner.
    quads.Rect({{850.0f, 750.0f}, {1000.0f, 900.0f}}, kScreen, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f),
               QuadShape::Solid);
    quads.Rect(card, kScreen, glm::vec4(1.0f), QuadShape::Solid);
    quads.Rect({{300.0f, 400.0f}, {400.0f, 500.0f}}, kScreen, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f),
               QuadShape::Solid);
    quads.HideCovered();
    const std::vector<float> areas = AreaByProgram(quads, QuadBuffer::Layer::Screen);

    const float cardArea = 800.0f * 600.0f;
    // Flat: the dim and the red square less what the card covers of them, the green square on the card.
    EXPECT_FLOAT_EQ(areas[static_cast<std::size_t>(P::Flat)],
                    1000.0f * 1000.0f - cardArea + (150.0f * 150.0f - 50.0f * 50.0f) + 100.0f * 100.0f);
    // Opaque: the blue square under the card is gone, the card stays.
    EXPECT_FLOAT_EQ(areas[static_cast<std::size_t>(P::Opaque)], cardArea);
}

// A fill that is not of one colour keeps all of itself, and a turned opaque quad hides nothing (its
// box is not what it covers): a square in the box's corner, outside the turned quad, is still drawn.
TEST(HiddenQuads, OnlyUprightOneColourFillsAreCutAndOnlyUprightOnesHide) {
    QuadBuffer quads;
    quads.Begin(QuadBuffer::Layer::Screen);
    const glm::vec4 light(0.0f, 0.0f, 0.0f, 0.2f);
    const glm::vec4 dark(0.0f, 0.0f, 0.0f, 0.6f);
    quads.Gradient(kScreen, 0.0f, {light, light, dark, dark});
    quads.Rect({{120.0f, 120.0f}, {180.0f, 180.0f}}, kScreen, glm::vec4(1.0f), QuadShape::Solid);
    quads.Quad({glm::vec3(500.0f, 100.0f, 0.0f), glm::vec3(900.0f, 500.0f, 0.0f),
                glm::vec3(500.0f, 900.0f, 0.0f), glm::vec3(100.0f, 500.0f, 0.0f)},
               glm::vec4(1.0f), QuadShape::Solid, glm::vec2(280.0f));
    quads.Rect({{400.0f, 400.0f}, {600.0f, 600.0f}}, kScreen, glm::vec4(1.0f), QuadShape::Solid);
    const std::size_t vertices = quads.Vertices().size();
    quads.HideCovered();
    EXPECT_EQ(quads.Vertices().size(), vertices);
}

}  // namespace
}  // namespace client
