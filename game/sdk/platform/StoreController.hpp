#pragma once
// Stand-in for the in-app store: the product catalogue of `resources/products.json`
//   {"products": [{"sku": "...", "price": 0.99, "currency": "USD"}, ...]}
// read once per context on first use. Nothing is sold; the analytics layer only asks for a product's
// localized price and currency code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quvel::Platform {

struct StoreProduct {
    std::string sku;
    double price = 0;     // in the product's currency
    std::string currency; // ISO 4217 code
};

class StoreController {
public:
    static constexpr const char* kResource = "products";

    // The context's store, with the catalogue read from the resources folder on first use.
    static StoreController& Instance();

    // Reads the catalogue; a missing or broken file leaves it empty and logs the file, the field and
    // the reason (a duplicate sku is an error; the first entry wins).
    void LoadCatalogue(const std::string& resourceName = kResource);
    // The same for the text of a catalogue file; `fileName` is how messages name it.
    void LoadCatalogueText(std::string_view text, const std::string& fileName);
    // Replaces the catalogue (tests, tools).
    void SetProducts(std::vector<StoreProduct> products) {
        m_products = std::move(products);
        m_loaded = true;
    }

    const StoreProduct* FindProduct(const std::string& sku) const;
    const std::vector<StoreProduct>& Products() const { return m_products; }

private:
    std::vector<StoreProduct> m_products;
    bool m_loaded = false;
};

} // namespace Quvel::Platform
