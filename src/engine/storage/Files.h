// Where the game keeps its data, and small whole-file reads and crash-safe writes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nothing here throws: failures come back as false or nullopt. The short forms log them; the
// forms taking `failure` describe them there instead, for callers that choose how often to report.
class Files {
  public:
    // $XDG_DATA_HOME/brisko if that is an absolute path, else $HOME/.local/share/brisko, unless
    // overridden. Reading it creates nothing; the folder appears with the first write.
    static std::filesystem::path dataFolder();
    // An empty path restores the default rule. A relative path is taken from the current folder.
    static void setDataFolder(const std::filesystem::path& path);

    static std::filesystem::path join(const std::filesystem::path& a,
                                      const std::filesystem::path& b);

    // A missing file is nullopt without a log line; other failures are logged.
    static std::optional<std::string> readAll(const std::filesystem::path& path);

    // What tells one version of a file from another without reading it.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    // Of the file at `path` (a link followed); nullopt when nothing is there or it cannot be
    // looked at.
    static std::optional<Identity> identify(const std::filesystem::path& path);

    // What reading a stored document found. Bad content is the file's own fault and will not
    // get better by reading again; an unreadable file may be fine and must be left alone.
    struct Document {
        enum class Status { Read, Missing, BadContent, Unreadable };
        Status status = Status::Missing;
        std::string text;     // the bytes, when Read
        std::string failure;  // what was wrong, when BadContent or Unreadable (without the path)
        Identity identity;    // of the file that was read, when Read
    };
    static constexpr std::size_t kDocumentLimit = 1024 * 1024;
    // Reads a document the game keeps or is given (settings, the window place): only a regular
    // file (a link is followed to one), of at most `limit` bytes. Anything else there, such as a
    // folder, a FIFO or a device, is bad content and is never opened for reading.
    static Document readDocument(const std::filesystem::path& path,
                                 std::size_t limit = kDocumentLimit);

    // Renames `path` to `<path>.<label>-YYYYMMDD-HHMMSS` (local time; -1, -2, ... added when that
    // is taken), never over an existing name. The new name, or nullopt with `failure` said.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                                          std::string_view label,
                                                          std::string& failure);

    // Frees the temporary name writeAtomically uses for `path`: a regular file of ours there is
    // an interrupted save and is removed; anything else (a folder, a link, a FIFO, another
    // user's file) is moved aside and kept, with a warning. Only a process holding the
    // DataFolderLock on the folder does so: for any other, the file may be a save that another
    // process is writing now. False, with `failure` said, when the name stays taken.
    static bool clearTemporary(const std::filesystem::path& path, std::string& failure);

    // Replaces `path` so that a crash leaves either the old or the new complete file: the bytes go
    // to `<name>.tmp` in the same folder (created exclusively, so two writers never share it; one
    // already there is freed as clearTemporary says), are synced, renamed over the target, and
    // the folder is synced. Folders made on the way are synced into their parents. On failure the
    // temporary is removed and the old file is left as it was.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes);
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                                std::string& failure);

    // Told the path of every file writeAtomically has replaced, on the thread that wrote it, once
    // the new file is in place; never for a failed write. A backend whose storage lives apart from
    // the files (a browser's database) copies them out from there. One listener; an empty
    // function removes it. The desktop sets none.
    using WriteListener = std::function<void(const std::filesystem::path&)>;
    static void onWritten(WriteListener listener);

    // The system calls behind reading, moving aside and syncing, which tests replace to produce
    // what no file can be set up to do (an I/O error, a full descriptor table, a refusal even
    // to root) and to see what was synced. Set them only while no other thread uses Files.
    struct SystemCalls {
        int (*open)(const char* path, int flags, mode_t mode);
        ssize_t (*read)(int fd, void* buffer, std::size_t count);
        int (*fsync)(int fd);
        // A rename that fails with EEXIST rather than replace `to`.
        int (*renameNoReplace)(const char* from, const char* to);
    };
    static SystemCalls systemCalls();
    // Without an argument the real calls come back.
    static void setSystemCallsForTests(std::optional<SystemCalls> calls = std::nullopt);
};

}  // namespace engine
