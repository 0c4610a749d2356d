/*
 * Walks an object along a planned grid path. MoveToObject asks the path finder for a plan, and the
 * MoveFollowPath routine then alternates between stepping onto one point and probing the one after
 * it. The inspector action enters through the same MoveToObject, after turning an object path into
 * a transform.
 */
#include "game/ai/KYRAIMove.hpp"

#include <stdexcept>

#include "engine/automation/ObjectPath.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/ai/PathStep.hpp"

void KYRAIMove::MoveToObject(engine::Transform* target) {
    KYRGridAStarFinding* finder = finding.Get();
    if (!finder || !target) return;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 to = target->position();
    std::vector<engine::Vec3> path = finder->FindMovePath(from, to, {"Wall", "Building"});
    if (path.empty()) path = finder->FindMovePath(from, to, {"Wall"});
    _paths = path;
    // The routine gets its own list of points, so a later call that overwrites `_paths` does not
    // change a walk already under way.
    StartRoutine(MoveFollowPath(std::move(path)));
}

bool KYRAIMove::Occupied(engine::Vec3 point) {
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(point.xy(), kProbeRadius))
        if (!c->CompareTag("Wall")) return true;
    return false;
}

engine::Routine KYRAIMove::MoveFollowPath(std::vector<engine::Vec3> paths) {
    // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty path.
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        while (!path_step::StepTowards(transform(), paths[i], speed * engine::Time::DeltaTime()))
            co_await engine::EndOfFrame();
        while (Occupied(paths[i + 1]))
            co_await engine::WaitForSeconds(kProbeInterval);
    }
}

void KYRAIMove::Inspect(engine::Inspector& in) {
    engine::Publish(in, "finding", finding);
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "_paths", _paths, false);
    // MoveToObject [path of the target object in this object's scene].
    engine::PublishAction(in, "MoveToObject", [this](std::string path) {
        engine::GameObject* target = engine::automation::FindByPath(gameObject().scene(), path);
        if (!target) throw std::invalid_argument("MoveToObject: no object at \"" + path + "\"");
        MoveToObject(&target->transform());
    });
}
