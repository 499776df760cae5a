#include "LogCapture.h"
#include "TempFolder.h"
#include "UnusableFiles.h"

#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The error never quotes the file: it holds sealed values and the install id.
TEST_F(PreferenceStoreTest, ADamagedFileReadsAsEmptyWithAClearErrorThatQuotesNothing) {
    const std::string damaged[] = {
        "{\"a\": 1, \"b\": \"SECRETtex",
        "{\"__id__\":\"Zm9vYmFyYmF6cXV4MTIzNA==\",\"userName\":\"q83vEjRWeJA",
        "{\"a\": 9e99999}", // a number out of range
        "",
        "[1,2]",
        "\xff\xfe garbage",
    };
    for (const auto& text : damaged) {
        TempFolder::write(storeFile(), text);
        log.errors.clear();
        log.lines.clear();
        PreferenceStore store(folder.path());
        EXPECT_FALSE(store.hasKey("a")) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find("damaged"), std::string::npos);
        for (const char* part : {"SECRET", "Zm9v", "q83v", "9e99999", "garbage"}) {
            EXPECT_FALSE(log.contains(part)) << log.errors[0];
        }
    }
    EXPECT_NE(log.errors[0].find("at byte"), std::string::npos) << log.errors[0];
}

// The first write after a damaged read keeps the damaged file aside instead of destroying the
// install id (and with it every sealed value) that it may still hold. Each damaged file takes a
// free name: an older copy is kept too, and a name taken by a folder is passed over.
TEST_F(PreferenceStoreTest, TheFirstWriteAfterADamagedReadKeepsTheDamagedFile) {
    const std::string aside = storeFile() + ".damaged";
    std::filesystem::create_directories(aside + "/inside");
    const std::string damaged[] = {"{\"__id__\":\"old-id\", \"userName\": \"x\"  <torn", "{\"__id__\":\"id2\""};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        const std::string copy = aside + "." + std::to_string(i + 1);
        TempFolder::write(storeFile(), damaged[i]);
        log.lines.clear();
        PreferenceStore store(folder.path());
        store.setInt("music", -7);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempFolder::read(copy), damaged[i]);
        store.setInt("music", -8);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempFolder::read(copy), damaged[i]);
        EXPECT_EQ(PreferenceStore(folder.path()).getInt("music"), -8);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& l) { return l.find(".damaged") != std::string::npos; }),
                  1);
    }
    EXPECT_EQ(TempFolder::read(aside + ".1"), damaged[0]);
    EXPECT_TRUE(std::filesystem::exists(aside + "/inside"));
    const auto names = folder.names();
    PreferenceStore healthy(folder.path());
    healthy.setInt("music", -9);
    ASSERT_TRUE(healthy.flush());
    EXPECT_EQ(folder.names(), names);
}

// A file that cannot be read may hold everything the player has: it is never written over, and
// the store's writes fail, saying why. Something that is not a store file at all is refused at
// once (never read whole, never waited on), read as empty and kept aside by the first write.
TEST_F(PreferenceStoreTest, AStorePathThatCannotBeReadIsNeverWrittenOver) {
    for (const UnusableFile& file : unusableFiles()) {
        emptyFolder(folder);
        if (!file.make(storeFile())) continue;
        const ino_t before = inodeOf(storeFile());
        log.errors.clear();
        {
            PreferenceStore store(folder.path());
            EXPECT_FALSE(store.hasKey("userName")) << file.what;
            ASSERT_EQ(log.errors.size(), 1u) << file.what;
            EXPECT_NE(log.errors[0].find(storeFile()), std::string::npos) << log.errors[0];
            EXPECT_NE(log.errors[0].find(file.cause), std::string::npos) << log.errors[0];
            store.setString("userName", "new");
            EXPECT_EQ(store.flush(), file.keptAside) << file.what;
            EXPECT_EQ(store.hasPendingChanges(), !file.keptAside) << file.what;
        }
        if (file.keptAside) {
            EXPECT_EQ(inodeOf(storeFile() + ".damaged"), before) << file.what;
            EXPECT_EQ(PreferenceStore(folder.path()).getString("userName"), "new") << file.what;
        } else {
            EXPECT_EQ(inodeOf(storeFile()), before) << file.what;
            EXPECT_EQ(folder.names(), std::set<std::string>{PreferenceStore::FileName}) << file.what;
        }
    }
}

