// The harness every fuzzer of a data-file reader shares: each input becomes the file the reader opens (in the
// fuzzer's scratch folder, FuzzScratch.h), the reader reads it, and the resource cache it filled is emptied
// before the next input (unless what the set-up made holds assets from it). A reader's fuzzer defines only
// FuzzedReader(); the harness is the libFuzzer target.
#pragma once

#include <cstddef>
#include <vector>

namespace fuzz {

struct DataFileReader {
    const char* path;                     // the file the reader opens, relative to the scratch folder
    std::vector<const char*> folders;     // made before the first input (the file's own among them)
    void (*setUp)();                      // once, in the scratch folder, before the first input; may be null
    void (*read)(std::size_t inputSize);  // reads the file at `path` and checks what the game relies on
    bool keepsCache = false;              // for a reader whose set-up holds assets from the cache
};

}  // namespace fuzz

// The one reader a fuzzer feeds.
const fuzz::DataFileReader& FuzzedReader();
