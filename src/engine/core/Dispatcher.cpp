// The main-thread dispatcher.
#include "engine/core/Dispatcher.h"

#include "engine/core/Engine.h"

namespace engine {

// Callbacks queue under a lock, and the constructing thread is recorded as the owner that
// current() compares against.
Dispatcher::Dispatcher() : owner_(std::this_thread::get_id()) {}

Dispatcher* Dispatcher::current() {
    if (!Engine::exists())
        return nullptr;
    Dispatcher& main = Engine::current().dispatcher();
    return std::this_thread::get_id() == main.owner_ ? &main : nullptr;
}

void Dispatcher::post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

void Dispatcher::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Callbacks run after the lock is released, so one that posts again does not deadlock on
        // mutex_.
        batch.swap(queue_);
    }
    for (auto& callback : batch)
        callback();
}

}  // namespace engine
