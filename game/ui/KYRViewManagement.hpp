#pragma once
// The panel manager of a scene: switches from the current panel to another with a fixed sequence of
// hooks and keeps a history for going back. Every operation is class-wide and acts on the live
// manager (none: nothing happens). Singleton discipline: the first manager of a scene wins; a second
// one destroys its own object on creation.
//
// A switch to `view`: if a current panel exists (push it onto the history when `remember`),
// InitIfNeed, WillHide and Hide it; then InitIfNeed, WillShow and Show `view`, which becomes current.
// Showing the current panel again hides and shows it again.
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/KYRView.hpp"

class KYRViewManagement : public engine::Component {
public:
    ENGINE_COMPONENT(KYRViewManagement, engine::Component)

    engine::Ref<KYRView> _startingView;         // shown before the first frame; set in the scene
    std::vector<engine::Ref<KYRView>> _views;   // the panels the typed operations find, in order
    std::vector<engine::Ref<KYRView>> _history; // a stack: the back is the top
    engine::Ref<KYRView> _currentView;          // the panel last shown through the manager

    static KYRViewManagement* Instance();

    static void Show(KYRView* view, bool remember);
    // Switches to every panel of type T in _views, in order (each type is registered once).
    template <class T> static void Show(bool remember) {
        KYRViewManagement* m = Instance();
        if (!m) return;
        // A copy: a panel's hooks may not change the list under the walk.
        std::vector<engine::Ref<KYRView>> views = m->_views;
        for (auto& v : views)
            if (T* typed = dynamic_cast<T*>(v.Get())) Show(typed, remember);
    }
    // The first panel of type T in _views (it may be inactive), or nullptr; nothing is switched.
    template <class T> static T* GetView() {
        KYRViewManagement* m = Instance();
        if (!m) return nullptr;
        for (auto& v : m->_views)
            if (T* typed = dynamic_cast<T*>(v.Get())) return typed;
        return nullptr;
    }
    // Pops the history and shows that panel without remembering; an empty history does nothing.
    static void ShowLast();
    // Show<T> for the type named `typeName` (a panel class or a base of it), for tools and
    // scenarios that name panels by text.
    static void ShowType(std::string_view typeName, bool remember);

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;

private:
    void Switch(KYRView* view, bool remember);
};
