// The resource lists that the two worlds preload into the resource cache as they load, and the clear of the
// cache when a world is released. A list is a sequence of white-space separated entries (a line with a blank
// is two entries; the last counts without a line break); a missing list reads as empty, and an entry that
// does not load is skipped. Each of these is warned of, naming the list and the line.
#pragma once

#include "engine/util/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of a sound list: path:copies:TRUE for a positional sound, any other third field for a plain one.
struct SOUND_LIST_ENTRY {
    std::string path;
    std::uint32_t copyCount;
    bool is3D;
};

// The entries of the list file at `path`, with their lines; empty when it cannot be read.
std::vector<DataEntry> ReadListEntries(const std::string& path);

// The entry's path, copy count and flag. Nothing for fewer than three fields, or a copy count that is not a
// decimal number (read as the C library reads one: leading blanks, a sign, digits, anything after ignored),
// lies outside the signed 32-bit range, or is below 1 (a sound needs at least one copy; a negative count
// would ask for billions).
std::optional<SOUND_LIST_ENTRY> ParseSoundListEntry(const std::string& entry);

// Every mesh of the list into the cache.
void PreloadMeshList(const std::string& path);
// Every texture of the list into the cache, at the image's own size.
void PreloadTextureList(const std::string& path);
// Every valid sound entry of the list into the cache, with its copies and flag; at most 256 copies, as many
// as the sound device plays at once.
void PreloadSoundList(const std::string& path);
