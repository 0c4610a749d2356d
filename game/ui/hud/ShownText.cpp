/*
 * Turns numbers into label text through a small stack buffer, and keeps the last text to compare
 * with the label's own.
 */
#include "game/ui/hud/ShownText.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/ui/HeartPanel.hpp"

namespace hud {

void ShownText::Show(engine::Label* label, int64_t number) {
    if (!label) return;
    if (m_writes != 0 && number == m_number && m_label == engine::Ref<engine::Label>(label) &&
        label->text == m_text)
        return;
    char buf[32];
    // Takes the length the format returned, since Decimal and Clock write no terminating zero.
    m_text.assign(buf, m_format(number, buf));
    label->text = m_text;
    m_label = label;
    m_number = number;
    ++m_writes;
}

size_t ShownText::Decimal(int64_t number, char* out) {
    // The longest 64-bit value takes 20 characters with its sign, so 24 are enough.
    return static_cast<size_t>(std::to_chars(out, out + 24, number).ptr - out);
}

size_t ShownText::TwoDigits(int64_t number, char* out) {
    // printf's "%02ld": a sign counts as a digit's place ("-5" stays "-5").
    const int n = std::snprintf(out, 24, "%02lld", static_cast<long long>(number));
    return n > 0 ? static_cast<size_t>(n) : 0;
}

size_t ShownText::Clock(int64_t seconds, char* out) {
    const std::string text = HeartPanel::Clock(static_cast<int>(seconds));
    // Cut to 24, the size every caller must provide, so the copy stays inside `out`.
    const size_t n = std::min<size_t>(text.size(), 24);
    std::memcpy(out, text.data(), n);
    return n;
}

} // namespace hud
