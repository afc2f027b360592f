// Effect files: parsing, GLSL programs per pass, parameter storage and upload, pass states.
#include "platform/gfx/Effect.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <type_traits>

#include "platform/gfx/GlContext.h"
#include "platform/gfx/GlProgram.h"
#include "platform/gfx/GlSampler.h"
#include "platform/os/FileSystem.h"

namespace plat {

// One uniform or texture of the effect, shared by all its passes. A setter writes `value` or
// `texture`, `Touch` marks it pending, `Commit` copies it to the committed twin, and `Apply` gives
// GL the committed side. So a value set in the middle of a pass stays out of the draws until it is
// committed.
struct Effect::Parameter {
    std::string name;
    GLenum type = 0;
    // Elements of the array, 1 for a plain uniform. May exceed the count GL reports once
    // `AddDeclaredUniforms` has widened it; GL ignores uploaded elements past the last active one.
    int arraySize = 1;
    // Also the mark of the kind: the code tests `components == 0` to tell a texture from a number.
    int components = 0;            // floats per element; 0 for textures
    bool cube = false;             // for textures
    std::vector<float> value;      // what the setters wrote
    std::vector<float> committed;  // what draws use
    std::shared_ptr<void> texture, committedTexture;
    // The owners above are typeless, so the GL names are kept beside them, taken when the texture
    // is set.
    unsigned textureName = 0, committedTextureName = 0;
    gl::Sampler sampler;       // with the @sampler states; textures only
    // Starts at 1 while the `uploaded` marks of a pass start at 0, so the first draw of each pass
    // uploads every numeric parameter it uses.
    std::uint64_t serial = 1;  // grows with every commit that changed the value
    // Set by `Touch`, cleared by `Commit`; spares `Commit` the comparison of values no setter has
    // touched.
    bool pending = false;
};

namespace {

// ---- effect file text -------------------------------------------------------------------------------------

struct Section {
    // The first word after the '@'; `BuildTechniques` refuses a kind it does not know.
    std::string kind;  // "common", "vertex", "fragment", "sampler", "technique", "pass"
    // The whole marker line split at blanks, the kind included: "@pass P0 vertex=A fragment=B"
    // gives four words, with the name at index 1.
    std::vector<std::string> words;
    std::string text;
    // The marker itself stands one line above, so messages about the marker use firstLine - 1.
    int firstLine = 0;  // line number of the first text line
};

// Decides which value names a state accepts. Filter and MipFilter are separate because "None" is a
// value for the mip filter but not for the minifying or magnifying one.
enum class ValueKind { Bool, Number, Compare, Blend, Operation, Cull, Shade, Stencil, Filter, MipFilter, Address };

// A state as an effect file names it, with the kind of value it takes.
template <typename State>
struct StateName {
    const char* name;
    State state;
    ValueKind kind;
};

// A linear search with exact, case-sensitive comparison; the array's length is deduced, so a table
// can grow without other changes. Null when the name is unknown.
template <typename State, std::size_t N>
const StateName<State>* FindState(const StateName<State> (&names)[N], const std::string& name) {
    for (const StateName<State>& s : names)
        if (name == s.name) return &s;
    return nullptr;
}

// The render states a pass may set. A state missing here is refused as unknown when the file is
// read, so a new one needs a line in this table and, if it takes named values, a kind with entries
// in kValueNames.
const StateName<RenderState> kStateNames[] = {
    {"DepthEnable", RenderState::DepthEnable, ValueKind::Bool},
    {"DepthWrite", RenderState::DepthWrite, ValueKind::Bool},
    {"DepthFunc", RenderState::DepthFunc, ValueKind::Compare},
    {"StencilEnable", RenderState::StencilEnable, ValueKind::Bool},
    {"StencilFunc", RenderState::StencilFunc, ValueKind::Compare},
    {"StencilRef", RenderState::StencilRef, ValueKind::Number},
    {"StencilMask", RenderState::StencilMask, ValueKind::Number},
    {"StencilWriteMask", RenderState::StencilWriteMask, ValueKind::Number},
    {"StencilFail", RenderState::StencilFail, ValueKind::Stencil},
    {"StencilDepthFail", RenderState::StencilDepthFail, ValueKind::Stencil},
    {"StencilPass", RenderState::StencilPass, ValueKind::Stencil},
    {"AlphaBlendEnable", RenderState::AlphaBlendEnable, ValueKind::Bool},
    {"BlendOp", RenderState::BlendOp, ValueKind::Operation},
    {"SrcBlend", RenderState::SrcBlend, ValueKind::Blend},
    {"DestBlend", RenderState::DestBlend, ValueKind::Blend},
    {"SeparateAlphaBlendEnable", RenderState::SeparateAlphaBlendEnable, ValueKind::Bool},
    {"BlendOpAlpha", RenderState::BlendOpAlpha, ValueKind::Operation},
    {"SrcBlendAlpha", RenderState::SrcBlendAlpha, ValueKind::Blend},
    {"DestBlendAlpha", RenderState::DestBlendAlpha, ValueKind::Blend},
    {"CullMode", RenderState::CullMode, ValueKind::Cull},
    {"ShadeMode", RenderState::ShadeMode, ValueKind::Shade},
    {"ColorWriteMask", RenderState::ColorWriteMask, ValueKind::Number},
};

// A value is found by kind and name together, because one word can stand in several kinds: "Zero"
// is a blend factor and a stencil operation, "None" a cull mode and a mip filter.
struct ValueName {
    ValueKind kind;
    const char* name;
    std::uint32_t value;
};
// Turns an enum value into the 32-bit number in which the device's state tables store it.
template <typename E>
constexpr std::uint32_t U(E e) {
    return static_cast<std::uint32_t>(e);
}
// Values of kind Number have no entries; `ParseState` reads those as numbers before it would look
// here.
const ValueName kValueNames[] = {
    {ValueKind::Bool, "true", 1},
    {ValueKind::Bool, "false", 0},
    {ValueKind::Compare, "Never", U(CompareFunc::Never)},
    {ValueKind::Compare, "Less", U(CompareFunc::Less)},
    {ValueKind::Compare, "Equal", U(CompareFunc::Equal)},
    {ValueKind::Compare, "LessEqual", U(CompareFunc::LessEqual)},
    {ValueKind::Compare, "Greater", U(CompareFunc::Greater)},
    {ValueKind::Compare, "NotEqual", U(CompareFunc::NotEqual)},
    {ValueKind::Compare, "GreaterEqual", U(CompareFunc::GreaterEqual)},
    {ValueKind::Compare, "Always", U(CompareFunc::Always)},
    {ValueKind::Blend, "Zero", U(BlendFactor::Zero)},
    {ValueKind::Blend, "One", U(BlendFactor::One)},
    {ValueKind::Blend, "SrcColor", U(BlendFactor::SrcColor)},
    {ValueKind::Blend, "InvSrcColor", U(BlendFactor::InvSrcColor)},
    {ValueKind::Blend, "SrcAlpha", U(BlendFactor::SrcAlpha)},
    {ValueKind::Blend, "InvSrcAlpha", U(BlendFactor::InvSrcAlpha)},
    {ValueKind::Blend, "DestAlpha", U(BlendFactor::DestAlpha)},
    {ValueKind::Blend, "InvDestAlpha", U(BlendFactor::InvDestAlpha)},
    {ValueKind::Blend, "DestColor", U(BlendFactor::DestColor)},
    {ValueKind::Blend, "InvDestColor", U(BlendFactor::InvDestColor)},
    {ValueKind::Blend, "SrcAlphaSaturate", U(BlendFactor::SrcAlphaSaturate)},
    {ValueKind::Operation, "Add", U(BlendOp::Add)},
    {ValueKind::Operation, "Subtract", U(BlendOp::Subtract)},
    {ValueKind::Operation, "ReverseSubtract", U(BlendOp::ReverseSubtract)},
    {ValueKind::Operation, "Min", U(BlendOp::Min)},
    {ValueKind::Operation, "Max", U(BlendOp::Max)},
    {ValueKind::Cull, "None", U(CullMode::None)},
    {ValueKind::Cull, "Clockwise", U(CullMode::Clockwise)},
    {ValueKind::Cull, "CounterClockwise", U(CullMode::CounterClockwise)},
    {ValueKind::Shade, "Flat", U(ShadeMode::Flat)},
    {ValueKind::Shade, "Gouraud", U(ShadeMode::Gouraud)},
    {ValueKind::Stencil, "Keep", U(StencilOp::Keep)},
    {ValueKind::Stencil, "Zero", U(StencilOp::Zero)},
    {ValueKind::Stencil, "Replace", U(StencilOp::Replace)},
    {ValueKind::Stencil, "IncrementClamp", U(StencilOp::IncrementClamp)},
    {ValueKind::Stencil, "DecrementClamp", U(StencilOp::DecrementClamp)},
    {ValueKind::Stencil, "Invert", U(StencilOp::Invert)},
    {ValueKind::Stencil, "Increment", U(StencilOp::Increment)},
    {ValueKind::Stencil, "Decrement", U(StencilOp::Decrement)},
    {ValueKind::Filter, "Point", U(TextureFilter::Point)},
    {ValueKind::Filter, "Linear", U(TextureFilter::Linear)},
    {ValueKind::MipFilter, "None", U(TextureFilter::None)},
    {ValueKind::MipFilter, "Point", U(TextureFilter::Point)},
    {ValueKind::MipFilter, "Linear", U(TextureFilter::Linear)},
    {ValueKind::Address, "Wrap", U(TextureAddress::Wrap)},
    {ValueKind::Address, "Mirror", U(TextureAddress::Mirror)},
    {ValueKind::Address, "Clamp", U(TextureAddress::Clamp)},
};

const StateName<SamplerState> kSamplerStateNames[] = {
    {"MinFilter", SamplerState::MinFilter, ValueKind::Filter},
    {"MagFilter", SamplerState::MagFilter, ValueKind::Filter},
    {"MipFilter", SamplerState::MipFilter, ValueKind::MipFilter},
    {"AddressU", SamplerState::AddressU, ValueKind::Address},
    {"AddressV", SamplerState::AddressV, ValueKind::Address},
    {"AddressW", SamplerState::AddressW, ValueKind::Address},
};

// The states of a texture parameter without a `@sampler` line.
const gl::SamplerStates kDefaultSamplerStates = {
    U(TextureFilter::Linear), U(TextureFilter::Linear), U(TextureFilter::Linear), U(TextureAddress::Wrap),
    U(TextureAddress::Wrap),  U(TextureAddress::Wrap),  FloatBits(0.0f)};

// Null both for an unknown word and for a word that belongs to another kind, so "CullMode = Zero"
// is an error although "Zero" exists.
const ValueName* FindValue(ValueKind kind, const std::string& name) {
    for (const ValueName& v : kValueNames)
        if (v.kind == kind && name == v.name) return &v;
    return nullptr;
}

// Takes '\r' off as well, so files with Windows line ends parse the same: getline leaves that
// character at the end of each line.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Reads one "State = Value" line, split at the first '='. `out` is written on success only; on
// failure `error` holds the reason without a line number, which `ReadPassStates` puts in front.
bool ParseState(const std::string& line, std::pair<RenderState, std::uint32_t>* out, std::string* error) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
        *error = "expected 'State = Value'";
        return false;
    }
    const std::string name = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    const StateName<RenderState>* state = FindState(kStateNames, name);
    if (!state) {
        *error = "unknown render state '" + name + "'";
        return false;
    }
    if (state->kind == ValueKind::Number) {
        char* end = nullptr;
        // Base 0 takes decimal, hexadecimal and octal: "15" and "0x0F" both give 15, "010" gives
        // 8.
        const unsigned long number = std::strtoul(value.c_str(), &end, 0);
        // The empty text needs its own test: strtoul would leave `end` on the terminator and the
        // value would pass as 0. Anything after the number, such as "7 // red", is refused too.
        if (value.empty() || *end != '\0') {
            *error = "'" + value + "' is not a number";
            return false;
        }
        *out = {state->state, static_cast<std::uint32_t>(number)};
        return true;
    }
    if (const ValueName* v = FindValue(state->kind, value)) {
        *out = {state->state, v->value};
        return true;
    }
    *error = "'" + value + "' is no value of " + name;
    return false;
}

