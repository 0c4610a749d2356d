#include <gtest/gtest.h>

#include "engine/core/Object.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

class Refs : public test::EngineFixture {};

// A Ref resolves through the context bound to the thread: destroyed objects read as null in their
// own context even after their slot is taken again, and a nested context's objects are its own
// (handles of two contexts may coincide) until its scope ends.
TEST_F(Refs, ResolveInTheBoundContextAndReadNullOnceDestroyed) {
    GameObject* kept = Make("kept");
    GameObject* doomed = Make("doomed");
    Ref<GameObject> keptRef(kept), doomedRef(doomed);
    engine::Destroy(doomed);
    EXPECT_EQ(doomedRef.Get(), doomed) << "destroy is deferred to the end of the frame";
    Frames(1);
    EXPECT_EQ(doomedRef.Get(), nullptr);
    EXPECT_TRUE(doomedRef == nullptr);

    GameObject* reuser = Make("reuser"); // may take the freed slot, with a new generation
    Ref<GameObject> reuserRef(reuser);
    EXPECT_EQ(doomedRef.Get(), nullptr);
    EXPECT_EQ(reuserRef.Get(), reuser);

    {
        engine::Engine other;
        engine::Context::Scope inner(other.context());
        EXPECT_EQ(keptRef.Get(), nullptr) << "no such object in the other context yet";
        other.context().Scenes().Register(0, "Other", [](engine::Scene&) {});
        other.context().Scenes().LoadSceneNow(0);
        std::vector<GameObject*> made;
        for (int i = 0; i < 4; ++i)
            made.push_back(other.context().Scenes().Current().CreateGameObject("o"));
        for (GameObject* o : made)
            EXPECT_EQ(Ref<GameObject>(o).Get(), o);
        EXPECT_NE(keptRef.Get(), kept) << "the outer context's object is not reached from here";
        {
            engine::Context::Scope back(engine.context());
            EXPECT_EQ(keptRef.Get(), kept) << "a scope nested again binds the outer table";
        }
        EXPECT_EQ(Ref<GameObject>(made[0]).Get(), made[0]) << "and its end restores the inner one";
    }
    EXPECT_EQ(keptRef.Get(), kept);
    EXPECT_EQ(reuserRef.Get(), reuser);
    EXPECT_EQ(doomedRef.Get(), nullptr);
}

} // namespace
