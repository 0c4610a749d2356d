/*
 * Turns scenario JSON into typed steps, renders those steps back as short text, and decides where
 * output files may be written. ParseScenario reads the top-level settings first and then the steps
 * in order, because checking a step needs the frame step and the names bound by earlier selectors.
 * The small readers each check one value's type and range and report through Fail; ParseScenario
 * catches what Fail throws and rethrows it as a ScriptError carrying the file and, inside a step,
 * its index. Output names are checked as text during parsing, and ResolveOutputPath checks them
 * again against the real folders and links. The Describe methods work from the parsed values
 * alone.
 */
#include "engine/automation/Scenario.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/automation/ValueCompare.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"

namespace engine::automation {

// Builds what() from the parts, for example "a.json: steps[2]: unknown key ...", and leaves out
// the steps part when there is no index. The base class is initialised before the members, so the
// message has been put together by the time file and reason are moved from.
ScriptError::ScriptError(std::string file, std::optional<size_t> step, std::string reason)
    : std::runtime_error(file + (step ? ": steps[" + std::to_string(*step) + "]" : std::string()) + ": " +
                         reason),
      m_file(std::move(file)), m_step(step), m_reason(std::move(reason)) {}

// Walks the name segment by segment, purely as text, without touching the disk. "shots/a.png"
// passes; "/a", "a//b", "./a" and "../a" do not. A backslash is refused anywhere, because Windows
// treats it as a separator and it could hide a ".." from the split on "/".
bool SafeOutputName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: for "a/" the second pass
    // starts at 2, equal to the size, finds an empty segment and returns false.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> ResolveOutputPath(const std::string& folder, const std::string& name,
                                             std::string& error) {
    namespace fs = std::filesystem;
    // Shared by all the file system calls below, which use the non-throwing overloads; each call
    // overwrites it, so it must be tested before the next call whose failure matters.
    std::error_code ec;
    // Repeated here so that the function does not depend on its caller having validated the name.
    // The walk below relies on it: with no ".." and no leading "/", appending a segment to `at`
    // can only go deeper.
    if (!SafeOutputName(name)) {
        error = "\"" + JsonReader::Truncated(name, 80) +
                "\" is not a relative file name inside the output folder";
        return std::nullopt;
    }
    fs::create_directories(folder, ec);
    // canonical needs an existing path, so a folder that could not be created shows up as an error
    // here and one test of ec covers both calls. It also resolves links in the folder's own path,
    // which makes root comparable with the resolved targets below.
    const fs::path root = fs::canonical(folder, ec);
    if (ec) {
        error = "cannot create the output folder " + folder + ": " + ec.message();
        return std::nullopt;
    }
    // Compares whole path components, not characters: with root /out, the path /out/a is inside
    // while /output/a is not, though the strings share a prefix. True when root runs out first, so
    // root itself counts as inside.
    auto inside = [&](const fs::path& p) {
        auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
        return r == root.end();
    };
    // Each step is checked before the next is made, so that no folder is created through a link
    // that leads out.
    fs::path at = root;
    const fs::path relative(name);
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        at /= *part;
        const bool last = std::next(part) == relative.end();
        // symlink_status looks at the entry itself; plain status would follow a link and hide that
        // there was one.
        fs::file_status st = fs::symlink_status(at, ec);
        if (fs::is_symlink(st)) {
            // Follow the link by hand: a link to something not there yet resolves to where it
            // points, not to where it stands.
            fs::path target = at;
            // Each hop replaces target with what the link points to, a relative link being read
            // from the folder that holds it: "b" found in /out/sub becomes /out/sub/b. The limit
            // of 40 ends the loop when links point at each other.
            for (int hops = 0; hops < 40 && !ec && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
                fs::path next = fs::read_symlink(target, ec);
                target = next.is_absolute() ? next : target.parent_path() / next;
            }
            // weakly_canonical removes ".." and resolves links among the leading folders, and
            // accepts a tail that does not exist. Without it, a target such as /out/../etc would
            // pass the component comparison in `inside`.
            if (!ec) target = fs::weakly_canonical(target, ec);
            if (ec || !inside(target)) {
                error = "cannot write \"" + JsonReader::Truncated(name, 80) +
                        "\": it leads out of the output folder through the link " + at.string();
                return std::nullopt;
            }
            // Now follows the link, so that the folder test below judges what it points to; a link
            // to a folder may stand in for a folder.
            st = fs::status(at, ec);
        }
        // The last segment is the output file itself: its link is checked above, but it is neither
        // created nor required to be absent.
        if (last) break;
        if (!fs::exists(st)) {
            fs::create_directory(at, ec);
            if (ec) {
                error = "cannot write \"" + JsonReader::Truncated(name, 80) + "\": cannot create " +
                        at.string() + ": " + ec.message();
                return std::nullopt;
            }
        } else if (!fs::is_directory(st)) {
            error = "cannot write \"" + JsonReader::Truncated(name, 80) + "\": " + at.string() +
                    " is not a folder";
            return std::nullopt;
        }
    }
    // Built from the folder as the caller spelled it, not from the canonical root, so a relative
    // folder gives a relative result.
    return (fs::path(folder) / relative).string();
}

