/*
 * Switches panels through one private routine, Switch, which Start, Show and ShowLast all reach,
 * ShowType doing so by way of Show. The static calls first look up the manager stored for the
 * current engine context and do nothing without one. Awake claims that slot, so calls made before
 * it find no manager.
 */
#include "game/ui/KYRViewManagement.hpp"

#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"

namespace {
struct ViewManagementStatics {
    engine::Ref<KYRViewManagement> _instance;
};
} // namespace

KYRViewManagement* KYRViewManagement::Instance() {
    KYRViewManagement* m = engine::ContextLocal<ViewManagementStatics>()._instance.Get();
    return m && !m->IsDestroyed() ? m : nullptr;
}

void KYRViewManagement::Awake() {
    auto& slot = engine::ContextLocal<ViewManagementStatics>()._instance;
    // The IsDestroyed test lets a new manager take the slot from one that is already destroyed but
    // still referenced.
    if (KYRViewManagement* live = slot.Get(); live && live != this && !live->IsDestroyed()) {
        engine::Destroy(&gameObject());
        return;
    }
    slot = this;
}

void KYRViewManagement::Start() {
    // Nothing is current yet at a normal start, so only the show half of Switch runs; an unset
    // starting view leaves the manager without a current panel.
    Switch(_startingView.Get(), false);
}

void KYRViewManagement::Show(KYRView* view, bool remember) {
    if (KYRViewManagement* m = Instance()) m->Switch(view, remember);
}

void KYRViewManagement::Switch(KYRView* view, bool remember) {
    if (!view) return;
    if (KYRView* current = _currentView.Get()) {
        if (remember) _history.emplace_back(current);
        current->InitIfNeed();
        current->WillHide();
        current->Hide();
    }
    view->InitIfNeed();
    view->WillShow();
    view->Show();
    // Assigned after the hooks, so during WillHide, Hide, WillShow and Show _currentView still
    // names the previous panel.
    _currentView = view;
}

void KYRViewManagement::ShowLast() {
    KYRViewManagement* m = Instance();
    if (!m || m->_history.empty()) return;
    // Copied before pop_back, which destroys the stored element.
    engine::Ref<KYRView> last = m->_history.back();
    m->_history.pop_back();
    // Not remembered, so going back does not push the panel being left: with history A, B and C
    // current, the first call shows B and the second shows A. An entry whose reference is empty is
    // dropped without a switch.
    m->Switch(last.Get(), false);
}

void KYRViewManagement::ShowType(std::string_view typeName, bool remember) {
    KYRViewManagement* m = Instance();
    if (!m) return;
    // The walk uses a copy, since hooks run by Show could change _views and invalidate the
    // iteration. Each match is switched to in turn, so the last one ends up current, and with
    // `remember` the earlier matches land in the history.
    std::vector<engine::Ref<KYRView>> views = m->_views;
    for (auto& v : views)
        if (KYRView* view = v.Get(); view && view->IsA(typeName)) Show(view, remember);
}

void KYRViewManagement::Inspect(engine::Inspector& in) {
    engine::Publish(in, "_startingView", _startingView);
    engine::Publish(in, "_views", _views, false);
    engine::Publish(in, "_history", _history, false);
    engine::Publish(in, "_currentView", _currentView);
    engine::PublishAction(in, "ShowLast", [] { ShowLast(); });
    engine::PublishAction(in, "Show",
                          [](std::string typeName, bool remember) { ShowType(typeName, remember); });
}
