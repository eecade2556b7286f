// The data folder kept in the browser's IndexedDB: read back before the game starts, written
// through after every save and when the page is hidden.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// One for the page's life, made and used on the page's thread. A save on any thread (Files'
// write listener) asks for a write-through; the write itself always starts on the page's
// thread. At most one write-through is in flight and at most one more waits: any number of saves
// meanwhile are covered by that one, since it copies the whole folder as it then is.
class WebStorage {
  public:
    // `folder` is the data folder in emscripten's file system ("/data").
    explicit WebStorage(std::filesystem::path folder);
    // Stops listening to saves.
    ~WebStorage();
    WebStorage(const WebStorage&) = delete;
    WebStorage& operator=(const WebStorage&) = delete;

    // Mounts the database on the folder and reads it back, then calls `then` on the page's
    // thread: at once when the folder cannot be mounted (the game then keeps its data for this
    // visit only, said once in the log), after the read otherwise, whether it worked or not.
    // From then on every save in the folder is written through, unless the read failed.
    void mount(std::function<void()> then);
    // The page is going out of sight, perhaps for good: what was saved goes to the database now.
    void hidden();

    // The browser's answer to a read back or a write-through (called from its callback).
    void syncEnded(bool failed);

  private:
    // A write-through is asked for: safe on any thread.
    void saved();
    // Page's thread only.
    void startSync();
    void readBack(bool failed);
    static void savedOnPageThread(void* self);

    std::filesystem::path folder_;
    bool writingThrough_ = false;  // once the database was read back
    bool inFlight_ = false;
    bool queued_ = false;
    bool failureReported_ = false;
    std::function<void()> then_;  // while reading back
};

}  // namespace engine
