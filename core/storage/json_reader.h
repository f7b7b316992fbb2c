#pragma once

#include "core/math/color.h"
#include "core/math/vector3.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A problem in a data file; the message names the file and the member.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the members of one JSON object of a data file. Every failure throws DataError with
// "<file>: <member path>: <problem>", so a level author can find the line to fix.
class JsonReader {
public:
    // Limits on what any data file may hold, far above what the game's own files need, so
    // a hostile file cannot exhaust the stack or the memory before its members are read.
    static constexpr size_t kMaxNesting = 64;                   // objects and arrays inside each other
    static constexpr uintmax_t kMaxFileBytes = 64ull << 20;     // of one file
    static constexpr size_t kMaxStringBytes = 64 * 1024;        // of one string member
    static constexpr size_t kMaxEntries = 1 << 21;              // of one array (a 1025 × 1025 height field fits)

    // Reads and parses the whole file; throws DataError when it is missing, too big, nested
    // deeper than kMaxNesting or not JSON. Messages name the file by `name`, or by its file
    // name when `name` is empty.
    static nlohmann::json ParseFile(const std::filesystem::path& path, std::string_view name = {});
    // The same for text already read; `file` names it in messages.
    static nlohmann::json Parse(std::string_view text, const std::string& file);
    // Text from elsewhere (a server's answer, a line of a queue) under the same nesting
    // limit, checked before anything is built: a discarded value when it is nested deeper
    // than kMaxNesting or is not JSON, with the reason in *problem when given.
    static nlohmann::json ParseUntrusted(std::string_view text, std::string* problem = nullptr);
    // Parses the file and hands `read` its top-level object. A DataError on the way is logged
    // as "<what> not loaded: <message>", copied to *error (when given) and answered with false.
    static bool ReadFile(const std::filesystem::path& path, std::string_view what, std::string* error,
                         const std::function<void(const JsonReader& top)>& read);

    // `node` must be an object; `file` and `path` only name it in messages.
    JsonReader(const nlohmann::json& node, std::string file, std::string path = "");

    bool Has(std::string_view key) const;
    JsonReader Object(std::string_view key) const;
    std::optional<JsonReader> OptionalObject(std::string_view key) const;
    // The elements of an array of objects; at least `minCount` of them, at most `maxCount`.
    std::vector<JsonReader> Objects(std::string_view key, size_t minCount, size_t maxCount = kMaxEntries) const;
    // Absent reads as an empty list.
    std::vector<JsonReader> OptionalObjects(std::string_view key) const;

    // Finite numbers only; an absent optional member reads as the fallback.
    float Number(std::string_view key) const;
    float Number(std::string_view key, float fallback) const;
    // Above zero.
    float Positive(std::string_view key) const;
    // In [min, max]; absent reads as the fallback when one is given.
    float NumberIn(std::string_view key, float min, float max, std::optional<float> fallback = std::nullopt) const;
    int Integer(std::string_view key, int min, int max, std::optional<int> fallback = std::nullopt) const;
    bool Bool(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    // At most kMaxStringBytes, or `maxBytes` where given (names shown on screen are short).
    std::string String(std::string_view key, size_t maxBytes = kMaxStringBytes) const;
    std::string String(std::string_view key, std::string fallback, size_t maxBytes = kMaxStringBytes) const;
    static constexpr size_t kMaxNameBytes = 128;
    // Not empty.
    std::vector<std::string> Strings(std::string_view key) const;

    // [x, y, z] of finite numbers.
    Vector3 Vector(std::string_view key) const;
    Vector3 Vector(std::string_view key, Vector3 fallback) const;
    // Every component in [kMinSize, kMaxSize] metres, or in [min, max] where given.
    static constexpr float kMinSize = 0.01f;
    static constexpr float kMaxSize = 100000.0f;
    Vector3 Size(std::string_view key, float min = kMinSize, float max = kMaxSize) const;
    std::vector<Vector3> Points(std::string_view key, size_t minCount) const;
    std::vector<float> Numbers(std::string_view key) const;
    // [r, g, b] or [r, g, b, a], each in 0..1.
    Color ColorOf(std::string_view key, Color fallback) const;

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
    // "<file>: <member path>: <problem>", the text Fail throws.
    std::string Message(std::string_view key, std::string_view problem) const;
    std::string MemberPath(std::string_view key) const;
    const std::string& file() const { return file_; }
    const nlohmann::json& node() const { return node_; }

    // What a value is, for messages: "a number", "a string", "true or false", "an object"...
    static std::string KindOf(const nlohmann::json& value);
    // Both numbers (whole or not), both strings, both objects...
    static bool SameKind(const nlohmann::json& a, const nlohmann::json& b);

private:
    const nlohmann::json& Required(std::string_view key) const;
    const nlohmann::json* Find(std::string_view key) const;
    float FiniteNumber(const nlohmann::json& value, const std::string& where) const;
    Vector3 VectorOf(const nlohmann::json& value, const std::string& where) const;
    std::string MessageAt(const std::string& where, std::string_view problem) const;
    [[noreturn]] void FailAt(const std::string& where, std::string_view problem) const;

    const nlohmann::json& node_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
