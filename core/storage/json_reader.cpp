#include "core/storage/json_reader.h"

#include "core/system/logger.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// The deepest nesting of objects and arrays in `text`, brackets inside strings not counted;
// it stops counting once past `limit`. Checked before parsing, as the parser and every walk
// over a parsed document go one call deeper per level.
size_t NestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

json JsonReader::Parse(std::string_view text, const std::string& file) {
    if (NestingDepth(text, kMaxNesting) > kMaxNesting)
        throw DataError(file + ": nested deeper than " + std::to_string(kMaxNesting) + " levels");
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        throw DataError(file + ": not valid JSON: " + error.what());
    }
}

json JsonReader::ParseUntrusted(std::string_view text, std::string* problem) {
    std::string why;
    json document(json::value_t::discarded);
    if (NestingDepth(text, kMaxNesting) > kMaxNesting) {
        why = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
    } else {
        document = json::parse(text, nullptr, false);
        if (document.is_discarded()) why = "not valid JSON";
    }
    if (problem) *problem = why;
    return document;
}

json JsonReader::ParseFile(const std::filesystem::path& path, std::string_view name) {
    const std::string file = name.empty() ? path.filename().string() : std::string(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(file + ": cannot be opened (" + path.string() + ")");
    // Read in bounded steps: the path may lead to a device or a pipe that never ends.
    std::string text;
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes)
            throw DataError(file + ": is larger than " + std::to_string(kMaxFileBytes) +
                            " bytes, the most a data file may hold");
    }
    return Parse(text, file);
}

bool JsonReader::ReadFile(const std::filesystem::path& path, std::string_view what, std::string* error,
                          const std::function<void(const JsonReader& top)>& read) {
    try {
        json document = ParseFile(path);
        read(JsonReader(document, path.filename().string()));
        return true;
    } catch (const DataError& failure) {
        Logger::Error(std::string(what) + " not loaded: " + failure.what());
        if (error) *error = failure.what();
        return false;
    }
}

JsonReader::JsonReader(const json& node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path)) {
    if (!node_.is_object()) FailAt(path_.empty() ? "(top level)" : path_, "expected an object");
}

std::string JsonReader::MemberPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string JsonReader::MessageAt(const std::string& where, std::string_view problem) const {
    return file_ + ": " + where + ": " + std::string(problem);
}

void JsonReader::FailAt(const std::string& where, std::string_view problem) const {
    throw DataError(MessageAt(where, problem));
}

void JsonReader::Fail(std::string_view key, std::string_view problem) const { FailAt(MemberPath(key), problem); }

std::string JsonReader::Message(std::string_view key, std::string_view problem) const {
    return MessageAt(MemberPath(key), problem);
}

std::string JsonReader::KindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::null: return "null";
        default: return "an unreadable value";
    }
}

bool JsonReader::SameKind(const json& a, const json& b) { return KindOf(a) == KindOf(b); }

const json* JsonReader::Find(std::string_view key) const {
    auto it = node_.find(key);
    return it == node_.end() ? nullptr : &*it;
}

const json& JsonReader::Required(std::string_view key) const {
    const json* value = Find(key);
    if (!value) Fail(key, "missing");
    return *value;
}

bool JsonReader::Has(std::string_view key) const { return Find(key) != nullptr; }

JsonReader JsonReader::Object(std::string_view key) const {
    return JsonReader(Required(key), file_, MemberPath(key));
}

std::optional<JsonReader> JsonReader::OptionalObject(std::string_view key) const {
    if (!Has(key)) return std::nullopt;
    return Object(key);
}

std::vector<JsonReader> JsonReader::Objects(std::string_view key, size_t minCount, size_t maxCount) const {
    const json& value = Required(key);
    if (!value.is_array()) Fail(key, "expected an array");
    if (value.size() < minCount)
        Fail(key, "needs at least " + std::to_string(minCount) + " entr" + (minCount == 1 ? "y" : "ies"));
    if (value.size() > maxCount)
        Fail(key, "has " + std::to_string(value.size()) + " entries, at most " + std::to_string(maxCount) + " make sense");
    std::vector<JsonReader> result;
    for (size_t i = 0; i < value.size(); ++i)
        result.emplace_back(value[i], file_, MemberPath(key) + "[" + std::to_string(i) + "]");
    return result;
}

std::vector<JsonReader> JsonReader::OptionalObjects(std::string_view key) const {
    if (!Has(key)) return {};
    return Objects(key, 0);
}

float JsonReader::FiniteNumber(const json& value, const std::string& where) const {
    if (!value.is_number()) FailAt(where, "expected a number");
    double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e9) FailAt(where, "number out of range");
    return static_cast<float>(number);
}

float JsonReader::Number(std::string_view key) const { return FiniteNumber(Required(key), MemberPath(key)); }

float JsonReader::Number(std::string_view key, float fallback) const {
    return Has(key) ? Number(key) : fallback;
}

float JsonReader::Positive(std::string_view key) const {
    float value = Number(key);
    if (!(value > 0)) {
        std::ostringstream text;
        text << "must be above zero, is " << value;
        Fail(key, text.str());
    }
    return value;
}

