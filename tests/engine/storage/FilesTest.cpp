// Tests of the data folder rule and of the whole-file reads and crash-safe writes.
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/storage/DataFolderLock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using storagetest::contains;
using storagetest::describe;
using storagetest::FailingCall;
using storagetest::HostileFile;
using storagetest::ReadFailure;
using storagetest::readRaw;
using storagetest::SyncLog;
using storagetest::TempFolder;
using storagetest::writeRaw;
using testing_support::LogCapture;

// Restores the environment and the override however a test ends.
class DataPathTest : public ::testing::Test {
  protected:
    // Both variables are copied before the test body can change them, so the destructor has the
    // values the process started with.
    DataPathTest() : xdg_(get("XDG_DATA_HOME")), home_(get("HOME")) {}
    ~DataPathTest() override {
        put("XDG_DATA_HOME", xdg_);
        put("HOME", home_);
        // An empty path clears the override. Left in place, it would decide the data folder of the
        // tests that run after this one in the same process.
        Files::setDataFolder({});
    }

    // Keeps an unset variable (nullopt) apart from an empty one (""), so that put can restore
    // either exactly. The value is copied into a string because a later setenv may invalidate the
    // pointer getenv returned.
    static std::optional<std::string> get(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            // The last argument lets setenv replace a value that is already there; with 0 it would
            // keep the old one and the cases would not take effect.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    std::optional<std::string> xdg_;
    std::optional<std::string> home_;
};

TEST_F(DataPathTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share below HOME, and the game's own folder name is added in every case.
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", "/xdg/data", "/xdg/data/brisko"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/player/.local/share/brisko"},
        {"XDG_DATA_HOME empty", "", "/home/player/.local/share/brisko"},
        {"relative XDG_DATA_HOME is ignored", "relative/data", "/home/player/.local/share/brisko"},
    };
    // HOME is pinned so that the three fallback cases expect a fixed path, whoever runs the tests.
    put("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Files::dataFolder(), c.expected);
    }
}

TEST_F(DataPathTest, OverrideWinsUntilClearedWithAnEmptyPath) {
    put("XDG_DATA_HOME", "/xdg/data");
    // XDG_DATA_HOME stays set and valid here, so this shows the override winning over it and, once
    // cleared, the variable applying again.
    Files::setDataFolder("/games/brisko-data");
    EXPECT_EQ(Files::dataFolder(), fs::path("/games/brisko-data"));

    Files::setDataFolder({});
    EXPECT_EQ(Files::dataFolder(), fs::path("/xdg/data/brisko"));
}

TEST_F(DataPathTest, AskingForThePathCreatesNothing) {
    TempFolder folder;
    // The variable points into a real, writable folder, so creating the data folder would succeed
    // and the exists check below would notice it.
    put("XDG_DATA_HOME", folder.path().string());
    const fs::path data = Files::dataFolder();
    EXPECT_EQ(data, folder.path() / "brisko");
    EXPECT_FALSE(fs::exists(data));
}

TEST(FilesTest, ReadAllReturnsTheExactBytes) {
    TempFolder folder;
    LogCapture log;
    // The s suffix keeps the bytes after the NUL: the string has 13 bytes, where a plain C string
    // would end after the first 6. The mix shows up text-mode newline changes, a stop at NUL and
    // any UTF-8 check.
    const std::string bytes = "line\r\n\0\xff\xfe end"s;
    const fs::path file = folder.path() / "blob";
    writeRaw(file, bytes);

    EXPECT_EQ(Files::readAll(file), bytes);
    EXPECT_TRUE(log.lines().empty());
}

TEST(FilesTest, ReadAllFailsQuietlyOnlyForAMissingFile) {
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(Files::readAll(folder.path() / "missing"), std::nullopt);
    EXPECT_TRUE(log.lines().empty());

    // A folder can be opened for reading, but reading its bytes fails with EISDIR. Something is
    // there and cannot be read, so unlike the missing file it is logged, once, with path and
    // reason.
    EXPECT_EQ(Files::readAll(folder.path()), std::nullopt);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(contains(log.errors()[0], folder.path().string()));
    EXPECT_TRUE(contains(log.errors()[0], std::system_category().message(EISDIR)));
}

