// Toon shading of every mesh in the main pass: the subset's texture and colour lit through a three-band ramp,
// a stepped highlight, soft shadows from the shadow map, up to ten warm point lights (muzzle flashes, shells in
// flight), a cube-map reflection on vehicles, the gun's overheat glow and the grey out-of-area mode.
// Positions are row vectors: v * mW * mV * mP.
@common
uniform mat4 mW = mat4(1.0);
uniform mat4 mV = mat4(1.0);
uniform mat4 mP = mat4(1.0);
uniform mat4 mLightVP = mat4(1.0);
uniform vec3 CamPos = vec3(0.0, 0.0, 0.0);
// The direction the light travels.
uniform vec3 LightDir = vec3(-0.857493, -0.514496, 0.0);
uniform vec4 LightColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 LightAmbient = vec4(0.8, 0.8, 0.8, 1.0);
uniform vec4 LightSpecular = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 MateDiffuse = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 MateSpecular = vec4(0.0, 0.0, 0.0, 0.0);
uniform float MateSpePower = 0.0;
uniform float RefPower = 0.0;
uniform float OverHeatCol = 0.0;
uniform float TexUV_Y = 0.0;
uniform bool GrayFlg = false;
// False for a draw that lies wholly outside the light's box, where every point counts as lit.
uniform bool ShadowLookup = true;
// True computes every term, even those that add nothing (a black highlight), as the old drawing path did.
uniform bool AllTerms = false;
uniform vec3 PointLightPos[10];
uniform float PointLightFlg[10];
uniform sampler2D MateDiffuseTex;
uniform sampler2D ToonTex;
uniform sampler2D ShadowTex;
uniform samplerCube CubeTex;

@vertex Toon
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
out vec4 lightPosition;
void main() {
    vec4 world = vec4(inPosition.xyz, 1.0) * mW;
    worldPosition = world.xyz;
    worldNormal = (vec4(inNormal, 0.0) * mW).xyz;
    texCoord = inTexCoord + vec2(0.0, TexUV_Y);
    lightPosition = world * mLightVP;
    gl_Position = world * mV * mP;
}

@fragment Toon
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
in vec4 lightPosition;
out vec4 color;

const float kShadowBias = 0.004;
const float kShadowTexel = 1.0 / 1024.0;
const float kPointLightReach = 15.0;
const vec3 kPointLightColor = vec3(1.0, 0.7, 0.3) * 0.6;
const vec3 kOverheatColor = vec3(1.0, 0.28, 0.06);

// 1 where the light reaches the point, 0 in full shadow. The depth tests of the 4x4 texels around the point
// are weighted as a 3x3-texel box filter placed exactly at it, so shadow edges blend over about three texels
// without steps. Outside the light's box (sky, far terrain) everything counts as lit.
float LitInBox(float facing) {
    vec3 p = lightPosition.xyz / lightPosition.w;
    vec2 uv = vec2(0.5 + 0.5 * p.x, 0.5 - 0.5 * p.y);
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0 || p.z < 0.0 || p.z > 1.0) {
        return 1.0;
    }
    // Surfaces turned away from the light need more bias to stay clear of their own depth.
    float depth = p.z - kShadowBias * (2.0 - facing);
    vec2 texel = uv / kShadowTexel - 0.5;
    vec2 first = floor(texel);
    vec2 f = texel - first;
    float lit = 0.0;
    // Each gather reads the 2x2 texels around a texel corner, in the order (low u, high v), (high u, high v),
    // (high u, low v), (low u, low v); four gathers cover the 4x4 texels.
    for (int y = 0; y < 2; ++y) {
        vec2 wy = y == 0 ? vec2(1.0 - f.y, 1.0) : vec2(1.0, f.y);
        for (int x = 0; x < 2; ++x) {
            vec2 wx = x == 0 ? vec2(1.0 - f.x, 1.0) : vec2(1.0, f.x);
            vec4 stored = textureGather(ShadowTex, (first + vec2(2 * x, 2 * y)) * kShadowTexel);
            vec4 weight = vec4(wx.x * wy.y, wx.y * wy.y, wx.y * wy.x, wx.x * wy.x);
            lit += dot(step(vec4(depth), stored), weight);
        }
    }
    return lit / 9.0;
}

