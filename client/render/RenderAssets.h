#pragma once

#include <utility>

#include "client/models/ModelLibrary.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "engine/ui/PictureCatalog.h"

namespace client {

// What the renderer draws with that needs no OpenGL to build: the procedural models, the picture
// catalog and the packed font with the catalog's icons. Built on any thread, so that start-up can make
// them while the window and its context open.
class RenderAssets {
public:
    // Throws std::runtime_error when a font file cannot be read.
    RenderAssets(const FontFiles::Paths& fonts, engine::PictureCatalog pictureCatalog)
        : pictures(std::move(pictureCatalog)), font(fonts, pictures.Glyphs()) {}

    ModelLibrary models;
    engine::PictureCatalog pictures;
    FontAtlas font;
};

}  // namespace client
