// MenuButtonList: the one list of the buttons on screen, in the order they were added, and the click sound the
// menus play. Each menu screen fills it from its menu file (entries id=ID:path=PATH, keys in either order),
// runs its button pass over it and lets it empty as the buttons fade out, so each screen starts with only its
// own buttons. The click sound belongs to the resource cache: every title screen sets it as it is made, and a
// world release, which clears the cache, leaves it stale until then. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/CachedPtr.h"
#include "engine/sound/Sound.h"
#include "scene/MenuButtonBase.h"

class TitleChild;

class MenuButtonList {
public:
    static MenuButtonList& GetInstance();

    // A new TitleMenuButton from the info's id and path, owned by `owner`, at the end of the list.
    void Add(const MENU_BUTTON_INFO& info, TitleChild* owner);
    // One entry's fields ("id=ID", "path=PATH"; other keys and fields without a value are ignored, a key given
    // twice keeps the last value) made into a button, valid field or not.
    void AddFromFields(TitleChild* owner, const std::vector<std::string>& fields);
    // One button per entry of the menu file at `path`, owned by `owner`; returns the number of entries. A
    // missing file makes none; it, a file without entries and an entry without an id or a path are warned of,
    // naming the file.
    int LoadMenuFile(const std::string& path, TitleChild* owner);
    void DrawAll();
    // Deletes every button.
    void Clear();

    std::size_t Count() const { return buttons_.size(); }
    // Button `index`, or null past the end.
    MenuButtonBase* Get(std::size_t index) const;
    // Deletes button `index`; the later ones move down one place.
    void Remove(std::size_t index);

    const CachedPtr<Sound>& GetClickSound() const { return clickSound_; }
    void SetClickSound(Sound* sound) { clickSound_ = sound; }

private:
    MenuButtonList() = default;
    ~MenuButtonList() = default;
    MenuButtonList(const MenuButtonList&) = delete;
    MenuButtonList& operator=(const MenuButtonList&) = delete;

    // The button of one entry's fields; `missing` (may be null) becomes "id" or "path" for the first key the
    // fields lack, empty when they have both.
    static MENU_BUTTON_INFO ReadFields(const std::vector<std::string>& fields, std::string* missing);
    static void SetButtonId(MENU_BUTTON_INFO& info, const std::string& value) { info.id = value; }
    static void SetButtonPath(MENU_BUTTON_INFO& info, const std::string& value) { info.path = value; }

    std::vector<std::unique_ptr<MenuButtonBase>> buttons_;
    CachedPtr<Sound> clickSound_;  // "data/Sound/SE/Button05.wav", set by every title screen as it is made
};
