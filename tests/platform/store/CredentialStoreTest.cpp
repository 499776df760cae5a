/*
 * Checks that stored secrets survive a reopening, that a refused or failed change leaves the old
 * value in place, and that no secret text reaches the log. Each test works in its own temporary
 * folder with the log captured. A second CredentialStore opened on the same folder tells what is
 * in the file apart from what the first one merely holds in memory.
 */
#include "LogCapture.h"
#include "TempFolder.h"
#include "UnusableFiles.h"

#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::CredentialStore;

namespace {

// Returns just the permission bits, since 0777 masks off the file type and set-id bits. A failing
// stat is reported as a test failure that names the path.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

TEST(CredentialStoreTest, SecretsLiveInAnOwnerOnlyFileAndNeverInTheLog) {
    TempFolder folder;
    LogCapture log;
    const mode_t oldMask = ::umask(0); // the file's mode must not depend on the umask
    {
        CredentialStore store(folder.path());
        EXPECT_FALSE(store.read("password"));
        ASSERT_TRUE(store.store("password", "hunter2-secret"));
        // Stays when password is removed below, which shows that a removal leaves the other
        // entries in the file.
        ASSERT_TRUE(store.store("other", "x"));
    }
    ::umask(oldMask);
    const std::string file = folder.file(CredentialStore::FileName);
    EXPECT_EQ(modeOf(file), 0600u);

    CredentialStore reopened(folder.path());
    EXPECT_EQ(reopened.read("password"), "hunter2-secret");
    ASSERT_TRUE(reopened.remove("password"));
    EXPECT_FALSE(reopened.read("password"));
    EXPECT_EQ(CredentialStore(folder.path()).read("other"), "x");
    EXPECT_FALSE(std::filesystem::exists(folder.file(platform::PreferenceStore::FileName)));
    EXPECT_FALSE(log.contains("hunter2"));
}

TEST(CredentialStoreTest, ADamagedFileReadsAsEmptyWithoutLoggingItsText) {
    TempFolder folder;
    LogCapture log;
    TempFolder::write(folder.file(CredentialStore::FileName), "{\"password\": \"hunter2");
    CredentialStore store(folder.path());
    EXPECT_FALSE(store.read("password"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(log.contains("hunter2"));
}

// The saved password may still be in a damaged file: the next write keeps that file aside.
TEST(CredentialStoreTest, TheFirstWriteAfterADamagedReadKeepsTheDamagedFile) {
    TempFolder folder;
    LogCapture log;
    const std::string file = folder.file(CredentialStore::FileName);
    const std::string damaged = "{\"password\": \"hunter2\", \"x\": tor";
    TempFolder::write(file, damaged);
    CredentialStore store(folder.path());
    ASSERT_TRUE(store.store("other", "1"));
    // The second write must leave the copy set aside by the first one alone, not replace it with
    // the now healthy file.
    ASSERT_TRUE(store.store("other", "2"));
    EXPECT_EQ(TempFolder::read(file + ".damaged"), damaged);
    // The first store is still open here, so the value must reach the file without waiting for it
    // to close.
    EXPECT_EQ(CredentialStore(folder.path()).read("other"), "2");
    EXPECT_FALSE(log.contains("hunter2"));
}

TEST(CredentialStoreTest, TextThatIsNotUtf8IsRefusedAndThePreviousValueKept) {
    TempFolder folder;
    LogCapture log;
    CredentialStore store(folder.path());
    ASSERT_TRUE(store.store("password", "old-secret"));
    // The byte ff occurs nowhere in UTF-8, and the c3 below opens a two-byte character that never
    // continues. One spoils a value, the other a key, and each refusal logs one error.
    EXPECT_FALSE(store.store("password", "new\xff-secret"));
    EXPECT_FALSE(store.store("pass\xc3", "x"));
    EXPECT_EQ(store.read("password"), "old-secret");
    EXPECT_EQ(CredentialStore(folder.path()).read("password"), "old-secret");
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_FALSE(log.contains("secret"));
}

// A credentials file that cannot be read may hold the saved password: it is never written over.
TEST(CredentialStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    TempFolder folder;
    LogCapture log;
    const std::string file = folder.file(CredentialStore::FileName);
    for (const UnusableFile& unusable : unusableFiles()) {
        // The previous round can leave a .damaged file beside the store's own, which would confuse
        // the next one.
        emptyFolder(folder);
        if (!unusable.make(file)) continue;
        // A rename keeps the inode number, so it identifies the entry under either name without
        // opening it; some of these entries cannot be read.
        const ino_t before = inodeOf(file);
        CredentialStore store(folder.path());
        EXPECT_FALSE(store.read("password")) << unusable.what;
        EXPECT_EQ(store.store("password", "new-secret"), unusable.keptAside) << unusable.what;
        EXPECT_EQ(store.read("password").has_value(), unusable.keptAside) << unusable.what;
        EXPECT_EQ(inodeOf(unusable.keptAside ? file + ".damaged" : file), before) << unusable.what;
    }
    EXPECT_FALSE(log.contains("secret"));
}

TEST(CredentialStoreTest, AFailedWriteKeepsThePreviousValue) {
    TempFolder folder;
    LogCapture log;
    const std::string data = folder.file("data");
    CredentialStore store(data);
    ASSERT_TRUE(store.store("password", "old-secret"));
    std::filesystem::remove_all(data);
    TempFolder::write(data, "a file where the folder was"); // every write fails from now on
    EXPECT_FALSE(store.store("password", "new-secret"));
    EXPECT_EQ(store.read("password"), "old-secret");
    EXPECT_FALSE(store.store("other", "x"));
    // The failed value must not linger in memory either, or the store would report something that
    // a restart loses. The failed removal below follows the same rule.
    EXPECT_FALSE(store.read("other"));
    EXPECT_FALSE(store.remove("password"));
    EXPECT_EQ(store.read("password"), "old-secret");
    EXPECT_FALSE(log.errors.empty());
    EXPECT_FALSE(log.contains("secret"));
}

} // namespace
