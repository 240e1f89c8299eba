/*
 * Tests the shared UserDefaults store against its file user-defaults in the fixture's root. Every
 * setter and remover writes through to disk at once. storedOnDisk decodes that file as a fresh
 * launch would, and reload() replaces what is in memory with the file's contents. The tests also
 * cover how values convert to text, how stored containers are copied, how damaged files and failed
 * writes are handled, how the store follows the data directory, and how archive depth is limited.
 */
#include "StorageFixture.h"
#include "foundation/KeyedArchive.h"

using sf::UserDefaults;
using sf::Value;
using StorageUserDefaults = StorageFixture;

namespace {

// What a fresh launch would see: the file read back from disk.
Value storedOnDisk(const std::string& file)
{
    auto bytes = sf::readWholeFile(file);
    // When the file cannot be read, an empty Value is returned instead of unarchiving nothing.
    return bytes ? sf::KeyedArchive::unarchive(*bytes, "user-defaults") : Value();
}

} // namespace

TEST_F(StorageUserDefaults, EveryChangeIsOnDiskAndSurvivesReload)
{
    auto& defaults = UserDefaults::standard();
    defaults.setObject("31", "student_id");
    defaults.setObject(Value::dictionary({ { "list", Value::array({ 1, 2.5 }) } }), "profile");
    // The value is already on disk without any synchronize call.
    EXPECT_EQ(storedOnDisk(path("user-defaults"))["student_id"].string(), "31");

    defaults.removeObjectForKey("student_id");
    EXPECT_FALSE(storedOnDisk(path("user-defaults")).contains("student_id"));

    defaults.setObject("9", "uid");
    // Reload drops memory and re-reads the file, so the three checks see only what reached disk.
    // The nested array keeps the double 2.5 at index 1.
    defaults.reload();
    EXPECT_EQ(defaults.stringForKey("uid"), "9");
    EXPECT_TRUE(defaults.objectForKey("student_id").isNone());
    EXPECT_EQ(defaults.objectForKey("profile")["list"][1].doubleValue(), 2.5);
}

TEST_F(StorageUserDefaults, StringForKeyDescribesTextsAndNumbersOnly)
{
    struct Case {
        Value stored;
        const char* text;
    };
    // Strings and numbers give their text, and true gives "1". Null, data, arrays and dictionaries
    // all give an empty string, the same as an absent key.
    const Case cases[] = {
        { "abc", "abc" },
        { 3112, "3112" },
        { 12.5, "12.5" },
        { true, "1" },
        { Value::null(), "" },
        { sf::Data { { 1, 2 } }, "" },
        { Value::array({ "a" }), "" },
        { Value::dictionary(), "" },
    };
    auto& defaults = UserDefaults::standard();
    for (const auto& c : cases) {
        // The same key is overwritten each time, so each case also tests a change of type in
        // place.
        defaults.setObject(c.stored, "key");
        EXPECT_EQ(defaults.stringForKey("key"), c.text) << c.stored.description();
    }
    EXPECT_EQ(defaults.stringForKey("absent"), "");
}

TEST_F(StorageUserDefaults, StoredContainersAreCopiesNotShared)
{
    auto& defaults = UserDefaults::standard();
    Value record = Value::dictionary({ { "name", "Li" }, { "tags", Value::array({ "a" }) } });
    // Changing record afterwards, including appending to its nested array, must not reach the
    // stored value.
    defaults.setObject(record, "child");
    record.set("name", "changed");
    record["tags"].append("b");

    Value read = defaults.objectForKey("child");
    EXPECT_EQ(read["name"].string(), "Li");
    EXPECT_EQ(read["tags"].count(), 1u);
    // What comes back is detached too: neither appending to read's tags nor editing the result of
    // dictionaryRepresentation changes the store.
    read["tags"].append("c");
    defaults.dictionaryRepresentation()["child"].set("name", "other");
    EXPECT_EQ(defaults.objectForKey("child")["tags"].count(), 1u);
    EXPECT_EQ(defaults.objectForKey("child")["name"].string(), "Li");
}

