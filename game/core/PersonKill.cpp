/*
 * Switches a sleeper's marker between alive and dead. Reviving takes effect at once, while a kill
 * raises a pending flag and starts an ad whose callback runs Die, where the change and the win
 * check happen.
 */
#include "game/core/PersonKill.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/PersonKillContainer.hpp"
#include "game/sdk/KYRAds.hpp"

void PersonKill::IsAlive(bool isActive) {
    if (isActive) {
        if (engine::Image* i = icon.Get()) i->color = colorActive;
        if (engine::Image* k = kill.Get()) k->gameObject().SetActive(false);
        isAlive = true;
        return;
    }
    if (!isAlive || m_killPending) return;
    m_killPending = true;
    // The ad can end after this marker is gone, so the callback keeps a Ref and tests it instead
    // of capturing this.
    engine::Ref<PersonKill> self(this);
    auto die = [self] {
        if (PersonKill* marker = self.Get()) marker->Die();
    };
    KYRAds::ShowFullAds(die, die);
}

void PersonKill::Die() {
    // Cleared even if the marker is already dead; a flag left set would make IsAlive(false) ignore
    // kills after a revival.
    m_killPending = false;
    if (!isAlive) return;
    if (engine::Image* i = icon.Get()) i->color = colorDeactive;
    if (engine::Image* k = kill.Get()) k->gameObject().SetActive(true);
    // Has to be false before CheckWin below, which reads isAlive; otherwise the last kill would
    // still count as a living sleeper.
    isAlive = false;
    if (KYRPlayerBot* bot = player.Get()) bot->SetEnabled(false);
    PersonKillContainer* container = PersonKillContainer::Instance();
    GameControlerMode2* controller = GameControlerMode2::Instance();
    if (container && controller && container->CheckWin()) controller->GameWin();
}

void PersonKill::SetIcon(const std::string& sprite) {
    if (engine::Image* i = icon.Get()) i->sprite.name = sprite;
}

void PersonKill::SetPlayerBot(KYRPlayerBot* bot) {
    player = bot;
}

void PersonKill::Inspect(engine::Inspector& in) {
    engine::Publish(in, "roomID", roomID);
    engine::Publish(in, "icon", icon);
    engine::Publish(in, "kill", kill);
    engine::Publish(in, "colorActive", colorActive);
    engine::Publish(in, "colorDeactive", colorDeactive);
    engine::Publish(in, "player", player);
    engine::Publish(in, "isAlive", isAlive);
    engine::PublishComputed(in, "killPending", [this] { return m_killPending; });
    engine::PublishAction(in, "IsAlive", [this](bool isActive) { IsAlive(isActive); });
}
