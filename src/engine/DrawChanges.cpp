// Serials of written draw lists, unique in the process so that a reader never mistakes another
// writer's list for the one it holds.
#include "engine/DrawChanges.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

void DrawChanges::note(std::size_t i, bool same) {
    if (i >= writing_.size())
        writing_.resize(i + 1, 0);
    writing_[i] = same ? 1 : 0;
}

void DrawChanges::finish(std::size_t count, bool changed) {
    writing_.resize(count, 0);
    if (changed) {
        kept_.swap(writing_);
        since_ = serial_;
        serial_ = nextSerial();
    }
    writing_.clear();
}

}  // namespace engine