// Splits the file at the lines whose first non-blank character is '@'; the lines below a marker
// become that section's text, whatever they hold. Kinds and word counts are not judged here but in
// `BuildTechniques`. On failure `sections` keeps what was read so far.
bool ParseSections(const std::string& source, std::vector<Section>* sections, std::string* error) {
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed[0] == '@') {
            Section section;
            section.words = Words(trimmed.substr(1));
            if (section.words.empty()) {
                *error = "line " + std::to_string(number) + ": empty section marker";
                return false;
            }
            section.kind = section.words[0];
            section.firstLine = number + 1;
            sections->push_back(std::move(section));
            continue;
        }
        if (sections->empty()) {
            // Above the first marker there is no section to hold text, so blank lines and //
            // comments are skipped and anything else is an error.
            if (!trimmed.empty() && trimmed.rfind("//", 0) != 0) {
                *error = "line " + std::to_string(number) + ": text before the first section";
                return false;
            }
            continue;
        }
        // The untrimmed line is stored, blank ones too, so that counting lines in the text gives
        // lines of the file. The added newline also ends the last line, which `StageSource` needs
        // to put a #line directive after the text.
        sections->back().text += line;
        sections->back().text += '\n';
    }
    return true;
}

// The part after "key=" in the first word that begins so: with key "vertex", the word "vertex=Sky"
// gives "Sky" and "myvertex=Sky" is passed over. No blanks may stand around the '=', as the words
// were split at blanks.
std::string WordValue(const std::vector<std::string>& words, const std::string& key) {
    for (const std::string& w : words)
        if (w.rfind(key + "=", 0) == 0) return w.substr(key.size() + 1);
    return "";
}

