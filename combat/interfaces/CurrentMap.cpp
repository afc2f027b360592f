/*
 * Keeps the map source in a function-local static and asks it again on every query, so a change of
 * map needs no new installation.
 */
#include "combat/interfaces/CurrentMap.h"

#include <utility>

namespace {

std::function<CurrentMap*()>& Source() {
    static std::function<CurrentMap*()> source;
    return source;
}

}  // namespace

CurrentMap* GetCurrentMap() {
    const std::function<CurrentMap*()>& source = Source();
    return source ? source() : nullptr;
}

void SetCurrentMapSource(std::function<CurrentMap*()> source) { Source() = std::move(source); }
