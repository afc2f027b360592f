// The post effect's two full-screen passes over the 1280x720 scene picture.
// ShockBlurTech: a radial blur toward the centre g_CenterTexel (screen units 0..1, origin top left) whose
// length grows with g_BlurPower (0: the picture passes through exactly; 1: an explosion at the camera).
// NormalTech: the plain copy onto the back buffer, tinted by Color.
@common
uniform sampler2D InputTex;
uniform float g_BlurPower = 0.0;
uniform vec2 g_CenterTexel = vec2(0.5, 0.5);
uniform vec4 TexelSize = vec4(0.00078125, 0.00138889, 0.0, 0.0);
uniform vec4 Color = vec4(1.0, 1.0, 1.0, 1.0);

@vertex FullScreen
out vec2 uv;
void main() {
    gl_Position = vd_ScreenToClip(inPosition);
    uv = inTexCoord;
}

@fragment Blur
in vec2 uv;
out vec4 color;
void main() {
    // The pass runs every frame: without a blur the picture must come through untouched.
    if (g_BlurPower <= 0.0) {
        color = vec4(texture(InputTex, uv).rgb, 1.0);
        return;
    }
    vec2 step = (g_CenterTexel - uv) * g_BlurPower * 0.15 / 12.0;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 12; ++i) sum += texture(InputTex, uv + step * float(i)).rgb;
    color = vec4(sum / 12.0, 1.0);
}

@fragment Copy
in vec2 uv;
out vec4 color;
void main() {
    color = vec4(texture(InputTex, uv).rgb * Color.rgb, 1.0);
}

@sampler InputTex MinFilter=Linear MagFilter=Linear MipFilter=None AddressU=Clamp AddressV=Clamp

@technique ShockBlurTech
@pass P0 vertex=FullScreen fragment=Blur
DepthEnable = false
DepthWrite = false
StencilEnable = false
AlphaBlendEnable = false
CullMode = None

@technique NormalTech
@pass P0 vertex=FullScreen fragment=Copy
DepthEnable = false
DepthWrite = false
StencilEnable = false
AlphaBlendEnable = false
CullMode = None