TEST_F(StorageUserDefaults, SettingNoneRemovesAndTypeChangesAreSaved)
{
    auto& defaults = UserDefaults::standard();
    defaults.setObject(1, "flag");
    // Overwriting 1 with true must be saved as a bool; after reload the value is still a bool, not
    // the number 1.
    defaults.setObject(true, "flag");
    defaults.reload();
    EXPECT_TRUE(defaults.objectForKey("flag").isBool());
    // Setting a none Value removes the key instead of storing an empty entry.
    defaults.setObject(Value(), "flag");
    EXPECT_TRUE(defaults.objectForKey("flag").isNone());
    EXPECT_FALSE(defaults.dictionaryRepresentation().contains("flag"));
}

TEST_F(StorageUserDefaults, RemoveAllClearsMemoryAndFile)
{
    auto& defaults = UserDefaults::standard();
    for (const char* key : { "student_id", "uid", "grade", "phoneNum", "3112" })
        defaults.setObject("x", key);
    // Memory is empty at once, and after reload too.
    defaults.removeAll();
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
    defaults.reload();
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
    // The file is kept as a readable archive of an empty dictionary rather than deleted.
    EXPECT_TRUE(storedOnDisk(path("user-defaults")).isDictionary());
}

TEST_F(StorageUserDefaults, DamagedFileReadsEmptyAndIsReplacedByTheNextWrite)
{
    auto& defaults = UserDefaults::standard();
    defaults.setObject("kept", "a");
    std::string good = *sf::readWholeFile(path("user-defaults"));
    // There are four damaged forms: half a valid archive, bytes that are not an archive, an empty
    // file, and a well-formed archive whose root is an array instead of a dictionary.
    const std::string damaged[] = { good.substr(0, good.size() / 2), "garbage", "",
        sf::KeyedArchive::archive(Value::array({ 1 }), "user-defaults") };
    for (const auto& bytes : damaged) {
        // The damage is written behind the store's back, so only reload sees it.
        ASSERT_TRUE(sf::writeFileAtomically(path("user-defaults"), bytes));
        defaults.reload();
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
        defaults.setObject("new", "b");
        // After each damaged read, the next set must replace the file with a whole, readable
        // archive.
        EXPECT_EQ(storedOnDisk(path("user-defaults"))["b"].string(), "new");
    }
}

TEST_F(StorageUserDefaults, SynchronizeReportsFailure)
{
    auto& defaults = UserDefaults::standard();
    EXPECT_TRUE(defaults.synchronize());
    std::filesystem::remove(path("user-defaults"));
    // With a directory in place of the file the write cannot succeed, and synchronize must report
    // false.
    std::filesystem::create_directory(path("user-defaults"));
    EXPECT_FALSE(defaults.synchronize());
}

TEST_F(StorageUserDefaults, SwitchingTheDataDirectoryReloads)
{
    // Each data directory has its own defaults. Switching reloads from the new directory's file,
    // so a value set under one directory is seen again on returning to it.
    UserDefaults::standard().setObject("first", "who");
    sf::setDataDirectory(path("other"));
    EXPECT_TRUE(UserDefaults::standard().objectForKey("who").isNone());
    UserDefaults::standard().setObject("second", "who");
    sf::setDataDirectory(root());
    EXPECT_EQ(UserDefaults::standard().stringForKey("who"), "first");
    sf::setDataDirectory(path("other"));
    EXPECT_EQ(UserDefaults::standard().stringForKey("who"), "second");
}

TEST_F(StorageUserDefaults, ValuesTooDeepToArchiveAreRefused)
{
    // Adds kMaxDepth - 1 arrays through cursor, each inside the one before, on top of the outer
    // array. The test expects setObject to refuse that nesting.
    Value deep = Value::array();
    Value cursor = deep;
    for (int i = 1; i < sf::KeyedArchive::kMaxDepth; ++i) {
        Value inner = Value::array();
        cursor.append(inner);
        cursor = inner;
    }
    auto& defaults = UserDefaults::standard();
    defaults.setObject(deep, "deep");
    // The refused value is not stored, so the key reads as none.
    EXPECT_TRUE(defaults.objectForKey("deep").isNone());
    // Still writable: the refused value did not poison the file.
    defaults.setObject(1, "ok");
    // Reloading proves the later write reached the file intact.
    defaults.reload();
    EXPECT_EQ(defaults.stringForKey("ok"), "1");
}
