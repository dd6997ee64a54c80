// ShaderSources: the GLSL ES 3.00 programs of the renderer: lit meshes (a key light with a shadow
// map, point lights, gloss, emission, pips), shadow depth, and flat sprites and text.
#pragma once

// Holds the shader text for three passes that feed one another. The depth pair fills the shadow
// map from the light, the mesh pair lights surfaces and compares them with that map, and the
// sprite pair draws flat textured shapes. Uniform names and attribute locations are the contract
// with the code that sets them. The mesh shader writes this limit as a literal 8 in its two light
// arrays, so change all three together, and keep uPointCount within it because the loop trusts
// that count.
inline constexpr int MaxPointLights = 8;

// The world position is worked out once and serves the lighting, the shadow lookup and the screen
// position, so the three agree. The normal has a matrix of its own because a model matrix with
// uneven scale would tilt it off the surface; its length is left to the fragment shader, since
// interpolation changes it anyway. vShadow is passed on undivided, and KeyVisibility divides by w
// for each fragment.
inline constexpr const char* MeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv * uUvScale;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// KeyVisibility returns the lit share, 0 to 1, and counts points outside the map as lit. Its bias
// grows from 0.0015 facing the key to 0.0045 edge-on, where a surface would otherwise shadow
// itself. uKeyToward must have unit length, as it is used in dot products without normalizing. The
// normal is flipped for back faces only after the pattern's plane is chosen, which abs() makes
// harmless. Gloss 0 to 1 moves the shininess from 8 to 96 and the highlight's share from 0.08 to
// 0.68. A point light fades with the square: at half its range it gives a quarter.
inline constexpr const char* MeshFragmentShader = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;
uniform sampler2D uTexture;
// 0: the texture multiplies the colour. 1: its red channel marks pips of uPipInk. 2: it is a
// die's painted skin, its alpha how glossy. 3: it is a painted pattern laid on the world's planes,
// repeating every uPatternTile units.
uniform int uSurface;
uniform vec4 uPipInk;
uniform float uPatternTile;
uniform vec3 uKeyToward;
uniform vec3 uKeyColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPosition;
uniform int uPointCount;
uniform vec3 uPointPositions[8];
uniform vec4 uPointColors[8];
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadowsOn;
out vec4 fragColor;

float KeyVisibility(vec3 normal) {
    if (uShadowsOn == 0) {
        return 1.0;
    }
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    float bias = 0.0015 + 0.003 * (1.0 - clamp(dot(normal, uKeyToward), 0.0, 1.0));
    // Each tap is already a bilinear comparison of four texels. Eight taps on a turned lattice
    // over five texels, each alone in its row and its column of the lattice, so that an edge
    // along either axis meets eight evenly spaced taps: as soft as a 4 x 4 grid, at half the
    // reads.
    float z = p.z - bias;
    vec2 t = vec2(uShadowTexel * (5.0 / 7.0));
    vec2 a = vec2(-3.5, -2.5) * t;
    vec2 b = vec2(-2.5, 0.5) * t;
    vec2 c = vec2(-1.5, 3.5) * t;
    vec2 d = vec2(-0.5, -1.5) * t;
    float lit = texture(uShadowMap, vec3(p.xy + a, z)) + texture(uShadowMap, vec3(p.xy - a, z)) +
                texture(uShadowMap, vec3(p.xy + b, z)) + texture(uShadowMap, vec3(p.xy - b, z)) +
                texture(uShadowMap, vec3(p.xy + c, z)) + texture(uShadowMap, vec3(p.xy - c, z)) +
                texture(uShadowMap, vec3(p.xy + d, z)) + texture(uShadowMap, vec3(p.xy - d, z));
    return lit * 0.125;
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor;
    float glossShare = 1.0;
    // One texture read whatever the surface: a software rasterizer runs every side of a branch,
    // and a filtered read is among the dearest things the shader does.
    vec2 uv = vUv;
    if (uSurface == 3) {
        // Each point takes the plane that its surface faces most, so the grain runs along boards.
        vec3 facing = abs(n);
        uv = (facing.y >= max(facing.x, facing.z) ? vWorld.xz
              : facing.x >= facing.z              ? vWorld.zy
                                                  : vWorld.xy) /
             uPatternTile;
    }
    vec4 texel = texture(uTexture, uv);
    if (uSurface == 3 || uSurface == 2) {
        base.rgb = texel.rgb;
    } else if (uSurface == 1) {
        base.rgb = mix(base.rgb, uPipInk.rgb, texel.r);
    } else {
        base *= texel;
    }
    if (uSurface == 2) {
        glossShare = texel.a;
    }
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float gloss = uGloss * glossShare;
    float shininess = mix(8.0, 96.0, gloss);
    float specularShare = 0.08 + 0.6 * gloss;

    vec3 light = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float keyDiffuse = max(dot(n, uKeyToward), 0.0);
    float visible = KeyVisibility(n);
    vec3 keyHalf = normalize(uKeyToward + toEye);
    vec3 specular = uKeyColor * pow(max(dot(n, keyHalf), 0.0), shininess) * specularShare *
                    visible * step(0.0, keyDiffuse);
    light += uKeyColor * keyDiffuse * visible;
    // Bounded by the count rather than by 8: a loop of known length is unrolled, and the
    // driver's compiler then works on eight copies of the lights' code at the first frame.
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositions[i] - vWorld;
        float distance = length(toLight);
        // Out of its range a light adds exactly nothing, so its lighting is not worked out.
        if (distance >= uPointColors[i].w) {
            continue;
        }
        float fade = clamp(1.0 - distance / uPointColors[i].w, 0.0, 1.0);
        fade *= fade;
        vec3 l = toLight / max(distance, 1e-4);
        float diffuse = max(dot(n, l), 0.0);
        light += uPointColors[i].rgb * diffuse * fade;
        specular += uPointColors[i].rgb * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) *
                    specularShare * fade;
    }
    // Polished surfaces mirror a little of the sky at grazing angles.
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
    specular += uSky * fresnel * gloss * 0.45;
    fragColor = vec4(base.rgb * light + specular + uEmission, base.a);
}
)";

// The matrix must hold the same light view and projection as the mesh shader's
// uLightViewProjection, times the model; otherwise the stored depths and the compared ones belong
// to different spaces. Position sits at location 0 as in the mesh shader, and the other attributes
// are not read.
inline constexpr const char* DepthVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() {
    gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0);
}
)";

// Only the depth that the rasterizer writes matters here: ShadowMap sets its draw buffer to none,
// so this colour goes nowhere.
inline constexpr const char* DepthFragmentShader = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// The UV is at location 1, where meshes have their normal, so sprites need a vertex layout of
// their own.
inline constexpr const char* SpriteVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// For glyphs, coverage becomes the alpha of a white texel, so the tint alone gives the text its
// colour. Greying squeezes the range as well as removing the hue: black goes to 0.1 and white to
// 0.9. The discard drops alpha of one step in 255 (about 0.0039) or less, so nearly invisible
// pixels write neither colour nor depth.
inline constexpr const char* SpriteFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
// 1: the texture is glyph coverage in its red channel.
uniform int uCoverage;
// 0 for the sprite's own colours, 1 for fully grey.
uniform float uGrey;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uCoverage == 1) {
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    }
    vec4 color = texel * uTint;
    float luminance = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(luminance) * 0.8 + 0.1, uGrey);
    if (color.a < 0.004) {
        discard;
    }
    fragColor = color;
}
)";
