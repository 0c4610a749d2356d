#pragma once
// Creates item logic by class name (a record's ItemCoreName), and knows which record class each
// logic reads.
#include <memory>
#include <string>
#include <vector>

class KYRItemCore;
class KYRItemConfig;

class KYRItemCoreFactory {
public:
    // A new core of the class named `name`, or nullptr for an unknown name.
    static std::shared_ptr<KYRItemCore> Create(const std::string& name);
    static bool Knows(const std::string& name);
    static std::vector<std::string> Names();
    // The record class the logic `coreName` reads ("KYRDoorItemConfig"), or empty when it reads any.
    static std::string RequiredRecordClass(const std::string& coreName);
    // Whether `record` can drive the logic `coreName`.
    static bool Fits(const std::string& coreName, const KYRItemConfig& record);
};
