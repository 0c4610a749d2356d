/*
 * Plays a parsed scenario against a headless session and collects the outcomes in a
 * ScenarioResult. ScenarioRunner::Run creates one Execution per scenario, which opens the session,
 * loads the scene and sends each step to the Do overload for its type. Expect and until steps go
 * through Evaluate, which turns a subject into an Eval of verdict and detail; Add then prints and
 * stores the outcome. The steps share the selector bindings, the counting marks and the table of
 * expected error lines. Once the steps end, the journal is checked for unexpected errors first, so
 * that those failures also lead to artifacts being saved.
 */
#include "engine/automation/ScenarioRunner.hpp"

#include <chrono>
#include <exception>
#include <filesystem>
#include <ostream>

#include "engine/automation/HeadlessSession.hpp"
#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/PlatformProbe.hpp"
#include "engine/automation/PropertyPath.hpp"
#include "engine/automation/SceneDump.hpp"
#include "engine/automation/ValueCompare.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TextFile.hpp"

namespace engine::automation {

namespace fs = std::filesystem;

size_t ScenarioResult::Passed() const {
    size_t n = 0;
    for (const auto& o : outcomes)
        n += o.passed ? 1 : 0;
    return n;
}

// An outcome is either passed or not, so the two counts add up to the number of outcomes.
size_t ScenarioResult::Failed() const {
    return outcomes.size() - Passed();
}

// An outcome without a step joins file and description with a colon, as in "FAIL a.json: and 5
// more unexpected error(s)". The brackets are left out when there is no detail.
std::string ScenarioResult::Line(const Outcome& o) const {
    std::string s = o.passed ? "PASS " : "FAIL ";
    s += file;
    s += o.step ? " steps[" + std::to_string(*o.step) + "] " : std::string(": ");
    s += o.description;
    if (!o.detail.empty()) s += " (" + o.detail + ")";
    return s;
}

namespace {

// Keeps a scene that logs an error each frame from flooding the report; CheckUnexpectedErrors sums
// up the rest in one outcome.
constexpr size_t kMaxUnexpectedErrorLines = 20;

struct Eval {
    bool pass = false;
    std::string detail;
};

// With n = 2, three matches satisfy the rule unless it is exact. The count is cast to a signed
// type so that both sides compare as signed numbers.
bool CountHolds(const CountRule& r, size_t n) {
    return r.exact ? static_cast<int64_t>(n) == r.n : static_cast<int64_t>(n) >= r.n;
}

// A failed action: reported, and the scenario stops.
struct StepFailed {
    // This type does not derive from std::exception, so it needs its own catch wherever it can
    // surface. Throwing it fails the step; the scenario stops only when m_stopped is set too,
    // which StepFail does and OutputPath does not.
    std::string reason;
};

// One run of one scenario. It holds references to the scenario, hooks, options and result, so all
// four must outlive it, and it is meant for a single call to Run because the marks, bindings and
// stop flag are not reset.
class Execution {
public:
    Execution(const Scenario& sc, ScenarioHooks& hooks, const RunnerOptions& options, ScenarioResult& result)
        : m_sc(sc), m_hooks(hooks), m_options(options), m_result(result) {
        m_outDir =
            options.artifactsDir.empty() ? fs::path(sc.file).parent_path() : fs::path(options.artifactsDir);
        // A bare file name such as "a.json" has an empty parent path, which stands for the current
        // folder.
        if (m_outDir.empty()) m_outDir = ".";
    }

