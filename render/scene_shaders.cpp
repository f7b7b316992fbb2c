#include "render/scene_shaders.h"

#include <string>

namespace render {

// The surface shader comes in variants (SceneShaders::SurfaceVariant) whose sources begin
// with "#define SHADOWS 0|1" and "#define SPOTS 0|1": a software rasteriser pays for every
// value passed from the vertices to the pixels and every branch a pixel could take, so
// a variant carries only what it uses.
//
// Faces are flat, so their light is the same at every corner: it is worked out per vertex
// and the colour leaves the vertex already lit, leaving the rasteriser little to do for
// each pixel. Only the sun's share waits for the pixel where the shadow map says whether
// the sun reaches it (SHADOWS), and the spot lights' pools, far smaller than the faces
// they fall on, are worked out per pixel (SPOTS).
const char* const SceneShaders::kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
uniform int uWorldUv;       // texture coordinates from the world's x and z
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyAmbient;     // added to the ambient on faces that look up
uniform int uWaves;         // water: the surface rises and falls; uv.x is how much foam, uv.y how still
uniform float uTime;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;      // lit by the ambient, and by the sun where no shadow map decides
out float vDistance;  // from the camera, for the fog
#if SHADOWS
uniform mat4 uShadowViewProjection;
uniform float uShadowNormalOffset;
out vec3 vSun;        // the colour the sun adds where it reaches
out vec3 vShadow;
#endif
#if SPOTS
out vec3 vBase;       // the colour unlit, for the spot lights
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = (uWorldUv == 1 ? world.xz : aUv) * uUvTransform.xy + uUvTransform.zw;
    vec4 base = uColor * aColor;
    vec3 normal = normalize(uNormalMatrix * aNormal);
    if (uWaves == 1) {
        // Two swells crossing, on the corners of the water's grid: only the vertices move. They
        // die down in the shallows, where the ground comes up to the surface and a rising swell
        // would poke through it and sink again, white foam patches flickering on the bank; and
        // at the water's rim, which would otherwise rise and fall against the bank behind it.
        float calm = 1.0 - clamp(max(aUv.x, aUv.y), 0.0, 1.0);
        float a = dot(world.xz, vec2(0.36, 0.27)) + uTime * 1.3;
        float b = dot(world.xz, vec2(-0.30, 0.52)) + uTime * 1.9;
        world.y += calm * (0.07 * sin(a) + 0.045 * sin(b));
        vec2 slope = calm * (0.07 * cos(a) * vec2(0.36, 0.27) + 0.045 * cos(b) * vec2(-0.30, 0.52));
        normal = normalize(vec3(-slope.x * 6.0, 1.0, -slope.y * 6.0));
        base = mix(base, vec4(0.95, 0.97, 1.0, 0.9), clamp(aUv.x, 0.0, 1.0));
    }
    vec3 ambient = vec3(1.0);
    vec3 sun = vec3(0.0);
    if (uLit == 1) {
        ambient = uAmbient + uSkyAmbient * (0.5 + 0.5 * normal.y);
        sun = uLightColor * max(dot(normal, -uLightDirection), 0.0);
        if (uWaves == 1) {
            // The sun's glitter on the swell's faces that mirror it towards the camera.
            vec3 toCamera = normalize(uCameraPosition - world.xyz);
            sun += uLightColor * pow(max(dot(reflect(uLightDirection, normal), toCamera), 0.0), 24.0) * 0.8;
        }
    }
#if SHADOWS
    vColor = vec4(base.rgb * ambient, base.a);
    vSun = base.rgb * sun;
    // Pushed off the surface along its normal: no face shadows itself.
    vec4 s = uShadowViewProjection * vec4(world.xyz + normal * uShadowNormalOffset, 1.0);
    vShadow = s.xyz * 0.5 + 0.5;
#else
    vColor = vec4(base.rgb * (ambient + sun), base.a);
#endif
#if SPOTS
    vBase = uLit == 1 ? base.rgb : vec3(0.0);
    vWorld = world.xyz;
    vNormal = normal;
#endif
    vDistance = length(world.xyz - uCameraPosition);
    gl_Position = uViewProjection * world;
}
)";

