#include "engine/core/JsonReader.hpp"

#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.hpp"

namespace engine {

using nlohmann::json;

namespace {

struct TextPosition {
    size_t line = 1, column = 1;
};

// 1-based line and column of the byte at `offset` (the end of the text when beyond it).
TextPosition PositionOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    TextPosition p;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    p.column = offset - lineStart + 1;
    return p;
}

// The library's message without its "[json.exception…] parse error at …: " head, with the text it
// quotes ("last read: '…'") cut short or left out.
std::string Reason(const nlohmann::detail::exception& e, const std::string& lastToken,
                   const JsonLimits& limits) {
    std::string s = e.what();
    if (size_t close = s.find("] "); s.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        s = s.substr(close + 2);
    if (e.id == 406) {
        // "number overflow parsing '1e999'"
        return limits.quoteText ? "number out of range: " + JsonReader::Truncated(lastToken)
                                : std::string("number out of range");
    }
    if (s.rfind("parse error", 0) == 0)
        if (size_t colon = s.find(": "); colon != std::string::npos) s = s.substr(colon + 2);
    if (s.rfind("syntax error", 0) == 0)
        if (size_t dash = s.find(" - "); dash != std::string::npos) s = "syntax error: " + s.substr(dash + 3);
    const std::string quoted = "; last read: '" + lastToken + "'";
    if (size_t at = s.find(quoted); at != std::string::npos)
        s.replace(at, quoted.size(),
                  limits.quoteText ? "; last read: '" + JsonReader::Truncated(lastToken) + "'"
                                   : std::string());
    return s;
}

// Builds the document with the library's own builder while refusing what the game never accepts:
// nesting beyond the bound and a key seen twice in one object. Errors are kept, not thrown, so
// that the parser stops cleanly and the caller raises one DataError.
class BoundedBuilder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<json>;

    BoundedBuilder(json& root, std::string_view text, const std::string& file, const JsonLimits& limits)
        : m_dom(root, false), m_text(text), m_file(file), m_limits(limits) {}

    bool null() { return Value() && m_dom.null(); }
    bool boolean(bool v) { return Value() && m_dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && m_dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && m_dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) {
        return Value() && m_dom.number_float(v, s);
    }
    bool string(std::string& v) { return Value() && m_dom.string(v); }
    bool binary(json::binary_t& v) { return Value() && m_dom.binary(v); }

    bool start_object(std::size_t n) { return Open(false) && m_dom.start_object(n); }
    bool start_array(std::size_t n) { return Open(true) && m_dom.start_array(n); }
    bool end_object() { return Close() && m_dom.end_object(); }
    bool end_array() { return Close() && m_dom.end_array(); }

    bool key(std::string& k) {
        Frame& top = m_frames.back();
        top.key = k;
        if (!top.keys.insert(k).second) {
            m_error = DataError::AtField(m_file, Pointer(), "duplicate key");
            return false;
        }
        return m_dom.key(k);
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) {
        // `position` counts the characters read, the offending one included.
        TextPosition p = PositionOf(m_text, position == 0 ? 0 : position - 1);
        m_error = DataError::AtPosition(m_file, p.line, p.column, Reason(e, lastToken, m_limits));
        return false;
    }

    std::optional<DataError>& Error() { return m_error; }

private:
    struct Frame {
        bool isArray;
        size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    // A scalar, or an object or array about to open, takes the next place of its parent.
    bool Value() {
        if (!m_frames.empty() && m_frames.back().isArray) ++m_frames.back().index;
        return true;
    }
    bool Open(bool isArray) {
        Value();
        if (static_cast<int>(m_frames.size()) >= m_limits.maxDepth) {
            m_error = DataError::AtField(
                m_file, Pointer(), "nested deeper than " + std::to_string(m_limits.maxDepth) + " levels");
            return false;
        }
        m_frames.push_back(Frame{isArray, 0, {}, {}});
        return true;
    }
    bool Close() {
        m_frames.pop_back();
        return true;
    }
    // The JSON pointer of the value being read: array indices count from 0 (the index has already
    // moved past the element being read when a nested value opens).
    std::string Pointer() const {
        std::string p;
        for (const Frame& f : m_frames)
            p += "/" + (f.isArray ? std::to_string(f.index == 0 ? 0 : f.index - 1)
                                  : JsonReader::PointerToken(f.key));
        return p;
    }

    Dom m_dom;
    std::string_view m_text;
    const std::string& m_file;
    const JsonLimits& m_limits;
    std::vector<Frame> m_frames;
    std::optional<DataError> m_error;
};

} // namespace

std::string JsonReader::Truncated(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Cut on a character boundary so that the message stays valid UTF-8.
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    return std::string(text.substr(0, limit)) + "…";
}

std::string JsonReader::Brief(const json& value, size_t limit) {
    // Iterative, and it stops once the text is long enough to be cut: neither the depth nor the
    // size of the value matters.
    struct Frame {
        const json* container;
        json::const_iterator next;
        bool first = true;
    };
    std::vector<Frame> stack;
    std::string out;
    auto write = [&](const json& v) {
        if (v.is_structured()) {
            out += v.is_object() ? '{' : '[';
            stack.push_back({&v, v.cbegin()});
        } else {
            out += v.dump(-1, ' ', false, json::error_handler_t::replace);
        }
    };
    write(value);
    while (!stack.empty() && out.size() <= limit) {
        Frame& f = stack.back();
        if (f.next == f.container->cend()) {
            out += f.container->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (!f.first) out += ',';
        f.first = false;
        const json& element = *f.next;
        if (f.container->is_object())
            out += json(f.next.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
        ++f.next;
        write(element); // may grow the stack: `f` is not used after this
    }
    return Truncated(out, limit);
}

json JsonReader::Parse(std::string_view text, const std::string& fileName, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw DataError::InFile(fileName, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    json root;
    BoundedBuilder builder(root, text, fileName, limits);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& e) {
        // The builder reports through parse_error; anything else the library raises is still a
        // fault of this file, and carries no place.
        std::string reason = e.what();
        if (size_t close = reason.find("] "); close != std::string::npos) reason = reason.substr(close + 2);
        throw DataError::InFile(fileName, limits.quoteText ? Truncated(reason, 120) : "not valid JSON");
    }
    if (builder.Error()) throw *builder.Error();
    if (!ok) throw DataError::InFile(fileName, "not valid JSON");
    return root;
}

std::string JsonReader::ReadFile(const std::string& path, const std::string& fileName,
                                 const JsonLimits& limits) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        throw DataError::InFile(fileName, e == ENOENT ? std::string("no such file")
                                                      : std::string("cannot be read: ") + std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw DataError::InFile(fileName, "is a folder, not a file");
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            throw DataError::InFile(fileName, std::string("cannot be read: ") + std::strerror(e));
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > limits.maxBytes) {
            ::close(fd);
            throw DataError::InFile(fileName, "larger than " + std::to_string(limits.maxBytes) + " bytes");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

json JsonReader::Load(const std::string& path, const std::string& fileName, const JsonLimits& limits) {
    return Parse(ReadFile(path, fileName, limits), fileName, limits);
}

std::string JsonReader::PointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace engine
