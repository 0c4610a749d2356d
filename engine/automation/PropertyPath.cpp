/*
 * Resolves a dotted path by letting the target publish itself into a Resolver, which ignores
 * members until one matches the current segment. Read, Write and Call each fill a Request and hand
 * it to Walk; the nested Resolvers share that Request and leave the result or the found action in
 * it. Containers and references open a further Resolver for the remaining segments, while a plain
 * value is read or written on the spot. Call runs the action after Walk has returned. Failures
 * leave as InspectError, and their messages may run the published bodies a second time to list the
 * valid names.
 */
#include "engine/automation/PropertyPath.hpp"

#include <charconv>
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/ObjectProperties.hpp"
#include "engine/automation/PropertyDump.hpp"
#include "engine/automation/ValueCodec.hpp"
#include "engine/automation/ValueCompare.hpp"
#include "engine/core/Inspect.hpp"

namespace engine::automation {

namespace {

enum class Op { Read, Write, Call };

// State of one operation, shared by reference among the Resolvers of a walk. `value` points to the
// caller's JSON, which therefore has to outlive the walk; it is null for a read.
struct Request {
    Op op;
    std::string path;
    std::vector<std::string> segments;
    const Json* value = nullptr; // written value, or the call's arguments
    Json result;
    std::function<Json(const Json&)> action; // the action found, called after the walk
};

// An index past the end falls back to the last segment, so callers may pass the position after it.
// Writing a read-only "core.health" gives "core.health: at 'health': read-only".
[[noreturn]] void Fail(const Request& r, size_t segment, const std::string& reason) {
    std::string at = segment < r.segments.size() ? r.segments[segment]
                     : r.segments.empty()        ? ""
                                                 : r.segments.back();
    throw InspectError(r.path + ": at '" + at + "': " + reason);
}

// The names a body publishes, for "no such property" messages.
class NameList final : public Inspector {
public:
    // Holds the names of one level only: the bodies of records, lists and maps are not run.
    // Unnamed values are dropped because a path cannot spell them.
    std::vector<std::string> names;
    void Add(std::string_view n) {
        if (!n.empty()) names.emplace_back(n);
    }
    void Value(std::string_view n, bool&, bool) override { Add(n); }
    void Value(std::string_view n, int&, bool) override { Add(n); }
    void Value(std::string_view n, int64_t&, bool) override { Add(n); }
    void Value(std::string_view n, uint64_t&, bool) override { Add(n); }
    void Value(std::string_view n, float&, bool) override { Add(n); }
    void Value(std::string_view n, double&, bool) override { Add(n); }
    void Value(std::string_view n, std::string&, bool) override { Add(n); }
    void Value(std::string_view n, Vec2&, bool) override { Add(n); }
    void Value(std::string_view n, Vec3&, bool) override { Add(n); }
    void Value(std::string_view n, Color&, bool) override { Add(n); }
    void Enum(std::string_view n, int&, const char* const*, size_t, bool) override { Add(n); }
    void Computed(std::string_view n, const std::function<Json()>&) override { Add(n); }
    void Record(std::string_view n, const std::function<void(Inspector&)>&) override { Add(n); }
    void List(std::string_view n, size_t, const std::function<void(size_t, Inspector&)>&) override { Add(n); }
    void Map(std::string_view n, const std::vector<std::string>&,
             const std::function<void(const std::string&, Inspector&)>&) override {
        Add(n);
    }
    void Reference(std::string_view n, Object*) override { Add(n); }
    void Action(std::string_view n, const std::function<Json(const Json&)>&) override { Add(n); }
};

// Caps the list to keep messages readable: of 30 names the first 24 are shown, followed by an
// ellipsis.
std::string Joined(const std::vector<std::string>& v, size_t max = 24) {
    std::string s;
    for (size_t i = 0; i < v.size() && i < max; ++i)
        s += (i ? ", " : "") + v[i];
    if (v.size() > max) s += ", …";
    return s;
}

std::string NoSuchProperty(const std::function<void(Inspector&)>& body) {
    NameList names;
    // Runs the body again just to gather names. If it throws, the names gathered so far are still
    // used, so the caller gets the "no such property" message rather than the second error.
    try {
        body(names);
    } catch (const std::exception&) {
    }
    if (names.names.empty()) return "no such property (nothing is published here)";
    return "no such property (published: " + Joined(names.names) + ")";
}

// Walks the published tree one level at a time. Each level matches its member against
// segments[at]; an element level (inside a list or map) also matches the element's own value,
// published under the empty name, without using a segment.
class Resolver final : public Inspector {
public:
    Resolver(Request& r, size_t at, bool elementLevel) : m_r(r), m_at(at), m_element(elementLevel) {}
    // Set by the first match and not cleared. The body goes on publishing after it, and Match
    // turns those later members away.
    bool found = false;

