#pragma once

#include <glm/glm.hpp>

namespace client {

class MaskMipmaps;

// A texture name; what it holds is set up by its owner (a font atlas, a buffer texture).
class GlTexture {
public:
    explicit GlTexture(unsigned target);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void Bind(int unit) const;
    unsigned Id() const { return id; }

    // An 8-bit image of one or two interleaved channels with its mipmaps, for coverage masks such as
    // glyphs (and what goes with them).
    void UploadMask(const MaskMipmaps& image);
    // Points this buffer texture at a buffer of RGBA 32-bit float texels.
    void AttachBuffer(unsigned buffer);

private:
    unsigned target;
    unsigned id = 0;
};

}  // namespace client
