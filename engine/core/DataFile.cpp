/*
 * Reads JSON data files into one flat vector of nodes and hands out readers that fetch typed
 * values, throwing a DataError that names the file and place when a value is missing or of the
 * wrong kind. Load finds a resource and passes its text to ParseText, which tries FastParser first
 * and falls back to JsonReader and Build; both ways fill the same Doc. Readers hold plain pointers
 * into that Doc, so the DataFile that owns it must outlive them. Lookups mark nodes as read, and
 * Finish, called after the last lookup, warns about the keys left over.
 */
#include "engine/core/DataFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <optional>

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
    // The message is built from file and reason before the return moves them away; the same order
    // matters in the two functions below. Line and column 0 stand for no position.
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

// Cuts the file name and the separator after it. "a.json: /hp: bad" becomes "/hp: bad", while the
// position form "a.json:3:7: bad" has a bare colon there and becomes "3:7: bad".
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

// One value of the document. Children of an object or array sit next to each other in
// Doc::nodes (first .. first + count), so that an element is found by its index.
struct DataReader::Node {
    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    // Parent of a node that has none, which is how PointerOf recognises the root.
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

    Type type = Type::Null;
    bool boolean = false;
    // Both marks are mutable because readers see the document as const, yet each lookup has to
    // leave its trace for WarnUnread.
    mutable bool read = false;   // a member whose key was looked up
    mutable bool opened = false; // an object that had a member looked up
    // Links are indexes into Doc::nodes, not pointers, because that vector may reallocate while it
    // grows.
    uint32_t parent = kNone;
    uint32_t first = 0, count = 0;
    std::string_view key;  // a member's key
    std::string_view text; // a string's value
    // Type tells which of the three is in use: integer for Integer, unsignedValue for Unsigned,
    // number for Float. Reading another one is not allowed.
    union {
        int64_t integer;
        uint64_t unsignedValue;
        double number;
    };
    Node() : integer(0) {}

    bool IsObject() const { return type == Type::Object; }
    bool IsArray() const { return type == Type::Array; }
    bool IsNumber() const { return type == Type::Integer || type == Type::Unsigned || type == Type::Float; }
};

// Node keys and texts are views into text and strings, so neither may change once parsing has
// begun. DataFile keeps the Doc behind a unique_ptr, so moving a DataFile leaves the Doc, and the
// readers pointing into it, where they were.
struct DataReader::Doc {
    std::string fileName;
    // The file's text; string values and keys without escapes point into it.
    std::string text;
    // The other strings: those with escapes, and all of a document that came through the
    // library's parser (see Build).
    std::deque<std::string> strings;
    std::vector<Node> nodes; // the root is the last one
    const Node* Root() const { return &nodes.back(); }
    // Works by pointer distance, so n must be an element of nodes itself, not a copy of one.
    uint32_t IndexOf(const Node& n) const { return static_cast<uint32_t>(&n - nodes.data()); }
};

namespace {

using Node = DataReader::Node;
using Type = Node::Type;

// A strict JSON parser for well-formed files that builds the nodes directly. It accepts no more
// than JsonReader::Parse does (and keeps the same values): on anything it does not take — a syntax
// error, a duplicate key, nesting at the limit, a number that does not fit, a byte order mark — it
// gives up, and the file goes through JsonReader, which names the fault or, for the few inputs
// taken only there (integers beyond 64 bits), yields the document to convert.
// Moves pending[start, start + count) to the end of `nodes`, pointing their children at their
// new places; returns the index of the first.
uint32_t PlaceNodes(std::vector<Node>& nodes, std::vector<Node>& pending, size_t start, size_t count) {
    const auto first = static_cast<uint32_t>(nodes.size());
    for (size_t i = start; i < start + count; ++i) {
        const Node& n = pending[i];
        // A child is placed before its parent, so its parent index is unknown until now. For
        // [1,[2]] the 2 lands at index 0, then 1 at index 1 and the inner array at index 2, which
        // sets the parent of the 2 to 2; the outer array comes last, at index 3.
        const auto at = static_cast<uint32_t>(nodes.size());
        for (uint32_t c = n.first; c < n.first + n.count; ++c)
            nodes[c].parent = at;
        nodes.push_back(n);
    }
    // The moved nodes must be the tail of pending, since everything from start on is dropped here.
    pending.resize(start);
    // With a count of 0 this is just the current end of nodes; it is harmless because loops over
    // children are bounded by count.
    return first;
}

// Recursive descent over the text with a single cursor. A method that returns false leaves the
// cursor and m_pending as they happen to be, so the whole attempt has to be abandoned; nothing
// here backs up and tries again.
class FastParser {
public:
    FastParser(const std::string& text, std::vector<Node>& nodes, std::deque<std::string>& strings,
               const JsonLimits& limits)
        : m_p(text.data()), m_end(text.data() + text.size()), m_nodes(nodes), m_strings(strings),
          m_limits(limits) {}

