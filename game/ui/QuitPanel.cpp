/*
 * Connects two buttons to Quit and Cancel and switches a confirmation box on and off. Visibility
 * is not stored here: IsShown reads it from the box each time. Quit leaves the box as it is and
 * only files a request with the current context.
 */
#include "game/ui/QuitPanel.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "game/services/SoundManager.hpp"

namespace {
void QuitPanelClick() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayClick();
}
} // namespace

void QuitPanel::OnEnable() {
    // A second round of wiring would make one tap run its handler twice.
    if (m_wired) return;
    m_wired = true;
    // The listeners hold a Ref instead of a bare `this` and resolve it at each tap; when it gives
    // null the tap does nothing.
    engine::Ref<QuitPanel> self(this);
    if (engine::Button* b = quitButton.Get())
        b->onClick.AddListener([self] {
            if (QuitPanel* p = self.Get()) p->Quit();
        });
    if (engine::Button* b = cancelButton.Get())
        b->onClick.AddListener([self] {
            if (QuitPanel* p = self.Get()) p->Cancel();
        });
}

void QuitPanel::Show() {
    if (engine::GameObject* box = quitContainer.Get()) box->SetActive(true);
}

bool QuitPanel::IsShown() const {
    const engine::GameObject* box = quitContainer.Get();
    // A missing box counts as not shown.
    return box && box->activeInHierarchy();
}

void QuitPanel::Quit() {
    QuitPanelClick();
    engine::Context::Current().RequestQuit();
}

void QuitPanel::Cancel() {
    QuitPanelClick();
    if (engine::GameObject* box = quitContainer.Get()) box->SetActive(false);
}

void QuitPanel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "quitButton", quitButton);
    engine::Publish(in, "cancelButton", cancelButton);
    engine::Publish(in, "quitContainer", quitContainer);
    engine::PublishComputed(in, "isShown", [this] { return IsShown(); });
    engine::PublishComputed(in, "quitRequested", [] { return engine::Context::Current().QuitRequested(); });
}
