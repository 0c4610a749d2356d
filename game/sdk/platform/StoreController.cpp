#include "game/sdk/platform/StoreController.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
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
    if (!engine::Resources::Locate(resourceName)) {
        engine::Log::Warn("[StoreController] {}: no product catalogue; every price lookup gives 0",
                          resourceName);
        return;
    }
    std::vector<StoreProduct> read;
    std::string file = resourceName;
    try {
        engine::DataFile data = engine::DataFile::Load(resourceName);
        file = data.FileName();
        data.Root().Required("products", read, [](engine::DataReader& e, StoreProduct& p) {
            e.Required("sku", p.sku);
            if (p.sku.empty()) e.Fail("sku", "must be a non-empty string");
            e.Required("price", p.price);
            if (p.price < 0) e.Fail("price", "must be a number of at least 0");
            e.Required("currency", p.currency);
            if (p.currency.size() != 3) e.Fail("currency", "must be a three-letter code");
        });
        data.Finish();
    } catch (const engine::DataError& e) {
        engine::Log::Error("[StoreController] {}; the catalogue stays empty", e.what());
        return;
    }
    std::vector<StoreProduct> products;
    for (size_t i = 0; i < read.size(); ++i) {
        bool duplicate = false;
        for (const auto& existing : products)
            duplicate = duplicate || existing.sku == read[i].sku;
        if (duplicate) {
            engine::Log::Error(
                "[StoreController] {}: /products/{}/sku \"{}\" is listed twice; the first entry is kept",
                file, i, read[i].sku);
            continue;
        }
        products.push_back(std::move(read[i]));
    }
    m_products = std::move(products);
}

const StoreProduct* StoreController::FindProduct(const std::string& sku) const {
    for (const auto& p : m_products)
        if (p.sku == sku) return &p;
    return nullptr;
}

} // namespace Quvel::Platform
