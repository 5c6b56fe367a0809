#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Storage.h"
#include "platform/engine/StorageHooks.h"
#include "LogCapture.h"

using platform::Storage;

namespace {

std::string MakeTempFolder() {
    std::string pattern = ::testing::TempDir() + "/storage-XXXXXX";
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

std::set<std::string> FolderEntries(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        ::closedir(d);
    }
    return names;
}

void WritePlain(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempFolder(); }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir;
};

TEST_F(StorageTest, AtomicWriteCreatesThenReplacesAndLeavesNoTemporary) {
    const std::string path = dir + "/player.dat";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "first"));
    EXPECT_EQ(Storage::ReadFile(path), "first");
    ASSERT_TRUE(Storage::WriteFileAtomic(path, std::string("second\0with nul", 15)));
    EXPECT_EQ(Storage::ReadFile(path), std::string("second\0with nul", 15));
    ASSERT_TRUE(Storage::WriteFileAtomic(path, ""));
    EXPECT_EQ(Storage::ReadFile(path), "");
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"player.dat"});
}

TEST_F(StorageTest, LeftoversOfInterruptedSavesAreRemovedAndNothingElse) {
    const std::string path = dir + "/player.dat";
    for (const char* name : {"player.dat", "player.dat.tmp-123", "player.dat.tmp-9", "player.dat.unreadable-1", "other.tmp-1"})
        ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/" + name, name));
    EXPECT_EQ(Storage::RemoveLeftoverTemporaries(path), 2);
    EXPECT_EQ(FolderEntries(dir), (std::set<std::string>{"player.dat", "player.dat.unreadable-1", "other.tmp-1"}));
    EXPECT_EQ(Storage::ReadFile(path), "player.dat");
    EXPECT_EQ(Storage::RemoveLeftoverTemporaries(dir + "/missing/player.dat"), 0);
}

TEST_F(StorageTest, WriteIntoMissingFolderFailsAndSaysWhy) {
    LogCapture log;
    const std::string path = dir + "/no/such/folder/player.dat";
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "bytes"));
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_TRUE(log.Mentions(path));
}

TEST_F(StorageTest, TemporaryThatCannotBeCreatedKeepsOldFile) {
    const std::string path = dir + "/player.dat";
    WritePlain(path, "old");
    // A folder squatting on the temporary's name makes creating it fail, even for root.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(temp.c_str(), 0755), 0);
    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "new"));
    EXPECT_EQ(Storage::ReadFile(path), "old");
    EXPECT_TRUE(log.Mentions(path));
}

TEST_F(StorageTest, WriteCutShortKeepsOldFileAndRemovesTemporary) {
    const std::string path = dir + "/player.dat";
    WritePlain(path, "old");
    // A file-size limit makes the write itself fail part-way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    const bool ok = Storage::WriteFileAtomic(path, std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Storage::ReadFile(path), "old");
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"player.dat"});
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(StorageTest, RenameOverFolderFailsAndRemovesTemporary) {
    const std::string path = dir + "/taken";
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    WritePlain(path + "/inside", "keep");
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "new"));
    EXPECT_EQ(Storage::ReadFile(path + "/inside"), "keep");
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"taken"});
}

TEST_F(StorageTest, ReadFileGivesNothingForMissingOrFolder) {
    EXPECT_EQ(Storage::ReadFile(dir + "/missing"), std::nullopt);
    EXPECT_EQ(Storage::ReadFile(dir), std::nullopt);
    WritePlain(dir + "/empty", "");
    EXPECT_EQ(Storage::ReadFile(dir + "/empty"), "");
    const std::string big(100000, 'b');
    WritePlain(dir + "/big", big);
    EXPECT_EQ(Storage::ReadFile(dir + "/big"), big);
}

TEST_F(StorageTest, MoveAsidePicksFirstFreeName) {
    const std::string path = dir + "/player.dat";
    WritePlain(path, "broken");
    WritePlain(path + ".bad-1", "older");
    WritePlain(path + ".bad-3", "oldest");
    EXPECT_EQ(Storage::MoveAside(path, "bad"), path + ".bad-2");
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_EQ(Storage::ReadFile(path + ".bad-2"), "broken");
    EXPECT_EQ(Storage::ReadFile(path + ".bad-1"), "older");
    EXPECT_EQ(Storage::ReadFile(path + ".bad-3"), "oldest");

    WritePlain(path, "broken again");
    EXPECT_EQ(Storage::MoveAside(path, "bad"), path + ".bad-4");
    WritePlain(path, "other tag");
    EXPECT_EQ(Storage::MoveAside(path, "old"), path + ".old-1");
}

TEST_F(StorageTest, MoveAsideOfMissingFileFails) {
    LogCapture log;
    EXPECT_EQ(Storage::MoveAside(dir + "/missing", "bad"), "");
    EXPECT_TRUE(FolderEntries(dir).empty());
}

TEST_F(StorageTest, RemoveDeletesAndToleratesMissing) {
    const std::string path = dir + "/gone";
    WritePlain(path, "x");
    EXPECT_TRUE(Storage::Remove(path));
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_TRUE(Storage::Remove(path));
}

TEST_F(StorageTest, SettingDataDirectoryCreatesIt) {
    const std::string data = dir + "/a/b/c";
    Storage::DataDirectory(data);
    EXPECT_EQ(Storage::DataDirectory(), data);
    struct stat st {};
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(Storage::WriteFileAtomic(Storage::DataDirectory() + "/player.dat", "x"));
}

TEST_F(StorageTest, FlushRunsTheHookWhenSet) {
    int calls = 0;
    platform::engine::SetStorageFlushHook([&] { ++calls; });
    Storage::Flush();
    Storage::Flush();
    EXPECT_EQ(calls, 2);
    platform::engine::SetStorageFlushHook(nullptr);
    Storage::Flush();
    EXPECT_EQ(calls, 2);
}

}  // namespace
