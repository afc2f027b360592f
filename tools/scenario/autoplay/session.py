"""A scenario session driven step by step: vordane-scenario reads its commands from a pipe ("-"), the player
program reads each dump before it writes the next input, and every command that changes the run is recorded so
that the finished run can be written out as a script that replays on its own (the runner repeats a run exactly
under `seed`).

The camera model is the third-person view's: a mouse motion of m pixels adds m x 0.13 to the turning speed,
the yaw moves by the speed x 0.13 each frame and the speed decays by 0.7, so one motion turns the view by
m x 0.0563 degrees in all, most of it in the first frames.
"""

import json
import math
import subprocess

SENSITIVITY = 0.13
DECAY = 0.7
DEGREES_PER_PIXEL = SENSITIVITY * SENSITIVITY / (1.0 - DECAY)
CENTRE_X, CENTRE_Y = 640, 360
FIRE_KEY = 1


def wrap_half_turn(degrees):
    while degrees > 180.0:
        degrees -= 360.0
    while degrees < -180.0:
        degrees += 360.0
    return degrees


def view_angles(eye, point):
    """The camera's yaw and pitch (pitch positive looking down) that look from `eye` at `point`."""
    dx, dy, dz = point[0] - eye[0], point[1] - eye[1], point[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return yaw, pitch


def distance(a, b):
    return math.dist(a, b)


class Session:
    def __init__(self, runner, cwd):
        self.process = subprocess.Popen([runner, "-"], cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)
        self.recorded = []
        self.frame = 0
        self.fire_held = False
        self.keys = {}
        # The turning speeds the view still has from the motions given (the model above).
        self.yaw_speed = 0.0
        self.pitch_speed = 0.0

    def send(self, line, record=True):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        if record:
            self.recorded.append(line)

    def note(self, text):
        """A comment line in the written script."""
        self.recorded.append("# " + text)

    def read_json(self):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the runner ended (exit %s)" % self.process.wait())
            if line.startswith("{"):
                return json.loads(line)

    def dump(self, record=False):
        self.send("dump", record)
        return self.read_json()

    def frames(self, count):
        self.send("frames %d" % count)
        self.frame += count
        for _ in range(count):
            self.pitch_speed *= DECAY
            self.yaw_speed *= DECAY

    def key(self, code, down):
        if self.keys.get(code, False) == down:
            return
        self.keys[code] = down
        self.send("key %d %s" % (code, "down" if down else "up"))

    def click(self, x, y, settle=0):
        """The cursor to (x, y), `settle` frames, then one frame of the left button (outside the play count)."""
        self.send("mouse %d %d" % (x, y))
        if settle:
            self.send("frames %d" % settle)
        self.key(FIRE_KEY, True)
        self.send("frames 1")
        self.key(FIRE_KEY, False)

    def mouse_motion(self, dx, dy):
        """One motion of the cursor from the centre, taken by the next frame."""
        if dx == 0 and dy == 0:
            return
        self.send("mouse %d %d" % (CENTRE_X + dx, CENTRE_Y + dy))
        self.yaw_speed += dx * SENSITIVITY
        self.pitch_speed += dy * SENSITIVITY

    def reset_view_model(self):
        self.yaw_speed = 0.0
        self.pitch_speed = 0.0

    def pending_turn(self):
        """The yaw and pitch the view will still turn by from the speeds it has."""
        factor = SENSITIVITY / (1.0 - DECAY)
        return self.yaw_speed * factor, self.pitch_speed * factor

    def steer_view(self, want_yaw, want_pitch, yaw, pitch, limit=400):
        """The motion that brings the view from (yaw, pitch) to the wanted angles, given what it still turns."""
        pending_yaw, pending_pitch = self.pending_turn()
        yaw_error = wrap_half_turn(want_yaw - yaw) - pending_yaw
        pitch_error = (want_pitch - pitch) - pending_pitch
        dx = max(-limit, min(limit, round(yaw_error / DEGREES_PER_PIXEL)))
        dy = max(-limit, min(limit, round(pitch_error / DEGREES_PER_PIXEL)))
        self.mouse_motion(dx, dy)

    def close(self):
        self.process.stdin.close()
        return self.process.wait()

    def script_body(self):
        """The recorded commands, runs of `frames` merged."""
        out = []
        for line in self.recorded:
            if line.startswith("frames ") and out and out[-1].startswith("frames "):
                out[-1] = "frames %d" % (int(out[-1].split()[1]) + int(line.split()[1]))
            else:
                out.append(line)
        return out
