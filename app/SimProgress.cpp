/*
 * Draws a one-line bar that each Show overwrites, and erases it in Finish, which the destructor
 * also calls.
 */
#include "app/SimProgress.hpp"

#include <unistd.h>

#include <algorithm>

namespace app {

SimProgress::SimProgress(bool wanted, std::FILE* stream) : m_stream(stream) {
    // The order guards fileno, which is not reached with a null stream.
    m_on = wanted && stream && isatty(fileno(stream));
}

SimProgress::~SimProgress() {
    Finish();
}

void SimProgress::Show(int done, int total, const std::string& note) {
    if (!m_on || total <= 0) return;
    constexpr int kWidth = 30;
    // Rounds down: 7 of 10 gives 7 * 30 / 10 = 21 '#' and 9 '.'.
    const int filled = std::clamp(done * kWidth / total, 0, kWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::fprintf(m_stream, "\r\033[K[%s] %d/%d %s", bar.c_str(), done, total, note.c_str());
    std::fflush(m_stream);
    m_drawn = true;
}

void SimProgress::Finish() {
    if (!m_on || !m_drawn) return;
    std::fprintf(m_stream, "\r\033[K");
    std::fflush(m_stream);
    m_drawn = false;
}

} // namespace app