TEST(FilesTest, WriteAtomicallyCreatesFoldersAndReplacesTheWholeFile) {
    TempFolder folder;
    LogCapture log;
    // Neither `a` nor `b` exists, so the first write has to create both folders before it can
    // create the file.
    const fs::path file = Files::join(folder.path() / "a" / "b", "save.json");

    ASSERT_TRUE(Files::writeAtomically(file, "a long first version"));
    EXPECT_EQ(readRaw(file), "a long first version");

    // Shorter, so that a write into the old file without truncating it would show.
    ASSERT_TRUE(Files::writeAtomically(file, "short"));
    EXPECT_EQ(readRaw(file), "short");

    // Empty contents are a valid save: they must leave an empty file, neither removing the old one
    // nor being skipped as nothing to do.
    ASSERT_TRUE(Files::writeAtomically(file, ""));
    EXPECT_EQ(readRaw(file), "");
    EXPECT_TRUE(fs::exists(file));

    // A temporary left over from a crash must not block the next save of the folder's holder.
    const DataFolderLock lock = DataFolderLock::take(file.parent_path());
    // A save goes through the target's name plus ".tmp" in the same folder. The lock taken above
    // is what lets the writer treat this leftover as its own and delete it.
    writeRaw(file.string() + ".tmp", "half a save");
    ASSERT_TRUE(Files::writeAtomically(file, "after the crash"));
    EXPECT_EQ(readRaw(file), "after the crash");

    EXPECT_FALSE(fs::exists(folder.path() / "a" / "b" / "save.json.tmp"));
    EXPECT_TRUE(log.lines().empty());
}

// Each case is written twice. The overload with a `failure` string hands the reason back and logs
// nothing; the one without logs exactly that text as a single error.
TEST(FilesTest, FailedWriteKeepsTheOldFileAndNamesPathAndReason) {
    struct Case {
        const char* name;
        // Builds the trap in `root`; returns the target and a file whose bytes must survive.
        std::function<std::pair<fs::path, fs::path>(const fs::path& root)> setup;
        // The errno whose system message has to appear in the failure, next to the target's path.
        int error;
    };
    const Case cases[] = {
        {"target is a folder",
         [](const fs::path& root) {
             // A file cannot be renamed over a folder, so the write fails at its last step. The
             // file inside proves that the folder was not cleared to make room.
             fs::create_directory(root / "save");
             writeRaw(root / "save" / "inside", "old");
             return std::pair(root / "save", root / "save" / "inside");
         },
         EISDIR},
        {"parent is a file",
         [](const fs::path& root) {
             writeRaw(root / "parent", "old");
             // The target's parent is a regular file, so no folder can be made there and no
             // temporary can be created below it.
             return std::pair(root / "parent" / "save", root / "parent");
         },
         ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LogCapture log;
        // The trap is built anew in each case's own temporary folder, so one case cannot leave
        // anything behind for the next.
        const auto [target, survivor] = c.setup(folder.path());
        const std::string reason = std::system_category().message(c.error);

        std::string failure;
        EXPECT_FALSE(Files::writeAtomically(target, "new", failure));
        EXPECT_TRUE(contains(failure, target.string())) << failure;
        EXPECT_TRUE(contains(failure, reason)) << failure;
        EXPECT_TRUE(log.lines().empty());

        EXPECT_FALSE(Files::writeAtomically(target, "new"));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0], failure);

        EXPECT_EQ(readRaw(survivor), "old");
        // Even a write that got as far as its temporary has to clean it up. Left behind, it would
        // be in the way of a later writer that does not hold the folder's lock.
        EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    }
}

// Records what the write listener is told, with the file's bytes as it was told, and removes
// the listener however a test ends.
class WrittenLog {
  public:
    struct Told {
        fs::path path;
        // What the file held at the moment of the call, not at the end of the test; this is how a
        // listener told before the rename would be caught.
        std::optional<std::string> bytes;
    };
    WrittenLog() {
        // The listener holds a pointer to this object and reads the file back during the call,
        // while writeAtomically is still running.
        Files::onWritten([this](const fs::path& path) { told_.push_back({path, readRaw(path)}); });
    }
    // The body of the destructor runs before told_ is destroyed, so the listener is gone before
    // the vector it appends to.
    ~WrittenLog() { Files::onWritten({}); }
    // A copy would not be registered itself, as the listener points at the original, and its
    // destructor would still remove the original's listener.
    WrittenLog(const WrittenLog&) = delete;
    WrittenLog& operator=(const WrittenLog&) = delete;
    const std::vector<Told>& told() const { return told_; }

  private:
    std::vector<Told> told_;
};

TEST(FilesTest, TheWriteListenerHearsOfEachFinishedWriteOnceWithTheNewFileInPlace) {
    TempFolder folder;
    WrittenLog written;
    const fs::path file = folder.path() / "data" / "settings.json";

    ASSERT_TRUE(Files::writeAtomically(file, "first"));
    ASSERT_TRUE(Files::writeAtomically(file, "second"));
    // Two writes give two calls, although each write also handles a temporary file and the first
    // one makes a folder.
    ASSERT_EQ(written.told().size(), 2u);
    EXPECT_EQ(written.told()[0].path, file);
    // "first" and not missing or older bytes: the rename was already done when the listener was
    // called.
    EXPECT_EQ(written.told()[0].bytes, "first");
    EXPECT_EQ(written.told()[1].bytes, "second");

    Files::onWritten({});
    ASSERT_TRUE(Files::writeAtomically(file, "third"));
    EXPECT_EQ(written.told().size(), 2u) << "a removed listener hears nothing";
}

TEST(FilesTest, TheWriteListenerHearsNothingOfAFailedWrite) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& root)> setup;
    };
    // The fake fsync below must convert to a plain function pointer, so its lambda can capture
    // nothing; being static, this variable is reachable without a capture. It is read before a
    // fake is installed, so it holds the real call.
    static int (*const realFsync)(int) = Files::systemCalls().fsync;
    const Case cases[] = {
        {"target is a folder",
         [](const fs::path& root) {
             fs::create_directory(root / "save");
             return root / "save";
         }},
        // The last step that can fail before the rename: a listener told too early would show.
        {"the written bytes cannot be synced",
         [](const fs::path& root) {
             Files::SystemCalls calls = Files::systemCalls();
             calls.fsync = [](int fd) {
                 struct stat info {};
                 // Only regular files fail to sync. Folders go on to the real call, so the failure
                 // comes from the written file itself and not from a folder synced on the way.
                 if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
                     errno = EIO;
                     return -1;
                 }
                 return realFsync(fd);
             };
             Files::setSystemCallsForTests(calls);
             return root / "save";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LogCapture log;
        WrittenLog written;
        const fs::path target = c.setup(folder.path());
        EXPECT_FALSE(Files::writeAtomically(target, "new"));
        // Without an argument the real calls are put back. The check above is an EXPECT and does
        // not return on failure, so this line is reached and the next case does not inherit the
        // broken fsync.
        Files::setSystemCallsForTests();
        EXPECT_TRUE(written.told().empty());
    }
}

using Status = Files::Document::Status;

