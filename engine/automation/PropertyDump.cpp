/*
 * Builds a JSON picture of whatever an inspected body publishes. The body calls back into the dump
 * once per member, and these calls end in Put, which files the value under its name or, for an
 * empty name, as the dump's own value. Records, lists and maps run their bodies against a child
 * dump one level deeper and store its Result. Action names travel separately, from nested records
 * straight into the root's list.
 */
#include "engine/automation/PropertyDump.hpp"

#include <exception>

#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/ValueCodec.hpp"

namespace engine::automation {

namespace {
// The root has depth 0, so containers open children down to depth 32, and one published there is
// replaced by the marker. Without the limit, records that publish each other in a circle would
// recurse until the stack ran out.
constexpr int kMaxDepth = 32;
const char* const kDepthMarker = "<nesting too deep>";
} // namespace

Json PropertyDump::Result() const {
    // An own value hides any named members published beside it.
    return m_hasSelf ? m_self : m_members;
}

Json PropertyDump::Collect(const std::function<void(Inspector&)>& body) {
    PropertyDump d;
    body(d);
    return d.Result();
}

void PropertyDump::Put(std::string_view name, Json value) {
    if (name.empty()) {
        // Unlike named members, a second unnamed value replaces the first.
        m_self = std::move(value);
        m_hasSelf = true;
    } else {
        // The first of two members with one name wins, as it does for paths.
        m_members.emplace(std::string(name), std::move(value));
    }
}

// The writable flag is ignored in all these overloads, so read-only members appear in the dump
// like the others.
void PropertyDump::Value(std::string_view n, bool& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, int& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, int64_t& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, uint64_t& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, float& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, double& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, std::string& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, Vec2& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, Vec3& v, bool) {
    Put(n, ToJson(v));
}
void PropertyDump::Value(std::string_view n, Color& v, bool) {
    Put(n, ToJson(v));
}

void PropertyDump::Enum(std::string_view n, int& v, const char* const* names, size_t count, bool) {
    if (v >= 0 && static_cast<size_t>(v) < count)
        Put(n, names[v]);
    else
        Put(n, v); // a value outside the named range shows as its number
}

void PropertyDump::Computed(std::string_view n, const std::function<Json()>& get) {
    // A getter that throws a standard exception spoils just its own entry; the rest of the dump
    // goes on.
    try {
        Put(n, get());
    } catch (const std::exception& e) {
        Put(n, std::string("<error: ") + e.what() + ">");
    }
}

void PropertyDump::Record(std::string_view n, const std::function<void(Inspector&)>& body) {
    if (m_depth >= kMaxDepth) return Put(n, kDepthMarker);
    // The root passes its own list, a nested record passes on the pointer it was given, and a dump
    // that collects nothing passes null, which keeps its children from collecting too.
    std::vector<std::string>* sink = m_collect ? (m_sink ? m_sink : &m_actions) : nullptr;
    std::string prefix = m_actionPrefix;
    // A record "core" inside a record "item" gets the prefix "item.core.", so its action "heal" is
    // listed as "item.core.heal". An unnamed record adds nothing.
    if (!n.empty()) prefix += std::string(n) + ".";
    PropertyDump child(m_depth + 1, std::move(prefix), sink);
    body(child);
    Put(n, child.Result());
}

void PropertyDump::List(std::string_view n, size_t count,
                        const std::function<void(size_t, Inspector&)>& element) {
    if (m_depth >= kMaxDepth) return Put(n, kDepthMarker);
    Json arr = Json::array();
    for (size_t i = 0; i < count; ++i) {
        // The null sink turns action collecting off for the element and everything below it.
        PropertyDump child(m_depth + 1, std::string(), nullptr);
        element(i, child);
        arr.push_back(child.Result());
    }
    Put(n, std::move(arr));
}

void PropertyDump::Map(std::string_view n, const std::vector<std::string>& keys,
                       const std::function<void(const std::string&, Inspector&)>& element) {
    if (m_depth >= kMaxDepth) return Put(n, kDepthMarker);
    Json obj = Json::object();
    for (const std::string& k : keys) {
        PropertyDump child(m_depth + 1, std::string(), nullptr);
        element(k, child);
        // With a repeated key the last element stays, whereas Put keeps the first of two equal
        // names.
        obj[k] = child.Result();
    }
    Put(n, std::move(obj));
}

void PropertyDump::Reference(std::string_view n, Object* target) {
    Put(n, target ? Json(PathOf(target)) : Json());
}

void PropertyDump::Action(std::string_view n, const std::function<Json(const Json&)>&) {
    if (!m_collect) return;
    (m_sink ? *m_sink : m_actions).push_back(m_actionPrefix + std::string(n));
}

} // namespace engine::automation
