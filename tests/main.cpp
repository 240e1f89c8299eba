/*
 * Parses gtest flags first, installs the test environment, then runs every test.
 */
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    test_environment::install();
    return RUN_ALL_TESTS();
}
