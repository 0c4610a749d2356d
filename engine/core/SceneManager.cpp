/*
 * Drives one current scene's components through their life and swaps that scene for another made
 * by a registered builder. A new component is staged in m_added until MergeAdded sorts it into
 * m_components and the phase lists, while waking it puts it on the start queue. Destruction has
 * two steps: QueueDestroy marks and records, and FlushDestroyed runs the hooks and then frees.
 * Merging and flushing both shift the lists without moving a phase cursor, so neither may happen
 * while a phase is running. A scene switch uses the same flush to empty the old scene before
 * survivors move.
 */
#include "engine/core/SceneManager.hpp"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"

namespace engine {

SceneManager& Scenes() {
    return Context::Current().Scenes();
}

// A strict total order, because no two components share a sequence number: (order 0, sequence 7)
// runs before (0, 9), and both run after (-5, 20). Sorting, merging and the binary search in
// ListInPhases all depend on it, so m_order must not change while a component is listed.
bool SceneManager::RunsBefore(const Component* a, const Component* b) {
    return a->m_order != b->m_order ? a->m_order < b->m_order : a->m_sequence < b->m_sequence;
}

SceneManager::SceneManager() {
    // m_current is never null, even before the first load. HasScene refuses negative indexes, so
    // -1 cannot clash with a registered scene.
    m_current = std::make_unique<Scene>(-1, "Empty");
    m_components.reserve(1024);
}

SceneManager::~SceneManager() {
    // Tear down with hooks: OnDisable and OnDestroy run and routines stop, as on a scene unload.
    for (Transform* r : std::vector<Transform*>(m_current->m_roots))
        QueueDestroy(&r->gameObject());
    FlushDestroyed();
    // The flush compacts the object list of m_current, so the scene may go only after it.
    m_current.reset();
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    assert(buildIndex >= 0);
    // Indexes may be registered in any order: registering 5 first leaves 0 to 4 as empty slots,
    // which HasScene reports as absent.
    if (static_cast<size_t>(buildIndex) >= m_builders.size()) m_builders.resize(buildIndex + 1);
    m_builders[buildIndex] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int i) const {
    return i >= 0 && static_cast<size_t>(i) < m_builders.size() && m_builders[i].has_value();
}

void SceneManager::LoadScene(int buildIndex) {
    // Checked here because ApplyPendingLoad indexes m_builders without testing again.
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index {} couldn't be loaded: it is not registered", buildIndex);
        return;
    }
    m_pendingLoad = buildIndex;
}

// The whole switch, with its destroy hooks, builder and waking, happens inside this call, so it
// must not come from a hook of a running phase.
void SceneManager::LoadSceneNow(int buildIndex) {
    LoadScene(buildIndex);
    ApplyPendingLoad();
}

// ---- construction and waking ---------------------------------------------------------------------

void SceneManager::OnObjectCreated(GameObject* go) {
    if (m_batchDepth > 0) {
        // While this flag is set, attaching, enabling and activating leave the object's components
        // asleep; EndBatch clears it and wakes them.
        go->m_inBatch = true;
        m_batchObjects.push_back(go);
    } else if (go->m_transform.parent() && go->m_transform.parent()->gameObject().m_inBatch) {
        // A child added outside a batch to an object still waiting for its batch waits with it.
        go->m_inBatch = true;
        m_batchObjects.push_back(go);
    }
}

void SceneManager::OnComponentAttached(Component* c, const std::function<void()>& init) {
    c->m_sequence = ++m_sequence;
    // Runs before the execution order is read and before Awake, so both see what `init` has set.
    if (init) init();
    c->m_order = c->ExecutionOrder();
    // Until it is merged the component is in no phase list, even if it wakes just below.
    m_added.push_back(c);
    Context::Current().TouchWorld();
    GameObject& go = c->gameObject();
    if (!go.m_inBatch && go.activeInHierarchy()) WakeComponent(c);
}

void SceneManager::EndBatch() {
    assert(m_batchDepth > 0);
    // Only the outermost batch wakes anything: with two open, the first EndBatch takes the depth
    // from 2 to 1 and returns.
    if (--m_batchDepth > 0) return;
    std::vector<Ref<GameObject>> objects;
    objects.reserve(m_batchObjects.size());
    // All flags are cleared and the shared list is emptied before the first hook runs, so a hook
    // may open a batch of its own. Handles replace the raw pointers because a hook may also
    // destroy objects whose turn has not come.
    for (GameObject* g : m_batchObjects) {
        g->m_inBatch = false;
        objects.emplace_back(g);
    }
    m_batchObjects.clear();
    for (auto& ref : objects) {
        GameObject* g = ref.Get();
        if (!g || g->IsDestroyed() || !g->activeInHierarchy()) continue;
        // The size is read anew on each pass since Awake may add components here. Waking one twice
        // does no harm: its flags stop the second call.
        for (size_t i = 0; i < g->m_components.size(); ++i)
            WakeComponent(g->m_components[i].get());
    }
}

