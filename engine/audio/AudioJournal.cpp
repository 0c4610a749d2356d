/*
 * Keeps one journal per context and counts its entries by scanning them; a start index past the
 * end gives 0.
 */
#include "engine/audio/AudioJournal.hpp"

#include "engine/core/Context.hpp"

namespace engine {

AudioJournal& AudioJournal::Current() {
    return ContextLocal<AudioJournal>();
}

size_t AudioJournal::Count(std::string_view clipName, size_t fromIndex, AudioEvent event) const {
    size_t n = 0;
    for (size_t i = fromIndex; i < m_entries.size(); ++i)
        if (m_entries[i].event == event && m_entries[i].clip == clipName) ++n;
    return n;
}

} // namespace engine
