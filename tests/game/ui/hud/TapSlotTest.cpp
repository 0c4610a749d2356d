// One tap handler per button: choosing the same handler again keeps its one listener (a tap then
// runs it once), another choice replaces it, none removes it, a button set late is wired at the
// next choice, and a listener does nothing once its owner is gone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/hud/TapSlot.hpp"
#include "support/EngineFixture.hpp"

namespace {

class TapOwner : public engine::Component {
public:
    ENGINE_COMPONENT(TapOwner, engine::Component)
    engine::Ref<engine::Button> button;
    int free = 0, ads = 0;
    void OnFree() { ++free; }
    void OnAds() { ++ads; }
    hud::TapSlot slot{button, this, &TapOwner::OnFree, &TapOwner::OnAds};
};

class TapSlotTest : public test::EngineFixture {
protected:
    engine::Button* NewButton() {
        engine::GameObject* go = Make("button");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
};

TEST_F(TapSlotTest, OneListenerForTheChosenHandler) {
    TapOwner* owner = Make("owner")->AddComponent<TapOwner>();
    engine::Button* b = NewButton();
    owner->button = b;
    struct Step {
        hud::Tap set;
        size_t listeners;
        int free, ads; // counts after one tap
    };
    const Step steps[] = {
        {hud::Tap::Free, 1, 1, 0}, {hud::Tap::Free, 1, 2, 0}, {hud::Tap::Ads, 1, 2, 1},
        {hud::Tap::None, 0, 2, 1}, {hud::Tap::None, 0, 2, 1}, {hud::Tap::Free, 1, 3, 1},
    };
    for (const Step& s : steps) {
        owner->slot.Set(s.set);
        EXPECT_EQ(b->onClick.ListenerCount(), s.listeners) << owner->slot.Name();
        b->onClick.Invoke();
        EXPECT_EQ(owner->free, s.free) << owner->slot.Name();
        EXPECT_EQ(owner->ads, s.ads) << owner->slot.Name();
    }
}

TEST_F(TapSlotTest, AButtonSetLateIsWiredAtTheNextChoiceAndAGoneOwnerDoesNothing) {
    TapOwner* owner = Make("owner")->AddComponent<TapOwner>();
    owner->slot.Set(hud::Tap::Free); // no button yet
    engine::Button* b = NewButton();
    owner->button = b;
    owner->slot.Set(hud::Tap::Free);
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);

    engine::Destroy(&owner->gameObject());
    Frames(1);
    b->onClick.Invoke(); // must not reach the destroyed owner
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);
}

} // namespace
