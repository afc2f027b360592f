// GameInfo: see the header.
#include "combat/GameInfo.h"

GameInfo& GameInfo::GetInstance() {
    static GameInfo instance;
    return instance;
}
