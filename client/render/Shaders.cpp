#include "client/render/Shaders.h"

namespace client {

// Per-instance data lives in a buffer texture: bone matrices (4 texels each), then one record per
// instance (three material colours, then the bone base and grey amount), so a whole run of one model
// is one instanced draw. Lighting is per vertex: the models are low-poly, and it leaves the pixels
// almost nothing to do.
const char* const Shaders::kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aTint;
layout(location = 3) in vec2 aSlotBone;
uniform samplerBuffer uInstances;
uniform int uFirstRecord;
uniform mat4 uViewProjection;
uniform vec3 uTowardsLight;
uniform vec3 uTowardsCamera;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#ifndef COLOUR_INTERPOLATION
#define COLOUR_INTERPOLATION smooth
#endif
COLOUR_INTERPOLATION out vec3 vColour;

void main() {
    int record = uFirstRecord + gl_InstanceID * 4;
    vec4 params = texelFetch(uInstances, record + 3);
    int bone = int(params.x) + int(aSlotBone.y) * 4;
    mat4 model = mat4(texelFetch(uInstances, bone), texelFetch(uInstances, bone + 1),
                      texelFetch(uInstances, bone + 2), texelFetch(uInstances, bone + 3));
    int slot = int(aSlotBone.x);
    vec3 albedo = aTint;
    if (slot < 3) albedo *= texelFetch(uInstances, record + slot).rgb;

    // The cofactor matrix keeps normals right under non-uniform scale (cells are stretched flat).
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactor * aNormal * sign(dot(m[0], cross(m[1], m[2]))));
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    // A faint rim lifts silhouettes off the board at phone size.
    float edge = 1.0 - max(dot(n, uTowardsCamera), 0.0);
    vec3 colour = albedo * (ambient + uLightColour * diffuse) + vec3(edge * edge * edge * 0.18);
    float luma = dot(colour, vec3(0.299, 0.587, 0.114));
    vColour = mix(colour, vec3(luma * 0.8), params.y);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const Shaders::kMeshFragment = R"(#version 330 core
#ifndef COLOUR_INTERPOLATION
#define COLOUR_INTERPOLATION smooth
#endif
COLOUR_INTERPOLATION in vec3 vColour;
out vec4 fragColour;

void main() {
    fragColour = vec4(vColour, 1.0);
}
)";

const char* const Shaders::kMeshOrthographicDefines = "#define COLOUR_INTERPOLATION noperspective\n";

const char* const Shaders::kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aLocalHalf;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aShape;
layout(location = 4) in vec2 aUv;
uniform mat4 uMatrix;
out vec4 vLocalHalf;
out vec4 vColour;
flat out vec2 vShape;
out vec2 vUv;

void main() {
    vLocalHalf = aLocalHalf;
    vColour = aColour;
    vShape = aShape;
    vUv = aUv;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const Shaders::kQuadFlatFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;

void main() {
    fragColour = vColour;
}
)";

// A rounded box (a disc when the radius is half the side): anti-aliased over one pixel whatever the
// units, and faded inwards over `softness` shape units.
const char* const Shaders::kQuadShapeFragment = R"(#version 330 core
in vec4 vLocalHalf;
in vec4 vColour;
flat in vec2 vShape;
out vec4 fragColour;

void main() {
    vec2 halfSize = vLocalHalf.zw;
    float radius = vShape.x;
    vec2 q = abs(vLocalHalf.xy) - halfSize + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float pixel = max(fwidth(d), 1e-5);
    float coverage = clamp(0.5 - d / pixel, 0.0, 1.0) * smoothstep(0.0, vShape.y + 1e-5, 0.5 * pixel - d);
    fragColour = vec4(vColour.rgb, vColour.a * coverage);
}
)";

// A glyph, and where it has a rim, the letter laid over the coverage grown by the rim's width: the
// atlas's second channel says how far each texel lies from the ink.
const char* const Shaders::kQuadGlyphFragment = R"(#version 330 core
in vec4 vLocalHalf;
in vec4 vColour;
flat in vec2 vShape;
in vec2 vUv;
uniform sampler2D uAtlas;
uniform float uReachRange;
out vec4 fragColour;

void main() {
    vec2 texel = texture(uAtlas, vUv).rg;
    float letter = vColour.a * texel.r;
    float rim = vShape.x;
    if (rim <= 0.0) {
        fragColour = vec4(vColour.rgb, letter);
        return;
    }
    float rimTexels = rim * float(textureSize(uAtlas, 0).x);
    float grown = max(texel.r, clamp(rimTexels + 0.5 - texel.g * uReachRange, 0.0, 1.0));
    vec4 rimColour = vLocalHalf;
    float under = rimColour.a * grown * (1.0 - letter);
    float alpha = letter + under;
    vec3 colour = alpha > 0.0 ? (vColour.rgb * letter + rimColour.rgb * under) / alpha : vColour.rgb;
    fragColour = vec4(colour, alpha);
}
)";

// A rendered picture. The atlas holds colour multiplied by coverage (a multisampled edge resolves so),
// turned back into colour and coverage for the usual blending.
const char* const Shaders::kQuadPictureFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uPictures;
out vec4 fragColour;

void main() {
    vec4 texel = texture(uPictures, vUv);
    vec3 colour = texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0);
    fragColour = vec4(colour, texel.a) * vColour;
}
)";

}  // namespace client
