// Where the game keeps its data, and small whole-file reads and crash-safe writes.
#pragma once

#include <filesystem>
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
    static bool exists(const std::filesystem::path& path);
    // True if something was removed; a missing file is simply false.
    static bool remove(const std::filesystem::path& path);

    // A missing file is nullopt without a log line; other failures are logged.
    static std::optional<std::string> readAll(const std::filesystem::path& path);
    static std::optional<std::string> readAll(const std::filesystem::path& path,
                                              std::string& failure);

    // Replaces `path` so that a crash leaves either the old or the new complete file: the bytes go
    // to `<name>.tmp` in the same folder, are synced, renamed over the target, and the folder is
    // synced. On failure the temporary is removed and the old file is left as it was.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes);
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                                std::string& failure);
};

}  // namespace engine
