/*
 * Answers what a record costs, whether a player can move on from it, and which template shows it.
 * CanUpgrade looks up the names of the options in the registry and asks each found record's
 * CanBeUpgrade, so the prices compared are the options' own and not this record's. PlayerUpgrade
 * then charges the price of the record it is called on, which is the one being switched to.
 */
#include "game/items/KYRItemConfig.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRItemConfigManager.hpp"

const engine::Template* KYRItemConfig::ViewTemplate() const {
    if (viewTemplate.empty()) return nullptr;
    const engine::Template* t = engine::Resources::LoadTemplate(viewTemplate);
    // The lookup is repeated on every use, so the flag keeps a missing template from filling the
    // log.
    if (!t && !m_warnedMissingView) {
        m_warnedMissingView = true;
        engine::Log::Warn("item record \"{}\": view template \"{}\" is not registered; no view is shown",
                          name, viewTemplate);
    }
    return t;
}

void KYRItemConfig::PlayerUpgrade(KYRPlayer& player, bool isAds) {
    if (isAds) return;
    // Widened before the sign change, since negating the smallest int would overflow.
    player.AddMoney(-static_cast<int64_t>(money));
    player.AddEnergy(-static_cast<int64_t>(enery));
}

// Both prices must be met: with money 50 and enery 2, a player holding 50 coins and 1 energy is
// refused.
bool KYRItemConfig::CanBeUpgrade(const KYRPlayer& player) const {
    return player.money >= money && player.energy >= enery;
}

bool KYRItemConfig::CanUpgrade(const KYRPlayer& player) const {
    KYRItemConfigManager* registry = KYRItemConfigManager::Instance();
    if (!registry) return false;
    auto affordable = [&](const std::string& option) {
        const KYRItemConfig* c = registry->GetConfigWithName(option);
        return c && c->CanBeUpgrade(player);
    };
    if (!nextItemName.empty() && affordable(nextItemName)) return true;
    for (const std::string& option : nextItemNames)
        if (affordable(option)) return true;
    return false;
}

void KYRItemConfig::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "class", [this] { return std::string(ClassName()); });
    engine::Publish(in, "name", name, false);
    engine::Publish(in, "thumnail", thumnail.name);
    engine::Publish(in, "displayName", displayName);
    engine::Publish(in, "description", description);
    engine::Publish(in, "ItemCoreName", ItemCoreName, false);
    engine::Publish(in, "shield", shield);
    engine::Publish(in, "health", health);
    engine::Publish(in, "attack", attack);
    engine::Publish(in, "isObstacle", isObstacle);
    engine::Publish(in, "canBeSell", canBeSell);
    engine::Publish(in, "viewTemplate", viewTemplate);
    engine::Publish(in, "nextItemName", nextItemName);
    engine::Publish(in, "money", money);
    engine::Publish(in, "userLevel", userLevel);
    engine::Publish(in, "enery", enery);
    engine::Publish(in, "nextItemNames", nextItemNames);
}
