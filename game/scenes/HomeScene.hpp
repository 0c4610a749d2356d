#pragma once
// Scene 0, home: the title, the heart counter with the unlimited-play offer, the buttons that start
// the first-mode and the second-mode match (through LoadScene, which spends a heart), a language
// picker and the developer menu with the ad test screen.
namespace engine {
class Scene;
}

namespace scenes {
constexpr int kHomeScene = 0;
constexpr int kFirstModeScene = 1;

void BuildHomeScene(engine::Scene& scene);
// Applies the stored language setting (or the device's language) to localization.
void ApplyLanguageSetting();
} // namespace scenes
