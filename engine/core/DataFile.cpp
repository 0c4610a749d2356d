#include "engine/core/DataFile.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

using nlohmann::json;

// ---- errors ---------------------------------------------------------------------------------------

DataError::DataError(const std::string& message, std::string file, std::string pointer, size_t line,
                     size_t column, std::string reason)
    : std::runtime_error(message), m_file(std::move(file)), m_pointer(std::move(pointer)),
      m_reason(std::move(reason)), m_line(line), m_column(column) {}

DataError DataError::InFile(std::string file, std::string reason) {
    std::string message = file + ": " + reason;
    return DataError(message, std::move(file), "", 0, 0, std::move(reason));
}

DataError DataError::AtPosition(std::string file, size_t line, size_t column, std::string reason) {
    std::string message = fmt::format("{}:{}:{}: {}", file, line, column, reason);
    return DataError(message, std::move(file), "", line, column, std::move(reason));
}

DataError DataError::AtField(std::string file, std::string pointer, std::string reason) {
    // The whole document has the empty pointer, which would read as nothing at all in a message.
    std::string message =
        file + ": " + (pointer.empty() ? std::string("top level") : pointer) + ": " + reason;
    return DataError(message, std::move(file), std::move(pointer), 0, 0, std::move(reason));
}

std::string DataError::WithoutFile() const {
    std::string m = what();
    if (m.compare(0, m_file.size(), m_file) == 0) m.erase(0, m_file.size());
    if (m.rfind(": ", 0) == 0)
        m.erase(0, 2);
    else if (m.rfind(":", 0) == 0)
        m.erase(0, 1);
    return m;
}

// ---- document -------------------------------------------------------------------------------------

struct DataReader::Doc {
    std::string fileName;
    json root;
    std::unordered_set<const json*> read;   // values whose key was looked up
    std::unordered_set<const json*> opened; // objects that had a member looked up
};

namespace {

// "a string", "an object", ... as a message says what it found.
std::string KindOf(const json& v) {
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::binary:
        return "binary data";
    case json::value_t::discarded:
        break;
    }
    return "nothing";
}

// The value itself for short scalars ("2.5", "\"Dor\""), else its kind.
std::string Shown(const json& v) {
    if (v.is_primitive() && !v.is_null()) {
        std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
        if (s.size() <= 40) return s;
    }
    return KindOf(v);
}

} // namespace

DataFile::DataFile() : m_doc(std::make_unique<DataReader::Doc>()) {}
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;
DataFile::~DataFile() = default;

const std::string& DataFile::FileName() const {
    return m_doc->fileName;
}

DataReader DataFile::Root() const {
    return DataReader(m_doc.get(), &m_doc->root, "");
}

DataFile DataFile::Parse(std::string_view text, std::string fileName, const JsonLimits& limits) {
    DataFile f;
    f.m_doc->fileName = std::move(fileName);
    f.m_doc->root = JsonReader::Parse(text, f.m_doc->fileName, limits);
    return f;
}

DataFile DataFile::Load(const std::string& resourcePath, const JsonLimits& limits) {
    std::string display = "resources/" + resourcePath;
    std::optional<std::string> full = Resources::Locate(resourcePath);
    if (!full) throw DataError::InFile(display, "no such data file");
    // Name the file that was found, extension included.
    const std::string root = Resources::Root();
    if (full->size() > root.size() + 1 && full->compare(0, root.size() + 1, root + "/") == 0)
        display = "resources/" + full->substr(root.size() + 1);
    return Parse(JsonReader::ReadFile(*full, display, limits), display, limits);
}

// ---- reader ---------------------------------------------------------------------------------------

const std::string& DataReader::FileName() const {
    return m_doc->fileName;
}
bool DataReader::IsObject() const {
    return m_value->is_object();
}
bool DataReader::IsArray() const {
    return m_value->is_array();
}
bool DataReader::IsNull() const {
    return m_value->is_null();
}
size_t DataReader::Size() const {
    return m_value->is_structured() ? m_value->size() : 0;
}

bool DataReader::Has(std::string_view key) const {
    return m_value->is_object() && m_value->find(key) != m_value->end();
}

std::string DataReader::ChildPointer(std::string_view key) const {
    return m_pointer + "/" + JsonReader::PointerToken(key);
}

void DataReader::FailHere(const std::string& reason) const {
    throw DataError::AtField(m_doc->fileName, m_pointer, reason);
}

void DataReader::Fail(std::string_view key, const std::string& reason) const {
    throw DataError::AtField(m_doc->fileName, key.empty() ? m_pointer : ChildPointer(key), reason);
}

void DataReader::FailMissing(std::string_view key) const {
    Fail(key, "required field is missing");
}

void DataReader::ExpectObject() const {
    if (!m_value->is_object()) FailHere("expected an object, got " + KindOf(*m_value));
}

void DataReader::ExpectArray() const {
    if (!m_value->is_array()) FailHere("expected an array, got " + KindOf(*m_value));
}