    void Value(std::string_view n, bool& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, int& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, int64_t& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, uint64_t& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, float& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, double& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, std::string& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, Vec2& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, Vec3& v, bool w) override { Leaf(n, v, w); }
    void Value(std::string_view n, Color& v, bool w) override { Leaf(n, v, w); }

    void Enum(std::string_view n, int& v, const char* const* names, size_t count, bool writable) override {
        // Match sets `next` only when it returns true, so it must not be read before that test.
        size_t next;
        if (!Match(n, next)) return;
        if (next < End()) Fail(m_r, next, "an enumeration has no members");
        switch (m_r.op) {
        case Op::Read:
            // A number outside the named range reads as that number, the same form PropertyDump
            // gives it.
            m_r.result = v >= 0 && static_cast<size_t>(v) < count ? Json(names[v]) : Json(v);
            return;
        case Op::Write: {
            if (!writable) Fail(m_r, Here(next), "read-only");
            std::vector<std::string> all(names, names + count);
            // A name is the sole accepted form, so a number is refused even when it is a valid
            // index. `v` is assigned only on a hit and keeps its old value when the write fails.
            if (m_r.value->is_string())
                for (size_t i = 0; i < count; ++i)
                    if (m_r.value->get_ref<const std::string&>() == names[i]) {
                        v = static_cast<int>(i);
                        return;
                    }
            Fail(m_r, Here(next), "expected one of " + Joined(all) + ", got " + Brief(*m_r.value));
        }
        case Op::Call:
            Fail(m_r, Here(next), "a value, not an action");
        }
    }

    void Computed(std::string_view n, const std::function<Json()>& get) override {
        size_t next;
        if (!Match(n, next)) return;
        // Refused before `get` runs, so a mistaken write or call does not trigger the computation.
        if (m_r.op != Op::Read)
            Fail(m_r, Here(next), m_r.op == Op::Write ? "read-only (computed)" : "a value, not an action");
        Json v;
        try {
            v = get();
        } catch (const std::exception& e) {
            Fail(m_r, Here(next), std::string("reading it failed: ") + e.what());
        }
        // A computed record or list may still be indexed into.
        for (size_t i = next; i < End(); ++i) {
            const std::string& seg = m_r.segments[i];
            if (v.is_object() && v.contains(seg)) {
                // The child lives inside `v`, so it is copied out before `v` is overwritten.
                v = Json(v[seg]);
            } else if (v.is_array()) {
                auto idx = Index(seg);
                if (!idx || *idx >= v.size()) Fail(m_r, i, "no such element");
                v = Json(v[*idx]);
            } else {
                Fail(m_r, i, "no such member");
            }
        }
        m_r.result = std::move(v);
    }

    void Record(std::string_view n, const std::function<void(Inspector&)>& body) override {
        size_t next;
        if (!Match(n, next)) return;
        // The path ends on the record itself, so it is read as a whole. Otherwise the search goes
        // on among its members, where an unnamed value does not match.
        if (next == End()) return WholeRecord(Here(next), body);
        Descend(next, false, body);
    }

    void List(std::string_view n, size_t count,
              const std::function<void(size_t, Inspector&)>& element) override {
        size_t next;
        if (!Match(n, next)) return;
        if (next == End()) {
            if (m_r.op != Op::Read)
                Fail(m_r, Here(next),
                     m_r.op == Op::Write ? "a list; set one of its elements" : "a list, not an action");
            // Publishing under an empty name makes the array the dump's own value, so Result
            // returns the bare array and not an object wrapped around it.
            PropertyDump d;
            d.List("", count, element);
            m_r.result = d.Result();
            return;
        }
        auto idx = Index(m_r.segments[next]);
        if (!idx) Fail(m_r, next, "expected a list index");
        if (*idx >= count) Fail(m_r, next, "index out of range (" + std::to_string(count) + " elements)");
        size_t i = *idx;
        // The element level starts after the index. For "items.2.hp" `next` is 1, the index is 2,
        // and the element's members are matched from segment 2, "hp".
        Descend(next + 1, true, [&](Inspector& e) { element(i, e); });
    }

