#pragma once
// Publishing a component's properties and operations to the automation inspector.
//
// A component overrides `void Inspect(Inspector& in)` and lists its fields under their design
// names:
//
//   void KYRPlayer::Inspect(engine::Inspector& in) {
//       engine::Publish(in, "roomId", roomId);
//       engine::Publish(in, "money", money);
//       engine::Publish(in, "playerSetting", playerSetting);   // a record with its own Inspect
//       engine::PublishAction(in, "BeAttached", [this](float d) { BeAttached(d); });
//   }
//
// The inspector is a visitor: the scenario runner and the scene dump walk the published tree to
// read, write or call one dotted path ("listItemCore.0.core.health"). Values travel as JSON:
// numbers, bools, text, enums by name, references as the target's object path, lists, maps.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

using Json = nlohmann::json;

class Inspector {
public:
    virtual ~Inspector() = default;
    // Plain values; `writable` false publishes them read-only.
    virtual void Value(std::string_view name, bool& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, int& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, int64_t& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, uint64_t& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, float& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, double& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, std::string& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, Vec2& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, Vec3& v, bool writable = true) = 0;
    virtual void Value(std::string_view name, Color& v, bool writable = true) = 0;
    // An enumeration stored as int, read and written by the names in `names` (index = value).
    virtual void Enum(std::string_view name, int& v, const char* const* names, size_t count,
                      bool writable) = 0;
    // A value computed on read (read-only).
    virtual void Computed(std::string_view name, const std::function<Json()>& get) = 0;
    // A nested record whose members `body` publishes.
    virtual void Record(std::string_view name, const std::function<void(Inspector&)>& body) = 0;
    // A list; `element` publishes element i (a single member with an empty name is the element's
    // value itself).
    virtual void List(std::string_view name, size_t count,
                      const std::function<void(size_t, Inspector&)>& element) = 0;
    // A map by text key.
    virtual void Map(std::string_view name, const std::vector<std::string>& keys,
                     const std::function<void(const std::string&, Inspector&)>& element) = 0;
    // A reference to a scene object, component or transform (nullptr: none). Read as the target's
    // path; a dotted path continues into the target's own published properties.
    virtual void Reference(std::string_view name, Object* target) = 0;
    // An operation callable with JSON arguments (an array); returns JSON (null for none).
    virtual void Action(std::string_view name, const std::function<Json(const Json& args)>& fn) = 0;
};

// Names of an enumeration's values, for Publish. Specialise with
//   template <> struct EnumNames<MyEnum> { static constexpr std::array names{"A", "B"}; };
template <class E> struct EnumNames;

namespace detail {
template <class T, class = void> struct HasInspect : std::false_type {};
template <class T>
struct HasInspect<T, std::void_t<decltype(std::declval<T&>().Inspect(std::declval<Inspector&>()))>>
    : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsSmartPtr : std::false_type {};
template <class T, class D> struct IsSmartPtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T> struct IsSmartPtr<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

template <class T> void Publish(Inspector& in, std::string_view name, T& v, bool writable = true) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, int64_t> ||
                  std::is_same_v<U, uint64_t> || std::is_same_v<U, float> || std::is_same_v<U, double> ||
                  std::is_same_v<U, std::string> || std::is_same_v<U, Vec2> || std::is_same_v<U, Vec3> ||
                  std::is_same_v<U, Color>) {
        in.Value(name, v, writable);
    } else if constexpr (std::is_enum_v<U>) {
        constexpr auto& names = EnumNames<U>::names;
        int raw = static_cast<int>(v);
        in.Enum(name, raw, names.data(), names.size(), writable);
        v = static_cast<U>(raw);
    } else if constexpr (detail::IsRef<U>::value) {
        in.Reference(name, v.Get());
    } else if constexpr (std::is_pointer_v<U>) {
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        if constexpr (std::is_base_of_v<Object, P>) {
            in.Reference(name, v);
        } else {
            in.Record(name, [p = v](Inspector& r) {
                if (p) p->Inspect(r);
            });
        }
    } else if constexpr (detail::IsSmartPtr<U>::value) {
        auto* p = v.get();
        using P = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
        if constexpr (std::is_base_of_v<Object, P>) {
            in.Reference(name, p);
        } else {
            in.Record(name, [p](Inspector& r) {
                if (p) p->Inspect(r);
            });
        }
    } else if constexpr (detail::IsVector<U>::value) {
        in.List(name, v.size(), [&v, writable](size_t i, Inspector& e) {
            if constexpr (std::is_same_v<typename U::value_type, bool>) {
                bool b = v[i];
                Publish(e, "", b, writable);
                v[i] = b;
            } else {
                Publish(e, "", v[i], writable);
            }
        });
    } else if constexpr (detail::IsStringMap<U>::value) {
        std::vector<std::string> keys;
        keys.reserve(v.size());
        for (auto& kv : v)
            keys.push_back(kv.first);
        in.Map(name, keys,
               [&v, writable](const std::string& k, Inspector& e) { Publish(e, "", v.at(k), writable); });
    } else if constexpr (detail::HasInspect<U>::value) {
        in.Record(name, [&v](Inspector& r) { v.Inspect(r); });
    } else {
        static_assert(sizeof(U) == 0, "Publish: unsupported field type");
    }
}

// A read-only value computed from a getter.
template <class F> void PublishComputed(Inspector& in, std::string_view name, F&& get);

} // namespace engine