    bool Run() {
        m_nodes.clear();
        // A rough guess of one node per 24 bytes, to spare reallocations: 2400 bytes reserve 101
        // nodes. A wrong guess costs only speed.
        m_nodes.reserve(static_cast<size_t>(m_end - m_p) / 24 + 1);
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        // Anything but white space after the first value refuses the text, for example "{} {}".
        if (m_p != m_end) return false;
        // Value left only the root on m_pending. Placing it now, after all its descendants, is
        // what makes nodes.back() the root.
        Place(m_pending.size() - 1, 1);
        return true;
    }

private:
    void SkipSpace() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool Literal(const char* word, size_t n) {
        // The length is tested first so that memcmp never reads past the end. What follows the
        // word is left to the caller: in "truex" the x is neither a comma, a closing bracket nor
        // the end, and is refused there.
        if (static_cast<size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0) return false;
        m_p += n;
        return true;
    }

    // Parses one value onto m_pending.
    bool Value(int depth) {
        // On success exactly one node has been added to m_pending, whatever the value held;
        // Container relies on this when it names and counts its children.
        if (m_p == m_end) return false;
        Node n;
        switch (*m_p) {
        case '{':
            return Container(depth, true);
        case '[':
            return Container(depth, false);
        case '"': {
            n.type = Type::String;
            if (!String(n.text)) return false;
            break;
        }
        case 't':
            if (!Literal("true", 4)) return false;
            n.type = Type::Boolean;
            n.boolean = true;
            break;
        case 'f':
            if (!Literal("false", 5)) return false;
            n.type = Type::Boolean;
            break;
        case 'n':
            if (!Literal("null", 4)) return false;
            break;
        default:
            // Characters that start no value also arrive here, and Number refuses them because it
            // wants a digit, after a minus sign at most.
            if (!Number(n)) return false;
        }
        m_pending.push_back(n);
        return true;
    }

    bool Container(int depth, bool object) {
        // The outermost container has depth 0, so maxDepth containers may be nested. With a limit
        // of 2, [[1]] passes and [[[1]]] does not. The limit also bounds the recursion.
        if (depth >= m_limits.maxDepth) return false;
        ++m_p;
        // Children pile up from this index; nodes below it belong to containers that are still
        // open further out.
        const size_t start = m_pending.size();
        SkipSpace();
        const char close = object ? '}' : ']';
        // An empty container is settled here because the loop below demands a value on each turn.
        // That also refuses a trailing comma: after "[1," the loop finds "]" where a value must
        // start.
        if (m_p != m_end && *m_p == close) {
            ++m_p;
        } else {
            for (;;) {
                std::string_view key;
                if (object) {
                    if (m_p == m_end || *m_p != '"' || !String(key)) return false;
                    SkipSpace();
                    if (m_p == m_end || *m_p != ':') return false;
                    ++m_p;
                    SkipSpace();
                }
                if (!Value(depth + 1)) return false;
                // The key can be attached only now, since Value creates the node. For an array
                // element it stays empty.
                m_pending.back().key = key;
                SkipSpace();
                if (m_p == m_end) return false;
                if (*m_p == ',') {
                    ++m_p;
                    SkipSpace();
                    continue;
                }
                if (*m_p != close) return false;
                ++m_p;
                break;
            }
        }
        const size_t count = m_pending.size() - start;
        // Has to run before Place, which takes the children off m_pending.
        if (object && HasDuplicateKey(start, count)) return false;
        const uint32_t first = Place(start, count);
        Node n;
        n.type = object ? Type::Object : Type::Array;
        n.first = first;
        n.count = static_cast<uint32_t>(count);
        // Place has cut m_pending back to start, so this push leaves the container as the one node
        // in place of all its children.
        m_pending.push_back(n);
        return true;
    }