namespace {

// Raised inside the parser; the caller adds the file and step.
struct Bad {
    std::string reason;
};

// Being noreturn, it lets the readers end on a Fail call without a dummy return value. Bad does
// not derive from std::exception, so a handler for standard exceptions does not catch it.
[[noreturn]] void Fail(std::string reason) {
    throw Bad{std::move(reason)};
}

// A key or name as a message quotes it: cut short, so that a huge one does not make a huge message.
std::string Key(std::string_view k) {
    return "\"" + JsonReader::Truncated(k, 80) + "\"";
}

// Joins the names with ", "; the counter is zero only for the first name, which therefore gets no
// separator.
std::string KeyList(std::initializer_list<const char*> keys) {
    std::string s;
    size_t i = 0;
    for (const char* k : keys)
        s += (i++ ? ", " : "") + std::string(k);
    return s;
}

// Rejects the first key that is not in the list, so that a misspelt optional key is an error
// instead of being silently ignored. `where` names the enclosing object in the message.
void OnlyKeys(const Json& obj, std::initializer_list<const char*> keys, std::string_view where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known)
            Fail("unknown key " + Key(it.key()) + " in " + std::string(where) + " (expected " +
                 KeyList(keys) + ")");
    }
}

// The lower bound is inclusive unless minExclusive is set: with min 0, a plain call accepts 0 and
// an exclusive one refuses it. There is no upper bound here; callers that need one test it
// themselves.
double Number(const Json& j, std::string_view key, double min, bool minExclusive = false) {
    if (!j.is_number()) Fail(Key(key) + ": expected a number, got " + Brief(j));
    double v = j.get<double>();
    if (!std::isfinite(v) || v < min || (minExclusive && v == min))
        Fail(Key(key) + ": expected a number " + (minExclusive ? "> " : ">= ") + Brief(Json(min)) + ", got " +
             Brief(j));
    return v;
}

// Accepts integers and also floats without a fraction: 3 and 3.0 both give 3, while 3.5 is
// refused. The checks run before the conversions, because converting an out-of-range value would
// give a wrong number instead of an error.
int64_t Whole(const Json& j, std::string_view key, int64_t min) {
    if (!j.is_number_integer() && !(j.is_number_float() && j.get<double>() == std::trunc(j.get<double>())))
        Fail(Key(key) + ": expected a whole number, got " + Brief(j));
    // The JSON library keeps non-negative integers as unsigned 64-bit values, so
    // 9223372036854775808, one past INT64_MAX, parses without complaint and would turn negative in
    // the conversion below.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        Fail(Key(key) + ": number out of range");
    double d = j.get<double>();
    // 9e15 lies just under 2^53 (9007199254740992), up to which a double holds every whole number
    // exactly. This also stops infinity, which equals its own trunc and so passes the first test.
    if (j.is_number_float() && std::fabs(d) > 9e15) Fail(Key(key) + ": number out of range");
    // Integers are read directly as int64_t and not through d, which would round large ones.
    int64_t v = j.is_number_float() ? static_cast<int64_t>(d) : j.get<int64_t>();
    if (v < min) Fail(Key(key) + ": expected a whole number >= " + std::to_string(min) + ", got " + Brief(j));
    return v;
}

