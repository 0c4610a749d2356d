#pragma once
// The running context's routine table and wait queues. Game code uses Component::StartRoutine and
// the awaitables of Routine.hpp; the frame loop calls the Run* phases.
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    bool IsDone(RoutineId id) const;
    // Owner of the routine whose record is `recordIndex` (nullptr once it ended).
    Component* OwnerOf(uint32_t recordIndex) const;

    // Suspension requests from the awaitables (the routine in `record` is running).
    void WaitTime(uint32_t record, double seconds, bool realtime);
    void WaitNextFrame(uint32_t record);
    void WaitEndOfFrame(uint32_t record);
    // Returns false (do not suspend) when the child has already ended.
    bool WaitChild(uint32_t record, RoutineId child);

    // Frame phases.
    void RunFramePhase(); // time and next-frame waits, then awaiters of ended routines
    void RunEndOfFramePhase();

    size_t LiveCount() const { return m_live; }
    // Destroys every frame (context teardown).
    void Clear();

private:
    enum class Wait : uint8_t { None, Time, Frame, EndOfFrame, Child };
    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t prevOfOwner = 0, nextOfOwner = 0;
        Wait wait = Wait::None;
        bool running = false;
        bool stopRequested = false;
        bool live = false;
        bool realtime = false;
        uint64_t suspendFrame = 0;
        uint64_t waitSeq = 0;
        std::vector<RoutineId> awaiters;
    };
    struct TimedWait {
        double at;
        uint64_t seq;
        RoutineId id;
        bool operator>(const TimedWait& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };
    struct Queued {
        RoutineId id;
        uint64_t seq;
    };

    RoutineId IdOf(uint32_t index) const { return {index, m_records[index].generation}; }
    bool Matches(const Queued& q) const {
        const Record& r = m_records[q.id.index];
        return r.live && r.generation == q.id.generation && r.waitSeq == q.seq;
    }
    void Resume(uint32_t index);
    void Finalize(uint32_t index);
    void Suspend(uint32_t index, Wait w);
    void DrainReady();
    void RunTimed(std::vector<TimedWait>& heap, double now);
    uint64_t CurrentFrame() const;

    std::vector<Record> m_records;
    std::vector<uint32_t> m_free;
    std::vector<TimedWait> m_scaledHeap, m_realtimeHeap, m_deferred;
    std::vector<Queued> m_nextFrame, m_endOfFrame, m_frameBatch, m_endBatch, m_swap;
    std::vector<Queued> m_ready;
    uint64_t m_seq = 0;
    size_t m_live = 0;
    bool m_inEndOfFrame = false;
};

} // namespace engine
