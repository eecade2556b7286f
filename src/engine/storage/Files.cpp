// The data folder rule and the POSIX file operations behind Files.
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/RenameNoReplace.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Finds the data folder, reads documents whole and saves them so that a reader meets either the
// old content or the new. A save makes the folder, writes and syncs a temporary file beside the
// target, renames it over the target and then syncs the folder; that order is what protects the
// old file. A leftover temporary is cleared only if DataFolderLock says this process holds the
// folder. The folder override is shared behind a mutex, and opening, reading, syncing and renaming
// without replacement go through a table that tests can swap.
std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty means no override; read and written under overrideMutex().
fs::path& overridePath() {
    static fs::path path;
    return path;
}

// strerror is not thread-safe; the system category's message is.
std::string reason(int error) {
    return std::system_category().message(error);
}

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Services started without a login shell may have no HOME; the password database still knows.
fs::path homeFolder() {
    if (const char* home = nonEmptyEnv("HOME")) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size, hence the fixed one.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves `found` null, so both are
    // checked. The strings point into `buffer`; returning a path copies them before it goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return {};
}

// XDG_DATA_HOME comes first, then the home folder, then the current folder: "/data" in the
// variable gives "/data/brisko", while a home of "/home/me" gives "/home/me/.local/share/brisko".
fs::path defaultDataPath() {
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) {
        // The XDG rules say a relative value is to be ignored.
        if (fs::path(xdg).is_absolute()) {
            return fs::path(xdg) / "brisko";
        }
    }
    fs::path home = homeFolder();
    if (home.empty()) {
        static std::atomic<bool> warned{false};
        // exchange returns the earlier value, so one caller logs even when several threads arrive
        // together.
        if (!warned.exchange(true)) {
            Log::warning("no home folder is known; keeping game data in ./brisko");
        }
        return "brisko";
    }
    return home / ".local" / "share" / "brisko";
}

// The system's open takes a variable argument list, so this wrapper gives it the fixed signature
// the table needs.
int realOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

constexpr Files::SystemCalls kRealCalls{realOpen, ::read, ::fsync, renameNoReplace};

Files::SystemCalls& installedCalls() {
    static Files::SystemCalls calls = kRealCalls;
    return calls;
}

// Reads from `fd` to its end, at most `limit` bytes; on failure returns false with `error` set
// to the errno. `tooLong` tells that more than `limit` bytes were there.
bool readUpTo(int fd, std::size_t limit, std::string& text, bool& tooLong, int& error) {
    const Files::SystemCalls calls = installedCalls();
    tooLong = false;
    char chunk[64 * 1024];
    for (;;) {
        ssize_t count = calls.read(fd, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        if (count == 0) {
            return true;
        }
        // Compared by subtraction, since adding to the size could overflow for a very large limit.
        // With a limit of 100 and 80 bytes read, a chunk of 30 exceeds the 20 left: it is dropped
        // and `text` keeps its 80.
        if (static_cast<std::size_t>(count) > limit - text.size()) {
            tooLong = true;
            return true;
        }
        text.append(chunk, static_cast<std::size_t>(count));
    }
}

// Reads the whole file; on failure returns nullopt with `error` set to the errno.
std::optional<std::string> readFile(const fs::path& path, int& error) {
    error = 0;
    int fd = installedCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // Only a hint that saves reallocations; the reading goes on to the end of the file
        // whatever its size was here.
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    bool tooLong = false;
    const bool read = readUpTo(fd, text.max_size(), text, tooLong, error);
    ::close(fd);
    if (!read) {
        return std::nullopt;
    }
    return text;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "an unknown kind of file";
}

Files::Document badContent(const std::string& why) {
    return {Files::Document::Status::BadContent, {}, why, {}};
}

Files::Document unreadable(int error) {
    return {Files::Document::Status::Unreadable, {}, reason(error), {}};
}

Files::Document notRegular(mode_t mode) {
    return badContent(std::string(kindOf(mode)) + ", not a regular file");
}

// A missing file, or a path running through a regular file, names nothing.
bool namesNothing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

Files::Document tooLarge(std::size_t limit) {
    return badContent("larger than the " + std::to_string(limit) + " bytes a document may have");
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write of zero bytes sets no errno. Giving it one ends the loop and leaves the caller
        // an error to report.
        if (count == 0) {
            errno = EIO;
            return false;
        }
        // A write may take only part: 4 of 10 bytes leave 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// After the rename the new file is already the one everybody reads, so a failure here only
// weakens durability across a power cut; it is worth a warning, not a failed save.
void syncFolder(const fs::path& folder) {
    const Files::SystemCalls calls = installedCalls();
    int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    int error = 0;
    if (fd < 0) {
        error = errno;
    } else {
        if (calls.fsync(fd) != 0) {
            error = errno;
        }
        ::close(fd);
    }
    // Some filesystems cannot sync a folder at all; there is nothing to report then.
    if (error == 0 || error == EINVAL || error == ENOTSUP) {
        return;
    }
    // One flag for the whole process: after the first warning, failures on other folders are
    // silent too.
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) {
        Log::warning("could not sync folder " + folder.string() + ": " + reason(error));
    }
}

fs::path parentOf(const fs::path& path) {
    // A bare name such as "save.json" has no parent, and an empty path cannot be opened, so the
    // current folder is named.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The folders that creating `folder` will make, deepest first.
std::vector<fs::path> missingFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    // Climbs until a folder exists, the path runs out or the look-up fails. For "a/b" with neither
    // there it collects "a/b" and then "a". The root is its own parent, hence the break below.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec) && !ec; at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) {
            break;
        }
    }
    return missing;
}