    // A language or scene the build does not know marks the script as bad and returns with no
    // outcomes. Otherwise a problem in a step becomes an outcome, and the end-of-run checks still
    // follow when the steps were cut short.
    void Run() {
        if (auto reason = m_hooks.CheckLanguage(m_sc.language)) {
            Bad("\"language\": " + *reason);
            return;
        }
        SessionOptions so;
        so.seed = m_sc.seed;
        so.frameStep = m_sc.frameStep;
        so.clock = m_sc.clock;
        so.prefs = m_sc.prefs;
        so.setup.language = m_sc.language;
        so.setup.ads = m_sc.ads;
        HeadlessSession session(m_hooks, so);
        // Points at the local session, so it must be cleared on each normal way out before the
        // session is destroyed.
        m_session = &session;
        if (m_options.timeoutSeconds > 0) session.SetWallClockLimit(m_options.timeoutSeconds);
        if (m_options.onSession) m_options.onSession(session);
        // Counting starts with the context: lines logged while the scene is set up count too.
        Mark();
        // Mark has just set this to the journal's current size; going back to 0 brings in lines
        // logged while the session was being built. Sounds and events still count from the mark.
        m_logMark = 0;
        if (!session.LoadScene(m_sc.scene)) {
            Bad("\"scene\": no scene with build index " + std::to_string(m_sc.scene) + " is registered");
            m_session = nullptr;
            return;
        }
        for (size_t i = 0; i < m_sc.steps.size(); ++i) {
            const Step& step = m_sc.steps[i];
            try {
                RunStep(step);
            } catch (const StepFailed& f) {
                Add(step.index, step.Describe(), false, f.reason);
            } catch (const std::exception& e) {
                // Whatever the step raised ends the scenario, because the state of the game after
                // an exception cannot be relied on by later steps.
                Add(step.index, step.Describe(), false, std::string("the game threw: ") + e.what());
                m_stopped = true;
            }
            // Checked after each step, and before the stop request, so a run over its limit is
            // reported as a timeout and not as a closed window.
            if (session.TimedOut()) {
                Add(step.index, step.Describe(), false,
                    "stopped after " + Brief(Json(m_options.timeoutSeconds)) +
                        " s of wall-clock time (--timeout)");
                // With 5 steps and a timeout at i = 1, 5 - 1 - 1 gives 3 steps not run.
                m_result.stopped = "timed out at steps[" + std::to_string(step.index) + "]; " +
                                   std::to_string(m_sc.steps.size() - i - 1) + " step(s) not run";
                break;
            }
            if (session.StopRequested()) {
                // Closing the window is noted here without adding a failed outcome.
                m_result.stopped = "the window was closed at steps[" + std::to_string(step.index) + "]";
                break;
            }
            if (m_stopped) {
                // A failure on the last step skips nothing, so `stopped` stays empty and the
                // failed outcome alone tells the story.
                if (i + 1 < m_sc.steps.size())
                    m_result.stopped = "stopped at steps[" + std::to_string(step.index) + "]; " +
                                       std::to_string(m_sc.steps.size() - i - 1) + " step(s) not run";
                break;
            }
        }
        // Must come before the test for failures, since it can add some. It also runs before the
        // artifacts are saved, so errors logged while saving them are not held against the
        // scenario.
        CheckUnexpectedErrors();
        if (m_result.Failed() > 0) SaveFailureArtifacts();
        m_session = nullptr;
    }

private:
    void Bad(const std::string& reason) {
        m_result.badScript = true;
        // The ScriptError is built only for its message, so that the reason reads like one from
        // the loader; it is not thrown.
        m_result.badReason = ScriptError(m_sc.file, std::nullopt, reason).what();
    }

    // Prints before storing, because the outcome is moved into the result, and flushes each line
    // so that progress shows while the scenario is still running.
    void Add(std::optional<size_t> step, std::string description, bool passed, std::string detail) {
        Outcome o{step, std::move(description), passed, std::move(detail)};
        if (m_options.out) *m_options.out << m_result.Line(o) << std::endl;
        m_result.outcomes.push_back(std::move(o));
    }

    // Sets the flag before throwing: the handler in Run only records the failure, and the loop
    // then reads m_stopped to decide whether to go on.
    [[noreturn]] void StepFail(std::string reason) {
        m_stopped = true;
        throw StepFailed{std::move(reason)};
    }

    Context& Ctx() { return m_session->context(); }
    Scene& CurrentScene() { return Ctx().Scenes().Current(); }

    // Starts the counting of log, sound and event expectations afresh. Error lines before the mark
    // are still examined at the end of the run, but a later log expectation no longer reaches
    // them, so an error has to be expected before the next mark.
    void Mark() {
        m_logMark = Ctx().Journal().Entries().size();
        m_soundMark = PlatformProbe::SoundMark();
        m_eventMark = m_hooks.EventMark().value_or(0);
    }