// Serves both the scenario's starting scene and the scene expectation. The upper limit is tested
// while the value is still 64 bits wide, before the cast to int.
int BuildIndex(const Json& j) {
    int64_t v = Whole(j, "scene", 0);
    if (v > INT32_MAX) Fail("\"scene\": number out of range");
    return static_cast<int>(v);
}

// Returns a reference into the JSON value, not a copy, so the result is valid only while that
// value lives. The empty string is refused along with other types.
const std::string& Text(const Json& j, std::string_view key) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        Fail(Key(key) + ": expected a non-empty string, got " + Brief(j));
    return j.get_ref<const std::string&>();
}

bool Bool(const Json& j, std::string_view key) {
    if (!j.is_boolean()) Fail(Key(key) + ": expected true or false, got " + Brief(j));
    return j.get<bool>();
}

// Requires exactly two numbers. Range limits depend on the use and are left to the caller, as the
// joystick step does for its axes.
Vec2 Point(const Json& j, std::string_view key) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(Key(key) + ": expected [x, y], got " + Brief(j));
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) Fail(Key(key) + ": coordinates must be finite");
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::string OutputName(const Json& j, std::string_view key, const char* extension) {
    std::string name = Text(j, key);
    if (!SafeOutputName(name))
        Fail(Key(key) + ": " + Key(name) +
             " must be a relative file name inside the output folder (no \"..\", no leading \"/\")");
    std::string ext = extension;
    // An empty extension means that any ending will do, as for dump. The size test comes first so
    // that the subtraction cannot wrap, and its <= also refuses a bare ".png", where 4 <= 4.
    if (!ext.empty() &&
        (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0))
        Fail(Key(key) + ": " + Key(name) + "\" must end with " + ext);
    return name;
}

// `bound` gathers the "as" names of the whole script in step order, so selectors must be parsed in
// the order in which they appear. A name bound twice is accepted; the set just keeps it once.
Selector ParseSelect(const Json& j, std::set<std::string>& bound) {
    Selector s;
    try {
        s = Selector::Parse(j);
    } catch (const std::invalid_argument& e) {
        Fail(std::string("\"select\": ") + e.what());
    }
    // Tested before this selector's own "as" is added, so a selector cannot refer to the name it
    // is itself binding.
    if (s.kind == Selector::Kind::Ref && !bound.count(s.ref))
        Fail("\"select\": {\"ref\": " + Key(s.ref) + "} names nothing bound by an earlier \"as\"");
    if (!s.as.empty()) bound.insert(s.as);
    return s;
}

const Json& Required(const Json& obj, const char* key, std::string_view where) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(std::string(where) + " needs " + Key(key));
    return *it;
}

// Accepts a single number or a non-empty array of numbers, the operand forms allowed for "near".
bool NumberOrNumbers(const Json& j) {
    if (j.is_number()) return true;
    if (!j.is_array() || j.empty()) return false;
    for (const Json& e : j)
        if (!e.is_number()) return false;
    return true;
}

// Scans for every operator key instead of stopping at the first, so that giving two of them is
// noticed. With two, compare would hold the later one in table order, but the count check then
// rejects the expectation.
void ParseComparison(const Json& e, Expectation& x) {
    static const std::pair<const char*, Comparison::Kind> kinds[] = {
        {"equals", Comparison::Kind::Equals},
        {"near", Comparison::Kind::Near},
        {"gte", Comparison::Kind::Gte},
        {"lte", Comparison::Kind::Lte},
        {"contains", Comparison::Kind::Contains}};
    int found = 0;
    for (const auto& [key, kind] : kinds) {
        auto it = e.find(key);
        if (it == e.end()) continue;
        ++found;
        x.compare.kind = kind;
        x.compare.operand = *it;
        if ((kind == Comparison::Kind::Gte || kind == Comparison::Kind::Lte) && !it->is_number())
            Fail(Key(key) + ": expected a number, got " + Brief(*it));
        if (kind == Comparison::Kind::Near && !NumberOrNumbers(*it))
            Fail(Key(key) + ": expected a number or an array of numbers, got " + Brief(*it));
    }
    if (found != 1) Fail("an expectation needs exactly one of equals, near, gte, lte or contains");
    // Read after the loop because it is valid only with "near", and the kind is not known earlier.
    // When absent, the default tolerance in Comparison stays.
    if (auto t = e.find("tolerance"); t != e.end()) {
        if (x.compare.kind != Comparison::Kind::Near) Fail("\"tolerance\" goes with \"near\"");
        x.compare.tolerance = Number(*t, "tolerance", 0);
    }
}

