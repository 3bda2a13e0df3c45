/*
 * Gathers rectangles, glyphs, pictures and triangles as one array of triangle vertices, with runs
 * that tell which program draws which stretch. Begin opens a layer, the shape methods compute
 * corners, and Push appends them, noting a piece per call and joining neighbours of one program
 * into a run. HideCovered then rebuilds the current layer without what later opaque rectangles
 * hide. Layers are filled one after another, and HideCovered has to come before the next Begin,
 * because it rewrites everything from the layer's start to the end of the arrays.
 */
#include "client/render/QuadBuffer.h"

#include <algorithm>
#include <cmath>

namespace client {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, both wound the way the corners are
// given.
constexpr int kQuadCorners[6] = {0, 1, 2, 0, 2, 3};
// Pixels inside a shape's edge that its anti-aliasing may still soften.
constexpr float kEdgeRamp = 1.0f;
// A shape whose inside is smaller than this either way is drawn whole: the extra quads of the split
// would cost more than they save.
constexpr float kSplitAbove = 96.0f;

}  // namespace

// Solid shapes come out as Flat; Push makes them Opaque when their alpha allows.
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
    pieces.clear();
    layers = {};
    // Shapes added before a Begin count towards Sky.
    current = Layer::Sky;
}

// The layer's range starts at the present ends of runs and pieces. Beginning a layer a second time
// in a frame drops its earlier runs from the range.
void QuadBuffer::Begin(Layer layer) {
    current = layer;
    layers[static_cast<int>(layer)] = {runs.size(), 0, pieces.size()};
}

std::span<const QuadBuffer::Run> QuadBuffer::LayerRuns(Layer layer) const {
    const LayerRange& range = layers[static_cast<int>(layer)];
    return std::span<const Run>(runs).subspan(range.firstRun, range.runCount);
}

// Takes four corners, which become two triangles, or a finished triangle list, which is copied as
// it is. The corners must not point into vertices, whose storage may move as it grows.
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
    // Pieces keep the single calls apart for HideCovered, while runs merge them for drawing. Two
    // opaque quads and a glyph give three pieces but two runs: vertices 0 to 11, then 12 to 17.
    pieces.push_back({first, added, program});
    LayerRange& layer = layers[static_cast<int>(current)];
    // The runCount test stops a new layer from extending the last run of the one before it.
    if (layer.runCount > 0 && runs.back().program == program) {
        runs.back().count += added;
        return;
    }
    runs.push_back({first, added, program});
    ++layer.runCount;
}

// Corners may lie anywhere in space; the shape itself is described by local coordinates from -half
// to +half. The two need not share a scale, and ParticlePainter passes a half of 1. A disc ignores
// the radius it is given.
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
    // Measured on the whole rectangle, so clipping a disc does not shrink its curve.
    if (shape == QuadShape::Disc) radius = glm::min(rect.Size().x, rect.Size().y) * 0.5f;
    // On the screen a unit is a pixel, so the inside that the edge's ramp does not reach is known:
    // there the shape program would only fill, which the flat one does for a fraction of the cost.
    const bool onScreen = current == Layer::Screen || current == Layer::ScreenAbove;
    // A 400 by 300 rectangle with radius 20 and softness 1 has an inset of 21, leaving an inside
    // of 358 by 258, large enough to split. A disc's inset passes the middle of its shorter side,
    // so a disc is drawn whole.
    const float inset = glm::max(radius, softness) + kEdgeRamp;
    const engine::UiRect inside = engine::UiRect{rect.min + inset, rect.max - inset}.Intersect(cut);
    if (shape == QuadShape::Solid || !onScreen ||
        glm::any(glm::lessThan(inside.Size(), glm::vec2(kSplitAbove)))) {
        PushRect(rect, cut, colour, ProgramFor(shape), radius, softness);
        return;
    }
    // Two bands across the full width, then the two sides between them. They meet without
    // overlapping, because a translucent colour would blend twice where they did.
    const engine::UiRect edges[4] = {{cut.min, {cut.max.x, inside.min.y}},
                                     {{cut.min.x, inside.max.y}, cut.max},
                                     {{cut.min.x, inside.min.y}, {inside.min.x, inside.max.y}},
                                     {{inside.max.x, inside.min.y}, {cut.max.x, inside.max.y}}};
    // Either order draws the same pixels; the one that continues the last run saves a draw call.
    const Program fill = colour.w >= 1.0f ? Program::Opaque : Program::Flat;
    // Compared with the program Push will settle on, since it turns Flat into Opaque at full
    // alpha. Three such opaque rectangles in a row give the runs Shape, Opaque, Shape, Opaque
    // instead of six.
    const bool flatFirst = !runs.empty() && runs.back().program == fill;
    if (flatFirst) PushRect(rect, inside, colour, Program::Flat, radius, softness);
    for (const engine::UiRect& edge : edges) {
        // Clipping can leave an edge with no area.
        if (edge.Size().x > 0.0f && edge.Size().y > 0.0f)
            PushRect(rect, edge, colour, Program::Shape, radius, softness);
    }
    if (!flatFirst) PushRect(rect, inside, colour, Program::Flat, radius, softness);
}