float JsonReader::NumberIn(std::string_view key, float min, float max, std::optional<float> fallback) const {
    if (fallback && !Has(key)) return *fallback;
    float value = Number(key);
    if (value < min || value > max) {
        std::ostringstream range;
        range << "must be between " << min << " and " << max << ", is " << value;
        Fail(key, range.str());
    }
    return value;
}

int JsonReader::Integer(std::string_view key, int min, int max, std::optional<int> fallback) const {
    if (fallback && !Has(key)) return *fallback;
    const json& value = Required(key);
    // 1e30 or 18446744073709551615 are whole numbers too, only far out of range.
    if (!value.is_number() || std::floor(value.get<double>()) != value.get<double>()) Fail(key, "expected a whole number");
    const double number = value.get<double>();
    if (number < min || number > max) {
        std::ostringstream range;
        range << "must be between " << min << " and " << max << ", is " << value.dump();
        Fail(key, range.str());
    }
    return static_cast<int>(number);
}

bool JsonReader::Bool(std::string_view key) const {
    const json& value = Required(key);
    if (!value.is_boolean()) Fail(key, "expected true or false");
    return value.get<bool>();
}

bool JsonReader::Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string JsonReader::String(std::string_view key, size_t maxBytes) const {
    const json& value = Required(key);
    if (!value.is_string()) Fail(key, "expected a string");
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxBytes)
        Fail(key, "is " + std::to_string(text.size()) + " bytes long, at most " + std::to_string(maxBytes) + " make sense");
    return text;
}

std::string JsonReader::String(std::string_view key, std::string fallback, size_t maxBytes) const {
    return Has(key) ? String(key, maxBytes) : std::move(fallback);
}

std::vector<std::string> JsonReader::Strings(std::string_view key) const {
    const json& value = Required(key);
    if (!value.is_array()) Fail(key, "expected an array of strings");
    if (value.empty()) Fail(key, "needs at least 1 entry");
    if (value.size() > kMaxEntries) Fail(key, "has " + std::to_string(value.size()) + " entries, too many to make sense");
    std::vector<std::string> result;
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string where = MemberPath(key) + "[" + std::to_string(i) + "]";
        if (!value[i].is_string()) FailAt(where, "expected a string");
        if (value[i].get_ref<const std::string&>().size() > kMaxStringBytes) FailAt(where, "is too long to make sense");
        result.push_back(value[i].get<std::string>());
    }
    return result;
}

Vector3 JsonReader::VectorOf(const json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 3) FailAt(where, "expected an array of 3 numbers");
    return {FiniteNumber(value[0], where + "[0]"), FiniteNumber(value[1], where + "[1]"),
            FiniteNumber(value[2], where + "[2]")};
}

Vector3 JsonReader::Vector(std::string_view key) const { return VectorOf(Required(key), MemberPath(key)); }

Vector3 JsonReader::Vector(std::string_view key, Vector3 fallback) const {
    return Has(key) ? Vector(key) : fallback;
}

Vector3 JsonReader::Size(std::string_view key, float min, float max) const {
    const Vector3 size = Vector(key);
    for (float extent : {size.x, size.y, size.z}) {
        if (extent >= min && extent <= max) continue;
        std::ostringstream text;
        text << "every size must be between " << min << " and " << max << " metres, is " << extent;
        Fail(key, text.str());
    }
    return size;
}

std::vector<Vector3> JsonReader::Points(std::string_view key, size_t minCount) const {
    const json& value = Required(key);
    if (!value.is_array()) Fail(key, "expected an array of points");
    if (value.size() < minCount)
        Fail(key, "needs at least " + std::to_string(minCount) + " point" + (minCount == 1 ? "" : "s"));
    if (value.size() > kMaxEntries) Fail(key, "has " + std::to_string(value.size()) + " points, too many to make sense");
    std::vector<Vector3> result;
    for (size_t i = 0; i < value.size(); ++i)
        result.push_back(VectorOf(value[i], MemberPath(key) + "[" + std::to_string(i) + "]"));
    return result;
}

std::vector<float> JsonReader::Numbers(std::string_view key) const {
    const json& value = Required(key);
    if (!value.is_array()) Fail(key, "expected an array of numbers");
    if (value.size() > kMaxEntries) Fail(key, "has " + std::to_string(value.size()) + " numbers, too many to make sense");
    std::vector<float> result;
    result.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        result.push_back(FiniteNumber(value[i], MemberPath(key) + "[" + std::to_string(i) + "]"));
    return result;
}

Color JsonReader::ColorOf(std::string_view key, Color fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_array() || (value->size() != 3 && value->size() != 4))
        Fail(key, "expected a colour [r, g, b] or [r, g, b, a]");
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value->size(); ++i) {
        std::string where = MemberPath(key) + "[" + std::to_string(i) + "]";
        channels[i] = FiniteNumber((*value)[i], where);
        if (channels[i] < 0 || channels[i] > 1) FailAt(where, "colour channels run from 0 to 1");
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
