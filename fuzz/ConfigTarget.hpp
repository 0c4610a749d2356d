#pragma once
// One provider configuration resource: the input becomes `resource`.json in a scratch resources
// folder and the record reads it as the game does at start-up. A broken file keeps the defaults
// and is logged (a duplicate key too); the log never quotes a value of the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Resources.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace fuzz {

template <class Record> int FuzzConfigureRecord(const uint8_t* data, size_t size) {
    static const bool rooted = [] {
        engine::Resources::SetRoot(ScratchDir());
        return true;
    }();
    (void)rooted;
    WriteFile(ScratchDir() + "/" + Record::kResource + ".json", data, size);
    engine::Context context;
    engine::Context::Scope scope(context);
    Record record;
    for (const auto& property : record.GetProperties())
        if (!record.GetPropertyValue(property.name)) Violation("property " + property.name + " has no value");
    try {
        CheckNoValueLogged(engine::JsonReader::Parse(AsText(data, size), "check.json"));
    } catch (const engine::DataError&) {
    }
    if (HasDuplicateKey(AsText(data, size)) && !LoggedError())
        Violation("a duplicate key was accepted silently");
    return 0;
}

} // namespace fuzz
