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

} // namespace sim
