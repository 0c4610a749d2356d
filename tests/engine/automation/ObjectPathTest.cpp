/*
 * Checks the lookup from a path of names joined by slashes to an object, and the way back from an
 * object to its path. SetUp builds one small tree that the tests share in shape, with an inactive
 * branch and two roots of the same name. A path need not pick out one object: "Room" gives the
 * first of the two, so the second cannot be reached by that path alone.
 */
#include "engine/automation/ObjectPath.hpp"

#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::automation::FindByPath;
using engine::automation::PathOf;

class ObjectPathTest : public test::EngineFixture {
protected:
    // Canvas/HUD/serviceButton, an inactive Canvas/Menu/close, and two roots named "Room" where only
    // the second has a "Bed".
    void SetUp() override {
        canvas = Make("Canvas");
        hud = Make("HUD", &canvas->transform());
        service = Make("serviceButton", &hud->transform());
        menu = Make("Menu", &canvas->transform());
        close = Make("close", &menu->transform());
        menu->SetActive(false);
        room1 = Make("Room");
        // Gives the first Room a child that is not the Bed, so the search has to look inside it,
        // fail, and move on.
        Make("Door", &room1->transform());
        room2 = Make("Room");
        bed = Make("Bed", &room2->transform());
    }
    engine::GameObject *canvas, *hud, *service, *menu, *close, *room1, *room2, *bed;
};

// Looking up "Room/Bed" fails if the search settles on the first Room. It has to try the next root
// of that name when the rest of the path does not fit.
TEST_F(ObjectPathTest, FindsObjectsByPathIncludingInactiveAndAcrossSameNamedSiblings) {
    struct Case {
        const char* path;
        engine::GameObject* expected;
    };
    const Case cases[] = {
        {"Canvas", canvas},
        {"Canvas/HUD/serviceButton", service},
        {"Canvas/Menu/close", close}, // under an inactive parent
        {"Room", room1},              // the first of two
        {"Room/Bed", bed},            // only the second Room has it
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindByPath(scene(), c.path), c.expected) << c.path;
}

TEST_F(ObjectPathTest, NamesNothingForMissingOrMalformedPaths) {
    // Stray slashes are not tidied away: a leading, doubled or trailing one makes the path name
    // nothing. The last entry differs from a real root only in case, and "deeper" goes past an
    // object with no children.
    for (const char* path : {"", "Nope", "Canvas/Nope", "Canvas/HUD/serviceButton/deeper", "/Canvas",
                             "Canvas//HUD", "Canvas/", "canvas"})
        EXPECT_EQ(FindByPath(scene(), path), nullptr) << '"' << path << '"';
}

TEST_F(ObjectPathTest, SkipsObjectsWaitingToBeDestroyed) {
    // Destroy leaves the object waiting until a frame has run. The lookup must pass over it in
    // that time too, along with the child below it, while its sibling Menu stays reachable.
    engine::Destroy(hud);
    EXPECT_EQ(FindByPath(scene(), "Canvas/HUD/serviceButton"), nullptr);
    Frames(1);
    EXPECT_EQ(FindByPath(scene(), "Canvas/HUD"), nullptr);
    EXPECT_EQ(FindByPath(scene(), "Canvas/Menu"), menu);
}

TEST_F(ObjectPathTest, PathOfAnObjectItsComponentsAndItsTransformAgree) {
    auto* cam = service->AddComponent<engine::Camera>();
    EXPECT_EQ(PathOf(service), "Canvas/HUD/serviceButton");
    EXPECT_EQ(PathOf(cam), "Canvas/HUD/serviceButton");
    EXPECT_EQ(PathOf(&service->transform()), "Canvas/HUD/serviceButton");
    // Null gives an empty path, which FindByPath in turn resolves to nothing.
    EXPECT_EQ(PathOf(nullptr), "");
    // The round trip is made with an object under an inactive parent, so neither direction may
    // depend on being active.
    EXPECT_EQ(FindByPath(scene(), PathOf(close)), close);
}

} // namespace
