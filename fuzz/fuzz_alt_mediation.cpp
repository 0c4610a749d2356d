// The alt_mediation_conf resource as the AltMediationConfigureData record reads it.
#include "fuzz/ConfigTarget.hpp"
#include "game/sdk/AltMediationConfigureData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzConfigureRecord<Quvel::AltMediationConfigureData>(data, size);
}
