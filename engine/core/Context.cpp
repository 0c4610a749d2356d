#include "engine/core/Context.hpp"

#include <atomic>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PlayClock.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"

namespace engine {

thread_local Context* Context::s_current = nullptr;

size_t detail::NextLocalIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

Context::Context(ContextOptions options) : m_objects(std::make_unique<ObjectTable>()) {
    Scope scope(*this); // after the object table: the scope binds it too
    m_time = std::make_unique<TimeState>();
    m_journal = std::make_unique<LogJournal>();
    m_journal->enabled = options.journal;
    m_skipPresentation = options.skipPresentation;
    m_random = std::make_unique<engine::Random>(options.seed);
    m_input = std::make_unique<engine::Input>();
    m_templates = std::make_unique<TemplateRegistry>();
    m_clock = std::make_unique<PlayClock>();
    m_routines = std::make_unique<RoutineScheduler>();
    m_scenes = std::make_unique<SceneManager>();
}

Context::~Context() {
    Scope scope(*this);
    // Objects first (their OnDestroy may still read class-wide state and stop routines), then any
    // routine not owned by a component, then the class-wide state.
    m_scenes.reset();
    m_routines->Clear();
    m_locals.clear();
    m_routines.reset();
    m_prefs.reset();
}

engine::Prefs& Context::PrefsStore() {
    if (!m_prefs) m_prefs = std::make_unique<engine::Prefs>(engine::Prefs::DefaultDirectory());
    return *m_prefs;
}

void Context::SetPrefs(std::unique_ptr<engine::Prefs> prefs) {
    m_prefs = std::move(prefs);
}

} // namespace engine
