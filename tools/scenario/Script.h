// A scenario script: one command a line, '#' starts a comment line, blank lines are skipped.
//
// The comment lines that a script's CTest test reads (RunScenarioTest.sh, CheckScenarioOutput.sh):
//   # expect: REGEX           a line of the run's output (standard output and error, as they came) matches
//                             the POSIX extended REGEX; the expectations are met in the order written, each
//                             searched from the line the one before it matched (so several may speak of one
//                             dump), and no pattern spans two lines
//   # reject: REGEX           no line of the output matches REGEX
//   # expect-exit: N          the runner exits with N (else 0)
//   # labels: LABEL...        the test's CTest labels (see tools/scenario/CMakeLists.txt)
//   # render: none            the test runs on Mesa's no-op rasteriser (GALLIUM_NOOP=1): every GL call is made
//                             and checked, nothing is drawn, and a frame costs about a hundredth of a drawn
//                             one; for every script whose dumps read no pixels back, so its shots come out
//                             blank (run it by hand without GALLIUM_NOOP for the pictures); the map_* scripts
//                             keep the rasteriser all the same, as the one drawing of each world through it
//                             (a second or two each), and so do those that stop before their first frames
//
// Commands:
//   scene NAME [ARG...]       a named test scene as the first top-level scene (before the first frame);
//                             with ARGs, the scene registered as "NAME ARG...", else the scene family
//                             NAME given the ARGs; without a scene line the game runs from its own first
//                             scene, the title side's loading screen
//   answer yes|no|ok|cancel   the answer to the next message box
//   key CODE down|up          a virtual key (1 left button, 27 Escape, 87 'W' ...)
//   mouse X Y                 the cursor, in client pixels of the game window
//   wheel DELTA               a mouse-wheel message (120 per notch)
//   close                     the window's close button
//   frames N                  run N frames (a world loading meanwhile goes on beside them in its own time)
//   until SCENE max N         run frames until the top-level scene or its child is of class SCENE, at most N;
//                             it waits for a world's load as `loaded` does
//   loaded max N              run frames until no world is loading (the parent's loading flag is down), at
//                             most N; once the ready scene has started the loading thread, no frame runs
//                             until the thread is done (600 s at most), so a load takes as many frames
//                             however fast frames run, and the frames after it repeat under `seed`
//   dump                      print one JSON line of the game's state
//   shot FILE.png             write the frame as presented
//   seed N                    restart the main thread's random sequence from N (runs start from seed 1, never
//                             from the time, so a whole run repeats)
//   camera X Y Z LX LY LZ     put the current camera's eye at X Y Z looking at LX LY LZ
//   explode X Y Z             set off a destruction explosion (size 50) at X Y Z
//   effect KIND X Y Z         one emission of the particle effect KIND (its class name: Spark, DamageSmoke...)
//                             at X Y Z; the effects run in the `map NAME` scenes
//   damage N                  N points of damage (N >= 1) to the player, as a bullet of another's does them
//   hit INDEX N               N points of damage (N >= 1) to the live enemy at INDEX (0 the first of the
//                             enemy list), then its reaction, as a player's bullet does them
//   random N [SEED]           run N frames with seeded random input (see RandomInput.h), from SEED when given,
//                             else going on from the last `seed` or `random N SEED`; message boxes that come
//                             up without an answer get the one that goes on playing (Cancel, No); every key
//                             the random input holds is let go at the end
//   random until SCENE max N  the same until the top-level scene or its child is of class SCENE (`until`)
//   sample N KEY              from here on, after every N-th frame of the run print one JSON line of the frame,
//                             the scenes and the dump section KEY (N 0 stops)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

enum class CommandKind {
    Scene,
    Answer,
    Key,
    Mouse,
    Wheel,
    Close,
    Frames,
    Until,
    Loaded,
    Dump,
    Shot,
    Seed,
    Camera,
    Explode,
    Effect,
    Damage,
    Hit,
    Random,
    Sample
};

struct Command {
    CommandKind kind = CommandKind::Dump;
    int line = 0;
    std::string text;  // scene name, answer, until's scene, shot's file, effect's kind, sample's section
    int first = 0;     // key code, mouse x, wheel delta, frame count, until's and loaded's limit, damage points,
                       // hit's index, sample's period
    int second = 0;    // key down (1) or up (0), mouse y, hit's points, random's SEED given (1) or not (0)
    std::uint32_t seed = 0;
    std::vector<float> numbers;  // camera's eye and look-at, explode's and effect's point
};

struct ParsedScript {
    std::vector<Command> commands;
    std::string error;  // "line N: ..." for the first line that is not a command; empty when all are
};

ParsedScript ParseScript(const std::string& text);

}  // namespace scenario
