// Checks of the browser build's standard-library shims (web/include), run under Node by
// scripts/web --test: the floating-point to_chars/from_chars and the coroutine names.
#include <charconv>
#include <coroutine>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Totals for the whole run; main turns them into the summary line and the exit status.
int g_passed = 0, g_failed = 0;

// A failure is printed and counted but does not stop the run, so one run reports every failed
// check.
void Check(bool ok, const std::string& what) {
    ++(ok ? g_passed : g_failed);
    if (!ok) std::printf("FAIL %s\n", what.c_str());
}

// to_chars writes no terminating zero, so the string is cut at r.ptr. The error text equals none
// of the expected texts, so a failed conversion shows up as a mismatch.
template <class T> std::string Text(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}

// Holds the coroutine's handle without owning it: there is no destructor, so whoever calls the
// coroutine must destroy the handle exactly once.
struct Lazy {
    struct promise_type {
        int value = 0;
        Lazy get_return_object() { return Lazy{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body does not start when the coroutine is called, only at the first resume.
        std::suspend_always initial_suspend() { return {}; }
        // Stopping at the end keeps the frame alive, so done() and the promise's value can still
        // be read; without this stop the frame would be freed and the handle left dangling.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int v) { value = v; }
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Lazy FortyTwo() {
    co_await std::suspend_always{};
    co_return 42;
}

} // namespace

int main() {
    // to_chars: the shortest text that reads back as the same value.
    struct FloatCase {
        float value;
        const char* text;
    };
    // The cases include the largest finite float and the smallest positive one, where 1e-45
    // already suffices to read the same value back.
    for (FloatCase c : {FloatCase{0.1f, "0.1"},
                        {1.0f, "1"},
                        {-2.5f, "-2.5"},
                        {0.0f, "0"},
                        {3.4028235e38f, "3.4028235e+38"},
                        {1e-45f, "1e-45"},
                        {16777216.0f, "16777216"}})
        Check(Text(c.value) == c.text, "to_chars(float " + std::string(c.text) + ") gave " + Text(c.value));
    struct DoubleCase {
        double value;
        const char* text;
    };
    for (DoubleCase c : {DoubleCase{0.1, "0.1"},
                         {1.0 / 3, "0.3333333333333333"},
                         {1e300, "1e+300"},
                         {-0.0, "-0"},
                         {123456789012345680.0, "1.2345678901234568e+17"}})
        Check(Text(c.value) == c.text, "to_chars(double " + std::string(c.text) + ") gave " + Text(c.value));
    // 0.125 needs five characters, so two bytes must give an error rather than a cut-off number.
    char tiny[2];
    Check(std::to_chars(tiny, tiny + 2, 0.125).ec == std::errc::value_too_large,
          "to_chars into too small a buffer");

    // from_chars: from_chars' grammar, the value left alone on error.
    struct ParseCase {
        const char* text;
        std::errc ec;
        // Characters consumed; like the value, compared only when the parse succeeds.
        size_t used;
        double value; // when ec is success
    };
    const ParseCase parses[] = {
        {"2.5e3x", std::errc(), 5, 2500},
        {"-0.75", std::errc(), 5, -0.75},
        {".5", std::errc(), 2, 0.5},
        {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
        {"0x10", std::errc(), 1, 0},               // no hexadecimal prefix: the 0 alone
        {" 1", std::errc::invalid_argument, 0, 0}, // no leading blanks
        {"+1", std::errc::invalid_argument, 0, 0}, // no plus sign
        {"", std::errc::invalid_argument, 0, 0},
        {"x", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const ParseCase& c : parses) {
        // No case expects 7, so a 7 afterwards means v was not written, and a success that forgot
        // to store its result fails the value check.
        double v = 7;
        const size_t n = std::strlen(c.text);
        auto r = std::from_chars(c.text, c.text + n, v);
        const std::string what = std::string("from_chars(\"") + c.text + "\")";
        Check(r.ec == c.ec, what + " error");
        if (c.ec == std::errc()) {
            Check(static_cast<size_t>(r.ptr - c.text) == c.used, what + " length");
            Check(v == c.value, what + " value");
        } else {
            Check(v == 7, what + " leaves the value alone");
        }
    }
    float f = 0;
    const char* tenth = "0.1";
    auto r = std::from_chars(tenth, tenth + 3, f);
    Check(r.ec == std::errc() && f == 0.1f, "from_chars(float 0.1)");

    // The coroutine names resolve to a working coroutine.
    Lazy lazy = FortyTwo();
    // The first resume runs from the initial stop to the co_await, the second from there through
    // co_return to the final stop. Only then is done() true and the value 42.
    lazy.handle.resume();
    lazy.handle.resume();
    Check(lazy.handle.done() && lazy.handle.promise().value == 42, "a coroutine runs to its co_return");
    // The frame is still suspended at its final stop, so it has to be freed by hand.
    lazy.handle.destroy();

    std::printf("%d passed, %d failed (shims)\n", g_passed, g_failed);
    // A nonzero exit status tells the calling script that some check failed.
    return g_failed ? 1 : 0;
}