// With neither key the CountRule default stands: at least one match. {"count": 0} demands that
// there be none, whereas {"gte": 0} holds for any number of matches.
void ParseCount(const Json& e, Expectation& x) {
    bool hasCount = e.contains("count"), hasGte = e.contains("gte");
    if (hasCount && hasGte) Fail("\"count\" and \"gte\" exclude each other");
    if (hasCount) x.count = {true, Whole(e["count"], "count", 0)};
    if (hasGte) x.count = {false, Whole(e["gte"], "gte", 0)};
}

// Matches against LogLevelName, so the spelling accepted in scripts is the one that function
// returns.
std::optional<LogLevel> ParseLevel(const Json& j) {
    const std::string& name = Text(j, "level");
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == LogLevelName(l)) return l;
    Fail("\"level\": expected debug, info, warning or error, got " + Key(name));
}

// Exactly one subject key decides which other keys are allowed and which fields of Expectation are
// filled; the rest keep their defaults. "gte" has two meanings: for a property or prefs it bounds
// the value, for log, sound and event it bounds the number of matches.
Expectation ParseExpectation(const Json& e, std::set<std::string>& bound) {
    if (!e.is_object()) Fail("\"expect\": expected an object, got " + Brief(e));
    Expectation x;
    static const char* const subjects[] = {"select", "log", "sound", "event", "prefs", "scene"};
    int subjectCount = 0;
    std::string subject;
    for (const char* s : subjects)
        if (e.contains(s)) {
            ++subjectCount;
            subject = s;
        }
    if (subjectCount != 1)
        Fail("an expectation needs exactly one of select, log, sound, event, prefs or scene");
    if (auto n = e.find("not"); n != e.end()) x.negate = Bool(*n, "not");

    if (subject == "select") {
        // Shared by both forms of a select expectation: with "property" it compares a value,
        // without it "active" is required, so a bare {"select": ...} is an error.
        x.select = ParseSelect(e["select"], bound);
        if (e.contains("property")) {
            OnlyKeys(e,
                     {"select", "property", "equals", "near", "tolerance", "gte", "lte", "contains", "not"},
                     "a property expectation");
            x.subject = Expectation::Subject::Property;
            x.property = Text(e["property"], "property");
            ParseComparison(e, x);
        } else {
            OnlyKeys(e, {"select", "active", "not"}, "an object expectation");
            x.subject = Expectation::Subject::Active;
            x.active = Bool(Required(e, "active", "an expectation without \"property\""), "active");
        }
    } else if (subject == "log") {
        OnlyKeys(e, {"log", "level", "count", "gte", "not"}, "a log expectation");
        x.subject = Expectation::Subject::Log;
        x.text = Text(e["log"], "log");
        if (e.contains("level")) x.level = ParseLevel(e["level"]);
        ParseCount(e, x);
    } else if (subject == "sound") {
        OnlyKeys(e, {"sound", "count", "gte", "not"}, "a sound expectation");
        x.subject = Expectation::Subject::Sound;
        x.text = Text(e["sound"], "sound");
        ParseCount(e, x);
    } else if (subject == "event") {
        OnlyKeys(e, {"event", "params", "count", "gte", "not"}, "an event expectation");
        x.subject = Expectation::Subject::Event;
        x.text = Text(e["event"], "event");
        if (auto p = e.find("params"); p != e.end()) {
            if (!p->is_object()) Fail("\"params\": expected an object, got " + Brief(*p));
            x.params = *p;
        }
        ParseCount(e, x);
    } else if (subject == "prefs") {
        OnlyKeys(e, {"prefs", "equals", "near", "tolerance", "gte", "lte", "contains", "not"},
                 "a prefs expectation");
        x.subject = Expectation::Subject::Prefs;
        x.text = Text(e["prefs"], "prefs");
        ParseComparison(e, x);
    } else {
        OnlyKeys(e, {"scene", "not"}, "a scene expectation");
        x.subject = Expectation::Subject::Scene;
        x.scene = BuildIndex(e["scene"]);
    }
    return x;
}

