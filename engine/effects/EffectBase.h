// EffectBase: the base of every effect made of many short-lived pieces: the destruction explosion and the
// smoke, dust, fire and spark effects. An effect is owned by what produces it (a vehicle, a map object, the
// map) through a shared pointer made with std::make_shared; the owner calls the effect's emit operation when
// something happens and its update once per frame. The update moves and ages the pieces and queues what is to
// be seen this frame into the quad batch, which every world update empties first: nothing of an effect shows
// unless its update ran in that frame. Emit and update are each member's own (their arguments differ).
//
// Effects are made with their owners, on a loading thread or on the main thread; they are emitted into,
// updated and destroyed on the main thread only.
#pragma once

class EffectBase {
public:
    EffectBase() = default;
    virtual ~EffectBase() = default;
    EffectBase(const EffectBase&) = delete;
    EffectBase& operator=(const EffectBase&) = delete;

    // Removes and deletes every live piece of the effect.
    virtual void Clear() {}
};
