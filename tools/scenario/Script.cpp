/*
 * Turns the text of a scenario script into a list of commands, or into one error for the first
 * line that is none. ParseScript splits the text into lines and words, ParseLine finds the verb
 * and checks how many words follow it, and ParseArguments turns those words into the fields of a
 * Command. The word count has to be checked first, because ParseArguments indexes the words
 * without looking at the size. A reason for failure travels back up as plain text, and ParseScript
 * puts the line number in front of it.
 */
#include "Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>
#include <type_traits>
#include <variant>

namespace scenario {

namespace {

// The whole word as a T (a float only when finite); none when any of it is not.
template <typename T = int>
std::optional<T> ParseWord(const std::string& word) {
    // from_chars stops at the first character that does not fit and reports no error for it, so
    // the end is compared as well: "12a" yields 12 with the end at the 'a' and is refused. A
    // leading '+' is refused too, as is a '-' when T is unsigned. A number too large for T is an
    // error, never a wrapped value.
    T value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as valid floats, so they have to be turned away here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// A command word with the number of words that must follow it. ParseLine relaxes that number for
// longer scene lines and for the other forms of random.
struct Verb {
    const char* name;
    CommandKind kind;
    size_t arguments;
};

// The counts here are what makes the indexing in ParseArguments valid: key has 2, so w[1] and w[2]
// exist. Change a count and its case there together.
constexpr Verb kVerbs[] = {
    {"scene", CommandKind::Scene, 1},   {"answer", CommandKind::Answer, 1},   {"key", CommandKind::Key, 2},
    {"mouse", CommandKind::Mouse, 2},   {"wheel", CommandKind::Wheel, 1},     {"close", CommandKind::Close, 0},
    {"frames", CommandKind::Frames, 1}, {"until", CommandKind::Until, 3},     {"loaded", CommandKind::Loaded, 2},
    {"dump", CommandKind::Dump, 0},     {"shot", CommandKind::Shot, 1},       {"seed", CommandKind::Seed, 1},
    {"camera", CommandKind::Camera, 6}, {"explode", CommandKind::Explode, 3}, {"effect", CommandKind::Effect, 4},
    {"damage", CommandKind::Damage, 1}, {"hit", CommandKind::Hit, 2},         {"random", CommandKind::Random, 1},
    {"sample", CommandKind::Sample, 2},
};

// The numbers w[first..] into c.numbers; false when one is not a finite number.
bool ParseNumbers(const std::vector<std::string>& w, std::size_t first, Command& c) {
    // Runs to the end of w, so the verb's count fixes how many numbers a command holds: 6 for
    // camera, 3 for explode, and 3 for effect, which starts at w[2] behind its KIND.
    for (std::size_t i = first; i < w.size(); ++i) {
        const auto value = ParseWord<float>(w[i]);
        if (!value) return false;
        c.numbers.push_back(*value);
    }
    return true;
}

// random N [SEED] or random until SCENE max N.
std::optional<std::string> ParseRandom(const std::vector<std::string>& w, Command& c) {
    // ParseLine lets "random until" through at any length, so the size is tested before w[3] and
    // w[4] are touched. The text is set only in this form, so an empty text marks the plain N
    // form.
    if (w[1] == "until") {
        if (w.size() != 5 || w[3] != "max") return "random is written: random until SCENE max N";
        const auto n = ParseWord(w[4]);
        if (!n || *n < 0) return "random's max N is a count";
        c.text = w[2];
        c.first = *n;
        return std::nullopt;
    }
    const auto n = ParseWord(w[1]);
    if (!n || *n < 0) return "random N is a count";
    c.first = *n;
    if (w.size() == 3) {
        const auto seed = ParseWord<std::uint32_t>(w[2]);
        if (!seed) return "random's SEED is a count";
        c.seed = *seed;
        // Seed 0 is a valid SEED and also the field's default, so the seed alone cannot tell
        // whether one was written. "random 60 0" gives seed 0 with second 1, "random 60" gives
        // seed 0 with second 0.
        c.second = 1;
    }
    return std::nullopt;
}

// Fills in the arguments of a command whose verb took the right number of words; the reason when they are wrong.
std::optional<std::string> ParseArguments(const std::vector<std::string>& w, Command& c) {
    // Each case checks its words before it stores them, and a returned reason makes ParseLine drop
    // the half-filled command. An empty optional means success.
    switch (c.kind) {
        case CommandKind::Scene:
            // A scene may take arguments of its own ("scene map stage01", "scene arena stage02 jeep tank"):
            // they are part of the scene's name, one space apart.
            c.text = w[1];
            // The words were split at white space, so extra blanks in the script vanish: "scene
            // drive   stage01" still gives "drive stage01", the spelling under which that scene is
            // registered.
            for (std::size_t i = 2; i < w.size(); ++i) c.text += " " + w[i];
            return std::nullopt;
        case CommandKind::Shot: c.text = w[1]; return std::nullopt;
        case CommandKind::Answer:
            if (w[1] != "yes" && w[1] != "no" && w[1] != "ok" && w[1] != "cancel") {
                return "answer is yes, no, ok or cancel";
            }
            c.text = w[1];
            return std::nullopt;
        case CommandKind::Key: {
            const auto code = ParseWord(w[1]);
            if (!code || *code < 0 || *code > 255) return "key CODE is a number from 0 to 255";
            if (w[2] != "down" && w[2] != "up") return "key CODE is followed by down or up";
            c.first = *code;
            c.second = w[2] == "down";
            return std::nullopt;
        }
        case CommandKind::Mouse: {
            // Negative values pass, unlike in the counts below.
            const auto x = ParseWord(w[1]), y = ParseWord(w[2]);
            if (!x || !y) return "mouse X Y are whole numbers";
            c.first = *x;
            c.second = *y;
            return std::nullopt;
        }
        case CommandKind::Wheel: {
            const auto delta = ParseWord(w[1]);
            if (!delta) return "wheel DELTA is a whole number";
            c.first = *delta;
            return std::nullopt;
        }
        case CommandKind::Frames: {
            const auto n = ParseWord(w[1]);
            // Zero is a valid count here; only a negative number or a word that is no whole number
            // is refused.
            if (!n || *n < 0) return "frames N is a count";
            c.first = *n;
            return std::nullopt;
        }
        case CommandKind::Until: {
            if (w[2] != "max") return "until is written: until SCENE max N";
            const auto n = ParseWord(w[3]);
            if (!n || *n < 0) return "until's max N is a count";
            c.text = w[1];
            c.first = *n;
            return std::nullopt;
        }
        case CommandKind::Loaded: {
            const auto n = ParseWord(w[2]);
            if (w[1] != "max" || !n || *n < 0) return "loaded is written: loaded max N";
            c.first = *n;
            return std::nullopt;
        }
        case CommandKind::Seed: {
            // Read as unsigned so that the full range up to 4294967295 is accepted; an int would
            // stop at 2147483647.
            const auto seed = ParseWord<std::uint32_t>(w[1]);
            if (!seed) return "seed N is a count";
            c.seed = *seed;
            return std::nullopt;
        }
        case CommandKind::Camera:
            if (!ParseNumbers(w, 1, c)) return "camera X Y Z LX LY LZ are numbers";
            return std::nullopt;
        case CommandKind::Explode:
            if (!ParseNumbers(w, 1, c)) return "explode X Y Z are numbers";
            return std::nullopt;
        case CommandKind::Effect:
            // KIND is taken as written, with no check that such an effect exists.
            if (!ParseNumbers(w, 2, c)) return "effect KIND X Y Z: X Y Z are numbers";
            c.text = w[1];
            return std::nullopt;
        case CommandKind::Damage: {
            const auto points = ParseWord(w[1]);
            if (!points || *points < 1) return "damage N is a count of at least 1";
            c.first = *points;
            return std::nullopt;
        }
        case CommandKind::Hit: {
            const auto index = ParseWord(w[1]);
            const auto points = ParseWord(w[2]);
            // The index may be 0 but the points may not: "hit 0 5" passes, "hit 0 0" is refused.
            if (!index || *index < 0 || !points || *points < 1)
                return "hit INDEX N: an index from 0 and a count of at least 1";
            c.first = *index;
            c.second = *points;
            return std::nullopt;
        }
        case CommandKind::Random: return ParseRandom(w, c);
        case CommandKind::Sample: {
            const auto n = ParseWord(w[1]);
            if (!n || *n < 0) return "sample N is a count";
            c.first = *n;
            c.text = w[2];
            return std::nullopt;
        }
        case CommandKind::Close:
        case CommandKind::Dump: return std::nullopt;
    }
    // Each kind listed above returns from its own case, so this is reached only by a kind the
    // switch does not name.
    return std::nullopt;
}

// The command on one line, or the reason it is none.
std::variant<Command, std::string> ParseLine(const std::vector<std::string>& w) {
    // Needs at least one word in w, which ParseScript ensures by skipping blank lines. The same
    // rule keeps w.size() - 1 below from wrapping around.
    const auto verb = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return w[0] == v.name; });
    if (verb == std::end(kVerbs)) return "unknown command \"" + w[0] + "\"";
    const size_t n = verb->arguments;
    const bool sceneArgument = verb->kind == CommandKind::Scene && w.size() >= 3;
    // Three words are the N SEED form. A line with "until" passes whatever its length, so that
    // ParseRandom can answer with the wording of that form.
    const bool randomForm = verb->kind == CommandKind::Random && (w.size() == 3 || (w.size() > 1 && w[1] == "until"));
    // "key 65" has one word after the verb where the table asks for 2, and is answered with "key
    // takes 2 arguments".
    if (w.size() - 1 != n && !sceneArgument && !randomForm) {
        if (verb->kind == CommandKind::Until) return "until is written: until SCENE max N";
        if (verb->kind == CommandKind::Random) return "random is written: random N [SEED] or random until SCENE max N";
        return w[0] + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    }
    Command c;
    c.kind = verb->kind;
    if (auto reason = ParseArguments(w, c)) return *reason;
    return c;
}

}  // namespace

// Check error before using commands: after a bad line, the list still holds the commands read
// before it. An empty text gives no commands and no error.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript script;
    std::istringstream lines(text);
    std::string line;
    // The number goes up in the loop header, so skipped lines count too and errors name the line
    // as an editor shows it.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> w;
        // A carriage return counts as white space, so scripts with Windows line ends parse the
        // same.
        for (std::string word; words >> word;) w.push_back(word);
        // Only a first word that starts with '#' makes a comment: "frames 3 # wait" is refused for
        // having too many arguments.
        if (w.empty() || w[0].starts_with('#')) continue;
        auto parsed = ParseLine(w);
        if (auto* reason = std::get_if<std::string>(&parsed)) {
            script.error = "line " + std::to_string(number) + ": " + *reason;
            return script;
        }
        Command command = std::get<Command>(parsed);
        command.line = number;
        script.commands.push_back(command);
    }
    return script;
}

}  // namespace scenario
