#pragma once
// Reading authored JSON data files into plain records.
//
// A loader keeps its defaults in a plain `Def` struct and lets the file override them:
//
//   struct ItemDef { std::string name; int health = 100; float speed = 1.5f; std::vector<int> prices; };
//
//   ItemDef ReadItem(engine::DataReader& r) {
//       ItemDef d;
//       r.Required("name", d.name);
//       r.Optional("health", d.health);          // absent: keeps 100
//       r.RequireRange("health", d.health, 1, 100000);
//       r.Optional("speed", d.speed);
//       r.Optional("prices", d.prices);
//       return d;
//   }
//
//   engine::DataFile file = engine::DataFile::Load("items.json");   // throws engine::DataError
//   std::vector<ItemDef> items;
//   file.Root().Required("items", items, [](engine::DataReader& e, ItemDef& d) { d = ReadItem(e); });
//   file.Finish();                              // warns about keys nobody read (usually typos)
//
// Every problem is a DataError whose message names the file, the place and the reason:
//   "resources/items.json:12:7: syntax error: unexpected string literal; expected '}'"
//   "resources/items.json: /items/3/health: expected an integer, got a string"
// Places inside the document are JSON pointers (RFC 6901). A key that appears twice in one object
// is an error too (the JSON library would silently keep the last one).
//
// Conversions are strict: an `int` field takes a JSON integer inside the 32-bit range (3.0 is not
// an integer), a `float`/`double` field any number, a `bool` only true/false, a string only a
// string; null is never a value. Enumerations are read by name through `engine::EnumNames<E>` (the
// same table the inspector uses). Gameplay code sees only these readers, never the JSON library.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Inspect.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// A broken data file or field. what() is the full message; the parts are kept for tools.
class DataError : public std::runtime_error {
public:
    // A problem with the file as a whole: "resources/x.json: no such data file".
    static DataError InFile(std::string file, std::string reason);
    // A syntax error at a 1-based line and column: "resources/x.json:12:7: syntax error: ...".
    static DataError AtPosition(std::string file, size_t line, size_t column, std::string reason);
    // A problem with one value, named by its JSON pointer ("" is the whole document):
    // "resources/x.json: /items/3/health: expected an integer, got a string".
    static DataError AtField(std::string file, std::string pointer, std::string reason);

    const std::string& File() const { return m_file; }
    const std::string& Pointer() const { return m_pointer; }
    size_t Line() const { return m_line; } // 0 unless a syntax error
    size_t Column() const { return m_column; }
    const std::string& Reason() const { return m_reason; }
    // The message without the file's name, for a caller that names the file itself:
    // "12:7: syntax error: ...", "/items/3/health: expected ...", "no such data file".
    std::string WithoutFile() const;

private:
    DataError(const std::string& message, std::string file, std::string pointer, size_t line, size_t column,
              std::string reason);
    std::string m_file, m_pointer, m_reason;
    size_t m_line = 0, m_column = 0;
};

class DataFile;

// A view of one value of a parsed document: an object, an array or a scalar. Cheap to copy; valid
// while its DataFile lives. Reading a key marks it as read for Finish().
class DataReader {
public:
    const std::string& FileName() const;
    // JSON pointer of this value ("" for the document itself), worked out on first use.
    const std::string& Pointer() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsNull() const;
    // Members of an object or elements of an array (0 for a scalar).
    size_t Size() const;
    // Whether an object has `key` (does not count as reading it).
    bool Has(std::string_view key) const;

    // Reads `key` into `out` when present and returns true; keeps `out` (the default) when absent.
    // A present value of the wrong type or shape is a DataError.
    template <class T> bool Optional(std::string_view key, T& out);
    // The same, but an absent key is a DataError.
    template <class T> void Required(std::string_view key, T& out);
    // Nested records: `read(DataReader&, T&)` fills one record from an object (or whatever the
    // value is). For a std::vector<T> it runs once per array element on a default-constructed T
    // (so the record's own defaults apply), and the vector is replaced by the file's elements.
    template <class T, class F> bool Optional(std::string_view key, T& out, F&& read);
    template <class T, class F> void Required(std::string_view key, T& out, F&& read);

    // The value this reader stands for (an array element, a map value, the whole document).
    // Supported: bool, int, int64_t, uint32_t, float, double, std::string, Vec2 ([x, y]), Vec3
    // ([x, y] or [x, y, z]), enums with EnumNames, and std::vector / std::map<std::string, ...> of
    // those.
    template <class T> void Get(T& out) const;
    // Element `i` of an array.
    DataReader Element(size_t i) const;
    // Member `key` of an object (marks it read); a DataError when absent.
    DataReader Member(std::string_view key) const;
    // Calls `fn(const std::string& key, DataReader& value)` for every member of an object, in key
    // order (marks them all read).
    template <class F> void ForEachMember(F&& fn) const;

    // A DataError naming `key` of this object when `value` is outside [min, max].
    template <class T>
    void RequireRange(std::string_view key, const T& value, const T& min, const T& max) const;
    // A DataError about `key` of this object (empty key: about this value) with a reason of the
    // loader's own (a name that must be unique, a record that must exist, ...).
    [[noreturn]] void Fail(std::string_view key, const std::string& reason) const;

    // Logs a warning, naming the file and the pointer, for every key of this object and of every
    // object read beneath it that was never read; returns how many there were.
    size_t Finish() const;