    uint32_t Place(size_t start, size_t count) { return PlaceNodes(m_nodes, m_pending, start, count); }

    bool HasDuplicateKey(size_t start, size_t count) {
        if (count < 2) return false;
        if (count <= 12) {
            for (size_t i = start; i < start + count; ++i)
                for (size_t j = i + 1; j < start + count; ++j)
                    if (m_pending[i].key == m_pending[j].key) return true;
            return false;
        }
        m_keys.clear();
        for (size_t i = start; i < start + count; ++i)
            m_keys.push_back(m_pending[i].key);
        std::sort(m_keys.begin(), m_keys.end());
        return std::adjacent_find(m_keys.begin(), m_keys.end()) != m_keys.end();
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool Code(uint32_t& out) {
        if (m_end - m_p < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(m_p[i]);
            if (h < 0) return false;
            out = out * 16 + static_cast<uint32_t>(h);
        }
        m_p += 4;
        return true;
    }
    // The byte sequences of well-formed UTF-8 (RFC 3629), as the JSON library checks them: the
    // length of the sequence at m_p, 0 when it is not one.
    size_t Utf8Length() const {
        auto byte = [&](size_t i) { return static_cast<unsigned char>(m_p[i]); };
        const unsigned char b = byte(0);
        // Counts the bytes that follow the lead byte, so the whole sequence is n + 1 long.
        size_t n = 0;
        // Bounds for the second byte only; later bytes always use 0x80 to 0xBF. The four narrowed
        // cases below keep out overlong forms (after E0 and F0), surrogates (after ED) and code
        // points above U+10FFFF (after F4).
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
        } else if (b == 0xE0) {
            n = 2, lo = 0xA0;
        } else if (b >= 0xE1 && b <= 0xEC) {
            n = 2;
        } else if (b == 0xED) {
            n = 2, hi = 0x9F;
        } else if (b >= 0xEE && b <= 0xEF) {
            n = 2;
        } else if (b == 0xF0) {
            n = 3, lo = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            n = 3;
        } else if (b == 0xF4) {
            n = 3, hi = 0x8F;
        } else {
            // Covers stray continuation bytes, C0 and C1, which could only start overlong forms,
            // and F5 and above.
            return 0;
        }
        // The sequence must fit in what is left of the text; this comes before the loop that reads
        // those bytes.
        if (static_cast<size_t>(m_end - m_p) <= n) return 0;
        for (size_t i = 1; i <= n; ++i) {
            const unsigned char c = byte(i);
            if (c < (i == 1 ? lo : 0x80) || c > (i == 1 ? hi : 0xBF)) return 0;
        }
        return n + 1;
    }
    // Writes a code point as one to four bytes of UTF-8. U+20AC takes the third branch: 0xE0 | 2,
    // 0x80 | 2, 0x80 | 0x2C, giving E2 82 AC. The caller has already ruled out lone surrogates.
    static void Encode(uint32_t cp, std::string& w) {
        if (cp < 0x80) {
            w += static_cast<char>(cp);
        } else if (cp < 0x800) {
            w += static_cast<char>(0xC0 | (cp >> 6));
            w += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            w += static_cast<char>(0xE0 | (cp >> 12));
            w += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            w += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            w += static_cast<char>(0xF0 | (cp >> 18));
            w += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            w += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            w += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // A string at m_p (its opening quote). Its value points into the text, or, when it has
    // escapes, into a string of the document's own.
    bool String(std::string_view& out) {
        ++m_p;
        const char* const begin = m_p;
        // Stays false for most strings, which then need no copy. Once true, each further character
        // must also be appended to m_scratch, because the text and the value no longer match.
        bool escaped = false;
        m_scratch.clear();
        while (m_p != m_end) {
            // The common run: plain ASCII with nothing to undo.
            if (!escaped)
                while (m_p != m_end && *m_p != '"' && *m_p != '\\' &&
                       static_cast<unsigned char>(*m_p) >= 0x20 && static_cast<unsigned char>(*m_p) < 0x80)
                    ++m_p;
            if (m_p == m_end) break;
            const char c = *m_p;
            if (c == '"') {
                if (escaped)
                    out = m_strings.emplace_back(m_scratch);
                else
                    out = std::string_view(begin, static_cast<size_t>(m_p - begin));
                ++m_p;
                return true;
            }
            // Raw control characters, line breaks included, are not allowed inside a JSON string;
            // they have to be written as escapes.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (static_cast<unsigned char>(c) >= 0x80) {
                const size_t n = Utf8Length();
                if (n == 0) return false;
                if (escaped) m_scratch.append(m_p, n);
                m_p += n;
                continue;
            }
            if (c != '\\') {
                if (escaped) m_scratch += c;
                ++m_p;
                continue;
            }
            if (!escaped) {
                escaped = true;
                // First escape: everything read so far is copied, so that the value can go on from
                // there with the escape undone.
                m_scratch.assign(begin, m_p);
            }
            // Steps over the backslash; a text that ends right after it is refused before the next
            // character is read.
            if (++m_p == m_end) return false;
            const char e = *m_p++;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                m_scratch += e;
                break;
            case 'b':
                m_scratch += '\b';
                break;
            case 'f':
                m_scratch += '\f';
                break;
            case 'n':
                m_scratch += '\n';
                break;
            case 'r':
                m_scratch += '\r';
                break;
            case 't':
                m_scratch += '\t';
                break;
            case 'u': {
                uint32_t cp = 0;
                if (!Code(cp)) return false;
                // The second half of a surrogate pair cannot come first.
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
                    m_p += 2;
                    if (!Code(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                Encode(cp, m_scratch);
                break;
            }
            default:
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    bool Number(Node& n) {
        const char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end || !Digit(*m_p)) return false;
        // A leading zero stands alone: for "012" the cursor stops at the 1, which no caller
        // accepts after a value.
        if (*m_p == '0')
            ++m_p;
        else
            while (m_p != m_end && Digit(*m_p))
                ++m_p;
        const char* intEnd = m_p;
        bool isFloat = false;
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (m_p == m_end || !Digit(*m_p)) return false;
            while (m_p != m_end && Digit(*m_p))
                ++m_p;
            isFloat = true;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !Digit(*m_p)) return false;
            while (m_p != m_end && Digit(*m_p))
                ++m_p;
            isFloat = true;
        }
        if (!isFloat) {
            // At most 18 digits cannot overflow; longer integers go the library's way.
            const char* d = start + (negative ? 1 : 0);
            // 18 digits reach at most 999999999999999999, which fits int64_t with either sign, so
            // neither the loop nor the negation below can overflow.
            if (intEnd - d > 18) return false;
            uint64_t v = 0;
            for (; d != intEnd; ++d)
                v = v * 10 + static_cast<uint64_t>(*d - '0');
            // The sign decides the type: -5 is stored as Integer and 5 as Unsigned. Getters for
            // whole numbers therefore have to handle both.
            if (negative) {
                n.type = Type::Integer;
                n.integer = -static_cast<int64_t>(v);
            } else {
                n.type = Type::Unsigned;
                n.unsignedValue = v;
            }
            return true;
        }
        const size_t len = static_cast<size_t>(m_p - start);
        char buffer[64];
        // strtod needs a terminated string, so the number is copied; one of 64 characters or more
        // is left to the library.
        if (len >= sizeof buffer) return false;
        std::memcpy(buffer, start, len);
        buffer[len] = '\0';
        char* endp = nullptr;
        const double v = std::strtod(buffer, &endp);
        // strtod must use up the whole copy. It stops early under a locale whose decimal mark is
        // not a point, and then the file goes to the library too. Overflow such as 1e999 comes
        // back infinite and is refused.
        if (endp != buffer + len || !std::isfinite(v)) return false;
        n.type = Type::Float;
        n.number = v;
        return true;
    }

    const char* m_p;
    const char* m_end;
    std::vector<Node>& m_nodes;
    std::deque<std::string>& m_strings;
    // A reference to the caller's limits, which must stay alive during Run.
    const JsonLimits& m_limits;
    std::string m_scratch;       // the value of a string with escapes, while it is read
    std::vector<Node> m_pending; // values read whose container is still open
    // Scratch list for HasDuplicateKey, kept as a member so that its memory is reused from one
    // large object to the next.
    std::vector<std::string_view> m_keys;
};

// The nodes of a document the library parsed (the rare file FastParser leaves to it).
void Build(const json& v, DataReader::Doc& doc, std::vector<Node>& pending) {
    Node n;
    switch (v.type()) {
    case json::value_t::boolean:
        n.type = Type::Boolean;
        n.boolean = v.get<bool>();
        break;
    case json::value_t::number_integer:
        n.type = Type::Integer;
        n.integer = v.get<int64_t>();
        break;
    case json::value_t::number_unsigned:
        n.type = Type::Unsigned;
        n.unsignedValue = v.get<uint64_t>();
        break;
    case json::value_t::number_float:
        n.type = Type::Float;
        n.number = v.get<double>();
        break;
    case json::value_t::string:
        n.type = Type::String;
        // Strings are copied into the document because the library's tree is gone once ParseText
        // returns. The deque matters: adding to its end leaves earlier strings in place, so views
        // into them stay valid.
        n.text = doc.strings.emplace_back(v.get_ref<const std::string&>());
        break;
    case json::value_t::array:
    case json::value_t::object: {
        const size_t start = pending.size();
        for (auto it = v.begin(); it != v.end(); ++it) {
            Build(*it, doc, pending);
            // Build has just pushed the child, so it is the last one pending. Only object
            // iterators have a key, hence the test.
            if (v.is_object()) pending.back().key = doc.strings.emplace_back(it.key());
        }
        n.type = v.is_object() ? Type::Object : Type::Array;
        n.count = static_cast<uint32_t>(pending.size() - start);
        // Same scheme as FastParser: children are placed side by side once all of them are built,
        // and the container itself is pushed afterwards.
        n.first = PlaceNodes(doc.nodes, pending, start, n.count);
        break;
    }
    default:
        break;
    }
    pending.push_back(n);
}

// The library's value for a scalar node, as messages show it.
json ToJson(const Node& n) {
    switch (n.type) {
    case Type::Boolean:
        return n.boolean;
    case Type::Integer:
        return n.integer;
    case Type::Unsigned:
        return n.unsignedValue;
    case Type::Float:
        return n.number;
    case Type::String:
        return std::string(n.text);
    default:
        return nullptr;
    }
}

// "a string", "an object", ... as a message says what it found.
std::string KindOf(const Node& v) {
    switch (v.type) {
    case Type::Null:
        return "null";
    case Type::Object:
        return "an object";
    case Type::Array:
        return "an array";
    case Type::String:
        return "a string";
    case Type::Boolean:
        return "a boolean";
    case Type::Integer:
    case Type::Unsigned:
        return "an integer";
    case Type::Float:
        return "a number";
    }
    return "nothing";
}

// The value itself for short scalars ("2.5", "\"Dor\""), else its kind.
std::string Shown(const Node& v) {
    if (v.type != Type::Null && v.type != Type::Object && v.type != Type::Array) {
        // Invalid UTF-8 would make a plain dump throw; replacing it keeps the intended error
        // message from being lost to another one.
        std::string s = ToJson(v).dump(-1, ' ', false, json::error_handler_t::replace);
        // The 40 bytes include the quotes, so plain text of up to 38 characters is shown and
        // anything longer appears as "a string".
        if (s.size() <= 40) return s;
    }
    return KindOf(v);
}

// The members of an object in key order (the order messages and ForEachMember go in).
std::vector<const Node*> SortedMembersOf(const std::vector<Node>& nodes, const Node& object) {
    std::vector<const Node*> members;
    members.reserve(object.count);
    for (uint32_t c = object.first; c < object.first + object.count; ++c)
        members.push_back(&nodes[c]);
    std::sort(members.begin(), members.end(), [](const Node* a, const Node* b) { return a->key < b->key; });
    return members;
}

// Whether `v` or anything beneath it has a key nobody read.
bool HasUnread(const std::vector<Node>& nodes, const Node& v) {
    if (!v.IsObject() && !v.IsArray()) return false;
    for (uint32_t c = v.first; c < v.first + v.count; ++c) {
        // Only objects that had a member looked up are held to account. In one that was never
        // opened, nobody asked for any key, so its own keys are not reported, though the search
        // still goes on beneath it.
        if (v.IsObject() && v.opened && !nodes[c].read) return true;
        if (HasUnread(nodes, nodes[c])) return true;
    }
    return false;
}

// JSON pointer of `n` from the document's root.
std::string PointerOf(const DataReader::Doc& doc, const Node& n) {
    std::vector<const Node*> chain;
    // Climbs from the node to the root, then writes the steps in reverse. In {"units":[{"hp":5}]}
    // the 5 gives "/units/0/hp", and the root itself gives an empty string.
    for (const Node* at = &n; at->parent != Node::kNone; at = &doc.nodes[at->parent])
        chain.push_back(at);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node& child = **it;
        const Node& parent = doc.nodes[child.parent];
        out += '/';
        if (parent.IsArray())
            out += std::to_string(doc.IndexOf(child) - parent.first);
        else
            out += JsonReader::PointerToken(child.key);
    }
    return out;
}

} // namespace

// Holds an empty Doc without nodes, so Root may be called only on a file that came out of Parse,
// ParseText or Load.
DataFile::DataFile() : m_doc(std::make_unique<DataReader::Doc>()) {}
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;
DataFile::~DataFile() = default;

const std::string& DataFile::FileName() const {
    return m_doc->fileName;
}

DataReader DataFile::Root() const {
    return DataReader(m_doc.get(), m_doc->Root());
}

DataFile DataFile::Parse(std::string_view text, std::string fileName, const JsonLimits& limits) {
    // Takes a copy of the text, because the nodes will point into the document's own string.
    return ParseText(std::string(text), std::move(fileName), limits);
}

DataFile DataFile::ParseText(std::string text, std::string fileName, const JsonLimits& limits) {
    DataFile f;
    DataReader::Doc& doc = *f.m_doc;
    doc.fileName = std::move(fileName);
    // The text has to be in its final place before parsing starts, since the views are made into
    // this very string.
    doc.text = std::move(text);
    if (doc.text.size() <= limits.maxBytes && FastParser(doc.text, doc.nodes, doc.strings, limits).Run())
        return f;
    // JsonReader names the fault (or takes what FastParser does not).
    doc.nodes.clear();
    // The failed attempt may have left strings and nodes that nothing would ever refer to.
    doc.strings.clear();
    const json root = JsonReader::Parse(doc.text, doc.fileName, limits);
    std::vector<Node> pending;
    Build(root, doc, pending);
    // Places the root last, as Root expects, and gives its children their parent index.
    PlaceNodes(doc.nodes, pending, 0, 1);
    return f;
}

DataFile DataFile::Load(const std::string& resourcePath, const JsonLimits& limits) {
    std::string display = "resources/" + resourcePath;
    std::optional<std::string> full = Resources::Locate(resourcePath);
    if (!full) throw DataError::InFile(display, "no such data file");
    // Name the file that was found, extension included.
    const std::string root = Resources::Root();
    // With root "data" and a found file "data/units/a.json" the name becomes
    // "resources/units/a.json". A file found elsewhere keeps the name it was asked for.
    if (full->size() > root.size() + 1 && full->compare(0, root.size() + 1, root + "/") == 0)
        display = "resources/" + full->substr(root.size() + 1);
    return ParseText(JsonReader::ReadFile(*full, display, limits), display, limits);
}

// ---- reader ---------------------------------------------------------------------------------------

const std::string& DataReader::FileName() const {
    return m_doc->fileName;
}
const std::string& DataReader::Pointer() const {
    // Worked out on first use and then kept, since most readers never need their pointer; it is
    // wanted chiefly for error messages.
    if (!m_pointerKnown) {
        m_pointer = PointerOf(*m_doc, *m_value);
        m_pointerKnown = true;
    }
    return m_pointer;
}
bool DataReader::IsObject() const {
    return m_value->IsObject();
}
bool DataReader::IsArray() const {
    return m_value->IsArray();
}
bool DataReader::IsNull() const {
    return m_value->type == Type::Null;
}
size_t DataReader::Size() const {
    // Scalars and null count as empty instead of failing.
    return m_value->IsObject() || m_value->IsArray() ? m_value->count : 0;
}

namespace {
const Node* FindKey(const std::vector<Node>& nodes, const Node& object, std::string_view key) {
    // A linear scan, so each lookup costs time in proportion to the number of members.
    for (uint32_t c = object.first; c < object.first + object.count; ++c)
        if (nodes[c].key == key) return &nodes[c];
    return nullptr;
}
} // namespace

bool DataReader::Has(std::string_view key) const {
    // Leaves no mark: a key that is only tested with Has still counts as unread and is reported by
    // Finish if its object was opened.
    return m_value->IsObject() && FindKey(m_doc->nodes, *m_value, key) != nullptr;
}

std::string DataReader::ChildPointer(std::string_view key) const {
    return Pointer() + "/" + JsonReader::PointerToken(key);
}

void DataReader::FailHere(const std::string& reason) const {
    throw DataError::AtField(m_doc->fileName, Pointer(), reason);
}

void DataReader::Fail(std::string_view key, const std::string& reason) const {
    // An empty key blames this value itself instead of one of its members.
    throw DataError::AtField(m_doc->fileName, key.empty() ? Pointer() : ChildPointer(key), reason);
}

void DataReader::FailMissing(std::string_view key) const {
    Fail(key, "required field is missing");
}

void DataReader::ExpectObject() const {
    if (!m_value->IsObject()) FailHere("expected an object, got " + KindOf(*m_value));
}

void DataReader::ExpectArray() const {
    if (!m_value->IsArray()) FailHere("expected an array, got " + KindOf(*m_value));
}

bool DataReader::FindMember(std::string_view key, DataReader& out) const {
    ExpectObject();
    // Set before the search, so that even a lookup that finds nothing makes the object's other
    // keys subject to the unread check.
    m_value->opened = true;
    const Node* v = FindKey(m_doc->nodes, *m_value, key);
    // out stays as it was when the key is absent, so a caller can keep its default.
    if (!v) return false;
    v->read = true;
    out = DataReader(m_doc, v);
    return true;
}

DataReader DataReader::Member(std::string_view key) const {
    DataReader v;
    // FailMissing throws, so v is returned only once FindMember has filled it.
    if (!FindMember(key, v)) FailMissing(key);
    return v;
}

DataReader DataReader::Element(size_t i) const {
    ExpectArray();
    if (i >= m_value->count) FailHere("has no element " + std::to_string(i));
    // Elements lie side by side from first on, so no search is needed. They carry no read mark,
    // because only keys of objects are checked.
    return DataReader(m_doc, &m_doc->nodes[m_value->first + i]);
}

std::vector<std::pair<std::string, DataReader>> DataReader::SortedMembers() const {
    std::vector<std::pair<std::string, DataReader>> members;
    m_value->opened = true;
    members.reserve(m_value->count);
    for (const Node* m : SortedMembersOf(m_doc->nodes, *m_value)) {
        // Handing out every member counts as reading them all, so none of them is reported as
        // unknown; objects inside them are still checked on their own.
        m->read = true;
        members.emplace_back(std::string(m->key), DataReader(m_doc, m));
    }
    return members;
}

std::string DataReader::Describe(double v) {
    return fmt::format("{}", v);
}

void DataReader::GetScalar(bool& out) const {
    if (m_value->type != Type::Boolean) FailHere("expected true or false, got " + Shown(*m_value));
    out = m_value->boolean;
}

void DataReader::GetScalar(int64_t& out) const {
    if (m_value->type == Type::Integer) {
        out = m_value->integer;
        return;
    }
    // Both parsers store whole numbers without a minus sign as Unsigned, so this is the usual way
    // in; only values above 9223372036854775807 fail here.
    if (m_value->type == Type::Unsigned) {
        uint64_t u = m_value->unsignedValue;
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            out = static_cast<int64_t>(u);
            return;
        }
        FailHere("expected a 64-bit integer, got " + Shown(*m_value));
    }
    // Floats end here even when they are whole: 3.0 is refused where 3 is accepted.
    FailHere("expected an integer, got " + Shown(*m_value));
}

