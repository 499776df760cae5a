#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::AtomicFile;
using platform::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::string storeFile() const { return folder.file(PreferenceStore::FileName); }

    TempFolder folder;
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAfterAFlush) {
    {
        PreferenceStore store(folder.path());
        store.setString("name", "سلام \"quoted\"");
        store.setInt("music", -7);
        store.setInt("min", INT32_MIN);
        store.setInt("gone", 1);
        store.deleteKey("gone");
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.hasPendingChanges());
    }
    PreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.getString("name"), "سلام \"quoted\"");
    EXPECT_EQ(reopened.getInt("music"), -7);
    EXPECT_EQ(reopened.getInt("min"), INT32_MIN);
    EXPECT_FALSE(reopened.hasKey("gone"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneKindAndTheOtherReadsAsTheDefault) {
    PreferenceStore store(folder.path());
    store.setString("k", "text");
    EXPECT_EQ(store.getInt("k", 5), 5);
    store.setInt("k", 3);
    EXPECT_EQ(store.getString("k", "none"), "none");
    EXPECT_EQ(store.getInt("k"), 3);
    EXPECT_EQ(store.getInt("missing", 1), 1);
    EXPECT_EQ(store.getString("missing"), "");
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyOnFlushOrWhenTheStoreCloses) {
    {
        PreferenceStore store(folder.path());
        store.setInt("a", 1);
        EXPECT_FALSE(std::filesystem::exists(storeFile()));
        EXPECT_TRUE(store.hasPendingChanges());
    }
    PreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.getInt("a"), 1);
}

TEST_F(PreferenceStoreTest, ADamagedFileReadsAsEmptyWithAClearError) {
    const std::string damaged[] = {"{\"a\": 1, \"b\": \"tex", "", "[1,2]", "\xff\xfe garbage"};
    for (const auto& text : damaged) {
        TempFolder::write(storeFile(), text);
        log.errors.clear();
        PreferenceStore store(folder.path());
        EXPECT_FALSE(store.hasKey("a")) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find("damaged"), std::string::npos);
    }
}

TEST_F(PreferenceStoreTest, UnusableEntriesAreSkippedAndTheRestIsKept) {
    TempFolder::write(storeFile(), R"({"ok": 4, "big": 4294967296, "frac": 1.5, "list": [1], "s": "x"})");
    PreferenceStore store(folder.path());
    EXPECT_EQ(store.getInt("ok"), 4);
    EXPECT_EQ(store.getString("s"), "x");
    EXPECT_FALSE(store.hasKey("big"));
    EXPECT_FALSE(store.hasKey("frac"));
    EXPECT_FALSE(store.hasKey("list"));
}

// The writer dies (SIGKILL) with half of the new file written: the previous file is still whole.
TEST_F(PreferenceStoreTest, AWriterKilledMidSaveLeavesThePreviousFileWhole) {
    {
        PreferenceStore store(folder.path());
        store.setString("userName", "sealed-old");
        store.setInt("phase", 2);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = TempFolder::read(storeFile());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(folder.path());
        store.setString("userName", std::string(100000, 'n'));
        store.setInt("phase", 3);
        AtomicFile::setInterruptHookForTests([] { ::raise(SIGKILL); });
        store.flush();
        ::_exit(0); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_TRUE(std::filesystem::exists(storeFile() + ".tmp")); // the half-written file
    EXPECT_EQ(TempFolder::read(storeFile()), before);
    PreferenceStore store(folder.path());
    EXPECT_EQ(store.getString("userName"), "sealed-old");
    EXPECT_EQ(store.getInt("phase"), 2);
    EXPECT_TRUE(log.errors.empty());

    store.setInt("phase", 4); // the next save replaces the leftover
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(storeFile() + ".tmp"));
    EXPECT_EQ(PreferenceStore(folder.path()).getInt("phase"), 4);
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheChangesPendingAndIsLogged) {
    TempFolder::write(folder.file("blocked"), "a file where the folder should be");
    PreferenceStore store(folder.file("blocked"));
    store.setInt("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(PreferenceStoreTest, TheStoreFolderIsCreatedOnTheFirstFlush) {
    const std::string nested = folder.file("a/b/duneforge");
    PreferenceStore store(nested);
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    struct stat st {};
    ASSERT_EQ(::stat((nested + "/" + PreferenceStore::FileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace

#include "EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStoreFlusher.h"

namespace {

class PreferenceStoreFlusherTest : public EngineFixture {};

TEST_F(PreferenceStoreFlusherTest, PendingChangesAreWrittenOnPauseAndQuit) {
    TempFolder folder;
    auto store = std::make_shared<PreferenceStore>(folder.path());
    PreferenceStore::setCurrent(store);
    platform::GameObject::create("Store")->addComponent<platform::PreferenceStoreFlusher>();
    engine->step();

    store->setInt("currentTutorialPhase", 2);
    engine->setApplicationPaused(false);
    EXPECT_TRUE(store->hasPendingChanges());
    engine->setApplicationPaused(true);
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(PreferenceStore(folder.path()).getInt("currentTutorialPhase"), 2);

    store->setInt("rate", 1);
    engine->quit();
    EXPECT_EQ(PreferenceStore(folder.path()).getInt("rate"), 1);
    PreferenceStore::setCurrent(nullptr);
}

} // namespace