    // The parsed document and its values (defined, and used, only by the reader's own source).
    struct Doc;
    struct Node;

private:
    friend class DataFile;
    DataReader() = default;
    DataReader(Doc* doc, const Node* value) : m_doc(doc), m_value(value) {}
    // Finds `key` and marks it read; false when absent. A DataError when this is not an object.
    bool FindMember(std::string_view key, DataReader& out) const;
    std::string ChildPointer(std::string_view key) const;
    void ExpectArray() const;
    void ExpectObject() const;
    // Every member of an object in key order, each marked read.
    std::vector<std::pair<std::string, DataReader>> SortedMembers() const;
    [[noreturn]] void FailHere(const std::string& reason) const;
    [[noreturn]] void FailMissing(std::string_view key) const;
    void GetEnumByName(int& out, const char* const* names, size_t count) const;
    void GetScalar(bool& out) const;
    void GetScalar(int& out) const;
    void GetScalar(int64_t& out) const;
    void GetScalar(uint32_t& out) const;
    void GetScalar(float& out) const;
    void GetScalar(double& out) const;
    void GetScalar(std::string& out) const;
    void GetScalar(Vec2& out) const;
    void GetScalar(Vec3& out) const;
    static std::string Describe(double v);
    static std::string Describe(int64_t v) { return std::to_string(v); }
    static std::string Describe(const std::string& v) { return "\"" + v + "\""; }
    template <class T> static std::string DescribeAny(const T& v);
    static size_t WarnUnread(const Doc& doc, const Node& v);

    Doc* m_doc = nullptr;
    const Node* m_value = nullptr;
    mutable std::string m_pointer; // valid once m_pointerKnown
    mutable bool m_pointerKnown = false;
};

// A parsed data file. Owns the document that its readers look at.
class DataFile {
public:
    // Parses `text`; `fileName` is how messages name it. Throws DataError.
    // Reading goes through JsonReader (bounded size and depth, duplicate keys refused).
    static DataFile Parse(std::string_view text, std::string fileName, const JsonLimits& limits = {});
    // Parses resources/`resourcePath` (found as Resources::LoadText finds it; messages name it
    // "resources/<path>"). A missing or unreadable file is a DataError naming it.
    static DataFile Load(const std::string& resourcePath, const JsonLimits& limits = {});
    // Parse, taking the text (which the document keeps: its strings point into it).
    static DataFile ParseText(std::string text, std::string fileName, const JsonLimits& limits = {});

    DataFile(DataFile&&) noexcept;
    DataFile& operator=(DataFile&&) noexcept;
    ~DataFile();

    const std::string& FileName() const;
    DataReader Root() const;
    // Root().Finish(): warns about every key of the document that was never read.
    size_t Finish() const { return Root().Finish(); }

private:
    DataFile();
    std::unique_ptr<DataReader::Doc> m_doc;
};

// ---- templates ------------------------------------------------------------------------------------

namespace detail {
template <class T> struct IsStdVector : std::false_type {};
template <class T, class A> struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStdStringMap<std::map<std::string, T, C, A>> : std::true_type {};
} // namespace detail

template <class T> bool DataReader::Optional(std::string_view key, T& out) {
    DataReader v;
    if (!FindMember(key, v)) return false;
    v.Get(out);
    return true;
}

template <class T> void DataReader::Required(std::string_view key, T& out) {
    if (!Optional(key, out)) FailMissing(key);
}

template <class T, class F> bool DataReader::Optional(std::string_view key, T& out, F&& read) {
    DataReader v;
    if (!FindMember(key, v)) return false;
    if constexpr (detail::IsStdVector<T>::value) {
        v.ExpectArray();
        T result(v.Size());
        for (size_t i = 0; i < result.size(); ++i) {
            DataReader e = v.Element(i);
            read(e, result[i]);
        }
        out = std::move(result);
    } else {
        read(v, out);
    }
    return true;
}

template <class T, class F> void DataReader::Required(std::string_view key, T& out, F&& read) {
    if (!Optional(key, out, std::forward<F>(read))) FailMissing(key);
}

template <class T> void DataReader::Get(T& out) const {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, uint32_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        GetScalar(out);
    } else if constexpr (std::is_enum_v<T>) {
        constexpr auto& names = EnumNames<T>::names;
        int raw = static_cast<int>(out);
        GetEnumByName(raw, names.data(), names.size());
        out = static_cast<T>(raw);
    } else if constexpr (detail::IsStdVector<T>::value) {
        ExpectArray();
        T result(Size());
        for (size_t i = 0; i < result.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;
                Element(i).Get(b);
                result[i] = b;
            } else {
                Element(i).Get(result[i]);
            }
        }
        out = std::move(result);
    } else if constexpr (detail::IsStdStringMap<T>::value) {
        T result;
        ForEachMember([&](const std::string& key, DataReader& v) { v.Get(result[key]); });
        out = std::move(result);
    } else {
        static_assert(sizeof(T) == 0, "DataReader::Get: unsupported type; read it with a callback");
    }
}

template <class F> void DataReader::ForEachMember(F&& fn) const {
    ExpectObject();
    for (auto& [key, v] : SortedMembers())
        fn(key, v);
}

template <class T> std::string DataReader::DescribeAny(const T& v) {
    if constexpr (std::is_integral_v<T>)
        return Describe(static_cast<int64_t>(v));
    else if constexpr (std::is_floating_point_v<T>)
        return Describe(static_cast<double>(v));
    else
        return Describe(std::string(v));
}

template <class T>
void DataReader::RequireRange(std::string_view key, const T& value, const T& min, const T& max) const {
    if (value < min || max < value)
        Fail(key,
             DescribeAny(value) + " is out of range [" + DescribeAny(min) + ", " + DescribeAny(max) + "]");
}

} // namespace engine