// Seconds of frames a step asks for: a number >= 0 (> 0 when `minExclusive`), within
// kMaxStepFrames frames of `frameStep`.
double StepSeconds(const Json& j, std::string_view key, double frameStep, bool minExclusive = false) {
    const double seconds = Number(j, key, 0, minExclusive);
    // frameStep has already been held to at least kMinFrameStep, so the division is never by zero.
    // At 1/60 s per frame the limit is about 16,666 s; at 0.001 s it is 1,000 s.
    if (seconds / frameStep > static_cast<double>(kMaxStepFrames))
        Fail(Key(key) + ": " + Brief(j) + " s is more than " + std::to_string(kMaxStepFrames) +
             " frames of " + Brief(Json(frameStep)) + " s");
    return seconds;
}

// Finds the one action key, then lets that action's branch check the remaining keys. A new action
// needs an entry in kinds, a branch here, a place in the list in the error message and an
// alternative in StepAction.
StepAction ParseStep(const Json& s, std::set<std::string>& bound, double frameStep) {
    if (!s.is_object()) Fail("a step is an object, got " + Brief(s));
    static const char* const kinds[] = {"advance", "frames",     "until", "tap",  "joystick",
                                        "pointer", "back",       "set",   "call", "expect",
                                        "mark",    "screenshot", "dump"};
    std::string kind;
    // Does not stop at the first match, so {"tap": ..., "back": true} is refused instead of one of
    // the two being dropped.
    for (const char* k : kinds)
        if (s.contains(k)) {
            if (!kind.empty()) Fail("a step has one action; found " + Key(kind) + " and " + Key(k));
            kind = k;
        }
    if (kind.empty()) {
        // With no known action, the message quotes the object's first key, and nlohmann::json
        // orders keys by name, not as written. An empty object has no first key, hence "nothing".
        std::string first = s.empty() ? std::string("nothing") : Key(s.begin().key());
        Fail("unknown step " + first +
             " (expected one of advance, frames, until, tap, joystick, pointer, back, set, call, "
             "expect, mark, screenshot, dump)");
    }
    // On a const object operator[] requires the key to exist, which the loop above has established
    // for kind.
    const Json& v = s[kind];
    if (kind == "advance") {
        OnlyKeys(s, {"advance"}, "an advance step");
        return steps::Advance{StepSeconds(v, "advance", frameStep)};
    }
    if (kind == "frames") {
        OnlyKeys(s, {"frames"}, "a frames step");
        int64_t n = Whole(v, "frames", 0);
        if (n > kMaxStepFrames)
            Fail("\"frames\": at most " + std::to_string(kMaxStepFrames) + " frames in one step, got " +
                 Brief(v));
        return steps::Frames{n};
    }
    if (kind == "until") {
        OnlyKeys(s, {"until", "timeout"}, "an until step");
        if (!v.is_object()) Fail("\"until\": expected {\"expect\": {…}}, got " + Brief(v));
        OnlyKeys(v, {"expect"}, "\"until\"");
        steps::Until u{ParseExpectation(Required(v, "expect", "\"until\""), bound)};
        // Must be greater than zero when given. The default of 10 s skips the check but always
        // fits: even at the smallest frame step it is 10,000 frames.
        if (auto t = s.find("timeout"); t != s.end()) u.timeout = StepSeconds(*t, "timeout", frameStep, true);
        return u;
    }
    if (kind == "tap") {
        OnlyKeys(s, {"tap"}, "a tap step");
        return steps::Tap{ParseSelect(v, bound)};
    }
    if (kind == "joystick") {
        OnlyKeys(s, {"joystick", "for"}, "a joystick step");
        Vec2 axis = Point(v, "joystick");
        // The axes are limited separately, so [1, 1] is accepted although its length is more than
        // 1.
        if (std::fabs(axis.x) > 1 || std::fabs(axis.y) > 1) Fail("\"joystick\": each axis is within -1 … 1");
        return steps::Joystick{axis, StepSeconds(Required(s, "for", "a joystick step"), "for", frameStep)};
    }
    if (kind == "back") {
        OnlyKeys(s, {"back"}, "a back step");
        // Only the boolean true will do; false, 1 or "true" is an error.
        if (v != Json(true)) Fail("\"back\": expected true, got " + Brief(v));
        return steps::Back{};
    }
    if (kind == "pointer") {
        OnlyKeys(s, {"pointer"}, "a pointer step");
        // The size test guarantees that the first key is the only one, so the code below can take
        // the action and position from begin().
        if (!v.is_object() || v.size() != 1)
            Fail("\"pointer\": expected one of {\"down\"|\"move\"|\"up\": [x, y]}");
        OnlyKeys(v, {"down", "move", "up"}, "\"pointer\"");
        const std::string& a = v.begin().key();
        steps::Pointer p;
        // OnlyKeys has left just three possible names, so whatever is neither "down" nor "move" is
        // "up".
        p.action = a == "down"   ? steps::Pointer::Action::Down
                   : a == "move" ? steps::Pointer::Action::Move
                                 : steps::Pointer::Action::Up;
        p.position = Point(v.begin().value(), a);
        return p;
    }
    if (kind == "set") {
        OnlyKeys(s, {"set"}, "a set step");
        if (!v.is_object()) Fail("\"set\": expected {select, property, value}, got " + Brief(v));
        OnlyKeys(v, {"select", "property", "value"}, "\"set\"");
        steps::Set st;
        st.select = ParseSelect(Required(v, "select", "\"set\""), bound);
        st.property = Text(Required(v, "property", "\"set\""), "property");
        // Any JSON value is taken, null included; whether it suits the property is not checked
        // during parsing.
        st.value = Required(v, "value", "\"set\"");
        return st;
    }
    if (kind == "call") {
        OnlyKeys(s, {"call"}, "a call step");
        if (!v.is_object()) Fail("\"call\": expected {select, action, args}, got " + Brief(v));
        OnlyKeys(v, {"select", "action", "args"}, "\"call\"");
        steps::Call c;
        c.select = ParseSelect(Required(v, "select", "\"call\""), bound);
        c.action = Text(Required(v, "action", "\"call\""), "action");
        // When absent, args stays the empty array from steps::Call, so it is an array in either
        // case.
        if (auto a = v.find("args"); a != v.end()) {
            if (!a->is_array()) Fail("\"args\": expected an array, got " + Brief(*a));
            c.args = *a;
        }
        return c;
    }
    if (kind == "expect") {
        OnlyKeys(s, {"expect"}, "an expect step");
        return steps::Expect{ParseExpectation(v, bound)};
    }
    if (kind == "mark") {
        OnlyKeys(s, {"mark"}, "a mark step");
        return steps::Mark{Text(v, "mark")};
    }
    if (kind == "screenshot") {
        OnlyKeys(s, {"screenshot"}, "a screenshot step");
        return steps::Screenshot{OutputName(v, "screenshot", ".png")};
    }
    // No test of kind is needed: every other entry of kinds has returned above. A new action
    // placed after this point would not be reached.
    OnlyKeys(s, {"dump"}, "a dump step");
    return steps::Dump{OutputName(v, "dump", "")};
}

