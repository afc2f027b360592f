// The shadow pass: the light-space depth of every caster, v * mW * mLV * mLP (orthographic, 0 near to 1 far),
// into the red channel of an R32F target cleared to 1. TestShader02.fx compares against it through mLightVP.
// No blending (the red channel must hold the depth as written), no culling (thin and open meshes cast too).
// MeshTex is accepted and ignored (a declared uniform stays a parameter even when no pass reads it): subsets
// without a texture pass none, and nothing is cut out by alpha.
@common
uniform mat4 mLV = mat4(1.0);
uniform mat4 mLP = mat4(1.0);
uniform mat4 mW = mat4(1.0);
uniform sampler2D MeshTex;

@vertex Depth
out float depth;
void main() {
    gl_Position = vec4(inPosition.xyz, 1.0) * mW * mLV * mLP;
    depth = gl_Position.z / gl_Position.w;
}

@fragment Depth
in float depth;
out vec4 color;
void main() { color = vec4(depth, 0.0, 0.0, 1.0); }

@technique Tech
@pass P0 vertex=Depth fragment=Depth
AlphaBlendEnable = false
DepthEnable = true
DepthWrite = true
CullMode = None