void SceneManager::QueueStart(Component* c) {
    // Start runs once in a component's life: m_started stays set through later disabling and
    // enabling, and m_startQueued keeps it from being queued twice.
    if (c->m_started || c->m_startQueued) return;
    c->m_startQueued = true;
    m_startQueue.push_back(c);
}

void SceneManager::WakeComponent(Component* c) {
    if (c->m_destroyRequested) return;
    GameObject& go = c->gameObject();
    if (!c->m_awoken) {
        // Set before the hook, so that a nested call made from Awake does not run Awake again. A
        // disabled component gets Awake too, but no OnEnable.
        c->m_awoken = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled the component, deactivated its object, requested
    // its destruction or already made it live through a nested call.
    if (c->m_enabled && !c->m_live && !c->m_destroyRequested && go.activeInHierarchy()) {
        c->m_live = true;
        c->SetRunState();
        // A component still in m_added is left to MergeAdded, which lists it if it is live by
        // then.
        if (c->m_merged) ListInPhases(c);
        c->OnEnable();
        QueueStart(c);
    }
}

void SceneManager::DisableComponent(Component* c) {
    // OnDisable is thus paired with an earlier OnEnable, and a nested call from the hook ends
    // here.
    if (!c->m_live) return;
    c->m_live = false;
    c->SetRunState();
    NoteLeft(c);
    c->OnDisable();
}

uint8_t SceneManager::SkipBit(int p) {
    return p == kUpdatePhase  ? Component::kSkipUpdate
           : p == kFixedPhase ? Component::kSkipFixed
                              : Component::kSkipLate;
}

void SceneManager::ListInPhases(Component* c) {
    for (int p = 0; p < kPhaseCount; ++p) {
        // A component disabled and enabled again before the list was compacted still holds its
        // slot, and must not be inserted a second time.
        if ((c->m_skipMask & SkipBit(p)) || c->m_phaseSlot[p] != Component::kNotListed) continue;
        std::vector<Component*>& list = m_phases[p];
        const auto at = std::lower_bound(list.begin(), list.end(), c, RunsBefore);
        const size_t pos = static_cast<size_t>(at - list.begin());
        list.insert(at, c);
        // Entries before the insertion point keep their index; those from it onwards have moved up
        // by one.
        for (size_t i = pos; i < list.size(); ++i)
            list[i]->m_phaseSlot[p] = static_cast<uint32_t>(i);
        // With the cursor at 4, an insertion at 2 moves the running component to 5 and the cursor
        // with it, so the loop goes on at 6. An insertion at 6 leaves the cursor alone, and the
        // newcomer still runs in this phase.
        if (m_cursor[p] != kNotRunning && pos <= m_cursor[p]) ++m_cursor[p];
    }
}

void SceneManager::NoteLeft(Component* c) {
    for (int p = 0; p < kPhaseCount; ++p)
        if (c->m_phaseSlot[p] != Component::kNotListed) m_phaseHasLeft[p] = true;
}

void SceneManager::CompactPhase(int p) {
    std::vector<Component*>& list = m_phases[p];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [p](Component* c) {
                                  // Decided by the present state, not by what NoteLeft saw: a
                                  // component that is live again keeps its place.
                                  if (c->m_live) return false;
                                  // Without this reset ListInPhases would take the component for
                                  // listed and never add it again.
                                  c->m_phaseSlot[p] = Component::kNotListed;
                                  return true;
                              }),
               list.end());
    ReindexPhase(p);
    m_phaseHasLeft[p] = false;
}

void SceneManager::ReindexPhase(int p) {
    std::vector<Component*>& list = m_phases[p];
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->m_phaseSlot[p] = static_cast<uint32_t>(i);
}

void SceneManager::OnComponentEnabledChanged(Component* c) {
    GameObject& go = c->gameObject();
    // Nothing is lost by returning: m_enabled keeps the new value, and WakeComponent reads it when
    // the batch ends or the object becomes active.
    if (go.m_inBatch || !go.activeInHierarchy() || c->m_destroyed) return;
    if (c->m_enabled)
        WakeComponent(c);
    else
        DisableComponent(c);
}

