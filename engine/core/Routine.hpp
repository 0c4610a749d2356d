#pragma once
// Timed routines: C++20 coroutines resumed by the frame loop.
//
//   Routine Blink(float period) {
//       while (true) { Toggle(); co_await WaitForSeconds(period); }
//   }
//   StartRoutine(Blink(0.5f));
//
// Semantics:
// - A routine belongs to the component that started it. StopAllRoutines(), deactivating the owner's
//   object or destroying the owner ends it and frees its frame (local destructors run then). No
//   routine ever resumes into a destroyed component.
// - StartRoutine runs the routine synchronously up to its first suspension.
// - Every wait resumes on a later frame than the one it began in, never within the call:
//   `WaitForSeconds(s)` (scaled time; stands still while the time scale is 0) resumes in the routine
//   phase of the first later frame whose scaled time has reached start + s (to within 1 µs);
//   `WaitForSecondsRealtime(s)` the same in unscaled time; `NextFrame()` in the next frame's routine
//   phase; `EndOfFrame()` in the end-of-frame phase of this frame (of the next one when already in
//   that phase).
// - `co_await handle` waits for a routine started earlier (on any component); `co_await
//   SomeRoutine(...)` starts it on the awaiting routine's owner and waits for it. If the awaited
//   routine has already ended, the awaiter goes on without suspending. When the awaited routine
//   ends — by returning or by being stopped — the awaiter resumes within the same routine phase;
//   an awaiter is never left waiting on a routine that no longer runs.
// - A routine may stop itself, or deactivate or destroy its owner: its frame is released only once
//   it has suspended or returned, never while it runs.
// - Parameters are copied into the frame: pass values, not references to locals. A lambda used as
//   a routine must not capture anything that dies before the routine ends (its captures live in
//   the closure, not in the frame); prefer member functions.
// - Frames come from a recycling allocator: in steady state starting routines does not touch the
//   heap.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Component;

struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

// Names a started routine. Cheap to copy; outlives the routine safely.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(RoutineId id) : m_id(id) {}
    // True once the routine returned or was stopped (or never ran).
    bool IsDone() const;
    RoutineId Id() const { return m_id; }

    bool await_ready() const { return IsDone(); }
    template <class P> bool await_suspend(std::coroutine_handle<P> h) {
        return SuspendOn(h.promise().recordIndex);
    }
    void await_resume() const {}

private:
    bool SuspendOn(uint32_t awaiterRecord) const;
    RoutineId m_id;
};

namespace detail {
void* AllocateRoutineFrame(std::size_t n);
void FreeRoutineFrame(void* p, std::size_t n);
} // namespace detail

// The coroutine type of every routine. Lazy: nothing runs until it is started.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        uint32_t recordIndex = 0; // set by the scheduler when started

        static void* operator new(std::size_t n) { return detail::AllocateRoutineFrame(n); }
        static void operator delete(void* p, std::size_t n) { detail::FreeRoutineFrame(p, n); }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    Handle Release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

private:
    Handle m_handle;
};

// Awaiting an unstarted routine starts it on the awaiting routine's owner and waits for it.
struct StartAndWait {
    Routine routine;
    RoutineHandle started;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const {}
};
inline StartAndWait operator co_await(Routine&& r) {
    return StartAndWait{std::move(r), {}};
}

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

} // namespace engine
