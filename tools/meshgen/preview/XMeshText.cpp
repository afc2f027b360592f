/*
 * Reads a text .x mesh into an XMesh with a small recursive reader. ReadXMesh loads the file,
 * checks the header and hands the rest to Tokens, whose position moves forward only. The Read
 * helpers share that one object, so each must consume exactly its own part for the next to start
 * in the right place. Counts in the text say how many values follow. A failure travels up as
 * false, and ReadXMesh turns it into the error message.
 */
#include "XMeshText.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace meshgen {

namespace {

// Tokens: numbers, names, quoted strings and braces; ';' and ',' only separate.
class Tokens {
 public:
  explicit Tokens(std::string text) : text_(std::move(text)) {}

  // Returns false at the end of the text and also for a quoted string that is never closed.
  bool Next(std::string& token) {
    // Runs of separators are skipped as one, so ";;" and ";," mean the same here and list ends are
    // known by their counts alone.
    while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ';' ||
                                   text_[pos_] == ',')) {
      ++pos_;
    }
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '{' || c == '}') {
      token.assign(1, c);
      ++pos_;
      return true;
    }
    if (c == '"') {
      const size_t end = text_.find('"', pos_ + 1);
      if (end == std::string::npos) return false;
      // The quotes stay on the token; ReadMaterial takes them off.
      token = text_.substr(pos_, end - pos_ + 1);
      pos_ = end + 1;
      return true;
    }
    const size_t start = pos_;
    // Braces end a word too, so "Mesh{" gives two tokens.
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) && text_[pos_] != ';' &&
           text_[pos_] != ',' && text_[pos_] != '{' && text_[pos_] != '}') {
      ++pos_;
    }
    token = text_.substr(start, pos_ - start);
    return true;
  }

  bool Number(double& value) {
    std::string token;
    if (!Next(token)) return false;
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    // The whole token must be a number: "12" passes, "12x" does not.
    return end != token.c_str() && *end == '\0';
  }

  bool Float(float& value) {
    double d = 0;
    if (!Number(d)) return false;
    value = static_cast<float>(d);
    return true;
  }

  bool Count(size_t& value) {
    double d = 0;
    if (!Number(d) || d < 0) return false;
    // Read as a double first, so a fraction is cut off: "3.7" counts as 3.
    value = static_cast<size_t>(d);
    return true;
  }

  bool Expect(const std::string& wanted) {
    std::string token;
    return Next(token) && token == wanted;
  }

 private:
  std::string text_;
  size_t pos_ = 0;
};

bool ReadFaces(Tokens& t, std::vector<std::array<unsigned, 3>>& faces) {
  size_t count = 0;
  if (!t.Count(count)) return false;
  for (size_t i = 0; i < count; ++i) {
    size_t corners = 0, a = 0, b = 0, c = 0;
    // Accepts triangles only; a face with four corners fails the whole read.
    if (!t.Count(corners) || corners != 3 || !t.Count(a) || !t.Count(b) || !t.Count(c)) return false;
    faces.push_back({static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
  }
  return true;
}

bool ReadVectors(Tokens& t, std::vector<std::array<float, 3>>& out) {
  size_t count = 0;
  if (!t.Count(count)) return false;
  out.resize(count);
  for (auto& v : out) {
    if (!t.Float(v[0]) || !t.Float(v[1]) || !t.Float(v[2])) return false;
  }
  return true;
}

// Starts after the word Material, which the caller has consumed. The values come in the order
// AppendMaterial writes them: diffuse, power, specular, emissive.
bool ReadMaterial(Tokens& t, XMaterial& m) {
  if (!t.Expect("{")) return false;
  for (float& c : m.diffuse) {
    if (!t.Float(c)) return false;
  }
  if (!t.Float(m.power)) return false;
  for (float& c : m.specular) {
    if (!t.Float(c)) return false;
  }
  for (float& c : m.emissive) {
    if (!t.Float(c)) return false;
  }
  std::string token;
  if (!t.Next(token)) return false;
  if (token == "TextureFilename") {
    // Two characters are the least a quoted name can have, and the length taken below would wrap
    // for less. The seven characters of "a.png" with quotes give five.
    if (!t.Expect("{") || !t.Next(token) || token.size() < 2) return false;
    m.texture = token.substr(1, token.size() - 2);
    // The first brace closes the texture block, the second the material.
    if (!t.Expect("}") || !t.Expect("}")) return false;
    return true;
  }
  return token == "}";
}

}  // namespace

// Expects an empty mesh: faces and face materials are appended to what is there, while positions
// are resized. After a failure the mesh keeps what was read so far.
bool ReadXMesh(const std::string& path, XMesh& mesh, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open";
    return false;
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string text = buffer.str();
  if (text.rfind("xof 0303txt 0032", 0) != 0) {
    error = "not a text .x file";
    return false;
  }
  // The header checked above is 16 characters long, and the tokens start right behind it.
  Tokens t(text.substr(16));
  std::string token;
  if (!t.Expect("Mesh") || !t.Next(token) || !t.Expect("{")) {
    error = "no Mesh";
    return false;
  }
  // Positions and faces stand directly in the mesh without a block name, so they are read before
  // the loop over named blocks.
  if (!ReadVectors(t, mesh.positions) || !ReadFaces(t, mesh.faces)) {
    error = "bad positions or faces";
    return false;
  }
  while (t.Next(token) && token != "}") {
    if (!t.Expect("{")) {
      error = "bad block " + token;
      return false;
    }
    bool ok = true;
    if (token == "MeshNormals") {
      ok = ReadVectors(t, mesh.normals) && ReadFaces(t, mesh.normal_faces) && t.Expect("}");
    } else if (token == "MeshTextureCoords") {
      size_t count = 0;
      ok = t.Count(count);
      mesh.uvs.resize(count);
      // Once ok is false the && stops further reading, so the remaining entries stay at their
      // initial values.
      for (auto& uv : mesh.uvs) ok = ok && t.Float(uv[0]) && t.Float(uv[1]);
      ok = ok && t.Expect("}");
    } else if (token == "MeshMaterialList") {
      size_t materials = 0, faces = 0;
      ok = t.Count(materials) && t.Count(faces);
      // The material index of each face comes before the materials themselves.
      for (size_t i = 0; ok && i < faces; ++i) {
        size_t m = 0;
        ok = t.Count(m);
        mesh.face_materials.push_back(static_cast<unsigned>(m));
      }
      mesh.materials.resize(materials);
      for (auto& m : mesh.materials) ok = ok && t.Expect("Material") && ReadMaterial(t, m);
      ok = ok && t.Expect("}");
    } else {
      // Unknown blocks are errors and are not skipped; token still holds the name for the message.
      ok = false;
    }
    if (!ok) {
      error = "bad " + token;
      return false;
    }
  }
  return true;
}

}  // namespace meshgen
