#pragma once
// Stand-in for the attribution analytics SDK: its one operation sends a named event with text
// parameters. Each event is kept in an in-memory journal (the inspector and the scenario runner's
// `event` expectation read it) and appended as one JSON line
//   {"name": "...", "params": {"key": "value", ...}, "frame": N, "clock": S}
// to `attribution_events.jsonl` in the folder set with SetFolder (default: the user's data folder,
// engine::Prefs::DefaultDirectory()). Sending never fails the caller: a file that cannot be written
// is reported once as a warning and the journal still records the event.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quvel::Platform {

// Parameters in the order they were added.
using EventParams = std::vector<std::pair<std::string, std::string>>;

struct AttributionEvent {
    std::string name;
    EventParams params;
    uint64_t frame = 0; // engine frame in which it was sent
    int64_t clock = 0;  // play-time clock, seconds since 1970
};

class AttributionEventSink {
public:
    static constexpr const char* kFileName = "attribution_events.jsonl";

    // The running context's sink.
    static AttributionEventSink& Instance();

    // Folder of the event file; an empty folder keeps events in memory only. Created when missing.
    void SetFolder(std::string folder);
    const std::string& Folder();
    std::string FilePath();

    // Starts the SDK with the maker's developer key and app id (logged masked).
    void Init(const std::string& devKey, const std::string& appId);
    bool IsInitialized() const { return m_initialized; }

    void SendEvent(const std::string& name, const EventParams& params = {});

    const std::vector<AttributionEvent>& Events() const { return m_events; }
    // Events since index `from` named `name` whose parameters include every pair of
    // `paramsSubset` (values compared as text).
    size_t Count(const std::string& name, const EventParams& paramsSubset = {}, size_t from = 0) const;
    void ClearJournal() { m_events.clear(); }

private:
    void Append(const AttributionEvent& e);

    std::vector<AttributionEvent> m_events;
    std::string m_folder;
    bool m_folderSet = false;
    bool m_initialized = false;
    bool m_writeFailureReported = false;
};

} // namespace Quvel::Platform
