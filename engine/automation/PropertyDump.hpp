#pragma once
// An Inspector that collects everything a component (or record) publishes into one JSON object:
// values in their JSON form (ValueCodec.hpp), enums by name, records as objects, lists as arrays,
// maps as objects, references as the target's object path (null for none), computed values as
// computed. Actions are not values; their dotted names (outside lists and maps) are collected in
// `Actions()`. Nesting deeper than a fixed limit (a cycle through pointers) is cut with a marker.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Inspect.hpp"

namespace engine::automation {

class PropertyDump final : public Inspector {
public:
    PropertyDump() = default;

    // What was published: an object of members, or the element's own value when the only member
    // had an empty name (a list or map element).
    Json Result() const;
    const std::vector<std::string>& Actions() const { return m_actions; }

    // Everything `body` publishes, as JSON.
    static Json Collect(const std::function<void(Inspector&)>& body);

    void Value(std::string_view name, bool& v, bool writable) override;
    void Value(std::string_view name, int& v, bool writable) override;
    void Value(std::string_view name, int64_t& v, bool writable) override;
    void Value(std::string_view name, uint64_t& v, bool writable) override;
    void Value(std::string_view name, float& v, bool writable) override;
    void Value(std::string_view name, double& v, bool writable) override;
    void Value(std::string_view name, std::string& v, bool writable) override;
    void Value(std::string_view name, Vec2& v, bool writable) override;
    void Value(std::string_view name, Vec3& v, bool writable) override;
    void Value(std::string_view name, Color& v, bool writable) override;
    void Enum(std::string_view name, int& v, const char* const* names, size_t count, bool writable) override;
    void Computed(std::string_view name, const std::function<Json()>& get) override;
    void Record(std::string_view name, const std::function<void(Inspector&)>& body) override;
    void List(std::string_view name, size_t count,
              const std::function<void(size_t, Inspector&)>& element) override;
    void Map(std::string_view name, const std::vector<std::string>& keys,
             const std::function<void(const std::string&, Inspector&)>& element) override;
    void Reference(std::string_view name, Object* target) override;
    void Action(std::string_view name, const std::function<Json(const Json& args)>& fn) override;

private:
    // A nested dump: a record's (collecting actions into `sink` under `prefix`) or a list or map
    // element's (`sink` null: collects none).
    PropertyDump(int depth, std::string prefix, std::vector<std::string>* sink)
        : m_depth(depth), m_actionPrefix(std::move(prefix)), m_sink(sink), m_collect(sink != nullptr) {}
    void Put(std::string_view name, Json value);

    Json m_members = Json::object();
    Json m_self;
    bool m_hasSelf = false;
    int m_depth = 0;
    std::string m_actionPrefix;
    std::vector<std::string> m_actions;
    std::vector<std::string>* m_sink = nullptr; // the root's list; null at the root itself
    bool m_collect = true;
};

} // namespace engine::automation
