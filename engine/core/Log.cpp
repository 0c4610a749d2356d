#include "engine/core/Log.hpp"

#include <memory>
#include <mutex>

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

size_t LogJournal::Count(std::string_view needle, size_t from, LogLevel minLevel) const {
    size_t n = 0;
    for (size_t i = from; i < m_entries.size(); ++i)
        if (m_entries[i].level >= minLevel && m_entries[i].text.find(needle) != std::string::npos) ++n;
    return n;
}

namespace {
struct Sinks {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    LogLevel consoleLevel = LogLevel::Info;
    Sinks() {
        console = std::make_shared<spdlog::logger>("somnivore",
                                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::trace);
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
        s.file = std::make_shared<spdlog::logger>(
            "somnivore-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file->flush_on(spdlog::level::warn);
    } catch (const std::exception& e) {
        s.console->warn("cannot open the log file {}: {}", path, e.what());
    }
}

void Log::Write(LogLevel level, std::string text) {
    Sinks& s = GetSinks();
    if (level >= s.consoleLevel) s.console->log(ToSpd(level), "{}", text);
    if (s.file && level >= LogLevel::Info) s.file->log(ToSpd(level), "{}", text);
    if (Context* c = Context::CurrentOrNull()) c->Journal().Add(level, std::move(text), c->Time().frameCount);
}

} // namespace engine