    // For steps that act on an object: finding nothing, or finding something already destroyed,
    // stops the scenario. Expectations call Select themselves, because there the same problems are
    // just a failed outcome.
    Selected SelectOrFail(const Selector& s) {
        std::string error;
        auto found = Select(s, CurrentScene(), m_bindings, error);
        if (!found) StepFail(error);
        if (!found->Target()) StepFail(s.Describe() + " has been destroyed");
        return *found;
    }

    // ---- steps --------------------------------------------------------------------------------

    void RunStep(const Step& step) {
        // Picks the Do overload by the type held in the variant, so a new step type needs an
        // overload of its own to compile.
        std::visit([&](const auto& a) { Do(step, a); }, step.action);
    }

    void Do(const Step&, const steps::Advance& a) { m_session->Advance(a.seconds); }

    void Do(const Step&, const steps::Frames& f) {
        // The stop request is tested before each frame, so a large count does not hold up a stop.
        for (int64_t i = 0; i < f.count && !m_session->StopRequested(); ++i)
            m_session->Frame();
    }

    // Evaluates before running a frame, so a condition that already holds passes after 0 frames.
    // The timeout is in game time, added up from the frame step, and is separate from the
    // session's wall-clock limit.
    void Do(const Step& step, const steps::Until& u) {
        double waited = 0;
        uint64_t frames = 0;
        while (true) {
            Eval e = Evaluate(u.expect);
            if (e.pass) {
                Add(step.index, "until " + u.expect.Describe(), true,
                    e.detail + "; after " + std::to_string(frames) + " frame(s), " + Brief(Json(waited)) +
                        " s");
                return;
            }
            if (m_session->TimedOut()) return; // reported once, as the scenario's own outcome
            // The small margin absorbs rounding in the sum: ten steps of 0.1 add up to
            // 0.9999999999999999, which must count as a timeout of 1 and not cost another frame.
            if (waited + 1e-9 >= u.timeout || m_session->StopRequested()) {
                Add(step.index, "until " + u.expect.Describe(), false,
                    "timed out after " + Brief(Json(u.timeout)) + " s; last: " + e.detail);
                return;
            }
            m_session->Frame();
            waited += m_session->frameStep();
            ++frames;
        }
    }

    // Press and release each get a frame of their own, so the game sees the pointer held for one
    // frame before it goes up. LocateTap decides whether the object can be tapped at all, and its
    // refusal stops the scenario.
    void Do(const Step&, const steps::Tap& t) {
        Selected s = SelectOrFail(t.select);
        GameObject* go = s.Owner();
        PlatformProbe::TapPoint tp = PlatformProbe::LocateTap(*go);
        if (!tp.ok) StepFail(tp.error);
        Input& in = Ctx().InputState();
        in.PointerMove(tp.point);
        in.PointerDown(tp.point);
        m_session->Frame();
        in.PointerUp(tp.point);
        m_session->Frame();
    }

    void Do(const Step&, const steps::Joystick& j) {
        Input& in = Ctx().InputState();
        in.joystickOverrideActive = true;
        in.joystickOverride = j.axis;
        m_session->Advance(j.seconds);
        // The override would otherwise keep steering through the steps that follow.
        in.joystickOverrideActive = false;
        in.joystickOverride = {};
    }

    // Sends one pointer event and runs one frame for the game to take it in. A drag is therefore
    // written as several steps: down, one or more moves, then up.
    void Do(const Step&, const steps::Pointer& p) {
        Input& in = Ctx().InputState();
        switch (p.action) {
        case steps::Pointer::Action::Down:
            in.PointerDown(p.position);
            break;
        case steps::Pointer::Action::Move:
            in.PointerMove(p.position);
            break;
        case steps::Pointer::Action::Up:
            in.PointerUp(p.position);
            break;
        }
        m_session->Frame();
    }

    void Do(const Step&, const steps::Back&) {
        Ctx().InputState().PressBack();
        m_session->Frame();
    }

