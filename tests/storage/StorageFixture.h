#pragma once

#include <filesystem>
#include <string>

#include <stdlib.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/DataDirectory.h"
#include "foundation/UserDefaults.h"
#include "support/TestEnvironment.h"

// Each case works in the fresh, empty data directory the test environment gives every test.
class StorageFixture : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return root() + "/" + name; }
    const std::string& root() const { return test_environment::dataDirectory(); }

    static unsigned fileMode(const std::string& file)
    {
        struct stat info { };
        return ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
};
