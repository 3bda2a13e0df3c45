#include "client/render/QuadBuffer.h"

#include <algorithm>
#include <cmath>

namespace client {

namespace {

constexpr int kQuadCorners[6] = {0, 1, 2, 0, 2, 3};
// Pixels inside a shape's edge that its anti-aliasing may still soften.
constexpr float kEdgeRamp = 1.0f;
// A shape whose inside is smaller than this either way is drawn whole: the extra quads of the split
// would cost more than they save.
constexpr float kSplitAbove = 96.0f;

}  // namespace

QuadBuffer::Program QuadBuffer::ProgramFor(QuadShape shape) {
    switch (shape) {
        case QuadShape::Rounded:
        case QuadShape::Disc:
            return Program::Shape;
        case QuadShape::Glyph:
            return Program::Glyph;
        case QuadShape::Picture:
            return Program::Picture;
        case QuadShape::Solid:
            break;
    }
    return Program::Flat;
}

void QuadBuffer::Clear() {
    vertices.clear();
    runs.clear();
    layers = {};
    current = Layer::Sky;
}

void QuadBuffer::Begin(Layer layer) {
    current = layer;
    layers[static_cast<int>(layer)] = {runs.size(), 0};
}

std::span<const QuadBuffer::Run> QuadBuffer::LayerRuns(Layer layer) const {
    const LayerRange& range = layers[static_cast<int>(layer)];
    return std::span<const Run>(runs).subspan(range.firstRun, range.runCount);
}

void QuadBuffer::Push(const QuadVertex* corners, int count, Program program) {
    if (program == Program::Flat &&
        std::all_of(corners, corners + count, [](const QuadVertex& v) { return v.colour.w >= 1.0f; }))
        program = Program::Opaque;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    if (count == 4) {
        for (int i : kQuadCorners) vertices.push_back(corners[i]);
    } else {
        vertices.insert(vertices.end(), corners, corners + count);
    }
    const auto added = static_cast<std::uint32_t>(vertices.size()) - first;
    LayerRange& layer = layers[static_cast<int>(current)];
    if (layer.runCount > 0 && runs.back().program == program) {
        runs.back().count += added;
        return;
    }
    runs.push_back({first, added, program});
    ++layer.runCount;
}

void QuadBuffer::Quad(const std::array<glm::vec3, 4>& corners, glm::vec4 colour, QuadShape shape,
                      glm::vec2 half, float radius, float softness) {
    if (shape == QuadShape::Disc) radius = glm::min(half.x, half.y);
    const glm::vec2 shapeParams(radius, softness);
    const glm::vec2 locals[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[static_cast<std::size_t>(i)], locals[i], half, colour, shapeParams, {}};
    Push(v, 4, ProgramFor(shape));
}

void QuadBuffer::Rect(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec4 colour,
                      QuadShape shape, float radius, float softness) {
    const engine::UiRect cut = rect.Intersect(clip);
    const glm::vec2 size = cut.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    if (shape == QuadShape::Disc) radius = glm::min(rect.Size().x, rect.Size().y) * 0.5f;
    // On the screen a unit is a pixel, so the inside that the edge's ramp does not reach is known:
    // there the shape program would only fill, which the flat one does for a fraction of the cost.
    const bool onScreen = current == Layer::Screen || current == Layer::ScreenAbove;
    const float inset = glm::max(radius, softness) + kEdgeRamp;
    const engine::UiRect inside = engine::UiRect{rect.min + inset, rect.max - inset}.Intersect(cut);
    if (shape == QuadShape::Solid || !onScreen ||
        glm::any(glm::lessThan(inside.Size(), glm::vec2(kSplitAbove)))) {
        PushRect(rect, cut, colour, ProgramFor(shape), radius, softness);
        return;
    }
    const engine::UiRect edges[4] = {{cut.min, {cut.max.x, inside.min.y}},
                                     {{cut.min.x, inside.max.y}, cut.max},
                                     {{cut.min.x, inside.min.y}, {inside.min.x, inside.max.y}},
                                     {{inside.max.x, inside.min.y}, {cut.max.x, inside.max.y}}};
    // Either order draws the same pixels; the one that continues the last run saves a draw call.
    const Program fill = colour.w >= 1.0f ? Program::Opaque : Program::Flat;
    const bool flatFirst = !runs.empty() && runs.back().program == fill;
    if (flatFirst) PushRect(rect, inside, colour, Program::Flat, radius, softness);
    for (const engine::UiRect& edge : edges) {
        if (edge.Size().x > 0.0f && edge.Size().y > 0.0f)
            PushRect(rect, edge, colour, Program::Shape, radius, softness);
    }
    if (!flatFirst) PushRect(rect, inside, colour, Program::Flat, radius, softness);
}

void QuadBuffer::PushRect(const engine::UiRect& rect, const engine::UiRect& part, glm::vec4 colour,
                          Program program, float radius, float softness) {
    const glm::vec2 half = rect.Size() * 0.5f;
    const glm::vec2 centre = rect.Center();
    const glm::vec2 shapeParams(radius, softness);
    const glm::vec2 points[4] = {part.min, {part.max.x, part.min.y}, part.max, {part.min.x, part.max.y}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {glm::vec3(points[i], 0.0f), points[i] - centre, half, colour, shapeParams, {}};
    Push(v, 4, program);
}

void QuadBuffer::Glyph(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec2 uvMin,
                       glm::vec2 uvMax, glm::vec4 colour) {
    OutlinedGlyph(rect, clip, uvMin, uvMax, colour, glm::vec4(0.0f), 0.0f);
}

void QuadBuffer::OutlinedGlyph(const engine::UiRect& glyph, const engine::UiRect& clip, glm::vec2 glyphUvMin,
                               glm::vec2 glyphUvMax, glm::vec4 colour, glm::vec4 rimColour, float rim) {
    // Grown by the rim on every side, with the texture coordinates running on past the letter's box.
    const glm::vec2 uvPerUnit = (glyphUvMax - glyphUvMin) / glyph.Size();
    const engine::UiRect rect{glyph.min - rim, glyph.max + rim};
    const glm::vec2 uvMin = glyphUvMin - rim * uvPerUnit;
    const glm::vec2 uvMax = glyphUvMax + rim * uvPerUnit;
    const glm::vec2 rimInAtlas(rim * std::abs(uvPerUnit.x), 0.0f);
    const glm::vec2 rimRg(rimColour.x, rimColour.y);
    const glm::vec2 rimBa(rimColour.z, rimColour.w);
    const engine::UiRect cut = rect.Intersect(clip);
    const glm::vec2 size = cut.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // The image's v runs down while screen y runs up.
    const auto uvAt = [&](glm::vec2 p) {
        const glm::vec2 t = (p - rect.min) / rect.Size();
        return glm::vec2(glm::mix(uvMin.x, uvMax.x, t.x), glm::mix(uvMax.y, uvMin.y, t.y));
    };
    const glm::vec2 points[4] = {cut.min, {cut.max.x, cut.min.y}, cut.max, {cut.min.x, cut.max.y}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {glm::vec3(points[i], 0.0f), rimRg, rimBa, colour, rimInAtlas, uvAt(points[i])};
    Push(v, 4, Program::Glyph);
}

void QuadBuffer::Picture(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec2 uvMin,
                         glm::vec2 uvMax, glm::vec4 colour) {
    const engine::UiRect cut = rect.Intersect(clip);
    const glm::vec2 size = cut.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const auto uvAt = [&](glm::vec2 p) { return glm::mix(uvMin, uvMax, (p - rect.min) / rect.Size()); };
    const glm::vec2 points[4] = {cut.min, {cut.max.x, cut.min.y}, cut.max, {cut.min.x, cut.max.y}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {glm::vec3(points[i], 0.0f), {}, glm::vec2(1.0f), colour, {}, uvAt(points[i])};
    Push(v, 4, Program::Picture);
}

void QuadBuffer::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour) {
    const QuadVertex v[3] = {{a, {}, glm::vec2(1.0f), colour, {}, {}},
                             {b, {}, glm::vec2(1.0f), colour, {}, {}},
                             {c, {}, glm::vec2(1.0f), colour, {}, {}}};
    Push(v, 3, Program::Flat);
}

void QuadBuffer::Gradient(const engine::UiRect& rect, float z, const std::array<glm::vec4, 4>& colours) {
    const glm::vec2 points[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {glm::vec3(points[i], z), {}, glm::vec2(1.0f), colours[static_cast<std::size_t>(i)], {}, {}};
    Push(v, 4, Program::Flat);
}

void QuadBuffer::Transform(std::size_t from, const glm::mat4& m) {
    for (std::size_t i = from; i < vertices.size(); ++i)
        vertices[i].position = glm::vec3(m * glm::vec4(vertices[i].position, 1.0f));
}

}  // namespace client
