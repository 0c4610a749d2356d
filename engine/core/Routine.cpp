/*
 * Runs coroutines in step with the frame loop: it pools their frames, parks them in wait queues
 * and resumes them when a wait is over. An awaitable's await_suspend finds the scheduler through
 * the current context and queues the routine by its record index; a Run phase later takes the
 * entry out and calls Resume. Stopping a routine leaves its queue entries in place, and Matches
 * drops them by generation and wait number. A started routine ends in Finalize, which releases the
 * record before the frame and passes waiting routines to m_ready for DrainReady.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>

#include "engine/core/Component.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// ---- frame allocator -------------------------------------------------------------------------
// Size classes of 64 bytes up to 8 KiB, with a free list per class and per thread. Larger frames
// (rare: a routine with big locals) go to the heap.
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 128;
// The link is stored in the freed frame's own first bytes, so a free list needs no memory of its
// own.
struct FreeNode {
    FreeNode* next;
};
struct FrameCache {
    FreeNode* heads[kClasses] = {};
    ~FrameCache() {
        for (auto*& h : heads)
            while (h) {
                FreeNode* n = h->next;
                ::operator delete(h);
                h = n;
            }
    }
};
thread_local FrameCache t_frames;
} // namespace

void* detail::AllocateRoutineFrame(std::size_t n) {
    // Rounds up to whole granules: n = 100 gives class 2, a 128-byte block that later frames of 65
    // to 128 bytes can reuse. The largest pooled class is 127, so n = 8129 goes to the heap.
    // FreeRoutineFrame must compute the class the same way.
    std::size_t cls = (n + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator new(n);
    if (FreeNode* f = t_frames.heads[cls]) {
        t_frames.heads[cls] = f->next;
        return f;
    }
    return ::operator new(cls* kGranule);
}

void detail::FreeRoutineFrame(void* p, std::size_t n) {
    std::size_t cls = (n + kGranule - 1) / kGranule;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeNode*>(p);
    f->next = t_frames.heads[cls];
    t_frames.heads[cls] = f;
}

// ---- awaitables ------------------------------------------------------------------------------
static RoutineScheduler& S() {
    return Context::Current().Routines();
}

// The bare throw re-raises the active exception just to sort it by type. Returning normally takes
// the coroutine to its final suspend point, so Resume sees done() and awaiters go on as after a
// plain return.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool RoutineHandle::IsDone() const {
    return m_id.index == 0 || S().IsDone(m_id);
}
bool RoutineHandle::SuspendOn(uint32_t awaiterRecord) const {
    return S().WaitChild(awaiterRecord, m_id);
}

bool StartAndWait::await_suspend(Routine::Handle h) {
    RoutineScheduler& s = S();
    // The child joins the awaiting routine's owner, so StopAll on that owner reaches both. If
    // Start refuses or the child ends during its first run, WaitChild returns false and the
    // awaiter carries on at once.
    Component* owner = s.OwnerOf(h.promise().recordIndex);
    started = s.Start(owner, std::move(routine));
    return s.WaitChild(h.promise().recordIndex, started.Id());
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    S().WaitTime(h.promise().recordIndex, seconds, false);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    S().WaitTime(h.promise().recordIndex, seconds, true);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    S().WaitNextFrame(h.promise().recordIndex);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    S().WaitEndOfFrame(h.promise().recordIndex);
}

// ---- scheduler -------------------------------------------------------------------------------
RoutineScheduler::RoutineScheduler() {
    // Record 0 is a placeholder that is never handed out, which lets index 0 mean no routine in
    // handles and end of list in the owner links.
    m_records.resize(1);
    m_records.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    // A running routine is skipped, since destroying a coroutine that is not suspended is
    // undefined behaviour.
    for (uint32_t i = 1; i < m_records.size(); ++i)
        if (m_records[i].live && !m_records[i].running) Finalize(i);
    m_ready.clear();
}

uint64_t RoutineScheduler::CurrentFrame() const {
    return Context::Current().Time().frameCount;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    if (owner && (owner->IsDestroyed() || !owner->gameObject().activeInHierarchy())) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive",
                   owner->gameObject().name());
        return {};
    }
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
        // Room for the usual single awaiter, so that waiting on a reused record never allocates.
        m_records.back().awaiters.reserve(2);
    }
    Record& r = m_records[index];
    r.handle = routine.Release();
    r.handle.promise().recordIndex = index;
    r.owner = owner;
    r.live = true;
    r.wait = Wait::None;
    r.stopRequested = false;
    r.awaiters.clear();
    r.prevOfOwner = 0;
    r.nextOfOwner = 0;
    if (owner) {
        r.nextOfOwner = owner->m_firstRoutine;
        if (owner->m_firstRoutine) m_records[owner->m_firstRoutine].prevOfOwner = index;
        owner->m_firstRoutine = index;
    }
    ++m_live;
    // Taken before Resume: the routine may end during its first run, which bumps the generation,
    // and the returned handle then reads as done.
    RoutineId id = IdOf(index);
    Resume(index);
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(uint32_t index) {
    {
        Record& r = m_records[index];
        r.wait = Wait::None;
        r.running = true;
        // `r` may move while the routine runs (it can start other routines), so re-index after.
    }
    m_records[index].handle.resume();
    Record& r = m_records[index];
    r.running = false;
    // A stop requested while the routine ran takes effect here, even if it has just queued a new
    // wait; that entry then fails Matches.
    if (r.handle.done() || r.stopRequested) Finalize(index);
}

void RoutineScheduler::Finalize(uint32_t index) {
    Record& r = m_records[index];
    if (!r.live) return;
    r.live = false;
    r.wait = Wait::None;
    // Unlink from the owner's list.
    if (r.owner) {
        if (r.prevOfOwner)
            m_records[r.prevOfOwner].nextOfOwner = r.nextOfOwner;
        else
            r.owner->m_firstRoutine = r.nextOfOwner;
        if (r.nextOfOwner) m_records[r.nextOfOwner].prevOfOwner = r.prevOfOwner;
    }
    r.owner = nullptr;
    // Awaiters are queued for DrainReady, not resumed inside the caller. One that has itself ended
    // left an old generation here, so Matches drops it.
    for (RoutineId a : r.awaiters)
        m_ready.push_back({a, m_records[a.index].waitSeq});
    r.awaiters.clear();
    Routine::Handle h = r.handle;
    r.handle = {};
    // The new generation makes handles and queue entries of the old routine stale before the slot
    // is reused. Zero is skipped on overflow: 4294967295 goes to 1.
    if (++r.generation == 0) r.generation = 1;
    m_free.push_back(index);
    --m_live;
    // Destroying the frame runs the destructors of its locals, which may call back into the
    // scheduler; the record is already released.
    if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    if (id.index == 0 || id.index >= m_records.size()) return;
    Record& r = m_records[id.index];
    if (!r.live || r.generation != id.generation) return;
    if (r.running)
        r.stopRequested = true;
    else
        Finalize(id.index);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Finalizing a frame runs its destructors, which may stop or start other routines of the same
    // owner, so walk the list again from its head after every release.
    for (;;) {
        uint32_t i = owner->m_firstRoutine;
        bool released = false;
        while (i) {
            Record& r = m_records[i];
            uint32_t next = r.nextOfOwner;
            if (r.running) {
                r.stopRequested = true; // released once it suspends or returns
                i = next;
                continue;
            }
            Finalize(i);
            released = true;
            break;
        }
        if (!released) break;
    }
}

bool RoutineScheduler::IsDone(RoutineId id) const {
    if (id.index == 0 || id.index >= m_records.size()) return true;
    const Record& r = m_records[id.index];
    // A routine asked to stop counts as done while it still runs, so no awaiter begins waiting on
    // it.
    return !r.live || r.generation != id.generation || r.stopRequested;
}

Component* RoutineScheduler::OwnerOf(uint32_t recordIndex) const {
    if (recordIndex == 0 || recordIndex >= m_records.size()) return nullptr;
    return m_records[recordIndex].owner;
}

// Must run before the wait is queued, because the entry copies the waitSeq made here. The number
// is unique to one wait; suspendFrame lets the frame phase hold back waits begun in the same
// frame.
void RoutineScheduler::Suspend(uint32_t index, Wait w) {
    Record& r = m_records[index];
    r.wait = w;
    r.suspendFrame = CurrentFrame();
    r.waitSeq = ++m_seq;
}

void RoutineScheduler::WaitTime(uint32_t index, double seconds, bool realtime) {
    Suspend(index, Wait::Time);
    Record& r = m_records[index];
    r.realtime = realtime;
    TimeState& t = Context::Current().Time();
    double now = realtime ? t.unscaledTime : t.time;
    auto& heap = realtime ? m_realtimeHeap : m_scaledHeap;
    // At time 2.0 with seconds 0.5 the entry is due at 2.5; negative waits count as 0.
    // std::greater keeps the earliest entry at the front, and equal times resume in the order they
    // were queued.
    heap.push_back({now + std::max(0.0, seconds), r.waitSeq, IdOf(index)});
    std::push_heap(heap.begin(), heap.end(), std::greater<>{});
}

void RoutineScheduler::WaitNextFrame(uint32_t index) {
    Suspend(index, Wait::Frame);
    m_nextFrame.push_back({IdOf(index), m_records[index].waitSeq});
}

void RoutineScheduler::WaitEndOfFrame(uint32_t index) {
    Suspend(index, Wait::EndOfFrame);
    m_endOfFrame.push_back({IdOf(index), m_records[index].waitSeq});
}

bool RoutineScheduler::WaitChild(uint32_t index, RoutineId child) {
    if (IsDone(child)) return false;
    Suspend(index, Wait::Child);
    m_records[child.index].awaiters.push_back(IdOf(index));
    return true;
}

void RoutineScheduler::RunTimed(std::vector<TimedWait>& heap, double now) {
    const uint64_t frame = CurrentFrame();
    constexpr double kEpsilon = 1e-6;
    m_deferred.clear();
    while (!heap.empty() && heap.front().at <= now + kEpsilon) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
        // Copied, because Resume may push new waits and move the heap's storage.
        TimedWait w = heap.back();
        heap.pop_back();
        if (!Matches({w.id, w.seq})) continue;
        // Without this, a routine looping on WaitForSeconds(0) would be due again at once and the
        // loop would never end. Deferred entries go back only after the loop.
        if (m_records[w.id.index].suspendFrame >= frame) {
            m_deferred.push_back(w); // began this frame: resumes on a later one
            continue;
        }
        Resume(w.id.index);
    }
    for (const TimedWait& w : m_deferred) {
        heap.push_back(w);
        std::push_heap(heap.begin(), heap.end(), std::greater<>{});
    }
}

void RoutineScheduler::DrainReady() {
    // Awaiters of routines that ended; resuming one may end others, so loop until quiet.
    while (!m_ready.empty()) {
        m_swap.clear();
        // Resume may add to m_ready, so iterate over a swapped-out batch; new entries are taken by
        // the next round of the outer loop.
        m_swap.swap(m_ready);
        for (const Queued& q : m_swap) {
            if (!Matches(q) || m_records[q.id.index].wait != Wait::Child) continue;
            Resume(q.id.index);
        }
    }
}

void RoutineScheduler::RunFramePhase() {
    const uint64_t frame = CurrentFrame();
    TimeState& t = Context::Current().Time();
    DrainReady();
    RunTimed(m_scaledHeap, t.time);
    RunTimed(m_realtimeHeap, t.unscaledTime);
    if (!m_nextFrame.empty()) {
        // Double buffer: waits begun while this batch runs go to the other (already sized) buffer.
        m_frameBatch.swap(m_nextFrame);
        for (const Queued& q : m_frameBatch) {
            if (!Matches(q)) continue;
            // A wait begun earlier in this frame, for example by a routine started before this
            // phase, goes back to the queue until the next frame.
            if (m_records[q.id.index].suspendFrame >= frame) {
                m_nextFrame.push_back(q);
                continue;
            }
            Resume(q.id.index);
        }
        m_frameBatch.clear();
    }
    DrainReady();
}

void RoutineScheduler::RunEndOfFramePhase() {
    m_inEndOfFrame = true;
    DrainReady();
    if (!m_endOfFrame.empty()) {
        // There is no frame check here: a wait begun earlier in this frame ends now. Waits begun
        // while the batch runs land in the emptied m_endOfFrame and stay for the next end-of-frame
        // phase.
        m_endBatch.swap(m_endOfFrame);
        for (const Queued& q : m_endBatch)
            if (Matches(q)) Resume(q.id.index);
        m_endBatch.clear();
    }
    DrainReady();
    m_inEndOfFrame = false;
}

} // namespace engine
