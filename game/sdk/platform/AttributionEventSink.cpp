/*
 * Records analytics events twice, in a memory journal and as lines in a file. SendEvent stamps the
 * event with frame and clock, appends it to the file, then moves it into the journal that Count
 * searches. The folder is resolved on first need, and a file that cannot be opened leaves the
 * journal unaffected.
 */
#include "game/sdk/platform/AttributionEventSink.hpp"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PlayClock.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "game/sdk/QuvelServices.hpp"

namespace Quvel::Platform {

AttributionEventSink& AttributionEventSink::Instance() {
    return engine::ContextLocal<AttributionEventSink>();
}

void AttributionEventSink::SetFolder(std::string folder) {
    m_folder = std::move(folder);
    m_folderSet = true;
    // A new folder gets its own chance to warn.
    m_writeFailureReported = false;
}

const std::string& AttributionEventSink::Folder() {
    // Tests the flag and not the text, because an empty folder is a valid choice that turns the
    // file off.
    if (!m_folderSet) SetFolder(engine::Prefs::DefaultDirectory());
    return m_folder;
}

std::string AttributionEventSink::FilePath() {
    const std::string& f = Folder();
    return f.empty() ? std::string() : f + "/" + kFileName;
}

void AttributionEventSink::Init(const std::string& devKey, const std::string& appId) {
    m_initialized = true;
    engine::Log::Debug("[AttributionEventSink] Init: dev key {}, app id {}",
                       QuvelServices::MaskSecret(devKey), QuvelServices::MaskSecret(appId));
}

void AttributionEventSink::SendEvent(const std::string& name, const EventParams& params) {
    AttributionEvent e;
    e.name = name;
    e.params = params;
    e.frame = engine::Time::FrameCount();
    e.clock = engine::Context::Current().Clock().Now();
    // Must come before the move below, which leaves the event without its contents.
    Append(e);
    m_events.push_back(std::move(e));
}

void AttributionEventSink::Append(const AttributionEvent& e) {
    const std::string path = FilePath();
    if (path.empty()) return;
    nlohmann::ordered_json line;
    line["name"] = e.name;
    // Set up front so that an event without parameters still writes an empty object. A repeated
    // key keeps its last value in the file, while the journal keeps both pairs.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : e.params)
        line["params"][k] = v;
    line["frame"] = e.frame;
    line["clock"] = e.clock;

    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Indent -1 keeps the record on one line, and the replace handler substitutes invalid UTF-8,
    // on which dump would otherwise throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out && !m_writeFailureReported) {
        m_writeFailureReported = true;
        engine::Log::Warn("[AttributionEventSink] cannot append to {}; events are kept in memory only", path);
    }
}

// A `from` past the end gives 0, and an empty subset matches by name alone.
size_t AttributionEventSink::Count(const std::string& name, const EventParams& paramsSubset,
                                   size_t from) const {
    size_t n = 0;
    for (size_t i = from; i < m_events.size(); ++i) {
        const AttributionEvent& e = m_events[i];
        if (e.name != name) continue;
        bool all = true;
        for (const auto& want : paramsSubset) {
            bool found = false;
            for (const auto& have : e.params)
                found = found || have == want;
            all = all && found;
        }
        if (all) ++n;
    }
    return n;
}

} // namespace Quvel::Platform
