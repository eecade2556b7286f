// Helpers for the storage tests: a private temporary folder, raw file access, and failures and
// syncs of the system calls behind Files.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "support/LogCapture.h"

namespace engine::storagetest {

// A fresh folder of its own for each test, removed afterwards even if a test made it read-only.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brisko-storage-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Written with plain streams so that the code under test is not used to set up its own input.
inline void writeRaw(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

inline std::string readRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Something at the place of a stored document that must never be taken as one.
struct HostileFile {
    const char* name;
    // Puts it at `path`.
    void (*make)(const std::filesystem::path& path);
    // Whether reading the file already refuses it (else it is its JSON that is refused).
    bool refusedByTheRead;
};

// `{"a":` nested `levels` deep, a plain-looking settings file.
inline std::string nestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "{\"a\":";
    text += "0";
    text.append(static_cast<std::size_t>(levels), '}');
    return text;
}

inline const std::vector<HostileFile>& hostileFiles() {
    namespace fs = std::filesystem;
    static const std::vector<HostileFile> files = {
        {"Folder",
         [](const fs::path& path) {
             fs::create_directory(path);
             writeRaw(path / "inside", "x");
         },
         true},
        {"Fifo", [](const fs::path& path) { ::mkfifo(path.c_str(), 0600); }, true},
        {"LinkToDevZero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         true},
        {"LinkLoop", [](const fs::path& path) { fs::create_symlink(path.filename(), path); }, true},
        {"SparseTerabyte",
         [](const fs::path& path) {
             writeRaw(path, "{}");
             fs::resize_file(path, std::uintmax_t{1} << 40);
         },
         true},
        {"OneByteOverAMebibyte",
         [](const fs::path& path) {
             // Valid JSON: only its size is wrong.
             std::string text = "{}";
             text.resize(Files::kDocumentLimit + 1, ' ');
             writeRaw(path, text);
         },
         true},
        {"Nested65Levels", [](const fs::path& path) { writeRaw(path, nestedObjects(65)); }, false},
        {"Nested100000Levels", [](const fs::path& path) { writeRaw(path, nestedObjects(100000)); },
         false},
    };
    return files;
}

inline std::vector<HostileFile> filesTheReadRefuses() {
    std::vector<HostileFile> refused;
    for (const HostileFile& file : hostileFiles())
        if (file.refusedByTheRead)
            refused.push_back(file);
    return refused;
}

inline std::string hostileFileName(const testing::TestParamInfo<HostileFile>& info) {
    return info.param.name;
}

inline void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

// What is at `path`, told without following a link or opening a FIFO, so that a test can check
// that the very thing that was there is kept somewhere.
inline std::string describe(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    switch (status.type()) {
        case fs::file_type::not_found:
            return "nothing";
        case fs::file_type::symlink:
            return std::string("a link to ").append(fs::read_symlink(path, ec).string());
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::directory: {
            std::string listing = "a folder of";
            for (const auto& entry : fs::directory_iterator(path, ec))
                listing.append(" ").append(entry.path().filename().string());
            return listing;
        }
        case fs::file_type::regular: {
            const auto size = fs::file_size(path, ec);
            // A sparse giant is told by its size; reading it would take forever.
            if (size > 64 * 1024 * 1024)
                return std::string("a file of ").append(std::to_string(size)).append(" bytes");
            return std::string("a file holding ").append(readRaw(path));
        }
        default:
            return "something else";
    }
}

// Makes one of the system calls behind Files fail with `error` for a path whose file name is
// `name` (a read: for a file of that name opened for reading), until the object goes.
class FailingCall {
  public:
    enum class Call { Open, Read, RenameNoReplace };

    FailingCall(Call call, std::string name, int error) {
        real() = Files::systemCalls();
        call_() = call;
        name_() = std::move(name);
        error_() = error;
        openedFd() = -1;
        Files::SystemCalls calls = real();
        calls.open = open;
        calls.read = read;
        calls.renameNoReplace = renameNoReplace;
        Files::setSystemCallsForTests(calls);
    }
    ~FailingCall() { Files::setSystemCallsForTests(); }
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

  private:
    static bool named(const char* path) {
        return std::filesystem::path(path).filename() == name_();
    }
    static int fail() {
        errno = error_();
        return -1;
    }
    static int open(const char* path, int flags, mode_t mode) {
        if (call_() == Call::Open && named(path))
            return fail();
        const int fd = real().open(path, flags, mode);
        if (call_() == Call::Read && named(path) && (flags & O_ACCMODE) == O_RDONLY)
            openedFd() = fd;
        return fd;
    }
    static ssize_t read(int fd, void* buffer, std::size_t count) {
        if (call_() == Call::Read && fd >= 0 && fd == openedFd())
            return fail();
        return real().read(fd, buffer, count);
    }
    static int renameNoReplace(const char* from, const char* to) {
        if (call_() == Call::RenameNoReplace && named(from))
            return fail();
        return real().renameNoReplace(from, to);
    }

    static Files::SystemCalls& real() {
        static Files::SystemCalls calls{};
        return calls;
    }
    static Call& call_() {
        static Call call = Call::Open;
        return call;
    }
    static std::string& name_() {
        static std::string name;
        return name;
    }
    static int& error_() {
        static int error = 0;
        return error;
    }
    static int& openedFd() {
        static int fd = -1;
        return fd;
    }
};

// A read that fails for a reason other than the file's content.
struct ReadFailure {
    const char* name;
    FailingCall::Call call;
    int error;
};

inline const std::vector<ReadFailure>& readFailures() {
    static const std::vector<ReadFailure> failures = {
        {"TooManyOpenFiles", FailingCall::Call::Open, EMFILE},
        {"PermissionDenied", FailingCall::Call::Open, EACCES},
        {"IoErrorWhileReading", FailingCall::Call::Read, EIO},
    };
    return failures;
}

inline std::string readFailureName(const testing::TestParamInfo<ReadFailure>& info) {
    return info.param.name;
}

inline void PrintTo(const ReadFailure& failure, std::ostream* out) {
    *out << failure.name;
}

// Records the paths of everything synced while it lives.
class SyncLog {
  public:
    SyncLog() {
        real() = Files::systemCalls();
        synced().clear();
        Files::SystemCalls calls = real();
        calls.fsync = fsync;
        Files::setSystemCallsForTests(calls);
    }
    ~SyncLog() { Files::setSystemCallsForTests(); }
    SyncLog(const SyncLog&) = delete;
    SyncLog& operator=(const SyncLog&) = delete;

    const std::vector<std::filesystem::path>& paths() const { return synced(); }

  private:
    static int fsync(int fd) {
        std::error_code ec;
        synced().push_back(
            std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec));
        return real().fsync(fd);
    }
    static Files::SystemCalls& real() {
        static Files::SystemCalls calls{};
        return calls;
    }
    static std::vector<std::filesystem::path>& synced() {
        static std::vector<std::filesystem::path> paths;
        return paths;
    }
};

}  // namespace engine::storagetest
