#pragma once
// What the running context's audio sources were told to do: every play and every stop of a
// sounding source, whatever the backend, in order. Tests and the scenario runner count plays by
// clip name (`{"expect": {"sound": "clickSound", "count": 1}}`).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioEvent : uint8_t { Play, Stop };

struct AudioJournalEntry {
    std::string clip;   // the clip's name (a silent stand-in keeps the name that was asked for)
    std::string source; // object path of the AudioSource's GameObject
    AudioEvent event;
    uint64_t frame; // Time::FrameCount() when it happened
};

class AudioJournal {
public:
    // The journal of the running context.
    static AudioJournal& Current();

    // A journal that is off records nothing (long headless runs, such as the balance simulator,
    // would otherwise keep every sound of hours of play). On by default.
    void SetEnabled(bool on) { m_enabled = on; }
    bool Enabled() const { return m_enabled; }
    void Add(AudioJournalEntry e) {
        if (m_enabled) m_entries.push_back(std::move(e));
    }
    const std::vector<AudioJournalEntry>& Entries() const { return m_entries; }
    // Entries of `event` for `clipName` (exact name) from index `fromIndex` of Entries() on.
    size_t Count(std::string_view clipName, size_t fromIndex = 0, AudioEvent event = AudioEvent::Play) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<AudioJournalEntry> m_entries;
    bool m_enabled = true;
};

} // namespace engine
