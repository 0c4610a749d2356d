#pragma once
// What one label of the HUD shows, written only when it changes. A label shows a number (a count, a
// number of whole seconds) through a fixed format; Show(label, number) formats and writes the text
// only when the number differs from the one last shown, when the label is another one, or when its
// text is no longer what was written (something else wrote the label in between), so a frame in
// which nothing changed costs a comparison and allocates nothing.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/ui/Label.hpp"

namespace hud {

class ShownText {
public:
    // Writes the text of `number` into `out` (at least 24 characters) and returns its length.
    using Format = size_t (*)(int64_t number, char* out);

    explicit ShownText(Format format) : m_format(format) {}

    // Nothing without a label.
    void Show(engine::Label* label, int64_t number);
    // Labels written so far (a rewrite of the same text counts; a skipped frame does not).
    uint64_t Writes() const { return m_writes; }

    // The formats of the HUD: decimal ("42"), at least two digits ("05"), and the hearts' clock
    // (HeartPanel::Clock: "1:05").
    static size_t Decimal(int64_t number, char* out);
    static size_t TwoDigits(int64_t number, char* out);
    static size_t Clock(int64_t seconds, char* out);

private:
    Format m_format;
    engine::Ref<engine::Label> m_label;
    int64_t m_number = 0;
    std::string m_text; // what was last written
    uint64_t m_writes = 0;
};

} // namespace hud