// Every key is optional and replaces one default of ScenarioAds, so {"rewarded": false} leaves
// interstitials filling.
ScenarioAds ParseAds(const Json& j) {
    if (!j.is_object()) Fail("\"ads\": expected an object, got " + Brief(j));
    OnlyKeys(j, {"interstitial", "rewarded", "rewardedOutcome", "loadSeconds", "showSeconds"}, "\"ads\"");
    ScenarioAds a;
    if (j.contains("interstitial")) a.interstitial = Bool(j["interstitial"], "interstitial");
    if (j.contains("rewarded")) a.rewarded = Bool(j["rewarded"], "rewarded");
    if (j.contains("rewardedOutcome")) {
        a.rewardedOutcome = Text(j["rewardedOutcome"], "rewardedOutcome");
        if (a.rewardedOutcome != "reward" && a.rewardedOutcome != "skip")
            Fail("\"rewardedOutcome\": expected \"reward\" or \"skip\", got " + Key(a.rewardedOutcome));
    }
    if (j.contains("loadSeconds")) a.loadSeconds = Number(j["loadSeconds"], "loadSeconds", 0);
    if (j.contains("showSeconds")) a.showSeconds = Number(j["showSeconds"], "showSeconds", 0);
    return a;
}

} // namespace

// Gives a complete Scenario or throws; a half-parsed one never reaches the caller. The settings
// and the steps have separate try blocks, because only faults inside a step carry an index.
Scenario ParseScenario(std::string_view text, const std::string& file) {
    Json doc;
    try {
        doc = JsonReader::Parse(text, file);
    } catch (const DataError& e) {
        // The file is left out of the text because ScriptError puts it in front itself.
        throw ScriptError(file, std::nullopt, e.WithoutFile());
    }
    Scenario sc;
    sc.file = file;
    try {
        if (!doc.is_object()) Fail("a scenario is a JSON object, got " + Brief(doc, 40));
        OnlyKeys(doc,
                 {"description", "scene", "seed", "frameStep", "clock", "prefs", "language", "ads", "steps"},
                 "the scenario");
        if (doc.contains("description")) {
            if (!doc["description"].is_string()) Fail("\"description\": expected a string");
            sc.description = doc["description"].get<std::string>();
        }
        if (doc.contains("scene")) sc.scene = BuildIndex(doc["scene"]);
        if (doc.contains("seed")) sc.seed = static_cast<uint64_t>(Whole(doc["seed"], "seed", 0));
        // Has to be settled before the steps are parsed, since StepSeconds turns their durations
        // into frame counts with it. The accepted range is 0.001 to 1 second.
        if (doc.contains("frameStep")) {
            sc.frameStep = Number(doc["frameStep"], "frameStep", kMinFrameStep);
            if (sc.frameStep > 1)
                Fail("\"frameStep\": at most 1 second per frame, got " + Brief(doc["frameStep"]));
        }
        if (doc.contains("clock")) sc.clock = Whole(doc["clock"], "clock", 0);
        if (doc.contains("prefs")) {
            const Json& p = doc["prefs"];
            if (!p.is_object()) Fail("\"prefs\": expected an object of key: whole number, got " + Brief(p));
            for (auto it = p.begin(); it != p.end(); ++it) {
                // The label includes the key, so a fault in "coins" is reported as "prefs.coins".
                // Values must fit a 32-bit int: Whole enforces the lower end and the next line the
                // upper, ahead of the cast.
                int64_t v = Whole(*it, "prefs." + it.key(), INT32_MIN);
                if (v > INT32_MAX) Fail(Key("prefs." + it.key()) + ": number out of range");
                sc.prefs[it.key()] = static_cast<int>(v);
            }
        }
        if (doc.contains("language")) sc.language = Text(doc["language"], "language");
        if (doc.contains("ads")) sc.ads = ParseAds(doc["ads"]);
        if (!doc.contains("steps")) Fail("the scenario needs \"steps\"");
        if (!doc["steps"].is_array()) Fail("\"steps\": expected an array, got " + Brief(doc["steps"], 40));
    } catch (const Bad& b) {
        throw ScriptError(file, std::nullopt, b.reason);
    }
    // One set for the whole script: each step sees the names bound by the steps before it, which
    // is why a "ref" to a later step fails.
    std::set<std::string> bound;
    const Json& list = doc["steps"];
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            sc.steps.push_back({i, ParseStep(list[i], bound, sc.frameStep)});
        } catch (const Bad& b) {
            throw ScriptError(file, i, b.reason);
        }
    }
    return sc;
}