TEST(FilesTest, ReadDocumentTakesRegularFilesUpToTheLimit) {
    TempFolder folder;
    LogCapture log;
    const fs::path file = folder.path() / "doc.json";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The middle case holds a NUL and a byte that is not UTF-8: readDocument hands over raw bytes
    // and leaves judging them to its caller. The last case shows that the limit itself is still
    // allowed.
    const Case cases[] = {
        {"empty", ""},
        {"bytes of every kind", "{\"a\": 1}\r\n\0\xff"s},
        {"exactly the limit", std::string(Files::kDocumentLimit, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(file, c.bytes);
        const Files::Document document = Files::readDocument(file);
        EXPECT_EQ(document.status, Status::Read) << document.failure;
        EXPECT_EQ(document.text, c.bytes);
    }
    // A link is followed to the file it names.
    fs::create_symlink(file, folder.path() / "link.json");
    // The loop ended on cases[2], so `file` still holds kDocumentLimit bytes. One byte less
    // allowed, as in the next check, turns the same file into bad content.
    EXPECT_EQ(Files::readDocument(folder.path() / "link.json").text, cases[2].bytes);
    // The limit is the caller's to choose.
    EXPECT_EQ(Files::readDocument(file, Files::kDocumentLimit - 1).status, Status::BadContent);
    EXPECT_TRUE(log.lines().empty());
}

TEST(FilesTest, ReadDocumentFindsNothingWhereNothingIs) {
    TempFolder folder;
    writeRaw(folder.path() / "file", "x");
    fs::create_symlink(folder.path() / "gone", folder.path() / "dangling");
    // Three ways of not being there: no such name, a path that runs through a regular file, and a
    // link to nothing. None is an error to the caller, who can treat each as a file not yet
    // written.
    const fs::path nothing[] = {folder.path() / "missing", folder.path() / "file" / "child",
                                folder.path() / "dangling"};
    for (const fs::path& path : nothing) {
        const Files::Document document = Files::readDocument(path);
        EXPECT_EQ(document.status, Status::Missing) << path << ": " << document.failure;
    }
}

class HostileDocuments : public ::testing::TestWithParam<HostileFile> {};

// For each file from filesTheReadRefuses, readDocument must return with a reason, no text and no
// log line, and leave what it found as it was.
TEST_P(HostileDocuments, AreBadContentWithoutBeingReadOrTouched) {
    TempFolder folder;
    LogCapture log;
    const fs::path file = folder.path() / "doc.json";
    GetParam().make(file);
    // Described before and after the read, since some of these cannot be compared by reading their
    // bytes.
    const std::string before = describe(file);

    const Files::Document document = Files::readDocument(file);
    EXPECT_EQ(document.status, Status::BadContent);
    EXPECT_TRUE(document.text.empty());
    EXPECT_FALSE(document.failure.empty());
    EXPECT_EQ(describe(file), before);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, HostileDocuments,
                         ::testing::ValuesIn(storagetest::filesTheReadRefuses()),
                         storagetest::hostileFileName);

class FailedDocumentReads : public ::testing::TestWithParam<ReadFailure> {};

// A failing system call says nothing about what the file holds. It gets its own status, so that a
// caller does not move aside or replace a file that may be perfectly good.
TEST_P(FailedDocumentReads, AreUnreadableNotBadContent) {
    TempFolder folder;
    const fs::path file = folder.path() / "doc.json";
    writeRaw(file, "{}");
    // Makes the parameter's call fail for doc.json with the given error while this object lives.
    // It is created after writeRaw, so the file is in place first.
    FailingCall failing(GetParam().call, "doc.json", GetParam().error);

    const Files::Document document = Files::readDocument(file);
    EXPECT_EQ(document.status, Status::Unreadable);
    // Here the failure is the bare system message without the path, unlike the one from
    // writeAtomically; the caller adds the path if it wants it.
    EXPECT_EQ(document.failure, std::system_category().message(GetParam().error));
    EXPECT_EQ(readRaw(file), "{}");
}

INSTANTIATE_TEST_SUITE_P(Files, FailedDocumentReads,
                         ::testing::ValuesIn(storagetest::readFailures()),
                         storagetest::readFailureName);

// What a save may find at its temporary name, and whether it is ours to delete.
struct Leftover {
    const char* name;
    void (*make)(const fs::path& temporary);
    // True when the leftover is not an interrupted save of ours: it is then renamed to a ".stale-"
    // name with a warning. False when it may simply be deleted.
    bool kept;
};

void PrintTo(const Leftover& leftover, std::ostream* out) {
    *out << leftover.name;
}

class LeftoverTemporaries : public ::testing::TestWithParam<Leftover> {};

// With the folder's lock held, the save goes through whatever sits at its temporary name. An
// ordinary file of our own disappears without a word; anything else turns up unchanged under a new
// name.
TEST_P(LeftoverTemporaries, NeverStopASaveAndOnlyOurOwnAreDeleted) {
    TempFolder folder;
    const DataFolderLock lock = DataFolderLock::take(folder.path());
    LogCapture log;
    const fs::path file = folder.path() / "save";
    const fs::path temporary = folder.path() / "save.tmp";
    writeRaw(file, "old");
    GetParam().make(temporary);
    const std::string before = describe(temporary);

    ASSERT_TRUE(Files::writeAtomically(file, "new"));
    EXPECT_EQ(readRaw(file), "new");
    // symlink_status looks at the name itself. Plain exists would follow a link, and one that
    // leads nowhere would pass for an absent name.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("save.tmp.stale-")) {
            aside.push_back(entry.path());
        }
    }
    if (!GetParam().kept) {
        EXPECT_TRUE(aside.empty());
        EXPECT_TRUE(log.lines().empty());
        return;
    }
    ASSERT_EQ(aside.size(), 1u);
    // The same description as before the save: the folder, link or FIFO itself was moved, not a
    // copy or what it points to.
    EXPECT_EQ(describe(aside[0]), before);
    ASSERT_EQ(log.at(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(contains(log.at(LogLevel::Warning)[0], aside[0].string()));
}

// Without the lock the temporary may be a save another process is writing right now: deleting
// it would let that save rename this one's half-written file into place.
TEST_P(LeftoverTemporaries, AreLeftAloneByAWriterWithoutTheFoldersLock) {
    TempFolder folder;
    LogCapture log;
    const fs::path file = folder.path() / "save";
    const fs::path temporary = folder.path() / "save.tmp";
    writeRaw(file, "old");
    GetParam().make(temporary);
    const std::string before = describe(temporary);

    std::string failure;
    // Even the plain interrupted save, which a lock holder would delete, stops this writer. The
    // reason names the temporary and mentions the lock.
    EXPECT_FALSE(Files::writeAtomically(file, "new", failure));
    EXPECT_TRUE(contains(failure, temporary.string())) << failure;
    EXPECT_TRUE(contains(failure, "lock")) << failure;
    EXPECT_EQ(readRaw(file), "old");
    EXPECT_EQ(describe(temporary), before);
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        // A wider prefix than ".stale-", so a move to any name built on the temporary's shows. The
        // temporary itself, plain "save.tmp", has no further dot and does not match.
        EXPECT_FALSE(entry.path().filename().string().starts_with("save.tmp."))
            << "moved aside: " << entry.path();
    }
    EXPECT_TRUE(log.lines().empty());
}

const Leftover kLeftovers[] = {
    {"AnInterruptedSave", [](const fs::path& t) { writeRaw(t, "half a sa"); }, false},
    {"AFolder",
     [](const fs::path& t) {
         fs::create_directory(t);
         // With a file inside, the folder cannot be removed by a plain rmdir, and moving it has to
         // carry the contents along.
         writeRaw(t / "keep", "x");
     },
     true},
    {"ALink",
     [](const fs::path& t) {
         // The link leads to a real file. A save that opened the temporary name and followed the
         // link would overwrite that file.
         writeRaw(t.parent_path() / "elsewhere", "not ours");
         fs::create_symlink(t.parent_path() / "elsewhere", t);
     },
     true},
    {"AFifo", [](const fs::path& t) { ::mkfifo(t.c_str(), 0600); }, true},
};

INSTANTIATE_TEST_SUITE_P(Files, LeftoverTemporaries, ::testing::ValuesIn(kLeftovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilesTest, AnotherUsersFileAtTheTemporaryNameIsKept) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file of another user";
    }
    TempFolder folder;
    const DataFolderLock lock = DataFolderLock::take(folder.path());
    LogCapture log;
    const fs::path file = folder.path() / "save";
    writeRaw(file.string() + ".tmp", "someone else's");
    // Any owner other than the running user will do. The contents and the file type look like an
    // ordinary leftover, so only the owner can tell the save that it is not its own.
    ASSERT_EQ(::chown((file.string() + ".tmp").c_str(), 65534, 65534), 0);

    ASSERT_TRUE(Files::writeAtomically(file, "new"));
    EXPECT_EQ(readRaw(file), "new");
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("save.tmp.stale-")) {
            EXPECT_EQ(readRaw(entry.path()), "someone else's");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST(FilesTest, FoldersMadeForASaveAreSyncedIntoTheirParents) {
    TempFolder folder;
    const fs::path data = folder.path() / "a" / "b" / "c";
    SyncLog syncs;

    ASSERT_TRUE(Files::writeAtomically(data / "save", "new"));
    // True if the path was synced at least once; how often and in what order is not checked.
    const auto synced = [&](const fs::path& path) {
        return std::count(syncs.paths().begin(), syncs.paths().end(), path) > 0;
    };
    // A new folder is an entry in its parent, so making a, b and c needs the root, a and b synced.
    // `data` is synced for the renamed file. Without these, a crash could lose the whole new path
    // although the file's bytes had reached the disk.
    for (const fs::path& parent :
         {folder.path(), folder.path() / "a", folder.path() / "a" / "b", data}) {
        EXPECT_TRUE(synced(parent)) << parent;
    }
    EXPECT_TRUE(synced(data / "save.tmp")) << "the file itself, before the rename";

    // Once the folders are there, only the file and its own folder are.
    const std::size_t before = syncs.paths().size();
    ASSERT_TRUE(Files::writeAtomically(data / "save", "newer"));
    // The two are save.tmp and folder c, which holds the renamed entry. More would mean that every
    // save pays again for folders made long ago.
    EXPECT_EQ(syncs.paths().size() - before, 2u);
}

}  // namespace
}  // namespace engine
