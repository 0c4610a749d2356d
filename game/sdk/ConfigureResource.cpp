/*
 * Turns a JSON resource into a list of typed setting values that lines up with the caller's
 * property list. ReadConfigureResource locates and reads the resource, then hands its text to
 * ParseConfigureResource, which can also be called alone with text already in memory. Parsing
 * walks the properties first, to build the values, and the file's keys second, only to warn about
 * unknown ones. Both functions give back either a full list or nothing, so a caller never receives
 * a half-read record.
 */
#include "game/sdk/ConfigureResource.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace Quvel {

namespace {

// Says what a property accepts, worded to follow "must be" in the wrong-type message.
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

// Each case builds the exact variant alternative for its type, because ConfigText, ConfigFlag and
// ConfigPosition check which alternative is held and use their fallback for any other.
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

// Only places and reasons: the file holds keys and ids that no message may quote.
engine::JsonLimits SecretLimits() {
    engine::JsonLimits limits;
    limits.quoteText = false;
    return limits;
}

} // namespace

std::optional<std::vector<ConfigValue>>
ReadConfigureResource(const std::string& resourceName, const std::string& recordName,
                      const std::vector<PropertyDescriptor>& properties) {
    const std::optional<std::string> found = engine::Resources::Locate(resourceName);
    if (!found) {
        engine::Log::Warn("[ConfigureData] {}: no such resource under {}; {} keeps its defaults",
                          resourceName, engine::Resources::Root(), recordName);
        return std::nullopt;
    }
    std::string text;
    try {
        text = engine::JsonReader::ReadFile(*found, *found, SecretLimits());
    } catch (const engine::DataError& e) {
        engine::Log::Error("[ConfigureData] {}; {} keeps its defaults", e.what(), recordName);
        return std::nullopt;
    }
    return ParseConfigureResource(text, *found, recordName, properties);
}

std::optional<std::vector<ConfigValue>>
ParseConfigureResource(std::string_view text, const std::string& file, const std::string& recordName,
                       const std::vector<PropertyDescriptor>& properties) {
    nlohmann::json doc;
    try {
        doc = engine::JsonReader::Parse(text, file, SecretLimits());
    } catch (const engine::DataError& e) {
        engine::Log::Error("[ConfigureData] {}; {} keeps its defaults", e.what(), recordName);
        return std::nullopt;
    }
    // An array or a bare number is valid JSON too. Without this check the lookups would find no
    // key in it, and each property would look merely missing instead of the file being refused.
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
        // A missing key is tolerated: it gets a placeholder so that later values keep their index,
        // and ok stays true.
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
            // The integer test runs first because get on a string would throw. 0 and 1 pass; 2,
            // 1.0 and "1" are refused, the first two logged with their number and the last only as
            // a string.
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
            // Parsing goes on after a bad value so that one run logs the other problems as well;
            // the placeholder is thrown away with the whole list, since ok is now false.
            values.push_back(EmptyValue(p.type));
            ok = false;
        }
    }
    // Runs even if a value was refused, so unknown keys are reported too; they do not affect the
    // result.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool known = false;
        for (const PropertyDescriptor& p : properties)
            known = known || p.name == it.key();
        if (!known)
            engine::Log::Warn("[ConfigureData] {}: unknown key \"{}\" ignored", file,
                              engine::JsonReader::Truncated(it.key()));
    }
    if (!ok) {
        engine::Log::Error("[ConfigureData] {}: refused; {} keeps its defaults", file, recordName);
        return std::nullopt;
    }
    return values;
}

} // namespace Quvel
