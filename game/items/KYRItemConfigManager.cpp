/*
 * Builds the name lookup for item records when the component awakes, then answers queries from it.
 * The instance is set before the records are entered, so a registration that stops early still
 * leaves a registry holding the earlier records.
 */
#include "game/items/KYRItemConfigManager.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "game/items/KYRItemConfig.hpp"

namespace {
struct ItemConfigManagerStatics {
    engine::Ref<KYRItemConfigManager> Instance;
};
} // namespace

KYRItemConfigManager* KYRItemConfigManager::Instance() {
    return engine::ContextLocal<ItemConfigManagerStatics>().Instance.Get();
}

void KYRItemConfigManager::Awake() {
    engine::ContextLocal<ItemConfigManagerStatics>().Instance = this;
    for (size_t i = 0; i < itemConfigs.size(); ++i) {
        KYRItemConfig* c = itemConfigs[i];
        // Empty places in the list are skipped, but they still count in the index and the total
        // that the error reports.
        if (!c) continue;
        // try_emplace leaves the first record in place when the name is taken. With 10 entries and
        // a repeat at index 3, the message reports 6 after it.
        if (!dictHash.try_emplace(c->name, c).second) {
            engine::Log::Error(
                "KYRItemConfigManager: item record {} is named \"{}\", like an earlier one; it and the {} "
                "record(s) after it are not registered",
                i, c->name, itemConfigs.size() - i - 1);
            return;
        }
    }
}

KYRItemConfig* KYRItemConfigManager::GetConfigWithName(const std::string& name) const {
    auto it = dictHash.find(name);
    return it == dictHash.end() ? nullptr : it->second;
}

void KYRItemConfigManager::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "itemConfigs", [this] { return itemConfigs.size(); });
    engine::Publish(in, "dictHash", dictHash);
    // GetConfigWithName [record name]: the name back when the record exists, else "".
    engine::PublishAction(in, "GetConfigWithName", [this](std::string name) {
        return GetConfigWithName(name) ? name : std::string();
    });
}
