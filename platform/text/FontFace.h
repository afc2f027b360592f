// Finding an installed font face for a face name the game (or a message box) asks for. The name is resolved
// through fontconfig; only a face that has Japanese glyphs (and Latin letters) is accepted, never one that
// would draw the game's texts as empty boxes.
#pragma once

#include <string>

namespace plat {

// In fontconfig's order of preference for `faceName` (its best match, then the sorted list): the first face with
// Japanese glyphs, proportional when the name asks for a proportional face and one is installed. False when no
// installed face has them; otherwise `path` and `index` name the face in its file.
bool ResolveJapaneseFace(const std::string& faceName, std::string* path, int* index);

}  // namespace plat