void DataReader::GetScalar(int& out) const {
    int64_t v = 0;
    GetScalar(v);
    // Checked on the 64-bit value before narrowing, so 3000000000 is refused instead of wrapping
    // to a negative number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        FailHere("expected a 32-bit integer, got " + std::to_string(v));
    out = static_cast<int>(v);
}

void DataReader::GetScalar(uint32_t& out) const {
    int64_t v = 0;
    GetScalar(v);
    // Going through int64_t keeps the sign visible, so -1 is refused instead of turning into
    // 4294967295.
    if (v < 0 || v > std::numeric_limits<uint32_t>::max())
        FailHere("expected an integer in [0, 4294967295], got " + std::to_string(v));
    out = static_cast<uint32_t>(v);
}

// Whole numbers are welcome here, so a file may write 2 for 2.0. Beyond 2^53 they may be rounded,
// as a double cannot hold them all.
void DataReader::GetScalar(double& out) const {
    switch (m_value->type) {
    case Type::Integer:
        out = static_cast<double>(m_value->integer);
        return;
    case Type::Unsigned:
        out = static_cast<double>(m_value->unsignedValue);
        return;
    case Type::Float:
        out = m_value->number;
        return;
    default:
        FailHere("expected a number, got " + Shown(*m_value));
    }
}

