#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

// Every persisted file of the application lives below one data directory, the stand-in for
// the phone's application container. It is meant to be chosen once at start-up (tests
// switch it per case); the default is "./schoolfit-data". Choosing it tidies it up: temporary
// files that writes cut short left behind more than a minute ago are removed (from the data
// directory and Documents), and the files that hold the user's identity and secrets are made
// readable by the owner only.
void setDataDirectory(std::string path);
const std::string& dataDirectory();
// dataDirectory() + "/Documents", created when missing. Folders made here, the data directory
// included, are readable by the owner only whatever the umask.
std::string documentsDirectory();
// Makes a folder and its missing parents, readable by the owner only as above (folders that
// are already there keep their mode). False when it cannot be made.
bool makeOwnerOnlyDirectory(const std::string& path);

// Writes to a temporary file in the same folder, flushes it to disk and renames it over
// the target, so a reader sees either the old or the new bytes, never a mix. Missing parent
// folders are created. The temporary file starts out readable by the owner only and gets
// `mode` just before the rename. False when anything fails; the old file is then untouched.
// A failure is reported on standard error with the system's error, and to the write observer.
bool writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);
// Told of every writeFileAtomically, on the writing thread: the file and 0, or the system's
// error (an errno value) when the write failed. One observer; an empty one removes it.
using WriteObserver = std::function<void(const std::string& path, int error)>;
void setWriteObserver(WriteObserver observer);
// The temporary name a write to path goes through, with mkstemp's six X at the end.
std::string temporaryPattern(const std::string& path);
// Whether a file name is one that writeFileAtomically uses for its temporaries.
bool isTemporaryName(const std::string& name);
// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);
// True when anything exists at the path, as the platform's file manager answers.
bool fileExists(const std::string& path);

} // namespace sf