    // Writes the value without running a frame, so the game reacts to it only when a later step
    // advances time. An InspectError becomes a step failure that stops the scenario.
    void Do(const Step&, const steps::Set& st) {
        Selected s = SelectOrFail(st.select);
        try {
            PropertyPath::Write(*s.Target(), st.property, st.value);
        } catch (const InspectError& e) {
            StepFail(e.what());
        }
    }

    void Do(const Step&, const steps::Call& c) {
        Selected s = SelectOrFail(c.select);
        try {
            PropertyPath::Call(*s.Target(), c.action, c.args);
        } catch (const InspectError& e) {
            StepFail(e.what());
        }
    }

    void Do(const Step& step, const steps::Expect& x) {
        Eval e = Evaluate(x.expect);
        Add(step.index, "expect " + x.expect.Describe(), e.pass, e.detail);
    }

    void Do(const Step&, const steps::Mark&) { Mark(); }

    // Gives an outcome only when it fails, and the scenario goes on after that.
    void Do(const Step& step, const steps::Screenshot& s) {
        std::string path = OutputPath(s.file);
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        // Remembers the journal size so that only lines logged by this attempt are excused below.
        size_t before = Ctx().Journal().Entries().size();
        std::string error;
        if (PlatformProbe::Screenshot(path, error)) return;
        // The renderer logs why; this failure already reports it, so those lines are not
        // unexpected errors on top.
        const auto& entries = Ctx().Journal().Entries();
        // The table is indexed like the journal and has to grow to its size before a line can be
        // flagged.
        if (m_expectedErrors.size() < entries.size()) m_expectedErrors.resize(entries.size(), false);
        for (size_t i = before; i < entries.size(); ++i)
            if (entries[i].level == LogLevel::Error) {
                m_expectedErrors[i] = true;
                error += ": " + entries[i].text;
            }
        Add(step.index, step.Describe(), false, error);
    }

    void Do(const Step& step, const steps::Dump& d) {
        std::string path = OutputPath(d.file);
        std::string error;
        if (!WriteTextFile(
                path,
                SceneDump::DumpScene(CurrentScene()).dump(2, ' ', false, Json::error_handler_t::replace) +
                    "\n",
                error))
            Add(step.index, step.Describe(), false, error);
    }

    // ---- expectations -------------------------------------------------------------------------

    Eval Evaluate(const Expectation& x) {
        switch (x.subject) {
        case Expectation::Subject::Property:
            return EvalProperty(x);
        case Expectation::Subject::Active:
            return EvalActive(x);
        case Expectation::Subject::Log:
            return EvalLog(x);
        case Expectation::Subject::Sound: {
            size_t n = PlatformProbe::SoundCount(x.text, m_soundMark);
            return {CountHolds(x.count, n) != x.negate, "played " + std::to_string(n) + " time(s)"};
        }
        case Expectation::Subject::Event: {
            auto n = m_hooks.CountEvents(x.text, x.params, m_eventMark);
            if (!n) return {false, "this build records no analytics events"};
            return {CountHolds(x.count, *n) != x.negate, "recorded " + std::to_string(*n) + " time(s)"};
        }
        case Expectation::Subject::Prefs: {
            Prefs& p = Ctx().PrefsStore();
            // Prefs are read as integers, and null marks a missing key so that it is not mistaken
            // for a stored 0.
            Json actual = p.HasKey(x.text) ? Json(p.GetInt(x.text)) : Json();
            if (actual.is_null()) return {false, "actual: no such key"};
            return Compare(x, actual);
        }
        case Expectation::Subject::Scene: {
            int actual = Ctx().Scenes().CurrentBuildIndex();
            return {(actual == x.scene) != x.negate, "actual " + std::to_string(actual)};
        }
        }
        return {false, "?"};
    }

