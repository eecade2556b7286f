// The routine scheduler and the waits.
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// Keeps the started routines and decides when each one goes on. The three waits all end in
// suspend, which notes in the RoutineTask the innermost coroutine, the kind of wait and the moment
// it ends; resumeDue reads those notes and resumes that coroutine, not the root. An ended routine
// stays in the list until collect or clear destroys its root.
void RoutineTask::suspend(coro::coroutine_handle<> at, WaitKind kind, double untilTime) {
    leaf = at;
    wait = kind;
    until = untilTime;
    // Outside a frame (at launch, in a test) the next frame to run is already "later".
    frame = Time::frameInProgress() ? Time::frameCount() : Time::frameCount() - 1;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().task->suspend(h, WaitKind::Frame, 0.0);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().task->suspend(h, WaitKind::ScaledSeconds, Time::time() + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().task->suspend(h, WaitKind::RealSeconds, Time::realTime() + seconds);
}

RoutineScheduler::~RoutineScheduler() {
    clear();
}

void RoutineScheduler::clear() {
    // The list is emptied first, because destroying a coroutine runs its locals' destructors,
    // which must not meet a half-cleared list.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks)
        task->root.destroy();
}

void RoutineScheduler::start(Routine routine, std::weak_ptr<const bool> owner) {
    if (!routine || routine.done())
        return;
    auto task = std::make_unique<RoutineTask>();
    task->root = routine.release();
    task->owner = std::move(owner);
    // Set before the first resume: a wait reaches its task through the promise, and awaited
    // routines take the pointer over from their parent.
    task->root.promise().task = task.get();
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    raw->root.resume();
}

bool RoutineScheduler::isDue(const RoutineTask& task) const {
    // A routine that waits during frame 10 has frame 10 noted and is due from frame 11 on, even
    // for a wait of zero seconds.
    if (Time::frameCount() <= task.frame)
        return false;
    switch (task.wait) {
        case WaitKind::None:
            return false;
        case WaitKind::Frame:
            return true;
        case WaitKind::ScaledSeconds:
            return Time::time() + Time::kTolerance >= task.until;
        case WaitKind::RealSeconds:
            return Time::realTime() + Time::kTolerance >= task.until;
    }
    return false;
}

bool RoutineScheduler::finished(const RoutineTask& task) {
    // An empty owner counts as expired too, so such a routine runs its first step and is then
    // dropped.
    return task.root.done() || task.owner.expired();
}

void RoutineScheduler::resumeDue() {
    // Index loop: resumed routines may start others, which are appended and wait their turn.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (finished(task) || !isDue(task))
            continue;
        task.wait = WaitKind::None;
        task.leaf.resume();
    }
}

void RoutineScheduler::collect() {
    // Stable, so that the survivors keep the order in which they were started.
    auto dead = std::stable_partition(tasks_.begin(), tasks_.end(),
                                      [](const auto& task) { return !finished(*task); });
    // Frames are freed after the list is consistent again: their locals' destructors run then.
    std::vector<std::unique_ptr<RoutineTask>> freed(std::make_move_iterator(dead),
                                                    std::make_move_iterator(tasks_.end()));
    tasks_.erase(dead, tasks_.end());
    for (auto& task : freed)
        task->root.destroy();
}

}  // namespace engine