// Text that the JSON file cannot hold would come back changed (U+FFFD): it is refused instead.
TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndThePreviousValueKept) {
    PreferenceStore store(folder.path());
    store.setString("userName", "good");
    ASSERT_TRUE(store.flush());
    const std::string bad[] = {"\xffSECRET", "SECRET\xc3", "\xed\xa0\x80SECRET", "\xc0\xafSECRET"};
    for (const std::string& text : bad) {
        log.errors.clear();
        store.setString("userName", text);
        EXPECT_EQ(store.getString("userName"), "good");
        EXPECT_EQ(log.errors.size(), 1u);
        store.setString(text, "value");
        store.setInt(text, 1);
        EXPECT_FALSE(store.hasKey(text));
    }
    EXPECT_FALSE(log.contains("SECRET"));
    EXPECT_FALSE(store.hasPendingChanges());
    store.setString("userName", "نام");
    EXPECT_EQ(store.getString("userName"), "نام");
}

// A change that would make the file larger than the store reads back is refused, so the next start finds
// every entry, the install id among them, and not a damaged file.
TEST_F(PreferenceStoreTest, AChangeThatWouldOutgrowTheReadLimitIsRefusedAndTheFileKept) {
    const std::size_t limit = AtomicFile::MaxReadSize;
    {
        PreferenceStore store(folder.path());
        store.setString("__id__", "install");
        store.setString("userName", "good");
        ASSERT_TRUE(store.flush());
        const std::string refused[] = {
            std::string(limit + limit / 4, 'x'), // a long text from the server
            std::string(limit / 5, '\x01'),      // short in memory, six bytes each once escaped in the file
        };
        for (const std::string& text : refused) {
            log.errors.clear();
            store.setString("userName", text);
            EXPECT_EQ(store.getString("userName"), "good");
            EXPECT_EQ(log.errors.size(), 1u);
            EXPECT_FALSE(store.hasPendingChanges());
        }
        // Filling up: each entry that fits is taken, the first that does not is refused.
        int taken = 0;
        for (; taken < 20; ++taken) {
            const std::string key = "k" + std::to_string(taken);
            store.setString(key, std::string(limit / 8, 'y'));
            if (!store.hasKey(key)) break;
        }
        EXPECT_GT(taken, 4);
        EXPECT_LT(taken, 8);
        ASSERT_TRUE(store.flush());
        log.errors.clear();
        PreferenceStore reopened(folder.path());
        EXPECT_EQ(reopened.getString("__id__"), "install");
        EXPECT_EQ(reopened.getString("userName"), "good");
        EXPECT_TRUE(reopened.hasKey("k" + std::to_string(taken - 1)));
        EXPECT_TRUE(log.errors.empty());
        // Taking an entry away makes room again.
        reopened.deleteKey("k0");
        reopened.setString("k" + std::to_string(taken), std::string(limit / 10, 'z'));
        EXPECT_TRUE(reopened.hasKey("k" + std::to_string(taken)));
    }
    PreferenceStore third(folder.path());
    EXPECT_EQ(third.getString("userName"), "good");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferenceStoreTest, UnusableEntriesAreSkippedAndTheRestIsKept) {
    TempFolder::write(storeFile(), R"({"ok": 4, "max": 2147483647, "big": 4294967296, "over": 2147483648,
        "wrapsToMinusOne": 18446744073709551615, "wrapsToMin": 18446744071562067968, "frac": 1.5, "list": [1],
        "s": "x"})");
    PreferenceStore store(folder.path());
    EXPECT_EQ(store.getInt("ok"), 4);
    EXPECT_EQ(store.getInt("max"), INT32_MAX);
    EXPECT_EQ(store.getString("s"), "x");
    for (const char* key : {"big", "over", "wrapsToMinusOne", "wrapsToMin", "frac", "list"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
    }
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

    EXPECT_EQ(folder.names().size(), 2u); // the store and the half-written temporary file beside it
    EXPECT_EQ(TempFolder::read(storeFile()), before);
    PreferenceStore store(folder.path()); // opening removes the leftover
    EXPECT_EQ(folder.names(), std::set<std::string>{PreferenceStore::FileName});
    EXPECT_EQ(store.getString("userName"), "sealed-old");
    EXPECT_EQ(store.getInt("phase"), 2);
    EXPECT_TRUE(log.errors.empty());

    store.setInt("phase", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(folder.names(), std::set<std::string>{PreferenceStore::FileName});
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
