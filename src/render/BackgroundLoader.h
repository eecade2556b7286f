// The compositor's loading threads: a small fixed pool that takes the pictures' jobs in turn.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Rasters, the picture library's loading and the font's look-up run here rather than on a
// thread each: a browser page has a fixed pool of workers, and a thread per picture ran out of
// it. The threads start with the first job and last as long as the program; a job still
// queued or running at exit is not waited for.
class BackgroundLoader {
  public:
    // Two, so that the first frame's pictures still overlap one another.
    static constexpr int kThreads = 2;

    // Runs `job` on one of the threads; its result comes through the future, whose
    // destruction does not wait for it.
    template <class Job>
    static std::future<std::invoke_result_t<Job&>> run(Job job) {
        using Result = std::invoke_result_t<Job&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

    // Runs `job` on one of the threads, in the order jobs were posted.
    static void post(std::function<void()> job);
};

}  // namespace engine
