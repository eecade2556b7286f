// The lock that lets one copy of the game at a time keep its data in a folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

// An advisory lock (flock) on `brisko.lock` in the data folder, held while the object lives. The
// kernel drops it with the process, so a copy that was killed never blocks the next one. Two
// locks on one folder refuse each other also within one process.
class DataFolderLock {
  public:
    enum class State {
        Held,         // this copy has the folder to itself
        Taken,        // another live process holds it
        Unavailable,  // no lock can be had here (the folder cannot be made, the file not opened)
    };
    static constexpr const char* kFileName = "brisko.lock";

    // Makes the folder when it is missing, then tries the lock without waiting.
    static DataFolderLock take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return state_; }
    // What went wrong, when Unavailable (with the path).
    const std::string& failure() const { return failure_; }

    // Whether a lock of this process, alive now, is held on `folder` (the same folder however
    // its path is spelled). Only its holder may treat a temporary file there as abandoned.
    static bool heldOn(const std::filesystem::path& folder);

  private:
    DataFolderLock(State state, int fd, std::string failure);
    void release();

    State state_;
    int fd_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string failure_;
};

}  // namespace engine
