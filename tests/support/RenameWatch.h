// Counts the files renamed into place under one name in a folder (each atomic save is one).
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

class RenameWatch {
  public:
    RenameWatch(const std::filesystem::path& folder, std::string name)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(name)) {
        // Creations too: the kernel merges an event into an identical one still unread, so
        // back-to-back renames would read as one; each save's temporary comes between them.
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE) < 0)
            throw std::runtime_error("cannot watch " + folder.string());
    }
    ~RenameWatch() { ::close(fd_); }
    RenameWatch(const RenameWatch&) = delete;
    RenameWatch& operator=(const RenameWatch&) = delete;

    // The renames onto the name since the last call.
    int take() {
        int count = 0;
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && name_ == event->name)
                    ++count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

  private:
    int fd_;
    std::string name_;
};

}  // namespace testing_support
