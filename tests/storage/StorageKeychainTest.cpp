/*
 * Tests for Keychain: passwords kept in one file named keychain in the data directory, per service
 * and account pair, a repeated pair replacing the older password. Empty and binary passwords must
 * round-trip, the file must stay owner-only, a damaged file reads as empty and is written afresh,
 * and a path that cannot be written makes both calls fail.
 */
#include "StorageFixture.h"
#include "foundation/Keychain.h"

using sf::Keychain;
using StorageKeychain = StorageFixture;

TEST_F(StorageKeychain, ItemsAreKeptPerServiceAndAccount)
{
    // Before any write, a lookup yields no value.
    EXPECT_FALSE(Keychain::passwordForService("com.example.app", "UUID").has_value());
    ASSERT_TRUE(Keychain::setPassword("id-1", "com.example.app", "UUID"));
    ASSERT_TRUE(Keychain::setPassword("other", "com.example.app", "second"));
    ASSERT_TRUE(Keychain::setPassword("elsewhere", "org.other", "UUID"));
    // Writing the same service and account again replaces "id-1", while pairs sharing only the
    // service or only the account stay separate.
    ASSERT_TRUE(Keychain::setPassword("id-2", "com.example.app", "UUID"));

    EXPECT_EQ(Keychain::passwordForService("com.example.app", "UUID"), "id-2");
    EXPECT_EQ(Keychain::passwordForService("com.example.app", "second"), "other");
    EXPECT_EQ(Keychain::passwordForService("org.other", "UUID"), "elsewhere");
    EXPECT_FALSE(Keychain::passwordForService("org.other", "second").has_value());
}

TEST_F(StorageKeychain, EmptyAndBinaryPasswordsRoundTrip)
{
    const std::string binary("\0\xff\n", 3);
    ASSERT_TRUE(Keychain::setPassword("", "s", "empty"));
    ASSERT_TRUE(Keychain::setPassword(binary, "s", "binary"));
    EXPECT_EQ(Keychain::passwordForService("s", "empty"), "");
    EXPECT_EQ(Keychain::passwordForService("s", "binary"), binary);
}

TEST_F(StorageKeychain, FileIsOwnerOnlyEvenWhenItWasNot)
{
    ASSERT_TRUE(Keychain::setPassword("secret", "s", "a"));
    EXPECT_EQ(fileMode(path("keychain")), 0600u);
    ::chmod(path("keychain").c_str(), 0644);
    ASSERT_TRUE(Keychain::setPassword("secret2", "s", "a"));
    EXPECT_EQ(fileMode(path("keychain")), 0600u);
}

TEST_F(StorageKeychain, DamagedFileReadsAsNoItemsAndIsReplaced)
{
    ASSERT_TRUE(Keychain::setPassword("secret", "s", "a"));
    std::string good = *sf::readWholeFile(path("keychain"));
    // The file loses only its last byte and keeps mode 0600, so only its contents are damaged.
    ASSERT_TRUE(sf::writeFileAtomically(path("keychain"), good.substr(0, good.size() - 1), 0600));
    EXPECT_FALSE(Keychain::passwordForService("s", "a").has_value());
    // A write after the damage must succeed and be readable.
    ASSERT_TRUE(Keychain::setPassword("fresh", "s", "b"));
    EXPECT_EQ(Keychain::passwordForService("s", "b"), "fresh");
    EXPECT_EQ(fileMode(path("keychain")), 0600u);
}

TEST_F(StorageKeychain, SurvivesClearingTheDefaultsAndFollowsTheDataDirectory)
{
    ASSERT_TRUE(Keychain::setPassword("device", "s", "UUID"));
    // Clearing every default must leave the keychain file untouched.
    sf::UserDefaults::standard().removeAll();
    EXPECT_EQ(Keychain::passwordForService("s", "UUID"), "device");
    // A new data directory means a different keychain file, so the item is not found there.
    sf::setDataDirectory(path("other"));
    EXPECT_FALSE(Keychain::passwordForService("s", "UUID").has_value());
}

TEST_F(StorageKeychain, UnwritableLocationReportsFailure)
{
    // A folder at the keychain's path makes the write fail, and the lookup then yields no value.
    std::filesystem::create_directory(path("keychain"));
    EXPECT_FALSE(Keychain::setPassword("secret", "s", "a"));
    EXPECT_FALSE(Keychain::passwordForService("s", "a").has_value());
}
