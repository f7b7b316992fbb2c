#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace engine::test {

// A new folder under the system's temporary folder, removed with everything in it when
// the object goes; for data that must outlive one engine (several runs on one data dir).
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "st-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
