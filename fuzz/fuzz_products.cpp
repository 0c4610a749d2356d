// The store's product list (products.json), read as the store reads it on first use.
#include <set>

#include "engine/core/Context.hpp"
#include "engine/core/Resources.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/sdk/platform/StoreController.hpp"

// Writes the input where the store looks for its product list, then loads it through the store
// inside a fresh context. Skus must be unique, and a repeated JSON key must leave an error in the
// log.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The scratch folder stays the same for the process, so the root is set just once.
    static const bool rooted = [] {
        engine::Resources::SetRoot(fuzz::ScratchDir());
        return true;
    }();
    (void)rooted;
    using Quvel::Platform::StoreController;
    fuzz::WriteFile(fuzz::ScratchDir() + "/" + StoreController::kResource + ".json", data, size);
    engine::Context context;
    engine::Context::Scope scope(context);
    std::set<std::string> skus;
    for (const auto& p : StoreController::Instance().Products())
        if (!skus.insert(p.sku).second) fuzz::Violation("a duplicate sku was accepted: " + p.sku);
    // Runs after Products(), so that the load has had its chance to log.
    if (fuzz::HasDuplicateKey(fuzz::AsText(data, size)) && !fuzz::LoggedError())
        fuzz::Violation("a duplicate key was accepted silently");
    return 0;
}
