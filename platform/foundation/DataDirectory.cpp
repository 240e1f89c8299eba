#include "foundation/DataDirectory.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sf {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kRandomLength = 6;
// Older temporaries belong to no write still under way.
constexpr auto kStaleAfter = std::chrono::minutes(1);
// The user defaults (phone number, user id) and the keychain.
constexpr const char* kOwnerOnlyFiles[] = { "user-defaults", "keychain" };

bool isRandomPart(std::string_view text)
{
    if (text.size() != kRandomLength)
        return false;
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A temporary of ours: "<name>.tmp-XXXXXX", or "<name>.XXXXXX" beside its file as earlier
// versions named them.
bool isTemporaryIn(const std::filesystem::path& directory, const std::string& name)
{
    if (isTemporaryName(name))
        return true;
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || !isRandomPart(std::string_view(name).substr(dot + 1)))
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file(directory / name.substr(0, dot), error);
}

void removeStaleTemporaries(const std::filesystem::path& directory)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error)
        return;
    auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleAfter;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : entries) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || !isTemporaryIn(directory, entry.path().filename().string()))
            continue;
        auto written = entry.last_write_time(entryError);
        if (!entryError && written < staleBefore)
            stale.push_back(entry.path());
    }
    for (const auto& path : stale)
        std::filesystem::remove(path, error);
}

void restrictToOwner(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(path.c_str(), info.st_mode & 0700);
}

std::string& currentDirectory()
{
    static std::string directory = "./schoolfit-data";
    return directory;
}

bool ensureDirectory(const std::string& path)
{
    if (path.empty())
        return true;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::string parentOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the replacement.
void syncDirectory(const std::string& directory)
{
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void setDataDirectory(std::string path)
{
    // A trailing slash would double up in every joined path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty())
        path = ".";
    ensureDirectory(path);
    removeStaleTemporaries(path);
    removeStaleTemporaries(path + "/Documents");
    for (const char* name : kOwnerOnlyFiles)
        restrictToOwner(path + "/" + name);
    currentDirectory() = std::move(path);
}

const std::string& dataDirectory()
{
    return currentDirectory();
}

std::string documentsDirectory()
{
    std::string path = dataDirectory() + "/Documents";
    ensureDirectory(path);
    return path;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode)
{
    if (path.empty() || path.back() == '/')
        return false;
    std::string directory = parentOf(path);
    if (!ensureDirectory(directory))
        return false;

    // mkostemp creates the file with mode 0600, so secrets are never exposed in between.
    std::string temporary = temporaryPattern(path);
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temporary.assign(name.data());

    bool ok = writeAll(fd, bytes) && ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directory);
    return true;
}

std::string temporaryPattern(const std::string& path)
{
    return path + std::string(kTemporaryMark) + std::string(kRandomLength, 'X');
}

bool isTemporaryName(const std::string& name)
{
    auto mark = name.rfind(kTemporaryMark);
    return mark != std::string::npos && mark > 0 && isRandomPart(std::string_view(name).substr(mark + kTemporaryMark.size()));
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

bool fileExists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace sf
