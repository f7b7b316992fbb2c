/*
 * Changes one member of a JSON settings file by reading the whole document, editing it in memory
 * and replacing the file at the end. A refusal on the way therefore leaves the disk untouched; it
 * goes through Refused, which logs the reason and hands it back to the caller.
 */
#include "core/storage/settings_override_file.h"

#include "core/storage/durable_file.h"
#include "core/system/logger.h"

namespace engine {

namespace {

std::optional<std::string> Refused(const std::filesystem::path& file, const std::string& why) {
    const std::string message = "Settings not saved to " + file.string() + ": " + why;
    Logger::Error(message);
    return message;
}

}  // namespace

std::optional<std::string> SettingsOverrideFile::Write(const std::filesystem::path& file, std::string_view path,
                                                       const nlohmann::json& value) {
    if (file.empty()) return Refused(file, "no settings file for the player");
    const std::optional<std::string> text = DurableFile::Read(file);
    if (!text) return Refused(file, "it cannot be read");
    nlohmann::json document = nlohmann::json::object();
    if (!text->empty()) {
        // With exceptions turned off, a syntax error comes back as a discarded value, so it ends
        // in the same refusal as a document of the wrong kind.
        document = nlohmann::json::parse(*text, nullptr, false);
        if (document.is_discarded() || !document.is_object()) return Refused(file, "it is not a JSON object; left as it is");
    }
    nlohmann::json* node = &document;
    std::string_view rest = path;
    while (true) {
        const size_t dot = rest.find('.');
        const std::string name(rest.substr(0, dot));
        if (dot == std::string_view::npos) {
            (*node)[name] = value;
            break;
        }
        nlohmann::json& next = (*node)[name];
        // A missing member has just been created as null by the [] above, so it becomes an object
        // here; a null already in the file is treated alike.
        if (next.is_null()) next = nlohmann::json::object();
        if (!next.is_object()) return Refused(file, "its member " + name + " is not an object; left as it is");
        node = &next;
        rest.remove_prefix(dot + 1);
    }
    if (!DurableFile::Replace(file, document.dump(2) + "\n")) return Refused(file, "the file could not be replaced");
    return std::nullopt;
}

}  // namespace engine
