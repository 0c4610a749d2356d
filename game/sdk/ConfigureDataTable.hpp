#pragma once
// The accessor table of a configuration record: each property name with the member of the record's
// plain data struct that holds it. It answers GetProperties / GetPropertyValue by name and copies a
// freshly read resource over the data.
#include <cassert>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/sdk/ConfigureResource.hpp"
#include "game/sdk/IConfigureData.hpp"

namespace Quvel {

template <class Data> class ConfigureDataTable {
public:
    using Member = std::variant<std::string Data::*, bool Data::*, BannerPosition Data::*>;
    struct Entry {
        const char* name;
        Member member;
    };

    explicit ConfigureDataTable(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    std::vector<PropertyDescriptor> Properties() const {
        std::vector<PropertyDescriptor> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            out.push_back({e.name, TypeOf(e.member)});
        return out;
    }

    std::optional<ConfigValue> Get(const Data& data, std::string_view name) const {
        for (const Entry& e : m_entries)
            if (name == e.name)
                return std::visit([&](auto member) { return ConfigValue(data.*member); }, e.member);
        return std::nullopt;
    }

    // Reads `resourceName` and, when it is usable, copies every property over `data`.
    void Bind(Data& data, const std::string& resourceName, const std::string& recordName) const {
        auto values = ReadConfigureResource(resourceName, recordName, Properties());
        if (!values) return;
        assert(values->size() == m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i) {
            std::visit(
                [&](auto member) {
                    using V = std::remove_reference_t<decltype(data.*member)>;
                    data.*member = std::get<V>((*values)[i]);
                },
                m_entries[i].member);
        }
    }

private:
    static ConfigValueType TypeOf(const Member& m) {
        switch (m.index()) {
        case 0:
            return ConfigValueType::Text;
        case 1:
            return ConfigValueType::Flag;
        default:
            return ConfigValueType::Position;
        }
    }
    std::vector<Entry> m_entries;
};

} // namespace Quvel
