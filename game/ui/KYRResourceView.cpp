/*
 * Loads a template by path from the InitView hook, so the base class's initialisation decides
 * when; the inspector shows its name, or an empty string while there is none.
 */
#include "game/ui/KYRResourceView.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"

void KYRResourceView::InitView() {
    view = engine::Resources::LoadTemplate(pathResource);
}

void KYRResourceView::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "pathResource", pathResource);
    engine::PublishComputed(in, "view", [this] { return view ? view->name : std::string(); });
}
