// Loading one of the game's effect files (data/Shader/*.fx) on the graphics device, with the game's reaction to
// a file that does not compile: the compiler's text in an OK box captioned "シェーダコンパイルエラー".
#pragma once

#include "platform/gfx/Effect.h"

#include <memory>

// The effect of `path`; null after the box when it does not compile (or cannot be read: the box then says
// why), and null without a box when there is no graphics device.
std::unique_ptr<plat::Effect> LoadEffectFile(const char* path);
