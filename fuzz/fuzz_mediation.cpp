// The mediation_conf resource as the MediationConfigureData record reads it.
#include "fuzz/ConfigTarget.hpp"
#include "game/sdk/MediationConfigureData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzConfigureRecord<Quvel::MediationConfigureData>(data, size);
}
