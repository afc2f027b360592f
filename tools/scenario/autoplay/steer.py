"""Steering the view and the jeep toward goals through a `Session`: the view's ray kept on a moving point, the
jeep driven to a place by a model of its steering that runs on with the input (see session.py for the view's).
"""

import math

from session import KEY_A, KEY_D, KEY_S, KEY_W, distance, flat_distance, heading_to, view_angles, wrap

# The jeep's steering: each frame with A held adds 0.03 to the stored turn speed (D takes it off), a frame with
# neither keeps 0.9 of it; the heading turns by the stored speed capped at 1.3 degrees a frame (down for A), and
# a jeep slower than 0.015 stands and loses its turn.
TURN_PER_FRAME = 0.03
TURN_KEPT = 0.9
TURN_CAP = 1.3
STANDING_SPEED = 0.015
THROTTLE = 0.02


def next_turn_speed(turn_speed, steering):
    if steering == 0:
        return turn_speed * TURN_KEPT
    return turn_speed - steering * TURN_PER_FRAME


def heading_change(turn_speed, steering, frames):
    """The heading's change over `frames` with `steering` held, then with the wheels let go until the turn is
    gone, and the turn speed left after the held frames."""
    change = 0.0
    for _ in range(frames):
        turn_speed = next_turn_speed(turn_speed, steering)
        change -= max(-TURN_CAP, min(TURN_CAP, turn_speed))
    held = turn_speed
    while abs(turn_speed) > 0.001:
        turn_speed *= TURN_KEPT
        change -= max(-TURN_CAP, min(TURN_CAP, turn_speed))
    return change, held


class Aim:
    """Keeps the view's ray on a moving point: each step turns by the error plus the point's drift over the
    steps the view needs to follow."""

    LEAD_FRAMES = 4.0
    # The cursor stays inside the window; a motion of a pixel is not worth its line.
    MOTION_LIMITS = (600, 340)
    LEAST_MOTION = 1

    def __init__(self, session, step):
        self.session = session
        self.step = step
        self.last = None

    def forget(self):
        self.last = None

    def track(self, target, name):
        camera = self.session.state["camera"]
        yaw, pitch = view_angles(camera["look"], target)
        drift_yaw = drift_pitch = 0.0
        if self.last and self.last[2] == name:
            drift_yaw = wrap(yaw - self.last[0]) / self.step
            drift_pitch = (pitch - self.last[1]) / self.step
        self.last = (yaw, pitch, name)
        self.session.turn(wrap(yaw - camera["yaw"]) + drift_yaw * self.LEAD_FRAMES,
                          pitch - camera["pitch"] + drift_pitch * self.LEAD_FRAMES, self.MOTION_LIMITS,
                          self.LEAST_MOTION)

    def on(self, target, within):
        return distance(self.session.state["camera"]["aim"], target) < within


class Drive:
    """W toward a goal; each step holds A, D or neither, whichever leaves the heading nearest the goal's once the
    wheels are let go (the stored turn speed runs on after the keys: steering by the present error alone only
    circles the goal)."""

    def __init__(self, session, step):
        self.session = session
        self.step = step
        self.arrived_at = None
        # The jeep's stored turn speed (degrees a frame, heading down while positive), from the keys held.
        self.turn_speed = 0.0
        session.frame_listeners.append(self.follow_frames)

    def follow_frames(self, count):
        for _ in range(count):
            self.turn_speed = next_turn_speed(self.turn_speed, self.steering())
        if self.session.state and self.session.state["player"]["speed"] < STANDING_SPEED:
            self.turn_speed = 0.0

    def steering(self):
        """-1 while A is held, 1 while D is held, 0 without either."""
        left, right = self.session.keys.get(KEY_A, False), self.session.keys.get(KEY_D, False)
        return 0 if left == right else (-1 if left else 1)

    def toward(self, goal, cap=None):
        """`cap`: the speed the throttle stops at (none: full throttle)."""
        player = self.session.state["player"]
        error = wrap(heading_to(player["position"], goal) - player["rotation"][1])
        best = min((abs(wrap(error - heading_change(self.turn_speed, steering, self.step)[0])), steering)
                   for steering in (0, -1, 1))
        # The heading turns as fast at any speed: far off the goal's bearing the jeep slows to turn tighter.
        throttle = abs(error) < 20.0 or player["speed"] < 0.5
        self.session.key(KEY_W, throttle and (cap is None or player["speed"] < cap))
        self.session.key(KEY_S, False)
        self.session.key(KEY_A, best[1] == -1)
        self.session.key(KEY_D, best[1] == 1)
        return error

    def arrive(self, goal, radius, name, cap=None):
        """Toward `goal` (which may move) until within `radius` or until the goal lies ahead no farther than the
        braking distance and less than `radius` aside, then the keys go up for good and the jeep brakes to a stop
        (a jeep cannot turn on the spot: trying to reach a point exactly only circles it). True once there; `name`
        tells the goals apart."""
        if self.arrived_at == name:
            self.stop()
            return True
        player = self.session.state["player"]
        heading = math.radians(player["rotation"][1])
        to_goal = (goal[0] - player["position"][0], goal[2] - player["position"][2])
        ahead = to_goal[0] * math.sin(heading) + to_goal[1] * math.cos(heading)
        aside = to_goal[0] * math.cos(heading) - to_goal[1] * math.sin(heading)
        near = flat_distance(player["position"], goal) < radius
        if near or (0.0 <= ahead < braking_distance(player["speed"]) and abs(aside) < radius):
            self.arrived_at = name
            self.stop()
            return True
        self.toward(goal, cap)
        return False

    def stop(self):
        """The throttle and the wheels let go; S brakes while the jeep still rolls forward."""
        player = self.session.state["player"]
        for code in (KEY_W, KEY_A, KEY_D):
            self.session.key(code, False)
        self.session.key(KEY_S, forward_speed(player) > 0.1)


def braking_distance(speed):
    """How far the jeep runs on with S held: the throttle's 0.02 a frame backward (no friction while it pushes)."""
    return speed * speed / (2.0 * THROTTLE)


def forward_speed(chara):
    heading = math.radians(chara["rotation"][1])
    velocity = chara["velocity"]
    return velocity[0] * math.sin(heading) + velocity[2] * math.cos(heading)
