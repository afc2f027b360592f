"""Plays stage 1 from the title to an earned mission complete and writes scripts/mission_stage01_complete.scn.

    python3 tools/scenario/autoplay/stage01.py BUILD_DIR [OUT.scn]

How the script was made: this program steered one run of `vordane-scenario -` step by step from the dumps (see
session.py) and kept the mouse, key and frame lines it sent; the script replays them on its own under its seed.
What it plays: the four raider jeeps come one at a time; the jeep drives at each and, within range, brakes, keeps
the view's ray on it and fires while the ray is on it (four hits each). The tank that comes last has a defence
that leaves the gun one point a bullet, drives straight at the jeep from the north and stops 80 units short of
it (it shells the jeep every 240 frames); so the jeep waits on its way, south of the three drums north of the
oasis, reaching its place slowly so that it stops where it is to. The gun sets off the drums the tank will not
pass nearest while it is still far, then, timed by where the tank will be when the bullet arrives, the last one
as the tank rolls by it (the drum chain: a drum's blast sets off no other drum); one drum within 16 units of the
tank ends it. Then the mission complete, its banner and the click back to the title.
"""

import math
import sys

from session import KEY_FIRE, Session, distance, flat_distance
from steer import Aim, Drive

STEP = 2
SEED = 11
ENGAGE_RANGE = 150.0
# The jeep's target point sits in its collision box (0.8 high, from 0.55 below its position).
JEEP_AIM_RISE = -0.15
DRUM_AIM_RISE = 0.8
# The three drums north of the oasis, where the tank is to stop: it stops this far from the jeep.
TANK_DRUMS = [(-4.0, 327.7), (4.0, 327.7), (0.0, 334.6)]
# The jeep waits here, south of the drums, for the tank, which comes at it past them.
TANK_WAIT = (0.0, 0.0, 262.0)
# The last stretch to it is driven at this speed, which brakes within a few units.
SLOW_RADIUS = 60.0
SLOW_SPEED = 0.6
# The chain begins once the tank is this near the jeep (the first drums' blasts may miss it).
CHAIN_RANGE = 200.0
# The palms and drums of the oasis, which the way to the tank's drums goes round by the west.
OASIS = (0.0, 0.0, 60.0)
OASIS_CLEARANCE = 45.0
OASIS_BYPASS = (-70.0, 0.0, 110.0)
# The jeep brakes for good once this near where it is to stop (or its braking distance, when longer).
ARRIVE_RADIUS = 6.0

TITLE_TO_STAGE = """answer no
mouse 640 360
until Title max 1000
frames 2
mouse 400 490
key 1 down
frames 1
key 1 up
until StageSelect max 40
mouse 350 330
frames 2
key 1 down
frames 1
key 1 up
until GameParent max 200
until MissionStart max 3000"""

HEADER = """# Stage 1 from the title to a mission complete earned in play, written by tools/scenario/autoplay/stage01.py (which
# steered one run from its dumps and kept its input; run it again after a change to the game that alters the play).
# The four raider jeeps come one at a time: the jeep drives at each and fires on it with the view's ray held on it.
# The tank that comes last, whose defence leaves the gun one point a bullet, drives at the jeep waiting south of the
# three drums on its way, over them; the gun sets the drums off one after the other (the drum chain: a
# drum's blast sets off no other drum) and their blasts add up to the tank's end. With no enemy left and the enemy
# lines used up the mission is complete; its banner is clicked away to the title.
# render: none
# labels: loading mission
# expect: "script":\\{"stage":1,"step":0,"releaseCount":1,"queuedRows":4\\}.*"world":\\{"stageKey":"stage01","updates":0,
# expect: "kills":4,.*"script":\\{"stage":1,"step":0,"releaseCount":1,"queuedRows":0\\}
# expect: "kind":"drum","position":\\[0,[-0-9.]+,334\\.6\\],[^}]*"exploded":true.*"kind":"drum","position":\\[-4,[-0-9.]+,327\\.7\\],[^}]*"exploded":true.*"kind":"drum","position":\\[4,[-0-9.]+,327\\.7\\],[^}]*"exploded":true
# expect: "kills":5,.*"player":\\{[^}]*"hitPoints":[1-9][0-9]*,.*"scene":\\{"top":"GameParent","child":"MissionComplete",.*"world":\\{"stageKey":"stage01",[^}]*"liveEnemies":[0-9]+,"spawnedEnemies":0,"missionFailed":0,"missionComplete":1\\}
# expect: "missionEnd":\\{"scene":"MissionComplete","frames":19[0-9],
# expect: "missionEnd":\\{"scene":"MissionComplete","frames":2[56][0-9],[^}]*"bannerAlpha":255,"zoom":0,
# expect: "missionEnd":null,.*"scene":\\{"top":"TitleParent","child":"TitleReady","loading":1,"childFrames":1\\}.*"world":null
# reject: "missionFailed":1
# reject: "child":"MissionFailed"
# reject: "destruction":1,[^}]*"controlState":"PlayerExplotionAction"
"""


