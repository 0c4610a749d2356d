/*
 * Helpers for the SDK layer that keep no state apart from one device record per context, which
 * SetDevice fills and CurrentDevice reads. Tablet detection without an argument goes through that
 * record, so a device set there steers later answers in the same context. The text and price
 * helpers depend only on their arguments and answer bad input with fixed results, such as a
 * placeholder name or a price of 0.
 */
#include "game/sdk/QuvelServices.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "game/sdk/platform/StoreController.hpp"

namespace Quvel {

namespace {

struct DeviceState {
    std::optional<DeviceInfo> device;
};

constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
    return RuntimePlatform::IOS;
#else
    return RuntimePlatform::Desktop;
#endif
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool QuvelServices::IsContainWhiteSpace(std::string_view str) {
    return str.find(' ') != std::string_view::npos;
}

// " Level Up " becomes "level_up". Only the space character is replaced inside the name, so a tab
// between words, a hyphen or a non-ASCII byte ends as "invalid_name".
std::string QuvelServices::ValidateEventName(const std::optional<std::string>& eventName) {
    if (!eventName || eventName->empty()) return "not_specified";
    std::string s = *eventName;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    size_t b = 0, e = s.size();
    while (b < e && IsAsciiSpace(s[b]))
        ++b;
    while (e > b && IsAsciiSpace(s[e - 1]))
        --e;
    s = s.substr(b, e - b);
    if (IsContainWhiteSpace(s))
        for (char& c : s)
            if (c == ' ') c = '_';
    for (char c : s)
        if (!IsWordChar(c)) return "invalid_name";
    return s;
}

bool QuvelServices::IsTablet() {
    return IsTablet(CurrentDevice());
}

// A 1536 x 2048 screen at 264 dpi measures about 9.7 inches and counts as a tablet; 1080 x 1920 at
// 400 dpi is about 5.5 inches and does not.
bool QuvelServices::IsTablet(const DeviceInfo& d) {
    if (d.platform != RuntimePlatform::Android && d.platform != RuntimePlatform::IOS) return false;
    // Has to precede the density test: a screen of unknown size (0 x 0) stops here instead of
    // passing as a tablet.
    if (std::max(d.screenWidth, d.screenHeight) < 800) return false;
    // An unknown density (0) divides to an infinite diagonal, as the formula reads: a tablet.
    if (d.dpi == 0) return true;
    const double w = d.screenWidth / static_cast<double>(d.dpi);
    const double h = d.screenHeight / static_cast<double>(d.dpi);
    return std::sqrt(w * w + h * h) >= 6.5;
}

DeviceInfo QuvelServices::CurrentDevice() {
    auto& s = engine::ContextLocal<DeviceState>();
    if (s.device) return *s.device;
    DeviceInfo d;
    d.platform = BuildPlatform();
    return d;
}

void QuvelServices::SetDevice(const DeviceInfo& device) {
    engine::ContextLocal<DeviceState>().device = device;
}

double QuvelServices::GetLocalizedPrice(const Platform::StoreController& storeController,
                                        const std::string& sku) {
    if (const auto* p = storeController.FindProduct(sku)) return p->price;
    engine::Log::Warn("[QuvelServices] product \"{}\" is not in the store catalogue; price 0", sku);
    return 0;
}

std::string QuvelServices::GetCurrencyCode(const Platform::StoreController& storeController,
                                           const std::string& sku) {
    if (const auto* p = storeController.FindProduct(sku)) return p->currency;
    engine::Log::Warn("[QuvelServices] product \"{}\" is not in the store catalogue; no currency", sku);
    return {};
}

std::string QuvelServices::MaskSecret(std::string_view secret) {
    constexpr size_t kShown = 4;
    // Returning early also keeps the unsigned subtraction below from wrapping. A longer secret
    // keeps its length: "abcdefgh" gives "****efgh".
    if (secret.size() <= kShown) return std::string(secret.size(), '*');
    return std::string(secret.size() - kShown, '*') + std::string(secret.substr(secret.size() - kShown));
}

} // namespace Quvel