void DataReader::GetScalar(float& out) const {
    double d = 0;
    GetScalar(d);
    // Only size is checked, not precision: 1e39 is refused, while 0.1 is rounded to the nearest
    // float.
    if (std::abs(d) > std::numeric_limits<float>::max())
        FailHere(Shown(*m_value) + " is too large for a float");
    out = static_cast<float>(d);
}

void DataReader::GetScalar(std::string& out) const {
    if (m_value->type != Type::String) FailHere("expected a string, got " + Shown(*m_value));
    // Copies the text, so the result does not depend on the document staying alive.
    out.assign(m_value->text);
}

void DataReader::GetScalar(Vec2& out) const {
    if (!m_value->IsArray() || m_value->count != 2) FailHere("expected [x, y], got " + Shown(*m_value));
    // Each part goes through the float getter of its own reader, so a bad one is reported with its
    // index, such as "/pos/1".
    Element(0).GetScalar(out.x);
    Element(1).GetScalar(out.y);
}

void DataReader::GetScalar(Vec3& out) const {
    if (!m_value->IsArray() || m_value->count < 2 || m_value->count > 3)
        FailHere("expected [x, y] or [x, y, z], got " + Shown(*m_value));
    // Filled aside so that out changes only when every part was read; with two elements, z keeps
    // the value a new Vec3 has.
    Vec3 v;
    Element(0).GetScalar(v.x);
    Element(1).GetScalar(v.y);
    if (m_value->count == 3) Element(2).GetScalar(v.z);
    out = v;
}

