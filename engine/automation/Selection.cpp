/*
 * Turns the JSON select of a scenario step into a live object or component. Selector::Parse checks
 * the form and settles on one of three kinds, then Select resolves that kind against the scene.
 * Bindings, passed in by the caller, carry a result to a later "ref", so the select that binds a
 * name has to run before the one that uses it. A malformed select throws, while a well-formed one
 * that finds nothing returns nullopt and a reason.
 */
#include "engine/automation/Selection.hpp"

#include <stdexcept>

#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/PropertyPath.hpp"
#include "engine/automation/ValueCompare.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine::automation {

Object* Selected::Target() const {
    // A non-zero handle index means a component was selected. Its own reference then decides the
    // result, so a component that is gone gives nullptr rather than falling back to its object.
    if (component.GetHandle().index != 0) return component.Get();
    return object.Get();
}

GameObject* Selected::Owner() const {
    return object.Get();
}

namespace {

[[noreturn]] void Bad(const std::string& reason) {
    throw std::invalid_argument(reason);
}

const std::string& RequireText(const Json& j, const char* key) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        Bad(std::string("\"") + key + "\": expected a non-empty string, got " + Brief(j));
    return j.get_ref<const std::string&>();
}

// Every `where` entry has to match, so an empty filter accepts any component. A property that
// cannot be read counts as a mismatch instead of ending the search, since another subclass in the
// scene may have it.
bool ComponentMatches(Component& c, const Json& where, std::string& firstError) {
    for (auto it = where.begin(); it != where.end(); ++it) {
        try {
            if (!SameValue(PropertyPath::Read(c, it.key()), *it)) return false;
        } catch (const InspectError& e) {
            // `firstError` is shared by the whole search, so the first failed read is the one
            // reported.
            if (firstError.empty()) firstError = e.what();
            return false;
        }
    }
    return true;
}

} // namespace

Selector Selector::Parse(const Json& j) {
    Selector s;
    if (j.is_string()) {
        // `kind` is already Path by default, so the plain string form needs no more than the text.
        s.path = RequireText(j, "select");
        return s;
    }
    if (!j.is_object()) Bad("expected a path or an object, got " + Brief(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "path") {
            s.path = RequireText(*it, "path");
        } else if (k == "component") {
            s.component = RequireText(*it, "component");
        } else if (k == "where") {
            if (!it->is_object()) Bad("\"where\": expected an object of property: value, got " + Brief(*it));
            for (auto w = it->begin(); w != it->end(); ++w)
                if (w.key().empty()) Bad("\"where\": empty property name");
            s.where = *it;
        } else if (k == "index") {
            // Only JSON integers pass: 1.0 is refused, although it is a whole number.
            if (!it->is_number_integer() || it->get<int64_t>() < 0)
                Bad("\"index\": expected a whole number >= 0, got " + Brief(*it));
            s.index = it->get<size_t>();
        } else if (k == "ref") {
            s.ref = RequireText(*it, "ref");
        } else if (k == "as") {
            s.as = RequireText(*it, "as");
        } else {
            Bad("unknown key \"" + k + "\" in select (expected path, component, where, index, as or ref)");
        }
    }
    if (!s.ref.empty()) {
        // A ref returns an existing result as it is, so even "as" is refused beside it.
        if (j.size() != 1) Bad("\"ref\" stands alone in a select");
        s.kind = Kind::Ref;
        return s;
    }
    // With both "path" and "component" the path decides the kind, and the component only narrows
    // the result.
    if (!s.path.empty()) {
        if (j.contains("where") || j.contains("index"))
            Bad("\"where\" and \"index\" go with \"component\", not \"path\"");
        s.kind = Kind::Path;
        return s;
    }
    if (s.component.empty()) Bad("a select needs \"path\", \"component\" or \"ref\"");
    s.kind = Kind::Component;
    return s;
}

std::string Selector::Describe() const {
    switch (kind) {
    case Kind::Ref:
        return "ref " + ref;
    case Kind::Path:
        return component.empty() ? path : path + " (" + component + ")";
    case Kind::Component: {
        std::string d = component;
        if (!where.empty()) {
            d += "{";
            bool first = true;
            for (auto it = where.begin(); it != where.end(); ++it) {
                d += (first ? "" : ", ") + it.key() + "=" + Brief(*it, 40);
                first = false;
            }
            d += "}";
        }
        // Index 0 is the default and is left out, so "[2]" in a message means the third match.
        if (index) d += "[" + std::to_string(index) + "]";
        return d;
    }
    }
    return "?";
}

std::optional<Selected> Select(const Selector& s, Scene& scene, Bindings& bindings, std::string& error) {
    Selected out;
    switch (s.kind) {
    case Selector::Kind::Ref: {
        const Selected* b = bindings.Find(s.ref);
        if (!b) {
            error = "nothing is bound to \"" + s.ref + "\"";
            return std::nullopt;
        }
        // An owner can still resolve while it is marked destroyed, so both states are checked.
        if (!b->Target() || (b->Owner() && b->Owner()->IsDestroyed())) {
            error = "what \"" + s.ref + "\" named has been destroyed";
            return std::nullopt;
        }
        return *b;
    }
    case Selector::Kind::Path: {
        GameObject* g = FindByPath(scene, s.path);
        if (!g) {
            error = "no object at path \"" + s.path + "\"";
            return std::nullopt;
        }
        out.object = g;
        if (!s.component.empty()) {
            Component* found = nullptr;
            // The first live component of the type wins; a path select has no index to reach a
            // second one.
            for (const auto& c : g->components())
                if (!c->IsDestroyed() && c->IsA(s.component)) {
                    found = c.get();
                    break;
                }
            if (!found) {
                error = "\"" + s.path + "\" has no " + s.component + " component";
                return std::nullopt;
            }
            out.component = found;
        }
        break;
    }
    case Selector::Kind::Component: {
        size_t seenOfType = 0, matched = 0;
        std::string whereError;
        Component* found = nullptr;
        scene.ForEachObject(
            [&](GameObject& g) {
                // The callback cannot stop the walk, so after a hit the remaining objects are
                // skipped here.
                if (found || g.IsDestroyed()) return;
                for (const auto& c : g.components()) {
                    if (c->IsDestroyed() || !c->IsA(s.component)) continue;
                    ++seenOfType;
                    if (!ComponentMatches(*c, s.where, whereError)) continue;
                    // `matched` is compared before it grows: with index 2 the first two matches
                    // compare as 0 and 1, and the third is taken.
                    if (matched++ == s.index) {
                        found = c.get();
                        return;
                    }
                }
            },
            true);
        // Without a hit the walk has covered the whole scene, so both counts are complete. Three
        // components of which one matches, with index 1, give "only 1 ... match; index 1 is out of
        // range".
        if (!found) {
            if (seenOfType == 0)
                error = "no " + s.component + " component in the scene";
            else if (matched == 0)
                error = "none of the " + std::to_string(seenOfType) + " " + s.component +
                        " components matches the where filter";
            else
                error = "only " + std::to_string(matched) + " " + s.component +
                        " component(s) match; index " + std::to_string(s.index) + " is out of range";
            if (!whereError.empty()) error += " (" + whereError + ")";
            return std::nullopt;
        }
        out.object = &found->gameObject();
        out.component = found;
        break;
    }
    }
    // Reached only on success, so a failed select leaves an earlier binding of the same name in
    // place, while a successful one replaces it.
    if (!s.as.empty()) bindings.Bind(s.as, out);
    return out;
}

} // namespace engine::automation
