#include "game/core/KYRPlayerBot.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Random.hpp"
#include "game/core/KYRGhostPlayer.hpp"

void KYRPlayerBot::Start() {
    if (!RegisterWithManager()) return;
    needShowUpdate = false;
    playerSetting.fireSpeed = 2;
    playerSetting.x2Coin = 1;
    engine::Random& rng = engine::Context::Current().Rng();
    money = rng.Range(0, kStartFundsBound);
    energy = rng.Range(0, kStartFundsBound);
}

void KYRPlayerBot::Inspect(engine::Inspector& in) {
    KYRPlayer::Inspect(in);
    engine::Publish(in, "ghostPlayer", ghostPlayer);
}
