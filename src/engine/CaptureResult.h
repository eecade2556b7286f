// The outcome of writing a picture, which the writer may learn on a thread of its own.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace engine {

// Copies share one outcome: the one asking keeps a copy and waits while it is pending, the
// writer finishes another. Safe to finish on one thread and read on another.
class CaptureResult {
  public:
    enum class State { Pending, Written, Failed };

    State state() const { return shared_->state.load(std::memory_order_acquire); }
    bool isPending() const { return state() == State::Pending; }
    bool isWritten() const { return state() == State::Written; }

    // Only the first outcome counts: a picture is written or failed once.
    void finish(bool written) const {
        State pending = State::Pending;
        shared_->state.compare_exchange_strong(pending, written ? State::Written : State::Failed,
                                               std::memory_order_acq_rel);
    }
    // A display that hands the picture over elsewhere than the path it was given (the browser
    // offers it as a download) says where the player finds it, before finishing.
    void keptAs(std::string place) const {
        if (isPending())
            shared_->place = std::move(place);
    }
    // Where the player finds a written picture; empty: at the path asked for.
    const std::string& place() const { return shared_->place; }

  private:
    struct Shared {
        std::atomic<State> state{State::Pending};
        std::string place;  // written before the state leaves Pending, read after
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine
