"""Steering the game from a program: runs `vordane-scenario -` from the build directory, sends it commands, reads
its dumps and keeps every command that changes the run, so that the run can be written out as a script that
replays on its own (the dumps the program reads are not kept: a dump changes nothing).

The third-person view turns by the mouse through a velocity: a motion of M pixels adds M x 0.13 to it, every frame
turns the view by velocity x 0.13 degrees and keeps 0.7 of the velocity, so a motion turns the view by
M x 0.13 x 0.13 / 0.3 degrees in all, most of it in the first few frames. The view's ray runs from the eye
through the looked-at point; the gun fires at the point where that ray first meets the ground, a map object or
an enemy (the dump's camera "aim").
"""

import json
import math
import os
import subprocess

SENSITIVITY = 0.13
KEPT = 0.7
CENTRE = (640, 360)

KEY_FIRE = 1
KEY_W = 87
KEY_A = 65
KEY_D = 68
KEY_S = 83

# The jeep's steering: each frame with A held adds 0.03 to the stored turn speed (D takes it off), a frame with
# neither keeps 0.9 of it; the heading turns by the stored speed capped at 1.3 degrees a frame (down for A), and
# a jeep slower than 0.015 stands and loses its turn.
TURN_PER_FRAME = 0.03
TURN_KEPT = 0.9
TURN_CAP = 1.3
STANDING_SPEED = 0.015
THROTTLE = 0.02


class Game:
    def __init__(self, build_dir):
        env = dict(os.environ, LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "2"))
        self.process = subprocess.Popen(["./vordane-scenario", "-"], cwd=build_dir, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1,
                                        env=env)
        self.lines = []
        self.keys = {}
        self.yaw_velocity = 0.0
        self.pitch_velocity = 0.0
        # The jeep's stored turn speed (degrees a frame, heading down while positive), from the keys held.
        self.turn_speed = 0.0
        self.state = None

    def send(self, line, keep=True):
        if keep:
            self.lines.append(line)
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def read_dump(self):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the scenario runner stopped")
            if line.startswith('{"frame"') and '"world"' in line:
                self.state = json.loads(line)
                return self.state

    def dump(self, keep=False):
        """The game's state now; kept in the script (as one of its checked dumps) when `keep`."""
        self.send("dump", keep)
        return self.read_dump()

    def comment(self, text):
        self.lines.append("# " + text)

    def key(self, code, down):
        if self.keys.get(code, False) != down:
            self.keys[code] = down
            self.send("key %d %s" % (code, "down" if down else "up"))

    def release_keys(self):
        for code in list(self.keys):
            self.key(code, False)

    def frames(self, count):
        self.yaw_velocity *= KEPT ** count
        self.pitch_velocity *= KEPT ** count
        for _ in range(count):
            self.turn_speed = next_turn_speed(self.turn_speed, self.steering())
        if self.state and self.state["player"]["speed"] < STANDING_SPEED:
            self.turn_speed = 0.0
        self.send("frames %d" % count)

    def steering(self):
        """-1 while A is held, 1 while D is held, 0 without either."""
        left, right = self.keys.get(KEY_A, False), self.keys.get(KEY_D, False)
        return 0 if left == right else (-1 if left else 1)

    def turn(self, yaw, pitch):
        """One mouse motion that turns the view by `yaw` and `pitch` degrees in all, counting the turn the last
        motions have still to give; nothing when it would be a pixel or less (the game ignores those)."""
        total = SENSITIVITY / (1.0 - KEPT)
        want_yaw = yaw / total - self.yaw_velocity
        want_pitch = pitch / total - self.pitch_velocity
        dx = max(-600, min(600, round(want_yaw / SENSITIVITY)))
        dy = max(-340, min(340, round(want_pitch / SENSITIVITY)))
        if abs(dx) <= 1 and abs(dy) <= 1:
            return
        self.yaw_velocity += dx * SENSITIVITY
        self.pitch_velocity += dy * SENSITIVITY
        self.send("mouse %d %d" % (CENTRE[0] + dx, CENTRE[1] + dy))

    def close(self):
        self.process.stdin.close()
        return self.process.wait()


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


def wrap(degrees):
    while degrees > 180.0:
        degrees -= 360.0
    while degrees < -180.0:
        degrees += 360.0
    return degrees


def distance(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(len(a))))


def flat_distance(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def view_angles(look, target):
    """The yaw and pitch (degrees, pitch down positive) that put `target` on the view's ray through `look`."""
    dx, dy, dz = (target[i] - look[i] for i in range(3))
    return math.degrees(math.atan2(dx, dz)), -math.degrees(math.atan2(dy, math.hypot(dx, dz)))


def heading_to(position, goal):
    return math.degrees(math.atan2(goal[0] - position[0], goal[2] - position[2]))


class Aim:
    """Keeps the view's ray on a moving point: each step turns by the error plus the point's drift over the
    steps the view needs to follow."""

    LEAD_FRAMES = 4.0

    def __init__(self, game, step):
        self.game = game
        self.step = step
        self.last = None

    def forget(self):
        self.last = None

    def track(self, target, name):
        camera = self.game.state["camera"]
        yaw, pitch = view_angles(camera["look"], target)
        drift_yaw = drift_pitch = 0.0
        if self.last and self.last[2] == name:
            drift_yaw = wrap(yaw - self.last[0]) / self.step
            drift_pitch = (pitch - self.last[1]) / self.step
        self.last = (yaw, pitch, name)
        self.game.turn(wrap(yaw - camera["yaw"]) + drift_yaw * self.LEAD_FRAMES,
                       pitch - camera["pitch"] + drift_pitch * self.LEAD_FRAMES)

    def on(self, target, within):
        return distance(self.game.state["camera"]["aim"], target) < within


class Drive:
    """W toward a goal; each step holds A, D or neither, whichever leaves the heading nearest the goal's once the
    wheels are let go (the stored turn speed runs on after the keys: steering by the present error alone only
    circles the goal)."""

    def __init__(self, game, step):
        self.game = game
        self.step = step
        self.arrived_at = None

    def toward(self, goal, cap=None):
        """`cap`: the speed the throttle stops at (none: full throttle)."""
        player = self.game.state["player"]
        error = wrap(heading_to(player["position"], goal) - player["rotation"][1])
        best = min((abs(wrap(error - heading_change(self.game.turn_speed, steering, self.step)[0])), steering)
                   for steering in (0, -1, 1))
        # The heading turns as fast at any speed: far off the goal's bearing the jeep slows to turn tighter.
        throttle = abs(error) < 20.0 or player["speed"] < 0.5
        self.game.key(KEY_W, throttle and (cap is None or player["speed"] < cap))
        self.game.key(KEY_S, False)
        self.game.key(KEY_A, best[1] == -1)
        self.game.key(KEY_D, best[1] == 1)
        return error

    def arrive(self, goal, radius, name, cap=None):
        """Toward `goal` (which may move) until within `radius` or until the goal lies ahead no farther than the
        braking distance and less than `radius` aside, then the keys go up for good and the jeep brakes to a stop (a jeep cannot turn on the spot: trying to reach a point exactly
        only circles it). True once there; `name` tells the goals apart."""
        if self.arrived_at == name:
            self.stop()
            return True
        player = self.game.state["player"]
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
        player = self.game.state["player"]
        for code in (KEY_W, KEY_A, KEY_D):
            self.game.key(code, False)
        self.game.key(KEY_S, forward_speed(player) > 0.1)


def braking_distance(speed):
    """How far the jeep runs on with S held: the throttle's 0.02 a frame backward (no friction while it pushes)."""
    return speed * speed / (2.0 * THROTTLE)


def forward_speed(chara):
    heading = math.radians(chara["rotation"][1])
    velocity = chara["velocity"]
    return velocity[0] * math.sin(heading) + velocity[2] * math.cos(heading)
