"""Plays stage 2 from the title to an earned mission complete and writes the run as a scenario script
(tools/scenario/scripts/mission_stage02_complete.scn was made so, with stage02_header.txt at its top).

From each frame's dump it turns the view onto the nearest intact enemy, or onto a drum whose blast (with the
drums beside it) would finish a tank where the tank will be when the bullet arrives, and taps the gun whenever
the view's aim point lies on an enemy or the view's ray passes the drum: the gun shoots on the first frame the
button is held and cools while it is up. An enemy fired at for long without effect is left alone for a while.

Run from the build directory: python3 ../tools/scenario/autoplay/stage02.py OUT.scn
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from session import KEY_FIRE, Session, distance, view_angles  # noqa: E402

SEED = 5
MAX_FRAMES = 12000


def start_stage(s, stage_y):
    s.send("answer no")
    s.send("mouse 640 360")
    s.send("until Title max 1000")
    s.send("frames 2")
    s.click(400, 490)
    s.send("until StageSelect max 40")
    s.click(350, stage_y, settle=2)
    s.send("until GameParent max 200")
    s.send("until MissionStart max 3000")
    s.send("seed %d" % SEED)


def intact(enemy):
    return enemy["destruction"] == 0 and not enemy.get("spawned")


# Where the view aims on each kind (above the vehicle's origin), and how near that point the view's own aim point
# must be for a shot.
AIM_HEIGHT = {"jeep": 0.3, "tank": 1.0}
HIT_REACH = {"jeep": 2.4, "tank": 5.2}
LEAD_FRAMES = 3


def aim_point(enemy, velocity=(0.0, 0.0, 0.0)):
    p = enemy["position"]
    lift = AIM_HEIGHT.get(enemy["type"], 1.0)
    return [p[0] + velocity[0] * LEAD_FRAMES, p[1] + lift + velocity[1] * LEAD_FRAMES,
            p[2] + velocity[2] * LEAD_FRAMES]


def enemy_velocity(enemy, previous):
    """The enemy's motion since the last frame, matched by kind and nearness; none when no match."""
    best = None
    for other in previous:
        if other["type"] != enemy["type"]:
            continue
        gap = distance(other["position"], enemy["position"])
        if gap < 3.0 and (best is None or gap < best[0]):
            best = (gap, other)
    if best is None:
        return (0.0, 0.0, 0.0)
    return tuple(a - b for a, b in zip(enemy["position"], best[1]["position"]))


DRUM_LIFT = 0.6
DRUM_REACH = 1.5
# The player keeps this far beyond a drum's blast.
SAFE_FROM_DRUM_MARGIN = 5.0
TANK_FIRST_WITHIN = 0.0


def drum_damage(drum, enemy_position, defence):
    """What `drum`'s blast takes off an enemy at `enemy_position` with `defence`, by the game's rule from the dump:
    the drum's damage per unit closer than its blast radius, less the defence, at least 1 (whole points)."""
    gap = distance(drum["position"], enemy_position)
    if gap > drum["blastRadius"]:
        return 0
    return int(max((drum["blastRadius"] - gap) * drum["enemyDamagePerUnit"] - defence, 1.0))


def live_drums(d):
    return [o for o in d["map"]["objects"] if o["kind"] == "drum" and not o["exploded"]]


def drum_aim(drum):
    p = drum["position"]
    return [p[0], p[1] + DRUM_LIFT, p[2]]


def drum_for_tank(d, tank, velocity, eye):
    """The drum to set off now so that the drums near the tank finish it; none when they cannot."""
    player = d["player"]["position"]
    drums = [o for o in live_drums(d)
             if distance(o["position"], player) > o["blastRadius"] + SAFE_FROM_DRUM_MARGIN]
    best = None
    for drum in drums:
        arrival = 6.0 + distance(eye, drum["position"]) / d["player"]["bulletSpeed"]
        where = [p + v * arrival for p, v in zip(tank["position"], velocity)]
        own = drum_damage(drum, where, tank["defence"])
        if own <= 1:
            continue
        # The drums beside it, set off next, add theirs where the tank will be a little later.
        later = [p + v * (arrival + 12.0) for p, v in zip(tank["position"], velocity)]
        others = sum(drum_damage(o, later, tank["defence"]) for o in drums if o is not drum)
        if own + others >= tank["hitPoints"] and (best is None or own > best[0]):
            best = (own, drum)
    return best[1] if best else None


class Persistence:
    """Leaves an enemy alone for a while when the gun has fired at it for long without taking a point off it (an
    enemy the bullets cannot reach from here, behind cover or too close under the gun)."""

    PATIENCE = 60
    REST = 150

    def __init__(self):
        self.watched = None  # [position, hit points, frames fired at without effect]
        self.banned = None  # [position, until frame]

    def follow(self, enemies, position):
        near = [e for e in enemies if distance(e["position"], position) < 5.0]
        return min(near, key=lambda e: distance(e["position"], position)) if near else None

    def allowed(self, enemies, frame):
        if not self.banned or frame >= self.banned[1]:
            self.banned = None
            return enemies
        banned = self.follow(enemies, self.banned[0])
        if banned is None:
            return enemies
        self.banned[0] = banned["position"]
        rest = [e for e in enemies if e is not banned]
        return rest or enemies

    def fired_at(self, enemy, frame):
        if enemy.get("hitPoints") is None:
            self.watched = None
            return
        if (self.watched and distance(self.watched[0], enemy["position"]) < 5.0
                and self.watched[1] == enemy["hitPoints"]):
            self.watched[0] = enemy["position"]
            self.watched[2] += 1
            if self.watched[2] > self.PATIENCE:
                self.banned = [enemy["position"], frame + self.REST]
                self.watched = None
            return
        self.watched = [enemy["position"], enemy["hitPoints"], 0]


