#include "game/sdk/platform/StoreController.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace Quvel::Platform {

StoreController& StoreController::Instance() {
    StoreController& s = engine::ContextLocal<StoreController>();
    if (!s.m_loaded) s.LoadCatalogue();
    return s;
}

void StoreController::LoadCatalogue(const std::string& resourceName) {
    m_loaded = true;
    m_products.clear();
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Log::Warn("[StoreController] {}: no product catalogue; every price lookup gives 0",
                          resourceName);
        return;
    }
    const std::string file = engine::Resources::Locate(resourceName).value_or(resourceName);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error("[StoreController] {}: not valid JSON ({})", file, e.what());
        return;
    }
    if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) {
        engine::Log::Error("[StoreController] {}: expected an object with an array \"products\"", file);
        return;
    }
    const auto& list = doc["products"];
    std::vector<StoreProduct> products;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& p = list[i];
        const std::string where = "/products/" + std::to_string(i);
        if (!p.is_object()) {
            engine::Log::Error("[StoreController] {}: {} must be an object", file, where);
            return;
        }
        auto field = [&](const char* key) -> const nlohmann::json* {
            auto it = p.find(key);
            return it == p.end() ? nullptr : &*it;
        };
        const auto* sku = field("sku");
        const auto* price = field("price");
        const auto* currency = field("currency");
        if (!sku || !sku->is_string() || sku->get<std::string>().empty()) {
            engine::Log::Error("[StoreController] {}: {}/sku must be a non-empty string", file, where);
            return;
        }
        if (!price || !price->is_number() || price->get<double>() < 0) {
            engine::Log::Error("[StoreController] {}: {}/price must be a number of at least 0", file, where);
            return;
        }
        if (!currency || !currency->is_string() || currency->get<std::string>().size() != 3) {
            engine::Log::Error("[StoreController] {}: {}/currency must be a three-letter code", file, where);
            return;
        }
        bool duplicate = false;
        for (const auto& existing : products)
            duplicate = duplicate || existing.sku == sku->get<std::string>();
        if (duplicate) {
            engine::Log::Error("[StoreController] {}: {}/sku \"{}\" is listed twice; the first entry is kept",
                               file, where, sku->get<std::string>());
            continue;
        }
        products.push_back({sku->get<std::string>(), price->get<double>(), currency->get<std::string>()});
    }
    m_products = std::move(products);
}

const StoreProduct* StoreController::FindProduct(const std::string& sku) const {
    for (const auto& p : m_products)
        if (p.sku == sku) return &p;
    return nullptr;
}

} // namespace Quvel::Platform