    void Map(std::string_view n, const std::vector<std::string>& keys,
             const std::function<void(const std::string&, Inspector&)>& element) override {
        size_t next;
        if (!Match(n, next)) return;
        if (next == End()) {
            if (m_r.op != Op::Read)
                Fail(m_r, Here(next),
                     m_r.op == Op::Write ? "a map; set one of its entries" : "a map, not an action");
            PropertyDump d;
            d.Map("", keys, element);
            m_r.result = d.Result();
            return;
        }
        const std::string& key = m_r.segments[next];
        bool present = false;
        for (const auto& k : keys)
            present = present || k == key;
        // The key has to be among the published ones before `element` is called, so the publisher
        // is not asked for an entry it did not announce.
        if (!present) Fail(m_r, next, "no such key (keys: " + Joined(keys) + ")");
        Descend(next + 1, true, [&](Inspector& e) { element(key, e); });
    }

    void Reference(std::string_view n, Object* target) override {
        size_t next;
        if (!Match(n, next)) return;
        if (next == End()) {
            if (m_r.op == Op::Read)
                m_r.result = target ? Json(PathOf(target)) : Json();
            else
                Fail(m_r, Here(next),
                     m_r.op == Op::Write ? "read-only (a reference)" : "a reference, not an action");
            return;
        }
        if (!target) Fail(m_r, Here(next), "the reference is null");
        // The target publishes itself into the next Resolver as if it were a record. Objects that
        // refer to each other in a circle do no harm here, because each further level uses up path
        // segments and the path is finite.
        Descend(next, false, [target](Inspector& in) { InspectTarget(*target, in); });
    }

    void Action(std::string_view n, const std::function<Json(const Json&)>& fn) override {
        size_t next;
        if (!Match(n, next)) return;
        if (next < End()) Fail(m_r, next, "an action has no members");
        if (m_r.op != Op::Call) Fail(m_r, Here(next), "an action; call it");
        // The function is copied, not run: the walk is still inside the publisher's code, and an
        // action may change the very structure being walked. The copy also outlives the walk.
        m_r.action = fn;
    }

private:
    size_t End() const { return m_r.segments.size(); }
    // The segment a match at this level stands for (for messages).
    size_t Here(size_t next) const { return next == m_at ? (m_at == 0 ? 0 : m_at - 1) : m_at; }

    static std::optional<size_t> Index(const std::string& s) {
        size_t v = 0;
        if (s.empty()) return std::nullopt;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text has to be digits: "-1", "+1" and "2a" are refused, as is a number too
        // large for size_t. Leading zeros pass, so "007" is 7.
        if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
        return v;
    }

    bool Match(std::string_view name, size_t& next) {
        // The first of two members with the same name wins, which agrees with what PropertyDump
        // shows.
        if (found) return false;
        if (m_element && name.empty()) {
            // Matches even with segments left, so a list of vectors can be addressed as
            // "points.1.x": the element's own value matches first and Leaf then takes "x".
            next = m_at;
        } else if (m_at < End() && !name.empty() && name == m_r.segments[m_at]) {
            next = m_at + 1;
        } else {
            return false;
        }
        found = true;
        return true;
    }

    void WholeRecord(size_t here, const std::function<void(Inspector&)>& body) {
        if (m_r.op == Op::Write) Fail(m_r, here, "a record; set one of its members");
        if (m_r.op == Op::Call) Fail(m_r, here, "a record, not an action");
        // The body runs a second time here if a Resolver has already been through it, so
        // publishing should have no side effects that matter when repeated.
        m_r.result = PropertyDump::Collect(body);
    }

    // Continues at segment `at` inside `body`. An element with nothing left to match is the whole
    // element (read as a record when it published named members).
    void Descend(size_t at, bool elementLevel, const std::function<void(Inspector&)>& body) {
        Resolver sub(m_r, at, elementLevel);
        body(sub);
        if (sub.found) return;
        // Reached for list and map elements that published no own value: with no segments left,
        // their named members are read as one record. Records and references that end the path are
        // handled before they get here.
        if (at == End()) return WholeRecord(at == 0 ? 0 : at - 1, body);
        Fail(m_r, at, NoSuchProperty(body));
    }

    template <class T> void Leaf(std::string_view n, T& v, bool writable) {
        size_t next;
        if (!Match(n, next)) return;
        if (next == End()) return Apply(Here(next), v, writable);
        // Only these types have components, and just one more segment may follow: "position.x"
        // works, "position.x.y" fails at 'x'. The pointer leads into `v` itself, so writing one
        // component leaves the others as they were published.
        if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
            if (next + 1 == End())
                if (float* f = Member(v, m_r.segments[next])) return Apply(next, *f, writable);
        }
        Fail(m_r, next, "a plain value has no member '" + m_r.segments[next] + "'");
    }

