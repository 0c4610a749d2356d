#include "game/sdk/ConfigureResource.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace Quvel {

namespace {

const char* TypeWord(ConfigValueType t) {
    switch (t) {
    case ConfigValueType::Text:
        return "a string";
    case ConfigValueType::Flag:
        return "true or false";
    case ConfigValueType::Position:
        return "the integer 0 (Top) or 1 (Bottom)";
    }
    return "?";
}

ConfigValue EmptyValue(ConfigValueType t) {
    switch (t) {
    case ConfigValueType::Text:
        return std::string();
    case ConfigValueType::Flag:
        return false;
    case ConfigValueType::Position:
        return BannerPosition::Top;
    }
    return std::string();
}

// Line (1-based) and column of the parser's position after `bytesRead` bytes: the column counts the
// bytes read on that line (0 right after a line break), as the parser's own messages do.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t bytesRead) {
    size_t line = 1, column = 0;
    const size_t end = std::min(bytesRead, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return {line, column};
}

} // namespace

std::optional<std::vector<ConfigValue>>
ReadConfigureResource(const std::string& resourceName, const std::string& recordName,
                      const std::vector<PropertyDescriptor>& properties) {
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Log::Warn("[ConfigureData] {}: no such resource under {}; {} keeps its defaults",
                          resourceName, engine::Resources::Root(), recordName);
        return std::nullopt;
    }
    const std::string file = engine::Resources::Locate(resourceName).value_or(resourceName);

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // Only the place: the parser's own message quotes the text it last read, which may be a key.
        const auto [line, column] = LineAndColumn(*text, e.byte);
        engine::Log::Error("[ConfigureData] {}: not valid JSON (parse error at line {}, column {}); {} keeps "
                           "its defaults",
                           file, line, column, recordName);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        engine::Log::Error("[ConfigureData] {}: expected one JSON object, found {}; {} keeps its defaults",
                           file, doc.type_name(), recordName);
        return std::nullopt;
    }

    std::vector<ConfigValue> values;
    values.reserve(properties.size());
    bool ok = true;
    for (const PropertyDescriptor& p : properties) {
        auto it = doc.find(p.name);
        if (it == doc.end()) {
            engine::Log::Warn("[ConfigureData] {}: key \"{}\" is missing; {}.{} becomes empty", file, p.name,
                              recordName, p.name);
            values.push_back(EmptyValue(p.type));
            continue;
        }
        const nlohmann::json& v = *it;
        bool typeOk = false;
        switch (p.type) {
        case ConfigValueType::Text:
            if ((typeOk = v.is_string())) values.emplace_back(v.get<std::string>());
            break;
        case ConfigValueType::Flag:
            if ((typeOk = v.is_boolean())) values.emplace_back(v.get<bool>());
            break;
        case ConfigValueType::Position:
            if ((typeOk = v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1)))
                values.emplace_back(static_cast<BannerPosition>(v.get<int>()));
            break;
        }
        if (!typeOk) {
            // The value itself may be a key or an id: name its type only (a banner position is
            // neither, and its number tells what is wrong with it).
            const bool showValue = p.type == ConfigValueType::Position && v.is_number();
            engine::Log::Error("[ConfigureData] {}: key \"{}\" must be {}, found {}", file, p.name,
                               TypeWord(p.type),
                               showValue ? "the number " + v.dump() : std::string(v.type_name()));
            values.push_back(EmptyValue(p.type));
            ok = false;
        }
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool known = false;
        for (const PropertyDescriptor& p : properties)
            known = known || p.name == it.key();
        if (!known) engine::Log::Warn("[ConfigureData] {}: unknown key \"{}\" ignored", file, it.key());
    }
    if (!ok) {
        engine::Log::Error("[ConfigureData] {}: refused; {} keeps its defaults", file, recordName);
        return std::nullopt;
    }
    return values;
}

} // namespace Quvel
