// PlayerActionBase and its four control states: the exchangeable part of the player's frame. Each state runs
// the jeep's steps in its own order and reads the controls (W and S throttle, A and D steer, the left button
// fires, the right button switches the camera):
//   PlayerGameAction       play: part frames first (the drawn jeep lags the physics by a frame), then driving,
//                          firing, the camera switch, the gun and the hit-point regeneration;
//   PlayerActionWait       held by a stage script: steering only, no throttle, no fire; the speed is capped
//                          before the move angle is taken and the part frames are rebuilt after the move;
//   PlayerExplotionAction  the wreck: coasting, the part frames, the gun cooling and the wreck's flight;
//   PlayerTitleAction      the title and stage-select screens: full throttle straight ahead, aim at the mouse,
//                          fire without heat.
// A state has no data; the player holds it by a shared pointer, and a state replaced during its own update
// lives on until that update returns (Player::Update runs it through a copy of the pointer).
#pragma once

class Player;

class PlayerActionBase {
public:
    virtual ~PlayerActionBase() = default;
    virtual void Update(Player& player) = 0;
};

class PlayerGameAction : public PlayerActionBase {
public:
    // Hit points come back by one every 30 frames of play, up to this many.
    static constexpr int kMaxRegeneratedHitPoints = 100;
    void Update(Player& player) override;
};

class PlayerActionWait : public PlayerActionBase {
public:
    void Update(Player& player) override;
};

class PlayerExplotionAction : public PlayerActionBase {
public:
    void Update(Player& player) override;
};

class PlayerTitleAction : public PlayerActionBase {
public:
    void Update(Player& player) override;
};
