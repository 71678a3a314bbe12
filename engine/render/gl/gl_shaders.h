// GLSL ES 3.00 sources of the renderer's programs (they run on phones and in WebGL2 as well).
#pragma once

namespace eng::gl::shaders {

// Lit meshes. Attributes: 0 position, 1 normal, 2 uv, 3 colour. A soft key light with a wrapped
// falloff, a dim fill from the other side, a sky/ground ambient, a gentle specular and an
// optional rim. Lights are white so a plain colour keeps its tone.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsSize;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vLocal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vLocal = (aPosition - uBoundsMin) / max(uBoundsSize, vec3(1e-4));
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vLocal;
uniform vec4 uColor;
uniform float uRainbow;
uniform float uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uFillDir;
uniform float uSpecular;
uniform float uRim;
out vec4 fragColor;
vec3 hsv(float h, float s, float v) {
    vec3 k = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return v * mix(vec3(1.0), k, s);
}
// At medium precision a unit vector's dot products stray past 1, and a vanishing vector
// normalises to NaN; either shows as a black speck, so lighting terms are kept in range.
vec3 unit(vec3 x, vec3 fallback) {
    float l = length(x);
    return l > 1e-4 ? x / l : fallback;
}
void main() {
    vec4 base = uColor * vColor;
    if (uRainbow > 0.5) {
        float h = fract(vLocal.y * 0.8 + vLocal.x * 0.2);
        base.rgb = hsv(h, 0.55, 1.0) * vColor.rgb;
    }
    if (uUseTexture > 0.5) base *= texture(uTexture, vUv);
    vec3 v = unit(uCameraPos - vWorld, vec3(0.0, 0.0, -1.0));
    vec3 n = unit(vNormal, v);
    float key = clamp((dot(n, uKeyDir) + 0.35) / 1.35, 0.0, 1.0);
    float fill = clamp((dot(n, uFillDir) + 0.5) / 1.5, 0.0, 1.0);
    vec3 ambient = mix(vec3(0.26), vec3(0.38), 0.5 + 0.5 * n.y);
    vec3 colour = base.rgb * (ambient + vec3(0.58) * key + vec3(0.18) * fill);
    if (uSpecular > 0.0) {
        vec3 h = unit(uKeyDir + v, n);
        colour += vec3(0.16 * uSpecular) * pow(clamp(dot(n, h), 0.0, 1.0), 24.0);
    }
    if (uRim > 0.0) {
        float edge = clamp(1.0 - dot(n, v), 0.0, 1.0);
        float r = edge * edge * edge * uRim;
        colour += base.rgb * r + vec3(0.25 * r);
    }
    fragColor = vec4(clamp(colour, 0.0, 1.0), base.a);
}
)";

// Outline hulls and stencil masks: the surface grown by uWidth pixels on screen along the
// welded (smooth) normals in attribute 4, in one flat colour.
inline constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aOutlineNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 clip = uViewProj * world;
    if (uWidth > 0.0) {
        vec4 ahead = uViewProj * vec4(world.xyz + normalize(uNormalMatrix * aOutlineNormal) * 0.01, 1.0);
        vec2 d = ahead.xy / ahead.w - clip.xy / clip.w;
        float len = length(d);
        if (len > 1e-7) clip.xy += d / len * (uWidth * 2.0 / uViewport) * clip.w;
    }
    gl_Position = clip;
}
)";

inline constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Soft shadow blobs: a unit quad in the xz plane, darkest at its centre.
inline constexpr const char* kBlobVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aCorner * 2.0;
    gl_Position = uViewProj * (uModel * vec4(aCorner.x, 0.0, aCorner.y, 1.0));
}
)";

inline constexpr const char* kBlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float d = length(vUv);
    fragColor = vec4(0.1, 0.08, 0.12, uStrength * (1.0 - smoothstep(0.2, 1.0, d)));
}
)";

// Camera-facing particle quads, one instance per particle: attribute 0 the corner (static),
// 1 centre, 2 size and rotation (radians), 3 colour.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec2 aSizeRotation;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    float c = cos(aSizeRotation.y), s = sin(aSizeRotation.y);
    vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * aSizeRotation.x;
    vec3 world = aCenter + uCameraRight * q.x + uCameraUp * q.y;
    vUv = aCorner + 0.5;
    vColor = aColor;
    vDepth = dot(world - uCameraPos, uCameraForward);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform float uUseTexture;
uniform sampler2D uTexture;
uniform float uSoftness;
uniform float uNearFade;
uniform float uNear;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTexture > 0.5) {
        c *= texture(uTexture, vUv);
    } else {
        float d = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(1.0 - uSoftness, 1.0, d);
    }
    if (uNearFade > 0.5) c.a *= clamp((vDepth - uNear) / 0.5, 0.0, 1.0);
    fragColor = c;
}
)";

// Overlay UI in screen pixels. Attributes: 0 position, 1 uv, 2 colour, 3 mode (x: alpha from the
// red channel, for glyph atlases; y: greyscale).
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode.xy;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 c = (vMode.x > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t) * vColor;
    if (vMode.y > 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)) * 0.9);
    fragColor = c;
}
)";

}  // namespace eng::gl::shaders
