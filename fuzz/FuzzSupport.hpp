#pragma once
// Shared pieces of the fuzz targets: a scratch folder for loaders that read files by path, checks
// on the input and the log, and a way to turn a broken invariant into a crash the fuzzer keeps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fuzz {

// A private folder for this process (under $TMPDIR, else /dev/shm or /tmp), made on first use and
// removed at exit.
const std::string& ScratchDir();

// Writes `size` bytes to `path` (replacing it); aborts when the file cannot be written, since then
// the run tests nothing.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);

std::string_view AsText(const uint8_t* data, size_t size);

// The text of a shipped resource file (resources/`path` of the source tree); aborts when missing.
std::string ShippedResource(const std::string& path);

// Whether `text` parses as JSON with some object holding one key twice (the loaders refuse such
// files). False for text that does not parse.
bool HasDuplicateKey(std::string_view text);

// Whether the running context's log journal has an error line.
bool LoggedError();

// Reports a broken invariant on stderr and aborts, so that the fuzzer saves the input.
[[noreturn]] void Violation(const std::string& what);

// Aborts when a line of the running context's log journal quotes a configuration value: every
// string of `doc`'s top-level object at least 16 characters long and made of letters, digits,
// '-' and '_' (keys and ids look like that) must not appear in any line, unless it is also part
// of a key of the file (keys may be quoted).
void CheckNoValueLogged(const nlohmann::json& doc);

} // namespace fuzz