// Read failures are turned into ScriptError as well, so callers have one exception type to handle
// for a bad path and a bad script.
Scenario LoadScenario(const std::string& path) {
    std::string text;
    try {
        text = JsonReader::ReadFile(path, path);
    } catch (const DataError& e) {
        throw ScriptError(path, std::nullopt, e.WithoutFile());
    }
    return ParseScenario(text, path);
}

namespace {

// The cases cover every Kind; the "?" after the switch only gives the function a value on all
// paths.
std::string CompareText(const Comparison& c) {
    switch (c.kind) {
    case Comparison::Kind::Equals:
        return "equals " + Brief(c.operand, 80);
    case Comparison::Kind::Near:
        return "near " + Brief(c.operand, 80) + " ±" + Brief(Json(c.tolerance));
    case Comparison::Kind::Gte:
        return ">= " + Brief(c.operand, 80);
    case Comparison::Kind::Lte:
        return "<= " + Brief(c.operand, 80);
    case Comparison::Kind::Contains:
        return "contains " + Brief(c.operand, 80);
    }
    return "?";
}

std::string CountText(const CountRule& r) {
    return (r.exact ? "count == " : "count >= ") + std::to_string(r.n);
}

} // namespace

// Prints only the fields that belong to the subject. "not" stands directly before the condition,
// as in "prefs coins not >= 5" or "sound hit not count == 2"; for a scene it comes first: "not
// scene 3".
std::string Expectation::Describe() const {
    std::string no = negate ? "not " : "";
    switch (subject) {
    case Subject::Property:
        return select.Describe() + " ." + property + " " + no + CompareText(compare);
    case Subject::Active:
        return select.Describe() + " " + no + (active ? "active" : "inactive");
    case Subject::Log:
        // The level is optional, so its prefix appears only when the expectation is limited to one
        // level.
        return std::string(level ? std::string(LogLevelName(*level)) + " " : "") + "log \"" + text + "\" " +
               no + CountText(count);
    case Subject::Sound:
        return "sound " + text + " " + no + CountText(count);
    case Subject::Event:
        return "event " + text + (params.empty() ? "" : " " + Brief(params, 80)) + " " + no +
               CountText(count);
    case Subject::Prefs:
        return "prefs " + text + " " + no + CompareText(compare);
    case Subject::Scene:
        return no + "scene " + std::to_string(scene);
    }
    return "?";
}