bool DataReader::FindMember(std::string_view key, DataReader& out) const {
    ExpectObject();
    m_doc->opened.insert(m_value);
    auto it = m_value->find(key);
    if (it == m_value->end()) return false;
    const json* v = &*it;
    m_doc->read.insert(v);
    out = DataReader(m_doc, v, ChildPointer(key));
    return true;
}

DataReader DataReader::Member(std::string_view key) const {
    DataReader v;
    if (!FindMember(key, v)) FailMissing(key);
    return v;
}

DataReader DataReader::Element(size_t i) const {
    ExpectArray();
    if (i >= m_value->size()) FailHere("has no element " + std::to_string(i));
    return DataReader(m_doc, &(*m_value)[i], m_pointer + "/" + std::to_string(i));
}

std::vector<std::string> DataReader::MemberKeys() const {
    std::vector<std::string> keys;
    if (!m_value->is_object()) return keys;
    keys.reserve(m_value->size());
    for (auto it = m_value->begin(); it != m_value->end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::string DataReader::Describe(double v) {
    return fmt::format("{}", v);
}

void DataReader::GetScalar(bool& out) const {
    if (!m_value->is_boolean()) FailHere("expected true or false, got " + Shown(*m_value));
    out = m_value->get<bool>();
}

void DataReader::GetScalar(int64_t& out) const {
    if (m_value->is_number_integer() && !m_value->is_number_unsigned()) {
        out = m_value->get<int64_t>();
        return;
    }
    if (m_value->is_number_unsigned()) {
        uint64_t u = m_value->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            out = static_cast<int64_t>(u);
            return;
        }
        FailHere("expected a 64-bit integer, got " + Shown(*m_value));
    }
    FailHere("expected an integer, got " + Shown(*m_value));
}

void DataReader::GetScalar(int& out) const {
    int64_t v = 0;
    GetScalar(v);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        FailHere("expected a 32-bit integer, got " + std::to_string(v));
    out = static_cast<int>(v);
}

void DataReader::GetScalar(uint32_t& out) const {
    int64_t v = 0;
    GetScalar(v);
    if (v < 0 || v > std::numeric_limits<uint32_t>::max())
        FailHere("expected an integer in [0, 4294967295], got " + std::to_string(v));
    out = static_cast<uint32_t>(v);
}

void DataReader::GetScalar(double& out) const {
    if (!m_value->is_number()) FailHere("expected a number, got " + Shown(*m_value));
    out = m_value->get<double>();
}

void DataReader::GetScalar(float& out) const {
    double d = 0;
    GetScalar(d);
    if (std::abs(d) > std::numeric_limits<float>::max())
        FailHere(Shown(*m_value) + " is too large for a float");
    out = static_cast<float>(d);
}

void DataReader::GetScalar(std::string& out) const {
    if (!m_value->is_string()) FailHere("expected a string, got " + Shown(*m_value));
    out = m_value->get<std::string>();
}

void DataReader::GetScalar(Vec2& out) const {
    if (!m_value->is_array() || m_value->size() != 2) FailHere("expected [x, y], got " + Shown(*m_value));
    Element(0).GetScalar(out.x);
    Element(1).GetScalar(out.y);
}

void DataReader::GetScalar(Vec3& out) const {
    if (!m_value->is_array() || m_value->size() < 2 || m_value->size() > 3)
        FailHere("expected [x, y] or [x, y, z], got " + Shown(*m_value));
    Vec3 v;
    Element(0).GetScalar(v.x);
    Element(1).GetScalar(v.y);
    if (m_value->size() == 3) Element(2).GetScalar(v.z);
    out = v;
}

void DataReader::GetEnumByName(int& out, const char* const* names, size_t count) const {
    std::string choices;
    for (size_t i = 0; i < count; ++i)
        choices += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    if (!m_value->is_string()) FailHere("expected one of " + choices + ", got " + Shown(*m_value));
    const std::string& name = m_value->get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
        if (name == names[i]) {
            out = static_cast<int>(i);
            return;
        }
    FailHere("expected one of " + choices + ", got " + Shown(*m_value));
}

size_t DataReader::Finish() const {
    return WarnUnread(*m_doc, *m_value, m_pointer);
}

size_t DataReader::WarnUnread(const Doc& doc, const json& v, const std::string& pointer) {
    size_t n = 0;
    if (v.is_object()) {
        const bool opened = doc.opened.count(&v) != 0;
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string child = pointer + "/" + JsonReader::PointerToken(it.key());
            if (opened && doc.read.count(&*it) == 0) {
                Log::Warn("{}: {}: unknown key, ignored", doc.fileName, child);
                ++n;
                continue;
            }
            n += WarnUnread(doc, *it, child);
        }
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            n += WarnUnread(doc, v[i], pointer + "/" + std::to_string(i));
    }
    return n;
}

} // namespace engine
