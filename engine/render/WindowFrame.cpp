/*
 * Runs one engine frame if nothing asks to stop, and tells the driving loop whether to call again.
 */
#include "engine/render/WindowFrame.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace engine {

bool WindowFrame::Step(double elapsed) {
    if (m_window.QuitRequested() || m_engine.context().QuitRequested()) return false;
    if (m_options.beforeFrame && !m_options.beforeFrame(m_engine)) return false;
    m_engine.Frame(m_options.fixedStep > 0 ? m_options.fixedStep : std::clamp(elapsed, 0.0, kMaxStep));
    ++m_frames;
    // Zero maxFrames means no limit; with 3, the third frame still runs and then returns false.
    return !(m_options.maxFrames && m_frames >= m_options.maxFrames);
}

} // namespace engine
