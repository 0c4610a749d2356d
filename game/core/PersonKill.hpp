#pragma once
// The marker of one computer sleeper on the second mode's HUD: its picture, tinted while it lives
// and greyed with a death mark once it is dead. A kill goes through a full-screen advertisement;
// when the ad ends (played or failed) the marker turns dead, the sleeper's component is disabled
// and the win check runs. A kill of a marker already dead, or whose kill ad is still pending, does
// nothing (no further ad, no further win check).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
}
class KYRPlayerBot;

class PersonKill : public engine::Component {
public:
    ENGINE_COMPONENT(PersonKill, engine::Component)

    std::string roomID;              // the sleeper's room id
    engine::Ref<engine::Image> icon; // the sleeper's picture
    engine::Ref<engine::Image> kill; // the death mark; its object hidden while alive
    engine::Color colorActive = engine::Color::White();
    engine::Color colorDeactive{0.35f, 0.35f, 0.35f, 1};
    engine::Ref<KYRPlayerBot> player; // the sleeper it stands for
    bool isAlive = true;

    // true: alive at once (no ad); false: the kill sequence above.
    void IsAlive(bool isActive);
    void SetIcon(const std::string& sprite);
    void SetRoomID(const std::string& id) { roomID = id; }
    void SetPlayerBot(KYRPlayerBot* bot);
    // A kill advertisement is pending.
    bool IsKillPending() const { return m_killPending; }

    void Inspect(engine::Inspector& in) override;

private:
    void Die();
    bool m_killPending = false;
};