// The GL type of a GLSL type name that effects accept as a parameter; 0 for any other.
GLenum TypeOfName(const std::string& name) {
    static const std::pair<const char*, GLenum> kTypes[] = {
        {"float", GL_FLOAT},     {"vec2", GL_FLOAT_VEC2},      {"vec3", GL_FLOAT_VEC3},
        {"vec4", GL_FLOAT_VEC4}, {"mat4", GL_FLOAT_MAT4},      {"bool", GL_BOOL},
        {"int", GL_INT},         {"sampler2D", GL_SAMPLER_2D}, {"samplerCube", GL_SAMPLER_CUBE}};
    for (const auto& [text, type] : kTypes)
        if (name == text) return type;
    return 0;
}

struct Declaration {
    std::string name;
    GLenum type;
    int arraySize;
};

// More elements than any pass could read (GL holds a few thousand uniform floats per stage): an array declared
// larger is a damaged file, not a parameter.
constexpr long kMaxDeclaredElements = 65536;

// The uniforms declared in GLSL text ("uniform TYPE NAME;" or "uniform TYPE NAME[N] ..."), one per line. False,
// with the line in `error`, for an array of more than kMaxDeclaredElements elements.
bool DeclaredUniforms(const std::string& text, int firstLine, std::vector<Declaration>* found, std::string* error) {
    // Each line is read as three blank-separated words. "uniform float Weights[4];" gives the name
    // word "Weights[4];", which is cut to "Weights" with 4 elements; "uniform vec3 Dir;" loses its
    // ';' below. Lines that are not uniforms of a supported type are passed over.
    std::istringstream lines(text);
    int number = firstLine;
    for (std::string line; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string keyword, type, name;
        if (!(words >> keyword >> type >> name) || keyword != "uniform") continue;
        const GLenum glType = TypeOfName(type);
        if (!glType) continue;
        long arraySize = 1;
        const auto bracket = name.find('[');
        if (bracket != std::string::npos) {
            // strtol stops at the ']' and gives 0 for text that is no number, which counts as one
            // element. A number too big for a long comes back as the largest long and is caught by
            // the limit below.
            arraySize = std::max(1L, std::strtol(name.c_str() + bracket + 1, nullptr, 10));
            name.resize(bracket);
        }
        // Tested before the narrowing to int. It also bounds the size computed in `AddParameter`:
        // a mat4 array at the limit has 16 * 65536 = 1048576 floats, well inside an int.
        if (arraySize > kMaxDeclaredElements) {
            *error = "line " + std::to_string(number) + ": the array " + name + " declares more than " +
                std::to_string(kMaxDeclaredElements) + " elements";
            return false;
        }
        while (!name.empty() && (name.back() == ';' || name.back() == '=')) name.pop_back();
        if (!name.empty()) found->push_back(Declaration{name, glType, static_cast<int>(arraySize)});
    }
    return true;
}

// Floats stored per element: 0 marks a texture, -1 a type that effects do not support.
// `AddProgramUniforms` turns the -1 into an error before a parameter is made, so no parameter
// holds it.
int ComponentsOf(GLenum type) {
    switch (type) {
        case GL_FLOAT:
        case GL_BOOL:
        case GL_INT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT4: return 16;
        case GL_SAMPLER_2D:
        case GL_SAMPLER_CUBE: return 0;
        default: return -1;
    }
}