// Local coordinates are measured from the centre of the whole rect, not of the part, so a clipped
// or split piece shows exactly its share of the shape.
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

// A rim of 0 leaves the box and its texture coordinates as they are.
void QuadBuffer::Glyph(const engine::UiRect& rect, const engine::UiRect& clip, glm::vec2 uvMin,
                       glm::vec2 uvMax, glm::vec4 colour) {
    OutlinedGlyph(rect, clip, uvMin, uvMax, colour, glm::vec4(0.0f), 0.0f);
}

// A glyph 10 units wide with u from 0.20 to 0.30 has 0.01 per unit, so a rim of 2 makes it 14 wide
// with u from 0.18 to 0.32. The glyph's box must have a width and a height, as both are divided
// by.
void QuadBuffer::OutlinedGlyph(const engine::UiRect& glyph, const engine::UiRect& clip, glm::vec2 glyphUvMin,
                               glm::vec2 glyphUvMax, glm::vec4 colour, glm::vec4 rimColour, float rim) {
    // Grown by the rim on every side, with the texture coordinates running on past the letter's box.
    const glm::vec2 uvPerUnit = (glyphUvMax - glyphUvMin) / glyph.Size();
    const engine::UiRect rect{glyph.min - rim, glyph.max + rim};
    const glm::vec2 uvMin = glyphUvMin - rim * uvPerUnit;
    const glm::vec2 uvMax = glyphUvMax + rim * uvPerUnit;
    // The rim travels in fields that other shapes use differently: its width in texture units in
    // the shape parameters, its red and green in the local position, its blue and alpha in the
    // half size. This keeps one vertex layout for every program.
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

// Texture coordinates follow the cut: a rectangle clipped to its left 40 percent shows the left 40
// percent of the picture. Here uvMin belongs to rect.min, without the vertical flip of
// OutlinedGlyph.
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

// Having three vertices, it is never taken for a rectangle by UprightRect, so HideCovered keeps it
// whole.
void QuadBuffer::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour) {
    const QuadVertex v[3] = {{a, {}, glm::vec2(1.0f), colour, {}, {}},
                             {b, {}, glm::vec2(1.0f), colour, {}, {}},
                             {c, {}, glm::vec2(1.0f), colour, {}, {}}};
    Push(v, 3, Program::Flat);
}

