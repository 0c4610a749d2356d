#pragma once
// The debug log. Every line goes to spdlog (console, and a file when one is opened) and, when the
// context keeps a journal, into the context's LogJournal, which tests and scenarios read: the
// game's exact log lines are part of its behaviour.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel : uint8_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };
const char* LogLevelName(LogLevel l);

struct LogEntry {
    LogLevel level;
    std::string text;
    uint64_t frame;
};

class LogJournal {
public:
    bool enabled = true;
    void Add(LogLevel level, std::string text, uint64_t frame);
    const std::vector<LogEntry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }
    // Lines since `from` (an index into Entries()) containing `needle` at `minLevel` or above.
    size_t Count(std::string_view needle, size_t from = 0, LogLevel minLevel = LogLevel::Debug) const;

private:
    std::vector<LogEntry> m_entries;
};

namespace Log {
// Lowest level written to the console (the journal keeps every level). Default: Info.
void SetConsoleLevel(LogLevel l);
// Also appends every line at Info or above to `path` (the play build's log file), replacing a file
// opened before. The file is written as the game goes: a warning or an error reaches the disk before
// Write returns, and other lines within kFileFlushInterval (a background flusher), so that a crash
// keeps the log.
void OpenFile(const std::string& path);
// Flushes and closes the file opened by OpenFile (nothing when none is open).
void CloseFile();
inline constexpr std::chrono::milliseconds kFileFlushInterval{1000};
void Write(LogLevel level, std::string text);

template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
} // namespace Log

} // namespace engine