void SceneManager::ActivateHierarchy(GameObject& go, bool parentActive) {
    bool should = parentActive && go.m_activeSelf;
    // An unchanged object ends the descent. If a parent is switched off, a child that was already
    // off by its own m_activeSelf is skipped with its whole subtree, whose state cannot change
    // either.
    if (should == go.m_activeInHierarchy) return;
    go.m_activeInHierarchy = should;
    Context::Current().TouchWorld();
    if (!go.m_inBatch && !go.m_destroyed) {
        for (size_t i = 0; i < go.m_components.size(); ++i) {
            Component* c = go.m_components[i].get();
            if (should) {
                // The hook of an earlier component may have deactivated the object again; the
                // remaining ones must then stay asleep. The recursion below passes the field
                // rather than `should` for the same reason.
                if (go.m_activeInHierarchy) WakeComponent(c);
            } else {
                DisableComponent(c);
                // Routines are stopped when the object goes inactive; OnComponentEnabledChanged,
                // which disables a single component, does not stop them.
                Context::Current().Routines().StopAll(c);
            }
        }
    }
    // Over a copy (the hooks may re-parent); a few children are copied onto the stack, so that
    // activating a pooled object allocates nothing.
    const std::vector<Transform*>& live = go.m_transform.children();
    constexpr size_t kFew = 8;
    if (live.size() <= kFew) {
        std::array<Transform*, kFew> few{};
        const size_t n = live.size();
        std::copy(live.begin(), live.end(), few.begin());
        for (size_t i = 0; i < n; ++i)
            ActivateHierarchy(few[i]->gameObject(), go.m_activeInHierarchy);
        return;
    }
    std::vector<Transform*> children = live;
    for (Transform* child : children)
        ActivateHierarchy(child->gameObject(), go.m_activeInHierarchy);
}

// ---- frame phases -------------------------------------------------------------------------------

void SceneManager::MergeAdded() {
    // Only the newcomers are sorted, then merged into lists already in order: A (0, 1) and C (5,
    // 3) with a new B (0, 4) give A, B, C.
    std::sort(m_added.begin(), m_added.end(), RunsBefore);
    auto mergeInto = [this](std::vector<Component*>& list) {
        size_t mid = list.size();
        list.insert(list.end(), m_added.begin(), m_added.end());
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(),
                           RunsBefore);
    };
    mergeInto(m_components);
    // A phase lists only the live components that may need it (see GameObject::InheritedFrameHooks);
    // the others join when they go live.
    for (int p = 0; p < kPhaseCount; ++p) {
        // No slot check is needed: a component in m_added has m_merged unset, so ListInPhases has
        // not seen it.
        std::vector<Component*>& list = m_phases[p];
        const size_t mid = list.size();
        for (Component* c : m_added)
            if (c->m_live && !(c->m_skipMask & SkipBit(p))) list.push_back(c);
        if (list.size() != mid) {
            std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(),
                               RunsBefore);
            ReindexPhase(p);
        }
    }
    // From here on WakeComponent lists the component itself. Those not live now join that way.
    for (Component* c : m_added)
        c->m_merged = true;
    m_added.clear();
}

void SceneManager::StartQueued() {
    // A Start hook may wake further components. They land in m_startQueue, not in the batch being
    // walked, and the next pass starts them within the same call.
    while (!m_startQueue.empty()) {
        m_startBatch.swap(m_startQueue);
        // Start follows the execution order too (a match controller's first-frame step runs before
        // the slots' that read what it prepared), then creation order.
        // RunsBefore orders any two components (creation order breaks ties), so an in-place sort
        // gives the one order there is, without the temporary buffer a stable sort takes.
        std::sort(m_startBatch.begin(), m_startBatch.end(), RunsBefore);
        for (size_t i = 0; i < m_startBatch.size(); ++i) {
            Component* c = m_startBatch[i];
            // Cleared before the checks, otherwise a component skipped here could not be queued
            // again.
            c->m_startQueued = false;
            // Not live any more: it is queued again when it is enabled.
            if (c->m_destroyed || c->m_started || !c->m_live) continue;
            c->m_started = true;
            c->SetRunState();
            c->Start();
        }
        m_startBatch.clear();
    }
}

