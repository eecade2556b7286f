// The outcome of writing a picture, which the writer may learn on a thread of its own.
#pragma once

#include <atomic>
#include <memory>

namespace engine {

// Copies share one outcome: the one asking keeps a copy and waits while it is pending, the
// writer finishes another. Safe to finish on one thread and read on another.
class CaptureResult {
  public:
    enum class State { Pending, Written, Failed };

    State state() const { return state_->load(std::memory_order_acquire); }
    bool isPending() const { return state() == State::Pending; }
    bool isWritten() const { return state() == State::Written; }

    // Only the first outcome counts: a picture is written or failed once.
    void finish(bool written) const {
        State pending = State::Pending;
        state_->compare_exchange_strong(pending, written ? State::Written : State::Failed,
                                        std::memory_order_acq_rel);
    }

  private:
    std::shared_ptr<std::atomic<State>> state_ =
        std::make_shared<std::atomic<State>>(State::Pending);
};

}  // namespace engine
