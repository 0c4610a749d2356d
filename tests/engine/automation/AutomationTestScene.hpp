/*
 * Builds the scene in code and lets tests watch it through a component and a set of hooks. A click
 * on the button raises TapCounter's count, rewrites the label, logs a line and plays a sound,
 * while the joystick moves the counter's object. The Track action appends to the TestEvents list
 * of the current context, and TestHooks reads that same list for EventMark and CountEvents. The
 * button, label and stick have to exist before the counter, which is given references to them
 * before it wakes.
 */
#pragma once
// A tiny scene for the scenario runner's tests, and hooks that register it.
//
// Build index 0 ("Counter"):
//   Main Camera                         Camera
//   EventSystem                         EventSystem
//   Canvas                              Canvas
//     Panel/button                      Image + Button (300 x 120, centred at (360, 640))
//     Panel/count                       Label, the number of taps
//     Overlay                           Image covering the whole canvas, inactive
//     Stick                             Joystick
//   Counter                             TapCounter (taps, a mover driven by the joystick)
//   Hidden (inactive)/Inner             nothing
// Build index 1 ("Empty"): nothing.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/automation/ScenarioHooks.hpp"
#include "engine/automation/ValueCompare.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PlayClock.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace automation_test {

// Analytics events a scene records, per context (the hooks count them).
struct TestEvents {
    // Each entry is a name with its parameters. Entries are only appended here, so an index into
    // the list can serve as a mark.
    std::vector<std::pair<std::string, nlohmann::json>> events;
};

// The component under test. Inspect makes its fields and actions reachable by name, including ways
// to fail on purpose: `explode` throws from Update, Throw from an action, and LogError just writes
// an error line.
class TapCounter : public engine::Component {
public:
    ENGINE_COMPONENT(TapCounter, engine::Component)

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Joystick> stick;
    int taps = 0;
    float speed = 2;      // world units per second at full tilt
    bool explode = false; // the next Update throws

    // `button` must be set before the component wakes, because it is used at once. The label and
    // the sound are touched only on a click.
    void Awake() override {
        button->onClick.AddListener([this] {
            ++taps;
            label->text = std::to_string(taps);
            engine::Log::Info("tapped {}", taps);
            // Looked up on each click, so an object without an AudioSource still counts taps, just
            // silently.
            if (auto* s = gameObject().GetComponent<engine::AudioSource>()) s->Play();
        });
    }
    void Update() override {
        // Thrown before the move, so the object stays where it was that frame. Nothing here clears
        // the flag, so later updates would throw as well.
        if (explode) throw std::runtime_error("exploded in Update");
        engine::Vec2 d = stick->Direction();
        // Scaling by the frame's time makes the speed independent of the frame rate: a direction
        // of (1, 0) at speed 2 moves the object 1 unit in 0.5 s.
        transform().Translate(engine::Vec3(d.x, d.y, 0) * (speed * engine::Time::DeltaTime()));
    }
    void Inspect(engine::Inspector& in) override {
        engine::Publish(in, "taps", taps);
        engine::Publish(in, "speed", speed);
        engine::Publish(in, "explode", explode);
        engine::Publish(in, "label", label);
        // Evaluating this draws a number from the context's generator, which changes what later
        // draws give. Runs with one seed match only if they evaluate it equally often.
        engine::PublishComputed(in, "roll",
                                [] { return engine::Context::Current().Rng().Range(0, 1000000); });
        engine::PublishComputed(in, "clock", [] { return engine::Context::Current().Clock().Now(); });
        engine::PublishComputed(in, "prefsFolder",
                                [] { return engine::Context::Current().PrefsStore().Directory(); });
        // The text is passed as an argument and not as the format, so braces in it are printed as
        // they are.
        engine::PublishAction(in, "LogError", [](std::string text) { engine::Log::Error("{}", text); });
        engine::PublishAction(in, "Track", [](std::string name, int value) {
            // The inner braces make a JSON object with one key: Track with "door" and 3 stores the
            // name "door" and {"value": 3}.
            engine::ContextLocal<TestEvents>().events.push_back({name, {{"value", value}}});
        });
        engine::PublishAction(in, "Throw", [] { throw std::runtime_error("counter broke"); });
    }
};

