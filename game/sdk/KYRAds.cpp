// Stand-in until the ad manager is wired: no ad is ever available, so every request fails at once.
#include "game/sdk/KYRAds.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"

namespace {
struct KYRAdsStatics {
    engine::Ref<KYRAds> instance;
};
}  // namespace

KYRAds* KYRAds::Instance() { return engine::ContextLocal<KYRAdsStatics>().instance.Get(); }

void KYRAds::Awake() {
    auto& s = engine::ContextLocal<KYRAdsStatics>();
    if (!s.instance) {
        s.instance = this;
    } else if (s.instance.Get() != this) {
        engine::Destroy(&gameObject());
    }
    engine::DontDestroyOnLoad(&gameObject());
}

void KYRAds::Start() { ShowBanner(); }
void KYRAds::ShowBanner() {}
void KYRAds::LoadAds() {}
void KYRAds::ShowFullAds(std::function<void()>, std::function<void()> onFail) {
    if (onFail) onFail();
}
void KYRAds::ShowRewardAds(std::function<void()>, std::function<void()> onFail) {
    if (onFail) onFail();
}
bool KYRAds::IsHasReward() { return false; }
void KYRAds::Inspect(engine::Inspector&) {}
