#pragma once

#include "client/gl/GlTexture.h"
#include "client/gl/RenderTarget.h"
#include "client/models/ModelLibrary.h"
#include "client/render/DrawList.h"
#include "client/render/PortraitTiles.h"

namespace client {

class MeshPass;

// Renders model pictures into the portrait atlas that UI images sample: each queued view is drawn
// once, multisampled, standing in a three-quarter view that fits its bounds, on a clear background.
// Needs a current OpenGL context; leaves the framebuffer and viewport for the caller to set again.
class ModelPortraits {
public:
    ModelPortraits();
    ModelPortraits(const ModelPortraits&) = delete;
    ModelPortraits& operator=(const ModelPortraits&) = delete;
    ~ModelPortraits();

    PortraitTiles& Tiles() { return tiles; }
    const PortraitTiles& Tiles() const { return tiles; }
    const GlTexture& Atlas() const { return atlas; }
    // Draws every queued picture, then empties the queue.
    void RenderQueued(MeshPass& meshes, ModelLibrary& models);

private:
    void Render(const PortraitTiles::Pending& pending, MeshPass& meshes, ModelLibrary& models);

    PortraitTiles tiles;
    GlTexture atlas;
    unsigned atlasFramebuffer = 0;
    RenderTarget tile;
    DrawList list;
};

}  // namespace client
