/*
 * Checks how Storage writes, reads, moves and removes files on a real file system, judging by
 * return values, the reported kind of failure, log lines and the names left in the folder. Each
 * test works in a fresh temporary folder that the fixture deletes afterwards. Starting files are
 * mostly laid down by a plain stream write, so that a fault in Storage cannot hide in the
 * preparation. Some tests change state of the whole process, such as the file-size limit, a signal
 * handler, the alarm or the flush hook, and have to put it back before they end.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Storage.h"
#include "platform/engine/StorageHooks.h"
#include "LogCapture.h"
#include "ReadOnlyFolder.h"

using platform::Storage;

namespace {

std::string MakeTempFolder() {
    std::string pattern = ::testing::TempDir() + "/storage-XXXXXX";
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns a string.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// A set makes the comparison independent of the order in which readdir gives the names. A folder
// that cannot be opened yields an empty set, the same as an empty folder.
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

// The three writes cover a new file, the replacement of an existing one and replacement by
// nothing. The folder listing at the end would show any temporary that one of them left behind.
TEST_F(StorageTest, atomic_write_creates_then_replaces_and_leaves_no_temporary) {
    const std::string path = dir + "/player.dat";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "first"));
    EXPECT_EQ(Storage::ReadFile(path), "first");
    // The length 15 is 6 + 1 + 8, counting the nul in the middle; without it the string would stop
    // at "second" and the test would not show that nuls survive.
    ASSERT_TRUE(Storage::WriteFileAtomic(path, std::string("second\0with nul", 15)));
    EXPECT_EQ(Storage::ReadFile(path), std::string("second\0with nul", 15));
    ASSERT_TRUE(Storage::WriteFileAtomic(path, ""));
    EXPECT_EQ(Storage::ReadFile(path), "");
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"player.dat"});
}

// Sets both the access and the modification time back by the given seconds. The no-follow flag
// ages a symbolic link itself instead of the file it leads to. A failed ASSERT here leaves only
// this helper; the calling test runs on.
void Age(const std::string& path, int seconds) {
    const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Only temporaries old enough to be left by a save that died go; a young one may be another running
// copy's save under way, and anything not named as a temporary of this file is never touched.
TEST_F(StorageTest, leftovers_of_interrupted_saves_are_removed_and_nothing_else) {
    const std::string path = dir + "/player.dat";
    // Each file holds its own name, so reading it back later shows whether its content was left
    // alone.
    for (const char* name : {"player.dat", "player.dat.tmp-123-0", "player.dat.tmp-9", "player.dat.tmp-77-3",
                             "player.dat.unreadable-1", "other.tmp-1"})
        WritePlain(dir + "/" + name, name);
    // This link and the folder below bear names of the right pattern and are made old enough, so
    // only their kind can spare them.
    ASSERT_EQ(::symlink((dir + "/other.tmp-1").c_str(), (dir + "/player.dat.tmp-5-1").c_str()), 0);
    ASSERT_EQ(::mkdir((dir + "/player.dat.tmp-6-0").c_str(), 0700), 0);
    const int old = Storage::LEFTOVER_AGE_SECONDS + 60;
    for (const char* name : {"player.dat.tmp-123-0", "player.dat.tmp-9", "player.dat.tmp-5-1", "player.dat.tmp-6-0",
                             "player.dat.unreadable-1", "other.tmp-1"})
        Age(dir + "/" + name, old);
    // Twenty seconds short of the limit leaves room for a slow run before the file would count as
    // old.
    Age(dir + "/player.dat.tmp-77-3", Storage::LEFTOVER_AGE_SECONDS - 20);

    // The two that go are player.dat.tmp-123-0 and player.dat.tmp-9, the old regular files under
    // this file's temporary names. The first is also matched with a process number that need not
    // be this one's.
    EXPECT_EQ(Storage::RemoveLeftoverTemporaries(path), 2);
    EXPECT_EQ(FolderEntries(dir), (std::set<std::string>{"player.dat", "player.dat.tmp-77-3", "player.dat.tmp-5-1",
                                                         "player.dat.tmp-6-0", "player.dat.unreadable-1", "other.tmp-1"}));
    EXPECT_EQ(Storage::ReadFile(path), "player.dat");
    EXPECT_EQ(Storage::ReadFile(dir + "/other.tmp-1"), "other.tmp-1");
    // A folder that does not exist counts as nothing removed.
    EXPECT_EQ(Storage::RemoveLeftoverTemporaries(dir + "/missing/player.dat"), 0);
}

// The number of the temporary a failed save used, read from its log line ("... (rename P.tmp-PID-N): ...").
long TemporaryNumberIn(const LogCapture& log, const std::string& path) {
    const std::string mark = path + ".tmp-" + std::to_string(::getpid()) + "-";
    // The first line holding the mark decides. strtol stops at the first character that is no
    // digit, so the bracket and the text after the number do no harm: "P.tmp-42-7): ..." gives 7
    // when 42 is this process.
    for (const std::string& line : log.lines)
        if (auto at = line.find(mark); at != std::string::npos) return std::strtol(line.c_str() + at + mark.size(), nullptr, 10);
    ADD_FAILURE() << "no temporary named in the log";
    return -1;
}

// Whatever sits under a temporary's name, here a link to a file that must not change, is never opened:
// the temporary is made new, under the next free name.
TEST_F(StorageTest, links_planted_at_temporary_names_are_never_followed) {
    const std::string path = dir + "/player.dat", victim = dir + "/victim";
    WritePlain(path, "old");
    WritePlain(victim, "precious");
    // A save whose rename fails tells which number this process's temporaries have reached.
    const std::string folder = dir + "/folder";
    // A file cannot be renamed over a folder, so a save to this path gets as far as the rename and
    // then logs the temporary's name.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    long next = 0;
    {
        LogCapture log;
        ASSERT_FALSE(Storage::WriteFileAtomic(folder, "x"));
        // One more than the number just used is where the next save starts. The test relies on the
        // numbers running on across different target paths within the process.
        next = TemporaryNumberIn(log, folder) + 1;
    }
    auto temporary = [&](long n) { return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n); };
    // Three names in a row are taken, so the next save has to pass over all of them and use the
    // fourth.
    for (long n = next; n < next + 3; ++n) ASSERT_EQ(::symlink(victim.c_str(), temporary(n).c_str()), 0);

    ASSERT_TRUE(Storage::WriteFileAtomic(path, "new"));
    EXPECT_EQ(Storage::ReadFile(path), "new");
    EXPECT_EQ(Storage::ReadFile(victim), "precious");
    struct stat st {};
    for (long n = next; n < next + 3; ++n) {
        // lstat reports on the link itself; stat would follow it and show the victim, a regular
        // file, even where the link still stands.
        ASSERT_EQ(::lstat(temporary(n).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the planted link stays as it was";
    }

    // With every name it would try taken, the save gives up, says so, and removes nothing of others'.
    next += 4;
    // Four numbers are spent: three on links and one on the save that succeeded. If next was 1,
    // the links held 1 to 3, the save took 4, and the new links cover 5 to 68. Those 64 have to be
    // at least as many as the names one save tries, or it would find a free one and succeed.
    for (long n = next; n < next + 64; ++n) ASSERT_EQ(::symlink(victim.c_str(), temporary(n).c_str()), 0);
    LogCapture log;
    platform::WriteFailure failure = platform::WriteFailure::None;
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "newer", &failure));
    EXPECT_EQ(failure, platform::WriteFailure::Other);
    EXPECT_TRUE(log.Mentions("create " + path + ".tmp-"));
    EXPECT_EQ(Storage::ReadFile(path), "new");
    EXPECT_EQ(Storage::ReadFile(victim), "precious");
    // The clean-up after a failed save may delete only a temporary which that save itself created,
    // so all 64 links must still be there.
    for (long n = next; n < next + 64; ++n) EXPECT_EQ(::lstat(temporary(n).c_str(), &st), 0);
}

TEST_F(StorageTest, saved_file_is_the_players_alone) {
    const std::string path = dir + "/player.dat";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "x"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the bits for the type of file and leaves the permissions: read and write for
    // the owner, nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(StorageTest, write_into_missing_folder_fails_and_says_why) {
    LogCapture log;
    const std::string path = dir + "/no/such/folder/player.dat";
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "bytes"));
    // The failed save must not create the missing folders on its way; only setting the data
    // directory makes folders.
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_TRUE(log.Mentions(path));
}

// What the player is told depends on the kind of failure: a full storage, no permission, or else.
TEST_F(StorageTest, failed_writes_say_what_kind_of_failure_they_are) {
    using platform::WriteFailure;
    WriteFailure failure = WriteFailure::None;
    EXPECT_FALSE(Storage::WriteFileAtomic(dir + "/no/such/folder/player.dat", "x", &failure));
    EXPECT_EQ(failure, WriteFailure::Other);
    // A folder in the target's place fails at the rename, later than the missing folder above, yet
    // both are reported as Other.
    ASSERT_EQ(::mkdir((dir + "/taken").c_str(), 0700), 0);
    EXPECT_FALSE(Storage::WriteFileAtomic(dir + "/taken", "x", &failure));
    EXPECT_EQ(failure, WriteFailure::Other);
    // The variable still holds Other from the call before, so finding None afterwards proves that
    // a successful write resets it.
    EXPECT_TRUE(Storage::WriteFileAtomic(dir + "/fine", "x", &failure));
    EXPECT_EQ(failure, WriteFailure::None);

}

TEST_F(StorageTest, a_folder_that_may_not_be_written_is_a_failure_of_permission) {
    const std::string path = dir + "/player.dat";
    WritePlain(path, "old");
    ReadOnlyFolder locked(dir);
    // Permission bits do not hold back a user such as root, so the test is skipped where the
    // folder cannot be locked.
    if (!locked.Locked()) GTEST_SKIP() << "no way to make a folder read-only for this user here";
    platform::WriteFailure failure = platform::WriteFailure::None;
    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "new", &failure));
    EXPECT_EQ(failure, platform::WriteFailure::NoPermission);
    // The old file itself could still be written; it is the new temporary beside it that the
    // locked folder refuses. The old content staying shows that the save does not fall back to
    // writing in place.
    EXPECT_EQ(Storage::ReadFile(path), "old");
    EXPECT_TRUE(log.Mentions(path));
}

TEST_F(StorageTest, write_cut_short_keeps_old_file_and_removes_temporary) {
    const std::string path = dir + "/player.dat";
    WritePlain(path, "old");
    // A file-size limit makes the write itself fail part-way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that Storage can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    platform::WriteFailure failure = platform::WriteFailure::None;
    // The 4096 bytes cannot fit under the limit of 1024. The result is kept and checked only after
    // limit and handler are restored, because the limit applies to every file the process writes,
    // a test report included.
    const bool ok = Storage::WriteFileAtomic(path, std::string(4096, 'x'), &failure);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(failure, platform::WriteFailure::StorageFull);
    EXPECT_EQ(Storage::ReadFile(path), "old");
    // The part that was written before the limit struck lies in the temporary, which must be gone
    // as well.
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"player.dat"});
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(StorageTest, rename_over_folder_fails_and_removes_temporary) {
    const std::string path = dir + "/taken";
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    // The file inside would be lost if the save cleared the folder out of its way to make room for
    // the new file.
    WritePlain(path + "/inside", "keep");
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "new"));
    EXPECT_EQ(Storage::ReadFile(path + "/inside"), "keep");
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"taken"});
}

// A named pipe would block the opening for ever, waiting for a writer; a device may never end.
TEST_F(StorageTest, only_regular_files_are_read) {
    // Should the read wait on the pipe after all, the alarm ends the test rather than hanging it.
    ::alarm(20);
    // The link leads to the pipe, so a check that looked at the link alone would miss what opening
    // it really reaches.
    const std::string pipe = dir + "/pipe", link = dir + "/link";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(pipe.c_str(), link.c_str()), 0);
    WritePlain(dir + "/plain", "bytes");
    EXPECT_EQ(Storage::ReadFile(pipe), std::nullopt);
    EXPECT_EQ(Storage::ReadFile(link), std::nullopt);
    // This device gives zero bytes without end, so a read up to the end of the file would never
    // finish.
    EXPECT_EQ(Storage::ReadFile("/dev/zero"), std::nullopt);
    EXPECT_EQ(Storage::ReadFile(dir + "/plain"), "bytes");
    ::alarm(0);
    EXPECT_EQ(Storage::NonRegularKind(pipe), "a named pipe");
    EXPECT_EQ(Storage::NonRegularKind(link), "a named pipe");
    EXPECT_EQ(Storage::NonRegularKind(dir), "a folder");
    EXPECT_EQ(Storage::NonRegularKind("/dev/null"), "a device");
    // An empty answer stands both for a regular file and for a path where nothing exists, so it
    // does not tell a caller that the file is there.
    EXPECT_EQ(Storage::NonRegularKind(dir + "/plain"), "");
    EXPECT_EQ(Storage::NonRegularKind(dir + "/missing"), "");
}

// The empty optional means that nothing could be read, while an existing file of no bytes gives an
// empty string. Callers can tell the two apart only if this difference is kept.
TEST_F(StorageTest, read_file_gives_nothing_for_missing_or_folder) {
    EXPECT_EQ(Storage::ReadFile(dir + "/missing"), std::nullopt);
    EXPECT_EQ(Storage::ReadFile(dir), std::nullopt);
    WritePlain(dir + "/empty", "");
    EXPECT_EQ(Storage::ReadFile(dir + "/empty"), "");
    const std::string big(100000, 'b');
    WritePlain(dir + "/big", big);
    EXPECT_EQ(Storage::ReadFile(dir + "/big"), big);
}

// The lowest free number wins, not the one after the highest. With 1 and 3 taken the file becomes
// .bad-2; with 1 to 3 taken it becomes .bad-4. Each tag counts for itself, so "old" starts again
// at 1.
TEST_F(StorageTest, move_aside_picks_first_free_name) {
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

TEST_F(StorageTest, move_aside_of_missing_file_fails) {
    LogCapture log;
    // The new path is the answer on success, so an empty string marks the failure.
    EXPECT_EQ(Storage::MoveAside(dir + "/missing", "bad"), "");
    EXPECT_TRUE(FolderEntries(dir).empty());
}

TEST_F(StorageTest, remove_deletes_and_tolerates_missing) {
    const std::string path = dir + "/gone";
    WritePlain(path, "x");
    EXPECT_TRUE(Storage::Remove(path));
    EXPECT_FALSE(Storage::Exists(path));
    // Success means that the file is not there afterwards, so removing it a second time succeeds
    // too.
    EXPECT_TRUE(Storage::Remove(path));
}

// Folders made for the data are the player's alone; one that was there keeps its permissions.
TEST_F(StorageTest, setting_data_directory_creates_it) {
    const std::string data = dir + "/a/b/c";
    Storage::DataDirectory(data);
    EXPECT_EQ(Storage::DataDirectory(), data);
    // The folders in between are checked as well as the last one, since each is made by the same
    // call and must be closed to others.
    for (const std::string& made : {dir + "/a", dir + "/a/b", data}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(Storage::WriteFileAtomic(Storage::DataDirectory() + "/player.dat", "x"));

    const std::string shared = dir + "/shared";
    // The process's umask can take bits away from the mode given to mkdir, so the chmod after it
    // makes sure that 0755 is really the starting point.
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    ::chmod(shared.c_str(), 0755);
    Storage::DataDirectory(shared);
    struct stat st {};
    ASSERT_EQ(::stat(shared.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(StorageTest, flush_runs_the_hook_when_set) {
    int calls = 0;
    // The hook holds a reference to the local counter, so it has to be taken out again before the
    // test returns. The last flush shows that having no hook is allowed and that the old one is no
    // longer called.
    platform::engine::SetStorageFlushHook([&] { ++calls; });
    Storage::Flush();
    Storage::Flush();
    EXPECT_EQ(calls, 2);
    platform::engine::SetStorageFlushHook(nullptr);
    Storage::Flush();
    EXPECT_EQ(calls, 2);
}

}  // namespace