PERSISTENCE = Persistence()
FRAME = [0]


def choose_target(d, previous):
    """The point to aim at, the thing there and its kind ("drum" or the enemy's type)."""
    player = d["player"]["position"]
    eye = d["camera"]["eye"]
    enemies = PERSISTENCE.allowed([e for e in d["enemies"] if intact(e)], FRAME[0])
    if not enemies:
        return None, None
    tanks = sorted((e for e in enemies if e["type"] == "tank"), key=lambda e: distance(e["position"], player))
    for tank in tanks:
        drum = drum_for_tank(d, tank, enemy_velocity(tank, previous), eye)
        if drum:
            return drum_aim(drum), {"type": "drum", "position": drum["position"]}
    near_tanks = [t for t in tanks if distance(t["position"], player) < TANK_FIRST_WITHIN]
    enemy = near_tanks[0] if near_tanks else min(enemies, key=lambda e: distance(e["position"], player))
    return aim_point(enemy, enemy_velocity(enemy, previous)), enemy


def ray_gap(eye, aim, point):
    """How far `point` lies from the view's ray, from the eye to its aim point (beyond the aim point: the gap to
    the aim point itself)."""
    ray = [a - e for a, e in zip(aim, eye)]
    length = math.sqrt(sum(c * c for c in ray)) or 1.0
    along = sum((p - e) * c for p, e, c in zip(point, eye, ray)) / length
    if along > length:
        return distance(aim, point)
    closest = [e + c * along / length for e, c in zip(eye, ray)]
    return distance(closest, point)


def should_fire(d, target, thing):
    aim = d["camera"]["aim"]
    if thing["type"] == "drum":
        return ray_gap(d["camera"]["eye"], aim, target) < DRUM_REACH
    return any(distance(aim, aim_point(e)) < HIT_REACH.get(e["type"], 2.0) for e in d["enemies"] if intact(e))


BANNER_SHOT_AFTER = 84


class Milestones:
    """Records a dump (and the banner's shot) into the script at the run's key moments: play's first frame, the
    banner made, the banner in full, the boss fight begun, and the mission complete."""

    def __init__(self):
        self.step = 0
        self.banner_frame = None
        self.complete = False

    def observe(self, d, s):
        step = d["script"]["step"] if d["script"] else self.step
        if step != self.step:
            self.step = step
            if step == 1:
                self.banner_frame = s.frame
            if step in (1, 3):
                s.send("dump")
        if self.banner_frame is not None and s.frame == self.banner_frame + BANNER_SHOT_AFTER:
            s.send("dump")
            s.send("shot mission_stage02_banner.png")
        if d["scene"]["child"] == "MissionComplete" and not self.complete:
            self.complete = True
        return self.complete


def finish(s):
    """The mission-complete screen shown, its banner clicked, the title reached."""
    s.key(KEY_FIRE, False)
    s.send("dump")
    s.send("frames 190")
    s.send("dump")
    s.send("shot mission_stage02_complete.png")
    s.click(640, 360)
    s.send("until TitleParent max 100")
    s.send("dump")


def write_script(path, s):
    with open(os.path.join(os.path.dirname(__file__), "stage02_header.txt")) as header:
        s.write_script(path, header.read())


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "stage02_run.scn"
    s = Session()
    start_stage(s, 410)
    s.send("until Play max 300")
    s.send("dump")
    milestones = Milestones()
    tap = False
    previous = []
    last_report = -1
    while s.frame < MAX_FRAMES:
        d = s.dump()
        if milestones.observe(d, s):
            break
        child = d["scene"]["child"]
        if child != "Play" or d["camera"]["kind"] != 1:
            s.key(KEY_FIRE, False)
            s.reset_view_model()
            s.frames(1)
            continue
        cam = d["camera"]
        target, enemy = choose_target(d, previous)
        previous = d["enemies"]
        fire = False
        if target:
            want_yaw, want_pitch = view_angles(cam["eye"], target)
            s.steer_view(want_yaw, want_pitch, cam["yaw"], cam["pitch"])
            fire = should_fire(d, target, enemy)
            if fire:
                PERSISTENCE.fired_at(enemy, s.frame)
        FRAME[0] = s.frame
        # Short taps: the gun shoots on the first frame the button is held.
        tap = fire and not tap
        s.key(KEY_FIRE, tap)
        s.frames(1)
        if s.frame // 50 != last_report:
            last_report = s.frame // 50
            live = [(e["type"], e["hitPoints"], round(distance(e["position"], d["player"]["position"])))
                    for e in d["enemies"] if intact(e)]
            print(s.frame, "hp", d["player"]["hitPoints"], "target", enemy and enemy["type"], "drums",
                  len(live_drums(d)), "step", d["script"]["step"], "queued", d["script"]["queuedRows"], live,
                  flush=True)
    finish(s)
    s.close()
    write_script(out, s)


if __name__ == "__main__":
    main()
