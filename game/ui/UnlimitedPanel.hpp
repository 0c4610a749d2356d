#pragma once
// The three-ad unlock of unlimited play. Each rewarded ad watched on the panel counts one; the third
// switches unlimited play on (SaveTimePlay) and closes the panel. A failed ad is ignored silently.
// The count lives in the panel and starts from 0 in every new scene.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
} // namespace engine

class HeartPanel;

class UnlimitedPanel : public engine::Component {
public:
    ENGINE_COMPONENT(UnlimitedPanel, engine::Component)

    static constexpr int kAdsToUnlock = 3;

    engine::Ref<HeartPanel> heartPanel;
    // The offer box; its Animator (when it has one) plays "Hide" as it closes.
    engine::Ref<engine::GameObject> UnlimitedContainer;
    engine::Ref<engine::Button> watchAdsButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Label> countClickTimeText;
    // "Next heart in 9:59" while the offer shows and a heart is missing; empty otherwise.
    engine::Ref<engine::Label> nextHeartText;
    int countClickTime = 0; // rewarded ads watched so far

    // When first enabled: wires the two buttons, resets the count and shows 0/3.
    void OnEnable() override;
    // While the offer shows: the time to the next heart.
    void Update() override;
    void Inspect(engine::Inspector& in) override;

    // Shows the offer (the heart counter's button and the scene loader open it).
    void ShowUnlimitedContainer();
    void OnWatchAdsClick();
    void SusscessAds();
    void OnCloseClick();

    // Builds the panel under `canvas` (a canvas or an object stretched over one): the offer box
    // "UnlimitedContainer" (hidden, with "Hide" among its Animator's states) covering the canvas,
    // holding a title, the time to the next heart, the offer, the "0/3" counter and the buttons
    // "WatchAdsButton" and "CloseButton". Its static texts are localized.
    static UnlimitedPanel* Build(engine::Transform* canvas);

private:
    void RefreshCountText();
    // Plays "Hide" on the container, waits 1 second (on unscaled time), hides it.
    engine::Routine CloseUnlimitedContainer();
    bool m_wired = false;
};
