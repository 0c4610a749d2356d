// The attribution_conf resource as the AttributionConfigureData record reads it.
#include "fuzz/ConfigTarget.hpp"
#include "game/sdk/AttributionConfigureData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzConfigureRecord<Quvel::AttributionConfigureData>(data, size);
}
