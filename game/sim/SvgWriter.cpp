/*
 * Builds an SVG document as text. Each drawing call appends a finished element to m_body, and
 * str() wraps that body in the XML header, the root element, the title and a white background. SVG
 * paints in document order, so shapes drawn later cover earlier ones and the order of calls
 * matters. Geometry goes through Num, and text and tooltips through Escape, while style strings
 * are pasted in unchanged.
 */
#include "game/sim/SvgWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/XmlText.hpp"

namespace sim {

SvgWriter::SvgWriter(double width, double height, std::string_view title)
    : m_width(width), m_height(height), m_title(title) {}

std::string SvgWriter::Num(double v) {
    // SVG has no number form for NaN or infinity, so either one is written as 0 and the document
    // stays parseable.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    // The format always prints two decimals, so the stripping stops at the point at the latest:
    // 100 goes "100.00", "100.", "100", and 2.5 goes "2.50", "2.5".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and shrinks to "-0".
    return s == "-0" ? "0" : s;
}

std::string SvgWriter::Escape(std::string_view text) {
    return engine::XmlEscape(text);
}

std::string SvgWriter::Attr(std::string_view name, std::string_view value) {
    return std::string(name) + "=\"" + Escape(value) + "\"";
}

// Browsers show a title child as the hover text of its parent, so this must run between the
// parent's opening and closing tags.
void SvgWriter::Tooltip(std::string_view text) {
    m_body += "<title>" + Escape(text) + "</title>";
}

void SvgWriter::Rect(double x, double y, double w, double h, std::string_view style,
                     std::string_view tooltip) {
    // A negative width or height is invalid in SVG, so it is clamped to 0, which draws nothing.
    m_body += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(std::max(0.0, w)) +
              "\" height=\"" + Num(std::max(0.0, h)) + "\" " + std::string(style);
    if (tooltip.empty()) {
        m_body += "/>\n";
        return;
    }
    m_body += ">";
    Tooltip(tooltip);
    m_body += "</rect>\n";
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, std::string_view style) {
    m_body += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
              "\" " + std::string(style) + "/>\n";
}

namespace {
// Joins the points as "x,y" pairs with a space between them: (0, 0) and (10, 5.5) give "0,0
// 10,5.5".
std::string SvgPoints(const std::vector<std::pair<double, double>>& points) {
    std::string s;
    for (const auto& [x, y] : points) {
        if (!s.empty()) s += ' ';
        s += SvgWriter::Num(x) + "," + SvgWriter::Num(y);
    }
    return s;
}
} // namespace

void SvgWriter::Polyline(const std::vector<std::pair<double, double>>& points, std::string_view style) {
    if (points.empty()) return;
    m_body += "<polyline points=\"" + SvgPoints(points) + "\" " + std::string(style) + "/>\n";
}

void SvgWriter::Polygon(const std::vector<std::pair<double, double>>& points, std::string_view style) {
    if (points.empty()) return;
    m_body += "<polygon points=\"" + SvgPoints(points) + "\" " + std::string(style) + "/>\n";
}

void SvgWriter::Circle(double cx, double cy, double r, std::string_view style, std::string_view tooltip) {
    m_body +=
        "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" " + std::string(style);
    if (tooltip.empty()) {
        m_body += "/>\n";
        return;
    }
    m_body += ">";
    Tooltip(tooltip);
    m_body += "</circle>\n";
}

void SvgWriter::Text(double x, double y, std::string_view text, std::string_view style) {
    m_body += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" " + std::string(style) + ">" + Escape(text) +
              "</text>\n";
}

// Leaves m_body as it is, so drawing may go on and str() may be called again. The white rectangle
// comes before the body, which keeps it behind every shape.
std::string SvgWriter::str() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Num(m_width) + "\" height=\"" + Num(m_height) + "\" viewBox=\"0 0 " + Num(m_width) + " " +
           Num(m_height) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n<title>" +
           Escape(m_title) + "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" + m_body +
           "</svg>\n";
}

} // namespace sim
