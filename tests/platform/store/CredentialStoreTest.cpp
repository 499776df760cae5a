#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::CredentialStore;

namespace {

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

} // namespace
