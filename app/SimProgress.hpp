#pragma once
// The simulator's progress bar on a terminal: one line, redrawn in place on stderr, and nothing at
// all when stderr is not a terminal or the bar is turned off (a quiet run, a pipe, CI logs).
#include <cstdio>
#include <string>

namespace app {

class SimProgress {
public:
    // On only when `wanted` and `stream` is a terminal.
    SimProgress(bool wanted, std::FILE* stream = stderr);
    ~SimProgress();
    SimProgress(const SimProgress&) = delete;
    SimProgress& operator=(const SimProgress&) = delete;

    bool On() const { return m_on; }
    // `done` of `total` things (waves, matches), with a short note after the bar.
    void Show(int done, int total, const std::string& note);
    // Clears the line so that what follows starts clean.
    void Finish();

private:
    std::FILE* m_stream;
    bool m_on = false;
    bool m_drawn = false;
};

} // namespace app