// Colours go with the corners in the order of points, starting at rect.min. With full alpha at all
// four it counts as opaque and can hide what lies under it.
void QuadBuffer::Gradient(const engine::UiRect& rect, float z, const std::array<glm::vec4, 4>& colours) {
    const glm::vec2 points[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {glm::vec3(points[i], z), {}, glm::vec2(1.0f), colours[static_cast<std::size_t>(i)], {}, {}};
    Push(v, 4, Program::Flat);
}

// Moves the vertices from index `from` to the end; runs and pieces stay valid because they hold
// indices. There is no division by w, so m has to be affine.
void QuadBuffer::Transform(std::size_t from, const glm::mat4& m) {
    for (std::size_t i = from; i < vertices.size(); ++i)
        vertices[i].position = glm::vec3(m * glm::vec4(vertices[i].position, 1.0f));
}

// Fills rect with the bounds in x and y and tells whether the piece is a quad lying square to the
// axes. The comparison is exact, which works because Rect and its like write the same floats to
// the corners that share a side. On false, rect is not to be used.
bool QuadBuffer::UprightRect(std::span<const QuadVertex> corners, engine::UiRect& rect) {
    if (corners.size() != 6) return false;
    rect = {glm::vec2(corners[0].position), glm::vec2(corners[0].position)};
    for (const QuadVertex& v : corners) {
        rect.min = glm::min(rect.min, glm::vec2(v.position));
        rect.max = glm::max(rect.max, glm::vec2(v.position));
    }
    // Every corner on the box's corners: no turn, no slant.
    return std::all_of(corners.begin(), corners.end(), [&](const QuadVertex& v) {
        return (v.position.x == rect.min.x || v.position.x == rect.max.x) &&
               (v.position.y == rect.min.y || v.position.y == rect.max.y);
    });
}

bool QuadBuffer::OneColour(std::span<const QuadVertex> corners) {
    return std::all_of(corners.begin(), corners.end(),
                       [&](const QuadVertex& v) { return v.colour == corners[0].colour; });
}

// A single later rectangle has to contain this one; coverage by several together is left to
// Uncovered. Later pieces are painted on top, hence the comparison of piece numbers.
bool QuadBuffer::CoveredLater(const engine::UiRect& rect, std::size_t piece) const {
    return std::any_of(opaques.begin(), opaques.end(), [&](const Opaque& o) {
        return o.piece > piece && glm::all(glm::lessThanEqual(o.rect.min, rect.min)) &&
               glm::all(glm::greaterThanEqual(o.rect.max, rect.max));
    });
}

// Leaves in `uncovered` the parts of rect that no later opaque rectangle hides, cutting them
// further with one rectangle after another. An empty result with true means nothing shows. On
// false the cutting stopped midway and `uncovered` must be ignored.
bool QuadBuffer::Uncovered(const engine::UiRect& rect, std::size_t piece) {
    // Past a few cuts the extra quads cost more than the pixels they save.
    constexpr std::size_t kMostParts = 12;
    uncovered.assign(1, rect);
    for (const Opaque& o : opaques) {
        if (o.piece <= piece) continue;
        cutting.clear();
        for (const engine::UiRect& part : uncovered) {
            const engine::UiRect overlap = part.Intersect(o.rect);
            if (overlap.Size().x <= 0.0f || overlap.Size().y <= 0.0f) {
                cutting.push_back(part);
                continue;
            }
            // Below and above the overlap across the whole part, then beside it.
            const engine::UiRect sides[4] = {{part.min, {part.max.x, overlap.min.y}},
                                             {{part.min.x, overlap.max.y}, part.max},
                                             {{part.min.x, overlap.min.y}, {overlap.min.x, overlap.max.y}},
                                             {{overlap.max.x, overlap.min.y}, {part.max.x, overlap.max.y}}};
            // Cutting (20,20)-(60,50) out of a 100 by 100 part at the origin leaves 100 by 20
            // below, 100 by 50 above, 20 by 30 on the left and 40 by 30 on the right.
            for (const engine::UiRect& side : sides) {
                if (side.Size().x > 0.0f && side.Size().y > 0.0f) cutting.push_back(side);
            }
        }
        uncovered.swap(cutting);
        if (uncovered.size() > kMostParts) return false;
    }
    return true;
}

// Copies the colour and the other fields of one vertex to all four corners, so it suits flat
// pieces of one colour; local or texture coordinates would come out wrong.
void QuadBuffer::PushRectOf(const QuadVertex& like, const engine::UiRect& rect, Program program) {
    const glm::vec2 points[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = like;
        v[i].position = glm::vec3(points[i], like.position.z);
    }
    Push(v, 4, program);
}

// Works in two passes: the first collects the layer's opaque upright rectangles, the second
// empties the layer and pushes back what still shows, in the old order. Pushing anew also rebuilds
// the runs, and neighbours of a dropped piece can join.
void QuadBuffer::HideCovered() {
    LayerRange& layer = layers[static_cast<int>(current)];
    const std::span<const Piece> filled = std::span<const Piece>(pieces).subspan(layer.firstPiece);
    opaques.clear();
    for (std::size_t i = 0; i < filled.size(); ++i) {
        engine::UiRect rect;
        const std::span<const QuadVertex> corners(vertices.data() + filled[i].first, filled[i].count);
        // The number i counts from the layer's start, as the second pass does, so the two can be
        // compared.
        if (filled[i].program == Program::Opaque && UprightRect(corners, rect)) opaques.push_back({rect, i});
    }
    // Nothing can be hidden, and the layer stays untouched.
    if (opaques.empty()) return;

    const std::uint32_t firstVertex = filled.empty() ? 0 : filled.front().first;
    // The layer is copied out before it is cut off, since Push writes to the same vectors that the
    // second pass would be reading.
    layerVertices.assign(vertices.begin() + firstVertex, vertices.end());
    layerPieces.assign(filled.begin(), filled.end());
    vertices.resize(firstVertex);
    runs.resize(layer.firstRun);
    pieces.resize(layer.firstPiece);
    // Makes the first Push below open a new run instead of adding to one from an earlier layer.
    layer.runCount = 0;
    for (std::size_t i = 0; i < layerPieces.size(); ++i) {
        const Piece& piece = layerPieces[i];
        // Pieces still hold indices into the old array, so the layer's first vertex is subtracted
        // to find them in the copy.
        const std::span<const QuadVertex> corners(layerVertices.data() + (piece.first - firstVertex),
                                                  piece.count);
        engine::UiRect rect;
        const bool upright = UprightRect(corners, rect);
        // Applies to every program: a glyph or picture wholly under one opaque rectangle goes too.
        if (upright && CoveredLater(rect, i)) continue;
        const bool flat = piece.program == Program::Flat || piece.program == Program::Opaque;
        // Uncovered has to run before its result is read, so the order of these tests matters. A
        // piece that comes back as its own whole rectangle was not cut and takes the plain Push
        // below; an empty result pushes nothing.
        if (upright && flat && OneColour(corners) && Uncovered(rect, i) &&
            !(uncovered.size() == 1 && uncovered.front().min == rect.min &&
              uncovered.front().max == rect.max)) {
            for (const engine::UiRect& part : uncovered) PushRectOf(corners[0], part, piece.program);
            continue;
        }
        // The vertices are already expanded to triangles, six for a quad, so Push copies them
        // without expanding them again.
        Push(corners.data(), static_cast<int>(corners.size()), piece.program);
    }
}

}  // namespace client