std::string Step::Describe() const {
    // The visitor has one overload per alternative of StepAction, so adding an alternative without
    // an overload here stops the build.
    struct V {
        std::string operator()(const steps::Advance& a) const {
            return "advance " + Brief(Json(a.seconds)) + " s";
        }
        std::string operator()(const steps::Frames& f) const { return "frames " + std::to_string(f.count); }
        std::string operator()(const steps::Until& u) const {
            return "until " + u.expect.Describe() + " (timeout " + Brief(Json(u.timeout)) + " s)";
        }
        std::string operator()(const steps::Tap& t) const { return "tap " + t.select.Describe(); }
        std::string operator()(const steps::Joystick& j) const {
            return "joystick [" + Brief(Json(j.axis.x)) + ", " + Brief(Json(j.axis.y)) + "] for " +
                   Brief(Json(j.seconds)) + " s";
        }
        std::string operator()(const steps::Pointer& p) const {
            const char* a = p.action == steps::Pointer::Action::Down   ? "down"
                            : p.action == steps::Pointer::Action::Move ? "move"
                                                                       : "up";
            return std::string("pointer ") + a + " [" + Brief(Json(p.position.x)) + ", " +
                   Brief(Json(p.position.y)) + "]";
        }
        std::string operator()(const steps::Back&) const { return "back"; }
        std::string operator()(const steps::Set& s) const {
            return "set " + s.select.Describe() + " ." + s.property + " = " + Brief(s.value, 80);
        }
        std::string operator()(const steps::Call& c) const {
            return "call " + c.select.Describe() + " ." + c.action + Brief(c.args, 80);
        }
        std::string operator()(const steps::Expect& e) const { return "expect " + e.expect.Describe(); }
        std::string operator()(const steps::Mark& m) const { return "mark " + m.name; }
        std::string operator()(const steps::Screenshot& s) const { return "screenshot " + s.file; }
        std::string operator()(const steps::Dump& d) const { return "dump " + d.file; }
    };
    return std::visit(V{}, action);
}

} // namespace engine::automation
