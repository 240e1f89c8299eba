/*
 * Tests for the data directory helpers: setDataDirectory creating the folder tree with its
 * Documents child, writeFileAtomically writing whole files with a chosen mode, readWholeFile and
 * fileExists, and the modes folders and saved files receive. Replacement is checked through a
 * reader that opened the old file and still sees its bytes. Each case starts in the empty data
 * directory of StorageFixture, so entryCount(root()) gives exactly what a case left behind.
 */
#include <fcntl.h>
#include <unistd.h>

#include "CommonProject/Src/Helper/PreHelper+Files.h"
#include "StorageFixture.h"

using StorageDataDirectory = StorageFixture;

namespace {

std::size_t entryCount(const std::string& directory)
{
    std::size_t count = 0;
    // Counts every entry directly inside the folder, folders included, without descending into
    // them.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory))
        ++count;
    return count;
}

} // namespace

TEST_F(StorageDataDirectory, DocumentsFolderIsCreatedBelowTheDataDirectory)
{
    std::string nested = path("a/b/c/");
    sf::setDataDirectory(nested);
    // The trailing slash is dropped from the stored path, and every missing folder down to c is
    // created.
    EXPECT_EQ(sf::dataDirectory(), path("a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(sf::documentsDirectory(), path("a/b/c/Documents"));
    EXPECT_TRUE(std::filesystem::is_directory(path("a/b/c/Documents")));
}

TEST_F(StorageDataDirectory, WritesAndReadsBinaryBytesCreatingParents)
{
    // The explicit length 10 keeps the embedded NUL bytes, so the round trip shows nothing is cut
    // at a NUL.
    const std::string bytes("\0\x01\xff text\n\0", 10);
    std::string file = path("deep/er/file.bin");
    ASSERT_TRUE(sf::writeFileAtomically(file, bytes));
    EXPECT_TRUE(sf::fileExists(file));
    EXPECT_EQ(sf::readWholeFile(file), bytes);
    // Without a requested mode the file is expected to end up 0644.
    EXPECT_EQ(fileMode(file), 0644u);

    // Writing empty contents still succeeds and reads back as an empty string, not as no value.
    ASSERT_TRUE(sf::writeFileAtomically(file, ""));
    EXPECT_EQ(sf::readWholeFile(file), std::string());
}

TEST_F(StorageDataDirectory, ReplacementSwapsWholeFilesAndLeavesNoTemporaries)
{
    std::string file = path("state");
    ASSERT_TRUE(sf::writeFileAtomically(file, "old contents"));

    // A reader that opened the file before the write keeps the complete old bytes,
    // which only holds when the new file is renamed over rather than rewritten in place.
    int reader = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(sf::writeFileAtomically(file, std::string(100000, 'n')));
    char buffer[64] = {};
    ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "old contents");

    EXPECT_EQ(sf::readWholeFile(file), std::string(100000, 'n'));
    // Only "state" remains, so neither write left a temporary behind.
    EXPECT_EQ(entryCount(root()), 1u);
}

TEST_F(StorageDataDirectory, FailedWriteKeepsTheOldFile)
{
    std::string file = path("kept");
    ASSERT_TRUE(sf::writeFileAtomically(file, "v1"));
    // A folder cannot be replaced by a file, so the rename fails after the temporary was written.
    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(sf::writeFileAtomically(path("folder"), "v2"));
    // A parent that is a regular file cannot hold anything.
    EXPECT_FALSE(sf::writeFileAtomically(path("kept/child"), "v2"));
    // An empty path must fail too.
    EXPECT_FALSE(sf::writeFileAtomically("", "v2"));
    EXPECT_EQ(sf::readWholeFile(file), "v1");
    // The two entries are "kept" and "folder"; none of the failed writes left a temporary.
    EXPECT_EQ(entryCount(root()), 2u);
}

TEST_F(StorageDataDirectory, MissingAndNonRegularFilesReadAsNothing)
{
    EXPECT_FALSE(sf::readWholeFile(path("missing")).has_value());
    EXPECT_FALSE(sf::fileExists(path("missing")));
    // root() is a folder: fileExists reports it, but readWholeFile yields no value for it.
    EXPECT_FALSE(sf::readWholeFile(root()).has_value());
    EXPECT_TRUE(sf::fileExists(root()));
}

TEST_F(StorageDataDirectory, RequestedModeIsApplied)
{
    std::string file = path("secret");
    ASSERT_TRUE(sf::writeFileAtomically(file, "x", 0600));
    EXPECT_EQ(fileMode(file), 0600u);
    ASSERT_TRUE(sf::writeFileAtomically(file, "y", 0640));
    EXPECT_EQ(fileMode(file), 0640u);
}

TEST_F(StorageDataDirectory, FoldersAndTheCatalogueAreOwnerOnlyUnderAnOpenUmask)
{
    // Under umask 0 a created item keeps whatever mode is requested, so the 0700 and 0600 checks
    // below show the code chooses those modes itself. The old mask is put back right after the
    // calls, before any check.
    const mode_t previous = ::umask(0);
    std::string data = path("open/data");
    sf::setDataDirectory(data);
    std::string documents = sf::documentsDirectory();
    // Saving the catalogue writes a file in Documents, and setting a default writes user-defaults
    // in the data directory; both files are checked below.
    PreHelper::ChangeDicToDateAndSave(sf::Value::dictionary({ { "resource", sf::Value::array() } }), "get_sport_item_resource");
    sf::UserDefaults::standard().setObject("1", "uid");
    ::umask(previous);

    EXPECT_EQ(fileMode(path("open")), 0700u);
    EXPECT_EQ(fileMode(data), 0700u);
    EXPECT_EQ(fileMode(documents), 0700u);
    EXPECT_EQ(fileMode(documents + "/get_sport_item_resource"), 0600u);
    EXPECT_EQ(fileMode(data + "/user-defaults"), 0600u);
    // A folder that was there already is left as its owner made it.
    EXPECT_EQ(fileMode(root()), 0700u);
    ::chmod(root().c_str(), 0755);
    // root() existed before this call, and setDataDirectory must leave its 0755 as it is.
    sf::setDataDirectory(root());
    EXPECT_EQ(fileMode(root()), 0755u);
}