// A draw wholly outside the light's box skips the lookup: the loop's count is a uniform, so it costs nothing.
float Lit(float facing) {
    float lit = 1.0;
    for (int i = 0; i < (ShadowLookup ? 1 : 0); ++i) {
        lit = LitInBox(facing);
    }
    return lit;
}

// The stepped highlight; left out for a black specular colour (the sky, the ground), where it adds nothing.
vec3 Highlight(vec3 normal, vec3 toLight, vec3 toEye, float lit) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < (AllTerms || MateSpecular.rgb != vec3(0.0) ? 1 : 0); ++i) {
        vec3 halfway = normalize(toLight + toEye);
        float highlight = pow(max(dot(normal, halfway), 0.0), max(MateSpePower, 1.0));
        sum = MateSpecular.rgb * LightSpecular.rgb * smoothstep(0.45, 0.55, highlight) * lit;
    }
    return sum;
}

// The index of the first lit slot from i on, 10 when none is left. The lit slots are found by loop control on
// uniforms alone, so a frame without point lights pays nothing for them.
int NextPointLight(int i) {
    while (i < 10 && PointLightFlg[i] != 1.0) {
        ++i;
    }
    return i;
}

vec3 PointLights(vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = NextPointLight(0); i < 10; i = NextPointLight(i + 1)) {
        vec3 toLight = PointLightPos[i] - worldPosition;
        float fade = clamp(1.0 - length(toLight) / kPointLightReach, 0.0, 1.0);
        float facing = 0.35 + 0.65 * max(dot(normal, normalize(toLight)), 0.0);
        sum += kPointLightColor * fade * fade * facing;
    }
    return sum;
}

// The cube map's reflection mixed in by RefPower. Only vehicles reflect: the loop, whose count is a uniform,
// leaves the fetch out for everything else.
vec3 Reflect(vec3 result, vec3 normal, vec3 toEye) {
    for (int i = 0; i < (RefPower > 0.0 ? 1 : 0); ++i) {
        vec3 reflected = texture(CubeTex, reflect(-toEye, normal)).rgb;
        result = mix(result, reflected, min(RefPower, 1.0));
    }
    return result;
}

void main() {
    vec3 normal = normalize(worldNormal);
    vec3 toLight = -normalize(LightDir);
    vec3 toEye = normalize(CamPos - worldPosition);
    vec4 base = texture(MateDiffuseTex, texCoord) * MateDiffuse;

    float facing = dot(normal, toLight);
    // The ramp is sampled clamped (see its sampler): it must not wrap round to the dark end.
    float toon = texture(ToonTex, vec2(0.5 * facing + 0.5, 0.5)).r;
    float lit = Lit(max(facing, 0.0));
    float shadow = 0.5 + 0.5 * lit;
    vec3 lighting = 0.55 * LightAmbient.rgb + 0.55 * LightColor.rgb * toon * shadow;
    vec3 result = base.rgb * lighting;

    result += Highlight(normal, toLight, toEye, lit);

    result += base.rgb * PointLights(normal);

    result = Reflect(result, normal, toEye);

    float heat = clamp(OverHeatCol, 0.0, 1.0);
    result = mix(result, kOverheatColor, heat * 0.75) + kOverheatColor * heat * heat * 0.5;

    if (GrayFlg) {
        result = vec3(dot(result, vec3(0.299, 0.587, 0.114)));
    }
    color = vec4(result, 1.0);
}

@sampler ToonTex MinFilter=Linear MagFilter=Linear MipFilter=None AddressU=Clamp AddressV=Clamp
@sampler ShadowTex MinFilter=Point MagFilter=Point MipFilter=None AddressU=Clamp AddressV=Clamp
@sampler CubeTex MinFilter=Linear MagFilter=Linear MipFilter=Linear AddressU=Clamp AddressV=Clamp AddressW=Clamp

@technique Tech
@pass P0 vertex=Toon fragment=Toon