template <SceneManager::Phase P> void SceneManager::RunPhase() {
    constexpr uint8_t skip = P == kUpdatePhase  ? Component::kSkipUpdate
                             : P == kFixedPhase ? Component::kSkipFixed
                                                : Component::kSkipLate;
    // Components that left since the last run are dropped before the walk, while nothing holds an
    // index into the list.
    if (m_phaseHasLeft[P]) CompactPhase(P);
    std::vector<Component*>& list = m_phases[P];
    bool prune = false;
    // A reference, so that ListInPhases, when called from a hook, moves this loop's own index.
    size_t& i = m_cursor[P];
    for (i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->m_runnable) continue;
        // The base hook marked the component on an earlier call. (Never read `c` after its hook:
        // the hook may end in anything.)
        if (c->m_skipMask & skip) {
            // Removal waits until the walk is over, as erasing here would shift the entries still
            // to come.
            prune = true;
            continue;
        }
        if constexpr (P == kUpdatePhase)
            c->Update();
        else if constexpr (P == kFixedPhase)
            c->FixedUpdate();
        else
            c->LateUpdate();
    }
    // Parked before the list is pruned, so later insertions no longer adjust it.
    i = kNotRunning;
    if (prune) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](Component* c) {
                                      if ((c->m_skipMask & skip) == 0) return false;
                                      c->m_phaseSlot[P] = Component::kNotListed;
                                      return true;
                                  }),
                   list.end());
        ReindexPhase(P);
    }
    // Hooks may have disabled components during the walk; their entries can go now.
    if (m_phaseHasLeft[P]) CompactPhase(P);
}

void SceneManager::RunFixedUpdate() {
    RunPhase<kFixedPhase>();
}
void SceneManager::RunUpdate() {
    RunPhase<kUpdatePhase>();
}
void SceneManager::RunLateUpdate() {
    RunPhase<kLatePhase>();
}

void SceneManager::BroadcastApplicationPause(bool paused) {
    // Components that are awake but still staged would otherwise miss the call.
    FlushAdded();
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        // Being awake is enough: disabled components are told as well.
        if (c->m_awoken && !c->m_destroyed) c->OnApplicationPause(paused);
    }
}

// ---- destruction --------------------------------------------------------------------------------

void SceneManager::MarkSubtreeDestroyed(GameObject* go) {
    go->m_destroyRequested = true;
    for (Transform* c : go->m_transform.children())
        MarkSubtreeDestroyed(&c->gameObject());
}

void SceneManager::QueueDestroy(GameObject* go) {
    // The mark covers the whole subtree, so destroying a parent and then its child queues one
    // entry. Child first, then parent, queues both, and FlushDestroyed sorts that out when it
    // frees.
    if (go->m_destroyRequested) return;
    MarkSubtreeDestroyed(go);
    m_destroyObjects.emplace_back(go);
}

void SceneManager::QueueDestroy(Component* c) {
    if (c->m_destroyRequested) return;
    c->m_destroyRequested = true;
    m_destroyComponents.emplace_back(c);
}

void SceneManager::DestroyComponentHooks(Component* c) {
    if (c->m_destroyed) return;
    // Set even when the component goes with its object, so that WakeComponent refuses it if a hook
    // tries to enable it again.
    c->m_destroyRequested = true;
    DisableComponent(c);
    Context::Current().Routines().StopAll(c);
    // A component that never woke, for example on an object that was never active, gets no
    // OnDestroy.
    if (c->m_awoken) c->OnDestroy();
    Context::Current().Routines().StopAll(c); // OnDestroy may have started one
    c->m_destroyed = true;
    c->SetRunState();
    m_hasDestroyedComponents = true;
}

void SceneManager::DestroyObjectNow(GameObject* go) {
    if (go->m_destroyed) return;
    // Set before the hooks, so a nested call returns at once and ActivateHierarchy runs no
    // component hooks on this object.
    go->m_destroyed = true;
    go->m_destroyRequested = true;
    for (size_t i = 0; i < go->m_components.size(); ++i)
        DestroyComponentHooks(go->m_components[i].get());
    // Copied after the object's own hooks, which may have changed its children, and before those
    // of the children, which may do so again.
    std::vector<Transform*> children = go->m_transform.children();
    for (Transform* child : children)
        DestroyObjectNow(&child->gameObject());
}

void SceneManager::CollectForDeletion(GameObject* go) {
    // Children go first, because freeing the object also frees the transform that lists them.
    for (Transform* child : go->m_transform.children())
        CollectForDeletion(&child->gameObject());
    Scene& s = *go->m_scene;
    // The slot stays as null instead of being erased, so the m_sceneSlot of the other objects
    // holds until compaction.
    s.m_objects[go->m_sceneSlot].reset(); // frees the object and its components
    --s.m_objectCount;
    s.m_needsCompaction = true;
}

