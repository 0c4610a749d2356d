/*
 * Both ways of registering a panel, with a callback or with a button, end up as one stored closure
 * that reports whether it did anything. A back press picks the active entry drawn last and runs
 * its closure; the fallback runs only when no entry is active. Panels and buttons are kept as Refs
 * and resolved at each press, so one that no longer exists is passed over.
 */
#include "game/ui/BackNavigation.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"

namespace {

// Sibling indices from the scene root down to `go`: compares as a depth-first walk meets objects.
std::vector<size_t> ScenePath(const engine::GameObject& go) {
    std::vector<size_t> out;
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        out.push_back(t->GetSiblingIndex());
    // The walk climbs from the object to its root, so the indices come out deepest first; the
    // comparison needs the root's index first.
    std::reverse(out.begin(), out.end());
    return out;
}

// Whether `a` is drawn below `b`.
bool Below(const engine::GameObject& a, const engine::GameObject& b) {
    const engine::Canvas* ca = a.GetComponentInParent<engine::Canvas>();
    const engine::Canvas* cb = b.GetComponentInParent<engine::Canvas>();
    if (ca && cb && ca != cb) return engine::Canvas::DrawsBelow(*ca, *cb);
    // Vectors compare lexicographically: {0, 2} comes before its child {0, 2, 0}, and {0, 2, 5}
    // before {0, 3}.
    return ScenePath(a) < ScenePath(b);
}

} // namespace

void BackNavigation::AddPanel(engine::GameObject* panel, std::function<void()> close) {
    m_entries.push_back({engine::Ref<engine::GameObject>(panel), [close = std::move(close)] {
                             if (close) close();
                             return static_cast<bool>(close);
                         }});
}

void BackNavigation::AddPanel(engine::GameObject* panel, engine::Button* button) {
    m_entries.push_back({engine::Ref<engine::GameObject>(panel), [b = engine::Ref<engine::Button>(button)] {
                             engine::Button* button = b.Get();
                             return button && button->IsInteractable() && button->Tap();
                         }});
}

engine::GameObject* BackNavigation::TopPanel() const {
    engine::GameObject* top = nullptr;
    for (const Entry& e : m_entries) {
        engine::GameObject* go = e.panel.Get();
        if (go && go->activeInHierarchy() && (!top || Below(*top, *go))) top = go;
    }
    return top;
}

bool BackNavigation::OnBack() {
    if (engine::GameObject* top = TopPanel()) {
        // The first entry registered for the top panel decides. Its false is returned as it is:
        // neither a panel underneath nor the fallback is tried.
        for (Entry& e : m_entries)
            if (e.panel.Get() == top) return e.close();
        return false;
    }
    return fallback && fallback();
}

void BackNavigation::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "topPanel", [this] {
        engine::GameObject* top = TopPanel();
        return top ? top->Path() : std::string();
    });
    engine::PublishAction(in, "OnBack", [this] { OnBack(); });
}