// Fog modes: 0 off, 1 linear (clear at the camera, full at 1 / density), 2 exponential,
// 3 exponential squared.
const char* const SceneShaders::kSurfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
#if SHADOWS
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#if SPOTS
const int kMaxSpots = 4;
in vec3 vBase;
in vec3 vWorld;
in vec3 vNormal;
uniform int uSpotCount;
uniform vec3 uSpotPosition[kMaxSpots];
uniform vec3 uSpotDirection[kMaxSpots];  // unit, along the beam
uniform vec3 uSpotColor[kMaxSpots];
uniform float uSpotRange[kMaxSpots];
uniform float uSpotCosine[kMaxSpots];    // of half the cone's angle
#endif
void main() {
    vec4 c = vColor;
#if SHADOWS
    c.rgb += vSun * texture(uShadowMap, vShadow);
#endif
#if SPOTS
    vec3 normal = normalize(vNormal);
    vec3 spots = vec3(0.0);
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 toSpot = uSpotPosition[i] - vWorld;
        float d = length(toSpot);
        vec3 l = toSpot / max(d, 1e-4);
        float cone = smoothstep(uSpotCosine[i], mix(uSpotCosine[i], 1.0, 0.35), dot(-l, uSpotDirection[i]));
        float fade = clamp(1.0 - d / uSpotRange[i], 0.0, 1.0);
        spots += uSpotColor[i] * (cone * fade * fade * max(dot(normal, l), 0.0));
    }
    c.rgb += vBase * spots;
#endif
    if (uTextured == 1) c *= texture(uTexture, vUv);
    if (uFogMode > 0) {
        float d = vDistance;
        float clearness;
        if (uFogMode == 1) clearness = clamp(1.0 - d * uFogDensity, 0.0, 1.0);
        else if (uFogMode == 2) clearness = exp(-uFogDensity * d);
        else clearness = exp(-(uFogDensity * d) * (uFogDensity * d));
        c.rgb = mix(uFogColor, c.rgb, clearness);
    }
    fragColor = c;
}
)";

std::string SceneShaders::SurfaceVariant(const char* body, bool shadows, bool spots) {
    return std::string("#version 330 core\n#define SHADOWS ") + (shadows ? "1" : "0") + "\n#define SPOTS " +
           (spots ? "1" : "0") + "\n" + body;
}

// Depth seen from the sun, for the shadow map.
const char* const SceneShaders::kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

const char* const SceneShaders::kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky is a grid over the viewport at the far plane, drawn after the opaque scene so
// only the pixels nothing covers are shaded; its gradient is worked out at the grid's
// corners, the sun's disc and the clouds for each pixel from the direction it looks along.
const char* const SceneShaders::kSkyVertex = R"(#version 330 core
uniform int uColumns;
uniform int uRows;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uHalfExtents;
uniform int uOrthographic;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
out vec3 vDirection;
void main() {
    // Two triangles per cell, cells row by row.
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID % 6;
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    ivec2 at = ivec2(cell % uColumns, cell / uColumns) + corners[corner];
    vec2 ndc = vec2(at) / vec2(uColumns, uRows) * 2.0 - 1.0;
    vec3 dir = uOrthographic == 1 ? uForward
                                  : normalize(uForward + ndc.x * uHalfExtents.x * uRight + ndc.y * uHalfExtents.y * uUp);
    float h = dir.y;
    vColor = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.6)) : mix(uHorizon, uGround, clamp(-h * 4.0, 0.0, 1.0));
    vDirection = dir;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Clouds: two octaves of value noise (baked into uClouds, render/cloud_noise.h, uCloudCells
// cells across) on a plane high above, thinning towards the horizon.
const char* const SceneShaders::kSkyFragment = R"(#version 330 core
in vec3 vColor;
in vec3 vDirection;
out vec4 fragColor;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform float uCloudShift;
uniform sampler2D uClouds;
uniform float uCloudCells;
void main() {
    vec3 dir = normalize(vDirection);
    // No branch: the clouds fade out by the horizon anyway, and a software renderer pays
    // for both sides of one.
    vec2 p = (dir.xz / max(dir.y, 0.02) * 1.5 + vec2(uCloudShift, 0.0)) / uCloudCells;
    float n = texture(uClouds, p).r * 0.65 + texture(uClouds, p * 2.7).r * 0.35;
    float cover = smoothstep(0.55, 0.8, n) * smoothstep(0.02, 0.25, dir.y);
    vec3 c = mix(vColor, vec3(1.0), cover * 0.85);
    // The sun's disc and glow by repeated squaring, near enough to its 900th and 12th
    // powers and much cheaper than pow.
    float s = max(dot(dir, uSunDirection), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s8 = s4 * s4;
    float s1024 = s8 * s8;
    s1024 *= s1024;
    s1024 *= s1024;
    s1024 *= s1024;
    s1024 *= s1024;
    s1024 *= s1024;
    s1024 *= s1024;
    s1024 *= s1024;
    c += uSunColor * (s1024 * 2.0 + s8 * s4 * 0.25);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace render
