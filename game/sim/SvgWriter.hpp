#pragma once
// A small writer of SVG documents: shapes and text in user units, with text and attribute values
// escaped, numbers written with at most two decimals. What it writes opens in any browser.
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class SvgWriter {
public:
    SvgWriter(double width, double height, std::string_view title);

    // `style` is written as the element's attributes after the geometry (for example
    // fill="#ccc" stroke="none"); callers pass only literal attribute text, values go through
    // Attr().
    void Rect(double x, double y, double w, double h, std::string_view style, std::string_view tooltip = {});
    void Line(double x1, double y1, double x2, double y2, std::string_view style);
    void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view style);
    void Polygon(const std::vector<std::pair<double, double>>& points, std::string_view style);
    void Circle(double cx, double cy, double r, std::string_view style, std::string_view tooltip = {});
    void Text(double x, double y, std::string_view text, std::string_view style);

    // name="value" with the value escaped.
    static std::string Attr(std::string_view name, std::string_view value);
    static std::string Escape(std::string_view text);
    static std::string Num(double v);

    // The finished document.
    std::string str() const;

private:
    void Tooltip(std::string_view text);
    std::string m_body;
    double m_width, m_height;
    std::string m_title;
};

// The look the simulator's plots share: axes, small labels, and the colours of coins and energy.
namespace plot {
inline constexpr const char* kAxis = "stroke=\"#444444\" stroke-width=\"1\"";
inline constexpr const char* kSmallText = "font-size=\"11\" fill=\"#444444\"";
inline constexpr const char* kCoinsColour = "#c99700";
inline constexpr const char* kEnergyColour = "#2a7ab0";
// An unfilled line of `colour`, `width` user units wide.
inline std::string LineStyle(std::string_view colour, std::string_view width) {
    return std::string("fill=\"none\" stroke=\"")
        .append(colour)
        .append("\" stroke-width=\"")
        .append(width)
        .append("\"");
}
} // namespace plot

} // namespace sim
