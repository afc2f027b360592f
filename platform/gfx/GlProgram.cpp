// GLSL program building shared by the fixed-function stage, effects and the sprite batch.
#include "platform/gfx/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace plat::gl {

const char* const kVertexPrelude = R"(#version 330 core
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec2 inTexCoord;
uniform vec4 vd_Viewport;
vec4 vd_ScreenToClip(vec4 p) {
    float w = p.w != 0.0 ? 1.0 / p.w : 1.0;
    vec2 ndc = vec2((p.x - vd_Viewport.x) / vd_Viewport.z * 2.0 - 1.0,
                    1.0 - (p.y - vd_Viewport.y) / vd_Viewport.w * 2.0);
    return vec4(ndc * w, p.z * w, w);
}
#define main vd_StageMain
#line 1
)";

const char* const kVertexEpilogue = R"(
#undef main
void main() {
    vd_StageMain();
    // Render targets are stored top row first, and GL's depth range is -1..1.
    gl_Position = vec4(gl_Position.x, -gl_Position.y, 2.0 * gl_Position.z - gl_Position.w, gl_Position.w);
}
)";

// The toon shader's shadow filter gathers its sixteen shadow-map texels four at a time.
const char* const kFragmentPrelude = R"(#version 330 core
#extension GL_ARB_texture_gather : enable
#line 1
)";

namespace {

// The info log of a shader or a program, read through that object kind's two query functions.
template <typename GetParameter, typename GetLog>
std::string InfoLog(unsigned object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, text.data());
    return text.data();
}

Shader CompileStage(GLenum kind, const std::string& source, std::string* log) {
    Shader shader = Shader::Adopt(glCreateShader(kind));
    const char* text = source.c_str();
    glShaderSource(shader.Get(), 1, &text, nullptr);
    glCompileShader(shader.Get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *log += (kind == GL_VERTEX_SHADER ? "vertex stage:\n" : "fragment stage:\n") +
            InfoLog(shader.Get(), glGetShaderiv, glGetShaderInfoLog);
        return {};
    }
    return shader;
}

}  // namespace

Program BuildProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* log) {
    const Shader vs = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
    const Shader fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!vs || !fs) return {};
    Program program = Program::Adopt(glCreateProgram());
    glAttachShader(program.Get(), vs.Get());
    glAttachShader(program.Get(), fs.Get());
    glLinkProgram(program.Get());
    // The shaders are deleted when this returns; GL keeps them until the program that holds them goes.
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        *log += "link:\n" + InfoLog(program.Get(), glGetProgramiv, glGetProgramInfoLog);
        return {};
    }
    return program;
}

}  // namespace plat::gl
