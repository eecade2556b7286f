// The loading threads and their queue, made with the first job and kept for the program's life.
#include "render/BackgroundLoader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

struct LoaderThreads {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> threads;

    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !queue.empty(); });
                job = std::move(queue.front());
                queue.pop_front();
            }
            job();
        }
    }
};

// Never destroyed: its threads may be inside a job when the program ends, and a thread is
// never joined from a destructor running at exit.
LoaderThreads& loaderThreads() {
    static LoaderThreads* const threads = new LoaderThreads;
    return *threads;
}

}  // namespace

void BackgroundLoader::post(std::function<void()> job) {
    LoaderThreads& loader = loaderThreads();
    {
        std::lock_guard lock(loader.mutex);
        loader.queue.push_back(std::move(job));
        while (loader.threads.size() < static_cast<std::size_t>(kThreads))
            loader.threads.emplace_back([&loader] { loader.work(); });
    }
    loader.wake.notify_one();
}

}  // namespace engine
