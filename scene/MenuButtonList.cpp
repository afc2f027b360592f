// The button list and the menu files.
#include "scene/MenuButtonList.h"

#include <map>
#include <optional>

#include "engine/util/DataFile.h"
#include "engine/util/SplitString.h"
#include "scene/TitleMenuButton.h"

// Builds a menu's buttons from a text file and keeps them for the scene that shows them.
// LoadMenuFile cuts an entry at ":", ReadFields cuts its fields at "=", and Add puts the resulting
// button at the end of the one shared list. Loading appends and does not clear first. The list
// owns its buttons, so a pointer from Get is dead once Remove or Clear has deleted that button.
MenuButtonList& MenuButtonList::GetInstance() {
    static MenuButtonList list;
    return list;
}

void MenuButtonList::Add(const MENU_BUTTON_INFO& info, TitleChild* owner) {
    auto button = std::make_unique<TitleMenuButton>(info.id, info.path);
    button->SetOwner(owner);
    buttons_.push_back(std::move(button));
}

MENU_BUTTON_INFO MenuButtonList::ReadFields(const std::vector<std::string>& fields, std::string* missing) {
    using Setter = void (*)(MENU_BUTTON_INFO&, const std::string&);
    static const std::map<std::string, Setter> keys{{"id", &SetButtonId}, {"path", &SetButtonPath}};
    MENU_BUTTON_INFO info;
    bool hasId = false, hasPath = false;
    std::vector<std::string> keyAndValue;
    for (const std::string& field : fields) {
        SplitString(keyAndValue, field, "=");
        if (keyAndValue.size() < 2) continue;
        const auto found = keys.find(keyAndValue[0]);
        if (found == keys.end()) continue;
        found->second(info, keyAndValue[1]);
        // The flags record that the key was given, whatever its value, which is how LoadMenuFile
        // tells an absent key from a present one.
        hasId = hasId || keyAndValue[0] == "id";
        hasPath = hasPath || keyAndValue[0] == "path";
    }
    // The id is tested first, so an entry that lacks both keys is reported as lacking "id" only.
    if (missing) *missing = !hasId ? "id" : !hasPath ? "path" : "";
    return info;
}

void MenuButtonList::AddFromFields(TitleChild* owner, const std::vector<std::string>& fields) {
    Add(ReadFields(fields, nullptr), owner);
}

int MenuButtonList::LoadMenuFile(const std::string& path, TitleChild* owner) {
    std::string why;
    const std::optional<std::vector<DataEntry>> entries = ReadDataEntries(path, &why);
    if (!entries) {
        WarnOfData("scene", path, 0, "cannot be read (%s): the menu has no buttons", why.c_str());
        return 0;
    }
    std::string missing;
    std::vector<std::string> fields;
    for (const DataEntry& entry : *entries) {
        SplitString(fields, entry.text, ":");
        // The button is added even when a key is missing, so buttons_.back() below is this entry's
        // button and the returned count equals the buttons made.
        Add(ReadFields(fields, &missing), owner);
        const std::string text = Printable(entry.text);
        if (!missing.empty()) {
            WarnOfData("scene", path, entry.line, "the entry \"%s\" has no %s=: its button %s", text.c_str(),
                       missing.c_str(), missing == "id" ? "leads nowhere" : "shows no picture");
        } else if (!buttons_.back()->GetTexture()) {
            WarnOfData("scene", path, entry.line,
                       "the picture of the entry \"%s\" does not load: its button shows none", text.c_str());
        }
    }
    if (entries->empty()) WarnOfData("scene", path, 0, "has no entries: the menu has no buttons");
    return static_cast<int>(entries->size());
}

void MenuButtonList::DrawAll() {
    for (const auto& button : buttons_) button->Draw();
}

void MenuButtonList::Clear() { buttons_.clear(); }

MenuButtonBase* MenuButtonList::Get(std::size_t index) const {
    return index < buttons_.size() ? buttons_[index].get() : nullptr;
}

// A loop that removes button i must look at i again: with three buttons, removing 1 brings the old
// button 2 to place 1.
void MenuButtonList::Remove(std::size_t index) {
    if (index < buttons_.size()) buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(index));
}
