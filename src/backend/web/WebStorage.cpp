// IDBFS on the data folder: the read back at the start and the coalesced write-through.
#include "backend/web/WebStorage.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// The browser's words for a failure reach C++ through a buffer of the caller's.
constexpr int kReasonBytes = 256;
char reasonBuffer[kReasonBytes];

bool isIn(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [inFolder, inPath] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end() && inPath != path.end();
}

}  // namespace
}  // namespace engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void brisko_storageSynced(void* storage, int failed);
}

// `populate` true reads the database into the folder, false writes the folder into it. The
// callback gets 1 with the reason in `reason` when it failed.
EM_JS(void, brisko_syncStorage, (void* storage, int populate, char* reason, int reasonBytes), {
    FS.syncfs(
        !!populate, function(error) {
            if (error)
                stringToUTF8((error && error.message) || String(error), reason, reasonBytes);
            _brisko_storageSynced(storage, error ? 1 : 0);
        });
});

// 0 once mounted; 1 with the reason said when the folder cannot hold the database.
EM_JS(int, brisko_mountStorage, (const char* folder, char* reason, int reasonBytes), {
    var path = UTF8ToString(folder);
    try {
        if (typeof indexedDB == "undefined")
            throw new Error("this browser keeps no IndexedDB here");
        try {
            FS.mkdirTree(path);
        } catch (exists) {
        }
        FS.mount(IDBFS, {}, path);
        return 0;
    } catch (error) {
        stringToUTF8((error && error.message) || String(error), reason, reasonBytes);
        return 1;
    }
});

void brisko_storageSynced(void* storage, int failed) {
    static_cast<engine::WebStorage*>(storage)->syncEnded(failed != 0);
}

namespace engine {

WebStorage::WebStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

WebStorage::~WebStorage() {
    Files::onWritten({});
}

void WebStorage::mount(std::function<void()> then) {
    if (brisko_mountStorage(folder_.c_str(), reasonBuffer, kReasonBytes) != 0) {
        Log::warning("the data folder " + folder_.string() +
                     " is kept for this visit only: " + reasonBuffer);
        then();
        return;
    }
    then_ = std::move(then);
    inFlight_ = true;
    brisko_syncStorage(this, 1, reasonBuffer, kReasonBytes);
}

void WebStorage::hidden() {
    startSync();
}

void WebStorage::saved() {
    if (emscripten_is_main_runtime_thread())
        startSync();
    else
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &WebStorage::savedOnPageThread,
                                                    this);
}

void WebStorage::savedOnPageThread(void* self) {
    static_cast<WebStorage*>(self)->startSync();
}

void WebStorage::startSync() {
    if (!writingThrough_)
        return;
    if (inFlight_) {
        queued_ = true;
        return;
    }
    inFlight_ = true;
    brisko_syncStorage(this, 0, reasonBuffer, kReasonBytes);
}

void WebStorage::syncEnded(bool failed) {
    inFlight_ = false;
    if (then_) {
        readBack(failed);
        return;
    }
    if (failed && !failureReported_)
        Log::error("could not keep the data folder in the browser's storage (" +
                   std::string(reasonBuffer) +
                   "); the game goes on, and further failures are not reported until one works");
    failureReported_ = failed;
    if (queued_) {
        queued_ = false;
        startSync();
    }
}

// A database that could not be read is never written over: what it holds may be all the
// player's saves, and a later visit may read it.
void WebStorage::readBack(bool failed) {
    if (failed) {
        Log::warning("could not read the data folder back from the browser's storage (" +
                     std::string(reasonBuffer) + "); it is kept for this visit only");
    } else {
        writingThrough_ = true;
        Files::onWritten([this](const std::filesystem::path& path) {
            if (isIn(path, folder_))
                saved();
        });
    }
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    then();
}

}  // namespace engine
