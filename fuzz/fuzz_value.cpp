// The scenario value readers: a JSON value (read by the game's JSON reader) written into every kind
// of published field, read as a selector, compared with itself and quoted in a message.
#include "engine/automation/Selection.hpp"
#include "engine/automation/ValueCodec.hpp"
#include "engine/automation/ValueCompare.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {
template <class T> void WriteInto(const nlohmann::json& j) {
    T out{};
    (void)engine::automation::FromJson(j, out);
    (void)engine::automation::ToJson(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace a = engine::automation;
    // Values reach these readers only through the game's JSON reader, with its bounds.
    nlohmann::json j;
    try {
        j = engine::JsonReader::Parse(fuzz::AsText(data, size), "value.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    WriteInto<bool>(j);
    WriteInto<int>(j);
    WriteInto<int64_t>(j);
    WriteInto<uint64_t>(j);
    WriteInto<float>(j);
    WriteInto<double>(j);
    WriteInto<std::string>(j);
    WriteInto<engine::Vec2>(j);
    WriteInto<engine::Vec3>(j);
    WriteInto<engine::Color>(j);
    try {
        (void)a::Selector::Parse(j).Describe();
    } catch (const std::invalid_argument&) {
    }
    if (!a::SameValue(j, j)) fuzz::Violation("a value differs from itself");
    if (!a::SubsetOf(j, j)) fuzz::Violation("a value is no subset of itself");
    (void)a::NearValue(j, j, 1e-6);
    (void)a::ContainsValue(j, j);
    (void)a::AsNumber(j);
    (void)a::KindOf(j);
    if (a::Brief(j, 40).size() > 40 + std::string("…").size())
        fuzz::Violation("a brief longer than its limit");
    return 0;
}