void SceneManager::FlushDestroyed() {
    if (m_destroyObjects.empty() && m_destroyComponents.empty()) return;
    // 1. hooks, until no hook destroys anything more
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Swapping leaves the queues empty for whatever the hooks destroy next; the outer loop
        // then takes another pass.
        m_destroyObjectsBatch.swap(m_destroyObjects);
        m_destroyComponentsBatch.swap(m_destroyComponents);
        for (auto& r : m_destroyObjectsBatch)
            if (GameObject* g = r.Get(); g && !g->m_destroyed) {
                DestroyObjectNow(g);
                // Raw pointers suffice from here, since nothing is freed before step 3.
                m_deleteRoots.push_back(g);
            }
        for (auto& r : m_destroyComponentsBatch)
            if (Component* c = r.Get(); c && !c->m_destroyed) {
                DestroyComponentHooks(c);
                m_deleteComponents.push_back(c);
            }
        m_destroyObjectsBatch.clear();
        m_destroyComponentsBatch.clear();
    }
    // 2. nothing iterates the lists now: drop destroyed components from them
    if (m_hasDestroyedComponents) {
        auto gone = [](Component* c) { return c->m_destroyed; };
        m_components.erase(std::remove_if(m_components.begin(), m_components.end(), gone),
                           m_components.end());
        for (int p = 0; p < kPhaseCount; ++p) {
            std::vector<Component*>& phase = m_phases[p];
            phase.erase(std::remove_if(phase.begin(), phase.end(), gone), phase.end());
            ReindexPhase(p);
        }
        m_added.erase(std::remove_if(m_added.begin(), m_added.end(), gone), m_added.end());
        m_startQueue.erase(std::remove_if(m_startQueue.begin(), m_startQueue.end(), gone),
                           m_startQueue.end());
        m_hasDestroyedComponents = false;
    }
    // 3. free: single components first (their objects may be deleted below too)
    for (Component* c : m_deleteComponents) {
        GameObject& g = c->gameObject();
        // Erasing it here as well would be wasted work: its object frees it below.
        if (g.m_destroyed) continue; // goes with its object
        auto& list = g.m_components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                list.erase(it);
                break;
            }
    }
    m_deleteComponents.clear();
    for (GameObject* g : m_deleteRoots) {
        // A root listed under an ancestor that is also deleted goes with that ancestor.
        bool underDeleted = false;
        for (Transform* p = g->m_transform.parent(); p; p = p->parent())
            if (std::find(m_deleteRoots.begin(), m_deleteRoots.end(), &p->gameObject()) !=
                m_deleteRoots.end()) {
                underDeleted = true;
                break;
            }
        if (underDeleted) continue;
        // Unlinked while the object still exists, so that a surviving parent keeps no pointer to
        // it.
        g->m_transform.DetachFromParent();
        CollectForDeletion(g);
    }
    m_deleteRoots.clear();
    Scene& s = *m_current;
    if (s.m_needsCompaction) {
        auto& objs = s.m_objects;
        objs.erase(std::remove(objs.begin(), objs.end(), nullptr), objs.end());
        // If slot 1 of 0 to 3 was freed, the objects at 2 and 3 now sit at 1 and 2, and
        // CollectForDeletion must find them there.
        for (size_t i = 0; i < objs.size(); ++i)
            objs[i]->m_sceneSlot = i;
        s.m_needsCompaction = false;
    }
    Context::Current().TouchWorld();
}

// ---- scene switching ----------------------------------------------------------------------------

void SceneManager::ApplyPendingLoad() {
    if (!m_pendingLoad) return;
    int index = *m_pendingLoad;
    // Cleared before any hook runs: a LoadScene called from OnDestroy or from the builder stays
    // pending for the next call.
    m_pendingLoad.reset();
    // Only roots are examined. A surviving root keeps its whole subtree, while the mark on a child
    // does not save it from a root that goes.
    for (Transform* r : std::vector<Transform*>(m_current->m_roots))
        if (!r->gameObject().m_dontDestroyOnLoad) QueueDestroy(&r->gameObject());
    FlushDestroyed();
    auto next = std::make_unique<Scene>(index, m_builders[index]->name);
    for (auto& obj : m_current->m_objects) {
        if (!obj) continue;
        // Survivors hold a pointer to their scene and their slot in it; both must be redirected
        // before the old scene is freed below.
        obj->m_scene = next.get();
        obj->m_sceneSlot = next->m_objects.size();
        next->m_objects.push_back(std::move(obj));
        ++next->m_objectCount;
    }
    next->m_roots = m_current->m_roots;
    m_current = std::move(next);
    Build(index);
}

void SceneManager::Build(int index) {
    ++m_loadCount;
    BeginBatch();
    // m_current is already the new scene, so code called by the builder that asks for the current
    // scene gets this one.
    m_builders[index]->builder(*m_current);
    EndBatch();
    Context::Current().TouchWorld();
}

} // namespace engine