    // A value of the wrong type fails near, gte and lte before negation is applied, so "not gte 5"
    // on a string does not pass by accident.
    Eval Compare(const Expectation& x, const Json& actual) {
        const Comparison& c = x.compare;
        std::string detail = "actual " + Brief(actual);
        bool holds = false;
        switch (c.kind) {
        case Comparison::Kind::Equals:
            holds = SameValue(actual, c.operand);
            break;
        case Comparison::Kind::Near:
            if (!actual.is_number() && !actual.is_array()) return {false, detail + ", not a number"};
            holds = NearValue(actual, c.operand, c.tolerance);
            break;
        case Comparison::Kind::Gte:
        case Comparison::Kind::Lte: {
            auto a = AsNumber(actual);
            if (!a) return {false, detail + ", not a number"};
            // The operand has to be a number here; get<double> throws on any other JSON type.
            double b = c.operand.get<double>();
            holds = c.kind == Comparison::Kind::Gte ? *a >= b : *a <= b;
            break;
        }
        case Comparison::Kind::Contains:
            holds = ContainsValue(actual, c.operand);
            break;
        }
        return {holds != x.negate, detail};
    }

    Eval EvalProperty(const Expectation& x) {
        std::string error;
        auto s = Select(x.select, CurrentScene(), m_bindings, error);
        if (!s) return {false, error};
        Object* target = s->Target();
        if (!target) return {false, x.select.Describe() + " has been destroyed"};
        Json actual;
        try {
            actual = PropertyPath::Read(*target, x.property);
        } catch (const InspectError& e) {
            return {false, e.what()};
        }
        return Compare(x, actual);
    }

    // Compares the state in the hierarchy, so an object that is switched on under an inactive
    // parent counts as inactive; the detail then names the parent as the cause.
    Eval EvalActive(const Expectation& x) {
        std::string error;
        auto s = Select(x.select, CurrentScene(), m_bindings, error);
        if (!s) return {false, error};
        GameObject* go = s->Owner();
        if (!go) return {false, x.select.Describe() + " has been destroyed"};
        bool actual = go->activeInHierarchy();
        std::string detail =
            actual ? "actual: active"
                   : (go->activeSelf() ? "actual: inactive (a parent is inactive)" : "actual: inactive");
        return {(actual == x.active) != x.negate, detail};
    }

    // Counts lines since the last mark that contain the text, at the given level or at any level
    // when none is given.
    Eval EvalLog(const Expectation& x) {
        const auto& entries = Ctx().Journal().Entries();
        if (m_expectedErrors.size() < entries.size()) m_expectedErrors.resize(entries.size(), false);
        size_t n = 0;
        // Only an expectation that names the error level and is not negated excuses the lines it
        // matches. They are excused even if the count is wrong: two errors where exactly one was
        // expected fail this expectation, but are not reported again at the end.
        const bool marks = x.level == LogLevel::Error && !x.negate;
        for (size_t i = m_logMark; i < entries.size(); ++i) {
            const LogEntry& e = entries[i];
            if (x.level && e.level != *x.level) continue;
            if (e.text.find(x.text) == std::string::npos) continue;
            ++n;
            if (marks) m_expectedErrors[i] = true;
        }
        return {CountHolds(x.count, n) != x.negate, "logged " + std::to_string(n) + " time(s)"};
    }

