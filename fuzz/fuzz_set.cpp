// The simulator's --set KEY=VALUE parser.
#include "fuzz/FuzzSupport.hpp"
#include "game/sim/TunableOverrides.hpp"

// Parses the input as one setting: a returned error must have text, and no error means both key
// and value are filled in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sim::TunableSetting setting;
    auto error = sim::TunableOverrides::Parse(std::string(fuzz::AsText(data, size)), setting);
    if (error && error->empty()) fuzz::Violation("a refused setting with no reason");
    if (!error && (setting.key.empty() || setting.value.empty()))
        fuzz::Violation("an accepted setting with no key or value");
    return 0;
}
