#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/QuadVertex.h"
#include "engine/ui/UiRect.h"

namespace client {

// The frame's flat geometry as triangles, in layers drawn at different points of the frame: the sky,
// world overlays (sprites, shadows, particles, lines; depth-tested), world-space UI (over the world),
// screen UI, and the screen UI above the models that fly over the screens. Within a layer, consecutive
// triangles of one program form a run: one draw call, in the order they were pushed.
class QuadBuffer {
public:
    enum class Layer { Sky, World, WorldUi, Screen, ScreenAbove };
    // Opaque is the flat program drawn without blending: a fill that hides what lies under it, which
    // a software renderer then need not draw at all.
    enum class Program { Flat, Shape, Glyph, Picture, Opaque };
    static constexpr int kLayerCount = 5;

    struct Run {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        Program program = Program::Flat;
    };

    // Everything pushed from now on belongs to layer; layers are filled in their drawing order.
    void Begin(Layer layer);
    void Clear();

    // A quad from four corners in order around it; local is the shape frame over them.
    void Quad(const std::array<glm::vec3, 4>& corners, glm::vec4 colour, QuadShape shape, glm::vec2 half,
              float radius = 0.0f, float softness = 0.0f);
    // An axis-aligned rectangle in the x-y plane, cut to clip (the shape stays where it was). On the
    // screen a big shape's inside, beyond the reach of its edge, is filled flat.
    void Rect(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec4 colour, QuadShape shape,
              float radius = 0.0f, float softness = 0.0f);
    void Glyph(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec2 uvMin, glm::vec2 uvMax,
               glm::vec4 colour);
    // A glyph with a rim `rim` layout units wide around its letter, drawn by the glyph program in one
    // quad grown by the rim; rimColour shows where the letter does not.
    void OutlinedGlyph(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec2 uvMin,
                       glm::vec2 uvMax, glm::vec4 colour, glm::vec4 rimColour, float rim);
    // A rendered picture: the part uvMin..uvMax of the portrait atlas (v up, as GL stores it) over
    // rect, multiplied by colour.
    void Picture(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec2 uvMin, glm::vec2 uvMax,
                 glm::vec4 colour);
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour);
    // Colours per corner (bottom-left, bottom-right, top-right, top-left) of a flat rectangle at depth z.
    void Gradient(const engine::UiRect& rect, float z, const std::array<glm::vec4, 4>& colours);

    // Vertices for GL_TRIANGLES, indexed by the runs.
    const std::vector<QuadVertex>& Vertices() const { return vertices; }
    std::span<const Run> LayerRuns(Layer layer) const;
    // Every vertex after the first `from` mapped through m (world-space UI is built flat, then placed).
    void Transform(std::size_t from, const glm::mat4& m);
    // Drops what the layer being filled hides under its own later opaque fills, once it is complete:
    // a quad wholly under one, and the covered part of a flat fill of one colour (a dimming backdrop
    // under a screen's card). A software renderer shades every pixel of every quad, hidden or not. For
    // screen layers, whose rectangles stay upright.
    void HideCovered();

    static Program ProgramFor(QuadShape shape);

private:
    void Push(const QuadVertex* corners, int count, Program program);
    // The part of rect's shape that lies in part, drawn by program.
    void PushRect(const engine::UiRect& rect, const engine::UiRect& part, glm::vec4 colour, Program program,
                  float radius, float softness);

    struct LayerRange {
        std::size_t firstRun = 0;
        std::size_t runCount = 0;
        std::size_t firstPiece = 0;
    };
    // What one push added.
    struct Piece {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        Program program = Program::Flat;
    };
    struct Opaque {
        engine::UiRect rect;
        std::size_t piece = 0;
    };

    // The upright rectangle a quad's six vertices span; false for any other piece.
    static bool UprightRect(std::span<const QuadVertex> corners, engine::UiRect& rect);
    static bool OneColour(std::span<const QuadVertex> corners);
    bool CoveredLater(const engine::UiRect& rect, std::size_t piece) const;
    // What of a one-colour fill no later opaque fill covers, into uncovered; false when it is too
    // broken up to be worth cutting.
    bool Uncovered(const engine::UiRect& rect, std::size_t piece);
    void PushRectOf(const QuadVertex& like, const engine::UiRect& rect, Program program);

    std::vector<QuadVertex> vertices;
    std::vector<Run> runs;
    std::vector<Piece> pieces;
    // Scratch of HideCovered, kept so that a frame does not allocate.
    std::vector<QuadVertex> layerVertices;
    std::vector<Piece> layerPieces;
    std::vector<Opaque> opaques;
    std::vector<engine::UiRect> uncovered;
    std::vector<engine::UiRect> cutting;
    std::array<LayerRange, kLayerCount> layers{};
    Layer current = Layer::Sky;
};

}  // namespace client
