/*
 * Counts button taps into a label and moves the player sprite by the joystick. Awake subscribes
 * OnTap to the button; OnTap and ResetTaps change the count and then redraw it through ShowTaps,
 * while Update walks the player independently of both. A reference that is not set just leaves its
 * part out.
 */
#include "support/sandbox/SandboxController.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"

namespace sandbox {

void SandboxController::Awake() {
    if (auto* b = tapButton.Get()) b->onClick.AddListener([this] { OnTap(); });
    ShowTaps();
}

void SandboxController::OnTap() {
    ++taps;
    ShowTaps();
    if (auto* s = clickSound.Get()) s->Play();
    engine::Log::Info("Sandbox button tapped {} time(s)", taps);
}

void SandboxController::ResetTaps() {
    taps = 0;
    ShowTaps();
}

void SandboxController::ShowTaps() {
    if (auto* l = tapLabel.Get()) l->text = "Taps: " + std::to_string(taps);
}

void SandboxController::Update() {
    engine::SpriteRenderer* p = player.Get();
    engine::Joystick* j = joystick.Get();
    if (!p || !j) return;
    engine::Vec2 d = j->Direction();
    // An idle stick returns before the clamp and the flip, so the player keeps its place and its
    // last facing.
    if (d.x == 0 && d.y == 0) return;
    engine::Transform& t = p->transform();
    engine::Vec3 pos = t.position() + engine::Vec3(d.x, d.y, 0) * (speed * engine::Time::DeltaTime());
    // With the default area, x stays within -3 to -3 + 6 = 3 and y within -2.9 to -2.9 + 6.1 =
    // 3.2. std::clamp needs the width and height not to be negative.
    pos.x = std::clamp(pos.x, walkArea.x, walkArea.x + walkArea.w);
    pos.y = std::clamp(pos.y, walkArea.y, walkArea.y + walkArea.h);
    t.SetPosition(pos);
    if (d.x != 0) p->flipX = d.x > 0; // the picture looks left; walking right mirrors it
}

void SandboxController::Inspect(engine::Inspector& in) {
    engine::Publish(in, "tapButton", tapButton);
    engine::Publish(in, "tapLabel", tapLabel);
    engine::Publish(in, "joystick", joystick);
    engine::Publish(in, "player", player);
    engine::Publish(in, "clickSound", clickSound);
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "taps", taps);
    engine::PublishAction(in, "ResetTaps", [this] { ResetTaps(); });
}

} // namespace sandbox
