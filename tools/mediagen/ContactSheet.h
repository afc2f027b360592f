// One picture of every generated image (and the waveform of every sound), for a person to judge the content at a
// glance.
#pragma once

#include <string>

namespace mediagen {

void WriteContactSheet(const std::string& path);

}  // namespace mediagen
