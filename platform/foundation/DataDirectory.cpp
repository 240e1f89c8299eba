/*
 * Keeps every persisted file below one data directory, held in a function-local string, and saves
 * files through a temporary beside the target that is written, flushed, given its mode and renamed
 * over it. setDataDirectory creates the folder, removes temporaries older than a minute that
 * cut-short writes left behind, and narrows the identity files to the owner before storing the
 * path; later calls join their names onto that stored path. Each atomic write reports its errno on
 * standard error when it fails, and to the single write observer in every case. Folders this code
 * creates get mode 0700.
 */
#include "foundation/DataDirectory.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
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

// Exactly six ASCII letters or digits, the characters mkostemp puts in place of the X's.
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
    // The older form counts only when its base file is there: "notes.abc123" is a temporary only
    // if "notes" is a regular file in the same folder.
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
    // Anything last written before now minus one minute counts as stale.
    auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleAfter;
    std::vector<std::filesystem::path> stale;
    // Paths are collected first and removed after the loop, since removing entries while the
    // iterator walks the folder leaves unspecified whether it still shows them. Any error skips
    // that entry.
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
    // lstat does not follow links, so only a regular file itself is changed. Group and other bits
    // are cleared and the owner's kept: 0644 becomes 0600; a file already without them is left
    // alone.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(path.c_str(), info.st_mode & 0700);
}

std::string& currentDirectory()
{
    // A function-local static, so the default exists before any other static initialiser can ask
    // for it.
    static std::string directory = "./schoolfit-data";
    return directory;
}

// Folders the application makes hold the user's identity: owner only, whatever the umask.
// Folders that are already there keep their mode. 0, or the system's error.
int makeDirectory(const std::string& path)
{
    std::error_code error;
    if (path.empty() || std::filesystem::is_directory(path, error))
        return 0;
    // ENOTDIR stands when every step reported EEXIST yet the path is still no folder, for example
    // when a regular file sits in its place.
    int failure = ENOTDIR;
    std::filesystem::path made;
    // Walks the path one component at a time: "a/b/c" tries "a", then "a/b", then "a/b/c". The
    // explicit chmod gives exactly 0700 whatever the umask removed. A later failure replaces an
    // earlier errno.
    for (const auto& part : std::filesystem::path(path)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0)
            ::chmod(made.c_str(), 0700);
        else if (errno != EEXIST)
            failure = errno;
    }
    return std::filesystem::is_directory(path, error) ? 0 : failure;
}

bool ensureDirectory(const std::string& path)
{
    return makeDirectory(path) == 0;
}

std::string parentOf(const std::string& path)
{
    // "name" gives ".", "/name" gives "/", "a/b/c" gives "a/b".
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than asked, so the rest is sent again; EINTR retries without
    // losing progress.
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
    // The folder is made and tidied before the path is stored, so later joins see it ready; a
    // failure to make it is not reported here.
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

bool makeOwnerOnlyDirectory(const std::string& path)
{
    return ensureDirectory(path);
}

std::string documentsDirectory()
{
    // The folder is checked, and made if missing, on every call.
    std::string path = dataDirectory() + "/Documents";
    ensureDirectory(path);
    return path;
}

namespace {

// 0 when the bytes are in place, else the system's error of the step that failed.
int writeAtomically(const std::string& path, std::string_view bytes, unsigned mode)
{
    // A path ending in a slash names a folder, which cannot be the target.
    if (path.empty() || path.back() == '/')
        return EINVAL;
    std::string directory = parentOf(path);
    if (int error = makeDirectory(directory); error != 0)
        return error;

    // mkostemp creates the file with mode 0600, so secrets are never exposed in between.
    std::string temporary = temporaryPattern(path);
    // mkostemp rewrites the six X's in place in a writable, NUL-terminated buffer; the string is
    // then read back to learn the real name.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    temporary.assign(name.data());

    int error = 0;
    // mode & 07777 keeps only permission bits. The mode is set and the data flushed before the
    // rename, so the file is never visible at its target half written or with the wrong mode.
    if (!writeAll(fd, bytes) || ::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0 || ::fsync(fd) != 0)
        error = errno;
    // An error from close counts only when no earlier step failed, so the first errno is the one
    // returned.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    // On any failure the temporary is unlinked and the target never renamed over.
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncDirectory(directory);
    return 0;
}

WriteObserver& writeObserver()
{
    static WriteObserver observer;
    return observer;
}

} // namespace

void setWriteObserver(WriteObserver observer)
{
    writeObserver() = std::move(observer);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode)
{
    const int error = writeAtomically(path, bytes, mode);
    if (error != 0)
        std::fprintf(stderr, "schoolfit: cannot save %s: %s\n", path.c_str(), std::strerror(error));
    // The observer is called after the message, for successes too, with error 0.
    if (writeObserver())
        writeObserver()(path, error);
    return error == 0;
}

std::string temporaryPattern(const std::string& path)
{
    // "settings" gives "settings.tmp-XXXXXX".
    return path + std::string(kTemporaryMark) + std::string(kRandomLength, 'X');
}

bool isTemporaryName(const std::string& name)
{
    auto mark = name.rfind(kTemporaryMark);
    // mark > 0 rejects a name that is only ".tmp-XXXXXX", with nothing before the mark.
    return mark != std::string::npos && mark > 0 && isRandomPart(std::string_view(name).substr(mark + kTemporaryMark.size()));
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info { };
    // fstat on the open descriptor rejects folders and devices, even when the path changes after
    // opening.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        // Reads 16 KiB at a time until read returns 0; EINTR retries, and any other error discards
        // what was read.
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
    // stat follows links, so a link whose target is gone counts as missing.
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace sf
