// Feeds arbitrary text to the menu file reader of the title and stage select screens: a button per entry,
// made from its id and image path.
#include "FuzzScratch.h"

#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "scene/MenuButtonList.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kMenuPath = "data/txt/titlemenu/stageselect.txt";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt/titlemenu"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kMenuPath, fuzz::Bytes(data, size));
    MenuButtonList& buttons = MenuButtonList::GetInstance();
    const int entries = buttons.LoadMenuFile(kMenuPath, nullptr);
    fuzz::Require(entries >= 0 && buttons.Count() == static_cast<std::size_t>(entries),
                  "the menu does not have a button per entry");
    buttons.DrawAll();
    // The frame's flush: the queued sprites go (with no device, undrawn), as they do at every frame's end.
    SpriteQueue::GetInstance().Draw();
    buttons.Clear();
    ResourceManager::GetInstance().Clear();
    return 0;
}
