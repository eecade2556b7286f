// The browser's no-replace rename: a check and a rename, made one step by a lock.
#include "engine/storage/RenameNoReplace.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace engine {

// The browser's file system lives in the page's memory: no other program reaches it, and the
// game's own threads meet here, so nothing can appear at `to` between the check and the rename.
int renameNoReplace(const char* from, const char* to) {
    static std::mutex oneAtATime;
    std::lock_guard lock(oneAtATime);
    struct stat existing {};
    if (::lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT) {
        return -1;
    }
    return ::rename(from, to);
}

}  // namespace engine
