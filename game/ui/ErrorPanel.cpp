/*
 * Pairs the base view's show and hide steps with switching the whole object, and writes the
 * message line into its label.
 */
#include "game/ui/ErrorPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Label.hpp"

void ErrorPanel::Show() {
    KYRView::Show();
    gameObject().SetActive(true);
}

void ErrorPanel::Hide() {
    KYRView::Hide();
    gameObject().SetActive(false);
}

void ErrorPanel::UpdateErrorText(const std::string& text) {
    // An unset label drops the message; the text is shown as given, without translation.
    if (engine::Label* l = errorText.Get()) l->text = text;
}

void ErrorPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "errorText", errorText);
    engine::PublishAction(in, "UpdateErrorText", [this](std::string text) { UpdateErrorText(text); });
}