// Gives the position of the matching name, so names must list the enum's values in order from 0.
// The match is exact, upper and lower case included. A value that is no string fails with the same
// list of choices.
void DataReader::GetEnumByName(int& out, const char* const* names, size_t count) const {
    if (m_value->type == Type::String)
        for (size_t i = 0; i < count; ++i)
            if (m_value->text == names[i]) {
                out = static_cast<int>(i);
                return;
            }
    std::string choices;
    for (size_t i = 0; i < count; ++i)
        choices += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    FailHere("expected one of " + choices + ", got " + Shown(*m_value));
}

size_t DataReader::Finish() const {
    // Covers this value and everything beneath it, and returns the number of warnings. Keys looked
    // up afterwards would already have been reported.
    return WarnUnread(*m_doc, *m_value);
}

size_t DataReader::WarnUnread(const Doc& doc, const Node& v) {
    // Most documents are read whole: the walk in key order, and the pointers, only where a key was
    // left unread.
    if (!HasUnread(doc.nodes, v)) return 0;
    size_t n = 0;
    if (v.IsObject()) {
        for (const Node* child : SortedMembersOf(doc.nodes, v)) {
            if (v.opened && !child->read) {
                Log::Warn("{}: {}: unknown key, ignored", doc.fileName, PointerOf(doc, *child));
                ++n;
                // The subtree of an unknown key is not walked, so it gives one warning however
                // much it holds.
                continue;
            }
            n += WarnUnread(doc, *child);
        }
    } else {
        // Elements have no keys of their own, so an array only passes the check on to what it
        // holds.
        for (uint32_t c = v.first; c < v.first + v.count; ++c)
            n += WarnUnread(doc, doc.nodes[c]);
    }
    return n;
}

} // namespace engine
