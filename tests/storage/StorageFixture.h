#pragma once

#include <filesystem>
#include <string>

#include <stdlib.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/DataDirectory.h"
#include "foundation/UserDefaults.h"

// Each case gets a fresh, empty data directory that is removed afterwards; the previous
// data directory is restored so cases never see each other's files.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = sf::dataDirectory();
        m_root = makeTemporaryDirectory();
        sf::setDataDirectory(m_root);
        sf::UserDefaults::standard().reload();
    }

    void TearDown() override
    {
        sf::setDataDirectory(m_previous);
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    static std::string makeTemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sf-storage-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        return pattern;
    }

    std::string path(const std::string& name) const { return m_root + "/" + name; }
    const std::string& root() const { return m_root; }

    static unsigned fileMode(const std::string& file)
    {
        struct stat info { };
        return ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

private:
    std::string m_previous;
    std::string m_root;
};