    static float* Member(Vec2& v, const std::string& k) {
        return k == "x" ? &v.x : k == "y" ? &v.y : nullptr;
    }
    static float* Member(Vec3& v, const std::string& k) {
        return k == "x" ? &v.x : k == "y" ? &v.y : k == "z" ? &v.z : nullptr;
    }
    static float* Member(Color& c, const std::string& k) {
        return k == "r" ? &c.r : k == "g" ? &c.g : k == "b" ? &c.b : k == "a" ? &c.a : nullptr;
    }

    template <class T> void Apply(size_t here, T& v, bool writable) {
        switch (m_r.op) {
        case Op::Read:
            m_r.result = ToJson(v);
            return;
        case Op::Write:
            if (!writable) Fail(m_r, here, "read-only");
            // FromJson yields a message when the JSON does not fit the type, and nothing on
            // success.
            if (auto err = FromJson(*m_r.value, v)) Fail(m_r, here, *err);
            return;
        case Op::Call:
            Fail(m_r, here, "a value, not an action");
        }
    }

    Request& m_r;
    size_t m_at;
    bool m_element;
};

void Walk(Object& target, Request& r) {
    r.segments = PropertyPath::Split(r.path);
    // Catches "a..b", "a." and ".a" before the target is touched. Later code relies on segments
    // being non-empty, since an empty name marks an element's own value.
    for (size_t i = 0; i < r.segments.size(); ++i)
        if (r.segments[i].empty()) throw InspectError(r.path + ": empty segment");
    if (r.segments.empty()) {
        if (r.op != Op::Read)
            throw InspectError("an empty property path names nothing to " +
                               std::string(r.op == Op::Write ? "set" : "call"));
        r.result = PropertyDump::Collect([&](Inspector& in) { InspectTarget(target, in); });
        return;
    }
    // The target's members are matched from segment 0. The root is not an element level, so an
    // unnamed value published there is passed over.
    Resolver root(r, 0, false);
    InspectTarget(target, root);
    if (!root.found) Fail(r, 0, NoSuchProperty([&](Inspector& in) { InspectTarget(target, in); }));
}

} // namespace

std::vector<std::string> PropertyPath::Split(std::string_view path) {
    std::vector<std::string> out;
    if (path.empty()) return out;
    size_t start = 0;
    while (true) {
        // There is no way to escape a dot, so a map key that contains one cannot be reached by a
        // path. "a." gives {"a", ""}: the last round starts at the end of the text, where substr
        // still yields an empty piece.
        size_t dot = path.find('.', start);
        out.emplace_back(
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

Json PropertyPath::Read(Object& target, std::string_view path) {
    Request r{Op::Read, std::string(path), {}, nullptr, {}, {}};
    Walk(target, r);
    return r.result;
}

void PropertyPath::Write(Object& target, std::string_view path, const Json& value) {
    Request r{Op::Write, std::string(path), {}, &value, {}, {}};
    // The write takes place during the walk, at the moment the member is published, so there is
    // nothing left to do afterwards.
    Walk(target, r);
}

Json PropertyPath::Call(Object& target, std::string_view path, const Json& args) {
    Request r{Op::Call, std::string(path), {}, &args, {}, {}};
    Walk(target, r);
    // Other kinds of member already refuse a call during the walk, so this catches an action that
    // was published without a function.
    if (!r.action) throw InspectError(r.path + ": not an action");
    try {
        return r.action(args);
    } catch (const InspectError&) {
        // Caught ahead of its base class so that an InspectError raised by the action keeps its
        // message and does not get the path put in front a second time.
        throw;
    } catch (const std::exception& e) {
        std::string what = e.what();
        // Argument conversion names the action itself, and the JSON library tags its messages;
        // neither adds anything to the path.
        const std::string& last = r.segments.back();
        // For the path "shop.buy", a message "buy: expected a number" becomes "shop.buy: expected
        // a number". The name goes first so that a library tag standing behind it is found at the
        // start by the next test.
        if (what.rfind(last + ": ", 0) == 0) what.erase(0, last.size() + 2);
        // Cuts up to and including the "] " that closes the tag; a message without that ending is
        // left whole.
        if (what.rfind("[json.exception.", 0) == 0)
            if (size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        throw InspectError(r.path + ": " + what);
    }
}

} // namespace engine::automation
