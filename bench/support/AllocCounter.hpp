#pragma once
// Counts every heap allocation of the program by replacing the global operator new and delete.
//
// Replacement allocation functions may be defined only once per program and never inline, so
// include this header in exactly one source file of a benchmark program. Counting is a relaxed
// atomic increment; the memory itself comes from malloc.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<uint64_t> g_heapAllocations{0};

// Allocations made through operator new since the program started.
inline uint64_t HeapAllocations() {
    return g_heapAllocations.load(std::memory_order_relaxed);
}

namespace detail {
inline void* CountedAlloc(std::size_t n) noexcept {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
inline void* CountedAlignedAlloc(std::size_t n, std::align_val_t a) noexcept {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    std::size_t align =
        static_cast<std::size_t>(a) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(a);
    return ::posix_memalign(&p, align, n ? n : 1) == 0 ? p : nullptr;
}
} // namespace detail

} // namespace bench

// Not inlined: where GCC sees both malloc inside operator new and free inside operator delete at
// one call site it warns of a mismatch (-Wmismatched-new-delete) that is none.
#define BENCH_NOINLINE __attribute__((noinline))

BENCH_NOINLINE void* operator new(std::size_t n) {
    if (void* p = bench::detail::CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
BENCH_NOINLINE void* operator new[](std::size_t n) {
    if (void* p = bench::detail::CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
BENCH_NOINLINE void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return bench::detail::CountedAlloc(n);
}
BENCH_NOINLINE void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return bench::detail::CountedAlloc(n);
}
BENCH_NOINLINE void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = bench::detail::CountedAlignedAlloc(n, a)) return p;
    throw std::bad_alloc();
}
BENCH_NOINLINE void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = bench::detail::CountedAlignedAlloc(n, a)) return p;
    throw std::bad_alloc();
}
BENCH_NOINLINE void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::detail::CountedAlignedAlloc(n, a);
}
BENCH_NOINLINE void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::detail::CountedAlignedAlloc(n, a);
}

BENCH_NOINLINE void operator delete(void* p) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete[](void* p) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
BENCH_NOINLINE void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#undef BENCH_NOINLINE
