// Compiling and linking GLSL programs (internal to platform/gfx), and the vertex-stage conventions every
// program of the device shares.
#pragma once

#include <string>

#include "platform/gfx/GlObject.h"

namespace plat::gl {

// Attribute locations shared by every program and every vertex layout.
enum AttributeLocation : unsigned { kPosition = 0, kNormal = 1, kColor = 2, kTexCoord = 3 };

// GLSL declarations put in front of every vertex stage: `inPosition` (vec4; w = 1 for 3D positions, the
// reciprocal w for pre-transformed ones), `inNormal`, `inColor`, `inTexCoord`, the `vd_Viewport` uniform
// (x, y, width, height) that the device sets on every draw, and `vd_ScreenToClip` for pre-transformed positions.
// The stage's own `main` writes clip coordinates in the game's convention (depth 0..1, y up); the device's
// wrapper turns them into GL's.
extern const char* const kVertexPrelude;
// Appended after the vertex stage's source: the wrapper `main`.
extern const char* const kVertexEpilogue;
extern const char* const kFragmentPrelude;

// Links a program from the two stage sources (preludes already included by the caller); empty, with the
// compiler's text in `log`, on failure.
Program BuildProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* log);

}  // namespace plat::gl
