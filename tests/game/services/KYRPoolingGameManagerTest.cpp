/*
 * Exercises an object pool: objects are requested for a template, returned at once or after a
 * delay, and requested again. Each case starts with a new pool and two registered templates, one
 * of which carries a component that counts its wake-ups and enables. Results are read from the
 * pool's containers and from the item component on the pooled objects, while simulated time is
 * advanced to let delayed returns fall due.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "game/services/KYRPoolingGameItem.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "support/EngineFixture.hpp"

namespace {

// Attached by the "spark" template's builder, so the counts show whether an object was woken once
// or again, and under which parent.
struct Marker : engine::Component {
    ENGINE_COMPONENT(Marker, engine::Component)
    int enables = 0;
    int awakes = 0;
    engine::Transform* parentAtAwake = nullptr;
    void Awake() override {
        ++awakes;
        parentAtAwake = transform().parent();
    }
    void OnEnable() override { ++enables; }
};

class Pool : public test::EngineFixture {
protected:
    Pool() {
        pool = Make("Pool")->AddComponent<KYRPoolingGameManager>();
        effect = engine.context().Templates().Register(
            "Effects/spark", [](engine::GameObject& root) { root.AddComponent<Marker>(); });
        other = engine.context().Templates().Register("Effects/smoke", {});
    }
    // Idle takes three things together: inactive, not marked as in use, and parented to the pool
    // itself. The object must carry a KYRPoolingGameItem, since the pointer is not checked.
    bool Idle(engine::GameObject* go) {
        auto* item = go->GetComponent<KYRPoolingGameItem>();
        return !go->activeSelf() && !item->isUsing && go->transform().parent() == &pool->transform();
    }
    KYRPoolingGameManager* pool = nullptr;
    const engine::Template* effect = nullptr;
    const engine::Template* other = nullptr;
};

TEST_F(Pool, ReusesIdleObjectsFirstInFirstOutPerTemplate) {
    engine::GameObject* parent = Make("Parent");
    // An offset parent makes the position check meaningful: a local position of zero must come out
    // as 3, 4, 0 in the world.
    parent->transform().SetPosition({3, 4, 0});
    engine::GameObject* a = pool->GenerateObject(effect, &parent->transform());
    engine::GameObject* b = pool->GenerateObject(effect, nullptr);
    ASSERT_NE(a, b) << "no idle object: two requests make two objects";
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_EQ(a->transform().position(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(a->GetComponent<KYRPoolingGameItem>()->key, effect->id);

    pool->DestroyObject(a);
    pool->DestroyObject(b);
    EXPECT_TRUE(Idle(a));
    EXPECT_TRUE(Idle(b));
    EXPECT_NE(pool->GenerateObject(other, nullptr), a) << "another template never gets them";

    // Spoils the scale while the object is idle, so the checks below prove that handing it out
    // resets the transform.
    a->transform().SetLocalScale({5, 5, 5});
    engine::GameObject* again = pool->GenerateObject(effect, &parent->transform());
    EXPECT_EQ(again, a) << "the one returned first comes back first";
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(again->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    // The second object returned is the second handed out, which leaves nothing idle, and hashSet
    // must then be empty.
    EXPECT_EQ(pool->GenerateObject(effect, nullptr), b);
    EXPECT_EQ(pool->hashSet.size(), 0u);
}

TEST_F(Pool, PrewarmedObjectsAreHandedOutWithoutMakingAnyAndWakeThen) {
    pool->Prewarm(effect, 2);
    // The count is a target for the idle total and not an amount to add: asking for 2 twice leaves
    // 2, not 4.
    pool->Prewarm(effect, 2); // the pool holds two already: nothing more is made
    pool->Prewarm(nullptr, 3);
    EXPECT_EQ(pool->IdleCount(effect), 2);
    EXPECT_EQ(pool->IdleCount(other), 0);
    // Taken after the prewarming, so the parent made next accounts for the single extra object and
    // both requests must be served from stock.
    const size_t objects = scene().ObjectCount();
    engine::GameObject* parent = Make("Parent");
    engine::GameObject* a = pool->GenerateObject(effect, &parent->transform());
    engine::GameObject* b = pool->GenerateObject(effect, nullptr);
    EXPECT_EQ(scene().ObjectCount(), objects + 1) << "only the parent is new";
    ASSERT_NE(a, b);
    for (engine::GameObject* go : {a, b}) {
        auto* marker = go->GetComponent<Marker>();
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_EQ(marker->awakes, 1) << "woken when handed out, not while idle";
        EXPECT_EQ(marker->enables, 1);
        EXPECT_EQ(go->GetComponent<KYRPoolingGameItem>()->key, effect->id);
    }
    EXPECT_EQ(a->GetComponent<Marker>()->parentAtAwake, &parent->transform()) << "wakes where it is used";
    pool->DestroyObject(a);
    EXPECT_TRUE(Idle(a));
    EXPECT_EQ(pool->IdleCount(effect), 1);
    // This request takes back the one idle object. The next finds none and has to create one,
    // which must also wake exactly once.
    pool->GenerateObject(effect, nullptr);
    EXPECT_EQ(pool->GenerateObject(effect, nullptr)->GetComponent<Marker>()->awakes, 1)
        << "beyond the prewarmed ones the pool makes new objects as before";
}

TEST_F(Pool, ReturningTwiceChangesNothing) {
    engine::GameObject* a = pool->GenerateObject(effect, nullptr);
    pool->DestroyObject(a);
    pool->DestroyObject(a);
    // Idle objects are listed under the template id written as a decimal string. A second entry
    // for the same object would hand it to two users, which the two requests below would reveal.
    EXPECT_EQ(pool->CategoryList.at(std::to_string(effect->id)).size(), 1u);
    EXPECT_EQ(pool->GenerateObject(effect, nullptr), a);
    EXPECT_NE(pool->GenerateObject(effect, nullptr), a);
}

TEST_F(Pool, DelayedReturnLatestCallWins) {
    engine::GameObject* a = pool->GenerateObject(effect, nullptr);
    pool->DestroyObject(a, 2.0f);
    // The shorter delay replaces the longer: the object is still out at 0.45 s and back by 0.55 s.
    pool->DestroyObject(a, 0.5f);
    EXPECT_TRUE(a->GetComponent<KYRPoolingGameItem>()->isWaitingForDestroy);
    Seconds(0.45);
    EXPECT_TRUE(a->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(Idle(a));

    engine::GameObject* b = pool->GenerateObject(effect, nullptr);
    ASSERT_EQ(b, a);
    // The waiting flag has to be cleared by the time the object is reused, or the new user would
    // get one that still looks due for return.
    EXPECT_FALSE(b->GetComponent<KYRPoolingGameItem>()->isWaitingForDestroy);
    pool->DestroyObject(b, 0.5f);
    // Now the longer delay comes second. At 1 s the dropped 0.5 s timer would already have fired,
    // and by 2.1 s the 2 s one has.
    pool->DestroyObject(b, 2.0f);
    Seconds(1);
    EXPECT_TRUE(b->activeSelf()) << "the later, longer delay replaced the shorter one";
    Seconds(1.1);
    EXPECT_TRUE(Idle(b));
}

TEST_F(Pool, EarlyReturnCancelsTheTimerAndAReusedObjectIsNotTakenBack) {
    engine::GameObject* a = pool->GenerateObject(effect, nullptr);
    pool->DestroyObject(a, 1.0f);
    pool->DestroyObject(a);
    EXPECT_TRUE(Idle(a));
    engine::GameObject* again = pool->GenerateObject(effect, nullptr);
    ASSERT_EQ(again, a);
    // Runs past the one-second delay set in the object's previous use. A surviving timer would
    // take it from its new user here.
    Seconds(1.5);
    EXPECT_TRUE(again->activeSelf()) << "the old timer died with the early return";
    EXPECT_TRUE(again->GetComponent<KYRPoolingGameItem>()->isUsing);
}

TEST_F(Pool, TimedReturnsWaitWhileThePauseHolds) {
    engine::GameObject* a = pool->GenerateObject(effect, nullptr);
    pool->DestroyObject(a, 0.5f);
    // The delay runs on scaled time, so two seconds at scale zero use up none of the 0.5 s.
    engine::Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_TRUE(a->activeSelf());
    engine::Time::SetTimeScale(1);
    Seconds(0.6);
    EXPECT_TRUE(Idle(a));
}

TEST_F(Pool, ReturningAParentReturnsItsPendingChildrenAndCarriesTheOthers) {
    engine::GameObject* view = pool->GenerateObject(other, nullptr);
    engine::GameObject* pending = pool->GenerateObject(effect, &view->transform());
    engine::GameObject* attached = pool->GenerateObject(effect, &view->transform());
    pool->DestroyObject(pending, 5.0f);
    // Remembered so that a brief reactivation during the return shows up as an extra enable.
    const int enablesBefore = pending->GetComponent<Marker>()->enables;

    pool->DestroyObject(view);
    EXPECT_TRUE(Idle(view));
    EXPECT_TRUE(Idle(pending)) << "a child waiting for its timed return goes back at once";
    EXPECT_EQ(attached->transform().parent(), &view->transform()) << "a child in use travels with its parent";
    EXPECT_TRUE(attached->GetComponent<KYRPoolingGameItem>()->isUsing);
    EXPECT_EQ(pending->GetComponent<Marker>()->enables, enablesBefore)
        << "returned without waking on the way";
    // Passes the child's original five-second delay to show that the timer cancelled by the early
    // return does no harm later.
    Seconds(6);
    EXPECT_TRUE(Idle(pending));
}

TEST_F(Pool, ObjectNotMadeByThePoolIsDestroyed) {
    engine::GameObject* stray = Make("Stray");
    // The Ref turns false once its object is gone, where the raw pointer would be left dangling.
    engine::Ref<engine::GameObject> ref(stray);
    pool->DestroyObject(stray);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Pool, SecondPoolInTheSceneRemovesItself) {
    engine::GameObject* second = Make("Pool2");
    engine::Ref<engine::GameObject> ref(second);
    second->AddComponent<KYRPoolingGameManager>();
    EXPECT_EQ(KYRPoolingGameManager::Instance(), pool);
    // The extra pool's whole object is gone after a frame, while Instance keeps naming the first
    // pool throughout.
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(KYRPoolingGameManager::Instance(), pool);
}

TEST_F(Pool, IdleObjectDestroyedElsewhereIsForgotten) {
    engine::GameObject* a = pool->GenerateObject(effect, nullptr);
    pool->DestroyObject(a);
    // The object dies while the pool still lists it as idle. The next request has to skip the dead
    // entry, drop it from hashSet and deliver a live object.
    engine::Destroy(a);
    Frames(1);
    engine::GameObject* fresh = pool->GenerateObject(effect, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_TRUE(pool->hashSet.empty());
}

} // namespace
