#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

using platform::AtomicFile;

namespace {

// Two processes save the same file at once; the second dies half way through its save. The first
// must install its own whole file, not the other's half-written one.
TEST(AtomicFileTest, TwoWritersAtOnceNeverInstallAHalfWrittenFile) {
    TempFolder folder;
    LogCapture log;
    const std::string path = folder.file("preferences.json");
    const std::string first(200000, 'a');
    const std::string second(200000, 'b');
    bool inSecondWriter = false;
    int secondStatus = -1;
    AtomicFile::setInterruptHookForTests([&] {
        if (inSecondWriter) ::_exit(0); // the second writer is killed with half its file written
        const pid_t child = ::fork();
        if (child == 0) {
            inSecondWriter = true;
            AtomicFile::write(path, second);
            ::_exit(1); // not reached when the second write got half way
        }
        ::waitpid(child, &secondStatus, 0);
    });
    const bool ok = AtomicFile::write(path, first);
    AtomicFile::setInterruptHookForTests({});

    ASSERT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TempFolder::read(path), first);
}

TEST(AtomicFileTest, AnIoErrorWhenSyncingTheFolderIsAFailure) {
    TempFolder folder;
    LogCapture log;
    struct Case {
        int error;
        bool ok;
    };
    const Case cases[] = {{EIO, false}, {EINVAL, true}, {EROFS, true}}; // the last two: syncing not supported
    for (const Case& c : cases) {
        log.errors.clear();
        AtomicFile::setFolderSyncForTests([&](int) {
            errno = c.error;
            return -1;
        });
        EXPECT_EQ(AtomicFile::write(folder.file("f"), "new"), c.ok) << c.error;
        EXPECT_EQ(log.errors.empty(), c.ok) << c.error;
    }

    platform::PreferenceStore store(folder.path());
    store.setInt("a", 1);
    AtomicFile::setFolderSyncForTests([](int) {
        errno = EIO;
        return -1;
    });
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.hasPendingChanges());
    AtomicFile::setFolderSyncForTests({});
    EXPECT_TRUE(store.flush());
}

TEST(AtomicFileTest, TemporaryFilesDoNotOutliveTheirWrite) {
    TempFolder folder;
    LogCapture log;
    std::filesystem::create_directories(folder.file("target/inside")); // a folder cannot be replaced
    EXPECT_FALSE(AtomicFile::write(folder.file("target"), "x"));
    EXPECT_EQ(folder.names(), std::set<std::string>{"target"});
    log.errors.clear();

    for (const char* name : {"p.json.tmp.Ab12Cd", "p.json.tmp", "p.json.tmpx", "q.json.tmp.Ab12Cd", "p.json"}) {
        TempFolder::write(folder.file(name), "left over");
    }
    AtomicFile::removeStaleTemporaries(folder.file("p.json"));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"p.json", "p.json.tmpx", "q.json.tmp.Ab12Cd", "target"}));
    EXPECT_TRUE(log.errors.empty());
}

} // namespace
