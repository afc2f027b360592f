/*
 * Runs one reader under libFuzzer: start-up prepares its folders once, then every input overwrites
 * the same file.
 */
#include "ReaderHarness.h"

#include "FuzzScratch.h"
#include "engine/resource/ResourceManager.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fuzz::DataFileReader& reader = FuzzedReader();
    // Must precede setUp, whose relative paths resolve against this folder.
    fuzz::EnterScratchFolder(reader.folders);
    if (reader.setUp) reader.setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::DataFileReader& reader = FuzzedReader();
    fuzz::WriteFile(reader.path, fuzz::Bytes(data, size));
    reader.read(size);
    // Keeps assets cached for one input from carrying into the next.
    if (!reader.keepsCache) ResourceManager::GetInstance().Clear();
    return 0;
}
