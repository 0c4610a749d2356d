#pragma once
// Utilities of the SDK layer: event-name validation, tablet detection, store price lookups, and the
// masking of secrets for logs.
#include <optional>
#include <string>
#include <string_view>

namespace Quvel {

namespace Platform {
class StoreController;
}

enum class RuntimePlatform { Desktop, Android, IOS };

// The screen and platform tablet detection looks at. Pixels and dots per inch; 0 when unknown.
struct DeviceInfo {
    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0;
    RuntimePlatform platform = RuntimePlatform::Desktop;
};

class QuvelServices {
public:
    static constexpr const char* EVENT_PREFIX = "morvix_game_";

    // Whether `str` contains a space character (an ordinal search for " ").
    static bool IsContainWhiteSpace(std::string_view str);
    // An event-name fragment made safe: none or empty → "not_specified"; otherwise lower-cased and
    // trimmed, inner spaces become "_", and anything then holding a character other than an ASCII
    // letter, digit or "_" becomes "invalid_name".
    static std::string ValidateEventName(const std::optional<std::string>& eventName);

    // True on an Android or iOS device whose longer side is at least 800 pixels and whose diagonal
    // is at least 6.5 inches; false on every desktop.
    static bool IsTablet();
    static bool IsTablet(const DeviceInfo& device);
    // The device the running context reports (the build's platform, unknown screen), unless set.
    static DeviceInfo CurrentDevice();
    static void SetDevice(const DeviceInfo& device);

    // The store's price of `sku` in its currency, and the currency code; 0 and "" for a product the
    // catalogue does not list (logged as a warning).
    static double GetLocalizedPrice(const Platform::StoreController& storeController, const std::string& sku);
    static std::string GetCurrencyCode(const Platform::StoreController& storeController,
                                       const std::string& sku);

    // `secret` with every character but the last 4 replaced by '*' (a secret of 4 characters or
    // fewer is masked whole). Keys and ids are only ever logged through this.
    static std::string MaskSecret(std::string_view secret);
};

} // namespace Quvel
