"""Finds the lines that end mission_stage03_gates.scn with a watch tower collapsing: after the plane's release
the view turns onto the drum beside the left tower (a drum's blast of 25 points per unit inside 40 fells a tower
14 units away) and the gun fires until it blows. Replays the script through the runner's pipe, then prints the
lines to append.

Run from the build directory: python3 ../tools/scenario/autoplay/stage03_tower.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from session import KEY_FIRE, Session, view_angles, wrap  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "scripts", "mission_stage03_gates.scn")
DRUM = (-5804.0, -1150.0)


def main():
    s = Session()
    with open(SCRIPT) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#") and line != "dump" and not line.startswith("shot"):
                s.send(line, record=False)
    s.recorded = []
    tap = False
    for _ in range(200):
        d = s.dump()
        drum = next(o for o in d["map"]["objects"] if o["kind"] == "drum" and
                    abs(o["position"][0] - DRUM[0]) < 1 and abs(o["position"][2] - DRUM[1]) < 1)
        if drum["exploded"]:
            break
        cam = d["camera"]
        target = [drum["position"][0], drum["position"][1] + 0.6, drum["position"][2]]
        want_yaw, want_pitch = view_angles(cam["eye"], target)
        s.steer_view(want_yaw, want_pitch, cam["yaw"], cam["pitch"])
        tap = not tap and abs(wrap(want_yaw - cam["yaw"])) < 0.3 and abs(want_pitch - cam["pitch"]) < 0.3
        s.key(KEY_FIRE, tap)
        s.frames(1)
    s.key(KEY_FIRE, False)
    d = s.dump()
    towers = [o for o in d["map"]["objects"] if o["kind"] == "watchtower"]
    print("towers:", towers, file=sys.stderr)
    s.close()
    print("\n".join(s.script_body()))


if __name__ == "__main__":
    main()
