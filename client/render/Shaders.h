#pragma once

namespace client {

// GLSL 3.30 sources of the renderer's programs. The quad program comes in four variants (flat
// colour, shape, glyph, rendered picture) so that each pixel runs only the work its variant needs: software
// GL evaluates every side of a branch.
struct Shaders {
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    // For the mesh program under an orthographic view: w is 1 everywhere, so colours need no
    // perspective correction, and software GL then skips a divide and multiplies per pixel.
    static const char* const kMeshOrthographicDefines;
    static const char* const kQuadVertex;
    static const char* const kQuadFlatFragment;
    static const char* const kQuadShapeFragment;
    static const char* const kQuadGlyphFragment;
    static const char* const kQuadPictureFragment;
};

}  // namespace client
