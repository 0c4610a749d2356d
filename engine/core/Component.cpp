/*
 * Connects a component to its context: routine calls go to the scheduler, enabled changes to the
 * scene manager, so a Context must be bound.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Zero means no routines are listed, and then destruction needs no bound Context.
    if (m_firstRoutine) Context::Current().Routines().StopAll(this);
}

Transform& Component::transform() const {
    return m_gameObject->transform();
}

void Component::SetEnabled(bool e) {
    if (m_enabled == e) return;
    m_enabled = e;
    // With no game object attached, only the flag changes.
    if (m_gameObject) Scenes().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return m_live;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Context::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) {
    Context::Current().Routines().Stop(h.Id());
}

void Component::StopAllRoutines() {
    Context::Current().Routines().StopAll(this);
}

} // namespace engine
