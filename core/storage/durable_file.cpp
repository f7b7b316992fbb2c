#include "core/storage/durable_file.h"

#include "core/system/logger.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Failure(const char* what, const std::filesystem::path& file) {
    return std::string("Cannot ") + what + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The folder's entry for a new or renamed file is on the disk too.
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Empty when the folder is there; otherwise what failed.
std::string MakeFolder(const std::filesystem::path& file) {
    if (!file.has_parent_path()) return {};
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "Cannot make the folder " + file.parent_path().string() + ": " + error.message();
    return {};
}

}  // namespace

bool DurableFile::Append(const std::filesystem::path& file, std::string_view text) {
    if (const std::string failure = MakeFolder(file); !failure.empty()) {
        Logger::Error(failure);
        return false;
    }
    const bool existed = std::filesystem::exists(file);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Logger::Error(Failure("open", file));
        return false;
    }
    struct stat before {};
    ::fstat(fd, &before);
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        Logger::Error(Failure("write to", file));
        if (::ftruncate(fd, before.st_size) == 0) ::fsync(fd);
        ::close(fd);
        return false;
    }
    ::close(fd);
    if (!existed) SyncFolder(file);
    return true;
}

bool DurableFile::Replace(const std::filesystem::path& file, std::string_view text) {
    std::string failure;
    if (Replace(file, text, failure)) return true;
    Logger::Error(failure);
    return false;
}

bool DurableFile::Replace(const std::filesystem::path& file, std::string_view text, std::string& failure) {
    failure = MakeFolder(file);
    if (!failure.empty()) return false;
    const std::filesystem::path temporary = file.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = Failure("open", temporary);
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = Failure("write", file);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    SyncFolder(file);
    return true;
}

std::optional<std::string> DurableFile::Read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Logger::Error(Failure("read", file));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