// A new folder's name lives in its parent: without syncing that, a power cut may lose the folder
// together with the file saved into it.
bool makeFolder(const fs::path& folder, std::string& why) {
    // Listed before the creation; afterwards none would be missing.
    const std::vector<fs::path> missing = missingFolders(folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // Goes from the outermost inwards: if "/d" exists and "/d/a/b" is wanted, "/d" is synced for
    // the name "a", then "/d/a" for "b".
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        syncFolder(parentOf(*it));
    }
    return true;
}

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    return stamp;
}

// The modification time is folded into nanoseconds: 2 s and 5 ns become 2000000005. A file
// replaced by a rename normally shows up through its inode, one rewritten in place through its
// size or time.
Files::Identity identityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size,
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

fs::path temporaryOf(const fs::path& path) {
    fs::path temporary = path;
    // Appended rather than put in place of the extension: "save.json" gives "save.json.tmp". It
    // stays in the same folder because a rename cannot cross filesystems.
    temporary += ".tmp";
    return temporary;
}

}  // namespace

fs::path Files::dataFolder() {
    {
        std::lock_guard lock(overrideMutex());
        if (!overridePath().empty()) {
            return overridePath();
        }
    }
    return defaultDataPath();
}

void Files::setDataFolder(const fs::path& path) {
    fs::path chosen = path;
    if (!chosen.empty()) {
        // Made absolute now so that a later change of the current folder does not move the data.
        std::error_code ec;
        fs::path absolute = fs::absolute(chosen, ec);
        // If no absolute path can be had, the path is kept as given. An empty one skips this step
        // and lifts the override.
        if (!ec) {
            chosen = absolute;
        }
    }
    std::lock_guard lock(overrideMutex());
    overridePath() = std::move(chosen);
}

fs::path Files::join(const fs::path& a, const fs::path& b) {
    return a / b;
}

std::optional<std::string> Files::readAll(const fs::path& path) {
    int error = 0;
    std::optional<std::string> text = readFile(path, error);
    // A missing file is an ordinary answer and is not logged; every other failure is.
    if (!text && error != ENOENT) {
        Log::error("could not read " + path.string() + ": " + reason(error));
    }
    return text;
}

std::optional<Files::Identity> Files::identify(const fs::path& path) {
    struct stat info {};
    // Follows links, so the identity is that of the file a link leads to.
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return identityOf(info);
}

Files::Document Files::readDocument(const fs::path& path, std::size_t limit) {
    // Looked at before opening: opening a FIFO waits for a writer, and opening a device may
    // already do something.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (namesNothing(error)) {
            return {};
        }
        if (error == ELOOP) {
            return badContent("a link that leads round in a loop");
        }
        return unreadable(error);
    }
    if (!S_ISREG(info.st_mode)) {
        return notRegular(info.st_mode);
    }
    // Refuses a large file before reading any of it. A size equal to the limit passes, and
    // readUpTo checks again because the file may grow meanwhile.
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        return tooLarge(limit);
    }
    // Not blocking, in case something else was put there since.
    const int fd =
        installedCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        const int error = errno;
        return namesNothing(error) ? Document{} : unreadable(error);
    }
    Document document;
    int error = 0;
    bool tooLong = false;
    // The name may lead to another file than the one looked at before opening. Asking the
    // descriptor ties the type check, the size and the identity to what is really read.
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular(info.st_mode);
    } else {
        document.text.reserve(static_cast<std::size_t>(info.st_size));
        // The result can be ignored, since `error` stays 0 unless the reading failed.
        readUpTo(fd, limit, document.text, tooLong, error);
    }
    ::close(fd);
    if (error != 0) {
        return unreadable(error);
    }
    if (tooLong) {
        return tooLarge(limit);
    }
    document.status = Document::Status::Read;
    document.identity = identityOf(info);
    return document;
}

