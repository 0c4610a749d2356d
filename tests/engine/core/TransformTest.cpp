#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.hpp"

namespace {

using engine::GameObject;
using engine::Transform;

class Transforms : public test::EngineFixture {
protected:
    // Every child of `parent` (and every root of the scene) reports the place it stands at.
    void ExpectIndicesMatchPlaces(const Transform& parent) {
        for (size_t i = 0; i < parent.childCount(); ++i)
            EXPECT_EQ(parent.GetChild(i)->GetSiblingIndex(), i) << parent.GetChild(i)->gameObject().name();
        const auto& roots = scene().roots();
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_EQ(roots[i]->GetSiblingIndex(), i) << roots[i]->gameObject().name();
    }
};

// The sibling index follows every change of the lists after it was asked: a sibling destroyed or
// moved away before it, a transform moved in, a root made a child and back.
TEST_F(Transforms, SiblingIndexFollowsEveryChangeOfTheList) {
    GameObject* parent = Make("parent");
    engine::Ref<GameObject> parentRef(parent);
    GameObject* other = Make("other");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 5; ++i)
        kids.push_back(Make("kid" + std::to_string(i), &parent->transform()));
    ExpectIndicesMatchPlaces(parent->transform());

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the first child destroyed", [&] { engine::Destroy(kids[0]); }},
        {"a middle child moved to another parent",
         [&] { kids[2]->transform().SetParent(&other->transform()); }},
        {"a child added", [&] { Make("late", &parent->transform()); }},
        {"a root made a child", [&] { other->transform().SetParent(&parent->transform()); }},
        {"and a root again, last", [&] { other->transform().SetParent(nullptr); }},
        {"a root before it destroyed", [&] { engine::Destroy(parent); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Frames(1); // destruction takes effect at the end of the frame
        if (GameObject* p = parentRef.Get()) ExpectIndicesMatchPlaces(p->transform());
        ExpectIndicesMatchPlaces(other->transform());
    }
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(other->transform().GetSiblingIndex(), 0u) << "the only root left";
}

} // namespace
