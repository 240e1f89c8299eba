// What choosing the data directory at start does with what earlier runs left behind.
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageFixture.h"
#include "foundation/Keychain.h"
#include "foundation/KeyedArchive.h"

using StorageStart = StorageFixture;

namespace {

// Creates or truncates the file with seven bytes and mode 0600. With old set, it also backdates
// both access and modification times by 120 seconds, so the start-up sweep treats the file as
// abandoned rather than as a write still under way.
void touch(const std::string& file, bool old)
{
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << file;
    ASSERT_EQ(::write(fd, "partial", 7), 7);
    ::close(fd);
    if (old) {
        // Written two minutes ago.
        timespec times[2] = { { ::time(nullptr) - 120, 0 }, { ::time(nullptr) - 120, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
}

// Restores the process's umask when it goes.
class ScopedUmask {
public:
    // Installs the new mask and keeps the one umask returns, so the destructor can restore it even
    // when an assertion ends the test early.
    explicit ScopedUmask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace

// Each case gives a name, whether the file is backdated, and whether choosing the directory must
// keep it. The base files user-defaults and Documents/report are created first, so the temporaries
// have a file of their name beside them. By the cases, a fresh .tmp- file survives, a backdated
// temporary without its base file survives, and the suffix tmp-short or an extra .png extension
// keeps a name from counting as a temporary.
TEST_F(StorageStart, StaleTemporariesAreRemovedAndEverythingElseKept)
{
    std::filesystem::create_directories(path("Documents"));
    touch(path("user-defaults"), true);
    touch(path("Documents/report"), true);
    const struct {
        const char* name;
        bool old;
        bool kept;
    } cases[] = {
        { "user-defaults.tmp-a1B2c3", true, false },
        { "keychain.tmp-Zz9y8X", true, false }, // the first write of a file that never arrived
        { "Documents/report.tmp-q1w2e3", true, false },
        { "user-defaults.Ab12Cd", true, false }, // as earlier versions named them
        { "Documents/report.Qq77Rr", true, false },
        { "user-defaults.tmp-Fresh1", false, true }, // a write that may still be under way
        { "notes.Ab12Cd", true, true }, // no file of that name beside it
        { "user-defaults.tmp-short", true, true },
        { "user-defaults.tmp-a1B2c3.png", true, true },
        { "Documents/report", true, true },
        { "user-defaults", true, true },
    };
    for (const auto& c : cases)
        touch(path(c.name), c.old);

    // The sweep runs when the directory is chosen, so checking straight afterwards isolates the
    // start-up cleanup.
    sf::setDataDirectory(root());
    for (const auto& c : cases)
        EXPECT_EQ(sf::fileExists(path(c.name)), c.kept) << c.name;
}

TEST_F(StorageStart, IdentityAndSecretsAreOwnerOnlyUnderAnyUmask)
{
    // A mask of 022 on its own would leave new files readable by group and others (0644). The two
    // expectations below show that the defaults and keychain files come out 0600 anyway.
    ScopedUmask looseMask(022);
    sf::UserDefaults::standard().setObject("13800138000", "phone");
    ASSERT_TRUE(sf::Keychain::setPassword("secret", "s", "a"));
    EXPECT_EQ(fileMode(path("user-defaults")), 0600u);
    EXPECT_EQ(fileMode(path("keychain")), 0600u);

    // Files an earlier version or someone else left readable are corrected at the next start.
    ::chmod(path("user-defaults").c_str(), 0644);
    ::chmod(path("keychain").c_str(), 0664);
    // An unrelated file is made readable as well, to show that the correction at start covers only
    // the identity and secret files.
    touch(path("other"), false);
    ::chmod(path("other").c_str(), 0644);
    // Choosing the same root again counts as a new start, and that start is what repairs the
    // modes.
    sf::setDataDirectory(root());
    EXPECT_EQ(fileMode(path("user-defaults")), 0600u);
    EXPECT_EQ(fileMode(path("keychain")), 0600u);
    EXPECT_EQ(fileMode(path("other")), 0644u) << "other files keep their mode";
}

// A child process rewrites a 256 KiB archive in a loop until the parent kills it with SIGKILL.
// Each round the file must still decode to a dictionary holding the whole payload.
TEST_F(StorageStart, WritesKilledMidwayLeaveWholeFilesAndTheNextStartSweepsUp)
{
    const std::string file = path("state");
    const std::string payload(256 * 1024, 'p');
    int killed = 0;
    // The child signals after the write numbered round % 3. For example, round 4 signals after its
    // second write (n == 1). The kill then lands at an arbitrary point in a later write.
    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // The child only leaves the loop by being killed, or by _exit(1) on a failed write. _exit
        // skips the forked copy's exit handlers.
        if (writer == 0) {
            ::close(ready[0]);
            for (int n = 0;; ++n) {
                std::string bytes = sf::KeyedArchive::archive(
                    sf::Value::dictionary({ { "n", n }, { "payload", payload } }), "state");
                if (!sf::writeFileAtomically(file, bytes))
                    ::_exit(1);
                if (n == round % 3)
                    (void)::write(ready[1], "w", 1);
            }
        }
        ::close(ready[1]);
        char byte;
        // Blocks until the child has finished at least one whole write, so the file exists before
        // it is read.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        // A child that left through _exit on a failed write is not counted here, so the final
        // check of 12 catches it.
        killed += WIFSIGNALED(status) ? 1 : 0;

        auto bytes = sf::readWholeFile(file);
        ASSERT_TRUE(bytes.has_value());
        sf::Value stored = sf::KeyedArchive::unarchive(*bytes, "state");
        ASSERT_TRUE(stored.isDictionary()) << "round " << round;
        // A full-length payload shows the file holds one complete write, not a mix of two.
        EXPECT_EQ(stored["payload"].string().size(), payload.size());
    }
    EXPECT_EQ(killed, 12);

    // Age what the kills left, as if the app started again a while later.
    int left = 0;
    // Temporaries left by the kills are backdated so the next start counts them as stale. Their
    // number varies and may be zero, so it is only recorded, not asserted.
    for (const auto& entry : std::filesystem::directory_iterator(root())) {
        if (sf::isTemporaryName(entry.path().filename().string())) {
            ++left;
            timespec times[2] = { { ::time(nullptr) - 120, 0 }, { ::time(nullptr) - 120, 0 } };
            ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
        }
    }
    RecordProperty("temporaries_left", left);
    sf::setDataDirectory(root());
    for (const auto& entry : std::filesystem::directory_iterator(root()))
        EXPECT_FALSE(sf::isTemporaryName(entry.path().filename().string())) << entry.path();
    // The sweep must remove the leftovers without touching the real file.
    EXPECT_TRUE(sf::KeyedArchive::unarchive(*sf::readWholeFile(file), "state").isDictionary());
}
