#pragma once
// The registry of item records by name (exact, case-sensitive). The scene hands it the record list
// (normally ItemRecordStore's); on creation it enters each record under its name, in list order.
// Singleton discipline: the last one created wins.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class KYRItemConfig;

class KYRItemConfigManager : public engine::Component {
public:
    ENGINE_COMPONENT(KYRItemConfigManager, engine::Component)

    static KYRItemConfigManager* Instance();

    // Every record of the game; not owned (the records outlive the scene).
    std::vector<KYRItemConfig*> itemConfigs;
    std::map<std::string, KYRItemConfig*> dictHash;

    // The record named `name`, or nullptr.
    KYRItemConfig* GetConfigWithName(const std::string& name) const;

    // Registers the records. A second record with a name already registered stops the
    // registration with an error: it and every record after it stay unregistered.
    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
