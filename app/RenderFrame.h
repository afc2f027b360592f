// RenderFrame: draws one frame of the current top-level scene; the main loop presents it afterwards.
#pragma once

#include "scene/Child.h"

void RenderFrame(Child** holder);