std::optional<fs::path> Files::moveAside(const fs::path& path, std::string_view label,
                                         std::string& failure) {
    failure.clear();
    const std::string base = path.string() + "." + std::string(label) + "-" + localStamp();
    const SystemCalls calls = installedCalls();
    fs::path candidate = base;
    int error = EEXIST;
    // The first try uses the plain stamped name, later ones add "-1", "-2" and so on. Only EEXIST
    // leads to another name; success or any other error ends the loop.
    for (int suffix = 1; suffix <= 10000; ++suffix) {
        error = calls.renameNoReplace(path.c_str(), candidate.c_str()) == 0 ? 0 : errno;
        if (error != EEXIST) {
            break;
        }
        candidate = base + "-" + std::to_string(suffix);
    }
    if (error != 0) {
        failure =
            "could not move " + path.string() + " to " + candidate.string() + ": " + reason(error);
        return std::nullopt;
    }
    return candidate;
}

bool Files::clearTemporary(const fs::path& path, std::string& failure) {
    failure.clear();
    const fs::path temporary = temporaryOf(path);
    struct stat info {};
    // Looks at the name itself and not through a link, since the entry with that name is what has
    // to go.
    if (::lstat(temporary.c_str(), &info) != 0) {
        const int error = errno;
        if (namesNothing(error)) {
            return true;
        }
        failure = "could not look at " + temporary.string() + ": " + reason(error);
        return false;
    }
    // The lock must be on the very folder the file lies in; one on a folder further up does not
    // count. This comes before anything is removed, because the temporary may belong to a save
    // still running.
    if (!DataFolderLock::heldOn(parentOf(path))) {
        failure = temporary.string() +
                  " may be a save another program is writing now, and only the copy of the game "
                  "holding the data folder's lock clears it";
        return false;
    }
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
        // ENOENT is a success here: the file went away in the meantime and the name is free.
        if (::unlink(temporary.c_str()) == 0 || errno == ENOENT) {
            return true;
        }
        failure = "could not remove " + temporary.string() + ": " + reason(errno);
        return false;
    }
    // Not ours to delete: something else, or someone else's, took the name.
    const std::optional<fs::path> aside = moveAside(temporary, "stale", failure);
    if (!aside) {
        return false;
    }
    Log::warning("moved " + temporary.string() + ", which no save of ours left there, to " +
                 aside->string());
    return true;
}

bool Files::writeAtomically(const fs::path& path, std::string_view bytes) {
    std::string failure;
    if (writeAtomically(path, bytes, failure)) {
        return true;
    }
    Log::error(failure);
    return false;
}

bool Files::writeAtomically(const fs::path& path, std::string_view bytes, std::string& failure) {
    failure.clear();
    auto fail = [&](const std::string& step, const std::string& why) {
        failure = "could not save " + path.string() + ": " + step + ": " + why;
        return false;
    };
    // A path ending in a slash, such as "data/", names no file; it is refused before any folder is
    // made.
    if (!path.has_filename()) {
        return fail("checking the name", "no file name");
    }
    const fs::path folder = parentOf(path);
    const fs::path temporary = temporaryOf(path);

    std::string why;
    if (!makeFolder(folder, why)) {
        return fail("creating folder " + folder.string(), why);
    }
    // O_EXCL: we write only into a file we created, never through a stray link and never into
    // another writer's temporary.
    const SystemCalls calls = installedCalls();
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = calls.open(temporary.c_str(), kCreate, 0666);
    // A leftover is cleared once and the creation tried once more. If the name is taken again by
    // then, the save fails rather than going round in a loop.
    if (fd < 0 && errno == EEXIST) {
        if (!clearTemporary(path, why)) {
            return fail("freeing the temporary name", why);
        }
        fd = calls.open(temporary.c_str(), kCreate, 0666);
    }
    if (fd < 0) {
        int error = errno;
        return fail("creating " + temporary.string(), reason(error));
    }
    // The error arrives as an argument because unlink may change errno; for the same reason
    // callers store it before closing. The target is untouched at each step that ends here.
    auto abandon = [&](const std::string& step, int error) {
        ::unlink(temporary.c_str());
        return fail(step, reason(error));
    };
    if (!writeAll(fd, bytes)) {
        int error = errno;
        ::close(fd);
        return abandon("writing " + temporary.string(), error);
    }
    // Must come before the rename: otherwise a power cut could leave the final name on a file
    // whose bytes never reached the disk.
    if (calls.fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return abandon("syncing " + temporary.string(), error);
    }
    // Some filesystems report write errors only at close.
    if (::close(fd) != 0 && errno != EINTR) {
        int error = errno;
        return abandon("closing " + temporary.string(), error);
    }
    // Replaces the target in one step, so a reader opening the path gets the whole old file or the
    // whole new one.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        return abandon("renaming " + temporary.string() + " over it", error);
    }
    syncFolder(folder);
    return true;
}

Files::SystemCalls Files::systemCalls() {
    return installedCalls();
}

void Files::setSystemCallsForTests(std::optional<SystemCalls> calls) {
    // Passing nothing puts the real calls back.
    installedCalls() = calls.value_or(kRealCalls);
}

}  // namespace engine