// Configures a sampler object from `@sampler` words (after the parameter name) over the default states.
bool ConfigureSampler(unsigned sampler, const std::vector<std::string>& words, std::string* error) {
    gl::SamplerStates states = kDefaultSamplerStates;
    // Words 0 and 1 are "sampler" and the parameter's name. With just those two the loop does not
    // run and the sampler gets the plain defaults, which is how `MakeSamplers` uses it first.
    for (std::size_t i = 2; i < words.size(); ++i) {
        const auto equals = words[i].find('=');
        // Without an '=' the position is npos and the whole word becomes the key.
        const std::string key = words[i].substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : words[i].substr(equals + 1);
        const StateName<SamplerState>* state = FindState(kSamplerStateNames, key);
        if (!state) {
            *error = "unknown sampler state '" + key + "'";
            return false;
        }
        const ValueName* v = FindValue(state->kind, value);
        if (!v) {
            *error = "bad sampler state value";
            return false;
        }
        states[static_cast<int>(state->state)] = v->value;
    }
    // Reached only when every word was understood, so a bad line leaves the sampler object as it
    // was.
    gl::ApplySamplerStates(sampler, states);
    return true;
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------------------

// Makes an effect from the sections of its file, one phase per function, called in this order: the techniques
// with their pass programs, the parameters those programs use, the parameters only declared in @common, a
// sampler per texture parameter, and where each pass finds each parameter. A phase that fails leaves the reason
// in `errors`; the effect is then discarded.
class Effect::Builder {
public:
    // Holds references and, in the stage maps, pointers into `sections`, so the list and the name
    // must outlive the builder and the list must not change while it works.
    Builder(Effect& effect, const std::vector<Section>& sections, const std::string& name, std::string* errors)
        : effect_(effect), sections_(sections), name_(name), errors_(errors) {}

    // Fills `techniques_` with linked programs; the later phases ask these programs for their
    // uniforms.
    bool BuildTechniques();
    bool AddProgramUniforms();
    bool AddDeclaredUniforms();
    bool MakeSamplers();
    // Must come last: the per-pass tables it fills are indexed by position in `parameters_`, so no
    // parameter may be added afterwards.
    void LocateParameters();

private:
    // Appends to the technique read last.
    bool BuildPass(const Section& section);
    bool ReadPassStates(const Section& section, std::vector<std::pair<RenderState, std::uint32_t>>* states);
    std::string StageSource(const char* prelude, const Section& stage, const char* epilogue) const;
    Parameter& AddParameter(const std::string& name, GLenum type, int arraySize);
    static void ReadInitialValue(unsigned program, Parameter& parameter);
    // Stores the reason and returns false, so that a caller can write `return Fail(...)`.
    bool Fail(std::string reason) {
        *errors_ = std::move(reason);
        return false;
    }
    std::string AtLine(int line) const { return name_ + " line " + std::to_string(line) + ": "; }

    Effect& effect_;
    const std::vector<Section>& sections_;
    const std::string& name_;
    std::string* errors_;
    // What BuildTechniques has read so far: a pass sees the @common text and the stages above it.
    std::string common_;
    // Stays 1 when the file has no @common section; the #line directive then stands before an
    // empty text.
    int commonLine_ = 1;
    // Stage sections by name. A second stage of the same name replaces the first for the passes
    // below it.
    std::unordered_map<std::string, const Section*> vertexStages_, fragmentStages_;
};

// Goes through the sections in file order, so order matters: a pass is built at once from the
// @common text and stages already met, and a later @common replaces the earlier one. A known kind
// with a wrong number of words falls through to the last branch and is reported like an unknown
// kind.
bool Effect::Builder::BuildTechniques() {
    for (const Section& s : sections_) {
        if (s.kind == "common") {
            common_ = s.text;
            commonLine_ = s.firstLine;
        } else if (s.kind == "vertex" && s.words.size() == 2) {
            vertexStages_[s.words[1]] = &s;
        } else if (s.kind == "fragment" && s.words.size() == 2) {
            fragmentStages_[s.words[1]] = &s;
        } else if (s.kind == "sampler" && s.words.size() >= 2) {
            continue;  // read by MakeSamplers, once the parameters are known
        } else if (s.kind == "technique" && s.words.size() == 2) {
            effect_.techniques_.push_back(Technique{s.words[1], {}});
        } else if (s.kind == "pass" && s.words.size() >= 2) {
            if (!BuildPass(s)) return false;
        } else {
            return Fail(AtLine(s.firstLine - 1) + "unknown or malformed section @" + s.kind);
        }
    }
    // `Begin`, `BeginPass` and `GetTechnique` index `techniques_` without testing for an empty
    // list, so an effect without a technique must not get past this point. A technique without
    // passes is accepted; `Begin` then reports 0 passes.
    if (effect_.techniques_.empty()) return Fail(name_ + ": no technique");
    return true;
}

// One pass of the current technique: its render states and its program.
bool Effect::Builder::BuildPass(const Section& section) {
    if (effect_.techniques_.empty()) return Fail(AtLine(section.firstLine - 1) + "pass outside a technique");
    PassProgram pass;
    pass.name = section.words[1];
    // Stage names come from blank-separated words and so are not empty; a pass without the
    // "vertex=" word therefore finds no stage and gets the same error as one that names an unknown
    // stage.
    const auto vs = vertexStages_.find(WordValue(section.words, "vertex"));
    const auto fs = fragmentStages_.find(WordValue(section.words, "fragment"));
    if (vs == vertexStages_.end() || fs == fragmentStages_.end())
        return Fail(AtLine(section.firstLine - 1) + "pass needs a known vertex= and fragment=");
    // The states are read before the shaders are compiled, so a misspelt state is reported without
    // building a program.
    if (!ReadPassStates(section, &pass.states)) return false;
    std::string log;
    // Compiles and links now, while the file is read, so that shader errors appear at loading and
    // not at the first draw.
    pass.program = gl::BuildProgram(StageSource(gl::kVertexPrelude, *vs->second, gl::kVertexEpilogue),
                                    StageSource(gl::kFragmentPrelude, *fs->second, ""), &log);
    if (!pass.program)
        return Fail(name_ + " (technique " + effect_.techniques_.back().name + ", pass " + pass.name + "):\n" + log);
    effect_.techniques_.back().passes.push_back(std::move(pass));
    return true;
}

bool Effect::Builder::ReadPassStates(const Section& section,
                                     std::vector<std::pair<RenderState, std::uint32_t>>* states) {
    std::istringstream lines(section.text);
    int lineNumber = section.firstLine;
    std::string error;
    for (std::string line; std::getline(lines, line); ++lineNumber) {
        const std::string trimmed = Trim(line);
        // Comments must have a line of their own; after a value they would be read as part of it.
        if (trimmed.empty() || trimmed.rfind("//", 0) == 0) continue;
        std::pair<RenderState, std::uint32_t> state;
        if (!ParseState(trimmed, &state, &error)) return Fail(AtLine(lineNumber) + error);
        // File order is kept and `BeginPass` sets the states in that order, so of two lines for
        // one state the later one wins.
        states->push_back(state);
    }
    return true;
}

// The GLSL of one stage: the prelude, the @common text, the stage's own text, with line numbers of the file.
std::string Effect::Builder::StageSource(const char* prelude, const Section& stage, const char* epilogue) const {
    return std::string(prelude) + "#line " + std::to_string(commonLine_) + "\n" + common_ + "#line " +
        std::to_string(stage.firstLine) + "\n" + stage.text + epilogue;
}

// A parameter at zero (textures at none), found by name from now on.
Effect::Parameter& Effect::Builder::AddParameter(const std::string& name, GLenum type, int arraySize) {
    // Each parameter has its own allocation, so the returned reference stays valid while
    // `parameters_` grows.
    auto parameter = std::make_unique<Parameter>();
    parameter->name = name;
    parameter->type = type;
    parameter->arraySize = arraySize;
    parameter->components = ComponentsOf(type);
    parameter->cube = type == GL_SAMPLER_CUBE;
    // Empty for textures, since they have 0 components. A vec3 array of 5 elements gets 15 floats.
    parameter->value.assign(static_cast<std::size_t>(parameter->components * arraySize), 0.0f);
    parameter->committed = parameter->value;
    // The size before the push is the index the new parameter will have; the two lines must keep
    // this order.
    effect_.parameterIndex_[name] = effect_.parameters_.size();
    effect_.parameters_.push_back(std::move(parameter));
    return *effect_.parameters_.back();
}

// A numeric parameter's value as `program` holds it: its GLSL initialiser, or zero.
void Effect::Builder::ReadInitialValue(unsigned program, Parameter& p) {
    // Must run with a linked program in which the parameter is active. Elements of an array are
    // asked for one by one, as "Name[0]", "Name[1]" and so on, because glGetUniform returns a
    // single element per call.
    const GLint location = glGetUniformLocation(program, p.name.c_str());
    for (int e = 0; e < p.arraySize; ++e) {
        const GLint at = p.arraySize > 1
            ? glGetUniformLocation(program, (p.name + "[" + std::to_string(e) + "]").c_str())
            : location;
        float* out = &p.value[static_cast<std::size_t>(e * p.components)];
        // Booleans and integers are kept as floats like all other values and turned back into
        // integers in `Apply`. A float holds whole numbers exactly up to 16777216.
        if (p.type == GL_BOOL || p.type == GL_INT) {
            GLint v = 0;
            glGetUniformiv(program, at, &v);
            *out = static_cast<float>(v);
        } else if (p.type == GL_FLOAT_MAT4) {
            float columnMajor[16];
            glGetUniformfv(program, at, columnMajor);
            // Stored in the game's layout: the GLSL matrix is the transpose.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) out[r * 4 + c] = columnMajor[c * 4 + r];
        } else {
            glGetUniformfv(program, at, out);
        }
    }
    // The value counts as committed at once; no `Commit` is needed before the first draw.
    p.committed = p.value;
}

// The union of every pass's uniforms, each starting at its value in the first pass that uses it.
bool Effect::Builder::AddProgramUniforms() {
    for (Technique& technique : effect_.techniques_) {
        for (PassProgram& pass : technique.passes) {
            const unsigned program = pass.program.Get();
            GLint count = 0;
            glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
            for (GLint i = 0; i < count; ++i) {
                char text[256];
                GLint size = 0;
                GLenum type = 0;
                glGetActiveUniform(program, static_cast<GLuint>(i), sizeof text, nullptr, &size, &type, text);
                std::string uniform = text;
                // Names starting with "vd_" are reserved for the layer, such as vd_Viewport which
                // `Apply` sets itself, and "gl_" names are GLSL's own. Neither becomes a
                // parameter.
                if (uniform.rfind("vd_", 0) == 0 || uniform.rfind("gl_", 0) == 0) continue;
                // GL reports an array as "Name[0]"; the setters look it up as "Name".
                if (const auto bracket = uniform.find('['); bracket != std::string::npos) uniform.resize(bracket);
                if (ComponentsOf(type) < 0)
                    return Fail(name_ + ": parameter " + uniform + " has a type effects do not support");
                // A uniform used by several passes is one parameter. The first pass gave it its
                // type and starting value.
                if (effect_.parameterIndex_.count(uniform)) continue;
                Parameter& parameter = AddParameter(uniform, type, size);
                // Textures have no number to read; they start at none.
                if (parameter.components > 0) ReadInitialValue(program, parameter);
            }
        }
    }
    return true;
}

// Declared parameters that no pass reads still exist: they take values and keep them.
bool Effect::Builder::AddDeclaredUniforms() {
    std::vector<Declaration> declarations;
    std::string error;
    // Only the @common text is searched. Unused uniforms of a single stage do not become
    // parameters.
    if (!DeclaredUniforms(common_, commonLine_, &declarations, &error)) return Fail(name_ + " " + error);
    for (const Declaration& declared : declarations) {
        if (const auto known = effect_.parameterIndex_.find(declared.name); known != effect_.parameterIndex_.end()) {
            // GL reports an array only up to the last element a pass reads; the declaration has its full size.
            Parameter& p = *effect_.parameters_[known->second];
            // Example: a mat4 array declared with 50 elements, of which the passes read the first
            // 10, was added with 160 floats. It grows to 800; resize keeps the initial values
            // already read and the new elements are zero. Without this, `SetMatrixArray` would cut
            // its input to 10 matrices.
            if (p.type == declared.type && declared.arraySize > p.arraySize && p.components > 0) {
                p.arraySize = declared.arraySize;
                p.value.resize(static_cast<std::size_t>(p.components * p.arraySize), 0.0f);
                p.committed = p.value;
            }
            continue;
        }
        AddParameter(declared.name, declared.type, declared.arraySize);
    }
    return true;
}

// A sampler object per texture parameter, with the states of its @sampler line or the defaults.
bool Effect::Builder::MakeSamplers() {
    std::string error;
    for (auto& p : effect_.parameters_) {
        if (p->components != 0) continue;
        p->sampler = gl::Sampler::Generate();
        // Two words name no state, so this applies the defaults and cannot fail.
        ConfigureSampler(p->sampler.Get(), {"sampler", p->name}, &error);
    }
    for (const Section& s : sections_) {
        if (s.kind != "sampler" || s.words.size() < 2) continue;
        // Null also when the name belongs to a numeric parameter; such a line has no effect. Each
        // @sampler line starts again from the defaults, so a second line for the same texture
        // replaces the first completely.
        Parameter* p = effect_.Find(s.words[1], false);
        if (!p) continue;  // a sampler for a parameter no pass uses
        if (!ConfigureSampler(p->sampler.Get(), s.words, &error)) return Fail(AtLine(s.firstLine - 1) + error);
    }
    return true;
}

// Per pass: where each parameter lives, and which texture unit each texture uses.
void Effect::Builder::LocateParameters() {
    const auto& parameters = effect_.parameters_;
    for (Technique& technique : effect_.techniques_) {
        for (PassProgram& pass : technique.passes) {
            const unsigned program = pass.program.Get();
            // glUniform1i acts on the program in use, so it has to be made current before the
            // texture units are written.
            glUseProgram(program);
            // The three tables run parallel to `parameters_`. A location of -1 means that the pass
            // does not use the parameter and `Apply` skips it.
            pass.locations.assign(parameters.size(), -1);
            pass.uploaded.assign(parameters.size(), 0);
            pass.units.assign(parameters.size(), -1);
            int unit = 0;
            for (std::size_t i = 0; i < parameters.size(); ++i) {
                const Parameter& p = *parameters[i];
                pass.locations[i] = glGetUniformLocation(program, p.name.c_str());
                if (pass.locations[i] >= 0 && p.components == 0) {
                    // Units are numbered from 0 over the textures this pass uses, in parameter
                    // order: with a matrix, texture A, a texture the pass does not use and texture
                    // B, A gets unit 0 and B unit 1. The program keeps the numbers, so `Apply` has
                    // only to bind the textures.
                    pass.units[i] = unit;
                    glUniform1i(pass.locations[i], unit++);
                }
            }
            // -1 when the program does not use it; GL ignores a write to location -1, so `Apply`
            // needs no test.
            pass.viewport = glGetUniformLocation(program, "vd_Viewport");
        }
    }
    glUseProgram(0);
}

std::unique_ptr<Effect> Effect::CreateFromFile(Device& device, const std::string& path, std::string* errors) {
    std::string why;
    const std::optional<std::string> source = ReadWholeFile(path, &why);
    if (!source) {
        *errors = "Cannot open the effect file " + path + ": " + why;
        return nullptr;
    }
    // The path serves as the effect's name in every error message.
    return CreateFromSource(device, *source, path, errors);
}

// Returns null with the reason in `errors`, which is emptied first and must not be null. The text
// is split before GL is touched, so a malformed file is reported even without a device.
std::unique_ptr<Effect> Effect::CreateFromSource(Device& device, const std::string& source, const std::string& name,
                                                 std::string* errors) {
    errors->clear();
    std::vector<Section> sections;
    std::string error;
    if (!ParseSections(source, &sections, &error)) {
        *errors = name + ": " + error;
        return nullptr;
    }
    // Must exist before the first GL object is made. It is declared ahead of the effect, so when a
    // phase fails the half-built effect is destroyed while the scope still stands.
    gl::ThreadScope scope;
    if (!scope.Valid()) {
        *errors = name + ": no graphics device";
        return nullptr;
    }
    std::unique_ptr<Effect> effect(new Effect(device));
    Builder builder(*effect, sections, name, errors);
    if (!builder.BuildTechniques() || !builder.AddProgramUniforms() || !builder.AddDeclaredUniforms()) return nullptr;
    if (!builder.MakeSamplers()) return nullptr;
    builder.LocateParameters();
    return effect;
}

// Remembers the device generation, by which the destructor and `Apply` recognise an effect that
// has outlived its device.
Effect::Effect(Device& device) : device_(device), generation_(gl::Generation()) {}

// An effect destroyed during its own pass takes itself off the device first; otherwise the next
// draw would call `Apply` on a dead object. The generation is tested before `device_` is used
// because that reference may dangle.
Effect::~Effect() {
    if (!gl::Current(generation_)) return;  // made for a device that is gone, which may no longer exist
    // Only the drawing thread can be inside one of this effect's passes.
    if (gl::OnDrawingThread() && device_.GetProgramOverride() == this) device_.SetProgramOverride(nullptr);
}

// ---- parameters ---------------------------------------------------------------------------------------------

Effect::Parameter* Effect::Find(const std::string& name, bool numeric) {
    const auto found = parameterIndex_.find(name);
    if (found == parameterIndex_.end()) return nullptr;
    Parameter* p = parameters_[found->second].get();
    if (numeric != (p->components > 0)) return nullptr;
    return p;
}

// The lookup of the getters, which takes numbers and textures alike.
const Effect::Parameter* Effect::Find(const std::string& name) const {
    const auto found = parameterIndex_.find(name);
    return found == parameterIndex_.end() ? nullptr : parameters_[found->second].get();
}

// Called by the setters after they have written. During a pass the change waits for
// `CommitChanges` or the next `BeginPass`.
void Effect::Touch(Parameter& parameter) {
    parameter.pending = true;
    // Outside a pass a change is seen by the next pass anyway.
    if (activePass_ < 0) Commit();
}

// Makes the pending values those that draws use. The serial moves only if the value really
// differs: setting the same matrix again leaves it at, say, 4, and passes that have uploaded 4
// send nothing; a new value makes it 5 and each pass uploads it once at its next draw.
void Effect::Commit() {
    for (auto& p : parameters_) {
        if (!p->pending) continue;
        p->pending = false;
        if (p->components > 0) {
            if (p->committed == p->value) continue;
            p->committed = p->value;
        } else {
            if (p->committedTexture == p->texture) continue;
            // The shared pointer keeps the texture alive for as long as draws may bind its name,
            // even if everyone else has released it.
            p->committedTexture = p->texture;
            p->committedTextureName = p->textureName;
        }
        ++p->serial;
    }
}

bool Effect::SetMatrix(const std::string& name, const Matrix& value) { return SetMatrixArray(name, &value, 1); }

bool Effect::SetMatrixArray(const std::string& name, const Matrix* values, std::size_t count) {
    Parameter* p = Find(name, true);
    if (!p || p->type != GL_FLOAT_MAT4) return false;
    // Matrices beyond the array's size are dropped; with fewer, the remaining elements keep their
    // values.
    count = std::min(count, static_cast<std::size_t>(p->arraySize));
    // Copied in the game's row order, without transposing; `Apply` lets GL do that at upload.
    for (std::size_t i = 0; i < count; ++i) std::memcpy(&p->value[i * 16], &values[i].m[0][0], sizeof(float) * 16);
    Touch(*p);
    return true;
}

bool Effect::SetVector(const std::string& name, const Vec4& value) {
    Parameter* p = Find(name, true);
    if (!p || p->type == GL_FLOAT_MAT4 || p->type == GL_BOOL || p->type == GL_INT) return false;
    const float v[4] = {value.x, value.y, value.z, value.w};
    // Copies as many components as the type has: a vec2 takes x and y, a float takes x alone. Of
    // an array the first element is set.
    std::memcpy(p->value.data(), v, sizeof(float) * static_cast<std::size_t>(std::min(p->components, 4)));
    Touch(*p);
    return true;
}

bool Effect::SetFloat(const std::string& name, float value) { return SetFloatArray(name, &value, 1); }

bool Effect::SetFloatArray(const std::string& name, const float* values, std::size_t count) {
    Parameter* p = Find(name, true);
    if (!p || p->type == GL_BOOL || p->type == GL_INT) return false;
    // Counted in floats, not elements: 5 floats given to an array of two vec4 fill the first
    // element and the x of the second. A mat4 is accepted as well, 16 floats in row order.
    count = std::min(count, p->value.size());
    std::copy(values, values + count, p->value.begin());
    Touch(*p);
    return true;
}

bool Effect::SetBool(const std::string& name, bool value) {
    Parameter* p = Find(name, true);
    // Boolean, integer and float parameters all take it, as they do in `SetInt`; vectors and
    // matrices are refused.
    if (!p || (p->type != GL_BOOL && p->type != GL_INT && p->type != GL_FLOAT)) return false;
    p->value[0] = value ? 1.0f : 0.0f;
    Touch(*p);
    return true;
}

bool Effect::SetInt(const std::string& name, int value) {
    Parameter* p = Find(name, true);
    if (!p || (p->type != GL_BOOL && p->type != GL_INT && p->type != GL_FLOAT)) return false;
    p->value[0] = static_cast<float>(value);
    Touch(*p);
    return true;
}

bool Effect::SetValue(const std::string& name, const void* data, std::size_t bytes) {
    return SetValueElement(name, 0, data, bytes);
}

// Writes raw floats from the start of one element on, and may run into the following elements.
// Integer and boolean parameters are refused, since the bytes are taken as floats.
bool Effect::SetValueElement(const std::string& name, std::size_t element, const void* data, std::size_t bytes) {
    Parameter* p = Find(name, true);
    if (!p || p->type == GL_BOOL || p->type == GL_INT || element >= static_cast<std::size_t>(p->arraySize))
        return false;
    const std::size_t start = element * static_cast<std::size_t>(p->components);
    // Whole floats only, and no further than the end of the array. For a vec4 array of 8 elements
    // and element 3, `start` is 12 and at most 32 - 12 = 20 floats fit. The element test above
    // keeps the subtraction from wrapping below zero.
    const std::size_t floats = std::min(bytes / sizeof(float), p->value.size() - start);
    std::memcpy(&p->value[start], data, floats * sizeof(float));
    Touch(*p);
    return true;
}

// A 2D texture fits a sampler2D parameter only, a cube texture a samplerCube parameter only.
template <typename TextureType>
bool Effect::SetTextureOfKind(const std::string& name, TextureType* texture) {
    constexpr bool cube = std::is_same_v<TextureType, GpuCubeTexture>;
    Parameter* p = Find(name, false);
    if (!p || p->cube != cube) return false;
    // The effect becomes a co-owner, so the texture must already be held by a shared_ptr. Cast to
    // void, one field serves both kinds of texture and the right destructor still runs.
    p->texture = texture ? std::static_pointer_cast<void>(texture->shared_from_this()) : nullptr;
    p->textureName = texture ? texture->GlName() : 0;
    Touch(*p);
    return true;
}

bool Effect::SetTexture(const std::string& name, GpuTexture* texture) { return SetTextureOfKind(name, texture); }

bool Effect::SetTexture(const std::string& name, GpuCubeTexture* texture) { return SetTextureOfKind(name, texture); }

// A plain nullptr would fit both pointer overloads equally well and not compile without this one.
// It clears a texture of either kind.
bool Effect::SetTexture(const std::string& name, std::nullptr_t) {
    Parameter* p = Find(name, false);
    if (!p) return false;
    p->texture = nullptr;
    p->textureName = 0;
    Touch(*p);
    return true;
}

bool Effect::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

// Answers what was set last, committed or not. The result is empty for an unknown name and for a
// texture.
std::vector<float> Effect::GetValue(const std::string& name) const {
    const Parameter* p = Find(name);
    return p ? p->value : std::vector<float>{};
}

bool Effect::GetMatrix(const std::string& name, Matrix* value) const {
    const Parameter* p = Find(name);
    if (!p || p->type != GL_FLOAT_MAT4) return false;
    // Of an array this is the first matrix, in the same row order in which the setters store it.
    std::memcpy(&value->m[0][0], p->value.data(), sizeof(float) * 16);
    return true;
}

float Effect::GetFloat(const std::string& name) const {
    const Parameter* p = Find(name);
    // The empty test covers textures, which hold no floats.
    return p && !p->value.empty() ? p->value[0] : 0.0f;
}

// ---- techniques and passes ----------------------------------------------------------------------------------

bool Effect::SetTechnique(const std::string& name) {
    for (std::size_t i = 0; i < techniques_.size(); ++i) {
        if (techniques_[i].name == name) {
            technique_ = i;
            return true;
        }
    }
    return false;
}

bool Effect::HasTechnique(const std::string& name) const {
    return std::any_of(techniques_.begin(), techniques_.end(), [&](const Technique& t) { return t.name == name; });
}

std::string Effect::GetTechnique() const { return techniques_[technique_].name; }

// Opens the effect for its passes; refuses to nest until `End`. `passes` may be null. Unless the
// flag says otherwise every render state is saved, not just those the technique sets, so `End`
// also undoes what the caller changed in between.
bool Effect::Begin(std::uint32_t* passes, std::uint32_t flags) {
    if (begun_) return false;
    begun_ = true;
    saveState_ = (flags & kDoNotSaveState) == 0;
    if (saveState_)
        for (int i = 0; i < static_cast<int>(RenderState::Count); ++i)
            savedStates_[i] = device_.GetRenderState(static_cast<RenderState>(i));
    if (passes) *passes = static_cast<std::uint32_t>(techniques_[technique_].passes.size());
    return true;
}

bool Effect::BeginPass(std::uint32_t pass) {
    // Passes do not nest: the previous one must have ended. Any failure here leaves the device
    // untouched.
    if (!begun_ || activePass_ >= 0 || pass >= techniques_[technique_].passes.size()) return false;
    activePass_ = static_cast<int>(pass);
    for (const auto& [state, value] : techniques_[technique_].passes[pass].states) device_.SetRenderState(state, value);
    // Picks up what was set during an earlier pass and not committed there.
    Commit();
    // From here until `EndPass` the device calls `Apply` for its draws in place of its own
    // fixed-function program.
    device_.SetProgramOverride(this);
    return true;
}

// For changes between two draws of the same pass; outside a pass it returns false, as setters
// commit at once there.
bool Effect::CommitChanges() {
    if (activePass_ < 0) return false;
    Commit();
    return true;
}

bool Effect::EndPass() {
    if (activePass_ < 0) return false;
    // The render states of the pass remain set; `End` restores them, if they were saved.
    activePass_ = -1;
    // Another effect may have installed itself meanwhile; its program is left alone.
    if (device_.GetProgramOverride() == this) device_.SetProgramOverride(nullptr);
    return true;
}

bool Effect::End() {
    if (!begun_) return false;
    // A pass still open is closed first, so the device does not keep this effect as its program.
    if (activePass_ >= 0) EndPass();
    begun_ = false;
    if (saveState_)
        for (int i = 0; i < static_cast<int>(RenderState::Count); ++i)
            device_.SetRenderState(static_cast<RenderState>(i), savedStates_[i]);
    return true;
}

// Called by the device before a draw, between `BeginPass` and `EndPass`, so `activePass_` is a
// valid index. Binds the program and its textures and uploads the numbers that have changed since
// this pass last drew.
void Effect::Apply(const Viewport& viewport) {
    PassProgram& pass = techniques_[technique_].passes[static_cast<std::size_t>(activePass_)];
    // The program and texture names belong to a device that is gone and could mean other objects
    // now, so nothing of this effect is bound.
    if (!gl::Current(generation_)) {
        glUseProgram(0);
        return;
    }
    glUseProgram(pass.program.Get());
    glUniform4f(pass.viewport, static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const int location = pass.locations[i];
        if (location < 0) continue;
        const Parameter& p = *parameters_[i];
        if (p.components == 0) {
            // Units are shared with other draws, so textures are bound on every draw.
            const GLenum unit = GL_TEXTURE0 + static_cast<GLenum>(pass.units[i]);
            glActiveTexture(unit);
            glBindTexture(p.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, p.committedTextureName);
            glBindSampler(static_cast<GLuint>(pass.units[i]), p.sampler.Get());
            continue;
        }
        // A GL program keeps its uniform values while others are in use, so an unchanged serial
        // means that the value is still there. The mark is kept per pass because each pass has a
        // program of its own.
        if (pass.uploaded[i] == p.serial) continue;
        pass.uploaded[i] = p.serial;
        // GL counts elements here, not floats.
        const GLsizei count = p.arraySize;
        const float* v = p.committed.data();
        switch (p.type) {
            case GL_FLOAT: glUniform1fv(location, count, v); break;
            case GL_FLOAT_VEC2: glUniform2fv(location, count, v); break;
            case GL_FLOAT_VEC3: glUniform3fv(location, count, v); break;
            case GL_FLOAT_VEC4: glUniform4fv(location, count, v); break;
            // GL_TRUE tells GL that the floats come row by row, the counterpart of the reordering
            // in `ReadInitialValue`: v[12] lands in row 3, column 0 of the GLSL matrix.
            case GL_FLOAT_MAT4: glUniformMatrix4fv(location, count, GL_TRUE, v); break;
            case GL_BOOL:
            case GL_INT: {
                // Stored as floats, so they are converted back; GL takes booleans through the
                // integer call too, with any non-zero value as true.
                std::vector<GLint> ints(p.committed.size());
                for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = static_cast<GLint>(p.committed[k]);
                glUniform1iv(location, count, ints.data());
                break;
            }
            default: break;
        }
    }
    // The loop leaves the unit of its last texture active; later code that binds a texture without
    // choosing a unit would hit that one.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace plat
