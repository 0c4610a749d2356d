#include "engine/render/CollectDrawList.hpp"

#include "engine/core/DrawList.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

void CollectDrawList(Scene& scene, DrawList& out) {
    scene.ForEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (auto* d = dynamic_cast<Drawable*>(c.get())) d->Draw(out);
            }
        },
        false);
}

} // namespace engine
