#pragma once
// EngineFixture plus one-line builders of collider objects, for tests that need walls, doors and
// items in the physics world.
#include <cctype>
#include <string>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "support/EngineFixture.hpp"

namespace test {

class PhysicsFixture : public EngineFixture {
protected:
    // An object at `center` with a box collider of full size `size`.
    engine::BoxCollider2D* Box(const std::string& name, engine::Vec2 center, engine::Vec2 size, int layer = 0,
                               const std::string& tag = "Untagged", engine::Transform* parent = nullptr) {
        engine::GameObject* go = Place(name, center, layer, tag, parent);
        return go->AddComponentWith<engine::BoxCollider2D>(
            [&](engine::BoxCollider2D& b) { b.SetSize(size); });
    }
    engine::CircleCollider2D* Circle(const std::string& name, engine::Vec2 center, float radius,
                                     int layer = 0, const std::string& tag = "Untagged",
                                     engine::Transform* parent = nullptr) {
        engine::GameObject* go = Place(name, center, layer, tag, parent);
        return go->AddComponentWith<engine::CircleCollider2D>(
            [&](engine::CircleCollider2D& c) { c.SetRadius(radius); });
    }
    // Names a layer and returns its index.
    static int NamedLayer(int index, const std::string& name) {
        engine::Layers::SetName(index, name);
        return index;
    }

private:
    engine::GameObject* Place(const std::string& name, engine::Vec2 center, int layer, const std::string& tag,
                              engine::Transform* parent) {
        engine::GameObject* go = Make(name, parent);
        go->transform().SetPosition(center);
        go->SetLayer(layer);
        go->SetTag(tag);
        return go;
    }
};

// Test name from a table row's `name` field, for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <class Info> std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};

} // namespace test
