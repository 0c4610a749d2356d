/*
 * Sends a log line to as many as three places: the stderr console, the log file and the journal of
 * the context the calling thread runs under. Log::Write does the routing, with a separate level
 * test for console and file and none for the journal. The two loggers live in one Sinks object
 * shared by all threads, whose mutex covers opening, closing and flushing the file. A background
 * thread, started with the first file, flushes at intervals until Sinks is destroyed.
 */
#include "engine/core/Log.hpp"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/Context.hpp"
#include "engine/core/Time.hpp"

namespace engine {

const char* LogLevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void LogJournal::Add(LogLevel level, std::string text, uint64_t frame) {
    if (enabled) m_entries.push_back({level, std::move(text), frame});
}

// Counts lines, not occurrences: "a a" adds one for the needle "a". An empty needle matches every
// line, and a `from` at or past the end gives 0.
size_t LogJournal::Count(std::string_view needle, size_t from, LogLevel minLevel) const {
    size_t n = 0;
    for (size_t i = from; i < m_entries.size(); ++i)
        if (m_entries[i].level >= minLevel && m_entries[i].text.find(needle) != std::string::npos) ++n;
    return n;
}

namespace {
struct Sinks {
    std::mutex mutex; // guards `file` (the pointer) and `stop`
    std::condition_variable wake;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    LogLevel consoleLevel = LogLevel::Info;
    bool stop = false;
    std::thread flusher; // started with the first file
    Sinks() {
        console = std::make_shared<spdlog::logger>("somnivore",
                                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("[%l] %v");
        // Lets everything through, since Write has already compared the line with consoleLevel;
        // spdlog's default level would drop Debug lines even when the console asks for them.
        console->set_level(spdlog::level::trace);
    }
    ~Sinks() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        // Joined before the members go away, because the loop uses them and destroying a joinable
        // std::thread ends the program.
        if (flusher.joinable()) flusher.join();
        if (file) file->flush();
    }
    // Writes what the file holds in its buffer to disk every Log::kFileFlushInterval, so that a
    // crash loses at most that much of the lines below warning level.
    void FlushLoop() {
        std::unique_lock lock(mutex);
        while (!stop) {
            // The wait releases the mutex, so writers are not held up between flushes. An early
            // wake-up only flushes sooner.
            wake.wait_for(lock, Log::kFileFlushInterval);
            if (file) file->flush();
        }
    }
};
Sinks& GetSinks() {
    static Sinks s;
    return s;
}
spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

void Log::SetConsoleLevel(LogLevel l) {
    GetSinks().consoleLevel = l;
}

void Log::OpenFile(const std::string& path) {
    Sinks& s = GetSinks();
    std::lock_guard lock(s.mutex);
    try {
        // Assigned only once the sink has opened, so a path that fails leaves the previous file in
        // use.
        s.file = std::make_shared<spdlog::logger>(
            "somnivore-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file->flush_on(spdlog::level::warn);
        // A reopened file keeps the running flusher, which reads `file` afresh on each pass.
        if (!s.flusher.joinable()) s.flusher = std::thread([&s] { s.FlushLoop(); });
    } catch (const std::exception& e) {
        s.console->warn("cannot open the log file {}: {}", path, e.what());
    }
}

void Log::CloseFile() {
    Sinks& s = GetSinks();
    std::lock_guard lock(s.mutex);
    if (s.file) s.file->flush();
    s.file.reset();
}

void Log::Write(LogLevel level, std::string text) {
    Sinks& s = GetSinks();
    // The text goes in as an argument, so braces inside it are not taken for format fields.
    if (level >= s.consoleLevel) s.console->log(ToSpd(level), "{}", text);
    if (level >= LogLevel::Info) {
        std::shared_ptr<spdlog::logger> file;
        {
            std::lock_guard lock(s.mutex);
            // The copied pointer keeps the logger alive if CloseFile or OpenFile drops it before
            // the line is written.
            file = s.file;
        }
        if (file) file->log(ToSpd(level), "{}", text);
    }
    if (Context* c = Context::CurrentOrNull()) c->Journal().Add(level, std::move(text), c->Time().frameCount);
}

} // namespace engine