    // Goes through the whole journal, regardless of marks. With 25 unexpected errors it adds 20
    // outcomes and one more reading "and 5 more unexpected error(s)", so Failed grows by 21.
    void CheckUnexpectedErrors() {
        const auto& entries = Ctx().Journal().Entries();
        if (m_expectedErrors.size() < entries.size()) m_expectedErrors.resize(entries.size(), false);
        size_t shown = 0, hidden = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].level != LogLevel::Error || m_expectedErrors[i]) continue;
            if (shown < kMaxUnexpectedErrorLines) {
                ++shown;
                Add(std::nullopt,
                    "unexpected error logged at frame " + std::to_string(entries[i].frame) + ": \"" +
                        entries[i].text + "\"",
                    false, "expect it with {\"expect\": {\"log\": …, \"level\": \"error\"}} if it belongs");
            } else {
                ++hidden;
            }
        }
        if (hidden)
            Add(std::nullopt, "and " + std::to_string(hidden) + " more unexpected error(s)", false, "");
    }

    // ---- files --------------------------------------------------------------------------------

    // The path of output `name` inside the output folder; a failed step (the scenario goes on)
    // when it would lead out.
    std::string OutputPath(const std::string& name) {
        std::string error;
        std::optional<std::string> path = ResolveOutputPath(m_outDir.string(), name, error);
        if (!path) throw StepFailed{error};
        return *path;
    }

    void SaveFailureArtifacts() {
        try {
            SaveFailureArtifactFiles();
        } catch (const StepFailed& f) {
            // This runs outside the step loop, where nothing else would catch a StepFailed.
            // Missing artifacts only cause a warning and leave the outcomes as they are.
            Log::Warn("no failure artifacts for {}: {}", m_sc.file, f.reason);
        }
    }

    // Names the files after the script: "a.json" gives "a.failure.png", "a.failure-tree.txt" and
    // "a.failure-input.json". A file that cannot be written does not keep the next ones from being
    // tried, and only those written are listed.
    void SaveFailureArtifactFiles() {
        std::string stem = fs::path(m_sc.file).stem().string();
        if (stem.empty()) stem = "scenario";
        std::string error;
        std::string png = OutputPath(stem + ".failure.png");
        std::error_code ec;
        fs::create_directories(m_outDir, ec);
        if (PlatformProbe::Screenshot(png, error))
            m_result.artifacts.push_back(png);
        else
            Log::Warn("no failure screenshot for {}: {}", m_sc.file, error);
        std::string tree = OutputPath(stem + ".failure-tree.txt");
        if (WriteTextFile(tree, SceneDump::ObjectTree(CurrentScene()), error))
            m_result.artifacts.push_back(tree);
        Json input = SceneDump::DumpInput(Ctx().InputState());
        Json hits = Json::array();
        // Lists what lies under the last pointer position, which helps to tell why a tap or press
        // did not reach its object.
        for (const std::string& p : PlatformProbe::HitsAt(Ctx().InputState().pointerPosition))
            hits.push_back(p);
        input["underPointer"] = std::move(hits);
        std::string inputPath = OutputPath(stem + ".failure-input.json");
        if (WriteTextFile(inputPath, input.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", error))
            m_result.artifacts.push_back(inputPath);
        if (m_options.out)
            for (const std::string& a : m_result.artifacts)
                *m_options.out << "  saved " << a << std::endl;
    }

    const Scenario& m_sc;
    ScenarioHooks& m_hooks;
    const RunnerOptions& m_options;
    ScenarioResult& m_result;
    fs::path m_outDir;
    // Not owned; set only while Run has a live session, and needed by Ctx and everything built on
    // it.
    HeadlessSession* m_session = nullptr;
    Bindings m_bindings;
    // Positions from which log lines, sounds and events are counted.
    size_t m_logMark = 0, m_soundMark = 0, m_eventMark = 0;
    // One flag per journal entry, true when the error is accounted for. It is grown on demand, so
    // code that reads or sets a flag must resize it first.
    std::vector<bool> m_expectedErrors;
    bool m_stopped = false;
};

} // namespace

ScenarioRunner::ScenarioRunner(ScenarioHooks& hooks, RunnerOptions options)
    : m_hooks(hooks), m_options(std::move(options)) {}

// The session lives inside Execution::Run, so the measured time includes setting it up and tearing
// it down.
ScenarioResult ScenarioRunner::Run(const Scenario& scenario) {
    ScenarioResult result;
    result.file = scenario.file;
    auto start = std::chrono::steady_clock::now();
    Execution(scenario, m_hooks, m_options, result).Run();
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.badScript && m_options.out) *m_options.out << "BAD  " << result.badReason << std::endl;
    return result;
}

// A ScriptError from loading is turned into a result here; other exceptions pass through to the
// caller.
ScenarioResult ScenarioRunner::RunFile(const std::string& path) {
    try {
        return Run(LoadScenario(path));
    } catch (const ScriptError& e) {
        ScenarioResult r;
        r.file = path;
        r.badScript = true;
        r.badReason = e.what();
        if (m_options.out) *m_options.out << "BAD  " << r.badReason << std::endl;
        return r;
    }
}

} // namespace engine::automation
