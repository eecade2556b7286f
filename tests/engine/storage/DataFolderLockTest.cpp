// Tests of the data folder's lock: one holder at a time, freed however the holder ends, and a
// folder where no lock can be had.
#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "StorageTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using State = DataFolderLock::State;
using storagetest::contains;
using storagetest::describe;
using storagetest::TempFolder;
using storagetest::writeRaw;

TEST(DataFolderLockTest, OneHolderAtATimeAlsoWithinOneProcess) {
    TempFolder folder;
    // Neither level exists yet, so take must create both folders before it can put its lock file
    // there.
    const fs::path data = folder.path() / "not" / "yet";
    {
        const DataFolderLock first = DataFolderLock::take(data);
        ASSERT_EQ(first.state(), State::Held) << first.failure();
        EXPECT_TRUE(fs::is_directory(data)) << "the folder is made for the lock";
        // Masking with perms::all leaves the read, write and execute bits, so the file must be
        // exactly 0600, with nothing granted to group or others.
        EXPECT_EQ(fs::status(data / DataFolderLock::kFileName).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(DataFolderLock::heldOn(data / "." / ".." / "yet"))
            << "the same folder however it is spelled";
        EXPECT_FALSE(DataFolderLock::heldOn(folder.path()));

        // The refusal has to hold inside one process too, where a lock owned by the process as a
        // whole would simply be granted again.
        const DataFolderLock second = DataFolderLock::take(data);
        EXPECT_EQ(second.state(), State::Taken);
        EXPECT_TRUE(DataFolderLock::heldOn(data)) << "a refused lock leaves the first alone";
    }
    // Both locks ended with the block, `second` before `first`, and the end of the holder frees
    // the folder.
    EXPECT_FALSE(DataFolderLock::heldOn(data));
    EXPECT_EQ(DataFolderLock::take(data).state(), State::Held);
}

// How the process holding the lock lets go of it.
struct HolderEnd {
    const char* name;
    // Runs in the holder, once the parent has seen the lock refused; `lock` is its lock.
    void (*inHolder)(std::optional<DataFolderLock>& lock);
    // True when the holder outlives its lock: the parent then takes the lock while the holder is
    // still running. When false, the parent waits for the process to end first.
    bool holderLives;
};

void PrintTo(const HolderEnd& end, std::ostream* out) {
    *out << end.name;
}

const HolderEnd kHolderEnds[] = {
    {"ReleasesIt", [](std::optional<DataFolderLock>& lock) { lock.reset(); }, true},
    {"Exits", [](std::optional<DataFolderLock>&) { _exit(0); }, false},
    {"IsKilled", [](std::optional<DataFolderLock>&) { ::raise(SIGKILL); }, false},
};

class LockHolders : public ::testing::TestWithParam<HolderEnd> {};

// Parent and forked holder keep in step with single bytes over two pipes. The holder reports 'h'
// once it has the lock, the parent tries in vain and answers 'g', and inHolder then runs. Only a
// holder that lives on sends 'r' and waits for one more byte before it exits.
TEST_P(LockHolders, RefuseAnotherProcessUntilTheyLetGo) {
    TempFolder folder;
    int toParent[2];
    int toHolder[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toHolder), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child reports by bytes instead of assertions and leaves through _exit. Returning from
    // here would run the remaining tests a second time in the copied process.
    if (holder == 0) {
        std::optional<DataFolderLock> lock = DataFolderLock::take(folder.path());
        char byte = lock->state() == State::Held ? 'h' : 'x';
        (void)!::write(toParent[1], &byte, 1);
        (void)!::read(toHolder[0], &byte, 1);
        // Exits and IsKilled do not come back from this call, so the 'r' below means that a live
        // process released the lock.
        GetParam().inHolder(lock);
        byte = 'r';
        (void)!::write(toParent[1], &byte, 1);
        (void)!::read(toHolder[0], &byte, 1);
        _exit(0);
    }
    ::close(toParent[1]);
    ::close(toHolder[0]);
    char byte = 0;
    // The parent has closed its own write end above, so a holder that dies early makes this read
    // return 0 and fail instead of blocking for good.
    ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'h');
    EXPECT_EQ(DataFolderLock::take(folder.path()).state(), State::Taken);
    EXPECT_FALSE(DataFolderLock::heldOn(folder.path())) << "another process's lock is not ours";

    byte = 'g';
    ASSERT_EQ(::write(toHolder[1], &byte, 1), 1);
    if (GetParam().holderLives) {
        ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
        EXPECT_EQ(DataFolderLock::take(folder.path()).state(), State::Held);
        ASSERT_EQ(::write(toHolder[1], &byte, 1), 1);
    }
    int status = 0;
    // The process must be gone before the lock is asked for again, or the attempt could race with
    // the holder's exit.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    if (!GetParam().holderLives) {
        const DataFolderLock after = DataFolderLock::take(folder.path());
        EXPECT_EQ(after.state(), State::Held) << after.failure();
    }
    ::close(toParent[0]);
    ::close(toHolder[1]);
}

INSTANTIATE_TEST_SUITE_P(DataFolderLock, LockHolders, ::testing::ValuesIn(kHolderEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// Folders where no lock can be had: the game plays there without one.
struct Unlockable {
    const char* name;
    // Sets up `root`; returns the data folder to lock.
    fs::path (*make)(const fs::path& root);
};

void PrintTo(const Unlockable& unlockable, std::ostream* out) {
    *out << unlockable.name;
}

const Unlockable kUnlockables[] = {
    {"FolderUnderARegularFile",
     [](const fs::path& root) {
         writeRaw(root / "file", "x");
         return root / "file" / "data";
     }},
    {"LockFileIsALink",
     [](const fs::path& root) {
         fs::create_directory(root / "data");
         // The link dangles. An open that followed it with the create flag would make `elsewhere`,
         // which the test looks for at the end.
         fs::create_symlink(root / "elsewhere", root / "data" / DataFolderLock::kFileName);
         return root / "data";
     }},
    {"LockFileIsAFolder",
     [](const fs::path& root) {
         fs::create_directories(root / "data" / DataFolderLock::kFileName);
         return root / "data";
     }},
    {"LockFileIsAFifo",
     [](const fs::path& root) {
         // No process has the other end open, so a plain blocking open of the FIFO for one
         // direction would hang.
         fs::create_directory(root / "data");
         ::mkfifo((root / "data" / DataFolderLock::kFileName).c_str(), 0600);
         return root / "data";
     }},
};

class UnlockableFolders : public ::testing::TestWithParam<Unlockable> {};

TEST_P(UnlockableFolders, AreUnavailableNotTakenAndLeftAsTheyWere) {
    TempFolder folder;
    const fs::path data = GetParam().make(folder.path());
    const fs::path lockFile = data / DataFolderLock::kFileName;
    const std::string before = describe(lockFile);

    const DataFolderLock lock = DataFolderLock::take(data);
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_TRUE(contains(lock.failure(), data.string())) << lock.failure();
    EXPECT_FALSE(DataFolderLock::heldOn(data));
    EXPECT_EQ(describe(lockFile), before);
    EXPECT_FALSE(fs::exists(folder.path() / "elsewhere")) << "a link is never followed";
}

INSTANTIATE_TEST_SUITE_P(DataFolderLock, UnlockableFolders, ::testing::ValuesIn(kUnlockables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
