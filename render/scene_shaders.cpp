#include "render/scene_shaders.h"

namespace render {

const char* const SceneShaders::kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Fog modes: 0 off, 1 linear (clear at the camera, full at 1 / density), 2 exponential,
// 3 exponential squared.
const char* const SceneShaders::kSurfaceFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
void main() {
    vec4 c = uColor * vColor;
    if (uTextured == 1) c *= texture(uTexture, vUv);
    if (uLit == 1) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uFogMode > 0) {
        float d = length(vWorld - uCameraPosition);
        float clearness;
        if (uFogMode == 1) clearness = clamp(1.0 - d * uFogDensity, 0.0, 1.0);
        else if (uFogMode == 2) clearness = exp(-uFogDensity * d);
        else clearness = exp(-(uFogDensity * d) * (uFogDensity * d));
        c.rgb = mix(uFogColor, c.rgb, clearness);
    }
    fragColor = c;
}
)";

const char* const SceneShaders::kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle covering the viewport.
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vNdc = corners[gl_VertexID];
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

const char* const SceneShaders::kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uHalfExtents;
uniform int uOrthographic;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec3 dir = uOrthographic == 1 ? uForward
                                  : normalize(uForward + vNdc.x * uHalfExtents.x * uRight + vNdc.y * uHalfExtents.y * uUp);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.6)) : mix(uHorizon, uGround, clamp(-h * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace render
