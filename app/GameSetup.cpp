/*
 * Connects the game to the engine for two kinds of run. A window run calls the free RegisterScenes
 * and then ConfigurePlay, while headless sessions are handed a GameScenarioHooks, whose
 * RegisterScenes forwards to the same free function so that build indexes agree in both. The
 * language provider, ad network and event sink are reached through static calls or Instance(), not
 * through the context passed in, so none of that setup is tied to a particular context here.
 */
#include "app/GameSetup.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/SystemLanguage.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/SecondModeScene.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/sdk/platform/LocalAdSettings.hpp"
#include "game/services/KYRLocalizationSystem.hpp"

namespace app {

void RegisterScenes(engine::Context& context) {
    context.Scenes().Register(scenes::kHomeScene, "Home", scenes::BuildHomeScene);
    context.Scenes().Register(scenes::kFirstModeScene, "FirstMode", scenes::BuildFirstModeScene);
    context.Scenes().Register(scenes::kSecondModeScene, "SecondMode", scenes::BuildSecondModeScene);
}

void ConfigurePlay(engine::Context&) {
    KYRLocalizationSystem::SetDeviceLanguageProvider([] { return engine::SystemLanguage(); });
    // In the window the player watches (and may close) the network's full-screen ads.
    Quvel::Platform::LocalAdNetwork::Instance().SetPresentation(Quvel::Platform::AdPresentation::Interactive);
}

void GameScenarioHooks::RegisterScenes(engine::Context& context) {
    // The app:: qualifier matters: the bare name would find this member first and call itself
    // without end.
    app::RegisterScenes(context);
}

void GameScenarioHooks::Configure(engine::Context&, const engine::automation::ScenarioSetup& setup) {
    const std::string language = setup.language;
    // The lambda keeps its own copy of the name, because the provider can be asked after this
    // function has returned and `setup` is only a reference.
    KYRLocalizationSystem::SetDeviceLanguageProvider([language] { return language; });

    nlohmann::json ads = {{"interstitial", setup.ads.interstitial},
                          {"rewarded", setup.ads.rewarded},
                          {"rewardedOutcome", setup.ads.rewardedOutcome},
                          {"loadSeconds", setup.ads.loadSeconds},
                          {"showSeconds", setup.ads.showSeconds}};
    // Configure returns nothing, so refused settings show up as an error log line and the rest of
    // the setup still runs.
    if (auto error = Quvel::Platform::ApplyLocalAdSettings(ads))
        engine::Log::Error("scenario ads: {}", *error);

    // Events go to the run's own folder, never the user's data folder.
    Quvel::Platform::AttributionEventSink::Instance().SetFolder(setup.dataDirectory);
}

std::optional<std::string> GameScenarioHooks::CheckLanguage(const std::string& name) {
    if (engine::IsKnownLanguageName(name)) return std::nullopt;
    return "\"" + name + "\" is not a language this build knows (" + engine::KnownLanguageNames() + ")";
}

std::optional<size_t> GameScenarioHooks::EventMark() {
    return Quvel::Platform::AttributionEventSink::Instance().Events().size();
}

std::optional<size_t> GameScenarioHooks::CountEvents(const std::string& name, const nlohmann::json& params,
                                                     size_t from) {
    // The sink keeps parameters as text; a number or bool in a scenario matches its written form.
    Quvel::Platform::EventParams subset;
    // Strings are taken raw because dump() would wrap them in quotes. For example {"wave": 3,
    // "won": true, "id": "a"} becomes 3, true and a. Empty params leave an empty subset.
    for (auto it = params.begin(); it != params.end(); ++it)
        subset.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    return Quvel::Platform::AttributionEventSink::Instance().Count(name, subset, from);
}

} // namespace app
