// The main-thread dispatcher: callbacks posted from any thread run in the frame's dispatcher phase.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Dispatcher {
  public:
    Dispatcher();
    // The main thread's dispatcher when called on the main thread, otherwise nullptr.
    static Dispatcher* current();

    // Safe from any thread.
    void post(std::function<void()> callback);
    // Runs what was posted before this call, in posting order; later posts wait for next frame.
    void runPending();

  private:
    friend class Engine;
    std::thread::id owner_;
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
