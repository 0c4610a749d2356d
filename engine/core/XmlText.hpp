#pragma once
// Text for XML documents (reports, plots).
#include <string>
#include <string_view>

namespace engine {

// `text` as XML character data or an attribute value: & < > " ' as entities, and each control
// character other than tab, line feed and carriage return (none is allowed in XML 1.0) as U+FFFD.
std::string XmlEscape(std::string_view text);

} // namespace engine
