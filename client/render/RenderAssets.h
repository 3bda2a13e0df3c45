#pragma once

#include "client/models/ModelLibrary.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"

namespace client {

// What the renderer draws with that needs no OpenGL to build: the procedural models and the packed
// font. Built on any thread, so that start-up can make them while the window and its context open.
class RenderAssets {
public:
    // Throws std::runtime_error when a font file cannot be read.
    explicit RenderAssets(const FontFiles::Paths& fonts) : font(fonts.regular, fonts.bold) {}

    ModelLibrary models;
    FontAtlas font;
};

}  // namespace client
