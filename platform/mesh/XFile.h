// Reading DirectX .x mesh files (text and binary encodings; compressed ones are refused) into one MeshData.
//
// What is read: every Mesh in the file, top level or inside a Frame hierarchy, with its MeshNormals,
// MeshTextureCoords and MeshMaterialList (materials inline or referenced by name, each with its TextureFilename).
// All meshes collapse into one: a mesh inside frames is moved by the product of its FrameTransformMatrix records,
// innermost first, and the materials of the meshes follow one another. Faces with more than three corners become
// fans; a corner whose normal index differs from the one its position was first used with gets a vertex of its
// own. Template declarations and data objects the game does not use are skipped.
//
// Bad input (truncated, malformed, counts that do not match, indices out of range, non-finite numbers, nesting
// deeper than any real file) fails with a one-line reason. Nothing is sized from a count in the file, so memory
// stays proportional to the data actually present.
#pragma once

#include "platform/mesh/MeshData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Parses the bytes of a .x file. On failure returns false with `error` set; `mesh` is then unspecified.
bool ReadXFile(std::string_view file, MeshData& mesh, std::string& error);

// The largest .x file LoadXFile reads: the largest mesh the game has, a stage's ground, runs to about ten
// megabytes of text.
inline constexpr std::uint64_t kLargestXFile = std::uint64_t{128} << 20;

// Reads the file at `path` (opened through the game's file lookup) and parses it as ReadXFile does; a file that
// cannot be read (or is over kLargestXFile bytes) fails with ReadWholeFile's reason.
bool LoadXFile(const std::string& path, MeshData& mesh, std::string& error);

}  // namespace plat