def log(state):
    player = state["player"]
    enemies = ["%s %.0f,%.0f %d" % (e["type"], e["position"][0], e["position"][2], e["hitPoints"])
               for e in live_enemies(state)]
    print(state["world"]["updates"], "kills", state["kills"], "at %.0f,%.0f speed %.2f hp %d heat %.2f" % (
        player["position"][0], player["position"][2], player["speed"], player["hitPoints"], player["gunHeat"]),
        enemies, file=sys.stderr, flush=True)


def live_enemies(state):
    return [e for e in state["enemies"] if e["destruction"] == 0]


def intact_drums(state, places):
    drums = []
    for obj in state["map"]["objects"]:
        if obj["kind"] == "drum" and not obj["exploded"]:
            if any(abs(obj["position"][0] - x) < 0.01 and abs(obj["position"][2] - z) < 0.01 for x, z in places):
                drums.append(obj)
    return drums


def drum_target(drum):
    x, y, z = drum["position"]
    return [x, y + DRUM_AIM_RISE, z]


def passes_near(start, end, point, clearance):
    """Whether the way from `start` straight to `end` passes within `clearance` of `point` (x and z)."""
    ax, az = end[0] - start[0], end[2] - start[2]
    length = ax * ax + az * az
    along = 0.0 if length == 0.0 else ((point[0] - start[0]) * ax + (point[2] - start[2]) * az) / length
    along = min(max(along, 0.0), 1.0)
    return flat_distance((start[0] + ax * along, 0.0, start[2] + az * along), point) < clearance


def off_line(start, end, point):
    """How far `point` lies off the line through `start` and `end` (x and z)."""
    ax, az = end[0] - start[0], end[2] - start[2]
    length = math.hypot(ax, az)
    return abs((point[0] - start[0]) * az - (point[2] - start[2]) * ax) / length if length else 0.0


def log_line(text):
    print(text, file=sys.stderr, flush=True)


def blast_damage(position, defence, drum):
    """What a drum's blast takes off an enemy at `position` with `defence` (the game's rule, from the dump): the
    drum's damage per unit closer than its blast radius, less the defence, at least 1."""
    reach = flat_distance(position, drum["position"])
    radius = drum["blastRadius"]
    return 0.0 if reach > radius else max((radius - reach) * drum["enemyDamagePerUnit"] - defence, 1.0)


