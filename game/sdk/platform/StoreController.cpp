/*
 * Keeps one product list per context, filled from a JSON resource the first time Instance is
 * called. LoadCatalogue locates and reads the file, then hands its text to LoadCatalogueText,
 * which checks the entries and drops repeated skus. Both empty the old list before anything can
 * fail, so a failed reload does not bring the previous products back.
 */
#include "game/sdk/platform/StoreController.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace Quvel::Platform {

StoreController& StoreController::Instance() {
    StoreController& s = engine::ContextLocal<StoreController>();
    if (!s.m_loaded) s.LoadCatalogue();
    return s;
}

void StoreController::LoadCatalogue(const std::string& resourceName) {
    // Set before the read can fail, so that a missing or broken file is not read and logged again
    // by each Instance call.
    m_loaded = true;
    m_products.clear();
    const std::optional<std::string> found = engine::Resources::Locate(resourceName);
    if (!found) {
        engine::Log::Warn("[StoreController] {}: no product catalogue; every price lookup gives 0",
                          resourceName);
        return;
    }
    const std::string& file = *found;
    std::string text;
    try {
        text = engine::JsonReader::ReadFile(*found, file);
    } catch (const engine::DataError& e) {
        engine::Log::Error("[StoreController] {}; the catalogue stays empty", e.what());
        return;
    }
    LoadCatalogueText(text, file);
}

void StoreController::LoadCatalogueText(std::string_view text, const std::string& file) {
    m_loaded = true;
    m_products.clear();
    // Filled apart from m_products, so an error in a later entry cannot leave half a catalogue
    // behind.
    std::vector<StoreProduct> read;
    try {
        engine::DataFile data = engine::DataFile::Parse(text, file);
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
        // Compares with the kept entries only, since those in `read` may have been moved from.
        // With skus a, b, a the third is logged as /products/2/sku and dropped, leaving a, b.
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

// The match is exact. The pointer leads into m_products, so it must not be kept across a reload or
// SetProducts; an unknown sku gives nullptr.
const StoreProduct* StoreController::FindProduct(const std::string& sku) const {
    for (const auto& p : m_products)
        if (p.sku == sku) return &p;
    return nullptr;
}

} // namespace Quvel::Platform
