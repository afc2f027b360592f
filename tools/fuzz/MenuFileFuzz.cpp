// Feeds arbitrary text to the menu file reader of the title and stage select screens: a button per entry,
// made from its id and image path.
#include "FuzzScratch.h"
#include "ReaderHarness.h"

#include "engine/graphics/SpriteQueue.h"
#include "scene/MenuButtonList.h"

namespace {

constexpr const char* kMenuPath = "data/txt/titlemenu/stageselect.txt";

void Read(std::size_t) {
    MenuButtonList& buttons = MenuButtonList::GetInstance();
    const int entries = buttons.LoadMenuFile(kMenuPath, nullptr);
    fuzz::Require(entries >= 0 && buttons.Count() == static_cast<std::size_t>(entries),
                  "the menu does not have a button per entry");
    buttons.DrawAll();
    // The frame's flush: the queued sprites go (with no device, undrawn), as they do at every frame's end.
    SpriteQueue::GetInstance().Draw();
    buttons.Clear();
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kMenuPath, {"data/txt/titlemenu"}, nullptr, Read};
    return reader;
}
