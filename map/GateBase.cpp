#include "map/GateBase.h"

#include "engine/util/FlagBits.h"

GateBase::GateBase() { AddParts(2, 1); }

void GateBase::Update() {
    // The matrix is built before the slide advances, so a frame shows the previous frame's slide.
    UpdateWorldMatrix();
    if (CheckFlag(flags, MapObjectFlag::kActivated)) {
        slideOffset_.x += kSlideStep;
        if (slideOffset_.x >= kOpenWidth) ClearFlag(flags, MapObjectFlag::kActivated);
    }
    UpdateHitEffects();
}

void LeftGate::UpdateWorldMatrix() { PlaceAt(position - slideOffset_); }

void RightGate::UpdateWorldMatrix() { PlaceAt(position + slideOffset_); }