class Stage01:
    def __init__(self, game):
        self.game = game
        self.aim = Aim(game, STEP)
        self.drive = Drive(game, STEP)
        self.chain_shot = False
        self.passed_oasis = False
        self.last_tank = None
        self.killer = None

    def step(self, state):
        player = state["player"]
        enemies = live_enemies(state)
        jeeps = [e for e in enemies if e["type"] == "jeep"]
        if jeeps:
            self.fight_jeep(player, jeeps[0])
        else:
            self.tank(player, [e for e in enemies if e["type"] == "tank"], intact_drums(state, TANK_DRUMS))
        self.game.frames(STEP)

    def can_fire(self, player):
        return player["overheatCounter"] == 0

    def fight_jeep(self, player, jeep):
        target = list(jeep["position"])
        target[1] += JEEP_AIM_RISE
        in_range = distance(player["position"], target) < ENGAGE_RANGE
        if in_range:
            self.drive.stop()
        else:
            self.drive.toward(target)
        self.aim.track(target, "jeep")
        self.game.key(KEY_FIRE, in_range and self.aim.on(target, 2.5) and self.can_fire(player))

    def tank(self, player, tanks, drums):
        if not self.passed_oasis and passes_near(player["position"], TANK_WAIT, OASIS, OASIS_CLEARANCE):
            self.passed_oasis = self.drive.arrive(OASIS_BYPASS, OASIS_CLEARANCE, "bypass")
            self.game.key(KEY_FIRE, False)
            return
        self.passed_oasis = True
        # Slow on the last stretch, so that the jeep stops where it is to stop: the tank's way to it then runs
        # through the drums.
        slow = flat_distance(player["position"], TANK_WAIT) < SLOW_RADIUS
        there = self.drive.arrive(TANK_WAIT, ARRIVE_RADIUS, "tank", SLOW_SPEED if slow else None)
        if not tanks or not drums:
            self.game.key(KEY_FIRE, False)
            return
        tank = tanks[0]
        moved = self.tank_motion(tank)
        if not there or abs(player["speed"]) >= 0.05 or flat_distance(tank["position"], TANK_WAIT) > CHAIN_RANGE:
            self.game.key(KEY_FIRE, False)
            return
        if self.killer is None:
            # The drum nearest the tank's way to the jeep ends it; the others go up before it comes near them.
            self.killer = min(drums, key=lambda d: off_line(tank["position"], player["position"], d["position"]))
            log_line("killer drum %s" % self.killer["position"])
        killer_place = self.killer["position"]
        others = [d for d in drums if d["position"] != killer_place]
        others.sort(key=lambda d: d["position"][0])
        drum = others[0] if others else drums[0]
        target = drum_target(drum)
        self.aim.track(target, "drum %g %g" % (target[0], target[2]))
        if others:
            wanted = True
        else:
            # Where the tank is when the bullet gets there.
            flight = distance(player["position"], target) / player["bulletSpeed"] + STEP
            future = [tank["position"][i] + moved[i] * flight for i in range(3)]
            damage = blast_damage(future, tank["defence"], drum)
            stopped = math.hypot(moved[0], moved[2]) < 0.02
            wanted = damage >= tank["hitPoints"] or (stopped and damage > 1)
        fire = wanted and self.aim.on(target, 0.8)
        self.game.key(KEY_FIRE, fire and self.can_fire(player))
        if len(drums) == 1 and not self.chain_shot:
            # The second drum has just gone up beside the first one's wreck.
            self.chain_shot = True
            self.game.frames(4)
            self.game.dump(record=True)
            self.game.send("shot mission_stage01_drum_chain.png")

    def tank_motion(self, tank):
        """The tank's move a frame, from its last two places."""
        last, self.last_tank = self.last_tank, list(tank["position"])
        return [0.0, 0.0, 0.0] if last is None else [(tank["position"][i] - last[i]) / STEP for i in range(3)]


def main():
    build_dir = sys.argv[1]
    game = Session(build_dir)
    for line in TITLE_TO_STAGE.split("\n"):
        game.send(line)
    game.note("The enemies' random numbers from the first world update on.")
    game.send("seed %d" % SEED)
    game.dump(record=True)
    game.send("until Play max 300")
    stage = Stage01(game)
    tank_noted = False
    while True:
        state = game.dump()
        if state["scene"]["child"] != "Play":
            raise RuntimeError("play ended before the mission was won: %s" % state["scene"])
        if state["kills"] >= 4 and not tank_noted:
            tank_noted = True
            game.note("The jeeps are down: the tank comes.")
            game.dump(record=True)
        if state["script"]["queuedRows"] == 0 and not live_enemies(state):
            break
        stage.step(state)
        log(state)
    game.release_keys()
    game.send("until MissionComplete max 60")
    game.dump(record=True)
    game.send("frames 190")
    game.dump(record=True)
    game.note("The banner zooms in from the 190th frame, its alpha 4 a frame.")
    game.send("frames 70")
    game.dump(record=True)
    game.send("shot mission_stage01_complete.png")
    game.send("key 1 down")
    game.send("frames 1")
    game.send("key 1 up")
    game.send("until TitleParent max 100")
    game.dump(record=True)
    game.close()
    game.write_script(sys.argv[2] if len(sys.argv) > 2 else "mission_stage01_complete.scn", HEADER,
                      merge_frames=False)


if __name__ == "__main__":
    main()
