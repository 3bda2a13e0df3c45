#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "client/models/ModelLibrary.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "client/text/MaskMipmaps.h"
#include "engine/ui/PictureCatalog.h"

namespace client {

// What the renderer draws with that needs no OpenGL to build: the procedural models, the picture
// catalog and the packed font with the catalog's icons, and the font's texture with its mipmaps. Built on any
// thread, so that start-up can make them while the window and its context open.
class RenderAssets {
public:
    // Throws std::runtime_error when a font file cannot be read.
    RenderAssets(const FontFiles::Paths& fonts, engine::PictureCatalog pictureCatalog)
        : pictures(std::move(pictureCatalog)), font(fonts, pictures.Glyphs()), fontTexture(FontTexels(font)) {
        font.ReleaseImages();
    }

    ModelLibrary models;
    engine::PictureCatalog pictures;
    FontAtlas font;
    // The font's coverage and reach side by side, so that a rimmed glyph needs one look-up; its
    // mipmaps made here rather than by the driver on the context's thread. The renderer takes it
    // and lets it go once uploaded.
    MaskMipmaps fontTexture;

private:
    static MaskMipmaps FontTexels(const FontAtlas& font) {
        std::vector<std::uint8_t> texels(font.Image().size() * 2);
        for (std::size_t i = 0; i < font.Image().size(); ++i) {
            texels[2 * i] = font.Image()[i];
            texels[2 * i + 1] = font.Reach()[i];
        }
        return MaskMipmaps(font.ImageSize(), std::move(texels), 2);
    }
};

}  // namespace client
