// Taking, releasing and asking after the data folder's lock.
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Takes an flock on a file in the folder and keeps a process-wide list of the folders held. The
// file's lock keeps other holders out, while the list lets heldOn answer without touching the lock
// file. A folder enters the list once its lock is won and leaves it just before the descriptor
// closes. Folders are compared by device and inode, so a link or another spelling of the path
// finds the same entry.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

// The folders this process holds a lock on; a list, since tools may hold several.
struct HeldFolders {
    std::mutex mutex;
    std::vector<FolderId> ids;
};

HeldFolders& heldFolders() {
    static HeldFolders held;
    return held;
}

std::string reason(int error) {
    return std::system_category().message(error);
}

}  // namespace

DataFolderLock::DataFolderLock(State state, int fd, std::string failure)
    : state_(state), fd_(fd), failure_(std::move(failure)) {}

DataFolderLock DataFolderLock::take(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    auto unavailable = [](const std::string& why) {
        return DataFolderLock(State::Unavailable, -1, why);
    };
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return unavailable("could not make the data folder " + folder.string() + ": " +
                           ec.message());
    }
    // Needs the folder to exist, so it follows its creation; the identity read here is what goes
    // on the list.
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) {
        return unavailable("could not look at the data folder " + folder.string() + ": " +
                           reason(errno));
    }
    // Not following a link, and not waiting on a FIFO planted at the name.
    const int fd = ::open(file.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        return unavailable("could not open the lock file " + file.string() + ": " + reason(errno));
    }
    struct stat fileInfo {};
    // Opening can succeed on something that is no regular file, such as a FIFO, so the descriptor
    // itself is checked.
    if (::fstat(fd, &fileInfo) != 0 || !S_ISREG(fileInfo.st_mode)) {
        ::close(fd);
        return unavailable("the lock file " + file.string() + " is not a regular file");
    }
    int error = 0;
    // A signal may interrupt the call, which says nothing about the lock, so it is tried again.
    // The error is kept in a variable because the close below may change errno.
    do {
        error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    } while (error == EINTR);
    if (error != 0) {
        ::close(fd);
        // EWOULDBLOCK means another open descriptor has the lock; any other error means that
        // locking itself failed.
        return error == EWOULDBLOCK
                   ? DataFolderLock(State::Taken, -1, {})
                   : unavailable("could not lock " + file.string() + ": " + reason(error));
    }
    DataFolderLock lock(State::Held, fd, {});
    lock.device_ = folderInfo.st_dev;
    lock.inode_ = folderInfo.st_ino;
    HeldFolders& held = heldFolders();
    std::lock_guard guard(held.mutex);
    held.ids.push_back({lock.device_, lock.inode_});
    return lock;
}

// The source is left with descriptor -1, so its destructor neither closes the file nor takes the
// folder off the list.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : state_(other.state_),
      fd_(std::exchange(other.fd_, -1)),
      device_(other.device_),
      inode_(other.inode_),
      failure_(std::move(other.failure_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up before the new one is taken over. Without the self
        // check above, this would close the very descriptor to be kept.
        release();
        state_ = other.state_;
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
        failure_ = std::move(other.failure_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::release() {
    // A descriptor of -1 marks an object with nothing to release: a failed take, a moved-from lock
    // or one already released.
    if (fd_ < 0) {
        return;
    }
    {
        HeldFolders& held = heldFolders();
        std::lock_guard guard(held.mutex);
        // Taken off the list while the lock is still held, so heldOn does not say yes for a lock
        // already dropped.
        const auto found = std::find(held.ids.begin(), held.ids.end(), FolderId{device_, inode_});
        if (found != held.ids.end()) {
            held.ids.erase(found);
        }
    }
    // Closing the only descriptor of the open file drops its lock.
    ::close(fd_);
    fd_ = -1;
}

bool DataFolderLock::heldOn(const fs::path& folder) {
    struct stat info {};
    // A folder that cannot be looked at, such as a missing one, counts as not held.
    if (::stat(folder.c_str(), &info) != 0) {
        return false;
    }
    HeldFolders& held = heldFolders();
    std::lock_guard guard(held.mutex);
    return std::find(held.ids.begin(), held.ids.end(), FolderId{info.st_dev, info.st_ino}) !=
           held.ids.end();
}

}  // namespace engine
