"""A scenario session driven step by step: `vordane-scenario -` runs from the build directory and reads its
commands from a pipe, the player program reads each dump before it writes the next input, and every command that
changes the run is recorded, so that the finished run can be written out as a script that replays on its own
(the runner repeats a run exactly under `seed`). The dumps the program only reads are not recorded: a dump
changes nothing.

The camera model is the third-person view's: a mouse motion of M pixels adds M x 0.13 to the view's turning
speed, every frame turns the view by the speed x 0.13 degrees and keeps 0.7 of the speed, so one motion turns the
view by M x 0.13 x 0.13 / 0.3 degrees in all, most of it in the first few frames. The view's ray runs from the
eye through the looked-at point; the gun fires at the point where that ray first meets the ground, a map object
or an enemy (the dump's camera "aim").
"""

import json
import math
import os
import subprocess

SENSITIVITY = 0.13
KEPT = 0.7
# What the view turns by in all for each pixel of one motion.
DEGREES_PER_PIXEL = SENSITIVITY * SENSITIVITY / (1.0 - KEPT)
CENTRE_X, CENTRE_Y = 640, 360

KEY_FIRE = 1
KEY_W = 87
KEY_A = 65
KEY_D = 68
KEY_S = 83


class Session:
    def __init__(self, build_dir="."):
        env = dict(os.environ, LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "2"))
        self.process = subprocess.Popen(["./vordane-scenario", "-"], cwd=build_dir, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1, env=env)
        self.recorded = []
        self.frame = 0
        self.keys = {}
        # The turning speeds the view still has from the motions given (the model above).
        self.yaw_speed = 0.0
        self.pitch_speed = 0.0
        # The last dump read.
        self.state = None
        # Called with the count before each `frames`, by models that follow the input frame by frame.
        self.frame_listeners = []

    def send(self, line, record=True):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        if record:
            self.recorded.append(line)

    def note(self, text):
        """A comment line in the written script."""
        self.recorded.append("# " + text)

    def read_dump(self):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the runner ended (exit %s)" % self.process.wait())
            if line.startswith('{"frame"') and '"world"' in line:
                self.state = json.loads(line)
                return self.state

    def dump(self, record=False):
        """The game's state now; recorded in the script (as one of its checked dumps) when `record`."""
        self.send("dump", record)
        return self.read_dump()

    def frames(self, count):
        for listener in self.frame_listeners:
            listener(count)
        self.send("frames %d" % count)
        self.frame += count
        for _ in range(count):
            self.pitch_speed *= KEPT
            self.yaw_speed *= KEPT

    def key(self, code, down):
        if self.keys.get(code, False) == down:
            return
        self.keys[code] = down
        self.send("key %d %s" % (code, "down" if down else "up"))

    def release_keys(self):
        for code in list(self.keys):
            self.key(code, False)

    def click(self, x, y, settle=0):
        """The cursor to (x, y), `settle` frames, then one frame of the left button (outside the play count)."""
        self.send("mouse %d %d" % (x, y))
        if settle:
            self.send("frames %d" % settle)
        self.key(KEY_FIRE, True)
        self.send("frames 1")
        self.key(KEY_FIRE, False)

    def mouse_motion(self, dx, dy):
        """One motion of the cursor from the centre, taken by the next frame."""
        self.send("mouse %d %d" % (CENTRE_X + dx, CENTRE_Y + dy))
        self.yaw_speed += dx * SENSITIVITY
        self.pitch_speed += dy * SENSITIVITY

    def reset_view_model(self):
        self.yaw_speed = 0.0
        self.pitch_speed = 0.0

    def pending_turn(self):
        """The yaw and pitch the view will still turn by from the speeds it has."""
        factor = SENSITIVITY / (1.0 - KEPT)
        return self.yaw_speed * factor, self.pitch_speed * factor

    def turn(self, yaw, pitch, limits=(400, 400), least=0):
        """One mouse motion that turns the view by `yaw` and `pitch` degrees in all, counting the turn the last
        motions have still to give, at most `limits` pixels each way; none when neither way would be more than
        `least` pixels."""
        pending_yaw, pending_pitch = self.pending_turn()
        dx = max(-limits[0], min(limits[0], round((yaw - pending_yaw) / DEGREES_PER_PIXEL)))
        dy = max(-limits[1], min(limits[1], round((pitch - pending_pitch) / DEGREES_PER_PIXEL)))
        if abs(dx) <= least and abs(dy) <= least:
            return
        self.mouse_motion(dx, dy)

    def steer_view(self, want_yaw, want_pitch, yaw, pitch, limit=400):
        """The motion that brings the view from (yaw, pitch) to the wanted angles, given what it still turns."""
        self.turn(wrap(want_yaw - yaw), want_pitch - pitch, (limit, limit))

    def close(self):
        self.process.stdin.close()
        return self.process.wait()

    def script_body(self, merge_frames=True):
        """The recorded commands, runs of `frames` merged unless not `merge_frames`."""
        out = []
        for line in self.recorded:
            if merge_frames and line.startswith("frames ") and out and out[-1].startswith("frames "):
                out[-1] = "frames %d" % (int(out[-1].split()[1]) + int(line.split()[1]))
            else:
                out.append(line)
        return out

    def write_script(self, path, header, merge_frames=True):
        with open(path, "w") as out:
            out.write(header)
            out.write("\n".join(self.script_body(merge_frames)) + "\n")


def wrap(degrees):
    while degrees > 180.0:
        degrees -= 360.0
    while degrees < -180.0:
        degrees += 360.0
    return degrees


def distance(a, b):
    return math.dist(a, b)


def flat_distance(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def view_angles(eye, point):
    """The camera's yaw and pitch (degrees, pitch positive looking down) that put `point` on the view's ray from
    `eye`."""
    dx, dy, dz = point[0] - eye[0], point[1] - eye[1], point[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return yaw, pitch


def heading_to(position, goal):
    return math.degrees(math.atan2(goal[0] - position[0], goal[2] - position[2]))
