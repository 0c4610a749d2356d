/*
 * Turns "key=value" text into writes on the objects of the running match. Parse checks only the
 * form and needs no match; Apply finds the object or table rows that each key names and writes the
 * field through FieldWriter, an inspector handed to the object's own Inspect. A key can therefore
 * reach only what an object publishes as writable, with deltaTime the one value set directly.
 * Errors come back as optional strings at every level, and an empty optional means success.
 */
#include "game/sim/TunableOverrides.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Inspect.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRGame1Mission.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/PlayerBotLevel.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/sim/ReportFormat.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GhostUpgradePanel.hpp"

namespace sim {

namespace {

constexpr const char* kKeyForms =
    "a key is deltaTime, wave.N.field, ghost.N.field, plan.N.field (N a row from 1, or *), shop.field or "
    "record.field";

// Keys that start with one of these words have three parts, the middle one being a row; other
// dotted keys have two.
bool IsTable(const std::string& part) {
    return part == "wave" || part == "ghost" || part == "plan";
}

// A parsed value: a finite number, or a bool.
struct SettingValue {
    // Tells which of the next two members holds the value; the other keeps its default.
    bool isBool = false;
    bool flag = false;
    double number = 0;
};

std::optional<SettingValue> ParseValue(const std::string& text) {
    if (text == "true") return SettingValue{true, true, 0};
    if (text == "false") return SettingValue{true, false, 0};
    const char* begin = text.data();
    const char* end = begin + text.size();
    double v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // Three refusals: text that is no number or does not fit a double, text left over after the
    // number ("12abc" stops at the a), and "inf" or "nan", which from_chars itself accepts.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return SettingValue{false, false, v};
}

// Empty parts are kept so that CheckKeyShape can refuse them: "a..b" gives "a", "" and "b". An
// empty key gives one empty part, so parts[0] exists for every input.
std::vector<std::string> SplitDots(const std::string& key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Judges the form alone and returns the error, or nothing when the form is right. Whether the row,
// record or field exists is known only once ApplyOne has a match to look in.
std::optional<std::string> CheckKeyShape(const std::string& key) {
    // The one key without a dot, so it has to pass before the count of parts is checked.
    if (key == "deltaTime") return std::nullopt;
    std::vector<std::string> parts = SplitDots(key);
    for (const std::string& p : parts)
        if (p.empty()) return "\"" + key + "\": an empty part between dots; " + kKeyForms;
    if (IsTable(parts[0])) {
        if (parts.size() != 3) return "\"" + key + "\": " + kKeyForms;
        // Only digits are checked here. Row 0 gets through and is refused in ApplyOne, where the
        // table's size is known.
        if (parts[1] != "*") {
            for (char c : parts[1])
                if (c < '0' || c > '9')
                    return "\"" + key + "\": the " + parts[0] + " row is a number from 1, or *";
        }
        return std::nullopt;
    }
    if (parts.size() != 2) return "\"" + key + "\": " + kKeyForms;
    return std::nullopt;
}

// Writes one plain field of a published record by name. Visits the record's published members and
// remembers the names of its number and bool fields for the error message.
class FieldWriter final : public engine::Inspector {
public:
    FieldWriter(std::string field, SettingValue value) : m_field(std::move(field)), m_value(value) {}

    std::string error; // set when the field was found but the value does not fit
    // Stays false when the name belongs to a read-only field, so such a field is reported like one
    // that does not exist.
    bool found = false;
    std::vector<std::string> fields; // the number and bool fields seen

    // Bools and numbers do not convert into each other: 1 is refused for a bool field, and true
    // for a number field. The error text is the end of a sentence that WriteField begins with the
    // key and the field's name.
    void Value(std::string_view name, bool& v, bool writable) override {
        See(name, writable);
        if (!Hit(name, writable)) return;
        if (!m_value.isBool) {
            error = "is true or false";
            return;
        }
        v = m_value.flag;
    }
    void Value(std::string_view name, int& v, bool writable) override { Whole(name, v, writable); }
    void Value(std::string_view name, int64_t& v, bool writable) override { Whole(name, v, writable); }
    void Value(std::string_view name, uint64_t& v, bool writable) override { Whole(name, v, writable); }
    void Value(std::string_view name, float& v, bool writable) override {
        See(name, writable);
        if (!Hit(name, writable) || !Number()) return;
        // Checked before the cast, because converting a double beyond float's range is undefined
        // behaviour.
        if (std::fabs(m_value.number) > std::numeric_limits<float>::max()) {
            error = "is out of range";
            return;
        }
        v = static_cast<float>(m_value.number);
    }
    void Value(std::string_view name, double& v, bool writable) override {
        See(name, writable);
        if (Hit(name, writable) && Number()) v = m_value.number;
    }
    // The kinds from here on cannot be set from a number or a bool. Their empty bodies keep them
    // out of the list of fields, and since Record, List and Map never run their callbacks, nested
    // fields are not reached either.
    void Value(std::string_view, std::string&, bool) override {}
    void Value(std::string_view, engine::Vec2&, bool) override {}
    void Value(std::string_view, engine::Vec3&, bool) override {}
    void Value(std::string_view, engine::Color&, bool) override {}
    void Enum(std::string_view, int&, const char* const*, size_t, bool) override {}
    void Computed(std::string_view, const std::function<engine::Json()>&) override {}
    void Record(std::string_view, const std::function<void(engine::Inspector&)>&) override {}
    void List(std::string_view, size_t, const std::function<void(size_t, engine::Inspector&)>&) override {}
    void Map(std::string_view, const std::vector<std::string>&,
             const std::function<void(const std::string&, engine::Inspector&)>&) override {}
    void Reference(std::string_view, engine::Object*) override {}
    void Action(std::string_view, const std::function<engine::Json(const engine::Json&)>&) override {}

private:
    // Called for every number and bool field before the name is compared, so the error message can
    // list all the writable ones even when none matches.
    void See(std::string_view name, bool writable) {
        if (writable) fields.emplace_back(name);
    }
    // Sets found before the value is checked, which lets WriteField tell an unknown field from a
    // value that does not fit.
    bool Hit(std::string_view name, bool writable) {
        if (name != m_field || !writable) return false;
        found = true;
        return true;
    }
    bool Number() {
        if (m_value.isBool) {
            error = "is a number";
            return false;
        }
        return true;
    }
    // Shared by the three integer overloads, so that they give the same errors.
    template <class I> void Whole(std::string_view name, I& v, bool writable) {
        See(name, writable);
        if (!Hit(name, writable) || !Number()) return;
        // Compares by value, not by spelling: "3.0" is accepted for an integer field, while "2.5"
        // is refused instead of being cut to 2.
        if (m_value.number != std::trunc(m_value.number)) {
            error = "is a whole number";
            return;
        }
        if (m_value.number < static_cast<double>(std::numeric_limits<I>::min()) ||
            m_value.number > static_cast<double>(std::numeric_limits<I>::max())) {
            error = "is out of range";
            return;
        }
        v = static_cast<I>(m_value.number);
    }

    std::string m_field;
    SettingValue m_value;
};

// Runs `publish` with a FieldWriter and turns what it saw into an error or nothing. Here `owner`
// is only wording for the message. A value that does not fit leaves the field as it was.
std::optional<std::string> WriteField(const std::string& key, const std::string& owner,
                                      const std::string& field, const SettingValue& value,
                                      const std::function<void(engine::Inspector&)>& publish) {
    FieldWriter writer(field, value);
    publish(writer);
    // Comes before the test of the error text, which is empty when no field matched and would
    // otherwise pass for success.
    if (!writer.found)
        return "\"" + key + "\": " + owner + " has no number or bool field \"" + field +
               "\" (its fields: " + format::Join(writer.fields, ", ") + ")";
    if (!writer.error.empty()) return "\"" + key + "\": " + field + " " + writer.error;
    return std::nullopt;
}

// Resolves one setting and writes it. The first part of the key decides the target: deltaTime,
// then the tables, then the shop, and any other word is taken as the name of an item record.
std::optional<std::string> ApplyOne(const TunableSetting& s) {
    // The setting may not have come through Parse, and the indexing of parts[1] and parts[2] below
    // relies on this check.
    if (auto e = CheckKeyShape(s.key)) return e;
    std::optional<SettingValue> value = ParseValue(s.value);
    if (!value) return "\"" + s.key + "\": \"" + s.value + "\" is not a number (nor true or false)";

    if (s.key == "deltaTime") {
        KYRItemMonoManager* slots = KYRItemMonoManager::Instance();
        if (!slots) return "\"deltaTime\": the match has no item slot manager";
        // This value bypasses FieldWriter, so the bool is refused here, along with 0 and negative
        // numbers.
        if (value->isBool || value->number <= 0)
            return "\"deltaTime\": the item tick is a number of seconds above 0";
        slots->deltaTime = static_cast<float>(value->number);
        return std::nullopt;
    }

    std::vector<std::string> parts = SplitDots(s.key);
    if (IsTable(parts[0])) {
        // The table's rows, as inspectors: the first mode's waves, the ghost's levels, or the
        // sleepers' plan (every sleeper's copy of it).
        std::vector<std::function<void(engine::Inspector&)>> rows;
        // Each branch fills `rows` with one function per table row and sets `count` to match, so
        // the row choice and the writing below are the same for all three tables.
        size_t count = 0;
        const char* what = "a wave";
        if (parts[0] == "wave") {
            KYRGameController* controller = KYRGameController::Instance();
            if (!controller) return "\"" + s.key + "\": the match has no first-mode controller";
            count = controller->missions.size();
            // The functions hold references into the controller's own table, so the writes land in
            // the live rows. They are used up before ApplyOne returns.
            for (KYRGame1Mission& m : controller->missions)
                rows.push_back([&m](engine::Inspector& in) { m.Inspect(in); });
        } else if (parts[0] == "ghost") {
            GhostPlayerLevel* level = GhostPlayerLevel::Instance();
            if (!level) return "\"" + s.key + "\": the match has no ghost level table";
            what = "a ghost level";
            count = level->missions.size();
            for (KYRGame2Mission& m : level->missions)
                rows.push_back([&m](engine::Inspector& in) { m.Inspect(in); });
        } else {
            std::vector<PlayerBotLevel*> plans = engine::FindObjectsOfType<PlayerBotLevel>(true);
            if (plans.empty()) return "\"" + s.key + "\": the match has no sleepers' plan";
            what = "a plan row";
            // The first plan sets the number of rows. Each function writes its row in every plan,
            // and a plan with fewer rows is passed over for the rows it lacks.
            count = plans.front()->missions.size();
            // The list of plans is captured by value because the local vector ends with this
            // branch, before the functions run.
            for (size_t i = 0; i < count; ++i)
                rows.push_back([plans, i](engine::Inspector& in) {
                    for (PlayerBotLevel* p : plans)
                        if (i < p->missions.size()) p->missions[i].Inspect(in);
                });
        }
        // A half-open range counted from 0. "*" keeps the whole table, while row "3" gives from 2
        // and to 3, which is the third row only.
        size_t from = 0, to = count;
        if (parts[1] != "*") {
            // CheckKeyShape has let only digits through. A number too large for the type becomes
            // the largest unsigned long, which the test against count then refuses.
            unsigned long n = std::strtoul(parts[1].c_str(), nullptr, 10);
            if (n < 1 || n > count)
                return "\"" + s.key + "\": there is no " +
                       (parts[0] == "wave" ? std::string("wave ") : parts[0] + " row ") + parts[1] +
                       " (the match has " + std::to_string(count) + ")";
            from = n - 1;
            to = n;
        }
        // With "*", a failure stops the loop and the rows already written keep their new value.
        for (size_t i = from; i < to; ++i)
            if (auto e = WriteField(s.key, what, parts[2], *value, rows[i])) return e;
        return std::nullopt;
    }
    if (parts[0] == "shop") {
        GameGUIManager* gui = GameGUIManager::Instance();
        // A missing GUI manager and a missing panel both end as a null shop, and so in the same
        // error.
        GhostUpgradePanel* shop = gui ? gui->ghostUpgradePanel.Get() : nullptr;
        if (!shop) return "\"" + s.key + "\": the match has no ghost shop";
        return WriteField(s.key, "the ghost's shop", parts[1], *value,
                          [&](engine::Inspector& in) { shop->Inspect(in); });
    }

    KYRItemConfigManager* registry = KYRItemConfigManager::Instance();
    if (!registry) return "\"" + s.key + "\": the match has no item record registry";
    KYRItemConfig* record = registry->GetConfigWithName(parts[0]);
    if (!record) return "\"" + s.key + "\": no item record is named \"" + parts[0] + "\"";
    // The class name goes into the message because the fields on offer depend on the kind of
    // record.
    return WriteField(s.key, parts[0] + " (" + record->ClassName() + ")", parts[1], *value,
                      [&](engine::Inspector& in) { record->Inspect(in); });
}

} // namespace

std::optional<std::string> TunableOverrides::Parse(const std::string& text, TunableSetting& out) {
    // Splits at the first equals sign, so "a.b=c=1" has the value "c=1", which then fails as a
    // number.
    size_t eq = text.find('=');
    if (eq == std::string::npos) return "\"" + text + "\": a setting is key=value";
    TunableSetting s{text.substr(0, eq), text.substr(eq + 1)};
    if (s.key.empty()) return "\"" + text + "\": the key is empty";
    if (s.value.empty()) return "\"" + s.key + "\": the value is empty";
    if (auto e = CheckKeyShape(s.key)) return e;
    if (!ParseValue(s.value))
        return "\"" + s.key + "\": \"" + s.value + "\" is not a number (nor true or false)";
    // Written only after every check has passed, so on an error the caller's `out` is unchanged.
    out = std::move(s);
    return std::nullopt;
}

std::optional<std::string> TunableOverrides::Apply(const std::vector<TunableSetting>& settings) {
    for (const TunableSetting& s : settings)
        if (auto e = ApplyOne(s)) return e;
    return std::nullopt;
}

} // namespace sim
