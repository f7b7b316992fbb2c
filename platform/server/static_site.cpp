/*
 * Maps a decoded URL path to a real file under one root folder and answers with its content. Serve
 * checks the method, lets Find settle the file or the error status, then reads the file whole into
 * memory. Find first judges the path as text, segment by segment, and only then asks the file
 * system, comparing resolved paths with the canonical root set at construction.
 */
#include "platform/server/static_site.h"

#include "core/system/logger.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

namespace platform {

namespace fs = std::filesystem;

namespace {

HttpAnswer Plain(int status, std::string text) { return HttpAnswer{status, "text/plain; charset=utf-8", text + "\n"}; }

}  // namespace

StaticSite::StaticSite(fs::path root) {
    std::error_code error;
    // Inside compares this with fully resolved paths, so the root has to be resolved too.
    root_ = fs::canonical(root, error);
    if (error || !fs::is_directory(root_)) {
        engine::Logger::Error("Content server: the site folder " + root.string() + " cannot be served (" +
                              (error ? error.message() : "not a folder") + "); its files answer 404");
        root_.clear();
    }
}

std::string StaticSite::ContentTypeOf(const fs::path& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".json", "application/json"},
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".md", "text/markdown; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".xml", "application/xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
    };
    std::string extension = file.extension().string();
    // "LOGO.PNG" is looked up as ".png"; an ending not in the table, or none, is sent as plain
    // bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto found = kTypes.find(extension);
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

bool StaticSite::Inside(const fs::path& real) const {
    // Compares whole components, so /site-old is not inside /site, as a text prefix test would
    // have it. An empty root_ would match every path; Find returns before that.
    return std::mismatch(root_.begin(), root_.end(), real.begin(), real.end()).first == root_.end();
}

StaticSite::Lookup StaticSite::Find(std::string_view path) const {
    if (path.empty() || path.front() != '/') return {std::nullopt, 400};
    fs::path relative;
    size_t start = 1;
    // "/" yields one empty segment and so the root itself; "/a//b/./c" becomes a/b/c.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        // "..", hidden files and anything a file system could read as another separator.
        if (segment.front() == '.' || segment.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
            return {std::nullopt, 403};
        relative /= std::string(segment);
    }
    if (root_.empty()) return {std::nullopt, 404};
    std::error_code error;
    // canonical follows links and fails for a missing file, so Inside judges where the path really
    // ends.
    fs::path real = fs::canonical(root_ / relative, error);
    if (error || !Inside(real)) return {std::nullopt, 404};
    if (fs::is_directory(real, error)) {
        // The index may itself be a link leading elsewhere, hence the second check.
        real = fs::canonical(real / "index.html", error);
        if (error || !Inside(real)) return {std::nullopt, 404};
    }
    if (!fs::is_regular_file(real, error)) return {std::nullopt, 404};
    return {real, 200};
}

HttpAnswer StaticSite::Serve(const HttpExchange& request) const {
    if (request.method != "GET" && request.method != "HEAD") return Plain(405, "Method Not Allowed");
    const Lookup lookup = Find(request.path);
    if (!lookup.file) return Plain(lookup.status, lookup.status == 403 ? "Forbidden" : lookup.status == 400 ? "Bad Request" : "Not Found");
    std::ifstream in(*lookup.file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unopened file reads as an empty body; without this test it would go out as a 200.
    if (!in.is_open() || in.bad()) {
        engine::Logger::Error("Content server: cannot read " + lookup.file->string());
        return Plain(500, "Internal Server Error");
    }
    return HttpAnswer{200, ContentTypeOf(*lookup.file), std::move(body)};
}

}  // namespace platform
