// Dump section "buttons": every button of the menu list in list order: its id, rectangle, whether the mouse
// is over it now, its alpha and slide, its state ("alive" until its menu is decided, "fading" after) and
// whether it is the one chosen; then whether the menus have their click sound (not from the time a world
// release clears the cache it came from until the next title screen sets it).
#include "ScenarioRegistry.h"
#include "engine/input/Utility.h"
#include "scene/MenuButtonList.h"
#include "scene/TitleMenuButton.h"

namespace scenario {

namespace {

void WriteButton(JsonWriter& json, const MenuButtonBase& button, plat::Point mouse) {
    const ScreenRect& rect = button.GetRect();
    const auto* titleButton = dynamic_cast<const TitleMenuButton*>(&button);
    const bool fading = button.GetAlpha() < 255;
    json.BeginObject();
    json.Key("id").Value(button.GetId());
    json.Key("rect").BeginArray().Value(rect.x).Value(rect.y).Value(rect.width).Value(rect.height).EndArray();
    json.Key("hovered").Value(IsOver(rect, mouse));
    json.Key("alpha").Value(button.GetAlpha());
    json.Key("slide").Value(button.GetSlide());
    json.Key("state").Value(fading ? "fading" : "alive");
    json.Key("decided").Value(titleButton && titleButton->IsDecided());
    json.Key("stageKey").Value(titleButton ? titleButton->GetStageKey() : "");
    json.EndObject();
}

const RegisterDumpSection buttonsSection("buttons", [](JsonWriter& json) {
    const MenuButtonList& list = MenuButtonList::GetInstance();
    const plat::Point mouse = Utility::GetInstance().GetMousePosition();
    json.BeginObject();
    json.Key("list").BeginArray();
    for (std::size_t i = 0; i < list.Count(); ++i) WriteButton(json, *list.Get(i), mouse);
    json.EndArray();
    const CachedPtr<Sound>& click = list.GetClickSound();
    json.Key("clickSound").Value(click.IsCurrent() && click.get() != nullptr);
    json.EndObject();
});

}  // namespace

}  // namespace scenario
