#pragma once
// One Context per running game. Everything class-wide (object table, scenes, time, routines, the
// log journal, random numbers, saved preferences, every `Instance` of the game's managers, caches)
// lives here, so that a test, a scenario or a simulation run starts clean and nothing leaks from the
// previous one. A Context is bound to the calling thread while it runs (`Context::Scope`); two
// contexts on two threads are independent.
#include <atomic>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class SceneManager;
class RoutineScheduler;
class TimeState;
class LogJournal;
class Random;
class Prefs;
class Input;
class TemplateRegistry;
class PlayClock;

namespace detail {
struct LocalBase {
    virtual ~LocalBase() = default;
};
template <class T> struct LocalBox final : LocalBase { T value{}; };
size_t NextLocalIndex();
template <class T> size_t LocalIndex() {
    static const size_t index = NextLocalIndex();
    return index;
}
} // namespace detail

struct ContextOptions {
    uint64_t seed = 1;
    bool journal = true; // keep every log line for tests and scenarios
    // A run that nobody watches (the balance simulator): components skip the work whose only effect
    // is what a viewer would see (see PresentationSkipped). The window, scenarios and screenshots
    // never set it.
    bool skipPresentation = false;
};

class Context {
public:
    explicit Context(ContextOptions options = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The context bound to this thread. Asserts when none is bound.
    static Context& Current() {
        assert(s_current && "no engine::Context is bound to this thread");
        return *s_current;
    }
    static Context* CurrentOrNull() { return s_current; }

    // Binds a context to the thread for the scope's lifetime (restores the previous one after).
    class Scope {
    public:
        explicit Scope(Context& c) : m_prev(s_current), m_prevObjects(detail::t_currentObjects) {
            s_current = &c;
            detail::t_currentObjects = c.m_objects.get();
        }
        ~Scope() {
            s_current = m_prev;
            detail::t_currentObjects = m_prevObjects;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context* m_prev;
        ObjectTable* m_prevObjects;
    };

    ObjectTable& Objects() { return *m_objects; }
    SceneManager& Scenes() { return *m_scenes; }
    RoutineScheduler& Routines() { return *m_routines; }
    TimeState& Time() { return *m_time; }
    LogJournal& Journal() { return *m_journal; }
    engine::Random& Rng() { return *m_random; }
    engine::Input& InputState() { return *m_input; }
    TemplateRegistry& Templates() { return *m_templates; }
    PlayClock& Clock() { return *m_clock; }

    // The preference store; created on first use in the default data folder unless one was set.
    engine::Prefs& PrefsStore();
    void SetPrefs(std::unique_ptr<engine::Prefs> prefs);

    // Per-context storage of any default-constructible type, created on first use. This is where
    // class-wide fields of game classes live (`Instance`, registries, caches).
    template <class T> T& Local() {
        size_t i = detail::LocalIndex<T>();
        if (i >= m_locals.size()) m_locals.resize(i + 1);
        if (!m_locals[i]) m_locals[i] = std::make_unique<detail::LocalBox<T>>();
        return static_cast<detail::LocalBox<T>*>(m_locals[i].get())->value;
    }

    // The game asked the application to end (the player confirmed a quit). The window's loop ends
    // after the frame; headless runs only record it.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // Fixed for the context's life (ContextOptions::skipPresentation).
    bool SkipsPresentation() const { return m_skipPresentation; }

    // Monotonic counter bumped by every transform, hierarchy, activity or collider change; lets the
    // physics world skip re-synchronising when nothing moved.
    uint64_t WorldEpoch() const { return m_worldEpoch; }
    void TouchWorld() { ++m_worldEpoch; }

private:
    static thread_local Context* s_current;
    bool m_quitRequested = false;

    std::unique_ptr<ObjectTable> m_objects;
    std::unique_ptr<TimeState> m_time;
    std::unique_ptr<LogJournal> m_journal;
    std::unique_ptr<engine::Random> m_random;
    std::unique_ptr<engine::Input> m_input;
    std::unique_ptr<TemplateRegistry> m_templates;
    std::unique_ptr<PlayClock> m_clock;
    std::unique_ptr<engine::Prefs> m_prefs;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<std::unique_ptr<detail::LocalBase>> m_locals;
    uint64_t m_worldEpoch = 1;
    bool m_skipPresentation = false;
};

// True while the bound context runs unwatched: a component may then leave out work that only a
// viewer would see (effect animations, aiming turns, button tints, floating texts, animation poses)
// and nothing else. No rule may read what it leaves out, so a run gives the same results either way.
// A per-frame hook that has nothing left to do calls the base class's hook, which drops it from the
// frame for good (the switch never changes during a context's life).
inline bool PresentationSkipped() {
    const Context* c = Context::CurrentOrNull();
    return c && c->SkipsPresentation();
}

// Shorthand for class-wide state of type T in the current context.
template <class T> T& ContextLocal() {
    return Context::Current().Local<T>();
}

} // namespace engine