inline void BuildCounterScene(engine::Scene& s) {
    using namespace engine;
    GameObject* cam = s.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    s.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = s.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = s.CreateGameObject("Panel", &canvas->transform());
    // The panel fills the canvas, so fractions of the panel are fractions of the canvas. The
    // button's (0.5, 0.5) is therefore the canvas centre.
    panel->AddComponent<RectTransform>()->Stretch();
    GameObject* button = s.CreateGameObject("button", &panel->transform());
    button->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 120});
    button->AddComponent<Image>();
    Button* b = button->AddComponent<Button>();
    GameObject* count = s.CreateGameObject("count", &panel->transform());
    count->AddComponent<RectTransform>()->Place({0.5f, 0.2f}, {0, 0}, {400, 80});
    Label* label = count->AddComponent<Label>();
    // TapCounter writes the label only after a tap, so the starting text has to be set here.
    label->text = "0";
    GameObject* overlay = s.CreateGameObject("Overlay", &canvas->transform());
    overlay->AddComponent<RectTransform>()->Stretch();
    overlay->AddComponent<Image>();
    // Active, it would lie across the whole canvas, button included, so a test has to switch it
    // on.
    overlay->SetActive(false);
    Joystick* stick = Joystick::Create(canvas->transform(), "Stick", {0.5f, 0.85f}, {0, 0});
    GameObject* counter = s.CreateGameObject("Counter");
    // With playOnAwake off, loading the scene plays nothing, and the sounds that follow come from
    // taps.
    counter->AddComponentWith<AudioSource>([](AudioSource& a) {
        a.clip = AudioClip::Silent("clickSound");
        a.playOnAwake = false;
    });
    // The references are filled in before the component wakes, as its Awake needs the button right
    // away.
    counter->AddComponentWith<TapCounter>([&](TapCounter& c) {
        c.button = b;
        c.label = label;
        c.stick = stick;
    });
    GameObject* hidden = s.CreateGameObject("Hidden");
    s.CreateGameObject("Inner", &hidden->transform());
    // Only the parent is switched off. Inner is inactive through it, which gives tests an object
    // that is active itself but not in the scene.
    hidden->SetActive(false);
}

// Keeps what Configure was given so that tests can look at it afterwards. The two vectors grow
// together, so the same index in both belongs to the same call.
class TestHooks : public engine::automation::ScenarioHooks {
public:
    std::vector<engine::automation::ScenarioSetup> configured;
    std::vector<std::string> dataDirectories;

    void RegisterScenes(engine::Context& c) override {
        c.Scenes().Register(0, "Counter", BuildCounterScene);
        c.Scenes().Register(1, "Empty", [](engine::Scene&) {});
    }
    void Configure(engine::Context&, const engine::automation::ScenarioSetup& setup) override {
        configured.push_back(setup);
        dataDirectories.push_back(setup.dataDirectory);
    }
    // An empty optional accepts the language; a string is the reason for refusing it.
    std::optional<std::string> CheckLanguage(const std::string& name) override {
        if (name == "Klingon") return std::string("not a language this build knows");
        return std::nullopt;
    }
    // The mark is the number of events so far. With 3 recorded it is 3, and CountEvents from 3
    // starts at the first event tracked afterwards.
    std::optional<size_t> EventMark() override { return engine::ContextLocal<TestEvents>().events.size(); }
    std::optional<size_t> CountEvents(const std::string& name, const nlohmann::json& params,
                                      size_t from) override {
        const auto& ev = engine::ContextLocal<TestEvents>().events;
        size_t n = 0;
        // A start at or past the end counts nothing. Names must match exactly, but the parameters
        // asked for need only be contained in the recorded ones.
        for (size_t i = from; i < ev.size(); ++i)
            if (ev[i].first == name && engine::automation::SubsetOf(params, ev[i].second)) ++n;
        return n;
    }
};

} // namespace automation_test
